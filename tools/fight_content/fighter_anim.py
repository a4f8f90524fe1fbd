"""The player's fists: controller "fighter" (layers Move, Arms, Block) and the fireball.

The fighter's object holds a Rig (swayed by Move) with the two fists (posed by
Arms, overridden while guarding by Block). Each fist has a Tip, the point its
punch collider sweeps from: the clips move it to where the art's fist is.
"""
from fight_content.anim import Controller, State, clip, hold, track
from fight_content.common import art
from bosses import ROSTER

FIST_X = 900  # the fists' canvases sit at the screen's lower corners, 60 px in

# Where the fist is drawn in each pose, from its canvas's pivot corner.
TIP = {"idle": (330, 300), "punch_high": (740, 610), "punch_low": (740, 320),
       "block": (880, 570), "power": (360, 360), "death": (230, 70)}


def rest(side):
    return [-FIST_X if side == "left" else FIST_X, 0]


def tip(side, pose):
    x, y = TIP[pose]
    return [x if side == "left" else -x, y]


def fist_sprite(side, pose):
    return art("fighter/fist_%s_%s.svg" % (side, pose))


def path(side):
    return "Rig/Fist " + side.capitalize()


def still_fist(side, pose, dy=0):
    p = path(side)
    x, y = rest(side)
    return [hold(p, "sprite", fist_sprite(side, pose)), hold(p, "position", [x, y + dy]),
            hold(p, "scale", [1, 1]), hold(p + "/Tip", "position", tip(side, pose))]


def punch_fist(side, pose):
    """Thrust to the pose's reach, hold while armed, pull back."""
    p = path(side)
    x, y = rest(side)
    back = -1 if side == "left" else 1
    return [
        track(p, "sprite", (0, fist_sprite(side, pose)), (0.27, fist_sprite(side, "idle"))),
        track(p, "position", (0, [x + 40 * back, y - 50]), (0.06, [x, y]), (0.18, [x, y]),
              (0.26, [x + 30 * back, y - 40]), (0.3, [x, y])),
        track(p, "scale", (0, [1.08, 1.08]), (0.06, [0.9, 0.9]), (0.18, [0.9, 0.9]),
              (0.3, [1, 1])),
        track(p + "/Tip", "position", (0, tip(side, pose)), (0.26, tip(side, "idle"))),
    ]


POWERS = ("Kick", "Claw", "Slap")


def powers_hidden(*except_):
    return [hold("Rig/" + p, "active", False) for p in POWERS if p not in except_]


def power_fists(until):
    tracks = []
    for side in ("left", "right"):
        p = path(side)
        x, y = rest(side)
        tracks += [
            track(p, "sprite", (0, fist_sprite(side, "power")), (until, fist_sprite(side, "idle"))),
            track(p, "position", (0, [x, y - 40]), (0.2, [x, y - 120]), (until, [x, y])),
            hold(p, "scale", [1, 1]),
            hold(p + "/Tip", "position", tip(side, "idle")),
        ]
    return tracks


# A shot's tracer art (shooter/shot_trail.svg) spans this many units at scale 1.
TRAIL_LENGTH = 1000


def shot_trace(trail, spark):
    """A shot's tracer and spark: the tracer reaches where the shot lands at once and fades;
    the spark bursts there. Its length is its pivot's stretch (the game's ShotTracer), its
    width this clip's."""
    return [
        track(trail, "active", (0, True), (0.14, False)),
        track(trail, "scale", (0, [0.5, 1.4]), (0.03, [1, 1.6]), (0.14, [1, 0.5])),
        track(trail, "color", (0, [1, 1, 1, 1]), (0.06, [1, 1, 1, 0.9]), (0.14, [1, 1, 1, 0])),
        track(spark, "active", (0, False), (0.03, True), (0.2, False)),
        track(spark, "scale", (0.03, [0.5, 0.5]), (0.08, [1.3, 1.3]), (0.2, [1, 1])),
        track(spark, "color", (0.03, [1, 1, 1, 1]), (0.2, [1, 1, 1, 0])),
    ]


