#!/usr/bin/env python3
"""Writes every WAV under content/sounds/ and content/sounds/manifest.json.

Effects and music are synthesized here (fixed seeds); voice lines are spoken by
espeak-ng and then shaped here. Running it again writes identical files."""

import json
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

sys.dont_write_bytecode = True  # keep tools/ free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sounds_adpcm  # noqa: E402
import sounds_might  # noqa: E402
import sounds_roster  # noqa: E402
import sounds_shooter  # noqa: E402

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")
TAU = 2 * math.pi
manifest = []


# ---------------------------------------------------------------- basics

def n(sec):
    return int(sec * RATE)


def zeros(sec):
    return [0.0] * n(sec)


def mix_into(dst, src, at=0.0, gain=1.0):
    o = n(at)
    if o + len(src) > len(dst):
        dst.extend([0.0] * (o + len(src) - len(dst)))
    for i, v in enumerate(src):
        dst[o + i] += v * gain
    return dst


def noise(sec, rnd):
    return [rnd.uniform(-1, 1) for _ in range(n(sec))]


def tone(sec, f0, f1=None, wave_="sine", amp=1.0):
    """Oscillator with a linear pitch glide from f0 to f1."""
    f1 = f0 if f1 is None else f1
    out, ph, cnt = [], 0.0, n(sec)
    for i in range(cnt):
        fr = f0 + (f1 - f0) * i / max(1, cnt)
        ph += fr / RATE
        p = ph % 1.0
        if wave_ == "sine":
            v = math.sin(TAU * p)
        elif wave_ == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif wave_ == "saw":
            v = 2 * p - 1
        else:  # triangle
            v = 4 * abs(p - 0.5) - 1
        out.append(v * amp)
    return out


def env_exp(sig, decay, attack=0.002):
    a = n(attack)
    k = math.exp(-1.0 / max(1, decay * RATE))
    g = 1.0
    for i in range(len(sig)):
        if i < a:
            sig[i] *= i / a
        else:
            sig[i] *= g
            g *= k
    return sig


def env_lin(sig, points):
    """Piecewise-linear gain: points are (seconds, gain)."""
    pts = [(n(t), g) for t, g in points]
    j = 0
    for i in range(len(sig)):
        while j < len(pts) - 2 and i >= pts[j + 1][0]:
            j += 1
        (t0, g0), (t1, g1) = pts[j], pts[j + 1]
        if i >= t1:
            g = g1
        else:
            g = g0 + (g1 - g0) * (i - t0) / max(1, t1 - t0)
        sig[i] *= g
    return sig


