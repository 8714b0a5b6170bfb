#!/usr/bin/python3
"""The committed art against a fresh run of its generator, and the geometry that the main window,
its buttons and the board display rely on: sizes and depths, the colours under the text slots,
button corners that blend into the skin, markers on their transparent white, icon sizes."""

import os
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(ROOT, "resources", "art")
GENERATOR = os.path.join(ROOT, "tools", "art", "GenerateArt.py")

sys.path.insert(0, os.path.dirname(GENERATOR))
import GenerateArt as G  # noqa: E402  (the layout constants the skin is drawn from)


def read_bmp(path):
    """(width, height, bits, rows of (r, g, b) from the top) of an uncompressed BMP."""
    data = open(path, "rb").read()
    assert data[:2] == b"BM", path
    size, offset = struct.unpack_from("<I4xI", data, 2)
    assert size == len(data), path
    hsize, w, h, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    assert (hsize, planes, compression) == (40, 1, 0), path
    stride = (w * bits + 31) // 32 * 4
    rows = []
    if bits == 24:
        for r in range(h):
            base = offset + (h - 1 - r) * stride
            rows.append([tuple(data[base + 3 * x + 2 - c] for c in range(3)) for x in range(w)])
    return w, h, bits, rows


def read_ico(path):
    """[(width, height, bits)] of the images of an ICO file."""
    data = open(path, "rb").read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    assert (reserved, kind) == (0, 1), path
    images = []
    for i in range(count):
        w, h, _colours, _r, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        hsize, bw, bh = struct.unpack_from("<Iii", data, offset)
        assert hsize == 40 and bw == (w or 256) and bh == 2 * (h or 256), path
        images.append((w or 256, h or 256, bits))
    return images


def luminance(c):
    def lin(v):
        v /= 255.0
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in c)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


BUTTON_IDS = {stem: ids for stem, _label, _glyph, _hue, _place, ids in G.BUTTONS}


