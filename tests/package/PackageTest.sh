#!/usr/bin/env bash
# Packs this build tree as the Debian package (cpack, stripped, into a scratch folder), unpacks it
# into a scratch root with dpkg -x and checks what a desktop install needs: the fields and
# dependencies, the data, the menu entry (desktop-file-validate) and the icons. Then it plays the
# unpacked program headless with a scratch home and save and without BUSGAME_DATA_DIR, so the
# program must find the data installed beside it.
# Usage: PackageTest.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "package test: $*" >&2
    failures=$((failures + 1))
}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" > "$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "package test: cpack failed" >&2
    exit 1
fi
shopt -s nullglob
debs=("$scratch"/out/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
    ls -l "$scratch/out" >&2
    echo "package test: expected one .deb, found ${#debs[@]}" >&2
    exit 1
fi
deb="${debs[0]}"
field() { dpkg-deb --field "$deb" "$1"; }
version="$(field Version)"
architecture="$(dpkg --print-architecture)"
[ "$(basename "$deb")" = "busgame_${version}_${architecture}.deb" ] ||
    fail "named $(basename "$deb"), not busgame_${version}_${architecture}.deb"
[ "$(field Package)" = busgame ] || fail "Package is $(field Package)"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture is $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends="$(field Depends)"
# The libraries come from dpkg-shlibdeps; the files opened at run time are named by hand.
for needed in libsdl2-2.0-0 libopenal1 libsqlite3-0 libcurl4 fonts-dejavu-core fontconfig libgl1; do
    [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

root="$scratch/root"
dpkg -x "$deb" "$root"
binary="$root/usr/bin/busgame"
[ -x "$binary" ] || fail "no executable usr/bin/busgame"
file -b "$binary" | grep -q ', stripped' || fail "usr/bin/busgame is not stripped: $(file -b "$binary")"
for data in "$source"/content/data/*.json; do
    cmp -s "$data" "$root/usr/share/busgame/data/$(basename "$data")" ||
        fail "usr/share/busgame/data/$(basename "$data") is missing or differs"
done
entry="$root/usr/share/applications/busgame.desktop"
if [ -f "$entry" ]; then
    desktop-file-validate "$entry" || fail "desktop-file-validate refuses busgame.desktop"
    for line in "Name=City Bus" "Exec=busgame" "Icon=busgame" "Categories=Game;Simulation;"; do
        grep -qxF "$line" "$entry" || fail "busgame.desktop lacks $line"
    done
else
    fail "no usr/share/applications/busgame.desktop"
fi
for size in 16 24 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/busgame.png"
    file -b "$icon" 2> /dev/null | grep -q "^PNG image data, $size x $size," ||
        fail "no ${size}x${size} PNG icon: $(file -b "$icon" 2>&1)"
done

# The unpacked program, as the menu would start it: no BUSGAME_DATA_DIR, a home of its own.
home="$scratch/home"
mkdir -p "$home"
play() {
    env -u BUSGAME_DATA_DIR -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" "$@" \
        timeout 120 "$binary" --headless --frames 60 --save "$scratch/save.db" --print-state \
        > "$scratch/out.txt" 2> "$scratch/err.txt"
}
if play; then
    grep -q '"scene":' "$scratch/out.txt" || fail "the installed program printed no state"
    [ -f "$scratch/save.db" ] || fail "the installed program wrote no save"
else
    fail "the installed program failed ($?): $(cat "$scratch/err.txt")"
fi
# With the installed data damaged it must fail: it read those, not the source tree's.
rm "$root/usr/share/busgame/data/packs.json"
if play; then
    fail "the installed program ran without its installed packs.json"
else
    grep -q 'packs.json' "$scratch/err.txt" || fail "no word of packs.json: $(cat "$scratch/err.txt")"
fi
# A BUSGAME_DATA_DIR that names no folder is refused in words.
if play BUSGAME_DATA_DIR="$scratch/nowhere"; then
    fail "the program ran with BUSGAME_DATA_DIR naming no folder"
else
    grep -q "BUSGAME_DATA_DIR names no folder: $scratch/nowhere" "$scratch/err.txt" ||
        fail "unclear refusal of a missing BUSGAME_DATA_DIR: $(cat "$scratch/err.txt")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package test: $(basename "$deb") installs and runs"
