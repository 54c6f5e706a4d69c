"""The collection's modules run as Ansible runs them on a workstation (one
process, its arguments in a JSON file), against the built quorvane-settings,
on settings files in a temporary directory.

usage: ansible_modules_test.py COLLECTIONS_DIR QUORVANE_SETTINGS
(COLLECTIONS_DIR holds ansible_collections/quorvane/velmora)."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

COLLECTIONS = TOOL = None

ORIGINAL = (b"; ws01\r\n[Integration]\r\nAutoLoad=NO\r\n[PWWIN 6.0]\r\nCompareRite=C:\\CR.EXE\r\n"
            b"[AppTable]\r\nRETIRED=RT\r\nWORD=WD,%FO,CALLER\r\n")


class ModuleTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="quorvane-modules.")
        self.addCleanup(shutil.rmtree, self.dir)
        self.ini = self.write("VELMORAW.INI", ORIGINAL)

    def write(self, name, data):
        path = os.path.join(self.dir, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def read(self, path=None):
        with open(path or self.ini, "rb") as f:
            return f.read()

    def files(self):
        return sorted(name for name in os.listdir(self.dir) if name != "remote-tmp")

    def module(self, name, check=False, diff=False, env=None, **args):
        """The module's result (failed set when it failed), run with env added
        to the environment."""
        args.setdefault("path", self.ini)
        args["executable"] = TOOL
        args.update(_ansible_check_mode=check, _ansible_diff=diff, _ansible_keep_remote_files=False,
                    _ansible_remote_tmp=os.path.join(self.dir, "remote-tmp"))
        arguments = os.path.join(self.dir, "remote-tmp.args")
        with open(arguments, "w") as f:
            json.dump({"ANSIBLE_MODULE_ARGS": args}, f)
        environment = dict(os.environ, PYTHONPATH=COLLECTIONS, PYTHONDONTWRITEBYTECODE="1", **(env or {}))
        run = subprocess.run([sys.executable, "-m", "ansible_collections.quorvane.velmora.plugins.modules." + name,
                              arguments], capture_output=True, text=True, env=environment, cwd=self.dir)
        os.unlink(arguments)
        try:
            return json.loads(run.stdout)
        except ValueError:
            self.fail("%s gave no result (status %d): %s %s" % (name, run.returncode, run.stdout, run.stderr))

    def settings(self, **args):
        return self.module("settings", **args)

    def app_names(self, path=None):
        out = subprocess.run([TOOL, "--json", "-f", path or self.ini, "app", "list"], capture_output=True,
                             check=True, text=True).stdout
        return [entry["name"] for entry in json.loads(out)["appTable"]]

    def assertRefused(self, result, *words):
        self.assertTrue(result.get("failed"), result)
        for word in words:
            self.assertIn(word, result["msg"])


class SettingsRefusals(ModuleTest):
    def test_a_refused_task_names_its_key_and_leaves_the_file(self):
        cases = [
            (dict(settings={"PW Integration/FileNew": None}),
             'setting "PW Integration/FileNew" has no value (null)'),
            (dict(settings={"Integration/AutoLoad": ["YES"]}), 'setting "Integration/AutoLoad" is given a list'),
            (dict(settings={"Integration/AutoLoad": {"a": 1}}), 'setting "Integration/AutoLoad" is given a dict'),
            (dict(settings={"Integration/AutoLoad": "YES", "integration/AUTOLOAD": "NO"}),
             'setting "Integration/AutoLoad" and setting "integration/AUTOLOAD" name the same key'),
            (dict(apps=[{"name": "calc"}, {"name": "CALC", "state": "absent"}]),
             'apps entry "calc" and apps entry "CALC" name the same key'),
            (dict(settings={"AppTable/Calc": "CL"}, apps=[{"name": "calc"}]),
             'setting "AppTable/Calc" and apps entry "calc" name the same key'),
            (dict(apps=[{"name": "calc", "code": None}]), 'apps entry "calc" has no code (null)'),
            (dict(apps=[{"name": "calc", "keys": None}]), 'apps entry "calc" has no keys (null)'),
            (dict(apps=[{"name": "word"}, {"name": None}]), "apps entry 2 has no name"),
            # The tool's message about a line of the fragment names the task's key instead.
            (dict(settings={"Integration/AutoLoad": "YES", "Integration/Bogus": "1"}),
             'setting "Integration/Bogus": no setting Integration/Bogus'),
            (dict(settings={"Integration/AutoLoad": "maybe"}), "Integration/AutoLoad: maybe refused"),
            (dict(settings={"Integration/AutoLoad": "YES\n[Other]\nKey=1"}),
             'setting "Integration/AutoLoad" holds a line break'),
            (dict(settings={" Integration/AutoLoad": "YES"}), 'setting " Integration/AutoLoad" has blanks at an end'),
            (dict(settings={"AutoLoad": "YES"}), 'setting "AutoLoad" is not named Section/Key'),
            (dict(settings={"Integration/AutoLoad": "YES"}, unset=["integration/autoload"]),
             "Integration/AutoLoad is both set and removed"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                self.write("VELMORAW.INI", ORIGINAL)
                for check in (False, True):
                    result = self.settings(check=check, **args)
                    self.assertRefused(result, message)
                    self.assertNotIn("standard input", result["msg"])
                    self.assertEqual(self.read(), ORIGINAL)
                    self.assertEqual(self.files(), ["VELMORAW.INI"])

    def test_a_missing_file_fails_unless_created(self):
        missing = os.path.join(self.dir, "NEW.INI")
        self.assertRefused(self.settings(path=missing, settings={"Integration/AutoLoad": "YES"}),
                           missing + " does not exist; set create")
        self.assertRefused(self.settings(path=os.path.join(self.dir, "no-such-dir", "NEW.INI"), create=True),
                           "its directory does not exist")
        self.assertRefused(self.settings(path=missing, create=True, settings={"Integration/AutoLoad": "maybe"}),
                           "Integration/AutoLoad: maybe refused")
        self.assertEqual(self.files(), ["VELMORAW.INI"])


class SettingsWrites(ModuleTest):
    def test_a_second_run_changes_nothing(self):
        args = dict(settings={"Integration/AutoLoad": True, "Integration/OpenButtons": -1},
                    unset=["PWWIN 6.0/CompareRite"], apps=[{"name": "calc", "code": "CL", "action": "profile"},
                                                           {"name": "retired", "state": "absent"}])
        first = self.settings(**args)
        self.assertTrue(first["changed"], first)
        self.assertEqual(first["file"], self.ini)
        self.assertEqual(self.read(), b"; ws01\r\n[Integration]\r\nAutoLoad=YES\r\nOpenButtons=-1\r\n[PWWIN 6.0]\r\n"
                                      b"[AppTable]\r\nWORD=WD,%FO,CALLER\r\nCALC=CL,%FO,PROFILE\r\n")
        stamp = os.stat(self.ini)
        second = self.settings(**args)
        self.assertFalse(second["changed"], second)
        self.assertEqual((os.stat(self.ini).st_ino, os.stat(self.ini).st_mtime_ns), (stamp.st_ino, stamp.st_mtime_ns))

    def test_apps_exclusive_keeps_only_the_listed_entries(self):
        cases = [
            (dict(apps=[{"name": "calc", "code": "CL"}]), ["CALC"]),
            (dict(apps=[{"name": "word", "code": "WD", "action": "caller"}]), ["WORD"]),
            (dict(apps=[{"name": "Word"}, {"name": "retired", "state": "absent"}]), ["WORD"]),
            (dict(settings={"AppTable/retired": "RT"}), ["RETIRED"]),
            (dict(), []),
        ]
        for args, names in cases:
            with self.subTest(args=args):
                self.write("VELMORAW.INI", ORIGINAL)
                checked = self.settings(check=True, apps_exclusive=True, **args)
                self.assertTrue(checked["changed"], checked)
                self.assertEqual(self.read(), ORIGINAL)
                self.assertTrue(self.settings(apps_exclusive=True, **args)["changed"])
                self.assertEqual(self.app_names(), names)
                self.assertFalse(self.settings(apps_exclusive=True, **args)["changed"])
        # Without it the entries the task does not name stay.
        self.write("VELMORAW.INI", ORIGINAL)
        self.settings(apps=[{"name": "calc"}])
        self.assertEqual(self.app_names(), ["CALC", "RETIRED", "WORD"])

    def test_diff_shows_the_text_before_and_after(self):
        args = dict(settings={"Integration/AutoLoad": "YES"}, apps=[{"name": "retired", "state": "absent"}])
        checked = self.settings(check=True, diff=True, **args)
        self.assertEqual(self.read(), ORIGINAL)
        written = self.settings(diff=True, **args)
        for result in (checked, written):
            self.assertEqual(result["diff"], dict(before=ORIGINAL.decode(), after=self.read().decode(),
                                                  before_header=self.ini, after_header=self.ini))
        self.assertNotEqual(written["diff"]["before"], written["diff"]["after"])
        unchanged = self.settings(diff=True, **args)["diff"]
        self.assertEqual(unchanged["before"], unchanged["after"])
        self.assertNotIn("diff", self.settings(**args))

    def test_the_text_keeps_the_code_page(self):
        self.write("VELMORAW.INI", b"[Integration]\r\nAutoLoad=NO\r\n; caf\xe9 \x80 \x81\r\n")
        diff = self.settings(diff=True, settings={"Integration/AutoLoad": "YES"})["diff"]
        self.assertEqual(diff["after"], u"[Integration]\r\nAutoLoad=YES\r\n; caf\u00e9 \u20ac \ufffd\r\n")

    def test_create_makes_a_missing_file(self):
        missing = os.path.join(self.dir, "NEW.INI")
        args = dict(path=missing, create=True, settings={"Integration/AutoLoad": "YES"})
        expected = b"[Integration]\r\nAutoLoad=YES\r\n"
        checked = self.settings(check=True, diff=True, **args)
        self.assertTrue(checked["changed"])
        self.assertEqual(checked["diff"]["before"], "")
        self.assertEqual(checked["diff"]["after"], expected.decode())
        self.assertFalse(os.path.exists(missing))
        made = self.settings(diff=True, **args)
        self.assertTrue(made["changed"])
        self.assertEqual(made["diff"]["after"], expected.decode())
        self.assertEqual(self.read(missing), expected)
        self.assertFalse(self.settings(**args)["changed"])
        # Nothing to set still makes the file.
        empty = os.path.join(self.dir, "EMPTY.INI")
        self.assertTrue(self.settings(path=empty, create=True)["changed"])
        self.assertEqual(self.read(empty), b"")

    def test_a_name_without_a_directory_is_found_and_made_as_the_tool_finds_it(self):
        os.rename(self.ini, os.path.join(self.dir, "velmoraw.ini"))
        windir = dict(WINDIR=self.dir)
        found = self.settings(path="VELMORAW.INI", env=windir, create=True, settings={"Integration/AutoLoad": "YES"})
        self.assertEqual(found["file"], os.path.join(self.dir, "velmoraw.ini"))
        self.assertIn(b"AutoLoad=YES", self.read(found["file"]))
        made = self.settings(path="OTHER.INI", env=windir, create=True, settings={"Integration/AutoLoad": "YES"})
        self.assertEqual(made["file"], os.path.join(self.dir, "OTHER.INI"))
        self.assertEqual(self.files(), ["OTHER.INI", "velmoraw.ini"])


class OtherSettings(ModuleTest):
    """Keys the editor does not own, in options of their own."""

    def test_are_written_beside_the_settings_and_read_back(self):
        args = dict(settings={"Integration/AutoLoad": "YES"},
                    other_settings={"Velmora/Server": "dms01", "PWWIN 6.0/Extra": u"caf\u00e9"})
        checked = self.settings(check=True, diff=True, **args)
        self.assertTrue(checked["changed"], checked)
        self.assertEqual(self.read(), ORIGINAL)
        expected = (b"; ws01\r\n[Integration]\r\nAutoLoad=YES\r\n[PWWIN 6.0]\r\nCompareRite=C:\\CR.EXE\r\nExtra=caf\xe9\r\n"
                    b"[AppTable]\r\nRETIRED=RT\r\nWORD=WD,%FO,CALLER\r\n[Velmora]\r\nServer=dms01\r\n")
        self.assertEqual(checked["diff"]["after"], expected.decode("cp1252"))
        self.assertTrue(self.settings(**args)["changed"])
        self.assertEqual(self.read(), expected)
        stamp = os.stat(self.ini).st_mtime_ns
        self.assertFalse(self.settings(**args)["changed"])
        self.assertEqual(os.stat(self.ini).st_mtime_ns, stamp)
        info = self.module("settings_info")
        self.assertEqual(info["other_settings"], {"Velmora/Server": "dms01", "PWWIN 6.0/Extra": u"caf\u00e9"})
        removed = self.settings(other_unset=["velmora/server", "PWWIN 6.0/Extra"])
        self.assertTrue(removed["changed"], removed)
        self.assertEqual(self.module("settings_info")["other_settings"], {})

    def test_each_option_holds_only_its_own_kind(self):
        cases = [
            (dict(other_settings={"Integration/AutoLoad": "YES"}), 'other_settings "Integration/AutoLoad" is the editor\'s own'),
            (dict(other_settings={"apptable/calc": "CL"}), 'other_settings "apptable/calc" is the editor\'s own'),
            (dict(other_unset=["MS Word/SaveNormal"]), 'other_unset "MS Word/SaveNormal" is the editor\'s own'),
            (dict(settings={"Integration/AutoLaod": "YES"}, other_settings={"Velmora/Server": "dms01"}),
             'setting "Integration/AutoLaod" is no setting the editor edits'),
            (dict(unset=["Velmora/Old"], other_settings={"Velmora/Server": "dms01"}),
             'unset "Velmora/Old" is no setting the editor edits'),
            (dict(other_settings={"Velmora/Server": None}), 'other_settings "Velmora/Server" has no value (null)'),
            (dict(other_settings={"Velmora/Server": u"\u2713"}),
             'other_settings "Velmora/Server": Velmora/Server: \u2713 refused; it holds a character'),
            (dict(other_settings={"Velmora/Server": "a"}, other_unset=["VELMORA/SERVER"]), "name the same key"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                for check in (False, True):
                    self.assertRefused(self.settings(check=check, **args), message)
                    self.assertEqual(self.read(), ORIGINAL)
        # The same keys through create, on a file that is not there yet.
        missing = os.path.join(self.dir, "NEW.INI")
        self.assertRefused(self.settings(path=missing, create=True, other_settings={"Integration/AutoLoad": "YES"}),
                           "is the editor's own")
        self.assertFalse(os.path.exists(missing))

    def test_create_makes_the_file_with_them(self):
        missing = os.path.join(self.dir, "NEW.INI")
        args = dict(path=missing, create=True, other_settings={"Velmora/Server": "dms01"})
        checked = self.settings(check=True, diff=True, **args)
        self.assertEqual((checked["changed"], checked["diff"]["before"], checked["diff"]["after"]),
                         (True, "", "[Velmora]\r\nServer=dms01\r\n"))
        self.assertFalse(os.path.exists(missing))
        self.assertTrue(self.settings(**args)["changed"])
        self.assertEqual(self.read(missing), b"[Velmora]\r\nServer=dms01\r\n")
        self.assertFalse(self.settings(**args)["changed"])


class SettingsInfo(ModuleTest):
    FILE = (b"[Integration]\r\nAutoLoad=yes\r\nOpenButtons=0x7\r\nautoload=NO\r\n"
            b"[AppTable]\r\nword=wd,%fo,caller\r\nOLD=A,B,C,D\r\n")

    def test_reports_values_stored_text_apps_and_warnings_without_writing(self):
        self.write("VELMORAW.INI", self.FILE)
        stamp = os.stat(self.ini)
        for check in (False, True):
            info = self.module("settings_info", check=check)
            self.assertFalse(info["changed"])
            self.assertEqual(info["file"], self.ini)
            self.assertEqual(len(info["settings"]), 27)
            self.assertEqual(info["settings"]["Integration/OpenButtons"], "0")
            self.assertEqual(info["settings"]["Integration/NewButtons"], "-1")
            self.assertEqual(info["settings"]["MS Word/Header/Footer"], "NEITHER")
            self.assertEqual(info["stored"], {"Integration/AutoLoad": "yes", "Integration/OpenButtons": "0x7"})
            self.assertEqual(info["apps"], [dict(name="OLD", code="A", keys="B", action="prompt"),
                                            dict(name="WORD", code="WD", keys="%FO", action="caller")])
            self.assertEqual([(w["section"], w["key"]) for w in info["load_warnings"]],
                             [("Integration", "OpenButtons"), ("Integration", "autoload"), ("AppTable", "OLD")])
            self.assertEqual(info["other_settings"], {}, "a second copy of the editor's key is not another key")
            self.assertEqual(len(info["warnings"]), 3)
            self.assertTrue(info["warnings"][0].startswith("Integration/OpenButtons reads as the number 0"))
        self.assertEqual(self.read(), self.FILE)
        self.assertEqual(os.stat(self.ini).st_mtime_ns, stamp.st_mtime_ns)

    def test_a_clean_file_has_no_warnings_and_a_missing_one_fails(self):
        info = self.module("settings_info")
        self.assertEqual(info["load_warnings"], [])
        self.assertNotIn("warnings", info)
        self.assertEqual(info["stored"], {"Integration/AutoLoad": "NO", "PWWIN 6.0/CompareRite": "C:\\CR.EXE"})
        missing = os.path.join(self.dir, "NEW.INI")
        self.assertRefused(self.module("settings_info", path=missing), "NEW.INI")
        self.assertFalse(os.path.exists(missing))


def run_on_ansibles_python():
    """Goes on under the interpreter of ansible-core's own commands, which has
    the ansible packages the modules import; exits 77 (skipped) without them."""
    try:
        import ansible  # noqa: F401
        return
    except ImportError:
        pass
    galaxy = shutil.which("ansible-galaxy")
    words = []
    if galaxy:
        with open(galaxy) as f:
            words = f.readline()[2:].split()  # its #! line
    if words and words[0].endswith("/env"):
        words = [shutil.which(words[-1]) or words[-1]]
    if words and os.path.realpath(words[0]) != os.path.realpath(sys.executable):
        os.execv(words[0], words[:1] + sys.argv)
    print("SKIPPED: ansible-core is not installed (Debian package ansible-core)")
    sys.exit(77)


if __name__ == "__main__":
    run_on_ansibles_python()
    COLLECTIONS, TOOL = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
