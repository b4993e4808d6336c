// Blueprints and records: binding every kind of authored field, references inside a blueprint and a
// template's copy, and the messages that name the file and field path of bad content.
#include "engine/assets/Blueprint.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Content.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempAssets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::test {

// The enumerators take the values 0, 1 and 2. Content may give either the name or the number, so
// reordering them changes what a number in a file means.
enum class Flavour { Plain, Sugar, Chocolate };

} // namespace engine::test

// A specialization has to be declared in a namespace that encloses its template and before the
// first use that needs it, which is why engine::test is closed above and opened again below. The
// order of the pairs is the order in which the error for a wrong value lists them: Plain (0),
// Sugar (1), Chocolate (2).
template <> struct engine::EnumNames<engine::test::Flavour> {
    static constexpr std::array<std::pair<engine::test::Flavour, const char*>, 3> values{
        {{engine::test::Flavour::Plain, "Plain"},
         {engine::test::Flavour::Sugar, "Sugar"},
         {engine::test::Flavour::Chocolate, "Chocolate"}}};
};

namespace engine::test {

struct Topping {
    std::string m_Name;
    Color m_Colour;
    // The text is the key expected in the JSON and the pointer is the member it fills. A key that
    // no table entry names is an error, so a new member stays out of reach of content until it is
    // listed here.
    static void Reflect(FieldTable<Topping>& _Table) {
        _Table.Field("m_Name", &Topping::m_Name).Field("m_Colour", &Topping::m_Colour);
    }
};

// The toppings are a list of reflected structs, so binding goes down into the table of Topping,
// and an error inside carries the whole path, such as m_Toppings[1].m_Colour. The record's name is
// not a field: it comes from the file, Banana for Banana.json.
struct CrepeRecord : Asset {
    int m_Cost = 0;
    std::vector<Topping> m_Toppings;
    static void Reflect(FieldTable<CrepeRecord>& _Table) {
        _Table.Field("m_Cost", &CrepeRecord::m_Cost).Field("m_Toppings", &CrepeRecord::m_Toppings);
    }
};

// Holds one member for each kind of field that the tests bind: plain values, an enum, a vector, a
// curve, a list, references to a component and to an object, a template and a record.
class Pan : public Behaviour {
public:
    float m_Heat = 0.0f;
    bool m_NonStick = false;
    Flavour m_Flavour = Flavour::Plain;
    glm::vec3 m_Offset{0.0f};
    AnimationCurve m_Curve;
    std::vector<int> m_Steps;
    Ref<Pan> m_Other;
    Ref<GameObject> m_Handle;
    TemplateRef<Pan> m_Spawn;
    std::shared_ptr<const CrepeRecord> m_Record;
    // This flag and the next are left out of the table, so content cannot set them. They record
    // what Awake saw.
    bool awoken = false;
    bool otherWasBoundAtAwake = false;

    void Awake() override {
        awoken = true;
        // The state of the reference is kept at this moment, because a check made after loading
        // could not tell whether the reference was bound before or after Awake.
        otherWasBoundAtAwake = static_cast<bool>(m_Other);
    }

