#!/usr/bin/env python3
"""Many headless fights per boss and bot over consecutive seeds, played by
the game's bulk fights (one process per boss and bot, one world per fight,
as many at once as there are cores); then a report of the win rate, the
time to beat the boss, the health left and the score, with a chart per boss.

    python3 tools/balance_report.py                       # 10 seeds, every boss and bot
    python3 tools/balance_report.py --seeds 40 --bots good masher --out /tmp/balance --jobs 3

Writes OUT/report.md (the table the README shows) and OUT/<BOSS>.svg, plus
OUT/<BOSS>.png when rsvg-convert (librsvg2-bin) is there.
"""
import argparse
import json
import os
import pathlib
import re
import shutil
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
BOTS = ["idle", "masher", "blocker", "good"]
LINE = re.compile(r"^seed ([0-9]+): (?:(won|lost) after ([0-9.]+) s, health ([0-9.]+), "
                  r"score (-?[0-9]+)|no end after [0-9.]+ s)$", re.M)


def bosses(content):
    build = json.loads((content / "project.json").read_text())["build"]
    return [s[5:] for s in build if s.startswith("GAME ") and s != "GAME OVER"]


def fights(binary, content, boss, bot, seeds, seconds, jobs):
    """Seeds 1..N; each first match's end as (won, seconds, health, score), or None."""
    with tempfile.TemporaryDirectory() as data:
        run = subprocess.run([binary, "--headless", "--content", str(content), "--scene",
                              "GAME " + boss, "--bot", bot, "--seeds", "1-%d" % seeds,
                              "--jobs", str(jobs), "--seconds", str(seconds),
                              "--data-dir", data],
                             capture_output=True, text=True, check=False)
    if run.returncode != 0:
        raise SystemExit("balance_report: GAME %s with the %s bot: %s"
                         % (boss, bot, run.stderr.strip() or "exit %d" % run.returncode))
    results = []
    for m in LINE.finditer(run.stdout):
        if m.group(2) is None:
            results.append(None)
        else:
            results.append((m.group(2) == "won", float(m.group(3)), float(m.group(4)),
                            int(m.group(5))))
    if len(results) != seeds:
        raise SystemExit("balance_report: GAME %s with the %s bot: %d of %d fights reported"
                         % (boss, bot, len(results), seeds))
    return results


def mean(values):
    return sum(values) / len(values) if values else None


def summary(results):
    ended = [r for r in results if r]
    wins = [r for r in ended if r[0]]
    return {
        "fights": len(results),
        "win_rate": len(wins) / len(results) if results else 0.0,
        "time_to_win": mean([r[1] for r in wins]),
        "health_left": mean([r[2] for r in ended]) if ended else 0.0,
        "score": mean([r[3] for r in ended]) if ended else 0.0,
        "unfinished": len(results) - len(ended),
    }


def chart(boss, rows, path):
    """Bars per bot: the win rate (left axis) and the time to win (right)."""
    w, h, pad, bar = 720, 360, 60, 34
    slot = (w - 2 * pad) / max(1, len(rows))
    longest = max([r["time_to_win"] or 0 for r in rows] + [1])
    el = ['<rect width="%d" height="%d" fill="#1a1020"/>' % (w, h),
          '<text x="%d" y="30" fill="#ffd84d" font-size="22" font-family="DejaVu Sans" '
          'text-anchor="middle">%s: win rate and seconds to win, by bot</text>' % (w / 2, boss)]
    base = h - pad
    for i, r in enumerate(rows):
        x = pad + i * slot + slot / 2
        win_h = (base - 60) * r["win_rate"]
        time_h = (base - 60) * (r["time_to_win"] or 0) / longest
        el.append('<rect x="%.0f" y="%.0f" width="%d" height="%.0f" fill="#4caf50"/>'
                  % (x - bar, base - win_h, bar, win_h))
        el.append('<rect x="%.0f" y="%.0f" width="%d" height="%.0f" fill="#e95a2b"/>'
                  % (x, base - time_h, bar, time_h))
        el.append('<text x="%.0f" y="%d" fill="#fff" font-size="16" font-family="DejaVu Sans" '
                  'text-anchor="middle">%s</text>' % (x, base + 22, r["bot"]))
        el.append('<text x="%.0f" y="%.0f" fill="#fff" font-size="13" font-family="DejaVu Sans" '
                  'text-anchor="middle">%d%%</text>' % (x - bar / 2, base - win_h - 6, r["win_rate"] * 100))
        if r["time_to_win"]:
            el.append('<text x="%.0f" y="%.0f" fill="#fff" font-size="13" font-family="DejaVu Sans" '
                      'text-anchor="middle">%.0fs</text>' % (x + bar / 2, base - time_h - 6, r["time_to_win"]))
    el.append('<text x="%d" y="%d" fill="#4caf50" font-size="14" font-family="DejaVu Sans">'
              'green: fights won</text>' % (pad, h - 12))
    el.append('<text x="%d" y="%d" fill="#e95a2b" font-size="14" font-family="DejaVu Sans">'
              'orange: seconds to beat the boss</text>' % (pad + 200, h - 12))
    path.write_text('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>\n'
                    % (w, h, "".join(el)))
    if shutil.which("rsvg-convert"):
        subprocess.run(["rsvg-convert", str(path), "-o", str(path.with_suffix(".png"))], check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--binary", default=str(ROOT / "build/release/bossbrawl"))
    ap.add_argument("--content", type=pathlib.Path, default=ROOT / "content")
    ap.add_argument("--seeds", type=int, default=10, help="seeds 1..N per boss and bot")
    ap.add_argument("--bots", nargs="+", default=BOTS, choices=BOTS)
    ap.add_argument("--bosses", nargs="+")
    ap.add_argument("--seconds", type=float, default=300, help="longest fight")
    ap.add_argument("--out", type=pathlib.Path, default=ROOT / "build/balance")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="fights at once")
    args = ap.parse_args()
    if not os.access(args.binary, os.X_OK):
        ap.error("no game binary at %s (build the release preset, or pass --binary)" % args.binary)
    names = args.bosses or bosses(args.content)
    args.out.mkdir(parents=True, exist_ok=True)

    results = {}
    for boss in names:
        for bot in args.bots:
            results[(boss, bot)] = fights(args.binary, args.content, boss, bot, args.seeds,
                                          args.seconds, max(1, args.jobs))
    lines = ["| Boss | Bot | Fights | Won | Seconds to win | Health left | Score | No end |",
             "|---|---|---|---|---|---|---|---|"]
    for boss in names:
        rows = []
        for bot in args.bots:
            s = summary(results[(boss, bot)])
            s["bot"] = bot
            rows.append(s)
            lines.append("| %s | %s | %d | %.0f%% | %s | %.1f | %.0f | %d |" % (
                boss, bot, s["fights"], 100 * s["win_rate"],
                "%.1f" % s["time_to_win"] if s["time_to_win"] else "-", s["health_left"],
                s["score"], s["unfinished"]))
        chart(boss, rows, args.out / (boss + ".svg"))
    report = "\n".join(lines) + "\n"
    (args.out / "report.md").write_text(report)
    print(report, end="")


if __name__ == "__main__":
    main()
