// The plate on a small scene: the line–circle crossings behind the folding guides (with their NaN
// outputs), the crepe's arrival, the holder's glide, the guide lines, and the flight to a customer
// whose reaction follows the final rating (happy above 0.5, angry above 0.25, else sad).
#include "game/garnish/ServiceContainer.h"

#include "engine/assets/Blueprint.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/LineRendererPlus.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/garnish/Character.h"
#include "game/garnish/FoldingDotLine.h"
#include "game/garnish/SlicePart.h"
#include "tests/game/widgets/WidgetFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace crepe::test {
namespace {

using engine::Vector3;

// ---- InterceptOnCircle ----

struct InterceptCase {
    // Also becomes the last part of the test's name through the lambda at the suite, so it must be
    // unique in the table and hold only letters, digits and underscores, which is what GoogleTest
    // accepts there.
    const char* name;
    Vector3 center;
    float radius;
    Vector3 point1, point2;
    int count;
    // Expected outputs; NaN x and z where the output has no crossing.
    Vector3 intersection1, intersection2;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the struct.
// Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const InterceptCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

constexpr float c_NaN = std::numeric_limits<float>::quiet_NaN();
// The y is 0 and not NaN because y of an output is checked even when there is no crossing; just x
// and z are expected to be NaN.
const Vector3 c_None{c_NaN, 0.0f, c_NaN};

// One test runs per row of the table below, so a failing geometry case does not hide the ones
// after it.
class InterceptOnCircleTable : public ::testing::TestWithParam<InterceptCase> {};

// The expected x alone chooses the branch, so a row has to set x and z to NaN together, as c_None
// does. NaN compares unequal to everything, itself included, so a near comparison could never pass
// for it and isnan is needed.
void ExpectPoint(const Vector3& _Actual, const Vector3& _Expected) {
    if (std::isnan(_Expected.x)) {
        EXPECT_TRUE(std::isnan(_Actual.x) && std::isnan(_Actual.z)) << _Actual.x << ", " << _Actual.z;
    } else {
        EXPECT_NEAR(_Actual.x, _Expected.x, 1e-5f);
        EXPECT_NEAR(_Actual.z, _Expected.z, 1e-5f);
    }
    EXPECT_EQ(_Actual.y, 0.0f) << "y of every output is 0";
}

TEST_P(InterceptOnCircleTable, GivesTheCrossingsOfTheLineInTheHorizontalPlane) {
    const InterceptCase& c = GetParam();
    // Both outputs start at 7 in x, y and z, a value that no row expects. An output that the call
    // left untouched would fail at the latest on its y, which has to be 0.
    Vector3 i1{7.0f};
    Vector3 i2{7.0f};
    EXPECT_EQ(ServiceContainer::InterceptOnCircle(c.center, c.radius, c.point1, c.point2, i1, i2), c.count);
    ExpectPoint(i1, c.intersection1);
    ExpectPoint(i2, c.intersection2);
}

// The rows fix the order of the outputs as well as their values: the first is the crossing farther
// along point1 → point2. In off_centre_chord the line runs along +x at z 1.6, 0.6 from the centre
// at z 1, so half the chord is sqrt(1 − 0.36) = 0.8 and the crossings are x 4 + 0.8 = 4.8 and then
// 4 − 0.8 = 3.2. In chord_through_centre the points differ in y by 5, which must not change the
// result, as only x and z count.
INSTANTIATE_TEST_SUITE_P(
    Lines, InterceptOnCircleTable,
    ::testing::Values(
        // Through the centre: both ends at the radius, the first along point1 → point2.
        InterceptCase{"chord_through_centre",
                      {0, 0, 0},
                      1.5f,
                      {-0.5f, 3, 0},
                      {0.5f, -2, 0},
                      2,
                      {1.5f, 0, 0},
                      {-1.5f, 0, 0}},
        InterceptCase{"off_centre_chord",
                      {4, 0, 1},
                      1,
                      {0, 0, 1.6f},
                      {1, 0, 1.6f},
                      2,
                      {4.8f, 0, 1.6f},
                      {3.2f, 0, 1.6f}},
        // The line need not reach the circle between its two points.
        InterceptCase{
            "points_outside_the_circle", {0, 0, 0}, 1, {0, 0, 5}, {0, 0, 6}, 2, {0, 0, 1}, {0, 0, -1}},
        InterceptCase{"tangent", {0, 0, 0}, 1, {-1, 0, 1}, {1, 0, 1}, 1, {0, 0, 1}, c_None},
        InterceptCase{"miss", {0, 0, 0}, 1, {-1, 0, 2}, {1, 0, 2}, 0, c_None, c_None},
        InterceptCase{"coincident_points", {0, 0, 0}, 1, {0.2f, 0, 0.1f}, {0.2f, 5, 0.1f}, 0, c_None, c_None},
        // Squared length 1e-8 ≤ 1e-7: no line, though the points lie inside the circle.
        InterceptCase{"degenerate_segment", {0, 0, 0}, 1, {0, 0, 0}, {1e-4f, 0, 0}, 0, c_None, c_None},
        // Just above the limit the line is taken.
        InterceptCase{"short_segment", {0, 0, 0}, 1, {0, 0, 0}, {0, 0, 4e-4f}, 2, {0, 0, 1}, {0, 0, -1}},
        // A NaN point passes every test and reports two crossings, both NaN.
        InterceptCase{"nan_point", {0, 0, 0}, 1, {c_NaN, 0, 0}, {1, 0, 0}, 2, c_None, c_None}),
    [](const ::testing::TestParamInfo<InterceptCase>& _Info) { return _Info.param.name; });

// ---- Folding recipes against the plate circle ----

struct RecipeCase {
    const char* name;
    // Becomes the x of a cut that runs along z, so its absolute value is the distance from the
    // centre. Compare it with the radius of 1.5: 1.4 crosses, −1.6 does not.
    float offset;        // of the second cut line from the plate's centre, across it
    const char* refusal; // what the load says; empty: the scene loads
};

void PrintTo(const RecipeCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

// WidgetFixture already derives from the GoogleTest base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time.
class FoldingRecipeTable : public WidgetFixture, public ::testing::WithParamInterface<RecipeCase> {};

// A recipe is checked against a radius that stands in the scene, so the refusal comes from loading
// the scene and must name both files for the person who has to correct one of them.
TEST_P(FoldingRecipeTable, ARecipeWhoseCutMissesThePlateIsRefusedByName) {
    const RecipeCase& c = GetParam();
    // A recipe that crosses the plate lies next to the tested one, so the refusal has to pick out
    // the right file by name.
    assets.Write("Resources/Foldings/Fine.json",
                 R"({ "m_Cuts": [ { "m_Position": [0, 0, 0.5], "m_SliceAxis": [1, 0, 0] } ] })");
    // The first cut is good and the second is tested, which is why the message says m_Cuts[1],
    // counting from zero. The position's z of 0.3 lies along the cut and the axis has length 2;
    // neither may change the distance, so an offset of −1.6 is still reported as 1.60.
    assets.Write("Resources/Foldings/Tested.json",
                 R"({ "m_Cuts": [ { "m_Position": [0, 0, 0], "m_SliceAxis": [1, 0, 0] },
                                  { "m_Position": [)" +
                     std::to_string(c.offset) + R"(, 0, 0.3], "m_SliceAxis": [0, 0, 2] } ] })");
    // The radius is written out here because the expected message quotes it, as 1.50, along with
    // the object and the field it came from.
    assets.Write("Scenes/Plate.json", R"({ "objects": [ { "name": "Plate",
        "components": [ { "type": "ServiceContainer", "m_Radius": 1.5 } ] } ] })");
    engine::SceneManager::SetBuildList({"Plate"});
    engine::SceneLoader::Install();
    const engine::LoadResult<> loaded = engine::SceneManager::LoadSceneNow("Plate");
    if (*c.refusal == '\0') {
        EXPECT_TRUE(loaded) << loaded.GetMessage();
        return;
    }
    // Fatal, because the message below is only worth comparing when the load was really refused.
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.GetMessage(), c.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Recipes, FoldingRecipeTable,
    ::testing::Values(RecipeCase{"Crossing", 1.4f, ""},
                      RecipeCase{
                          "Missing", -1.6f,
                          "Foldings/Tested.json: m_Cuts[1]: the cut line passes 1.60 from the plate's centre "
                          "and does not cross the plate circle of radius 1.50 (Scenes/Plate.json: Plate: "
                          "ServiceContainer.m_Radius), so it would get no guide line"}),
    [](const ::testing::TestParamInfo<RecipeCase>& _Info) { return _Info.param.name; });

// ---- The plate on a scene ----

constexpr const char* c_Line = R"({ "name": "Guide",
    "components": [ { "type": "FoldingDotLine", "m_Line": { "ref": "Line" }, "m_ArrowTr": { "ref": "Arrow" },
        "m_ArrowRenderer": { "ref": "Arrow/Picture" }, "m_Renderer": { "ref": "Line" }, "m_PanningSpeed": 2 } ],
    "children": [
        { "name": "Line", "components": [ { "type": "MeshFilter" }, { "type": "MeshRenderer" },
            { "type": "LineRendererPlus", "m_MeshFilter": { "ref": "Line" }, "m_MeshRenderer": { "ref": "Line" } } ] },
        { "name": "Arrow", "children": [ { "name": "Picture", "components": [ { "type": "SpriteRenderer" } ] } ] } ] })";

