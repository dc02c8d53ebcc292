# Sourced by run.sh: starts a server for the game, unless the game is told to use another or one already answers.

local_server_port=8470

# Prints the "Server" setting that the game will end up with, given its arguments.
chosen_server() {
    local data_folder=${XDG_DATA_HOME:-$HOME/.local/share}/pipstone from_option='' from_set='' option='' argument
    for argument in "$@"; do
        [[ $argument != --*=* ]] || { option=${argument%%=*} argument=${argument#*=}; }
        case $option in
            --data-dir) data_folder=$argument ;;
            --server) from_option=$argument ;;
            --set) [[ $argument != Server=* ]] || from_set=${argument#Server=} ;;
        esac
        option=$argument
    done
    local from_files
    from_files=$(sed -n 's/.*"Server"\s*:\s*"\([^"]*\)".*/\1/p' "$root/assets/settings.json" \
        "$data_folder/settings.json" 2>/dev/null | tail -n 1) || true
    echo "${from_set:-${from_option:-$from_files}}"
}

local_server_answers() {
    (: <"/dev/tcp/127.0.0.1/$local_server_port") 2>/dev/null
}

# start_local_server PROGRAM GAME_ARGUMENTS...: the server ends with this process, also once that has become the game.
start_local_server() {
    local program=$1
    shift
    [[ $(chosen_server "$@") =~ ^http://(127\.0\.0\.1|localhost):$local_server_port/?$ ]] || return 0
    ! local_server_answers || return 0

    setpriv --pdeathsig TERM "$program" --port "$local_server_port" >/dev/null &
    # The game signs in as it starts, so give the server a moment. If it fails, the game plays offline.
    for _ in {1..40}; do
        ! local_server_answers && kill -0 $! 2>/dev/null || break
        sleep 0.05
    done
}
