#!/bin/sh
# Installs the build into a scratch prefix and validates the desktop integration files there.
# Exit 77 (skipped, with the reason) where a validator is not installed (scripts/setup installs
# both).
set -eu
build="$1"
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"
for f in "$share/applications/app.tollo.Tollo.desktop" \
         "$share/metainfo/app.tollo.Tollo.metainfo.xml" \
         "$share/icons/hicolor/scalable/apps/app.tollo.Tollo.svg" \
         "$share/dbus-1/services/app.tollo.Tollo.service" \
         "$prefix/bin/tollo"; do
  [ -e "$f" ] || { echo "missing after install: $f"; exit 1; }
done
ls "$share"/tollo/Fonts/*.ttf >/dev/null
ls "$share"/tollo/icons/*.svg >/dev/null
# Beside bin/ and libexec/tollo/, where both programs look for them.
for language in ar de es fr ja pt_BR zh_CN; do
  [ -s "$share/tollo/translations/tollo_$language.qm" ] || { echo "missing translation: $language"; exit 1; }
done
desktop-file-validate "$share/applications/app.tollo.Tollo.desktop"
grep -qx 'X-GNOME-UsesNotifications=true' "$share/applications/app.tollo.Tollo.desktop"
grep -qx 'Exec=tollo --settings' "$share/applications/app.tollo.Tollo.desktop"
grep -qx 'Exec=tollo --new' "$share/applications/app.tollo.Tollo.desktop"
grep -qx 'Actions=new-reminder;settings;' "$share/applications/app.tollo.Tollo.desktop"
xmllint --noout "$share/dbus-1/interfaces/app.tollo.Tollo1.xml" 2>/dev/null \
  || grep -q '<interface name="app.tollo.Tollo1">' "$share/dbus-1/interfaces/app.tollo.Tollo1.xml"
grep -qx 'DBusActivatable=true' "$share/applications/app.tollo.Tollo.desktop"
grep -qx "Exec=$prefix/bin/tollo --gapplication-service" "$share/dbus-1/services/app.tollo.Tollo.service"
grep -qx 'Name=app.tollo.Tollo' "$share/dbus-1/services/app.tollo.Tollo.service"
appstreamcli validate --no-net "$share/metainfo/app.tollo.Tollo.metainfo.xml"
