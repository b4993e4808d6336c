// The authored fields of a level record and of its parts.
#include "game/flow/LevelData.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ProblemList.h"
#include "engine/assets/Reflection.h"
#include "engine/physics/OutlineWallCollider.h"
#include "game/surface/Poly2Mesh.h"

#include <optional>
#include <string>

namespace crepe {

namespace {
// Joins a number with the fitting noun for the messages below: 1 gives "1 hole", while 0 and 3
// give "0 holes" and "3 holes".
std::string Count(std::size_t _Count, const char* _Singular, const char* _Plural) {
    return std::to_string(_Count) + " " + (_Count == 1 ? _Singular : _Plural);
}

// The ring a wall template stands on, in the space the pouring step places it in (the template's own
// position and rotation are reset there): its collider's points offset by the centre, repeats dropped
// as the wall drops them. Nothing for a wall that is not an outline (no OutlineWallCollider on its
// root): there is no ring to check. _Context names the template field.
std::optional<std::vector<engine::Vector2>> WallRing(const engine::TemplateRef<engine::GameObject>& _Wall,
                                                     engine::ReadContext& _Context) {
    // Has to come before GetBlueprint, which is called on the reference without another test. It
    // also means that an empty hole entry is reported here, under the field the caller has put in
    // scope.
    if (!_Wall.IsValid()) {
        _Context.Fail("required, but not given");
    }
    std::optional<std::vector<engine::Vector2>> ring;
    engine::InspectBlueprint(_Wall.GetBlueprint(), [&](const engine::GameObject& _Root) {
        const auto* collider = _Root.GetComponent<engine::OutlineWallCollider>();
        if (collider == nullptr) {
            return;
        }
        // Engages the optional before any point is read, so a collider without points yields an
        // empty ring, which callers can tell from the nullopt of a wall with no collider.
        ring.emplace();
        // The ring lies in the ground plane: the centre's x and z become the 2D x and y, and its
        // height is ignored.
        const engine::Vector2 centre(collider->GetCenter().x, collider->GetCenter().z);
        const engine::Vector3 scale = _Root.GetTransform()->GetLocalScale();
        for (const engine::Vector2& point : collider->GetPoints()) {
            // The offset is added before scaling, so the root's scale stretches the centre as
            // well. With centre (1, 0), point (2, 3) and scale x 2, z 1, the placed point is (6,
            // 3).
            const engine::Vector2 placed = (centre + point) * engine::Vector2(scale.x, scale.z);
            // Exact comparison with the last kept point drops only neighbouring repeats: A, A, B,
            // A becomes A, B, A.
            if (ring->empty() || placed != ring->back()) {
                ring->push_back(placed);
            }
        }
        // Opens a ring that was authored closed: A, B, C, A becomes A, B, C. The size test keeps a
        // single point from matching itself and being removed. One pop is enough, because the
        // point before the last already differs from it.
        if (ring->size() > 1 && ring->front() == ring->back()) {
            ring->pop_back();
        }
    });
    return ring;
}

// A shape's walls stop the batter only when the hole walls stand strictly inside the shape's wall.
void CheckStencilWalls(const LevelData::StencilCollider& _Walls, engine::ReadContext& _Context) {
    // Collects the ring of the shape's wall and of each hole wall, then hands them to
    // Poly2Mesh::ValidateOutline. One wall without an outline is enough to skip that comparison,
    // but a missing template is still reported for each wall.
    std::optional<std::vector<engine::Vector2>> outline;
    {
        // The inner block ends this scope before the holes are read; otherwise their problems
        // would be reported beneath m_ShapeCollider.
        engine::ReadScope scope(_Context, "m_ShapeCollider");
        outline = WallRing(_Walls.m_ShapeCollider, _Context);
    }
    std::vector<std::vector<engine::Vector2>> holes;
    bool allOutlines = outline.has_value();
    for (std::size_t h = 0; h < _Walls.m_HoleColliders.size(); ++h) {
        engine::ReadScope scope(_Context, "m_HoleColliders[" + std::to_string(h) + "]");
        // Runs even when allOutlines is already false, because WallRing is also what reports an
        // empty template reference.
        std::optional<std::vector<engine::Vector2>> hole = WallRing(_Walls.m_HoleColliders[h], _Context);
        allOutlines = allOutlines && hole.has_value();
        // An empty ring stands in for a wall that is not an outline, keeping holes in step with
        // m_HoleColliders. It is never compared, since allOutlines is false by then.
        holes.push_back(hole.value_or(std::vector<engine::Vector2>{}));
    }
    if (allOutlines) {
        Poly2Mesh::ValidateOutline(*outline, holes, _Context, "m_ShapeCollider", "m_HoleColliders");
    }
}
} // namespace

// A check such as Required belongs to the field named just before it, so inserting a field between
// the two moves the check. Here only the shape's wall is required; a shape without holes has no
// hole walls.
void LevelData::StencilCollider::Reflect(engine::FieldTable<StencilCollider>& _Table) {
    _Table.Field("m_ShapeCollider", &StencilCollider::m_ShapeCollider)
        .Required()
        .Field("m_HoleColliders", &StencilCollider::m_HoleColliders);
}

// Only m_CreamData is required whatever the type. Whether m_CreamLine or m_CreamObject is needed
// depends on m_CreamType, which a check on a single field cannot express, so Validate decides it.
void LevelData::CreamBlock::Reflect(engine::FieldTable<CreamBlock>& _Table) {
    _Table.Field("m_CreamType", &CreamBlock::m_CreamType)
        .Field("m_CreamData", &CreamBlock::m_CreamData)
        .Required()
        .Field("m_CreamLine", &CreamBlock::m_CreamLine)
        .Field("m_CreamObject", &CreamBlock::m_CreamObject)
        .Field("m_OverrideColors", &CreamBlock::m_OverrideColors)
        .Field("m_Albedo", &CreamBlock::m_Albedo)
        .Field("m_Emissive", &CreamBlock::m_Emissive)
        .Field("m_Obstacles", &CreamBlock::m_Obstacles);
}

void LevelData::ToppingBlock::Reflect(engine::FieldTable<ToppingBlock>& _Table) {
    _Table.Field("m_ToppingType", &ToppingBlock::m_ToppingType)
        .Field("m_ToppingData", &ToppingBlock::m_ToppingData)
        .Required()
        .Field("m_ToppingLine", &ToppingBlock::m_ToppingLine)
        .Field("m_ToppingSpot", &ToppingBlock::m_ToppingSpot)
        .Field("m_Obstacles", &ToppingBlock::m_Obstacles);
}

// Ties the optional references to m_ToppingType: LINE needs m_ToppingLine and OBJECT_DROP needs
// m_ToppingSpot. A reference that the chosen type does not need may be given or absent without
// complaint.
void LevelData::ToppingBlock::Validate(engine::ReadContext& _Context) const {
    // The scope has to be alive while Fail runs, so that the problem is reported against the field
    // and not the whole block.
    const auto fail = [&_Context](const char* _Field, const char* _Message) {
        engine::ReadScope scope(_Context, _Field);
        _Context.Fail(_Message);
    };
    if (m_ToppingType == ToppingType::LINE && !m_ToppingLine.IsValid()) {
        fail("m_ToppingLine", "a LINE topping block needs the path to follow");
    }
    if (m_ToppingType == ToppingType::OBJECT_DROP && !m_ToppingSpot.IsValid()) {
        fail("m_ToppingSpot", "an OBJECT_DROP topping block needs the spot to drop onto");
    }
}

// m_PouringData is not marked as required because the need for it depends on the level's
// m_PouringType, which a variant cannot see; LevelData::Validate checks it. At least one colour is
// needed in each variant.
void LevelData::Variant::Reflect(engine::FieldTable<Variant>& _Table) {
    _Table.Field("m_ChoiceIcon", &Variant::m_ChoiceIcon)
        .Field("m_PouringIcon", &Variant::m_PouringIcon)
        .Field("m_Colors", &Variant::m_Colors)
        .NonEmpty()
        .Field("m_DotLineColor", &Variant::m_DotLineColor)
        .Field("m_GlitterColor", &Variant::m_GlitterColor)
        .Field("m_PouringData", &Variant::m_PouringData)
        .Field("m_Borders", &Variant::m_Borders)
        .Field("m_StencilColliders", &Variant::m_StencilColliders)
        .Field("m_Foldings", &Variant::m_Foldings)
        .Field("m_CreamBlocks", &Variant::m_CreamBlocks)
        .Field("m_ToppingBlocks", &Variant::m_ToppingBlocks);
}

void LevelData::Reflect(engine::FieldTable<LevelData>& _Table) {
    _Table.Field("m_Active", &LevelData::m_Active)
        .Field("m_Order", &LevelData::m_Order)
        .Field("m_CrepeName", &LevelData::m_CrepeName)
        .Field("m_Cost", &LevelData::m_Cost)
        .AtLeast(0)
        .Field("m_PouringType", &LevelData::m_PouringType)
        .Field("m_CookingStyle", &LevelData::m_CookingStyle)
        .Field("m_Variants", &LevelData::m_Variants)
        .NonEmpty();
}

// Same pattern as for toppings: the type selects which reference must be present, and the other
// one is not looked at.
void LevelData::CreamBlock::Validate(engine::ReadContext& _Context) const {
    if (m_CreamType == CreamType::LINE && !m_CreamLine.IsValid()) {
        engine::ReadScope scope(_Context, "m_CreamLine");
        _Context.Fail("a LINE stroke needs its guide path");
    }
    if (m_CreamType == CreamType::OBJECT_SCALE && !m_CreamObject.IsValid()) {
        engine::ReadScope scope(_Context, "m_CreamObject");
        _Context.Fail("an OBJECT_SCALE stroke needs its cream object");
    }
}

// Walks the variants and checks what ties their lists to each other and to the level's pouring
// type. Colour indices are checked for both pouring types, stencil walls for NORMAL only.
void LevelData::Validate(engine::ReadContext& _Context) const {
    for (std::size_t v = 0; v < m_Variants.size(); ++v) {
        const Variant& variant = m_Variants[v];
        engine::ReadScope variantScope(_Context, "m_Variants");
        // Together with the scope above, this places a problem at an entry such as m_Variants [1];
        // the scopes opened further down add the field inside that variant.
        engine::ReadScope indexScope(_Context, "[" + std::to_string(v) + "]");
        if (!variant.m_PouringData) {
            if (m_PouringType == PouringType::NORMAL) {
                engine::ReadScope scope(_Context, "m_PouringData");
                _Context.Fail("required for a NORMAL level, but not given");
            }
            // A FAST variant may lack pouring data. It has to be skipped here, because the shapes
            // are read through that pointer next.
            continue;
        }
        const auto& shapes = variant.m_PouringData->m_PouringShapes;
        for (std::size_t s = 0; s < shapes.size(); ++s) {
            // Indices count from zero, so with 3 colours index 2 passes and index 3 fails. The
            // size is cast to int to keep the comparison signed.
            if (shapes[s].m_ColorIndex >= static_cast<int>(variant.m_Colors.size())) {
                engine::ReadScope scope(_Context, "m_PouringData");
                _Context.Fail("shape " + std::to_string(s) + " takes colour " +
                              std::to_string(shapes[s].m_ColorIndex) + ", but the variant has " +
                              Count(variant.m_Colors.size(), "colour", "colours"));
            }
        }
        if (m_PouringType != PouringType::NORMAL) {
            continue; // the fast pouring step places no walls
        }
        engine::ReadScope collidersScope(_Context, "m_StencilColliders");
        // The loop below indexes m_StencilColliders by shape number, so the counts must be settled
        // first; it relies on Fail not returning when they differ.
        if (variant.m_StencilColliders.size() != shapes.size()) {
            _Context.Fail(
                "one entry per pouring shape is needed: " + Count(shapes.size(), "shape", "shapes") +
                ", found " + Count(variant.m_StencilColliders.size(), "entry", "entries"));
        }
        for (std::size_t s = 0; s < shapes.size(); ++s) {
            const std::size_t holes = shapes[s].m_Holes.size();
            const std::size_t walls = variant.m_StencilColliders[s].m_HoleColliders.size();
            // Compares the counts before any wall is inspected: a shape with 2 holes and 1 hole
            // wall is reported as "2 holes, found 1 entry".
            if (walls != holes) {
                engine::ReadScope scope(_Context, "[" + std::to_string(s) + "].m_HoleColliders");
                _Context.Fail("one wall per hole of shape " + std::to_string(s) + " is needed: " +
                              Count(holes, "hole", "holes") + ", found " + Count(walls, "entry", "entries"));
            }
            // Opened only after the count check, whose own scope already carries the index;
            // CheckStencilWalls adds the field name beneath this one.
            engine::ReadScope scope(_Context, "[" + std::to_string(s) + "]");
            CheckStencilWalls(variant.m_StencilColliders[s], _Context);
        }
    }
}

void LevelData::CheckEveryRecord(engine::ProblemList& _Problems, RecordCheck _Check) {
    for (const char* folder : {"Levels", "VIPLevels", "Tutorial"}) {
        for (const std::string& name : engine::Assets::ListFolder(std::string("Resources/") + folder)) {
            // Guard wraps one record at a time, covering both its load and its check, so trouble
            // with one does not end the loops.
            engine::ProblemList::Guard([&] {
                // Listing takes the path with "Resources/" in front, whereas Load takes it
                // without. The ".json" is added only for the name passed to _Check.
                const auto level = engine::Resources::Load<LevelData>(std::string(folder) + "/" + name);
                _Check(*level, std::string(folder) + "/" + name + ".json", _Problems);
            });
        }
    }
}

} // namespace crepe
