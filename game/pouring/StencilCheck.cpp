// The pouring pictures against their stencils, registered with the full content check.
#include "game/pouring/StencilCheck.h"

#include "engine/assets/Blueprint.h"
#include "engine/assets/Content.h"
#include "engine/assets/ProblemList.h"
#include "engine/core/Layers.h"
#include "engine/physics/OutlineWallCollider.h"
#include "game/flow/LevelData.h"
#include "game/pouring/LevelPouringData.h"
#include "game/pouring/StencilModel.h"
#include "game/surface/Geometry.h"
#include "game/surface/Poly2Mesh.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace crepe {

namespace {

using Ring = std::vector<engine::Vector2>;

// Generated walls repeat the shapes' numbers; anything further apart was authored apart.
constexpr float c_PointTolerance = 1e-3f;
// How far inside an outline its sample point lies: well below any feature a stencil can have.
constexpr float c_InsideNudge = 1e-3f;

// Three significant digits keep messages short: 0.012345 becomes "0.0123".
std::string Number(float _Value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.3g", static_cast<double>(_Value));
    return text;
}

// Empty when the rings are the same points in the same order, else what differs.
std::string Difference(const Ring& _Expected, const Ring& _Found) {
    // Comparing the sizes first also keeps the index into _Found in range in the loop below.
    if (_Expected.size() != _Found.size()) {
        return "it has " + std::to_string(_Found.size()) + " points, the outline " +
               std::to_string(_Expected.size());
    }
    // Points are compared index by index, so the same outline started at another corner or run the
    // other way round counts as different.
    for (std::size_t i = 0; i < _Expected.size(); ++i) {
        const float distance = glm::distance(_Expected[i], _Found[i]);
        // Written as a negated test so that a NaN distance, for which every comparison is false,
        // is reported as a difference.
        if (!(distance <= c_PointTolerance)) {
            return "its point " + std::to_string(i) + " lies " + Number(distance) + " away";
        }
    }
    return {};
}

// Uses the same strict match as Difference: start point and direction must agree, not just the
// figure drawn.
bool ContainsRing(const std::vector<Ring>& _Rings, const Ring& _Ring) {
    for (const Ring& ring : _Rings) {
        if (Difference(_Ring, ring).empty()) {
            return true;
        }
    }
    return false;
}

// A point just inside the ring, beside the middle of its longest edge.
engine::Vector2 InsidePoint(const Ring& _Ring) {
    float area = 0.0f;
    std::size_t longest = 0;
    // Starts below zero so that even an edge of length 0 is accepted as the first candidate.
    float longestLength = -1.0f;
    for (std::size_t i = 0; i < _Ring.size(); ++i) {
        const engine::Vector2& a = _Ring[i];
        const engine::Vector2& b = _Ring[(i + 1) % _Ring.size()];
        // Adds up twice the signed area; only the sign is used. For the square (0,0), (1,0),
        // (1,1), (0,1) the terms are 0, 1, 1 and 0, so the sum is 2 and the ring runs
        // counter-clockwise.
        area += a.x * b.y - b.x * a.y;
        if (const float length = glm::distance(a, b); length > longestLength) {
            longestLength = length;
            longest = i;
        }
    }
    const engine::Vector2 a = _Ring[longest];
    const engine::Vector2 b = _Ring[(longest + 1) % _Ring.size()];
    // If all points coincide there is no direction to normalise; a fixed one avoids dividing by
    // zero.
    const engine::Vector2 edge = longestLength > 0.0f ? (b - a) / longestLength : engine::Vector2(1.0f, 0.0f);
    // Counter-clockwise rings have their inside on the left of each edge.
    const engine::Vector2 left(-edge.y, edge.x);
    // For the counter-clockwise unit square the first longest edge is the bottom one, which gives
    // (0.5, 0.001). A clockwise ring has its inside on the right, hence the negative step.
    return (a + b) * 0.5f + left * (area >= 0.0f ? c_InsideNudge : -c_InsideNudge);
}

// True where the shape has batter. A point in one of its holes does not count, which is what lets
// another shape lie there.
bool Fills(const LevelPouringData::PouringShape& _Shape, const engine::Vector2& _P) {
    return _Shape.IsInside(_P) && !_Shape.IsInsideAnyHole(_P);
}

// Tries each edge of one ring against each of the other, including the closing edge from the last
// point to the first. A ring lying wholly inside the other crosses nothing, so callers must test
// containment separately.
bool EdgesCross(const Ring& _A, const Ring& _B) {
    for (std::size_t i = 0; i < _A.size(); ++i) {
        for (std::size_t j = 0; j < _B.size(); ++j) {
            if (Geometry::SegmentIntersects(_A[i], _A[(i + 1) % _A.size()], _B[j], _B[(j + 1) % _B.size()],
                                            false)) {
                return true;
            }
        }
    }
    return false;
}

// The distance from the origin to the farthest corner. Corners are enough, since no point on a
// straight edge is farther away than both of its ends.
float Reach(const Ring& _Ring) {
    float reach = 0.0f;
    for (const engine::Vector2& p : _Ring) {
        reach = std::max(reach, glm::length(p));
    }
    return reach;
}

// Builds a template's objects without waking them, for reading their authored fields; null when the
// template cannot be built (its own problem is noted by the template check).
engine::GameObject* Build(const engine::TemplateRef<engine::GameObject>& _Template,
                          engine::BlueprintBuild& _Build) {
    if (!_Template.IsValid()) {
        return nullptr;
    }
    engine::GameObject* root = nullptr;
    engine::ProblemList::Guard([&] {
        root = _Build.BuildTemplate(*_Template.GetBlueprint());
        _Build.Finish();
    });
    return root;
}

// Puts the level's file and the field in front of each problem. It keeps only a reference to the
// list, so the list must outlive it.
class LevelReport {
public:
    LevelReport(std::string _File, engine::ProblemList& _Problems)
        : m_File(std::move(_File)), m_Problems(_Problems) {}
    void Add(const std::string& _Field, const std::string& _Problem) const {
        m_Problems.Add(m_File + ": " + _Field + ": " + _Problem);
    }

private:
    std::string m_File;
    engine::ProblemList& m_Problems;
};

void CheckWall(const engine::TemplateRef<engine::GameObject>& _Wall, const Ring& _Outline,
               const std::string& _What, const std::string& _Field, const LevelReport& _Report) {
    // Belongs to this function rather than to Build, so that it lives as long as root is being
    // read.
    engine::BlueprintBuild build;
    engine::GameObject* root = Build(_Wall, build);
    if (root == nullptr) {
        return;
    }
    // The collider is looked for on the root alone; one on a child object does not count.
    const auto* wall = root->GetComponent<engine::OutlineWallCollider>();
    if (wall == nullptr) {
        _Report.Add(_Field, _Wall.GetPath() + " has no OutlineWallCollider on its root");
        return;
    }
    if (const std::string difference = Difference(_Outline, wall->GetPoints()); !difference.empty()) {
        _Report.Add(_Field, "the wall " + _Wall.GetPath() + " does not follow " + _What + ": " + difference);
    }
    // Checked even when the outline differs, so one wall can be reported for both its shape and
    // its layer.
    if (root->GetLayer() != engine::Layers::NameToLayer("PouringObstacle")) {
        _Report.Add(_Field,
                    "the wall " + _Wall.GetPath() +
                        " is not on the layer \"PouringObstacle\", so the batter would run through it");
    }
}

// Needs m_PouringData to be set; CheckLevel skips variants without it. The rings are compared in
// both directions: first each shape against the stencil's rims and cut-outs, then each cut-out
// against the shapes.
void CheckBorders(const LevelData::Variant& _Variant, const std::string& _Field, const LevelReport& _Report) {
    const auto& shapes = _Variant.m_PouringData->m_PouringShapes;
    if (!_Variant.m_Borders.IsValid()) {
        _Report.Add(_Field, "a NORMAL level needs its stencil, but none is given");
        return;
    }
    engine::BlueprintBuild build;
    engine::GameObject* root = Build(_Variant.m_Borders, build);
    if (root == nullptr) {
        return;
    }
    const auto* model = root->GetComponent<StencilModel>();
    if (model == nullptr) {
        _Report.Add(_Field, _Variant.m_Borders.GetPath() + " has no StencilModel on its root");
        return;
    }
    const std::string stencil = "the stencil " + _Variant.m_Borders.GetPath();
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        const auto& shape = shapes[s];
        // Rims are wanted along the outer outline and along each hole, whether or not the shape is
        // nested.
        if (!ContainsRing(model->GetOutlines(), shape.m_Shape)) {
            _Report.Add(_Field, stencil + " has no rim along shape " + std::to_string(s));
        }
        for (std::size_t h = 0; h < shape.m_Holes.size(); ++h) {
            if (!ContainsRing(model->GetOutlines(), shape.m_Holes[h].m_Shape)) {
                _Report.Add(_Field, stencil + " has no rim along hole " + std::to_string(h) + " of shape " +
                                        std::to_string(s));
            }
        }
        // A shape lying in another's hole is poured on the pan through that shape's cut-out; every other
        // shape needs its own cut-out in the plate.
        const engine::Vector2 inside = InsidePoint(shape.m_Shape);
        bool nested = false;
        for (std::size_t o = 0; o < shapes.size() && !nested; ++o) {
            // Uses IsInside and not Fills: a nested shape lies in the other's hole, where Fills
            // would say no. One sample point is enough as long as the outlines do not cross, which
            // CheckShapes reports separately.
            nested = o != s && shapes[o].IsInside(inside);
        }
        const bool cut = ContainsRing(model->GetPlateHoles(), shape.m_Shape);
        // Of the four combinations two are right: a nested shape without a cut-out and a
        // free-standing shape with one. The two branches report the others.
        if (!nested && !cut) {
            _Report.Add(_Field, stencil + " has no cut-out for shape " + std::to_string(s));
        } else if (nested && cut) {
            _Report.Add(_Field, stencil + " cuts the plate along shape " + std::to_string(s) +
                                    ", which lies inside another shape");
        }
    }
    // The loop above finds cut-outs that are missing; this one finds those that belong to no
    // shape.
    for (std::size_t p = 0; p < model->GetPlateHoles().size(); ++p) {
        const Ring& hole = model->GetPlateHoles()[p];
        bool isShape = false;
        for (const auto& shape : shapes) {
            isShape = isShape || Difference(shape.m_Shape, hole).empty();
        }
        if (!isShape) {
            _Report.Add(_Field, stencil + " has a cut-out that is no shape's outline (plate hole " +
                                    std::to_string(p) + ")");
        }
        // The usable plate ends where its rim begins. With a radius of 5 and a rim of 0.5 the edge
        // is at 4.5, and a hole that just touches 4.5 is already reported.
        const float edge = model->GetPlateRadius() - model->GetRimWidth();
        // A plate radius of 0 or less gives no edge to compare with, so the test is left out.
        if (model->GetPlateRadius() > 0.0f && Reach(hole) >= edge) {
            _Report.Add(_Field, stencil + ": plate hole " + std::to_string(p) + " reaches " +
                                    Number(Reach(hole)) + " from the centre, past the plate's edge at " +
                                    Number(edge));
        }
    }
}

} // namespace

