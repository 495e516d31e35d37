#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds and runs every test: the plain build
# (the windowed program's tests on Qt's offscreen platform), the Debian package made from it and
# checked as installed, then every test again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the tests that run worker threads under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

export QT_QPA_PLATFORM=offscreen

# The number tests switch to a locale that writes a decimal comma; a fresh machine has only C.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
jobs=$(nproc)

echo "== formatting"
bash scripts/check_format.sh

echo "== plain build"
bash scripts/build.sh --configure-only build
# A package the build found on this machine but the set-up does not install breaks a fresh one.
checker=../shared/tools/setup-covers-build
if [[ -x $checker ]]; then
  "$checker" build scripts/setup.sh
else
  echo "setup-covers-build not found beside the project; package coverage not checked"
fi
bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Debian package"
bash scripts/check_package.sh

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
bash scripts/build.sh build-asan -DKOVRA_BENCH=OFF "-DKOVRA_SANITIZE=address;undefined"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== ThreadSanitizer (threaded tests)"
bash scripts/build.sh build-tsan -DKOVRA_BENCH=OFF -DKOVRA_SANITIZE=thread
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L threads
