#!/usr/bin/env bash
# Downloads and unpacks a Debian source package through a private apt configuration that adds a
# deb-src entry for the system's own mirror and release. The system's sources lists are left as
# they are; the package lists live in a folder of their own.
#
#   bash scripts/fetch-debian-source.sh PACKAGE[=VERSION] DEST
#
# Unpacks into DEST/<package>-<version>/ and prints that folder. Does nothing but print it when
# it is already there.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: fetch-debian-source.sh PACKAGE[=VERSION] DEST" >&2; exit 2; }
package=$1
dest=$2
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)

# The system's mirror and release, from its deb822 sources (Debian 12) or a classic sources.list.
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
[ -n "$mirror" ] || mirror=$(awk '$1=="deb"{print $2; exit}' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")

apt_dir="$dest/.apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
echo "deb-src $mirror $release main" >"$apt_dir/sources.list"
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=root" -q
)

name=${package%%=*}
found=$(find "$dest" -mindepth 1 -maxdepth 1 -type d -name "$name-[0-9]*" | head -n 1)
if [ -n "$found" ]; then
  echo "$found"
  exit 0
fi
apt-get "${apt_options[@]}" update >&2
(cd "$dest" && apt-get "${apt_options[@]}" source "$package" >&2)
found=$(find "$dest" -mindepth 1 -maxdepth 1 -type d -name "$name-[0-9]*" | head -n 1)
[ -n "$found" ] || { echo "fetch-debian-source: $package did not unpack in $dest" >&2; exit 1; }
echo "$found"
