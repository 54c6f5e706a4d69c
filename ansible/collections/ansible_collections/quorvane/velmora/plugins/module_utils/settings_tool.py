# -*- coding: utf-8 -*-
# Copyright: Quorvane maintainers
# GNU General Public License v3.0 or later (see https://www.gnu.org/licenses/gpl-3.0.txt)
# SPDX-License-Identifier: GPL-3.0-or-later

# How the modules of this collection talk to quorvane-settings. Every check
# and every write is the tool's; a module only turns its options into the
# tool's commands and the tool's JSON answers into a task result.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json

# The JSON forms this collection reads; the tool changes the number only when
# a reader of the old forms would misread the new ones.
JSON_FORMAT = 1

# The code page of the settings file.
FILE_ENCODING = "cp1252"


def file_text(data):
    """The bytes of a settings file as text, a byte the code page leaves
    undefined shown as U+FFFD, as the tool shows it."""
    return data.decode(FILE_ENCODING, "replace")


def read_file_text(path):
    with open(path, "rb") as f:
        return file_text(f.read())


class SettingsTool(object):
    """quorvane-settings on the managed host, always run with --json."""

    def __init__(self, module):
        self.module = module
        self.executable = module.params["executable"] or module.get_bin_path("quorvane-settings", required=True)

    def call(self, path, command, data=None, dry_run=False):
        """Runs command on the file path: (status, stdout, stderr, argv)."""
        args = [self.executable, "--json", "--file", path]
        if dry_run:
            args.append("--dry-run")
        args.extend(command)
        rc, out, err = self.module.run_command(args, data=data, binary_data=True)
        return rc, out, err, args

    def fail(self, call, explain=None):
        """Fails the task with the tool's message, passed through explain
        when it is given."""
        rc, out, err, args = call
        message = err.strip() or out.strip() or "quorvane-settings exited with status %d" % rc
        if explain:
            message = explain(message)
        self.module.fail_json(msg=message, rc=rc, stdout=out, stderr=err, cmd=args)

    def answer(self, call):
        """The JSON answer that a call printed."""
        rc, out, err, args = call
        try:
            answer = json.loads(out)
        except ValueError:
            self.module.fail_json(msg="quorvane-settings gave no JSON answer", rc=rc, stdout=out, stderr=err, cmd=args)
        found = answer.get("format") if isinstance(answer, dict) else None
        if found != JSON_FORMAT:
            self.module.fail_json(msg="quorvane-settings answers in JSON format %r; this module reads format %d"
                                  % (found, JSON_FORMAT), stdout=out, cmd=args)
        return answer

    def run(self, path, command, data=None, dry_run=False, accept=(0,), explain=None):
        """The tool's answer to command on the file path; a status outside
        accept fails the task."""
        call = self.call(path, command, data, dry_run)
        if call[0] not in accept:
            self.fail(call, explain)
        return self.answer(call)
