"""Object templates under content/templates/: the pooled attacks, effects and bubble,
and the persistent loading manager that every scene includes."""
from fight_content.common import (BOSS_Y, MANIFEST, PITCH_VARIATION, SPRAY, taunt_lines, art, image, obj, size, sound, sprite, taunts, text, ui,
                                  write_json)
from fight_content import house_ads
from bosses import ROSTER

# The pools scale a punch's root to 12, a shot's to 25 and a photo's to 35;
# their art sits on a child scaled back so that it shows at its drawn size.
PUNCH_SCALE = 12
HEAVY_SCALE = 18
SHOT_SCALE = 25
PHOTO_SCALE = 35

# A photo is placed 150 units above the boss's object.
PHOTO_Y = BOSS_Y + 150


def punch(b, side):
    flip = {"flipX": True} if side == "right" else {}
    fist = obj("Fist", scale=round(1.0 / PUNCH_SCALE, 5),
               components=sprite(b.attack_art("punch.svg"), 20, **flip))
    # It rushes at the screen with a whoosh the moment the pool shows it.
    whoosh = {"AudioSource": {"clip": sound("whoosh_incoming"), "playOnAwake": True}}
    return write_json("templates/%s.json" % b.template("boss_punch_" + side),
                      obj("Punch " + side.capitalize(), components=whoosh, children=[fist]))


def heavy_punch(b):
    """The guard break's fist: the right punch, glowing red-hot, with an impact star behind it."""
    k = round(1.0 / HEAVY_SCALE, 5)
    fist = obj("Fist", scale=k, components=sprite(b.attack_art("punch.svg"), 20, flipX=True,
                                                  color=[1, 0.45, 0.35, 1]))
    star = obj("Star", scale=round(k * 1.6, 5), components=sprite("fx/impact_star.svg", 19,
                                                                  color=[1, 0.5, 0.2, 0.8]))
    whoosh = {"AudioSource": {"clip": sound("whoosh_incoming"), "playOnAwake": True}}
    return write_json("templates/%s.json" % b.template("boss_punch_heavy"),
                      obj("Punch Heavy", components=whoosh, children=[star, fist]))


def shot(b):
    k = round(1.0 / SHOT_SCALE, 5)
    return write_json("templates/%s.json" % b.template("boss_shot"), obj("Shot", children=[
        obj("Flash", scale=k * 0.8, components=sprite(b.attack_art("muzzle_flash.svg"), 21)),
        obj("Bullet", scale=k * 2.4, rotation=-90, components=sprite(b.attack_art("bullet.svg"), 22)),
    ]))


def photo(b, name, tilt):
    k = 1.0 / PHOTO_SCALE
    frame_art = b.attack_art("photo_frame.svg")
    w, h = size(frame_art)
    # The frame's bottom-left corner on the screen's, with the boss near the centre.
    frame = obj("Frame", position=[round(-w / 2 * k, 4), round((-540 - PHOTO_Y) * k, 4)],
                rotation=tilt, scale=round(k, 5), components=sprite(frame_art, 40))
    cam = obj("Camera", position=[0, round(300 * k, 4)], scale=round(k, 5),
              components=sprite(b.attack_art("camera.svg"), 24))
    return write_json("templates/%s.json" % b.template(name), obj(name.replace("_", " ").title(),
                                                                 children=[cam, frame]))


def tnt(b):
    return write_json("templates/%s.json" % b.template("tnt"), obj("TNT", components={
        "TNT": {}, "Animator": {"controller": "controllers/tnt.json"},
        # Its fuse fizzes from the moment the pool shows it; hiding it stops the sound.
        "AudioSource": {"clip": sound("tnt_fuse"), "playOnAwake": True, "pitchVariation": PITCH_VARIATION}},
        children=[obj("Stick", components=sprite(b.attack_art("tnt.svg"), 23))]))


# A landed punch holds the fighter, the boss and the spray this long.
HIT_STOP = 0.067


def effect(file, name, children=None, **particles):
    fields = {"duration": 0.1, "rate": 0, "hideWhenFinished": True, "sortingOrder": 30}
    fields.update(particles)
    return write_json("templates/%s.json" % file, obj(name, components={"ParticleEffect": fields},
                                                       children=children))


