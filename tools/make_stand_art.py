#!/usr/bin/env python3
"""Writes the pictures of the stand and of the menu's buttons as SVG (tools/art/*.svg) and rasterises
them with rsvg-convert (Debian's librsvg2-bin, installed by scripts/setup) into assets/Textures:

- Stand/Backdrop: the market street behind the customers (shop fronts, trees, lamps, bunting);
- Stand/Counter: the wooden planks of the counter top (tiled by its material);
- UI/Gear, UI/SoundOn, UI/SoundOff, UI/VibrationOn, UI/VibrationOff: round buttons of the settings;
- UI/Logo: the title; UI/ButtonPlay: the big orange button; UI/CoinPill, UI/LevelBadge: the backs of the coin
  counter and of the menu's level;
- UI/SettingsPanel, UI/DialogPanel: the drop-down under the gear and the no-network dialog;
- Stand/TabletScreen: the screen of the order tablet.

Standard library only; the street is laid out from a fixed seed, so every run writes the same files:

    python3 tools/make_stand_art.py
"""
import math
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
ART = os.path.join(HERE, "art")
TEXTURES = os.path.join(ROOT, "assets", "Textures")

SVG_HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
BROWN = "#6B3E1F"
FONT = "font-family=\"DejaVu Sans\" font-weight=\"bold\""


def svg(width, height, body):
    return SVG_HEAD % (width, height, width, height) + body + "</svg>\n"


# ---- round buttons ----

def round_button(face, rim, icon, size=160):
    """A glossy disc like the choice arrows: a darker rim below, a highlight above, a white icon."""
    c = size / 2
    r = size * 0.44
    body = (
        '<circle cx="%g" cy="%g" r="%g" fill="#000" opacity="0.18"/>' % (c, c + size * 0.05, r)
        + '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (c, c + size * 0.03, r, rim)
        + '<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (c, c, r, face)
        + '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#fff" opacity="0.28"/>'
        % (c - r * 0.25, c - r * 0.55, r * 0.5, r * 0.22)
        + '<g transform="translate(%g %g) scale(%g)">%s</g>' % (c, c, size / 160.0, icon)
    )
    return svg(size, size, body)


def gear_icon():
    teeth = 8
    outer, inner, hole = 46, 34, 15
    points = []
    for i in range(teeth * 4):
        angle = 2 * math.pi * (i - 0.5) / (teeth * 4)
        radius = outer if (i % 4) in (1, 2) else inner
        points.append("%.2f,%.2f" % (radius * math.cos(angle), radius * math.sin(angle)))
    path = "M" + " L".join(points) + " Z"
    path += " M%g,0 a%g,%g 0 1,0 %g,0 a%g,%g 0 1,0 %g,0 Z" % (hole, hole, hole, -2 * hole, hole, hole, 2 * hole)
    return '<path d="%s" fill="#fff" fill-rule="evenodd" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>' % path


SPEAKER = '<path d="M-40,-14 H-24 L-4,-32 V32 L-24,14 H-40 Z" fill="#fff" stroke="#fff" stroke-width="6" stroke-linejoin="round"/>'
SLASH = ('<line x1="-44" y1="-40" x2="44" y2="40" stroke="%s" stroke-width="18" stroke-linecap="round"/>'
         '<line x1="-44" y1="-40" x2="44" y2="40" stroke="#fff" stroke-width="8" stroke-linecap="round"/>')


def sound_icon(on):
    if on:
        waves = ''.join('<path d="M%g,%g A%g,%g 0 0,1 %g,%g" fill="none" stroke="#fff" stroke-width="8" '
                        'stroke-linecap="round"/>' % (6 + 0 * r, -r, r, r, 6, r) for r in (14, 30))
        return '<g transform="translate(8 0)">%s%s</g>' % (SPEAKER, waves)
    return '<g transform="translate(8 0)">%s</g>%s' % (SPEAKER, SLASH % "#B53A2E")


def vibration_icon(on):
    phone = ('<rect x="-18" y="-34" width="36" height="68" rx="8" fill="#fff"/>'
             '<rect x="-11" y="-24" width="22" height="42" rx="3" fill="%s"/>')
    if on:
        wiggle = ''.join('<path d="M%g,-22 l%g,8 l%g,8 l%g,8 l%g,8 l%g,8" fill="none" stroke="#fff" '
                         'stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
                         % (side * 28, side * 6, -side * 6, side * 6, -side * 6, side * 6)
                         for side in (-1, 1))
        return phone % "#3FA45C" + wiggle
    return phone % "#8D96A0" + SLASH % "#B53A2E"


