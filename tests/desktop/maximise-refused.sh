#!/usr/bin/env bash
# Under the window manager running on $DISPLAY: starts the program, asks the window manager to
# maximise its window as a user's tool would (wmctrl -b add,maximized_vert,maximized_horz), and
# checks that the window ends up not maximised at the size it had, that the window manager still
# offers resize and minimise, and that a resize still takes. Closes the program from its title
# bar's close action. Usage: maximise-refused.sh MERNIKS
# Says what did not hold on stderr and exits 1; exits 0 when everything held.
set -uo pipefail
program=$1
log=$(mktemp -d /tmp/merniks-maximise.XXXXXX)
pid=
spy=
finish() {
    [ -n "$spy" ] && kill "$spy" 2>/dev/null
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$log"
}
trap finish EXIT
fail() {
    echo "maximise-refused: $*" >&2
    exit 1
}

# Waits for a condition, in steps of 50 ms, at most STEPS of them.
wait_for() {
    local steps=$1
    shift
    for _ in $(seq "$steps"); do
        "$@" && return 0
        sleep 0.05
    done
    "$@"
}

# The client area's size as the X server has it, "WxH".
client_size() { xwininfo -id "$window" | awk '/^  Width:/{w=$2} /^  Height:/{h=$2} END{print w "x" h}'; }
state() { xprop -id "$window" _NET_WM_STATE; }
is_maximised() { state | grep -q '_NET_WM_STATE_MAXIMIZED'; }
size_is() { [ "$(client_size)" = "$1" ]; }

QT_QPA_PLATFORM=xcb "$program" >"$log/program.log" 2>&1 &
pid=$!
window=
found() {
    window=$(xdotool search --onlyvisible --name 'Мерникс' 2>/dev/null | head -n 1)
    [ -n "$window" ]
}
wait_for 200 found || fail "no window"
# The program's first outer size, 440 x 390 with its frame, once the decorations are known.
outer_size() {
    local extents
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    local size
    size=$(client_size)
    echo "$((${size%x*} + left + right))x$((${size#*x} + top + bottom))"
}
first_size() { [ "$(outer_size)" = 440x390 ]; }
wait_for 200 first_size || fail "the window is $(outer_size) with its frame, not 440x390"
first=$(client_size)

xprop -id "$window" -spy _NET_WM_STATE >"$log/states" 2>&1 &
spy=$!
# The spy has its first report once it listens.
wait_for 100 test -s "$log/states" || fail "xprop -spy reported nothing"
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz || fail "wmctrl could not ask"
# Where the window manager maximises at all, the program is told and goes back.
maximised_and_back() {
    grep -q 'MAXIMIZED' "$log/states" && ! is_maximised
}
wait_for 100 maximised_and_back || true
if is_maximised; then
    fail "the window stays maximised ($(state))"
fi
wait_for 100 size_is "$first" || fail "the window is $(client_size) after the maximise, not $first"
echo "maximise-refused: $(grep -c MAXIMIZED "$log/states") maximised state(s) seen, size $(client_size) kept"

actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
for action in RESIZE MINIMIZE; do
    grep -q "_NET_WM_ACTION_$action" <<<"$actions" || fail "no $action in $actions"
done
width=${first%x*}
height=${first#*x}
larger="$((width + 40))x$((height + 30))"
wmctrl -i -r "$window" -e "0,-1,-1,$((width + 40)),$((height + 30))" || fail "wmctrl could not resize"
wait_for 100 size_is "$larger" || fail "a resize to $larger left it at $(client_size)"

wmctrl -i -c "$window" || fail "wmctrl could not close"
ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_for 100 ended || fail "the program did not end on close"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