class CommittedArt(unittest.TestCase):
    def test_committed_files_equal_a_fresh_run(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run(["/usr/bin/python3", GENERATOR, "--out", out], check=True)
            fresh = sorted(os.listdir(out))
            self.assertEqual(sorted(os.listdir(ART)), fresh, "files in resources/art")
            for name in fresh:
                with open(os.path.join(out, name), "rb") as a, open(os.path.join(ART, name), "rb") as b:
                    self.assertTrue(a.read() == b.read(),
                                    "%s differs from a fresh run: run tools/art/GenerateArt.py" % name)


class Skin(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.w, cls.h, cls.bits, cls.px = read_bmp(os.path.join(ART, "Skin.bmp"))

    def test_size_and_depth(self):
        self.assertEqual((self.w, self.h, self.bits), (227, 328, 24))

    def test_every_text_slot_stands_on_its_colour(self):
        # Arial 10 (13 px) drawn from the slot's top: ink falls on rows top+2 .. top+14 at most,
        # clipped by the slot; the statistics need dark red under white, the status line and
        # the clock light green under black. No text reaches the bars' rounded right ends, and
        # the clock's ends near x = 220.
        for slot, ((l, t, r, b), ink) in enumerate(G.SLOTS):
            for y in range(t + 2, min(b, t + 15)):
                for x in range(l, min(r, 219)):
                    c = self.px[y][x]
                    self.assertGreaterEqual(contrast(c, ink), 7.0, "slot %d at (%d, %d): %s" % (slot, x, y, c))
                    if slot >= 2:
                        red = c[0] >= 40 and c[0] > 2 * c[1] and c[0] > 2 * c[2] and luminance(c) < 0.1
                        self.assertTrue(red, "slot %d at (%d, %d) is not dark red: %s" % (slot, x, y, c))
                    else:
                        green = c[1] >= 170 and c[1] > c[0] + 10 and c[1] > c[2] + 20
                        self.assertTrue(green, "slot %d at (%d, %d) is not light green: %s" % (slot, x, y, c))

    def test_button_pictures_blend_into_the_skin_at_their_places(self):
        # The pictures are copied without transparency: their rounded corners must carry the
        # skin's own pixels of the place where the button sits.
        for stem, _label, _glyph, _hue, place, _ids in G.BUTTONS:
            x0, y0 = G.PLACES[place]
            for look in G.LOOK_NAMES:
                w, h, bits, px = read_bmp(os.path.join(ART, "Button%s%s.bmp" % (stem, look)))
                self.assertEqual((w, h, bits), (100, 33, 24), stem + look)
                for (x, y) in ((0, 0), (99, 0), (0, 32), (99, 32)):
                    self.assertEqual(px[y][x], self.px[y0 + y][x0 + x], "%s%s corner (%d, %d)" % (stem, look, x, y))

    def test_four_looks_of_a_button_are_told_apart(self):
        for stem in BUTTON_IDS:
            looks = [read_bmp(os.path.join(ART, "Button%s%s.bmp" % (stem, look)))[3] for look in G.LOOK_NAMES]
            for i in range(4):
                for j in range(i + 1, 4):
                    differing = sum(a != b for ra, rb in zip(looks[i], looks[j]) for a, b in zip(ra, rb))
                    self.assertGreater(differing, 500, "%s: %s and %s" % (stem, G.LOOK_NAMES[i], G.LOOK_NAMES[j]))

    def test_the_places_hold_four_buttons_of_the_table(self):
        self.assertEqual(sorted(G.PLACES.values()), [(10, 235), (10, 269), (118, 235), (118, 269)])
        ids = sorted(i for ids in BUTTON_IDS.values() for i in ids)
        self.assertEqual(ids, list(range(138, 156)) + list(range(159, 165)))


class Markers(unittest.TestCase):
    def test_gem_marker_points_down_in_the_upper_half_on_pure_white(self):
        w, h, bits, px = read_bmp(os.path.join(ART, "MarkerGem.bmp"))
        self.assertEqual((w, h, bits), (23, 23, 24))
        gem = [(x, y) for y in range(h) for x in range(w) if px[y][x] != (255, 255, 255)]
        self.assertGreater(len(gem), 80)
        self.assertLessEqual(max(y for _x, y in gem), 12, "the gem stays in the upper half")
        for x, y in gem:
            r, g, b = px[y][x]
            self.assertTrue(r > g and r > b, "gem pixel (%d, %d) is not red: %s" % (x, y, px[y][x]))
            # Nothing near-white at the edge: it would show as a pale fringe over the board.
            self.assertLess(min(r, g, b), 160, "near-white gem pixel at (%d, %d)" % (x, y))
        widths = {}
        for x, y in gem:
            widths.setdefault(y, []).append(x)
        top, bottom = min(widths), max(widths)
        self.assertLessEqual(len(widths[bottom]), 3, "narrowest at the bottom: points down")
        self.assertGreaterEqual(len(widths[top]), 2 * len(widths[bottom]))
        centre = sum(widths[bottom]) / len(widths[bottom])
        self.assertLessEqual(abs(centre - 11), 1, "the point lies on the middle column")

    def test_frame_marker_is_a_red_square_frame_on_white(self):
        w, h, bits, px = read_bmp(os.path.join(ART, "MarkerFrame.bmp"))
        self.assertEqual((w, h, bits), (20, 20, 24))
        for y in range(h):
            for x in range(w):
                edge = min(x, y, w - 1 - x, h - 1 - y) < 3
                self.assertEqual(px[y][x], (237, 28, 36) if edge else (255, 255, 255), (x, y))


class Icons(unittest.TestCase):
    def test_icon_sizes(self):
        for name, sizes in (("Program.ico", [16, 32, 48]), ("TestSound.ico", [16, 32]), ("Browse.ico", [16, 32])):
            self.assertEqual(read_ico(os.path.join(ART, name)), [(n, n, 32) for n in sizes], name)


if __name__ == "__main__":
    unittest.main(verbosity=2)