void StencilCheck::CheckShapes(const LevelPouringData& _Data, const std::string& _File,
                               engine::ProblemList& _Problems) {
    const auto& shapes = _Data.m_PouringShapes;
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        const std::string where = _File + ": m_PouringShapes[" + std::to_string(s) + "]: ";
        std::vector<Ring> holes;
        for (const auto& hole : shapes[s].m_Holes) {
            holes.push_back(hole.m_Shape);
        }
        // The outline is tested together with its holes, because the batter mesh is built from
        // both.
        const auto status = Poly2Mesh::CheckOutline(shapes[s].m_Shape, holes);
        if (status != engine::Triangulation::Status::Ok) {
            _Problems.Add(where + "the batter cannot take this shape: " +
                          std::string(engine::Triangulation::Describe(status)));
            // Without a usable outline the overlap tests for this shape would mean little, so it
            // gets only this one message.
            continue;
        }
        // Looking only at earlier shapes meets each pair once: shape 2 is compared with 0 and 1,
        // and the pair is reported under 2.
        for (std::size_t o = 0; o < s; ++o) {
            // Crossing outlines are caught by the first test, and a shape lying wholly in
            // another's batter by the two Fills tests, one for each way round. A shape inside a
            // hole passes all three: nothing crosses, its sample point is in the hole, and the
            // outer shape's sample point is outside it.
            const bool overlap = EdgesCross(shapes[s].m_Shape, shapes[o].m_Shape) ||
                                 Fills(shapes[o], InsidePoint(shapes[s].m_Shape)) ||
                                 Fills(shapes[s], InsidePoint(shapes[o].m_Shape));
            if (overlap) {
                _Problems.Add(where + "overlaps shape " + std::to_string(o) +
                              " (a shape may only lie inside another's hole)");
            }
        }
    }
}

