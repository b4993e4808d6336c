// Batter slab and surface: the fixed blob of an authored shape, the mesh layout (counts, rims, bottom
// winding), glitter points, colours, cooking values and the blocking collider.
#include "engine/core/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "game/surface/CrepeSurface.h"
#include "tests/game/surface/SpreadOutMeshTestFixture.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

class SpreadOutMeshGeometryTest : public SpreadOutMeshFixture {
protected:
    // A square around the origin, its corners given as x and z, counter-clockwise unless asked
    // otherwise. Being centred, each corner's position is also a vector pointing outward, which
    // the rim test relies on.
    static LevelPouringData::PouringShape Square(float _Half, bool _IsClockwise = false) {
        LevelPouringData::PouringShape shape;
        shape.m_Shape = {{-_Half, -_Half}, {_Half, -_Half}, {_Half, _Half}, {-_Half, _Half}};
        if (_IsClockwise) {
            std::reverse(shape.m_Shape.begin(), shape.m_Shape.end());
        }
        return shape;
    }
    // Both colours come in with an alpha below 1, 0.3 and 0, so the colour test can see that it is
    // raised to 1.
    void OverrideWith(SpreadOutMesh& _Batter, const LevelPouringData::PouringShape& _Shape,
                      bool _IsGlitter = false) {
        _Batter.Override(_Shape, engine::Color(0.9f, 0.8f, 0.6f, 0.3f), _IsGlitter,
                         engine::Color(1.0f, 0.9f, 0.2f, 0.0f));
    }
};

TEST_F(SpreadOutMeshGeometryTest, OverrideBuildsTheShapeWithItsHolesAsAFixedBlob) {
    LevelPouringData::PouringShape shape;
    // The second corner pushes the near edge out to z = -1.3, so the outline is not a plain
    // rectangle.
    shape.m_Shape = {{-1, -1}, {0, -1.3f}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2 centre : {glm::vec2(-0.5f, 0.0f), glm::vec2(0.5f, 0.2f)}) {
        LevelPouringData::PouringHole hole;
        // The hole is authored counter-clockwise, like the outer shape. The clockwise check below
        // therefore passes only if the build turns it round, since holes must run against the
        // outer outline.
        hole.m_Shape = {centre + glm::vec2(-0.2f, -0.2f), centre + glm::vec2(0.2f, -0.2f),
                        centre + glm::vec2(0, 0.2f)};
        shape.m_Holes.push_back(hole);
    }
    SpreadOutMesh* batter = Spawn();
    OverrideWith(*batter, shape);

    // Just the authored corners: Override adds no points along the edges, although each is at
    // least one unit long.
    ASSERT_EQ(batter->GetPoints().size(), 5u);
    ASSERT_EQ(batter->GetHoles().size(), 2u);
    for (const auto& contour : batter->GetHoles()) {
        EXPECT_EQ(contour.size(), 3u);
        EXPECT_TRUE(SpreadOutMesh::IsPolygonClockwise(contour));
    }
    // Every point counts as having already reached its border, which is why the blob is not
    // playing and has nothing left to spread.
    for (const auto* point : batter->GetPoints()) {
        EXPECT_EQ(point->m_PointState, PointState::ON_SIDE);
    }
    EXPECT_FALSE(batter->IsPlaying());
    ASSERT_NE(FilterMesh(*batter), nullptr);
    ASSERT_NE(batter->GetColliderTransform(), nullptr);

    // Frames are run because a point still in motion would only show over time. The authored pair
    // (-1, -1) becomes x and z, with y at 0.
    RunFrames(5);
    EXPECT_EQ(batter->GetPoints().front()->m_Position, Vector3(-1.0f, 0.0f, -1.0f)) << "it never moves";
}

TEST_F(SpreadOutMeshGeometryTest, TheRimBulgesOutwardWhicheverWayTheShapeWasAuthored) {
    for (const bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        SpreadOutMesh* batter = Spawn();
        OverrideWith(*batter, Square(1.0f, clockwise));
        // Whatever the authored order, the stored outline ends up counter-clockwise. The outward
        // directions depend on it: with the wrong winding they would point into the blob.
        EXPECT_FALSE(SpreadOutMesh::IsPolygonClockwise(batter->GetPoints()));
        for (const auto* point : batter->GetPoints()) {
            // Position and direction agree in sign only if the direction leads away from the
            // centre.
            EXPECT_GT(glm::dot(point->m_Direction, point->m_Position), 0.0f);
        }
        // Ring 1 of 3 (the middle of the rim) lies outside the top outline.
        const auto& vertices = FilterMesh(*batter)->GetVertices();
        float widest = 0.0f;
        for (const Vector3& vertex : vertices) {
            widest = std::max(widest, std::abs(vertex.x));
        }
        // The top outline ends at exactly 1, so a larger x can only come from the rim. If the
        // directions pointed inward, the widest vertex would stay at 1.
        EXPECT_GT(widest, 1.005f);
    }
}

