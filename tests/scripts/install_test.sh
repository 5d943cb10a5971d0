#!/usr/bin/env bash
# scripts/install and --uninstall against a temporary home: tests/scripts/install_test.sh GAME_BINARY
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
binary="$1"
home="$(mktemp -d)/home with 'quotes' and \$dollar"
trap 'rm -rf "$(dirname "$home")"' EXIT
mkdir -p "$home/.local/share/gunpost" "$home/.local/bin" "$home/.config/gunpost"
fail() { echo "FAIL: $*" >&2; exit 1; }

export HOME="$home"
unset XDG_DATA_HOME XDG_CONFIG_HOME GUNPOST_DATA
echo keep >"$home/.local/bin/other-tool"
echo keep >"$home/.config/gunpost/settings.db"

"$root/scripts/install" --binary "$binary" >/dev/null
share="$home/.local/share"
for f in .local/bin/gunpost .local/share/gunpost/bin/gunpost .local/share/gunpost/data/project.json \
         .local/share/applications/gunpost.desktop .local/share/icons/hicolor/scalable/apps/gunpost.svg; do
  [ -f "$home/$f" ] || fail "not installed: $f"
done
grep -qx 'Icon=gunpost' "$share/applications/gunpost.desktop" || fail "desktop entry has no icon"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$share/applications/gunpost.desktop"; fi

# The installed game runs on the installed data, from any folder, and its first launch saves.
(cd / && "$home/.local/bin/gunpost" --headless --frames 2 >/dev/null 2>&1) || fail "the installed game does not run"
[ -f "$share/gunpost/save.db" ] || fail "the installed game wrote no save"
version="$("$home/.local/bin/gunpost" --version)"
[[ "$version" == gunpost* ]] || fail "unexpected version line: $version"

# Installing again replaces the install and keeps the save.
"$root/scripts/install" --binary "$binary" >/dev/null
[ -f "$share/gunpost/save.db" ] || fail "installing again lost the save"

"$root/scripts/install" --uninstall >/dev/null
for f in .local/bin/gunpost .local/share/gunpost/bin .local/share/gunpost/data \
         .local/share/applications/gunpost.desktop .local/share/icons/hicolor/scalable/apps/gunpost.svg; do
  [ ! -e "$home/$f" ] || fail "left after uninstall: $f"
done
for f in .local/share/gunpost/save.db .local/bin/other-tool .config/gunpost/settings.db; do
  [ -f "$home/$f" ] || fail "uninstall removed what is not the game's: $f"
done

# A gunpost in ~/.local/bin that the installer did not write is neither replaced nor removed.
echo "#!/bin/sh" >"$home/.local/bin/gunpost"
if "$root/scripts/install" --binary "$binary" >/dev/null 2>&1; then fail "replaced a foreign gunpost"; fi
"$root/scripts/install" --uninstall >/dev/null
[ -f "$home/.local/bin/gunpost" ] || fail "uninstall removed a foreign gunpost"
if "$root/scripts/install" --bogus >/dev/null 2>&1; then fail "took a bad option"; fi
echo "install_test: ok"
