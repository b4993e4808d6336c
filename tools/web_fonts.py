#!/usr/bin/python3
"""Cuts the game's fonts down for the browser build: each TrueType font in FONTS keeps only the
characters the engine bakes into its atlas (read from engine/render/Font.cpp), with their kerning,
and drops the hinting the engine's rasteriser never reads. The two DejaVu fonts carry some 6000
glyphs each, most of them for scripts the game never shows; a phone downloads about a tenth of them.

    tools/web_fonts.py FONTS OUT

writes OUT/<name>.ttf for every FONTS/<name>.ttf, leaving a file untouched when its content is the
same (so a build that packs them does not repack for nothing), and copies the other files of FONTS
(the licence) beside them. Needs Debian's python3-fonttools.
"""
import logging
import re
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = Path(__file__).resolve().parent.parent
FONT_SOURCE = ROOT / "engine" / "render" / "Font.cpp"


def baked_characters(source):
    """The code points LoadFontAsset bakes: its ranges (for (int c = A; c < B; ++c)) and the
    c_ExtraCharacters list. Fails naming the file when either cannot be found."""
    text = source.read_text(encoding="utf-8")
    ranges = re.findall(r"for \(int c = (\d+); c < (\d+); \+\+c\)", text)
    extra = re.search(r"c_ExtraCharacters\s*\{([^}]*)\}", text)
    if not ranges or extra is None:
        sys.exit(f"web_fonts: {source}: cannot find the baked character ranges and c_ExtraCharacters")
    characters = set()
    for first, end in ranges:
        characters.update(range(int(first), int(end)))
    for value in re.findall(r"0x[0-9A-Fa-f]+|\d+", extra.group(1)):
        characters.add(int(value, 0))
    return sorted(characters)


def cut(font_file, characters):
    options = subset.Options()
    options.layout_features = ["*"]  # kerning and every other feature of the kept glyphs
    options.legacy_kern = True  # the old 'kern' table too, for readers without GPOS
    options.hinting = False
    options.notdef_outline = True
    options.name_IDs = ["*"]  # the copyright and licence names stay
    options.name_languages = ["*"]
    font = TTFont(font_file)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters)
    subsetter.subset(font)
    missing = [c for c in characters if c not in font.getBestCmap()]
    if missing:
        sys.exit(f"web_fonts: {font_file}: no glyph for " + ", ".join(f"U+{c:04X}" for c in missing))
    out = Path(font_file).with_suffix(".cut")
    font.save(out)
    data = out.read_bytes()
    out.unlink()
    return data


def write_if_changed(path, data):
    if path.exists() and path.read_bytes() == data:
        return False
    path.write_bytes(data)
    return True


def main():
    # fontTools says so for every table it drops (FFTM, a font editor's timestamps): nothing to act on.
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    if len(sys.argv) != 3:
        sys.exit("usage: tools/web_fonts.py FONTS OUT")
    fonts, out = Path(sys.argv[1]), Path(sys.argv[2])
    if not fonts.is_dir():
        sys.exit(f"web_fonts: {fonts}: not a folder")
    out.mkdir(parents=True, exist_ok=True)
    characters = baked_characters(FONT_SOURCE)
    for file in sorted(fonts.iterdir()):
        if not file.is_file():
            continue
        data = cut(file, characters) if file.suffix == ".ttf" else file.read_bytes()
        if write_if_changed(out / file.name, data):
            print(f"web_fonts: {out / file.name}: {file.stat().st_size} -> {len(data)} bytes")


if __name__ == "__main__":
    main()
