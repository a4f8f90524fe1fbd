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

    def sound(self, name):
        """One of its own voice lines, by what it says ("laugh", "attack_1")."""
        return "%s_%s" % (self.voice, name)


GRUMBOLT = Boss(
    "GRUMBOLT", first=True, art_dir="boss", voice="voice_boss",
    # Places on the boss's object (its feet at 0): punch spawn (right; the left mirrors it),
    # the neck the fatality bleeds from, the hit zones, the TNT's start.
    punch_at=[230, 555], neck_at=[0, 675], head_zone=([0, 845], 170), body_zone=([0, 435], [560, 600]),
    tnt_at=[150, 775],
    arena="arena/background.svg", floor="arena/floor.svg", music="music_fight",
    # HEALTH: the bar's full health, and two rises with 30 health each.
    maxhealth=90, count_resurrection=2, health_resurrection=30, durationResTime=2,
    # MOVEMENT
    waypoint_x=150, maxRangeMoveY=8, maxDurationMove=1.2,
    # COMBAT: first phase length, punch rhythm and damage, shake on a hit.
    durationState=2, delayedAttack=0.6, damage=3, cameraShake=8,
    # RAGE
    rageAdd=1.5, maxRage=100, ragedamage=3, cameraShakeRage=14, rageDuration=8,
    startDelayedAttackRage=0.2, delayedAttackRage=1.0,
    # One rage attack after another, in this order, round and round.
    rage_mix=["punches", "shots", "photos", "tnt"],
    voices=["attack_1", "attack_2", "come_on", "crush", "idle", "is_that_all", "kitten"],
    rage_voices=["crush", "attack_2"],
    # The fatality: low right, high left twice, high right, low left; the head flies off.
    fatality_tokens=["LR", "HL", "HL", "HR", "LL"], fatality_anim="Fatality_Head",
    timeFatality=8,
)

ROSTER = [GRUMBOLT]
