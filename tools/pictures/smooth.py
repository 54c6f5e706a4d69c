"""Smooth pictures in true colour with transparency, for the desktop's icon
sizes: shapes are given by their signed distance (negative inside, in the
picture's own units), so that every edge is shaded by how much of a device
pixel it covers and an outline is the shape less the same shape moved in.
"""
import math
import struct
import zlib


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def _segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def polygon(points):
    """A closed polygon, by its corners in order."""
    n = len(points)

    def distance(x, y):
        d = min(_segment_distance(x, y, *points[i], *points[(i + 1) % n]) for i in range(n))
        inside = False
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
        return -d if inside else d
    return distance


def bar(x0, x1, y, half):
    """A stroke with round ends from (x0, y) to (x1, y), half as thick as given."""
    return lambda x, yy: _segment_distance(x, yy, x0, y, x1, y) - half


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: max(shape(x, y), -hole(x, y))


def inset(shape, by):
    """The shape moved in by the given amount on every side."""
    return lambda x, y: shape(x, y) + by


def gear(cx, cy, tip, root, teeth, tip_width, root_width):
    """A gear wheel: a disc of the root radius and teeth as trapezoids, each
    root_width across at the root and tip_width at the tip."""
    parts = [circle(cx, cy, root)]
    for k in range(teeth):
        a = 2 * math.pi * k / teeth - math.pi / 2
        ux, uy = math.cos(a), math.sin(a)
        vx, vy = -uy, ux
        inner = root - 0.5
        corners = [(inner, -root_width / 2), (tip, -tip_width / 2), (tip, tip_width / 2), (inner, root_width / 2)]
        parts.append(polygon([(cx + r * ux + s * vx, cy + r * uy + s * vy) for r, s in corners]))
    return union(*parts)


def gradient(c0, c1, x0, y0, x1, y1):
    """A colour that runs from c0 at (x0, y0) to c1 at (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def colour(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return tuple(a + (b - a) * t for a, b in zip(c0, c1))
    return colour


class Picture:
    """size x size device pixels showing a drawing made in units of which
    the picture is span wide; all clear at first."""

    def __init__(self, size, span):
        self.size, self.unit = size, size / span
        self.rgba = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]

    def fill(self, shape, colour, bounds=None):
        """Lays the shape over what is there, in colour (an RGB tuple or a
        function of the point giving one); bounds (x0, y0, x1, y1) in units
        limit the work to where the shape can be."""
        u = self.unit
        if bounds:
            px0 = max(0, int(bounds[0] * u) - 1)
            py0 = max(0, int(bounds[1] * u) - 1)
            px1 = min(self.size, int(math.ceil(bounds[2] * u)) + 1)
            py1 = min(self.size, int(math.ceil(bounds[3] * u)) + 1)
        else:
            px0, py0, px1, py1 = 0, 0, self.size, self.size
        for py in range(py0, py1):
            row = self.rgba[py]
            y = (py + 0.5) / u
            for px in range(px0, px1):
                x = (px + 0.5) / u
                # The distance in device pixels gives the share of the pixel covered.
                cover = max(0.0, min(1.0, 0.5 - shape(x, y) * u))
                if cover <= 0:
                    continue
                r, g, b = colour(x, y) if callable(colour) else colour
                dr, dg, db, da = row[px]
                a = cover + da * (1 - cover)
                if a <= 0:
                    continue
                row[px] = ((r * cover + dr * da * (1 - cover)) / a, (g * cover + dg * da * (1 - cover)) / a,
                           (b * cover + db * da * (1 - cover)) / a, a)

    def outlined(self, shape, fill, line, width, bounds=None):
        """The shape in the line colour, and within it the shape moved in by
        width (in device pixels) in fill."""
        self.fill(shape, line, bounds)
        self.fill(inset(shape, width / self.unit), fill, bounds)

    def png(self, path):
        raw = bytearray()
        for row in self.rgba:
            raw += b"\0"
            for r, g, b, a in row:
                raw += bytes((round(r), round(g), round(b), round(a * 255)))

        def chunk(tag, data):
            return (struct.pack(">I", len(data)) + tag + data +
                    struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))
        ihdr = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))
        with open(path, "wb") as f:
            f.write(data)
        return data
