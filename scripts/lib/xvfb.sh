# Sourced by the scripts that need a private X display.
# start_xvfb DIR SCREEN: starts Xvfb, exports DISPLAY and sets xvfb_pid; fails with Xvfb's log when
# it does not start. The display is MERNIKS_XVFB_DISPLAY (":N" or "N") when set; otherwise Xvfb
# picks one nobody uses and writes it down in DIR/display.
# stop_xvfb: stops it again (call it from the script's exit trap).

start_xvfb() {
    local dir=$1 screen=$2
    local wanted=${MERNIKS_XVFB_DISPLAY:-}
    wanted=${wanted#:}
    if [ -n "$wanted" ]; then
        case $wanted in
        *[!0-9]*)
            echo "$(basename "$0"): MERNIKS_XVFB_DISPLAY must be a display number, not \"$wanted\"" >&2
            return 1
            ;;
        esac
        # With a display given, Xvfb still tells when it is ready on fd 3.
        Xvfb ":$wanted" -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" \
            >"$dir/xvfb.log" 2>&1 &
    else
        Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    fi
    xvfb_pid=$!
    local _
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    local number
    number=$(tr -dc 0-9 <"$dir/display")
    if [ -z "$number" ]; then
        echo "$(basename "$0"): Xvfb did not start${wanted:+ on :$wanted}:" >&2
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