    static void Reflect(FieldTable<Pan>& _Table) {
        _Table.Field("m_Heat", &Pan::m_Heat)
            .Field("m_NonStick", &Pan::m_NonStick)
            .Field("m_Flavour", &Pan::m_Flavour)
            .Field("m_Offset", &Pan::m_Offset)
            .Field("m_Curve", &Pan::m_Curve)
            .Field("m_Steps", &Pan::m_Steps)
            .Field("m_Other", &Pan::m_Other)
            .Field("m_Handle", &Pan::m_Handle)
            .Field("m_Spawn", &Pan::m_Spawn)
            .Field("m_Record", &Pan::m_Record);
    }
};
ENGINE_COMPONENT(Pan);

// Fields shared by several component types, listed once by a table of their own.
struct Burner {
    float m_Flame = 0.0f;
    Ref<GameObject> m_Knob;
    static void Reflect(FieldTable<Burner>& _Table) {
        _Table.Field("m_Flame", &Burner::m_Flame).Field("m_Knob", &Burner::m_Knob);
    }
};

// The shared fields are real members inherited from Burner, so pan->m_Flame works directly.
// Include adds Burner's entries to this table, and errors in them name the including type, as in
// GasPan.m_Flame.
class GasPan : public Behaviour, public Burner {
public:
    int m_Rings = 0;
    static void Reflect(FieldTable<GasPan>& _Table) {
        _Table.Include<Burner>().Field("m_Rings", &GasPan::m_Rings);
    }
};
ENGINE_COMPONENT(GasPan);

// Fields with rules: a list with at least one entry, a template that must be given, bounded numbers.
class Griddle : public Behaviour {
public:
    std::vector<int> m_Burners;
    TemplateRef<Pan> m_Batter;
    float m_Temperature = 180.0f;
    int m_Count = 0;
    static void Reflect(FieldTable<Griddle>& _Table) {
        // A rule applies to the field listed just before it, so the order of this chain matters:
        // NonEmpty belongs to m_Burners and Required to m_Batter. Bounds are inclusive: 300 is
        // accepted and 300.5 refused. AtLeast sets just the lower end, so m_Count keeps the upper
        // limit of an int, 2147483647.
        _Table.Field("m_Burners", &Griddle::m_Burners)
            .NonEmpty()
            .Field("m_Batter", &Griddle::m_Batter)
            .Required()
            .Field("m_Temperature", &Griddle::m_Temperature)
            .Between(0, 300)
            .Field("m_Count", &Griddle::m_Count)
            .AtLeast(0);
    }
};
ENGINE_COMPONENT(Griddle);

// Tests write their own scene files on top of the record and the template below. Writing the same
// path again replaces the content, and several tests use this to try a second version of a scene.
class BlueprintTest : public EngineFixture {
protected:
    TempAssets assets;

    void SetUp() override {
        EngineFixture::SetUp();
        assets.Write("Resources/Crepes/Banana.json",
                     R"({"m_Cost": 40, "m_Toppings": [{"m_Name": "Banana", "m_Colour": "#FFE135"}]})");
        // In this template "." refers to the object that carries the component and "Handle" to its
        // child, so both references stay inside the template. The height of 1 shows later whether
        // the template's own placement was used.
        assets.Write("Templates/SmallPan.json", R"({
            "name": "SmallPan", "transform": {"position": [0, 1, 0]},
            "components": [{"type": "Pan", "m_Heat": 2, "m_Handle": {"ref": "Handle"}, "m_Other": {"ref": "."}}],
            "children": [{"name": "Handle"}]})");
        // The scene is listed here, but its file is not written. A test that builds Kitchen
        // without writing it first gets a file-not-found error, and one test depends on that.
        SceneManager::SetBuildList({"Kitchen"});
        SceneLoader::Install();
    }

