#!/usr/bin/env python3
"""Random play: from a seed, a prefix of one of tools/scripts/ to reach a scene, then random steps through the
host (tools/run.sh on a build as it is). Each script is bounded in frames and in time. A run is a fault when the
host crashed or died of a signal, a sanitizer reported, an exception reached the host, no frame came for a
minute, the host printed "host: failed", or its summary holds coins or premium below 0 or a level below 1. A
fault's script is written whole and cut down to the fewest random steps that still fail the same way.
tools/monkey.sh is the command; this file is what it runs."""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCRIPTS = ROOT / "tools" / "scripts"
PROGRAM = "monkey.sh"

# The scenes a prefix reaches: its script, and the line it is cut after (the Nth match of a pattern; restart
# lines and comments are left out).
PREFIXES = {
    "menu": ("playthrough.txt", r"^press \+300 privacy-agree$", 1),
    "tutorial-hunt": ("playthrough.txt", r"^wait \+0 GameScene$", 1),
    "factory": ("playthrough_week.txt", r"^wait \+0 KioskScene$", 1),
    "shop": ("playthrough_week.txt", r"^press \+60 shop$", 1),
    "sign-in": ("playthrough_week.txt", r"^press \+60 sign-in$", 1),
    "home": ("playthrough_home_video.txt", r"^wait \+0 HomeLand$", 1),
    "world-map": ("playthrough_returning.txt", r"^wait \+0 WorldMap$", 1),
    "launch-popup": ("playthrough_returning.txt", r"^press \+60 drone$", 1),
    "hunt": ("playthrough_returning.txt", r"^wait \+0 GameScene$", 1),
    "map-areas": ("playthrough_themes.txt", r"^wait \+0 WorldMap$", 1),
    "challenge": ("playthrough_challenge.txt", r"^press \+60 challenge$", 1),
    "long-range": ("playthrough_longe.txt", r"^wait \+0 LongeMap$", 1),
}

# The named controls the host finds (docs/running.md's table); a poke of one not shown does nothing.
CONTROLS = {
    "any": ["popup-close", "conversation"],
    "menu": ["play", "settings", "privacy-check", "privacy-terms", "privacy-agree", "privacy-refuse", "privacy-read",
             "sounds", "music", "notifications", "account", "nickname", "settings-close"],
    "factory": ["drones", "home", "shop", "longe", "sign-in", "challenge", "level-up", "auto-start", "machine",
                "machine-busy", "machine-upgrade", "squeeze-zombie", "squeeze-start", "machine-video"],
    "shop": ["shop-equipment", "shop-machines", "shop-summon", "shop-buy", "shop-upgrade", "summon-once",
             "summon-confirm"],
    "popups": ["sign-in-day", "challenge-accept", "challenge-claim"],
    "map": ["drone", "launch-go", "launch-area-0", "launch-area-1", "launch-area-2"],
    "long-range": ["longe-stop", "longe-unlock", "longe-upgrade"],
    "hunt": ["left", "right", "jump", "shoot", "bait", "trap", "pause", "pause-exit"],
    "results": ["results-map", "results-factory", "results-longe"],
    "home": ["plant", "worker", "workers-confirm", "plant-video"],
}
ALL_CONTROLS = [name for names in CONTROLS.values() for name in names]
# The controls a prefix's scene offers, drawn more often there.
NEAR = {
    "menu": "menu", "tutorial-hunt": "hunt", "hunt": "hunt", "factory": "factory", "sign-in": "popups",
    "challenge": "popups", "shop": "shop", "home": "home", "world-map": "map", "launch-popup": "map",
    "map-areas": "map", "long-range": "long-range",
}
SIZES = ["1920x1080"] * 5 + ["1280x720", "2400x1080", "1024x768", "2560x1440"]
RATES = [60, 60, 30, 0, 120]
CLOCK = 1798790400
# A hang: no frame for this long (the host writes its progress file every 30 frames).
HANG_SECONDS = 60
SUMMARY = re.compile(r"^host: scenes \d+, .*coins (-?\d+), premium (-?\d+), level (-?\d+),")


