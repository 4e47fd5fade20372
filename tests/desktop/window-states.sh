#!/usr/bin/env bash
# Under the window manager running on $DISPLAY: starts the program and asks the window manager
# for every state it may give a window, as a user's tool would (wmctrl -b add and then remove:
# maximised both ways, vertically, horizontally, full screen), then with the window manager's
# own key bindings, once the user has resized it. After each the window is in none of those
# states, has the size the user gave it, and its title bar is on the screen. Then it checks that
# resize and minimise are still offered, saves a picture of the screen, and closes the program
# from its title bar's close action.
# Usage: window-states.sh MERNIKS SCREENSHOT.png [KEY...]   (KEY: an xdotool key, e.g. alt+F10)
# Says what did not hold on stderr and exits 1; exits 0 when everything held.
set -uo pipefail
program=$1
shot=$2
shift 2
keys=("$@")
here=$(cd "$(dirname "$0")" && pwd)
log=$(mktemp -d /tmp/merniks-states.XXXXXX)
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
    echo "window-states: $*" >&2
    [ -n "${window:-}" ] && python3 "$here/screenshot.py" "$shot" 2>/dev/null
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

client_size() { xwininfo -id "$window" | awk '/^  Width:/{w=$2} /^  Height:/{h=$2} END{print w "x" h}'; }
state() { xprop -id "$window" _NET_WM_STATE; }
in_refused_state() { state | grep -q -e '_NET_WM_STATE_MAXIMIZED' -e '_NET_WM_STATE_FULLSCREEN'; }
size_is() { [ "$(client_size)" = "$1" ]; }
# The title bar on the screen: the frame's top no higher than its border's width above it.
title_shows() {
    local y extents border top
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y:/{print $4}')
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    border=$(cut -d, -f1 <<<"$extents")
    top=$(cut -d, -f3 <<<"$extents")
    [ -n "$y" ] && [ $((y - ${top:-0})) -ge $((-${border:-0})) ]
}
settled() { ! in_refused_state && size_is "$first"; }

QT_QPA_PLATFORM=xcb "$program" >"$log/program.log" 2>&1 &
pid=$!
window=
found() {
    window=$(xdotool search --onlyvisible --name 'Мерникс' 2>/dev/null | head -n 1)
    [ -n "$window" ]
}
wait_for 200 found || fail "no window"
framed() { xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '='; }
wait_for 200 framed || fail "the window manager gave the window no frame extents"
# The first size is set once more when the decorations are known: wait until it holds still.
first=
steady() {
    local now
    now=$(client_size)
    [ "$now" = "$first" ] && return 0
    first=$now
    sleep 0.3
    [ "$(client_size)" = "$first" ]
}
wait_for 40 steady || fail "the window's size does not settle ($(client_size))"

# A resize by the user takes, and is the size the window keeps from then on.
width=${first%x*}
height=${first#*x}
first="$((width + 40))x$((height + 30))"
wmctrl -i -r "$window" -e "0,-1,-1,$((width + 40)),$((height + 30))" || fail "wmctrl could not resize"
wait_for 100 size_is "$first" || fail "a resize to $first left it at $(client_size)"

xprop -id "$window" -spy _NET_WM_STATE >"$log/states" 2>&1 &
spy=$!
wait_for 100 test -s "$log/states" || fail "xprop -spy reported nothing"

# After a request: where the window manager gave the state at all, it is taken back; either way
# the window ends in no such state at its size.
check_request() {
    local what=$1 seen_before=$2
    seen() { [ "$(grep -c -e MAXIMIZED -e FULLSCREEN "$log/states")" -gt "$seen_before" ]; }
    wait_for 20 seen || true
    wait_for 100 settled || fail "after $what: $(client_size), not $first; $(state)"
    wait_for 100 title_shows ||
        fail "after $what the title bar is off the screen ($(xwininfo -id "$window" | grep Absolute | tr -s ' ' | tr '\n' ' '); $(xprop -id "$window" _NET_FRAME_EXTENTS))"
    local given=no
    seen && given=yes
    echo "window-states: $what: state given: $given; size $(client_size) kept"
}

for request in maximized_vert,maximized_horz maximized_vert maximized_horz fullscreen; do
    for action in add remove toggle; do
        before=$(grep -c -e MAXIMIZED -e FULLSCREEN "$log/states")
        wmctrl -i -r "$window" -b "$action,$request" || fail "wmctrl could not ask $action,$request"
        check_request "wmctrl $action,$request" "$before"
    done
done
for key in "${keys[@]}"; do
    for round in 1 2; do
        xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
        before=$(grep -c -e MAXIMIZED -e FULLSCREEN "$log/states")
        xdotool key "$key"
        check_request "$key ($round)" "$before"
    done
done
python3 "$here/screenshot.py" "$shot" || fail "no screenshot"

actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
for action in RESIZE MINIMIZE; do
    grep -q "_NET_WM_ACTION_$action" <<<"$actions" || fail "no $action in $actions"
done
if grep -q "_NET_WM_ACTION_MAXIMIZE" <<<"$actions"; then
    echo "window-states: the window manager still offers maximise (it is taken back)"
fi
wmctrl -i -c "$window" || fail "wmctrl could not close"
ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_for 100 ended || fail "the program did not end on close"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