    // The scene is built anew on each call, so a test can rewrite the file and ask again. The null
    // second argument is the one the tests pass for any build made without loading the scene.
    static std::string BuildError(const std::string& _Scene) {
        return SceneLoader::Build(_Scene, nullptr).GetMessage();
    }
};

TEST_F(BlueprintTest, BindsEveryKindOfFieldBeforeAwake) {
    // Stove comes first and refers to Counter and Counter/Shelf, which are listed after it. Its
    // references can therefore be resolved only once the whole tree exists. Counter is inactive,
    // which keeps the pan on Shelf from waking.
    assets.Write("Scenes/Kitchen.json", R"({"objects": [
        {"name": "Stove", "layer": "UI", "components": [{"type": "Pan",
            "m_Heat": 0.75, "m_NonStick": true, "m_Flavour": "Chocolate", "m_Offset": [1, 2, 3],
            "m_Curve": {"keys": [[0, 0, 0, 0], [1, 10, 0, 0]]}, "m_Steps": [3, 1, 2],
            "m_Other": {"ref": "Counter/Shelf"}, "m_Handle": {"ref": "Counter"},
            "m_Spawn": {"template": "Templates/SmallPan"}, "m_Record": {"asset": "Resources/Crepes/Banana"}}]},
        {"name": "Counter", "active": false, "children": [
            {"name": "Shelf", "components": [{"type": "Pan", "enabled": false}]}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Kitchen"));

    // The argument true includes inactive objects. Without it the pan under the inactive Counter
    // would be missing. The result is expected in the order of the file, Stove first.
    auto pans = FindObjectsOfType<Pan>(true);
    ASSERT_EQ(pans.size(), 2u);
    Pan* stove = pans[0];
    EXPECT_TRUE(stove->awoken);
    EXPECT_TRUE(stove->otherWasBoundAtAwake) << "references are resolved before anyone wakes";
    EXPECT_FLOAT_EQ(stove->m_Heat, 0.75f);
    EXPECT_TRUE(stove->m_NonStick);
    EXPECT_EQ(stove->m_Flavour, Flavour::Chocolate);
    EXPECT_EQ(stove->m_Offset, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(stove->m_Curve.Evaluate(1.0f), 10.0f);
    EXPECT_EQ(stove->m_Steps, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(stove->m_Other.Get(), pans[1]);
    EXPECT_FALSE(pans[1]->IsEnabled());
    EXPECT_FALSE(pans[1]->awoken) << "its object is inactive";
    EXPECT_EQ(stove->m_Handle->GetName(), "Counter");
    EXPECT_EQ(stove->GetGameObject()->GetLayer(), Layers::c_UI);
    ASSERT_TRUE(stove->m_Record);
    EXPECT_EQ(stove->m_Record->GetName(), "Banana");
    EXPECT_EQ(stove->m_Record->m_Toppings.at(0).m_Name, "Banana");
    // The scene gives the path with its Resources folder and Load takes it without, yet both must
    // reach the same object. Comparing the pointers proves that there is one shared record rather
    // than two equal ones.
    EXPECT_EQ(stove->m_Record.get(), Resources::Load<CrepeRecord>("Crepes/Banana").get())
        << "one cached record";
}

TEST_F(BlueprintTest, InstantiatedReferencesPointIntoTheirOwnCopy) {
    TemplateRef<Pan> smallPan = TemplateRef<Pan>::Load("Templates/SmallPan");
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition({5, 0, 0});

    // With just a parent given, the template's position counts as local to it: (5, 0, 0) + (0, 1,
    // 0) = (5, 1, 0).
    Pan* first = Instantiate(smallPan, parent->GetTransform());
    // An explicit position replaces the template's instead of adding to it, so the result is (0,
    // 0, 9) and the template's height of 1 is gone.
    Pan* second = Instantiate(smallPan, glm::vec3(0, 0, 9), glm::quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(first->m_Heat, 2.0f);
    // The "." reference has to be resolved again for each copy. If it were copied as it stands,
    // both instances would point to the same pan.
    EXPECT_EQ(first->m_Other.Get(), first);
    EXPECT_EQ(second->m_Other.Get(), second);
    EXPECT_EQ(first->m_Handle->GetTransform()->GetParent(), first->GetTransform());
    EXPECT_NE(first->m_Handle.Get(), second->m_Handle.Get());
    EXPECT_EQ(first->GetTransform()->GetPosition(), glm::vec3(5, 1, 0))
        << "template placement, under the parent";
    EXPECT_EQ(second->GetTransform()->GetPosition(), glm::vec3(0, 0, 9));
    EXPECT_TRUE(first->awoken);
}

TEST_F(BlueprintTest, TemplateInstanceNodesTakeOverrides) {
    // The instance node is laid over the template. Its name and position replace the template's,
    // and the entry of type Pan changes m_Heat from 2 to 9 on the template's pan while m_Other
    // keeps its binding. Children are added rather than replaced, so Handle and Lid are both
    // there.
    assets.Write("Scenes/Kitchen.json", R"({"objects": [
        {"template": "Templates/SmallPan", "name": "BigPan", "transform": {"position": [0, 0, 4]},
         "components": [{"type": "Pan", "m_Heat": 9}], "children": [{"name": "Lid"}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Kitchen"));
    Pan* pan = FindObjectOfType<Pan>();
    ASSERT_NE(pan, nullptr);
    EXPECT_EQ(pan->GetGameObject()->GetName(), "BigPan");
    EXPECT_FLOAT_EQ(pan->m_Heat, 9.0f);
    EXPECT_EQ(pan->GetTransform()->GetPosition(), glm::vec3(0, 0, 4));
    EXPECT_NE(pan->GetTransform()->Find("Handle"), nullptr);
    EXPECT_NE(pan->GetTransform()->Find("Lid"), nullptr);
    EXPECT_EQ(pan->m_Other.Get(), pan);
}

TEST_F(BlueprintTest, IncludedFieldsBindThroughTheIncludingType) {
    assets.Write("Scenes/Kitchen.json", R"({"objects": [{"name": "Knob"}, {"name": "Stove", "components": [
        {"type": "GasPan", "m_Flame": 0.5, "m_Knob": {"ref": "Knob"}, "m_Rings": 3}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Kitchen"));
    auto* pan = FindObjectOfType<GasPan>();
    ASSERT_NE(pan, nullptr);
    EXPECT_FLOAT_EQ(pan->m_Flame, 0.5f);
    EXPECT_EQ(pan->m_Knob->GetName(), "Knob");
    EXPECT_EQ(pan->m_Rings, 3);

    // The second scene gives text to an included field. The message must name GasPan, the type the
    // author wrote in the file, and not Burner, where the member is declared.
    assets.Write(
        "Scenes/Kitchen.json",
        R"({"objects": [{"name": "Stove", "components": [{"type": "GasPan", "m_Flame": "high"}]}]})");
    EXPECT_EQ(BuildError("Kitchen"),
              "Scenes/Kitchen.json: Stove: GasPan.m_Flame: expected a number, found the text \"high\"");
}

struct BadContent {
    // Used as the name of the test, so it must be unique in the table and hold nothing but
    // letters, digits and underscores, as GoogleTest requires.
    std::string name;
    std::string scene;
    // The start of the expected error, not the whole of it.
    std::string message;
};

// A scene whose single object holds _Inner nested _Depth times in _Open ... _Close.
std::string Nested(int _Depth, const std::string& _Open, const std::string& _Inner,
                   const std::string& _Close) {
    // Nested(2, "[", "1", "]") gives [[1]], and a depth of 0 gives _Inner alone. Openings and
    // closings are equal in number, so the text stays valid JSON as long as each pair matches.
    std::string text;
    for (int i = 0; i < _Depth; ++i) {
        text += _Open;
    }
    text += _Inner;
    for (int i = 0; i < _Depth; ++i) {
        text += _Close;
    }
    return text;
}

// The members of a valid Griddle without the braces around them, so that a case can append one
// more. Where a case appends a key that is already here, such as "m_Batter": null, the later value
// is the one that counts.
const std::string c_Griddle =
    R"("type": "Griddle", "m_Burners": [1], "m_Batter": {"template": "Templates/SmallPan"})";

// GoogleTest finds this function by the namespace of its argument and prints the short name for a
// parameter instead of the raw bytes of the struct.
void PrintTo(const BadContent& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

// WithParamInterface adds the parameter to an existing fixture, so the cases run with the same
// files and scene list as the plain tests.
class BlueprintErrorTable : public BlueprintTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(BlueprintErrorTable, NamesTheFileAndFieldPath) {
    assets.Write("Scenes/Kitchen.json", GetParam().scene);
    // Parser details may follow the message; everything up to them is fixed.
    EXPECT_THAT(BuildError("Kitchen"), ::testing::StartsWith(GetParam().message));
    // Each text starts with the empty string, so a case without a message would pass the check
    // above whatever the error was.
    EXPECT_FALSE(GetParam().message.empty());
}

// The numeric cases fail at different stages. 3000000000 is whole but above 2147483647, so the int
// field refuses it. 1e39 fits a double but not a float, so the vector field refuses it. -1e400
// does not even fit a double, so the parser fails before any field is bound and the message has no
// object path. The nesting cases use a depth of 5000 against a limit of 64, and their messages
// shorten the path with dots in the middle.
INSTANTIATE_TEST_SUITE_P(
    Content, BlueprintErrorTable,
    ::testing::Values(
        BadContent{"UnknownField",
                   R"({"objects": [{"name": "A", "components": [{"type": "Pan", "m_Hat": 1}]}]})",
                   "Scenes/Kitchen.json: A: Pan: unknown field 'm_Hat'"},
        BadContent{"TextForANumber",
                   R"({"objects": [{"name": "A", "components": [{"type": "Pan", "m_Heat": "hot"}]}]})",
                   "Scenes/Kitchen.json: A: Pan.m_Heat: expected a number, found the text \"hot\""},
        BadContent{"FractionForAnInteger", R"({"objects": [{"name": "A", "children": [{"name": "B",
                       "components": [{"type": "Pan", "m_Steps": [1, 2.5]}]}]}]})",
                   "Scenes/Kitchen.json: A/B: Pan.m_Steps[1]: expected an integer between -2147483648 and "
                   "2147483647, found the number 2.5"},
        BadContent{"IntegerBeyondItsType",
                   R"({"objects": [{"name": "A", "components": [{"type": "Pan", "m_Steps": [2.2e20]}]}]})",
                   "Scenes/Kitchen.json: A: Pan.m_Steps[0]: expected an integer between -2147483648 and "
                   "2147483647, found the number 2.2e+20"},
        BadContent{
            "WholeNumberBeyondItsType",
            R"({"objects": [{"name": "A", "components": [{"type": "Pan", "m_Steps": [3000000000]}]}]})",
            "Scenes/Kitchen.json: A: Pan.m_Steps[0]: expected an integer between -2147483648 and "
            "2147483647, found the number 3000000000"},
        BadContent{
            "NumberBeyondAFloat",
            R"({"objects": [{"name": "A", "components": [{"type": "Pan", "m_Offset": [0, 1e39, 0]}]}]})",
            "Scenes/Kitchen.json: A: Pan.m_Offset: expected [x, y, z] between -3.40282347e+38 and "
            "3.40282347e+38, found the number 1e+39"},
        BadContent{"NumberBeyondADouble",
                   R"({"objects": [{"name": "A", "components": [{"type": "Pan", "m_Heat": -1e400}]}]})",
                   "Scenes/Kitchen.json: not valid JSON ([json.exception.out_of_range.406] number overflow"},
        BadContent{
            "UnknownEnumName",
            R"({"objects": [{"name": "A", "components": [{"type": "Pan", "m_Flavour": "Salt"}]}]})",
            "Scenes/Kitchen.json: A: Pan.m_Flavour: expected one of Plain (0), Sugar (1), Chocolate (2), "
            "found the text \"Salt\""},
        BadContent{
            "EnumNumberNotListed",
            R"({"objects": [{"name": "A", "components": [{"type": "Pan", "m_Flavour": 77}]}]})",
            "Scenes/Kitchen.json: A: Pan.m_Flavour: expected one of Plain (0), Sugar (1), Chocolate (2), "
            "found the number 77"},
        BadContent{"RequiredTemplateMissing",
                   R"({"objects": [{"name": "A", "components": [{"type": "Griddle", "m_Burners": [1]}]}]})",
                   "Scenes/Kitchen.json: A: Griddle.m_Batter: required, but not given"},
        BadContent{"RequiredTemplateNull",
                   R"({"objects": [{"name": "A", "components": [{)" + c_Griddle +
                       R"(, "m_Batter": null}]}]})",
                   "Scenes/Kitchen.json: A: Griddle.m_Batter: required, but not given"},
        BadContent{"NonEmptyListEmpty",
                   R"({"objects": [{"name": "A", "components": [{)" + c_Griddle + R"(, "m_Burners": []}]}]})",
                   "Scenes/Kitchen.json: A: Griddle.m_Burners: must hold at least one entry, found none"},
        BadContent{"NonEmptyListAbsent",
                   R"({"objects": [{"name": "A", "components": [{"type": "Griddle",
                       "m_Batter": {"template": "Templates/SmallPan"}}]}]})",
                   "Scenes/Kitchen.json: A: Griddle.m_Burners: must hold at least one entry, found none"},
        BadContent{"IntegerBelowItsBound",
                   R"({"objects": [{"name": "A", "components": [{)" + c_Griddle + R"(, "m_Count": -1}]}]})",
                   "Scenes/Kitchen.json: A: Griddle.m_Count: expected an integer between 0 and 2147483647, "
                   "found the number -1"},
        BadContent{
            "NumberOutsideItsBounds",
            R"({"objects": [{"name": "A", "components": [{)" + c_Griddle + R"(, "m_Temperature": 300.5}]}]})",
            "Scenes/Kitchen.json: A: Griddle.m_Temperature: expected a number between 0 and 300, found "
            "the number 300.5"},
        BadContent{"ValueNestedTooDeep",
                   R"({"objects": [{"name": "A", "components": [{"type": "Pan", "m_Heat": )" +
                       Nested(5000, "[", "1", "]") + "}]}]}",
                   "Scenes/Kitchen.json: objects[0].components[0] ... [0][0][0][0]: lists and objects nest "
                   "deeper than 64 levels"},
        BadContent{
            "ChildrenNestedTooDeep",
            R"({"objects": [)" + Nested(5000, R"({"name": "A", "children": [)", "{}", "]}") + "]}",
            "Scenes/Kitchen.json: objects[0].children[0] ... children[0].children[0]: lists and objects "
            "nest deeper than 64 levels"},
        BadContent{
            "DanglingReference",
            R"({"objects": [{"name": "A", "components": [{"type": "Pan", "m_Other": {"ref": "Nowhere"}}]}]})",
            "Scenes/Kitchen.json: A: Pan.m_Other: no object at 'Nowhere'"},
        BadContent{"ReferenceWithoutTheComponent",
                   R"({"objects": [{"name": "A", "components": [{"type": "Pan", "m_Other": {"ref": "B"}}]},
                                   {"name": "B"}]})",
                   "Scenes/Kitchen.json: A: Pan.m_Other: object 'B' has no component of the "
                   "referenced type"},
        BadContent{"UnknownComponentType",
                   R"({"objects": [{"name": "A", "components": [{"type": "Oven"}]}]})",
                   "Scenes/Kitchen.json: A: components[0]: unknown component type 'Oven'"},
        BadContent{"MissingTemplate", R"({"objects": [{"name": "A", "components": [{"type": "Pan",
                       "m_Spawn": {"template": "Templates/Missing"}}]}]})",
                   "Scenes/Kitchen.json: A: Pan.m_Spawn: template 'Templates/Missing' not found"},
        BadContent{"MissingAsset", R"({"objects": [{"name": "A", "components": [{"type": "Pan",
                       "m_Record": {"asset": "Resources/Crepes/Nope"}}]}]})",
                   "Scenes/Kitchen.json: A: Pan.m_Record: asset 'Resources/Crepes/Nope' not found"},
        BadContent{"UnknownLayer", R"({"objects": [{"name": "A", "layer": "Lava"}]})",
                   "Scenes/Kitchen.json: A: layer: unknown layer 'Lava'"},
        BadContent{"UnknownNodeField", R"({"objects": [{"name": "A", "colour": 1}]})",
                   "Scenes/Kitchen.json: A: unknown field 'colour'"},
        BadContent{"BrokenJson", R"({"objects": [ )", "Scenes/Kitchen.json: not valid JSON"}),
    [](const ::testing::TestParamInfo<BadContent>& _Info) { return _Info.param.name; });