def refuse(message):
    print(f"{PROGRAM}: {message} (--help shows the usage)", file=sys.stderr)
    sys.exit(2)


def prefix_lines(name):
    script, pattern, nth = PREFIXES[name]
    lines = []
    seen = 0
    for raw in (SCRIPTS / script).read_text().splitlines():
        line = raw.strip()
        if not line or line.startswith("#") or line.startswith("restart ") or line.split()[0] in ("stop-after", "end"):
            continue
        lines.append(line)
        if re.match(pattern, line):
            seen += 1
            if seen == nth:
                return lines
    raise SystemExit(f"{PROGRAM}: the prefix {name} finds no line {pattern} in {script}")


class Play:
    """One seed's script: its options, its prefix and its random steps (a list, which the cut-down shortens)."""

    def __init__(self, seed, steps):
        rng = random.Random(seed)
        self.seed = seed
        self.prefix = rng.choice(sorted(PREFIXES))
        self.size = rng.choice(SIZES)
        self.fps = rng.choice(RATES)
        width, height = (int(n) for n in self.size.split("x"))
        near = CONTROLS[NEAR[self.prefix]] + CONTROLS["any"]
        self.steps = []
        fingers = {}
        for _ in range(steps):
            self.steps.append(self.step(rng, width, height, near, fingers))

    @staticmethod
    def step(rng, width, height, near, fingers):
        after = rng.choice([0, 1, 2, 5, 10, 20, 30, 60, 120]) if rng.random() < 0.8 else rng.randint(0, 300)
        roll = rng.random()
        if roll < 0.30:
            # A tap near a control of the scene (or any), a finger's width off at most most of the time.
            control = rng.choice(near) if rng.random() < 0.7 else rng.choice(ALL_CONTROLS)
            dx, dy = round(rng.gauss(0, 30)), round(rng.gauss(0, 30))
            if rng.random() < 0.15:
                return f"poke +{after} {control} {dx} {dy} {rng.randint(1, 120)}"
            return f"poke +{after} {control} {dx} {dy}"
        if roll < 0.40:
            return f"poke +{after} {rng.choice(ALL_CONTROLS)} 0 0"
        if roll < 0.60:
            if rng.random() < 0.5:
                return f"tap +{after} {rng.randrange(width)} {rng.randrange(height)}"
            # Popups hold their buttons about the middle of the screen.
            x = min(width - 1, max(0, round(rng.gauss(width / 2, width / 5))))
            y = min(height - 1, max(0, round(rng.gauss(height / 2, height / 5))))
            return f"tap +{after} {x} {y}"
        if roll < 0.80:
            # Several fingers: one goes down, moves or lifts; a move or lift of a finger not down is played too.
            finger = rng.randint(3, 6)
            x, y = fingers.get(finger, (rng.randrange(width), rng.randrange(height)))
            if finger not in fingers or rng.random() < 0.1:
                fingers[finger] = (x, y)
                return f"touch +{after} down {finger} {x} {y}"
            if rng.random() < 0.7:
                x = min(width - 1, max(0, x + round(rng.gauss(0, 80))))
                y = min(height - 1, max(0, y + round(rng.gauss(0, 80))))
                fingers[finger] = (x, y)
                return f"touch +{after} move {finger} {x} {y}"
            del fingers[finger]
            return f"touch +{after} {'up' if rng.random() < 0.85 else 'cancel'} {finger} {x} {y}"
        if roll < 0.88:
            return f"key +{after} back"
        if roll < 0.93:
            # Clock jumps of every size, from a second to days.
            seconds = int(10 ** rng.uniform(0, 5.8))
            return f"debug +{after} clock {seconds}" if rng.random() < 0.5 else f"advance +{after} {seconds}"
        return f"background +{after} {rng.choice([1, 5, 30, 60, 120, 300])}"

    def options(self):
        return ["--size", self.size, "--fps", str(self.fps)]

    def text(self, steps=None):
        steps = self.steps if steps is None else steps
        head = [f"# Random play: seed {self.seed}, prefix {self.prefix}, tools/run.sh {' '.join(self.options())}"
                f" --clock {CLOCK}"]
        return "\n".join(head + prefix_lines(self.prefix) + ["# The random steps."] + steps + ["end +120", ""])


