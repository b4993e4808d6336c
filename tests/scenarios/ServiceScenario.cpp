// The end of a level in the real game scene: a level started without the choice gets a regular
// customer at the counter; a flipped crepe goes from the pan onto the plate, the serving screen and the
// success effect come at SERVICE, a tap on the serve button sends the plate to the customer, whose
// face shows the reaction to the final rating, and the level reaches END; the scripted player plays a
// level from its pouring to that end. Set CREPE_SCREENSHOT_DIR to also write pictures of the serving
// screen and of the customer's reaction in the scripted player's levels (needs offscreen EGL).
#include "app/autoplay/ScriptedPlayer.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Content.h"
#include "engine/audio/Audio.h"
#include "engine/audio/backends/null/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Services.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/gles3/OffscreenRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelLaunch.h"
#include "game/flow/SaveManager.h"
#include "game/flow/ServiceView.h"
#include "game/garnish/Character.h"
#include "game/garnish/CrepeFeedback.h"
#include "game/garnish/CustomerSpawner.h"
#include "game/garnish/Mouth.h"
#include "game/garnish/ServiceContainer.h"
#include "game/garnish/SlicePart.h"
#include "game/surface/CookingContainer.h"
#include "game/surface/RoundMesh.h"
#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace crepe::test {
namespace {

// Plays the end of a level in the loaded game scene and checks phases, objects, sounds and
// reports. SetUp brings the scene to its main menu. Tests that work by hand then take a level from
// Level, pass it to SetLevel, put a crepe in the pan with PourRoundCrepe and step frames as the
// phases change. Tests with a scripted player request a level through LevelLaunch, load the game
// scene again and step until the player stops. Both kinds follow progress through the current
// phase of FSMManager.
class ServiceScenario : public engine::test::EngineFixture {
protected:
    // Points at the backend installed in SetUp and does not own it; the serving test reads the
    // history of played clips from it.
    engine::NullAudioBackend* audio = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        // Installed before the scenes load, so that what they play goes to this backend.
        audio = &engine::Audio::InstallNull();
        engine::Screen::SetSize(540, 960);
        engine::Services::Store().SetInt("Tutorial", 1); // a regular level, without the tutorial's panels
        ASSERT_EQ(engine::Content::LoadSettings().GetMessage(), "");
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(engine::SceneManager::GetBuildList().front()));
        RunFrames(3); // Preload asks for the game scene; its first frame enters the main menu
        // A fatal failure in SetUp makes googletest skip the test body, which is why Game() can
        // dereference the instance without a check.
        ASSERT_NE(GameManager::Instance(), nullptr);
    }

    void TearDown() override {
        // The launch request is made through static calls and not held by the fixture, so it is
        // cleared here to keep it from reaching the next test.
        LevelLaunch::Clear();
        EngineFixture::TearDown();
    }

    // Looked up at each call and not stored, since several tests load the scene again in mid-test.
    static GameManager& Game() { return *GameManager::Instance(); }
    static FSMManager& Fsm() { return *FSMManager::Instance(); }

    static std::shared_ptr<RuntimeLevel> Level(const std::string& _Name) {
        for (const auto& level : Game().GetLevels()) {
            if (level->GetName() == _Name) {
                return Game().CreateRuntimeLevel(level, 0, false);
            }
        }
        // A function that returns a value cannot use ASSERT, so an unknown name records a failure
        // and hands back null.
        ADD_FAILURE() << "no level " << _Name;
        return nullptr;
    }

    // A closed round crepe, as the fast pouring step leaves one, registered with the pan.
    static RoundMesh* PourRoundCrepe() {
        engine::GameObject* object = engine::GameObject::Create("RoundCrepe");
        (void)object->AddComponent<engine::MeshFilter>();
        // The filter and the renderer are added first, so both are on the object by the time
        // RoundMesh starts to play.
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Assets::Load<engine::Material>("Materials/Batter"));
        RoundMesh* round = object->AddComponent<RoundMesh>();
        round->Play(engine::Color(0.96f, 0.82f, 0.52f));
        // A full turn closes the circle; SetDone follows once the shape is complete.
        round->SetAngle(360.0f);
        round->SetDone();
        // From here on the pan holds a crepe, which is the condition for the customer's verdict
        // bubbles.
        CookingContainer::Instance()->RegisterCrepeMesh(round);
        return round;
    }

    // Runs frames until the phase is _Phase; false after _MaxSeconds of game time.
    static bool RunUntilPhase(GamePhase _Phase, double _MaxSeconds) {
        // The limit is in game time, not in frames. If the phase is already current, no frame runs
        // and the result is true. A phase entered and left again within a single frame would be
        // missed, as the check comes between frames.
        const double end = engine::Time::GetTimeAsDouble() + _MaxSeconds;
        while (Fsm().CurrentPhase != _Phase && engine::Time::GetTimeAsDouble() < end) {
            RunFrames(1);
        }
        return Fsm().CurrentPhase == _Phase;
    }

    static void TapServeButton() {
        const ServiceView* view = ServiceView::Instance();
        ASSERT_NE(view, nullptr);
        engine::GameObject* button =
            view->GetGameObject()->GetTransform()->Find("ServeButton")->GetGameObject();
        const glm::vec2 centre = button->GetComponent<engine::RectTransform>()->GetScreenRect().GetCenter();
        engine::ScriptedInput script;
        // The tap starts 0.01 s from now and lasts 0.05 s, so it is over after 0.06 s; the six
        // frames below cover 0.1 s at 60 frames a second. The script stays in scope until they
        // have run.
        script.TapAt(engine::Time::GetTimeAsDouble() + 0.01, centre, 0.05);
        RunFrames(6);
    }

    static std::string Shown(const Mouth& _Mouth) {
        const auto texture = _Mouth.GetShownTexture();
        // With no texture shown the path is empty, so a search for a mouth's name fails as an
        // ordinary expectation.
        return texture ? texture->GetPath() : "";
    }

    static void WriteScreenshot(const std::string& _Name) {
        const char* dir = std::getenv("CREPE_SCREENSHOT_DIR");
        // Returns before an offscreen renderer is created, so ordinary runs need no EGL.
        if (dir == nullptr) {
            return;
        }
        std::string error;
        std::unique_ptr<engine::OffscreenRenderer> offscreen = engine::OffscreenRenderer::Create(error);
        ASSERT_NE(offscreen, nullptr) << error;
        const engine::Texture image = offscreen->Render(engine::Renderer::BuildFrame());
        ASSERT_TRUE(engine::Png::Write(std::string(dir) + "/" + _Name, image, error)) << error;
    }
};

