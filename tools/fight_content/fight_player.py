"""The player's fighter, its hit colliders and powers, and the fireball."""
from fight_content.common import SPRAY, art, call, obj, sound, sprite
from fight_content.fighter_anim import TIP, TRAIL_LENGTH, impact_path, rest, tracer_path

FLOOR_Y = -540
BOSS_LAYERS = ["Boss"]


def fist(side):
    # The rage sets the fists on fire: big flames around the knuckles (the tip is at the wrist,
    # where the punch reaches from) that lick up well past them, behind the fist so it still reads.
    flames = obj("Flames", position=[0, 130], components={"ParticleEffect": {
        "duration": 1, "looping": True, "rate": 130, "lifetime": 0.45, "speed": 380, "spread": 50,
        "direction": 90, "startSize": 260, "endSize": 50, "startColor": [1, 0.7, 0.15, 0.95],
        "endColor": [1, 0.1, 0, 0], "sprite": art("fx/hit_flash.svg"), "sortingOrder": 49}})
    x, y = TIP["idle"]
    # Gun mode's flash and tracer, shown by the shot animations (the fighter's controller is
    # every fight's, so every fist has them).
    muzzle = obj("Muzzle", active=False, components=sprite("fx/glint.svg", 53))
    tracer = obj("Tracer", children=[obj("Trail", active=False, components=sprite("shooter/shot_trail.svg", 55))])
    return obj("Fist " + side.capitalize(), position=rest(side),
               components=sprite("fighter/fist_%s_idle.svg" % side, 50),
               children=[obj("Tip", position=[x if side == "left" else -x, y],
                             children=[flames, muzzle, tracer])])


def impact(side):
    """Where the gun's shot lands: the tracer's spark."""
    return obj(impact_path(side), active=False, components=sprite("shooter/impact.svg", 54))


def punch_collider(side):
    toward_centre = [1, 0] if side == "left" else [-1, 0]
    return obj("Hit " + side.capitalize(), components={"PunchCollider": {
        "characterBehaviour": "Player", "bossBehaviour": "Boss",
        "target": "Player/Rig/Fist %s/Tip" % side.capitalize(), "radius": 60, "maxDistance": 120,
        "layerMask": BOSS_LAYERS, "direction": toward_centre}})


def gun_shot(side):
    """Gun mode's shot: its own sweep from the fist's tip along the shot's line, across the whole
    arena toward the middle, so a shot aimed at the boss lands on him at once; touching nothing
    it is spent. The tracer and the spark follow where it lands."""
    name = side.capitalize()
    return obj("Shot " + name, components={
        "PunchCollider": {
            "characterBehaviour": "Player", "bossBehaviour": "Boss",
            "target": "Player/Rig/Fist %s/Tip" % name, "radius": 60, "maxDistance": 2000,
            "layerMask": BOSS_LAYERS, "direction": [1, 0] if side == "left" else [-1, 0],
            "spentOnMiss": True},
        "ShotTracer": {"enabled": False, "shot": "Player/Shot %s#PunchCollider" % name,
                       "tracer": "Player/" + tracer_path(side), "impact": "Player/" + impact_path(side),
                       "tracerLength": TRAIL_LENGTH}})


def power(name, target, radius, damage=5):
    return obj("Power " + name, components={"Power": {
        "bossBehaviour": "Boss", "target": target, "radius": radius, "maxDistance": 20,
        "damage": damage, "layerMask": BOSS_LAYERS, "direction": [0, 1],
        "action_collision": [call("Main Camera Rig#CameraManager", "Shake", 20)],
        "sfx_impact": sound("hit_power_" + name.lower())}})


def gun_mode(on):
    # The shots' tracers follow their lines only while the gun is out (a sweep each per frame).
    return [call("Player#ShootBehaviour", "SetEnabled", on)] + [
        call("Player/Shot %s#ShotTracer" % side, "SetEnabled", on) for side in ("Left", "Right")]


