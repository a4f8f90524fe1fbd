"""The world objects of the fight scene: arena, boss, fighter, attacks, effects, sound."""
from fight_content.common import BOSS_Y, SPRAY, art, boss_local, call, obj, sound, sprite, world_at
from fight_content.boss_anim import RAGE_WIND_UP

# Slow motions (seconds of game time at a time scale of 0.2): the boss's
# rage breaking out, and the blow that beats him.
RAGE_SLOW_MOTION = 0.3
DEFEAT_SLOW_MOTION = 0.25


def arena(b):
    return obj("Arena", children=[
        obj("Background", position=world_at(b.arena), components=sprite(b.arena, -100)),
        obj("Floor", position=world_at(b.floor), components=sprite(b.floor, -90)),
        obj("Fatality Backdrop", position=world_at(b.arena), active=False,
            components=sprite(b.arena, -80, color=[0.45, 0.04, 0.04, 0.92])),
    ])


def damage_levels(b):
    levels = []
    for i in range(9):
        level = {"idle": art(b.art("head_idle_%d.svg" % i)), "right": art(b.art("head_right_%d.svg" % i)),
                 "up": art(b.art("head_up_%d.svg" % i)), "body": art(b.art("body_%d.svg" % i))}
        # From the middle levels on, the battered boss sweats.
        if i in (4, 6, 8):
            level["especialsprite"] = [call("Boss/Rig/Head/Sweat#ParticleEffect", "Play")]
        levels.append(level)
    return levels


def head(b):
    at = boss_local(b.art("head_idle_0.svg"))

    def view(v, shown):
        return obj(v.capitalize(), active=shown, components=sprite(b.art("head_%s_0.svg" % v), 3), children=[
            obj("Mouth", components=sprite(b.art("mouth_%s_closed.svg" % v), 4))])

    eyes = obj("RageEyes", active=False, children=[
        obj(v.capitalize(), active=v == "idle", components=sprite(b.art("rage_eyes_%s.svg" % v), 5))
        for v in ("idle", "right", "up")])
    sweat = obj("Sweat", position=[0, 300], components={"ParticleEffect": {
        "duration": 0.2, "rate": 0, "burst": 8, "lifetime": 0.7, "speed": 380, "spread": 120,
        "direction": 90, "gravity": 1200, "startSize": 40, "endSize": 30,
        "startColor": [0.8, 0.95, 1, 1], "endColor": [0.8, 0.95, 1, 0],
        "sprite": art("fx/sweat_drop.svg"), "sortingOrder": 6,
        "speedSpread": 0.5, "sizeSpread": 0.5, "lifetimeSpread": 0.4, "angleRange": 40}})
    return obj("Head", position=at, children=[view("idle", True), view("right", False),
                                              view("up", False), eyes, sweat])


