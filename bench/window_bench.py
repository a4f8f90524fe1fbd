#!/usr/bin/env python3
"""The window's figures, each beside its goal and beside its floor measured
in the same run by a bare SDL2 window (bench/bare_window, built next to the
benchmarks):

- start-up: time from process start to the first presented frame and the
  peak RSS, per renderer, and on two cores (taskset -c 0,1); floor: the bare
  window's first frame, and its RSS holding as many textures as the game did;
- a whole fight (bench/whole_fight.txt: the fighter's and the boss's rage,
  both rises, the fatality, a second fight lost, the game-over screen),
  recorded headless and replayed in the window at 1280x720 and fullscreen
  1920x1080: every frame's whole time (median, p99, max, the slowest
  300-frame stretch), the process's CPU per frame across all threads, the
  peak RSS; floors: the bare window's frame (clear, fill, present), its
  CPU per frame filling and blending one full-window texture, its RSS holding
  as many textures as the fight held at most at once;
- the same figures for the other modes: menus, the shooter, might, the
  settings panel.

    xvfb-run -a -s '-screen 0 1920x1080x24' python3 bench/window_bench.py [BINARY]

The screen must be 1920x1080 for the fullscreen figures. BINARY defaults to
build/release/bossbrawl. The machine may be busy: the figures are medians
of repeated runs (--replays, --starts), and each floor is measured between
the game's runs, under the same load.
"""
import argparse
import glob
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIGHT_SCRIPT = os.path.join(ROOT, "bench", "whole_fight.txt")
SCENE = "GAME GRUMBOLT"
FIGHT_FRAMES = 6800
FRAME_GOAL_MS = 8.3  # a 120 Hz frame
STRETCH = 300  # frames in a stretch
# (what, scene, input script, frames, figures from this frame on)
MODES = [
    ("main menu", "MAIN MENU", "", 600, 1),
    ("settings panel (main menu)", "MAIN MENU",
     "@10.5 tap Down\n@10.6 tap Down\n@10.8 tap Return\n", 900, 680),
    ("shooter menu", "SHOOTER MENU", "", 600, 1),
    ("shooter fight", "GAME SHOOTOUT", "", 1200, 1),
    ("might menu", "MC MENU", "", 600, 1),
    ("might level", "MIGHT PLANK", "".join(f"{f} tap Z\n" for f in range(200, 900, 9)), 900, 1),
]


def run(cmd, env, stats_file=None, cores=None):
    """Runs a program; returns (peak RSS in MB, stats lines)."""
    env = dict(os.environ, **env)
    env["SDL_AUDIODRIVER"] = "dummy"
    if stats_file:
        env["BOSSBRAWL_FRAME_STATS"] = stats_file
    if cores:
        cmd = ["taskset", "-c", cores] + cmd
    env["BOSSBRAWL_LAUNCH_NS"] = str(time.time_ns())
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    code = os.waitstatus_to_exitcode(status)
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    if code != 0:
        sys.exit(f"{' '.join(cmd)} failed ({code}):\n{err}")
    lines = []
    if stats_file:
        with open(stats_file) as f:
            lines = f.read().splitlines()
    return usage.ru_maxrss / 1024.0, lines


def value(lines, key):
    for line in lines:
        if line.startswith(key + " "):
            return line.split()[1:]
    return None


def first_frame(lines):
    v = value(lines, "first_frame_ms")
    if v is None:
        sys.exit("no first_frame_ms line: is BOSSBRAWL_FRAME_STATS supported by this build?")
    return float(v[0])


def frames(lines):
    """[(whole frame ms, process CPU ms, rotated)] of the frame lines."""
    out = []
    for line in lines:
        if line.startswith("frame "):
            f = line.split()
            kv = dict(zip(f[2::2], f[3::2]))
            out.append((float(kv["wall_us"]) / 1000, float(kv["cpu_us"]) / 1000,
                        kv.get("rotated") == "1"))
    return out


def pct(xs, q):
    s = sorted(xs)
    return s[min(len(s) - 1, int(q * len(s)))]


