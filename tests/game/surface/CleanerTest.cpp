// Pan cleaning on a small scene: entering CLEANING lays the dirt before the sponge's first frame, the
// sponge follows drags (catching up by 15 × frame time, never beyond its radius) and paints under its
// footprint, haptic ticks are spaced, sparkle spots fire once, and past 99.5 % the pan stops both,
// sparkles and hands back to the game manager, which goes on to the choice.
#include "game/surface/Cleaner.h"

#include "engine/assets/Blueprint.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Services.h"
#include "engine/platform/testing/RecordingHapticService.h"
#include "game/flow/FSMManager.h"
#include "game/surface/CookingContainer.h"
#include "game/surface/PaintSurface_Plane.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace crepe {
namespace {

// At this step the sponge's catch-up factor is 15 × 1/60 = 0.25, so it closes a quarter of the
// remaining gap each frame.
constexpr float c_Step = 1.0f / 60.0f;

class CleanerTest : public engine::test::EngineFixture {
protected:
    engine::test::TempAssets assets;
    // Borrowed from the service registry, which owns the recorder once LoadPan has installed it;
    // null until then.
    engine::RecordingHapticService* haptics = nullptr;

    // The dirt plane is 2.56 wide (one pixel is 0.01); the sponge starts at _Start, a 0.5 × 0.3
    // footprint, and may go 1 from there. A spot sparkle sits at (1, 0, 0).
    void LoadPan(const std::string& _Start = "[0, 0.05, 0]") {
        // The raw pointer has to be taken before the move, because the unique_ptr is empty once
        // Install has received it.
        auto recorder = std::make_unique<engine::RecordingHapticService>();
        haptics = recorder.get();
        engine::Services::Install(std::move(recorder));
        // _Start is pasted into the scene as JSON text, so it must be an array of three numbers.
        // The start position is also the centre of the circle that m_MoveRadius allows.
        assets.Write("Scenes/CleanTest.json", R"({"objects": [
            {"name": "FSMManager", "components": [{"type": "FSMManager"}]},
            {"name": "SaveManager", "components": [{"type": "SaveManager"}]},
            {"name": "GameManager", "components": [{"type": "GameManager"}]},
            {"name": "Camera", "transform": {"position": [0, 10, 0], "rotation": [90, 0, 0]},
             "components": [{"type": "Camera"}]},
            {"name": "InputManager", "components": [{"type": "InputManager"}]},
            {"name": "Pan", "components": [{"type": "CookingContainer", "m_Cleaner": {"ref": "Pan/Sponge"},
                "m_PaintSurface": {"ref": "Pan/Dirt"}, "m_CleanFXs": [{"ref": "Pan/Sparkles"}]}],
             "children": [
                {"name": "Dirt", "transform": {"rotation": [90, 180, 0]}, "components": [
                    {"type": "PrimitiveMesh", "m_Shape": "Quad", "m_Size": [2.56, 2.56, 1]},
                    {"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "PaintSurface_Plane"}]},
                {"name": "Sponge", "components": [
                    {"type": "Cleaner", "m_ModelTr": {"ref": "Pan/Sponge/Model"},
                     "m_BubbleFX": {"ref": "Pan/Sponge/Bubbles"}, "m_Color": [0.5, 0.5, 0.5, 0],
                     "m_MoveRadius": 1, "m_Size": [0.5, 0.3], "m_StartPosition": )" +
                                                  _Start + R"(,
                     "m_FXTriggerRadius": 0.2, "m_CleanFXs": [{"ref": "Pan/Spot"}]},
                    {"type": "PositionController", "m_PositionType": "SCREEN_PERCENT"}],
                 "children": [{"name": "Model"},
                              {"name": "Bubbles", "components": [{"type": "ParticleSystem"}]}]},
                {"name": "Spot", "transform": {"position": [1, 0, 0]}, "components": [
                    {"type": "ParticleSystem", "m_PlayOnAwake": false}]},
                {"name": "Sparkles", "components": [{"type": "ParticleSystem", "m_PlayOnAwake": false}]}]}]})");
        engine::SceneManager::SetBuildList({"CleanTest"});
        engine::SceneLoader::Install();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("CleanTest"));
        RunFrames(1, c_Step);
    }

    static CookingContainer& Pan() { return *CookingContainer::Instance(); }
    static Cleaner& Sponge() { return *Pan().GetCleaner(); }
    static PaintSurface& Dirt() { return *Pan().GetPaintSurface(); }
    // Throws when nothing matches, so a misspelt name fails with that name in the message and not
    // through a null reference.
    static engine::ParticleSystem& Named(const std::string& _Name) {
        for (engine::ParticleSystem* effect : engine::FindObjectsOfType<engine::ParticleSystem>(true)) {
            if (effect->GetGameObject()->GetName() == _Name) {
                return *effect;
            }
        }
        throw std::runtime_error("no effect " + _Name);
    }
    // Cleaning is entered through the state machine rather than by playing the sponge directly, so
    // the tests also cover the pan's own reaction to the phase.
    static void StartCleaning() { FSMManager::Instance()->ChangePhase(GamePhase::CLEANING); }
};

