#!/usr/bin/env python3
"""Writes the templates of the creams step's models, built from the engine's primitive meshes:
the piping bags (assets/Templates/PipingBag*.json) with their squeeze animation
(assets/Animations/PipingBag), the obstacles (LadybugObstacle, SpatulaObstacle) and the cream dollop
(CreamDollop). Run it again only to change a model:

    python3 tools/make_garnish_models.py
"""
import math
import os

import content_json

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
OUT = os.path.join(ASSETS, "Templates")


def prim(shape, size, material, segments=None, top=None):
    mesh = {"type": "PrimitiveMesh", "m_Shape": shape, "m_Size": [round(v, 4) for v in size]}
    if segments:
        mesh["m_Segments"] = segments
    if top is not None:
        mesh["m_TopScale"] = top
    return [mesh, {"type": "MeshFilter"},
            {"type": "MeshRenderer", "m_SharedMaterial": {"asset": "Materials/" + material}}]


node = content_json.node


def write(name, template, folder=OUT):
    content_json.write(os.path.join(folder, name + ".json"), template)


def piping_bag(name, nozzle_segments, nozzle_top):
    """A bag whose pivot is where the cream leaves it: the tip sits a tube's radius above the pivot.
    The lower body shows the cream inside (the emitter tints it); the gathered top stays plastic."""
    s = 0.75  # overall size
    nozzle = 0.12 * s * 1.4
    body_h = 0.62 * s
    body_w = 0.44 * s
    tip = 0.08
    return node(name, components=[
        {"type": "Animator", "m_Controller": {"asset": "Animations/PipingBag/PipingBagController"}},
        {"type": "CreamEmitter", "m_Animator": {"ref": "."}, "m_Renderer": {"ref": "Body/Fill"},
         "m_EmissiveFactor": 0.12, "m_CheckRadius": 0.1}],
        children=[
            node("Nozzle", pos=[0, tip + nozzle / 2, 0], rot=[180, 0, 0],
                 components=prim("Cone", [nozzle, nozzle, nozzle], "Steel", nozzle_segments, nozzle_top)),
            node("Coupler", pos=[0, tip + nozzle + 0.012, 0],
                 components=prim("Cylinder", [nozzle * 1.15, 0.03, nozzle * 1.15], "PipingBag", 24)),
            node("Body", pos=[0, tip + nozzle + 0.02, 0], children=[
                node("Fill", pos=[0, body_h / 2, 0], rot=[180, 0, 0],
                     components=prim("Cone", [body_w, body_h, body_w], "PipingBag", 32, 0.28)),
                node("Shoulder", pos=[0, body_h + 0.09 * s, 0],
                     components=prim("Cone", [body_w, 0.18 * s, body_w], "PipingBag", 32, 0.3)),
                node("Twist", pos=[0, body_h + 0.21 * s, 0],
                     components=prim("Cylinder", [body_w * 0.26, 0.08 * s, body_w * 0.26], "PipingBag", 16)),
                node("Knot", pos=[0, body_h + 0.27 * s, 0],
                     components=prim("Sphere", [body_w * 0.36, 0.09 * s, body_w * 0.36], "PipingBag", 16)),
            ])])


def fill_cream():
    """The squeeze, scrubbed by how much of the line is piped: the bag empties (narrower, shorter)
    while its top is twisted further."""
    def line(a, b):
        slope = round(b - a, 4)
        return {"keys": [[0, a, slope, slope], [1, b, slope, slope]]}

    clip = {"m_Length": 1, "m_Loop": False, "m_Channels": [
        {"m_Path": "Body", "m_Property": "Scale", "m_X": line(1, 0.74), "m_Y": line(1, 0.66), "m_Z": line(1, 0.74)},
        {"m_Path": "Body/Twist", "m_Property": "Rotation", "m_Y": line(0, 160)},
        {"m_Path": "Body/Knot", "m_Property": "Rotation", "m_Y": line(0, 240)},
    ]}
    controller = {"m_Layers": [{"m_Name": "Base", "m_DefaultState": "FillCream", "m_States": [
        {"m_Name": "FillCream", "m_Clip": {"asset": "Animations/PipingBag/FillCream"}, "m_Speed": 1}]}]}
    return clip, controller


