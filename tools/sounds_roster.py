"""The roster's sounds: each boss's voice lines, fight music and menu theme,
from the `sounds` of its module in bosses/ (which names the voice filter and
the composer below). Built from the synthesis and voice helpers of
make_sounds.py (passed in as `s`)."""

import random

from bosses import ROSTER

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


def voices(s):
    for boss in ROSTER:
        speak = globals()[boss.sounds["voice"]]
        for name, text, why in boss.sounds["lines"]:
            if name == "death":
                v = speak(s, text, boss.sounds["death_speed"])
                s.env_lin(v, [(0, 1), (len(v) / s.RATE * 0.6, 1), (len(v) / s.RATE, 0.2)])
            else:
                v = speak(s, text)
            s.write("%s_%s.wav" % (boss.voice, name), v, "%s, %s: \"%s\"" % (boss.name, why, text),
                    caption=(boss.name, text))


def circus_galop(s, shift=0, turn=0, drums="full", octave=1, seed=430):
    """A breakneck circus galop, oom-pah bass under a chromatic lead.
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
    """A slow, crushing march in D phrygian, toms and a growling bass.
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
    """Every boss's fight track: its sections composed once, then played in
    their order."""
    for boss in ROSTER:
        track = boss.sounds["fight_music"]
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
    for boss in ROSTER:
        theme = dict(boss.sounds["menu_music"])
        file, purpose = theme.pop("file"), theme.pop("purpose")
        m, _ = menu_theme(s, **theme)
        s.write(file, m, purpose, loop=True)


def make(s):
    voices(s)
    music(s)