// The spot is 2 up and 1.5 ahead of the customer. The scene puts the customer at z 6 turned by 180
// degrees about y, so ahead is −z and the spot ends up at (0, 2, 6 − 1.5) = (0, 2, 4.5), the end
// of the flight that the reaction test follows.
constexpr const char* c_Customer = R"({ "name": "Customer",
    "components": [ { "type": "Character", "m_RecipeSpot": { "ref": "Spot" }, "m_EmotionContainer": { "ref": "." },
        "m_HappyEffects": [ { "template": "Templates/Happy" } ], "m_AngryEffects": [ { "template": "Templates/Angry" } ],
        "m_SurpriseEffects": [ { "template": "Templates/Happy" } ], "m_SadEffects": [ { "template": "Templates/Sad" } ] } ],
    "children": [ { "name": "Spot", "transform": { "position": [0, 2, 1.5] } } ] })";

class ServiceContainerTest : public WidgetFixture {
protected:
    // The templates are written before the scene is loaded, since the scene refers to them by
    // path.
    void SetUp() override {
        WidgetFixture::SetUp();
        assets.Write("Templates/Guide.json", c_Line);
        assets.Write("Templates/Customer.json", c_Customer);
        // Each emoji object carries the same name as its file, so a test can look it up in the
        // scene by the name in its table row and tell which reaction was shown.
        for (const char* emoji : {"Happy", "Angry", "Sad"}) {
            assets.Write(std::string("Templates/") + emoji + ".json",
                         std::string(R"({ "name": ")") + emoji + "\" }");
        }
        // The values are chosen to be easy to follow. The plate stands at x 4, so world and plate
        // coordinates cannot be mixed up unnoticed; the height curve peaks at 1 halfway, so the
        // flight is raised by the full 3 there; the particle systems have bursts of 5 and 3 with
        // no emission over time, so their counts are exact. PieceA is turned by 180 degrees and
        // PieceB has no renderer, for the checks on taking pieces over.
        LoadScene(R"([
            { "name": "Plate", "transform": { "position": [4, 0, 0] },
              "components": [ { "type": "ServiceContainer", "m_ContainerTr": { "ref": "Plate/Holder" },
                  "m_SuccessFX": { "ref": "Plate/Confetti" }, "m_Radius": 1.5,
                  "m_UpDistance": 2, "m_UpDuration": 0.5, "m_FoldingDotLine": { "template": "Templates/Guide" },
                  "m_SendingDuration": 1, "m_SendingHeight": 3,
                  "m_SendingHeightCurve": { "keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]] },
                  "m_SendingWaitDuration": 0.5 } ],
              "children": [ { "name": "Holder" },
                  { "name": "Confetti", "components": [ { "type": "ParticleSystem", "m_PlayOnAwake": false,
                      "m_Looping": false, "m_Burst": 5, "m_EmissionRate": 0 } ],
                    "children": [ { "name": "Sparkles", "components": [ { "type": "ParticleSystem",
                      "m_PlayOnAwake": false, "m_Looping": false, "m_Burst": 3, "m_EmissionRate": 0 } ] } ] } ] },
            { "name": "Pan", "children": [
                { "name": "PieceA", "transform": { "position": [0.5, 0, -0.25], "rotation": [180, 0, 0] },
                  "components": [ { "type": "MeshFilter" }, { "type": "MeshRenderer" } ] },
                { "name": "PieceB", "components": [ { "type": "MeshFilter" } ] } ] },
            { "name": "Customer", "template": "Templates/Customer",
              "transform": { "position": [0, 0, 6], "rotation": [0, 180, 0] } } ])");
        // These pointers are borrowed from the loaded scene and can only be fetched once it
        // exists.
        plate = ServiceContainer::Instance();
        holder = plate->GetContainer();
        customer = Find("Customer")->GetComponent<Character>();
        RunFrames(1); // motions started now take their first step with a frame's time
    }

