#!/usr/bin/env bash
# Checks that every C++ source and header in the tree matches the root .clang-format and names
# each file that does not; exit 1 if any. Formatting a file: clang-format-14 -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=()
while IFS= read -r f; do
  clang-format-14 --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done < <(git ls-files '*.cpp' '*.h')
if ((${#bad[@]})); then
  echo "Not formatted as .clang-format says (run clang-format-14 -i on them):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "Formatting: every C++ file matches .clang-format"
