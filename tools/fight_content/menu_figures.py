"""Each boss's standing figure for the main menu: a template with its
controller, made from its fight art (undamaged).

The template templates/menu/<key>_figure.json is one object, "<NAME> Figure",
standing with its feet at its origin as the boss does in its fight (place and
scale it in the menu). Its controller controllers/menu/<key>_figure.json has
the layers the menu plays: 0 "Base" (Idle, and "Move", played by name alone),
1 "Relax", 2 "Pose" (the boss's own pose state, its `anim_name`), 3 "Mouth"
(Idle, "Speak").
"""
from fight_content.anim import Controller, State, clip, hold, track
from fight_content.common import art, boss_local, obj, sprite, write_json
from bosses import ROSTER

MOUTH = "Rig/Head/Face/Mouth"


def figure(b):
    head = obj("Head", position=boss_local(b.art("head_idle_0.svg")), children=[
        obj("Face", components=sprite(b.art("head_idle_0.svg"), 3), children=[
            obj("Mouth", components=sprite(b.art("mouth_idle_closed.svg"), 4))])])
    rig = obj("Rig", children=[
        obj("Body", position=boss_local(b.art("body_0.svg")), components=sprite(b.art("body_0.svg"), 2)),
        head,
        obj("Arm Left", position=boss_local(b.art("arm_left_idle.svg")),
            components=sprite(b.art("arm_left_idle.svg"), 6)),
        obj("Arm Right", position=boss_local(b.art("arm_right_idle.svg")),
            components=sprite(b.art("arm_right_idle.svg"), 6)),
    ])
    return write_json(b.menu["figure"], obj(b.name.capitalize() + " Figure", components={
        "Animator": {"controller": b.menu["controller"]}}, children=[rig]))


def arms_at(b, dx, dy):
    """Both shoulders moved by (dx toward the middle, dy up)."""
    left = boss_local(b.art("arm_left_idle.svg"))
    right = boss_local(b.art("arm_right_idle.svg"))
    return [left[0] + dx, left[1] + dy], [right[0] - dx, right[1] + dy]


def flex(b):
    """GRUMBOLT spreads his arms wide and pumps them: come and get it."""
    (lu, ru), (ld, rd) = arms_at(b, -30, 60), arms_at(b, -30, 30)
    return [track("Rig/Arm Left", "position", (0, ld), (0.5, lu), (1.0, ld)),
            track("Rig/Arm Right", "position", (0, rd), (0.5, ru), (1.0, rd)),
            track("Rig/Arm Left", "rotation", (0, -45), (0.5, -70), (1.0, -45)),
            track("Rig/Arm Right", "rotation", (0, 45), (0.5, 70), (1.0, 45)),
            hold("Rig/Head", "rotation", 0)]


def ta_da(b):
    """FLAMBINI flings one glove up and out, presenting himself, and cocks his head."""
    left, right = arms_at(b, 0, 0)
    raised = [right[0] + 10, right[1] + 10]
    return [hold("Rig/Arm Left", "position", left), hold("Rig/Arm Left", "rotation", 0),
            track("Rig/Arm Right", "position", (0, right), (0.4, raised), (1.4, raised), (1.8, right), (2.4, right)),
            track("Rig/Arm Right", "rotation", (0, 0), (0.4, 125), (1.4, 125), (1.8, 0)),
            track("Rig/Head", "rotation", (0, 0), (0.4, -10), (1.4, -10), (1.8, 0), (2.4, 0))]


def quake(b):
    """KALDERA pounds one fist into the other, and the ground shakes."""
    left, right = arms_at(b, 0, 0)
    (li, ri) = arms_at(b, 60, 20)
    return [track("Rig/Arm Left", "position", (0, left), (0.3, li), (0.45, left), (1.6, left)),
            track("Rig/Arm Right", "position", (0, right), (0.8, right), (1.1, ri), (1.25, right), (1.6, right)),
            track("Rig/Arm Left", "sprite", (0, art(b.art("arm_left_punch.svg"))), (0.45, art(b.art("arm_left_idle.svg")))),
            track("Rig/Arm Right", "sprite", (0, art(b.art("arm_right_idle.svg"))), (0.8, art(b.art("arm_right_punch.svg"))),
                  (1.25, art(b.art("arm_right_idle.svg")))),
            hold("Rig/Arm Left", "rotation", 0), hold("Rig/Arm Right", "rotation", 0),
            track("Rig/Head", "rotation", (0, 0), (0.35, 3), (0.5, -3), (1.15, 3), (1.3, -3), (1.6, 0))]


POSES = {"Flex": flex, "Ta_Da": ta_da, "Quake": quake}


def controller(b):
    bob, period = b.bob
    base = [State("Idle", clip(hold("Rig", "scale", [1, 1]), hold("Rig", "rotation", 0))),
            # A little hop toward the player when picked.
            State("Move", clip(track("Rig", "scale", (0, [1, 1]), (0.1, [1.08, 0.92]), (0.25, [0.95, 1.06]),
                                     (0.4, [1, 1])),
                               track("Rig", "rotation", (0, 0), (0.15, 3), (0.3, -3), (0.4, 0))))]
    relax = [State("Relax", clip(track("Rig", "position", (0, [0, 0]), (period / 2, [0, bob]), (period, [0, 0])),
                                 loop=True))]
    pose = [State(b.pose, clip(*POSES[b.pose](b), loop=True))]
    flaps = [(i * 0.15, art(b.art("mouth_idle_%s.svg" % ("open" if i % 2 == 0 else "closed")))) for i in range(12)]
    mouth = [State("Idle", clip(hold(MOUTH, "sprite", art(b.art("mouth_idle_closed.svg"))))),
             State("Speak", clip(track(MOUTH, "sprite", *flaps), length=1.8))]
    c = Controller(b.menu["controller"][len("controllers/"):-len(".json")])
    c.layer("Base", *base, default="Idle")
    c.layer("Relax", *relax, default="Relax")
    c.layer("Pose", *pose, default=b.pose)
    c.layer("Mouth", *mouth, default="Idle")
    return c.write()


def all_figures():
    for b in ROSTER:
        controller(b)
        figure(b)
