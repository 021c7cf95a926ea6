#!/usr/bin/env python3
"""Rewrites the generated part of content/: assets, themes, tables, templates and level layouts
(the main scene is tools/content/make_main_scene.py's).

`make_content.py --check` writes everything both scripts generate into a copy of content/ in a
temporary folder instead, and fails, naming each file, when the copy differs from content/: a
generated file edited by hand, or a generator changed without its output regenerated.
"""
import difflib
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))
GENERATORS = [os.path.join(HERE, "make_content.py"), os.path.join(HERE, "make_main_scene.py")]


def generate():
    import data
    import defense
    import economy
    import levels
    import structures
    import templates
    data.main()
    templates.main()
    structures.main()
    defense.main()
    economy.main()
    levels.main()


def differences(copy):
    """Files of the regenerated copy that differ from content/ or are missing there."""
    found = []
    for folder, _, names in os.walk(copy):
        for name in sorted(names):
            rel = os.path.relpath(os.path.join(folder, name), copy)
            if not os.path.exists(os.path.join(CONTENT, rel)):
                found.append((rel, "generated but not in content/"))
            elif not filecmp.cmp(os.path.join(copy, rel), os.path.join(CONTENT, rel), shallow=False):
                found.append((rel, "differs from what the generators write"))
    return sorted(found)


def show_diff(copy, rel, most=12):
    try:
        with open(os.path.join(CONTENT, rel)) as a, open(os.path.join(copy, rel)) as b:
            lines = list(difflib.unified_diff(a.readlines(), b.readlines(), "content/" + rel, "generated/" + rel))
    except UnicodeDecodeError:
        return
    for line in lines[:most]:
        sys.stdout.write("    " + line if line.endswith("\n") else "    " + line + "\n")
    if len(lines) > most:
        print("    ... (%d more lines)" % (len(lines) - most))


def check():
    with tempfile.TemporaryDirectory(prefix="skyraid-content-") as tmp:
        copy = os.path.join(tmp, "content")
        shutil.copytree(CONTENT, copy)
        env = dict(os.environ, SKYRAID_CONTENT_OUT=copy)
        for script in GENERATORS:
            run = subprocess.run([sys.executable, script], cwd=HERE, env=env, capture_output=True, text=True)
            if run.returncode != 0:
                print("make_content --check: %s failed:\n%s%s" % (os.path.basename(script), run.stdout, run.stderr))
                return 1
        found = differences(copy)
        for rel, why in found:
            print("content/%s: %s" % (rel, why))
            show_diff(copy, rel)
        if found:
            print("make_content --check: %d generated files are not what the generators write; change the "
                  "generators under tools/content/ and run them (never edit a generated file)" % len(found))
            return 1
        print("make_content --check: content/ is what the generators write")
        return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--check"]:
        sys.exit(check())
    if sys.argv[1:]:
        sys.exit("usage: make_content.py [--check]")
    generate()
