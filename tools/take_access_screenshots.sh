#!/bin/sh
# Screenshots of a muted fight and of the menus as a deaf, colour-blind player
# on a phone sees them: captions, the warning words, text size, the might
# assist. Each is saved at 1920x1080 (NAME.png), at 667x375
# (phone/NAME_phone.png) and recoloured for protanopia, deuteranopia and
# tritanopia at 667x375 (recoloured/NAME_KIND.png).
#
#   tools/take_access_screenshots.sh [OUT_DIR]     (default: build/access_screenshots)
#
# Each moment is played headless and recorded, then replayed in the window
# under Xvfb: the replay keeps the recorded frame times, so frame N is the
# same moment whatever the window's speed. Needs a build (BOSSBRAWL=path, or
# build/release/bossbrawl), xvfb-run (xvfb, xauth) and numpy and Pillow
# (python3-numpy, python3-pil).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game=${BOSSBRAWL:-"$root/build/release/bossbrawl"}
out=${1:-"$root/build/access_screenshots"}
mkdir -p "$out/phone" "$out/recoloured"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

muted='{"effects_volume": 0, "voices_volume": 0, "music_volume": 0}'
big='{"effects_volume": 0, "voices_volume": 0, "music_volume": 0, "text_size": 150, "captions": 1}'
rebound='{"effects_volume": 0, "voices_volume": 0, "music_volume": 0, "key.PunchHighLeft": 19, "key.Block": 225}'
assist='{"effects_volume": 0, "voices_volume": 0, "music_volume": 0, "might_assist": 1, "LevelsUnlocked": 2, "LevelsAssisted": 1}'

screen=1920x1080
. "$root/tools/screenshot_shot.sh"

boss=Boss#BossBehaviour
hurt="@2 call Player#CharacterBehaviour.Damage 88\n@2.2 call Player#CharacterBehaviour.AddRage 100\n@2.4 call $boss.Damage 3 85"

shot fight_opening 100 "$muted" "" --scene "GAME GRUMBOLT"
shot fight_windup_glint 137 "$muted" "" --scene "GAME GRUMBOLT" --set "$boss.bossState=\"Attack\"" \
    --set "$boss.durationState=10"
shot fight_taunt_caption 300 "$muted" "" --scene "GAME GRUMBOLT"
shot fight_cues 200 "$muted" "$hurt" --scene "GAME GRUMBOLT"
shot fight_boss_rage_tnt 600 "$muted" "@2 call $boss.StartRage" --scene "GAME GRUMBOLT"
shot fight_finish_him 240 "$muted" "120 tap vb:HPLeft\n200 tap vb:LPRight" --scene "GAME GRUMBOLT" \
    --set Boss#Health.health=1 --set "$boss.resurrection=false"
shot fight_text_150 300 "$big" "" --scene "GAME GRUMBOLT"
shot menu_main 120 "$muted" "" --scene "MAIN MENU"
shot menu_main_text_150 120 "$big" "" --scene "MAIN MENU"
shot menu_characters 400 "$muted" '@4 click "Menu/Main Panel/Characters"' --scene "MAIN MENU"
shot menu_settings_access 420 "$muted" \
    '@4 call Menu#SettingsOpener.Open\n@5 call Settings#SettingsPanel.ShowPage "Accessibility"' --scene "MAIN MENU"
# Touch-sized buttons on the Controls page, and key hints that follow a rebinding.
shot menu_settings_controls 420 "$muted" \
    '@4 call Menu#SettingsOpener.Open\n@5 call Settings#SettingsPanel.ShowPage "Controls"' --scene "MAIN MENU"
shot tutorial_rebound 90 "$rebound" "" --scene "TUTORIAL"
shot might_levels_assist 200 "$assist" "" --scene "MC MENU"
shot might_match_caption 60 "$muted" "" --scene "MIGHT PLANK"
shot might_match_assist 400 "$assist" "@4 down Z" --scene "MIGHT PLANK"

python3 - "$out" <<'EOF'
import glob, os, sys
from PIL import Image
out = sys.argv[1]
for f in sorted(glob.glob(os.path.join(out, "*.png"))):
    name = os.path.splitext(os.path.basename(f))[0]
    Image.open(f).convert("RGB").resize((667, 375), Image.LANCZOS).save(
        os.path.join(out, "phone", name + "_phone.png"))
EOF
python3 "$root/tools/colour_blind.py" "$out"/*.png --out "$out/recoloured" --size 667x375 > /dev/null
echo "phone copies in $out/phone, recoloured ones in $out/recoloured"