class Outcome:
    def __init__(self, fault=None, detail="", frames=0):
        self.fault = fault
        self.detail = detail
        self.frames = frames

    def key(self):
        """What a cut-down script must still show: the fault's kind and its message without numbers."""
        return (self.fault, re.sub(r"\d+", "N", self.detail))


def fault_of(status, out, err, hung):
    frames = 0
    match = re.search(r"^host: (\d+) frames,", out, re.M)
    if match:
        frames = int(match.group(1))
    else:
        frames = max([int(n) for n in re.findall(r"^frame +(\d+) ", out, re.M)] or [0])
    if hung and "host: loading the module library" in out:
        return Outcome("hang", f"{hung} after frame {frames}", frames)
    if "host: loading the module library" not in out:
        # The host never started (a full disk, a server that did not start): the machine's trouble, not the game's.
        lines = [line for line in out.splitlines() + err.splitlines() if line.strip()]
        return Outcome("unplayed", lines[-1].strip() if lines else f"status {status}", 0)
    # Under the sanitizers' preload the JVM's process has no real __cxa_throw for their interceptor: a throw
    # from the module stops there, before any handler, with the stack of the throw.
    check = re.search(r"AddressSanitizer: CHECK failed: \S+ \"\(\(__interception::real___cxa_throw\)\)", err)
    if check:
        thrown = re.search(r" in std::__throw_(\w+)", err)
        after = thrown.end() if thrown else check.end()
        game = re.search(r"^ +#\d+ 0x[0-9a-f]+ in (?!std::|__|operator new)([\w:<>]+)", err[after:], re.M)
        return Outcome("crash", f"throw of {thrown.group(1) if thrown else 'an exception'} from"
                       f" {game.group(1) if game else 'the module'} (stopped in the sanitizer's __cxa_throw)", frames)
    for pattern, kind in ((r"ERROR: AddressSanitizer: (\S+)", "sanitizer"), (r"runtime error: (.*)", "sanitizer"),
                          (r"ERROR: LeakSanitizer", "sanitizer"), (r"terminate called after throwing.*|what\(\): .*", "crash"),
                          (r"^Exception in thread .*|^Caused by: .*", "exception"), (r"# A fatal error has been detected.*", "crash")):
        match = re.search(pattern, err + "\n" + out, re.M)
        if match:
            detail = match.group(0)
            if kind == "crash" and not detail.startswith("#"):
                what = re.search(r"what\(\): *(.*)", err)
                detail = "uncaught " + (what.group(1) if what else match.group(0))
            return Outcome(kind, detail.strip(), frames)
    if status < 0 or status > 128:
        number = -status if status < 0 else status - 128
        return Outcome("crash", f"signal {signal.Signals(number).name if number in signal.valid_signals() else number}", frames)
    failed = re.findall(r"^host: failed: (.*)$", out, re.M)
    if failed:
        return Outcome("failed", failed[0], frames)
    if status != 0:
        return Outcome("crash", f"status {status}", frames)
    summary = [SUMMARY.match(line) for line in out.splitlines()]
    summary = [m for m in summary if m]
    if not summary:
        return Outcome("failed", "no summary line", frames)
    coins, premium, level = (int(n) for n in summary[-1].groups())
    # The player's level is read once a session has opened; on the way in it is 0.
    entered = re.search(r"^frame +\d+  scene       (?!engine::Scene$|NoticeGameOfHealth$|MainMenu$|\(none\)$)", out, re.M)
    if coins < 0 or premium < 0 or (entered and level < 1):
        return Outcome("invariant", f"coins {coins}, premium {premium}, level {level}", frames)
    return Outcome(None, "", frames)


