"""The boss: controller "boss" (layers Move, Arms, Head, Mouth).

The boss's object moves between waypoints by code; its Rig (body, arms and
head) sways with the Move layer. The head is tilted by code, so no clip keys
its rotation except the fatality, when no code moves it any more. The head's
sprites belong to the damage levels, so the Head layer only picks the view
(idle, right, up) and the Mouth layer only the mouth overlays.
"""
from fight_content.anim import Controller, State, clip, event, hold, track
from fight_content.common import art, boss_local

VIEWS = ("Idle", "Right", "Up")


def rig(position, rotation=0, scale=1, shown=True):
    return [hold("Rig", "position", position), hold("Rig", "rotation", rotation),
            hold("Rig", "scale", [scale, scale]), hold("Rig", "active", shown),
            hold("Defeated", "active", not shown)]


def arms(b, left_pos, right_pos, left_rot, right_rot, left="idle", right="idle", aura=False):
    return [hold("Rig/Arm Left", "sprite", art(b.art("arm_left_%s.svg" % left))),
            hold("Rig/Arm Right", "sprite", art(b.art("arm_right_%s.svg" % right))),
            hold("Rig/Arm Left", "position", left_pos), hold("Rig/Arm Right", "position", right_pos),
            hold("Rig/Arm Left", "rotation", left_rot), hold("Rig/Arm Right", "rotation", right_rot),
            hold("Rig/Aura", "active", aura), hold("Rig/Arm Left", "color", [1, 1, 1, 1]),
            hold("Rig/Arm Right", "color", [1, 1, 1, 1])] + glints_off()


def glints_off():
    return [hold("Rig/Glint Left", "active", False), hold("Rig/Glint Right", "active", False)]


# The wind-up starts 0.4 s before the attack lands (BossWindUp): the fists draw back and
# glint, then the arms throw as the punch leaves (0.3 s in) and settle back by the clip's end.
WIND_UP_LAUNCH = 0.3


def wind_up(b, arm_at, left_rest, right_rest, aura=False):
    back_l, back_r = arm_at(-70, -60)
    hot = [1, 0.55, 0.45, 1]
    t = WIND_UP_LAUNCH
    pose = []
    for side, rest_at, back_at, sign in (("Left", left_rest, back_l, 1), ("Right", right_rest, back_r, -1)):
        arm = "Rig/Arm " + side
        glint = "Rig/Glint " + side
        pose += [
            track(arm, "position", (0, rest_at), (0.12, back_at), (t, back_at), (t + 0.08, rest_at)),
            track(arm, "rotation", (0, 0), (0.12, -30 * sign), (t, -34 * sign), (t + 0.06, 12 * sign),
                  (t + 0.2, 0)),
            # The arms heat up red as they draw back: a colour cue as well as a pose.
            track(arm, "color", (0, [1, 1, 1, 1]), (0.1, hot), (t, hot), (t + 0.12, [1, 1, 1, 1])),
            track(arm, "sprite", (0, art(b.art("arm_%s_idle.svg" % side.lower()))),
                  (t, art(b.art("arm_%s_punch.svg" % side.lower()))),
                  (t + 0.2, art(b.art("arm_%s_idle.svg" % side.lower())))),
            track(glint, "active", (0, False), (0.06, True), (t + 0.02, False)),
            track(glint, "scale", (0.06, [0.5, 0.5]), (0.14, [2.2, 2.2]), (0.22, [1.6, 1.6]),
                  (t, [2.4, 2.4])),
            track(glint, "rotation", (0.06, 0), (t, 90 * sign)),
        ]
    return clip(*pose, hold("Rig/Aura", "active", aura), length=t + 0.22)


