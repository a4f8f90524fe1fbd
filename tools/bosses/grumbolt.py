"""GRUMBOLT, the first boss: his files keep their unprefixed names (art under
boss/, controller "boss", templates/boss_punch_left.json, sounds voice_boss_*).
His voice lines and music (the `sounds` below) are written by
make_sounds.py and sounds_roster.py."""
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
    # SOUNDS: the voice filter and its lines (name, text, purpose; "death" is
    # spoken slowly and fades), the fight music's sections and the order they
    # play in before the track loops (at least 60 s), the menu theme.
    sounds=dict(
        voice="grumbolt_voice", death_speed=120,
        lines=[
            ("start", "Grumbolt! Ready to rumble!", "menu, start"), ("confirm", "I will crush you!", "menu, confirm")
        ],
        # The lines of his fight, written with the announcer's by make_sounds.py
        # (his laugh quicker, his death a slow groan).
        fight_lines=[("come_on", "Come on!", "taunt"), ("is_that_all", "Is that all?", "taunt"),
                     ("kitten", "You hit like a kitten!", "taunt"), ("crush", "I will crush you!", "taunt"),
                     ("laugh", "Ha! ha! ha! ha!", "laugh"), ("not_yet", "Not yet!", "rises again"),
                     ("idle", "Hmm. I am waiting, little one.", "idle mood"),
                     ("taunt", "My scrap pile hits harder!", "taunt mood"),
                     ("attack_1", "Eat this!", "attack mood"), ("attack_2", "Take that!", "attack mood"),
                     ("roar", "Raaaaaargh!", "rage roar")],
        death_groan="Uuuurgh... noooo...",
        fight_music={
            "file": "music_fight.wav", "composer": "grumbolt_section",
            "purpose": "GRUMBOLT's fight: driving A minor at 140 bpm, five sections (A B A' C B'); loops",
            "sections": {
                "A": {},
                "B": {"prog": [("D", 2), ("D", 2), ("F", 2), ("E", 2), ("C", 2), ("C", 2), ("E", 2), ("E", 2)],
                      "lead": "full", "seed": 401},
                "A'": {"lead": "high", "seed": 402},
                "C": {"drums": "half", "lead": "full", "shift": -2, "seed": 403},
                "B'": {"prog": [("D", 2), ("D", 2), ("F", 2), ("E", 2), ("C", 2), ("C", 2), ("E", 2), ("E", 2)],
                       "lead": "high", "seed": 404},
            },
            "form": ["A", "B", "A'", "C", "B'"],
        },
        menu_music=dict(file="music_menu_grumbolt.wav", purpose="GRUMBOLT's menu theme: A minor at 104 bpm; loops",
                        seed=450, bpm=104, key=3, wave="saw",
                        steps=[("A", [0, 3, 7]), ("G", [0, 4, 7]), ("F", [0, 4, 7]), ("E", [0, 4, 7])]),
    ),
)
