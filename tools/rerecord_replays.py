#!/usr/bin/env python3
"""Records the kept replays (tests/replays/*.replay) anew, each with the start-up options written in
its own first line, after a change that alters how the game plays (the replay test then names the
first frame that differs; when the change is meant, record them again and say so in the commit):

    python3 tools/rerecord_replays.py [--crepe build/dev/app/crepe] [--all] [FILE...]

A recording that still replays as recorded is left as it is (its clock and dates would change for
nothing), unless --all is given.

Only recordings of the scripted player from an empty store can be made again by a program; a
recording of a person playing, or one that started from saved progress, is refused. Standard library
only.
"""
import argparse
import glob
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def command_line(crepe, start, path, data_dir):
    options = start["options"]
    if start.get("window"):
        raise ValueError("recorded in a window: only the run's player can record it again")
    if start.get("store"):
        raise ValueError("started from saved progress: record it again by hand")
    if options.get("autoplay") is None:
        raise ValueError("played by a person: only the run's player can record it again")
    args = [crepe, "--headless", "--seed", str(start["seed"]), "--autoplay", str(options["autoplay"]),
            "--autoplay-skill", repr(options["autoplay_skill"]),
            "--autoplay-shop", "on" if options["autoplay_shop"] else "off",
            "--autoplay-pick", options.get("autoplay_pick", "random"), "--ads", options["ads"],
            "--record", path, "--data-dir", data_dir]
    if options["level"]:
        args += ["--level", options["level"]]
    if options["scene"]:
        args += ["--scene", options["scene"]]
    if options["clock_offset_hours"]:
        args += ["--clock-offset", repr(options["clock_offset_hours"])]
    return args


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--crepe", default=os.path.join(ROOT, "build", "dev", "app", "crepe"))
    parser.add_argument("--all", action="store_true", help="record again even those that still match")
    parser.add_argument("files", nargs="*")
    arguments = parser.parse_args()
    files = arguments.files or sorted(glob.glob(os.path.join(ROOT, "tests", "replays", "*.replay")))
    failed = False
    for path in files:
        with open(path, encoding="utf-8") as recording:
            start = json.loads(recording.readline())
        if not arguments.all:
            replay = subprocess.run([arguments.crepe, "--headless", "--replay", path], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE, text=True)
            if replay.returncode == 0:
                print(f"{path}: still matches, kept")
                continue
            lines = replay.stderr.splitlines()
            verdict = next((i for i, line in enumerate(lines) if line.startswith("crepe: replay ")), len(lines))
            print("\n".join(lines[verdict:]), file=sys.stderr)
        try:
            with tempfile.TemporaryDirectory(prefix="crepe-rerecord-") as data_dir:
                args = command_line(arguments.crepe, start, path, data_dir)
                result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        except ValueError as problem:
            print(f"{path}: {problem}", file=sys.stderr)
            failed = True
            continue
        with open(path, encoding="utf-8") as recording:
            lines = recording.read().splitlines()
        end = json.loads(lines[-1]) if lines else {}
        reports = sum(1 for line in lines if json.loads(line).get("type") == "report")
        print(f"{path}: exit {result.returncode}, {end.get('frame', '?')} frames, {reports} report line(s)")
        if result.returncode != 0:
            print(result.stderr.strip().splitlines()[-1] if result.stderr.strip() else "", file=sys.stderr)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
