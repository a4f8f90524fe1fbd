"""The art of the bosses after GRUMBOLT, each drawn by its own module with the
same pieces as his (so the fight's rig and clips fit every boss), written under
bosses/<key>/, and the roster's menu pictures."""

import art_boss_flambini as flambini
import art_boss_kaldera as kaldera
from art_boss import mirror_svg

# Where each boss stands on the 1920x1080 design screen: the head's neck base,
# the left shoulder (the right mirrors it about the middle), the defeated pose.
BOSSES = [
    ("flambini", flambini, {"head": [960, 560], "shoulder": [745, 540], "defeated": [960, 900]}),
    ("kaldera", kaldera, {"head": [960, 470], "shoulder": [560, 470], "defeated": [960, 920]}),
]


def boss_items(key, m, at):
    a = []
    d = "bosses/%s/" % key

    def add(name, text, pivot, purpose, place=None):
        a.append((d + name, text, pivot, "%s: %s" % (key.upper(), purpose), place))

    for lv in range(9):
        add("body_%d.svg" % lv, m.body(lv), (0.5, 0), "torso at damage level %d of 8" % lv, [960, 1080])
    for view in ("idle", "right", "up"):
        for lv in range(9):
            add("head_%s_%d.svg" % (view, lv), m.head(view, lv), (0.5, 0),
                "head, %s view, damage level %d of 8; neck base at the pivot" % (view, lv), at["head"])
        for st in ("closed", "open"):
            add("mouth_%s_%s.svg" % (view, st), m.mouth_overlay(view, st), (0.5, 0),
                "mouth overlay (%s) for the %s head; same canvas and pivot as the head" % (st, view), at["head"])
        add("rage_eyes_%s.svg" % view, m.rage_eyes(view), (0.5, 0),
            "glowing eyes overlay for the %s head; same canvas and pivot as the head" % view, at["head"])
    sx, sy = m.SHOULDER
    piv = (sx / m.AW, 1 - sy / m.AH)
    right_at = [1920 - at["shoulder"][0], at["shoulder"][1]]
    for pose, what in (("idle", "guard"), ("punch", "fist thrown at the viewer")):
        art = getattr(m, "arm_" + pose)()
        add("arm_left_%s.svg" % pose, art, piv, "arm on the viewer's left, %s; pivot at the shoulder" % what,
            at["shoulder"])
        add("arm_right_%s.svg" % pose, mirror_svg(m.AW, m.AH, art), (1 - piv[0], piv[1]),
            "arm on the viewer's right, %s; pivot at the shoulder" % what, right_at)
    add("rage_aura.svg", m.rage_aura(), (0.5, 0), "aura drawn behind the whole boss while it rages", [960, 1080])
    add("defeated.svg", m.defeated(), (0.5, 0), "knocked flat on the floor", at["defeated"])
    add("arena.svg", m.background(), (0, 0), "its arena behind it", [0, 1080])
    add("floor.svg", m.floor(), (0, 0), "its arena's floor, over the arena's lower part", [0, 1080])
    add("attacks/punch.svg", m.attack_punch(), (0.5, 0.5), "its punch coming at the screen", [960, 540])
    add("attacks/bullet.svg", m.bullet(), (0.9, 0.5), "its shot; pivot at the tip")
    add("attacks/muzzle_flash.svg", m.muzzle_flash(), (0.5, 0.5), "the flash where its shot starts")
    add("attacks/camera.svg", m.camera(), (0.5, 0.5), "what it holds up for its flash attack")
    add("attacks/photo_flash.svg", m.photo_flash(), (0, 0), "its full-screen flash", [0, 1080])
    add("attacks/photo_frame.svg", m.photo_frame(), (0, 0), "the frame left on the screen after its flash",
        [0, 1080])
    add("attacks/tnt.svg", m.tnt(), (0.5, 0.5), "its thrown bomb")
    return a


def items():
    a = []
    for key, m, at in BOSSES:
        a += boss_items(key, m, at)
    return a
