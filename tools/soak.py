#!/usr/bin/env python3
"""A long soak of the scripted player in the sanitizer build (scripts/test soak runs it).

One long run plays --levels levels from a fresh save in one process, which is what proves that
memory stays flat; beside it, shorter runs from their own fresh saves play with other skills and
pick policies, so that the mix is covered in the same wall time. Every run is checked for:

- exit code 0 and no sanitizer report on stderr;
- the objects alive after each load of the game scene: the same count every time (a count per
  kind of load, tutorial or not, taken from the first of that kind);
- coins: each report line's `coins` is the last line's plus `reward` + `bonus` - `spent`, and the
  coins saved in the store at the end equal the sum over all lines;
- for a run of 1000 levels or more, the peak resident memory after its last level within 10 % of
  the peak after level 100.

Progress goes to stdout every 50 levels; each run's lines, stderr and a summary are kept in --out.
The runs play a copy of crepe and of assets/ taken at the start (a crepe finds assets/ beside it), so
the tree can change while the soak goes on.
"""

import argparse
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SANITIZER_REPORT = re.compile(r"AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:")
MEMORY_FROM, MEMORY_LONG_RUN, MEMORY_MARGIN = 100, 1000, 0.10


def peak_kib(pid):
    """The process's peak resident set (VmHWM) in KiB, or None once it has gone."""
    try:
        with open(f"/proc/{pid}/status", encoding="ascii") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def saved_coins(data_dir):
    path = os.path.join(data_dir, "progress.sqlite")
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as store:
        row = store.execute("SELECT int_value FROM entries WHERE key = 'Currency'").fetchone()
    return row[0] if row else 0


