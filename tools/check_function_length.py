#!/usr/bin/env python3
"""No function of the engine, the game or the app runs past 80 lines (tools/lint.sh runs it).

A function here is any body in braces that follows a parameter list: free functions, methods,
constructors (with or without an initialiser list), lambdas, and the bodies of registration macros
such as SKY_REGISTER_COMPONENT(Type) { ... }. The bodies of if, for, while, switch and catch are
not functions. A function's length is the number of lines after the line of its opening brace up to
and including the line of its closing brace (as clang-tidy's readability-function-size counts them);
a lambda counts towards the function around it as well as on its own.

The scan reads tokens, not a full parse: comments, string and character literals (raw strings too)
and preprocessor lines are skipped, so a brace inside one of them is never counted.

`check_function_length.py [ROOT] [--limit N]` checks engine/, game/, app/ and the renderer's demo
(tools/render_demo/) under ROOT (the repository by default); each fault is printed as FILE:LINE: the
function's name and its length, and the exit status is 1 when there is any.
"""
import argparse
import os
import re
import sys

SCANNED = ("engine", "game", "app", "tools/render_demo")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
LIMIT = 80

CONTROL = {"if", "for", "while", "switch", "catch", "constexpr"}
QUALIFIERS = {"const", "noexcept", "override", "final", "mutable", "volatile", "&", "&&", "try"}
TYPE_TOKENS = {"::", "<", ">", ",", "*", "&", "&&", "const", "volatile"}
IDENT = re.compile(r"[A-Za-z_]\w*")
PUNCT = ("->*", "::", "->", "&&", "||", "<<", ">>", "<=", ">=", "==", "!=", "++", "--", "+=", "-=", "*=",
         "/=", "%=", "&=", "|=", "^=")


