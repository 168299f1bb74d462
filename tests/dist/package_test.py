#!/usr/bin/env python3
"""Builds the Debian package from a build folder, unpacks it and checks what a user gets from it:
the files an installation must hold, runtime dependencies found by dpkg-shlibdeps, programs that run
from where the package puts them, and a desktop entry and metainfo that the desktop's own tools
accept (when those tools are installed)."""
import argparse
import glob
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

APP_ID = "org.quorvane.Quorvane"
INSTALLED_FILES = [
    "usr/bin/quorvane",
    "usr/bin/quorvane-cli",
    "usr/libexec/quorvane/quorvane-pdf-worker",
    f"usr/share/applications/{APP_ID}.desktop",
    f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
    f"usr/share/icons/hicolor/48x48/apps/{APP_ID}.png",
    f"usr/share/metainfo/{APP_ID}.metainfo.xml",
    "usr/share/man/man1/quorvane-cli.1",
]

PROGRAMS = ("usr/bin/quorvane", "usr/bin/quorvane-cli", "usr/libexec/quorvane/quorvane-pdf-worker")

args = None


def run(command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs)


def desktop_entry(path):
    """The keys of a desktop file's [Desktop Entry] group."""
    entry, in_group = {}, False
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                in_group = line == "[Desktop Entry]"
            elif in_group and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                entry[key] = value
    return entry


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="quorvane-package-")
        # The package and cpack's staging folder go to the temporary folder, not the build folder.
        run([args.cpack, "-G", "DEB", "--config", args.config, "-B", cls.work])
        debs = glob.glob(os.path.join(cls.work, "quorvane_*.deb"))
        assert len(debs) == 1, f"expected one quorvane_*.deb, found {debs}"
        cls.deb = debs[0]
        cls.root = os.path.join(cls.work, "root")
        run(["dpkg-deb", "-x", cls.deb, cls.root])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def control_field(self, name):
        return run(["dpkg-deb", "-f", self.deb, name]).stdout.strip()

    def test_holds_the_installed_files(self):
        for relative in INSTALLED_FILES:
            with self.subTest(file=relative):
                self.assertTrue(os.path.isfile(self.path(relative)), f"{relative} is not in the package")
        for program in PROGRAMS:
            self.assertTrue(os.access(self.path(program), os.X_OK), f"{program} is not executable")

    def test_control_fields(self):
        self.assertEqual(self.control_field("Package"), "quorvane")
        self.assertEqual(self.control_field("Version"), args.version)
        depends = self.control_field("Depends")
        # Found by dpkg-shlibdeps in the programs, not written by hand.
        for library in ("libc6", "libstdc++6", "libqt6widgets6"):
            self.assertIn(library, depends)

    def test_programs_find_their_libraries_and_point_nowhere_else(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                self.assertNotIn("not found", run(["ldd", self.path(program)]).stdout)
                # A run path into the build folder would load libraries that users do not have.
                dynamic = run(["readelf", "--dynamic", self.path(program)]).stdout
                self.assertNotIn("RPATH", dynamic)
                self.assertNotIn("RUNPATH", dynamic)

    def test_only_the_pdf_worker_loads_qpdf_and_poppler(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                libraries = run(["ldd", self.path(program)]).stdout
                worker = program.endswith("quorvane-pdf-worker")
                self.assertEqual("libqpdf" in libraries, worker)
                self.assertEqual("libpoppler" in libraries, worker)

    def test_packaged_cli_reads_a_sample_pdf_through_the_packaged_worker(self):
        result = subprocess.run([self.path("usr/bin/quorvane-cli"), "props", args.sample_pdf], capture_output=True,
                                text=True, env=dict(os.environ, TZ="UTC"), timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        line = json.loads(result.stdout)
        self.assertEqual(line["format"], "pdf", line)
        self.assertTrue(line["Title"], line)

    def test_packaged_cli_reads_a_sample_document(self):
        result = subprocess.run([self.path("usr/bin/quorvane-cli"), "props", args.sample], capture_output=True,
                                text=True, env=dict(os.environ, TZ="UTC"), timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        line = json.loads(result.stdout)
        self.assertEqual(line["path"], args.sample)
        self.assertTrue(line["qualifies"])
        self.assertEqual(line["PageCount"], 3)  # the sample's producer sets 3 pages
        self.assertEqual(line["Created"], "2004-03-05 14:07:32")

    def test_icon_bitmap_is_48_pixels_square(self):
        with open(self.path(f"usr/share/icons/hicolor/48x48/apps/{APP_ID}.png"), "rb") as f:
            header = f.read(24)
        self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(struct.unpack(">II", header[16:24]), (48, 48))

    def test_desktop_entry_starts_the_packaged_window(self):
        entry = desktop_entry(self.path(f"usr/share/applications/{APP_ID}.desktop"))
        self.assertEqual(entry["GenericName"], "Document Renamer")
        self.assertTrue(os.path.isfile(self.path("usr/bin/" + entry["Exec"].split()[0])))
        self.assertEqual(entry["Icon"], APP_ID)
        self.assertEqual(entry["Categories"], "Office;Utility;")
        mime_types = entry["MimeType"].split(";")
        for mime_type in ("application/msword", "application/vnd.ms-excel", "application/vnd.ms-powerpoint",
                          "application/x-msi"):
            self.assertIn(mime_type, mime_types)

    def test_metainfo_names_the_desktop_entry_and_this_version(self):
        component = ET.parse(self.path(f"usr/share/metainfo/{APP_ID}.metainfo.xml")).getroot()
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("launchable"), f"{APP_ID}.desktop")
        self.assertIn(args.version, [release.get("version") for release in component.iter("release")])

    def test_desktop_tools_accept_the_entry_and_metainfo(self):
        checks = [
            ("desktop-file-validate", f"usr/share/applications/{APP_ID}.desktop", []),
            ("appstreamcli", f"usr/share/metainfo/{APP_ID}.metainfo.xml", ["validate", "--no-net"]),
        ]
        for tool, relative, options in checks:
            with self.subTest(tool=tool):
                if not shutil.which(tool):
                    self.skipTest(f"{tool} is not installed (scripts/install-deps installs it)")
                result = subprocess.run([tool, *options, self.path(relative)], capture_output=True, text=True)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                # Hints are advice; errors and warnings are faults.
                self.assertNotRegex(result.stdout + result.stderr, r"(?m)(: error:|: warning:|^E:|^W:)")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--config", required=True, help="the build folder's CPackConfig.cmake")
    parser.add_argument("--version", required=True, help="the project's version, which the package must carry")
    parser.add_argument("--sample", required=True, help="a sample document")
    parser.add_argument("--sample-pdf", required=True, help="a sample PDF with a title")
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
