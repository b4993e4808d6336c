// Object lifecycle: frame order, deferred destroy and empty references, activation, late arrivals, and
// the lists of components by type.
#include "engine/core/World.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::test {

namespace {

// Pins down the order of lifecycle callbacks and the way references and type lists follow objects
// as they come and go. Recorder and the hooks for the Physics and Draw stages append to this one
// list, so a test can compare a whole frame, callbacks and engine stages together, with an
// expected sequence. The list outlives the tests: SetUp empties it, and some tests empty it again
// to leave setup calls out. The results of FindObjectsOfType are checked in a different way,
// against a plain walk over the world's components.
std::vector<std::string> s_Calls;

// Logs its callbacks as tag.name. Awake and OnEnable run inside AddComponent on an active object,
// so a tag assigned afterwards shows only from later callbacks on.
class Recorder : public Behaviour {
public:
    std::string tag = "r";
    void Awake() override { s_Calls.push_back(tag + ".Awake"); }
    void OnEnable() override { s_Calls.push_back(tag + ".OnEnable"); }
    void Start() override { s_Calls.push_back(tag + ".Start"); }
    void Update() override {
        s_Calls.push_back(tag + ".Update");
        // Limited to frame 1 and to the default tag, so a recorder renamed by its test, or first
        // updated in a later frame, adds no routine entries.
        if (Time::GetFrameCount() == 1 && tag == "r") {
            StartRoutine(Sequence());
        }
    }
    void LateUpdate() override { s_Calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { s_Calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { s_Calls.push_back(tag + ".OnDestroy"); }

    // The first wait resumes after Draw in the same frame; the second resumes in the next frame,
    // between Update and LateUpdate.
    Routine Sequence() {
        s_Calls.push_back(tag + ".RoutineStart");
        co_await EndOfFrame{};
        s_Calls.push_back(tag + ".EndOfFrame");
        co_await NextFrame{};
        s_Calls.push_back(tag + ".NextFrame");
    }
};

class Spawner : public Behaviour {
public:
    Ref<Recorder> spawned;
    void Update() override {
        if (!spawned && Time::GetFrameCount() == 1) {
            GameObject* object = GameObject::Create("Late");
            spawned = object->AddComponent<Recorder>();
            // Tag set after Awake: the first records carry the default tag.
        }
    }
};

// A plain component (no callbacks), and an interface that a behaviour implements beside its base.
class Tag : public Component {};
class Marker {
public:
    virtual ~Marker() = default;
};
class Marked : public Behaviour, public Marker {};

// What FindObjectsOfType answered before the world kept lists by type: a walk over every component.
template <class T> std::vector<T*> ScanEveryComponent(bool _IncludeInactive) {
    std::vector<T*> result;
    for (const auto& object : World::Get().Objects()) {
        if (object->IsDestroyRequested() || (!_IncludeInactive && !object->IsActiveInHierarchy())) {
            continue;
        }
        for (const auto& component : object->GetAllComponents()) {
            // dynamic_cast also reaches an interface such as Marker that is unrelated to
            // Component. A component can be marked for destruction while its object stays, so it
            // is tested separately.
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyRequested()) {
                result.push_back(typed);
            }
        }
    }
    return result;
}

template <class T> void ExpectListsMatchAScan(const char* _Type) {
    for (const bool includeInactive : {false, true}) {
        // Vectors compare element by element, so order and duplicates count as well as membership.
        EXPECT_EQ(FindObjectsOfType<T>(includeInactive), ScanEveryComponent<T>(includeInactive))
            << _Type << (includeInactive ? " with inactive ones" : "");
    }
}

// The types cover a concrete behaviour, a plain component, an interface beside the component
// classes, a shared base class, and the Transform that objects have without being given one.
// Called after changes to the world, it catches a list that was not updated.
void ExpectEveryListMatchesAScan() {
    ExpectListsMatchAScan<Recorder>("Recorder");
    ExpectListsMatchAScan<Tag>("Tag");
    ExpectListsMatchAScan<Marker>("Marker");
    ExpectListsMatchAScan<Behaviour>("Behaviour");
    ExpectListsMatchAScan<Transform>("Transform");
}

class WorldTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        s_Calls.clear();
        m_Hooks.push_back(Engine::AddHook(FrameStage::Physics, [] { s_Calls.push_back("Physics"); }));
        m_Hooks.push_back(Engine::AddHook(FrameStage::Draw, [] { s_Calls.push_back("Draw"); }));
    }
    std::vector<int> m_Hooks;
};

