"""The shooter's controllers: "shooter" (the two blasters) and "shooter_menu".

The shooter's object holds a Rig (swayed by Move) with the two guns. Each gun
is three objects deep: "Gun Left" is posed by Arms (overridden while guarding
by Block), its "Kick" only recoils (the shot layers; every shot clip ends at
rest, so a finished shot holds nothing over a block), and its "Art" carries
the sprite. A shot also shows the muzzle flash, the trail and the impact.
"""
import math

import art_shooter
from fight_content.anim import Controller, State, clip, hold, track
from fight_content.common import art
from fight_content.fighter_anim import TRAIL_LENGTH, shot_trace

GUN_X = 900  # the guns' canvases sit at the screen's lower corners, 60 px in, like the fists
# The blasters on the screen against their art (their Kick's scale): smaller
# than the fists, so the boss stays in sight.
GUN_SIZE = 0.8
# Where the spark waits before the first shot, from the shooter's object; the
# game's ShotTracer then keeps it (and the tracer's head) where the side's
# sweep lands on the boss.
SHOT_TARGET = {"left": (40, 770), "right": (-40, 770)}


def side_x(side, x):
    return x if side == "left" else -x


def rest(side):
    return [side_x(side, -GUN_X), 0]


def muzzle(side):
    """The muzzle of the aimed gun, from the gun's object."""
    x, y = art_shooter.muzzle("idle")
    return [side_x(side, x), y]


def muzzle_on_screen(side):
    """The muzzle of the aimed gun, from the gun's object, as its Kick scales it."""
    x, y = muzzle(side)
    return [x * GUN_SIZE, y * GUN_SIZE]


def trail_start(side):
    """The muzzle of the aimed gun, from the shooter's object."""
    (rx, ry), (mx, my) = rest(side), muzzle_on_screen(side)
    return [rx + mx, ry + my]


def trail_shape(side):
    """Rotation (degrees) and length of the trail from the muzzle to the spark's first place."""
    (sx, sy), (tx, ty) = trail_start(side), SHOT_TARGET[side]
    return math.degrees(math.atan2(ty - sy, tx - sx)), math.hypot(tx - sx, ty - sy)


def trail_path(side):
    """The tracer's sprite, under the pivot the game turns and stretches toward the landing point."""
    return "Tracer %s/Trail" % side.capitalize()


def gun_path(side):
    return "Rig/Gun " + side.capitalize()


def gun_sprite(side, pose):
    return art("shooter/gun_%s_%s.svg" % (side, pose))


def still_gun(side, pose, dy=0):
    p = gun_path(side)
    x, y = rest(side)
    return [hold(p + "/Kick/Art", "sprite", gun_sprite(side, pose)), hold(p, "position", [x, y + dy]),
            hold(p, "scale", [1, 1])]


def butt_strike(side):
    """An upper punch with the gun: a jab of the whole gun toward the middle."""
    p = gun_path(side)
    x, y = rest(side)
    inward = 1 if side == "left" else -1
    return [
        hold(p + "/Kick/Art", "sprite", gun_sprite(side, "idle")),
        track(p, "position", (0, [x, y - 30]), (0.06, [x + 160 * inward, y + 110]), (0.18, [x + 160 * inward, y + 110]),
              (0.3, [x, y])),
        track(p, "scale", (0, [1, 1]), (0.06, [0.88, 0.88]), (0.18, [0.88, 0.88]), (0.3, [1, 1])),
    ]


def shot(side):
    p = gun_path(side)
    outward = -1 if side == "left" else 1
    trail = trail_path(side)
    spark = "Impact " + side.capitalize()
    return clip(
        # The gun kicks back and up, out from the middle, and settles.
        track(p + "/Kick", "position", (0, [0, 0]), (0.03, [30 * outward, -50]), (0.16, [0, 0])),
        hold(p + "/Kick", "scale", [GUN_SIZE, GUN_SIZE]),
        track(p + "/Kick", "rotation", (0, 0), (0.03, 6 * -outward), (0.16, 0)),
        track(p + "/Kick/Muzzle", "active", (0, True), (0.07, False)),
        track(p + "/Kick/Muzzle", "scale", (0, [0.6, 0.6]), (0.03, [1.25, 1.25]), (0.07, [0.9, 0.9])),
        track(p + "/Kick/Muzzle", "rotation", (0, 0), (0.07, 30 * outward)),
        *shot_trace(trail, spark),
    )


