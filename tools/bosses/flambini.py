"""FLAMBINI, the showman: the art is drawn by art_boss_flambini.py, its voice
lines and music (the `sounds` below) by sounds_roster.py."""
from bosses.boss import Boss

# The showman: quick on his feet across a wide ring, a fast jab, tricks in his
# rage (cards and spotlights more than fists), and a rage that fills sooner.
BOSS = Boss(
    "FLAMBINI",
    art_module="art_boss_flambini",
    art_at={"head": [960, 560], "shoulder": [745, 540], "defeated": [960, 900]},
    menu_look=("#d040ff", "#2a0e30", "#f2c232"),
    house_ad="The circus showman brings the fire. Can you take the heat?",
    punch_at=[200, 560], neck_at=[0, 660], head_zone=([0, 840], 150), body_zone=([0, 435], [420, 600]),
    tnt_at=[170, 790],
    arena="bosses/flambini/arena.svg", floor="bosses/flambini/floor.svg", music="music_fight_flambini",
    maxhealth=100, count_resurrection=2, health_resurrection=35, durationResTime=1.6,
    waypoint_x=260, maxRangeMoveY=14, maxDurationMove=0.9,
    durationState=1, delayedAttack=0.5, damage=3, cameraShake=7,
    # His rage hits harder and more often than his jabs: the fight's most dangerous stretch.
    rageAdd=1.8, maxRage=100, ragedamage=4.5, cameraShakeRage=12, rageDuration=8,
    startDelayedAttackRage=0.15, delayedAttackRage=0.7,
    tactics=dict(guard_after_hits=3, guard_window=1.0, guard_time=1.5,
                 counter_damage=6, counter_delay=0.5, counter_cooldown=1.0,
                 punish_time=1.2, punish_damage=3, tnt_punch_back=6),
    rage_mix=["shots", "photos", "shots", "punches", "photos", "tnt"],
    # His top-hat smash follows his jab: a guard left up from the jab is broken.
    guard_break=dict(damage=7, at=4, lead=0.75, parry=0.3, open=0.9),
    voices=["ta_da", "applause", "pick_a_card", "encore", "too_slow", "bravo"],
    rage_voices=["grand_finale", "ta_da"],
    # High right, high left, low right, low left, high right: the finale's flourish.
    fatality_tokens=["HR", "HL", "LR", "LL", "HR"], fatality_anim="Fatality_Vanish",
    timeFatality=7,
    finish_fx=("fx/spark.svg", [1, 0.85, 0.25, 1], [0.9, 0.3, 1, 0]),
    bob=(16, 1.0), sway=8, step=0.4, taunt="bow", taunt_length=2.9, pose="Ta_Da",
    # SOUNDS: the voice filter and its lines (name, text, purpose; "death" is
    # spoken slowly and fades), the fight music's sections and the order they
    # play in before the track loops (at least 60 s), the menu theme.
    sounds=dict(
        voice="flambini_voice", death_speed=120,
        lines=[
            ("ta_da", "Ta-daaa!", "attack mood"), ("applause", "Applause, please!", "taunt"),
            ("pick_a_card", "Pick a card, any card!", "attack mood"), ("encore", "Encore! Encore!", "taunt"),
            ("too_slow", "Too slow, my friend!", "taunt"), ("bravo", "Bravo! Bravo!", "idle mood"),
            ("grand_finale", "Behold, the grand finale!", "rage"), ("not_yet", "The show must go on!", "rises again"),
            ("taunt", "Ladies and gentlemen... behold, a fool!", "taunt mood"), ("laugh", "Hee hee hee hee haa!", "laugh"),
            ("death", "No... my final act...", "death"), ("start", "The Great Flambini!", "menu, start"),
            ("confirm", "Let the show begin!", "menu, confirm")
        ],
        fight_music={
            "file": "music_fight_flambini.wav", "composer": "circus_galop",
            "purpose": "FLAMBINI's fight: circus galop in C at 168 bpm, through F and G (A B A' C B' A\"); loops",
            "sections": {
                "A": {},
                "B": {"shift": 5, "seed": 431},
                "A'": {"turn": 8, "seed": 432},
                "C": {"shift": 7, "drums": "half", "seed": 433},
                "B'": {"shift": 5, "turn": 8, "seed": 434},
                "A\"": {"octave": 2, "seed": 435},
            },
            "form": ["A", "B", "A'", "C", "B'", "A\""],
        },
        menu_music=dict(file="music_menu_flambini.wav", purpose="FLAMBINI's menu theme: a carnival waltz in C; loops",
                        seed=460, bpm=150, key=3, wave="square", meter=3,
                        steps=[("C", [0, 4, 7]), ("A", [0, 3, 7]), ("D", [0, 3, 7]), ("G", [0, 4, 7])] * 2),
    ),
)
