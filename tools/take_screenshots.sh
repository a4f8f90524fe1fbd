#!/bin/sh
# Screenshots of every moment of GRUMBOLT's fight (and the screens around it,
# and the shooter's shots and finish-him pad)
# in the window under Xvfb, each at full size and at phone size (667x375).
#
#   tools/take_screenshots.sh [OUT_DIR]     (default: build/screenshots)
#
# Needs a release build (cmake --preset release && cmake --build --preset
# release), xvfb-run (packages xvfb, xauth) and rsvg-convert (librsvg2-bin)
# for the phone-size copies. Frames are at 60 per second; the opening makes
# the fight live at frame 108. Each moment is one run: a scripted input and
# field overrides that bring the fight there quickly. Takes a few minutes.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game="$root/build/release/bossbrawl"
out=${1:-"$root/build/screenshots"}
mkdir -p "$out"
scripts=$(mktemp -d)
trap 'rm -rf "$scripts"' EXIT

# shot NAME FRAME "INPUT LINES" [bossbrawl options...]
# The moment is played headless first, at an exact 1/60 s a frame, and recorded; the window
# replays the recording, so FRAME is the same moment however fast the window's frames run.
shot() {
    name=$1 frame=$2 input=$3
    shift 3
    printf '%b\n' "$input" > "$scripts/$name.txt"
    "$game" --headless --seed 1 --input "$scripts/$name.txt" --frames "$((frame + 2))" \
        --record "$scripts/$name.rec" "$@" > "$scripts/$name.log" 2>&1 ||
        { echo "$name: the recording failed"; cat "$scripts/$name.log"; return 1; }
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --replay "$scripts/$name.rec" \
        --screenshot "$out/$name.png" --screenshot-at "$frame" > "$scripts/$name.log" 2>&1 ||
        { echo "$name: the run failed"; cat "$scripts/$name.log"; return 1; }
    # The phone-size copy: the picture scaled into a 667x375 canvas.
    printf '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="667" height="375"><image width="667" height="375" xlink:href="data:image/png;base64,%s"/></svg>' \
        "$(base64 -w0 "$out/$name.png")" > "$scripts/$name.svg"
    rsvg-convert "$scripts/$name.svg" -o "$out/${name}_phone.png"
    echo "$out/$name.png"
}

boss=Boss#BossBehaviour
attacking="--set $boss.bossState=\"Attack\" --set $boss.durationState=10"
# Held idle, the boss lets a power combo land (left alone he guards or attacks).
idle="--set $boss.bossState=\"Idle\" --set $boss.durationState=10"
beaten="--set Boss#Health.health=1"
rage="130 call $boss.StartRage"
kick="120 tap vb:HPLeft\n141 tap vb:LPLeft\n162 tap vb:LPRight"
fireball="120 tap vb:HPLeft\n141 tap vb:HPRight\n162 tap vb:LPRight"
claw="120 tap vb:HPLeft\n141 tap vb:HPRight\n162 tap vb:HPRight\n183 tap vb:HPLeft"
slap="120 tap vb:LPLeft\n141 tap vb:LPLeft\n162 tap vb:HPRight\n183 tap vb:HPRight"
fatality="120 tap vb:HPLeft\n260 tap F"

