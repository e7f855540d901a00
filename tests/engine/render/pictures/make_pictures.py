#!/usr/bin/env python3
"""Writes the small PNG pictures the image tests decode: twins that differ only in a gAMA chunk or in Adam7
interlacing, and the sample forms that expand to 8-bit RGBA. Run it in this folder to make them again."""
import struct
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, depth, colour, rows, interlaced=False, extra=()):
    """rows: one bytes object of packed samples per row (no filter byte)."""
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 1 if interlaced else 0)
    if interlaced:
        raw = adam7(width, height, depth, colour, rows)
    else:
        raw = b"".join(b"\x00" + row for row in rows)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    for kind, data in extra:
        out += chunk(kind, data)
    return out + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def adam7(width, height, depth, colour, rows):
    # Whole-byte pixels only: enough for the 8-bit twins.
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    size = channels * depth // 8
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    raw = b""
    for x0, y0, dx, dy in passes:
        for y in range(y0, height, dy):
            pixels = [rows[y][x * size:(x + 1) * size] for x in range(x0, width, dx)]
            if pixels:
                raw += b"\x00" + b"".join(pixels)
    return raw


def write(name, data):
    with open(name, "wb") as out:
        out.write(data)


ramp = [bytes(y * 16 + x for x in range(16)) for y in range(16)]
write("grey_ramp.png", png(16, 16, 8, 0, ramp))
write("grey_ramp_gamma_1.png", png(16, 16, 8, 0, ramp, extra=[(b"gAMA", struct.pack(">I", 100000))]))
# The same ramp in 16-bit samples (v * 257) under gamma 1.0.
write("grey16_ramp_gamma_1.png",
      png(16, 16, 16, 0, [b"".join(struct.pack(">H", v * 257) for v in row) for row in ramp],
          extra=[(b"gAMA", struct.pack(">I", 100000))]))

# 13 x 11 colours: every Adam7 pass holds pixels, some only partly.
colours = [bytes(c for x in range(13) for c in ((x * 19) & 255, (y * 23) & 255, (x * y * 7 + 3) & 255))
           for y in range(11)]
write("colours.png", png(13, 11, 8, 2, colours))
write("colours_interlaced.png", png(13, 11, 8, 2, colours, interlaced=True))

# A 4-bit palette of three entries, the second half transparent; rows of indices 0, 1, 2 repeating.
palette = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255])
indices = [bytes(((((x * 2) % 3) << 4) | ((x * 2 + 1) % 3)) for x in range(3)) for _ in range(2)]
write("palette_transparent.png", png(6, 2, 4, 3, indices, extra=[(b"PLTE", palette), (b"tRNS", bytes([255, 128]))]))
