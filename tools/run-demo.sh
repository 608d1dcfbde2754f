#!/usr/bin/env bash
# Starts a virtual module (quorda-sim) on a pseudo-terminal and the desktop tool against it.
#
#   tools/run-demo.sh BIN_DIR [KIND]      KIND: the device kind the module reports (default 71)
#
# The tool gets the module's device path with --port, which this run uses without storing it.
# Without a display the desktop tool cannot be shown; the command-line front end then talks to
# the same module instead. XVFB=1 starts the desktop tool under xvfb-run anyway (nothing is
# visible, but it runs the whole start-up flow; stop it with Ctrl+C).
set -euo pipefail

bin_dir=${1:?usage: run-demo.sh BIN_DIR [KIND]}
kind=${2:-71}
sim="$bin_dir/quorda-sim"
gui="$bin_dir/quorda"
cli="$bin_dir/quorda-cli"
for program in "$sim" "$gui" "$cli"; do
    if [ ! -x "$program" ]; then
        echo "run-demo: $program is missing; build first (make build)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
sim_pid=
cleanup() {
    if [ -n "$sim_pid" ] && kill -0 "$sim_pid" 2>/dev/null; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

"$sim" --kind "$kind" >"$work/sim.out" 2>"$work/sim.err" &
sim_pid=$!

# The simulator prints its device path on the first line of its output.
port=
for _ in $(seq 100); do
    if [ -s "$work/sim.out" ]; then
        port=$(head -n 1 "$work/sim.out")
        break
    fi
    if ! kill -0 "$sim_pid" 2>/dev/null; then
        echo "run-demo: quorda-sim did not start:" >&2
        cat "$work/sim.err" >&2
        exit 1
    fi
    sleep 0.1
done
if [ -z "$port" ]; then
    echo "run-demo: quorda-sim did not name its pseudo-terminal" >&2
    exit 1
fi
echo "run-demo: virtual module of kind $kind on $port"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    "$gui" --port "$port" || true
elif [ "${XVFB:-0}" = 1 ] && command -v xvfb-run >/dev/null; then
    echo "run-demo: no display; starting the desktop tool under xvfb-run as asked (XVFB=1)"
    xvfb-run -a -s "-screen 0 1024x768x24" "$gui" --port "$port" || true
else
    echo "run-demo: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the desktop"
    echo "run-demo: tool cannot be shown; running the command-line demo against the same module."
    echo "run-demo: (XVFB=1 make run starts the desktop tool under xvfb-run instead.)"
    status=0
    for command in probe version clock "read $work/demo.dat"; do
        echo "\$ quorda-cli --port $port $command"
        # shellcheck disable=SC2086 # the command and its file name are split on purpose
        "$cli" --port "$port" $command || status=$?
    done
    if [ -f "$work/demo.dat" ]; then
        echo "\$ quorda-cli dump demo.dat  (first lines)"
        "$cli" dump "$work/demo.dat" | head -n 15 || true
    fi
    exit "$status"
fi