TEST_F(WorldTest, OneFrameRunsItsStepsInOrder) {
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Recorder>();
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}))
        << "Awake and OnEnable run at creation";
    s_Calls.clear();

    RunFrames(2);
    // RoutineStart directly follows Update because StartRoutine runs the body up to its first wait
    // before returning. Frame 2 has no Start, which runs once, and no EndOfFrame, as that wait is
    // over.
    const std::vector<std::string> expected = {// frame 1
                                               "r.Start", "Physics", "r.Update", "r.RoutineStart",
                                               "r.LateUpdate", "Draw", "r.EndOfFrame",
                                               // frame 2
                                               "Physics", "r.Update", "r.NextFrame", "r.LateUpdate", "Draw"};
    EXPECT_EQ(s_Calls, expected);
}

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesReferences) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    Ref<Recorder> parentRecorder = parent->AddComponent<Recorder>();
    auto* childRecorder = child->AddComponent<Recorder>();
    // Tells the two recorders apart in the log and, not being "r", keeps the child from starting a
    // routine.
    childRecorder->tag = "c";
    Ref<GameObject> childRef = child;
    RunFrames(1);
    s_Calls.clear();

    Object::Destroy(parent);
    EXPECT_TRUE(parentRecorder) << "still there until the frame ends";
    EXPECT_TRUE(parent->IsDestroyRequested());
    EXPECT_TRUE(child->IsDestroyRequested()) << "children go with their parent";
    EXPECT_EQ(World::Get().ObjectCount(), 2u);

    // Called directly instead of running a frame, so no Physics or Draw entries mix with the
    // teardown calls.
    World::Get().ProcessDestroys();
    EXPECT_FALSE(parentRecorder);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(parentRecorder.Get(), nullptr);
    EXPECT_EQ(World::Get().ObjectCount(), 0u);
    // The whole subtree is disabled before anything in it is destroyed, and the parent goes before
    // the child in both passes.
    EXPECT_EQ(s_Calls,
              (std::vector<std::string>{"r.OnDisable", "c.OnDisable", "r.OnDestroy", "c.OnDestroy"}));

    Object::Destroy(parentRecorder.Get()); // destroying what is gone is harmless
}

// An interface a component implements, and one implemented by something outside the scene.
class Listener {
public:
    virtual ~Listener() = default;
    virtual int Answer() = 0;
};
class ListeningBehaviour : public Behaviour, public Listener {
public:
    int Answer() override { return 42; }
};
class LoneListener : public Listener {
public:
    int Answer() override { return 7; }
};

TEST_F(WorldTest, AReferenceToAnInterfaceFollowsTheComponentBehindIt) {
    GameObject* object = GameObject::Create("A");
    auto* component = object->AddComponent<ListeningBehaviour>();
    const Ref<Listener> listener = object->GetComponent<Listener>();
    // Made from a reference to the concrete type; it must equal the one from GetComponent, and
    // both go empty together.
    const Ref<Listener> converted = Ref<ListeningBehaviour>(component);
    ASSERT_TRUE(listener);
    EXPECT_EQ(listener->Answer(), 42);
    EXPECT_EQ(converted, listener);
    EXPECT_EQ(listener, static_cast<Listener*>(component));

    Object::Destroy(component);
    EXPECT_TRUE(listener) << "still there until the frame ends";
    RunFrames(1);
    EXPECT_FALSE(listener);
    EXPECT_FALSE(converted);
    EXPECT_EQ(listener.Get(), nullptr);
    EXPECT_EQ(World::Get().ObjectCount(), 1u) << "the object stays";

    LoneListener lone;
    EXPECT_FALSE(Ref<Listener>(&lone)) << "nothing in the scene to follow: stays empty";
}

TEST_F(WorldTest, DestroyingOneComponentKeepsItsObject) {
    GameObject* object = GameObject::Create("A");
    Ref<Recorder> recorder = object->AddComponent<Recorder>();
    Object::Destroy(recorder.Get());
    RunFrames(1);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(World::Get().ObjectCount(), 1u);
    // The request comes before the first frame, when Start has not run yet; the component sits out
    // the frame and is torn down after Draw.
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "Physics", "Draw", "r.OnDisable",
                                                 "r.OnDestroy"}))
        << "no Start or Update once destroyed";
}

