// The pan: registration, smoke by cooking percent, the flip toss and its landing, the hand-over to the
// plate, clearing, and the feedback bubbles.
#include "game/surface/CookingContainer.h"

#include "engine/assets/Blueprint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/Png.h"
#include "game/garnish/CrepeFeedback.h"
#include "game/garnish/ServiceContainer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace crepe {
namespace {

// A piece of crepe that remembers what the pan told it.
class FakeMesh : public engine::Behaviour, public ICrepeMesh {
public:
    // One SetDeform call as received: how far the piece is bent, and the progress of the flip from
    // 0 to 1.
    struct Deform {
        float percent;
        float offset;
    };
    // The pan holds pieces through the ICrepeMesh interface; this gives it the component behind
    // one, and with it the object to move or destroy.
    [[nodiscard]] engine::Behaviour* GetBehaviour() override { return this; }
    // Counts the calls instead of setting a flag, so that turning a piece twice in one flip would
    // show.
    void SetFlip() override { ++m_Flips; }
    void SetDeform(float _Percent, float _Offset) override { m_Deforms.push_back({_Percent, _Offset}); }
    void SetCookingPercent(float _Percent) override { m_Cooking = _Percent; }

    int m_Flips = 0;
    // Every call is kept in order, which lets the tests check the whole bend curve and tell which
    // frame a value belongs to.
    std::vector<Deform> m_Deforms;
    // Starts outside the range of cooking percents, so a piece that was told nothing differs from
    // one told 0.
    float m_Cooking = -1.0f;
};

constexpr double c_Step = 0.05; // the flip lasts 1 s: twenty frames

class CookingContainerTest : public engine::test::EngineFixture {
protected:
    engine::test::TempAssets assets;
    // Set by LoadPan; the scene owns the pan.
    CookingContainer* pan = nullptr;

    // _CountRange is pasted into the scene as JSON text and sets the smoke's emission rate at
    // cooking 0 and at cooking 1.
    void LoadPan(const std::string& _CountRange = "[2, 10]") {
        assets.Write("Textures/Feedback.png",
                     engine::Png::Encode(engine::Texture({}, 1, 1, {255, 255, 255, 255})));
        // The effect emits for 0.1 s, its particles live 0.2 s, and then it removes itself. A jump
        // effect is therefore gone long before a flip of 1 s lands, which lets the tests count
        // jump and shockwave by the same object name.
        assets.Write("Templates/FX.json", R"({"name": "FX", "components": [{"type": "ParticleSystem",
            "m_Looping": false, "m_Duration": 0.1, "m_Burst": 3, "m_EmissionRate": 0,
            "m_StartLifetime": 0.2, "m_DestroyWhenDone": true}]})");
        // The height curve ends at 0.25 instead of 0, so the landing height can be told apart from
        // a plain reset. The rotation curve is a straight line from 0 to 1.
        assets.Write("Scenes/PanTest.json", R"({"objects": [
            {"name": "FSMManager", "components": [{"type": "FSMManager"}]},
            {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
            {"name": "GameManager", "components": [{"type": "GameManager"}]},
            {"name": "Plate", "transform": {"position": [4, 0, 0]}, "components": [{"type": "ServiceContainer"}]},
            {"name": "Pan", "transform": {"position": [0, 1, 0]},
             "components": [{"type": "CookingContainer",
                "m_SpreadContainer": {"ref": "Pan/Spread"},
                "m_SmokeEffect": {"ref": "Pan/Smoke"},
                "m_LeftFeedback": {"ref": "Pan/Left"}, "m_RightFeedback": {"ref": "Pan/Right"},
                "m_CrepeJumpFX": {"template": "Templates/FX"},
                "m_CrepeShockwaveFX": {"template": "Templates/FX"},
                "m_SmokeCountRange": )" + _CountRange +
                                                R"(,
                "m_SmokeSizeRange": [0.2, 0.6],
                "m_SmokeUndercookedColor": [1, 1, 1, 1], "m_SmokeOvercookedColor": [0, 0.5, 0, 0.5],
                "m_FlipDuration": 1.0, "m_FlipHeight": 3.0,
                "m_FlipRotCurve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]},
                "m_FlipHeightCurve": {"keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0.25, 0, 0]]}}],
             "children": [
                {"name": "Spread", "transform": {"position": [0.5, 0.1, -0.5]}},
                {"name": "Smoke", "components": [{"type": "ParticleSystem", "m_PlayOnAwake": false}]},
                {"name": "Left", "components": [{"type": "SpriteRenderer"}, {"type": "CrepeFeedback",
                    "m_Renderer": {"ref": "Pan/Left"}, "m_Duration": 0.5,
                    "m_GoodSprites": [{"asset": "Textures/Feedback"}], "m_BadSprites": [{"asset": "Textures/Feedback"}]}]},
                {"name": "Right", "components": [{"type": "SpriteRenderer"}, {"type": "CrepeFeedback",
                    "m_Renderer": {"ref": "Pan/Right"}, "m_Duration": 0.5,
                    "m_GoodSprites": [{"asset": "Textures/Feedback"}], "m_BadSprites": [{"asset": "Textures/Feedback"}]}]}]}]})");
        engine::SceneManager::SetBuildList({"PanTest"});
        engine::SceneLoader::Install();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("PanTest"));
        pan = CookingContainer::Instance();
        ASSERT_NE(pan, nullptr);
    }

    // The piece starts away from the origin and turned by 45 degrees, so a registration that
    // failed to reset its place or rotation would be noticed.
    static FakeMesh* MakeMesh(const std::string& _Name = "Piece") {
        engine::GameObject* object = engine::GameObject::Create(_Name);
        object->GetTransform()->SetPosition({7, 7, 7});
        object->GetTransform()->SetEulerAngles({0, 45, 0});
        return object->AddComponent<FakeMesh>();
    }
    // Objects already marked for destruction are left out, because they stay findable until the
    // frame ends. Each match adds 1 through the bool's conversion to int.
    static int CountObjectsNamed(const std::string& _Name) {
        int count = 0;
        for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
            count += t->GetGameObject()->GetName() == _Name && !t->GetGameObject()->IsDestroyRequested();
        }
        return count;
    }
};