TEST_F(SpreadOutMeshGeometryTest, TheSlabHasTopRimsAndAReversedBottom) {
    // A square: m = 4 outline points, a top face of v = 4 vertices and t = 2 triangles.
    constexpr std::size_t m = 4;
    constexpr std::size_t v = 4;
    constexpr std::size_t t = 2;
    // With 0 or 1 ring there is no wall, and 2 is the fewest that gives one. For 4 rings the
    // counts are 8 + 16 = 24 vertices and 4 + 2 * 3 * 4 = 28 triangles.
    for (const int rings : {0, 1, 2, 4}) {
        SCOPED_TRACE(rings);
        SpreadOutMesh* batter = Spawn({.meshHeight = 0.1f, .borderPrecision = rings});
        OverrideWith(*batter, Square(1.0f));
        const auto& mesh = FilterMesh(*batter);
        ASSERT_NE(mesh, nullptr);
        const auto& vertices = mesh->GetVertices();
        const auto& triangles = mesh->GetTriangles();
        // Fatal, because the checks below index into the list by this layout: top, rings, bottom.
        ASSERT_EQ(vertices.size(), 2 * v + rings * m);
        ASSERT_EQ(mesh->GetTriangleCount(), 2 * t + 2 * std::max(rings - 1, 0) * m);
        for (const Vector3& vertex : vertices) {
            ASSERT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.y) && std::isfinite(vertex.z));
        }

        const std::size_t n = v + rings * m; // first bottom vertex
        for (std::size_t k = 0; k < v; ++k) {
            // The bottom repeats the top vertex by vertex in the same order, one thickness lower
            // and with the same texture coordinates. That is what lets its triangles reuse the
            // top's indices with n added.
            EXPECT_EQ(vertices[n + k], vertices[k] + Vector3(0.0f, -0.1f, 0.0f));
            EXPECT_EQ(mesh->GetUVs()[n + k], mesh->GetUVs()[k]);
        }
        // The bottom triangles close the index list. With 4 rings there are 84 indices, so they
        // start at 84 - 6 = 78.
        const std::size_t bottom = triangles.size() - 3 * t;
        // Swapping the first two corners reverses the winding, so the face looks down instead of
        // up. A top triangle (a, b, c) returns as (b + n, a + n, c + n).
        for (std::size_t i = 0; i < 3 * t; i += 3) {
            EXPECT_EQ(triangles[bottom + i], triangles[i + 1] + n) << "(second, first, third)";
            EXPECT_EQ(triangles[bottom + i + 1], triangles[i] + n);
            EXPECT_EQ(triangles[bottom + i + 2], triangles[i + 2] + n);
        }
        if (rings >= 2) {
            // Ring 0 at the top outline (the curve starts at 0), the last ring a full thickness down.
            const auto& points = batter->GetPoints();
            // The ring vertices are copies of the outline, not shared with the top face, and keep
            // its order, so index v + k belongs to outline point k.
            for (std::size_t k = 0; k < m; ++k) {
                EXPECT_EQ(vertices[v + k], points[k]->m_Position);
                EXPECT_NEAR(vertices[v + (rings - 1) * m + k].y, -0.1f, 1e-6f);
            }
        }
    }
}

