"""What the content tools know of a boss: its fight values, where its files
live, its art's places and colours, and its ad. One module per boss
(bosses/<key>.py) makes one of these as BOSS."""


class Boss:
    def __init__(self, name, **values):
        self.name = name
        self.key = name.lower()
        self.first = values.pop("first", False)
        # Where its files live: art folder, controller and template prefix, sound prefix.
        self.art_dir = values.pop("art_dir", "bosses/%s" % self.key)
        self.prefix = "" if self.first else self.key + "/"
        self.voice = values.pop("voice", "voice_" + self.key)
        # Its art: the module that draws it (art_boss*.py), where it stands on
        # the design screen (neck base, left shoulder, defeated pose), its
        # menu colours (glow, dark, lettering) and its house ad's line.
        self.art_module = values.pop("art_module", None)
        self.art_at = values.pop("art_at", None)
        self.menu_look = values.pop("menu_look", None)
        self.house_ad = values.pop("house_ad", None)
        # Its sounds (sounds_roster.py writes them): the voice filter and the
        # lines it says, the fight music's sections and their order, the menu
        # theme; the filters and composers are named, their code is there.
        self.sounds = values.pop("sounds", None)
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
