"""The bash completion of quorvane-settings as a user meets it: an interactive
bash on a terminal of its own, the completion sourced, each line typed with
Tab, and the line readline leaves read back (a key bound to print it), so that
what readline adds after a completion (a slash after a folder, a blank or
none) is seen as it is.

usage: completion_readline_test.py SOURCE_DIR QUORVANE_SETTINGS"""

import os
import pty
import re
import select
import shutil
import sys
import tempfile
import time
import unittest

SOURCE = TOOL = None

# Ctrl+X Ctrl+L prints the line between markers; Ctrl+A Ctrl+K empties it.
SHOW, CLEAR = "\x18\x0c", "\x01\x0b"
SETUP = r"""
PS1='$ '
bind 'set bell-style none'
bind 'set show-all-if-ambiguous off'
bind 'set enable-bracketed-paste off' 2>/dev/null
bind -x '"\C-x\C-l": printf "<<%s>>\n" "$READLINE_LINE"'
source "$QV_COMPLETION"
cd "$QV_DIR"
echo READY
"""


class Shell(object):
    def __init__(self, directory):
        env = dict(os.environ, TERM="dumb", INPUTRC="/dev/null", HOME=directory, QV_DIR=directory,
                   QV_COMPLETION=os.path.join(SOURCE, "completion", "quorvane-settings.bash"),
                   PATH=os.path.dirname(TOOL) + os.pathsep + os.environ.get("PATH", ""))
        env.pop("WINDIR", None)
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execve("/bin/bash", ["bash", "--norc", "--noprofile", "-i"], env)
        self.output = ""
        self.send(SETUP)
        self.expect("READY\r?\n")

    def send(self, text):
        os.write(self.fd, text.encode())

    def expect(self, pattern, timeout=10):
        deadline = time.monotonic() + timeout
        while True:
            found = re.search(pattern, self.output)
            if found:
                self.output = self.output[found.end():]
                return found
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("no %r in %r" % (pattern, self.output))
            if select.select([self.fd], [], [], left)[0]:
                try:
                    self.output += os.read(self.fd, 4096).decode(errors="replace")
                except OSError:
                    raise AssertionError("bash ended: %r" % self.output)

    def completed(self, typed):
        """The line after typing typed (Tab as \\t)."""
        self.send(typed + SHOW)
        line = self.expect(r"<<(.*?)>>\r?\n").group(1)
        self.send(CLEAR)
        return line

    def close(self):
        os.close(self.fd)
        os.waitpid(self.pid, 0)


class Completion(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="quorvane-completion.")
        os.mkdir(os.path.join(cls.dir, "folder"))
        for path in ("folder/VELMORAW.INI", "VELMORAW.INI"):
            with open(os.path.join(cls.dir, path), "wb") as f:
                f.write(b"[AppTable]\r\nWORD=WD,%FO,CALLER\r\nexcel=XL\r\n" if path == "VELMORAW.INI" else
                        b"[AppTable]\r\nCALC=CL\r\nWRITER=WR\r\n")
        cls.shell = Shell(cls.dir)

    @classmethod
    def tearDownClass(cls):
        cls.shell.close()
        shutil.rmtree(cls.dir)

    def test_lines_after_tab(self):
        cases = [
            # A folder gets a slash and no blank, a file a blank; --file=PATH as well.
            ("quorvane-settings --file fol\t", "quorvane-settings --file folder/"),
            ("quorvane-settings --file folder/VEL\t", "quorvane-settings --file folder/VELMORAW.INI "),
            ("quorvane-settings --file=fol\t", "quorvane-settings --file=folder/"),
            ("quorvane-settings apply fol\t", "quorvane-settings apply folder/"),
            # AppTable/ takes no blank; the names after it come from the file.
            ("quorvane-settings unset AppT\t", "quorvane-settings unset AppTable/"),
            ("quorvane-settings unset apptable/ex\t", "quorvane-settings unset AppTable/EXCEL "),
            ("quorvane-settings -f folder/VELMORAW.INI unset AppTable/wr\t",
             "quorvane-settings -f folder/VELMORAW.INI unset AppTable/WRITER "),
            ("quorvane-settings app remove w\t", "quorvane-settings app remove WORD "),
            ("quorvane-settings --file=folder/VELMORAW.INI app rename c\t",
             "quorvane-settings --file=folder/VELMORAW.INI app rename CALC "),
            # Keys and values in any letter case.
            ("quorvane-settings get integration/autol\t", "quorvane-settings get Integration/AutoLoad "),
            ("quorvane-settings set Integration/AutoLoad ye\t", "quorvane-settings set Integration/AutoLoad YES "),
            ('quorvane-settings set "ms word/header/footer" f\t', 'quorvane-settings set "ms word/header/footer" FOOTER '),
            ("quorvane-settings get pw\\ integration/filen\t", "quorvane-settings get PW\\ Integration/FileNew "),
            ("quorvane-settings app add calc --action PROF\t", "quorvane-settings app add calc --action profile "),
            ("quorvane-settings get integ\t", "quorvane-settings get Integration/"),
        ]
        for typed, line in cases:
            with self.subTest(typed=typed):
                self.assertEqual(self.shell.completed(typed), line)


if __name__ == "__main__":
    if not os.path.exists("/bin/bash"):
        print("SKIPPED: no /bin/bash")
        sys.exit(77)
    SOURCE, TOOL = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
