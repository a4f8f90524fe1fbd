#!/bin/sh
# Screenshots of every screen in German and Russian (or the languages given
# in LANGS) on a 667x375 phone: the window runs fullscreen on a 667x375 Xvfb
# screen, so the letters are laid out at that size, not scaled down.
#
#   tools/take_language_screenshots.sh [OUT_DIR]   (default: build/language_screenshots)
#   LANGS="es fr" tools/take_language_screenshots.sh
#
# Needs a build (BOSSBRAWL=path, default build/release/bossbrawl) and
# xvfb-run. Each screen is played headless first and recorded, then replayed
# in the window, so FRAME is the same moment however fast the window runs.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game=${BOSSBRAWL:-"$root/build/release/bossbrawl"}
out=${1:-"$root/build/language_screenshots"}
langs=${LANGS:-"de ru"}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME FRAME LANG "INPUT LINES" [bossbrawl options...]
shot() {
    name=$1 frame=$2 lang=$3 input=$4
    shift 4
    n=${name}_$lang
    for run in record replay; do
        mkdir -p "$work/$n.$run"
        printf '{"language": "%s", "effects_volume": 0, "voices_volume": 0, "music_volume": 0, "captions": 1}\n' \
            "$lang" > "$work/$n.$run/settings.json"
    done
    printf '%b\n' "$input" > "$work/$n.txt"
    "$game" --headless --seed 1 --data-dir "$work/$n.record" --input "$work/$n.txt" \
        --frames "$((frame + 2))" --record "$work/$n.rec" "$@" > "$work/$n.log" 2>&1 ||
        { echo "$n: the recording failed"; cat "$work/$n.log"; return 1; }
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 667x375x24" "$game" --fullscreen \
        --data-dir "$work/$n.replay" --replay "$work/$n.rec" \
        --screenshot "$out/$n.png" --screenshot-at "$frame" > "$work/$n.log" 2>&1 ||
        { echo "$n: the replay failed"; cat "$work/$n.log"; return 1; }
    echo "$out/$n.png"
}

boss=Boss#BossBehaviour
hurt="@2 call Player#CharacterBehaviour.Damage 88\n@2.2 call Player#CharacterBehaviour.AddRage 100\n@2.4 call $boss.Damage 3 85"
panel='@4 call Menu#SettingsOpener.Open\n@5 call Settings#SettingsPanel.ShowPage'
for lang in $langs; do
    shot warning 60 "$lang" "" --scene "WARNING"
    shot loading 1 "$lang" "" --scene "LOADING"
    shot menu_main 120 "$lang" "" --scene "MAIN MENU"
    shot menu_characters 400 "$lang" '@4 click "Menu/Main Panel/Characters"' --scene "MAIN MENU"
    shot menu_credits 400 "$lang" '@4 click "Menu/Main Panel/Credits"' --scene "MAIN MENU"
    for page in Sound Screen Controls Touch Accessibility; do
        shot "settings_$page" 420 "$lang" "$panel \"$page\"" --scene "MAIN MENU"
    done
    shot tutorial 200 "$lang" "" --scene "TUTORIAL"
    shot fight_caption 300 "$lang" "" --scene "GAME GRUMBOLT"
    shot fight_cues 200 "$lang" "$hurt" --scene "GAME GRUMBOLT"
    shot fight_bubble 340 "$lang" "@2 call $boss.StartRage" --scene "GAME GRUMBOLT"
    shot pause 130 "$lang" "120 tap Escape" --scene "GAME GRUMBOLT"
    shot might_menu 200 "$lang" "" --scene "MC MENU"
    shot shooter 300 "$lang" "" --scene "GAME SHOOTOUT"
    shot game_over 120 "$lang" "" --scene "GAME OVER"
done
