"""The shooter's sounds, made with make_sounds.py's own tools (passed in as
`s`): the left and right blaster shots (the right one a little lower, so a
volley reads as two guns), the rage's overcharge (ready zap and the loop that
hums while it runs), the shooter menu's intro line and the shootout's own
music."""

import random


def blaster(s, rnd, f0, f1, crack_fc):
    """A laser-ish shot: a falling zap over a short crack and a low kick."""
    zap = s.env_exp(s.tone(0.22, f0, f1, "saw", 0.5), 0.06)
    out = s.lowpass(zap, 6000, 1200)
    s.mix_into(out, s.env_exp(s.bandpass(s.noise(0.05, rnd), crack_fc, crack_fc * 1.6), 0.01, 0.0005), 0, 0.9)
    s.mix_into(out, s.env_exp(s.tone(0.12, 140, 50), 0.04), 0, 0.8)
    return s.drive(s.echo(out, 0.07, 0.2, 2), 1.8)


def overcharge_loop(s, rnd, length=2.0):
    """A pulsing electric hum with crackles, seamless."""
    hum = s.tone(length, 110, 110, "saw", 0.35)
    s.mix_into(hum, s.tone(length, 221, 221, "square", 0.12))
    pulse = [0.6 + 0.4 * abs(((i / s.RATE) * 4) % 2 - 1) for i in range(len(hum))]
    hum = s.lowpass([a * b for a, b in zip(hum, pulse)], 1800)
    for _ in range(24):
        s.mix_into(hum, s.env_exp(s.highpass(s.noise(0.02, rnd), 3000), 0.005), rnd.uniform(0, length - 0.05),
                   rnd.uniform(0.3, 0.7))
    return s.seamless(hum, length)


def overcharge_ready(s, rnd):
    rise = s.env_lin(s.tone(0.5, 300, 1600, "saw", 0.5), [(0, 0), (0.4, 1), (0.5, 0)])
    out = s.lowpass(rise, 5000)
    for at in (0.38, 0.44):
        s.mix_into(out, s.env_exp(s.bandpass(s.noise(0.06, rnd), 4000), 0.015), at, 0.8)
    return s.echo(out, 0.08, 0.25, 3)


def shootout_section(s, prog, lead=True, drums="full", seed=910):
    """One 8-bar section of the shootout: a galloping synth bass in E minor at
    132 bpm, four on the floor, a whistled showdown lead over it."""
    rnd = random.Random(seed)
    beat = 60.0 / 132
    L = 8 * 4 * beat
    out = s.zeros(L + 1.0)
    k, sn, hh = s.kick(rnd), s.snare(rnd), s.hat(rnd, 0.04)
    tune = [7, None, 10, 12, None, 10, 7, 5, 3, None, 5, 7, None, None, 0, None]
    for b, (root, third) in enumerate(prog):
        t0 = b * 4 * beat
        base = s.hz(root, 2)
        for q in range(4):
            s.mix_into(out, k, t0 + q * beat, 0.8 if drums == "full" or q == 0 else 0.0)
            if q % 2 and drums == "full":
                s.mix_into(out, sn, t0 + q * beat, 0.5)
        for e in range(16):  # the gallop: long-short-short on every beat
            if e % 4 != 1:
                s.mix_into(out, s.voice(base * (2 if e % 4 == 3 else 1), beat / 4 * 0.8, "saw", 0.05, 1100, 0.4),
                           t0 + e * beat / 4)
            s.mix_into(out, hh, t0 + e * beat / 4, 0.12 if e % 2 else 0.06)
        for semi in (0, third, 7):
            pad = s.voice(base * 4 * 2 ** (semi / 12.0), 4 * beat, "triangle", None, 1500, 0.06)
            s.env_lin(pad, [(0, 0), (0.2, 1), (4 * beat - 0.2, 0.7), (4 * beat, 0)])
            s.mix_into(out, pad, t0)
        if lead:
            for e in range(8):
                semi = tune[(e + 8 * b) % 16]
                if semi is not None:
                    note = s.voice(s.hz("E", 5) * 2 ** (semi / 12.0), beat / 2 * 0.9, "sine", None, 4000, 0.14)
                    s.env_lin(note, [(0, 0), (0.02, 1), (beat / 2 * 0.9, 0.6)])
                    s.mix_into(out, note, t0 + e * beat / 2)
    return out, L


def shootout_music(s):
    minor, major = 3, 4
    verse = [("E", minor), ("E", minor), ("C", major), ("D", major)] * 2
    bridge = [("A", minor), ("A", minor), ("E", minor), ("E", minor), ("C", major), ("D", major), ("B", major), ("B", major)]
    parts = {"A": shootout_section(s, verse, lead=False), "B": shootout_section(s, verse, seed=911),
             "C": shootout_section(s, bridge, drums="half", seed=912), "B'": shootout_section(s, bridge, seed=913)}
    return s.arrange(parts, ["A", "B", "C", "B'", "B"])


def make(s):
    m, _ = shootout_music(s)
    s.write("music_fight_shootout.wav", m, "shootout music: a galloping E minor showdown at 132 bpm (A B C B' B); loops",
            loop=True)
    s.write("shot_blaster_left.wav", blaster(s, random.Random(900), 1500, 300, 3200), "shooter: left blaster shot")
    s.write("shot_blaster_right.wav", blaster(s, random.Random(901), 1250, 240, 2700), "shooter: right blaster shot")
    s.write("rage_overcharge.wav", overcharge_loop(s, random.Random(902)),
            "shooter: the blasters' overcharge hum while rage runs; loops", loop=True)
    s.write("rage_overcharge_ready.wav", overcharge_ready(s, random.Random(903)),
            "shooter: rage is ready, the blasters charge up")
    s.write("voice_announcer_shootout.wav", s.announcer("Shootout!"), "announcer: \"Shootout!\"",
            caption=("ANNOUNCER", "Shootout!"))