# Each rage attack has a pose of its own, so a player learns which answer comes next:
# kind (as the rage mix names it) -> (left arm: shoulder offset, lean), (right arm: ...),
# the arms' colour, which glints show. The punch keeps both fists drawn back.
RAGE_POSES = {
    # Right arm raised high to hurl, the left one braced low.
    "shots": (((0, -20), 10), ((-10, 100), 130), [1, 0.85, 0.35, 1], ("Right",)),
    # Both hands up beside the head, framing a picture.
    "photos": (((40, 170), 150), ((40, 170), -150), [0.8, 0.95, 1, 1], ("Left", "Right")),
    # Both arms down and wide, the left one swinging under to toss.
    "tnt": (((-90, -120), -60), ((-60, -70), 40), [1, 0.45, 0.15, 1], ("Left",)),
}
RAGE_WIND_UP = {"punches": "RageWindUp_Punch", "shots": "RageWindUp_Shot",
                "photos": "RageWindUp_Photo", "tnt": "RageWindUp_TNT", "break": "RageWindUp_Break"}


def break_wind_up(b, arm_at, left_rest, right_rest):
    """The guard break: both fists raised high overhead, red and flashing white, with big
    glints, held; then the hammer comes down as the punch leaves (launch = the lead less the
    punch's 0.15 s travel)."""
    t = b.guard_break["lead"] - 0.15
    up_l, up_r = arm_at(60, 110)
    hot = [1, 0.3, 0.2, 1]
    white = [1, 0.95, 0.85, 1]
    pose = []
    for side, rest_at, at, rot in (("Left", left_rest, up_l, 135), ("Right", right_rest, up_r, -135)):
        arm = "Rig/Arm " + side
        glint = "Rig/Glint " + side
        pose += [
            track(arm, "position", (0, rest_at), (0.15, at), (t, at), (t + 0.08, rest_at)),
            track(arm, "rotation", (0, 0), (0.15, rot), (t, rot), (t + 0.1, 0)),
            # Red, then flashing white as the blow is about to fall.
            track(arm, "color", (0, [1, 1, 1, 1]), (0.1, hot), (t - 0.2, hot), (t - 0.15, white),
                  (t - 0.1, hot), (t - 0.05, white), (t, hot), (t + 0.12, [1, 1, 1, 1])),
            track(arm, "sprite", (0, art(b.art("arm_%s_idle.svg" % side.lower()))),
                  (t, art(b.art("arm_%s_punch.svg" % side.lower()))),
                  (t + 0.25, art(b.art("arm_%s_idle.svg" % side.lower())))),
            track(glint, "active", (0, False), (0.06, True), (t + 0.04, False)),
            track(glint, "scale", (0.06, [0.6, 0.6]), (0.3, [2.2, 2.2]), (t, [2.8, 2.8])),
            track(glint, "rotation", (0.06, 0), (t, 180)),
        ]
    return clip(*pose, hold("Rig/Aura", "active", True), length=t + 0.3)


def rage_wind_up(b, kind, arm_at, left_rest, right_rest):
    if kind == "punches":
        return wind_up(b, arm_at, left_rest, right_rest, aura=True)
    (l_off, l_rot), (r_off, r_rot), hot, glints = RAGE_POSES[kind]
    t = WIND_UP_LAUNCH
    l_at, _ = arm_at(*l_off)
    _, r_at = arm_at(*r_off)
    pose = []
    for side, rest_at, at, rot in (("Left", left_rest, l_at, l_rot), ("Right", right_rest, r_at, r_rot)):
        arm = "Rig/Arm " + side
        glint = "Rig/Glint " + side
        pose += [
            track(arm, "position", (0, rest_at), (0.12, at), (t, at), (t + 0.12, rest_at)),
            track(arm, "rotation", (0, 0), (0.12, rot), (t, rot), (t + 0.16, 0)),
            track(arm, "color", (0, [1, 1, 1, 1]), (0.1, hot), (t, hot), (t + 0.12, [1, 1, 1, 1])),
            hold(arm, "sprite", art(b.art("arm_%s_idle.svg" % side.lower()))),
        ]
        if side in glints:
            pose += [track(glint, "active", (0, False), (0.06, True), (t + 0.02, False)),
                     track(glint, "scale", (0.06, [0.6, 0.6]), (0.16, [2.6, 2.6]), (t, [2.0, 2.0])),
                     track(glint, "rotation", (0.06, 0), (t, 120))]
        else:
            pose.append(hold(glint, "active", False))
    return clip(*pose, hold("Rig/Aura", "active", True), length=t + 0.22)


