"""A tiny 16-colour canvas for drawing the program's pictures.

Pixels are palette indices 0..15 in the classic order; the drawing is
written out as rows of hexadecimal digits, the form the resources hold.
"""
import struct
import zlib

PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (128, 128, 128),
    (192, 192, 192), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

BLACK, DKRED, DKGREEN, OLIVE, NAVY, PURPLE, TEAL, GREY = range(8)
SILVER, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(8, 16)


class Canvas:
    def __init__(self, w, h, bg=SILVER):
        self.w, self.h = w, h
        self.px = [[bg] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def fill(self, x0, y0, x1, y1, c):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.hline(x0, x1, y0, c)
        self.hline(x0, x1, y1, c)
        self.vline(x0, y0, y1, c)
        self.vline(x1, y0, y1, c)

    def bevel(self, x0, y0, x1, y1, light, dark):
        self.hline(x0, x1, y0, light)
        self.vline(x0, y0, y1, light)
        self.hline(x0, x1, y1, dark)
        self.vline(x1, y0, y1, dark)

    def hline(self, x0, x1, y, c):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def ring(self, cx, cy, r0, r1, c):
        for y in range(self.h):
            for x in range(self.w):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if r0 * r0 <= d <= r1 * r1:
                    self.set(x, y, c)

    def sprite(self, x0, y0, art, keys=None):
        """Draws ASCII art: hex digits are colours, '.' and ' ' leave pixels alone;
        keys maps other characters to colours."""
        keys = keys or {}
        for dy, row in enumerate(art.strip("\n").split("\n")):
            for dx, ch in enumerate(row):
                if ch in keys:
                    self.set(x0 + dx, y0 + dy, keys[ch])
                elif ch in "0123456789ABCDEF":
                    self.set(x0 + dx, y0 + dy, int(ch, 16))

    def rows(self):
        return ["".join("%X" % c for c in row) for row in self.px]

    def png(self, path, scale=4):
        raw = bytearray()
        for row in self.px:
            line = bytearray()
            for c in row:
                line += bytes(PALETTE[c]) * scale
            for _ in range(scale):
                raw += b"\0" + line
        def chunk(tag, data):
            return (struct.pack(">I", len(data)) + tag + data +
                    struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))
        ihdr = struct.pack(">IIBBBBB", self.w * scale, self.h * scale, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) +
                    chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b""))


def _inside(points, x, y):
    """Even-odd test of the pixel (x, y), nudged off the edges, against a polygon."""
    px, py = x + 0.001, y + 0.001
    inside = False
    n = len(points)
    for i in range(n):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % n]
        if (y0 > py) != (y1 > py):
            xc = x0 + (py - y0) * (x1 - x0) / (y1 - y0)
            if px < xc:
                inside = not inside
    return inside


def poly(canvas, points, fill=None, outline=None):
    """Fills a polygon given by pixel corners and outlines its edges by pixel."""
    if fill is not None:
        for y in range(canvas.h):
            for x in range(canvas.w):
                if _inside(points, x, y):
                    canvas.set(x, y, fill)
    if outline is not None:
        n = len(points)
        for i in range(n):
            x0, y0 = points[i]
            x1, y1 = points[(i + 1) % n]
            canvas.line(round(x0), round(y0), round(x1), round(y1), outline)


def sheet(canvases, gap=4, bg=WHITE):
    """Lays pictures side by side on one canvas, for looking at them together."""
    w = sum(c.w for c in canvases) + gap * (len(canvases) + 1)
    h = max(c.h for c in canvases) + 2 * gap
    out = Canvas(w, h, bg)
    x = gap
    for c in canvases:
        for y in range(c.h):
            for dx in range(c.w):
                out.set(x + dx, gap + y, c.get(dx, y))
        x += c.w + gap
    return out
