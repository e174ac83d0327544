#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
set -euo pipefail
packages=(cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev python3 gfortran librsvg2-bin doxygen pkg-config valgrind
          python3-numpy python3-dask python3-distributed octave octave-dev "$@")
missing=()
for pkg in "${packages[@]}"; do
    dpkg -s "$pkg" >/dev/null 2>&1 || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Another apt (on a fresh machine: unattended upgrades) may hold dpkg's locks: wait for it instead of
# failing with "Could not get lock". DPkg::Lock::Timeout is apt's own wait for dpkg's locks; the
# package lists' lock of `apt-get update` is retried for as long.
wait_s="${VUV_APT_LOCK_TIMEOUT:-600}"
echo "(waiting up to ${wait_s} s for another apt or dpkg to release its lock; VUV_APT_LOCK_TIMEOUT sets it)"
for ((waited = 0; ; waited += 10)); do
    $sudo apt-get -o "DPkg::Lock::Timeout=${wait_s}" update -qq && break
    [ "$waited" -ge "$wait_s" ] && exit 1
    sleep 10
done
$sudo apt-get -o "DPkg::Lock::Timeout=${wait_s}" install -y -qq --no-install-recommends "${missing[@]}"
