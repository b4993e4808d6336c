#!/usr/bin/env python3
"""Takes a screenshot of every screen of the game and lays them out on one contact sheet.

    python3 tools/contact_sheet.py [--screen 1080x1920] [--out DIR] [--crepe build/dev/app/crepe]

Replays headless runs of the game (the scripted player from a fresh save, one level started directly
for the creams, taps for the settings, later visits for the upgrades and the offline earnings, no
network) and takes each picture at a chosen frame after a phase begins, found in the run's "Autoplay:
frame N enters PHASE" log lines. Writes DIR/<name>.png for every screen and DIR/sheet.png with all of them.
Needs rsvg-convert (Debian's librsvg2-bin, installed by `scripts/setup`) for the sheet.
"""
import argparse
import concurrent.futures
import html
import os
import re
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# (name, run, phase, occurrence of that phase, frames after it begins)
AUTOPLAY_SHOTS = [
    ("01-menu-tutorial", "story", "MAIN_MENU", 1, 25),
    ("04-choice", "story", "CHOICE", 2, 20),
    ("05-pouring", "story", "POURING", 2, 240),
    ("06-pouring-end", "story", "POURING", 1, 700),
    ("07-cooking", "story", "COOKING", 2, 90),
    ("08-flip", "story", "FLIP", 1, 40),
    ("10-creams", "creams", "CREAMS", 1, 60),
    ("11-creams-late", "creams", "CREAMS", 1, 400),
    ("11t-toppings", "story", "TOPPINGS", 1, 200),
    ("11u-folding", "story", "FOLDING", 1, 112),
    ("12-service", "story", "SERVICE", 2, 30),
    ("13-reaction", "story", "CHARACTER", 1, 110),
    ("14-end", "story", "END", 1, 60),
    ("16-end-vip", "story", "END", 3, 120),
]


def screen_size(text):
    width, height = text.split("x")
    return int(width), int(height)


def run(crepe, args, log=False):
    result = subprocess.run([crepe, "--headless"] + args, capture_output=True, text=True)
    if result.returncode not in (0, 3):
        sys.exit("crepe %s failed (%d):\n%s" % (" ".join(args), result.returncode, result.stderr[-2000:]))
    return result.stderr if log else None


def phase_frames(log):
    frames = {}
    for frame, phase in re.findall(r"Autoplay: frame (\d+) enters (\w+)", log):
        frames.setdefault(phase, []).append(int(frame))
    return frames


def png_size(path):
    with open(path, "rb") as f:
        return struct.unpack(">II", f.read(24)[16:24])


def sheet(out, pictures, columns=6, thumb_width=300):
    width, height = png_size(pictures[0])
    thumb_height = thumb_width * height // width
    label = 30
    rows = (len(pictures) + columns - 1) // columns
    total_w = columns * (thumb_width + 10) + 10
    total_h = rows * (thumb_height + label + 10) + 10
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             'width="%d" height="%d"><rect width="100%%" height="100%%" fill="#2b2b2b"/>' % (total_w, total_h)]
    for i, picture in enumerate(pictures):
        x = 10 + (i % columns) * (thumb_width + 10)
        y = 10 + (i // columns) * (thumb_height + label + 10)
        parts.append('<image x="%d" y="%d" width="%d" height="%d" preserveAspectRatio="none" xlink:href="%s"/>'
                     % (x, y + label, thumb_width, thumb_height, os.path.basename(picture)))
        parts.append('<text x="%d" y="%d" fill="#ffffff" font-family="DejaVu Sans" font-size="18">%s</text>'
                     % (x + 4, y + 21, html.escape(os.path.splitext(os.path.basename(picture))[0])))
    parts.append("</svg>")
    svg = os.path.join(os.path.dirname(out), "sheet.svg")
    with open(svg, "w") as f:
        f.write("".join(parts))
    subprocess.check_call(["rsvg-convert", "-o", out, svg])
    os.remove(svg)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--screen", default="1080x1920")
    parser.add_argument("--out", default=None)
    parser.add_argument("--crepe", default=os.path.join(ROOT, "build", "dev", "app", "crepe"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--seed", default="3")
    options = parser.parse_args()
    width, height = screen_size(options.screen)
    out = os.path.abspath(options.out or os.path.join(ROOT, "build", "contact-sheet", options.screen))
    os.makedirs(out, exist_ok=True)
    screen = ["--screen", options.screen]
    scratch = tempfile.mkdtemp(prefix="crepe-sheet-")

    def data_dir():
        return tempfile.mkdtemp(dir=scratch)

    runs = {
        "story": ["--autoplay", "4", "--seed", options.seed, "--autoplay-pick", "middle"],
        "creams": ["--autoplay", "1", "--seed", options.seed, "--level", "Crepe04"],
    }
    frames = {name: phase_frames(run(options.crepe, screen + args + ["--data-dir", data_dir()], log=True))
              for name, args in runs.items()}

    jobs = []
    for name, which, phase, occurrence, offset in AUTOPLAY_SHOTS:
        starts = frames[which].get(phase, [])
        if len(starts) < occurrence:
            print("contact sheet: no %s #%d in the %s run, %s left out" % (phase, occurrence, which, name))
            continue
        args = runs[which] + ["--frames", str(starts[occurrence - 1] + offset)]
        jobs.append((name, args))
    # The gear sits in the top-left corner: the settings open one second in, and the sound is switched
    # off, so both pictures of a toggle show. The interface scales with the screen's width.
    def at(x, y, seconds):
        return "%d,%d@%g" % (x * width // 1080, y * width // 1080, seconds)

    jobs.append(("03-settings", ["--frames", "150", "--tap", at(110, 115, 1.0), "--tap", at(130, 300, 1.8)]))
    jobs.append(("17-no-network", ["--frames", "420", "--network", "off"]))

    def shoot(job):
        name, args = job
        picture = os.path.join(out, name + ".png")
        run(options.crepe, screen + args + ["--data-dir", data_dir(), "--screenshot", picture])
        return picture

    def returning():
        # Two levels played, then the menu with coins for the upgrades, and a visit 30 hours later whose
        # popup pays the offline earnings.
        folder = data_dir()
        run(options.crepe, screen + ["--autoplay", "2", "--seed", options.seed, "--data-dir", folder])
        pictures = []
        for name, args in (("02-menu-upgrades", []), ("18-offline", ["--clock-offset", "30"])):
            pictures.append(os.path.join(out, name + ".png"))
            run(options.crepe, screen + ["--frames", "140", "--data-dir", folder, "--screenshot", pictures[-1]] + args)
        return pictures

    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        shots = [pool.submit(shoot, job) for job in jobs]
        later = pool.submit(returning)
        pictures = sorted([f.result() for f in shots] + later.result())
    sheet(os.path.join(out, "sheet.png"), pictures)
    print(os.path.join(out, "sheet.png"))


if __name__ == "__main__":
    main()
