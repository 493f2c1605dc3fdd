# Sourced by the accessibility tests: runs the calling script again on a
# private session bus, then starts the desktop's accessibility bus on it
# (its launcher is a service of the session bus; it starts on its first
# call) and sets $address. Exits 77 (skipped) only when either cannot start.
if [ -z "${SPRAVKA_ON_TEST_SESSION_BUS:-}" ]; then
  if ! command -v dbus-run-session >/dev/null || ! dbus-run-session -- true 2>/dev/null; then
    echo "SKIP: no session bus (package dbus-daemon)"
    exit 77
  fi
  export SPRAVKA_ON_TEST_SESSION_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi
if ! address=$(gdbus call --session --timeout 30 --dest org.a11y.Bus --object-path /org/a11y/bus \
                 --method org.a11y.Bus.GetAddress 2>&1); then
  echo "SKIP: the accessibility bus cannot start (package at-spi2-core): $address"
  exit 77
fi
