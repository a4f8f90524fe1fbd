"""The bosses of the roster: each one a set of values and art, from which the
generator makes its fight scene "GAME <NAME>", its controllers and clips.

GRUMBOLT was the first boss: his files keep their unprefixed names (art under
boss/, controller "boss", templates/boss_punch_left.json, sounds voice_boss_*).
Every later boss keeps its files apart under its own key.
"""


class Boss:
    def __init__(self, name, **values):
        self.name = name
        self.key = name.lower()
        self.first = values.pop("first", False)
        # Where its files live: art folder, controller and template prefix, sound prefix.
        self.art_dir = values.pop("art_dir", "bosses/%s" % self.key)
        self.prefix = "" if self.first else self.key + "/"
        self.voice = values.pop("voice", "voice_" + self.key)
        self.values = values

    def __getattr__(self, field):
        try:
            return self.__dict__["values"][field]
        except KeyError:
            raise AttributeError("boss %s has no value %s" % (self.__dict__.get("name"), field))

    def without_tactics(self):
        """The same boss with no guard against mashing and no counter (the shooter's)."""
        calm = Boss(self.name, **dict(self.values))
        calm.__dict__.update({k: v for k, v in self.__dict__.items() if k != "values"})
        calm.values["tactics"] = dict(self.tactics, guard_after_hits=0, counter_damage=0, punish_time=0,
                                      tnt_punch_back=0)
        return calm

    @property
    def rage_attacks(self):
        """The rage's attacks in turn: the mix with the guard break in its place."""
        gb = self.values.get("guard_break")
        if not gb:
            return list(self.rage_mix)
        return self.rage_mix[:gb["at"]] + ["break"] + self.rage_mix[gb["at"]:]

    @property
    def scene(self):
        return "GAME " + self.name

    @property
    def fatality_code(self):
        return "".join(self.fatality_tokens)

    def art(self, name):
        """A file of its own art, by its name inside the boss's folder."""
        return "%s/%s" % (self.art_dir, name)

    def attack_art(self, name):
        """Art of its attacks: GRUMBOLT's are the shared attacks/ files."""
        return ("attacks/" if self.first else self.art_dir + "/attacks/") + name

    def controller(self, name):
        return self.prefix + name

    def template(self, name):
        return self.prefix + name

    @property
    def menu(self):
        """The boss's pieces for the main menu's character record, by field."""
        return {
            "name": self.name,
            "figure": "templates/menu/%s_figure.json" % self.key,
            "controller": "controllers/menu/%s_figure.json" % self.key,
            "anim_name": self.pose,
            "ui_char_select": "art/menus/select_%s.svg" % self.key,
            "ui_char_button": "art/menus/button_%s.svg" % self.key,
            "sprite_punch": "art/" + self.attack_art("punch.svg"),
            "sfx_music": "sounds/music_menu_%s.wav" % self.key,
            "sfx_start_voice": "sounds/%s.wav" % self.sound("start"),
            "sfx_finish_voice": "sounds/%s.wav" % self.sound("confirm"),
        }

    def sound(self, name):
        """One of its own voice lines, by what it says ("laugh", "attack_1")."""
        return "%s_%s" % (self.voice, name)


GRUMBOLT = Boss(
    "GRUMBOLT", first=True, art_dir="boss", voice="voice_boss",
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

# The showman: quick on his feet across a wide ring, a fast jab, tricks in his
# rage (cards and spotlights more than fists), and a rage that fills sooner.
FLAMBINI = Boss(
    "FLAMBINI",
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
)

# The stone warden: slow and close, but every blow crushes and shakes the
# screen; the most health, a rage that fills fastest and lasts longest, and
# a mix of fists and bursting magma.
KALDERA = Boss(
    "KALDERA",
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
)

ROSTER = [GRUMBOLT, FLAMBINI, KALDERA]
