#!/usr/bin/env python3
"""make_content.py --check against planted edits: in a copy of the generators and of content/, the
check passes as they stand and fails, naming the file, once a generated file is edited by hand (a
level layout, the main scene) or a generated file is missing."""
import os
import shutil
import subprocess
import sys
import tempfile

SOURCE = sys.argv[1]


def check(root):
    script = os.path.join(root, "tools", "content", "make_content.py")
    return subprocess.run([sys.executable, script, "--check"], capture_output=True, text=True)


def planted(root, rel, edit):
    path = os.path.join(root, "content", rel)
    with open(path) as f:
        text = f.read()
    with open(path, "w") as f:
        f.write(edit(text))


# (what is planted, the file the check must name)
CASES = [
    ("a level's name edited", "levels/level01.json", lambda t: t.replace('"name"', '"nmae"', 1)),
    ("a label of the main scene edited", "scenes/main.json", lambda t: t.replace('"PLAY"', '"PLAY!"', 1)),
    ("a trailing space", "scenes/interface_clips.json", lambda t: t + " "),
    ("a generated file deleted", "levels/level01.json", None),
]

failures = []
with tempfile.TemporaryDirectory() as tmp:
    shutil.copytree(os.path.join(SOURCE, "tools", "content"), os.path.join(tmp, "tools", "content"),
                    ignore=shutil.ignore_patterns("__pycache__"))
    pristine = os.path.join(tmp, "pristine")
    shutil.copytree(os.path.join(SOURCE, "content"), pristine)
    root = tmp
    content = os.path.join(root, "content")
    shutil.copytree(pristine, content)
    clean = check(root)
    if clean.returncode != 0:
        failures.append("content as generated: exit %d\n%s" % (clean.returncode, clean.stdout))
    for what, rel, edit in CASES:
        shutil.rmtree(content)
        shutil.copytree(pristine, content)
        if edit:
            planted(root, rel, edit)
        else:
            os.remove(os.path.join(content, rel))
        result = check(root)
        if result.returncode == 0 or "content/" + rel not in result.stdout:
            failures.append("%s (%s): exit %d\n%s" % (what, rel, result.returncode, result.stdout))

for f in failures:
    print("FAIL:", f)
print("%d of %d cases as expected" % (len(CASES) + 1 - len(failures), len(CASES) + 1))
sys.exit(1 if failures else 0)
