#!/usr/bin/env bash
# Installs what a fresh machine lacks to build and test the project. Does nothing when all is there.
set -euo pipefail
zh_usage="tools/setup.sh
Installs the Debian packages the build and the tests need (as root, or through sudo); does nothing when all are there."
source "$(dirname "$0")/common.sh"
zh_help "$@"
[ $# -eq 0 ] || zh_refuse "unexpected argument \"$1\""

packages=(
  build-essential cmake ninja-build pkg-config
  libbox2d-dev zlib1g-dev rapidjson-dev libcurl4-openssl-dev libcpp-httplib-dev libboost-dev
  libsqlite3-dev libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libicu-dev default-jdk-headless
  libcairo2-dev fonts-dejavu-core fonts-wqy-microhei
  clang libclang-rt-14-dev python3-clang-14 llvm-14
)
optional=(ccache)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
for p in "${optional[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  # Install the required ones strictly; optional ones may be absent from the mirror.
  req=()
  for p in "${missing[@]}"; do
    case " ${optional[*]} " in *" $p "*) ;; *) req+=("$p");; esac
  done
  if [ ${#req[@]} -gt 0 ]; then
    $SUDO apt-get install -y -qq --no-install-recommends "${req[@]}"
  fi
  for p in "${optional[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || $SUDO apt-get install -y -qq --no-install-recommends "$p" || true
  done
fi
