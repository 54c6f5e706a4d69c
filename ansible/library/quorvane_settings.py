#!/usr/bin/python3
# Takes Velmora integration settings to a workstation through quorvane-settings.
# Every check and every write is the tool's: this module only turns its options
# into the tool's commands and the tool's JSON answers into a task result.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: quorvane_settings
short_description: Set, remove and audit Velmora integration settings in VELMORAW.INI
description:
  - Applies the settings that the Quorvane editor edits to a Velmora settings file,
    through the command-line tool C(quorvane-settings), with the same checks as the
    editor's pages.
  - The module calls C(quorvane-settings apply) (with C(--unset) for the removals) and
    nothing else, always with C(--json), once with C(--dry-run) to check everything and
    then once to write; the tool checks every value, writes the file atomically, all of
    the task's changes at once, and leaves every line it does not own byte for byte.
  - A run that changes nothing leaves the file untouched (bytes, inode and modification
    time) and reports C(changed=false).
  - Everything is checked before anything is written; a refused value fails the task
    with the tool's message and the file stays as it was.
version_added: "0.1"
options:
  path:
    description:
      - The settings file, for example C(/srv/velmora/VELMORAW.INI). It must exist.
    type: path
    required: true
  settings:
    description:
      - Settings to set, as a mapping of C(Section/Key) to value, for example
        C(Integration/AutoLoad) to C(YES).
      - Values are checked as the editor's pages check them. A yes/no value that YAML reads
        as a boolean is passed as YES or NO; quote values to be sure of them.
    type: dict
    default: {}
  unset:
    description:
      - Keys (C(Section/Key)) to remove, so that the editor's defaults apply again.
    type: list
    elements: str
    default: []
  apps:
    description:
      - Calling applications of the application table.
      - An entry with I(state=present) is added, or replaces the entry of that name whole;
        one with I(state=absent) is removed when it is there.
    type: list
    elements: dict
    default: []
    suboptions:
      name:
        description: The calling application's name (stored upper-cased).
        type: str
        required: true
      code:
        description: The application code, at most 7 characters.
        type: str
        default: ""
      keys:
        description: The keystrokes that open its file dialog, at most 19 characters.
        type: str
        default: "%FO"
      action:
        description: What Velmora does when a document is opened from it.
        type: str
        choices: [prompt, profile, caller]
        default: prompt
      state:
        description: Whether the entry should be in the table.
        type: str
        choices: [present, absent]
        default: present
  executable:
    description:
      - The C(quorvane-settings) program to run; by default the one found on C(PATH).
    type: path
  backup:
    description:
      - Keep a copy of the file, with a timestamp in its name, before changing it.
    type: bool
    default: false
attributes:
  check_mode:
    support: full
    description: Runs the tool with C(--dry-run), which makes every check the write would.
  diff_mode:
    support: full
    description: Shows the change as the unified diff the tool prints.
notes:
  - The C(quorvane-settings) manual page describes the values each setting takes and
    the JSON forms the module reads.
author:
  - Quorvane developers
"""

EXAMPLES = r"""
- name: Velmora loads at start and Word keeps its header
  quorvane_settings:
    path: /srv/velmora/VELMORAW.INI
    settings:
      Integration/AutoLoad: "YES"
      "MS Word/Header/Footer": HEADER
    unset:
      - PWWIN 6.0/CompareRite
    apps:
      - name: calc
        code: CL
        action: profile
      - name: oldapp
        state: absent
    backup: true
"""

RETURN = r"""
changed:
  description: Whether the file was changed (in check mode, whether it would be).
  returned: always
  type: bool
diff:
  description: The change as a unified diff, in diff mode.
  returned: when diff mode is on
  type: dict
tool_warnings:
  description: Changes that nobody asked for which the write made, as the editor would
    at a save (for example an application table entry of more than three parts cut
    back), each with section, key and what; each is also shown as a task warning.
  returned: always
  type: list
  elements: dict
backup_file:
  description: The copy of the file kept before the change.
  returned: when I(backup) is set and the file was changed
  type: str
  sample: /srv/velmora/VELMORAW.INI.2291.2026-12-25@14:02:11~
