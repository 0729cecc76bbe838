#!/usr/bin/env bash
# Builds the game's Debian package with tools/package (which fails on any
# lintian error or warning) from a copy of the sources without git, as from
# an unpacked release tarball, checks that its dependencies are exactly the
# packages of the files the game needs, installs it into a throwaway root,
# plays a turn in the installed copy through its menu entry, and removes it
# again.
# Usage: package_and_play.sh SOURCE_FOLDER VERSION
set -euo pipefail
source_folder=$(realpath "$1")
version=$2

source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Built from a copy of the source folder's files as tools/source_files.sh
# lists them there (in a git work tree, the files git knows), like an
# unpacked release tarball. Planted in the copy is what its own listing,
# made without git, must leave out: a .git folder git cannot read, and build
# folders. The two listings are to be the same, so this one build shows the
# package's sources gathered both with git and without.
source_files() { "$source_folder/tools/source_files.sh" "$1" | tr '\0' '\n' | sort; }
copy=$work/source
mkdir "$copy"
(cd "$source_folder" && "$source_folder/tools/source_files.sh" | xargs -0 cp --parents -t "$copy")
mkdir "$copy/.git" "$copy/build" "$copy/build-package"
touch "$copy/.git/HEAD" "$copy/build/CMakeCache.txt" "$copy/build-package/swivlet_0_all.deb"
from_git=$(source_files "$source_folder")
from_copy=$(source_files "$copy")
[[ $from_copy == "$from_git" ]] ||
  fail "the sources found without git are not the same: $(diff <(echo "$from_git") <(echo "$from_copy"))"

# Built at a low priority: the tests beside it click the real game.
nice -n 19 "$copy/tools/package" "$work/out" >"$work/package.txt" 2>&1 ||
  fail "the package did not build or failed lintian: $(tail -40 "$work/package.txt")"
deb=$work/out/swivlet_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $deb: $(ls "$work/out")"

# The dependencies: the packages of the libraries the program links, and of
# what it loads at run time. SDL and the Vorbis decoder are loaded only when
# the game first sounds, and Qt's WebP and TIFF readers when a player opens
# such a picture, so no library scan sees them. FluidSynth and its
# soundfont play only a player's own piece, the game's own being rendered
# when it is built: they are recommended, and a dependency on them is wrong.
root=$work/root
dpkg-deb -x "$deb" "$work/unpacked"
program=$work/unpacked/usr/libexec/swivlet/swivlet
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
# The packages holding the files given, one a line, sorted.
owners() {
  for file in "$@"; do
    owner=$(dpkg-query -S "$file" 2>/dev/null | grep -v '^diversion' | sed 's/[:,].*//' | head -1)
    [[ -n $owner ]] || fail "no package holds $file"
    echo "$owner"
  done | sort -u
}
field() { dpkg-deb -f "$deb" "$1" | tr ',' '\n' | sed 's/(.*)//; s/[[:space:]]//g; /^$/d' | sort -u; }
needed=()
for library in $(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'); do
  needed+=("*/$multiarch/$library")
done
needed+=("*/$multiarch/libSDL2-2.0.so.0" "*/$multiarch/libvorbisfile.so.3"
  "*/qt6/plugins/platforms/libqxcb.so" "*/qt6/plugins/platforms/libqwayland-generic.so"
  "*/qt6/plugins/imageformats/libqwebp.so" "*/qt6/plugins/imageformats/libqtiff.so" /usr/bin/xdg-open)
owners=$(owners "${needed[@]}")
depends=$(field Depends)
[[ $owners == "$depends" ]] ||
  fail "the dependencies are not what the game needs: $(diff <(echo "$owners") <(echo "$depends"))"
recommended=$(owners "*/$multiarch/libfluidsynth.so.3" /usr/share/sounds/sf2/TimGM6mb.sf2)
recommends=$(field Recommends)
[[ $recommended == "$recommends" ]] ||
  fail "the recommendations are not the live synthesizer's: $(diff <(echo "$recommended") <(echo "$recommends"))"
# All of them are to be had: apt would install nothing else beside it here,
# where tools/setup.sh installed the project's packages.
apt-get -s -q install "$deb" >"$work/apt.txt" 2>&1 || fail "apt cannot install it: $(cat "$work/apt.txt")"
[[ $(grep '^Inst ' "$work/apt.txt") == "Inst swivlet ($version "* ]] ||
  fail "apt would install more than the package: $(grep '^Inst ' "$work/apt.txt")"

# Installed by dpkg into a root of its own, whose empty database knows none
# of the dependencies checked above.
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
in_root() { dpkg --root="$root" --log="$work/dpkg.log" --force-not-root --force-depends "$@" >>"$work/dpkg.txt" 2>&1; }
in_root -i "$deb" || fail "dpkg could not install it: $(cat "$work/dpkg.txt")"
[[ -x $root/usr/games/swivlet && -f $root/usr/share/man/man6/swivlet.6.gz ]] ||
  fail "the command or its manual page is not installed"
# The licence is the package's copyright file alone, and says what LICENSE
# says: the text of its paragraph of the Expat licence, as written there.
docs=$root/usr/share/doc/swivlet
[[ -f $docs/copyright && ! -e $docs/LICENSE ]] || fail "the licence is not in the copyright file alone: $(ls "$docs")"
words() { tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }
expat=$(awk 'BEGIN { RS = "" } /^License: Expat\n/ { print }' "$docs/copyright" | tail -n +2 | sed 's/^ \.$//; s/^ //' | words)
[[ -n $expat && $expat == "$(sed -n '/^Permission/,$p' "$source_folder/LICENSE" | words)" ]] ||
  fail "the copyright file does not give the licence in LICENSE: $expat"
# The music as the game plays it, rendered beside its piece.
sounds=$root/usr/share/swivlet/data/sound
[[ -f $sounds/menu.mid && $(head -c 4 "$sounds/menu.ogg") == OggS ]] ||
  fail "the music or its rendition is not installed: $(ls "$sounds")"

# A player starts it from the menu: one turn of marker 6 to the left, saved in
# their own folder, then Close and the goodbye window's Close.
start_display
start_from_menu "$root/usr/share/applications/org.example.swivlet.desktop" "$root/usr/games" HOME="$work/player"
main=$(expect_window Swivlet)
sleep 0.5
click_in "$main" $(marker_at 6) 1
folder=$work/player/.local/share/swivlet
[[ $(saved Index7 "$folder/program.ini" 2>/dev/null) == 8 ]] || fail "the turn is not in the player's saved game"
[[ $(readlink "$folder/data") == $(realpath "$root/usr/share/swivlet/data") ]] || fail "the player's data link is wrong"
close_game "$main"
[[ ! -s $work/out.txt ]] || fail "the game wrote to the terminal: $(cat "$work/out.txt")"

# Purged, it leaves nothing behind but the player's own folder.
in_root --purge swivlet || fail "dpkg could not remove it: $(cat "$work/dpkg.txt")"
left=$(find "$root" -path "$root/var" -prune -o ! -path "$root" -print)
[[ -z $left ]] || fail "the package left files behind: $left"
[[ -f $folder/program.ini ]] || fail "removing the game removed the player's saved game"
echo "packaged, installed, played and removed"
