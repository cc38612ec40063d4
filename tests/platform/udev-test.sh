#!/bin/sh
# Runs the real `udevadm test` for one device of a faked sysfs, with only the given rule file:
#   udev-test.sh RULE RECORD DEVPATH
# RECORD is a device chain in umockdev's record format; DEVPATH the device's /sys path. The
# properties udev gives the device are printed (TAGS=... among them).
#
# It runs in a mount namespace of its own (as root, or else as root of a new user namespace)
# in which /run, the system's rule folders and /dev are empty stand-ins: no system rule takes
# part, and what udev writes for the device (its database entry, its /dev/char link) vanishes
# with the namespace instead of reaching the machine.
set -eu
if [ -z "${KBCONF_UDEV_TEST_INSIDE:-}" ]; then
  export KBCONF_UDEV_TEST_INSIDE=1
  if [ "$(id -u)" = 0 ]; then exec unshare --mount "$0" "$@"; fi
  exec unshare --map-root-user --mount "$0" "$@"
fi
rule=$1 record=$2 device=$3
mount --make-rprivate /
mount -t tmpfs kbconf /run
for folder in /etc/udev/rules.d /usr/lib/udev/rules.d; do
  if [ -d "$folder" ]; then mount -t tmpfs kbconf "$folder"; fi
done
# A fresh /dev that still reaches the real terminals: umockdev-run needs a pseudo-terminal.
mkdir /run/real-dev
mount --rbind /dev /run/real-dev
mount -t tmpfs kbconf /dev
for entry in /run/real-dev/*; do ln -s "$entry" /dev/; done
mkdir -p /etc/udev/rules.d
cp "$rule" /etc/udev/rules.d/
exec umockdev-run --device "$record" -- udevadm test --resolve-names=never "$device"