TEST_F(ServiceScenario, TheCustomersMoodAboutTheCrepeInThePanPopsTheBubblesBesideIt) {
    auto level = Level("Crepe01");
    ASSERT_NE(level, nullptr);
    Game().SetLevel(level);
    Character* customer = level->m_Character.Get();
    ASSERT_NE(customer, nullptr);
    // Searches the scene anew at each call, so the result reflects the bubbles at that moment.
    auto showing = [] {
        std::vector<const CrepeFeedback*> shown;
        for (const CrepeFeedback* bubble : engine::FindObjectsOfType<CrepeFeedback>()) {
            if (bubble->IsShowing()) {
                shown.push_back(bubble);
            }
        }
        return shown;
    };
    auto sprite = [](const CrepeFeedback* _Bubble) {
        const auto* renderer = _Bubble->GetGameObject()->GetComponent<engine::SpriteRenderer>();
        return renderer->GetSprite() && renderer->GetSprite()->GetTexture()
                   ? renderer->GetSprite()->GetTexture()->GetPath()
                   : std::string();
    };

    customer->PlayHappy(true);
    EXPECT_TRUE(showing().empty()) << "no crepe in the pan yet: a greeting, not a verdict";

    PourRoundCrepe();
    customer->PlayCelebration(true); // a good pour
    ASSERT_EQ(showing().size(), 1u);
    EXPECT_NE(sprite(showing()[0]).find("FeedbackGood"), std::string::npos);
    // The bubble has to be gone before the next mood is played; otherwise the count of one below
    // could be the old bubble and prove nothing.
    RunFrames(90);
    ASSERT_TRUE(showing().empty()) << "the bubble pops and goes";
    customer->PlayAngry(false); // a poor pour, then a burnt crepe
    ASSERT_EQ(showing().size(), 1u);
    EXPECT_NE(sprite(showing()[0]).find("FeedbackBad"), std::string::npos);
    RunFrames(90);
    customer->PlaySad(false);
    ASSERT_EQ(showing().size(), 1u);
    EXPECT_NE(sprite(showing()[0]).find("FeedbackBad"), std::string::npos);
    RunFrames(90);
    customer->PlaySurprise(true);
    EXPECT_TRUE(showing().empty()) << "surprise is no verdict";

    // The callback is empty because only the crepe's departure matters. The mood played after it
    // is a verdict that would pop a bubble if the crepe were still in the pan.
    CookingContainer::Instance()->SendToService([] {});
    RunFrames(1);
    customer->PlayHappy(true);
    EXPECT_TRUE(showing().empty()) << "the crepe has left the pan";
}

