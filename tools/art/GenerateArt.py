#!/usr/bin/python3
"""Draws the program's art: the main window's skin, the 24 button pictures, the board display's
two markers and the three icons, as 24-bit BMP and 32-bit ICO files.

    /usr/bin/python3 tools/art/GenerateArt.py [--out resources/art] [--preview sheet.png]

The output is byte-for-byte the same on every run (a fixed font from Debian's fonts-liberation, a
fixed drawing order, our own BMP and ICO writers, nothing taken from the clock), so the committed
files can be checked against a fresh run. The preview sheet is for the eye only and is not
committed: the main window expanded and collapsed with sample texts, every button look, the
markers over a board, the icons, at 1:1 and enlarged.

Every coordinate here is a pixel of the 227 x 328 client area that the skin is drawn into 1:1.
"""

import argparse
import os
import struct
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/liberation"     # Debian package fonts-liberation
LABEL_FONT = "LiberationSans-Bold.ttf"      # button labels
SLOT_FONT = "LiberationSans-Regular.ttf"    # preview only: metric twin of the slots' Arial 10

SKIN_W, SKIN_H = 227, 328
BUTTON_W, BUTTON_H = 100, 33
SS = 4                                      # supersampling factor for smooth shapes

# Where the main dialog puts things (client pixels). The board display covers its template
# rectangle at 96 DPI and 220 x 180 at large DPI; either way it shows the skin behind it.
DISPLAY = (8, 11, 220, 188)                 # left, top, right, bottom (exclusive) at 96 DPI
THUMB = (9, 17, 219, 177)                   # the board thumbnail box, up to 210 x 160
COLLAPSE_OFFSET = 232                       # collapsed, the skin is drawn from this row down
PLACES = {                                  # button places, 100 x 33 each
    "ShowHint": (10, 235), "AutoPlay": (118, 235), "PlayHint": (10, 269), "Collapse": (118, 269),
}
# Text slots for a 227 x 328 client: (left, top, right, bottom), text colour.
SLOTS = [
    ((9, 307, 152, 324), (0, 0, 0)),        # 0 status line
    ((168, 307, 227, 322), (0, 0, 0)),      # 1 running time
    ((9, 190, 111, 203), (255, 255, 255)),  # 2 games
    ((112, 190, 222, 203), (255, 255, 255)),  # 3 high score
    ((9, 207, 222, 222), (255, 255, 255)),  # 4 tokens
]
STAT_BARS = [(4, 190, 223, 204), (4, 208, 223, 222)]   # dark red, rows 190..203 and 208..221
STRIP = (4, 305, 223, 325)                  # light green, rows 305..324 (slots 0 and 1)
STRIP_DIVIDER_X = 160                       # between slot 0 (to 152) and slot 1 (from 168)

# Button pictures: resource id and file for each look, in the order normal, hover, pressed,
# disabled; the place says where the button sits on the skin, whose pixels its corners take.
LOOK_NAMES = ("Normal", "Hover", "Pressed", "Disabled")
BUTTONS = [
    # file stem, label, glyph, hue, place, ids (normal, hover, pressed, disabled)
    ("Collapse", "Collapse", "up", "slate", "Collapse", (138, 139, 140, 160)),
    ("Expand", "Expand", "down", "slate", "Collapse", (141, 142, 143, 161)),
    ("PlayHint", "Play Hint", "step", "violet", "PlayHint", (144, 145, 146, 162)),
    ("ShowHint", "Show Hint", "bulb", "blue", "ShowHint", (147, 148, 149, 163)),
    ("AutoPlay", "AutoPlay", "play", "green", "AutoPlay", (150, 151, 152, 164)),
    ("Stop", "STOP", "stop", "red", "AutoPlay", (153, 154, 155, 159)),
]

# Button colours: top and bottom of the face gradient, and the outline.
HUES = {
    "green": ((62, 184, 92), (24, 112, 52), (10, 52, 24)),
    "red": ((228, 72, 64), (150, 24, 28), (64, 8, 10)),
    "blue": ((66, 132, 230), (28, 76, 166), (10, 30, 74)),
    "violet": ((150, 100, 226), (86, 50, 160), (38, 20, 76)),
    "slate": ((112, 126, 150), (64, 74, 94), (26, 30, 40)),
    "gray": ((128, 131, 138), (96, 99, 106), (58, 60, 66)),
}

