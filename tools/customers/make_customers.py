#!/usr/bin/env python3
"""Makes the customers: their meshes, pictures, materials, animation clips and controller, the emoji
effects and one template per look (four regular customers, two VIPs). Python 3, standard library only.
The outputs are committed; run this again only to change a customer:

    python3 tools/customers/make_customers.py
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import parts  # noqa: E402
import textures  # noqa: E402

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
SCALE = 1.5  # design units to world units: a customer stands about 5.6 units tall
SPEED = 3.2  # walking speed, world units per second

MESHES = "Meshes/Customers"
TEXTURES = "Textures/Customers"
MATERIALS = "Materials/Customers"
ANIMATIONS = "Animations/Customer"
TEMPLATES = "Templates/Customers"
EFFECTS = "Templates/Customers/Effects"


def path(folder, name, ext):
    full = os.path.join(ASSETS, folder, name + ext)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    return full


def write_json(folder, name, data, compact=False):
    with open(path(folder, name, ".json"), "w") as out:
        if compact:
            json.dump(data, out, separators=(",", ":"))
        else:
            json.dump(data, out, indent=2)
        out.write("\n")


def scaled(p):
    return [round(c * SCALE, 4) for c in p]


# ---- materials ----

MATERIAL_FILES = {}


def material(name, color, gloss=0.25, specular=0.12, emission=None, shader="Toon", texture=None):
    data = {"shader": shader, "colors": {"_Color": color}, "floats": {"_Glossiness": gloss, "_Specular": specular}}
    if emission:
        data["colors"]["_EmissionColor"] = emission
    if texture:
        data["textures"] = {"_MainTex": {"asset": TEXTURES + "/" + texture}}
    MATERIAL_FILES[name] = data
    return MATERIALS + "/" + name


def skin(name, color):
    return material(name, color, 0.35, 0.08)


def particle_material(name, texture):
    MATERIAL_FILES[name] = {
        "shader": "Particle",
        "floats": {"_Softness": 0.02},
        "textures": {"_MainTex": {"asset": TEXTURES + "/" + texture}},
    }
    return MATERIALS + "/" + name


# ---- meshes ----

MESH_FILES = {}


def mesh(name, build, uvs=False):
    MESH_FILES[name] = (build, uvs)
    return MESHES + "/" + name


SKULL = mesh("Skull", parts.skull)
EARS = mesh("Ears", parts.ears)
NOSE = mesh("Nose", parts.nose)
EYES = mesh("Eyes", parts.eyes, uvs=True)
BROWS = mesh("EyeBrows", parts.eyebrows)
BUSHY_BROWS = mesh("BushyEyeBrows", lambda: parts.eyebrows(1.35))
MOUTH = mesh("Mouth", parts.mouth, uvs=True)
CHEEKS = mesh("Cheeks", parts.cheeks, uvs=True)
TORSO = mesh("Torso", parts.torso)
HIPS = mesh("Hips", parts.hips)
ROBE = mesh("Robe", parts.robe)
SLEEVE = mesh("Sleeve", parts.sleeve)
HAND = mesh("Hand", parts.hand)
LEG = mesh("Leg", parts.leg)
SHOE = mesh("Shoe", parts.shoe)

EYE_MATERIAL = material("Eyes", "#FFFFFF", 0.8, 0.6, texture="EyeColours")
MOUTH_MATERIAL = material("Mouth", "#FFFFFF", 0.2, 0.05, shader="Decal", texture="MouthIdle")
BLUSH_MATERIAL = material("Blush", "#FFFFFF", 0.1, 0.0, shader="Decal", texture="Blush")
GOLD = material("Gold", "#F4C542", 0.75, 0.9, "#4A3300")
WHITE = material("White", "#FAF7F2", 0.2, 0.1, "#1A1A1A")
PEARL = material("Pearl", "#FFF8EE", 0.85, 0.8, "#262626")
RUBY = material("Ruby", "#E0203C", 0.9, 1.0, "#5A0010")
SAPPHIRE = material("Sapphire", "#2C6BE8", 0.9, 1.0, "#001A5A")
BLACK = material("Black", "#2A2730", 0.4, 0.3)


# ---- the looks ----


class Look:
    def __init__(self, name, vip, skin_color, hair_color, top, bottom, shoes, brows=BROWS):
        self.name = name
        self.vip = vip
        self.skin = skin(name + "Skin", skin_color)
        self.hair = material(name + "Hair", hair_color, 0.45, 0.25)
        self.top = material(name + "Top", top, 0.2, 0.08)
        self.bottom = material(name + "Bottom", bottom, 0.2, 0.08)
        self.shoes = material(name + "Shoes", shoes, 0.5, 0.3)
        self.brows = brows
        self.body_extras = []  # (name, mesh, material), under the body
        self.head_extras = []  # (name, mesh, material), under the head
        self.lower = HIPS


def looks():
    poppy = Look("Poppy", False, "#FAD9C2", "#E07A2E", "#2BB3A4", "#3D5A80", "#E94F64")
    poppy.head_extras += [
        ("Hair", mesh("PoppyHair", parts.poppy_hair), poppy.hair),
        ("HairTies", mesh("PoppyHairTies", parts.poppy_ties), material("PoppyTies", "#FFD23F", 0.4, 0.2)),
    ]
    poppy.body_extras += [("Collar", mesh("Collar", parts.collar), WHITE)]

    theo = Look("Theo", False, "#8D5A3B", "#3A2720", "#F2A93B", "#4F4A45", "#F5F1E8")
    theo.head_extras += [("Hair", mesh("TheoHair", parts.theo_hair), theo.hair)]
    theo.body_extras += [("Turtleneck", mesh("Turtleneck", parts.turtleneck), material("TheoCollar", "#E8922A", 0.2, 0.08))]

    kenji = Look("Kenji", False, "#E9B98F", "#1D1B22", "#3F7FD9", "#2F3640", "#F4F4F4")
    kenji.head_extras += [
        ("Hair", mesh("KenjiHair", parts.kenji_hair), kenji.hair),
        ("Cap", mesh("KenjiCap", parts.kenji_cap), material("KenjiCap", "#E63946", 0.35, 0.2)),
    ]
    kenji.body_extras += [
        ("Hood", mesh("Hood", parts.hood), kenji.top),
        ("Drawstrings", mesh("Drawstrings", parts.drawstrings), WHITE),
        ("Pocket", mesh("Pocket", parts.pocket), material("KenjiPocket", "#3470C4", 0.2, 0.08)),
    ]

    rosa = Look("Rosa", False, "#C98B62", "#D9D6DE", "#B07CC6", "#5B4B6B", "#7A4E3A")
    rosa.head_extras += [
        ("Hair", mesh("RosaHair", parts.rosa_hair), rosa.hair),
        ("Glasses", mesh("RosaGlasses", parts.rosa_glasses), material("RosaGlasses", "#B5533C", 0.6, 0.5)),
    ]
    rosa.body_extras += [
        ("Pearls", mesh("Pearls", parts.pearls), PEARL),
        ("Buttons", mesh("CardiganButtons", parts.cardigan_buttons), material("RosaButtons", "#F6E7B6", 0.6, 0.4)),
    ]

    queen = Look("Queen", True, "#F7D3BE", "#F3C74F", "#7B2CBF", "#5A189A", "#F4C542")
    queen.lower = ROBE
    queen.head_extras += [
        ("Hair", mesh("QueenHair", parts.queen_hair), queen.hair),
        ("Crown", mesh("Crown", parts.crown), GOLD),
        ("CrownGems", mesh("CrownGems", parts.crown_gems), RUBY),
    ]
    queen.body_extras += [
        ("Ermine", mesh("Ermine", parts.ermine_collar), WHITE),
        ("ErmineSpots", mesh("ErmineSpots", parts.ermine_spots), BLACK),
        ("Trim", mesh("RobeTrim", parts.robe_trim), GOLD),
        ("Brooch", mesh("Brooch", parts.brooch), SAPPHIRE),
    ]

    baron = Look("Baron", True, "#EFC3A0", "#8E8A94", "#22304A", "#1B2538", "#1E1B22", brows=BUSHY_BROWS)
    baron.head_extras += [
        ("Hair", mesh("BaronHair", parts.baron_hair), baron.hair),
        ("TopHat", mesh("TopHat", parts.top_hat), material("BaronHat", "#24212B", 0.55, 0.35)),
        ("HatBand", mesh("HatBand", parts.hat_band), GOLD),
        ("Mustache", mesh("Mustache", parts.mustache), baron.hair),
        ("Monocle", mesh("Monocle", parts.monocle), GOLD),
    ]
    baron.body_extras += [
        ("ShirtFront", mesh("ShirtFront", parts.shirt_front), WHITE),
        ("BowTie", mesh("BowTie", parts.bow_tie), RUBY),
        ("Buttons", mesh("CoatButtons", parts.coat_buttons), GOLD),
    ]
    return [poppy, theo, kenji, rosa, queen, baron]


# ---- animation ----


def keys(points, loop_length=None):
    """Curve keys through (time, value) points; tangents follow the neighbours (a looping curve
    wraps round so the loop is seamless), ends of open curves are flat."""
    out = []
    n = len(points)
    for i, (t, v) in enumerate(points):
        if loop_length is not None and n > 2:
            prev_t, prev_v = points[i - 1] if i > 0 else (points[-2][0] - loop_length, points[-2][1])
            next_t, next_v = points[i + 1] if i < n - 1 else (points[1][0] + loop_length, points[1][1])
            slope = (next_v - prev_v) / (next_t - prev_t)
        elif 0 < i < n - 1:
            slope = (points[i + 1][1] - points[i - 1][1]) / (points[i + 1][0] - points[i - 1][0])
        else:
            slope = 0.0
        out.append([round(t, 4), round(v, 4), round(slope, 4), round(slope, 4)])
    return {"keys": out}


def eased(points):
    """Keys with flat tangents: each point is a pause of the motion (poses held, then eased)."""
    return {"keys": [[round(t, 4), round(v, 4), 0, 0] for t, v in points]}


def wave(length, rest, amplitude, phase=0.0, cycles=1, samples=8):
    """A sine around rest, looping seamlessly over length."""
    pts = []
    for i in range(samples * cycles + 1):
        t = length * i / (samples * cycles)
        pts.append((t, rest + amplitude * math.sin(2 * math.pi * cycles * t / length + phase)))
    return keys(pts, length)


def channel(path_, prop, **axes):
    data = {"m_Path": path_, "m_Property": prop}
    for axis, curve in axes.items():
        data["m_" + axis] = curve
    return data


BODY_Y = parts.BODY_PIVOT[1] * SCALE
ARM = {"L": "Body/ArmL", "R": "Body/ArmR"}


def clips():
    out = {}
    # Idle: breathing, a gentle sway, the head nodding along, a blink.
    L = 2.4
    out["Idle"] = {
        "m_Length": L,
        "m_Loop": True,
        "m_Channels": [
            channel("Body", "Scale", X=wave(L, 1.0, -0.008), Y=wave(L, 1.0, 0.022), Z=wave(L, 1.0, -0.008)),
            channel("Body", "Rotation", Z=wave(L, 0.0, 1.6, 1.0)),
            channel("Body/Head", "Rotation", X=wave(L, 0.0, 2.0, 0.5, 2), Z=wave(L, 0.0, -2.4, 1.3)),
            channel(ARM["L"], "Rotation", Z=wave(L, parts.ARM_REST_Z, 2.5, 0.3)),
            channel(ARM["R"], "Rotation", Z=wave(L, -parts.ARM_REST_Z, -2.5, 0.3)),
            {
                "m_Path": "Body/Head/Eyes",
                "m_Property": "BlendShape",
                "m_BlendShape": "Blink",
                "m_Weight": eased([(0.0, 0.0), (1.7, 0.0), (1.76, 100.0), (1.86, 100.0), (1.98, 0.0), (L, 0.0)]),
            },
        ],
    }
    # Walk: legs and arms swing in opposition, the body bobs twice per stride and waddles.
    L = 0.6
    out["Walk"] = {
        "m_Length": L,
        "m_Loop": True,
        "m_Channels": [
            channel("LegL", "Rotation", X=wave(L, 0.0, 28.0)),
            channel("LegR", "Rotation", X=wave(L, 0.0, -28.0)),
            channel(ARM["L"], "Rotation", X=wave(L, 0.0, -24.0), Z=keys([(0, parts.ARM_REST_Z + 4), (L, parts.ARM_REST_Z + 4)])),
            channel(ARM["R"], "Rotation", X=wave(L, 0.0, 24.0), Z=keys([(0, -parts.ARM_REST_Z - 4), (L, -parts.ARM_REST_Z - 4)])),
            channel("Body", "Position", Y=wave(L, BODY_Y + 0.05, 0.05, 1.5708, 2)),
            channel("Body", "Rotation", Z=wave(L, 0.0, 3.5), X=keys([(0, 4.0), (L, 4.0)])),
            channel("Body/Head", "Rotation", Z=wave(L, 0.0, -2.5), X=wave(L, -3.0, 1.5, 0.0, 2)),
        ],
    }
    # Talk: nods and a hand that explains.
    L = 1.6
    out["Talk"] = {
        "m_Length": L,
        "m_Loop": False,
        "m_Channels": [
            channel("Body/Head", "Rotation", X=eased([(0, 0), (0.25, 6), (0.5, -2), (0.8, 5), (1.1, -1), (1.4, 3), (L, 0)]), Z=eased([(0, 0), (0.4, 5), (0.9, -4), (1.3, 3), (L, 0)])),
            channel(ARM["R"], "Rotation", X=eased([(0, 0), (0.3, -55), (0.6, -40), (0.9, -60), (1.25, -45), (L, 0)]), Z=eased([(0, -parts.ARM_REST_Z), (0.3, -35), (0.9, -25), (L, -parts.ARM_REST_Z)])),
            channel(ARM["L"], "Rotation", Z=eased([(0, parts.ARM_REST_Z), (0.5, 18), (1.1, 14), (L, parts.ARM_REST_Z)])),
            channel("Body", "Rotation", X=eased([(0, 0), (0.3, 4), (1.2, 3), (L, 0)]), Y=eased([(0, 0), (0.4, -6), (1.2, -4), (L, 0)])),
        ],
    }
    # Claim: both hands come forward for the plate; Hold keeps them there, bobbing happily.
    L = 0.5
    out["Claim"] = {
        "m_Length": L,
        "m_Loop": False,
        "m_Channels": [
            channel(ARM["L"], "Rotation", X=eased([(0, 0), (0.35, -78), (L, -70)]), Z=eased([(0, parts.ARM_REST_Z), (L, 4)])),
            channel(ARM["R"], "Rotation", X=eased([(0, 0), (0.35, -78), (L, -70)]), Z=eased([(0, -parts.ARM_REST_Z), (L, -4)])),
            channel("Body", "Rotation", X=eased([(0, 0), (0.3, 8), (L, 5)])),
            channel("Body/Head", "Rotation", X=eased([(0, 0), (0.3, 10), (L, 6)])),
        ],
    }
    L = 1.2
    out["Hold"] = {
        "m_Length": L,
        "m_Loop": True,
        "m_Channels": [
            channel(ARM["L"], "Rotation", X=wave(L, -70, 3.0), Z=keys([(0, 4), (L, 4)])),
            channel(ARM["R"], "Rotation", X=wave(L, -70, 3.0), Z=keys([(0, -4), (L, -4)])),
            channel("Body", "Rotation", X=keys([(0, 5), (L, 5)]), Z=wave(L, 0.0, 2.5)),
            channel("Body", "Position", Y=wave(L, BODY_Y + 0.03, 0.03, 1.5708, 2)),
            channel("Body/Head", "Rotation", X=keys([(0, 6), (L, 6)]), Z=wave(L, 0.0, -4.0)),
        ],
    }
    # Celebration_1: two happy hops with the arms thrown up.
    L = 1.5
    leg_y = parts.LEG_PIVOT[1] * SCALE
    first, second = 0.55 * SCALE, 0.45 * SCALE
    hops = [(0, 0.0), (0.12, -0.15), (0.35, first), (0.58, -0.12), (0.8, second), (1.03, -0.1), (1.2, 0.0), (L, 0.0)]
    out["Celebration_1"] = {
        "m_Length": L,
        "m_Loop": False,
        "m_Channels": [
            channel("Body", "Position", Y=eased([(t, BODY_Y + h) for t, h in hops])),
            channel("Body", "Scale", Y=eased([(0, 1), (0.12, 0.9), (0.3, 1.06), (0.58, 0.92), (0.75, 1.05), (1.03, 0.94), (1.25, 1), (L, 1)]), X=eased([(0, 1), (0.12, 1.06), (0.3, 0.97), (0.58, 1.05), (0.75, 0.98), (1.03, 1.04), (1.25, 1), (L, 1)])),
            channel("LegL", "Position", Y=eased([(t, leg_y + max(h, 0.0)) for t, h in hops])),
            channel("LegR", "Position", Y=eased([(t, leg_y + max(h, 0.0)) for t, h in hops])),
            channel(ARM["L"], "Rotation", Z=eased([(0, parts.ARM_REST_Z), (0.3, 150), (0.55, 130), (0.8, 155), (1.1, 135), (L, parts.ARM_REST_Z)])),
            channel(ARM["R"], "Rotation", Z=eased([(0, -parts.ARM_REST_Z), (0.3, -150), (0.55, -130), (0.8, -155), (1.1, -135), (L, -parts.ARM_REST_Z)])),
            channel("Body/Head", "Rotation", X=eased([(0, 0), (0.35, -10), (0.6, 4), (0.85, -8), (1.2, 0), (L, 0)])),
        ],
    }
    # Celebration_2: a little dance, arms waving overhead from side to side.
    L = 1.8
    out["Celebration_2"] = {
        "m_Length": L,
        "m_Loop": False,
        "m_Channels": [
            channel("Body", "Rotation", Z=eased([(0, 0), (0.3, 9), (0.6, -9), (0.9, 9), (1.2, -9), (1.5, 0), (L, 0)]), Y=eased([(0, 0), (0.3, 12), (0.6, -12), (0.9, 12), (1.2, -12), (1.5, 0), (L, 0)])),
            channel("Body", "Position", Y=eased([(0, BODY_Y), (0.15, BODY_Y + 0.12), (0.3, BODY_Y), (0.45, BODY_Y + 0.12), (0.6, BODY_Y), (0.75, BODY_Y + 0.12), (0.9, BODY_Y), (1.05, BODY_Y + 0.12), (1.2, BODY_Y), (L, BODY_Y)])),
            channel(ARM["L"], "Rotation", Z=eased([(0, parts.ARM_REST_Z), (0.25, 160), (0.55, 120), (0.85, 160), (1.15, 120), (1.45, 160), (L, parts.ARM_REST_Z)])),
            channel(ARM["R"], "Rotation", Z=eased([(0, -parts.ARM_REST_Z), (0.25, -120), (0.55, -160), (0.85, -120), (1.15, -160), (1.45, -120), (L, -parts.ARM_REST_Z)])),
            channel("Body/Head", "Rotation", Z=eased([(0, 0), (0.3, -10), (0.6, 10), (0.9, -10), (1.2, 10), (1.5, 0), (L, 0)])),
        ],
    }
    return out


def controller():
    def state(name, speed=1.0):
        return {"m_Name": name, "m_Clip": {"asset": ANIMATIONS + "/" + name}, "m_Speed": speed}

    transitions = [
        {"m_To": "Walk", "m_Trigger": "Walk", "m_Duration": 0.2},
        {"m_To": "Idle", "m_Trigger": "Idle", "m_Duration": 0.25},
        {"m_To": "Claim", "m_Trigger": "Claim", "m_Duration": 0.15},
        {"m_From": "Claim", "m_To": "Hold", "m_ExitTime": 1, "m_Duration": 0.1},
    ]
    # Talking and celebrating wait until the customer stands still.
    for trigger in ("Talk", "Celebration_1", "Celebration_2"):
        for source in ("Idle", "Talk", "Hold", "Celebration_1", "Celebration_2"):
            transitions.append({"m_From": source, "m_To": trigger, "m_Trigger": trigger, "m_Duration": 0.15, "m_CanTransitionToSelf": True})
        transitions.append({"m_From": trigger, "m_To": "Idle", "m_ExitTime": 1, "m_Duration": 0.3})
    return {
        "m_Layers": [
            {
                "m_Name": "Base",
                "m_DefaultState": "Idle",
                "m_States": [state(n) for n in ("Idle", "Walk", "Talk", "Claim", "Hold", "Celebration_1", "Celebration_2")],
                "m_Transitions": transitions,
            }
        ]
    }


# ---- emoji effects ----


def effects():
    def burst(name, texture, count, size, speed, lifetime, spread, gravity, color="#FFFFFF", size_curve=None, radius=0.2):
        return {
            "name": name,
            "components": [
                {
                    "type": "ParticleSystem",
                    "m_Looping": False,
                    "m_Duration": 0.05,
                    "m_EmissionRate": 0,
                    "m_Burst": count,
                    "m_StartLifetime": lifetime,
                    "m_StartSpeed": speed,
                    "m_StartSize": size,
                    "m_StartColor": color,
                    "m_RandomRotation": False,
                    "m_ShapeRadius": radius,
                    "m_Spread": spread,
                    "m_Gravity": gravity,
                    "m_SizeOverLifetime": size_curve or eased([(0, 0.2), (0.15, 1.15), (0.3, 1.0), (0.8, 1.0), (1, 0.0)]),
                    "m_ColorOverLifetime": {"colors": [[0, 1, 1, 1], [1, 1, 1, 1]], "alphas": [[0, 1], [0.75, 1], [1, 0]]},
                    "m_DestroyWhenDone": True,
                    "m_SharedMaterial": {"asset": particle_material("Emoji" + texture, "Emoji" + texture)},
                }
            ],
        }

    pop = eased([(0, 0.0), (0.12, 1.3), (0.25, 1.0), (0.8, 1.0), (1, 0.0)])
    return {
        "HappyHearts": burst("HappyHearts", "Heart", 4, 0.8, 2.0, 1.5, 0.7, [0, 0.4, 0]),
        "HappySparkles": burst("HappySparkles", "Sparkle", 6, 0.6, 2.6, 1.2, 1.0, [0, -0.6, 0]),
        "AngryVein": burst("AngryVein", "Anger", 1, 1.3, 0.6, 1.4, 0.2, [0, 0, 0], size_curve=pop, radius=0.0),
        "AngrySteam": burst("AngrySteam", "Puff", 5, 0.7, 2.2, 1.1, 0.6, [0, 0.8, 0], color="#F2F2F2"),
        "SurpriseExclamation": burst("SurpriseExclamation", "Exclamation", 1, 1.4, 0.8, 1.4, 0.1, [0, 0, 0], size_curve=pop, radius=0.0),
        "SurpriseSparkles": burst("SurpriseSparkles", "Sparkle", 5, 0.55, 3.0, 1.0, 1.0, [0, -1.0, 0], color="#FFF4C2"),
        "SadTears": burst("SadTears", "Tear", 4, 0.55, 1.4, 1.3, 1.0, [0, -5.0, 0]),
        "SadCloud": burst("SadCloud", "RainCloud", 1, 1.5, 0.5, 1.8, 0.1, [0, 0, 0], size_curve=pop, radius=0.0),
    }


def vip_sparkles():
    return {
        "name": "Sparkles",
        "transform": {"position": scaled((0.0, 1.7, 0.0))},
        "components": [
            {
                "type": "ParticleSystem",
                "m_Looping": True,
                "m_EmissionRate": 7,
                "m_MaxParticles": 40,
                "m_StartLifetime": 1.4,
                "m_StartSpeed": 0.5,
                "m_StartSize": 0.5,
                "m_StartColor": "#FFE9A0",
                "m_RandomRotation": False,
                "m_ShapeRadius": 2.2,
                "m_Spread": 0.6,
                "m_Gravity": [0, 0, 0],
                "m_SizeOverLifetime": eased([(0, 0.0), (0.3, 1.0), (0.55, 0.5), (0.8, 0.9), (1, 0.0)]),
                "m_ColorOverLifetime": {"colors": [[0, 1, 1, 1], [1, 1, 1, 1]], "alphas": [[0, 0], [0.2, 1], [0.8, 1], [1, 0]]},
                "m_SharedMaterial": {"asset": particle_material("EmojiSparkle", "EmojiSparkle")},
            }
        ],
    }


# ---- templates ----


def part(name, mesh_path, material_path, position=(0.0, 0.0, 0.0)):
    node = {"name": name, "components": [{"type": "MeshFilter", "m_Mesh": {"asset": mesh_path}}, {"type": "MeshRenderer", "m_SharedMaterial": {"asset": material_path}}]}
    if position != (0.0, 0.0, 0.0):
        node["transform"] = {"position": scaled(position)}
    return node


def skinned(name, mesh_path, material_path, extra=None):
    node = {"name": name, "components": [{"type": "SkinnedMeshRenderer", "m_SharedMesh": {"asset": mesh_path}, "m_SharedMaterial": {"asset": material_path}}]}
    if extra:
        node["components"].append(extra)
    return node


def template(look, effect_names):
    mouth = skinned(
        "Mouth",
        MOUTH,
        MOUTH_MATERIAL,
        {
            "type": "Mouth",
            "m_Renderer": {"ref": "Body/Head/Mouth"},
            "m_IdleTexture": {"asset": TEXTURES + "/MouthIdle"},
            "m_HappyTexture": {"asset": TEXTURES + "/MouthHappy"},
            "m_SurprisedTexture": {"asset": TEXTURES + "/MouthSurprised"},
            "m_AngryTexture": {"asset": TEXTURES + "/MouthAngry"},
            "m_SadTexture": {"asset": TEXTURES + "/MouthSad"},
            "m_SpeakRate": 0.11,
            "m_SpeakFrames": [{"asset": TEXTURES + "/MouthSpeak%d" % i} for i in (0, 1, 2, 3)],
        },
    )
    head = {
        "name": "Head",
        "transform": {"position": scaled(parts.HEAD_PIVOT)},
        "children": [
            part("Skull", SKULL, look.skin),
            part("Ears", EARS, look.skin),
            part("Nose", NOSE, look.skin),
            skinned("Eyes", EYES, EYE_MATERIAL),
            skinned("EyeBrows", look.brows, look.hair),
            mouth,
            part("Cheeks", CHEEKS, BLUSH_MATERIAL),
        ]
        + [part(n, m, mat) for n, m, mat in look.head_extras]
        + [{"name": "EmotionContainer", "transform": {"position": scaled(parts.EMOTION_SPOT)}}],
    }

    def arm(side, x_sign):
        return {
            "name": "Arm" + side,
            "transform": {"position": scaled((x_sign * parts.ARM_PIVOT[0], parts.ARM_PIVOT[1], 0.0)), "rotation": [0, 0, x_sign * parts.ARM_REST_Z]},
            "children": [part("Sleeve", SLEEVE, look.top), part("Hand", HAND, look.skin)],
        }

    body = {
        "name": "Body",
        "transform": {"position": scaled(parts.BODY_PIVOT)},
        "children": [part("Torso", TORSO, look.top), part("Lower", look.lower, look.bottom)]
        + [part(n, m, mat) for n, m, mat in look.body_extras]
        + [arm("L", 1), arm("R", -1), head],
    }
    if look.vip:
        body["children"].append(vip_sparkles())

    def leg(side, x_sign):
        return {
            "name": "Leg" + side,
            "transform": {"position": scaled((x_sign * parts.LEG_PIVOT[0], parts.LEG_PIVOT[1], 0.0))},
            "children": [part("Leg", LEG, look.bottom), part("Shoe", SHOE, look.shoes)],
        }

    def effect_list(prefix):
        return [{"template": EFFECTS + "/" + n} for n in effect_names if n.startswith(prefix)]

    return {
        "name": look.name,
        "components": [
            {
                "type": "Character",
                "m_Animator": {"ref": "."},
                "m_EyeBrowsRenderer": {"ref": "Body/Head/EyeBrows"},
                "m_EmotionContainer": {"ref": "Body/Head/EmotionContainer"},
                "m_Mouth": {"ref": "Body/Head/Mouth"},
                "m_RecipeSpot": {"ref": "RecipeSpot"},
                "m_Speed": SPEED,
                "m_HappyEffects": effect_list("Happy"),
                "m_AngryEffects": effect_list("Angry"),
                "m_SurpriseEffects": effect_list("Surprise"),
                "m_SadEffects": effect_list("Sad"),
            },
            {"type": "Animator", "m_Controller": {"asset": ANIMATIONS + "/CustomerController"}},
        ],
        "children": [leg("L", 1), leg("R", -1), body, {"name": "RecipeSpot", "transform": {"position": [0.0, 2.35, 2.25]}}],
    }


def main():
    print("pictures...")
    textures.make_all(os.path.join(ASSETS, TEXTURES))
    all_looks = looks()
    fx = effects()
    print("meshes...")
    for name, (build, uvs) in MESH_FILES.items():
        build().write(path(MESHES, name, ".json"), SCALE, with_uvs=uvs)
    for name, data in MATERIAL_FILES.items():
        write_json(MATERIALS, name, data)
    for name, data in clips().items():
        write_json(ANIMATIONS, name, data)
    write_json(ANIMATIONS, "CustomerController", controller())
    for name, data in fx.items():
        write_json(EFFECTS, name, data)
    for look in all_looks:
        write_json(TEMPLATES, look.name, template(look, sorted(fx)))
    print("done: %d meshes, %d materials, %d looks" % (len(MESH_FILES), len(MATERIAL_FILES), len(all_looks)))


if __name__ == "__main__":
    main()
