#!/usr/bin/env bash
# The shell completions: bash's offers the commands, the options of each and the ids of the
# reminders `tollo list` shows; zsh and fish read theirs without an error. Usage:
# completions.sh <source dir> <folder of the tollo program>
set -euo pipefail
export LC_ALL=C
source_dir="$1"
program_dir="$2"
completions="$source_dir/resources/completions"
export PATH="$program_dir:$PATH"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/data" XDG_STATE_HOME="$scratch/state"
# No session bus: `tollo list` reads the store file.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus"
mkdir -p "$XDG_DATA_HOME/Tollo"
printf '%s' '[{"id":"0A1B2C3D-0000-4000-8000-000000000001","text":"one","date":2000000000},{"id":"0A1B9999-0000-4000-8000-000000000002","text":"two","date":2000000100},{"id":"FFEE0000-0000-4000-8000-000000000003","text":"three","date":2000000200}]' \
  > "$XDG_DATA_HOME/Tollo/reminders.json"

fail() { echo "FAIL: $*"; exit 1; }

complete_words() {
  # Prints what bash offers for the words given, the last one being completed.
  bash -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _tollo
    [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "
  ' complete "$completions/tollo.bash" "$@"
}

check() {
  local expected="$1"; shift
  local got
  got="$(complete_words "$@")"
  [ "$got" = "$expected" ] || fail "tollo ${*}: offered \"$got\", expected \"$expected\""
}

check "add " tollo ad
check "--help --new --settings --version add cancel export import list " tollo ""
check "--json " tollo list ""
check "--at --repeat " tollo add "Call mum" -
check "" tollo add --at ""
check "0A1B2C3D 0A1B9999 " tollo cancel 0a
check "FFEE0000 " tollo cancel f
check "" tollo cancel FFEE0000 ""
echo "bash: completions as expected"

if command -v zsh >/dev/null; then
  zsh -n "$completions/_tollo" || fail "zsh cannot read its completion"
  echo "zsh: reads its completion"
else
  echo "zsh not installed: its completion not checked"
fi
if command -v fish >/dev/null; then
  fish --no-execute "$completions/tollo.fish" || fail "fish cannot read its completion"
  got="$(fish -c "source '$completions/tollo.fish'; complete -C 'tollo cancel '" | cut -f1 | sort | tr '\n' ' ')"
  [ "$got" = "0A1B2C3D 0A1B9999 FFEE0000 " ] || fail "fish offered \"$got\" for cancel"
  echo "fish: completions as expected"
else
  echo "fish not installed: its completion not checked"
fi
