#!/bin/sh
# Builds the Debian package (scripts/build-deb: dpkg-buildpackage, then lintian, whose errors
# fail) and checks what it holds. Skipped (status 77) when the packaging tools are not
# installed: `scripts/install-deps --packaging` (run by `make deb`) installs them; CI does not.
# Usage: deb_test.sh SOURCE_DIR OUT_DIR
set -u
source_dir=${1:?usage: deb_test.sh SOURCE_DIR OUT_DIR}
out=${2:?usage: deb_test.sh SOURCE_DIR OUT_DIR}
for tool in dpkg-buildpackage dh lintian; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "deb: skipped, $tool is not installed (scripts/install-deps --packaging installs it)"
    exit 77
  fi
done
"$source_dir/scripts/build-deb" "$out" > "$out.log" 2>&1 || { tail -n 40 "$out.log"; echo "0 passed, 1 failed"; exit 1; }
deb=$(ls "$out"/pebbleskip_*_*.deb | head -n 1)
failed=0
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/games/pebbleskip ./usr/share/games/pebbleskip/levels.dat ./usr/share/man/man6/pebbleskip.6.gz \
    ./usr/share/doc/pebbleskip/copyright ./usr/share/icons/hicolor/256x256/apps/pebbleskip.png; do
  echo "$contents" | grep -qxF "$f" || { echo "deb: $f is missing"; failed=1; }
done
# The license travels in the copyright file.
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/pebbleskip/copyright | grep -q '^License: Expat$' ||
  { echo "deb: the copyright file names no MIT (Expat) license"; failed=1; }
grep '^[WE]: ' "$out.log" || true
if [ "$failed" -eq 0 ]; then
  echo "deb: $deb built, lintian without errors"
  echo "1 passed, 0 failed"
  exit 0
fi
echo "0 passed, 1 failed"
exit 1