TEST_F(BlueprintTest, RulesHoldForTheValuesATemplateInstanceEndsWith) {
    // This template satisfies all the rules by itself, so a failure further down comes from what
    // the instance changes. Its object name G is what the error shows, as the instance gives no
    // name.
    assets.Write("Templates/Griddle.json", "{\"name\": \"G\", \"components\": [{" + c_Griddle + "}]}");
    // The override gives neither the list nor the template: the template's values stand.
    assets.Write("Scenes/Kitchen.json", R"({"objects": [{"template": "Templates/Griddle",
        "components": [{"type": "Griddle", "m_Count": 2, "m_Temperature": 300}]}]})");
    // Rules are checked on the merged values, so an override that leaves out m_Burners and
    // m_Batter is accepted. The temperature of 300 lies exactly on its upper bound. The scene is
    // built a second time for the message only if the assertion fails.
    ASSERT_TRUE(SceneLoader::Build("Kitchen", nullptr)) << BuildError("Kitchen");
    // Here the override does give the list, and an empty one replaces the template's [1]. The
    // merged value breaks the rule although the template alone keeps it.
    assets.Write("Scenes/Kitchen.json", R"({"objects": [{"template": "Templates/Griddle",
        "components": [{"type": "Griddle", "m_Burners": []}]}]})");
    EXPECT_EQ(BuildError("Kitchen"),
              "Scenes/Kitchen.json: G: Griddle.m_Burners: must hold at least one entry, "
              "found none");
}

