"""Reads an uncompressed BMP file with nothing but the standard library and prints
"width height bits" and then one "r g b" line per pixel, rows from the top."""
import struct
import sys

data = open(sys.argv[1], "rb").read()
if data[:2] != b"BM":
    sys.exit("not a BMP file")
file_size, offset = struct.unpack_from("<I4xI", data, 2)
if file_size != len(data):
    sys.exit("file size field %d, file %d" % (file_size, len(data)))
size, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
if size != 40 or planes != 1 or compression != 0 or height <= 0:
    sys.exit("unexpected header")
colours = struct.unpack_from("<I", data, 46)[0] or (1 << bits if bits <= 8 else 0)
palette = [struct.unpack_from("<BBBx", data, 54 + 4 * i) for i in range(colours)]
stride = (width * bits + 31) // 32 * 4
print(width, height, bits)
for r in range(height):
    row = offset + (height - 1 - r) * stride
    for x in range(width):
        if bits == 24:
            b, g, red = data[row + 3 * x: row + 3 * x + 3]
        else:
            per_byte = 8 // bits
            byte = data[row + x // per_byte]
            shift = 8 - bits * (x % per_byte + 1)
            b, g, red = palette[(byte >> shift) & ((1 << bits) - 1)]
        print(red, g, b)
