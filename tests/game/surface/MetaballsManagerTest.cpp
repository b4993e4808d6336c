// Liquid bridges between metaballs: link keys and slots, automatic and manual linking (one tube per
// pair), the tube's rings, its thinning with distance, and its end past the break distance.
#include "game/surface/MetaballsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/surface/Metaball.h"
#include "game/surface/MetaballLink.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace crepe {
namespace {

using engine::Vector3;

struct LinkValues {
    engine::Vector2 range{1.0f, 3.0f};
    float minRadiusPercent = 0.2f;
    float anglePrecision = 10.0f;
    float vertexPrecision = 0.25f;
    float borderRadius = 1.0f; // the border curve, flat: end rings at this fraction of the radius
};

class MetaballsManagerTest : public engine::test::EngineFixture {
protected:
    // A manager with the given method and aspect; its automatic template is Templates/Link.
    MetaballsManager* SpawnManager(const std::string& _Method, const std::string& _Aspect = "LIQUID",
                                   const LinkValues& _Link = {}) {
        // Ends at a flat fraction of the radius (1 by default) and the neck thins to the factor in the
        // middle.
        m_Assets.Write(
            "Templates/Link.json",
            engine::Json{{"name", "Link"},
                         {"components",
                          {{{"type", "MetaballLink"},
                            {"m_DistanceRange", {_Link.range.x, _Link.range.y}},
                            {"m_MinRadiusPercent", _Link.minRadiusPercent},
                            {"m_BorderRadiusCurve",
                             {{"keys", {{0, _Link.borderRadius, 0, 0}, {1, _Link.borderRadius, 0, 0}}}}},
                            {"m_CenterRadiusCurve", {{"keys", {{0, 0, 0, 0}, {1, 1, 0, 0}}}}},
                            {"m_AnglePrecision", _Link.anglePrecision},
                            {"m_VertexPrecision", _Link.vertexPrecision}}}}}
                .dump());
        m_Assets.Write("Templates/Manager.json",
                       engine::Json{{"name", "Metaballs"},
                                    {"components",
                                     {{{"type", "MetaballsManager"},
                                       {"m_LinkMethod", _Method},
                                       {"m_Aspect", _Aspect},
                                       {"m_AutomaticLink", {{"template", "Templates/Link"}}}}}}}
                           .dump());
        m_Assets.Write(
            "Templates/Ball.json",
            engine::Json{{"name", "Ball"}, {"components", {{{"type", "Metaball"}, {"m_Radius", 0.5}}}}}
                .dump());
        return engine::Instantiate(engine::TemplateRef<MetaballsManager>::Load("Templates/Manager"));
    }
    static Metaball* SpawnBall(const Vector3& _Position, float _Radius = 0.5f) {
        Metaball* ball = engine::Instantiate(engine::TemplateRef<Metaball>::Load("Templates/Ball"), _Position,
                                             engine::Quaternion(1, 0, 0, 0));
        ball->SetRadius(_Radius);
        return ball;
    }
    static engine::TemplateRef<MetaballLink> LinkTemplate() {
        return engine::TemplateRef<MetaballLink>::Load("Templates/Link");
    }
    static std::vector<std::string> LinkObjectNames() {
        std::vector<std::string> names;
        for (const MetaballLink* link : engine::FindObjectsOfType<MetaballLink>()) {
            names.push_back(link->GetGameObject()->GetName());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Radius of each ring about its own centre, the closing ring last.
    static std::vector<float> RingRadii(const MetaballsManager::RLink& _Link, std::size_t _RingSize) {
        const std::vector<Vector3>& v = _Link.m_Mesh->GetVertices();
        std::vector<float> radii;
        for (std::size_t first = 0; first + _RingSize <= v.size(); first += _RingSize) {
            Vector3 centre(0.0f);
            for (std::size_t i = 0; i < _RingSize; ++i) {
                centre += v[first + i];
            }
            centre /= static_cast<float>(_RingSize);
            radii.push_back(glm::distance(v[first], centre));
        }
        return radii;
    }

    engine::test::TempAssets m_Assets;
};

TEST_F(MetaballsManagerTest, KeysCombineTheTwoListIndicesWhicheverComesFirst) {
    EXPECT_EQ(MetaballsManager::GetLinkKey(3, 7), 7003);
    EXPECT_EQ(MetaballsManager::GetLinkKey(7, 3), 7003);
    EXPECT_EQ(MetaballsManager::GetLinkKey(0, 1), 1000);
    EXPECT_EQ(MetaballsManager::GetLinkKey(12, 12), 12012);
}

TEST_F(MetaballsManagerTest, AutomaticLinksJoinEveryCloseEnoughPairUnderItsKey) {
    MetaballsManager* manager = SpawnManager("AUTOMATIC");
    SpawnBall({0, 0, 0});
    SpawnBall({2, 0, 0});
    SpawnBall({4, 0, 0});
    SpawnBall({20, 0, 0}); // far from all
    RunFrames(1);
    // Gaps: 0–1 and 1–2 are 1, 0–2 is 3 (just linked), the fourth sphere is 15 or more away.
    ASSERT_EQ(manager->GetLinks().size(), 3u);
    for (int key : {1000, 2000, 2001}) {
        const MetaballsManager::RLink* link = manager->FindLink(key);
        ASSERT_NE(link, nullptr) << key;
        EXPECT_EQ(link->m_Key, key);
        EXPECT_EQ(link->m_MeshFilter->GetMesh(), link->m_Mesh);
    }
    EXPECT_EQ(LinkObjectNames(), (std::vector<std::string>{"Link_1000", "Link_2000", "Link_2001"}));
}

TEST_F(MetaballsManagerTest, ManualLinksFollowTheListsAndAPairListedTwiceGetsOneTube) {
    MetaballsManager* manager = SpawnManager("MANUAL");
    Metaball* a = SpawnBall({0, 0, 0});
    Metaball* b = SpawnBall({30, 0, 0}); // manual links ignore distance
    Metaball* c = SpawnBall({0, 0, 5});
    a->AddTarget(b, LinkTemplate());
    b->AddTarget(a, LinkTemplate());
    c->AddTarget(a, LinkTemplate());
    RunFrames(2);
    ASSERT_EQ(manager->GetLinks().size(), 2u);
    ASSERT_NE(manager->FindLink(1000), nullptr);
    EXPECT_EQ(manager->FindLink(1000)->m_From.Get(), a) << "created by the first sphere to start";
    ASSERT_NE(manager->FindLink(2000), nullptr);
    EXPECT_EQ(manager->FindLink(2000)->m_From.Get(), c);
    EXPECT_EQ(LinkObjectNames(), (std::vector<std::string>{"Link_1000", "Link_2000"}));

    // A destroyed sphere leaves its slot to the next one; its manual link stays but draws nothing.
    engine::Object::Destroy(b->GetGameObject());
    RunFrames(2); // gone at the end of the first, not drawn from the second
    EXPECT_EQ(manager->GetMetaballs()[1], nullptr);
    EXPECT_EQ(manager->GetLinks().size(), 2u);
    EXPECT_EQ(manager->FindLink(1000)->m_Mesh->GetVertexCount(), 0u);
    Metaball* d = SpawnBall({1, 0, 0});
    EXPECT_EQ(manager->IndexOf(d), 1);
}

TEST_F(MetaballsManagerTest, TheTubeThinsAsTheSpheresSeparateAndGoesPastTheBreakDistance) {
    MetaballsManager* manager = SpawnManager("AUTOMATIC");
    SpawnBall({0, 0, 0});
    Metaball* moving = SpawnBall({1.2f, 0, 0});
    float previousNeck = 1e9f;
    // Centre distances through the thinning range (1..3) and on to the break (gap 3: distance 4).
    for (const float distance : {1.2f, 1.8f, 2.4f, 3.0f, 3.9f}) {
        SCOPED_TRACE(distance);
        moving->GetTransform()->SetPosition({distance, 0, 0});
        RunFrames(1);
        const MetaballsManager::RLink* link = manager->FindLink(1000);
        ASSERT_NE(link, nullptr);
        const std::vector<float> radii = RingRadii(*link, 36);
        ASSERT_GE(radii.size(), 2u);
        EXPECT_NEAR(radii.back(), 0.5f, 1e-4f) << "the closing ring has the far sphere's radius";
        const float neck = *std::min_element(radii.begin(), radii.end() - 1);
        if (distance < 3.0f) {
            EXPECT_LT(neck, previousNeck);
        } else {
            EXPECT_NEAR(neck, 0.5f * 0.2f, 0.005f) << "fully thinned: the minimum radius percent";
        }
        previousNeck = neck;
    }
    moving->GetTransform()->SetPosition({4.01f, 0, 0});
    RunFrames(1);
    EXPECT_EQ(manager->FindLink(1000), nullptr);
    EXPECT_TRUE(manager->GetLinks().empty());
    EXPECT_TRUE(LinkObjectNames().empty()) << "the link object is gone by the end of that frame";
    moving->GetTransform()->SetPosition({3.5f, 0, 0});
    RunFrames(1);
    EXPECT_NE(manager->FindLink(1000), nullptr) << "back within reach, linked again";
}

TEST_F(MetaballsManagerTest, RingsFollowThePrecisionsAndTheTriangleLayout) {
    LinkValues values;
    values.anglePrecision = 0.2f;
    values.vertexPrecision = 0.5f;
    MetaballsManager* manager = SpawnManager("AUTOMATIC", "CURVE", values);
    SpawnBall({0, 0, 0}, 1.0f);
    SpawnBall({0, 0, 3}, 1.0f); // gap 1 within (1, 3); in CURVE the tube runs the 3 units between centres
    RunFrames(1);
    const MetaballsManager::RLink* link = manager->FindLink(1000);
    ASSERT_NE(link, nullptr);
    const engine::Mesh& mesh = *link->m_Mesh;
    // Rings at s = 0, 0.5, ..., 2.5 and the closing ring: 7 rings of 1 800.
    EXPECT_EQ(mesh.GetVertexCount(), 7u * 1800u);
    EXPECT_EQ(mesh.GetTriangleCount(), 6u * 1800u * 2u);
    const std::vector<std::uint32_t>& t = mesh.GetTriangles();
    EXPECT_EQ(std::vector<std::uint32_t>(t.begin(), t.begin() + 6),
              (std::vector<std::uint32_t>{0, 1, 1801, 1800, 0, 1801}));
    const std::size_t last = (1800 - 1) * 6;
    EXPECT_EQ(std::vector<std::uint32_t>(t.begin() + last, t.begin() + last + 6),
              (std::vector<std::uint32_t>{1799, 0, 1800, 3599, 1799, 1800}));
    EXPECT_EQ(mesh.GetUVs()[5], engine::Vector2(mesh.GetVertices()[5].x, mesh.GetVertices()[5].z));
    EXPECT_EQ(mesh.GetNormals().size(), mesh.GetVertexCount());
    EXPECT_EQ(mesh.GetTangents().size(), mesh.GetVertexCount());
    // Faces point out of the tube.
    const Vector3 normal = mesh.GetNormals()[1800 * 3];
    const Vector3 vertex = mesh.GetVertices()[1800 * 3];
    EXPECT_GT(glm::dot(normal, Vector3(vertex.x, vertex.y, 0.0f)),
              0.9f * glm::length(Vector3(vertex.x, vertex.y, 0)));
    // k = 1 at a centre distance of 3 with the range (1, 3): the middle ring is at the minimum percent.
    const std::vector<float> radii = RingRadii(*link, 1800);
    EXPECT_NEAR(*std::min_element(radii.begin(), radii.end() - 1), 0.2f, 0.01f);
}

TEST_F(MetaballsManagerTest, NormalsAndTangentsAreThoseTheMeshWouldCompute) {
    LinkValues values;
    values.vertexPrecision = 0.05f;
    MetaballsManager* manager = SpawnManager("AUTOMATIC", "LIQUID", values);
    SpawnBall({0, 0, 0}, 0.5f);
    SpawnBall({1.5f, 0.8f, 0.6f}, 0.4f);
    RunFrames(1);
    const MetaballsManager::RLink* link = manager->FindLink(1000);
    ASSERT_NE(link, nullptr);
    const engine::Mesh& tube = *link->m_Mesh;
    engine::Mesh reference;
    reference.SetVertices(tube.GetVertices());
    reference.SetTriangles(tube.GetTriangles());
    reference.SetUVs(tube.GetUVs());
    reference.RecalculateNormals();
    reference.RecalculateTangents();
    ASSERT_GT(tube.GetVertexCount(), 36u * 10u);
    for (std::size_t i = 0; i < tube.GetVertexCount(); ++i) {
        ASSERT_GT(glm::dot(tube.GetNormals()[i], reference.GetNormals()[i]), 0.99f) << "vertex " << i;
        if (std::abs(tube.GetNormals()[i].y) < 0.3f) {
            continue; // (x, z) texturing barely changes across a nearly upright face: no settled tangent
        }
        ASSERT_GT(
            glm::dot(engine::Vector3(tube.GetTangents()[i]), engine::Vector3(reference.GetTangents()[i])),
            0.98f)
            << "vertex " << i;
        ASSERT_EQ(tube.GetTangents()[i].w, reference.GetTangents()[i].w) << "vertex " << i;
    }
}

TEST_F(MetaballsManagerTest, SpheresSunkIntoEachOtherAreMergedWithNoTubeBetweenThem) {
    LinkValues values;
    values.borderRadius = 0.6f; // the end rings sit 0.8 of the radius out from each centre
    MetaballsManager* manager = SpawnManager("AUTOMATIC", "LIQUID", values);
    SpawnBall({0, 0, 0});
    Metaball* other = SpawnBall({0, 0, 1.0f});
    RunFrames(1);
    ASSERT_NE(manager->FindLink(1000), nullptr);
    EXPECT_GT(manager->FindLink(1000)->m_Mesh->GetTriangleCount(), 0u) << "0.2 of tube between the end rings";
    other->GetTransform()->SetPosition({0, 0, 0.6f}); // the far end ring would come before the near one
    RunFrames(1);
    ASSERT_NE(manager->FindLink(1000), nullptr);
    EXPECT_EQ(manager->FindLink(1000)->m_Mesh->GetTriangleCount(), 0u);
    for (const Vector3& v : manager->FindLink(1000)->m_Mesh->GetVertices()) {
        ASSERT_LE(v.z, 0.6f) << "nothing pokes out beyond the far sphere's end ring";
    }
}

TEST_F(MetaballsManagerTest, CoincidentSpheresGiveOnlyTheClosingRingAndHangingDropsKeepTheirWidth) {
    MetaballsManager* manager = SpawnManager("AUTOMATIC", "CURVE");
    SpawnBall({0, 1, 0});
    Metaball* below = SpawnBall({0, 1, 0});
    RunFrames(1);
    const MetaballsManager::RLink* link = manager->FindLink(1000);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->m_Mesh->GetVertexCount(), 36u);
    EXPECT_EQ(link->m_Mesh->GetTriangleCount(), 0u);
    for (const Vector3& v : link->m_Mesh->GetVertices()) {
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }

    // Straight below: the rings still go round the vertical axis instead of collapsing onto it.
    below->GetTransform()->SetPosition({0, -0.5f, 0});
    RunFrames(1);
    const std::vector<float> radii = RingRadii(*manager->FindLink(1000), 36);
    ASSERT_GT(radii.size(), 2u);
    EXPECT_NEAR(radii.front(), 0.5f, 1e-4f);
    for (const Vector3& v : manager->FindLink(1000)->m_Mesh->GetVertices()) {
        ASSERT_GT(glm::length(engine::Vector2(v.x, v.z)), 0.05f);
    }
}

} // namespace
} // namespace crepe
