#!/usr/bin/env bash
# Installs the program into a temporary tree and checks what a desktop finds
# there, the picture types it opens included; then builds the Debian package,
# checks its contents and dependencies, and, when run as root, installs it
# and starts the program under Xvfb with two pictures to open.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
usr="$stage/usr"

# The programs run from where they were installed.
"$usr/bin/quorrelshop-batch" --help | grep -q "contrast=A,B" || fail "installed quorrelshop-batch --help"
[ -x "$usr/bin/quorrelshop" ] || fail "quorrelshop not installed"

entry="$usr/share/applications/quorrelshop.desktop"
desktop-file-validate "$entry" || fail "desktop entry"
grep -qx 'Exec=quorrelshop %F' "$entry" || fail "Exec does not take the files chosen"
grep -qx 'MimeType=image/bmp;image/jpeg;image/png;image/tiff;image/webp;image/gif;' "$entry" || fail "MimeType"

# A file manager offers the program for the picture files it reads: the MIME
# cache built from the installed entry lists it, and xdg-mime, asked with a
# scratch XDG environment that knows only this tree, names it as their
# default application.
update-desktop-database "$usr/share/applications"
xdg=$(mktemp -d)
trap 'rm -rf "$stage" "$xdg"' EXIT
for type in image/bmp image/jpeg image/png image/tiff image/webp image/gif; do
  grep -qx "$type=quorrelshop.desktop;" "$usr/share/applications/mimeinfo.cache" || fail "MIME cache lacks $type"
  answer=$(env -i PATH="$PATH" HOME="$xdg" XDG_CONFIG_HOME="$xdg/config" XDG_CONFIG_DIRS="$xdg/config-dirs" \
             XDG_DATA_HOME="$xdg/data" XDG_DATA_DIRS="$usr/share" xdg-mime query default "$type")
  [ "$answer" = quorrelshop.desktop ] || fail "xdg-mime query default $type gives '$answer'"
done
rm "$usr/share/applications/mimeinfo.cache"
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml >/dev/null || fail "metainfo"

# Every icon size is a PNG of that size.
for size in 16 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/quorrelshop.png"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icon")
  [ $(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4)) -eq "$size" ] && [ $(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4)) -eq "$size" ] \
    || fail "$icon is not ${size}x${size}"
done
grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/quorrelshop.svg" || fail "scalable icon"

man -l "$usr/share/man/man1/quorrelshop-batch.1" 2>&1 | grep -q "EXIT STATUS" || fail "manual page"
man -l "$usr/share/man/man1/quorrelshop.1" 2>&1 | grep -q "quorrelshop \[FILE \.\.\.\]" || fail "manual page of quorrelshop"

# The gallery that the manual page names, with every picture it shows.
doc="$usr/share/doc/quorrelshop"
grep -q "share/doc/quorrelshop/gallery.md" "$usr/share/man/man1/quorrelshop.1" || fail "manual page names no gallery"
[ -f "$doc/gallery.md" ] || fail "gallery not installed"
for picture in $(grep -o '(gallery/[^)]*\.png)' "$doc/gallery.md" | tr -d '()' | sort -u); do
  [ -f "$doc/$picture" ] || fail "gallery picture $picture not installed"
done

