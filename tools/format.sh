#!/usr/bin/env bash
# Formats every C++ file of the tree with the pinned clang-format (14), or with --check
# fails naming the files that differ from it.
set -euo pipefail
cd "$(dirname "$0")/.."
fmt=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | sort -u)
if [ "${1:-}" = "--check" ]; then
  if ! "$fmt" --dry-run -Werror "${files[@]}" 2>/tmp/skyraid-format.$$; then
    grep -o '^[^ :]*\.\(cpp\|h\):[0-9]*:[0-9]*: error' /tmp/skyraid-format.$$ | cut -d: -f1 | sort -u |
      sed 's/^/format: differs: /'
    rm -f /tmp/skyraid-format.$$
    echo "format: run tools/format.sh to mend" >&2
    exit 1
  fi
  rm -f /tmp/skyraid-format.$$
  echo "format: ${#files[@]} files as clang-format writes them"
else
  "$fmt" -i "${files[@]}"
fi
