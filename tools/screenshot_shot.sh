# Sourced by the screenshot tools. Needs $game, $work, $out and $screen
# (the Xvfb screen, e.g. 1920x1080; the window runs fullscreen on it).
#
# shot NAME FRAME SETTINGS "INPUT LINES" [bossbrawl options...]
# The moment is played headless first with SETTINGS (a settings.json) and
# recorded; the window replays the recording, so FRAME is the same moment
# however fast the window's frames run.
shot() {
    name=$1 frame=$2 settings=$3 input=$4
    shift 4
    for run in record replay; do
        mkdir -p "$work/$name.$run"
        printf '%s\n' "$settings" > "$work/$name.$run/settings.json"
    done
    printf '%b\n' "$input" > "$work/$name.txt"
    "$game" --headless --seed 1 --data-dir "$work/$name.record" --input "$work/$name.txt" \
        --frames "$((frame + 2))" --record "$work/$name.rec" "$@" > "$work/$name.log" 2>&1 ||
        { echo "$name: the recording failed"; cat "$work/$name.log"; return 1; }
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${screen}x24" "$game" --fullscreen \
        --data-dir "$work/$name.replay" --replay "$work/$name.rec" \
        --screenshot "$out/$name.png" --screenshot-at "$frame" > "$work/$name.log" 2>&1 ||
        { echo "$name: the replay failed"; cat "$work/$name.log"; return 1; }
    echo "$out/$name.png"
}
