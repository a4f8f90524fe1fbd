"""GRUMBOLT, the first boss: his files keep their unprefixed names (art under
boss/, controller "boss", templates/boss_punch_left.json, sounds voice_boss_*).
His voice lines and music are written by make_sounds.py."""
from bosses.boss import Boss

BOSS = Boss(
    "GRUMBOLT", first=True, art_dir="boss", voice="voice_boss",
    art_module="art_boss", art_at={"head": [960, 560], "shoulder": [710, 530], "defeated": [960, 900]},
    menu_look=("#f0663a", "#2c1845", "#ffc62e"),
    # Places on the boss's object (its feet at 0): punch spawn (right; the left mirrors it),
    # the neck the fatality bleeds from, the hit zones, the TNT's start.
    punch_at=[230, 555], neck_at=[0, 675], head_zone=([0, 845], 170), body_zone=([0, 435], [560, 600]),
    tnt_at=[150, 775], glint_at=[405, 330],
    arena="arena/background.svg", floor="arena/floor.svg", music="music_fight",
    # His fight's player rage also turns the fists into guns while it lasts.
    rage_gun=True,
    # HEALTH: the bar's full health, and two rises (30, then half of it).
    maxhealth=90, count_resurrection=2, health_resurrection=30, durationResTime=2,
    # MOVEMENT
    waypoint_x=150, maxRangeMoveY=8, maxDurationMove=1.2,
    # COMBAT: first phase length, punch rhythm and damage, shake on a hit.
    durationState=2, delayedAttack=0.6, damage=3, cameraShake=8,
    # RAGE
    rageAdd=1.5, maxRage=100, ragedamage=3, cameraShakeRage=14, rageDuration=8,
    startDelayedAttackRage=0.2, delayedAttackRage=1.0,
    # TACTICS against mashing: so many blows landed within the window raise his guard for a while,
    # and a blow into his guard is punched back (after the usual wind-up).
    tactics=dict(guard_after_hits=3, guard_window=1.0, guard_time=1.5,
                 counter_damage=4, counter_delay=0.5, counter_cooldown=1.0,
                 punish_time=1.2, punish_damage=2, tnt_punch_back=6),
    # One rage attack after another, in this order, round and round.
    rage_mix=["punches", "shots", "photos", "tnt"],
    # GUARD BREAK: a heavy rage punch (after the mix's attack `at` - 1) that knocks a guard held
    # through its long wind-up open (open for `open` s); a guard raised in its last `parry` s holds.
    guard_break=dict(damage=5, at=1, lead=0.75, parry=0.3, open=0.8),
    voices=["attack_1", "attack_2", "come_on", "crush", "idle", "is_that_all", "kitten"],
    rage_voices=["crush", "attack_2"],
    # The fatality: low right, high left twice, high right, low left; the head flies off.
    fatality_tokens=["LR", "HL", "HL", "HR", "LL"], fatality_anim="Fatality_Head",
    timeFatality=8,
    # What the finishing blow sprays: sprite, start and end colour.
    finish_fx=("fx/blood_drop.svg", [0.85, 0.03, 0.03, 1], [0.5, 0, 0, 0]),
    # Poses: the idle bob (height, seconds), the lean and length of a step, the taunt.
    bob=(10, 1.6), sway=4, step=0.6, taunt="beckon", taunt_length=3.3,
    # The menu figure's pose state.
    pose="Flex",
)