    ServiceContainer* plate = nullptr;
    engine::Transform* holder = nullptr;
    Character* customer = nullptr;
};

TEST_F(ServiceContainerTest, AppearTurnsTheCrepeOverAndLetsItComeDownOntoThePlate) {
    engine::GameObject* a = Find("PieceA");
    engine::GameObject* b = Find("PieceB");
    int ended = 0;
    // The motion takes its first step inside this call, so a check after N frames sees N + 1
    // steps.
    plate->Appear({a, b}, [&ended] { ++ended; });

    // Each piece keeps its place relative to its old parent, now under the holder, unrotated.
    EXPECT_EQ(a->GetTransform()->GetParent(), holder);
    EXPECT_EQ(a->GetTransform()->GetLocalPosition(), Vector3(0.5f, 0.0f, -0.25f));
    // PieceA came with a turn of 180 degrees. It is dropped, because the holder itself is turned
    // over and carries the pieces with it.
    EXPECT_EQ(a->GetTransform()->GetLocalRotation(), glm::quat(1, 0, 0, 0));
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1, not the components.
    EXPECT_GT(std::abs(glm::dot(holder->GetLocalRotation(), engine::Rotation::Euler(180, 0, 0))),
              1.0f - 1e-5f)
        << "upside down relative to the pan";
    const auto& parts = plate->GetSliceParts();
    // Fatal, as the parts are indexed below. They stand in the order in which the pieces were
    // passed.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->GetGameObject(), a);
    EXPECT_EQ(parts[0]->GetMeshFilter(), a->GetComponent<engine::MeshFilter>());
    EXPECT_EQ(parts[0]->GetMeshRenderer(), a->GetComponent<engine::MeshRenderer>());
    EXPECT_EQ(parts[1]->GetMeshRenderer(), nullptr) << "a piece without a renderer keeps an empty one";

    // From up × m_UpDistance down to half a unit over the plate, in m_UpDuration.
    RunFrames(14);
    // The 0.5 s are 30 steps of 1/60 s. After 14 frames 15 steps are done, half the way from 2 to
    // 0.5, so y is 2 − 0.75 = 1.25.
    EXPECT_NEAR(holder->GetLocalPosition().y, 2.0f - 1.5f * 15.0f / 30.0f, 1e-4f) << "linear by default";
    EXPECT_EQ(ended, 0);
    // The 30th step comes in frame 29 and brings the holder to its end; frame 30 = 14 + 16 finds
    // the motion finished and calls back.
    RunFrames(16);
    EXPECT_EQ(ended, 1) << "the first frame that finds the motion done";
    EXPECT_EQ(holder->GetLocalPosition(), Vector3(0.0f, 0.5f, 0.0f));
    // The callback must not come again on later frames, as a caller may start its next step from
    // it.
    RunFrames(10);
    EXPECT_EQ(ended, 1);

    // Again with nothing to take: the list is rebuilt empty and the arrival still runs.
    plate->Appear({}, [&ended] { ++ended; });
    EXPECT_TRUE(plate->GetSliceParts().empty());
    // Read before any frame has run: the holder is already back at the top and one step down, at 2
    // − 0.05 = 1.95.
    EXPECT_NEAR(holder->GetLocalPosition().y, 2.0f - 1.5f / 30.0f, 1e-4f);
    RunFrames(31);
    EXPECT_EQ(ended, 2);
}

