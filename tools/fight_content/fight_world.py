"""The world objects of the fight scene: arena, boss, fighter, attacks, effects, sound."""
from fight_content.common import BOSS_Y, art, boss_local, call, obj, sound, sprite, world_at

WAYPOINT_X = 150

BOSS_VOICES = ["voice_boss_attack_1", "voice_boss_attack_2", "voice_boss_come_on", "voice_boss_crush",
               "voice_boss_idle", "voice_boss_is_that_all", "voice_boss_kitten"]


def arena():
    return obj("Arena", children=[
        obj("Background", position=world_at("arena/background.svg"),
            components=sprite("arena/background.svg", -100)),
        obj("Floor", position=world_at("arena/floor.svg"), components=sprite("arena/floor.svg", -90)),
        obj("Fatality Backdrop", position=world_at("arena/background.svg"), active=False,
            components=sprite("arena/background.svg", -80, color=[0.45, 0.04, 0.04, 0.92])),
    ])


def damage_levels():
    levels = []
    for i in range(9):
        level = {"idle": art("boss/head_idle_%d.svg" % i), "right": art("boss/head_right_%d.svg" % i),
                 "up": art("boss/head_up_%d.svg" % i), "body": art("boss/body_%d.svg" % i)}
        # From the middle levels on, the battered boss sweats.
        if i in (4, 6, 8):
            level["especialsprite"] = [call("Boss/Rig/Head/Sweat#ParticleEffect", "Play")]
        levels.append(level)
    return levels


def head():
    at = boss_local("boss/head_idle_0.svg")

    def view(v, shown):
        return obj(v.capitalize(), active=shown, components=sprite("boss/head_%s_0.svg" % v, 3), children=[
            obj("Mouth", components=sprite("boss/mouth_%s_closed.svg" % v, 4))])

    eyes = obj("RageEyes", active=False, children=[
        obj(v.capitalize(), active=v == "idle", components=sprite("boss/rage_eyes_%s.svg" % v, 5))
        for v in ("idle", "right", "up")])
    sweat = obj("Sweat", position=[0, 300], components={"ParticleEffect": {
        "duration": 0.2, "rate": 0, "burst": 8, "lifetime": 0.7, "speed": 380, "spread": 120,
        "direction": 90, "gravity": 1200, "startSize": 40, "endSize": 30,
        "startColor": [0.8, 0.95, 1, 1], "endColor": [0.8, 0.95, 1, 0],
        "sprite": art("fx/sweat_drop.svg"), "sortingOrder": 6}})
    return obj("Head", position=at, children=[view("idle", True), view("right", False),
                                              view("up", False), eyes, sweat])