def view(name, mirrored=False, back_at=None):
    """Shows one head view (and the matching rage eyes); back to idle at back_at."""
    tracks = []
    for v in VIEWS:
        for base in ("Rig/Head/", "Rig/Head/RageEyes/"):
            keys = [(0, v == name)]
            if back_at is not None:
                keys.append((back_at, v == "Idle"))
            tracks.append(track(base + v, "active", *keys))
    for base in ("Rig/Head/", "Rig/Head/RageEyes/"):
        tracks.append(hold(base + "Right", "scale", [-1 if mirrored else 1, 1]))
    return tracks


def mouths(b, state):
    return [hold("Rig/Head/%s/Mouth" % v, "sprite", art(b.art("mouth_%s_%s.svg" % (v.lower(), state))))
            for v in VIEWS]


def speak(b):
    tracks = []
    for v in VIEWS:
        keys = [(i * 0.15, art(b.art("mouth_%s_%s.svg" % (v.lower(), "open" if i % 2 == 0 else "closed"))))
                for i in range(12)]
        tracks.append(track("Rig/Head/%s/Mouth" % v, "sprite", *keys))
    return tracks


def beckon(b):
    """GRUMBOLT rocks on his heels, chest puffed."""
    return [*rig([0, 0])[3:], hold("Rig", "position", [0, 0]),
            track("Rig", "rotation", *[(i * 0.5, [0, 3, 0, -3][i % 4]) for i in range(7)]),
            track("Rig", "scale", *[(i * 0.5, [1 + 0.04 * (i % 2)] * 2) for i in range(7)])]


def bow(b):
    """FLAMBINI bows low to his audience, then rises with a flourish."""
    return [*rig([0, 0])[3:],
            track("Rig", "position", (0, [0, 0]), (0.4, [0, -60]), (1.0, [0, -60]), (1.4, [0, 10]), (1.6, [0, 0])),
            track("Rig", "rotation", (0, 0), (0.4, 10), (1.0, 10), (1.4, -4), (1.8, 0)),
            track("Rig", "scale", (0, [1, 1]), (1.4, [1, 1]), (1.6, [1.06, 1.06]), (1.9, [1, 1]))]


def stomp(b):
    """KALDERA stamps the ground twice; the stone shudders."""
    keys = []
    for i, t in enumerate((0, 0.5, 0.62, 0.7, 0.78, 1.4, 1.52, 1.6, 1.68, 2.4)):
        keys.append((t, [[0, 0], [0, 40], [10, -20], [-8, 6], [0, 0]][i % 5]))
    return [*rig([0, 0])[3:], track("Rig", "position", *keys), hold("Rig", "rotation", 0),
            track("Rig", "scale", (0, [1, 1]), (0.5, [1.03, 0.97]), (0.8, [1, 1]), (1.5, [1.03, 0.97]), (1.8, [1, 1]))]


TAUNTS = {"beckon": beckon, "bow": bow, "stomp": stomp}


def head_off(b, head_at):
    """The head flies off; the time scale drops to 0.2 while it spins away."""
    # The body topples and sinks out of view, so no arm's cut end is left on screen.
    return [track("Rig", "rotation", (0, 0), (1.4, 0), (2.2, -70)),
            track("Rig", "position", (0, [0, -30]), (1.4, [0, -30]), (2.2, [220, -160]), (2.8, [320, -1100])),
            hold("Rig", "scale", [1, 1]), hold("Rig", "active", True), hold("Defeated", "active", False),
            track("Rig/Head", "position", (0, head_at), (0.3, head_at), (0.6, [60, head_at[1] + 380]),
                  (1.0, [140, head_at[1] + 980])),
            track("Rig/Head", "rotation", (0.3, 0), (0.45, 90), (0.6, 180), (0.75, 270), (0.9, 360)),
            track("Rig/Head", "active", (0, True), (1.0, False))]


