#!/usr/bin/env bash
# Installs the Debian package made by scripts/package with apt, in a private mount namespace
# whose /usr, /etc and /var are overlays on a tmpfs, and runs the installed tollo there. Nothing
# reaches the machine: the namespace and its tmpfs go away with the test.
#   installed_package.sh <build dir> <source dir>
# Exit 77 (skipped) where the machine cannot host it: not root, or no private mount namespace.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")

fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "${TOLLO_PACKAGE_INSIDE:-}" != 1 ]; then
  debs=("$build"/package/tollo_*.deb)
  # The package_made fixture makes it wherever it can be made.
  [ -f "${debs[0]}" ] || { echo "SKIP: no package in $build/package: it cannot be made here (see package_made)"; exit 77; }
  [ ${#debs[@]} -eq 1 ] || fail "more than one package in $build/package: ${debs[*]}"
  deb=${debs[0]}
  [ "$deb" -ot "$build/src/app/tollo" ] && fail "$deb is older than the build: run scripts/package again"

  # The package as a whole, before it is installed.
  version=$(dpkg-deb -f "$deb" Version)
  arch=$(dpkg-deb -f "$deb" Architecture)
  [ "$(basename "$deb")" = "tollo_${version}_${arch}.deb" ] || fail "file name $(basename "$deb")"
  [ "$version" = "$(sed -n 's/^project(Tollo VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")" ] \
    || fail "package version $version is not the project's"
  depends=$(dpkg-deb -f "$deb" Depends)
  recommends=$(dpkg-deb -f "$deb" Recommends)
  for d in qt6-wayland libqt6core6 libqt6widgets6 libicu libical3; do
    [[ "$depends" == *"$d"* ]] || fail "Depends lacks $d: $depends"
  done
  for r in notification-daemon systemd; do
    [[ "$recommends" == *"$r"* ]] || fail "Recommends lacks $r: $recommends"
  done
  if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" 2>/dev/null || { lintian "$deb"; fail "lintian"; }
  fi
  listing=$(dpkg-deb -c "$deb")
  # Owned by root, no group- or world-writable entries, nothing outside /usr.
  awk '$2 != "root/root" { print; bad = 1 } $1 ~ /^.....w|^........w/ { print; bad = 1 }
       END { exit bad }' <<<"$listing" || fail "ownership or permissions"
  awk '{ print $6 }' <<<"$listing" | grep -v '^\./usr/' | grep -vx '\./' \
    && fail "files outside /usr"
  for f in ./usr/share/doc/tollo/copyright ./usr/share/doc/tollo/changelog.gz \
           ./usr/share/man/man1/tollo.1.gz; do
    grep -q " $f\$" <<<"$listing" || fail "package lacks $f"
  done

  if [ "$(id -u)" -ne 0 ] || ! unshare --mount --propagation private true 2>/dev/null; then
    echo "SKIP: installing the package needs root and a private mount namespace"
    exit 77
  fi
  before=$(ls -l --time-style=full-iso /usr/bin/tollo 2>&1; dpkg-query -W tollo 2>&1 || true)
  scratch=$(mktemp -d)
  trap 'rmdir "$scratch"' EXIT
  status=0
  TOLLO_PACKAGE_INSIDE=1 TOLLO_PACKAGE_DEB=$deb TOLLO_PACKAGE_SCRATCH=$scratch \
    unshare --mount --propagation private --fork --pid --mount-proc -- "$0" "$@" || status=$?
  after=$(ls -l --time-style=full-iso /usr/bin/tollo 2>&1; dpkg-query -W tollo 2>&1 || true)
  [ "$before" = "$after" ] || fail "the machine changed: before '$before', after '$after'"
  exit $status
fi

# Inside the namespace from here on.
deb=$TOLLO_PACKAGE_DEB
scratch=$TOLLO_PACKAGE_SCRATCH
mount -t tmpfs tmpfs "$scratch"
cp "$deb" "$scratch/"
deb="$scratch/$(basename "$deb")"
for d in usr etc var; do
  mkdir -p "$scratch/$d.upper" "$scratch/$d.work"
  mount -t overlay overlay \
    -o "lowerdir=/$d,upperdir=$scratch/$d.upper,workdir=$scratch/$d.work" "/$d"
done
# The build and source trees out of sight, so whatever tollo finds comes from the package.
mount -t tmpfs tmpfs "$source/resources"
mount -t tmpfs tmpfs "$build"

# As the README says, through apt, without its recommendations. Its dependencies are on this
# machine already (scripts/setup installs them): nothing else may come with it.
others=$(apt-get install -s -q --no-install-recommends "$deb" 2>&1 | awk '/^Inst / && $2 != "tollo"')
[ -z "$others" ] || fail "installing the package would bring: $others"
apt-get install -y -q --no-install-recommends "$deb" >"$scratch/apt.log" 2>&1 \
  || { cat "$scratch/apt.log"; fail "apt-get install"; }
dpkg-query -W -f='${Status}\n' tollo | grep -qx 'install ok installed' || fail "not installed"

for f in /usr/bin/tollo /usr/share/applications/app.tollo.Tollo.desktop \
         /usr/share/icons/hicolor/scalable/apps/app.tollo.Tollo.svg \
         /usr/share/metainfo/app.tollo.Tollo.metainfo.xml \
         /usr/share/tollo/Fonts/ZenDots-Regular.ttf \
         /usr/share/tollo/Fonts/AlumniSansPinstripe-Regular.ttf \
         /usr/share/tollo/Fonts/ZenDots-OFL.txt /usr/share/tollo/Fonts/AlumniSansPinstripe-OFL.txt \
         /usr/share/tollo/icons/bell.svg /usr/share/tollo/icons/xmark.svg \
         /usr/share/tollo/translations/tollo_{ar,de,es,fr,ja,pt_BR,zh_CN}.qm \
         /usr/share/dbus-1/interfaces/app.tollo.Tollo1.xml \
         /usr/share/bash-completion/completions/tollo /usr/share/zsh/vendor-completions/_tollo \
         /usr/share/fish/vendor_completions.d/tollo.fish; do
  [ -e "$f" ] || fail "not installed: $f"
done
version=$(dpkg-query -W -f='${Version}' tollo)
grep -q "<release version=\"$version\"" /usr/share/metainfo/app.tollo.Tollo.metainfo.xml \
  || fail "the metainfo has no release $version"
grep -q '<project_license>GPL-3.0-or-later</project_license>' \
  /usr/share/metainfo/app.tollo.Tollo.metainfo.xml || fail "metainfo licence"
desktop-file-validate /usr/share/applications/app.tollo.Tollo.desktop
appstreamcli validate --no-net /usr/share/metainfo/app.tollo.Tollo.metainfo.xml >/dev/null

# Nothing system-wide starts Tollo at login or boot; D-Bus activation files must start the
# installed program.
dpkg -L tollo | grep -E '^/etc/(xdg/autostart|systemd)/|^/usr/lib/systemd/|^/lib/systemd/' \
  && fail "the package starts Tollo system-wide"
for service in $(dpkg -L tollo | grep -E '^/usr/share/dbus-1/services/.+\.service$' || true); do
  grep -qE '^Exec=/usr/bin/tollo( |$)' "$service" || fail "$service does not start /usr/bin/tollo"
done

# --version prints the package's version.
[ "$(/usr/bin/tollo --version)" = "tollo $version" ] \
  || fail "--version says '$(/usr/bin/tollo --version)', the package is $version"

# The window, on a private X server and session bus, with a private home.
home="$scratch/home"
mkdir -p "$home"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
  XDG_RUNTIME_DIR=$home/runtime LANG=en_US.UTF-8 TZ=UTC
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY DISPLAY
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || { cat "$scratch/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=:$(cat "$scratch/display")

QT_LOGGING_RULES='tollo.*.debug=true' dbus-run-session -- /usr/bin/tollo >"$scratch/tollo.out" 2>&1 &
session=$!
for _ in $(seq 150); do
  grep -q 'first frame painted' "$scratch/tollo.out" && break
  sleep 0.1
done
log=$(cat "$scratch/tollo.out")
grep -q 'first frame painted' <<<"$log" || { echo "$log"; fail "the window did not paint"; }
xwininfo -root -tree | grep -E '"Tollo".* 440x640\+' >/dev/null \
  || { xwininfo -root -tree; fail "no 440x640 window named Tollo"; }
for face in ZenDots-Regular AlumniSansPinstripe-Regular; do
  grep -q "face \"$face\" from \"/usr/share/tollo/Fonts/$face.ttf\"" <<<"$log" \
    || { echo "$log"; fail "face $face not from /usr/share/tollo"; }
done
grep -q 'symbol "bell" from "/usr/share/tollo/icons/bell.svg"' <<<"$log" \
  || { echo "$log"; fail "the bell symbol not from /usr/share/tollo"; }

# The same installed program on Wayland: the package's dependencies bring the Wayland platform.
weston --backend=headless-backend.so --socket=tollo-package --no-config --idle-time=0 \
  --log="$scratch/weston.log" >/dev/null 2>&1 &
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/tollo-package" ] && break; sleep 0.1; done
sleep 0.5
WAYLAND_DISPLAY=tollo-package XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" \
  /usr/bin/tollo >/dev/null 2>"$scratch/wayland.log" &
wayland_tollo=$!
geometry='xdg_surface@[0-9]+\.set_window_geometry\(0, 0, 440, 640\)'
for _ in $(seq 100); do grep -qE "$geometry" "$scratch/wayland.log" && break; sleep 0.1; done
kill "$wayland_tollo"
grep -qE "$geometry" "$scratch/wayland.log" \
  || { grep -v '^\[' "$scratch/wayland.log"; fail "no Wayland window"; }

entry="$XDG_CONFIG_HOME/autostart/app.tollo.Tollo-resync.desktop"
[ -f "$entry" ] || fail "no autostart entry"
grep -qxE 'Exec="?/usr/bin/tollo"? --resync' "$entry" || { cat "$entry"; fail "autostart Exec"; }

# The network parts of sync come as a module that both programs find where the package put it:
# a background sync with an account but no Secret Service loads it, then stops for the password.
mkdir -p "$home/.local/state/Tollo"
cat >"$home/.local/state/Tollo/sync.json" <<'JSON'
{"version": 1, "account": {"server": "http://127.0.0.1:9/", "user": "ada",
 "list": "http://127.0.0.1:9/ada/tollo/", "listName": "Tollo"}, "token": "", "items": []}
JSON
# A bus of its own that can start nothing, so no Secret Service answers.
cat >"$scratch/bare-bus.conf" <<'XML'
<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/>
<allow own="*"/></policy></busconfig>
XML
sync_status=0
QT_LOGGING_RULES='tollo.sync.debug=true' dbus-run-session --config-file="$scratch/bare-bus.conf" \
  -- /usr/libexec/tollo/tollo-deliver --sync >"$scratch/sync.log" 2>&1 || sync_status=$?
module=$(dpkg -L tollo | grep -xE '/usr/libexec/tollo/tollo-syncnet\.so') \
  || fail "the package has no sync module"
grep -qF "loaded \"$module\"" "$scratch/sync.log" \
  || { cat "$scratch/sync.log"; fail "the delivery program did not load $module"; }
[ "$sync_status" -eq 3 ] || { cat "$scratch/sync.log"; fail "--sync without a password: exit $sync_status"; }

# Quitting leaves nothing of Tollo running (this namespace has its own process list).
tollo=$(pgrep -P "$session" -x tollo) || fail "tollo is not the session's program"
kill -TERM "$tollo"
for _ in $(seq 100); do kill -0 "$session" 2>/dev/null || break; sleep 0.1; done
kill -0 "$session" 2>/dev/null && fail "the session did not end with tollo"
pgrep -x tollo && fail "a tollo process is left"
echo "installed package $version: ok"
