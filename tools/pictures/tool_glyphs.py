"""Tool box glyphs, 32 x 32, one per configuration page."""
from canvas import (Canvas, drawing, poly, BLACK, DKRED, NAVY, GREY, SILVER, RED, GREEN,
                    YELLOW, BLUE, WHITE, OLIVE)

DIGIT_6 = """
..rrrrr..
.rrrrrrr.
rrr...rrr
rr.......
rr.......
rr.rrrr..
rrrrrrrr.
rrr...rrr
rr.....rr
rr.....rr
rrr...rrr
.rrrrrrr.
..rrrrr..
"""

DIGIT_5 = """
rrrrrrrrr
rrrrrrrrr
rr.......
rr.......
rr.rrrr..
rrrrrrrr.
rrr...rrr
.......rr
.......rr
rr.....rr
rrr...rrr
.rrrrrrr.
..rrrrr..
"""

# A 3 x 5 face for the few letters the pictures show.
TINY = {
    "D": "110\n101\n101\n101\n110",
    "o": "000\n000\n111\n101\n111",
    "c": "000\n000\n111\n100\n111",
}


# A face of 3 x 5 device pixels for the writing of the pictures at twice the
# density, where the classic drawing has dashes.
FINE = {
    "A": "010 101 111 101 101", "B": "110 101 110 101 110", "C": "011 100 100 100 011",
    "D": "110 101 101 101 110", "E": "111 100 110 100 111", "F": "111 100 110 100 100",
    "H": "101 101 111 101 101", "I": "111 010 010 010 111", "K": "101 101 110 101 101",
    "L": "100 100 100 100 111", "M": "101 111 111 101 101", "N": "110 101 101 101 101",
    "O": "010 101 101 101 010", "P": "110 101 110 100 100", "R": "110 101 110 101 101",
    "S": "011 100 010 001 110", "V": "101 101 101 101 010", "W": "101 101 111 111 101",
    "Y": "101 101 010 010 010", "1": "010 110 010 010 111", "2": "110 001 010 100 111",
    "3": "110 001 010 001 110", "%": "101 001 010 100 101", "-": "000 000 111 000 000",
    "\\": "100 100 010 001 001", ".": "000 000 000 000 010", " ": "000 000 000 000 000",
}


def fine_text(c, x, y, text, colour):
    """Text in the fine face from device pixel (x, y), a letter every 4."""
    for ch in text:
        c.device_art(x, y, FINE[ch].split(), colour)
        x += 4


def writing(c, x, y, lengths, text, colour, dy=0):
    """A line of text: dashes of the given lengths in the classic drawing,
    the text itself in the fine face at twice the density, centred on the
    dashes' row (moved dy device pixels down)."""
    if c.scale == 2:
        fine_text(c, 2 * x, 2 * y - 2 + dy, text, colour)
    else:
        words(c, x, y, lengths, colour)


def tiny_text(c, x, y, text, colour):
    for ch in text:
        for dy, row in enumerate(TINY[ch].split("\n")):
            for dx, bit in enumerate(row):
                if bit == "1":
                    c.set(x + dx, y + dy, colour)
        x += 4


def raised(c, x0, y0, x1, y1):
    """A push button face: white top and left, grey and black bottom and right."""
    c.fill(x0, y0, x1, y1, SILVER)
    c.hline(x0, x1, y1, BLACK)
    c.vline(x1, y0, y1, BLACK)
    c.hline(x0, x1 - 1, y0, WHITE)
    c.vline(x0, y0, y1 - 1, WHITE)
    c.hline(x0 + 1, x1 - 1, y1 - 1, GREY)
    c.vline(x1 - 1, y0 + 1, y1 - 1, GREY)


