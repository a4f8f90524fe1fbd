#!/usr/bin/env python3
"""The window's figures, each beside its goal: time to the first presented
frame (from process start), render CPU per frame of a recorded fight replayed
in the window with the software renderer (plain and rotated frames apart), and
the window's peak RSS. Medians over repeated runs: the machine may be busy.

    xvfb-run -a -s '-screen 0 1280x720x24' python3 bench/window_bench.py [BINARY]

BINARY defaults to build/release/bossbrawl. Needs an X display (Xvfb) for the
x11 figures; the dummy-driver figures need none. Beside each start-up figure
stands a bare SDL2 window with the same renderer (bench/bare_window, built
next to the benchmarks): one cleared frame, then as many megabytes of
textures as the game's sprites take; the floor under the game's figures.
"""
import argparse
import glob
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPT = os.path.join(ROOT, "tests", "scenarios", "data", "fight_no_fatality.txt")
SCENE = "GAME GRUMBOLT"


def run(binary, args, env, stats_file=None):
    """Runs the game; returns (exit status, peak RSS in MB, stats lines)."""
    env = dict(os.environ, **env)
    env["SDL_AUDIODRIVER"] = "dummy"
    if stats_file:
        env["BOSSBRAWL_FRAME_STATS"] = stats_file
    env["BOSSBRAWL_LAUNCH_NS"] = str(time.time_ns())
    proc = subprocess.Popen([binary] + args, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    if proc.returncode != 0:
        sys.exit(f"{binary} {' '.join(args)} failed ({proc.returncode}):\n{err}")
    lines = []
    if stats_file:
        with open(stats_file) as f:
            lines = f.read().splitlines()
    return usage.ru_maxrss / 1024.0, lines


def bare(binary, env, texture_mb):
    """The bare SDL2 window: (first frame in ms, peak RSS in MB)."""
    with tempfile.NamedTemporaryFile() as f:
        peak, lines = run(binary, ["1280", "720", str(round(texture_mb))], env, f.name)
    return first_frame(lines), peak


def first_frame(lines):
    for line in lines:
        if line.startswith("first_frame_ms "):
            return float(line.split()[1])
    sys.exit("no first_frame_ms line: is BOSSBRAWL_FRAME_STATS supported by this build?")


def stages(lines):
    """The start-up stages the game stamps: {name: ms after process start}."""
    out = {}
    for line in lines:
        if line.startswith("stage "):
            _, name, ms = line.split()
            out[name] = float(ms)
    return out


def frames(lines):
    out = []
    for line in lines:
        if line.startswith("frame "):
            f = line.split()
            out.append((float(f[3]) + float(f[5]), f[7] == "1"))
    return out


def texture_mb(lines):
    for line in lines:
        if line.startswith("texture_mb "):
            return float(line.split()[1])
    return None


def row(what, value, goal, unit, lower_is_better=True):
    ok = value <= goal if lower_is_better else value >= goal
    print(f"  {what:<72} {value:8.1f} {unit:<3} goal <= {goal:g} {unit}  {'ok' if ok else 'MISSED'}")


def has_gpu():
    """Whether the game's default renderer is OpenGL here: see the README."""
    return any(os.access(p, os.R_OK | os.W_OK) for p in glob.glob("/dev/dri/renderD*"))


def bare_env(env):
    """The bare window's environment: the renderer the game would pick."""
    env = dict(env)
    env.setdefault("SDL_RENDER_DRIVER", "opengl" if has_gpu() else "software")
    return env


def textures_held(runs):
    """The median of the game's texture_mb lines over (peak, lines) runs."""
    known = [t for t in (texture_mb(lines) for _, lines in runs) if t is not None]
    return statistics.median(known) if known else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary", nargs="?", default=os.path.join(ROOT, "build", "release", "bossbrawl"))
    ap.add_argument("--starts", type=int, default=11, help="runs for the start-up median")
    ap.add_argument("--replays", type=int, default=3, help="window replays of the fight")
    ap.add_argument("--frames", type=int, default=900, help="frames of the recorded fight")
    ap.add_argument("--bare", default=None, help="the bare SDL2 window (bench/bare_window)")
    ap.add_argument("--texture-mb", type=float, default=None,
                    help="megabytes of textures the bare window uploads beside the start-up "
                         "figures (default: as many as the game held)")
    a = ap.parse_args()
    binary = os.path.abspath(a.binary)
    bare_binary = a.bare or os.path.join(os.path.dirname(binary), "bench", "bare_window")
    have_x = bool(os.environ.get("DISPLAY"))

    with tempfile.TemporaryDirectory() as tmp:
        stats = os.path.join(tmp, "stats.txt")
        data = ["--data-dir", tmp]
        print(f"{binary}: medians; start-up over {a.starts} runs, replays over {a.replays} runs")

        drivers = [("dummy", {"SDL_VIDEODRIVER": "dummy"})]
        if have_x:
            drivers.append(("x11 (Xvfb), software renderer",
                            {"SDL_VIDEODRIVER": "x11", "SDL_RENDER_DRIVER": "software"}))
            drivers.append(("x11 (Xvfb), default renderer", {"SDL_VIDEODRIVER": "x11"}))
            drivers.append(("x11 (Xvfb), OpenGL renderer",
                            {"SDL_VIDEODRIVER": "x11", "SDL_RENDER_DRIVER": "opengl"}))
        for name, env in drivers:
            starts = [run(binary, ["--scene", SCENE, "--frames", "1"] + data, env, stats)
                      for _ in range(a.starts)]
            row(f"time to first presented frame, {name}",
                statistics.median(first_frame(lines) for _, lines in starts), 150, "ms")
            row(f"peak RSS, start-up, {name}", statistics.median(p for p, _ in starts), 120, "MB")
            # Where the time to the first frame goes, stage by stage.
            marks = [stages(lines) for _, lines in starts]
            names = [n for n in marks[0] if all(n in m for m in marks)]
            print("    stages, ms after process start: " + ", ".join(
                f"{n} {statistics.median(m[n] for m in marks):.1f}" for n in names))
            mb = a.texture_mb if a.texture_mb is not None else textures_held(starts)
            if name != "dummy" and mb is not None and os.path.exists(bare_binary):
                env = bare_env(env)
                empty = [bare(bare_binary, env, 0) for _ in range(a.starts)]
                full = [bare(bare_binary, env, mb) for _ in range(a.starts)]
                print(f"    bare SDL2 window, {env['SDL_RENDER_DRIVER']} renderer: first frame "
                      f"{statistics.median(t for t, _ in empty):.1f} ms, peak RSS "
                      f"{statistics.median(p for _, p in empty):.1f} MB empty, "
                      f"{statistics.median(p for _, p in full):.1f} MB with "
                      f"{mb:.1f} MB of textures, as many as the game held")

        # One fight, recorded headless at 60 frames a second, replayed in the window.
        rec = os.path.join(tmp, "fight.rec")
        subprocess.run([binary, "--headless", "--scene", SCENE, "--input", SCRIPT, "--frames",
                        str(a.frames), "--record", rec] + data, check=True,
                       stdout=subprocess.DEVNULL)
        replay_drivers = [("dummy, software", {"SDL_VIDEODRIVER": "dummy"})]
        if have_x:
            replay_drivers = [
                ("x11 (Xvfb), software renderer",
                 {"SDL_VIDEODRIVER": "x11", "SDL_RENDER_DRIVER": "software"}),
                ("x11 (Xvfb), default renderer", {"SDL_VIDEODRIVER": "x11"}),
                ("x11 (Xvfb), OpenGL renderer",
                 {"SDL_VIDEODRIVER": "x11", "SDL_RENDER_DRIVER": "opengl"}),
            ]
        for name, env in replay_drivers:
            plain, rotated, rss, hitches, replays = [], [], [], [], []
            for _ in range(a.replays):
                peak, lines = run(binary, ["--replay", rec] + data, env, stats)
                replays.append((peak, lines))
                fr = frames(lines)
                # The first frame may prepare what the scene shows; the rest must not hitch.
                steady = fr[1:]
                plain.append(statistics.median([t for t, r in steady if not r] or [0]))
                rotated.append(statistics.median([t for t, r in steady if r] or [0]))
                hitches.append(max(t for t, _ in steady))
                rss.append(peak)
            n_rot = sum(1 for _, r in fr if r)
            row(f"render CPU per plain frame, {name}", statistics.median(plain) / 1000, 8, "ms")
            row(f"render CPU per rotated frame ({n_rot}/{len(fr)} frames), {name}",
                statistics.median(rotated) / 1000, 8, "ms")
            row(f"slowest render after the first frame, {name}",
                statistics.median(hitches) / 1000, 17, "ms")
            row(f"peak RSS, window, {name}", statistics.median(rss), 120, "MB")
            # The floor: SDL's renderer alone, holding as many textures as the fight did.
            mb = textures_held(replays)
            if mb is not None and os.path.exists(bare_binary):
                benv = bare_env(env)
                full = [bare(bare_binary, benv, mb) for _ in range(a.replays)]
                print(f"    the fight's textures: {mb:.1f} MB; bare SDL2 window, "
                      f"{benv['SDL_RENDER_DRIVER']} renderer, with as many: peak RSS "
                      f"{statistics.median(p for _, p in full):.1f} MB")


if __name__ == "__main__":
    main()
