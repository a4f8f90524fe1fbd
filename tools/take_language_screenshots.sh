#!/bin/sh
# Screenshots of every screen in German and Russian (or the languages given
# in LANGS) on a 667x375 phone: the window runs fullscreen on a 667x375 Xvfb
# screen, so the letters are laid out at that size, not scaled down.
#
#   tools/take_language_screenshots.sh [OUT_DIR]   (default: build/language_screenshots)
#   LANGS="es fr" tools/take_language_screenshots.sh
#
# Needs a build (BOSSBRAWL=path, default build/release/bossbrawl) and
# xvfb-run; each screen is recorded headless and replayed in the window
# (tools/screenshot_shot.sh).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game=${BOSSBRAWL:-"$root/build/release/bossbrawl"}
out=${1:-"$root/build/language_screenshots"}
langs=${LANGS:-"de ru"}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

screen=667x375
. "$root/tools/screenshot_shot.sh"
# lshot NAME FRAME LANG "INPUT LINES" [options]: sound off, captions on.
lshot() {
    name=$1 frame=$2 lang=$3
    shift 3
    shot "${name}_$lang" "$frame" \
        "{\"language\": \"$lang\", \"effects_volume\": 0, \"voices_volume\": 0, \"music_volume\": 0, \"captions\": 1}" "$@"
}

boss=Boss#BossBehaviour
hurt="@2 call Player#CharacterBehaviour.Damage 88\n@2.2 call Player#CharacterBehaviour.AddRage 100\n@2.4 call $boss.Damage 3 85"
panel='@4 call Menu#SettingsOpener.Open\n@5 call Settings#SettingsPanel.ShowPage'
for lang in $langs; do
    lshot warning 60 "$lang" "" --scene "WARNING"
    lshot loading 1 "$lang" "" --scene "LOADING"
    lshot menu_main 120 "$lang" "" --scene "MAIN MENU"
    lshot menu_characters 400 "$lang" '@4 click "Menu/Main Panel/Characters"' --scene "MAIN MENU"
    lshot menu_credits 400 "$lang" '@4 click "Menu/Main Panel/Credits"' --scene "MAIN MENU"
    for page in Sound Screen Controls Touch Accessibility; do
        lshot "settings_$page" 420 "$lang" "$panel \"$page\"" --scene "MAIN MENU"
    done
    lshot tutorial 200 "$lang" "" --scene "TUTORIAL"
    lshot fight_caption 300 "$lang" "" --scene "GAME GRUMBOLT"
    lshot fight_cues 200 "$lang" "$hurt" --scene "GAME GRUMBOLT"
    lshot fight_bubble 340 "$lang" "@2 call $boss.StartRage" --scene "GAME GRUMBOLT"
    lshot pause 130 "$lang" "120 tap Escape" --scene "GAME GRUMBOLT"
    lshot might_menu 200 "$lang" "" --scene "MC MENU"
    lshot shooter 300 "$lang" "" --scene "GAME SHOOTOUT"
    lshot game_over 120 "$lang" "" --scene "GAME OVER"
done