"""

import json
import re

from ansible.module_utils.basic import AnsibleModule

# A name or value holding one of these would not stay on its own line of the
# fragment the tool is given, so it could set other keys than the one named.
_LINE_BREAKING = re.compile(r"[\x00-\x1f\x7f]")


def _text(value):
    if isinstance(value, bool):
        return "YES" if value else "NO"
    return str(value)


def _fragment_line(module, what, key, value):
    """key=value for the fragment, refusing what the fragment would not carry
    as given: the tool then sees exactly the name and the value of the task."""
    for part in (key, value):
        if _LINE_BREAKING.search(part):
            module.fail_json(msg="%s %r holds a line break or another control character" % (what, part))
        if part != part.strip(" "):
            module.fail_json(msg="%s %r has blanks at an end, which the settings file does not keep" % (what, part))
    if not key or "=" in key or key[0] in "[;":
        module.fail_json(msg="%s %r is no name a settings file can hold (empty, with =, or beginning with [ or ;)"
                         % (what, key))
    return "%s=%s" % (key, value)


def _fragment(module):
    """The settings and present applications as the INI fragment apply reads."""
    sections = {}
    for name, value in module.params["settings"].items():
        section, slash, key = name.partition("/")
        if not slash or not section or not key:
            module.fail_json(msg="setting %r is not named Section/Key" % name)
        if "[" in section or "]" in section:
            module.fail_json(msg="setting %r names no section" % name)
        sections.setdefault(section, []).append(_fragment_line(module, "setting", key, _text(value)))
    for app in module.params["apps"]:
        if app["state"] == "present":
            value = ",".join([app["code"], app["keys"], app["action"]])
            sections.setdefault("AppTable", []).append(_fragment_line(module, "application", app["name"], value))
    lines = []
    for section, entries in sections.items():
        lines.append("[%s]" % section)
        lines.extend(entries)
    return "\n".join(lines) + "\n"


def _unset_keys(module):
    keys = list(module.params["unset"])
    keys.extend("AppTable/" + app["name"] for app in module.params["apps"] if app["state"] == "absent")
    return keys


def _run(module, executable, command, data, dry_run):
    args = [executable, "--json", "--file", module.params["path"]]
    if dry_run:
        args.append("--dry-run")
    args.extend(command)
    rc, out, err = module.run_command(args, data=data, binary_data=True)
    if rc != 0:
        module.fail_json(msg=err.strip() or out.strip() or "quorvane-settings exited with status %d" % rc,
                         rc=rc, stdout=out, stderr=err, cmd=args)
    try:
        answer = json.loads(out)
    except ValueError:
        module.fail_json(msg="quorvane-settings gave no JSON answer", rc=rc, stdout=out, stderr=err, cmd=args)
    if answer.get("format") != 1:
        module.fail_json(msg="quorvane-settings answers in JSON format %r; this module reads format 1"
                         % answer.get("format"), stdout=out)
    return answer


def main():
    module = AnsibleModule(
        argument_spec=dict(
            path=dict(type="path", required=True),
            settings=dict(type="dict", default={}),
            unset=dict(type="list", elements="str", default=[]),
            apps=dict(type="list", elements="dict", default=[], options=dict(
                name=dict(type="str", required=True),
                code=dict(type="str", default=""),
                keys=dict(type="str", default="%FO", no_log=False),
                action=dict(type="str", default="prompt", choices=["prompt", "profile", "caller"]),
                state=dict(type="str", default="present", choices=["present", "absent"]),
            )),
            executable=dict(type="path"),
            backup=dict(type="bool", default=False),
        ),
        supports_check_mode=True,
    )
    executable = module.params["executable"] or module.get_bin_path("quorvane-settings", required=True)

    # One apply makes the whole task one checked write: the fragment's settings
    # and applications, and every removal.
    command = ["apply", "-"]
    for key in _unset_keys(module):
        command.extend(["--unset", key])
    fragment = _fragment(module)

    # Checked first, so that a refused value fails the task before anything is
    # written (and a backup is only taken when the write will happen).
    answer = _run(module, executable, command, fragment, True)
    result = dict(changed=answer["changed"])
    if answer["changed"] and not module.check_mode:
        if module.params["backup"]:
            result["backup_file"] = module.backup_local(module.params["path"])
        answer = _run(module, executable, command, fragment, False)
        result["changed"] = answer["changed"]

    warnings = answer["warnings"]
    for w in warnings:
        module.warn("%s/%s %s" % (w["section"], w["key"], w["what"]))
    result["tool_warnings"] = warnings
    if module._diff:
        path = module.params["path"]
        result["diff"] = dict(before_header=path, after_header=path, prepared=answer["diff"])
    module.exit_json(**result)


if __name__ == "__main__":
    main()