TEST_F(SpreadOutMeshGeometryTest, GlitterBatterKeepsOneCentroidPerTopTriangle) {
    SpreadOutMesh* plain = Spawn();
    OverrideWith(*plain, Square(1.0f));
    EXPECT_EQ(plain->GetGlitterFXPositions(), nullptr) << "never touched without glitter";

    SpreadOutMesh* glitter = Spawn();
    Pour(*glitter, Vector3(0.0f), true);
    // Taken once and compared every frame: whoever holds this list sees new positions without
    // asking for it again, so it must be refilled in place.
    const auto positions = glitter->GetGlitterFXPositions();
    ASSERT_NE(positions, nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames(1);
        ASSERT_EQ(glitter->GetGlitterFXPositions(), positions) << "the same list, rewritten";
        const auto& mesh = FilterMesh(*glitter);
        const auto& vertices = mesh->GetVertices();
        const auto& triangles = mesh->GetTriangles();
        // Top triangles come first; the top face has as many triangles as the bottom.
        const std::size_t top = positions->size();
        ASSERT_GT(top, 0u);
        // Three rings leave two strips, and each strip has two triangles per outline point.
        const std::size_t rimTriangles = 2 * 2 * glitter->GetPoints().size(); // three rings
        // The list's own length serves as the count of top triangles, so this check is what proves
        // that it has one entry for each and no leftovers from an earlier frame.
        ASSERT_EQ(mesh->GetTriangleCount(), 2 * top + rimTriangles);
        for (std::size_t i = 0; i < top; ++i) {
            const Vector3 centroid = (vertices[triangles[3 * i]] + vertices[triangles[3 * i + 1]] +
                                      vertices[triangles[3 * i + 2]]) /
                                     3.0f;
            ASSERT_NEAR(glm::distance((*positions)[i], centroid), 0.0f, 1e-6f);
        }
    }
}

TEST_F(SpreadOutMeshGeometryTest, ColoursAndCookingDriveTheBlobsOwnMaterial) {
    SpreadOutMesh* batter = Spawn();
    OverrideWith(*batter, Square(1.0f));
    engine::Material& material = BatterMaterial(*batter);
    EXPECT_EQ(material.GetColor(), engine::Color(0.9f, 0.8f, 0.6f, 1.0f)) << "alpha forced to 1";
    EXPECT_EQ(material.GetColor(CrepeSurface::c_EmissionColor), engine::Color(0.9f, 0.8f, 0.6f, 1.0f) * 0.2f);
    EXPECT_EQ(material.GetColor(CrepeSurface::c_GlitterColor), engine::Color(1.0f, 0.9f, 0.2f, 1.0f));
    EXPECT_FLOAT_EQ(material.GetFloat(CrepeSurface::c_Shinyness), 1.0f);
    // The two heat radii start 0.4 apart.
    EXPECT_FLOAT_EQ(material.GetFloat(CrepeSurface::c_HeatMinRadius), 1.2f);
    EXPECT_FLOAT_EQ(material.GetFloat(CrepeSurface::c_HeatMaxRadius), 1.6f);

    // The end of the first half: shine has gone from 1 to 0 while ripples and normals have risen
    // to full strength.
    batter->SetCookingPercent(0.5f);
    EXPECT_FLOAT_EQ(material.GetFloat(CrepeSurface::c_Shinyness), 0.0f);
    EXPECT_FLOAT_EQ(material.GetFloat(CrepeSurface::c_Ondulation), 1.0f);
    EXPECT_FLOAT_EQ(material.GetFloat(CrepeSurface::c_NormalAmount), 1.0f);
    // Both radii close to 0 at the end, the inner one stopping there rather than going negative.
    batter->SetCookingPercent(1.0f);
    EXPECT_FLOAT_EQ(material.GetFloat(CrepeSurface::c_HeatMinRadius), 0.0f);
    EXPECT_FLOAT_EQ(material.GetFloat(CrepeSurface::c_HeatMaxRadius), 0.0f);
    EXPECT_FLOAT_EQ(material.GetFloat(CrepeSurface::c_Ondulation), 1.0f)
        << "the second half keeps the ripples";

    // A new starting shine must be what cooking fades from. At 0.25 half of it is left, 0.4 * 0.5
    // = 0.2; fading from the earlier value of 1 would give 0.5.
    batter->SetMaxShinyness(0.4f);
    batter->InitCooking();
    batter->SetCookingPercent(0.25f);
    EXPECT_FLOAT_EQ(material.GetFloat(CrepeSurface::c_Shinyness), 0.2f) << "dulls from the raw shininess";
    batter->SetFlip();
    EXPECT_FLOAT_EQ(material.GetFloat(CrepeSurface::c_Shinyness), 0.0f);
    batter->SetDeform(0.3f, 0.7f);
    EXPECT_FLOAT_EQ(material.GetFloat(CrepeSurface::c_DeformPercent), 0.3f);
    EXPECT_FLOAT_EQ(material.GetFloat(CrepeSurface::c_DeformOffset), 0.7f);
    EXPECT_EQ(batter->GetBehaviour(), batter);
}

