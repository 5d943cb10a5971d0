#!/usr/bin/env bash
# The campaign's opening holds for an average player: the average autopilot, from a fresh save,
# wins battle 1 and goes on to battle 2.   tests/scripts/balance_test.sh GAME_BINARY
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; echo "$out" >&2; exit 1; }

save="$work/save.db"
status=0
out="$("$game" --headless --autopilot=average --battles 2 --seed 1 --save "$save" 2>"$work/err")" || status=$?
first="$(grep '^battle 1:' <<<"$out")" || fail "no line for battle 1"
[[ "$first" == "battle 1: waves 1-5, won,"* ]] || fail "the average autopilot lost battle 1: $first"
[[ "$first" =~ " s damage by kind: "(none|[A-Za-z0-9]+" "[0-9]+(", "[A-Za-z0-9]+" "[0-9]+)*)$ ]] ||
  fail "battle 1's line does not end with the damage each kind dealt: $first"
second="$(grep '^battle 2:' <<<"$out")" || fail "no line for battle 2: $(grep '^gunpost:' "$work/err")"
[[ "$second" == "battle 2: waves 6-10, "* ]] || fail "battle 2 is not the campaign's second: $second"
[[ $status == 0 ]] || fail "the game stopped with an error"
