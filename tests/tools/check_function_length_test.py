#!/usr/bin/env python3
"""The function-length check against planted sources: each case is one file whose body is `N` lines
long (the lines after its opening brace, up to its closing one); the check must name the long functions, with their
names, and leave alone what is no function (an if, a class, a namespace, an initialiser) or is only
long because of braces inside comments and literals. Then the real sources pass as they are and fail
once a game function grows past the limit."""
import os
import shutil
import subprocess
import sys
import tempfile

CHECK, SOURCE = sys.argv[1], sys.argv[2]
LIMIT = 80


def lines(n, inner="    x += 1;"):
    """n - 1 lines of statements: with the closing brace's line, a body n lines long."""
    return "\n".join([inner] * (n - 1))


# (what the file holds, the name the check must report, or None when it must pass)
CASES = [
    ("void Long() {\n%s\n}\n" % lines(81), "Long"),
    ("void AtTheLimit() {\n%s\n}\n" % lines(80), None),
    ("int Content::Index(State& st) const noexcept {\n%s\n}\n" % lines(90), "Content::Index"),
    ("auto Make() -> std::vector<int> {\n%s\n}\n" % lines(85), "Make"),
    ("Widget::Widget(int a) : a_(a), b_{a} {\n%s\n}\n" % lines(85), "Widget::Widget"),
    ("Widget::Widget(int a) : a_(a), b_(a) {\n%s\n}\n" % lines(85), "Widget::Widget"),
    ("struct S {\n    void Method() override {\n%s\n    }\n};\n" % lines(85), "Method"),
    ("SKY_REGISTER_COMPONENT(BunkerController) {\n%s\n}\n" % lines(85, "    r.Field(\"x\", &X::x);"),
     "SKY_REGISTER_COMPONENT"),
    ("void Short() {\n    auto f = [&](int v) {\n%s\n    };\n}\n" % lines(85), "lambda in Short"),
    ("void Short() {\n    run([this] {\n%s\n    });\n}\n" % lines(85), "lambda in Short"),
    # No function: control blocks, types, namespaces and initialisers, however long.
    ("void F() {\n    if (x) {\n%s\n    }\n}\n" % lines(60), None),
    ("namespace game {\n%s\n}\n" % lines(200, "int x;"), None),
    ("class Big {\n%s\n};\n" % lines(200, "    int x;"), None),
    ("enum class E : int {\n%s\n};\n" % lines(200, "    A,"), None),
    ("const int table[] = {\n%s\n};\n" % lines(200, "    1,"), None),
    ("std::vector<int> v{\n%s\n};\n" % lines(200, "    1,"), None),
    # Braces that are not code do not open or close anything.
    ("void F() {\n    const char* s = \"}\";\n    char c = '}';\n    // }\n    /* } */\n%s\n}\n" % lines(78), "F"),
    ("void F() {\n    auto s = R\"(}\n}\n)\";\n    int n = 1'000;\n%s\n}\n" % lines(80), "F"),
    ("void F() {\n#define CLOSE }\n%s\n}\n" % lines(80), "F"),
    ("#define BODY {\nvoid F() {\n%s\n}\n" % lines(70), None),
]

failures = []
for number, (text, name) in enumerate(CASES):
    with tempfile.TemporaryDirectory() as root:
        path = os.path.join(root, "game", "hud", "Planted.cpp")
        os.makedirs(os.path.dirname(path))
        with open(path, "w") as f:
            f.write(text)
        result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        failed = result.returncode != 0
        if name is None and failed:
            failures.append("case %d: expected no fault, got\n%s" % (number, result.stdout))
        elif name is not None and (not failed or ": %s is " % name not in result.stdout or
                                   "game/hud/Planted.cpp:" not in result.stdout):
            failures.append("case %d: expected a fault naming %s, got exit %d\n%s%s" % (
                number, name, result.returncode, result.stdout, result.stderr))

# The real sources: clean as they stand, and not once a game function runs past the limit.
with tempfile.TemporaryDirectory() as root:
    for top in ("engine", "game", "app", "tools/render_demo"):
        shutil.copytree(os.path.join(SOURCE, top), os.path.join(root, top),
                        ignore=shutil.ignore_patterns("*.json", "*.png", "*.wav", "*.ogg", "data", "fixtures"))
    clean = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    if clean.returncode != 0:
        failures.append("the sources as they stand: exit %d\n%s" % (clean.returncode, clean.stdout))
    planted = os.path.join(root, "game", "state", "GameManager.cpp")
    with open(planted, "a") as f:
        f.write("\nvoid PlantedLongFunction() {\n%s\n}\n" % lines(LIMIT + 1))
    grown = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
    if grown.returncode == 0 or "game/state/GameManager.cpp:" not in grown.stdout or \
            "PlantedLongFunction is 81 lines" not in grown.stdout:
        failures.append("a game function of 81 lines passed:\n%s" % grown.stdout)

for f in failures:
    print(f)
print("function length check: %d of %d planted cases and the real sources as expected" % (
    len(CASES) - sum(f.startswith("case") for f in failures), len(CASES)))
sys.exit(1 if failures else 0)