# ---- panels, pills and the play button ----

def play_button(width=620, height=190):
    r = 62
    body = (
        '<defs><linearGradient id="face" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#FFB347"/><stop offset="1" stop-color="#F27B1A"/></linearGradient></defs>'
        '<rect x="6" y="22" width="%d" height="%d" rx="%d" fill="#000" opacity="0.2"/>' % (width - 12, height - 24, r)
        + '<rect x="4" y="14" width="%d" height="%d" rx="%d" fill="#B8560E"/>' % (width - 8, height - 20, r)
        + '<rect x="4" y="4" width="%d" height="%d" rx="%d" fill="url(#face)" stroke="#FFD08A" stroke-width="3"/>'
        % (width - 8, height - 26, r)
        + '<rect x="34" y="16" width="%d" height="%d" rx="%d" fill="#fff" opacity="0.25"/>' % (width - 68, 40, 20)
    )
    return svg(width, height, body)


def level_badge(width=420, height=110):
    r = height / 2 - 6
    body = (
        '<rect x="4" y="10" width="%d" height="%d" rx="%g" fill="#000" opacity="0.18"/>' % (width - 8, height - 14, r)
        + '<rect x="4" y="4" width="%d" height="%d" rx="%g" fill="#FFF6E6" stroke="%s" stroke-width="6"/>'
        % (width - 8, height - 14, r, BROWN)
    )
    return svg(width, height, body)


def coin_pill(width=340, height=110):
    r = height / 2 - 6
    body = (
        '<rect x="4" y="10" width="%d" height="%d" rx="%g" fill="#000" opacity="0.18"/>' % (width - 8, height - 14, r)
        + '<rect x="4" y="4" width="%d" height="%d" rx="%g" fill="#5B341B" opacity="0.88" stroke="#F7D9A8" '
          'stroke-width="5"/>' % (width - 8, height - 14, r)
    )
    return svg(width, height, body)


def panel(width, height, radius=40):
    """A cream panel with a brown outline and a soft shadow below."""
    body = (
        '<rect x="8" y="18" width="%d" height="%d" rx="%d" fill="#000" opacity="0.2"/>' % (width - 16, height - 24, radius)
        + '<rect x="6" y="6" width="%d" height="%d" rx="%d" fill="#FFF6E6" stroke="%s" stroke-width="7"/>'
        % (width - 12, height - 24, radius, BROWN)
    )
    return svg(width, height, body)


def tablet_screen(width=432, height=520):
    """The order tablet's screen: a light card with a header bar, under the crepe to copy. The box's top
    face maps the picture turned and mirrored, so it is drawn upright and then turned to fit."""
    body = (
        '<defs><linearGradient id="glow" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#E4F1FA"/></linearGradient></defs>'
        '<rect width="%d" height="%d" fill="url(#glow)"/>' % (width, height)
        + '<rect width="%d" height="56" fill="#F28C28"/>' % width
        + ''.join('<circle cx="%d" cy="28" r="9" fill="#FFF6E6"/>' % (30 + i * 30) for i in range(3))
        + '<rect x="%d" y="%d" width="%d" height="14" rx="7" fill="#C9DCEB"/>' % (40, height - 44, width - 80)
    )
    return svg(height, width, '<g transform="matrix(0 -1 -1 0 %d %d)">%s</g>' % (height, width, body))


