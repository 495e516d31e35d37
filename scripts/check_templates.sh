#!/usr/bin/env bash
# Regenerates both template sets into OUT_DIR and compares them with the checked-in ones, so the
# templates cannot drift from their generator, the id header, the parameter tables or the
# Japanese captions: check_templates.sh RANGE_CAPTION_LIST OUT_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
list=$1
out=$2
status=0
for language in en ja; do
  rm -rf "${out:?}/$language"
  python3 scripts/make_templates.py "$out/$language" "$language" "$list"
  diff -r "resources/$language/templates" "$out/$language" || status=1
done
exit "$status"