def lowpass(sig, fc, fc_end=None):
    fc_end = fc if fc_end is None else fc_end
    y, out, cnt = 0.0, [], len(sig)
    for i, v in enumerate(sig):
        f = fc + (fc_end - fc) * i / max(1, cnt)
        a = 1 - math.exp(-TAU * f / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(sig, fc):
    lp = lowpass(sig, fc)
    return [a - b for a, b in zip(sig, lp)]


def bandpass(sig, fc, fc_end=None):
    fc_end = fc if fc_end is None else fc_end
    return highpass(lowpass(sig, fc * 1.5, fc_end * 1.5), min(fc, fc_end) * 0.6)


def drive(sig, amt):
    return [math.tanh(v * amt) for v in sig]


def echo(sig, delay, fb, taps=4):
    out = list(sig) + [0.0] * (n(delay) * taps)
    d = n(delay)
    for i in range(d, len(out)):
        out[i] += out[i - d] * fb
    return out


def normalize(sig, peak=0.89):
    m = max(1e-9, max(abs(v) for v in sig))
    return [v * peak / m for v in sig]


def fade(sig, fin=0.004, fout=0.03):
    a, b = n(fin), n(fout)
    for i in range(min(a, len(sig))):
        sig[i] *= i / a
    for i in range(min(b, len(sig))):
        sig[-1 - i] *= i / b
    return sig


# Peak level of each kind of sound, so that the mix has an order of
# importance: hits on top, voices (levelled by loudness, below) above music,
# swings and ambience underneath. The first prefix that matches a file's name wins.
LEVELS = [
    ("hit_body_", 0.9), ("hit_", 0.98), ("damage", 0.95), ("thunder", 0.95), ("explosion", 0.93),
    ("death", 0.88), ("body_fall", 0.85), ("power_", 0.85), ("shot", 0.85),
    ("block", 0.8), ("rage", 0.72), ("photo", 0.7), ("fire", 0.6), ("windup", 0.6),
    ("whoosh", 0.55), ("swoosh", 0.45), ("danger", 0.5), ("ui_click", 0.5), ("tnt_fuse", 0.4),
    ("music_fatality", 0.6), ("music_", 0.5),
]


def level(name):
    for prefix, peak in LEVELS:
        if name.startswith(prefix):
            return peak
    return 0.7


# Every spoken line (bosses, announcer, might) is brought to this loudness,
# so no speaker sounds further away than another. The figure: the mean power
# of the 50 ms stretches no more than 20 dB under the loudest one, in dB of
# full scale; peaks are softly held under VOICE_CEILING.
VOICE_LOUDNESS = -13.0  # dBFS
VOICE_CEILING = 0.95


def loudness(sig):
    b = n(0.05)
    powers = [sum(v * v for v in sig[i:i + b]) / b for i in range(0, max(1, len(sig) - b + 1), b)]
    top = max(powers)
    kept = [p for p in powers if p >= top * 0.01]
    return 10 * math.log10(max(1e-12, sum(kept) / len(kept)))


def soft_limit(sig, ceiling, knee=0.6):
    k = ceiling * knee
    span = ceiling - k
    return [v if abs(v) <= k else math.copysign(k + span * math.tanh((abs(v) - k) / span), v) for v in sig]


def level_voice(sig):
    """Gain to VOICE_LOUDNESS, peaks limited; a few rounds, as limiting takes a little back."""
    sig = normalize(sig, VOICE_CEILING)
    gain = 1.0
    for _ in range(6):
        out = soft_limit([v * gain for v in sig], VOICE_CEILING)
        miss = VOICE_LOUDNESS - loudness(out)
        if abs(miss) < 0.05:
            break
        gain *= 10 ** (miss / 20)
    return out


def write(name, sig, purpose, loop=False, caption=None):
    """caption: (speaker, words) of a spoken line, written next to the clip
    ("voice_x.wav.json") from the same text espeak-ng spoke."""
    if name.startswith("voice_"):
        sig = level_voice(sig)
    else:
        sig = normalize(sig, level(name))
    if not loop:
        sig = fade(sig)
    path = os.path.join(ROOT, name)
    with open(path, "wb") as fh:
        fh.write(sounds_adpcm.wav_bytes(sig, RATE))
    entry = {"file": name, "seconds": round(len(sig) / RATE, 3), "loop": loop, "purpose": purpose}
    if name.startswith("voice_"):
        entry["loudness"] = round(loudness(sig), 1)
    manifest.append(entry)
    if caption:
        speaker, words = caption
        with open(path + ".json", "w", newline="\n") as fh:
            json.dump({"speaker": speaker, "caption": words}, fh, indent=1, ensure_ascii=False)
            fh.write("\n")


def seamless(sig, length):
    """Fold everything past `length` back onto the start so the loop has no seam."""
    L = n(length)
    out = sig[:L] + [0.0] * max(0, L - len(sig))
    for i in range(L, len(sig)):
        out[i % L] += sig[i]
    return out


# ---------------------------------------------------------------- effects

def thump(rnd, f0, f1, dur, nz_fc, nz_amt, click=0.6):
    body = env_exp(tone(dur, f0, f1), dur / 4)
    nz = env_exp(lowpass(noise(dur, rnd), nz_fc), dur / 10)
    s = [a + b * nz_amt for a, b in zip(body, nz)]
    ck = env_exp(highpass(noise(0.01, rnd), 2000), 0.002)
    mix_into(s, ck, 0, click)
    return drive(s, 2.2)


def crack(rnd, fc, dur=0.06):
    """The sharp front of a hit: a bright snap of noise and a slap."""
    s = env_exp(bandpass(noise(dur, rnd), fc, fc * 1.8), dur / 6, 0.0005)
    mix_into(s, env_exp(highpass(noise(0.012, rnd), 5000), 0.003), 0, 0.8)
    return s


def effects():
    # A landed punch is two layers the game plays together, each at its own
    # pitch: a bright impact (the knuckles' crack and slap) and a body thud.
    # Mixed fresh each time, four impacts over three thuds never sound the same twice.
    impacts = [(2400, 0.07, 180), (3000, 0.06, 220), (2000, 0.08, 160), (3600, 0.05, 260)]
    for i, (cfc, d, f0) in enumerate(impacts):
        rnd = random.Random(100 + i)
        s = crack(rnd, cfc, d)
        mix_into(s, env_exp(tone(0.05, f0, f0 * 0.5), 0.012, 0.0005), 0, 0.5)
        write("hit_%d.wav" % (i + 1), drive(s, 1.6), "punch landing on the boss: the impact, variant %d" % (i + 1))
    thuds = [(150, 48, 0.26, 2600, 0.8), (120, 40, 0.32, 1800, 0.7), (180, 60, 0.22, 3400, 0.9)]
    for i, (f0, f1, d, fc, a) in enumerate(thuds):
        write("hit_body_%d.wav" % (i + 1), thump(random.Random(110 + i), f0, f1, d, fc, a, 0.15),
              "punch landing on the boss: the body's thud, variant %d" % (i + 1))
    power_impacts()

    # The boss's wind-up: a rising whirr and a bright ting as his fists glint.
    rnd = random.Random(150)
    s = env_lin(bandpass(noise(0.32, rnd), 300, 1400), [(0, 0), (0.26, 1), (0.32, 0)])
    mix_into(s, env_lin(tone(0.3, 140, 420, "saw", 0.35), [(0, 0), (0.25, 1), (0.3, 0)]))
    mix_into(s, env_exp(tone(0.25, 2600, 2600, "sine", 0.5), 0.06), 0.12)
    mix_into(s, env_exp(tone(0.25, 3900, 3900, "sine", 0.25), 0.05), 0.12)
    write("windup.wav", s, "the boss winds up an attack: rising whirr and a glint's ting")

    # A punch coming at the screen: noise sweeping up as it nears.
    rnd = random.Random(160)
    s = bandpass(noise(0.16, rnd), 400, 2600)
    env_lin(s, [(0, 0), (0.12, 1), (0.16, 0)])
    write("whoosh_incoming.wav", s, "the boss's punch rushing at the screen")

    # The resurrection's thunder: a crack, then a long rolling rumble.
    rnd = random.Random(170)
    s = env_exp(highpass(noise(0.25, rnd), 1500), 0.05, 0.001)
    rumble = lowpass(noise(2.2, rnd), 300, 90)
    env_lin(rumble, [(0, 0), (0.08, 1), (0.6, 0.7), (1.2, 0.8), (2.2, 0)])
    mix_into(s, rumble, 0.03, 1.6)
    mix_into(s, env_exp(tone(1.2, 55, 30), 0.4), 0.02, 0.9)
    write("thunder.wav", drive(s, 2.0), "thunder as the boss rises again")

    rnd = random.Random(200)
    s = thump(rnd, 110, 36, 0.4, 1400, 1.0)
    mix_into(s, env_exp(tone(0.35, 320, 140, "square", 0.25), 0.1), 0.02)
    write("damage.wav", drive(s, 1.5), "the player takes a hit")

    for name, f0, f1, d in (("swoosh_high.wav", 900, 3200, 0.28), ("swoosh_low.wav", 500, 1600, 0.32)):
        rnd = random.Random(210 + len(name))
        s = bandpass(noise(d, rnd), f0, f1)
        env_lin(s, [(0, 0), (d * 0.55, 1), (d, 0)])
        write(name, s, "punch swing, %s" % ("high" if "high" in name else "low"))

    rnd = random.Random(220)
    s = env_exp(lowpass(noise(0.3, rnd), 1800), 0.04)
    for fr, g in ((410, 0.5), (655, 0.35), (1180, 0.2)):
        mix_into(s, env_exp(tone(0.3, fr), 0.07), 0, g)
    mix_into(s, env_exp(tone(0.2, 90, 60), 0.05), 0, 0.8)
    write("block.wav", s, "a blocked punch")

    rnd = random.Random(230)
    s = lowpass(noise(0.9, rnd), 400, 3000)
    env_lin(s, [(0, 0), (0.25, 1), (0.9, 0)])
    for _ in range(25):
        mix_into(s, env_exp(highpass(noise(0.01, rnd), 3000), 0.003), rnd.uniform(0, 0.8), rnd.uniform(0.2, 0.5))
    write("fire.wav", s, "fireball whoosh")

    write("explosion.wav", explosion(random.Random(240), 1.8), "explosion (fireball hit, TNT)")

    s = []
    for fr, g in ((110, 0.5), (165, 0.35), (220, 0.3)):
        t = tone(1.6, fr, fr * 3.2, "saw", g)
        mix_into(s, lowpass(t, 600, 4000))
    for i in range(len(s)):
        s[i] *= 0.7 + 0.3 * math.sin(TAU * (6 + 14 * i / len(s)) * i / RATE)
    env_lin(s, [(0, 0), (1.3, 1), (1.6, 0)])
    write("rage.wav", drive(s, 1.8), "rage power-up rising")

    s = zeros(1.0)
    for at, g in ((0.0, 1.0), (0.22, 0.7)):
        mix_into(s, env_exp(tone(0.25, 70, 42), 0.06), at, g)
    mix_into(s, env_exp(tone(0.12, 880, 880, "square", 0.12), 0.05), 0.5)
    write("danger.wav", seamless(s, 1.0), "low-health heartbeat with a faint alarm blip; loops", loop=True)

    rnd = random.Random(250)
    s = env_lin(tone(2.0, 300, 50, "saw", 0.6), [(0, 1), (2.0, 0)])
    s = lowpass(s, 1500, 200)
    mix_into(s, explosion(rnd, 1.6), 0.1, 0.4)
    write("death.wav", s, "the player is knocked out")

    rnd = random.Random(260)
    s = thump(rnd, 90, 30, 0.6, 900, 1.2, 0.3)
    for k in range(5):
        mix_into(s, env_exp(bandpass(noise(0.08, rnd), 1500), 0.02), 0.12 + k * 0.07, 0.4 / (k + 1))
    write("body_fall.wav", s, "the boss hits the floor")

    # powers
    rnd = random.Random(270)
    s = lowpass(noise(1.1, rnd), 300, 2500)
    env_lin(s, [(0, 0), (0.15, 1), (1.1, 0)])
    mix_into(s, env_exp(tone(1.0, 180, 60, "saw", 0.5), 0.3))
    write("power_fireball.wav", drive(s, 2.0), "fireball power launched")

    rnd = random.Random(280)
    s = bandpass(noise(0.25, rnd), 400, 2000)
    env_lin(s, [(0, 0), (0.2, 1), (0.25, 0.2)])
    mix_into(s, thump(rnd, 130, 40, 0.4, 2000, 1.0), 0.2, 1.2)
    write("power_kick.wav", s, "kick power: swing and impact")

    rnd = random.Random(290)
    s = []
    for k in range(3):
        sl = bandpass(noise(0.14, rnd), 2500, 6000)
        env_lin(sl, [(0, 0), (0.03, 1), (0.14, 0)])
        mix_into(s, sl, k * 0.09)
        mix_into(s, env_exp(tone(0.12, 2400 + 300 * k, 1500, "saw", 0.15), 0.04), k * 0.09)
    write("power_claw.wav", s, "claw power: three slashes")

    rnd = random.Random(300)
    s = env_exp(highpass(noise(0.25, rnd), 1200), 0.03)
    mix_into(s, env_exp(bandpass(noise(0.25, rnd), 800), 0.05), 0, 0.8)
    write("power_slap.wav", s, "slap power: open-hand smack")

    rnd = random.Random(310)
    s = env_exp(highpass(noise(0.5, rnd), 600), 0.05)
    mix_into(s, env_exp(tone(0.4, 120, 40), 0.1), 0, 1.0)
    s = drive(echo(s, 0.09, 0.3, 3), 3.0)
    write("shot.wav", s, "boss gunshot")

    rnd = random.Random(320)
    s = []
    for at in (0.0, 0.06):
        mix_into(s, env_exp(bandpass(noise(0.03, rnd), 3000), 0.004), at)
    w = env_lin(tone(0.9, 1800, 7000, "sine", 0.3), [(0, 0), (0.1, 1), (0.9, 0)])
    mix_into(s, w, 0.1)
    mix_into(s, env_exp(highpass(noise(0.2, rnd), 4000), 0.04), 0.12, 0.6)
    write("photo.wav", s, "camera click and flash whine")

    rnd = random.Random(330)
    s = highpass(noise(2.0, rnd), 3000)
    s = [v * 0.3 for v in s]
    for _ in range(60):
        mix_into(s, env_exp(highpass(noise(0.008, rnd), 1500), 0.002), rnd.uniform(0, 1.95), rnd.uniform(0.4, 1.0))
    write("tnt_fuse.wav", seamless(s, 2.0), "TNT fuse fizzing; loops", loop=True)

    rnd = random.Random(340)
    s = env_exp(tone(0.06, 1400, 900, "square", 0.4), 0.015)
    mix_into(s, env_exp(bandpass(noise(0.02, rnd), 4000), 0.003), 0, 0.5)
    write("ui_click.wav", s, "interface button click")


def power_impacts():
    """Each power lands with its own blow, heavier than a punch's."""
    rnd = random.Random(350)
    s = thump(rnd, 100, 32, 0.45, 1200, 1.1, 0.8)  # the boot sinks in
    mix_into(s, crack(rnd, 1600, 0.09), 0.002, 1.0)
    mix_into(s, env_exp(lowpass(noise(0.3, rnd), 500), 0.08), 0.03, 0.5)
    write("hit_power_kick.wav", s, "kick power landing: a boot's deep thump")

    rnd = random.Random(360)
    s = []
    for k in range(3):  # three rips, each a little lower, then the body
        rip = bandpass(noise(0.09, rnd), 3800 - 600 * k, 5200 - 600 * k)
        env_lin(rip, [(0, 0), (0.008, 1), (0.09, 0)])
        mix_into(s, rip, k * 0.055)
    mix_into(s, thump(rnd, 140, 50, 0.25, 2200, 0.7, 0.2), 0.1, 0.6)
    write("hit_power_claw.wav", s, "claw power landing: three tearing rakes")

    rnd = random.Random(370)
    s = env_exp(highpass(noise(0.12, rnd), 1800), 0.018, 0.0003)
    mix_into(s, env_exp(bandpass(noise(0.2, rnd), 1100), 0.04), 0, 0.9)
    for fr, g in ((2900, 0.2), (4300, 0.12)):  # the sting rings on
        mix_into(s, env_exp(tone(0.5, fr), 0.12), 0.005, g)
    mix_into(s, thump(rnd, 160, 55, 0.22, 2400, 0.6, 0.1), 0.01, 0.5)
    write("hit_power_slap.wav", drive(s, 1.4), "slap power landing: a ringing open-hand smack")

    rnd = random.Random(380)
    s = explosion(rnd, 0.7)
    for _ in range(18):  # flames crackle as it bursts
        mix_into(s, env_exp(highpass(noise(0.01, rnd), 2500), 0.003), rnd.uniform(0.02, 0.5), rnd.uniform(0.2, 0.5))
    mix_into(s, crack(rnd, 2000, 0.06), 0, 0.8)
    write("hit_power_fireball.wav", s, "fireball power landing: a fiery burst")


def explosion(rnd, dur):
    s = lowpass(noise(dur, rnd), 2500, 150)
    env_exp(s, dur / 4, 0.005)
    mix_into(s, env_exp(tone(dur, 70, 25), dur / 3), 0, 1.2)
    for _ in range(12):
        mix_into(s, env_exp(lowpass(noise(0.05, rnd), 1200), 0.015), rnd.uniform(0.05, dur * 0.6), rnd.uniform(0.2, 0.5))
    return drive(s, 2.5)


# ---------------------------------------------------------------- music

NOTE = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def hz(name, octave):
    return 440.0 * 2 ** ((NOTE[name] + 12 * (octave - 4) - 9) / 12)


def kick(rnd):
    return env_exp(tone(0.25, 140, 40), 0.07)


def snare(rnd):
    s = env_exp(bandpass(noise(0.2, rnd), 1800), 0.05)
    mix_into(s, env_exp(tone(0.1, 220, 160), 0.03), 0, 0.5)
    return s


def hat(rnd, length=0.05):
    return env_exp(highpass(noise(length, rnd), 6000), length / 4)


def voice(freq, dur, kind="square", decay=None, cutoff=2500, amp=0.3):
    t = tone(dur, freq, freq, kind, amp)
    if kind != "sine":
        t = lowpass(t, cutoff)
    if decay:
        env_exp(t, decay)
    env_lin(t, [(0, 1), (max(0, dur - 0.02), 1), (dur, 0)])
    return t


def arrange(parts, form):
    """A track from sections played in the order `form` names them (A B A' C ...).
    parts: name -> (samples, seconds): the section's samples run on past its
    length while its last notes ring; that tail sounds over the next section,
    and the last one's over the first, so no boundary has a seam."""
    total = sum(parts[p][1] for p in form)
    out = zeros(total + max(len(parts[p][0]) / RATE - parts[p][1] for p in form))
    at = 0.0
    for p in form:
        mix_into(out, parts[p][0], at)
        at += parts[p][1]
    return seamless(out, total), total


def fight_music(prog=None, lead="half", drums="full", shift=0, seed=400):
    """One 8-bar section of the first boss's fight. lead: None, "half" (the second
    half of each phrase), "full" or "high" (every bar, an octave up); drums:
    "full" or "half" (kick on the bar's downbeats only, a breakdown)."""
    rnd = random.Random(seed)
    bpm, bars = 140, 8
    beat = 60.0 / bpm
    L = bars * 4 * beat
    s = zeros(L + 1.0)
    k, sn = kick(rnd), snare(rnd)
    hats = [hat(rnd) for _ in range(4)]
    prog = prog or [("A", 2), ("A", 2), ("F", 2), ("G", 2), ("A", 2), ("A", 2), ("F", 2), ("E", 2)]
    riff = [0, 0, 12, 0, 10, 0, 7, 8]  # semitone offsets over the bar's root, eighth notes
    melody = [("A", 4), ("C", 5), ("E", 5), ("D", 5), ("C", 5), ("B", 4), ("G", 4), ("E", 4)]
    up = 2 ** (shift / 12.0)
    for b in range(bars):
        t0 = b * 4 * beat
        for q in range(4):
            if drums == "full" or q == 0:
                mix_into(s, k, t0 + q * beat, 0.9 if q in (0, 2) else 0.5)
            if q in (1, 3) and drums == "full":
                mix_into(s, sn, t0 + q * beat, 0.6)
        for e in range(8):
            mix_into(s, hats[e % 4], t0 + e * beat / 2, 0.25 if e % 2 else 0.15)
        root, octv = prog[b]
        base = hz(root, octv) * up
        if drums == "full":
            for e in range(8):
                fr = base * 2 ** (riff[e] / 12.0)
                mix_into(s, voice(fr, beat / 2 * 0.9, "saw", 0.12, 900, 0.45), t0 + e * beat / 2)
        else:  # the breakdown holds the root under the chords
            mix_into(s, voice(base, 4 * beat * 0.95, "saw", 0.9, 500, 0.4), t0)
        # stab chord on the first beat: minor or major by the root
        third = 3 if root in ("A", "E", "D") and b != 7 else 4
        for semi in (0, third, 7):
            mix_into(s, voice(base * 4 * 2 ** (semi / 12.0), beat * 0.8, "square", 0.18, 2200, 0.12), t0)
        if lead == "full" or lead == "high" or (lead == "half" and b % 4 >= 2):
            octave = 2 if lead == "high" else 1
            for e in range(8):
                nm, o = melody[(e + b * 3) % 8]
                if e % 3 != 2:
                    mix_into(s, voice(hz(nm, o) * up * octave, beat / 2 * 0.8, "square", 0.15, 3000, 0.16),
                             t0 + e * beat / 2)
    return s, L


def menu_music():
    rnd = random.Random(410)
    bpm, bars = 96, 6
    beat = 60.0 / bpm
    L = bars * 4 * beat
    s = zeros(L + 1.5)
    chords = [("A", [0, 3, 7]), ("F", [0, 4, 7]), ("C", [0, 4, 7]), ("G", [0, 4, 7]), ("D", [0, 3, 7]), ("E", [0, 4, 7])]
    for b, (root, tri) in enumerate(chords):
        t0 = b * 4 * beat
        base = hz(root, 3)
        for semi in tri:
            pad = voice(base * 2 ** (semi / 12.0), 4 * beat, "triangle", None, 1200, 0.16)
            env_lin(pad, [(0, 0), (0.3, 1), (4 * beat - 0.3, 0.8), (4 * beat, 0)])
            mix_into(s, pad, t0)
        for e in range(8):
            semi = tri[e % 3] + (12 if e >= 4 else 0)
            mix_into(s, voice(base * 2 * 2 ** (semi / 12.0), beat / 2, "square", 0.1, 1800, 0.14), t0 + e * beat / 2)
        mix_into(s, voice(base / 2, 2 * beat, "saw", 0.4, 500, 0.35), t0)
        mix_into(s, voice(base / 2, 2 * beat, "saw", 0.4, 500, 0.3), t0 + 2 * beat)
        for q in range(4):
            mix_into(s, kick(rnd), t0 + q * beat, 0.4 if q % 2 == 0 else 0.0)
            mix_into(s, hat(rnd, 0.08), t0 + q * beat + beat / 2, 0.12)
    return seamless(s, L), L


def fatality_sting():
    rnd = random.Random(420)
    s = zeros(3.2)
    hits = [(0.0, "A", [0, 3, 7]), (0.35, "F", [0, 4, 7]), (0.7, "D#", [0, 3, 6])]
    for at, root, tri in hits:
        base = hz(root, 2)
        for semi in tri:
            for octv in (1, 2, 4):
                v = voice(base * octv * 2 ** (semi / 12.0), 2.4 if at > 0.5 else 0.34, "saw", 0.7 if at > 0.5 else 0.12, 1600, 0.12)
                mix_into(s, v, at)
        mix_into(s, explosion(rnd, 0.8), at, 0.4)
    mix_into(s, env_exp(tone(2.4, 55, 40), 0.9), 0.7, 0.7)
    return s


def logo_sting():
    # The studio logo: a hammer rings on the anvil twice, then a bright chord
    # swells as the spark flies. Timed to the logo clip (strike at 0.45 s).
    rnd = random.Random(430)
    s = zeros(4.0)
    for at, amp in ((0.45, 1.0), (0.75, 0.6)):
        ring = zeros(1.6)
        for partial, gain in ((1.0, 1.0), (2.76, 0.5), (5.4, 0.25), (8.9, 0.12)):
            mix_into(ring, env_exp(tone(1.6, 740 * partial), 0.5 / partial), 0, gain)
        mix_into(s, ring, at, 0.45 * amp)
        mix_into(s, env_exp(bandpass(noise(0.05, rnd), 2500), 0.01), at, 0.7 * amp)
    for semi in (0, 4, 7, 12):
        pad = env_lin(voice(hz("D", 3) * 2 ** (semi / 12.0), 2.8, "triangle", None, 2400, 0.16),
                      [(0, 0), (0.5, 1), (2.0, 0.8), (2.8, 0)])
        mix_into(s, pad, 0.9)
    mix_into(s, env_lin(highpass(noise(1.2, rnd), 6000), [(0, 0), (0.3, 0.2), (1.2, 0)]), 0.8, 0.5)
    return s


# ---------------------------------------------------------------- voices

def espeak(text, voice_, pitch, speed, amp=160, gap=None):
    exe = shutil.which("espeak-ng")
    if not exe:
        sys.exit("espeak-ng is missing: apt-get install espeak-ng")
    with tempfile.TemporaryDirectory() as td:
        out = os.path.join(td, "v.wav")
        args = [exe, "-v", voice_, "-p", str(pitch), "-s", str(speed), "-a", str(amp), "-w", out]
        if gap:
            args += ["-g", str(gap)]
        subprocess.run(args + [text], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with wave.open(out, "rb") as w:
            rate, cnt, sw = w.getframerate(), w.getnframes(), w.getsampwidth()
            raw = w.readframes(cnt)
    data = [v / 32768.0 for v in struct.unpack("<%dh" % (len(raw) // 2), raw)]
    if rate != RATE:
        data = resample(data, rate / RATE)
    return trim(data)


def resample(sig, step):
    """Linear-interpolation resample; step < 1 stretches (lower and slower)."""
    out, pos = [], 0.0
    while pos < len(sig) - 1:
        i = int(pos)
        fr = pos - i
        out.append(sig[i] * (1 - fr) + sig[i + 1] * fr)
        pos += step
    return out


def trim(sig, thr=0.01):
    a = next((i for i, v in enumerate(sig) if abs(v) > thr), 0)
    b = next((i for i, v in enumerate(reversed(sig)) if abs(v) > thr), 0)
    return sig[max(0, a - n(0.01)): len(sig) - max(0, b - n(0.02))]


def announcer(text):
    s = espeak(text, "en-us+m1", 30, 135, 180)
    s = resample(s, 0.9)
    s = drive(normalize(s), 1.6)
    return echo(s, 0.11, 0.25, 4)


def boss_voice(text, speed=125):
    s = espeak(text, "en-us+m7", 8, speed, 180)
    s = resample(s, 0.8)  # lower formants make him sound huge
    s = lowpass(drive(normalize(s), 3.0), 3500)
    return echo(s, 0.06, 0.15, 2)


def voices():
    for name, text in (("fight", "Fight!"), ("finish_him", "Finish him!"), ("fatality", "Fatality!"), ("excellent", "Excellent!"),
                       ("you_win", "You win!"), ("congratulations", "Congratulations!"), ("game_over", "Game over")):
        write("voice_announcer_%s.wav" % name, announcer(text), "announcer: \"%s\"" % text,
              caption=("ANNOUNCER", text))
    boss = next(b for b in sounds_roster.ROSTER if b.first)
    for name, text, why in boss.sounds["fight_lines"]:
        write("%s_%s.wav" % (boss.voice, name), boss_voice(text, 160 if name == "laugh" else 125),
              "boss, %s: \"%s\"" % (why, text), caption=(boss.name, text))
    groan = boss.sounds["death_groan"]
    g = boss_voice(groan, 90)
    g = resample(g, 0.85)
    env_lin(g, [(0, 1), (len(g) / RATE * 0.6, 1), (len(g) / RATE, 0.2)])
    write("%s_death.wav" % boss.voice, g, "boss death groan", caption=(boss.name, groan))


def main():
    os.makedirs(ROOT, exist_ok=True)
    effects()
    sounds_roster.fight_music(sys.modules[__name__])
    m, L = menu_music()
    write("music_menu.wav", m, "menu music, calm minor progression at 96 bpm; loops", loop=True)
    m, _ = sounds_roster.menu_theme(sys.modules[__name__], 480, 66, 3,
                                    [("A", [0, 3, 7]), ("F", [0, 4, 7]), ("D", [0, 3, 7]), ("E", [0, 4, 7])], "sine")
    write("music_game_over.wav", m, "game over: a slow, falling A minor lament at 66 bpm; loops", loop=True)
    write("music_fatality.wav", fatality_sting(), "fatality sting")
    write("logo_sting.wav", logo_sting(), "studio logo: hammer rings on the anvil, then a bright chord")
    voices()
    sounds_roster.make(sys.modules[__name__])
    sounds_might.all_sounds(sys.modules[__name__])
    sounds_shooter.make(sys.modules[__name__])
    manifest.sort(key=lambda e: e["file"])
    with open(os.path.join(ROOT, "manifest.json"), "w", newline="\n") as fh:
        json.dump({"about": "Every sound: mono IMA ADPCM %d Hz WAV. seconds: length; loop: made to repeat seamlessly;"
                            " loudness: a spoken line's level, dB of full scale." % RATE,
                   "files": manifest}, fh, indent=1)
        fh.write("\n")
    print("wrote %d sounds" % len(manifest))


if __name__ == "__main__":
    main()
