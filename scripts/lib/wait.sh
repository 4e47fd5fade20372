# Sourced by the scripts that wait for something outside them to happen.
# wait_until COMMAND...: runs COMMAND every 50 ms until it succeeds, or fails once the robot's
# step limit has passed (MERNIKS_ROBOT_STEP_LIMIT seconds, 30 unless it is a positive number),
# as the robots do.

wait_until() {
    local limit=${MERNIKS_ROBOT_STEP_LIMIT:-30}
    case $limit in
    '' | *[!0-9]*) limit=30 ;;
    esac
    limit=$((10#$limit))
    [ "$limit" -gt 0 ] || limit=30
    local deadline=$((SECONDS + limit))
    until "$@"; do
        [ "$SECONDS" -le "$deadline" ] || return 1
        sleep 0.05
    done
}
