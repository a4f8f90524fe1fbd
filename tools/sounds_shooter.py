"""The shooter's sounds, made with make_sounds.py's own tools (passed in as
`s`): the left and right blaster shots (the right one a little lower, so a
volley reads as two guns), the rage's overcharge (ready zap and the loop that
hums while it runs), and the shooter menu's intro line."""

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


def make(s):
    s.write("shot_blaster_left.wav", blaster(s, random.Random(900), 1500, 300, 3200), "shooter: left blaster shot")
    s.write("shot_blaster_right.wav", blaster(s, random.Random(901), 1250, 240, 2700), "shooter: right blaster shot")
    s.write("rage_overcharge.wav", overcharge_loop(s, random.Random(902)),
            "shooter: the blasters' overcharge hum while rage runs; loops", loop=True)
    s.write("rage_overcharge_ready.wav", overcharge_ready(s, random.Random(903)),
            "shooter: rage is ready, the blasters charge up")
    s.write("voice_announcer_shootout.wav", s.announcer("Shootout!"), "announcer: \"Shootout!\"",
            caption=("ANNOUNCER", "Shootout!"))
