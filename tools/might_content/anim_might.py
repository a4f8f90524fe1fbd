"""The might controllers: the match screen, the strongman, the camera and the level select."""
from fight_content.anim import Controller, State, clip, event, hold, track

WHITE = [1, 1, 1, 1]
BANNER = 0.7  # the banners' resting scale
CLEAR = [1, 1, 1, 0]


def pop(path, peak=1.2, at=0.15, settle=0.25, base=1.0):
    """Shows a piece and pops it up to its resting scale `base`."""
    return [track(path, "active", (0, True)),
            track(path, "scale", (0, [0, 0]), (at, [peak * base, peak * base]), (settle, [base, base]))]


def pulse(path, period=0.5, big=1.08):
    return track(path, "scale", (0, [1, 1]), (period / 2, [big, big]), (period, [1, 1]))


def match():
    base = [
        State("Empty"),
        State("Start_Might", clip(*pop("Banners/Ready", base=BANNER), track("Banners/Ready", "active", (0, True), (2.1, False)))),
        State("Might_Win", clip(*pop("Banners/Smashed", base=BANNER))),
        State("Might_Lose", clip(*pop("Banners/Too Weak", base=BANNER), track("Lose Panel", "active", (0, False), (0.5, True)),
                                 track("Lose Panel", "scale", (0.5, [0.4, 0.4]), (0.8, [0.65, 0.65])))),
    ]
    fade = [
        State("Clear", clip(hold("Fader", "active", False))),
        State("Fade_Out", clip(track("Fader", "active", (0, True), (0.5, False)),
                               track("Fader", "color", (0, [0, 0, 0, 1]), (0.5, [0, 0, 0, 0])))),
        State("Fade_In", clip(hold("Fader", "active", True),
                              track("Fader", "color", (0, [0, 0, 0, 0]), (1.2, [0, 0, 0, 1])))),
    ]
    hints = [
        State("Idle", clip(hold("Game/Hints/Tap", "active", False), hold("Game/Hints/Strike", "active", False))),
        State("Might_Tap_Buttons", clip(hold("Game/Hints/Tap", "active", True), hold("Game/Hints/Strike", "active", False),
                                        pulse("Game/Hints/Tap", 0.4), loop=True)),
        State("Might_Tap_Broke", clip(hold("Game/Hints/Tap", "active", False), hold("Game/Hints/Strike", "active", True),
                                      pulse("Game/Hints/Strike", 0.3, 1.15),
                                      track("Game/Hints/Strike", "color", (0, WHITE), (0.15, [1, 1, 0.6, 1]), (0.3, WHITE)),
                                      loop=True)),
    ]
    c = Controller("might_match")
    c.layer("Base", *base).layer("Fade", *fade).layer("Spare", State("Empty")).layer("Hints", *hints)
    return c.write()


def figure():
    idle = State("Might_Idle", clip(
        hold("Body/Face", "sprite", "art/might/face_calm.svg"), hold("Body/Stars", "active", False),
        track("Body/Face", "position", (0, [0, 524]), (0.6, [0, 530]), (1.2, [0, 524])), loop=True))
    broke = State("Broke", clip(
        track("Body/Arm", "rotation", (0, 160), (0.1, 35), (0.5, 48)),
        track("Body", "scale", (0, [1.08, 0.9]), (0.12, [1.04, 0.96]), (0.5, [1, 1])),
        track("Body", "rotation", (0, 0), (0.12, -6), (0.6, 0)),
        track("Aura", "color", (0, [1, 1, 1, 0.9]), (0.4, [1, 1, 1, 0.6])),
        track("Body/Face", "sprite", (0, "art/might/face_calm.svg"), (0.8, "art/might/face_joy.svg")),
        track("Body", "position", (0.8, [0, 0]), (1.0, [0, 40]), (1.2, [0, 0]), (1.4, [0, 40]), (1.6, [0, 0]))))
    failed = State("Might_Failed", clip(
        track("Body/Arm", "rotation", (0, 160), (0.12, 80), (0.3, 40), (1.0, 10)),
        track("Body", "rotation", (0, 0), (0.3, 4), (1.0, 10)),
        track("Body", "scale", (0, [1, 1]), (1.0, [1, 0.95])),
        track("Aura", "color", (0, [1, 1, 1, 0.4]), (0.3, CLEAR)),
        track("Body/Face", "sprite", (0.2, "art/might/face_dizzy.svg")),
        track("Body/Stars", "active", (0, False), (0.3, True)),
        track("Body/Stars", "rotation", (0.3, 0), (0.8, 10), (1.3, -10), (1.8, 0))))
    c = Controller("might_figure")
    c.layer("Base", State("Empty")).layer("Might", idle, broke, failed)
    c.parameters.append({"name": "MightLerp", "type": "float", "default": 0})
    return c.write()


def camera():
    c = Controller("might_camera")
    c.layer("Base",
            State("Idle", clip(hold("Camera", "position", [0, 0]))),
            State("Might_Broke", clip(track("Camera", "position", (0, [0, 0]), (0.3, [140, 30])))),
            State("Might_Lose", clip(track("Camera", "position", (0, [0, 0]), (1.0, [-160, -30])))))
    return c.write()


def menu():
    c = Controller("might_menu")
    marker = [pulse("Levels/Marker", 0.25, 1.1)]
    c.layer("Base", State("Idle"), State("Char Select", clip(*marker)))
    c.layer("Select", State("Idle"), State("Char Select", clip(
        track("Levels/Marker", "color", (0, [1, 1, 1, 0.4]), (0.2, WHITE)))))
    c.layer("Fade", State("Clear", clip(hold("Fader", "active", False))),
            State("Fade_out", clip(track("Fader", "active", (0, True), (0.5, False)),
                                   track("Fader", "color", (0, [0, 0, 0, 1]), (0.5, [0, 0, 0, 0])))))
    return c.write()


def all_controllers():
    match()
    figure()
    camera()
    menu()
