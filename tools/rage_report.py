#!/usr/bin/env python3
"""Damage per second the player takes while the boss's rage attacks, against the
rest of the fight (boss idle, hit, attacking, guarding, stunned, taunted; not
while he dies, rises or freezes the fighter). Headless bot fights, one process
each, the world dumped every few frames into a scratch folder; a Markdown table.

    python3 tools/rage_report.py --seeds 5 --bots good masher
    python3 tools/rage_report.py --bots blocker --set 'Boss#BossBehaviour.currentRageValue=99.5'
"""
import argparse
import concurrent.futures
import json
import pathlib
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep tools/ free of caches
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from bosses import ROSTER  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
FIGHTING = {"Idle", "Hit", "Attack", "Block", "Stunned", "Taunted"}

def fight(binary, content, boss, bot, seed, seconds, every, overrides):
    with tempfile.TemporaryDirectory() as data:
        cmd = [binary, "--headless", "--content", content, "--scene", "GAME " + boss, "--bot", bot,
               "--seed", str(seed), "--seconds", str(seconds), "--data-dir", data,
               "--dump-every", str(every), "--dump", data + "/d.json"]
        for o in overrides:
            cmd += ["--set", o]
        subprocess.run(cmd, capture_output=True, check=False)
        frames = sorted(int(p.name.split(".")[1]) for p in pathlib.Path(data).glob("d.*.json")
                        if p.name.count(".") == 2)
        rage = [0.0, 0.0]  # damage, seconds
        out = [0.0, 0.0]
        prev = None
        for f in frames:
            d = json.loads((pathlib.Path(data) / ("d.%d.json" % f)).read_text())
            objs = d["objects"]
            if "Boss" not in objs or "Player" not in objs:
                prev = None
                continue
            b = objs["Boss"]["components"]["BossBehaviour"]
            h = objs["Player"]["components"]["Health"]["health"]
            state = (b["bossState"], b["rageState"])
            t = d["time"]
            if prev:
                pt, ph, pstate = prev
                dmg = max(0.0, ph - h)
                if pstate == ("Rage", "RunRage"):
                    rage[0] += dmg; rage[1] += t - pt
                elif pstate[0] in FIGHTING and ph > 0:
                    out[0] += dmg; out[1] += t - pt
            prev = (t, h, state)
            if h <= 0:
                break
        return rage, out

def main():
    a = argparse.ArgumentParser()
    a.add_argument("--binary", default=str(ROOT / "build/release/bossbrawl"))
    a.add_argument("--content", default=str(ROOT / "content"))
    a.add_argument("--bosses", nargs="+", default=[b.name for b in ROSTER])
    a.add_argument("--bots", nargs="+", default=["good", "blocker"])
    a.add_argument("--seeds", type=int, default=5)
    a.add_argument("--seconds", type=float, default=120)
    a.add_argument("--every", type=int, default=3)
    a.add_argument("--jobs", type=int, default=3)
    a.add_argument("--set", action="append", default=[])
    o = a.parse_args()
    with concurrent.futures.ThreadPoolExecutor(o.jobs) as pool:
        jobs = {(boss, bot, s): pool.submit(fight, o.binary, o.content, boss, bot, s, o.seconds,
                                            o.every, o.set)
                for boss in o.bosses for bot in o.bots for s in range(1, o.seeds + 1)}
        print("| boss | bot | in rage: damage / s | outside rage: damage / s | rage seconds |")
        print("|---|---|---|---|---|")
        for boss in o.bosses:
            for bot in o.bots:
                r = [0.0, 0.0]; q = [0.0, 0.0]
                for s in range(1, o.seeds + 1):
                    rr, qq = jobs[(boss, bot, s)].result()
                    r = [r[0] + rr[0], r[1] + rr[1]]; q = [q[0] + qq[0], q[1] + qq[1]]
                rd = r[0] / r[1] if r[1] else float("nan")
                qd = q[0] / q[1] if q[1] else float("nan")
                print("| %s | %s | %.2f | %.2f | %.0f |" % (boss, bot, rd, qd, r[1]))

if __name__ == "__main__":
    main()
