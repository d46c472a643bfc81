#!/bin/sh
# Runs web/fetch-source six at a time, as `make web` does, on a machine with no deb-src entry,
# against stand-in apt tools that fail as apt does when two updates overlap: every fetch must
# succeed with one apt-get update, and a package no version of which downloads must fail saying
# which package and why.
# Usage: fetch_source_test.sh SOURCE_DIR
set -u
source_dir=${1:?usage: fetch_source_test.sh SOURCE_DIR}
work=$(mktemp -d /tmp/pebbleskip_fetch_XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "fetch_source: $*"; failed=1; }

# A machine's apt configuration with binary sources only.
mkdir -p "$work/etc/sources.list.d" "$work/bin" "$work/state"
printf 'Types: deb\nURIs: http://archive.invalid/debian\nSuites: stable\nComponents: main\n' \
  >"$work/etc/sources.list.d/debian.sources"

# apt-cache showsrc lists a package once an update ran with a deb-src entry; apt-get update
# takes a lock that a second, overlapping update fails on; apt-get source unpacks a folder with a
# configure script, except for the package named "broken".
cat >"$work/bin/apt-cache" <<EOF
#!/bin/sh
[ "\$1" = showsrc ] || exit 100
[ -f "$work/state/indexed" ] || exit 0
for p; do
  case \$p in -*|showsrc) ;; *) printf 'Package: %s\nVersion: 1.0-1\n\nPackage: %s\nVersion: 1.0-2\n\n' "\$p" "\$p" ;; esac
done
EOF
cat >"$work/bin/apt-get" <<EOF
#!/bin/sh
case \$1 in
  update)
    mkdir "$work/state/lock" 2>/dev/null || { echo "E: Could not get lock (held by another update)" >&2; exit 100; }
    echo update >>"$work/state/updates"
    sleep 0.5
    grep -q '^Types: deb-src' "$work/etc/sources.list.d/pebbleskip-deb-src.sources" 2>/dev/null &&
      touch "$work/state/indexed"
    rmdir "$work/state/lock" ;;
  source)
    p=\${3%%=*}
    [ "\$p" = broken ] && { echo "E: Failed to fetch \$p" >&2; exit 100; }
    mkdir "\$p-1.0" && touch "\$p-1.0/configure" ;;
  *) exit 100 ;;
esac
EOF
chmod +x "$work/bin/apt-cache" "$work/bin/apt-get"

fetch() {
  PATH="$work/bin:$PATH" PEBBLESKIP_APT_ETC="$work/etc" "$source_dir/web/fetch-source" "$1" "$work/cache" \
    >"$work/out.$1" 2>"$work/err.$1"
}
packages="libsdl1.2 zlib libpng1.6 sdl-mixer1.2 libogg libvorbis"
pids=""
for p in $packages; do
  fetch "$p" &
  pids="$pids $!"
done

for pid in $pids; do
  wait "$pid" || fail "a fetch exited with $?"
done
for p in $packages; do
  folder=$(cat "$work/out.$p")
  [ "$folder" = "$work/cache/$p-1.0" ] && [ -f "$folder/configure" ] ||
    fail "$p: printed '$folder', expected its unpacked folder; its messages: $(cat "$work/err.$p")"
done
updates=$(wc -l <"$work/state/updates" 2>/dev/null || echo 0)
[ "$updates" -eq 1 ] || fail "$updates apt-get updates ran, expected one"
grep -q '^Types: deb-src$' "$work/etc/sources.list.d/pebbleskip-deb-src.sources" ||
  fail "no deb-src entry written from the machine's sources"

# A fetched package is found again without apt.
PATH="$work/bin:$PATH" PEBBLESKIP_APT_ETC="$work/etc" "$source_dir/web/fetch-source" zlib "$work/cache" \
  >"$work/again" 2>&1 && [ "$(cat "$work/again")" = "$work/cache/zlib-1.0" ] || fail "zlib not found again: $(cat "$work/again")"

# Every version failing to download fails the fetch, naming the package and the versions tried.
if fetch broken; then
  fail "a package that cannot be downloaded was reported fetched"
fi
grep -q 'fetch-source: broken: apt-get source failed for every version the index lists: 1.0-2 1.0-1' "$work/err.broken" ||
  fail "the failure does not say which package failed and why: $(cat "$work/err.broken")"
[ -z "$(cat "$work/out.broken")" ] || fail "a failed fetch printed a folder: $(cat "$work/out.broken")"

[ "$failed" -eq 0 ] && echo "fetch_source: six fetches at once, one apt-get update; a failed one names its package"
exit "$failed"
