"""The program's own pictures: icon 1001 (a settings sheet with a gear) and
the About emblem 26000, a larger drawing of the same."""
import math

from canvas import Canvas, drawing, BLACK, NAVY, GREY, SILVER, WHITE, TEAL, YELLOW, OLIVE


def sheet(c, x0, y0, x1, y1, fold):
    """A white sheet whose top right corner is folded down; no silver inside,
    so that silver can stand for the background."""
    def paper(u, v):
        inside = x0 - 0.5 <= u < x1 + 0.5 and y0 - 0.5 <= v < y1 + 0.5
        return WHITE if inside and u - (x1 - fold) <= v - y0 else None
    c.each(paper)
    c.hline(x0, x1 - fold, y0, BLACK)
    c.vline(x0, y0, y1, BLACK)
    c.hline(x0, x1, y1, BLACK)
    c.vline(x1, y0 + fold, y1, BLACK)
    c.line(x1 - fold, y0, x1, y0 + fold, BLACK)
    # The flap, seen from its back.
    def flap(u, v):
        a, b = u - (x1 - fold), v - y0
        return GREY if 0.5 <= a <= b - 0.5 and b <= fold - 0.5 else None
    c.each(flap)
    c.vline(x1 - fold, y0, y0 + fold, BLACK)
    c.hline(x1 - fold, x1, y0 + fold, BLACK)


def gear(c, cx, cy, outer, inner, hub, teeth, face=GREY, lit=WHITE, shade=BLACK, hole=SILVER):
    """A gear wheel lit from the top left, with a hole in its hub; its rim is
    one drawn pixel wide at any scale from 1 up."""
    def inside(x, y):
        dx, dy = x - cx, y - cy
        r = math.hypot(dx, dy)
        t = (math.atan2(dy, dx) / (2 * math.pi) * teeth + 0.25) % 1.0
        edge = outer if 0.25 <= t < 0.75 else inner
        return r <= edge and r > hub
    # Below scale 1 the rim stays one device pixel wide.
    rim = max(1.0, 1.0 / c.scale)
    def colour(u, v):
        if not inside(u, v):
            return None
        if math.hypot(u - cx, v - cy) <= hub + rim:
            return shade
        around = [inside(u + rim, v), inside(u - rim, v), inside(u, v + rim), inside(u, v - rim)]
        if not all(around):
            return shade
        return lit if not inside(u - rim, v - rim) else face
    c.each(colour)
    if hole is not None:
        c.disc(cx, cy, hub, hole)


def text_lines(c, x0, x1, ys, colour):
    for i, y in enumerate(ys):
        end = x1 - (i * 5) % 9
        x = x0
        while end - x >= 2:
            n = min(3 + (x * 7 + y) % 5, end - x)
            c.hline(x, x + n - 1, y, colour)
            x += n + 2


@drawing
def program_icon(scale):
    """The icon, 32 pixels square at scale 1; the desktop's sizes are the same
    drawing redrawn at their scale."""
    c = Canvas(32, 32, scale=scale)
    sheet(c, 2, 1, 23, 29, 6)
    if scale < 1:
        # Below 32 pixels fewer, wider lines and a gear of six broad teeth
        # keep the picture readable.
        text_lines(c, 6, 16, [6], NAVY)
        text_lines(c, 6, 13, [12, 18], GREY)
        gear(c, 22, 22, 9.6, 6.6, 1.5, 6, face=TEAL, lit=TEAL, shade=BLACK, hole=None)
        return c
    text_lines(c, 5, 17, [5, 8], NAVY)
    text_lines(c, 5, 14, [11, 14, 17, 20], GREY)
    gear(c, 22, 22, 9.4, 6.8, 2.6, 8, face=TEAL, lit=WHITE, shade=BLACK)
    return c


@drawing
def about_emblem(scale):
    c = Canvas(66, 66, scale=scale)
    sheet(c, 6, 3, 44, 60, 10)
    text_lines(c, 11, 34, [9, 13], NAVY)
    # Settings on the sheet: boxes and lines like the pages show.
    for y in (19, 27, 35):
        c.frame(11, y, 16, y + 5, BLACK)
        text_lines(c, 20, 33, [y + 3], GREY)
    for dx, dy in ((0, 2), (1, 3), (2, 2), (3, 1), (4, 0)):
        c.set(12 + dx, 20 + dy, BLACK)
        c.set(12 + dx, 21 + dy, BLACK)
    text_lines(c, 11, 26, [44, 48, 52], GREY)
    gear(c, 52, 20, 10.5, 7.6, 3.0, 8, face=OLIVE, lit=YELLOW, shade=BLACK)
    gear(c, 42, 44, 18.5, 14.5, 5.0, 12, face=TEAL, lit=WHITE, shade=BLACK)
    return c