def slowest_stretch(xs):
    """The largest median of STRETCH consecutive frames (stepped by a tenth)."""
    if len(xs) <= STRETCH:
        return statistics.median(xs)
    return max(statistics.median(xs[i:i + STRETCH])
               for i in range(0, len(xs) - STRETCH + 1, STRETCH // 10))


def row(what, value, goal, unit, floor=None, floor_what=""):
    ok = "ok" if goal is None or value <= goal else "MISSED"
    g = f"goal <= {goal:.3g} {unit}" if goal is not None else ""
    f = (f"floor {floor:7.2f} {unit} ({floor_what}), {value / floor:4.2f}x"
         if floor else "")
    print(f"  {what:<46} {value:8.2f} {unit:<3} {g:<18} {f}  {ok if goal is not None else ''}")


def has_gpu():
    """Whether the game's default renderer is OpenGL here: see the README."""
    return any(os.access(p, os.R_OK | os.W_OK) for p in glob.glob("/dev/dri/renderD*"))


def bare_env(env):
    env = dict(env)
    env.setdefault("SDL_RENDER_DRIVER", "opengl" if has_gpu() else "software")
    return env


class Bare:
    """The bare SDL2 window, run between the game's runs."""

    def __init__(self, binary, tmp):
        self.binary, self.stats = binary, os.path.join(tmp, "bare.txt")

    def run(self, env, size, texture_mb=0, nframes=0, mode="fill", cores=None):
        cmd = [self.binary, str(size[0]), str(size[1]), str(round(texture_mb)), str(nframes), mode]
        return run(cmd, bare_env(env), self.stats, cores)

    def frame_floor(self, env, size, cores=None):
        """(median whole frame ms clearing, filling and presenting; median
        process CPU ms a frame also blending one full-window texture)."""
        _, fill = self.run(env, size, nframes=600, mode="fill", cores=cores)
        _, blit = self.run(env, size, nframes=600, mode="blit", cores=cores)
        return (statistics.median(t for t, _, _ in frames(fill)[1:]),
                statistics.median(c for _, c, _ in frames(blit)[1:]))


def report_frames(name, runs, floors, rss_goal=None, rss_floor=None, rotated_apart=True):
    """Prints the frame figures of (peak RSS, frames) runs, medians over runs."""
    fr = [f[1:] for _, f in runs]  # the first frame prepares what the scene shows
    times = [[t for t, _, _ in f] for f in fr]
    frame_floor, cpu_floor = floors
    row(f"{name}: frame, median", statistics.median(statistics.median(t) for t in times),
        FRAME_GOAL_MS, "ms", frame_floor, "clear+fill+present")
    row("  p99", statistics.median(pct(t, 0.99) for t in times), FRAME_GOAL_MS, "ms",
        frame_floor, "clear+fill+present")
    row("  slowest frame", statistics.median(max(t) for t in times), FRAME_GOAL_MS, "ms",
        frame_floor, "clear+fill+present")
    if len(times[0]) > STRETCH:
        row(f"  slowest {STRETCH}-frame stretch, median",
            statistics.median(slowest_stretch(t) for t in times), FRAME_GOAL_MS, "ms",
            frame_floor, "clear+fill+present")
    if rotated_apart:
        rot = [[t for t, _, r in f if r] for f in fr]
        if all(rot):
            row(f"  turned frames ({len(rot[0])}/{len(fr[0])}), median",
                statistics.median(statistics.median(r) for r in rot), FRAME_GOAL_MS, "ms",
                frame_floor, "clear+fill+present")
    cpu = statistics.median(statistics.mean(c for _, c, _ in f) for f in fr)
    row("  CPU per frame, all threads, mean", cpu, 2 * cpu_floor, "ms", cpu_floor,
        "fill+blend a window")
    if rss_goal is not None:
        rss = statistics.median(p for p, _ in runs)
        row("  peak RSS", rss, rss_goal, "MB", rss_floor, "bare + same textures")
        if rss_floor:
            row("  peak RSS against its floor", rss / rss_floor, 1.3, "x")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary", nargs="?", default=os.path.join(ROOT, "build", "release", "bossbrawl"))
    ap.add_argument("--starts", type=int, default=7, help="runs for the start-up medians")
    ap.add_argument("--replays", type=int, default=2, help="window replays of the whole fight")
    ap.add_argument("--frames", type=int, default=FIGHT_FRAMES, help="frames of the fight")
    ap.add_argument("--bare", default=None, help="the bare SDL2 window (bench/bare_window)")
    ap.add_argument("--opengl", action="store_true",
                    help="also replay with the OpenGL renderer (slow on a CPU rasteriser)")
    ap.add_argument("--only", choices=["start", "fight", "modes"], default=None)
    a = ap.parse_args()
    binary = os.path.abspath(a.binary)
    bare_binary = a.bare or os.path.join(os.path.dirname(binary), "bench", "bare_window")
    if not os.environ.get("DISPLAY"):
        sys.exit("needs an X display: run under xvfb-run -s '-screen 0 1920x1080x24'")
    if not os.path.exists(bare_binary):
        sys.exit(f"no bare window at {bare_binary}: build the benchmarks (release preset)")
    two_cores = "0,1" if shutil.which("taskset") else None

    with tempfile.TemporaryDirectory() as tmp:
        stats = os.path.join(tmp, "stats.txt")
        data = ["--data-dir", tmp]
        bare = Bare(bare_binary, tmp)
        game = lambda args, env, cores=None: run([binary] + args + data, env, stats, cores)
        x11 = {"SDL_VIDEODRIVER": "x11"}
        software = dict(x11, SDL_RENDER_DRIVER="software")
        opengl = dict(x11, SDL_RENDER_DRIVER="opengl")
        print(f"{binary}; load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")

        if a.only in (None, "start"):
            print(f"start-up, medians over {a.starts} runs (1280x720 window)")
            starts = [("default renderer", x11, None), ("software renderer", software, None),
                      ("OpenGL renderer", opengl, None)]
            if two_cores:
                starts.append(("default renderer, two cores", x11, two_cores))
            for name, env, cores in starts:
                runs = [game(["--scene", SCENE, "--frames", "1"], env, cores)
                        for _ in range(a.starts)]
                mb = statistics.median(float(value(l, "texture_mb")[0]) for _, l in runs)
                empty = [bare.run(env, (1280, 720), cores=cores) for _ in range(a.starts)]
                full = [bare.run(env, (1280, 720), mb, cores=cores) for _ in range(a.starts)]
                ff = statistics.median(first_frame(l) for _, l in empty)
                row(f"first frame, {name}", statistics.median(first_frame(l) for _, l in runs),
                    1.6 * ff, "ms", ff, "bare window")
                rf = statistics.median(p for p, _ in full)
                row(f"  peak RSS, start-up ({mb:.0f} MB of textures)",
                    statistics.median(p for p, _ in runs), 1.3 * rf, "MB", rf,
                    "bare + same textures")

        if a.only in (None, "fight"):
            rec = os.path.join(tmp, "fight.rec")
            subprocess.run([binary, "--headless", "--scene", SCENE, "--input", FIGHT_SCRIPT,
                            "--frames", str(a.frames), "--record", rec] + data, check=True,
                           stdout=subprocess.DEVNULL)
            print(f"a whole fight ({a.frames} frames) replayed, medians over {a.replays} runs")
            setups = [("1280x720, software", software, [], (1280, 720), 120, None),
                      ("1920x1080 fullscreen, software", software, ["--fullscreen"],
                       (1920, 1080), 150, None)]
            if two_cores:
                setups.append(("1280x720, software, two cores", software, [], (1280, 720), 120,
                               two_cores))
            if a.opengl:
                setups.append(("1280x720, OpenGL", opengl, [], (1280, 720), None, None))
            for name, env, extra, size, rss_goal, cores in setups:
                runs = []
                for _ in range(a.replays):
                    peak, lines = game(["--replay", rec] + extra, env, cores)
                    out = value(lines, "output_px")
                    if out and (int(out[0]), int(out[1])) != size:
                        print(f"  (drawn at {out[0]}x{out[1]}, not {size[0]}x{size[1]}: "
                              "is the screen 1920x1080?)")
                    runs.append((peak, frames(lines), float(value(lines, "texture_mb")[0])))
                floors = bare.frame_floor(env, size, cores)
                mb = statistics.median(m for _, _, m in runs)
                rss_floor = statistics.median(
                    bare.run(env, size, mb, cores=cores)[0] for _ in range(3))
                report_frames(name, [(p, f) for p, f, _ in runs], floors, rss_goal, rss_floor)

        if a.only in (None, "modes"):
            print("the other modes, 1280x720, software renderer, medians over 2 runs")
            floors = bare.frame_floor(software, (1280, 720))
            for name, scene, script, n, start in MODES:
                args = ["--scene", scene, "--frames", str(n)]
                if script:
                    path = os.path.join(tmp, "mode.txt")
                    with open(path, "w") as f:
                        f.write(script)
                    args += ["--input", path]
                runs = []
                for _ in range(2):
                    peak, lines = game(args, software)
                    runs.append((peak, [(0, 0, False)] + frames(lines)[start:]))
                report_frames(name, runs, floors, rotated_apart=False)


if __name__ == "__main__":
    main()