def sunken_box(c, x0, y0, x1, y1, fill=WHITE):
    """A check box or edit field: grey and black top and left, white bottom and right."""
    c.fill(x0, y0, x1, y1, fill)
    c.hline(x0, x1, y0, GREY)
    c.vline(x0, y0, y1, GREY)
    c.hline(x0 + 1, x1 - 1, y0 + 1, BLACK)
    c.vline(x0 + 1, y0 + 1, y1 - 1, BLACK)
    c.hline(x0, x1, y1, WHITE)
    c.vline(x1, y0, y1, WHITE)


def words(c, x, y, lengths, colour, gap=1):
    """A line of text as dashes of the given lengths."""
    for n in lengths:
        c.hline(x, x + n - 1, y, colour)
        x += n + gap + 1


def window(c, x0, y0, x1, y1, bar_bottom):
    """A window: drop shadow, black frame, navy title bar."""
    c.fill(x0 + 2, y0 + 2, x1 + 2, y1 + 2, GREY)
    c.frame(x0, y0, x1, y1, BLACK)
    c.fill(x0 + 1, y0 + 1, x1 - 1, bar_bottom, NAVY)
    c.hline(x0 + 1, x1 - 1, bar_bottom + 1, BLACK)


@drawing
def dialog_boxes(scale):
    c = Canvas(32, 32, scale=scale)
    fine = scale == 2
    window(c, 1, 3, 28, 27, 7)
    c.fill(2, 9, 27, 26, SILVER)
    c.fill(24, 5, 26, 6, SILVER)  # close box on the title bar
    if fine:
        c.device_art(49, 10, ["1001", "0110", "0110", "1001"], BLACK)
    writing(c, 4, 5, [5, 3], "OPEN", WHITE, dy=1)
    writing(c, 4, 12, [6], "DOC", BLACK, dy=2)
    sunken_box(c, 12, 10, 25, 15)
    writing(c, 15, 12, [4, 3], "MEMO", NAVY, dy=2)
    c.frame(3, 18, 14, 25, BLACK)  # the default button's outline
    raised(c, 4, 19, 13, 24)
    writing(c, 7, 21, [4], "OK", BLACK)
    raised(c, 16, 19, 25, 24)
    writing(c, 19, 21, [4], "NO", BLACK)
    return c


# The title bar's text at twice the density: a face 4 to 5 device pixels
# wide and 8 high, strokes one device pixel thick.
TITLE_DOC = [
    "11110000000000",
    "10001000000000",
    "10001011000111",
    "10001100101000",
    "10001100101000",
    "10001100101000",
    "10001100101000",
    "11110011000111",
]


@drawing
def title_bars(scale):
    c = Canvas(32, 32, scale=scale)
    fine = scale == 2
    window(c, 0, 5, 29, 27, 12)
    c.fill(1, 14, 28, 26, WHITE)
    raised(c, 2, 7, 6, 11)  # system menu box
    raised(c, 24, 7, 28, 11)  # maximise box
    if fine:
        c.device_fill(6, 18, 10, 19, BLACK)   # the system menu's bar
        c.device_fill(50, 16, 54, 16, BLACK)  # a window drawn in the maximise box
        c.device_fill(50, 17, 50, 20, BLACK)
        c.device_fill(54, 17, 54, 20, BLACK)
        c.device_fill(50, 20, 54, 20, BLACK)
        c.device_art(20, 15, TITLE_DOC, WHITE)
    else:
        c.hline(3, 4, 9, BLACK)
        c.frame(25, 8, 26, 9, BLACK)
        tiny_text(c, 10, 7, "Doc", WHITE)
    writing(c, 3, 17, [6, 4, 7], " LIB\\DOC-1", GREY)
    writing(c, 3, 20, [6, 4, 7], "MEMO BY AB", GREY)
    writing(c, 3, 23, [5, 6], "VER 2", GREY)
    if fine:
        c.device_fill(6, 32, 6, 37, BLACK)  # the caret at the start of the text
    else:
        c.vline(3, 16, 18, BLACK)
    return c