TEST_F(BlueprintTest, EnumsAndIntegersTakeTheirValuesInEitherForm) {
    // The number 2 stands for Chocolate. 2.0 is accepted for an int because its value is whole,
    // unlike the 2.5 in the error table. The other two steps are the smallest and the largest int.
    assets.Write("Scenes/Kitchen.json", R"({"objects": [{"name": "A", "components": [
        {"type": "Pan", "m_Flavour": 2, "m_Steps": [2.0, -2147483648, 2147483647]}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Kitchen"));
    const Pan* pan = FindObjectOfType<Pan>();
    ASSERT_NE(pan, nullptr);
    EXPECT_EQ(pan->m_Flavour, Flavour::Chocolate);
    // 2147483648 does not fit an int, so the smallest int is written as a subtraction that stays
    // within the type.
    EXPECT_EQ(pan->m_Steps, (std::vector<int>{2, -2147483647 - 1, 2147483647}));
}

TEST_F(BlueprintTest, NestingThroughTemplatesStopsAtItsDepth) {
    // Each template file is shallow; the chain they form is not.
    const auto writeChain = [this](int _Links, int _ObjectsPerLink) {
        // Link i holds an instance of Link i + 1, and the last link holds a plain object named
        // End. The second argument wraps the content of a link in that many nested objects, so the
        // depth in templates and the depth in objects can be varied apart from each other.
        for (int i = 0; i < _Links; ++i) {
            std::string node = i + 1 < _Links
                                   ? R"({"template": "Templates/Link)" + std::to_string(i + 1) + R"("})"
                                   : R"({"name": "End"})";
            for (int level = 0; level < _ObjectsPerLink; ++level) {
                // Builds from the inside out: each pass puts the text so far into the children of
                // a new object, so 10 passes give 10 nested objects around the link's content.
                node = R"({"name": "L)" + std::to_string(i) + R"(", "children": [)" + node + "]}";
            }
            assets.Write("Templates/Link" + std::to_string(i) + ".json", node);
        }
        // The same template paths are used again with other content, so what an earlier build
        // loaded must be dropped before the new files can take effect.
        Templates::ClearCache();
    };
    assets.Write("Scenes/Kitchen.json", R"({"objects": [{"template": "Templates/Link0"}]})");

    // Eight links more than the limit. With the limit of 32 that the messages state, this makes 40
    // files, Link0 to Link39.
    const int links = Templates::c_MaxLoadDepth + 8;
    writeChain(links, 0);
    // Nothing is cached yet, so loading Link0 needs Link1, which needs Link2, and so on. The loads
    // are open inside each other until they pass the limit.
    EXPECT_THAT(BuildError("Kitchen"),
                ::testing::HasSubstr(": templates load inside each other deeper than 32 levels"));
    // Loaded one by one from the far end, no first load is deep; the instances inside one build are.
    for (int i = links - 1; i >= 8; --i) {
        (void)Templates::Load("Templates/Link" + std::to_string(i));
    }
    // Link39 down to Link8 are now cached, each loaded when the next one was already there. The
    // build has just Link0 to Link7 left to load, 8 deep and within the load limit, but it still
    // places 40 instances inside each other, so the second limit is the one that stops it. The
    // loop ends at 8 because Link8 heads a chain of exactly 32.
    EXPECT_THAT(BuildError("Kitchen"),
                ::testing::HasSubstr(": template instances nest deeper than 32 levels"));

    // Four templates stay far below both template limits, but 4 * 10 = 40 nested objects exceed
    // the limit for objects. No single file goes beyond that limit, so the count has to run on
    // through the instances.
    writeChain(4, 10);
    EXPECT_THAT(BuildError("Kitchen"),
                ::testing::HasSubstr(": objects nest deeper than 32 levels (template instances included)"));
}

TEST_F(BlueprintTest, RulesOnFieldsThatCannotCarryThemAreRefused) {
    struct Wrong {
        int m_Count = 0;
        static void Reflect(FieldTable<Wrong>& _Table) {
            // NonEmpty is a rule for lists and m_Count is a number. This is a mistake in the code
            // rather than in the content, so it is reported as std::logic_error and not as a
            // LoadError.
            _Table.Field("m_Count", &Wrong::m_Count).NonEmpty();
        }
    };
    // Get is where the table is made from Reflect, so that is where the wrong rule shows up,
    // before any content is read.
    EXPECT_THROW((void)FieldTable<Wrong>::Get(), std::logic_error);
}

TEST_F(BlueprintTest, RecordErrorsNameTheRecordAndTheNestedField) {
    // The first topping is valid, with its colour given as a list of numbers, so the error has to
    // carry the index 1 of the second.
    assets.Write("Resources/Crepes/Broken.json",
                 R"({"m_Toppings": [{"m_Colour": [1, 0, 0]}, {"m_Colour": "red"}]})");
    // Load throws for a single bad record. A try block is used because the text of the error is
    // checked as well as its type.
    try {
        (void)Resources::Load<CrepeRecord>("Crepes/Broken");
        FAIL() << "a bad record must not load";
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(),
                     "Crepes/Broken.json: m_Toppings[1].m_Colour: expected a colour, found the text \"red\"");
    }
    // The capture starts after the failed Load above, so the count of one error belongs to LoadAll
    // alone.
    LogCapture capture;
    // The folder holds Banana from SetUp and the Broken file written here. Unlike Load, LoadAll
    // does not throw for a bad record: it logs the error and goes on with the rest.
    const auto all = Resources::LoadAll<CrepeRecord>("Crepes");
    ASSERT_EQ(all.size(), 1u) << "the good record loads, the bad one is left out with an error";
    EXPECT_EQ(all[0]->GetName(), "Banana");
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST_F(BlueprintTest, BadSceneLeavesTheRunningSceneAlone) {
    assets.Write("Scenes/Kitchen.json", R"({"objects": [{"name": "Good"}]})");
    assets.Write("Scenes/Cellar.json", R"({"objects": [{"name": "Bad", "components": [{"type": "Oven"}]}]})");
    // Replaces the list from SetUp, which has no Cellar, so that the failure comes from the
    // content of the scene and not from its absence in the list.
    SceneManager::SetBuildList({"Kitchen", "Cellar"});
    ASSERT_TRUE(SceneManager::LoadSceneNow("Kitchen"));

    LogCapture capture;
    // Unlike LoadSceneNow, this request is carried out while frames run, so one frame has to pass
    // before its outcome can be checked.
    SceneManager::LoadScene("Cellar");
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Kitchen");
    // The single object is Good. The count shows both that the old scene was not cleared for the
    // failed load and that nothing of the new scene was left behind.
    EXPECT_EQ(World::Get().ObjectCount(), 1u);
    EXPECT_TRUE(
        capture.Contains("Could not load scene 'Cellar': Scenes/Cellar.json: Bad: components[0]: unknown "
                         "component type 'Oven'"));
}

TEST_F(BlueprintTest, FailedInstantiateAddsNothing) {
    // An empty list where a number is expected makes the template itself invalid, so the error
    // comes at Load, before there is anything to instantiate.
    assets.Write("Templates/Broken.json", R"({"name": "X", "components": [{"type": "Pan", "m_Heat": []}]})");
    EXPECT_THROW((void)TemplateRef<Pan>::Load("Templates/Broken"), LoadError);
    // This template is valid in itself. It is refused because a TemplateRef<Pan> needs a Pan on
    // the root object, and that is checked on loading rather than on first use.
    assets.Write("Templates/NoPan.json", R"({"name": "Y"})");
    try {
        (void)TemplateRef<Pan>::Load("Templates/NoPan");
        FAIL();
    } catch (const LoadError& e) {
        EXPECT_STREQ(e.what(), "Templates/NoPan: template 'Templates/NoPan' has no Pan on its root");
    }
    // No scene is loaded in this test, so the world must still be empty. Any object here would
    // come from one of the failed loads.
    EXPECT_EQ(World::Get().ObjectCount(), 0u);
}

TEST_F(BlueprintTest, LoadErrorsKeepTheirKindUpToTheBoundary) {
    // This has to come before the first Write below, because SetUp leaves the scene file out.
    // Layers.json is not written by the fixture either.
    const LoadResult<> missing = SceneLoader::Build("Kitchen", nullptr);
    EXPECT_EQ(missing.GetKind(), LoadErrorKind::NotFound);
    EXPECT_EQ(missing.GetMessage(), "Scenes/Kitchen.json: file not found");
    const LoadResult<> settings = Content::LoadSettings();
    EXPECT_EQ(settings.GetKind(), LoadErrorKind::NotFound);
    EXPECT_EQ(settings.GetMessage(), "Layers.json: file not found");

    // A reference to a missing file is the referencing file's bad content.
    assets.Write("Scenes/Kitchen.json", R"({"objects": [{"name": "A", "template": "Templates/Shelf"}]})");
    // The missing file is now one that the scene refers to, so the kind changes from NotFound to
    // BadContent and the message names the scene and the object that hold the reference.
    const LoadResult<> dangling = SceneLoader::Build("Kitchen", nullptr);
    EXPECT_EQ(dangling.GetKind(), LoadErrorKind::BadContent);
    EXPECT_EQ(dangling.GetMessage(), "Scenes/Kitchen.json: A: template 'Templates/Shelf' not found");

    // A file that is there but cannot be read is named as such, not as a missing reference.
    std::filesystem::create_directories(Assets::Resolve("Templates/Shelf.json"));
    // A directory now stands at the path of the template: something is there, but reading it as a
    // file fails. The same scene is built again, so the earlier result that the template was not
    // found must not have been remembered. The message names the template's own file this time.
    const LoadResult<> unreadable = SceneLoader::Build("Kitchen", nullptr);
    EXPECT_EQ(unreadable.GetKind(), LoadErrorKind::CannotRead);
    EXPECT_EQ(unreadable.GetMessage(), "Templates/Shelf.json: cannot read the file: Is a directory");

    // The error of an empty template is both returned and logged, so the capture has to exist
    // before the call. No exception leaves InstantiateBlueprint: the caller gets a result that
    // tests as false.
    LogCapture capture;
    const LoadResult<GameObject*> empty = InstantiateBlueprint(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.GetMessage(), "Instantiate was given an empty template");
    EXPECT_TRUE(capture.Contains("Instantiate was given an empty template"));
}

} // namespace engine::test
