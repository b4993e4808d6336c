#!/usr/bin/python3
"""Recompresses the game's pictures for the browser build: every PNG under TEXTURES is written to OUT
(same relative path) through optipng, which keeps every pixel and drops the metadata chunks the
engine's decoder never reads, a fifth fewer bytes for a phone to download.

    tools/web_textures.py TEXTURES OUT

A picture is recompressed again only when its source changed (OUT.sources.json, beside OUT so that
it is not packed, keeps the hash of each source); pictures no longer in TEXTURES leave OUT. Needs Debian's optipng.
"""
import hashlib
import json
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

def recompress(source, target):
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(source, target)
    done = subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", str(target)],
                          capture_output=True, text=True)
    if done.returncode != 0:
        target.unlink(missing_ok=True)
        sys.exit(f"web_textures: {source}: optipng failed: {done.stderr.strip()}")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: tools/web_textures.py TEXTURES OUT")
    textures, out = Path(sys.argv[1]), Path(sys.argv[2])
    if not textures.is_dir():
        sys.exit(f"web_textures: {textures}: not a folder")
    if shutil.which("optipng") is None:
        sys.exit("web_textures: optipng is missing (apt-get install optipng)")
    out.mkdir(parents=True, exist_ok=True)
    record_file = out.with_name(out.name + ".sources.json")
    try:
        record = json.loads(record_file.read_text(encoding="utf-8"))
    except (OSError, ValueError):
        record = {}
    sources = {str(path.relative_to(textures)): path for path in sorted(textures.rglob("*.png"))}
    hashes = {name: hashlib.sha256(path.read_bytes()).hexdigest() for name, path in sources.items()}
    stale = [name for name in sources if record.get(name) != hashes[name] or not (out / name).is_file()]
    with ThreadPoolExecutor(max_workers=4) as pool:
        list(pool.map(lambda name: recompress(sources[name], out / name), stale))
    for path in sorted(out.rglob("*.png")):
        if str(path.relative_to(out)) not in sources:
            path.unlink()
    record_file.write_text(json.dumps(hashes, indent=1, sort_keys=True) + "\n", encoding="utf-8")
    if stale:
        before = sum(sources[name].stat().st_size for name in stale)
        after = sum((out / name).stat().st_size for name in stale)
        print(f"web_textures: {len(stale)} picture(s) recompressed, {before} -> {after} bytes")


if __name__ == "__main__":
    main()