def check_mark(c, x, y):
    """A tick two pixels thick, as pixel art, so that it is redrawn along its
    diagonals at 2x."""
    rows = [["."] * 6 for _ in range(7)]
    for dx, dy in ((0, 2), (1, 3), (2, 4), (3, 3), (4, 2), (5, 1)):
        rows[dy][dx] = rows[dy + 1][dx] = "0"
    c.sprite(x, y, "\n".join("".join(r) for r in rows))


def check_box(c, x0, y0, size=10):
    """A check box of the classic look: two lines of bevel around white."""
    x1, y1 = x0 + size - 1, y0 + size - 1
    c.fill(x0, y0, x1, y1, WHITE)
    c.hline(x0, x1 - 1, y0, GREY)
    c.vline(x0, y0, y1 - 1, GREY)
    c.hline(x0 + 1, x1 - 2, y0 + 1, BLACK)
    c.vline(x0 + 1, y0 + 1, y1 - 2, BLACK)
    c.hline(x0 + 1, x1 - 1, y1 - 1, SILVER)
    c.vline(x1 - 1, y0 + 1, y1 - 1, SILVER)
    c.hline(x0, x1, y1, WHITE)
    c.vline(x1, y0, y1, WHITE)


def radio(c, cx, cy):
    """An option button, chosen: a bevelled ring around a black dot."""
    def ring(u, v):
        if abs(u - cx) > 6.5 or abs(v - cy) > 6.5:
            return None
        d = ((u - cx) ** 2 + (v - cy) ** 2) ** 0.5
        lit = (u - cx) + (v - cy) > 0
        if d <= 3.6:
            return WHITE
        if d <= 4.6:
            return SILVER if lit else BLACK
        if d <= 5.6:
            return WHITE if lit else GREY
        return None
    c.each(ring)
    c.disc(cx, cy, 1.9, BLACK)


@drawing
def general(scale):
    c = Canvas(32, 32, scale=scale)
    # Two check boxes, one ticked, and a chosen option below them.
    check_box(c, 2, 1)
    check_mark(c, 4, 3)
    words(c, 15, 5, [6, 7], BLACK)
    check_box(c, 2, 12)
    words(c, 15, 16, [8, 5], BLACK)
    radio(c, 7, 26)
    words(c, 15, 26, [5, 8], BLACK)
    return c


@drawing
def app_table(scale):
    c = Canvas(32, 32, scale=scale)
    fine = scale == 2
    c.fill(3, 5, 31, 29, GREY)  # shadow
    c.fill(1, 3, 29, 27, WHITE)
    c.frame(1, 3, 29, 27, BLACK)
    c.fill(2, 4, 28, 8, NAVY)
    # The headers' texts begin a little left of their dashes.
    writing(c, 3 if fine else 4, 6, [3], "APP", WHITE, dy=1)
    writing(c, 11 if fine else 12, 6, [5], "NAME", WHITE, dy=1)
    writing(c, 21, 6, [5], "KEYS", WHITE, dy=1)
    c.hline(2, 28, 9, BLACK)
    # The grid inside the table: lines one device pixel thick at twice the
    # density, where the frame keeps its two.
    for y in (15, 21):
        if fine:
            c.device_fill(4, 2 * y, 57, 2 * y, GREY)
        else:
            c.hline(2, 28, y, GREY)
    for x in (9, 19):
        if fine:
            c.device_fill(2 * x, 8, 2 * x, 53, BLACK)
        else:
            c.vline(x, 4, 26, BLACK)
    rows = ((10, RED, "WORD", "%FO"), (16, GREEN, "CALC", "%FS"), (22, BLUE, "MAIL", "%FN"))
    for y, colour, name, keys in rows:
        c.frame(3, y + 1, 7, y + 4, BLACK)
        c.fill(4, y + 2, 6, y + 3, colour)
        writing(c, 11, y + 2, [6], name, BLACK, dy=1)
        writing(c, 21, y + 2, [3, 2], keys, BLACK, dy=1)
    return c