TEST_F(ServiceScenario, EndingTheLevelWithTheKeyWhileThePlateMovesEndsItOnce) {
    // The key is tried in both phases in which the plate moves. The scene is loaded again for each
    // pass, as the pass before it leaves the game at END.
    for (const GamePhase phase : {GamePhase::PREPARATION, GamePhase::CHARACTER}) {
        SCOPED_TRACE(GamePhaseName(phase));
        engine::SceneManager::LoadScene("Game");
        RunFrames(2);
        int ends = 0;
        // ends is declared before the subscription and so outlives it; the handler never writes to
        // a dead counter.
        engine::Subscription watch = FSMManager::onGamePhaseChanged.Subscribe(
            [&ends](GamePhase, GamePhase _New) { ends += _New == GamePhase::END ? 1 : 0; });
        auto level = Level("Crepe01");
        Game().SetLevel(level);
        PourRoundCrepe();
        Fsm().ChangePhase(phase);
        // Read before the key is pressed, so the level's reward falls between this value and the
        // one compared at the end.
        const int coins = SaveManager::Instance()->GetCurrency();
        engine::ScriptedInput keys;
        // Half a second is about 30 frames into the 300 run below, while the plate is still on its
        // way.
        keys.KeyAt(engine::Time::GetTimeAsDouble() + 0.5, engine::KeyCode::W, 0.05);
        RunFrames(300); // the plate's motion would have ended long ago
        EXPECT_EQ(Fsm().CurrentPhase, GamePhase::END);
        EXPECT_EQ(ends, 1);
        // With 10 coins before and a reward of 5, one payment gives 15; a second one, from the
        // motion's own end, would give 20 and fail.
        EXPECT_EQ(SaveManager::Instance()->GetCurrency(), coins + Game().GetFinalReward()) << "paid once";
    }
}