def play(script_text, options, build, frames, seconds, keep=None):
    """Runs one script through tools/run.sh in a folder of its own; the outcome, and the log kept in `keep`."""
    work = Path(tempfile.mkdtemp(prefix="monkey-"))
    try:
        script = work / "script.txt"
        script.write_text(script_text)
        env = dict(os.environ, ZH_SKIP_BUILD="1", BUILD_DIR=str(build), ZH_RUN_WORK=str(work / "run"), TZ="UTC")
        command = [str(ROOT / "tools" / "run.sh"), "--script", str(script), "--clock", str(CLOCK),
                   "--frames", str(frames)] + options
        out_path, err_path = work / "out.txt", work / "err.txt"
        (work / "in.txt").write_text("")
        with open(out_path, "w") as out, open(err_path, "w") as err, open(work / "in.txt") as nothing:
            process = subprocess.Popen(command, stdout=out, stderr=err, stdin=nothing,
                                       start_new_session=True, env=env)
            began = time.monotonic()
            progress = work / "run" / "run-progress"
            hung = ""
            while process.poll() is None:
                time.sleep(0.5)
                now = time.monotonic()
                last = progress.stat().st_mtime if progress.exists() else None
                idle = (time.time() - last) if last is not None else (now - began)
                if idle > HANG_SECONDS:
                    hung = f"no frame for {HANG_SECONDS} s"
                elif now - began > seconds:
                    hung = f"still running after {seconds} s"
                if hung:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        status = process.returncode
        out_text = out_path.read_text(errors="replace")
        err_text = err_path.read_text(errors="replace")
        if hung:
            status = 0
        outcome = fault_of(status, out_text, err_text, hung)
        if keep is not None:
            keep.write_text(out_text + "\n--- standard error ---\n" + err_text)
        return outcome
    finally:
        shutil.rmtree(work, ignore_errors=True)