def player(b):
    power_art = [
        obj("Kick", active=False, components=sprite("powers/kick.svg", 55)),
        obj("Claw", position=[0, 740], active=False, components=sprite("powers/claw.svg", 55)),
        obj("Slap", active=False, components=sprite("powers/slap.svg", 55)),
    ]
    rig = obj("Rig", children=[fist("left"), fist("right")] + power_art)
    behaviour = {
        "enabled": False,
        "animator": "Player#Animator",
        "bossBehaviour": "Boss#BossBehaviour",
        "target": "Player Anchor",
        "offset": [0, 0, 0],
        "speedmove": 120,
        "colliderPunchLeft": "Player/Hit Left#PunchCollider",
        "colliderPunchRight": "Player/Hit Right#PunchCollider",
        # Quick enough that mashing chains hits (the match closes a chain after 0.45 s).
        "cooldownTime": 0.22,
        "timeAttack": 0.18,
        "damage": 1.5,
        # A hit taken knocks the fists back: a fighter who never guards loses his rhythm.
        "recoilTime": 0.35,
        "recoilKick": 40,
        "ps_block": "Player/Block Spark#ParticleEffect",
        "ps_guard_break": "Player/Guard Crack#ParticleEffect",
        "audioSource": "Player#AudioSource",
        "sfx_swosh_h": sound("swoosh_high"),
        "sfx_swosh_l": sound("swoosh_low"),
        "power_combo_x3": "Player/Combo X3#SimpleComboSystem",
        "power_combo_x4": "Player/Combo X4#SimpleComboSystem",
        "fireball_animator": "Fireball#Animator",
        "power_fireball": "Player/Power Fireball#Power",
        "power_kick": "Player/Power Kick#Power",
        "power_claw": "Player/Power Claw#Power",
        "power_slap": "Player/Power Slap#Power",
        "sfx_power_fireball": sound("power_fireball"),
        "sfx_power_kick": sound("power_kick"),
        "sfx_power_claw": sound("power_claw"),
        "sfx_power_slap": sound("power_slap"),
        "ui_rage_field": "Interface/Game/Player Rage/Fill#UIImage",
        "ui_rage_button": "Interface/Game/Controls/Rage Button",
        "rageAdd": 3.5,
        "rageDuration": 5,
        "maxRage": 100,
        "ps_punch_l": "Player/Rig/Fist Left/Tip/Flames#ParticleEffect",
        "ps_punch_r": "Player/Rig/Fist Right/Tip/Flames#ParticleEffect",
        "sfx_rage": sound("rage"),
        "startrage": [call("Main Camera Rig#CameraManager", "Shake", 15)],
        "healthcomponent": "Player#Health",
        "ui_health": "Interface/Game/Player Health/Fill#UIImage",
        "ui_damage": "Interface/Damage Flash#UIImage",
        "sfx_danger": sound("danger"),
        "sfx_death": sound("death"),
    }
    components = {"CharacterBehaviour": behaviour}
    shots = []
    if b.values.get("rage_gun"):
        shots = [gun_shot("left"), gun_shot("right")]
        behaviour["startrage"] += gun_mode(True)
        # Raised at rage's end and by StopRage (death, win, game over).
        behaviour["finishrage"] = gun_mode(False)
        # The boss's rage and rising freeze the fighter: the gun holds its fire too.
        behaviour["startstatic"] = [call("Player#ShootBehaviour", "startstaticmode")]
        behaviour["finishstatic"] = [call("Player#ShootBehaviour", "finishstaticmode")]
        # Off until the player's rage turns it on; shots deal the fighter's damage.
        components["ShootBehaviour"] = {
            "enabled": False,
            "animator": "Player#Animator",
            "colliderPunchLeft": "Player/Shot Left#PunchCollider",
            "colliderPunchRight": "Player/Shot Right#PunchCollider",
            "cooldownTime": 0.3,
            "audioSource": "Player#AudioSource",
            "sfx_shot_left": sound("shot"),
            "sfx_shot_right": sound("shot"),
        }
    return obj("Player", position=[0, FLOOR_Y], layer="Player", components={
        **components,
        "Animator": {"controller": "controllers/fighter.json", "hitStop": True},
        # Plays its clip while rage runs.
        "AudioSource": {"clip": sound("rage")},
        "Health": {"health": 100},
    }, children=[
        rig,
        # Where the guarding fists meet: a blow taken on the guard strikes sparks there.
        obj("Block Spark", position=[0, 560], components={"ParticleEffect": {
            "duration": 0.05, "rate": 0, "burst": 16, "lifetime": 0.3, "speed": 900, "spread": 360,
            "gravity": 900, "startSize": 130, "endSize": 20, "startColor": [1, 0.95, 0.7, 1],
            "endColor": [1, 0.6, 0.1, 0], "sprite": art("fx/spark.svg"), "sortingOrder": 55, **SPRAY}}),
        # A guard knocked open: a red-hot star bursts where the fists met, shards fly wide.
        obj("Guard Crack", position=[0, 560], components={"ParticleEffect": {
            "duration": 0.05, "rate": 0, "burst": 3, "lifetime": 0.35, "speed": 60, "spread": 360,
            "startSize": 380, "endSize": 620, "startColor": [1, 0.35, 0.2, 1],
            "endColor": [1, 0.1, 0.05, 0], "sprite": art("fx/impact_star.svg"), "sortingOrder": 56,
            **SPRAY}}),
        obj("Combo X3", components={"SimpleComboSystem": {"maxcombosize": 3}}),
        obj("Combo X4", components={"SimpleComboSystem": {"maxcombosize": 4}}),
        punch_collider("left"), punch_collider("right"), *shots, impact("left"), impact("right"),
        power("Fireball", "Fireball/Ball", 130),
        power("Kick", "Power Point", 250),
        power("Claw", "Power Point", 250),
        power("Slap", "Power Point", 250),
    ])


def fireball():
    # The fighter places this object at (its x, -25) and plays "Shoot".
    return obj("Fireball", position=[0, -25], components={
        "Animator": {"controller": "controllers/fireball.json"}},
        children=[obj("Ball", active=False, components=sprite("powers/fireball.svg", 45))])


def anchors():
    return [obj("Player Anchor", position=[0, FLOOR_Y]),
            # The powers other than the fireball land on whatever stands mid-screen.
            obj("Power Point", position=[0, 80])]