TEST_F(WorldTest, DeactivationDisablesTheSubtreeAndStopsRoutines) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    auto* recorder = child->AddComponent<Recorder>();
    RunFrames(1); // starts the routine, which waits for the next frame
    // Frame 1 took the routine past its EndOfFrame wait, so the one still counted is held at
    // NextFrame.
    ASSERT_EQ(RoutineScheduler::Instance().RunningCount(recorder), 1u);
    s_Calls.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(recorder), 0u);
    RunFrames(1);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"r.OnDisable", "Physics", "Draw"}));

    s_Calls.clear();
    parent->SetActive(true);
    RunFrames(1);
    // Awake is absent as well as Start, and the stopped routine does not return: this is frame 3,
    // and Update starts it only on frame 1.
    EXPECT_EQ(s_Calls,
              (std::vector<std::string>{"r.OnEnable", "Physics", "r.Update", "r.LateUpdate", "Draw"}))
        << "Start runs only once";
}

TEST_F(WorldTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* object = GameObject::Create("A");
    // Deactivated before the component is added; on an active object AddComponent would have run
    // Awake at once.
    object->SetActive(false);
    object->AddComponent<Recorder>();
    EXPECT_TRUE(s_Calls.empty());
    object->SetActive(true);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(WorldTest, DisabledBehaviourIsNotUpdatedAndStartsWhenEnabled) {
    GameObject* object = GameObject::Create("A");
    auto* recorder = object->AddComponent<Recorder>();
    recorder->SetEnabled(false);
    RunFrames(1);
    // Awake and OnEnable ran on adding, then SetEnabled(false) called OnDisable at once; Start
    // stays owed until the behaviour is enabled.
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "Physics", "Draw"}));
    s_Calls.clear();
    recorder->SetEnabled(true);
    recorder->tag = "x"; // keeps the routine out of this test
    RunFrames(1);
    // OnEnable still carries "r" because SetEnabled runs it before the tag changes.
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"r.OnEnable", "x.Start", "Physics", "x.Update",
                                                 "x.LateUpdate", "Draw"}));
}

TEST_F(WorldTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("Spawner")->AddComponent<Spawner>();
    RunFrames(1);
    // The new recorder wakes in the middle of the frame's updates but gets no Start, Update or
    // LateUpdate until the next frame.
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"Physics", "r.Awake", "r.OnEnable", "Draw"}));
    s_Calls.clear();
    RunFrames(1);
    ASSERT_GE(s_Calls.size(), 2u);
    EXPECT_EQ(s_Calls[0], "r.Start");
}

TEST_F(WorldTest, FindObjectsOfTypeListsLiveComponentsInLoadOrder) {
    auto* first = GameObject::Create("First")->AddComponent<Recorder>();
    GameObject* hidden = GameObject::Create("Hidden");
    auto* inactive = hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    auto* last = GameObject::Create("Last")->AddComponent<Recorder>();

    EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{first, last}));
    // The inactive one appears at its creation position, between the others, not at the end.
    EXPECT_EQ(FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{first, inactive, last}));
    Object::Destroy(first->GetGameObject());
    EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{last}))
        << "a destroy request hides it at once";
}

