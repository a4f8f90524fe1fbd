"""Controllers of the fight's props: camera, flashes, attacks, bubbles, flags, loading."""
from fight_content.anim import Controller, State, clip, event, hold, track
from bosses import ROSTER

# The boss's rage attack event releases these four animators together; each
# runs to its next stop (0.05 s of clip) and pauses itself again, and only the
# one whose stop it is attacks, so the rage goes through the boss's mix (for
# GRUMBOLT punch, shot, photo, TNT) and starts it again.
RAGE_OPERATION = {"punches": "RandomAttack", "shots": "Attack", "photos": "RandomAttack",
                  "tnt": "RandomAttack"}
# The guard break is the punches' manager's heavy punch: its stops are on the punches' cycle.
RAGE_CYCLE_OF = {"break": ("punches", "GuardBreak")}
RAGE_STEP = 0.05

# Extra calls at an attack's stop on the manager's object (its own sound).
RAGE_SOUND = {"shots": "sounds/shot.wav", "photos": "sounds/photo.wav"}


def rage_cycle(b, kind):
    mix = b.rage_attacks
    events = []
    for i in range(len(mix)):
        t = round(RAGE_STEP * (i + 1), 4)
        cycle, operation = RAGE_CYCLE_OF.get(mix[i], (mix[i], RAGE_OPERATION.get(mix[i])))
        if cycle == kind:
            events.append(event(t, operation))
            if kind in RAGE_SOUND:
                events.append(event(t, "PlayOneShot", RAGE_SOUND[kind]))
        events.append(event(t, "SetSpeed", 0))
    c = Controller(b.controller("rage_cycle_" + kind))
    c.layer("Base", State("Cycle", clip(events=events, loop=True, length=RAGE_STEP * len(mix))))
    return c.write()


def camera():
    cam = "Camera"
    c = Controller("camera")
    # Every camera move keys the zoom too, so a move that cuts the rage's zoom short resets it.
    still = hold(cam, "scale", [1, 1])
    c.layer("Base",
            State("Idle", clip(hold(cam, "position", [0, 0]), still)),
            State("Death", clip(still, track(cam, "position", (0, [0, 0]), (1.2, [0, -110])))),
            # Follows the flying head up, then settles back on the headless boss.
            State("Fatality_Head", clip(still, track(cam, "position", (0, [0, 0]), (0.3, [0, 0]),
                                              (0.8, [0, 150]), (2.2, [0, 150]), (2.8, [0, 0])))),
            # Rises after the whirling showman, then drops back to the empty ring.
            State("Fatality_Vanish", clip(still, track(cam, "position", (0, [0, 0]), (0.3, [0, 0]),
                                                (1.0, [0, 90]), (2.0, [0, 90]), (2.6, [0, 0])))),
            # The ground shakes while the stone sinks.
            State("Fatality_Crumble", clip(still, track(cam, "position", (0, [0, 0]), *[
                (0.3 + i * 0.06, [[14, 0], [-12, 8], [10, -8], [-8, 4]][i % 4]) for i in range(24)],
                (1.9, [0, 0])))),
            # The boss's rage: a push in on him as he roars (zooming in never shows the arena's end).
            State("Rage_Zoom", clip(track(cam, "scale", (0, [1, 1]), (0.25, [0.86, 0.86]), (1.4, [0.86, 0.86]),
                                          (2.0, [1, 1])),
                                    track(cam, "position", (0, [0, 0]), (0.25, [0, 60]), (1.4, [0, 60]),
                                          (2.0, [0, 0])))),
            default="Idle")
    return c.write()


def photo_flash():
    c = Controller("photo_flash")
    c.layer("Base",
            State("Idle", clip(hold("Flash", "active", False))),
            State("Flashlight", clip(track("Flash", "active", (0, True), (0.45, False)),
                                     track("Flash", "color", (0, [1, 1, 1, 1]), (0.45, [1, 1, 1, 0])))),
            default="Idle")
    return c.write()


WORDS = [0.1, 0.06, 0.12, 1]


def bubble():
    c = Controller("bubble")
    c.layer("Base", State("Dialogue", clip(
        track("Art", "scale", (0, [0, 0]), (0.12, [0.6, 0.6]), (0.2, [0.5, 0.5])),
        track("Art", "color", (0, [1, 1, 1, 1]), (0.75, [1, 1, 1, 1]), (1.0, [1, 1, 1, 0])),
        # The words fade with their bubble.
        track("Art/Words", "color", (0, WORDS), (0.75, WORDS), (1.0, WORDS[:3] + [0])))))
    return c.write()


def tnt():
    c = Controller("tnt")
    c.layer("Base", State("Fuse", clip(
        track("Stick", "rotation", (0, -14), (0.15, 14), (0.3, -14)),
        track("Stick", "scale", (0, [1, 1]), (0.15, [1.1, 1.1]), (0.3, [1, 1])), loop=True)))
    return c.write()


def thunder():
    bolt = "Thunder"
    c = Controller("thunder")
    c.layer("Base", State("Idle"))
    c.layer("Light",
            State("Idle", clip(hold(bolt, "active", False))),
            State("Thunderlight", clip(
                track(bolt, "active", (0, True), (0.7, False)),
                # It flickers, but never so faint that a glance misses it.
                track(bolt, "color", (0, [0.8, 0.9, 1, 1]), (0.1, [0.8, 0.9, 1, 0.55]),
                      (0.2, [0.8, 0.9, 1, 1]), (0.35, [0.8, 0.9, 1, 0.6]), (0.5, [0.8, 0.9, 1, 1]),
                      (0.7, [0.8, 0.9, 1, 0])))),
            default="Idle")
    return c.write()


def flag():
    c = Controller("rage_flag")
    c.layer("Base", State("Wave", clip(track("", "scale", (0, [1, 1]), (0.3, [0.88, 1.04]),
                                             (0.6, [1, 1])), loop=True)))
    return c.write()


def loading():
    c = Controller("loading")
    c.layer("Base", State("Spin", clip(
        track("Spinner", "rotation", (0, 0), (0.25, -90), (0.5, -180), (0.75, -270), (1.0, -360)),
        track("Bar/Fill", "scale", (0, [0, 1]), (1.0, [1, 1])), loop=True)))
    return c.write()


def gameover_buttons():
    c = Controller("gameover_buttons")
    c.layer("Base", State("Intro", clip(events=[event(0, "HideButtons"), event(0.8, "ShowButtons")])))
    return c.write()


def all_props():
    for b in ROSTER:
        for kind in RAGE_OPERATION:
            rage_cycle(b, kind)
    for make in (camera, photo_flash, bubble, tnt, thunder, flag, loading, gameover_buttons):
        make()
