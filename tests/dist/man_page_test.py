#!/usr/bin/env python3
"""The manual page of quorvane-cli formats without warnings and describes every command and option
that the program's sources accept: an option added to tools/ without a word in docs/quorvane-cli.1
fails here."""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import unittest

args = None

# Options and commands as the CLI's sources spell them: a string literal holding exactly one option
# ("--prefix", "-r"), and the names of the command table's entries (a line opening with {"name",).
OPTION_LITERAL = re.compile(r'"(--?[a-z][a-z0-9-]*)"')
COMMAND_LITERAL = re.compile(r'(?m)^\s*\{"([a-z][a-z-]*)",')
# Exit statuses as the sources write them: the entries of the exit-status type ("  Failed = 2,"),
# and any literal that slips past it: "kUsageStatus = 2;", "return 2;", "anyFailed ? 1 : 0;".
STATUS_LITERAL = re.compile(
    r"(?m)(?:^  [A-Z]\w* = |\b[kK]?\w*[sS]tatus = |\breturn |\? \d+ : |\? |value_or\()(\d+)\b[;), ]")


def unescaped(roff):
    """The page's text with roff's escapes for minus and hyphen undone."""
    return roff.replace("\\-", "-").replace("\\(hy", "-")


class ManPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(args.page, encoding="utf-8") as f:
            cls.page = unescaped(f.read())
        cls.sources = ""
        sources = glob.glob(os.path.join(args.tools, "*.cpp")) + [os.path.join(args.tools, "exit_status.h")]
        for source in sorted(sources):
            with open(source, encoding="utf-8") as f:
                cls.sources += f.read()

    def test_formats_without_warnings(self):
        if not shutil.which("groff"):
            self.skipTest("groff is not installed")
        result = subprocess.run(["groff", "-man", "-ww", "-z", args.page], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr, "")

    def test_describes_every_command(self):
        commands = set(COMMAND_LITERAL.findall(self.sources))
        self.assertTrue(commands, "no command found in the CLI's sources; update COMMAND_LITERAL")
        for command in sorted(commands):
            with self.subTest(command=command):
                self.assertTrue(re.search(rf"(?m)^\.SS {re.escape(command)}\b", self.page), f"no .SS {command}")

    def test_describes_every_option(self):
        options = set(OPTION_LITERAL.findall(self.sources)) - {"--"}
        self.assertTrue(options, "no option found in the CLI's sources; update OPTION_LITERAL")
        for option in sorted(options):
            with self.subTest(option=option):
                # Each option has its own tagged paragraph: ".TP" (or ".TQ" for a second name of the
                # same option) followed by the option in bold.
                self.assertTrue(re.search(rf"(?m)^\.T[PQ]\n\.BI? {re.escape(option)}\b", self.page),
                                f"no .TP for {option}")

    def test_describes_every_exit_status(self):
        statuses = set(STATUS_LITERAL.findall(self.sources))
        self.assertTrue(statuses, "no exit status found in the CLI's sources; update STATUS_LITERAL")
        for status in sorted(statuses):
            with self.subTest(status=status):
                section = self.page.partition("\n.SH EXIT STATUS\n")[2].partition("\n.SH ")[0]
                self.assertIn(f".TP\n.B {status}\n", section, f"no .TP for exit status {status}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--tools", required=True, help="the CLI's source folder")
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
