# Sourced by the scripts that need a private X display.
# start_xvfb DIR SCREEN: starts Xvfb on a display nobody uses (Xvfb picks it and writes it down in
# DIR/display), exports DISPLAY and sets xvfb_pid; fails with Xvfb's log when it does not start.
# stop_xvfb: stops it again (call it from the script's exit trap).

start_xvfb() {
    local dir=$1 screen=$2
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local _
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        sleep 0.1
    done
    local number
    number=$(tr -dc 0-9 <"$dir/display")
    if [ -z "$number" ]; then
        echo "$(basename "$0"): Xvfb did not start:" >&2
        cat "$dir/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$number"
}

stop_xvfb() {
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}
