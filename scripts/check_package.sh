#!/usr/bin/env bash
# Builds the Debian package from the plain build and checks it as installed: unpacked into a
# scratch root, every program answers --version, the window finds its Japanese library and
# starts in Japanese, the desktop entry and the metainfo validate, every manual page renders
# without a warning, and lintian reports no error.
set -euo pipefail
cd "$(dirname "$0")/.."

package=$(bash scripts/package.sh | tail -n 1)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$package" "$scratch"
version=$(dpkg-deb -f "$package" Version)

for program in kovra kovra-cli kovra-sim; do
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$scratch/usr/bin/$program" --version | head -n 1)
  if [[ $answer != "$program $version" ]]; then
    echo "$program --version says \"$answer\", not \"$program $version\"" >&2
    exit 1
  fi
done

KOVRA_PACKAGE_ROOT=$scratch ctest --test-dir build -L package --output-on-failure

desktop-file-validate "$scratch"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$scratch"/usr/share/metainfo/*.metainfo.xml

for page in "$scratch"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  if [[ -n $warnings ]]; then
    echo "$(basename "$page"):" >&2
    echo "$warnings" >&2
    exit 1
  fi
done

# Warnings are printed for the reader; only an error fails the check.
lintian --fail-on error "$package"
echo "package $package checked"
