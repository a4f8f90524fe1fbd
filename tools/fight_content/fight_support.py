"""The fight's managers: camera, attack pools, effects, sound, dialogue, match."""
from fight_content.common import BOSS_Y, PITCH_VARIATION, art, include, obj, sound, sprite, world_at

BUBBLE_TAIL_Y = 100  # world units: the screen's middle is 0, its top 540


def camera_rig():
    return obj("Main Camera Rig", components={
        "CameraManager": {"animator": "Main Camera Rig#Animator",
                          "impulseSource": "Main Camera Rig#CameraImpulseSource"},
        "Animator": {"controller": "controllers/camera.json"},
        "CameraImpulseSource": {"defaultStrength": 10},
    }, children=[obj("Camera", components={"Camera": {
        "size": [1920, 1080], "background": [0.05, 0.04, 0.08, 1], "shakeDuration": 0.3,
        # The arena art reaches past the screen by more than this (see art_misc's margins).
        "pixelsPerStrength": 1.5, "maxShake": 90}})])


def templates(b):
    """Pool templates: copied at run time, never live themselves."""
    own = [include(b.template(t)) for t in ("boss_punch_left", "boss_punch_right", "boss_shot", "photo",
                                            "photo_tilted", "tnt")]
    if b.values.get("guard_break"):
        own.append(include(b.template("boss_punch_heavy")))
    return obj("Templates", active=False, children=own + [
        include("blood"),
        include("combo_burst"), include("explosion"), include(b.template("bubble")),
    ])


def rage_cycle(b, kind, components):
    comps = {"Animator": {"controller": "controllers/%s.json" % b.controller("rage_cycle_" + kind.lower()),
                          "speed": 0}}
    comps.update(components)
    return obj(kind, components=comps)


def guard_break(b):
    gb = b.values.get("guard_break")
    if not gb:
        return {}
    # A guard held through the heavy punch's wind-up is knocked open; one raised in its last
    # `parry` seconds holds.
    return {"punchHeavyParent": "Attack Pools/Punches Heavy", "punchheavy": "Templates/Punch Heavy",
            "maxPunchHeavy": 1, "guardBreakDamage": gb["damage"], "parryWindow": gb["parry"],
            "guardOpenTime": gb["open"]}


def boss_attacks(b):
    target = {"characterBehaviour": "Player", "bossBehaviour": "Boss"}
    return obj("Boss Attacks", children=[
        rage_cycle(b, "Punches", {"BossAttacksManager": dict(target, **{
            "punchLeftParent": "Attack Pools/Punches Left", "punchleft": "Templates/Punch Left",
            "maxPunchLeft": 2,
            "punchRightParent": "Attack Pools/Punches Right", "punchright": "Templates/Punch Right",
            "maxPunchRight": 2}, **guard_break(b))}),
        rage_cycle(b, "Shots", {"ShootManager": dict(target, **{
            "instanceParent": "Attack Pools/Shots", "impactObject": "Templates/Shot",
            "maxImpactObjects": 2,
            # In sight 0.35 s before it lands: long enough to see it coming and block.
            "growTime": 0.35}), "AudioSource": {"pitchVariation": PITCH_VARIATION}}),
        rage_cycle(b, "Photos", {"PhotoAttackManager": dict(target, **{
            "animator": "Photo Flash#Animator", "punchLeftParent": "Attack Pools/Photos",
            "photos": ["Templates/Photo", "Templates/Photo Tilted"], "maxPhotos": 2,
            # Held up 0.25 s before its flash, 0.35 s before it lands.
            "aimTime": 0.25}),
            "AudioSource": {"pitchVariation": PITCH_VARIATION}}),
        rage_cycle(b, "TNT", {"TNT_Manager": dict(target, **{
            "respawn_point": "Boss/TNT Point", "tntParent": "Attack Pools/TNT", "tnt": "Templates/TNT",
            "maxTntLeft": 1,
            # Its blast goes through a held guard; a punch while its fuse burns sends it back.
            "punchBackDamage": b.tactics["tnt_punch_back"]})}),
    ])


def pools():
    # At the world origin, so that placing by world position and by local position agree.
    return obj("Attack Pools", children=[obj(n) for n in (
        "Punches Left", "Punches Right", "Punches Heavy", "Shots", "Photos", "TNT")])


def photo_flash():
    return obj("Photo Flash", components={"Animator": {"controller": "controllers/photo_flash.json"}},
               children=[obj("Flash", position=world_at("attacks/photo_flash.svg"), active=False,
                             components=sprite("attacks/photo_flash.svg", 60, flash=True))])


