// Scene loads: requested during a frame, performed at its end; survivors stay, the rest is destroyed.
#include "engine/core/SceneManager.h"

#include "engine/assets/Blueprint.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::test {

namespace {
// Checks that a scene asked for during a frame replaces the old one only once that frame is over.
// Probe components in scene files written for each test carry the behaviour: one marks its object
// to survive loads, one asks for the next scene in its Update, and all of them add their object's
// name to this list when destroyed. The list outlives the tests, so SetUp empties it.
std::vector<std::string> s_Destroyed;
} // namespace

class SceneProbe : public Behaviour {
public:
    bool m_Survive = false;
    std::string m_LoadNext;
    static void Reflect(FieldTable<SceneProbe>& _Table) {
        _Table.Field("m_Survive", &SceneProbe::m_Survive).Field("m_LoadNext", &SceneProbe::m_LoadNext);
    }
    // The loader must have filled in the fields before this runs, since m_Survive is read here.
    void Awake() override {
        if (m_Survive) {
            GetGameObject()->SetDontDestroyOnLoad();
        }
    }
    void Update() override {
        if (!m_LoadNext.empty()) {
            SceneManager::LoadScene(m_LoadNext);
            // Cleared so that the request is made once, not again in each later Update.
            m_LoadNext.clear();
        }
    }
    void OnDestroy() override { s_Destroyed.push_back(GetGameObject()->GetName()); }
};
ENGINE_COMPONENT(SceneProbe);

class SceneManagerTest : public EngineFixture {
protected:
    TempAssets assets;
    void SetUp() override {
        EngineFixture::SetUp();
        s_Destroyed.clear();
        assets.Write("Scenes/Boot.json", R"({"objects": [
            {"name": "Store", "components": [{"type": "SceneProbe", "m_Survive": true}]},
            {"name": "Menu", "components": [{"type": "SceneProbe", "m_LoadNext": "Game"}],
             "children": [{"name": "Button", "components": [{"type": "SceneProbe"}]}]}]})");
        assets.Write("Scenes/Game.json",
                     R"({"objects": [{"name": "Pan", "components": [{"type": "SceneProbe"}]}]})");
        // The order gives the build indices: Boot is 0 and Game is 1.
        SceneManager::SetBuildList({"Boot", "Game"});
        SceneLoader::Install();
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& object : World::Get().Objects()) {
            names.push_back(object->GetName());
        }
        return names;
    }
};

TEST_F(SceneManagerTest, LoadRequestedInAFrameHappensAtItsEndAndKeepsSurvivors) {
    EXPECT_EQ(SceneManager::GetSceneCount(), 0);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Boot"));
    EXPECT_EQ(SceneManager::GetSceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);

    Ref<GameObject> menu = World::Get().Objects()[1].get();
    int seenDuringFrame = 0;
    // Draw comes after Update in the frame, so Menu has already asked for Game here and must still
    // exist.
    const int hook = Engine::AddHook(FrameStage::Draw, [&] { seenDuringFrame += menu ? 1 : 0; });
    RunFrames(1);
    Engine::RemoveHook(hook);

    EXPECT_EQ(seenDuringFrame, 1) << "the old scene lives until the frame ends";
    EXPECT_FALSE(menu);
    // Store is missing from this list because it survives; a parent is recorded before its child.
    EXPECT_EQ(s_Destroyed, (std::vector<std::string>{"Menu", "Button"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Store", "Pan"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Game");
    EXPECT_EQ(SceneManager::GetSceneCount(), 1);

    SceneManager::LoadScene(0); // by build index; the survivor is not duplicated by its own Awake
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
    // The first Store is the survivor and the second comes from the file, while Pan is gone. The
    // new Menu has not yet run an Update, so it has not asked for Game again.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Store", "Store", "Menu", "Button"}))
        << "a scene's own copy of a survivor is built again; keeping one is the game's business";
}

TEST_F(SceneManagerTest, UnknownScenesAreRefusedWithAMessage) {
    LogCapture capture;
    SceneManager::LoadScene("Attic");
    SceneManager::LoadScene(7);
    EXPECT_FALSE(SceneManager::HasPendingLoad());
    EXPECT_TRUE(capture.Contains("Scene 'Attic' is not in the build list"));
    EXPECT_TRUE(capture.Contains("No scene has build index 7"));
    const LoadResult<> loaded = SceneManager::LoadSceneNow("Attic");
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.GetKind(), LoadErrorKind::NotFound);
    EXPECT_EQ(loaded.GetMessage(), "scene 'Attic' is not in the build list");
}

} // namespace engine::test
