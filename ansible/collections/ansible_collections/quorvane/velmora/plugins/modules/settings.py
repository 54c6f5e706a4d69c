#!/usr/bin/python
# -*- coding: utf-8 -*-
# Copyright: Quorvane maintainers
# GNU General Public License v3.0 or later (see https://www.gnu.org/licenses/gpl-3.0.txt)
# SPDX-License-Identifier: GPL-3.0-or-later

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: settings
short_description: Set, remove and audit Velmora integration settings in VELMORAW.INI
description:
  - Applies the settings that the Quorvane editor edits to a Velmora settings file,
    through the command-line tool C(quorvane-settings), with the same checks as the
    editor's pages.
  - The module runs C(quorvane-settings apply) (with C(--unset) for the removals, and
    C(--any-key) for I(other_settings)), always with C(--json), once with C(--dry-run)
    to check everything and then once to write; the tool checks every value, writes all
    of the task's changes at once, atomically, and leaves every line it does not own
    byte for byte.
  - A run that changes nothing leaves the file untouched (bytes, inode and modification
    time) and reports C(changed=false).
  - Everything is checked before anything is written; a refused value fails the task
    with the tool's message, naming the task's key, and the file stays as it was.
version_added: "0.1.0"
options:
  path:
    description:
      - The settings file, for example C(/srv/velmora/VELMORAW.INI).
      - A name without a directory is looked for as C(quorvane-settings) looks for it, in
        the directory that C(WINDIR) names, or else in the current directory, taking a file
        whose name differs only in letter case when no file of exactly that name exists.
      - It must exist unless I(create) is set, which makes it where the tool looks first.
    type: path
    required: true
  settings:
    description:
      - Settings to set, as a mapping of C(Section/Key) to value, for example
        C(Integration/AutoLoad) to C(YES).
      - Values are checked as the editor's pages check them. A yes/no value that YAML
        reads as a boolean is passed as YES or NO; quote values to be sure of them.
      - A key without a value (null) is refused; list it under I(unset) to remove it.
    type: dict
    default: {}
  unset:
    description:
      - Keys (C(Section/Key)) to remove, so that the editor's defaults apply again.
    type: list
    elements: str
    default: []
  other_settings:
    description:
      - Keys of the file that the editor does not own, as a mapping of C(Section/Key) to
        value, for example C(Velmora/Server) to C(dms01); a new section is added at the
        end of the file.
      - Written as given, through the same lock and merge as I(settings) (the tool's
        C(--any-key)); refused only where the file cannot hold a name or value as given
        (a line break or NUL, C([) or C(]) in a section, C(=) in a key or C([) or C(;)
        at its start, blanks at either end).
      - The editor's own settings go under I(settings) and calling applications under
        I(apps); either here is refused, and so is a key of I(settings) that the editor
        does not own, so that a misspelt setting never becomes a key of its own.
      - A key without a value (null) is refused; list it under I(other_unset) to remove it.
    type: dict
    default: {}
    version_added: "0.1.0"
  other_unset:
    description:
      - Keys of the file that the editor does not own (C(Section/Key)) to remove, every
        copy of each.
    type: list
    elements: str
    default: []
    version_added: "0.1.0"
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
        description: The calling application's name (stored trimmed and upper-cased).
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
  apps_exclusive:
    description:
      - Removes every calling application of the table that I(apps) does not list with
        I(state=present) (nor I(settings) as C(AppTable/NAME)), so that the table holds
        exactly the task's entries.
    type: bool
    default: false
  create:
    description:
      - Makes the file when it is missing, empty but for the task's settings, in the
        tool's locked write (C(--create)); without it a missing file fails the task.
      - The file's directory must exist.
    type: bool
    default: false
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
    description: Returns the file's text before and after the change.
requirements:
  - C(quorvane-settings) on the managed host.
notes:
  - The C(quorvane-settings) manual page describes the values each setting takes and
    the JSON forms the module reads.
  - M(quorvane.velmora.settings_info) reports what the file holds.
seealso:
  - module: quorvane.velmora.settings_info
author:
  - Quorvane maintainers (@quorvane)
"""

EXAMPLES = r"""
- name: Velmora loads at start and Word keeps its header
  quorvane.velmora.settings:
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

- name: The application table holds Word and the calculator, nothing else
  quorvane.velmora.settings:
    path: /srv/velmora/VELMORAW.INI
    apps:
      - { name: word, code: WD, action: caller }
      - { name: calc, code: CL, action: profile }
    apps_exclusive: true

- name: A new workstation gets its file
  quorvane.velmora.settings:
    path: /srv/velmora/VELMORAW.INI
    create: true
    settings:
      Integration/AutoLoad: "YES"

- name: Velmora's own keys beside the editor's
  quorvane.velmora.settings:
    path: /srv/velmora/VELMORAW.INI
    other_settings:
      Velmora/Server: dms01
      "Velmora/Library Path": "C:\\VELMORA\\LIB"
    other_unset:
      - Velmora/OldServer
"""

RETURN = r"""
changed:
  description: Whether the file was changed (in check mode, whether it would be).
  returned: always
  type: bool
file:
  description: The settings file, as an absolute path, as the tool found it.
  returned: always
  type: str
  sample: /srv/velmora/VELMORAW.INI
diff:
  description: The file's text before and after the change, in diff mode; C(before) is
    empty when the file is created.
  returned: when diff mode is on
  type: dict
  contains:
    before:
      description: The file's text before the task.
      type: str
    after:
      description: The file's text after the task (in check mode, what it would be).
      type: str
    before_header:
      description: The file's path.
      type: str
    after_header:
      description: The file's path.
      type: str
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

import os
import re

from ansible.module_utils.basic import AnsibleModule
from ansible.module_utils.common.text.converters import to_text
from ansible_collections.quorvane.velmora.plugins.module_utils.settings_tool import (
    SettingsTool,
    read_file_text,
)

APP_TABLE = "AppTable"

# A name or value holding one of these would not stay on its own line of the
# fragment the tool is given, so it could set other keys than the one named.
_LINE_BREAKING = re.compile(r"[\x00-\x1f\x7f]")

# How the tool names a line of the fragment in a message; the task knows
# that line by the option that made it.
_FRAGMENT_LINE = re.compile(r"standard input: line (\d+): ")

_ASCII_UPPER = dict((c, c - 32) for c in range(ord("a"), ord("z") + 1))


def _folded(text):
    """Names compare as the settings file compares them: ASCII letters in any case."""
    return text.translate(_ASCII_UPPER)


def _app_name(name):
    """A calling application's name as the table stores it: trimmed and upper-cased."""
    return _folded(name.strip(" \t"))


class _Request(object):
    """The task's options as one apply: the INI fragment it reads, with the
    option that made each line, and the keys to remove."""

    def __init__(self, module):
        self.module = module
        self.sections = {}
        self.origins = [None]  # per line of the fragment, from 1: the option that made it
        self.named = {}  # folded Section/Key: the option that names it
        self.listed_apps = set()  # names the table is to keep
        self.unset = list(module.params["unset"] or [])
        self.other_unset = list(module.params["other_unset"] or [])
        self.settings_named = [to_text(name) for name in (module.params["settings"] or {})]
        for name, value in (module.params["settings"] or {}).items():
            self._add_setting(to_text(name), value)
        for name, value in (module.params["other_settings"] or {}).items():
            self._add_setting(to_text(name), value, option="other_settings")
        for number, app in enumerate(module.params["apps"] or [], 1):
            self._add_app(number, app)
        for name in self.other_unset:
            self._name('other_unset "%s"' % name, _folded(name))

    def any_key(self):
        """Whether the task names keys the editor does not own."""
        return bool(self.module.params["other_settings"] or self.other_unset)

    def check_owners(self, owned):
        """With keys the editor does not own, the tool takes any key: each
        option must then hold only its own kind, checked against owned, the
        editor's settings (folded Section/Key)."""
        if not self.any_key():
            return
        for what, name in ([("setting", n) for n in self.settings_named] + [("unset", n) for n in self.unset]):
            if _folded(name) not in owned and _folded(name.partition("/")[0]) != _folded(APP_TABLE):
                self.refuse('%s "%s"' % (what, name), "is no setting the editor edits; keys of the file that the "
                            "editor does not own go under other_settings and other_unset")
        for what, name in ([("other_settings", n) for n in self.module.params["other_settings"] or {}]
                           + [("other_unset", n) for n in self.other_unset]):
            section = _folded(to_text(name).partition("/")[0])
            if _folded(to_text(name)) in owned or section == _folded(APP_TABLE):
                self.refuse('%s "%s"' % (what, name), "is the editor's own; give it under settings, unset or apps")

    def refuse(self, what, why):
        self.module.fail_json(msg="%s %s" % (what, why))

    def _name(self, what, folded):
        """Refuses a second option for one key of the file."""
        if folded in self.named:
            self.refuse(self.named[folded], "and %s name the same key" % what)
        self.named[folded] = what

    def _line(self, what, section, key, value):
        """key=value in its section of the fragment, refusing what the fragment
        would not carry as given: the tool then sees exactly the task's name and value."""
        for part in (section, key, value):
            if _LINE_BREAKING.search(part):
                self.refuse(what, "holds a line break or another control character")
            if part != part.strip(" "):
                self.refuse(what, "has blanks at an end of %r, which the settings file does not keep" % part)
        if not key or "=" in key or key[0] in "[;":
            self.refuse(what, "names no key a settings file can hold (empty, with =, or beginning with [ or ;)")
        self.sections.setdefault(section, []).append(("%s=%s" % (key, value), what))

    def _add_setting(self, name, value, option="settings"):
        what = '%s "%s"' % ("setting" if option == "settings" else option, name)
        section, slash, key = name.partition("/")
        if not slash or not section or not key:
            self.refuse(what, "is not named Section/Key")
        if "[" in section or "]" in section:
            self.refuse(what, "names no section")
        if value is None:
            self.refuse(what, "has no value (null): give one, or list the key under %s to remove it"
                        % ("unset" if option == "settings" else "other_unset"))
        if isinstance(value, (dict, list)):
            self.refuse(what, "is given a %s; a setting takes one value" % type(value).__name__)
        if isinstance(value, bool):
            value = "YES" if value else "NO"
        if _folded(section) == _folded(APP_TABLE):
            self._name(what, _folded(APP_TABLE) + "/" + _app_name(key))
            self.listed_apps.add(_app_name(key))
        else:
            self._name(what, _folded(name))
        self._line(what, section, key, to_text(value))

    def _add_app(self, number, app):
        what = 'apps entry %d' % number
        if app["name"] is None:
            self.refuse(what, "has no name")
        what = 'apps entry "%s"' % app["name"]
        for field in ("code", "keys"):
            if app[field] is None:
                self.refuse(what, "has no %s (null): give one, or leave %s out for its default" % (field, field))
        name = _app_name(app["name"])
        self._name(what, _folded(APP_TABLE) + "/" + name)
        if app["state"] == "absent":
            self.unset.append("%s/%s" % (APP_TABLE, app["name"]))
            return
        self.listed_apps.add(name)
        self._line(what, APP_TABLE, app["name"], ",".join([app["code"], app["keys"], app["action"]]))

    def remove_unlisted(self, table):
        """Removes the entries of table that the task does not list."""
        removed = set(_app_name(word.partition("/")[2]) for word in self.unset
                      if _folded(word.partition("/")[0]) == _folded(APP_TABLE))
        for entry in table:
            name = _app_name(entry["name"])
            if name not in self.listed_apps and name not in removed:
                self.unset.append("%s/%s" % (APP_TABLE, entry["name"]))

    def fragment(self):
        lines = []
        self.origins = [None]
        for section, entries in self.sections.items():
            lines.append("[%s]" % section)
            self.origins.append(entries[0][1])
            for line, what in entries:
                lines.append(line)
                self.origins.append(what)
        return "\n".join(lines) + "\n" if lines else ""

    def command(self, create=False):
        command = ["apply", "-"]
        if self.any_key():
            command.append("--any-key")
        if create:
            command.append("--create")
        for key in self.unset + self.other_unset:
            command.extend(["--unset", key])
        return command

    def explain(self, message):
        """The tool's message with each fragment line named by its option."""
        def option(match):
            number = int(match.group(1))
            return self.origins[number] + ": " if 0 < number < len(self.origins) else match.group(0)
        return _FRAGMENT_LINE.sub(option, message)


class _Settings(object):
    """One task: checked first, then written (unless in check mode)."""

    def __init__(self, module):
        self.module = module
        self.tool = SettingsTool(module)
        self.request = _Request(module)
        self.path = module.params["path"]
        self.fragment = self.request.fragment()

    def apply(self, path, dry_run=False, create=False):
        return self.tool.run(path, self.request.command(create), data=self.fragment, dry_run=dry_run,
                             explain=self.request.explain)

    def run(self):
        # The file as the tool finds it (a name without a directory is looked
        # for), its settings and its application table.
        probe = self.tool.call(self.path, ["show"])
        if probe[0] == 0:
            shown = self.tool.answer(probe)
            self.request.check_owners(_owned(shown))
            if self.module.params["apps_exclusive"]:
                self.request.remove_unlisted(shown["appTable"])
            return self.update(shown["file"])
        if os.path.lexists(self.path):
            self.tool.fail(probe)
        if not self.module.params["create"]:
            self.module.fail_json(msg="%s does not exist; set create to make it" % self.path)
        return self.create(self.new_path())

    def new_path(self):
        """Where a missing file is made: where the tool looks for it first."""
        if not os.path.dirname(self.path) and os.environ.get("WINDIR"):
            return os.path.join(os.path.abspath(os.environ["WINDIR"]), self.path)
        return os.path.abspath(self.path)

    def update(self, path):
        before = read_file_text(path) if self.module._diff else None
        # Checked first, so that a refused value fails the task before anything
        # is written (and a backup is only taken when the write will happen);
        # the dry run gives the text the write would leave.
        answer = self.apply(path, dry_run=True)
        result = dict(changed=answer["changed"], file=path)
        after = answer["after"]
        if answer["changed"] and not self.module.check_mode:
            if self.module.params["backup"]:
                result["backup_file"] = self.module.backup_local(path)
            answer = self.apply(path)
            result["changed"] = answer["changed"]
            after = read_file_text(path) if self.module._diff else None
        return self.finish(result, answer, before, after)

    def create(self, path):
        if not os.path.isdir(os.path.dirname(path)):
            self.module.fail_json(msg="cannot create %s: its directory does not exist" % path)
        if self.request.any_key():
            self.request.check_owners(_owned(self.shown_empty()))
        # Every value is checked, and the file made only by the write itself.
        answer = self.apply(path, dry_run=True, create=True)
        after = answer["after"]
        if not self.module.check_mode:
            answer = self.apply(path, create=True)
            after = read_file_text(path)
        return self.finish(dict(changed=answer["changed"], file=path), answer, "", after)

    def shown_empty(self):
        """What the tool shows of an empty file, for the editor's settings when
        the task's file is not there yet."""
        empty = os.path.join(self.module.tmpdir, "VELMORAW.INI")
        open(empty, "wb").close()
        return self.tool.run(empty, ["show"])

    def finish(self, result, answer, before, after):
        warnings = answer["warnings"] if result["changed"] else []
        for w in warnings:
            self.module.warn("%s/%s %s" % (w["section"], w["key"], w["what"]))
        result["tool_warnings"] = warnings
        if self.module._diff:
            result["diff"] = dict(before=before, after=after, before_header=result["file"], after_header=result["file"])
        return result


def _owned(shown):
    """The editor's settings, folded Section/Key, from the tool's show."""
    return set(_folded(setting["key"]) for page in shown["pages"] for setting in page["settings"])


def main():
    module = AnsibleModule(
        argument_spec=dict(
            path=dict(type="path", required=True),
            settings=dict(type="dict", default={}),
            unset=dict(type="list", elements="str", default=[]),
            other_settings=dict(type="dict", default={}),
            other_unset=dict(type="list", elements="str", default=[]),
            apps=dict(type="list", elements="dict", default=[], options=dict(
                name=dict(type="str", required=True),
                code=dict(type="str", default=""),
                keys=dict(type="str", default="%FO", no_log=False),
                action=dict(type="str", default="prompt", choices=["prompt", "profile", "caller"]),
                state=dict(type="str", default="present", choices=["present", "absent"]),
            )),
            apps_exclusive=dict(type="bool", default=False),
            create=dict(type="bool", default=False),
            executable=dict(type="path"),
            backup=dict(type="bool", default=False),
        ),
        supports_check_mode=True,
    )
    module.exit_json(**_Settings(module).run())


if __name__ == "__main__":
    main()
