#!/usr/bin/env python3
"""Writes the content of the toppings step: the pieces and their decals, the dispensers, the drop spots,
the topping paths, their meshes, pictures and materials, and the topping records. The records' icons
(Textures/Toppings/<Name>.png, in the recipe strip and the choice bubble) come from
tools/make_choice_content.py, which draws the toppings on the crepes' pictures too.

    assets/Meshes/Toppings/*            pieces (slices, rounds, chips, sprinkles, berries) and dispensers
    assets/Textures/Toppings/Pieces/*   cut faces, skins, jar contents, lids, bowls, dust, projection, spot
    assets/Materials/Toppings/*         their materials
    assets/Templates/Toppings/*         pieces, decals, dispensers, spots, paths, the recipe strip entry
    assets/Resources/Toppings/*.json    the topping records

Standard library only; run it again after changing it:

    python3 tools/toppings/make_toppings.py
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, ".."))

import content_json  # noqa: E402
import models  # noqa: E402
import pictures  # noqa: E402
from make_cream_paths import catmull_rom, spiral_points  # noqa: E402

ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))


def write_json(relative, data):
    content_json.write(os.path.join(ASSETS, relative), data)


def asset(path):
    return {"asset": path}


def template(path):
    return {"template": path}


node = content_json.node


def mesh(mesh_name, material):
    return [{"type": "MeshFilter", "m_Mesh": asset("Meshes/Toppings/" + mesh_name)},
            {"type": "MeshRenderer", "m_SharedMaterial": asset("Materials/" + material)}]


def prim(shape, size, material, segments=None, top=None):
    p = {"type": "PrimitiveMesh", "m_Shape": shape, "m_Size": [round(v, 4) for v in size]}
    if segments:
        p["m_Segments"] = segments
    if top is not None:
        p["m_TopScale"] = top
    return [p, {"type": "MeshFilter"}, {"type": "MeshRenderer", "m_SharedMaterial": asset("Materials/" + material)}]


def material(name, shader, color=None, texture=None, floats=None):
    data = {"shader": shader}
    if color:
        data["colors"] = {"_Color": color}
    if texture:
        data["textures"] = {"_MainTex": asset("Textures/Toppings/Pieces/" + texture)}
    if floats:
        data["floats"] = floats
    write_json("Materials/Toppings/" + name + ".json", data)


# ---------------------------------------------------------------------------------------------------
# Pieces: what falls, and what it leaves where it lands.

# Half the size of the square the slices' and rounds' faces are painted in (world units).
STRAWBERRY_HALF = 0.19
BANANA_HALF = 0.14
STRAWBERRY_OUTLINE = models.teardrop(64, 0.30, 0.36, 0.55)

# (record, piece mesh, material, thickness of the lying piece, collider size of the decal)
FLAT_PIECES = {
    "Strawberry": ("StrawberrySlice", "Toppings/StrawberrySlice", 0.035, [0.28, 0.035, 0.32]),
    "Banana": ("BananaRound", "Toppings/BananaRound", 0.06, [0.24, 0.06, 0.24]),
    "ChocolateChips": ("ChocolateChip", "Toppings/ChocolateChip", 0.0, None),
    "Sprinkles": ("Sprinkles", "Toppings/Sprinkles", 0.0, None),
}


def particle_piece(name, model, speed, gravity, spin=None):
    """A light piece: falls by ray steps and leaves its decal."""
    write_json("Templates/Toppings/" + name + "Piece.json", node(
        name + "Piece",
        components=[{"type": "Topping_Particle", "m_BaseSpeed": speed, "m_Gravity": gravity,
                     "m_DecalPrefab": template("Templates/Toppings/" + name + "Decal")}],
        children=[node("Model", rot=spin, components=model)]))


def flat_decal(name, mesh_name, mat, thickness, collider):
    """The piece lying on the crepe: its root sits 0.1 over the point hit, the model on the surface. A
    thin collider lets the next slices land on top of it, overlapping like laid by hand; small pieces
    have none, so that they never pile up."""
    y = -0.1 + thickness / 2
    components = mesh(mesh_name, mat)
    if collider:
        components.append({"type": "BoxCollider", "m_Center": [0, 0, 0], "m_Size": collider})
    write_json("Templates/Toppings/" + name + "Decal.json", node(
        name + "Decal", components=[{"type": "Topping_Decal"}],
        children=[node("Model", pos=[0, y, 0], components=components)]))


def write_pieces():
    out = os.path.join(ASSETS, "Meshes", "Toppings")
    models.strawberry_slice().write(os.path.join(out, "StrawberrySlice.json"))
    models.banana_round().write(os.path.join(out, "BananaRound.json"))
    models.chocolate_chip().write(os.path.join(out, "ChocolateChip.json"))
    models.sprinkle_cluster(seed=1).write(os.path.join(out, "Sprinkles.json"))
    models.blueberry_trio().write(os.path.join(out, "BlueberryTrio.json"))
    models.sugar_pinch().write(os.path.join(out, "SugarPinch.json"))
    models.gold_flakes().write(os.path.join(out, "GoldFlakes.json"))

    material("StrawberrySlice", "Standard", texture="StrawberrySlice", floats={"_Glossiness": 0.75, "_Specular": 0.45})
    material("BananaRound", "Standard", texture="BananaRound", floats={"_Glossiness": 0.45, "_Specular": 0.2})
    material("ChocolateChip", "Standard", color=[0.24, 0.12, 0.07, 1], floats={"_Glossiness": 0.7, "_Specular": 0.45})
    # Cartoon shading keeps the thin rods' colours bright on their shaded sides.
    material("Sprinkles", "Toon", texture="Sprinkles", floats={"_Glossiness": 0.5, "_Specular": 0.3})
    material("Blueberry", "Standard", texture="Blueberry", floats={"_Glossiness": 0.25, "_Specular": 0.15})
    material("SugarGrain", "Standard", color=[1, 1, 1, 1], floats={"_Glossiness": 0.4, "_Specular": 0.3})
    material("SugarDust", "Decal", texture="SugarDust", floats={"_Glossiness": 0.0, "_Specular": 0.0})
    material("GoldFlake", "Standard", color=[1.0, 0.8, 0.32, 1], floats={"_Glossiness": 0.9, "_Specular": 0.9})
    material("GoldDust", "Decal", texture="GoldDust", floats={"_Glossiness": 0.3, "_Specular": 0.5})

    for name, (mesh_name, mat, thickness, collider) in FLAT_PIECES.items():
        tumble = {"Strawberry": [0, 0, 12], "Banana": [14, 0, 0], "ChocolateChips": None, "Sprinkles": None}[name]
        particle_piece(name, mesh(mesh_name, mat), 1.2, 0.12, tumble)
        flat_decal(name, mesh_name, mat, thickness, collider)

    # Sugar: a pinch of grains falls and leaves a dusting (no collider: sugar does not pile up).
    particle_piece("Sugar", mesh("SugarPinch", "Toppings/SugarGrain"), 1.0, 0.1)
    write_json("Templates/Toppings/SugarDecal.json", node(
        "SugarDecal", components=[{"type": "Topping_Decal"}],
        children=[node("Dust", pos=[0, -0.097, 0], rot=[90, 0, 0],
                       components=prim("Quad", [0.55, 0.55, 1], "Toppings/SugarDust"))]))

    # Gold leaf, the VIP crepes' rare topping: flakes fall like sugar and leave a glint of gold.
    particle_piece("GoldFlakes", mesh("GoldFlakes", "Toppings/GoldFlake"), 1.0, 0.1, [0, 0, 20])
    write_json("Templates/Toppings/GoldFlakesDecal.json", node(
        "GoldFlakesDecal", components=[{"type": "Topping_Decal"}],
        children=[node("Dust", pos=[0, -0.097, 0], rot=[90, 0, 0],
                       components=prim("Quad", [0.5, 0.5, 1], "Toppings/GoldDust"))]))

    # Blueberries: three berries dropped together as one solid piece.
    write_json("Templates/Toppings/BlueberriesPiece.json", node(
        "BlueberriesPiece",
        components=[{"type": "Rigidbody", "m_Mass": 0.05, "m_IsKinematic": True},
                    {"type": "SphereCollider", "m_Center": [0, 0.0, 0], "m_Radius": 0.12},
                    {"type": "Topping_Physic", "m_Rigidbody": {"ref": "."}}],
        children=[node("Model", pos=[0, -0.03, 0], components=mesh("BlueberryTrio", "Toppings/Blueberry"))]))


# ---------------------------------------------------------------------------------------------------
# Dispensers: shakers bob while the player holds; bowls tip their pieces out.


def shaker(name, contents, lid_texture, cap_colour, tilt):
    """A glass shaker held upside down over the source, its perforated cap just above it."""
    material(name + "Glass", "Standard", texture=contents, floats={"_Glossiness": 0.85, "_Specular": 0.6})
    material(name + "Lid", "Standard", texture=lid_texture, floats={"_Glossiness": 0.7, "_Specular": 0.7})
    material(name + "Band", "Standard", color=cap_colour, floats={"_Glossiness": 0.5, "_Specular": 0.35})
    lid_h = 0.11
    # Upside down: the cap's tip is at the bottom, just above the source.
    return node(name, components=[
        {"type": "ToppingEmitter_Model", "m_ModelTr": {"ref": "Model"}, "m_IsShaking": True,
         "m_ShakingDuration": 0.22, "m_ShakingAmplitude": 0.09,
         "m_ShakingCurve": {"keys": [[0, 0, 0, 8], [0.35, 1, 0, 0], [1, 0, -2.5, 0]]}}],
        children=[node("Model", rot=[0, 0, tilt], children=[
            node("Cap", pos=[0, 0.03 + lid_h, 0], rot=[180, 0, 0],
                 components=mesh(name + "Cap", "Toppings/" + name + "Lid")),
            node("Band", pos=[0, 0.03 + lid_h + 0.035, 0],
                 components=prim("Cylinder", [0.37, 0.07, 0.37], "Toppings/" + name + "Band", 40)),
            node("Glass", pos=[0, 0.03 + lid_h + 0.07 + 0.62, 0], rot=[180, 0, 0],
                 components=mesh(name + "Jar", "Toppings/" + name + "Glass")),
        ])])


def bowl(name, glaze, contents, tilt):
    """A small bowl tipped toward the crepe, the pieces inside it at its lip."""
    material(name, "Standard", texture=glaze, floats={"_Glossiness": 0.8, "_Specular": 0.5})
    children = [node("Bowl", components=mesh("Bowl", "Toppings/" + name))]
    for (x, y, z, rx, ry), (mesh_name, mat) in contents:
        children.append(node("Piece", pos=[x, y, z], rot=[rx, ry, 0], components=mesh(mesh_name, mat)))
    # The lip of the bowl over the source: the bowl leans away from the camera's side.
    return node(name, components=[
        {"type": "ToppingEmitter_Model", "m_ModelTr": {"ref": "Model"}, "m_IsShaking": False}],
        children=[node("Model", pos=[0, 0.16, -0.22], rot=[-38, 0, 0], children=[
            node("Tilt", pos=[0, 0, 0], rot=[0, tilt, 0], children=children)])])


def write_dispensers():
    out = os.path.join(ASSETS, "Meshes", "Toppings")
    models.jar(0.19, 0.62, 0.16).write(os.path.join(out, "ShakerJar.json"))
    models.perforated_lid(0.17, 0.11, 6).write(os.path.join(out, "ShakerCap.json"))
    for n in ("Sugar", "Sprinkle", "Chip", "Gold"):
        for part in ("Jar", "Cap"):
            src = os.path.join(out, "Shaker" + part + ".json")
            with open(src) as f:
                text = f.read()
            with open(os.path.join(out, n + "Shaker" + part + ".json"), "w") as f:
                f.write(text)
    for part in ("Jar", "Cap"):
        os.remove(os.path.join(out, "Shaker" + part + ".json"))
    models.bowl().write(os.path.join(out, "Bowl.json"))

    write_json("Templates/Toppings/SugarShaker.json", shaker("SugarShaker", "SugarJar", "SugarLid", [0.95, 0.95, 0.97, 1], 8))
    write_json("Templates/Toppings/SprinkleShaker.json",
               shaker("SprinkleShaker", "SprinkleJar", "SprinkleLid", [1.0, 0.45, 0.66, 1], -8))
    write_json("Templates/Toppings/ChipShaker.json", shaker("ChipShaker", "ChipJar", "ChipLid", [0.45, 0.26, 0.16, 1], 6))
    write_json("Templates/Toppings/GoldShaker.json", shaker("GoldShaker", "GoldJar", "SugarLid", [0.86, 0.66, 0.2, 1], -6))

    slice_ = ("StrawberrySlice", "Toppings/StrawberrySlice")
    banana = ("BananaRound", "Toppings/BananaRound")
    berries = ("BlueberryTrio", "Toppings/Blueberry")
    write_json("Templates/Toppings/StrawberryBowl.json", bowl("StrawberryBowl", "BowlRed", [
        ((-0.08, 0.07, 0.04, -10, 20), slice_), ((0.08, 0.075, -0.02, 8, -40), slice_),
        ((0.0, 0.095, 0.1, 20, 80), slice_), ((0.02, 0.1, -0.1, -18, 140), slice_)], 0))
    write_json("Templates/Toppings/BananaBowl.json", bowl("BananaBowl", "BowlBlue", [
        ((-0.08, 0.075, 0.04, -8, 0), banana), ((0.09, 0.08, -0.03, 10, 0), banana),
        ((0.0, 0.1, 0.1, 22, 0), banana), ((0.01, 0.105, -0.11, -20, 0), banana)], 0))
    write_json("Templates/Toppings/BlueberryBowl.json", bowl("BlueberryBowl", "BowlGreen", [
        ((-0.06, 0.1, 0.0, 0, 10), berries), ((0.08, 0.1, 0.06, 0, 100), berries)], 0))


# ---------------------------------------------------------------------------------------------------
# Pictures.


def write_pictures():
    out = os.path.join(ASSETS, "Textures", "Toppings", "Pieces")
    os.makedirs(out, exist_ok=True)
    pictures.strawberry_face(os.path.join(out, "StrawberrySlice.png"), STRAWBERRY_OUTLINE, STRAWBERRY_HALF)
    pictures.banana_face(os.path.join(out, "BananaRound.png"), 0.135 / BANANA_HALF)
    pictures.blueberry_skin(os.path.join(out, "Blueberry.png"))
    pictures.sprinkle_palette(os.path.join(out, "Sprinkles.png"))
    pictures.sugar_dust(os.path.join(out, "SugarDust.png"))
    pictures.sugar_dust(os.path.join(out, "GoldDust.png"), (1.0, 0.8, 0.3))
    pictures.jar_contents(os.path.join(out, "GoldJar.png"), "gold", 4)
    pictures.jar_contents(os.path.join(out, "SugarJar.png"), "sugar", 1)
    pictures.jar_contents(os.path.join(out, "SprinkleJar.png"), "sprinkles", 2)
    pictures.jar_contents(os.path.join(out, "ChipJar.png"), "chips", 3)
    pictures.lid_holes(os.path.join(out, "SugarLid.png"), [(0.93, 6), (0.83, 12)], 0.035)
    pictures.lid_holes(os.path.join(out, "SprinkleLid.png"), [(0.9, 5), (0.78, 9)], 0.06)
    pictures.lid_holes(os.path.join(out, "ChipLid.png"), [(0.88, 4), (0.74, 7)], 0.085)
    pictures.bowl_glaze(os.path.join(out, "BowlRed.png"), "#D8343F", "#FFF4EE")
    pictures.bowl_glaze(os.path.join(out, "BowlBlue.png"), "#2F6FC0", "#F3F7FF")
    pictures.bowl_glaze(os.path.join(out, "BowlGreen.png"), "#3D9A5B", "#F2FAF3")
    pictures.projection(os.path.join(out, "Projection.png"))
    pictures.spot_marker(os.path.join(out, "SpotMarker.png"))


# ---------------------------------------------------------------------------------------------------
# Drop spots and topping paths.

# Height of the crepe's top over the plate's origin, where spots and paths lie.
CREPE_TOP = 0.54

SPOTS = {
    "ToppingSpotCenter": (0.0, 0.0),
    "ToppingSpotLeft": (-0.75, 0.25),
    "ToppingSpotRight": (0.75, 0.25),
    "ToppingSpotNear": (0.0, -0.75),
}


def write_spots():
    material("SpotMarker", "Sprite", color=[1, 1, 1, 0.9], texture="SpotMarker")
    for name, (x, z) in SPOTS.items():
        write_json("Templates/Toppings/" + name + ".json", node(
            name, components=[{"type": "ToppingSpot", "m_Spot": {"ref": "Spot"}, "m_Marker": {"ref": "Spot/Marker"}}],
            children=[node("Spot", pos=[x, CREPE_TOP, z], children=[
                node("Marker", pos=[0, 0.012, 0], rot=[90, 0, 0], components=prim("Quad", [0.5, 0.5, 1], "Toppings/SpotMarker"))])]))


def circle_path(radius, start_degrees=-90.0, turns=1.0, count=48):
    pts = []
    for i in range(count + 1):
        a = math.radians(start_degrees) + 2 * math.pi * turns * i / count
        pts.append([radius * math.cos(a), radius * math.sin(a)])
    return catmull_rom(pts, False)


def spiral_path():
    return catmull_rom(spiral_points(2.0, 0.15, 1.15, 20), False)


def wave_path():
    count = 36
    return catmull_rom([[-1.1 + 2.2 * i / count, 0.42 * math.sin(i / count * 3 * math.pi)] for i in range(count + 1)],
                       False)


def zigzag_path():
    corners = [[-0.95 + 1.9 * i / 5, 0.55 if i % 2 else -0.55] for i in range(6)]
    pts = [corners[0]]
    for i in range(1, 5):
        a, c, b = corners[i - 1], corners[i], corners[i + 1]
        pts.append([a[k] + (c[k] - a[k]) * 0.8 for k in range(2)])
        pts.append([c[k] + ((a[k] + b[k]) / 2 - c[k]) * 0.1 for k in range(2)])
        pts.append([c[k] + (b[k] - c[k]) * 0.2 for k in range(2)])
    pts.append(corners[-1])
    return catmull_rom(pts, False)


def cross_path():
    """Across the crepe from left to right, a little below its middle."""
    count = 12
    return catmull_rom([[-1.1 + 2.2 * i / count, -0.35 + 0.08 * math.sin(i / count * math.pi)] for i in range(count + 1)],
                       False)


PATHS = {
    "ToppingPathRing": (lambda: circle_path(0.42, turns=0.97), 1.1),
    "ToppingPathWideRing": (lambda: circle_path(1.08, turns=0.97, count=64), 1.5),
    "ToppingPathSpiral": (spiral_path, 1.6),
    "ToppingPathWave": (wave_path, 1.2),
    "ToppingPathZigZag": (zigzag_path, 1.3),
    "ToppingPathCross": (cross_path, 1.0),
}


def write_paths():
    for name, (make, speed) in PATHS.items():
        controls = make()
        points = [[round(p[0], 4), 0, round(p[1], 4)] for p in controls]
        write_json("Templates/Toppings/" + name + ".json", node(name, components=[{
            "type": "PathLine", "m_Speed": speed, "m_LinePanSpeed": -4, "m_Line": template("Templates/GuideLine"),
            "m_LineOffset": 0.075, "m_Path": {"m_Points": points, "m_IsClosed": False}}]))


# ---------------------------------------------------------------------------------------------------
# The recipe strip's entry.


def write_recipe_entry():
    def rect(size, pos=(0, 0), anchor=(0.5, 0.5)):
        return {"type": "RectTransform", "m_AnchorMin": list(anchor), "m_AnchorMax": list(anchor),
                "m_AnchoredPosition": list(pos), "m_SizeDelta": list(size), "m_Pivot": [0.5, 0.5]}

    def image(sprite, colour, raycast=False):
        data = {"type": "Image", "m_Color": colour, "m_RaycastTarget": raycast}
        if sprite:
            data["m_Sprite"] = asset(sprite)
        return data

    write_json("Templates/Toppings/ToppingRecipeView.json", node(
        "ToppingRecipeView", layer="UI",
        components=[rect([150, 150]),
                    {"type": "ToppingRecipeView", "m_ToppingIcon": {"ref": "Icon"}, "m_Checkmark": {"ref": "Checkmark"},
                     "m_Selection": {"ref": "Selection"}, "m_SelectionDuration": 0.45, "m_SelectionScale": 1.12,
                     "m_SelectionCurve": {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}, "m_ValidationDuration": 0.35,
                     "m_ValidationCurve": {"keys": [[0, 0, 0, 5], [0.6, 1.2, 0, 0], [1, 1, 0, 0]]}}],
        children=[
            node("Selection", layer="UI", components=[rect([160, 160]), image("Textures/UI/Ring", "#FF9A2E")]),
            node("Shadow", layer="UI", components=[rect([128, 128], (0, -6)), image("Textures/UI/Disc", [0, 0, 0, 0.22])]),
            node("Icon", layer="UI", components=[rect([128, 128]), image(None, "#FFFFFF")]),
            node("Checkmark", layer="UI", components=[rect([58, 58], (44, -44)), image("Textures/UI/Disc", "#3FBF5A")],
                 children=[node("Check", layer="UI", components=[rect([38, 38], (0, 1)), image("Textures/UI/Check", "#FFFFFF")])]),
        ]))


# ---------------------------------------------------------------------------------------------------
# The topping records.

RECORDS = {
    # name: (piece, dispenser, seconds between pieces on a line)
    "Strawberry": ("StrawberryPiece", "StrawberryBowl", 0.2),
    "Banana": ("BananaPiece", "BananaBowl", 0.22),
    "ChocolateChips": ("ChocolateChipsPiece", "ChipShaker", 0.1),
    "Sprinkles": ("SprinklesPiece", "SprinkleShaker", 0.09),
    "Sugar": ("SugarPiece", "SugarShaker", 0.06),
    "Blueberries": ("BlueberriesPiece", "BlueberryBowl", 0.3),
    "GoldFlakes": ("GoldFlakesPiece", "GoldShaker", 0.07),
}


def write_records():
    for name, (piece, dispenser, rate) in RECORDS.items():
        write_json("Resources/Toppings/" + name + ".json", {
            "m_ToppingIcon": asset("Textures/Toppings/" + name),
            "m_Topping": template("Templates/Toppings/" + piece),
            "m_ToppingEmitter": template("Templates/Toppings/" + dispenser),
            "m_PopRateRange": [rate, rate * 2],
        })


# ---------------------------------------------------------------------------------------------------
# A scene that shows every piece lying on a crepe, with the dispensers behind: crepe --scene ToppingsGallery


def write_gallery():
    objects = [
        node("Main Camera", pos=[0, 3.1, -2.9], rot=[44, 0, 0], components=[
            {"type": "Camera", "m_FieldOfView": 50, "m_NearClipPlane": 0.1, "m_FarClipPlane": 100,
             "m_BackgroundColor": "#F3E3C8"}]),
        node("Sun", pos=[0, 10, 0], rot=[60, 195, 0], components=[
            {"type": "Light", "m_Color": "#FFF6E8", "m_Intensity": 0.65, "m_AmbientColor": "#615C57"}]),
        node("Counter", pos=[0, -0.7, 0], components=prim("Box", [12, 1.2, 12], "Counter")),
        node("Plate", pos=[0, -0.05, 0], components=prim("Cylinder", [3.2, 0.1, 3.2], "Plate", 96)),
        node("Crepe", pos=[0, 0.025, 0], components=prim("Cylinder", [2.9, 0.05, 2.9], "Batter", 96)),
    ]
    rows = [("Strawberry", 0.32), ("Banana", 0.28), ("ChocolateChips", 0.16), ("Sprinkles", 0.2), ("Sugar", 0.3)]
    for r, (name, spacing) in enumerate(rows):
        z = 0.75 - r * 0.34
        for k in range(5):
            x = (k - 2) * spacing
            objects.append(node(name + "Decal" + str(k), pos=[x, 0.05 + 0.1, z], rot=[0, k * 67 % 360, 0],
                                children=[{"name": "Decal", "template": "Templates/Toppings/" + name + "Decal"}]))
    for k, (x, z) in enumerate(((-0.45, -0.95), (0.0, -0.85), (0.45, -0.95))):
        objects.append(node("Berries" + str(k), pos=[x, 0.05 + 0.09, z], rot=[0, k * 80, 0],
                            children=[{"name": "Piece", "template": "Templates/Toppings/BlueberriesPiece"}]))
    for k, name in enumerate(("SugarShaker", "SprinkleShaker", "ChipShaker", "StrawberryBowl", "BananaBowl",
                              "BlueberryBowl")):
        x, z = (k % 3 - 1) * 0.85, 2.45 - (k // 3) * 0.75
        objects.append(node(name, pos=[x, 0.3, z], children=[{"name": "Model", "template": "Templates/Toppings/" + name}]))
    write_json("Scenes/ToppingsGallery.json", {"objects": objects})


def main():
    write_gallery()
    write_pieces()
    write_dispensers()
    write_pictures()
    write_spots()
    write_paths()
    write_recipe_entry()
    write_records()
    print("wrote the toppings content under", ASSETS)


if __name__ == "__main__":
    main()
