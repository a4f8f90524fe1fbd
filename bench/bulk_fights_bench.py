#!/usr/bin/env python3
"""Bulk fights on every core: 1,000 seeded bot fights of one boss in one
process with --jobs 1, then with --jobs equal to the cores it may use (all,
or those `taskset -c` gives it), each beside its goal: the same lines either
way, a speed-up of at least 0.8x the cores, and memory that grows by at most
the worlds held at once (no growth with the number of fights; at most one
--jobs 1 process per job). The machine may be busy: the load average is
printed with the figures, and the best of --repeat runs counts; on a shared
machine a few pinned cores give the steadier ratio.

    python3 bench/bulk_fights_bench.py [--binary build/release/bossbrawl] [--fights 1000]
    taskset -c 0-3 python3 bench/bulk_fights_bench.py   # four cores, --jobs 4 beside 1
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def bulk(binary, scene, bot, fights, jobs, seconds):
    """One bulk run: (stdout, wall seconds, peak RSS in MB, CPU seconds of all threads)."""
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryFile() as out:
        start = time.monotonic()
        p = subprocess.Popen([binary, "--headless", "--scene", scene, "--bot", bot,
                              "--seeds", "1-%d" % fights, "--jobs", str(jobs),
                              "--seconds", str(seconds), "--data-dir", data],
                             stdout=out, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(p.pid, 0)
        wall = time.monotonic() - start
        p.returncode = os.waitstatus_to_exitcode(status)
        if p.returncode != 0:
            sys.exit("bulk_fights_bench: %s exited %d" % (binary, p.returncode))
        out.seek(0)
        return out.read().decode(), wall, usage.ru_maxrss / 1024.0, usage.ru_utime + usage.ru_stime


def best(binary, args, jobs, fights, repeat):
    runs = [bulk(binary, args.scene, args.bot, fights, jobs, args.seconds) for _ in range(repeat)]
    return runs[0][0], min(r[1] for r in runs), max(r[2] for r in runs), min(r[3] for r in runs)


def usable_cores():
    """The cores this process may run on: fewer than the machine's under taskset."""
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 1


def main():
    cores = usable_cores()
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "bossbrawl"))
    ap.add_argument("--scene", default="GAME GRUMBOLT")
    ap.add_argument("--bot", default="good")
    ap.add_argument("--fights", type=int, default=1000)
    ap.add_argument("--jobs", type=int, default=cores, help="default: the usable cores")
    ap.add_argument("--seconds", type=float, default=300, help="longest fight")
    ap.add_argument("--repeat", type=int, default=3)
    args = ap.parse_args()

    few, _, rss_few, _ = best(args.binary, args, 1, 10, 1)
    lines_1, wall_1, rss_1, cpu_1 = best(args.binary, args, 1, args.fights, args.repeat)
    lines_n, wall_n, rss_n, cpu_n = best(args.binary, args, args.jobs, args.fights, args.repeat)
    speedup = wall_1 / wall_n
    goal = 0.8 * args.jobs
    load = os.getloadavg()[0]
    checks = [
        ("same lines for --jobs 1 and --jobs %d" % args.jobs, lines_1 == lines_n,
         "%d lines" % len(lines_1.splitlines())),
        ("speed-up (goal at least %.1fx)" % goal, speedup >= goal,
         "%.2fx: %.2f s with --jobs 1, %.2f s with --jobs %d" % (speedup, wall_1, wall_n,
                                                                 args.jobs)),
        # What the threads cost each other (locks, shared cache lines, the
        # allocator), apart from the load: a speed-up of 0.8x the cores
        # leaves them at most a quarter more CPU than one thread takes.
        ("CPU of all threads beside --jobs 1 (goal at most 1.25x)", cpu_n <= 1.25 * cpu_1,
         "%.2fx: %.2f s beside %.2f s" % (cpu_n / cpu_1, cpu_n, cpu_1)),
        ("memory of %d fights beside 10 (goal: no growth)" % args.fights,
         rss_1 <= rss_few * 1.05 + 2, "%.1f MB beside %.1f MB" % (rss_1, rss_few)),
        ("memory with %d worlds at once (goal at most %d x %.1f MB)" % (args.jobs, args.jobs,
                                                                       rss_1),
         rss_n <= args.jobs * rss_1, "%.1f MB" % rss_n),
    ]
    machine = os.cpu_count() or 1
    print("%s, load average %.1f, %d fights of %s by the %s bot"
          % ("%d cores" % machine if cores == machine else "%d of %d cores (taskset)" % (cores, machine),
             load, args.fights, args.scene, args.bot))
    for name, ok, figure in checks:
        print("%-4s %s: %s" % ("ok" if ok else "MISS", name, figure))
    return 0 if all(ok for _, ok, _ in checks) else 1


if __name__ == "__main__":
    sys.exit(main())