def effects():
    return obj("Effects", components={"VFX_Manager": {
        "bloodInstanceParent": "Effects/Blood", "blood": "Templates/Blood#ParticleEffect",
        "maxBloodEffect": 6,
        "comboInstanceParent": "Effects/Combo", "combo": "Templates/Combo Burst#ParticleEffect",
        "maxComboEffect": 3,
        "explosionInstanceParent": "Effects/Explosions",
        "explosion": "Templates/Explosion#ParticleEffect", "maxExplosionEffect": 2,
    }}, children=[obj("Blood"), obj("Combo"), obj("Explosions")])


def sfx(b):
    return obj("SFX Manager", components={
        "SFX_Manager": {
            "audioSource_Game": "SFX Manager#AudioSource",
            "audioSource_Music": "SFX Manager/Music#AudioSource",
            "sfx_hit": [sound("hit_%d" % i) for i in range(1, 5)],
            "sfx_hit_body": [sound("hit_body_%d" % i) for i in range(1, 4)],
            "sfx_damage": [sound("damage")],
            "sfx_swoosh": [sound("swoosh_high"), sound("swoosh_low")],
            "sfx_block": sound("block"),
            "sfx_fire": sound("fire"),
            "sfx_explosion": sound("explosion"),
        },
        # Its own clip is what the boss's rage restarts on this source.
        "AudioSource": {"clip": sound("rage")},
    }, children=[obj("Music", components={"AudioSource": {
        "clip": sound(b.music), "loop": True, "playOnAwake": True, "volume": 0.6,
        "bus": "music"}})])


def dialogue():
    return [
        # Beside the boss's head at mouth height, low enough that a bubble (it rises up and to
        # the left of its tail) stays under the top of the screen's bars and score.
        obj("Dialogue Point", position=[-230, BUBBLE_TAIL_Y], components={"FollowTarget": {
            "target": "Boss", "offset": [-230, BUBBLE_TAIL_Y - BOSS_Y, 0], "speed": 900}}),
        obj("Dialogue", components={"DialogueManager": {
            "pointRespawn": "Dialogue Point", "startDelayTime": 1.0, "delayedDialogue": 0.9,
            "dialogueInstanceParent": "Dialogue/Bubbles", "dialogue": "Templates/Bubble#DialogueAnim",
            "maxDialogueEffect": 3, "voice": "Boss#AudioSource"}}, children=[obj("Bubbles")]),
    ]


def resurrection_fx():
    return obj("Resurrection Fx", components={
        "Resurrection": {"animator": "Resurrection Fx#Animator",
                         "thunder": "Resurrection Fx/Thunder", "target": "Boss"},
        "Animator": {"controller": "controllers/thunder.json"},
    }, children=[obj("Thunder", position=[0, -540], active=False, scale=[1.1, 1.1],
                     components={"SpriteRenderer": {"sprite": art("fx/bolt.svg"), "sortingOrder": 8,
                                                    "color": [0.8, 0.9, 1, 1]}})])


def match(b):
    return [
        obj("Controls Manager", components={"ControlsManager": {"ControlsMobile": True, "followLastInput": True}}),
        obj("Combo System", components={"ComboSystem": {
            "maxcombosize": 5, "ui_buttons_fatality": "Interface/Fatality Row"}}),
        obj("Game Manager", components={"GameManager": {
            "animator": "Interface#Animator",
            "characterBehaviour": "Player",
            "bossBehaviour": "Boss",
            "canvas_raycast": "Interface/Game/Controls#PointerReceiver",
            "ui_game": "Interface/Game",
            "ui_pause": "Interface/Pause Panel",
            "sfx_win": sound("voice_announcer_you_win"),
            "maxtimehit": 0.45,
            "ui_hits": "Interface/Game/Hits/Count#UIText",
            "ui_score": "Interface/Game/Score/Points#UIText",
            "ui_score_win": "Interface/End Panel/Score#UIText",
            "timeFatality": b.timeFatality,
            "ui_finish_timer": "Interface/Finish Timer/Seconds#UIText",
            "fatalityDuration": 3,
            "sprite_background": "Arena/Fatality Backdrop",
            "ui_blood_screen": "Interface/Blood Screen",
            "sfx_fatality": sound("explosion"),
            "music_fatality": sound("music_fatality"),
            "_fatality_code": b.fatality_code,
            "_fatality_anim": b.fatality_anim,
            "sfx_voice_fatality": sound("voice_announcer_fatality"),
            "sfx_finish_him": sound("voice_announcer_finish_him"),
            "sfx_fight": sound("voice_announcer_fight"),
            "sfx_excellent": sound("voice_announcer_excellent"),
            "sfx_laugh": sound(b.sound("laugh")),
        }}),
    ]