def ladybug():
    """A friendly ladybug; the obstacle tints its shell."""
    rx, ry, rz, cy = 0.15, 0.1, 0.17, 0.05
    spots = []
    for i, (x, z, size) in enumerate([(0.0, 0.1, 0.06), (-0.075, 0.03, 0.06), (0.075, 0.03, 0.06),
                                      (-0.065, -0.075, 0.055), (0.065, -0.075, 0.055)]):
        k = max(1 - (x / rx) ** 2 - (z / rz) ** 2, 0.0)
        y = cy + ry * math.sqrt(k)
        nx, ny, nz = x / rx ** 2, (y - cy) / ry ** 2, z / rz ** 2
        # Each spot leans with the shell under it.
        spots.append(node("Spot%d" % i, pos=[x, y - 0.004, z],
                          rot=[math.degrees(math.atan2(nz, ny)), 0, -math.degrees(math.atan2(nx, ny))],
                          components=prim("Sphere", [size, 0.018, size], "GlossyBlack", 16)))

    def eye(name, x):
        return node(name, pos=[x, 0.085, 0.215], components=prim("Sphere", [0.06, 0.06, 0.04], "EyeWhite", 16),
                    children=[node("Pupil", pos=[0, 0.006, 0.018],
                                   components=prim("Sphere", [0.028, 0.03, 0.012], "GlossyBlack", 12))])

    def antenna(name, x, lean):
        return node(name, pos=[x, 0.14, 0.22], rot=[35, 0, lean],
                    components=prim("Cylinder", [0.01, 0.09, 0.01], "GlossyBlack", 8),
                    children=[node("Tip", pos=[0, 0.05, 0],
                                   components=prim("Sphere", [0.025, 0.025, 0.025], "GlossyBlack", 10))])

    return node("LadybugObstacle", layer="PathObstacle", components=[
        {"type": "SphereCollider", "m_Radius": 0.17, "m_Center": [0, 0.06, 0]},
        {"type": "Obstacle", "m_Collider": {"ref": "."}, "m_Renderer": {"ref": "Shell"}}],
        children=[
            node("Shell", pos=[0, cy, 0], components=prim("Sphere", [2 * rx, 2 * ry, 2 * rz], "LadybugShell", 32)),
            node("Seam", pos=[0, cy + ry - 0.012, -0.02], components=prim("Box", [0.008, 0.03, 0.26], "GlossyBlack")),
            node("Head", pos=[0, cy, 0.165], components=prim("Sphere", [0.17, 0.13, 0.13], "GlossyBlack", 24)),
            eye("EyeL", -0.045), eye("EyeR", 0.045),
            antenna("AntennaL", -0.04, 25), antenna("AntennaR", 0.04, -25),
        ] + spots)


def spatula():
    """A silicone spatula sliding flat over the crepe; the obstacle tints its blade."""
    return node("SpatulaObstacle", layer="PathObstacle", rot=[0, 35, 0], components=[
        {"type": "BoxCollider", "m_Size": [0.3, 0.08, 0.36], "m_Center": [0, 0.03, 0]},
        {"type": "Obstacle", "m_Collider": {"ref": "."}, "m_Renderer": {"ref": "Blade"}}],
        children=[
            node("Blade", pos=[0, 0.02, 0], components=prim("Box", [0.28, 0.03, 0.34], "SiliconeRed")),
            node("Edge", pos=[0, 0.02, -0.17], rot=[0, 0, 90],
                 components=prim("Cylinder", [0.03, 0.28, 0.03], "SiliconeRed", 12)),
            node("Neck", pos=[0, 0.04, 0.21], rot=[80, 0, 0],
                 components=prim("Cylinder", [0.07, 0.1, 0.04], "SiliconeRed", 16)),
            node("Handle", pos=[0, 0.07, 0.45], rot=[80, 0, 0],
                 components=prim("Cylinder", [0.065, 0.42, 0.065], "Wood", 16),
                 children=[node("End", pos=[0, 0.21, 0], components=prim("Sphere", [0.065, 0.04, 0.065], "Wood", 16))]),
        ])


def dollop():
    """A soft-serve swirl of whipped cream that the dollop block grows."""
    return node("CreamDollop", components=[{
        "type": "CreamObject", "m_ScaleDuration": 0.8, "m_MaxEmitterHeight": 0.35,
        "m_ScaleCurve": {"keys": [[0, 0, 2, 2], [1, 1, 0, 0]]},
        "m_CreamTr": {"ref": "Swirl"}, "m_CreamRenderer": {"ref": "Swirl"}}],
        children=[node("Swirl", components=[
            {"type": "MeshFilter"},
            {"type": "MeshRenderer", "m_SharedMaterial": {"asset": "Materials/CreamWhipped"}},
            {"type": "Cream", "m_MeshFilter": {"ref": "Swirl"}, "m_MeshRenderer": {"ref": "Swirl"}},
            {"type": "CreamSwirl", "m_CreamData": {"asset": "Resources/Creams/Whipped"}, "m_Turns": 2.3,
             "m_BaseRadius": 0.22, "m_Height": 0.3}])])


def main():
    clip, controller = fill_cream()
    animations = os.path.join(ASSETS, "Animations", "PipingBag")
    write("FillCream", clip, animations)
    write("PipingBagController", controller, animations)
    write("PipingBagStar", piping_bag("PipingBagStar", 8, 0.4))
    write("PipingBagRound", piping_bag("PipingBagRound", 24, 0.3))
    write("LadybugObstacle", ladybug())
    write("SpatulaObstacle", spatula())
    write("CreamDollop", dollop())


if __name__ == "__main__":
    main()
