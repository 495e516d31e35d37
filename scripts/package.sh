#!/usr/bin/env bash
# Builds the Debian package build/kovra_<version>_<arch>.deb: installs what is missing, builds
# the plain tree in build/ (reused as it is configured), installs it into a staging root and
# packs that with the control data dist/debian/ holds. The dependencies are those of the
# binaries (dpkg-shlibdeps) plus the fonts, the Qt platform plugins and Qt's translations.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

if [[ -f build/CMakeCache.txt ]]; then
  cmake --build build -j "$(nproc)"
else
  bash scripts/build.sh build
fi

root=$PWD/build/package-root
control=$PWD/build/dist
rm -rf "$root"
DESTDIR=$root cmake --install build --prefix /usr --strip >/dev/null

doc=$root/usr/share/doc/kovra
install -d -m 755 "$doc"
install -m 644 "$control/debian/copyright" "$doc/copyright"
gzip -9 -n -c "$control/debian/changelog" >"$doc/changelog.gz"
chmod 644 "$doc/changelog.gz"

# dpkg-gencontrol works from a source tree's debian/ folder, which the build wrote.
install -d -m 755 "$root/DEBIAN"
(
  cd "$control"
  binaries=()
  while IFS= read -r -d '' file; do binaries+=(-e"$file"); done < <(
    find "$root/usr/bin" "$root/usr/lib" -type f -print0 | sort -z)
  dpkg-shlibdeps -Tdebian/substvars "${binaries[@]}"
  dpkg-gencontrol -pkovra -Tdebian/substvars -P"$root"
)
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
chmod 644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

version=$(sed -n 's/^Version: //p' "$root/DEBIAN/control")
arch=$(sed -n 's/^Architecture: //p' "$root/DEBIAN/control")
package=build/kovra_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$package" >/dev/null
echo "$package"