// The order matters because pixels are counted per colour hash: dirt laid after the sponge's first
// frame would cover what it had just painted, and the count below would come out short.
TEST_F(CleanerTest, EnteringCleaningLaysTheDirtBeforeTheSpongePaints) {
    LoadPan();
    EXPECT_FALSE(Sponge().GetGameObject()->IsActiveSelf()) << "the pan hides the sponge when it wakes";
    EXPECT_FALSE(Dirt().GetRenderer()->IsEnabled());

    // No frame runs between the phase change and the next checks, so dirt and sponge must both
    // have started inside ChangePhase itself.
    StartCleaning();
    EXPECT_TRUE(Dirt().IsPlaying());
    EXPECT_TRUE(Sponge().GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(Sponge().IsPlaying());
    // The hash of the colour the scene gives the sponge. Painted pixels are counted under it, and
    // the last test passes the same number to UpdatePixel to imitate the sponge.
    EXPECT_EQ(Sponge().GetColorHash(), 50505);
    RunFrames(1, c_Step);
    // The footprint at the start, 0.5 × 0.3 of 0.01 pixels: 49 × 29 strictly inside.
    EXPECT_EQ(Dirt().GetCount(50505), 49 * 29);
    EXPECT_GT(Sponge().GetPercent(), 0.0f);
}

TEST_F(CleanerTest, TheSpongeCatchesUpWithTheDragWithinItsRadius) {
    LoadPan();
    StartCleaning();
    // The third component, 7, must have no effect. From the start (0, 0.05, 0) the target becomes
    // (0.4, 0.05, 0.2), with the height kept.
    Sponge().OnMove(engine::Vector3(0.4f, 0.2f, 7.0f)); // screen x → world x, screen y → world z
    EXPECT_EQ(Sponge().GetTargetPosition(), engine::Vector3(0.4f, 0.05f, 0.2f));
    RunFrames(1, c_Step);
    // With a factor of 0.25 the first frame should reach (0.1, 0.05, 0.05), a quarter of the way
    // to the target.
    const engine::Vector3 once = engine::Mathf::Lerp(engine::Vector3(0.0f, 0.05f, 0.0f),
                                                     engine::Vector3(0.4f, 0.05f, 0.2f), 15.0f * c_Step);
    EXPECT_NEAR(glm::distance(Sponge().GetTransform()->GetLocalPosition(), once), 0.0f, 1e-5f);
    // Sixty more frames leave about 0.75^60 of the gap, far below the 1e-4 tolerance, so the
    // sponge counts as arrived.
    RunFrames(60, c_Step);
    EXPECT_NEAR(glm::distance(Sponge().GetTransform()->GetLocalPosition(), Sponge().GetTargetPosition()),
                0.0f, 1e-4f);
    // The dot product of two unit vectors is 1 when they point the same way, so this compares
    // headings without going through angles.
    EXPECT_NEAR(
        glm::dot(Sponge().GetTransform()->GetForward(), glm::normalize(engine::Vector3(0.4f, 0.0f, 0.2f))),
        1.0f, 1e-4f)
        << "turned toward where it went";

    const engine::Vector3 target = Sponge().GetTargetPosition();
    const engine::Vector3 heading = Sponge().GetTargetDirection();
    // This drag is about 0.0007 long, under the 0.001 threshold. Target and heading are compared
    // exactly, since a refused drag must not change them at all.
    Sponge().OnMove(engine::Vector3(0.0005f, -0.0005f, 0.0f));
    EXPECT_EQ(Sponge().GetTargetPosition(), target) << "a drag under 0.001 does not move it";
    EXPECT_EQ(Sponge().GetTargetDirection(), heading) << "nor turn it";

    // Drags add to the target, so this one asks for x = 0.4 - 5 = -4.6 and has to be pulled back
    // to a distance of 1 from the start position.
    Sponge().OnMove(engine::Vector3(-5.0f, 0.0f, 0.0f));
    EXPECT_NEAR(glm::length(Sponge().GetTargetPosition() - engine::Vector3(0.0f, 0.05f, 0.0f)), 1.0f, 1e-5f)
        << "held on the circle of its radius";
    EXPECT_FLOAT_EQ(Sponge().GetTargetPosition().y, 0.05f);
}

TEST_F(CleanerTest, HapticTicksComeAtMostEveryTenthOfASecond) {
    LoadPan();
    StartCleaning();
    // Drops whatever was recorded while cleaning began, so that the count covers the dragging
    // alone.
    haptics->Clear();
    for (int frame = 0; frame < 60; ++frame) { // a second of dragging, a move every frame
        // Each move of 0.01 is above the 0.001 threshold, and the changing sign keeps the sponge
        // near its start, well away from the edge of its circle.
        Sponge().OnMove(engine::Vector3(frame % 2 == 0 ? 0.01f : -0.01f, 0.0f, 0.0f));
        RunFrames(1, c_Step);
    }
    const std::size_t ticks = haptics->Played().size();
    // The lower bound leaves room for rounding: if 0.1 s takes seven frames instead of six, 60
    // frames hold 60 / 7, that is eight ticks.
    EXPECT_GE(ticks, 8u);
    EXPECT_LE(ticks, 10u) << "one per 0.1 s at most, the first once 0.1 s have passed";
    for (engine::HapticKind kind : haptics->Played()) {
        EXPECT_EQ(kind, engine::HapticKind::LightImpact);
    }
    Sponge().Stop();
    haptics->Clear();
    // Ten frames are about 0.17 s, longer than the tick spacing. A tick would therefore be due
    // again, and the silence below comes from the stop and not from the spacing.
    RunFrames(10, c_Step);
    Sponge().OnMove(engine::Vector3(0.3f, 0.0f, 0.0f));
    EXPECT_TRUE(haptics->Played().empty()) << "a stopped sponge ignores drags";
}

TEST_F(CleanerTest, ASparkleSpotFiresOnceWhenTheSpongePasses) {
    LoadPan();
    StartCleaning();
    EXPECT_EQ(Sponge().GetRemainingCleanFXCount(), 1);
    Sponge().OnMove(engine::Vector3(0.5f, 0.0f, 0.0f));
    RunFrames(30, c_Step);
    EXPECT_FALSE(Named("Spot").IsPlaying()) << "0.5 away is too far";
    // The two drags add up to x = 0.95. There the sponge, at height 0.05, is about 0.07 from the
    // spot at (1, 0, 0), inside the trigger radius of 0.2.
    Sponge().OnMove(engine::Vector3(0.45f, 0.0f, 0.0f));
    RunFrames(30, c_Step);
    EXPECT_TRUE(Named("Spot").IsPlaying());
    EXPECT_EQ(Sponge().GetRemainingCleanFXCount(), 0);
}

TEST_F(CleanerTest, PastNinetyNineAndAHalfPercentThePanSparklesAndGoesToTheChoice) {
    // The sponge starts off the plane: it paints nothing itself, so the test sets the count exactly.
    LoadPan("[50, 0.05, 50]");
    StartCleaning();
    // Repaints pixels that still carry the dirt hash and skips the others. The count thus grows by
    // exactly _Count, and a second call carries on where the first one stopped.
    auto paint = [](int _Count) {
        for (int x = 0; x < PaintSurface::c_Size && _Count > 0; ++x) {
            for (int y = 0; y < PaintSurface::c_Size && _Count > 0; ++y) {
                if (Dirt().GetHash(x, y) == PaintSurface::c_DirtHash) {
                    Dirt().UpdatePixel(x, y, 50505, engine::Color::Clear);
                    --_Count;
                }
            }
        }
    };
    // The threshold is 0.995 × 51 429 = 51 171.86 pixels, so 51 171 falls just short and one more
    // pixel crosses it.
    paint(51171);
    RunFrames(3, c_Step);
    EXPECT_TRUE(Sponge().IsPlaying()) << "51 171 of 51 429 pixels is not clean yet";
    EXPECT_EQ(Dirt().GetCount(50505), 51171) << "the sponge off the plane painted nothing";

    paint(1);
    RunFrames(1, c_Step);
    EXPECT_FALSE(Sponge().IsPlaying());
    EXPECT_FALSE(Dirt().IsPlaying());
    EXPECT_FALSE(Dirt().GetRenderer()->IsEnabled());
    EXPECT_TRUE(Named("Sparkles").IsPlaying());
    EXPECT_FALSE(Named("Bubbles").IsPlaying()) << "the foam stops as the sponge shrinks";
    // The phase has not moved yet: the sponge and the dirt stop at once, while the hand-over waits
    // for the sparkles to have their time.
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase, GamePhase::CLEANING);

    RunFrames(20, c_Step); // a quarter of a second and more
    EXPECT_FALSE(Sponge().GetModel()->GetGameObject()->IsActiveSelf()) << "shrunk away and hidden";
    // Counted from the crossing, 1 + 20 + 90 = 111 frames make 1.85 s, just past the 1.75 s after
    // which the pan hands back.
    RunFrames(90, c_Step); // 1.75 s after the threshold in all
    EXPECT_FALSE(Named("Sparkles").IsPlaying());
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase, GamePhase::CHOICE);
}

} // namespace
} // namespace crepe