def vanish(b, head_at):
    """Spun round by the blow, the showman whirls smaller and smaller and is gone."""
    spins = [(0.3 + i * 0.1, -90 * i) for i in range(12)]
    return [track("Rig", "rotation", (0, 0), *spins),
            track("Rig", "position", (0, [0, -30]), (0.3, [0, -30]), (0.8, [0, 220]), (1.4, [0, 420])),
            track("Rig", "scale", (0, [1, 1]), (0.3, [1, 1]), (0.6, [1.1, 1.1]), (1.4, [0.02, 0.02])),
            track("Rig", "active", (0, True), (1.45, False)), hold("Defeated", "active", False),
            track("Rig/Head", "position", (0, head_at), (0.3, head_at), (0.5, [0, head_at[1] + 60]))]


def crumble(b, head_at):
    """The blow splits the stone: the head topples off and the rest sinks into the floor."""
    shake = [(0.3 + i * 0.05, [[8, 0], [-8, 4], [6, -4], [-6, 0]][i % 4]) for i in range(12)]
    return [track("Rig", "position", (0, [0, -30]), *shake, (0.9, [0, -30]), (1.6, [0, -760])),
            hold("Rig", "rotation", 0), hold("Rig", "scale", [1, 1]),
            track("Rig", "active", (0, True), (1.7, False)), hold("Defeated", "active", False),
            track("Rig/Head", "position", (0, head_at), (0.55, head_at), (0.8, [120, head_at[1] + 80]),
                  (1.2, [360, head_at[1] - 420])),
            track("Rig/Head", "rotation", (0.55, 0), (1.2, -120))]


FATALITIES = {"Fatality_Head": head_off, "Fatality_Vanish": vanish, "Fatality_Crumble": crumble}


