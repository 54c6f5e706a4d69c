#!/usr/bin/python3
# The editor as a screen reader meets it on the desktop's accessibility bus.
#
#   accessible_tree.py          the accessible tree, one object a line:
#     depth, role, showing (1/0), x,y,w,h, name, description, states,
#     relations, actions, key binding, text (of an object that holds text)
#   (tab-separated; states and actions comma-separated; relations as
#   kind:name, separated by "|"). Exit status 2 when the editor is not on the bus.
#   accessible_tree.py listen   registers as a screen reader does and prints
#     every event it hears from the editor, one a line, as it hears it:
#     type, role, name, detail1, detail2, text (the text changed, or the
#     name of the object an event names), description, group (the name of
#     the nearest panel the object lies in)
import sys

import pyatspi

STATES = [("focused", pyatspi.STATE_FOCUSED), ("checked", pyatspi.STATE_CHECKED),
          ("modal", pyatspi.STATE_MODAL), ("focusable", pyatspi.STATE_FOCUSABLE),
          ("editable", pyatspi.STATE_EDITABLE), ("selected", pyatspi.STATE_SELECTED)]
RELATIONS = {pyatspi.RELATION_LABELLED_BY: "labelled-by", pyatspi.RELATION_LABEL_FOR: "label-for",
             pyatspi.RELATION_MEMBER_OF: "member-of", pyatspi.RELATION_DESCRIBED_BY: "described-by",
             pyatspi.RELATION_DESCRIPTION_FOR: "description-for",
             pyatspi.RELATION_CONTROLLED_BY: "controlled-by", pyatspi.RELATION_CONTROLLER_FOR: "controller-for"}
EVENTS = ["object:text-changed", "object:state-changed:focused", "object:text-caret-moved",
          "object:property-change:accessible-name", "object:property-change:accessible-description",
          "object:state-changed:checked", "object:state-changed:showing"]


def clean(text):
    return (text or "").replace("\t", " ").replace("\n", " ")


def states_of(node):
    state = node.getState()
    return ",".join(name for name, s in STATES if state.contains(s))


def relations_of(node):
    found = []
    for relation in node.getRelationSet():
        kind = RELATIONS.get(relation.getRelationType(), str(relation.getRelationType()))
        for i in range(relation.getNTargets()):
            target = relation.getTarget(i)
            found.append("%s:%s" % (kind, clean(target.name if target else "")))
    return "|".join(found)


def actions_of(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return "", ""
    names = [action.getName(i) for i in range(action.nActions)]
    bindings = [action.getKeyBinding(i) for i in range(action.nActions)]
    return ",".join(names), clean(" ".join(b for b in bindings if b))


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return ""
    return clean(text.getText(0, -1))


def group_of(node):
    parent = node.parent
    while parent is not None and parent.getRoleName() not in ("page tab", "dialog", "frame", "application"):
        if parent.getRoleName() == "panel" and parent.name:
            return parent.name
        parent = parent.parent
    return ""


def walk(node, depth, out):
    try:
        showing = node.getState().contains(pyatspi.STATE_SHOWING)
        try:
            e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            extents = "%d,%d,%d,%d" % (e.x, e.y, e.width, e.height)
        except NotImplementedError:
            extents = "0,0,0,0"
        actions, binding = actions_of(node)
        out.append("\t".join([str(depth), node.getRoleName(), str(int(showing)), extents, clean(node.name),
                              clean(node.description), states_of(node), relations_of(node), actions, binding,
                              text_of(node)]))
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                walk(child, depth + 1, out)
    except Exception as error:  # an object that went away while read
        out.append("%d\terror\t0\t0,0,0,0\t%s\t" % (depth, clean(str(error))))


def editor():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "quorvane":
            return app
    return None


def heard(event):
    try:
        source = event.source
        if source.getApplication().name != "quorvane":
            return
        data = event.any_data
        text = data if isinstance(data, str) else (data.name if data is not None and hasattr(data, "name") else "")
        print("\t".join([event.type, source.getRoleName(), clean(source.name), str(event.detail1),
                         str(event.detail2), clean(text), clean(source.description), clean(group_of(source))]),
              flush=True)
    except Exception as error:  # an object that went away before it was read
        print("\t".join([event.type, "error", clean(str(error)), "0", "0", ""]), flush=True)


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "listen":
        for kind in EVENTS:
            pyatspi.Registry.registerEventListener(heard, kind)
        print("listening", flush=True)
        pyatspi.Registry.start()
        return 0
    app = editor()
    if app is None:
        return 2
    out = []
    walk(app, 0, out)
    print("\n".join(out))
    return 0


sys.exit(main())