def shooter(fatality_anims):
    arms = [State("Idle", clip(*still_gun("left", "idle"), *still_gun("right", "idle"))),
            State("Punch_Up_Left", clip(*butt_strike("left"), *still_gun("right", "idle"))),
            State("Punch_Up_Right", clip(*butt_strike("right"), *still_gun("left", "idle"))),
            State("Death", clip(*still_gun("left", "death", -60), *still_gun("right", "death", -60)))]
    # The finishing blow: both guns raised, then a last volley's kick.
    volley = []
    for side in ("left", "right"):
        p = gun_path(side)
        x, y = rest(side)
        volley += [hold(p + "/Kick/Art", "sprite", gun_sprite(side, "idle")),
                   track(p, "position", (0, [x, y - 60]), (0.3, [x, y + 40]), (0.7, [x, y + 40]), (0.8, [x, y - 20]),
                         (1.1, [x, y])),
                   hold(p, "scale", [1, 1])]
    arms.append(State("Fatality", clip(*volley)))

    shake = []
    for side in ("left", "right"):
        p = gun_path(side)
        x, y = rest(side)
        shake += [hold(p + "/Kick/Art", "sprite", gun_sprite(side, "block")),
                  track(p, "position", (0, [x, y - 40]), (0.05, [x + 25, y - 10]), (0.1, [x - 20, y - 30]),
                        (0.15, [x + 10, y - 20]), (0.25, [x, y - 20])),
                  hold(p, "scale", [1, 1])]
    guard = clip(*still_gun("left", "block", -20), *still_gun("right", "block", -20))
    # Block.Idle, Death and Fatality animate nothing, so the Arms layer shows through.
    # A guard broken: the guns flung wide and down, then drawn back in.
    broken = []
    for side, sign in (("left", -1), ("right", 1)):
        p = gun_path(side)
        x, y = rest(side)
        broken += [track(p, "position", (0, [x, y - 40]), (0.08, [x + sign * 170, y - 150]),
                         (0.45, [x + sign * 150, y - 140]), (0.75, [x, y])),
                   track(p, "rotation", (0, 0), (0.08, sign * 40), (0.45, sign * 34), (0.75, 0)),
                   hold(p, "scale", [1, 1])]
    block = [State("Idle"), State("Block", guard), State("Shake_Block", clip(*shake)),
             State("Guard_Broken", clip(*broken)), State("Death"), State("Fatality")]

    move = [
        State("Idle", clip(track("Rig", "position", (0, [0, 0]), (0.8, [0, 10]), (1.6, [0, 0])), loop=True)),
        State("Move_Left", clip(hold("Rig", "position", [-30, 0]))),
        State("Move_Right", clip(hold("Rig", "position", [30, 0]))),
        State("Death", clip(track("Rig", "position", (0, [0, 0]), (1.0, [0, -320])))),
    ]
    # Carried on the boss for the finishing blow, by the boss's own name.
    for name in fatality_anims:
        move.append(State(name, clip(track("Rig", "position", (0, [0, 0]), (0.2, [0, 40]), (0.9, [0, 40]),
                                           (1.3, [0, 0])))))
    c = Controller("shooter")
    c.layer("Move", *move, default="Idle")
    c.layer("Arms", *arms, default="Idle")
    c.layer("Block", *block, default="Idle")
    c.layer("Shooter Left", State("Idle"), State("Shoot_Left", shot("left")), default="Idle")
    c.layer("Shooter Right", State("Idle"), State("Shoot_Right", shot("right")), default="Idle")
    return c.write()


def shooter_menu():
    """The mode's intro: the badge drops in with a flash, the title slams down,
    the buttons rise; then the badge keeps turning slowly."""
    intro = clip(
        track("Emblem", "scale", (0, [2.2, 2.2]), (0.35, [0.9, 0.9]), (0.5, [1, 1])),
        track("Emblem", "color", (0, [1, 1, 1, 0]), (0.3, [1, 1, 1, 1])),
        track("Emblem", "rotation", (0, -90), (0.5, 0)),
        track("Flash", "active", (0.3, True), (0.55, False)),
        track("Flash", "color", (0.3, [1, 1, 1, 0.9]), (0.55, [1, 1, 1, 0])),
        track("Title", "scale", (0, [0, 0]), (0.45, [0, 0]), (0.6, [1.2, 1.2]), (0.7, [1, 1])),
        track("Tagline", "color", (0, [1, 0.85, 0.3, 0]), (0.8, [1, 0.85, 0.3, 0]), (1.1, [1, 0.85, 0.3, 1])),
        track("Buttons", "position", (0, [0, -420]), (0.9, [0, -420]), (1.2, [0, 0])),
    )
    idle = clip(track("Emblem", "rotation", (0, 0), (3, 6), (6, 0)), hold("Emblem", "scale", [1, 1]),
                hold("Emblem", "color", [1, 1, 1, 1]), hold("Title", "scale", [1, 1]),
                hold("Tagline", "color", [1, 0.85, 0.3, 1]), hold("Buttons", "position", [0, 0]),
                hold("Flash", "active", False), loop=True)
    c = Controller("shooter_menu")
    c.layer("Base", State("Idle", idle), State("Intro", intro), default="Idle")
    return c.write()
