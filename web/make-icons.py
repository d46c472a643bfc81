#!/usr/bin/env python3
"""The page's icons (favicon, web app manifest): the game's 32x32 window icon enlarged by whole pixels.

usage: make-icons.py ICON.BMP OUT_DIR
Writes OUT_DIR/icon.png (32), icon-192.png and icon-512.png (the picture centred on black).
"""
import struct
import sys
import zlib

SIZES = {'icon.png': 32, 'icon-192.png': 192, 'icon-512.png': 512}
MAX_BMP_BYTES = 1 << 20


def read_bmp(path):
    """Rows of (r, g, b) from an uncompressed 24-bit BMP, top row first; bounded and checked."""
    with open(path, 'rb') as f:
        data = f.read(MAX_BMP_BYTES + 1)
    if len(data) > MAX_BMP_BYTES or len(data) < 54 or data[:2] != b'BM':
        sys.exit(f'{path}: not a small BMP file')
    offset = struct.unpack_from('<I', data, 10)[0]
    width, height, _planes, bits, compression = struct.unpack_from('<iiHHI', data, 18)
    if bits != 24 or compression != 0 or not 0 < width <= 256 or not 0 < abs(height) <= 256:
        sys.exit(f'{path}: expected an uncompressed 24-bit picture of at most 256x256')
    stride = (width * 3 + 3) // 4 * 4
    if offset + stride * abs(height) > len(data):
        sys.exit(f'{path}: the pixels are cut short')
    rows = []
    for y in range(abs(height)):
        start = offset + y * stride
        rows.append([(data[start + 3 * x + 2], data[start + 3 * x + 1], data[start + 3 * x])
                     for x in range(width)])
    return rows[::-1] if height > 0 else rows


def png(rows):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    raw = b''.join(b'\0' + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack('>IIBBBBB', len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')


def enlarged(rows, size):
    """The picture at the largest whole scale that fits size, centred on black."""
    scale = size // max(len(rows), len(rows[0]))
    left = (size - scale * len(rows[0])) // 2
    top = (size - scale * len(rows)) // 2
    out = [[(0, 0, 0)] * size for _ in range(size)]
    for y in range(scale * len(rows)):
        for x in range(scale * len(rows[0])):
            out[top + y][left + x] = rows[y // scale][x // scale]
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2])
    rows = read_bmp(sys.argv[1])
    for name, size in SIZES.items():
        with open(f'{sys.argv[2]}/{name}', 'wb') as f:
            f.write(png(enlarged(rows, size)))


if __name__ == '__main__':
    main()
