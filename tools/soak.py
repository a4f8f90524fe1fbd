#!/usr/bin/env python3
"""One headless process cycling fights for a given time (the good bot plays
and presses Replay after every end), its resident memory sampled as it goes.
Prints the samples' slope (least squares, after the first minute) and every
error line the game wrote; exits 1 on an error line or a growth beyond noise.

    python3 tools/soak.py --minutes 30
    python3 tools/soak.py --minutes 2 --scene "GAME KALDERA" --every 5
"""
import argparse
import pathlib
import subprocess
import threading
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent


def rss_kb(pid):
    for line in pathlib.Path("/proc/%d/status" % pid).read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def slope(points):
    """kB per minute through (seconds, kB) points."""
    n = len(points)
    if n < 2:
        return 0.0
    mx = sum(t for t, _ in points) / n
    my = sum(v for _, v in points) / n
    den = sum((t - mx) ** 2 for t, _ in points)
    return 60 * sum((t - mx) * (v - my) for t, v in points) / den if den else 0.0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--binary", default=str(ROOT / "build/release/bossbrawl"))
    ap.add_argument("--minutes", type=float, default=30)
    ap.add_argument("--every", type=float, default=10, help="seconds between samples")
    ap.add_argument("--scene", default="GAME GRUMBOLT")
    ap.add_argument("--bot", default="good")
    ap.add_argument("--noise", type=float, default=64, help="kB per minute taken as noise")
    args = ap.parse_args()

    # Line-buffered output: the error lines arrive as they are written.
    proc = subprocess.Popen(["stdbuf", "-oL", args.binary, "--headless", "--scene", args.scene, "--bot", args.bot,
                             "--bot-replay", "--seconds", "1e9", "--data-dir",
                             "/tmp/bossbrawl-soak"], stdout=subprocess.PIPE, text=True)
    errors, matches = [], [0]

    def read():
        for line in proc.stdout:
            if "] error: " in line:
                errors.append(line.rstrip())
            elif "] log: bot: " in line:
                matches[0] += 1

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    start = time.monotonic()
    samples = []
    while time.monotonic() - start < args.minutes * 60 and proc.poll() is None:
        time.sleep(args.every)
        samples.append((time.monotonic() - start, rss_kb(proc.pid)))
    exited = proc.poll()
    proc.kill()
    proc.wait()
    reader.join(timeout=5)

    settled = [s for s in samples if s[0] >= 60] or samples
    grow = slope(settled)
    print("samples: %d over %.1f min, %d matches ended" % (len(samples), samples[-1][0] / 60 if samples else 0,
                                                         matches[0]))
    if settled:
        print("resident memory: first %d kB, last %d kB, min %d, max %d" % (
            settled[0][1], settled[-1][1], min(v for _, v in settled), max(v for _, v in settled)))
    print("slope: %+.1f kB per minute (noise: %.0f)" % (grow, args.noise))
    print("error lines: %d" % len(errors))
    for e in errors[:10]:
        print("  " + e)
    if exited is not None:
        print("the game stopped by itself (exit %d)" % exited)
    return 1 if errors or grow > args.noise or exited is not None else 0


if __name__ == "__main__":
    raise SystemExit(main())
