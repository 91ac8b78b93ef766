#!/usr/bin/env bash
# Runs the README's test command on a freshly installed Debian 12: makes a clean Debian 12 root with
# debootstrap from the Debian mirrors this machine's apt uses, copies the committed project into it (what a
# clean clone has) and runs scripts/test.sh there with CI=true. Not part of the test run: it needs root and
# takes long (Debian packages, a sanitizer build, every test).
#   scripts/test-on-fresh-debian.sh [root folder, default /var/tmp/sonavela-fresh-root]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
root="$(realpath -m "${1:-/var/tmp/sonavela-fresh-root}")"
marker="$root/.sonavela-fresh-root"
started=$SECONDS
say() { echo "== $(date +%T) $*"; }

[[ $(id -u) -eq 0 ]] || { echo "Run this as root: debootstrap, chroot and mount need it" >&2; exit 1; }
[[ $root != / ]] || { echo "The root folder must not be /" >&2; exit 1; }

mounted_under_root() { findmnt -rn -o TARGET | awk -v root="$root/" 'index($0 "/", root) == 1 { found = 1 } END { exit !found }'; }

mounts=()
mount_in() { mount "$@"; mounts+=("${*: -1}"); }
cleanup() {
  local status=$? proc i
  set +e  # unmount all whatever fails on the way
  # Programs the tests left running inside (a Wine server, a browser) would keep the mounts busy.
  if ((${#mounts[@]})); then
    for proc in /proc/[0-9]*; do
      [[ $(readlink "$proc/root" 2>/dev/null) == "$root" ]] && kill -KILL "${proc#/proc/}" 2>/dev/null
    done
  fi
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" || umount --lazy "${mounts[i]}"
  done
  say "$( ((status == 0)) && echo passed || echo "FAILED (exit $status)") after $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
  exit "$status"
}
trap cleanup EXIT

# A root left by an earlier run is replaced; any other folder is left alone.
if [[ -e $root ]]; then
  [[ -f $marker ]] || { echo "$root exists and was not made by this script; choose another folder" >&2; exit 1; }
  if mounted_under_root; then echo "Something is still mounted under $root" >&2; exit 1; fi
  say "removing the root of an earlier run"
  rm -rf --one-file-system "$root"
fi

if ! command -v debootstrap >/dev/null; then
  say "installing debootstrap"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 debootstrap
fi

# Debian 12's suites as this machine's apt sees them, one "URI suite component" a line.
# shellcheck disable=SC2016 # apt expands the $(…) fields
debian_suites=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' 'Origin: Debian' |
  awk '$2 ~ /^bookworm(-|$)/' | sort -u)
mirror=$(awk '$2 == "bookworm" { print $1; exit }' <<<"$debian_suites")
[[ -n $mirror ]] || { echo "This machine's apt sources have no Debian 12 (bookworm) mirror" >&2; exit 1; }

say "debootstrap bookworm from $mirror into $root"
mkdir -p "$root"
touch "$marker"
debootstrap --arch "$(dpkg --print-architecture)" bookworm "$root" "$mirror"
awk '{ print "deb " $1 " " $2 " " $3 }' <<<"$debian_suites" >"$root/etc/apt/sources.list"
# What the Debian installer writes and debootstrap does not.
printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
# This machine's network reaches the package registries: its name server, proxies and the certificates of any
# authority it adds to Debian's (for a proxy that inspects TLS; the chroot's ca-certificates takes them in).
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"

say "copying the project's committed files ($(git -C "$repo" rev-parse --short HEAD))"
[[ -z $(git -C "$repo" status --porcelain --untracked-files=no) ]] || echo "Note: uncommitted changes are not copied"
git -C "$repo" archive --format=tar --prefix=sonavela/ HEAD | tar -x -C "$root/root"

mount_in -t proc proc "$root/proc"
mount_in --bind /dev "$root/dev"
mount --make-rslave "$root/dev"  # what is mounted below stays inside the root
mount_in --bind /dev/pts "$root/dev/pts"
mount_in -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"

say "scripts/test.sh inside the root"
environment=(HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" CI=true PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
for name in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY NODE_EXTRA_CA_CERTS; do
  [[ -n ${!name:-} ]] && environment+=("$name=${!name}")
done
chroot "$root" /usr/bin/env -i "${environment[@]}" bash -c 'cd /root/sonavela && scripts/test.sh'
