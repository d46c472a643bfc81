#!/bin/sh
# levtool's bounds, measured: the wall time and peak memory (resident set, from GNU time) of
#  - `list` on a 1 GB archive whose size word lies (sparse: only its last bytes are real),
#  - `list` on a 1 GB archive of real bytes whose size word claims the whole file,
#  - `solve` on a field of green tiles too big to search, under --max-memory 64, 256 and the
#    default 1024 (with --max-states 0, so memory is the only bound).
# Not run by the tests (it writes a gigabyte and searches for minutes); its figures are in
# tools/levtool/README.md. Usage: bench/levtool_limits.sh [LEVTOOL] (default build/tools/levtool)
set -u
levtool=${1:-build/tools/levtool}
[ -x /usr/bin/time ] || { echo "levtool_limits: needs GNU time (/usr/bin/time)"; exit 1; }
work=$(mktemp -d /tmp/pebbleskip_levtool_limits_XXXXXX) || exit 1
trap 'rm -rf "$work"' EXIT
gigabyte=1073741824

measure() {  # measure WHAT COMMAND...: one line of figures and the command's last output line
  what=$1
  shift
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" > "$work/out" 2>&1
  status=$?
  read -r seconds kilobytes <<EOF
$(tail -n 1 "$work/time")
EOF
  printf '%s: %s s, peak %s MB, exit %s: %s\n' "$what" "$seconds" "$((kilobytes / 1024))" "$status" \
    "$(grep -v '^Command exited' "$work/out" | tail -n 1)"
}

# The size word (the file's last four bytes, little-endian) says 0x70000000 bytes of entries.
truncate -s "$gigabyte" "$work/sparse.dat"
printf '\000\000\000\160' | dd of="$work/sparse.dat" bs=1 seek=$((gigabyte - 4)) conv=notrunc status=none
measure "list, 1 GB sparse, lying size word" "$levtool" list "$work/sparse.dat"
rm -f "$work/sparse.dat"

# 1 GB of real bytes; the size word claims every byte before it.
head -c $((gigabyte - 4)) /dev/zero > "$work/full.dat"
size=$((gigabyte - 4))
printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((size & 255)) $(((size >> 8) & 255)) $(((size >> 16) & 255)) \
  $(((size >> 24) & 255)))" >> "$work/full.dat"
measure "list, 1 GB of bytes, size word = the whole file" "$levtool" list "$work/full.dat"
rm -f "$work/full.dat"

# A 7x7 field of green tiles with the player on floor in a corner: every green breaks once left,
# so the positions number in the billions.
{
  echo "par 0"
  echo "field 0 0"
  # Cell (x, y) is on line 2y + x at column 3x (see the README's drawing).
  for line in $(seq 0 18); do
    row=""
    for x in 0 1 2 3 4 5 6; do
      y2=$((line - x))
      if [ "$y2" -ge 0 ] && [ $((y2 % 2)) -eq 0 ] && [ $((y2 / 2)) -le 6 ]; then
        if [ "$x" -eq 0 ] && [ "$y2" -eq 0 ]; then cell="f@ "; else cell="g  "; fi
      else
        cell="   "
      fi
      row="$row$cell"
    done
    echo "$row" | sed 's/ *$//'
  done
} > "$work/field.txt"
for megabytes in 64 256 1024; do
  measure "solve, 7x7 greens, --max-memory $megabytes" "$levtool" solve "$work/field.txt" --max-states 0 \
    --max-memory "$megabytes"
done
