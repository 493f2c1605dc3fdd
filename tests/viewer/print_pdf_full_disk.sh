#!/usr/bin/env bash
# spravka --print-pdf on a full disk: an old PDF stays as it was, a new name
# gets no file, nothing half-written is left; on a disk with room the PDF's
# mode follows the umask, also over an old file of another mode.
# Runs in a mount namespace of its own, on a small tmpfs; 77 (skipped) where
# no such namespace can be made.
set -euo pipefail
spravka=$1 book=$2
if [ -z "${SPRAVKA_IN_MOUNT_NS:-}" ]; then
  export SPRAVKA_IN_MOUNT_NS=1
  if [ "$(id -u)" -eq 0 ]; then exec unshare --mount --propagation private "$0" "$@"; fi
  unshare --user --map-root-user --mount true 2>/dev/null || { echo "no mount namespace: skipped"; exit 77; }
  exec unshare --user --map-root-user --mount "$0" "$@"
fi
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX="${QTWEBENGINE_DISABLE_SANDBOX:-1}"; fi
work=$(mktemp -d)
trap 'umount "$work/disk" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

"$spravka" --print-pdf "$work/good.pdf" --topic 2 "$book" 2>"$work/err" || { cat "$work/err" >&2; fail "no PDF on a free disk"; }
tail -c 64 "$work/good.pdf" | grep -q '%%EOF' || fail "the PDF on a free disk has no end"
echo "PDF of topic 2: $(stat -c %s "$work/good.pdf") bytes"

mkdir "$work/disk"
mount -t tmpfs -o size=256k,mode=0755 tmpfs "$work/disk"
cp "$work/good.pdf" "$work/disk/old.pdf"
# The rest of the disk filled up.
dd if=/dev/zero of="$work/disk/filler" bs=4k 2>/dev/null || true
for name in old.pdf fresh.pdf; do
  status=0
  "$spravka" --print-pdf "$work/disk/$name" --topic 2 "$book" 2>"$work/err" || status=$?
  [ "$status" -eq 1 ] || fail "$name on a full disk: status $status, expected 1"
  grep -q "cannot write .*$name: .*No space left on device" "$work/err" || { cat "$work/err" >&2; fail "no message for $name"; }
done
cmp -s "$work/good.pdf" "$work/disk/old.pdf" || fail "the old PDF changed on a full disk"
left=$(cd "$work/disk" && ls -A | sort | tr '\n' ' ')
[ "$left" = "filler old.pdf " ] || fail "the full disk holds: $left"

rm "$work/disk/filler"
chmod 0600 "$work/disk/old.pdf"
umask 027
"$spravka" --print-pdf "$work/disk/old.pdf" --topic 2 "$book" 2>"$work/err" || { cat "$work/err" >&2; fail "no PDF over the old one"; }
"$spravka" --print-pdf "$work/disk/fresh.pdf" --topic 2 "$book" 2>"$work/err" || { cat "$work/err" >&2; fail "no fresh PDF"; }
for name in old.pdf fresh.pdf; do
  mode=$(stat -c %a "$work/disk/$name")
  [ "$mode" = 640 ] || fail "$name has mode $mode, expected 640 under umask 027"
  tail -c 64 "$work/disk/$name" | grep -q '%%EOF' || fail "$name has no end"
done
left=$(cd "$work/disk" && ls -A | sort | tr '\n' ' ')
[ "$left" = "fresh.pdf old.pdf " ] || fail "the disk holds: $left"
echo ok