FRAME_RED = (237, 28, 36)                   # the frame marker's colour
WHITE = (255, 255, 255)                     # the markers' transparent colour


def font(name, size):
    path = os.path.join(FONT_DIR, name)
    if not os.path.exists(path):
        sys.exit("font %s not found: install Debian's fonts-liberation" % path)
    return ImageFont.truetype(path, size)


# ---------------------------------------------------------------------------------------------
# Small drawing helpers. Shapes are drawn SS times larger and reduced, which gives each edge
# pixel its exact coverage; text is drawn at 1:1 so that the font's hinting keeps it crisp.

def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighten(c, t):
    return mix(c, (255, 255, 255), t)


def darken(c, t):
    return mix(c, (0, 0, 0), t)


def vertical_gradient(size, stops):
    """An RGB image whose rows run through the colour stops [(0..1, colour), ...]."""
    w, h = size
    img = Image.new("RGB", size)
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = (y + 0.5) / h
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                d.line([(0, y), (w - 1, y)], fill=mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0))
                break
    return img


def coverage(size, draw_fn):
    """An L mask of the given size from shapes drawn by draw_fn(ImageDraw, scale) at SS x."""
    w, h = size
    big = Image.new("L", (w * SS, h * SS), 0)
    draw_fn(ImageDraw.Draw(big), SS)
    return big.reduce(SS)


def rounded(box, radius):
    """draw_fn for a filled rounded rectangle (box in 1:1 pixel edges, exclusive right/bottom)."""
    def fn(d, s):
        l, t, r, b = box
        d.rounded_rectangle([l * s, t * s, r * s - 1, b * s - 1], radius=radius * s, fill=255)
    return fn


def paint(img, colour_or_img, mask, at=(0, 0)):
    """Paints a colour or an image through a mask onto img at the given offset."""
    if isinstance(colour_or_img, tuple):
        layer = Image.new("RGB", mask.size, colour_or_img)
    else:
        layer = colour_or_img
    img.paste(layer, at, mask)


def ring(size, outer_box, outer_r, width):
    """Mask of a rounded outline of the given width inside outer_box."""
    l, t, r, b = outer_box
    outer = coverage(size, rounded(outer_box, outer_r))
    inner = coverage(size, rounded((l + width, t + width, r - width, b - width), max(outer_r - width, 0)))
    return ImageChops.subtract(outer, inner)


def text_size(f, s):
    l, t, r, b = f.getbbox(s)
    return r - l, b - t, l, t


# ---------------------------------------------------------------------------------------------
# The skin (bitmap 156).

BODY_TOP = (44, 52, 86)
BODY_BOTTOM = (22, 26, 48)
DECK = (30, 36, 62)
GOLD = (196, 160, 84)
GOLD_DARK = (120, 92, 40)
SCREEN_TOP = (12, 18, 40)
SCREEN_BOTTOM = (20, 30, 62)
BAR_TOP = (140, 26, 38)
BAR_BOTTOM = (104, 14, 24)
BAR_EDGE = (52, 6, 12)
STRIP_TOP = (214, 242, 204)
STRIP_BOTTOM = (184, 226, 170)
STRIP_EDGE = (92, 138, 82)