TEST_F(CookingContainerTest, RegisteredPiecesSitAtTheSpreadOriginOnceEach) {
    LoadPan();
    FakeMesh* mesh = MakeMesh();
    pan->RegisterCrepeMesh(mesh);
    // Registering the same piece again, or null, must leave the list as it is; the size check
    // below expects one entry.
    pan->RegisterCrepeMesh(mesh);
    pan->RegisterCrepeMesh(nullptr);
    engine::Transform* tr = mesh->GetTransform();
    EXPECT_EQ(tr->GetParent(), pan->GetSpreadContainer());
    EXPECT_EQ(tr->GetLocalPosition(), engine::Vector3(0.0f));
    // The quaternion constructor takes w first, so (1, 0, 0, 0) is the identity rotation.
    EXPECT_EQ(tr->GetLocalRotation(), engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(pan->GetCrepeMeshes().size(), 1u);

    // The pan at (0, 1, 0) puts the spread origin at (0.5, 1.1, -0.5) in the world. The point less
    // that origin is (1, 3.9, 1); the height is dropped, and the result's y holds the z distance.
    const engine::Vector2 spread = pan->GetWorldToSpreadPos({1.5f, 5.0f, 0.5f});
    EXPECT_NEAR(spread.x, 1.0f, 1e-5f);
    EXPECT_NEAR(spread.y, 1.0f, 1e-5f);

    pan->UnregisterCrepeMesh(mesh);
    EXPECT_TRUE(pan->GetCrepeMeshes().empty());
    EXPECT_EQ(tr->GetParent(), pan->GetSpreadContainer()) << "unregistering leaves the object alone";
}

// One row of the smoke table: the count range as JSON text, the cooking percent to set, and the
// emission rate expected from them.
struct SmokeCase {
    const char* name;
    const char* range;
    float percent;
    float rate;
};
// GoogleTest finds this overload by the argument's type and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const SmokeCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class SmokeRateTable : public CookingContainerTest, public ::testing::WithParamInterface<SmokeCase> {};

TEST_P(SmokeRateTable, SmokeFollowsTheCookingWithRoundedRates) {
    const SmokeCase& c = GetParam();
    LoadPan(c.range);
    engine::ParticleSystem* smoke = pan->GetSmokeEffect();
    pan->StartCooking();
    EXPECT_TRUE(smoke->IsPlaying());
    // With a piece in the pan, 0.5 would give a size of 0.4. The size staying at 0.2, the low end
    // of its range, shows that the call was ignored.
    pan->SetCookingPercent(0.5f);
    EXPECT_EQ(smoke->GetStartSize(), 0.2f) << "no piece: nothing changes";
    FakeMesh* mesh = MakeMesh();
    pan->RegisterCrepeMesh(mesh);
    pan->SetCookingPercent(c.percent);
    EXPECT_FLOAT_EQ(smoke->GetEmissionRate(), c.rate);
    // The piece receives the percent as given, even 1.5; holding it to the end of the range
    // applies to the smoke alone.
    EXPECT_FLOAT_EQ(mesh->m_Cooking, c.percent);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SmokeRateTable,
                         ::testing::Values(SmokeCase{"HalfDone", "[2, 10]", 0.5f, 6.0f},
                                           SmokeCase{"TwoAndAHalfRoundsToEven", "[1, 4]", 0.5f, 2.0f},
                                           SmokeCase{"ThreeAndAHalfRoundsToEven", "[1, 6]", 0.5f, 4.0f},
                                           SmokeCase{"PastDoneTheRangeHolds", "[2, 10]", 1.5f, 10.0f}),
                         [](const ::testing::TestParamInfo<SmokeCase>& _Info) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters, digits or underscores.
                             return std::string(_Info.param.name);
                         });