@drawing
def path_warning(scale):
    """A yellow warning triangle with a black exclamation mark, 16 x 16."""
    c = Canvas(16, 16, scale=scale)
    c.sprite(0, 0, """
.......00.......
......0BB0......
......0BB0......
.....0BBBB0.....
.....0B00B0.....
....0BB00BB0....
....0BB00BB0....
...0BBB00BBB0...
...0BBB00BBB0...
..0BBBB00BBBB0..
..0BBBBBBBBBB0..
.0BBBBB00BBBBB0.
.0BBBBB00BBBBB0.
0BBBBBBBBBBBBBB0
0000000000000000
................
""")
    return c

# The sizes the desktop's icon theme holds the program's icon in.
ICON_SIZES = [16, 24, 32, 48, 64, 128, 256]

PROGRAM_PICTURES = [
    ("IDB_PROGRAM_ICON", "The program's icon: a settings sheet with a gear", program_icon()),
    ("IDB_ABOUT", "The About emblem: the settings sheet with its gears", about_emblem()),
    ("IDB_PATH_WARNING", "A path whose file is not there: a warning triangle", path_warning()),
]


# The icon in true colour, for the desktop and the window: the same settings
# sheet with a gear, drawn smooth at each size. Below 32 pixels it is drawn
# simpler (two lines of text, a gear of six broad teeth), so that it stays a
# sheet and a gear instead of a blob.
INK = (20, 20, 20)
PAPER = (255, 255, 255)
FOLD = (192, 192, 192)
NAVY_INK = (0, 0, 128)
GREY_INK = (128, 128, 128)
TEAL_LIT = (0, 168, 168)
TEAL_SHADE = (0, 104, 104)
TEAL_DARK = (0, 80, 80)


def desktop_icon(size):
    return small_icon(size) if size < 32 else large_icon(size)


def large_icon(size):
    import smooth
    p = smooth.Picture(size, 32)
    # An outline about a 48th of the picture, at least a device pixel.
    line = max(1.0, size / 48)
    x0, y0, x1, y1, fold = 3.5, 1.5, 24.5, 29.5, 6.0
    sheet = smooth.polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])
    p.outlined(sheet, PAPER, INK, line, (x0 - 1, y0 - 1, x1 + 1, y1 + 1))
    flap = smooth.polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)])
    p.outlined(flap, FOLD, INK, line, (x1 - fold - 1, y0 - 1, x1 + 1, y0 + fold + 1))
    for tx0, tx1, ty, colour in [(7, 16, 6.5, NAVY_INK), (7, 13, 10, NAVY_INK), (7, 15, 13.5, GREY_INK),
                                 (7, 12, 17, GREY_INK), (7, 14, 20.5, GREY_INK)]:
        p.fill(smooth.bar(tx0, tx1, ty, 0.7), colour, (tx0 - 1, ty - 1, tx1 + 1, ty + 1))
    body = smooth.minus(smooth.gear(22.0, 22.0, 9.4, 7.0, 8, 2.6, 3.8), smooth.circle(22.0, 22.0, 2.7))
    p.outlined(body, smooth.gradient(TEAL_LIT, TEAL_SHADE, 15, 15, 29, 29), INK, line, (12, 12, 32, 32))
    return p


def small_icon(size):
    """Drawn on the pixel grid of 16 pixels, scaled to whole pixels: edges
    that fall between pixels stay sharp, text is a line of its own pixels."""
    import smooth
    p = smooth.Picture(size, size)
    k = size / 16

    def at(v):
        return round(v * k)

    def rect(x0, y0, x1, y1):
        return smooth.polygon([(at(x0), at(y0)), (at(x1), at(y0)), (at(x1), at(y1)), (at(x0), at(y1))])
    x0, y0, x1, y1, fold = 1, 0, 12, 15, 4
    sheet = smooth.polygon([(at(x0), at(y0)), (at(x1 - fold), at(y0)), (at(x1), at(y0 + fold)), (at(x1), at(y1)),
                            (at(x0), at(y1))])
    p.outlined(sheet, PAPER, INK, 1.0)
    flap = smooth.polygon([(at(x1 - fold), at(y0)), (at(x1 - fold), at(y0 + fold)), (at(x1), at(y0 + fold))])
    p.outlined(flap, FOLD, INK, 1.0)
    p.fill(rect(3, 3, 8, 3 + 1 / k), NAVY_INK)
    p.fill(rect(3, 6, 6, 6 + 1 / k), GREY_INK)
    # The gear without an outline, which would leave nothing of its teeth.
    centre = at(11)
    wheel = smooth.gear(centre, centre, 5.0 * k, 3.4 * k, 6, 1.9 * k, 2.6 * k)
    body = smooth.minus(wheel, smooth.circle(centre, centre, 1.3 * k))
    p.fill(body, smooth.gradient(TEAL_LIT, TEAL_DARK, 7 * k, 7 * k, 15 * k, 15 * k))
    return p