def tracer_path(side):
    """The gun's tracer pivot at the fist's tip, which the game turns and stretches."""
    return path(side) + "/Tip/Tracer"


def impact_path(side):
    return "Impact " + side.capitalize()


def muzzle_flash(side):
    flash = path(side) + "/Tip/Muzzle"
    return clip(track(flash, "active", (0, True), (0.09, False)),
                track(flash, "scale", (0, [0.5, 0.5]), (0.04, [1.2, 1.2]), (0.09, [0.8, 0.8])),
                track(flash, "rotation", (0, 0), (0.09, 40)),
                *shot_trace(tracer_path(side) + "/Trail", impact_path(side)))


def fighter():
    idle = clip(*still_fist("left", "idle"), *still_fist("right", "idle"), *powers_hidden())
    punches = {
        "Punch_Left": ("left", "punch_high"),
        "Punch_Up_Left": ("left", "punch_low"),
        "Punch_Up_Right": ("right", "punch_low"),
        "Punch_Right": ("right", "punch_high"),
    }
    arms = [State("Idle", idle)]
    for name, (side, pose) in punches.items():
        other = "right" if side == "left" else "left"
        arms.append(State(name, clip(*punch_fist(side, pose), *still_fist(other, "idle"),
                                     *powers_hidden())))
    fireball = clip(*power_fists(0.9), *powers_hidden())
    kick = clip(*power_fists(0.8), *powers_hidden("Kick"),
                track("Rig/Kick", "active", (0, False), (0.25, True), (0.8, False)),
                track("Rig/Kick", "position", (0.25, [820, 420]), (0.5, [90, 640]), (0.7, [60, 660])),
                track("Rig/Kick", "rotation", (0.25, 35), (0.5, -15), (0.7, -10)))
    claw = clip(*power_fists(0.75), *powers_hidden("Claw"),
                track("Rig/Claw", "active", (0, False), (0.3, True), (0.75, False)),
                track("Rig/Claw", "scale", (0.3, [0.4, 0.4]), (0.42, [1.15, 1.15]), (0.7, [1, 1])),
                track("Rig/Claw", "color", (0.3, [1, 1, 1, 1]), (0.55, [1, 1, 1, 1]),
                      (0.75, [1, 1, 1, 0])))
    slap = clip(*power_fists(0.55), *powers_hidden("Slap"),
                track("Rig/Slap", "active", (0, False), (0.2, True), (0.55, False)),
                # The palm lands on the boss's cheek, its fingers clear of the score panel.
                track("Rig/Slap", "position", (0.2, [-820, 300]), (0.3, [0, 500]), (0.5, [60, 510])),
                track("Rig/Slap", "rotation", (0.2, 50), (0.3, -10), (0.5, -5)))
    arms += [State("Power_Fireball", fireball), State("Power_Kick", kick),
             State("Power_Claw", claw), State("Power_Slap", slap),
             State("Death", clip(*still_fist("left", "death", -60), *still_fist("right", "death", -60),
                                 *powers_hidden()))]
    # The finishing blow: a left uppercut that sends the head off, then the right.
    lx, _ = rest("left")
    rx, _ = rest("right")
    fatality = clip(
        track(path("left"), "sprite", (0, fist_sprite("left", "power")),
              (0.22, fist_sprite("left", "punch_low")), (0.6, fist_sprite("left", "idle"))),
        track(path("left"), "position", (0, [lx, -60]), (0.22, [lx, -60]), (0.3, [lx, 140]),
              (0.6, [lx, 0])),
        track(path("left"), "scale", (0, [1, 1]), (0.3, [0.85, 0.85]), (0.6, [1, 1])),
        track(path("right"), "sprite", (0, fist_sprite("right", "power")),
              (0.7, fist_sprite("right", "punch_high")), (1.0, fist_sprite("right", "idle"))),
        track(path("right"), "position", (0, [rx, -60]), (0.7, [rx, -60]), (0.78, [rx, 60]),
              (1.0, [rx, 0])),
        hold(path("right"), "scale", [1, 1]),
        *powers_hidden())
    arms.append(State("Fatality", fatality))

    shake = []
    for side in ("left", "right"):
        p = path(side)
        x, y = rest(side)
        shake += [hold(p, "sprite", fist_sprite(side, "block")),
                  track(p, "position", (0, [x, y - 40]), (0.05, [x + 25, y - 10]),
                        (0.1, [x - 20, y - 30]), (0.15, [x + 10, y - 20]), (0.25, [x, y - 20])),
                  hold(p, "scale", [1, 1]), hold(p + "/Tip", "position", tip(side, "block"))]
    guard = clip(*still_fist("left", "block", -20), *still_fist("right", "block", -20))
    # A guard broken: the fists flung wide and down, turned away, then drawn back in.
    broken = []
    for side, sign in (("left", -1), ("right", 1)):
        p = path(side)
        x, y = rest(side)
        broken += [track(p, "sprite", (0, fist_sprite(side, "block")), (0.1, fist_sprite(side, "idle"))),
                   track(p, "position", (0, [x, y - 40]), (0.08, [x + sign * 170, y - 150]),
                         (0.45, [x + sign * 150, y - 140]), (0.75, [x, y])),
                   track(p, "rotation", (0, 0), (0.08, sign * 40), (0.45, sign * 34), (0.75, 0)),
                   hold(p, "scale", [1, 1]), hold(p + "/Tip", "position", tip(side, "idle"))]
    # Block.Idle, Death and Fatality animate nothing, so the Arms layer shows through.
    block = [State("Idle"), State("Block", guard), State("Shake_Block", clip(*shake)),
             State("Guard_Broken", clip(*broken)), State("Death"), State("Fatality")]

    move = [
        State("Idle", clip(track("Rig", "position", (0, [0, 0]), (0.7, [0, 8]), (1.4, [0, 0])),
                           loop=True)),
        State("Move_Left", clip(hold("Rig", "position", [-40, 0]))),
        State("Move_Right", clip(hold("Rig", "position", [40, 0]))),
        State("Death", clip(track("Rig", "position", (0, [0, 0]), (1.0, [0, -320])))),
    ]
    # Carried on the boss for the finishing blow: a step in, then back; one state
    # for each boss's fatality, as the match plays it by the boss's own name.
    for name in dict.fromkeys(b.fatality_anim for b in ROSTER):
        move.append(State(name, clip(track("Rig", "position", (0, [0, 0]), (0.2, [0, 40]),
                                           (0.9, [0, 40]), (1.3, [0, 0])))))
    c = Controller("fighter")
    c.layer("Move", *move, default="Idle")
    c.layer("Arms", *arms, default="Idle")
    c.layer("Block", *block, default="Idle")
    # Gun mode: a shot is a flash at the fist's tip and a tracer to where it lands; Idle
    # animates nothing.
    c.layer("Shooter Left", State("Idle"), State("Shoot_Left", muzzle_flash("left")), default="Idle")
    c.layer("Shooter Right", State("Idle"), State("Shoot_Right", muzzle_flash("right")),
            default="Idle")
    c.bool_parameter("Gun", False)
    return c.write()


def fireball():
    shoot = clip(track("Ball", "active", (0, True), (0.65, False)),
                 track("Ball", "position", (0, [0, -220]), (0.6, [0, 190])),
                 track("Ball", "scale", (0, [1.3, 1.3]), (0.6, [0.45, 0.45])),
                 track("Ball", "rotation", (0, 90), (0.6, 90)))
    c = Controller("fireball")
    c.layer("Base", State("Idle", clip(hold("Ball", "active", False))), State("Shoot", shoot),
            default="Idle")
    return c.write()