shot opening 50 "" --scene "GAME GRUMBOLT"
shot idle 112 "" --scene "GAME GRUMBOLT"
shot punch_high_left 122 "120 tap vb:HPLeft" --scene "GAME GRUMBOLT"
shot punch_low_left 122 "120 tap vb:LPLeft" --scene "GAME GRUMBOLT"
shot punch_low_right 122 "120 tap vb:LPRight" --scene "GAME GRUMBOLT"
shot punch_high_right 122 "120 tap vb:HPRight" --scene "GAME GRUMBOLT"
shot block 130 "120 down vb:SpaceBar" --scene "GAME GRUMBOLT"
shot power_kick 210 "$kick" --scene "GAME GRUMBOLT" $idle
shot power_fireball 195 "$fireball" --scene "GAME GRUMBOLT" $idle
shot power_claw 225 "$claw" --scene "GAME GRUMBOLT" $idle
shot power_slap 220 "$slap" --scene "GAME GRUMBOLT" $idle
shot boss_windup_start 130 "" --scene "GAME GRUMBOLT" $attacking
shot boss_windup_glint 137 "" --scene "GAME GRUMBOLT" $attacking
shot boss_punch_lands 152 "" --scene "GAME GRUMBOLT" $attacking
shot boss_punch_blocked 152 "140 down vb:SpaceBar" --scene "GAME GRUMBOLT" $attacking
shot boss_rage_start 160 "$rage" --scene "GAME GRUMBOLT"
shot boss_rage_zoom 210 "$rage" --scene "GAME GRUMBOLT"
shot boss_rage_bubble 340 "$rage" --scene "GAME GRUMBOLT"
shot boss_rage_attacks 400 "$rage" --scene "GAME GRUMBOLT"
# Each rage attack's own wind-up (in the mix's order), then the shot and photo in sight.
for moment in windup_punch:416 windup_break:466 windup_shot:540 shot_in_sight:556 \
    windup_photo:602 photo_held:620 windup_tnt:664; do
    shot "rage_${moment%%:*}" "${moment##*:}" "$rage" --scene "GAME GRUMBOLT"
done
# The guard break: the heavy fist coming at a guard held through its wind-up, the guard
# knocked open, and the same blow on a guard raised as it falls.
shot rage_break_swing 484 "$rage\n430 down vb:SpaceBar" --scene "GAME GRUMBOLT"
shot rage_guard_broken 490 "$rage\n430 down vb:SpaceBar" --scene "GAME GRUMBOLT"
shot rage_break_blocked 490 "$rage\n476 down vb:SpaceBar" --scene "GAME GRUMBOLT"
shot player_rage 170 "125 call Player#CharacterBehaviour.AddRage 100\n140 tap S" --scene "GAME GRUMBOLT"
shot resurrection_bolt 135 "120 tap vb:HPLeft" --scene "GAME GRUMBOLT" $beaten
shot resurrection 170 "120 tap vb:HPLeft" --scene "GAME GRUMBOLT" $beaten
shot finish_him 240 "120 tap vb:HPLeft" --scene "GAME GRUMBOLT" $beaten --set $boss.resurrection=false
# The fatality code is in (260); the finishing blow comes 3 s of slowed time later.
shot fatality_wait 330 "$fatality" --scene "GAME GRUMBOLT" $beaten --set $boss.resurrection=false
shot fatality_start 470 "$fatality" --scene "GAME GRUMBOLT" $beaten --set $boss.resurrection=false
shot fatality 560 "$fatality" --scene "GAME GRUMBOLT" $beaten --set $boss.resurrection=false
shot fatality_after 700 "$fatality" --scene "GAME GRUMBOLT" $beaten --set $boss.resurrection=false
shot fatality_banner 1000 "$fatality" --scene "GAME GRUMBOLT" $beaten --set $boss.resurrection=false
# The win panel once the interstitial that follows the fatality is closed.
shot win 1250 "$fatality\n1200 click \"House Ad/Close\"" --scene "GAME GRUMBOLT" $beaten \
    --set $boss.resurrection=false
shot pause 130 "120 tap Escape" --scene "GAME GRUMBOLT"
# The shooter's fight: both shots with the boss off to one side (the tracers run to where they
# land), and its finish-him touch pad with three of FLAMBINI's five tokens tapped in.
pad="click \"Interface/Game/Controls/Fatality Pad"
shot shooter_shots 243 "240 tap vb:HPLeft\n241 tap vb:HPRight" --scene "GAME SHOOTOUT"
shot shooter_finish_him 332 "120 tap vb:HPLeft\n300 $pad/HR\"\n315 $pad/HL\"\n330 $pad/LR\"" \
    --scene "GAME SHOOTOUT" $beaten --set $boss.resurrection=false
shot game_over 120 "" --scene "GAME OVER"
shot loading 1 "" --scene "LOADING"
