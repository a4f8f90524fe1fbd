"""The might mini-game's sounds, made with make_sounds.py's own tools: the five
objects breaking, the strongman's strike and groan, the crowd's applause and
"ooh", and the announcer's lines."""
import random


def crack(ms, rnd, dur, fc, body_f, ring=()):
    s = ms.env_exp(ms.bandpass(ms.noise(dur, rnd), fc, fc * 0.4), dur / 6)
    ms.mix_into(s, ms.env_exp(ms.tone(dur, body_f, body_f * 0.5), dur / 5), 0, 0.8)
    for f, g, d in ring:
        ms.mix_into(s, ms.env_exp(ms.tone(d, f), d / 3), 0.01, g)
    return s


def debris(ms, rnd, s, count, spread, fc, gain):
    for i in range(count):
        t = 0.05 + rnd.random() * spread
        ms.mix_into(s, ms.env_exp(ms.bandpass(ms.noise(0.06, rnd), fc * (0.7 + rnd.random() * 0.6)), 0.015), t,
                    gain * (1 - t / (spread + 0.2)))
    return s


def breaks(ms):
    rnd = random.Random(700)
    s = crack(ms, rnd, 0.5, 2400, 180)
    ms.write("might_break_plank.wav", debris(ms, rnd, s, 6, 0.4, 1600, 0.4), "might: the plank snaps")
    rnd = random.Random(701)
    s = crack(ms, rnd, 0.7, 1400, 110)
    ms.write("might_break_bricks.wav", debris(ms, rnd, s, 16, 0.7, 1100, 0.6), "might: the brick stack crumbles")
    rnd = random.Random(702)
    s = crack(ms, rnd, 0.6, 5200, 300, ring=((2600, 0.3, 0.5), (3900, 0.2, 0.4)))
    ms.write("might_break_ice.wav", debris(ms, rnd, s, 22, 0.8, 6000, 0.35), "might: the ice block shatters")
    rnd = random.Random(703)
    s = crack(ms, rnd, 1.2, 1800, 90, ring=((440, 0.6, 1.2), (1170, 0.35, 0.9), (2210, 0.2, 0.6)))
    ms.write("might_break_safe.wav", ms.drive(s, 1.6), "might: the iron safe bursts with a clang")
    rnd = random.Random(704)
    s = crack(ms, rnd, 1.4, 900, 60)
    ms.mix_into(s, ms.env_exp(ms.lowpass(ms.noise(1.4, rnd), 220), 0.5), 0.05, 0.9)
    ms.write("might_break_boulder.wav", debris(ms, rnd, s, 14, 1.0, 700, 0.6), "might: the boulder splits and rumbles")


def crowd_applause(ms):
    rnd = random.Random(710)
    dur = 2.6
    s = ms.zeros(dur)
    for _ in range(260):
        t = rnd.random() * (dur - 0.1)
        clap = ms.env_exp(ms.bandpass(ms.noise(0.04, rnd), 1200 + rnd.random() * 1600), 0.008)
        ms.mix_into(s, clap, t, 0.3 + rnd.random() * 0.4)
    ms.env_lin(s, [(0, 0.2), (0.3, 1), (dur * 0.6, 1), (dur, 0)])
    return s


def crowd_ooh(ms):
    s = ms.zeros(1.6)
    for i, (voice, pitch) in enumerate((("en-us+m3", 30), ("en-us+f2", 55), ("en-us+m1", 20), ("en-us+f4", 70))):
        v = ms.espeak("Ooooooh", voice, pitch, 90, 140)
        ms.mix_into(s, v[:len(s)], 0.03 * i, 0.35)
    ms.env_lin(s, [(0, 0), (0.15, 1), (1.2, 0.8), (1.6, 0)])
    return ms.echo(s, 0.09, 0.2, 3)


def strongman(ms, text, speed):
    s = ms.espeak(text, "en-us+m3", 25, speed, 180)
    s = ms.resample(s, 0.88)
    return ms.drive(ms.normalize(s), 2.2)


def all_sounds(ms):
    breaks(ms)
    ms.write("might_applause.wav", crowd_applause(ms), "might: the crowd applauds a broken object",
             caption=("CROWD", "(cheers and applause)"))
    ms.write("might_ooh.wav", crowd_ooh(ms), "might: the crowd's disappointed \"ooh\"", caption=("CROWD", "Ooooh..."))
    for name, text, speed, why in (("strike", "Hyaaah!", 150, "the strongman's shout as he strikes"),
                                   ("groan", "Ow! My hand!", 140, "the strongman after a failed strike")):
        ms.write("might_%s.wav" % name, strongman(ms, text, speed), "might: " + why,
                 caption=("STRONGMAN", text))
    for name, text in (("start", "Show your might!"), ("win", "Smashed it!"), ("lose", "Too weak!")):
        ms.write("voice_might_%s.wav" % name, ms.announcer(text), "might announcer: \"%s\"" % text,
                 caption=("ANNOUNCER", text))