TEST_F(ServiceContainerTest, MoveContainerGlidesByTheOffsetAndSnapsToItsEnd) {
    // A start off the origin shows that the vector is added to where the holder is and not taken
    // as its target.
    holder->SetLocalPosition({0, 0.5f, 0});
    int ended = 0;
    // The 0.25 s are 15 steps, so the step taken inside the call moves x by 1/15.
    plate->MoveContainer({1, 0, -2}, 0.25f, [&ended] { ++ended; });
    engine::Engine::Frame(0.0); // a zero frame keeps the motion where it is
    EXPECT_NEAR(holder->GetLocalPosition().x, 1.0f / 15.0f, 1e-5f) << "the first step runs at the start";
    engine::Engine::Frame(5.0); // a very long frame ends it on the next one
    EXPECT_EQ(ended, 0);
    RunFrames(1);
    EXPECT_EQ(ended, 1);
    // Compared exactly: the end is set and not summed up from steps, or the frame of 5 s would
    // carry the holder past it. The start plus the offset is (0 + 1, 0.5 + 0, 0 − 2).
    EXPECT_EQ(holder->GetLocalPosition(), Vector3(1.0f, 0.5f, -2.0f));
}

TEST_F(ServiceContainerTest, FoldingGuideLinesAreClippedToThePlateCircle) {
    const engine::Color red(1.0f, 0.2f, 0.2f);
    // The axis has length 3 on purpose: it gives only the direction, and the ends come from the
    // circle.
    FoldingDotLine* line = plate->AddFoldingDotLine({0.5f, 0, 0}, {0, 0, 3}, red);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetTransform()->GetParent(), plate->GetTransform());
    EXPECT_EQ(line->GetTransform()->GetLocalPosition(), Vector3(0, 1, 0));
    ASSERT_TRUE(line->IsDrawn());
    // The ends are relative to the plate: it stands at x 4 in the world, yet their x is 0.5, the
    // same as the cut's.
    const auto& ends = line->GetLine()->GetPositions();
    ASSERT_EQ(ends.size(), 2u);
    // Half the chord by Pythagoras: radius 1.5 and a distance of 0.5 from the centre give
    // sqrt(2.25 − 0.25) ≈ 1.414. The end along the axis comes first, hence +z and then −z.
    const float half = std::sqrt(1.5f * 1.5f - 0.25f);
    EXPECT_NEAR(ends[0].z, half, 1e-5f);
    EXPECT_NEAR(ends[1].z, -half, 1e-5f);
    EXPECT_NEAR(ends[0].x, 0.5f, 1e-5f);
    EXPECT_NEAR(line->GetArrow()->GetLocalPosition().x, 0.5f, 1e-5f) << "the arrow sits at the middle";
    // The fold goes along up × (end − start): toward −x for a line running toward −z.
    EXPECT_NEAR(line->GetArrow()->GetForward().x, -1.0f, 1e-5f);
    EXPECT_EQ(line->GetLine()->GetMeshRenderer()->GetMaterial()->GetColor(), red);
    EXPECT_EQ(line->GetArrow()
                  ->Find("Picture")
                  ->GetGameObject()
                  ->GetComponent<engine::SpriteRenderer>()
                  ->GetColor(),
              red);

    // A cut that misses the plate gets NaN ends: no guide is drawn, and the reason is logged.
    engine::LogCapture log;
    // The cut runs along z at x 5, far outside the radius of 1.5.
    FoldingDotLine* miss = plate->AddFoldingDotLine({5, 0, 0}, {0, 0, 1}, red);
    // The caller still gets a guide object for a cut that misses, so it has to ask IsDrawn and
    // cannot rely on a null result.
    ASSERT_NE(miss, nullptr);
    EXPECT_FALSE(miss->IsDrawn());
    EXPECT_TRUE(miss->GetLine()->GetPositions().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(ServiceContainerTest, TheSuccessEffectPlaysWithTheEffectsBelowIt) {
    // Neither system plays on awake, so the particles counted below can only come from this call.
    // No frame runs in between, so the bursts have to be released at once.
    plate->PlaySuccessFX();
    EXPECT_EQ(plate->GetSuccessFX()->GetParticleCount(), 5);
    EXPECT_EQ(Find("Sparkles")->GetComponent<engine::ParticleSystem>()->GetParticleCount(), 3);
}

// One rating with its three visible results: the emotion announced by the event, the name of the
// emoji object that appears, and the value returned by ReactionFor.
struct ReactionCase {
    const char* name;
    float rating;
    Character::Emotion emotion;
    const char* emoji;
    ServiceContainer::Reaction reaction;
};

// Adds the rating to the name, since the rows next to a limit differ from it by only 0.0001.
void PrintTo(const ReactionCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name << " (" << _Case.rating << ")";
}

class ReactionTable : public ServiceContainerTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(ReactionTable, ThePlateFliesToTheRecipeSpotAndTheCustomerReactsToTheRating) {
    const ReactionCase& c = GetParam();
    // The rule is checked alone first, so a wrong limit can be told from a flight that reports the
    // wrong reaction.
    EXPECT_EQ(ServiceContainer::ReactionFor(c.rating), c.reaction);
    std::vector<Character::Emotion> shown;
    // The callback writes to shown, so the list is declared before the subscription: locals are
    // destroyed in reverse order and the list outlives it.
    engine::Subscription watch = Character::onEmotion.Subscribe(
        [&shown](Character&, Character::Emotion _Emotion) { shown.push_back(_Emotion); });
    int ended = 0;
    plate->SendToCharacter(customer, c.rating, [&ended] { ++ended; });
    engine::Transform* spot = customer->GetRecipeSpot();

    // Straight from (4, 0, 0) toward the spot at (0, 2, 4.5), raised along the height curve.
    RunFrames(29);
    // With the step taken at the start, 29 frames make 30 of the 60 steps, half the way. There x
    // is halfway from 4 to 0, and y is halfway from 0 to 2 plus the curve's peak of 1 × 3, which
    // gives 4.
    const Vector3 middle = plate->GetPlate()->GetPosition();
    EXPECT_NEAR(middle.x, 2.0f, 1e-4f);
    EXPECT_NEAR(middle.y, 1.0f + 3.0f, 1e-4f);
    EXPECT_TRUE(shown.empty()) << "no reaction during the flight";

    RunFrames(32); // sixty steps of 1/60 s add up to about 1: one more frame may be needed
    EXPECT_EQ(plate->GetPlate()->GetParent(), spot);
    // The plate is now a child of the spot with no offset left, so it would follow the customer
    // from here on.
    EXPECT_EQ(plate->GetPlate()->GetLocalPosition(), Vector3(0.0f));
    EXPECT_GT(std::abs(glm::dot(plate->GetPlate()->GetRotation(), spot->GetRotation())), 1.0f - 1e-5f);
    // Comparing the whole list also proves that the reaction came exactly once.
    EXPECT_EQ(shown, std::vector<Character::Emotion>{c.emotion});
    EXPECT_NE(Find(c.emoji), nullptr) << "with an emoji";
    EXPECT_EQ(ended, 0);

    // The wait of 0.5 s is 30 frames from the landing, which came shortly before this point. So 26
    // more frames are too few, and the 4 after them complete it.
    RunFrames(26);
    EXPECT_EQ(ended, 0) << "the continuation waits m_SendingWaitDuration";
    RunFrames(4);
    EXPECT_EQ(ended, 1);
}

// Both limits are strict, so the rows at exactly 0.5 and 0.25 belong to the lower reaction. A
// float holds these two values exactly, so the rows really sit on the limit and not a rounding
// step beside it.
INSTANTIATE_TEST_SUITE_P(
    Ratings, ReactionTable,
    ::testing::Values(
        ReactionCase{"perfect", 1.0f, Character::Emotion::HAPPY, "Happy", ServiceContainer::Reaction::HAPPY},
        ReactionCase{"just_above_half", 0.5001f, Character::Emotion::HAPPY, "Happy",
                     ServiceContainer::Reaction::HAPPY},
        ReactionCase{"half", 0.5f, Character::Emotion::ANGRY, "Angry", ServiceContainer::Reaction::ANGRY},
        ReactionCase{"just_above_quarter", 0.2501f, Character::Emotion::ANGRY, "Angry",
                     ServiceContainer::Reaction::ANGRY},
        ReactionCase{"quarter", 0.25f, Character::Emotion::SAD, "Sad", ServiceContainer::Reaction::SAD},
        ReactionCase{"zero", 0.0f, Character::Emotion::SAD, "Sad", ServiceContainer::Reaction::SAD}),
    [](const ::testing::TestParamInfo<ReactionCase>& _Info) { return _Info.param.name; });

// The continuation has to come even when nobody can be served, otherwise whoever waits for it
// would never go on. The 31 frames cover the 0.5 s of waiting; there is no flight, so the plate is
// still where the scene put it, and the problem is logged as one error.
TEST_F(ServiceContainerTest, WithoutACustomerThePlateStaysAndTheLevelStillEnds) {
    engine::LogCapture log;
    int ended = 0;
    plate->SendToCharacter(nullptr, 1.0f, [&ended] { ++ended; });
    RunFrames(31);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(plate->GetPlate()->GetPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

} // namespace
} // namespace crepe::test
