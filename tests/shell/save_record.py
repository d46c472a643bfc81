#!/usr/bin/env python3
"""Reads one level's record from a save file for the shell tests: prints its best score and the
moves it keeps, as `best N moves M...` (best 0 = never won), or exits with a message when the
file is missing, is not a save, is cut short or holds no record of the level. With --map it
prints the share of levels complete the save holds instead, as `complete N%`.

  save_record.py SAVE LEVEL   LEVEL is the end of the record's name, e.g. triangular.lev
  save_record.py SAVE --map

A save is a version byte '2', 11 header words (the third is the percentage complete), then
records of a 16-bit name length, the name, the move count, the best score, 19 scores, the
revealed word and the moves (one byte each), the numbers little-endian. A level's record can
be there with best 0 (seen on the map, never won), so only the best score tells a won level.
The percentage is written when the map is shown, so it tells a save made on the map from one
made at a win.
"""
import struct
import sys

HEADER_BYTES = 1 + 4 * 11
PERCENT_COMPLETE_AT = 1 + 4 * 2
RECORD_WORDS = 22  # move count, best score, 19 scores, revealed


def read_save(path):
    try:
        with open(path, "rb") as f:
            # Far above any save the game writes; a bigger file is not one of ours.
            data = f.read(1 << 20)
    except OSError as e:
        raise ValueError("no save: %s" % e)
    if len(data) < HEADER_BYTES or data[0:1] != b"2":
        raise ValueError("%s is not a save (%d bytes)" % (path, len(data)))
    return data


def read_percent_complete(path):
    (percent,) = struct.unpack_from("<i", read_save(path), PERCENT_COMPLETE_AT)
    return percent


def read_record(path, level):
    data = read_save(path)
    at = HEADER_BYTES
    while at < len(data):
        if at + 2 > len(data):
            raise ValueError("%s is cut short at byte %d" % (path, at))
        (length,) = struct.unpack_from("<H", data, at)
        end = at + 2 + length + 4 * RECORD_WORDS
        if end > len(data):
            raise ValueError("%s is cut short in the record at byte %d" % (path, at))
        name = data[at + 2:at + 2 + length].decode("latin-1")
        moves, best = struct.unpack_from("<iI", data, at + 2 + length)
        if moves < 0 or end + moves > len(data):
            raise ValueError("%s: record %r claims %d moves past the end" % (path, name, moves))
        log = list(data[end:end + moves])
        at = end + moves
        if name.endswith(level):
            return best, log
    raise ValueError("%s holds no record of %s" % (path, level))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: save_record.py SAVE LEVEL|--map")
    try:
        if sys.argv[2] == "--map":
            print("complete %d%%" % read_percent_complete(sys.argv[1]))
            return
        best, log = read_record(sys.argv[1], sys.argv[2])
    except ValueError as e:
        sys.exit("save_record: %s" % e)
    print(" ".join(["best", str(best), "moves"] + [str(m) for m in log]))


if __name__ == "__main__":
    main()
