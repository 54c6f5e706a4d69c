#!/usr/bin/python3
# Reads the editor's accessible tree from the desktop's accessibility bus, as
# a screen reader does, and prints one object a line:
#   depth <TAB> role <TAB> showing (1/0) <TAB> x,y,w,h <TAB> name <TAB> description
# Exit status 2 when the editor is not on the bus.
import sys

import pyatspi


def clean(text):
    return (text or "").replace("\t", " ").replace("\n", " ")


def walk(node, depth, out):
    try:
        showing = node.getState().contains(pyatspi.STATE_SHOWING)
        try:
            e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            extents = "%d,%d,%d,%d" % (e.x, e.y, e.width, e.height)
        except NotImplementedError:
            extents = "0,0,0,0"
        out.append("%d\t%s\t%d\t%s\t%s\t%s" % (depth, node.getRoleName(), showing, extents,
                                               clean(node.name), clean(node.description)))
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                walk(child, depth + 1, out)
    except Exception as error:  # an object that went away while read
        out.append("%d\terror\t0\t0,0,0,0\t%s\t" % (depth, clean(str(error))))


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "quorvane":
            out = []
            walk(app, 0, out)
            print("\n".join(out))
            return 0
    return 2


sys.exit(main())
