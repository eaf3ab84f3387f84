"""What Windows reads from a program's or a module's resources before running it, one fact a
line: the file type and version of its version resource, then from its manifest (the one a
process is created with) the Windows versions it supports, its DPI awareness and the level
it runs at. Nothing of the manifest when it has none.
    resources.py FILE
"""
import sys
import xml.etree.ElementTree as ElementTree

import pefile

FILE_TYPES = {1: "program", 2: "library"}
MANIFEST_ID = 1  # CREATEPROCESS_MANIFEST_RESOURCE_ID


def manifest_of(pe):
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id != pefile.RESOURCE_TYPE["RT_MANIFEST"]:
            continue
        for entry in kind.directory.entries:
            if entry.id == MANIFEST_ID:
                data = entry.directory.entries[0].data.struct
                return pe.get_data(data.OffsetToData, data.Size)
    return None


def main():
    pe = pefile.PE(sys.argv[1])
    fixed = pe.VS_FIXEDFILEINFO[0]
    print("type", FILE_TYPES.get(fixed.FileType, fixed.FileType))
    for info in pe.FileInfo[0]:
        for table in getattr(info, "StringTable", []):
            print("version", table.entries[b"FileVersion"].decode())
    manifest = manifest_of(pe)
    if manifest is None:
        return
    root = ElementTree.fromstring(manifest)
    for element in root.iter():
        tag = element.tag.split("}")[-1]
        if tag == "supportedOS":
            print("supports", element.get("Id"))
        elif tag in ("dpiAware", "dpiAwareness"):
            print(tag, element.text)
        elif tag == "requestedExecutionLevel":
            print("level", element.get("level"))


if __name__ == "__main__":
    main()