def page(c, x0, y0, x1, y1, fold=5):
    """A white page with its top right corner folded over."""
    c.fill(x0 + 2, y0 + 2, x1 + 2, y1 + 2, GREY)
    poly(c, [(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)], WHITE, BLACK)
    # The folded flap.
    for i in range(fold + 1):
        c.hline(x1 - fold, x1 - fold + i, y0 + i, SILVER if i < fold else BLACK)
    c.vline(x1 - fold, y0, y0 + fold, BLACK)
    c.hline(x1 - fold, x1, y0 + fold, BLACK)
    for i in range(1, fold):
        c.hline(x1 - fold + 1, x1 - fold + i - 1, y0 + i, WHITE if i > 1 else SILVER)
    c.line(x1 - fold, y0, x1, y0 + fold, BLACK)
    # Shadow beyond the fold shows the background.
    for i in range(fold):
        c.hline(x1 - fold + i + 1, x1 + 2, y0 + i, SILVER)
    c.hline(x1 + 1, x1 + 2, y0 + fold, SILVER)
    c.line(x1 - fold, y0, x1, y0 + fold, BLACK)


W_ART = """
bb.....bb.....bb
bb.....bb.....bb
bb....bbbb....bb
bb....bbbb....bb
.bb...bbbb...bb.
.bb..bb..bb..bb.
.bb..bb..bb..bb.
..bb.bb..bb.bb..
..bbbb....bbbb..
..bbbb....bbbb..
...bb......bb...
"""


@drawing
def ms_word(scale):
    c = Canvas(32, 32, scale=scale)
    page(c, 4, 1, 26, 29)
    c.sprite(7, 7, W_ART, {"b": BLUE})
    c.sprite(8, 8, W_ART.replace("b", "n"), {"n": NAVY})
    c.sprite(7, 7, W_ART, {"b": BLUE})
    for y in (21, 24):
        words(c, 7, y, [5, 4, 6], GREY)
    words(c, 7, 27, [7], GREY)
    return c


def pen(c):
    """A fountain pen along the diagonal, nib at the lower left. Its bands are
    drawn by distance, so that they are as wide at every scale."""
    def colour_at(x, y):
        s = x - y          # along the pen, -24 at the nib's tip
        d = x + y - 31     # across the pen
        if -24 <= s < -13:
            half = (s + 24) * 3 / 11
            if abs(d) <= half:
                return BLACK if abs(d) > half - 1 or (abs(d) < 0.5 and s > -21) else (
                    WHITE if d < 0 else SILVER)
        elif -13 <= s < -10:
            if abs(d) <= 3:
                return BLACK if abs(d) > 2.5 else GREY
        elif -10 <= s < 22:
            if abs(d) <= 4:
                if abs(d) > 3.5:
                    return BLACK
                if 6 <= s < 9:
                    return YELLOW if d < 2 else OLIVE
                return BLUE if -3.5 <= d < -1.5 else NAVY
        elif 22 <= s <= 26:
            if abs(d) <= 4 - (s - 22):
                return BLACK if abs(d) > 3.5 - (s - 22) or s > 25.5 else NAVY
        return None
    c.each(colour_at)


@drawing
def penwright(digit, scale):
    c = Canvas(32, 32, scale=scale)
    pen(c)
    c.sprite(2, 2, digit, {"r": DKRED})
    return c


TOOL_GLYPHS = [
    ("IDB_TOOL_DIALOG", "Dialog Boxes: a dialog window with buttons", dialog_boxes()),
    ("IDB_TOOL_TITLE", "Title Bars: a window's title bar with its text", title_bars()),
    ("IDB_TOOL_GENERAL", "General: check boxes and an option", general()),
    ("IDB_TOOL_APPTABLE", "Application Table: a table of applications", app_table()),
    ("IDB_TOOL_MSWORD", "MS Word: a document page with a W", ms_word()),
    ("IDB_TOOL_PW60", "Penwright 6.0: a pen and a 6", penwright(DIGIT_6)),
    ("IDB_TOOL_PW5X", "Penwright 5.x: a pen and a 5", penwright(DIGIT_5)),
]
