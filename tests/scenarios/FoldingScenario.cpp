// The folding step in the real game scene: at FOLDING every cut slices the pieces on the plate at
// once, each flap hangs from its own pivot with a guide line across the plate; a swipe along a fold
// direction turns that flap over in half a second, to the fold sound (a short or a crooked swipe does
// nothing), each later fold a little less than the one before; the step ends once the last fold and
// the glide are over. Each shipped recipe folds a round crepe without losing any of it, and the
// scripted player folds the shipped levels. Set CREPE_SCREENSHOT_DIR to also write pictures of each
// folded crepe and of it garnished (needs offscreen EGL).
#include "app/autoplay/ScriptedPlayer.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Content.h"
#include "engine/assets/Reflection.h"
#include "engine/audio/Audio.h"
#include "engine/audio/backends/null/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Services.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/gles3/OffscreenRenderer.h"
#include "engine/ui/Screen.h"
#include "game/flow/FSMManager.h"
#include "game/flow/FoldingData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLaunch.h"
#include "game/garnish/FoldingDotLine.h"
#include "game/garnish/FoldingManager.h"
#include "game/garnish/ServiceContainer.h"
#include "game/garnish/SlicePart.h"
#include "game/surface/CookingContainer.h"
#include "game/surface/RoundMesh.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MeshChecks.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace crepe::test {
namespace {

using engine::Vector3;

constexpr float c_Thickness = 0.035f;
constexpr float c_BaseAngle = 170.0f;
constexpr float c_AngleOffset = 20.0f;
const Vector3 c_Glide{0.0f, 0.0f, 0.3f};
constexpr float c_GlideDuration = 0.5f;

class FoldingScenario : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_Audio = &engine::Audio::InstallNull();
        engine::Screen::SetSize(540, 960);
        engine::Services::Store().SetInt("Tutorial", 1);
        ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(engine::SceneManager::GetBuildList().front()));
        RunFrames(3); // Preload asks for the game scene; its first frame enters the main menu
        ASSERT_NE(FoldingManager::Instance(), nullptr);
    }

    void TearDown() override {
        LevelLaunch::Clear();
        EngineFixture::TearDown();
    }

    static FSMManager& Fsm() { return *FSMManager::Instance(); }
    static GameManager& Game() { return *GameManager::Instance(); }
    static FoldingManager& Folding() { return *FoldingManager::Instance(); }
    static ServiceContainer& Plate() { return *ServiceContainer::Instance(); }

    // Two flaps: the left one behind the line x = −0.5 folds to the right, the right one behind
    // x = 0.5 folds to the left; then the holder glides.
    static std::shared_ptr<FoldingData> TwoFlaps() {
        auto folding = std::make_shared<FoldingData>();
        folding->m_Cuts = {{{-0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
                           {{0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
        folding->m_BaseAngle = c_BaseAngle;
        folding->m_AngleOffset = c_AngleOffset;
        folding->m_HasPosMove = true;
        folding->m_PosMoveDuration = c_GlideDuration;
        folding->m_PosMoveOffset = c_Glide;
        return folding;
    }

    // A slab of batter _Size wide and deep, centred _Offset (x, z) from the plate's centre once it
    // lies on the plate.
    static engine::GameObject* Piece(const std::string& _Name, float _Size, glm::vec2 _Offset) {
        engine::GameObject* piece = engine::GameObject::Create(_Name);
        piece->AddComponent<engine::MeshFilter>()->SetMesh(
            engine::PrimitiveMesh::CreateBox({_Size, c_Thickness, _Size}));
        piece->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Assets::Load<engine::Material>("Materials/Batter"));
        // The crepe comes onto the plate upside down, turned about x: z changes sign.
        piece->GetTransform()->SetLocalPosition({_Offset.x, -c_Thickness * 0.5f, -_Offset.y});
        return piece;
    }

    // Plays a level without garnish folded by _Folding, with the crepe, a small piece wholly behind the
    // left cut and one clear of both cuts lying on the plate, up to the start of the folding step.
    void StartFolding(const std::shared_ptr<FoldingData>& _Folding) {
        GameManager& game = Game();
        for (const auto& record : game.GetLevels()) {
            if (record->GetName() == "Crepe01") {
                m_Level = game.CreateRuntimeLevel(record, 0, false);
            }
        }
        ASSERT_NE(m_Level, nullptr);
        m_Level->m_HasFolding = true;
        m_Level->m_Folding = _Folding;
        game.SetLevel(m_Level);
        m_Crepe = Piece("Crepe", 2.4f, {0.0f, 0.0f});
        m_Left = Piece("Left", 0.2f, {-1.0f, 1.4f});
        m_Clear = Piece("Clear", 0.2f, {0.0f, 1.5f});
        bool arrived = false;
        Plate().Appear({m_Crepe, m_Left, m_Clear}, [&arrived] { arrived = true; });
        RunFrames(60);
        ASSERT_TRUE(arrived);
        Fsm().ChangePhase(GamePhase::FOLDING);
        RunFrames(1); // the sliced pieces go at the end of the frame
    }

    // A swipe across the middle of the screen by (_Right, _Up) shares of its width and height.
    void Swipe(float _Right, float _Up) {
        const glm::vec2 screen = engine::Screen::GetSize();
        const glm::vec2 from = screen * 0.5f;
        m_Input.DragAt(engine::Time::GetTimeAsDouble() + 0.01, from, from + screen * glm::vec2(_Right, _Up),
                       0.15, 8);
        RunFrames(12);
    }

    static float TurnOf(const engine::Transform& _Pivot) {
        return engine::Rotation::Angle(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), _Pivot.GetLocalRotation());
    }

    static std::vector<engine::GameObject*> ChildrenOf(const engine::Transform& _Parent) {
        std::vector<engine::GameObject*> children;
        for (engine::Transform* child : _Parent.GetChildren()) {
            children.push_back(child->GetGameObject());
        }
        return children;
    }

    static void WriteScreenshot(const std::string& _Name) {
        const char* dir = std::getenv("CREPE_SCREENSHOT_DIR");
        if (dir == nullptr) {
            return;
        }
        std::string error;
        std::unique_ptr<engine::OffscreenRenderer> offscreen = engine::OffscreenRenderer::Create(error);
        ASSERT_NE(offscreen, nullptr) << error;
        const engine::Texture image = offscreen->Render(engine::Renderer::BuildFrame());
        ASSERT_TRUE(engine::Png::Write(std::string(dir) + "/" + _Name, image, error)) << error;
    }

    // Runs the folding step to its end; the picture shows the last frame of its glide (the next
    // phase starts with confetti).
    static void PictureWhenFolded(const std::string& _Name) {
        int glideFrames = -1;
        for (int frame = 0; frame < 600 && Fsm().CurrentPhase == GamePhase::FOLDING; ++frame) {
            RunFrames(1);
            if (glideFrames < 0 && Folding().GetRemainingCount() == 0 && Folding().GetFoldingIndex() > 0) {
                glideFrames = static_cast<int>(Game().GetLevel()->m_Folding->m_PosMoveDuration * 60.0f) - 1;
            }
            if (glideFrames >= 0 && glideFrames-- == 0) {
                WriteScreenshot(_Name);
            }
        }
    }

    static double Volume(const engine::GameObject& _Piece) {
        return engine::test::MeshVolume(*_Piece.GetComponent<engine::MeshFilter>()->GetMesh());
    }

    // Times the fold sound has started.
    [[nodiscard]] int FoldSounds() const {
        const auto& history = m_Audio->GetHistory();
        return static_cast<int>(std::count_if(history.begin(), history.end(), [](const auto& _Started) {
            return _Started.clip == FoldingManager::c_FoldSound;
        }));
    }

    engine::NullAudioBackend* m_Audio = nullptr;
    std::shared_ptr<RuntimeLevel> m_Level;
    engine::GameObject* m_Crepe = nullptr;
    engine::GameObject* m_Left = nullptr;
    engine::GameObject* m_Clear = nullptr;
    engine::ScriptedInput m_Input;
};

TEST_F(FoldingScenario, EveryCutIsMadeAtOnceWithAFlapBehindItAndAGuideAcrossThePlate) {
    StartFolding(TwoFlaps());
    ASSERT_TRUE(Folding().IsPlaying());
    ASSERT_EQ(Folding().GetPivots().size(), 2u);
    EXPECT_EQ(Folding().GetFoldingBlocks().size(), 2u);
    EXPECT_EQ(Folding().GetRemainingCount(), 2);
    const engine::Transform& left = *Folding().GetPivots()[0].Get();
    const engine::Transform& right = *Folding().GetPivots()[1].Get();
    for (const engine::Transform* pivot : {&left, &right}) {
        EXPECT_EQ(pivot->GetGameObject()->GetName(), "FoldingPart");
        EXPECT_EQ(pivot->GetParent(), Plate().GetContainer());
    }
    // The pivots lie on their cut lines.
    EXPECT_NEAR(left.GetPosition().x - Plate().GetPlate()->GetPosition().x, -0.5f, 1e-4f);
    EXPECT_NEAR(right.GetPosition().x - Plate().GetPlate()->GetPosition().x, 0.5f, 1e-4f);

    // The crepe falls into three strips: the left flap, the right one (cut from what the first cut
    // left) and the middle, which stays on the plate with the piece clear of both cuts. The small
    // piece behind the left cut goes whole with the left flap.
    const std::vector<engine::GameObject*> leftFlap = ChildrenOf(left);
    const std::vector<engine::GameObject*> rightFlap = ChildrenOf(right);
    ASSERT_EQ(leftFlap.size(), 2u);
    ASSERT_EQ(rightFlap.size(), 1u);
    EXPECT_EQ(leftFlap[1], m_Left);
    const std::vector<engine::Ref<SlicePart>>& pieces = Plate().GetSliceParts();
    ASSERT_EQ(pieces.size(), 2u);
    ASSERT_TRUE(pieces[0] && pieces[1]);
    EXPECT_EQ(pieces[1]->GetGameObject(), m_Clear);
    engine::GameObject* middle = pieces[0]->GetGameObject();
    EXPECT_EQ(middle->GetTransform()->GetParent(), Plate().GetContainer());
    EXPECT_EQ(pieces[0]->GetMeshFilter(), middle->GetComponent<engine::MeshFilter>());
    EXPECT_EQ(rightFlap[0]->GetComponent<SlicePart>()->GetMeshRenderer(),
              rightFlap[0]->GetComponent<engine::MeshRenderer>());
    // Closed strips that add up to the crepe: 0.7, 1.0 and 0.7 wide.
    const double slab = 2.4 * c_Thickness;
    EXPECT_NEAR(Volume(*leftFlap[0]), 0.7 * slab, 1e-5);
    EXPECT_NEAR(Volume(*middle), 1.0 * slab, 1e-5);
    EXPECT_NEAR(Volume(*rightFlap[0]), 0.7 * slab, 1e-5);
    EXPECT_EQ(engine::test::OpenEdgeCount(*middle->GetComponent<engine::MeshFilter>()->GetMesh()), 0);

    const std::vector<FoldingDotLine*> guides = engine::FindObjectsOfType<FoldingDotLine>();
    ASSERT_EQ(guides.size(), 2u);
    for (const FoldingDotLine* guide : guides) {
        EXPECT_TRUE(guide->IsDrawn());
    }
    // The left guide's arrow points the way its flap folds: to the right.
    EXPECT_NEAR((guides[0]->GetArrow()->GetRotation() * engine::c_Forward).x, 1.0f, 1e-4f);
}

struct SwipeCase {
    const char* name;
    float right; // share of the screen's width
    float up;    // share of its height
    int folds;   // folds started by it
};

void PrintTo(const SwipeCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class FoldingSwipeTable : public FoldingScenario, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(FoldingSwipeTable, OnlyALongEnoughSwipeAlongAFoldDirectionFolds) {
    const SwipeCase& c = GetParam();
    StartFolding(TwoFlaps());
    Swipe(c.right, c.up);
    EXPECT_EQ(Folding().GetFoldingIndex(), c.folds);
    EXPECT_EQ(Folding().GetFoldingBlocks().size(), 2u - static_cast<std::size_t>(c.folds));
    EXPECT_EQ(engine::FindObjectsOfType<FoldingDotLine>().size(), 2u - static_cast<std::size_t>(c.folds))
        << "a fold's guide goes";
    EXPECT_EQ(TurnOf(*Folding().GetPivots()[0].Get()) > 0.0f, c.folds == 1);
    EXPECT_EQ(TurnOf(*Folding().GetPivots()[1].Get()), 0.0f) << "the other flap does not move";
}

// The minimum is 6 % of the screen and the widest angle 40° (Game.json), measured in shares of
// the screen's width and height.
INSTANTIATE_TEST_SUITE_P(Swipes, FoldingSwipeTable,
                         ::testing::Values(SwipeCase{"TooShort", 0.05f, 0.0f, 0},
                                           SwipeCase{"Across", 0.0f, 0.3f, 0},
                                           SwipeCase{"TooCrooked", 0.3f, 0.3f * 0.9f, 0} /* 42° */,
                                           SwipeCase{"Crooked", 0.3f, 0.3f * 0.7f, 1} /* 35° */,
                                           SwipeCase{"Along", 0.3f, 0.0f, 1}),
                         [](const ::testing::TestParamInfo<SwipeCase>& _Info) { return _Info.param.name; });

TEST_F(FoldingScenario, TheFirstFoldTurnsByTheBaseAngleAndTheNextByLessWhicheverCutItBelongsTo) {
    for (const bool rightFirst : {false, true}) {
        SCOPED_TRACE(rightFirst ? "right flap first" : "left flap first");
        engine::SceneManager::LoadScene("Game");
        RunFrames(2);
        StartFolding(TwoFlaps());
        const engine::Transform& left = *Folding().GetPivots()[0].Get();
        const engine::Transform& right = *Folding().GetPivots()[1].Get();
        const Vector3 before = m_Left->GetTransform()->GetPosition();
        const Vector3 clear = m_Clear->GetTransform()->GetLocalPosition();
        Swipe(rightFirst ? -0.3f : 0.3f, 0.0f);
        Swipe(rightFirst ? 0.3f : -0.3f, 0.0f);
        RunFrames(40); // both folds are over
        EXPECT_NEAR(TurnOf(rightFirst ? right : left), c_BaseAngle, 0.01f);
        EXPECT_NEAR(TurnOf(rightFirst ? left : right), c_BaseAngle - c_AngleOffset, 0.01f);
        // The piece behind the left cut went over it with the flap, up onto the crepe; the piece clear
        // of both cuts stayed where it was.
        const Vector3 after = m_Left->GetTransform()->GetPosition();
        EXPECT_GT(after.x, left.GetPosition().x);
        EXPECT_GT(after.y, before.y + c_Thickness);
        EXPECT_EQ(m_Clear->GetTransform()->GetParent(), Plate().GetContainer());
        EXPECT_EQ(m_Clear->GetTransform()->GetLocalPosition(), clear);
    }
}

TEST_F(FoldingScenario, TheStepEndsOnceTheLastFoldAndTheGlideAreOver) {
    StartFolding(TwoFlaps());
    const Vector3 start = Plate().GetContainer()->GetLocalPosition();
    EXPECT_EQ(FoldSounds(), 0);
    Swipe(0.3f, 0.0f);
    EXPECT_EQ(FoldSounds(), 1) << "as the first flap starts to turn";
    const glm::vec2 screen = engine::Screen::GetSize();
    m_Input.DragAt(engine::Time::GetTimeAsDouble() + 0.01, screen * 0.5f, screen * glm::vec2(0.2f, 0.5f),
                   0.15, 8);
    double swiped = -1.0;
    double folded = -1.0;
    for (int frame = 0; frame < 180 && Fsm().CurrentPhase == GamePhase::FOLDING; ++frame) {
        RunFrames(1);
        const double now = engine::Time::GetTimeAsDouble();
        if (swiped < 0.0 && Folding().GetFoldingIndex() == 2) {
            swiped = now;
            EXPECT_EQ(FoldSounds(), 2) << "on the frame the second fold starts";
        }
        if (folded < 0.0 && Folding().GetRemainingCount() == 0) {
            folded = now;
        }
    }
    ASSERT_GE(swiped, 0.0) << "the second swipe folds the other flap";
    ASSERT_GE(folded, 0.0);
    EXPECT_EQ(Fsm().CurrentPhase, GamePhase::SERVICE) << "a level without creams and toppings";
    const double ended = engine::Time::GetTimeAsDouble();
    const double frame = engine::Time::c_DefaultFixedStep;
    EXPECT_GE(folded - swiped, FoldingManager::c_FoldDuration - frame) << "not when the last swipe is taken";
    EXPECT_GE(ended - folded, c_GlideDuration - frame) << "not before the glide is over";
    EXPECT_FALSE(Folding().IsPlaying());
    const Vector3 end = Plate().GetContainer()->GetLocalPosition();
    EXPECT_NEAR(glm::distance(end, start + c_Glide), 0.0f, 1e-5f);
}

// Each shipped recipe on a round crepe poured in the pan: every cut makes a flap, the pieces stay closed
// slabs that add up to the crepe, and swipes along the guides fold it all.
class RecipeTable : public FoldingScenario, public ::testing::WithParamInterface<const char*> {};

TEST_P(RecipeTable, FoldsARoundCrepeWithoutLosingAnyOfIt) {
    GameManager& game = Game();
    for (const auto& record : game.GetLevels()) {
        if (record->GetName() == "Crepe01") {
            m_Level = game.CreateRuntimeLevel(record, 0, false);
        }
    }
    ASSERT_NE(m_Level, nullptr);
    m_Level->m_HasFolding = true;
    m_Level->m_Folding = engine::Resources::Load<FoldingData>(std::string("Foldings/") + GetParam());
    game.SetLevel(m_Level);
    engine::GameObject* crepe = engine::GameObject::Create("RoundCrepe");
    crepe->AddComponent<engine::MeshFilter>();
    crepe->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Assets::Load<engine::Material>("Materials/Batter"));
    RoundMesh* round = crepe->AddComponent<RoundMesh>();
    engine::ReadContext context("test");
    engine::ReadFields(engine::Json{{"m_LimitRadius", 1.5},
                                    {"m_AngleOffset", 4.0},
                                    {"m_BorderPrecision", 5},
                                    {"m_BorderHeight", 0.035},
                                    {"m_HeatMaxRadius", 1.9},
                                    {"m_HeatOffset", 0.4}},
                       *round, context);
    round->Play(engine::Color(0.96f, 0.82f, 0.52f));
    round->SetAngle(360.0f);
    round->SetDone();
    round->SetCookingPercent(1.0f); // cooked and flipped, as it leaves the pan
    round->SetFlip();
    const double volume = engine::test::MeshVolume(*crepe->GetComponent<engine::MeshFilter>()->GetMesh());
    CookingContainer::Instance()->RegisterCrepeMesh(round);
    Fsm().ChangePhase(GamePhase::PREPARATION);
    for (int frame = 0; frame < 180 && Fsm().CurrentPhase != GamePhase::FOLDING; ++frame) {
        RunFrames(1);
    }
    ASSERT_EQ(Fsm().CurrentPhase, GamePhase::FOLDING);
    RunFrames(1); // the sliced pieces go at the end of the frame

    const std::size_t cuts = m_Level->m_Folding->m_Cuts.size();
    ASSERT_EQ(Folding().GetPivots().size(), cuts);
    double sum = 0.0;
    for (const engine::MeshFilter* piece : engine::FindObjectsOfType<engine::MeshFilter>()) {
        if (piece->GetTransform()->IsChildOf(Plate().GetContainer()) && piece->GetMesh()) {
            sum += engine::test::MeshVolume(*piece->GetMesh());
            EXPECT_EQ(engine::test::OpenEdgeCount(*piece->GetMesh()), 0) << piece->GetGameObject()->GetName();
        }
    }
    EXPECT_NEAR(sum, volume, 1e-3 * volume);
    for (const auto& pivot : Folding().GetPivots()) {
        EXPECT_GT(pivot->GetChildCount(), 0) << "every cut crosses the crepe";
    }

    std::vector<Vector3> directions;
    for (const FoldingManager::FoldingBlock& block : Folding().GetFoldingBlocks()) {
        directions.push_back(glm::normalize(block.m_FoldDirection));
    }
    for (const Vector3& direction : directions) {
        Swipe(direction.x * 0.3f, direction.z * 0.3f);
    }
    PictureWhenFolded(std::string("recipe_") + GetParam() + ".png");
    EXPECT_EQ(Folding().GetFoldingIndex(), static_cast<int>(cuts));
    EXPECT_EQ(Fsm().CurrentPhase, GamePhase::SERVICE);
}

INSTANTIATE_TEST_SUITE_P(Shipped, RecipeTable, ::testing::Values("Half", "Triangle", "Wrap", "Square"),
                         [](const ::testing::TestParamInfo<const char*>& _Info) { return _Info.param; });

// The scripted player on every shipped folding; with a clumsy hand it tries again until all are folded.
struct ShippedCase {
    const char* level;
    int folds;
    float skill;
};

void PrintTo(const ShippedCase& _Case, std::ostream* _Out) {
    *_Out << _Case.level;
}

class ShippedFoldings : public FoldingScenario, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedFoldings, TheScriptedPlayerFoldsEveryFlapAlongItsGuide) {
    const ShippedCase& c = GetParam();
    std::vector<std::string> lines;
    std::vector<std::string> messages;
    autoplay::ScriptedPlayerSettings settings;
    settings.skill = c.skill;
    settings.seed = 7;
    settings.writeLine = [&lines](const std::string& _Line) { lines.push_back(_Line); };
    settings.writeMessage = [&messages](const std::string& _Message) { messages.push_back(_Message); };
    autoplay::ScriptedPlayer player(std::move(settings));
    ASSERT_TRUE(LevelLaunch::Request(c.level));
    engine::SceneManager::LoadScene("Game");
    std::string name = c.level;
    std::replace(name.begin(), name.end(), '/', '_');
    bool garnished = false;
    for (int frame = 0; frame < 60 * 120 && player.GetStatus() == autoplay::ScriptedPlayer::Status::Playing;
         ++frame) {
        RunFrames(1);
        if (FSMManager::Instance() != nullptr && Fsm().CurrentPhase == GamePhase::FOLDING) {
            PictureWhenFolded("folded_" + name + ".png");
        }
        if (!garnished && FSMManager::Instance() != nullptr &&
            (Fsm().CurrentPhase == GamePhase::TOPPINGS || Fsm().CurrentPhase == GamePhase::SERVICE)) {
            // The crepe after its folds and creams, without the confetti that may have just burst.
            garnished = true;
            for (engine::ParticleSystem* effect :
                 Plate().GetSuccessFX()->GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
                effect->Clear();
            }
            WriteScreenshot("garnished_" + name + ".png");
        }
    }
    ASSERT_EQ(player.GetStatus(), autoplay::ScriptedPlayer::Status::Finished)
        << (messages.empty() ? "" : messages.back());
    ASSERT_EQ(lines.size(), 1u);
    const nlohmann::json report = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(report["folds"], c.folds);
    const auto& skipped = report["skipped"];
    EXPECT_EQ(std::find(skipped.begin(), skipped.end(), "FOLDING"), skipped.end());
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedFoldings,
                         ::testing::Values(ShippedCase{"Crepe03", 1, 1.0f}, ShippedCase{"Crepe06", 1, 1.0f},
                                           ShippedCase{"Galette", 4, 1.0f},
                                           ShippedCase{"VIPLevels/Royal", 4, 0.3f}),
                         [](const ::testing::TestParamInfo<ShippedCase>& _Info) {
                             std::string name = _Info.param.level;
                             name.erase(0, name.rfind('/') + 1);
                             return name;
                         });

} // namespace
} // namespace crepe::test