def tokens(text):
    """(token, line) for every token outside comments, literals and preprocessor lines; a literal
    becomes the token "<lit>"."""
    out = []
    i, line, n = 0, 1, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
            at_line_start = True
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if c == "#" and at_line_start:
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    line += 1
                    i += 1
                i += 1
            continue
        at_line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(', text[i:i + 24])
        if raw:
            close = ")" + raw.group(1) + '"'
            end = text.find(close, i + raw.end())
            end = n if end < 0 else end + len(close)
            out.append(("<lit>", line))
            line += text.count("\n", i, end)
            i = end
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(("<lit>", line))
            i = j + 1
            continue
        if c.isdigit() or (c == "." and i + 1 < n and text[i + 1].isdigit()):
            j = i + 1
            while j < n and (text[j].isalnum() or text[j] in "._'" or
                             (text[j] in "+-" and text[j - 1] in "eEpP")):
                j += 1
            out.append(("<lit>", line))
            i = j
            continue
        m = IDENT.match(text, i)
        if m:
            out.append((m.group(0), line))
            i = m.end()
            continue
        for p in PUNCT:
            if text.startswith(p, i):
                out.append((p, line))
                i += len(p)
                break
        else:
            out.append((c, line))
            i += 1
    return out


def partners(toks):
    """The index of each bracket's partner, for (), [] and {}."""
    match = {}
    stacks = {"(": [], "[": [], "{": []}
    closers = {")": "(", "]": "[", "}": "{"}
    for k, (t, _) in enumerate(toks):
        if t in stacks:
            stacks[t].append(k)
        elif t in closers and stacks[closers[t]]:
            opener = stacks[closers[t]].pop()
            match[opener], match[k] = k, opener
    return match


def skip_qualifiers(toks, match, k):
    """From token k backwards, past the qualifiers between a parameter list and its body."""
    while k >= 0:
        t = toks[k][0]
        if t in QUALIFIERS:
            k -= 1
        elif t == ")" and k in match and match[k] > 0 and toks[match[k] - 1][0] == "noexcept":
            k = match[k] - 2
        else:
            return k
    return k


def skip_trailing_return(toks, k):
    """Past `-> Type` before a body, when there is one; else k unchanged."""
    j = k
    for _ in range(24):
        if j < 0:
            return k
        t = toks[j][0]
        if t == "->":
            return j - 1
        if not (IDENT.fullmatch(t) or t in TYPE_TOKENS):
            return k
        j -= 1
    return k


def name_before(toks, k):
    """The qualified name whose last token is at k (`Content::Index`, `~Frame`)."""
    parts = []
    while k >= 0 and IDENT.fullmatch(toks[k][0]):
        parts.append(toks[k][0])
        k -= 1
        if k >= 0 and toks[k][0] == "~":
            parts.append("~")
            k -= 1
        if k >= 1 and toks[k][0] == "::":
            parts.append("::")
            k -= 1
        else:
            break
    return "".join(reversed(parts)) or "?"


def function_name(toks, match, brace):
    """The name of the function whose body opens at `brace`, or None when it opens no function."""
    k = skip_qualifiers(toks, match, brace - 1)
    k = skip_qualifiers(toks, match, skip_trailing_return(toks, k))
    if k < 0:
        return None
    t = toks[k][0]
    if t == "}" and k in match:
        # A constructor whose initialiser list ends in braces: `: a_(x), b_{y} {`.
        opener = match[k]
        j = opener - 1
        while j >= 0 and (IDENT.fullmatch(toks[j][0]) or toks[j][0] == "::"):
            j -= 1
        if j < opener - 1 and j >= 0 and toks[j][0] in (":", ","):
            return constructor_name(toks, match, j)
        return None
    if t == "]" and k in match:
        return lambda_or_none(toks, match[k])
    if t != ")" or k not in match:
        return None
    opener = match[k]
    if opener == 0:
        return None
    before = toks[opener - 1][0]
    if before in CONTROL:
        return None
    if before == "]" and (opener - 1) in match:
        return lambda_or_none(toks, match[opener - 1])
    if before == ">":
        # A lambda with a template parameter list, or `operator>`: rare; name it by what is there.
        return name_before(toks, opener - 2) + "<...>"
    if before == ")" and (opener - 1) in match:
        # `operator()(...)`, or a constructor's initialiser `: base(x) {`.
        inner = match[opener - 1]
        if inner > 0 and toks[inner - 1][0] == "operator":
            return name_before(toks, inner - 1) + "()"
        return None
    if IDENT.fullmatch(before):
        j = opener - 2
        while j >= 0 and (IDENT.fullmatch(toks[j][0]) or toks[j][0] == "::"):
            j -= 1
        if j >= 0 and toks[j][0] in (":", ",") and toks[j][0] != "::":
            # A member initialiser of a constructor: walk back to the constructor's own list.
            named = constructor_name(toks, match, j)
            if named:
                return named
        return name_before(toks, opener - 1)
    if before in ("=", "==", "+", "-", "*", "/", "<", "[]", "!", "<<", ">>") and opener > 1:
        return name_before(toks, opener - 2) + before
    return None


def constructor_name(toks, match, k):
    """Walks back over a constructor's initialiser list from k (a ':' or ',') to its parameters."""
    while k >= 0:
        t = toks[k][0]
        if t == ":" and k > 0 and toks[k - 1][0] == ")" and (k - 1) in match:
            opener = match[k - 1]
            return name_before(toks, opener - 1) if opener > 0 else None
        if t in (",", ":"):
            k -= 1
            # The previous initialiser: `name(...)` or `name{...}`.
            if k >= 0 and toks[k][0] in (")", "}") and k in match:
                k = match[k] - 1
                while k >= 0 and (IDENT.fullmatch(toks[k][0]) or toks[k][0] in ("::", "<", ">")):
                    k -= 1
                continue
            return None
        return None
    return None


def lambda_or_none(toks, bracket):
    """A capture list at `bracket` makes a lambda; after a name or a closing bracket it is a subscript."""
    if bracket == 0:
        return "lambda"
    before = toks[bracket - 1][0]
    if (IDENT.fullmatch(before) and before not in ("return", "co_return", "co_await", "co_yield")) or \
            before in (")", "]", "<lit>"):
        return None
    return "lambda"


def long_functions(text, limit):
    """(line, name, length) of every function in `text` longer than `limit` lines."""
    toks = tokens(text)
    match = partners(toks)
    found = []
    enclosing = []  # the names of the functions whose bodies we are in, for naming lambdas
    closes = {}
    for k, (t, line) in enumerate(toks):
        if t == "{" and k in match:
            name = function_name(toks, match, k)
            if name is not None:
                if name == "lambda" and enclosing:
                    name = "lambda in " + enclosing[-1][0]
                enclosing.append((name, match[k]))
                length = toks[match[k]][1] - line
                if length > limit:
                    found.append((line, name, length))
        while enclosing and enclosing[-1][1] <= k:
            enclosing.pop()
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--limit", type=int, default=LIMIT)
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    faults = []
    files = 0
    for top in SCANNED:
        for folder, dirs, names in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            for name in sorted(names):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                files += 1
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for line, function, length in long_functions(text, args.limit):
                    faults.append("%s:%d: %s is %d lines long; split it below %d" % (
                        os.path.relpath(path, root), line, function, length, args.limit + 1))
    for fault in faults:
        print(fault)
    if faults:
        print("function length: %d functions over %d lines (see tools/check_function_length.py)" % (
            len(faults), args.limit), file=sys.stderr)
        return 1
    print("function length: %d files, every function within %d lines" % (files, args.limit))
    return 0


if __name__ == "__main__":
    sys.exit(main())
