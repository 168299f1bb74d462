#!/usr/bin/env python3
"""Makes Quorvane's Windows installer with wixl: the two programs and the PDF worker, every DLL they load that is not
the system's (found by their import tables), Qt's platform and style plugins, the icon, the
licences, a Start-menu shortcut and "Open with" for the document types. Its summary information
names it: Title "Quorvane".

usage: make_msi.py --out MSI --version V --stage DIR --program EXE... --dll-dir DIR...
                   --plugins DIR --icon ICO --licences DIR --objdump OBJDUMP
"""
import argparse
import os
import re
import shutil
import subprocess
import uuid

# One namespace for the components' GUIDs: the same component keeps its GUID from one build to the
# next, as Windows Installer requires.
NAMESPACE = uuid.UUID("9d28482c-2daf-4dda-b233-9eead3649525")
UPGRADE_CODE = "c5be4a9d-78ed-456c-9ff3-0fef5aaa22a7"
PLUGINS = ["platforms/qwindows.dll", "styles/qwindowsvistastyle.dll"]
# The types whose "Open with" lists the window: what it reads.
DOCUMENT_TYPES = [".doc", ".dot", ".xls", ".xlt", ".ppt", ".pot", ".msi", ".docx", ".docm", ".dotx", ".xlsx",
                  ".xlsm", ".xltx", ".pptx", ".pptm", ".potx", ".odt", ".ods", ".odp", ".odg", ".fodt", ".fods",
                  ".fodp", ".fodg", ".pdf"]


def imports(objdump, path):
    output = subprocess.run([objdump, "-p", path], check=True, capture_output=True, text=True).stdout
    return re.findall(r"DLL Name: (\S+)", output)


def stage_dlls(objdump, binaries, dll_dirs, stage):
    """Copies every DLL the binaries load, and the DLLs those load, from dll_dirs; the system's own
    DLLs are found in none of them and stay out."""
    wanted, seen = list(binaries), set()
    while wanted:
        for name in imports(objdump, wanted.pop()):
            if name.lower() in seen:
                continue
            seen.add(name.lower())
            for folder in dll_dirs:
                source = os.path.join(folder, name)
                if os.path.exists(source):
                    shutil.copy2(source, os.path.join(stage, name))
                    wanted.append(source)
                    break


def component(path, key_path=True):
    guid = uuid.uuid5(NAMESPACE, path.replace("\\", "/"))
    ident = "c" + guid.hex[:16]
    file_id = "f" + guid.hex[:16]
    return (f'<Component Id="{ident}" Guid="{guid}" Win64="yes">'
            f'<File Id="{file_id}" Source="{path}" KeyPath="{"yes" if key_path else "no"}"/></Component>'), ident, file_id


def set_title(msi, title):
    """Gives the summary information the title `title`: wixl and msibuild write "Installation
    Database" there. The stream keeps its size (olefile rewrites streams in place): the new title is
    written over the old one's bytes, its end marked by a zero and the rest zeros too."""
    import olefile
    import struct
    with olefile.OleFileIO(msi, write_mode=True) as package:
        stream = "\x05SummaryInformation"
        data = bytearray(package.openstream(stream).read())
        section = struct.unpack_from("<I", data, 44)[0]
        count = struct.unpack_from("<I", data, section + 4)[0]
        for i in range(count):
            pid, offset = struct.unpack_from("<II", data, section + 8 + 8 * i)
            if pid != 2:  # PIDSI_TITLE
                continue
            kind, length = struct.unpack_from("<II", data, section + offset)
            encoded = title.encode("cp1252") + b"\0"
            if kind != 30 or length < len(encoded):  # VT_LPSTR, with room for the title
                raise SystemExit("the installer's title cannot be set")
            start = section + offset + 8
            data[start:start + length] = encoded + b"\0" * (length - len(encoded))
            package.write_stream(stream, bytes(data))
            return
    raise SystemExit("the installer has no title to set")