# The screenshot of the description is the repository's, by its path there.
screenshot=$(sed -n 's#.*<image>https://quorrelshop\.example/\(.*\)</image>.*#\1#p' "$usr"/share/metainfo/*.metainfo.xml)
[ -n "$screenshot" ] && [ -f "$(dirname "$0")/../../$screenshot" ] || fail "metainfo screenshot '$screenshot'"

# The Python module, when built: in a folder that the Python it was built
# for searches under either prefix, /usr and /usr/local, and working there.
module=
if grep -qx 'QUORREL_BUILD_PYTHON:BOOL=ON' "$build/CMakeCache.txt"; then
  python=$(sed -n 's/^Python3_EXECUTABLE:FILEPATH=//p' "$build/CMakeCache.txt")
  site=$("$python" -c 'import sys; print("lib/python%d.%d/dist-packages" % sys.version_info[:2])')
  module=$(cd "$usr" && ls "$site"/quorrel.*.so) || fail "the Python module is not in $site"
  for prefix in /usr /usr/local; do
    "$python" -c "import sys; sys.exit('$prefix/$site' not in sys.path)" || fail "$prefix/$site is not on Python's path"
  done
  check_module='import numpy, quorrel; assert (quorrel.invert(numpy.zeros((2, 3, 3), numpy.uint8)) == 255).all()'
  (cd / && PYTHONPATH="$usr/$site" "$python" -c "$check_module") || fail "the installed Python module"
fi

# The Debian package: its files and dependencies.
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls -t "$build"/quorrelshop_*.deb | head -1)
info=$(dpkg-deb --info "$package")
for dependency in libqt6widgets6 libqt6gui6 libjpeg62-turbo libpng16-16 qt6-qpa-plugins; do
  grep -q "Depends:.*$dependency" <<<"$info" || fail "package does not depend on $dependency"
done
contents=$(dpkg-deb --contents "$package")
for file in usr/bin/quorrelshop usr/bin/quorrelshop-batch usr/share/applications/quorrelshop.desktop \
            usr/share/icons/hicolor/256x256/apps/quorrelshop.png usr/share/man/man1/quorrelshop-batch.1 \
            usr/share/man/man1/quorrelshop.1 usr/share/doc/quorrelshop/gallery.md ${module:+usr/$module}; do
  grep -q "\./$file\$" <<<"$contents" || fail "package lacks $file"
done
if [ -n "$module" ]; then
  grep -q "Recommends:.*python3-numpy" <<<"$info" || fail "package does not recommend python3-numpy"
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the package was not installed"
  exit 0
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package" >/dev/null
trap 'rm -rf "$stage" "$xdg"; DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quorrelshop >/dev/null' EXIT
/usr/bin/quorrelshop-batch --help >/dev/null || fail "installed package: quorrelshop-batch"
if [ -n "$module" ]; then
  (cd / && env -u PYTHONPATH "$python" -c "$check_module") || fail "installed package: the Python module"
fi
for type in image/bmp image/jpeg image/png image/tiff image/webp image/gif; do
  grep -q "^$type=.*quorrelshop.desktop;" /usr/share/applications/mimeinfo.cache \
    || fail "installed package: the MIME cache does not list the program for $type"
done

# Two pictures of one colour each: a BMP 240 x 90, and a PNG 120 x 90 of the
# inverse colour, written by the installed command line. The second window
# opens in front of the first, a title bar lower, and leaves both ends of
# the wider first picture in sight.
le() { # the number $1 as $2 little-endian bytes
  local i
  for ((i = 0; i < $2; i++)); do printf "$(printf '\\x%02x' $(($1 >> 8 * i & 255)))"; done
}
flat_bmp() { # width height: a BMP of red 12, green 9c, blue 5a; rows of whole 4-byte words
  local pixels=$(($1 * $2)) i
  printf BM; le $((54 + pixels * 3)) 4; le 0 4; le 54 4
  le 40 4; le "$1" 4; le "$2" 4; le 1 2; le 24 2; le 0 4; le $((pixels * 3)) 4; le 0 16
  for ((i = 0; i < pixels; i++)); do printf '\x5a\x9c\x12'; done
}
flat_bmp 240 90 >"$stage/first.bmp"
flat_bmp 120 90 >"$stage/narrow.bmp"
/usr/bin/quorrelshop-batch "$stage/narrow.bmp" "$stage/second.png" invert || fail "installed package: batch to PNG"

# Started under Xvfb with the two names (and a Qt option, which is not a
# file), the program shows a document for each: both colours appear on the
# screen, read from the framebuffer that Xvfb keeps in a file, the second
# picture whole. The program is then stopped.
screen="$stage/screen"
mkdir "$screen"
timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24 -fbdir $screen" \
  /usr/bin/quorrelshop -platform xcb "$stage/first.bmp" "$stage/second.png" >/dev/null 2>&1 &
program=$!
count_colour() { # pixels of colour RRGGBB on the screen
  local header colours
  header=$(od -An -tu4 --endian=big -N4 "$screen/Xvfb_screen0")
  colours=$(od -An -tu4 --endian=big -j76 -N4 "$screen/Xvfb_screen0")
  tail -c +$((header + colours * 12 + 1)) "$screen/Xvfb_screen0" | od -An -v -tx4 -w4 | cut -c4- | grep -cx "$1" || true
}
shown=0
for ((tries = 0; tries < 20; tries++)); do
  sleep 1
  [ -s "$screen/Xvfb_screen0" ] || continue
  first=$(count_colour 129c5a) second=$(count_colour ed63a5)
  if [ "$first" -gt 0 ] && [ "$second" -eq $((120 * 90)) ]; then
    shown=1
    break
  fi
done
kill "$program" 2>/dev/null || fail "installed package: quorrelshop ended early"
wait "$program" || true
[ "$shown" -eq 1 ] || fail "installed package: quorrelshop first.bmp second.png showed ${first:-0} and ${second:-0} pixels of the pictures"
echo "installed tree, package and installed program checked"