// One row of the serving table: two ratings go in, and the face expected on the customer comes
// out.
struct ServeCase {
    const char* name;
    float pouring;
    float cooking; // the final rating is the average of the two
    // A piece of the texture's path to look for, not the whole path.
    const char* mouth;
    // Index of the eyebrow blend shape that must stand at its full weight of 100.
    int brows;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ServeCase; without it a failing row would be printed as raw bytes.
void PrintTo(const ServeCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class ServeTable : public ServiceScenario, public ::testing::WithParamInterface<ServeCase> {};

TEST_P(ServeTable, AFlippedCrepeIsServedToTheCustomerWhoReactsAndTheLevelEnds) {
    const ServeCase& c = GetParam();
    auto level = Level("Crepe01");
    ASSERT_NE(level, nullptr);
    // The steps below go from the toss straight to the plate, so a level with folding, cream or
    // topping would not fit them.
    ASSERT_FALSE(level->m_HasFolding || level->m_HasCream || level->m_HasTopping)
        << "a crepe without garnish";
    Game().SetLevel(level);

    // The customer: a regular look standing at the counter and turned toward the camera.
    CustomerSpawner* customers = CustomerSpawner::Instance();
    ASSERT_NE(customers, nullptr);
    Character* customer = level->m_Character.Get();
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->GetTransform()->GetParent(), customers->GetCounterSpot());
    EXPECT_TRUE(customer->IsFollowingCamera());
    bool regular = false;
    for (const auto& look : customers->GetRegularLooks()) {
        // Looks are compared by path: a customer object named X matches the look
        // Templates/Customers/X. One match is enough, and the flag keeps it through the rest of
        // the loop.
        regular = regular || look.GetPath() == "Templates/Customers/" + customer->GetGameObject()->GetName();
    }
    EXPECT_TRUE(regular) << customer->GetGameObject()->GetName() << " is one of the regular looks";

    // The steps before the plate: a poured crepe, its ratings, the toss.
    RoundMesh* crepe = PourRoundCrepe();
    // Kept because the RoundMesh is removed on the way to the plate while its game object lives
    // on; crepe must not be used after that.
    engine::GameObject* crepeObject = crepe->GetGameObject();
    // The pouring and cooking steps are not played here, so their ratings are set by hand before
    // the final one is worked out.
    Game().SetPouringRating(true, c.pouring);
    Game().SetCookingRating(c.cooking);
    Fsm().ChangePhase(GamePhase::FLIP);
    // The end of the toss calls OnFlipEnded, and that is what takes the game on to PREPARATION;
    // with an empty callback the wait below would run out.
    CookingContainer::Instance()->Flip(0.0f, 180.0f, false, [] { GameManager::Instance()->OnFlipEnded(); });
    ASSERT_TRUE(RunUntilPhase(GamePhase::PREPARATION, 5.0));

    // One second, then the arrival on the plate, then the serving phase.
    RunFrames(50);
    EXPECT_EQ(Fsm().CurrentPhase, GamePhase::PREPARATION) << "the pan waits one second first";
    ASSERT_TRUE(RunUntilPhase(GamePhase::SERVICE, 3.0));
    ServiceContainer& plate = *ServiceContainer::Instance();
    EXPECT_EQ(crepeObject->GetTransform()->GetParent(), plate.GetContainer());
    ASSERT_EQ(plate.GetSliceParts().size(), 1u);
    // The same renderer shows that the crepe itself became the slice and was not rebuilt as a new
    // object.
    EXPECT_EQ(plate.GetSliceParts()[0]->GetMeshRenderer(), crepeObject->GetComponent<engine::MeshRenderer>());
    EXPECT_EQ(crepeObject->GetComponent<RoundMesh>(), nullptr) << "the pan's component is gone";
    ASSERT_NE(plate.GetSuccessFX(), nullptr);
    EXPECT_GT(plate.GetSuccessFX()->GetParticleCount(), 0) << "the success effect plays at SERVICE";

    RunFrames(30); // the serving screen fades in
    const ServiceView* view = ServiceView::Instance();
    EXPECT_TRUE(view->IsVisible());
    EXPECT_FLOAT_EQ(view->GetGroup()->GetAlpha(), 1.0f);

    TapServeButton();
    ASSERT_EQ(Fsm().CurrentPhase, GamePhase::CHARACTER);
    // The rows give 0.85 for happy, 0.4 for angry and 0.15 for sad.
    EXPECT_FLOAT_EQ(Game().GetFinalRating(), (c.pouring + c.cooking) / 2.0f);

    // The flight, then the plate rests at the customer's recipe spot and the face reacts.
    RunFrames(66);
    EXPECT_EQ(plate.GetPlate()->GetParent(), customer->GetRecipeSpot());
    RunFrames(30);
    EXPECT_NE(Shown(*customer->GetMouth()).find(c.mouth), std::string::npos) << Shown(*customer->GetMouth());
    EXPECT_FLOAT_EQ(customer->GetEyeBrowsRenderer()->GetBlendShapeWeight(c.brows), 100.0f);
    ASSERT_FALSE(audio->GetHistory().empty());
    // Only the latest clip is compared, so a sound added after this one in the sequence would
    // break the check.
    EXPECT_EQ(audio->GetHistory().back().clip, "Validation");

    ASSERT_TRUE(RunUntilPhase(GamePhase::END, 3.0));
    EXPECT_FALSE(customer->IsFollowingCamera()) << "the level's end stops the following";
    // The same state is expected in all three rows, whatever the rating.
    EXPECT_EQ(customer->GetAnimator()->GetCurrentStateName(), "Claim");
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, ServeTable,
    ::testing::Values(ServeCase{"happy", 0.9f, 0.8f, "MouthHappy", Character::c_HappyShape},
                      ServeCase{"angry", 0.5f, 0.3f, "MouthAngry", Character::c_AngryShape},
                      ServeCase{"sad", 0.2f, 0.1f, "MouthSad", Character::c_SadShape}),
    [](const ::testing::TestParamInfo<ServeCase>& _Info) { return _Info.param.name; });

// Stand-ins for the cooking and flip steps, which are not part of this scene yet: each does what its
// step reports when it is done.
class CookingStandIn final : public autoplay::PhasePlayer {
public:
    explicit CookingStandIn(float _Rating) : m_Rating(_Rating) {}
    void Tick(autoplay::PlayContext&) override {
        // The rating is set before the phase changes, so it is already in place for whatever
        // reacts to FLIP. The first tick thus ends the cooking phase.
        GameManager::Instance()->SetCookingRating(m_Rating);
        FSMManager::Instance()->ChangePhase(GamePhase::FLIP);
    }

private:
    float m_Rating;
};

class FlipStandIn final : public autoplay::PhasePlayer {
public:
    void Tick(autoplay::PlayContext&) override {
        // Ticks can keep coming while the crepe is in the air; the flag makes sure the toss is
        // started once, and the phase moves on when its callback runs.
        if (!m_Tossed) {
            m_Tossed = true;
            CookingContainer::Instance()->Flip(0.0f, 180.0f, false,
                                               [] { GameManager::Instance()->OnFlipEnded(); });
        }
    }

private:
    bool m_Tossed = false;
};

// The level has one colour, so every pour is right and the pouring rating is 1; the stand-in's cooking
// rating makes the final one.
struct AutoplayCase {
    const char* reaction;
    float cooking;
    // Average of a pouring rating of 1 and the cooking value: (1 + 0.6) / 2 = 0.8 and (1 + 0) / 2
    // = 0.5.
    double final;
};

void PrintTo(const AutoplayCase& _Case, std::ostream* _Out) {
    *_Out << _Case.reaction;
}

class AutoplayTable : public ServiceScenario, public ::testing::WithParamInterface<AutoplayCase> {};

TEST_P(AutoplayTable, TheScriptedPlayerServesTheCrepeAndReportsTheFinalRatingAndReaction) {
    const AutoplayCase& c = GetParam();
    std::vector<std::string> lines;
    std::vector<std::string> messages;
    autoplay::ScriptedPlayerSettings settings;
    settings.writeLine = [&lines](const std::string& _Line) { lines.push_back(_Line); };
    settings.writeMessage = [&messages](const std::string& _Message) { messages.push_back(_Message); };
    autoplay::ScriptedPlayer player(std::move(settings));
    const float cooking = c.cooking;
    player.Register(GamePhase::COOKING, [cooking] { return std::make_unique<CookingStandIn>(cooking); });
    player.Register(GamePhase::FLIP, [] { return std::make_unique<FlipStandIn>(); });
    // The level has to be requested before the scene loads again, since SetUp has already brought
    // up a scene without any request.
    ASSERT_TRUE(LevelLaunch::Request("Crepe01"));
    engine::SceneManager::LoadScene("Game");

    bool pictured = false;
    // -1 means that the plate has not arrived; from 0 on it counts frames since the arrival.
    int afterArrival = -1;
    int inService = 0;
    for (int frame = 0; frame < 60 * 120 && player.GetStatus() == autoplay::ScriptedPlayer::Status::Playing;
         ++frame) {
        RunFrames(1);
        // The counter rises only in SERVICE and is never reset, so it equals 20 once and one
        // picture is taken.
        if (Fsm().CurrentPhase == GamePhase::SERVICE && ++inService == 20) {
            WriteScreenshot(std::string("serve_") + c.reaction + ".png");
        }
        // The singletons are fetched and tested for null in every frame, because the scene is
        // being replaced while this loop runs.
        const RuntimeLevel* level = GameManager::Instance() ? GameManager::Instance()->GetLevel() : nullptr;
        const ServiceContainer* plate = ServiceContainer::Instance();
        if (afterArrival < 0 && level != nullptr && level->m_Character && plate != nullptr &&
            plate->GetPlate()->GetParent() == level->m_Character->GetRecipeSpot()) {
            afterArrival = 0;
        }
        // The frame of arrival already counts as 1, so the picture is taken 39 frames later, when
        // the face has had time to change.
        if (afterArrival >= 0 && ++afterArrival == 40 && !pictured) {
            WriteScreenshot(std::string("character_") + c.reaction + ".png");
            // Set even when no screenshot directory is given, so the check at the end does not
            // depend on pictures being written.
            pictured = true;
        }
    }
    ASSERT_EQ(player.GetStatus(), autoplay::ScriptedPlayer::Status::Finished)
        << (messages.empty() ? "" : messages.back());
    ASSERT_EQ(lines.size(), 1u);
    const nlohmann::json report = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(report["skipped"], nlohmann::json::array()) << "every phase was played";
    EXPECT_EQ(report["ratings"]["pouring"], 1.0);
    // The comparison allows a difference of only a few units in the last place of a double. A
    // float 0.8 widened to 0.80000001 would fail, so the report has to carry the plain decimal.
    EXPECT_DOUBLE_EQ(report["final"].get<double>(), c.final);
    EXPECT_EQ(report["reaction"], c.reaction);
    EXPECT_TRUE(pictured) << "the plate reached the customer";
}

INSTANTIATE_TEST_SUITE_P(Reactions, AutoplayTable,
                         ::testing::Values(AutoplayCase{"happy", 0.6f, 0.8},
                                           AutoplayCase{"angry", 0.0f, 0.5} /* exactly a half: angry */),
                         [](const ::testing::TestParamInfo<AutoplayCase>& _Info) {
                             return _Info.param.reaction;
                         });

TEST_F(ServiceScenario, TheReportLeavesTheFinalRatingOutWhenThePlateNeverReachedTheCustomer) {
    std::vector<std::string> lines;
    autoplay::ScriptedPlayerSettings settings;
    settings.writeLine = [&lines](const std::string& _Line) { lines.push_back(_Line); };
    settings.writeMessage = [](const std::string&) {};
    autoplay::ScriptedPlayer player(std::move(settings));
    // Folded, then the toppings passed with W as for a step without a strategy: the level ends there.
    struct PassWithW final : autoplay::PhasePlayer {
        // The skip is asked for once, as the phase begins, and Tick then has nothing to do. The
        // name passed here is the one expected in the report's skipped list.
        void Begin(autoplay::PlayContext& _Context) override { _Context.SkipStep("TOPPINGS"); }
        void Tick(autoplay::PlayContext&) override {}
    };
    player.Register(GamePhase::TOPPINGS, [] { return std::make_unique<PassWithW>(); });
    ASSERT_TRUE(LevelLaunch::Request("Crepe03"));
    engine::SceneManager::LoadScene("Game");
    for (int frame = 0; frame < 60 * 120 && player.GetStatus() == autoplay::ScriptedPlayer::Status::Playing;
         ++frame) {
        RunFrames(1);
    }
    // A level that ends early must still produce its report line.
    ASSERT_EQ(lines.size(), 1u);
    const nlohmann::json report = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(report["folds"], 1);
    EXPECT_EQ(report["skipped"], nlohmann::json::array({"TOPPINGS"}));
    // The value must be null with the key present: report is const, and looking up a missing key
    // in a const json object is not allowed.
    EXPECT_TRUE(report["final"].is_null());
    EXPECT_TRUE(report["reaction"].is_null());
}

} // namespace
} // namespace crepe::test
