"""Writes the skin tests' own pictures into the given folder: a 227 x 328 skin, the 24 button
looks (100 x 33, one per resource id), a cursor whose hot spot is (5, 7), and the resource
scripts that build them in. Every pixel follows the formulas of SkinTestArt.h, so a test can
tell each picture, and each row of the skin, from every other."""
import struct
import sys

LOOK_IDS = list(range(138, 156)) + list(range(159, 165))


def skin_pixel(x, y):
    return (x & 0xFF, y & 0xFF, 100 if y < 256 else 200)


def look_pixel(ident, x, y):
    return (ident, 2 * x, 7 * y)


def bmp(width, height, pixel):
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - width * 3)
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + 40 + len(data), 0, 0, 54) + header + data


def cursor(hot_x, hot_y):
    size = 32
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    xor = bytearray(size * 4)
    mask = bytearray(b"\xff" * size * 4)
    for y in range(size):
        for x in range(size):
            if 4 <= x < 20 and 4 <= y < 24:
                row = size - 1 - y
                mask[row * 4 + x // 8] &= ~(0x80 >> (x % 8)) & 0xFF
                if (x + y) % 2:
                    xor[row * 4 + x // 8] |= 0x80 >> (x % 8)
    image = info + palette + bytes(xor) + bytes(mask)
    return struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, hot_x, hot_y, len(image), 22) + image


def main(folder):
    with open(folder + "/skin.bmp", "wb") as f:
        f.write(bmp(227, 328, skin_pixel))
    for ident in LOOK_IDS:
        with open("%s/look%d.bmp" % (folder, ident), "wb") as f:
            f.write(bmp(100, 33, lambda x, y, i=ident: look_pixel(i, x, y)))
    with open(folder + "/hand.cur", "wb") as f:
        f.write(cursor(5, 7))
    with open(folder + "/SkinTestArt.rc", "w") as f:
        f.write("156 BITMAP \"skin.bmp\"\n")
        for ident in LOOK_IDS:
            f.write("%d BITMAP \"look%d.bmp\"\n" % (ident, ident))
    with open(folder + "/HandCursor.rc", "w") as f:
        f.write("106 CURSOR \"hand.cur\"\n")


main(sys.argv[1])
