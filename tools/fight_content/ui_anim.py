"""The fight interface's controller "interface", on the Interface canvas.

Layer indices are the match's contract: 0 the banners and the player's rage
(played by name alone, so before the boss's layer), 1 fade, 2 win lettering,
3 hit chains, 4 the player's danger, 5 the boss's rage, 6 the boss's danger.
Each state keys only its own pieces, so a state cut short by another on its
layer leaves the rest of the screen as it was.
"""
from fight_content.anim import Controller, State, clip, event, hold, track
from fight_content.common import colour
from fight_content.fight_ui import BANNERS, END_PANEL_SCALE

WHITE = [1, 1, 1, 1]
# The touch controls' two pads (fight_ui.controls): in the finish-him phase the
# fatality pad shows and the fight pad steps aside; the win hides the fatality
# pad. Empty in the punching fights; the shooter's fight pad holds its shots and
# its fatality pad the punch buttons that spell the code.
FATALITY_PAD = "Game/Controls/Fatality Pad"
FIGHT_PAD = "Game/Controls/Fight Pad"
# The warning sounds in words (fight_ui.cue_labels).
CUES = "Game/Cues/"
PLAYER_READY = CUES + "Player Rage Ready"


def pop(path, peak=1.25, at=0.15, settle=0.25):
    return [track(path, "active", (0, True)),
            track(path, "scale", (0, [0, 0]), (at, [peak, peak]), (settle, [1, 1]))]


def pulse(path, a, b, period):
    return track(path, "color", (0, a), (period / 2, b), (period, a))


def interface():
    rage_fill = "Game/Player Rage/Fill"
    fight = colour(BANNERS["Fight"][1])
    base = [
        State("Empty"),
        # The player's rage, played by name alone.
        State("Idle", clip(hold("Game/Player Rage/Flag", "active", False), hold(rage_fill, "color", WHITE),
                           hold("Game/Player Rage/Glow", "active", False),
                           hold("Player Rage Tint", "active", False), hold(PLAYER_READY, "active", False))),
        State("Rage_Button", clip(pulse(rage_fill, WHITE, [1, 0.85, 0.2, 1], 0.5),
                                  hold(PLAYER_READY, "active", True), loop=True)),
        # The player's rage: a burning bar and a golden glow around the screen.
        State("RageMode", clip(hold("Game/Player Rage/Flag", "active", True), hold(PLAYER_READY, "active", False),
                               pulse(rage_fill, [1, 0.35, 0.1, 1], [1, 0.8, 0.2, 1], 0.3),
                               hold("Game/Player Rage/Glow", "active", True),
                               pulse("Game/Player Rage/Glow", [1, 0.5, 0.1, 0.45], [1, 0.8, 0.2, 0.9], 0.3),
                               hold("Player Rage Tint", "active", True),
                               pulse("Player Rage Tint", [1, 0.75, 0.15, 0.2], [1, 0.6, 0.1, 0.45], 0.6),
                               loop=True)),
        State("Start_Fight", clip(
            track("Banners/Fight", "active", (0, True), (1.4, False)),
            track("Banners/Fight", "scale", (0, [0, 0]), (0.15, [1.25, 1.25]), (0.25, [1, 1])),
            track("Banners/Fight", "color", (0, fight), (1.0, fight), (1.4, fight[:3] + [0])),
            events=[event(1.5, "ShowButtons")])),
        State("Finish_Him", clip(
            hold(FATALITY_PAD, "active", True), hold(FIGHT_PAD, "active", False),
            track("Game/Finish Him", "active", (0, True)),
            track("Game/Finish Him", "scale", (0, [0, 0]), (0.15, [1.2, 1.2]), (0.25, [1, 1]),
                  (1.5, [1, 1]), (1.9, [0.6, 0.6])),
            track("Game/Finish Him", "position", (0, [0, 0]), (1.5, [0, 0]), (1.9, [0, 210])))),
        State("Fatality", clip(hold("Game/Finish Him", "active", False), *pop("Banners/Fatality"))),
        State("Win", clip(hold("Game/Finish Him", "active", False), hold(FATALITY_PAD, "active", False),
                          hold("Banners/Fatality", "active", False), *pop("Banners/You Win"),
                          track("End Panel", "active", (0, True)),
                          track("End Panel", "scale", (0, [0.5, 0.5]), (0.3, [END_PANEL_SCALE] * 2)))),
    ]
    fade = [
        State("Clear", clip(hold("Fader", "active", False))),
        State("Fade_Out", clip(track("Fader", "active", (0, True), (0.5, False)),
                               track("Fader", "color", (0, [0, 0, 0, 1]), (0.5, [0, 0, 0, 0])),
                               events=[event(0, "HideButtons")])),
        State("Fade_In", clip(hold("Fader", "active", True),
                              track("Fader", "color", (0, [0, 0, 0, 0]), (0.9, [0, 0, 0, 1])))),
    ]
    # The announcer says it once his "You win!" is over (on the interface's own sound source).
    win = [State("Empty"), State("Congratulation", clip(
        *pop("Banners/Congratulations"),
        events=[event(1.3, "PlayOneShot", "sounds/voice_announcer_congratulations.wav")], length=1.5))]
    hits = [
        State("Idle", clip(hold("Game/Hits", "active", False))),
        State("Hits", clip(track("Game/Hits", "active", (0, True), (1.4, False)),
                           track("Game/Hits", "scale", (0, [0, 0]), (0.1, [1.3, 1.3]), (0.2, [1, 1]),
                                 (1.2, [1, 1]), (1.4, [0, 0])))),
    ]
    player_danger = [
        State("Idle", clip(hold("Danger Vignette", "active", False), hold(CUES + "Player Danger", "active", False))),
        State("Danger", clip(hold("Danger Vignette", "active", True), hold(CUES + "Player Danger", "active", True),
                             pulse("Danger Vignette", [1, 1, 1, 0.1], [1, 1, 1, 0.5], 1.0), loop=True)),
    ]
    boss_fill = "Game/Boss Rage/Fill"
    boss_rage = [
        State("Idle", clip(hold("Rage Tint", "active", False), hold(boss_fill, "color", WHITE),
                           hold(CUES + "Boss Rage Ready", "active", False))),
        State("Rage_Button", clip(pulse(boss_fill, WHITE, [1, 0.5, 0.5, 1], 0.4),
                                  hold(CUES + "Boss Rage Ready", "active", True), loop=True)),
        State("RageMode", clip(hold("Rage Tint", "active", True), hold(CUES + "Boss Rage Ready", "active", False),
                               pulse("Rage Tint", [1, 0.5, 0.1, 0.15], [1, 0.3, 0.1, 0.4], 0.6),
                               pulse(boss_fill, [1, 0.2, 0.2, 1], WHITE, 0.3), loop=True)),
    ]
    boss_health = "Game/Boss Health/Fill"
    boss_danger = [
        State("Idle", clip(hold(boss_health, "color", WHITE), hold(CUES + "Boss Danger", "active", False))),
        State("Danger", clip(pulse(boss_health, WHITE, [1, 0.3, 0.3, 1], 0.6),
                             hold(CUES + "Boss Danger", "active", True), loop=True)),
    ]
    c = Controller("interface")
    c.layer("Base", *base, default="Empty")
    c.layer("Fade", *fade, default="Clear")
    c.layer("Congratulation", *win, default="Empty")
    c.layer("Hits", *hits, default="Idle")
    c.layer("Danger", *player_danger, default="Idle")
    c.layer("BossRage", *boss_rage, default="Idle")
    c.layer("BossDanger", *boss_danger, default="Idle")
    return c.write()