def boss(b):
    arm_left = boss_local(b.art("arm_left_idle.svg"))
    arm_right = boss_local(b.art("arm_right_idle.svg"))
    head_at = boss_local(b.art("head_idle_0.svg"))

    def arm_at(dx, dy):
        """Both shoulders moved by (dx toward the centre, dy up)."""
        return [arm_left[0] + dx, arm_left[1] + dy], [arm_right[0] - dx, arm_right[1] + dy]

    bob, period = b.bob
    step = b.step
    move = [
        State("Idle", clip(*rig([0, 0])[1:], track("Rig", "position", (0, [0, 0]), (period / 2, [0, bob]),
                                                    (period, [0, 0])), loop=True)),
        State("Move_Left", clip(*rig([0, 0], b.sway)[1:], track("Rig", "position", (0, [0, 0]),
                                                              (step / 2, [0, 14]), (step, [0, 0])), loop=True)),
        State("Move_Right", clip(*rig([0, 0], -b.sway)[1:], track("Rig", "position", (0, [0, 0]),
                                                                (step / 2, [0, 14]), (step, [0, 0])), loop=True)),
        # A taunt waits for a hit; left alone, it ends after its voice line with a guard,
        # as a hit would end it, so that an idle player still gets attacked.
        State("Taunted", clip(*TAUNTS[b.taunt](b), events=[event(b.taunt_length, "FinishTaunted")])),
        State("StartRage", clip(*rig([0, 0], 0, 1.06)[1:],
                                track("Rig", "position", (0, [0, 0]), (0.03, [7, 4]), (0.06, [-7, -3]),
                                      (0.09, [4, -4]), (0.12, [0, 0])), loop=True)),
        State("Death", clip(track("Rig", "position", (0, [0, 0]), (0.4, [0, -90])),
                            track("Rig", "rotation", (0, 0), (0.4, -12)), hold("Rig", "scale", [1, 1]),
                            track("Rig", "active", (0, True), (0.42, False)),
                            track("Defeated", "active", (0, False), (0.42, True)))),
        State("Resurrection", clip(track("Rig", "position", (0, [0, -170]), (0.3, [0, -170]),
                                         (1.2, [0, 0])),
                                   track("Rig", "rotation", (0, -12), (0.3, -12), (1.2, 0)),
                                   hold("Rig", "scale", [1, 1]),
                                   track("Rig", "active", (0, False), (0.3, True)),
                                   track("Defeated", "active", (0, True), (0.3, False)))),
        # Beaten but standing: dazed, waiting for the finishing blow.
        State("Finish_Him", clip(*rig([0, -30])[2:], hold("Rig", "position", [0, -30]),
                                 track("Rig", "rotation", (0, 5), (0.8, -5), (1.6, 5)), loop=True)),
        # The finishing blow lands at 0.3 s; the time scale is 0.2 from 0.25 s to 1.2 s.
        State("Fatality", clip(
            *FATALITIES[b.fatality_anim](b, head_at),
            events=[event(0.25, "StartFatality"), event(0.3, "Action"),
                    event(0.35, "ShowBloodScreen"), event(1.2, "FinishFatality")],
            length=2.4)),
    ]
    up = 90
    arms_states = [
        State("Idle", clip(*arms(b, arm_left, arm_right, 0, 0))),
        # Guard: both forearms up in front of the face.
        State("Block", clip(*arms(b, *arm_at(60, up), 55, -55))),
        # Taunt: arms spread wide, beckoning.
        State("Static", clip(*arms(b, arm_left, arm_right, 0, 0)[:4],
                             track("Rig/Arm Left", "rotation", (0, -20), (0.4, -32), (0.8, -20)),
                             track("Rig/Arm Right", "rotation", (0, 20), (0.4, 32), (0.8, 20)),
                             hold("Rig/Arm Left", "position", arm_left),
                             hold("Rig/Arm Right", "position", arm_right),
                             hold("Rig/Aura", "active", False), *glints_off(), loop=True)),
        State("StartRage", clip(*arms(b, *arm_at(-20, 50), -40, 40, aura=True))),
        State("Rage", clip(*arms(b, arm_left, arm_right, 0, 0, aura=True)[2:],
                           track("Rig/Arm Left", "sprite", (0, art(b.art("arm_left_punch.svg"))),
                                 (0.25, art(b.art("arm_left_idle.svg")))),
                           track("Rig/Arm Right", "sprite", (0, art(b.art("arm_right_idle.svg"))),
                                 (0.25, art(b.art("arm_right_punch.svg")))),
                           loop=True, length=0.5)),
        State("Death", clip(*arms(b, *arm_at(0, -50), -15, 15))),
        State("WindUp", wind_up(b, arm_at, arm_left, arm_right)),
        State("RageWindUp", wind_up(b, arm_at, arm_left, arm_right, aura=True)),
    ] + [State(RAGE_WIND_UP[k], rage_wind_up(b, k, arm_at, arm_left, arm_right)) for k in RAGE_WIND_UP
         if k != "break"]
    if b.values.get("guard_break"):
        arms_states.append(State(RAGE_WIND_UP["break"], break_wind_up(b, arm_at, arm_left, arm_right)))
    head = [
        State("Idle", clip(*view("Idle"))),
        State("Hit_Left", clip(*view("Right", back_at=0.38))),
        State("Hit_Right", clip(*view("Right", mirrored=True, back_at=0.38))),
        State("Hit_Up", clip(*view("Up", back_at=0.38))),
        State("Static", clip(*view("Up", back_at=b.taunt_length))),
        State("Death", clip(*view("Right"))),
        State("Rage", clip(*view("Idle"))),
    ]
    mouth = [State("Idle", clip(*mouths(b, "closed"))), State("Speak", clip(*speak(b), length=1.8)),
             State("Rage", clip(*mouths(b, "open"))), State("Death", clip(*mouths(b, "open")))]
    c = Controller(b.controller("boss"))
    c.layer("Move", *move, default="Idle")
    c.layer("Arms", *arms_states, default="Idle")
    c.layer("Head", *head, default="Idle")
    c.layer("Mouth", *mouth, default="Idle")
    return c.write()
