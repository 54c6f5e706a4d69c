#!/usr/bin/env python3
"""Writes src/resources/bitmaps.cpp, src/resources/cursors.cpp and
src/resources/icon_images.cpp, and the program's icon for the desktop at
every size (packaging/icons/), from the drawings in this folder. The written files are what the program uses; run
this again after changing a drawing, and look at the pictures that the
resource tests save (build/screenshots/resources/).

    python3 tools/pictures/make_pictures.py [--preview DIR]
"""
import base64
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import canvas  # noqa: E402
from bar_glyphs import BAR_GLYPHS  # noqa: E402
from cursors import CURSORS  # noqa: E402
from program_pictures import ICON_SIZES, PROGRAM_PICTURES, desktop_icon  # noqa: E402
from tool_glyphs import TOOL_GLYPHS  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
COLOUR_NAMES = ["black", "dark red", "dark green", "olive", "navy", "purple", "teal",
                "grey", "silver", "red", "green", "yellow", "blue", "magenta", "cyan",
                "white"]


def array_name(id_name):
    words = id_name.split("_")[1:]
    return "k" + "".join(w.capitalize() for w in words)


def rows_block(name, rows):
    out = ["constexpr const char* %s[] = {" % name]
    out += ['    "%s",' % r for r in rows]
    out.append("};")
    return "\n".join(out)


def bitmaps_cpp():
    groups = [
        ("Tool box glyphs, 32 x 32.", TOOL_GLYPHS),
        ("Control bar glyphs, 20 x 20, numbered like their commands.", BAR_GLYPHS),
        ("The program's own pictures.", PROGRAM_PICTURES),
    ]
    palette = "\n".join("    RGB(%d, %d, %d),  // %X %s" % (r, g, b, i, COLOUR_NAMES[i])
                        for i, (r, g, b) in enumerate(canvas.PALETTE))
    parts = ["""// Every picture of the program in the classic 16-colour palette: one hex
// digit per pixel, an index into kPalette; each also drawn at twice the
// density for screens that have it. Silver (8) is the button face, so
// glyph backgrounds are silver; the icon shows its silver as transparent.
// The drawings come from tools/pictures/ (make_pictures.py writes this file).
#include "resources/resource_tables.h"

#include "platform/base/window_constants.h"
#include "resources/ids.h"

using namespace ids;

namespace {

constexpr std::uint32_t kPalette[16] = {
%s
};

constexpr int kSilver = 8;
""" % palette]
    table = []
    for title, items in groups:
        parts.append("// %s\n" % title)
        for id_name, comment, c in items:
            name = array_name(id_name)
            parts.append("// %s.\n%s\n" % (comment, rows_block(name, c.rows())))
            parts.append("// The same, drawn at twice the density.\n%s\n" % rows_block(name + "2x", c.redraw(2).rows()))
            table.append("    {%s, %d, %d, kPalette, %s, %s2x}," % (id_name, c.w, c.h, name, name))
    parts.append("constexpr TBitmapResource kBitmaps[] = {\n%s\n};\n" % "\n".join(table))
    parts.append("// The smooth pictures are in icon_images.cpp.\n"
                 "const TIconResource kIcons[] = {\n"
                 "    {IDI_PROGRAM, IDB_PROGRAM_ICON, kSilver, ProgramIconImages()},\n};\n")
    parts.append("}  // namespace\n\n"
                 "std::span<const TBitmapResource> Bitmaps() { return kBitmaps; }\n\n"
                 "std::span<const TIconResource> Icons() { return kIcons; }\n")
    return "\n".join(parts)


def icon_images_cpp(pngs):
    """The smooth icon at each size, as PNG files in base64."""
    parts = ["""// The program's icon drawn smooth, in true colour with transparency, at
// each size of the desktop's icon theme: PNG files in base64, 76 characters
// a line. The drawings come from tools/pictures/ (make_pictures.py writes
// this file and the same pictures to packaging/icons/).
#include "resources/resource_tables.h"

namespace {
"""]
    table = []
    for size, data in pngs:
        text = base64.b64encode(data).decode("ascii")
        lines = ['    "%s"' % text[i:i + 76] for i in range(0, len(text), 76)]
        parts.append("constexpr char kIcon%d[] =\n%s;\n" % (size, "\n".join(lines)))
        table.append("    {%d, kIcon%d}," % (size, size))
    parts.append("constexpr TIconImage kProgramIcon[] = {\n%s\n};\n" % "\n".join(table))
    parts.append("}  // namespace\n\n"
                 "std::span<const TIconImage> ProgramIconImages() { return kProgramIcon; }\n")
    return "\n".join(parts)


def cursors_cpp():
    parts = ["""// The program's cursors, 32 x 32 (and 64 x 64 for screens of twice the
// density): '#' black, '.' white, ' ' transparent.
// The drawings come from tools/pictures/ (make_pictures.py writes this file).
#include "resources/resource_tables.h"

#include "resources/ids.h"

using namespace ids;

namespace {
"""]
    table = []
    for id_name, comment, (hx, hy), rows in CURSORS:
        name = array_name(id_name.replace("_NAME", ""))
        parts.append("// %s.\n%s\n" % (comment, rows_block(name, rows)))
        doubled = ["".join(r) for r in canvas.edge_doubled([list(r) for r in rows], " ")]
        parts.append("// The same, doubled along its edges.\n%s\n" % rows_block(name + "2x", doubled))
        if id_name.endswith("_NAME"):
            table.append("    {0, %s, 32, 32, %d, %d, %s, %s2x}," % (id_name, hx, hy, name, name))
        else:
            table.append("    {%s, nullptr, 32, 32, %d, %d, %s, %s2x}," % (id_name, hx, hy, name, name))
    parts.append("constexpr TCursorResource kCursors[] = {\n%s\n};\n" % "\n".join(table))
    parts.append("}  // namespace\n\n"
                 "std::span<const TCursorResource> Cursors() { return kCursors; }\n")
    return "\n".join(parts)


def main():
    with open(os.path.join(ROOT, "src", "resources", "bitmaps.cpp"), "w") as f:
        f.write(bitmaps_cpp())
    with open(os.path.join(ROOT, "src", "resources", "cursors.cpp"), "w") as f:
        f.write(cursors_cpp())
    icons = os.path.join(ROOT, "packaging", "icons")
    os.makedirs(icons, exist_ok=True)
    pngs = [(size, desktop_icon(size).png(os.path.join(icons, "quorvane-%d.png" % size))) for size in ICON_SIZES]
    with open(os.path.join(ROOT, "src", "resources", "icon_images.cpp"), "w") as f:
        f.write(icon_images_cpp(pngs))
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        os.makedirs(sys.argv[2], exist_ok=True)
        for scale, zoom in ((1, 6), (2, 3)):
            for name, items in (("tool", TOOL_GLYPHS), ("bar", BAR_GLYPHS), ("program", PROGRAM_PICTURES)):
                canvas.sheet([c.redraw(scale) for _, _, c in items]).png(
                    os.path.join(sys.argv[2], "%s-%dx.png" % (name, scale)), zoom)


if __name__ == "__main__":
    main()
