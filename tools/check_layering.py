#!/usr/bin/env python3
"""The layering of the sources, checked from their #include lines (tools/lint.sh runs it).

  - engine/ knows nothing of the game: it never includes game/ or app/.
  - game/ never includes app/, bench/ or tests/.
  - A service's internals (engine/<service>/internal/) are included only by that service, its tests
    (tests/engine/<service>/) and its benchmarks (bench/<service>/). Core's internals are the one
    exception inside the engine: the pooled storage of components comes from core, so every engine
    service may include engine/core/internal/; the game, the app and the tools may not.

`check_layering.py [ROOT]` checks the tree at ROOT (the repository by default); each fault is printed
as FILE:LINE: what is wrong, and the exit status is 1 when there is any.
"""
import os
import re
import sys

SCANNED = ("engine", "game", "app", "tests", "bench", "fuzz", "tools")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
INTERNAL = re.compile(r"^engine/([^/]+)/internal/")
FORBIDDEN = {
    "engine": ("game/", "app/"),
    "game": ("app/", "bench/", "tests/"),
}


def resolve(including, target, root):
    """The include's path from the root: as written when it names a top folder, else beside the file."""
    if target.split("/", 1)[0] in SCANNED:
        return target
    beside = os.path.normpath(os.path.join(os.path.dirname(including), target))
    return beside if os.path.exists(os.path.join(root, beside)) else target


def internal_allowed(including, service):
    if including.startswith("engine/%s/" % service):
        return True
    if service == "core" and including.startswith("engine/"):
        return True
    return including.startswith(("tests/engine/%s/" % service, "bench/%s/" % service))


def faults_of(relative, root):
    top = relative.split("/", 1)[0]
    with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        target = resolve(relative, m.group(1), root)
        for folder in FORBIDDEN.get(top, ()):
            if target.startswith(folder):
                yield "%s:%d: %s/ must not include %s (%s)" % (relative, number, top, folder, target)
        internal = INTERNAL.match(target)
        if internal and not internal_allowed(relative, internal.group(1)):
            service = internal.group(1)
            yield "%s:%d: %s is internal to engine/%s; include the service's public headers" % (
                relative, number, target, service)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    faults = []
    files = 0
    for top in SCANNED:
        for folder, dirs, names in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            for name in sorted(names):
                if name.endswith(SOURCE_SUFFIXES):
                    files += 1
                    faults += faults_of(os.path.relpath(os.path.join(folder, name), root), root)
    for fault in faults:
        print(fault)
    if faults:
        print("layering: %d includes cross a layer (see tools/check_layering.py)" % len(faults), file=sys.stderr)
        return 1
    print("layering: %d files, every include within its layer" % files)
    return 0


if __name__ == "__main__":
    sys.exit(main())