void StencilCheck::CheckLevel(const LevelData& _Level, const std::string& _File,
                              engine::ProblemList& _Problems) {
    if (_Level.m_PouringType != LevelData::PouringType::NORMAL) {
        return; // no stencil: the crepe is drawn round
    }
    const LevelReport report(_File, _Problems);
    for (std::size_t v = 0; v < _Level.m_Variants.size(); ++v) {
        const LevelData::Variant& variant = _Level.m_Variants[v];
        if (!variant.m_PouringData) {
            continue; // the record's own check names it
        }
        const std::string field = "m_Variants[" + std::to_string(v) + "]";
        // This path only names the picture in messages; the shapes come from the data already
        // loaded.
        const std::string picture = "PouringShapes/" + variant.m_PouringData->GetName() + ".json";
        // Problems of the shapes are listed under the picture's file, while those of the stencil
        // and the walls are listed under the level's file through report.
        CheckShapes(*variant.m_PouringData, picture, _Problems);
        CheckBorders(variant, field + ".m_Borders", report);
        const auto& shapes = variant.m_PouringData->m_PouringShapes;
        // Shapes and colliders are paired by index below, so unequal counts would pair wrong
        // entries or read past the end.
        if (variant.m_StencilColliders.size() != shapes.size()) {
            continue; // the record's own check names it
        }
        for (std::size_t s = 0; s < shapes.size(); ++s) {
            const LevelData::StencilCollider& stencil = variant.m_StencilColliders[s];
            const std::string at = field + ".m_StencilColliders[" + std::to_string(s) + "]";
            const std::string shape = "shape " + std::to_string(s) + " of " + picture;
            CheckWall(stencil.m_ShapeCollider, shapes[s].m_Shape, shape, at + ".m_ShapeCollider", report);
            const auto& holes = shapes[s].m_Holes;
            // Stops at the shorter of the two lists, so a missing or surplus hole collider is
            // never indexed.
            for (std::size_t h = 0; h < holes.size() && h < stencil.m_HoleColliders.size(); ++h) {
                CheckWall(stencil.m_HoleColliders[h], holes[h].m_Shape,
                          "hole " + std::to_string(h) + " of " + shape,
                          at + ".m_HoleColliders[" + std::to_string(h) + "]", report);
            }
        }
    }
}

// CheckLevel is handed over as the callback, so it has to keep the signature that CheckEveryRecord
// expects.
void StencilCheck::Run(engine::ProblemList& _Problems) {
    LevelData::CheckEveryRecord(_Problems, &CheckLevel);
}

namespace {
// The constant exists for its initialiser: setting it up runs the lambda, which registers the
// check without any other code calling it.
const bool s_CheckRegistered = [] {
    engine::Content::RegisterCheck("Stencils", &StencilCheck::Run);
    return true;
}();
} // namespace

} // namespace crepe