TEST_F(WorldTest, TypeListsKeepLoadOrderAndDropInactiveAndDestroyedComponentsAtOnce) {
    // Recorders are asked for before anything exists, Markers only once the world is full.
    EXPECT_TRUE(FindObjectsOfType<Recorder>().empty());
    GameObject* a = GameObject::Create("A");
    auto* aRecorder = a->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Tag>();
    auto* bRecorder = b->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("Child", a->GetTransform());
    auto* childMarked = child->AddComponent<Marked>();
    GameObject* d = GameObject::Create("D");
    auto* dRecorder = d->AddComponent<Recorder>();
    ExpectEveryListMatchesAScan();

    // A late component takes its object's place, not the end of the list.
    auto* aLate = a->AddComponent<Recorder>();
    EXPECT_EQ(FindObjectsOfType<Recorder>(),
              (std::vector<Recorder*>{aRecorder, aLate, bRecorder, dRecorder}));
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{childMarked}));
    ExpectEveryListMatchesAScan();

    // Deactivating a parent hides its subtree before any frame runs; a disabled behaviour stays listed.
    a->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{bRecorder, dRecorder}));
    EXPECT_TRUE(FindObjectsOfType<Marker>().empty());
    bRecorder->SetEnabled(false);
    ExpectEveryListMatchesAScan();
    a->SetActive(true);
    ExpectEveryListMatchesAScan();

    // Destroy requests hide at once; the end of the frame frees them and the lists forget them.
    Object::Destroy(aRecorder);
    Object::Destroy(b);
    EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{aLate, dRecorder}));
    ExpectEveryListMatchesAScan();
    Engine::Frame(Time::c_DefaultFixedStep);
    // Asking for inactive ones as well shows that the destroyed two are gone, not merely hidden.
    EXPECT_EQ(FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{aLate, dRecorder}));
    EXPECT_TRUE(FindObjectsOfType<Tag>(true).empty());
    ExpectEveryListMatchesAScan();

    // Objects and components arriving afterwards, and a child that is born under an inactive parent.
    d->SetActive(false);
    // late is active itself but inherits d's inactive state, so its Marked should be found only
    // when inactive ones are included.
    GameObject* late = GameObject::Create("Late", d->GetTransform());
    late->AddComponent<Marked>();
    GameObject::Create("E")->AddComponent<Marked>();
    a->AddComponent<Tag>();
    ExpectEveryListMatchesAScan();
    // Removes aLate, the new Tag and the child's Marked together, so all five lists checked lose
    // entries in one step.
    Object::Destroy(a);
    Engine::Frame(Time::c_DefaultFixedStep);
    ExpectEveryListMatchesAScan();
}

TEST_F(WorldTest, SetParentKeepsWorldPlacementOnlyWhenAsked) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->GetTransform()->SetLocalPosition({1, 2, 3});
    b->GetTransform()->SetLocalPosition({1, 2, 3});

    // With true the world position holds, so the local one becomes ((1 - 10) / 2, 2 / 2, 3 / 2) =
    // (-4.5, 1, 1.5) and the local scale 0.5, which gives the lossy scale 0.5 * 2 = 1.
    a->GetTransform()->SetParent(parent->GetTransform(), true);
    // With false the local values hold and the world position moves: x = 10 + 2 * 1 = 12 and y = 0
    // + 2 * 2 = 4.
    b->GetTransform()->SetParent(parent->GetTransform(), false);

    const glm::vec3 aWorld = a->GetTransform()->GetPosition();
    EXPECT_NEAR(aWorld.x, 1.0f, 1e-5f);
    EXPECT_NEAR(aWorld.z, 3.0f, 1e-5f);
    EXPECT_NEAR(a->GetTransform()->GetLossyScale().x, 1.0f, 1e-5f);
    const glm::vec3 bWorld = b->GetTransform()->GetPosition();
    EXPECT_NEAR(bWorld.x, 12.0f, 1e-5f);
    EXPECT_NEAR(bWorld.y, 4.0f, 1e-5f);
    EXPECT_EQ(parent->GetTransform()->Find("B"), b->GetTransform());
}

TEST_F(WorldTest, ParentingUnderADescendantIsRefused) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->GetTransform());
    // Accepting this would make a loop of parents with no root; the refusal must leave both
    // existing links as they were.
    parent->GetTransform()->SetParent(child->GetTransform());
    EXPECT_EQ(parent->GetTransform()->GetParent(), nullptr);
    EXPECT_EQ(child->GetTransform()->GetParent(), parent->GetTransform());
}

TEST_F(WorldTest, ShutdownTellsBehavioursTheAppQuits) {
    struct Quitter : Behaviour {
        void OnApplicationQuit() override { s_Calls.push_back("quit"); }
        void OnDestroy() override { s_Calls.push_back("destroy"); }
    };
    GameObject::Create("A")->AddComponent<Quitter>();
    Engine::Shutdown();
    // OnApplicationQuit comes before the teardown, so the behaviour and its object still exist
    // when it runs.
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"quit", "destroy"}));
    EXPECT_EQ(World::Get().ObjectCount(), 0u);
}

} // namespace
} // namespace engine::test
