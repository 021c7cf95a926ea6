#!/usr/bin/env python3
"""The layering check against planted includes: each case is a small tree with one including file;
the check must fail on the includes that cross a layer and pass the rest. Then the real sources,
copied, pass as they are and fail once a game file includes an engine internal."""
import os
import shutil
import subprocess
import sys
import tempfile

CHECK, SOURCE = sys.argv[1], sys.argv[2]

HEADERS = ["engine/physics/internal/Grid.h", "engine/core/internal/Pool.h", "engine/render/internal/Gl.h",
           "engine/physics/Physics.h", "game/state/GameManager.h", "app/Play.h", "tests/support/Fixture.h",
           "bench/support/Counter.h"]

# (the including file, what it includes, whether the check must fail)
CASES = [
    ("game/hud/Planted.cpp", "engine/physics/internal/Grid.h", True),
    ("game/hud/Planted.cpp", "../../engine/physics/internal/Grid.h", True),
    ("game/hud/Planted.cpp", "engine/core/internal/Pool.h", True),
    ("app/Planted.cpp", "engine/render/internal/Gl.h", True),
    ("engine/render/Planted.cpp", "engine/physics/internal/Grid.h", True),
    ("tests/engine/render/Planted.cpp", "engine/physics/internal/Grid.h", True),
    ("bench/Planted.cpp", "engine/render/internal/Gl.h", True),
    ("engine/ui/Planted.cpp", "game/state/GameManager.h", True),
    ("engine/ui/Planted.h", "app/Play.h", True),
    ("game/hud/Planted.cpp", "app/Play.h", True),
    ("game/hud/Planted.cpp", "tests/support/Fixture.h", True),
    ("game/hud/Planted.cpp", "bench/support/Counter.h", True),
    ("engine/physics/Planted.cpp", "engine/physics/internal/Grid.h", False),
    ("engine/physics/internal/Planted.cpp", "Grid.h", False),
    ("engine/ui/Planted.cpp", "engine/core/internal/Pool.h", False),
    ("tests/engine/physics/Planted.cpp", "engine/physics/internal/Grid.h", False),
    ("bench/render/Planted.cpp", "engine/render/internal/Gl.h", False),
    ("game/hud/Planted.cpp", "engine/physics/Physics.h", False),
    ("tests/game/Planted.cpp", "app/Play.h", False),
]


def write(root, relative, text):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def run(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


failures = []
for including, target, should_fail in CASES:
    with tempfile.TemporaryDirectory() as root:
        for header in HEADERS:
            write(root, header, "#pragma once\n")
        write(root, including, '// planted\n#include "%s"\n' % target)
        result = run(root)
        failed = result.returncode != 0
        named = including + ":2:" in result.stdout
        if failed != should_fail or (should_fail and not named):
            failures.append("%s including %s: expected %s, got exit %d\n%s%s" % (
                including, target, "a fault naming the line" if should_fail else "no fault",
                result.returncode, result.stdout, result.stderr))

# The real sources: clean as they stand, and not once a game file reaches into the physics.
with tempfile.TemporaryDirectory() as root:
    for top in ("engine", "game", "app", "tests", "bench"):
        shutil.copytree(os.path.join(SOURCE, top), os.path.join(root, top),
                        ignore=shutil.ignore_patterns("*.json", "*.png", "*.wav", "*.ogg", "data", "fixtures"))
    clean = run(root)
    if clean.returncode != 0:
        failures.append("the sources as they stand: exit %d\n%s" % (clean.returncode, clean.stdout))
    internals = sorted(f for f in os.listdir(os.path.join(root, "engine/physics/internal")) if f.endswith(".h"))
    write(root, "game/hud/PlantedInclude.cpp", '#include "engine/physics/internal/%s"\n' % internals[0])
    planted = run(root)
    if planted.returncode == 0 or "game/hud/PlantedInclude.cpp:1:" not in planted.stdout:
        failures.append("a game file including engine/physics/internal/%s passed:\n%s" % (internals[0], planted.stdout))

for f in failures:
    print("FAIL:", f)
print("%d of %d layering cases as expected" % (len(CASES) + 2 - len(failures), len(CASES) + 2))
sys.exit(1 if failures else 0)