class Run:
    def __init__(self, name, crepe, levels, skill, pick, seed, out):
        self.name, self.crepe, self.levels = name, crepe, levels
        self.skill, self.pick, self.seed, self.out = skill, pick, seed, out
        self.lines, self.peaks, self.failures = [], {}, []
        self.started = self.ended = None
        self.exit_code = None

    def command(self, data_dir):
        return [self.crepe, "--headless", "--autoplay", str(self.levels), "--autoplay-skill", str(self.skill),
                "--autoplay-pick", self.pick, "--seed", str(self.seed), "--data-dir", data_dir]

    def play(self, progress):
        env = dict(os.environ)
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1:halt_on_error=1")
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
        with tempfile.TemporaryDirectory(prefix=f"crepe-soak-{self.name}-") as data_dir, \
                open(os.path.join(self.out, f"{self.name}.jsonl"), "w", encoding="utf-8") as kept, \
                open(os.path.join(self.out, f"{self.name}.stderr"), "w", encoding="utf-8") as errors:
            self.started = time.monotonic()
            process = subprocess.Popen(self.command(data_dir), stdout=subprocess.PIPE, stderr=errors, text=True,
                                       env=env)
            for text in process.stdout:
                line = json.loads(text)
                self.lines.append(line)
                self.peaks[len(self.lines)] = peak_kib(process.pid)
                kept.write(text)
                kept.flush()
                if len(self.lines) % 50 == 0:
                    progress(self)
            self.exit_code = process.wait()
            self.ended = time.monotonic()
            self.check(data_dir)
        progress(self)

    def check(self, data_dir):
        if self.exit_code != 0:
            self.failures.append(f"exit code {self.exit_code}")
        with open(os.path.join(self.out, f"{self.name}.stderr"), encoding="utf-8", errors="replace") as errors:
            reports = [line.rstrip() for line in errors if SANITIZER_REPORT.search(line)]
        if reports:
            self.failures.append(f"sanitizer report: {reports[0]}")
        if len(self.lines) != self.levels:
            self.failures.append(f"{len(self.lines)} of {self.levels} levels reported")
        first_count = {}
        coins = 0
        for number, line in enumerate(self.lines, 1):
            kind = "tutorial" if line["tutorial"] else "level"
            expected = first_count.setdefault(kind, line["objects"])
            if line["objects"] != expected:
                self.failures.append(f"level {number} ({line['asset']}): {line['objects']} objects alive after "
                                     f"the scene load, {expected} after the first {kind} load")
                break
        for number, line in enumerate(self.lines, 1):
            coins += line["reward"] + line["bonus"] - line["spent"]
            if line["coins"] != coins:
                self.failures.append(f"level {number}: coins {line['coins']}, expected {coins} from reward, "
                                     "bonus and spent")
                break
        if self.exit_code == 0 and (saved := saved_coins(data_dir)) != coins:
            self.failures.append(f"saved coins {saved}, the lines sum to {coins}")
        if len(self.lines) >= MEMORY_LONG_RUN:
            at_start, at_end = self.peaks.get(MEMORY_FROM), self.peaks.get(len(self.lines))
            if at_start is None or at_end is None:
                self.failures.append("peak memory could not be read")
            elif at_end > at_start * (1 + MEMORY_MARGIN):
                self.failures.append(f"peak memory {at_end} KiB after level {len(self.lines)}, more than 10 % over "
                                     f"{at_start} KiB after level {MEMORY_FROM}")

    def status(self):
        elapsed = (self.ended or time.monotonic()) - self.started
        peak = self.peaks.get(len(self.lines))
        parts = [f"{self.name}: {len(self.lines)}/{self.levels} levels in {elapsed:.0f} s",
                 f"{elapsed / max(1, len(self.lines)):.2f} s a level"]
        if self.lines:
            parts.append(f"coins {self.lines[-1]['coins']}, objects {self.lines[-1]['objects']}")
        if peak is not None:
            parts.append(f"peak {peak // 1024} MiB")
            if MEMORY_FROM in self.peaks and self.peaks[MEMORY_FROM]:
                parts.append(f"({peak / self.peaks[MEMORY_FROM] * 100 - 100:+.1f} % on level {MEMORY_FROM})")
        if self.exit_code is not None:
            parts.append("PASS" if not self.failures else "FAIL: " + "; ".join(self.failures))
        return ", ".join(parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("crepe", help="the sanitizer build's crepe")
    parser.add_argument("--levels", type=int, default=1000, help="levels of the long run (default 1000)")
    parser.add_argument("--mix-levels", type=int,
                        help="levels of each shorter run (default 3/10 of --levels; 0: none)")
    parser.add_argument("--out", default="build/soak", help="where the lines, stderr and summary go")
    args = parser.parse_args()
    if args.mix_levels is None:
        args.mix_levels = max(1, args.levels * 3 // 10)
    os.makedirs(args.out, exist_ok=True)
    snapshot = os.path.join(args.out, "snapshot")
    shutil.rmtree(snapshot, ignore_errors=True)
    shutil.copytree(os.path.join(ROOT, "assets"), os.path.join(snapshot, "assets"))
    crepe = shutil.copy2(args.crepe, os.path.join(snapshot, "crepe"))

    runs = [Run("long-skill70-random", crepe, args.levels, 0.7, "random", 1, args.out)]
    if args.mix_levels > 0:
        runs += [Run("skill100-left", crepe, args.mix_levels, 1.0, "left", 2, args.out),
                 Run("skill40-middle", crepe, args.mix_levels, 0.4, "middle", 3, args.out),
                 Run("skill55-right", crepe, args.mix_levels, 0.55, "right", 4, args.out)]
    lock = threading.Lock()
    summary_path = os.path.join(args.out, "summary.txt")

    def progress(_run):
        with lock:
            print(time.strftime("%H:%M:%S"), _run.status(), flush=True)
            with open(summary_path, "w", encoding="utf-8") as summary:
                summary.write("\n".join(run.status() for run in runs if run.started is not None) + "\n")

    threads = [threading.Thread(target=run.play, args=(progress,)) for run in runs]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    print("\n".join(run.status() for run in runs))
    total = sum(len(run.lines) for run in runs)
    failed = [run for run in runs if run.failures]
    print(f"soak: {total} levels in {len(runs)} runs, " + ("all passed" if not failed else f"{len(failed)} failed"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