def write_licences(licences_dir, out):
    with open(out, "w", encoding="utf-8") as text:
        text.write("Quorvane for Windows carries these libraries, each under its own licence, as Debian's\n"
                   "source packages they were built from record them.\n")
        for package in sorted(os.listdir(licences_dir)):
            copyright_file = os.path.join(licences_dir, package, "debian", "copyright")
            if os.path.isfile(copyright_file):
                text.write("\n" + "=" * 78 + "\n" + package + "\n" + "=" * 78 + "\n")
                with open(copyright_file, encoding="utf-8", errors="replace") as source:
                    text.write(source.read())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--stage", required=True)
    parser.add_argument("--program", action="append", required=True)
    parser.add_argument("--dll-dir", action="append", required=True)
    parser.add_argument("--plugins", required=True)
    parser.add_argument("--icon", required=True)
    parser.add_argument("--licences", required=True)
    parser.add_argument("--objdump", required=True)
    args = parser.parse_args()
    args.out = os.path.abspath(args.out)

    shutil.rmtree(args.stage, ignore_errors=True)
    os.makedirs(args.stage)
    binaries = []
    for program in args.program:
        binaries.append(shutil.copy2(program, args.stage))
    for plugin in PLUGINS:
        os.makedirs(os.path.join(args.stage, os.path.dirname(plugin)), exist_ok=True)
        binaries.append(shutil.copy2(os.path.join(args.plugins, plugin), os.path.join(args.stage, plugin)))
    stage_dlls(args.objdump, binaries, args.dll_dir, args.stage)
    shutil.copy2(args.icon, os.path.join(args.stage, "quorvane.ico"))
    write_licences(args.licences, os.path.join(args.stage, "licences.txt"))

    os.chdir(args.stage)
    top = [name for name in sorted(os.listdir(".")) if os.path.isfile(name) and not name.endswith(".wxs")]
    main_component, main_id, window_file = component("quorvane.exe")
    components = [main_component] + [component(name)[0] for name in top if name != "quorvane.exe"]
    refs = [main_id] + [component(name)[1] for name in top if name != "quorvane.exe"]
    folders = ""
    for folder in sorted({os.path.dirname(plugin) for plugin in PLUGINS}):
        inner = []
        for plugin in PLUGINS:
            if os.path.dirname(plugin) == folder:
                xml, ident, _ = component(plugin)
                inner.append(xml)
                refs.append(ident)
        folders += f'<Directory Id="d{folder}" Name="{folder}">{"".join(inner)}</Directory>'
    open_with = "".join(
        f'<RegistryValue Root="HKLM" Key="Software\\Classes\\{ext}\\OpenWithList\\quorvane.exe" Value="" Type="string"/>'
        f'<RegistryValue Root="HKLM" Key="Software\\Classes\\Applications\\quorvane.exe\\SupportedTypes" Name="{ext}" Value="" Type="string"/>'
        for ext in DOCUMENT_TYPES)
    command = '&quot;[INSTALLDIR]quorvane.exe&quot; &quot;%1&quot;'
    wxs = f"""<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="*" Name="Quorvane" Language="1033" Version="{args.version}" Manufacturer="The Quorvane developers"
           UpgradeCode="{UPGRADE_CODE}">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine"
             Description="Quorvane {args.version}" Comments="Renames office documents after their summary properties"
             Manufacturer="The Quorvane developers"/>
    <MajorUpgrade DowngradeErrorMessage="A newer Quorvane is installed already."/>
    <Media Id="1" Cabinet="quorvane.cab" EmbedCab="yes"/>
    <Icon Id="quorvane.ico" SourceFile="quorvane.ico"/>
    <Property Id="ARPPRODUCTICON" Value="quorvane.ico"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="ProgramFiles64Folder">
        <Directory Id="INSTALLDIR" Name="Quorvane">{"".join(components)}{folders}</Directory>
      </Directory>
      <Directory Id="ProgramMenuFolder">
        <Component Id="StartMenu" Guid="{uuid.uuid5(NAMESPACE, 'start menu')}" Win64="yes">
          <Shortcut Id="WindowShortcut" Name="Quorvane" Description="Renames documents after their properties"
                    Target="[INSTALLDIR]quorvane.exe" WorkingDirectory="INSTALLDIR" Icon="quorvane.ico"/>
          <RegistryValue Root="HKLM" Key="Software\\Quorvane" Name="StartMenu" Type="integer" Value="1" KeyPath="yes"/>
        </Component>
        <Component Id="OpenWith" Guid="{uuid.uuid5(NAMESPACE, 'open with')}" Win64="yes">
          <RegistryValue Root="HKLM" Key="Software\\Classes\\Applications\\quorvane.exe" Name="FriendlyAppName"
                         Value="Quorvane" Type="string" KeyPath="yes"/>
          <RegistryValue Root="HKLM" Key="Software\\Classes\\Applications\\quorvane.exe\\shell\\open\\command"
                         Value="{command}" Type="string"/>
          {open_with}
        </Component>
      </Directory>
    </Directory>
    <Feature Id="Quorvane" Level="1">
      {"".join(f'<ComponentRef Id="{ref}"/>' for ref in refs)}
      <ComponentRef Id="StartMenu"/>
      <ComponentRef Id="OpenWith"/>
    </Feature>
  </Product>
</Wix>
"""
    with open("quorvane.wxs", "w", encoding="utf-8") as out:
        out.write(wxs)
    subprocess.run(["wixl", "--arch", "x64", "-o", args.out, "quorvane.wxs"], check=True)
    set_title(args.out, "Quorvane")


if __name__ == "__main__":
    main()