TEST_F(SpreadOutMeshGeometryTest, TheLockColliderSitsHalfAThicknessUpUntilReset) {
    SpreadOutMesh* batter = Spawn({.meshHeight = 0.06f});
    // Lifts the blob off the ground, so the ray heights below tell the parent's height, 0.5, apart
    // from the lock's own offset.
    batter->GetTransform()->SetLocalPosition(Vector3(0.0f, 0.5f, 0.0f));
    OverrideWith(*batter, Square(1.0f));
    engine::Transform* lock = batter->GetColliderTransform();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->GetGameObject()->GetName(), "PouringLock");
    EXPECT_EQ(lock->GetGameObject()->GetLayer(), c_PouringLock);
    EXPECT_EQ(lock->GetParent(), batter->GetTransform());
    // Half of the 0.06 thickness, as a local offset, so the lock still follows the blob when that
    // moves.
    EXPECT_NEAR(lock->GetLocalPosition().y, 0.03f, 1e-7f);
    auto* collider = lock->GetGameObject()->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->GetSharedMesh(), FilterMesh(*batter));

    // A ray down onto the blob finds the lock on the top face, half a thickness up, then at its height.
    const std::uint32_t mask = engine::Layers::GetMask({"PouringLock"});
    // The point (0.2, 0.1) lies on neither diagonal of the square, so the ray meets the inside of
    // a triangle and not the edge two of them share. The mask keeps colliders on other layers out
    // of the result. The expected height is 0.5 + 0.03.
    auto hit = engine::Physics::Raycast({0.2f, 3.0f, 0.1f}, {0.0f, -1.0f, 0.0f}, 10.0f, mask);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.53f, 1e-3f);

    // No frame runs between the reset and the next ray, so the physics query has to see the moved
    // collider at once.
    batter->ResetColliderPos();
    EXPECT_EQ(lock->GetLocalPosition(), Vector3(0.0f));
    hit = engine::Physics::Raycast({0.2f, 3.0f, 0.1f}, {0.0f, -1.0f, 0.0f}, 10.0f, mask);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
}

TEST_F(SpreadOutMeshGeometryTest, FixingTheWindingKeepsTheLinksInListOrder) {
    // A clockwise outer ring and a counter-clockwise hole: the rebuild reverses both lists.
    const std::vector<Vector3> outer = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    const std::vector<Vector3> hole = {
        {-0.2f, 0, -0.2f}, {0.2f, 0, -0.2f}, {0.2f, 0, 0.2f}, {-0.2f, 0, 0.2f}};
    SpreadOutMesh* batter = Spawn();
    // The first contour is the outer ring and the rest are holes. Their winding is taken as given,
    // which the next check confirms; without it the rebuild would have nothing to reverse.
    batter->PlayFromContours({outer, hole}, PointState::RUNNING);
    ASSERT_TRUE(SpreadOutMesh::IsPolygonClockwise(batter->GetPoints()));
    // Reversing a list without swapping its links would leave m_NextPoint running backwards
    // through it, and code that walks by links would disagree with code that walks by index.
    batter->RefreshMesh();
    EXPECT_FALSE(SpreadOutMesh::IsPolygonClockwise(batter->GetPoints()));
    EXPECT_TRUE(SpreadOutMesh::IsPolygonClockwise(batter->GetHoles().front()));
    // The cast gives both entries the same pointer type, which a braced list needs to deduce its
    // element type.
    for (const SpreadOutMesh::Contour* contour :
         {static_cast<const SpreadOutMesh::Contour*>(&batter->GetPoints()), &batter->GetHoles().front()}) {
        for (std::size_t k = 0; k < contour->size(); ++k) {
            // The modulo joins the last point to the first: with four points, k = 3 checks against
            // index 0.
            EXPECT_EQ((*contour)[k]->m_NextPoint, (*contour)[(k + 1) % contour->size()]);
            EXPECT_EQ((*contour)[(k + 1) % contour->size()]->m_PreviousPoint, (*contour)[k]);
        }
    }
    // Insertion links new points by list order; the ring stays one cycle in that order.
    batter->PopulatePoints(batter->GetPoints());
    const SpreadOutMesh::Contour& ring = batter->GetPoints();
    // The sides are 2 long, so points must have been inserted. If the ring had stayed at four, the
    // loop below would only repeat the check above.
    ASSERT_GT(ring.size(), 4u);
    for (std::size_t k = 0; k < ring.size(); ++k) {
        ASSERT_EQ(ring[k]->m_NextPoint, ring[(k + 1) % ring.size()]) << k;
    }
}

} // namespace
} // namespace crepe::test
