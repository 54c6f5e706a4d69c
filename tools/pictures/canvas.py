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
    """A picture w x h pixels as drawn, held at scale device pixels per drawn
    pixel. At scale 1 every call sets whole pixels, exactly as drawn; at other
    scales the same drawing is redrawn finer: straight edges stay on the grid,
    diagonals and curves are sampled at every device pixel, pixel art is
    enlarged by its edges (see sprite)."""

    def __init__(self, w, h, bg=SILVER, scale=1):
        self.w, self.h, self.scale = w, h, scale
        self.dw, self.dh = round(w * scale), round(h * scale)
        self.px = [[bg] * self.dw for _ in range(self.dh)]

    def _span(self, a0, a1, size):
        """Device pixels covering the drawn pixels a0..a1 inclusive."""
        d0 = int(a0 * self.scale // 1)
        d1 = max(d0 + 1, round((a1 + 1) * self.scale))
        return range(max(d0, 0), min(d1, size))

    def block(self, x0, y0, x1, y1, c):
        for y in self._span(y0, y1, self.dh):
            row = self.px[y]
            for x in self._span(x0, x1, self.dw):
                row[x] = c

    def each(self, colour_at):
        """Calls colour_at(u, v) for every device pixel, (u, v) being where it
        lies in drawn pixels (a pixel's centre at whole numbers); sets the
        colour it returns, leaves the pixel when it returns None."""
        s = self.scale
        for y in range(self.dh):
            v = (y + 0.5) / s - 0.5
            for x in range(self.dw):
                c = colour_at((x + 0.5) / s - 0.5, v)
                if c is not None:
                    self.px[y][x] = c

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.block(x, y, x, y, c)

    def get(self, x, y):
        return self.px[y][x]

    def fill(self, x0, y0, x1, y1, c):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), inclusive."""
        self.block(max(x0, 0), max(y0, 0), min(x1, self.w - 1), min(y1, self.h - 1), c)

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
        self.fill(min(x0, x1), y, max(x0, x1), y, c)

    def vline(self, x, y0, y1, c):
        self.fill(x, min(y0, y1), x, max(y0, y1), c)

    def line(self, x0, y0, x1, y1, c):
        if self.scale != 1:
            return self._fine_line(x0, y0, x1, y1, c)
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

    def _fine_line(self, x0, y0, x1, y1, c):
        """A line one drawn pixel wide through the centres of its end pixels."""
        lx, ly = x1 - x0, y1 - y0
        length2 = lx * lx + ly * ly
        def on_line(u, v):
            t = 0 if length2 == 0 else max(0.0, min(1.0, ((u - x0) * lx + (v - y0) * ly) / length2))
            du, dv = u - (x0 + t * lx), v - (y0 + t * ly)
            # Chebyshev distance, so that the line is as heavy as a drawn pixel.
            return c if max(abs(du), abs(dv)) <= 0.5 else None
        self.each(on_line)

    def disc(self, cx, cy, r, c):
        self.each(lambda u, v: c if (u - cx) ** 2 + (v - cy) ** 2 <= r * r else None)

    def ring(self, cx, cy, r0, r1, c):
        self.each(lambda u, v: c if r0 * r0 <= (u - cx) ** 2 + (v - cy) ** 2 <= r1 * r1 else None)

    def sprite(self, x0, y0, art, keys=None):
        """Draws ASCII art: hex digits are colours, '.' and ' ' leave pixels alone;
        keys maps other characters to colours. At scale 2 the art is enlarged
        by its edges (each pixel becomes four that follow the diagonals of its
        neighbours), so a stroke keeps its shape instead of becoming steps."""
        keys = keys or {}
        grid = [[keys.get(ch, int(ch, 16) if ch in "0123456789ABCDEF" else None) for ch in row]
                for row in art.strip("\n").split("\n")]
        if self.scale == 2:
            for dy, row in enumerate(edge_doubled(grid)):
                for dx, colour in enumerate(row):
                    x, y = 2 * x0 + dx, 2 * y0 + dy
                    if colour is not None and 0 <= x < self.dw and 0 <= y < self.dh:
                        self.px[y][x] = colour
            return
        for dy, row in enumerate(grid):
            for dx, colour in enumerate(row):
                if colour is not None:
                    self.set(x0 + dx, y0 + dy, colour)

    def device_fill(self, x0, y0, x1, y1, c):
        """Fills device pixels x0..x1, y0..y1 inclusive: detail finer than a
        drawn pixel, for drawings at a scale above 1."""
        for y in range(max(y0, 0), min(y1 + 1, self.dh)):
            for x in range(max(x0, 0), min(x1 + 1, self.dw)):
                self.px[y][x] = c

    def device_art(self, x0, y0, art, c):
        """Sets the device pixels marked '1' in rows of art (a list of strings)
        from (x0, y0) on, in device pixels."""
        for dy, row in enumerate(art):
            for dx, bit in enumerate(row):
                if bit == "1":
                    self.device_fill(x0 + dx, y0 + dy, x0 + dx, y0 + dy, c)

    def rows(self):
        return ["".join("%X" % c for c in row) for row in self.px]

    def png(self, path, scale=4, clear=None):
        """Writes the device pixels, each scale x scale; pixels of the colour
        clear are transparent."""
        raw = bytearray()
        for row in self.px:
            line = bytearray()
            for c in row:
                alpha = b"\0" if c == clear else b"\xff"
                line += (bytes(PALETTE[c]) + alpha) * scale
            for _ in range(scale):
                raw += b"\0" + line
        def chunk(tag, data):
            return (struct.pack(">I", len(data)) + tag + data +
                    struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))
        ihdr = struct.pack(">IIBBBBB", self.dw * scale, self.dh * scale, 8, 6, 0, 0, 0)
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
        canvas.each(lambda u, v: fill if _inside(points, u, v) else None)
    if outline is not None:
        n = len(points)
        for i in range(n):
            x0, y0 = points[i]
            x1, y1 = points[(i + 1) % n]
            canvas.line(round(x0), round(y0), round(x1), round(y1), outline)


def sheet(canvases, gap=4, bg=WHITE):
    """Lays pictures side by side on one canvas, for looking at them together."""
    w = sum(c.dw for c in canvases) + gap * (len(canvases) + 1)
    h = max(c.dh for c in canvases) + 2 * gap
    out = Canvas(w, h, bg)
    x = gap
    for c in canvases:
        for y in range(c.dh):
            for dx in range(c.dw):
                out.set(x + dx, gap + y, c.get(dx, y))
        x += c.dw + gap
    return out


def drawing(draw):
    """Marks a function that draws a picture at any scale (its keyword
    argument scale): the canvas it returns at scale 1 can be redrawn at
    another scale, from the same drawing, with canvas.redraw(scale)."""
    def at_scale_one(*args):
        c = draw(*args, scale=1)
        c.redraw = lambda scale: draw(*args, scale=scale)
        return c
    return at_scale_one


def edge_doubled(grid, outside=None):
    """Each cell of grid (colours, or None for none) as a 2 x 2 block whose
    corners take the colour of the two neighbours they touch when those agree
    and the opposite two do not: the classic rule that doubles pixel art
    along its diagonals. Beyond the grid lies outside."""
    h, w = len(grid), max(len(r) for r in grid)
    def at(x, y):
        if 0 <= y < h and 0 <= x < len(grid[y]):
            return grid[y][x]
        return outside
    out = [[None] * (2 * w) for _ in range(2 * h)]
    for y in range(h):
        for x in range(w):
            p = at(x, y)
            a, b, c, d = at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            e1 = a if a == c and a != d and a != b else p
            e2 = b if a == b and a != c and b != d else p
            e3 = c if d == c and d != b and c != a else p
            e4 = d if b == d and b != a and d != c else p
            out[2 * y][2 * x], out[2 * y][2 * x + 1] = e1, e2
            out[2 * y + 1][2 * x], out[2 * y + 1][2 * x + 1] = e3, e4
    return out
