#!/usr/bin/env bash
# Installs the Debian packages Kynex builds, runs and tests with, when any is
# missing. Safe to run again: it does nothing when everything is there.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev nlohmann-json3-dev libsdl2-dev libcli11-dev libgif-dev
  console-setup-linux
  xvfb xauth xdotool x11-apps imagemagick libxml2-utils
  dpkg-dev file
  clang libclang-rt-14-dev
  python3 python3-dev python3-numpy python3-pytest pybind11-dev python3-pybind11
  libdxflib-dev python3-ezdxf librsvg2-bin clang-format python3-jsonschema
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