def boss(b):
    # The wind-up's glints shine on the fists (right one; the left mirrors it), over the player's fists.
    glint_at = b.values.get("glint_at", b.punch_at)
    rig = obj("Rig", children=[
        obj("Aura", position=boss_local(b.art("rage_aura.svg")), active=False,
            components=sprite(b.art("rage_aura.svg"), 1)),
        obj("Body", position=boss_local(b.art("body_0.svg")), components=sprite(b.art("body_0.svg"), 2)),
        head(b),
        obj("Arm Left", position=boss_local(b.art("arm_left_idle.svg")),
            components=sprite(b.art("arm_left_idle.svg"), 6)),
        obj("Arm Right", position=boss_local(b.art("arm_right_idle.svg")),
            components=sprite(b.art("arm_right_idle.svg"), 6)),
        # The wind-up's glints, where the punches will come from.
        obj("Glint Left", position=[-glint_at[0], glint_at[1]], active=False,
            components=sprite("fx/glint.svg", 51)),
        obj("Glint Right", position=glint_at, active=False, components=sprite("fx/glint.svg", 51)),
        obj("Punch Left Pos", position=[-b.punch_at[0], b.punch_at[1]]),
        obj("Punch Right Pos", position=b.punch_at),
        obj("Fatality Blood", position=b.neck_at, components={"ParticleEffect": {
            "duration": 1.2, "rate": 60, "burst": 20, "lifetime": 0.9, "speed": 700, "spread": 40,
            "direction": 90, "gravity": 1600, "startSize": 50, "endSize": 26,
            "startColor": b.finish_fx[1], "endColor": b.finish_fx[2],
            "sprite": art(b.finish_fx[0]), "sortingOrder": 7, **SPRAY}}),
    ])
    zones = [
        obj("Head Zone", layer="Boss", position=b.head_zone[0], components={
            "CircleCollider2D": {"radius": b.head_zone[1]}, "HitCollider": {"bossBehaviour": "Boss"}}),
        obj("Body Zone", layer="Boss", position=b.body_zone[0], components={
            "BoxCollider2D": {"size": b.body_zone[1]}, "HitCollider": {"bossBehaviour": "Boss"}}),
    ]
    defeated = obj("Defeated", position=boss_local(b.art("defeated.svg")), active=False,
                   components=sprite(b.art("defeated.svg"), 2))
    behaviour = {
        "enabled": False,
        "animator": "Boss#Animator",
        "bossState": "Idle",
        "maxRangeMoveY": b.maxRangeMoveY,
        "maxDurationMove": b.maxDurationMove,
        "waypoints": ["Waypoints/Rest", "Waypoints/Left", "Waypoints/Right"],
        "health": "Boss#Health",
        "maxhealth": b.maxhealth,
        "ui_health": "Interface/Game/Boss Health/Fill#UIImage",
        "damage": b.damage,
        "resurrection": True,
        "count_resurrection": b.count_resurrection,
        "health_resurrection": b.health_resurrection,
        "durationResTime": b.durationResTime,
        "startresaction": [call("Resurrection Fx#Resurrection", "StartThunder"),
                           call("Boss/Wind Up#AudioSource", "PlayOneShot", sound("thunder"))],
        "resurrectionaction": [call("Resurrection Fx#Resurrection", "StartThunder"),
                               call("Main Camera Rig#CameraManager", "Shake", 25)],
        "finishresaction": [call("Boss#AudioSource", "PlayOneShot", sound(b.sound("not_yet")))],
        "finish_him_action": [call("Boss#BossBehaviour", "StartSlowMotion", DEFEAT_SLOW_MOTION)],
        "characterBehaviour": "Player",
        "damageBehaviour": "Boss",
        "head": "Boss/Rig/Head",
        "durationState": b.durationState,
        "delayedAttack": b.delayedAttack,
        "cameraShake": b.cameraShake,
        "punch_left_pos": "Boss/Rig/Punch Left Pos",
        "punch_right_pos": "Boss/Rig/Punch Right Pos",
        "guardAfterHits": b.tactics["guard_after_hits"],
        "guardWindow": b.tactics["guard_window"],
        "guardTime": b.tactics["guard_time"],
        "counterDamage": b.tactics["counter_damage"],
        "counterDelay": b.tactics["counter_delay"],
        "counterCooldown": b.tactics["counter_cooldown"],
        "punishTime": b.tactics["punish_time"],
        "punishDamage": b.tactics["punish_damage"],
        "ui_rage": "Interface/Game/Boss Rage/Fill#UIImage",
        "rage_eyes": "Boss/Rig/Head/RageEyes",
        "flag_animator": "Interface/Game/Boss Rage/Flag#Animator",
        "rageAdd": b.rageAdd,
        "maxRage": b.maxRage,
        "ragedamage": b.ragedamage,
        "cameraShakeRage": b.cameraShakeRage,
        "rageDuration": b.rageDuration,
        "startDelayedAttackRage": b.startDelayedAttackRage,
        "delayedAttackRage": b.delayedAttackRage,
        "sfx_rage_voice": [sound(b.sound(v)) for v in b.rage_voices],
        "start_rage_action": [call("Dialogue#DialogueManager", "StartScript"),
                              call("Boss#BossBehaviour", "StartSlowMotion", RAGE_SLOW_MOTION),
                              call("Main Camera Rig#Animator", "Play", "Base.Rage_Zoom")],
        "update_delay_rage_action": [call("Boss Attacks/%s#Animator" % k, "SetSpeed", 1)
                                     for k in ("Punches", "Shots", "Photos", "TNT")],
        "finish_rage_action": [call("Dialogue#DialogueManager", "StopScript")],
        "audioSource": "Boss#AudioSource",
        "sfx_rage": sound("rage"),
        # The rage and each rising open with the roar; "Not yet!" only ends a rising.
        "sfx_ragemode": sound(roar(b)),
        "sfx_body_fail": sound("body_fall"),
        "sfx_danger": sound("danger"),
        "sfx_death": sound(b.sound("death")),
        "sfx_taunted": sound(b.sound("taunt")),
        "sfx_voices": [sound(b.sound(v)) for v in b.voices],
    }
    return obj("Boss", position=[0, BOSS_Y], components={
        "BossBehaviour": behaviour,
        "Health": {"health": b.maxhealth},
        "DamageBehaviour": {
            "headSpriteIdle": "Boss/Rig/Head/Idle#SpriteRenderer",
            "headSpriteRight": "Boss/Rig/Head/Right#SpriteRenderer",
            "headSpriteUp": "Boss/Rig/Head/Up#SpriteRenderer",
            "bodySprite": "Boss/Rig/Body#SpriteRenderer",
            "damageSprites": damage_levels(b)},
        "BossFatalityAction": {"fatalityaction": [
            call("Boss/Rig/Fatality Blood#ParticleEffect", "Play"),
            call("SFX Manager#SFX_Manager", "Explosion")]},
        "Animator": {"controller": "controllers/%s.json" % b.controller("boss"), "hitStop": True},
        "AudioSource": {"volume": 1},
        # Sits after BossBehaviour (components load in name order): it reads the clocks the boss
        # has just advanced, and warns 0.4 s before each attack lands.
        "BossWindUp": {"bossBehaviour": "Boss", "animator": "Boss#Animator", "leadTime": 0.4,
                       "rageWindUpStates": ["Arms." + RAGE_WIND_UP[k] for k in b.rage_attacks],
                       # The heavy punch winds up longer: time to let the guard go and raise it again.
                       "rageLeadTimes": [b.guard_break["lead"] if k == "break" else 0.4
                                         for k in b.rage_attacks],
                       "audioSource": "Boss/Wind Up#AudioSource", "sfx_windup": sound("windup")},
    }, children=[rig, defeated, obj("TNT Point", position=b.tnt_at),
                 # Its own source: the boss's voice source decides when he may speak.
                 obj("Wind Up", components={"AudioSource": {"volume": 1}})] + zones)


def roar(b):
    """The boss's rage roar; a boss without one of its own roars with the rage sound."""
    try:
        return b.sound("roar") if sound(b.sound("roar")) else "rage"
    except KeyError:
        return "rage"


def waypoints(b):
    return obj("Waypoints", children=[
        obj("Rest", position=[0, BOSS_Y]),
        obj("Left", position=[-b.waypoint_x, BOSS_Y]),
        obj("Right", position=[b.waypoint_x, BOSS_Y]),
    ])
