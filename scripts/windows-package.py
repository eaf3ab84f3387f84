"""The two files a Windows user downloads, from the program folder (the Windows build's
installed bin/), whose programs and libraries it strips first: the portable zip, with the
folder as its one top folder, and the list of files the installer puts in place and its
uninstaller removes again (files.nsh, for installer.nsi). Both in a fixed order with fixed
times (SOURCE_DATE_EPOCH), so that two builds of one commit give the same bytes.
    windows-package.py FOLDER ZIP TOP_FOLDER NSIS_INCLUDE STRIP
"""
import os
import subprocess
import sys
import time
import zipfile


def files_under(folder):
    found = []
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        for name in sorted(names):
            found.append(os.path.relpath(os.path.join(root, name), folder))
    return found


def write_zip(folder, files, path, top):
    epoch = int(os.environ.get("SOURCE_DATE_EPOCH", "315532800"))
    stamp = time.gmtime(max(epoch, 315532800))[:6]  # zip times start in 1980
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name in files:
            entry = zipfile.ZipInfo(f"{top}/{name.replace(os.sep, '/')}", date_time=stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o644 << 16
            entry.create_system = 0  # MS-DOS: no Unix owner or mode for Windows to misread
            with open(os.path.join(folder, name), "rb") as data:
                archive.writestr(entry, data.read())


def write_nsis(folder, files, path):
    def windows(name):
        return name.replace("/", "\\")

    # Every folder the files are in, and the folders those are in, deepest first.
    folders = set()
    for name in files:
        where = os.path.dirname(name)
        while where:
            folders.add(where)
            where = os.path.dirname(where)
    folders = sorted(folders, key=lambda where: (-where.count(os.sep), where))
    size = sum(os.path.getsize(os.path.join(folder, name)) for name in files)
    lines = [f"!define INSTALLED_KB {(size + 1023) // 1024}", "!macro InstallFiles"]
    current = None
    for name in files:
        where = os.path.dirname(name)
        if where != current:
            lines.append(f'    SetOutPath "$INSTDIR{chr(92) + windows(where) if where else ""}"')
            current = where
        lines.append(f'    File "{os.path.join(os.path.abspath(folder), name)}"')
    lines += ['    SetOutPath "$INSTDIR"', "!macroend", "!macro RemoveFiles"]
    lines += [f'    Delete "$INSTDIR\\{windows(name)}"' for name in files]
    lines += [f'    RMDir "$INSTDIR\\{windows(where)}"' for where in folders]
    lines.append("!macroend")
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def main():
    folder, zip_path, top, nsis, strip = sys.argv[1:6]
    files = files_under(folder)
    binaries = [os.path.join(folder, name) for name in files if name.endswith((".exe", ".com", ".dll"))]
    subprocess.run([strip, "--strip-unneeded"] + binaries, check=True)
    write_zip(folder, files, zip_path, top)
    write_nsis(folder, files, nsis)


if __name__ == "__main__":
    main()
