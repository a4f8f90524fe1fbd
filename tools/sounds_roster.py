"""The roster's own sounds: the voice lines and fight music of each boss after
GRUMBOLT, and every boss's menu music and menu voice lines (start, confirm).
Built from the synthesis and voice helpers of make_sounds.py (passed in as `s`)."""

import random

# ---------------------------------------------------------------- per boss
# Each boss's fight music: its file, the composer that makes one section, the
# sections (composer settings by name) and the order they play in before the
# track loops: at least 60 s. The samples are the whole track (the sound
# device plays one file), but each section is composed once.
FIGHT_MUSIC = {
    "grumbolt": {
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
    "flambini": {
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
    "kaldera": {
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
}


def flambini_voice(s, text, speed=165):
    # A bright, quick showman's voice under the big top's echo.
    v = s.espeak(text, "en-gb-x-rp+m3", 72, speed, 170)
    v = s.drive(s.normalize(v), 1.4)
    return s.echo(s.lowpass(v, 5000), 0.09, 0.3, 3)


def kaldera_voice(s, text, speed=100):
    # Slow and very low: the mountain speaks, and the cavern answers.
    v = s.espeak(text, "en+m2", 0, speed, 180)
    v = s.resample(v, 0.7)
    v = s.lowpass(s.drive(s.normalize(v), 2.2), 2400)
    return s.echo(v, 0.14, 0.35, 5)


def grumbolt_voice(s, text, speed=125):
    return s.boss_voice(text, speed)


# name, text, purpose; "death" is spoken slowly and fades.
LINES = {
    "flambini": (flambini_voice, "voice_flambini", [
        ("ta_da", "Ta-daaa!", "attack mood"), ("applause", "Applause, please!", "taunt"),
        ("pick_a_card", "Pick a card, any card!", "attack mood"), ("encore", "Encore! Encore!", "taunt"),
        ("too_slow", "Too slow, my friend!", "taunt"), ("bravo", "Bravo! Bravo!", "idle mood"),
        ("grand_finale", "Behold, the grand finale!", "rage"), ("not_yet", "The show must go on!", "rises again"),
        ("taunt", "Ladies and gentlemen... behold, a fool!", "taunt mood"), ("laugh", "Hee hee hee hee haa!", "laugh"),
        ("death", "No... my final act...", "death"), ("start", "The Great Flambini!", "menu, start"),
        ("confirm", "Let the show begin!", "menu, confirm")]),
    "kaldera": (kaldera_voice, "voice_kaldera", [
        ("crumble", "Crumble.", "attack mood"), ("stone_endures", "Stone endures.", "taunt"),
        ("tremble", "Tremble, small one.", "taunt"), ("magma_rises", "The magma rises.", "attack mood"),
        ("small_thing", "You are so small.", "idle mood"), ("erupt", "Erupt!", "rage"),
        ("not_yet", "I am the mountain.", "rises again"),
        ("taunt", "Strike. I feel nothing.", "taunt mood"), ("laugh", "Ho. Ho. Ho.", "laugh"),
        ("death", "The fire... goes... out.", "death"), ("start", "Kaldera awakens.", "menu, start"),
        ("confirm", "The mountain will fall on you.", "menu, confirm")]),
    "grumbolt": (grumbolt_voice, "voice_boss", [
        ("start", "Grumbolt! Ready to rumble!", "menu, start"), ("confirm", "I will crush you!", "menu, confirm")]),
}


def voices(s):
    for key, (speak, prefix, lines) in LINES.items():
        for name, text, why in lines:
            if name == "death":
                v = speak(s, text, 80 if key == "kaldera" else 120)
                s.env_lin(v, [(0, 1), (len(v) / s.RATE * 0.6, 1), (len(v) / s.RATE, 0.2)])
            else:
                v = speak(s, text)
            s.write("%s_%s.wav" % (prefix, name), v, "%s, %s: \"%s\"" % (key.upper(), why, text),
                    caption=(key.upper(), text))


def circus_galop(s, shift=0, turn=0, drums="full", octave=1, seed=430):
    """FLAMBINI's fight: a breakneck circus galop, oom-pah bass under a chromatic lead.
    shift: semitones up (a key change); turn: where the lead's run starts;
    drums "half" drops the snare; octave 2 lifts the lead."""
    rnd = random.Random(seed)
    bpm, bars = 168, 8
    beat = 60.0 / bpm
    L = bars * 4 * beat
    out = s.zeros(L + 1.0)
    k, sn = s.kick(rnd), s.snare(rnd)
    prog = [("C", [0, 4, 7]), ("C", [0, 4, 7]), ("G", [0, 4, 10]), ("C", [0, 4, 7]),
            ("F", [0, 4, 7]), ("C", [0, 4, 7]), ("G", [0, 4, 10]), ("C", [0, 4, 7])]
    lead = [12, 11, 12, 16, 19, 18, 19, 24, 23, 21, 19, 17, 16, 14, 12, 7]
    up = 2 ** (shift / 12.0)
    for b, (root, tri) in enumerate(prog):
        t0 = b * 4 * beat
        base = s.hz(root, 2) * up
        for q in range(4):
            # oom on the beat, pah chord on the off-beat
            s.mix_into(out, s.voice(base * (1.5 if q % 2 else 1), beat * 0.45, "triangle", 0.1, 900, 0.5), t0 + q * beat)
            for semi in tri:
                s.mix_into(out, s.voice(base * 4 * 2 ** (semi / 12.0), beat * 0.3, "square", 0.08, 2400, 0.08),
                           t0 + q * beat + beat / 2)
            s.mix_into(out, k, t0 + q * beat, 0.6)
            if drums == "full":
                s.mix_into(out, sn, t0 + q * beat + beat / 2, 0.35)
        for e in range(8):
            semi = lead[(e + b * 8 + turn) % 16] + (0 if b % 4 != 3 else -5)
            s.mix_into(out, s.voice(base * 4 * octave * 2 ** (semi / 12.0), beat / 2 * 0.85, "square", 0.12, 3200,
                                    0.15 if octave == 1 else 0.1), t0 + e * beat / 2)
    return out, L


def magma_march(s, roots=None, drums="full", seed=440):
    """KALDERA's fight: a slow, crushing march in D phrygian, toms and a growling bass.
    drums "toms": the kick gives way to rolling toms on every beat."""
    rnd = random.Random(seed)
    bpm, bars = 92, 8
    beat = 60.0 / bpm
    L = bars * 4 * beat
    out = s.zeros(L + 1.5)
    k = s.kick(rnd)
    tom = s.env_exp(s.tone(0.4, 110, 60), 0.12)
    roots = roots or [("D", 1), ("D", 1), ("D#", 1), ("D", 1), ("C", 1), ("D#", 1), ("D", 1), ("A", 0)]
    for b, (root, octv) in enumerate(roots):
        t0 = b * 4 * beat
        base = s.hz(root, octv + 1)
        drone = s.voice(base, 4 * beat, "saw", None, 420, 0.5)
        s.env_lin(drone, [(0, 0), (0.05, 1), (4 * beat - 0.1, 0.9), (4 * beat, 0)])
        s.mix_into(out, s.drive(drone, 2.5), t0, 0.5)
        for semi in (0, 7, 12):
            s.mix_into(out, s.voice(base * 2 * 2 ** (semi / 12.0), beat * 1.8, "saw", 0.6, 700, 0.12), t0)
        for q in range(4):
            if drums == "full":
                s.mix_into(out, k, t0 + q * beat, 1.0 if q in (0, 2) else 0.4)
            elif q == 0:
                s.mix_into(out, k, t0, 1.0)
            if q == 3 or drums == "toms":
                for e in range(3):
                    s.mix_into(out, tom, t0 + q * beat + e * beat / 3, 0.6 if q == 3 else 0.35)
        if b % 2 == 1 or drums == "toms":
            for e, semi in enumerate((12, 13, 12, 10, 7) if b % 2 else (7, 8, 7, 5, 3)):
                s.mix_into(out, s.voice(base * 4 * 2 ** (semi / 12.0), beat * 0.7, "square", 0.3, 1400, 0.1),
                           t0 + e * beat * 0.75)
    return out, L


def grumbolt_section(s, **settings):
    return s.fight_music(**settings)


def fight_music(s):
    """Every boss's fight track, from the table at the top."""
    for key, track in FIGHT_MUSIC.items():
        compose = globals()[track["composer"]]
        parts = {name: compose(s, **settings) for name, settings in track["sections"].items()}
        m, _ = s.arrange(parts, track["form"])
        s.write(track["file"], m, track["purpose"], loop=True)


def menu_theme(s, seed, bpm, key, steps, wave, meter=4):
    """A calm menu loop: a pad on each chord and a plucked arpeggio over it."""
    rnd = random.Random(seed)
    beat = 60.0 / bpm
    bar = meter * beat
    L = len(steps) * bar
    out = s.zeros(L + 1.5)
    for b, (root, tri) in enumerate(steps):
        t0 = b * bar
        base = s.hz(root, key)
        for semi in tri:
            pad = s.voice(base * 2 ** (semi / 12.0), bar, "triangle", None, 1000, 0.14)
            s.env_lin(pad, [(0, 0), (0.3, 1), (bar - 0.3, 0.8), (bar, 0)])
            s.mix_into(out, pad, t0)
        for e in range(meter * 2):
            semi = tri[e % 3] + (12 if e >= meter else 0)
            s.mix_into(out, s.voice(base * 2 * 2 ** (semi / 12.0), beat / 2, wave, 0.12, 1800, 0.13), t0 + e * beat / 2)
        s.mix_into(out, s.voice(base / 2, bar * 0.5, "saw", 0.4, 500, 0.3), t0)
        s.mix_into(out, s.hat(rnd, 0.08), t0 + beat, 0.1)
    return s.seamless(out, L), L


def music(s):
    minor, major = [0, 3, 7], [0, 4, 7]
    m, _ = menu_theme(s, 450, 104, 3, [("A", minor), ("G", major), ("F", major), ("E", major)], "saw")
    s.write("music_menu_grumbolt.wav", m, "GRUMBOLT's menu theme: A minor at 104 bpm; loops", loop=True)
    m, _ = menu_theme(s, 460, 150, 3, [("C", major), ("A", minor), ("D", minor), ("G", major)] * 2, "square", meter=3)
    s.write("music_menu_flambini.wav", m, "FLAMBINI's menu theme: a carnival waltz in C; loops", loop=True)
    m, _ = menu_theme(s, 470, 70, 2, [("D", minor), ("D#", major), ("D", minor), ("C", minor)], "triangle")
    s.write("music_menu_kaldera.wav", m, "KALDERA's menu theme: a low D minor drone at 70 bpm; loops", loop=True)


def make(s):
    voices(s)
    music(s)