def logo(width=980, height=430):
    sparkle = ('<path d="M0,-26 C4,-6 6,-4 26,0 C6,4 4,6 0,26 C-4,6 -6,4 -26,0 C-6,-4 -4,-6 0,-26 Z" '
               'fill="#FFE27A" stroke="%s" stroke-width="4"/>' % BROWN)
    crepe = (
        '<g transform="translate(150 118) rotate(-14) scale(0.72)">'
        '<ellipse cx="0" cy="10" rx="92" ry="30" fill="#000" opacity="0.15"/>'
        '<ellipse cx="0" cy="0" rx="92" ry="30" fill="#F4C36A" stroke="%s" stroke-width="7"/>' % BROWN
        + '<ellipse cx="0" cy="-3" rx="70" ry="20" fill="#FBE0A0"/>'
        '<ellipse cx="-28" cy="-4" rx="12" ry="5" fill="#C98A3A" opacity="0.7"/>'
        '<ellipse cx="22" cy="4" rx="14" ry="5" fill="#C98A3A" opacity="0.7"/>'
        '<ellipse cx="8" cy="-12" rx="26" ry="9" fill="#6B3A20"/>'
        '<path d="M-6,-30 C-20,-52 18,-58 12,-30 Z" fill="#E53B3B" stroke="%s" stroke-width="4"/>' % BROWN
        + '<path d="M-6,-44 l6,-8 l6,8" fill="#4CAF50"/>'
        '</g>'
    )
    title = (
        '<text x="%d" y="250" text-anchor="middle" %s font-size="200" fill="%s" stroke="%s" '
        'stroke-width="34" stroke-linejoin="round" transform="translate(0 10)">Crêpe</text>'
        % (width // 2, FONT, BROWN, BROWN)
        + '<text x="%d" y="250" text-anchor="middle" %s font-size="200" fill="url(#gold)" stroke="#FFF3D6" '
          'stroke-width="8" stroke-linejoin="round" paint-order="stroke">Crêpe</text>' % (width // 2, FONT)
    )
    ribbon_y = 290
    ribbon = (
        '<path d="M170,%d l-70,10 l30,40 l-30,40 l90,-8 Z" fill="#A8291F" stroke="%s" stroke-width="6" '
        'stroke-linejoin="round"/>' % (ribbon_y + 10, BROWN)
        + '<path d="M%d,%d l70,10 l-30,40 l30,40 l-90,-8 Z" fill="#A8291F" stroke="%s" stroke-width="6" '
          'stroke-linejoin="round"/>' % (width - 170, ribbon_y + 10, BROWN)
        + '<path d="M160,%d Q%d,%d %d,%d L%d,%d Q%d,%d 160,%d Z" fill="#E0443A" stroke="%s" stroke-width="7" '
          'stroke-linejoin="round"/>'
        % (ribbon_y, width // 2, ribbon_y - 22, width - 160, ribbon_y, width - 160, ribbon_y + 96, width // 2,
           ribbon_y + 74, ribbon_y + 96, BROWN)
        + '<text x="%d" y="%d" text-anchor="middle" %s font-size="70" fill="#fff" letter-spacing="18">STAND</text>'
        % (width // 2 + 9, ribbon_y + 66, FONT)
    )
    body = (
        '<defs><linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0.1" stop-color="#FFE08A"/><stop offset="0.9" stop-color="#F39A2B"/></linearGradient></defs>'
        + title + ribbon + crepe
        + '<g transform="translate(%d 80) scale(1.1)">%s</g>' % (width - 120, sparkle)
        + '<g transform="translate(%d 40) scale(0.6)">%s</g>' % (width - 190, sparkle)
    )
    return svg(width, height, body)


# ---- the street behind the customers ----

# 69.8 pixels a unit: the wall is 44 units by 20, its bottom 0.4 units below the floor's top edge.
STREET_W, STREET_H = 3072, 1396
UNIT = STREET_W / 44.0


def y_of(units_above_floor):
    """Pixel row of a height above the street (the floor's top sits 0.4 units above the wall's bottom)."""
    return STREET_H - (units_above_floor + 0.4) * UNIT


FACADES = ["#F6C9A8", "#F4E1B5", "#CFE3D1", "#F2B8B8", "#D8C9EE", "#BFDDF0", "#F7D79C"]
AWNINGS = [("#E0443A", "#FFF6E6"), ("#2F8F83", "#FFF6E6"), ("#F28C28", "#FFF6E6"), ("#4F6EC7", "#FFFFFF"),
           ("#7A4BA8", "#FFF0D6")]


def window(x, y, w, h, shutter):
    return (
        '<rect x="%g" y="%g" width="%g" height="%g" fill="#FFFFFF" stroke="#7A5A44" stroke-width="5"/>' % (x, y, w, h)
        + '<rect x="%g" y="%g" width="%g" height="%g" fill="#8FC6E6"/>' % (x + 6, y + 6, w - 12, h - 12)
        + '<line x1="%g" y1="%g" x2="%g" y2="%g" stroke="#FFFFFF" stroke-width="5"/>' % (x + w / 2, y, x + w / 2, y + h)
        + '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x - 26, y, 22, h, shutter)
        + '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x + w + 4, y, 22, h, shutter)
        + '<rect x="%g" y="%g" width="%g" height="%g" fill="#E9E1D3" stroke="#7A5A44" stroke-width="3"/>'
        % (x - 10, y + h, w + 20, 12)
    )


def shop_front(x, w, rng, facade):
    top = y_of(3.1)
    ground = y_of(0)
    stripe, cream = rng.choice(AWNINGS)
    parts = []
    # A big window and a door on the ground floor, a striped awning over them.
    door_w = 1.1 * UNIT
    door_x = x + w - door_w - 0.5 * UNIT
    parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="#6E4A33"/>' % (door_x, y_of(2.1), door_w, y_of(0) - y_of(2.1)))
    parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="#9FD0EA" opacity="0.9"/>'
                 % (door_x + 12, y_of(1.95), door_w - 24, 0.7 * UNIT))
    win_x, win_w = x + 0.45 * UNIT, door_x - x - 0.9 * UNIT
    parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="#7A5A44"/>' % (win_x - 8, y_of(2.0) - 8, win_w + 16, 1.55 * UNIT + 16))
    parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="#A9D7EE"/>' % (win_x, y_of(2.0), win_w, 1.55 * UNIT))
    parts.append('<path d="M%g,%g l%g,%g l%g,0 Z" fill="#FFFFFF" opacity="0.35"/>'
                 % (win_x + 20, y_of(2.0) + 1.4 * UNIT, win_w * 0.4, -1.3 * UNIT, win_w * 0.15))
    # Goods in the window: round loaves and jars.
    for i in range(int(win_w // 60)):
        colour = rng.choice(["#E8A95B", "#D9534F", "#F2D16B", "#8BC34A", "#C98A3A"])
        parts.append('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (win_x + 34 + i * 60, y_of(0.72), 22, colour))
    parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="#E9E1D3"/>' % (win_x - 8, y_of(0.45), win_w + 16, 0.45 * UNIT))
    # Awning: stripes and a scalloped edge.
    a_top, a_bottom = y_of(3.0), y_of(2.35)
    stripes = int(w // 44)
    sw = (w - 20) / stripes
    for i in range(stripes):
        parts.append('<path d="M%g,%g L%g,%g L%g,%g L%g,%g Z" fill="%s"/>'
                     % (x + 10 + i * sw + 8, a_top, x + 10 + (i + 1) * sw - 8, a_top, x + 10 + (i + 1) * sw,
                        a_bottom, x + 10 + i * sw, a_bottom, stripe if i % 2 == 0 else cream))
        parts.append('<path d="M%g,%g a%g,%g 0 0,0 %g,0 Z" fill="%s"/>'
                     % (x + 10 + i * sw, a_bottom, sw / 2, sw / 2.4, sw, stripe if i % 2 == 0 else cream))
    # Sign board above the awning.
    parts.append('<rect x="%g" y="%g" width="%g" height="%g" rx="10" fill="#FFF6E6" stroke="#7A5A44" stroke-width="5"/>'
                 % (x + w * 0.2, top - 0.05 * UNIT, w * 0.6, 0.55 * UNIT))
    for i in range(3):
        parts.append('<rect x="%g" y="%g" width="%g" height="10" rx="5" fill="%s"/>'
                     % (x + w * 0.27 + i * w * 0.16, top + 0.18 * UNIT, w * 0.12, stripe))
    return "".join(parts)


def building(x, w, rng):
    facade = rng.choice(FACADES)
    shutter = rng.choice(["#2F8F83", "#4F6EC7", "#8B5A3C", "#7A4BA8", "#C0504D"])
    floors = rng.choice([2, 2, 3])
    roof_y = y_of(3.3 + floors * 2.1)
    parts = ['<rect x="%g" y="%g" width="%g" height="%g" fill="%s" stroke="#7A5A44" stroke-width="5"/>'
             % (x, roof_y, w, STREET_H - roof_y, facade)]
    # Roof: a cornice and tiles.
    parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="#B8664A"/>' % (x - 14, roof_y - 40, w + 28, 40))
    parts.append('<rect x="%g" y="%g" width="%g" height="14" fill="#8E4A35"/>' % (x - 14, roof_y - 6, w + 28))
    for floor in range(floors):
        base = 3.6 + floor * 2.1
        count = max(1, int(w // (2.2 * UNIT)))
        gap = w / count
        for i in range(count):
            ww, wh = 0.8 * UNIT, 1.25 * UNIT
            parts.append(window(x + i * gap + (gap - ww) / 2, y_of(base + 1.5), ww, wh, shutter))
    parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="#E9E1D3" stroke="#7A5A44" stroke-width="4"/>'
                 % (x, y_of(3.35), w, 0.25 * UNIT))
    parts.append(shop_front(x, w, rng, facade))
    return "".join(parts)


def tree(x, rng):
    trunk_top = y_of(2.6)
    parts = ['<rect x="%g" y="%g" width="%g" height="%g" fill="#8B5A3C"/>' % (x - 12, trunk_top, 24, y_of(0) - trunk_top)]
    for dx, dy, r in ((0, 3.6, 1.25), (-0.8, 3.0, 0.9), (0.8, 3.0, 0.95), (0, 2.7, 0.9)):
        parts.append('<circle cx="%g" cy="%g" r="%g" fill="#4E9A4A"/>' % (x + dx * UNIT, y_of(dy), r * UNIT))
    for dx, dy, r in ((-0.3, 3.9, 0.6), (0.5, 3.3, 0.45)):
        parts.append('<circle cx="%g" cy="%g" r="%g" fill="#6DBB5E"/>' % (x + dx * UNIT, y_of(dy), r * UNIT))
    # A planter box at its foot.
    parts.append('<rect x="%g" y="%g" width="%g" height="%g" rx="6" fill="#A0643F" stroke="#6E4A33" stroke-width="5"/>'
                 % (x - 0.55 * UNIT, y_of(0.6), 1.1 * UNIT, 0.6 * UNIT))
    return "".join(parts)


def lamp(x):
    return (
        '<rect x="%g" y="%g" width="16" height="%g" fill="#34495E"/>' % (x - 8, y_of(4.2), 4.2 * UNIT)
        + '<path d="M%g,%g l60,0 l-14,-70 l-32,0 Z" fill="#34495E"/>' % (x - 30, y_of(4.2))
        + '<rect x="%g" y="%g" width="36" height="44" fill="#FFE9A6"/>' % (x - 18, y_of(4.2) - 58)
    )


def bunting(x0, x1, y, sag, rng):
    parts = ['<path d="M%g,%g Q%g,%g %g,%g" fill="none" stroke="#7A5A44" stroke-width="4"/>'
             % (x0, y, (x0 + x1) / 2, y + 2 * sag, x1, y)]
    flags = int((x1 - x0) // 70)
    colours = ["#E0443A", "#F7D046", "#2F8F83", "#4F6EC7", "#F28C28", "#E879A6"]
    for i in range(1, flags):
        t = i / flags
        fx = x0 + (x1 - x0) * t
        fy = (1 - t) ** 2 * y + 2 * (1 - t) * t * (y + 2 * sag) + t * t * y
        parts.append('<path d="M%g,%g l44,0 l-22,54 Z" fill="%s"/>' % (fx - 22, fy, colours[i % len(colours)]))
    return "".join(parts)


def street():
    rng = random.Random(24)
    parts = [
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#7CC6EE"/><stop offset="1" stop-color="#D8F0FB"/></linearGradient></defs>',
        '<rect width="%d" height="%d" fill="url(#sky)"/>' % (STREET_W, STREET_H),
    ]
    for cx, cy, s in ((300, 90, 1.0), (1100, 60, 0.8), (1900, 110, 1.2), (2700, 70, 0.9)):
        for dx, dy, r in ((0, 0, 50), (55, -20, 60), (115, 0, 48), (55, 20, 52)):
            parts.append('<circle cx="%g" cy="%g" r="%g" fill="#FFFFFF" opacity="0.9"/>' % (cx + dx * s, cy + dy * s, r * s))
    x = -40
    while x < STREET_W:
        w = rng.choice([4.2, 4.8, 5.4]) * UNIT
        parts.append(building(x, w, rng))
        x += w
    # Pavement.
    parts.append('<rect x="0" y="%g" width="%d" height="%g" fill="#CDBFAE"/>' % (y_of(0.05), STREET_W, STREET_H - y_of(0.05)))
    x = 2.4 * UNIT
    i = 0
    while x < STREET_W:
        parts.append(tree(x, rng) if i % 2 == 0 else lamp(x))
        x += 3.3 * UNIT
        i += 1
    for x0 in range(0, STREET_W, 700):
        parts.append(bunting(x0, x0 + 700, y_of(5.6), 0.45 * UNIT, rng))
    return svg(STREET_W, STREET_H, "".join(parts))


def planks(size=512):
    rng = random.Random(7)
    parts = []
    rows = 4
    h = size / rows
    tones = ["#C8925C", "#BE8650", "#D09B64", "#C48B55"]
    for row in range(rows):
        y = row * h
        parts.append('<rect x="0" y="%g" width="%d" height="%g" fill="%s"/>' % (y, size, h, tones[row]))
        for _ in range(7):
            gy = y + rng.uniform(12, h - 12)
            amp = rng.uniform(2, 6)
            parts.append('<path d="M0,%g C%g,%g %g,%g %d,%g" fill="none" stroke="#A36F3F" stroke-width="%g" opacity="0.45"/>'
                         % (gy, size * 0.3, gy - amp, size * 0.7, gy + amp, size, gy, rng.uniform(1.5, 3)))
        if rng.random() < 0.6:
            kx, ky = rng.uniform(60, size - 60), y + rng.uniform(30, h - 30)
            parts.append('<ellipse cx="%g" cy="%g" rx="16" ry="7" fill="none" stroke="#95623A" stroke-width="3" opacity="0.6"/>' % (kx, ky))
        # The seam between planks, and one butt joint a row, staggered.
        parts.append('<rect x="0" y="%g" width="%d" height="5" fill="#7E532F"/>' % (y + h - 5, size))
        joint = (row * 197 + 90) % size
        parts.append('<rect x="%d" y="%g" width="5" height="%g" fill="#7E532F"/>' % (joint, y, h))
    return svg(size, size, "".join(parts))


PICTURES = [
    # (svg name, texture, width, height, writer)
    ("Backdrop", "Stand/Backdrop", STREET_W, STREET_H, street),
    ("Counter", "Stand/Counter", 512, 512, planks),
    ("Gear", "UI/Gear", 160, 160, lambda: round_button("#F28C28", "#C25E12", gear_icon())),
    ("SoundOn", "UI/SoundOn", 160, 160, lambda: round_button("#4CBF6B", "#2E8C49", sound_icon(True))),
    ("SoundOff", "UI/SoundOff", 160, 160, lambda: round_button("#A7AFB8", "#7B838C", sound_icon(False))),
    ("VibrationOn", "UI/VibrationOn", 160, 160, lambda: round_button("#4CBF6B", "#2E8C49", vibration_icon(True))),
    ("VibrationOff", "UI/VibrationOff", 160, 160,
     lambda: round_button("#A7AFB8", "#7B838C", vibration_icon(False))),
    ("Logo", "UI/Logo", 980, 430, logo),
    ("ButtonPlay", "UI/ButtonPlay", 620, 190, play_button),
    ("CoinPill", "UI/CoinPill", 340, 110, coin_pill),
    ("LevelBadge", "UI/LevelBadge", 420, 110, level_badge),
    ("SettingsPanel", "UI/SettingsPanel", 460, 330, lambda: panel(460, 330)),
    ("DialogPanel", "UI/DialogPanel", 900, 700, lambda: panel(900, 700, 56)),
    ("TabletScreen", "Stand/TabletScreen", 520, 432, tablet_screen),
]


def main():
    os.makedirs(ART, exist_ok=True)
    for name, texture, width, height, writer in PICTURES:
        source = os.path.join(ART, name + ".svg")
        with open(source, "w") as f:
            f.write(writer())
        target = os.path.join(TEXTURES, texture + ".png")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        try:
            subprocess.check_call(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", target, source])
        except FileNotFoundError:
            sys.exit("make_stand_art: rsvg-convert is missing (scripts/setup installs librsvg2-bin)")
        print(target)


if __name__ == "__main__":
    main()
