#!/usr/bin/python
# -*- coding: utf-8 -*-
# Copyright: Quorvane maintainers
# GNU General Public License v3.0 or later (see https://www.gnu.org/licenses/gpl-3.0.txt)
# SPDX-License-Identifier: GPL-3.0-or-later

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: settings_info
short_description: Report the Velmora integration settings of VELMORAW.INI
description:
  - Reads a Velmora settings file through the command-line tool C(quorvane-settings)
    and returns what the Quorvane editor would show of it, so that a playbook can check
    and report the settings of every workstation.
  - Returns every setting the editor edits with the value that applies, what the file
    itself holds, the application table, the file's other keys and the editor's load
    warnings, from one C(quorvane-settings show --any-key) and one C(check).
  - Never changes the file.
version_added: "0.1.0"
options:
  path:
    description:
      - The settings file, for example C(/srv/velmora/VELMORAW.INI); it must exist.
      - A name without a directory is looked for as C(quorvane-settings) looks for it, in
        the directory that C(WINDIR) names, or else in the current directory, taking a file
        whose name differs only in letter case when no file of exactly that name exists.
    type: path
    required: true
  executable:
    description:
      - The C(quorvane-settings) program to run; by default the one found on C(PATH).
    type: path
attributes:
  check_mode:
    support: full
    description: Reads the file the same way in check mode; it never writes.
  diff_mode:
    support: N/A
    description: Changes nothing, so has no change to show.
requirements:
  - C(quorvane-settings) on the managed host, with the host library it checks title
    templates against.
notes:
  - The C(quorvane-settings) manual page describes each setting and the JSON forms the
    module reads.
seealso:
  - module: quorvane.velmora.settings
author:
  - Quorvane maintainers (@quorvane)
"""

EXAMPLES = r"""
- name: Read the settings
  quorvane.velmora.settings_info:
    path: /srv/velmora/VELMORAW.INI
  register: velmora

- name: Every workstation loads Velmora at start and opens profiles from the calculator
  ansible.builtin.assert:
    that:
      - velmora.settings['Integration/AutoLoad'] == 'YES'
      - velmora.apps | selectattr('name', 'eq', 'CALC') | map(attribute='action') | list == ['profile']
      - velmora.load_warnings | length == 0

- name: Where the file leaves the template to the editor's default
  ansible.builtin.debug:
    msg: "{{ inventory_hostname }} uses the default profiled title"
  when: "'Integration/TitleProfiled' not in velmora.stored"

- name: Velmora's own server key
  ansible.builtin.debug:
    msg: "{{ velmora.other_settings['Velmora/Server'] | default('no server set') }}"
"""

RETURN = r"""
file:
  description: The settings file, as an absolute path, as the tool found it.
  returned: always
  type: str
  sample: /srv/velmora/VELMORAW.INI
settings:
  description: Every setting the editor edits, C(Section/Key), with the value that
    applies; the editor's default where the file lacks the key.
  returned: always
  type: dict
  sample: {"Integration/AutoLoad": "YES", "Integration/OpenButtons": "-1", "MS Word/Header/Footer": "FOOTER"}
stored:
  description: The settings of I(settings) that the file holds, with the text of the
    file's line as it stands (the first line where the key appears more than once).
  returned: always
  type: dict
  sample: {"Integration/AutoLoad": "yes"}
other_settings:
  description: Every other key of the file, C(Section/Key), that the editor does not own
    (outside its settings and the application table), with the value it reads as, in the
    form the I(other_settings) option of M(quorvane.velmora.settings) takes.
  returned: always
  type: dict
  sample: {"Velmora/Server": "dms01"}
  version_added: "0.1.0"
apps:
  description: The application table, sorted by name, in the form the I(apps) option
    of M(quorvane.velmora.settings) takes.
  returned: always
  type: list
  elements: dict
  contains:
    name:
      description: The calling application's name.
      type: str
      sample: CALC
    code:
      description: The application code.
      type: str
      sample: CL
    keys:
      description: The keystrokes that open its file dialog.
      type: str
      sample: "%FO"
    action:
      description: What Velmora does when a document is opened from it.
      type: str
      sample: profile
load_warnings:
  description: The editor's load warnings, each with section, key and what, as the
    editor would tell them on opening the file; each is also shown as a task warning.
    Places where a save changes the file although nobody edits anything, and lines
    that look like the editor's own but that it leaves alone.
  returned: always
  type: list
  elements: dict
  sample: [{"section": "Integration", "key": "AutoLoad", "what": "appears again; the editor uses the first, this line is left as it is"}]
"""

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.quorvane.velmora.plugins.module_utils.settings_tool import SettingsTool


def _app(entry):
    """An entry of the tool's table in the settings module's form."""
    return dict(name=entry["name"], code=entry["code"], keys=entry["keystrokes"], action=entry["action"].lower())


def main():
    module = AnsibleModule(
        argument_spec=dict(
            path=dict(type="path", required=True),
            executable=dict(type="path"),
        ),
        supports_check_mode=True,
    )
    tool = SettingsTool(module)
    shown = tool.run(module.params["path"], ["show", "--any-key"])
    path = shown["file"]

    settings = {}
    stored = {}
    for page in shown["pages"]:
        for setting in page["settings"]:
            settings[setting["key"]] = setting["value"]
            if setting["stored"] is not None:
                stored[setting["key"]] = setting["stored"]
    others = dict(("%s/%s" % (other["section"], other["key"]), other["value"]) for other in shown["otherKeys"])

    # Load warnings make check's status 1; they are the answer, not a failure.
    warnings = tool.run(path, ["check"], accept=(0, 1))["warnings"]
    for w in warnings:
        module.warn("%s/%s %s" % (w["section"], w["key"], w["what"]))

    module.exit_json(changed=False, file=path, settings=settings, stored=stored, other_settings=others,
                     apps=[_app(entry) for entry in shown["appTable"]], load_warnings=warnings)


if __name__ == "__main__":
    main()