def boss():
    rig = obj("Rig", children=[
        obj("Aura", position=boss_local("boss/rage_aura.svg"), active=False,
            components=sprite("boss/rage_aura.svg", 1)),
        obj("Body", position=boss_local("boss/body_0.svg"), components=sprite("boss/body_0.svg", 2)),
        head(),
        obj("Arm Left", position=boss_local("boss/arm_left_idle.svg"),
            components=sprite("boss/arm_left_idle.svg", 6)),
        obj("Arm Right", position=boss_local("boss/arm_right_idle.svg"),
            components=sprite("boss/arm_right_idle.svg", 6)),
        obj("Punch Left Pos", position=[-230, 555]),
        obj("Punch Right Pos", position=[230, 555]),
        obj("Fatality Blood", position=[0, 675], components={"ParticleEffect": {
            "duration": 1.2, "rate": 60, "burst": 20, "lifetime": 0.9, "speed": 700, "spread": 40,
            "direction": 90, "gravity": 1600, "startSize": 50, "endSize": 26,
            "startColor": [0.85, 0.03, 0.03, 1], "endColor": [0.5, 0, 0, 0],
            "sprite": art("fx/blood_drop.svg"), "sortingOrder": 7}}),
    ])
    zones = [
        obj("Head Zone", layer="Boss", position=[0, 845], components={
            "CircleCollider2D": {"radius": 170}, "HitCollider": {"bossBehaviour": "Boss"}}),
        obj("Body Zone", layer="Boss", position=[0, 435], components={
            "BoxCollider2D": {"size": [560, 600]}, "HitCollider": {"bossBehaviour": "Boss"}}),
    ]
    defeated = obj("Defeated", position=boss_local("boss/defeated.svg"), active=False,
                   components=sprite("boss/defeated.svg", 2))
    behaviour = {
        "enabled": False,
        "animator": "Boss#Animator",
        "bossState": "Idle",
        "maxRangeMoveY": 8,
        "maxDurationMove": 1.2,
        "waypoints": ["Waypoints/Rest", "Waypoints/Left", "Waypoints/Right"],
        "health": "Boss#Health",
        "maxhealth": 90,
        "ui_health": "Interface/Game/Boss Health/Fill#UIImage",
        "damage": 3,
        "resurrection": True,
        "count_resurrection": 2,
        "health_resurrection": 30,
        "durationResTime": 2,
        "startresaction": [call("Resurrection Fx#Resurrection", "StartThunder")],
        "resurrectionaction": [call("Resurrection Fx#Resurrection", "StartThunder"),
                               call("Main Camera Rig#CameraManager", "Shake", 25)],
        "finishresaction": [call("Boss#AudioSource", "PlayOneShot", sound("voice_boss_not_yet"))],
        "characterBehaviour": "Player",
        "damageBehaviour": "Boss",
        "head": "Boss/Rig/Head",
        "durationState": 2,
        "delayedAttack": 0.6,
        "cameraShake": 8,
        "punch_left_pos": "Boss/Rig/Punch Left Pos",
        "punch_right_pos": "Boss/Rig/Punch Right Pos",
        "ui_rage": "Interface/Game/Boss Rage/Fill#UIImage",
        "rage_eyes": "Boss/Rig/Head/RageEyes",
        "flag_animator": "Interface/Game/Boss Rage/Flag#Animator",
        "rageAdd": 1.5,
        "maxRage": 100,
        "ragedamage": 3,
        "cameraShakeRage": 14,
        "rageDuration": 8,
        "startDelayedAttackRage": 0.2,
        "delayedAttackRage": 1.0,
        "sfx_rage_voice": [sound("voice_boss_crush"), sound("voice_boss_attack_2")],
        "start_rage_action": [call("Dialogue#DialogueManager", "StartScript")],
        "update_delay_rage_action": [call("Boss Attacks/%s#Animator" % k, "SetSpeed", 1)
                                     for k in ("Punches", "Shots", "Photos", "TNT")],
        "finish_rage_action": [call("Dialogue#DialogueManager", "StopScript")],
        "audioSource": "Boss#AudioSource",
        "sfx_rage": sound("rage"),
        "sfx_ragemode": sound("voice_boss_not_yet"),
        "sfx_body_fail": sound("body_fall"),
        "sfx_danger": sound("danger"),
        "sfx_death": sound("voice_boss_death"),
        "sfx_taunted": sound("voice_boss_taunt"),
        "sfx_voices": [sound(v) for v in BOSS_VOICES],
    }
    return obj("Boss", position=[0, BOSS_Y], components={
        "BossBehaviour": behaviour,
        "Health": {"health": 90},
        "DamageBehaviour": {
            "headSpriteIdle": "Boss/Rig/Head/Idle#SpriteRenderer",
            "headSpriteRight": "Boss/Rig/Head/Right#SpriteRenderer",
            "headSpriteUp": "Boss/Rig/Head/Up#SpriteRenderer",
            "bodySprite": "Boss/Rig/Body#SpriteRenderer",
            "damageSprites": damage_levels()},
        "BossFatalityAction": {"fatalityaction": [
            call("Boss/Rig/Fatality Blood#ParticleEffect", "Play"),
            call("SFX Manager#SFX_Manager", "Explosion")]},
        "Animator": {"controller": "controllers/boss.json"},
        "AudioSource": {"volume": 1},
    }, children=[rig, defeated, obj("TNT Point", position=[150, 775])] + zones)


def waypoints():
    return obj("Waypoints", children=[
        obj("Rest", position=[0, BOSS_Y]),
        obj("Left", position=[-WAYPOINT_X, BOSS_Y]),
        obj("Right", position=[WAYPOINT_X, BOSS_Y]),
    ])