def effects():
    # The spray leans away from the fist: a right punch (a quarter turn back about y) sprays up
    # to the left; a left punch's turn mirrors it to the right. A flash and an impact star mark
    # the blow; each shows with the pooled effect, as it lands.
    flash = obj("Flash", components={"ParticleEffect": {
        "duration": 0.05, "rate": 0, "burst": 1, "lifetime": 0.1, "speed": 0, "startSize": 420,
        "endSize": 340, "startColor": [1, 1, 1, 0.9], "endColor": [1, 1, 1, 0], "playOnAwake": True,
        "sprite": art("fx/hit_flash.svg"), "sortingOrder": 11}})
    star = obj("Star", components={"ParticleEffect": {
        "duration": 0.05, "rate": 0, "burst": 1, "lifetime": 0.16, "speed": 0, "startSize": 150,
        "endSize": 260, "startColor": [1, 1, 1, 1], "endColor": [1, 0.85, 0.4, 0], "playOnAwake": True,
        "hitStop": True, "sprite": art("fx/impact_star.svg"), "sortingOrder": 13}})
    effect("blood", "Blood", children=[flash, star], burst=18, lifetime=0.6, speed=560, spread=70,
           direction=115, gravity=1500, startSize=44, endSize=22, startColor=[0.85, 0.05, 0.05, 1],
           endColor=[0.5, 0, 0, 0], sprite=art("fx/blood_drop.svg"), sortingOrder=12,
           hitStop=True, hitStopOnPlay=HIT_STOP, **SPRAY)
    effect("combo_burst", "Combo Burst", burst=1, lifetime=0.35, speed=0, startSize=300,
           endSize=460, startColor=[1, 1, 1, 1], endColor=[1, 0.9, 0.4, 0],
           sprite=art("fx/impact_star.svg"), sortingOrder=31)
    # Smoke rolls up out of the blast and thins away, within the blast's own life (the pool hides both).
    smoke = obj("Smoke", components={"ParticleEffect": {
        "duration": 0.1, "rate": 0, "burst": 6, "lifetime": 0.6, "speed": 220, "spread": 70,
        "direction": 90, "gravity": -60, "startSize": 260, "endSize": 620,
        "startColor": [0.45, 0.42, 0.5, 0.85], "endColor": [0.6, 0.58, 0.65, 0], "playOnAwake": True,
        "sprite": art("fx/smoke.svg"), "sortingOrder": 31}})
    effect("explosion", "Explosion", children=[smoke], burst=3, lifetime=0.55, speed=70, startSize=520,
           endSize=820, startColor=[1, 1, 1, 1], endColor=[1, 0.6, 0.2, 0], sprite=art("fx/explosion.svg"),
           sortingOrder=32)


BUBBLE = "ui/bubble_right.svg"
# The bubble's text box, 40..600 x 30..210 from its top-left (see the art's manifest).
BUBBLE_BOX = (40, 30, 600, 210)


def bubble(b):
    """A speech bubble saying the boss's taunts, one line a showing."""
    w, h = size(BUBBLE)
    px, py = MANIFEST[BUBBLE]["pivot"]
    x0, y0, x1, y1 = BUBBLE_BOX
    # The box's middle, from the pivot (the tail's tip), y up.
    middle = [round((x0 + x1) / 2 - px * w, 1), round(h - (y0 + y1) / 2 - py * h, 1)]
    words = obj("Words", position=middle, components={"TextRenderer": {
        "fontSize": 64, "size": [x1 - x0, y1 - y0], "color": [0.1, 0.06, 0.12, 1], "sortingOrder": 16}})
    return write_json("templates/%s.json" % b.template("bubble"), obj("Bubble", components={
        "DialogueAnim": {"animator": "Bubble#Animator"},
        "Animator": {"controller": "controllers/bubble.json"},
        # Each bubble says its line aloud, so the words shown are the words heard.
        "SpeechLines": {"text": "Bubble/Art/Words#TextRenderer", "lines": taunts(b.voice),
                        "clips": [clip for _, clip in taunt_lines(b.voice)], "repeatAfter": 20}},
        children=[obj("Art", scale=0.5, components=sprite(BUBBLE, 15), children=[words])]))


# Caption rows the strip holds; more rows of one line wrap away the oldest.
CAPTION_ROWS = 4


def captions():
    """The caption strip: low in the middle, between the touch controls, over every scene's UI."""
    rows = [ui("Row %d" % (i + 1), {"anchor": (0.5, 1), "pivot": (0.5, 1), "size": (860, 50)},
               text("", 38, color=[1, 1, 1, 1])) for i in range(CAPTION_ROWS)]
    strip = ui("Strip", {"anchor": (0.5, 0), "pivot": (0.5, 0), "pos": (0, 16), "size": (900, 78)},
               image(color=[0.04, 0.03, 0.07, 0.84]), children=rows, active=False)
    return obj("Captions", components={
        # Sized by "caption_size", not by the interface's text size.
        "Canvas": {"sortOrder": 95, "followsTextSize": False},
        "CaptionStrip": {"ui_strip": "Loading Manager/Captions/Strip#UIRect",
                         "ui_rows": ["Loading Manager/Captions/Strip/Row %d#UIText" % (i + 1)
                                     for i in range(CAPTION_ROWS)]}},
        children=[strip])


def persistent():
    # Until a menu names the fighter, replays go to the first boss's fight.
    return write_json("templates/persistent.json", obj(
        "Loading Manager", components={"LoadingManager": {"levelname": ROSTER[0].name}},
        children=[house_ads.ads_manager(), captions()]))


def all_templates():
    for b in ROSTER:
        punch(b, "left")
        punch(b, "right")
        if b.values.get("guard_break"):
            heavy_punch(b)
        shot(b)
        photo(b, "photo", 0)
        photo(b, "photo_tilted", 4)
        tnt(b)
        bubble(b)
    effects()
    persistent()
    house_ads.all_house_ads()
