#!/usr/bin/env bash
# Installs every package the builds, the tests and the benchmarks need. Idempotent.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  g++-mingw-w64-i686 binutils-mingw-w64-i686
  wine wine32:i386 xvfb xauth imagemagick x11-utils
  fonts-liberation fonts-wine
  googletest libgtest-dev libbenchmark-dev libtomlplusplus-dev
  zlib1g-dev liblz4-dev libxxhash-dev liblzma-dev nsis mingw-w64-tools libz-mingw-w64-dev
  osslsigncode openssl time
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
