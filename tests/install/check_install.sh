#!/usr/bin/env bash
# Installs the program into a temporary tree and checks what a desktop finds
# there; then builds the Debian package, checks its contents and
# dependencies, and, when run as root, installs it and starts the program
# under Xvfb. Usage: check_install.sh BUILD_DIR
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

desktop-file-validate "$usr/share/applications/quorrelshop.desktop" || fail "desktop entry"
grep -q '^Exec=quorrelshop$' "$usr/share/applications/quorrelshop.desktop" || fail "Exec takes no file"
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
            usr/share/man/man1/quorrelshop.1 usr/share/doc/quorrelshop/gallery.md; do
  grep -q "\./$file\$" <<<"$contents" || fail "package lacks $file"
done

if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the package was not installed"
  exit 0
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package" >/dev/null
trap 'rm -rf "$stage"; DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quorrelshop >/dev/null' EXIT
/usr/bin/quorrelshop-batch --help >/dev/null || fail "installed package: quorrelshop-batch"
# Started under Xvfb, the program must still be running after a few seconds.
status=0
timeout 5 xvfb-run -a /usr/bin/quorrelshop >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "installed package: quorrelshop ended with status $status"
echo "installed tree, package and installed program checked"
