"""KALDERA, the stone warden: the art is drawn by art_boss_kaldera.py, its
voice lines and music (the `sounds` below) by sounds_roster.py."""
from bosses.boss import Boss

# The stone warden: slow and close, but every blow crushes and shakes the
# screen; the most health, a rage that fills fastest and lasts longest, and
# a mix of fists and bursting magma.
BOSS = Boss(
    "KALDERA",
    art_module="art_boss_kaldera",
    art_at={"head": [960, 470], "shoulder": [560, 470], "defeated": [960, 920]},
    menu_look=("#ff6a12", "#120a12", "#ffd23a"),
    house_ad="A warden of living stone. Bring your hardest punches.",
    punch_at=[300, 600], neck_at=[0, 745], head_zone=([0, 875], 150), body_zone=([0, 465], [760, 660]),
    tnt_at=[190, 820],
    arena="bosses/kaldera/arena.svg", floor="bosses/kaldera/floor.svg", music="music_fight_kaldera",
    maxhealth=120, count_resurrection=2, health_resurrection=45, durationResTime=2.4,
    waypoint_x=90, maxRangeMoveY=4, maxDurationMove=1.6,
    durationState=3, delayedAttack=0.7, damage=4, cameraShake=16,
    # The rage crushes harder and comes faster than the blows: the fight's most dangerous stretch.
    rageAdd=2, maxRage=100, ragedamage=6, cameraShakeRage=24, rageDuration=10,
    startDelayedAttackRage=0.4, delayedAttackRage=0.75,
    tactics=dict(guard_after_hits=3, guard_window=1.0, guard_time=1.5,
                 counter_damage=6, counter_delay=0.5, counter_cooldown=1.0,
                 punish_time=1.2, punish_damage=3, tnt_punch_back=6),
    rage_mix=["punches", "tnt", "punches", "shots", "tnt"],
    # The hammer fist after his second punch: the heaviest blow of the roster, the longest opening.
    guard_break=dict(damage=9, at=3, lead=0.75, parry=0.3, open=1.0),
    voices=["crumble", "stone_endures", "tremble", "magma_rises", "small_thing"],
    rage_voices=["erupt", "crumble"],
    # Low left, low right twice, high left, high right: dig in, then lift.
    fatality_tokens=["LL", "LR", "LR", "HL", "HR"], fatality_anim="Fatality_Crumble",
    timeFatality=6,
    finish_fx=("fx/spark.svg", [1, 0.55, 0.1, 1], [0.6, 0.1, 0, 0]),
    bob=(4, 2.4), sway=2, step=0.9, taunt="stomp", taunt_length=3.4, pose="Quake",
    # SOUNDS: the voice filter and its lines (name, text, purpose; "death" is
    # spoken slowly and fades), the fight music's sections and the order they
    # play in before the track loops (at least 60 s), the menu theme.
    sounds=dict(
        voice="kaldera_voice", death_speed=80,
        lines=[
            ("crumble", "Crumble.", "attack mood"), ("stone_endures", "Stone endures.", "taunt"),
            ("tremble", "Tremble, small one.", "taunt"), ("magma_rises", "The magma rises.", "attack mood"),
            ("small_thing", "You are so small.", "idle mood"), ("erupt", "Erupt!", "rage"),
            ("not_yet", "I am the mountain.", "rises again"),
            ("taunt", "Strike. I feel nothing.", "taunt mood"), ("laugh", "Ho. Ho. Ho.", "laugh"),
            ("death", "The fire... goes... out.", "death"), ("start", "Kaldera awakens.", "menu, start"),
            ("confirm", "The mountain will fall on you.", "menu, confirm")
        ],
        fight_music={
            "file": "music_fight_kaldera.wav", "composer": "magma_march",
            "purpose": "KALDERA's fight: slow march in D phrygian at 92 bpm, three sections (A B C); loops",
            "sections": {
                "A": {},
                "B": {"roots": [("G", 0), ("G", 0), ("G#", 0), ("G", 0), ("F", 0), ("G#", 0), ("A", 0), ("A", 0)],
                      "seed": 441},
                "C": {"drums": "toms", "seed": 442},
            },
            "form": ["A", "B", "C"],
        },
        menu_music=dict(file="music_menu_kaldera.wav", purpose="KALDERA's menu theme: a low D minor drone at 70 bpm; loops",
                        seed=470, bpm=70, key=2, wave="triangle",
                        steps=[("D", [0, 3, 7]), ("D#", [0, 4, 7]), ("D", [0, 3, 7]), ("C", [0, 3, 7])]),
    ),
)