def draw_skin():
    size = (SKIN_W, SKIN_H)
    img = vertical_gradient(size, [(0.0, BODY_TOP), (1.0, BODY_BOTTOM)])
    d = ImageDraw.Draw(img)

    # A faint bevel round the whole client area.
    d.line([(0, 0), (SKIN_W - 1, 0)], fill=lighten(BODY_TOP, 0.18))
    d.line([(0, 0), (0, SKIN_H - 1)], fill=lighten(BODY_TOP, 0.10))
    d.line([(SKIN_W - 1, 0), (SKIN_W - 1, SKIN_H - 1)], fill=darken(BODY_BOTTOM, 0.3))
    d.line([(0, SKIN_H - 1), (SKIN_W - 1, SKIN_H - 1)], fill=darken(BODY_BOTTOM, 0.4))

    # The display area: a dark screen framed in gold. The frame lies outside the 96-DPI display
    # rectangle; the larger display of high DPI covers part of it and shows the same pixels.
    l, t, r, b = DISPLAY
    frame = (l - 3, t - 3, r + 3, b + 2)
    paint(img, GOLD_DARK, coverage(size, rounded(frame, 5)))
    paint(img, GOLD, coverage(size, rounded((frame[0] + 1, frame[1] + 1, frame[2] - 1, frame[3] - 1), 4)))
    screen_box = (l - 1, t - 1, r + 1, b + 1)
    screen = vertical_gradient((screen_box[2] - screen_box[0], screen_box[3] - screen_box[1]),
                               [(0.0, SCREEN_TOP), (1.0, SCREEN_BOTTOM)])
    lattice = ImageDraw.Draw(screen)
    sw, sh = screen.size
    step = 14
    for k in range(-sh // step - 1, sw // step + sh // step + 2):     # a faint diamond lattice
        x = k * step
        lattice.line([(x, 0), (x + sh, sh)], fill=lighten(SCREEN_TOP, 0.05))
        lattice.line([(x, sh), (x + sh, 0)], fill=lighten(SCREEN_TOP, 0.05))
    paint(img, screen, coverage(screen.size, rounded((0, 0, sw, sh), 3)), screen_box[:2])
    d.line([(screen_box[0] + 2, screen_box[1]), (screen_box[2] - 3, screen_box[1])], fill=(4, 6, 14))

    # The statistics band: two dark red bars with a dark edge and a light top line.
    for box in STAT_BARS:
        bw, bh = box[2] - box[0], box[3] - box[1]
        paint(img, BAR_EDGE, coverage(size, rounded(box, 3)))
        inner = (box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1)
        bar = vertical_gradient((bw - 2, bh - 2), [(0.0, BAR_TOP), (1.0, BAR_BOTTOM)])
        paint(img, bar, coverage(bar.size, rounded((0, 0, bw - 2, bh - 2), 2)), inner[:2])
        d.line([(inner[0] + 2, inner[1]), (inner[2] - 3, inner[1])], fill=lighten(BAR_TOP, 0.08))
    # The games and high-score slots share the upper bar: a thin groove between them.
    gx = SLOTS[3][0][0] - 5
    d.line([(gx, STAT_BARS[0][1] + 3), (gx, STAT_BARS[0][3] - 4)], fill=BAR_EDGE)
    d.line([(gx + 1, STAT_BARS[0][1] + 3), (gx + 1, STAT_BARS[0][3] - 4)], fill=lighten(BAR_BOTTOM, 0.12))

    # The control deck, which is all that shows while collapsed: rows 232 down stand alone.
    deck_top = COLLAPSE_OFFSET
    deck = vertical_gradient((SKIN_W, SKIN_H - deck_top), [(0.0, lighten(DECK, 0.06)), (1.0, darken(DECK, 0.2))])
    img.paste(deck, (0, deck_top))
    d.line([(0, deck_top), (SKIN_W - 1, deck_top)], fill=GOLD_DARK)
    d.line([(0, deck_top + 1), (SKIN_W - 1, deck_top + 1)], fill=lighten(DECK, 0.22))
    d.line([(0, deck_top - 1), (SKIN_W - 1, deck_top - 1)], fill=darken(BODY_BOTTOM, 0.35))
    d.line([(0, SKIN_H - 1), (SKIN_W - 1, SKIN_H - 1)], fill=darken(DECK, 0.5))
    d.line([(SKIN_W - 1, deck_top + 1), (SKIN_W - 1, SKIN_H - 1)], fill=darken(DECK, 0.4))
    d.line([(0, deck_top + 1), (0, SKIN_H - 1)], fill=lighten(DECK, 0.12))

    # A recessed socket round each button place.
    for (x, y) in PLACES.values():
        sock = (x - 2, y - 2, x + BUTTON_W + 2, y + BUTTON_H + 2)
        paint(img, darken(DECK, 0.55), coverage(size, rounded(sock, 8)))
        paint(img, lighten(DECK, 0.10), ring(size, sock, 8, 1).point(lambda v: v // 3))

    # The light green strip of the status line and the running time.
    sw, sh = STRIP[2] - STRIP[0], STRIP[3] - STRIP[1]
    paint(img, STRIP_EDGE, coverage(size, rounded(STRIP, 4)))
    strip = vertical_gradient((sw - 2, sh - 2), [(0.0, STRIP_TOP), (1.0, STRIP_BOTTOM)])
    paint(img, strip, coverage(strip.size, rounded((0, 0, sw - 2, sh - 2), 3)), (STRIP[0] + 1, STRIP[1] + 1))
    d.line([(STRIP[0] + 3, STRIP[1] + 1), (STRIP[2] - 4, STRIP[1] + 1)], fill=lighten(STRIP_TOP, 0.5))
    d.line([(STRIP_DIVIDER_X, STRIP[1] + 4), (STRIP_DIVIDER_X, STRIP[3] - 5)], fill=STRIP_EDGE)
    d.line([(STRIP_DIVIDER_X + 1, STRIP[1] + 4), (STRIP_DIVIDER_X + 1, STRIP[3] - 5)], fill=lighten(STRIP_TOP, 0.6))
    return img


# ---------------------------------------------------------------------------------------------
# Button pictures.

def glyph_fn(kind, box):
    """draw_fn for the small symbol left of a button's label, inside box (1:1 pixel edges)."""
    l, t, r, b = box
    w, h = r - l, b - t

    def fn(d, s):
        def P(x, y):
            return ((l + x * w) * s, (t + y * h) * s)
        if kind == "play":
            d.polygon([P(0.1, 0.0), P(1.0, 0.5), P(0.1, 1.0)], fill=255)
        elif kind == "stop":
            d.rectangle([P(0.08, 0.08), P(0.92, 0.92)], fill=255)
        elif kind == "step":
            d.polygon([P(0.0, 0.0), P(0.72, 0.5), P(0.0, 1.0)], fill=255)
            d.rectangle([P(0.78, 0.0), P(1.0, 1.0)], fill=255)
        elif kind == "up":
            d.polygon([P(0.0, 0.85), P(0.5, 0.15), P(1.0, 0.85)], fill=255)
        elif kind == "down":
            d.polygon([P(0.0, 0.15), P(1.0, 0.15), P(0.5, 0.85)], fill=255)
        elif kind == "bulb":
            d.ellipse([P(0.05, 0.0), P(0.95, 0.64)], fill=255)
            d.polygon([P(0.22, 0.5), P(0.78, 0.5), P(0.68, 0.74), P(0.32, 0.74)], fill=255)
            d.rectangle([P(0.32, 0.78), P(0.68, 0.86)], fill=255)
            d.rectangle([P(0.36, 0.92), P(0.64, 1.0)], fill=255)
    return fn


def draw_button(skin, label, glyph, hue, place, look):
    x0, y0 = PLACES[place]
    size = (BUTTON_W, BUTTON_H)
    img = skin.crop((x0, y0, x0 + BUTTON_W, y0 + BUTTON_H))
    top, bottom, edge = HUES["gray" if look == "Disabled" else hue]
    if look == "Hover":
        top, bottom = lighten(top, 0.18), lighten(bottom, 0.14)
    if look == "Pressed":
        top, bottom = darken(bottom, 0.25), darken(top, 0.15)

    outer = (0, 0, BUTTON_W, BUTTON_H)
    radius = 7
    paint(img, edge, coverage(size, rounded(outer, radius)))
    face_box = (1, 1, BUTTON_W - 1, BUTTON_H - 1)
    face = vertical_gradient((BUTTON_W - 2, BUTTON_H - 2), [(0.0, top), (1.0, bottom)])
    paint(img, face, coverage(size, rounded(face_box, radius - 1)).crop(face_box), face_box[:2])

    if look in ("Normal", "Hover"):
        # Gloss on the upper half, and a light line under the outline.
        gloss = coverage(size, rounded((3, 2, BUTTON_W - 3, BUTTON_H // 2 + 1), radius - 2))
        paint(img, lighten(top, 0.35), gloss.point(lambda v: v * 45 // 100))
        d = ImageDraw.Draw(img)
        d.line([(radius, 1), (BUTTON_W - 1 - radius, 1)], fill=lighten(top, 0.55))
    if look == "Hover":
        paint(img, (255, 214, 96), ring(size, face_box, radius - 1, 2))
    if look == "Pressed":
        shade = coverage(size, rounded((1, 1, BUTTON_W - 1, 6), radius - 1))
        paint(img, darken(bottom, 0.45), shade.point(lambda v: v * 55 // 100))

    # Label with its symbol, centred; pressed looks move it down and right by a pixel.
    f = font(LABEL_FONT, 13)
    tw, th, tl, tt = text_size(f, label)
    gw = 10
    gap = 6
    total = gw + gap + tw
    shift = 1 if look == "Pressed" else 0
    left = (BUTTON_W - total) // 2 + shift
    cap_top = (BUTTON_H - 10) // 2 + shift     # cap height of the font at 13 px is 10 px
    colour = (178, 182, 190) if look == "Disabled" else (255, 255, 255)
    shadow = None if look == "Disabled" else darken(edge, 0.2)
    gbox = (left, cap_top, left + gw, cap_top + 10)
    gmask = coverage(size, glyph_fn(glyph, gbox))
    d = ImageDraw.Draw(img)
    tx, ty = left + gw + gap - tl, cap_top - tt
    if shadow:
        paint(img, shadow, gmask, (0, 1))
        d.text((tx, ty + 1), label, font=f, fill=shadow)
    paint(img, colour, gmask)
    d.text((tx, ty), label, font=f, fill=colour)
    return img


# ---------------------------------------------------------------------------------------------
# Markers (bitmaps 158 and 165): hard edges on pure white, which is their transparent colour.

def gem_facets(x0, y0, w, h, girdle=0.38):
    """Polygons and shade (0 dark .. 1 light) of a cut gem seen from the side, pointing down."""
    yg = y0 + girdle * h
    g = [x0 + w * k / 3 for k in range(4)]
    t0, t1 = x0 + 0.25 * w, x0 + 0.75 * w
    tip = (x0 + w / 2, y0 + h)
    return [
        ([(g[0], yg), (t0, y0), (g[1], yg)], 0.72),
        ([(t0, y0), (t1, y0), (g[2], yg), (g[1], yg)], 1.0),
        ([(t1, y0), (g[3], yg), (g[2], yg)], 0.55),
        ([(g[0], yg), (g[1], yg), tip], 0.42),
        ([(g[1], yg), (g[2], yg), tip], 0.66),
        ([(g[2], yg), (g[3], yg), tip], 0.22),
    ]


def render_gem(size, box, dark, light, outline, girdle=0.38, hard=True):
    """A gem inside box (x0, y0, w, h) on a transparent RGBA image. Hard: every pixel is either
    fully gem or fully clear and the silhouette gets a one-pixel outline (for pictures drawn
    with a transparent colour, and the smallest icon). Soft: smooth edges and a smooth outline."""
    W, H = size
    S = 8
    x0, y0, w, h = box
    facets = gem_facets(x0 * S, y0 * S, w * S, h * S, girdle)
    if not hard:
        big = Image.new("RGBA", (W * S, H * S), (0, 0, 0, 0))
        d = ImageDraw.Draw(big)
        silhouette = [facets[0][0][0], facets[0][0][1], facets[1][0][1], facets[2][0][1], facets[5][0][2]]
        d.polygon(silhouette, fill=outline + (255,))
        d.line(silhouette + silhouette[:1], fill=outline + (255,), width=2 * S, joint="curve")
        for poly, shade in facets:
            d.polygon(poly, fill=mix(dark, light, shade) + (255,))
        return big.convert("RGBa").reduce(S).convert("RGBA")
    colour = Image.new("RGB", (W * S, H * S), (0, 0, 0))
    cover = Image.new("L", (W * S, H * S), 0)
    dc, dm = ImageDraw.Draw(colour), ImageDraw.Draw(cover)
    for poly, shade in facets:
        dc.polygon(poly, fill=mix(dark, light, shade))
        dm.polygon(poly, fill=255)
    small = colour.resize(size, Image.BOX)
    alpha = cover.reduce(S)
    # Facet colours were averaged with black outside the gem; undo that on edge pixels.
    px, pa = small.load(), alpha.load()
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    po = out.load()
    for y in range(H):
        for x in range(W):
            a = pa[x, y]
            if a >= 128:
                po[x, y] = tuple(min(255, v * 255 // a) for v in px[x, y]) + (255,)
    inside = [[po[x, y][3] == 255 for x in range(W)] for y in range(H)]
    for y in range(H):
        for x in range(W):
            if inside[y][x] and any(not (0 <= x + dx < W and 0 <= y + dy < H and inside[y + dy][x + dx])
                                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                po[x, y] = outline + (255,)
    return out


def draw_gem_marker():
    """23 x 23: a red gem in the upper half, pointing down at the centre of the bitmap."""
    img = Image.new("RGB", (23, 23), WHITE)
    gem = render_gem((23, 23), (3, 0, 17, 12.5), dark=(120, 0, 10), light=(255, 96, 96), outline=(70, 0, 6))
    img.paste(gem, (0, 0), gem)
    return img


def draw_frame_marker():
    """20 x 20: a red square frame, three pixels wide."""
    img = Image.new("RGB", (20, 20), WHITE)
    ImageDraw.Draw(img).rectangle([0, 0, 19, 19], outline=FRAME_RED, width=3)
    return img


# ---------------------------------------------------------------------------------------------
# Icons: 32-bit pictures with alpha, each size drawn on its own.

def icon_program(n):
    """The program: a violet cut gem with a spark."""
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    m = n / 16.0
    gem = render_gem((n, n), (0.5 * m, 3 * m, n - 1 * m, 12.5 * m), dark=(66, 24, 132), light=(200, 164, 255),
                     outline=(34, 10, 70), girdle=0.36, hard=(n <= 16))
    img.alpha_composite(gem)

    def spark(d, s):
        cx, cy, r, k = 12.6 * m * s, 2.6 * m * s, 2.6 * m * s, 0.7 * m * s
        d.polygon([(cx, cy - r), (cx + k, cy - k), (cx + r, cy), (cx + k, cy + k),
                   (cx, cy + r), (cx - k, cy + k), (cx - r, cy), (cx - k, cy - k)], fill=255)
    paint_rgba(img, (255, 232, 120), coverage((n, n), spark))
    return img


def icon_test(n):
    """A loudspeaker with a play triangle: plays the chosen sound."""
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))

    def body(d, s):
        u = n * s / 16.0
        d.rectangle([1 * u, 5.5 * u, 4.5 * u, 10.5 * u], fill=255)
        d.polygon([(4 * u, 5.5 * u), (8.5 * u, 1.5 * u), (8.5 * u, 14.5 * u), (4 * u, 10.5 * u)], fill=255)

    def play(d, s):
        u = n * s / 16.0
        d.polygon([(10 * u, 4 * u), (15.5 * u, 8 * u), (10 * u, 12 * u)], fill=255)

    body_mask = coverage((n, n), body)
    paint_rgba(img, (24, 30, 44), grow(body_mask))
    paint_rgba(img, (104, 122, 156), body_mask)
    play_mask = coverage((n, n), play)
    paint_rgba(img, (8, 64, 24), grow(play_mask))
    paint_rgba(img, (46, 176, 76), play_mask)
    return img


def icon_browse(n):
    """A manila folder."""
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))

    def back(d, s):
        u = n * s / 16.0
        d.rounded_rectangle([0.5 * u, 2.5 * u, 6.5 * u, 5.5 * u], radius=1 * u, fill=255)
        d.rounded_rectangle([0.5 * u, 3.5 * u, 15.5 * u, 14 * u], radius=1 * u, fill=255)

    def front(d, s):
        u = n * s / 16.0
        d.polygon([(2.5 * u, 6.5 * u), (15.5 * u, 6.5 * u), (14.5 * u, 14 * u), (0.5 * u, 14 * u), (0.5 * u, 9 * u)],
                  fill=255)

    back_mask, front_mask = coverage((n, n), back), coverage((n, n), front)
    paint_rgba(img, (110, 72, 10), grow(back_mask))
    paint_rgba(img, (176, 124, 30), back_mask)
    paint_rgba(img, (110, 72, 10), grow(front_mask))
    paint_rgba(img, (246, 204, 92), front_mask)
    return img


def grow(mask):
    """The mask widened by one pixel in each direction: room for an outline."""
    return mask.filter(ImageFilter.MaxFilter(3))


def paint_rgba(img, colour, mask):
    layer = Image.new("RGBA", img.size, colour + (255,))
    layer.putalpha(mask)
    img.alpha_composite(layer)


# ---------------------------------------------------------------------------------------------
# File writers of our own: a plain 24-bit BMP and an ICO of 32-bit BMP images.

def bmp_bytes(img):
    img = img.convert("RGB")
    w, h = img.size
    stride = (w * 3 + 3) & ~3
    px = img.tobytes()
    rows = []
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(w):
            r, g, b = px[(y * w + x) * 3:(y * w + x) * 3 + 3]
            row += bytes((b, g, r))
        row += b"\0" * (stride - w * 3)
        rows.append(bytes(row))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    return header + info + pixels


def ico_bytes(images):
    entries, blobs = [], []
    offset = 6 + 16 * len(images)
    for img in images:
        w, h = img.size
        px = img.tobytes()
        xor = bytearray()
        mask_stride = ((w + 31) // 32) * 4
        mask = bytearray()
        for y in range(h - 1, -1, -1):
            bits = bytearray(mask_stride)
            for x in range(w):
                r, g, b, a = px[(y * w + x) * 4:(y * w + x) * 4 + 4]
                xor += bytes((b, g, r, a))
                if a == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits
        info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        blob = info + bytes(xor) + bytes(mask)
        entries.append(struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    return struct.pack("<HHH", 0, 1, len(images)) + b"".join(entries) + b"".join(blobs)


# ---------------------------------------------------------------------------------------------

def build():
    """Every output file: name -> its picture (a list of pictures for an icon)."""
    out = {}
    skin = draw_skin()
    out["Skin.bmp"] = skin
    for stem, label, glyph, hue, place, _ids in BUTTONS:
        for look in LOOK_NAMES:
            out["Button%s%s.bmp" % (stem, look)] = draw_button(skin, label, glyph, hue, place, look)
    out["MarkerGem.bmp"] = draw_gem_marker()
    out["MarkerFrame.bmp"] = draw_frame_marker()
    out["Program.ico"] = [icon_program(n) for n in (16, 32, 48)]
    out["TestSound.ico"] = [icon_test(n) for n in (16, 32)]
    out["Browse.ico"] = [icon_browse(n) for n in (16, 32)]
    return out


def encode(name, picture):
    return ico_bytes(picture) if name.endswith(".ico") else bmp_bytes(picture)


# ---------------------------------------------------------------------------------------------
# Preview sheet.

def sample_board(w, h):
    """A stand-in board thumbnail: 8 x 8 gems of the game's seven colours."""
    colours = [(40, 200, 70), (250, 140, 30), (170, 60, 210), (235, 235, 235),
               (225, 40, 50), (250, 220, 40), (40, 110, 240)]
    img = Image.new("RGB", (w, h), (24, 20, 32))
    d = ImageDraw.Draw(img)
    cw, ch = w / 8, h / 8
    for r in range(8):
        for c in range(8):
            col = colours[(r * 3 + c * 5 + r * c) % 7]
            d.ellipse([c * cw + 3, r * ch + 2, (c + 1) * cw - 4, (r + 1) * ch - 3], fill=col)
    return img


def transparent_paste(dst, src, at):
    mask = Image.eval(src.convert("L"), lambda v: 0)
    px, pm = src.load(), mask.load()
    for y in range(src.size[1]):
        for x in range(src.size[0]):
            pm[x, y] = 0 if px[x, y] == WHITE else 255
    dst.paste(src, at, mask)


def main_window(files, collapsed=False, texts=None):
    skin = files["Skin.bmp"]
    win = skin.copy()
    for stem, place in (("ShowHint", "ShowHint"), ("AutoPlay", "AutoPlay"), ("PlayHint", "PlayHint"),
                        ("Collapse" if not collapsed else "Expand", "Collapse")):
        look = "Disabled" if (collapsed and stem == "ShowHint") else "Normal"
        win.paste(files["Button%s%s.bmp" % (stem, look)], PLACES[place])
    if not collapsed:
        board = sample_board(THUMB[2] - THUMB[0], THUMB[3] - THUMB[1])
        win.paste(board, THUMB[:2])
        transparent_paste(win, files["MarkerGem.bmp"], (THUMB[0] + 3 * 26 + 13 - 12, THUMB[1] + 2 * 20 + 10 - 12))
        transparent_paste(win, files["MarkerGem.bmp"], (THUMB[0] + 4 * 26 + 13 - 12, THUMB[1] + 2 * 20 + 10 - 12))
    f = font(SLOT_FONT, 13)
    texts = texts or ["Searching for game area", "01:23:45", "Games: 128", "HiScore: 1234567", "Tokens: 98765"]
    for (box, colour), text in zip(SLOTS, texts):
        clip = win.crop(box)        # DrawText clips the text to the slot
        ImageDraw.Draw(clip).text((0, 0), text, font=f, fill=colour, anchor="la")
        win.paste(clip, box[:2])
    if collapsed:
        win = win.crop((0, COLLAPSE_OFFSET, SKIN_W, SKIN_H))
    return win


def on_ground(picture, ground):
    """An RGB copy of a picture (RGBA icons over the ground colour)."""
    cell = Image.new("RGBA", picture.size, ground + (255,))
    cell.alpha_composite(picture.convert("RGBA"))
    return cell.convert("RGB")


def enlarged(im, k):
    return im.resize((im.size[0] * k, im.size[1] * k), Image.NEAREST)


def row_of(pictures, gap=8, ground=(128, 128, 134)):
    """The pictures side by side, tops aligned."""
    sheet = Image.new("RGB", (sum(p.size[0] for p in pictures) + gap * (len(pictures) + 1),
                              max(p.size[1] for p in pictures) + 2 * gap), ground)
    x = gap
    for p in pictures:
        sheet.paste(p, (x, gap))
        x += p.size[0] + gap
    return sheet


def preview(files, path):
    """Writes `path`: the main window expanded and collapsed with sample texts and every button
    look, at 1:1 and three times larger; and `<path>-details.png`: the markers and every icon size
    eight times larger, on light and on dark ground."""
    expanded = main_window(files)
    collapsed = main_window(files, collapsed=True, texts=["Playing...", "00:00:07", "", "", ""])
    looks = [row_of([files["Button%s%s.bmp" % (stem, look)] for look in LOOK_NAMES], gap=6, ground=(90, 90, 96))
             for stem, *_rest in BUTTONS]
    buttons = Image.new("RGB", (looks[0].size[0], sum(r.size[1] for r in looks)))
    for i, r in enumerate(looks):
        buttons.paste(r, (0, i * r.size[1]))
    small = row_of([expanded, collapsed, buttons])
    large = row_of([enlarged(expanded, 3), enlarged(collapsed, 3), enlarged(buttons, 2)])
    sheet = Image.new("RGB", (max(small.size[0], large.size[0]), small.size[1] + large.size[1]), (128, 128, 134))
    sheet.paste(small, (0, 0))
    sheet.paste(large, (0, small.size[1]))
    sheet.save(path)

    items = [files["MarkerGem.bmp"], files["MarkerFrame.bmp"]] + files["Program.ico"] + \
        files["TestSound.ico"] + files["Browse.ico"]
    rows = [row_of([enlarged(on_ground(i, ground), 8) for i in items]) for ground in ((236, 236, 236), (40, 44, 60))]
    details = Image.new("RGB", (rows[0].size[0], rows[0].size[1] * 2))
    details.paste(rows[0], (0, 0))
    details.paste(rows[1], (0, rows[0].size[1]))
    details.save(os.path.splitext(path)[0] + "-details.png")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "resources", "art")))
    ap.add_argument("--preview", help="also write a preview sheet (PNG) here")
    args = ap.parse_args()
    files = build()
    os.makedirs(args.out, exist_ok=True)
    for name, picture in sorted(files.items()):
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(encode(name, picture))
    if args.preview:
        preview(files, args.preview)


if __name__ == "__main__":
    main()
