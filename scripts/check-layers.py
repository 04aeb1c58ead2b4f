#!/usr/bin/python3
"""Checks the include graph against the layers of the program.

Every source file belongs to the folder (library) it sits in; an include of a header of another
folder is an arrow between the two. An arrow is allowed only towards a folder below: the layers
are listed in LAYERS from the ground up, each with the folders it uses directly, and a folder may
use what those use in turn. Besides:
  - a header in a folder's internal/ is seen only by that folder and its tests;
  - a PRIVATE use (xml/ over platform/files) is allowed in sources, never in public headers;
  - tests/, bench/ and fuzz/ of a folder use what the folder uses and the folder itself, directly
    or through the tests' helpers they include, except for the few tests listed in CROSSINGS.
Prints every arrow that goes the wrong way and exits 1 if there is one. --graph prints the folder
graph (who includes whom) instead.
"""
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# folder: the folders it uses directly. A folder of the list is a library; a file belongs to the
# longest folder of the list that holds it.
LAYERS = {
    "platform/files": [],
    "xml": [],
    "model/types": [],
    "platform/win32": ["platform/files"],
    "platform/faults": ["platform/win32"],
    "platform/gdi": ["platform/win32"],
    "platform/gdiplus": ["platform/gdi"],
    "platform/vfw": ["platform/win32"],
    "platform/ui": ["platform/gdi", "platform/win32"],
    "platform/htmlhelp": ["platform/ui"],
    "platform/aehost": ["platform/win32"],
    "core": ["xml", "model/types", "platform/win32", "platform/faults"],
    "image": ["core", "platform/files", "platform/gdi", "platform/gdiplus", "platform/vfw"],
    "compositor": ["image"],
    "interchange": ["core", "model/types"],
    "model": ["compositor", "interchange"],
    "tracking": ["model"],
    "widgets": ["platform/ui", "platform/gdi", "model/types"],
    "gridset": ["widgets"],
    "trackline": ["widgets"],
    "app": ["tracking", "gridset", "trackline", "platform/htmlhelp"],
    "aeplugin": ["interchange", "core", "platform/aehost"],
}

# Uses that a folder's sources may make but its headers may not pass on.
PRIVATE = {
    "xml": ["platform/files"],
}

# The outside folders whose files are checked, each as the folder it tests.
MIRRORS = ["tests", "bench", "fuzz", "demo"]

# Tests that check a floor through the floors above it, on purpose: (folder of tests, folder used).
CROSSINGS = {
    # The replacement rule is checked through every writer that follows it.
    ("tests/platform/files", "xml"),
    ("tests/platform/files", "platform/win32"),
    ("tests/platform/files", "image"),
    # Posting to the main window from the threads of core, served by the window layer's loop.
    ("tests/platform/ui", "core"),
    # AVI files compared with the frames through the image library's reference readers.
    ("tests/platform/vfw", "image"),
    # A project saved by the model, read by the plug-in.
    ("tests/aeplugin", "model"),
    # The simulated host sizes footage from its frame file with the image library's reader.
    ("tests/aeplugin", "image"),
    # The widgets shown with the application's own pictures.
    ("demo/widgets", "app"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = (".h", ".cpp", ".cpp.in")


def folder_of(path):
    """The library a repository path belongs to, or None."""
    best = None
    for folder in LAYERS:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def closure():
    """Every folder each folder may use, directly or through another."""
    reach = {}

    def visit(folder, trail):
        if folder in reach:
            return reach[folder]
        if folder in trail:
            sys.exit(f"check-layers: the layers loop through {folder}")
        used = set()
        for below in LAYERS[folder] + PRIVATE.get(folder, []):
            used.add(below)
            used |= visit(below, trail | {folder})
        reach[folder] = used
        return used

    for folder in LAYERS:
        visit(folder, frozenset())
    return reach


def sources():
    for top, dirs, files in os.walk(ROOT):
        rel_top = os.path.relpath(top, ROOT)
        dirs[:] = [d for d in dirs if not d.startswith(".") and not d.startswith("build")]
        if rel_top == ".":
            continue
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(rel_top, name).replace(os.sep, "/")


def includes(path):
    with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as text:
        return INCLUDE.findall(text.read())


def owner(path):
    """(folder, mirror): the library a file belongs to or tests, and the mirror it sits in."""
    head = path.split("/", 1)[0]
    if head in MIRRORS:
        return folder_of(path.split("/", 1)[1]), head
    return folder_of(path), None


def internal_of(header):
    """The folder whose internal/ holds the header, or None."""
    match = re.match(r"(.*?)/internal/", header)
    return match.group(1) if match else None


def is_helper(header):
    return header.split("/", 1)[0] in MIRRORS


def library_uses(path, seen=None):
    """(library header, through) for every library header a file reaches, directly or through
    the tests' helpers it includes; `through` names the helper, or is None."""
    seen = set() if seen is None else seen
    for header in includes(path):
        if not is_helper(header):
            yield header, None
        elif header not in seen and os.path.exists(os.path.join(ROOT, header)):
            seen.add(header)
            for used, _ in library_uses(header, seen):
                yield used, header


def crossing(path, target):
    return any(path.startswith(prefix + "/") and target == used for prefix, used in CROSSINGS)


def wrong_arrows(reach):
    wrong = []
    for path in sources():
        folder, mirror = owner(path)
        if folder is None:
            continue
        if mirror is None and any(is_helper(header) for header in includes(path)):
            wrong.append(f"{path}: a library includes a test's helper")
        is_header = path.endswith(".h") and mirror is None
        for header, through in library_uses(path):
            via = f" through {through}" if through else ""
            hidden = internal_of(header)
            # A sub-library's internal/ (app/resources/internal/) is its own files' too.
            if hidden is not None and hidden != folder and not path.startswith(hidden + "/"):
                wrong.append(f"{path}: {header} is internal to {hidden}/{via}")
                continue
            target = folder_of(header)
            if target is None or target == folder or crossing(path, target):
                continue
            if target not in reach[folder]:
                wrong.append(f"{path}: {folder}/ -> {target}/ ({header}{via})")
            elif is_header and target in PRIVATE.get(folder, []):
                wrong.append(f"{path}: a header of {folder}/ passes on its private use of {target}/")
    return wrong


def graph():
    arrows = defaultdict(set)
    for path in sources():
        folder, mirror = owner(path)
        if folder is None or mirror is not None:
            continue
        for header in includes(path):
            target = folder_of(header)
            if target is not None and target != folder:
                arrows[folder].add(target)
    for folder in LAYERS:
        print(f"{folder}: {' '.join(sorted(arrows[folder])) or '-'}")


def main():
    if "--graph" in sys.argv[1:]:
        graph()
        return 0
    wrong = wrong_arrows(closure())
    for line in wrong:
        print(line)
    if wrong:
        print(f"check-layers: {len(wrong)} include(s) go the wrong way", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