TEST_F(CookingContainerTest, SmokeSizeAndColourFollowTheCookingAndStopWithIt) {
    LoadPan();
    engine::ParticleSystem* smoke = pan->GetSmokeEffect();
    pan->StartCooking();
    pan->RegisterCrepeMesh(MakeMesh());
    pan->SetCookingPercent(0.5f);
    // Halfway through, size and colour are the midpoints of their ranges: (0.2 + 0.6) / 2 = 0.4
    // for the size, and for green and alpha (1 + 0.5) / 2 = 0.75.
    EXPECT_FLOAT_EQ(smoke->GetStartSize(), 0.4f);
    EXPECT_FLOAT_EQ(smoke->GetStartColor().r, 0.5f);
    EXPECT_FLOAT_EQ(smoke->GetStartColor().g, 0.75f);
    EXPECT_FLOAT_EQ(smoke->GetStartColor().a, 0.75f);
    pan->EndCooking();
    EXPECT_FALSE(smoke->IsPlaying());
}

TEST_F(CookingContainerTest, FlipTossesBendsAndLandsThenWaits) {
    LoadPan();
    FakeMesh* a = MakeMesh("A");
    FakeMesh* b = MakeMesh("B");
    pan->RegisterCrepeMesh(a);
    pan->RegisterCrepeMesh(b);
    RunFrames(1, c_Step);
    // The landing is recognised by its haptic line in the log, so the capture has to exist before
    // the flip starts.
    engine::LogCapture log;
    bool ended = false;
    double endedAt = -1.0;
    double landedAt = -1.0;
    // Turns from 0 to 180 degrees as a success, which is what brings the jump effect. The callback
    // writes to locals of this test by reference and comes after the landing and a wait of 0.75 s.
    pan->Flip(0.0f, 180.0f, true, [&] {
        ended = true;
        endedAt = engine::Time::GetTimeAsDouble();
    });
    EXPECT_EQ(CountObjectsNamed("FX"), 1) << "the jump effect";
    float maxHeight = 0.0f;
    // The cap of 60 frames is 3 s, well over the 1.75 s of flip and wait, so a callback that never
    // comes ends in a failed assertion and not in an endless loop.
    for (int frame = 0; frame < 60 && !ended; ++frame) {
        maxHeight = std::max(maxHeight, pan->GetSpreadContainer()->GetLocalPosition().y);
        if (landedAt < 0.0 && log.Contains("Do haptic HeavyImpact")) {
            landedAt = engine::Time::GetTimeAsDouble();
            EXPECT_EQ(CountObjectsNamed("FX"), 1) << "the shockwave (the jump effect has removed itself)";
        }
        RunFrames(1, c_Step);
    }
    ASSERT_TRUE(ended);
    // Both times are read on whole frames, hence a tolerance of one step.
    EXPECT_NEAR(endedAt - landedAt, 0.75, c_Step + 1e-6);
    EXPECT_NEAR(maxHeight, 3.0f, 0.1f);

    for (FakeMesh* mesh : {a, b}) {
        EXPECT_EQ(mesh->m_Flips, 1);
        ASSERT_GE(mesh->m_Deforms.size(), 20u);
        // The last entry is left out here and checked on its own below, where the piece must be
        // flat again at progress 1.
        for (std::size_t i = 0; i + 1 < mesh->m_Deforms.size(); ++i) {
            const FakeMesh::Deform d = mesh->m_Deforms[i];
            // The bend rises over the first tenth of the flip, holds at 1 and falls over the last
            // tenth. At 0.05 it is 0.05 / 0.1 = 0.5, at 0.5 the cap of 1 applies, and at 0.95 it
            // is 1 - 0.05 / 0.1 = 0.5.
            const float expected = std::min({1.0f, d.offset / 0.1f, 1.0f - (d.offset - 0.9f) / 0.1f});
            EXPECT_NEAR(d.percent, expected, 1e-4f) << "at t = " << d.offset;
        }
        // The first deform comes one frame into the flip, at 0.05 of its 1 s, and not at progress
        // 0.
        EXPECT_NEAR(mesh->m_Deforms.front().offset, 0.05f, 1e-5f);
        EXPECT_FLOAT_EQ(mesh->m_Deforms.back().percent, 0.0f);
        EXPECT_FLOAT_EQ(mesh->m_Deforms.back().offset, 1.0f);
    }
    const engine::Transform* spread = pan->GetSpreadContainer();
    const glm::quat expected = engine::Rotation::Euler(180.0f, 0.0f, 0.0f);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_GT(std::abs(glm::dot(spread->GetRotation(), expected)), 1.0f - 1e-4f);
    // The curve ends at 0.25, which gives 3 × 0.25 = 0.75. This replaces the container's own
    // height of 0.1, while its x and z stay as the scene set them.
    EXPECT_NEAR(spread->GetLocalPosition().y, 0.75f, 1e-3f) << "lerp(0, height, curve(1))";
    EXPECT_FLOAT_EQ(spread->GetLocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(spread->GetLocalPosition().z, -0.5f);
}

TEST_F(CookingContainerTest, SetFlipComesOnceJustPastFortyPercent) {
    LoadPan();
    FakeMesh* mesh = MakeMesh();
    pan->RegisterCrepeMesh(mesh);
    RunFrames(1, c_Step);
    // A flip may be given no callback; it still has to run to its end.
    pan->Flip(180.0f, 360.0f, false, nullptr);
    EXPECT_EQ(CountObjectsNamed("FX"), 0) << "no jump effect without success";
    float flippedAt = -1.0f; // the flip progress of the frame that turned the piece over
    // The empty check comes first because back() on an empty vector is undefined. The loop ends
    // with the deform at progress 1.
    while (mesh->m_Deforms.empty() || mesh->m_Deforms.back().offset < 1.0f) {
        RunFrames(1, c_Step);
        if (flippedAt < 0.0f && mesh->m_Flips > 0) {
            flippedAt = mesh->m_Deforms.back().offset;
        }
    }
    EXPECT_GT(flippedAt, 0.4f);
    // Progress moves by 0.05 a frame, so the first frame past 0.4 is at 0.45 at the latest; the
    // small margin covers rounding.
    EXPECT_LE(flippedAt, 0.45f + 1e-4f);
    EXPECT_EQ(mesh->m_Flips, 1);
}

TEST_F(CookingContainerTest, SendToServiceHandsTheObjectsWithoutTheirMeshComponents) {
    LoadPan();
    FakeMesh* a = MakeMesh("A");
    FakeMesh* b = MakeMesh("B");
    pan->RegisterCrepeMesh(a);
    pan->RegisterCrepeMesh(b);
    // The objects are fetched beforehand because the mesh components are destroyed in the
    // hand-over, after which a and b must not be used.
    engine::GameObject* objectA = a->GetGameObject();
    engine::GameObject* objectB = b->GetGameObject();
    pan->SendToService([] {});
    // Destroyed components go away at the end of the frame, so the lookups below need one frame to
    // have passed.
    RunFrames(1);
    engine::Transform* plate = ServiceContainer::Instance()->GetContainer();
    ASSERT_EQ(plate->GetChildCount(), 2);
    // The plate keeps the order in which the pieces were registered.
    EXPECT_EQ(plate->GetChild(0), objectA->GetTransform());
    EXPECT_EQ(plate->GetChild(1), objectB->GetTransform());
    EXPECT_EQ(objectA->GetComponent<FakeMesh>(), nullptr);
    EXPECT_EQ(objectB->GetComponent<FakeMesh>(), nullptr);
    EXPECT_TRUE(pan->GetCrepeMeshes().empty());

    // The hand-over emptied the pan's list, so clearing it finds nothing to destroy and the served
    // objects survive.
    pan->Clear();
    RunFrames(1);
    EXPECT_EQ(CountObjectsNamed("A"), 1) << "Clear leaves served objects alone";
}

TEST_F(CookingContainerTest, ClearDestroysTheHeldPieces) {
    LoadPan();
    pan->RegisterCrepeMesh(MakeMesh("A"));
    pan->RegisterCrepeMesh(MakeMesh("B"));
    pan->Clear();
    RunFrames(1);
    EXPECT_EQ(CountObjectsNamed("A") + CountObjectsNamed("B"), 0);
    EXPECT_TRUE(pan->GetCrepeMeshes().empty());
}

TEST_F(CookingContainerTest, APieceDestroyedElsewhereLeavesThePan) {
    LoadPan();
    FakeMesh* gone = MakeMesh("Gone");
    FakeMesh* kept = MakeMesh("Kept");
    pan->RegisterCrepeMesh(gone);
    pan->RegisterCrepeMesh(kept);
    // This destroys the component and not its object, which is why an object named Gone is still
    // counted at the end.
    engine::Object::Destroy(gone);
    EXPECT_EQ(pan->GetCrepeMeshes().size(), 2u) << "until the frame ends";
    RunFrames(1);
    EXPECT_EQ(pan->GetCrepeMeshes(), std::vector<ICrepeMesh*>{kept});
    // Runs over the list after the removal: the pan must reach the remaining piece without
    // touching the destroyed one.
    pan->SetCookingPercent(0.3f);
    EXPECT_FLOAT_EQ(kept->m_Cooking, 0.3f);
    pan->Clear();
    RunFrames(1);
    EXPECT_EQ(CountObjectsNamed("Gone"), 1) << "its object was not the pan's any more";
    EXPECT_EQ(CountObjectsNamed("Kept"), 0);
}

TEST_F(CookingContainerTest, FeedbackPopsOneSideAtATime) {
    LoadPan();
    // The pan picks a side at random; a fixed seed makes the picks the same on every run.
    engine::Random::InitState(7);
    pan->PlayBadFeedback();
    auto showing = [] {
        int count = 0;
        for (CrepeFeedback* feedback : engine::FindObjectsOfType<CrepeFeedback>()) {
            count += feedback->IsShowing();
        }
        return count;
    };
    EXPECT_EQ(showing(), 1);
    for (int i = 0; i < 8; ++i) {
        pan->PlayGoodFeedback();
    }
    // Eight pops share two bubbles, so a pop may land on one that is already showing, and the
    // count cannot pass two.
    EXPECT_LE(showing(), 2);
    // Long enough to outlast the 0.5 s that the scene gives each bubble.
    RunFrames(40);
    EXPECT_EQ(showing(), 0) << "each pop hides its bubble at the end";
}

} // namespace
} // namespace crepe
