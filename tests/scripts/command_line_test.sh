#!/usr/bin/env bash
# A bad value on the command line: the reason and the usage on stderr, exit code 2, and nothing
# played or saved. tests/scripts/command_line_test.sh GAME_BINARY
set -euo pipefail
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

while IFS='|' read -r args reason; do
  rc=0
  # shellcheck disable=SC2086  # each case is a list of words
  "$binary" --headless $args --save "$dir/save.db" >"$dir/out" 2>"$dir/err" || rc=$?
  [ "$rc" -eq 2 ] || fail "$args: exit code $rc, expected 2"
  head -1 "$dir/err" | grep -qF "gunpost: $reason" || fail "$args: no \"$reason\" in: $(head -1 "$dir/err")"
  grep -q '^usage: gunpost ' "$dir/err" || fail "$args: no usage on stderr"
  [ ! -s "$dir/out" ] || fail "$args: printed $(head -1 "$dir/out")"
  [ ! -e "$dir/save.db" ] || fail "$args: a save was written"
done <<'CASES'
--autopilot=pro|--autopilot takes novice, average or expert, not "pro"
--autopilot=|--autopilot takes novice, average or expert, not ""
--autopilot --battles 0|--battles needs a whole number above 0, not "0"
--autopilot --battles -2|--battles needs a whole number above 0, not "-2"
--autopilot --battles 2.5|--battles needs a whole number above 0, not "2.5"
--autopilot --battles ten|--battles needs a whole number above 0, not "ten"
--autopilot --battles 99999999999|--battles needs a whole number above 0, not "99999999999"
CASES
echo "command line: bad values refused"