def cut_down(game, want, run, pool, jobs, deadline=None):
    """Delta debugging over the random steps (the prefix stays): the fewest steps that still fail as `want`, or
    the fewest found by the deadline (time.monotonic())."""
    runs = [0]

    def fails(candidate):
        runs[0] += 1
        return run(game.text(candidate)).key() == want

    # The prefix alone first: a fault it shows needs none of the random steps.
    if fails([]):
        return [], runs[0]
    steps = list(game.steps)
    granularity = 2
    while len(steps) >= 2 and (deadline is None or time.monotonic() < deadline):
        size = -(-len(steps) // granularity)
        chunks = [steps[i:i + size] for i in range(0, len(steps), size)]
        # Each chunk alone, then each complement; tried a batch at once, the first that fails in that order wins.
        candidates = chunks + ([[s for j, c in enumerate(chunks) if j != i for s in c] for i in range(len(chunks))]
                               if len(chunks) > 2 else [])
        found = None
        for start in range(0, len(candidates), jobs):
            results = list(pool.map(fails, candidates[start:start + jobs]))
            if True in results:
                found = start + results.index(True)
                break
        if found is None:
            if size == 1:
                break
            granularity = min(len(steps), granularity * 2)
            continue
        steps = candidates[found]
        granularity = 2 if found < len(chunks) else max(granularity - 1, 2)
    return steps, runs[0]


def main():
    parser = argparse.ArgumentParser(prog=PROGRAM, description=__doc__.split("\n\n")[0])
    parser.add_argument("--seed", type=int, default=1, help="the first seed (default 1)")
    parser.add_argument("--count", type=int, default=8, help="scripts to play, one seed each from --seed on (default 8)")
    parser.add_argument("--minutes", type=float, default=0, help="stop starting scripts after this long (0: no limit)")
    parser.add_argument("--jobs", type=int, default=4, help="scripts played at once (default 4)")
    parser.add_argument("--steps", type=int, default=150, help="random steps after the prefix (default 150)")
    parser.add_argument("--frames", type=int, default=12000, help="the frames a script may run at most (default 12000)")
    parser.add_argument("--seconds", type=int, default=900, help="the wall time a script may take at most (default 900)")
    parser.add_argument("--out", default="monkey-faults", help="the folder a fault's scripts and log go to")
    parser.add_argument("--no-cut", action="store_true", help="write a fault's script whole only")
    parser.add_argument("--cut-minutes", type=float, default=20, help="the time a cut-down may take (default 20)")
    parser.add_argument("--print", action="store_true", help="print the seed's script and play nothing")
    args = parser.parse_args()
    for name in ("count", "jobs", "steps", "frames", "seconds"):
        if getattr(args, name) < 1:
            refuse(f"--{name} needs a whole number from 1, not {getattr(args, name)}")
    if args.seed < 0:
        refuse(f"--seed needs a whole number from 0, not {args.seed}")
    if args.minutes < 0:
        refuse(f"--minutes needs a number from 0, not {args.minutes}")
    if args.print:
        print(Play(args.seed, args.steps).text(), end="")
        return 0
    build = Path(os.environ.get("BUILD_DIR", ROOT / "build" / "run")).resolve()
    if not (build / "host" / "host.jar").exists():
        print(f"{PROGRAM}: {build} holds no built host (tools/run.sh builds it)", file=sys.stderr)
        return 1
    out = Path(args.out).resolve()
    began = time.monotonic()
    totals = {"scripts": 0, "frames": 0, "faults": 0, "unplayed": 0, "last": args.seed - 1}

    def run(text, options, keep=None):
        return play(text, options, build, args.frames, args.seconds, keep)

    def one(seed):
        if args.minutes and time.monotonic() - began > args.minutes * 60:
            return None
        game = Play(seed, args.steps)
        return game, run(game.text(), game.options())

    faults = []
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for result in pool.map(one, range(args.seed, args.seed + args.count)):
            if result is None:
                continue
            game, outcome = result
            totals["last"] = game.seed
            totals["scripts"] += 1
            totals["frames"] += outcome.frames
            where = f"seed {game.seed} ({game.prefix}, {game.size}, fps {game.fps})"
            if outcome.fault == "unplayed":
                totals["unplayed"] += 1
                print(f"{PROGRAM}: {where}: NOT PLAYED: {outcome.detail}", flush=True)
                continue
            if outcome.fault is None:
                print(f"{PROGRAM}: {where}: {outcome.frames} frames, no fault", flush=True)
                continue
            print(f"{PROGRAM}: {where}: FAULT {outcome.fault}: {outcome.detail} (frame {outcome.frames})", flush=True)
            faults.append((game, outcome))
        # The cut-downs after the plays, each trying its candidates at once; a fault like one cut down already is
        # only written whole.
        cut_seeds = {}
        for game, outcome in faults:
            totals["faults"] += 1
            out.mkdir(parents=True, exist_ok=True)
            whole = out / f"seed-{game.seed}.txt"
            whole.write_text(game.text())
            if outcome.key() in cut_seeds:
                print(f"{PROGRAM}: seed {game.seed}: the fault of seed {cut_seeds[outcome.key()]}; script {whole}", flush=True)
                continue
            again = run(game.text(), game.options(), out / f"seed-{game.seed}.log")
            if again.key() != outcome.key():
                print(f"{PROGRAM}: seed {game.seed}: played again it gave {again.fault or 'no fault'}"
                      f" {again.detail}; not cut down (whole script {whole})", flush=True)
                continue
            if args.no_cut:
                print(f"{PROGRAM}: seed {game.seed}: script {whole}", flush=True)
                continue
            cut_seeds[outcome.key()] = game.seed
            steps, runs = cut_down(game, outcome.key(), lambda text: run(text, game.options()), pool, args.jobs,
                                   time.monotonic() + args.cut_minutes * 60)
            cut = out / f"seed-{game.seed}-cut.txt"
            cut.write_text(game.text(steps))
            run(game.text(steps), game.options(), out / f"seed-{game.seed}-cut.log")
            print(f"{PROGRAM}: seed {game.seed}: cut down to {len(steps)} of {len(game.steps)} random steps in {runs}"
                  f" runs: {cut} (tools/run.sh --script {cut} {' '.join(game.options())} --clock {CLOCK})", flush=True)
    unplayed = f", not played {totals['unplayed']}" if totals["unplayed"] else ""
    print(f"{PROGRAM}: scripts {totals['scripts']}, frames {totals['frames']}, faults {totals['faults']}{unplayed}"
          f" ({build.name} build, seeds {args.seed} to {totals['last']})")
    return 1 if faults or totals["unplayed"] else 0


if __name__ == "__main__":
    sys.exit(main())
