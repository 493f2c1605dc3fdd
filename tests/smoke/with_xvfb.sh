#!/usr/bin/env bash
# Runs a command on a private Xvfb display (started with -noreset, so that
# keyboard settings survive clients disconnecting) and stops the server after.
set -euo pipefail
dir=$(mktemp -d)
mkfifo "$dir/displayfd"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x900x24 3>"$dir/displayfd" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$dir"' EXIT
# Xvfb writes the display number once it accepts clients.
if ! read -r -t 30 display <"$dir/displayfd" || [ -z "$display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
# The page engine here: no GPU, and no sandbox when run as root.
export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX="${QTWEBENGINE_DISABLE_SANDBOX:-1}"; fi
"$@"
