// The options of the crepe executable that pick a level, the scripted player and its choices.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace crepe::test {
namespace {

// Checks ParseCommandLine with both good and bad argument lists. The plain tests parse a valid
// list and compare the filled Options with what was typed, and several then parse a shorter list
// to pin down the defaults. The parameterised suite at the end feeds lists that must be refused
// and looks for a fragment of the expected message. The parser reports through its bool result and
// the error string, which most checks print when they fail.
TEST(CommandLineTest, LevelAndScriptedPlayerOptions) {
    Options options;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(
        {"--level", "Tutorial/FirstCrepe", "--autoplay", "3", "--autoplay-skill", "0.25"}, options, error))
        << error;
    EXPECT_EQ(options.level, "Tutorial/FirstCrepe");
    // An ASSERT, because the next line dereferences the optional and must not run when it is
    // empty.
    ASSERT_TRUE(options.autoplay.has_value());
    EXPECT_EQ(*options.autoplay, 3);
    EXPECT_FLOAT_EQ(options.autoplaySkill, 0.25f);

    // A fresh Options, so the 0.25 parsed above cannot hide what the default is.
    Options defaults;
    ASSERT_TRUE(ParseCommandLine({"--autoplay", "1"}, defaults, error));
    EXPECT_FLOAT_EQ(defaults.autoplaySkill, 1.0f) << "every decision right by default";
    EXPECT_TRUE(defaults.level.empty());
}

// The offset -2.5 starts with a dash, so this also checks that a negative number is read as the
// option's value and not as another option. The --autoplay 1 is needed because --autoplay-shop is
// refused on its own, as the ShopAlone case below shows.
TEST(CommandLineTest, AdvertisingClockAndShopOptions) {
    Options options;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(
        {"--ads", "fail", "--clock-offset", "-2.5", "--autoplay", "1", "--autoplay-shop", "off"}, options,
        error))
        << error;
    EXPECT_EQ(options.ads, "fail");
    EXPECT_DOUBLE_EQ(options.clockOffsetHours, -2.5);
    EXPECT_FALSE(options.autoplayShop);

    Options defaults;
    // An empty list is valid and leaves every option at its default.
    ASSERT_TRUE(ParseCommandLine({}, defaults, error));
    EXPECT_EQ(defaults.ads, "fill");
    EXPECT_DOUBLE_EQ(defaults.clockOffsetHours, 0.0);
    EXPECT_TRUE(defaults.autoplayShop) << "the scripted player shops unless told not to";
}

// Recording goes together with a level, a scripted player and a seed. Replaying refuses those same
// three, which the ReplayWith cases below check.
TEST(CommandLineTest, RecordAndReplayOptions) {
    Options recorded;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(
        {"--record", "run.replay", "--level", "Crepe03", "--autoplay", "2", "--seed", "7"}, recorded, error))
        << error;
    EXPECT_EQ(recorded.record, "run.replay");
    // Recording must not fill the replay name as well; asking for both at once is an error.
    EXPECT_TRUE(recorded.replay.empty());

    // A replay takes where it runs and how far from the command line, the rest from its recording.
    Options replayed;
    // These are options a replay still accepts, given all together: no window, a frame limit, a
    // screenshot file and a data directory.
    ASSERT_TRUE(ParseCommandLine({"--replay", "run.replay", "--headless", "--frames", "100", "--screenshot",
                                  "s.png", "--data-dir", "kept"},
                                 replayed, error))
        << error;
    EXPECT_EQ(replayed.replay, "run.replay");
    EXPECT_TRUE(replayed.headless);
    EXPECT_EQ(replayed.frames, 100);
}

// The size is written width first, so 1080x2340 is a portrait screen. --headless has to be there,
// since --screen without it is refused.
TEST(CommandLineTest, HeadlessScreenSize) {
    Options options;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--headless", "--screen", "1080x2340"}, options, error)) << error;
    EXPECT_EQ(options.screenWidth, 1080);
    EXPECT_EQ(options.screenHeight, 2340);
    Options defaults;
    ASSERT_TRUE(ParseCommandLine({"--headless"}, defaults, error));
    // The width is optional and stays unset, so a caller can tell a size that was not given from
    // one that was chosen.
    EXPECT_FALSE(defaults.screenWidth.has_value()) << "the phone screen of the engine by default";
    EXPECT_FALSE(defaults.networkOff);
    EXPECT_TRUE(defaults.taps.empty());
}

TEST(CommandLineTest, TapsAndNetworkForScreenshots) {
    Options options;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--headless", "--network", "off", "--tap", "80,120@1.5", "--tap", "5,6@0"},
                                 options, error))
        << error;
    EXPECT_TRUE(options.networkOff);
    // Stops the test here if the count is wrong, because the lines below index into the list.
    ASSERT_EQ(options.taps.size(), 2u);
    EXPECT_EQ(options.taps[0].x, 80);
    EXPECT_EQ(options.taps[0].y, 120);
    EXPECT_DOUBLE_EQ(options.taps[0].seconds, 1.5);
    // The taps keep their command-line order and are not sorted by time: the one at 0 seconds
    // stays second. Zero is also the earliest time that makes sense, and it is accepted.
    EXPECT_DOUBLE_EQ(options.taps[1].seconds, 0.0);
}

// The pick is kept as the word that was typed. Without the option it is "random", which is also
// one of the words the option takes.
TEST(CommandLineTest, WhichOfferTheScriptedPlayerChooses) {
    Options options;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--autoplay", "2", "--autoplay-pick", "left"}, options, error)) << error;
    EXPECT_EQ(options.autoplayPick, "left");
    Options defaults;
    ASSERT_TRUE(ParseCommandLine({"--autoplay", "2"}, defaults, error));
    EXPECT_EQ(defaults.autoplayPick, "random");
}

// One refused command line. The name becomes part of the test's name, so it must be unique in the
// table and use only letters, digits and underscores.
struct BadArguments {
    const char* name;
    std::vector<std::string> args;
    const char* message; // part of the error
};

// Has no members of its own; it only ties the suite to BadArguments so that GetParam returns a row
// of the table.
class CommandLineErrorTest : public testing::TestWithParam<BadArguments> {};

TEST_P(CommandLineErrorTest, IsRefusedWithAMessageNamingTheOption) {
    Options options;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(GetParam().args, options, error));
    // Only a fragment has to match, so the rest of a message can be reworded without touching the
    // table. On failure the full message is printed.
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Each row should break one rule only, so it carries the options needed to satisfy the others: the
// skill of 1.5 comes with --autoplay 1, or it could be refused for standing alone. The nan rows
// matter because every ordered comparison with NaN is false, so a check written as below 0 or
// above 1 would let it through. The lambda at the end names each test after its row, which lets a
// single case be picked with a filter.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineErrorTest,
    testing::Values(
        BadArguments{"LevelWithoutName", {"--level"}, "--level needs a value"},
        BadArguments{"EmptyLevel", {"--level", ""}, "--level needs the asset name"},
        BadArguments{"NoLevels", {"--autoplay", "0"}, "--autoplay takes the number of levels"},
        BadArguments{"Words", {"--autoplay", "many"}, "not 'many'"},
        BadArguments{"SkillAboveOne", {"--autoplay", "1", "--autoplay-skill", "1.5"}, "from 0 to 1"},
        BadArguments{"SkillNotANumber", {"--autoplay", "1", "--autoplay-skill", "nan"}, "from 0 to 1"},
        BadArguments{"SkillAlone", {"--autoplay-skill", "0.5"}, "only applies with --autoplay"},
        BadArguments{"ScreenWithoutCross", {"--headless", "--screen", "1080"}, "--screen takes WIDTHxHEIGHT"},
        BadArguments{"ScreenTooSmall", {"--headless", "--screen", "8x2340"}, "not '8x2340'"},
        BadArguments{"ScreenSigned", {"--headless", "--screen", "1080x-5"}, "--screen takes WIDTHxHEIGHT"},
        BadArguments{"ScreenInAWindow", {"--screen", "1080x2340"}, "only applies with --headless"},
        BadArguments{"NetworkWord", {"--network", "maybe"}, "--network takes on or off"},
        BadArguments{"TapWithoutTime", {"--headless", "--tap", "80,120"}, "--tap takes X,Y@SECONDS"},
        BadArguments{"TapNegative", {"--headless", "--tap", "-1,120@2"}, "not '-1,120@2'"},
        BadArguments{"TapInAWindow", {"--tap", "80,120@2"}, "only applies with --headless"},
        BadArguments{"AdsMode", {"--ads", "sometimes"}, "--ads takes fill, nofill or fail"},
        BadArguments{"ClockWords", {"--clock-offset", "later"}, "--clock-offset takes a number of hours"},
        BadArguments{"ClockForever", {"--clock-offset", "1e9"}, "at most 876000"},
        BadArguments{"ClockNotANumber", {"--clock-offset", "nan"}, "--clock-offset takes"},
        BadArguments{"ShopMaybe", {"--autoplay", "1", "--autoplay-shop", "maybe"}, "on or off"},
        BadArguments{"ShopAlone", {"--autoplay-shop", "off"}, "--autoplay-shop only applies with --autoplay"},
        BadArguments{"RecordWithoutFile", {"--record"}, "--record needs a value"},
        BadArguments{"EmptyReplayFile", {"--replay", ""}, "--replay needs a file name"},
        BadArguments{"RecordAndReplay", {"--record", "a", "--replay", "b"}, "cannot be combined"},
        BadArguments{
            "ReplayWithSeed", {"--replay", "a", "--seed", "3"}, "--seed cannot be given with --replay"},
        BadArguments{"ReplayWithLevel",
                     {"--level", "Crepe03", "--replay", "a"},
                     "--level cannot be given with --replay"},
        BadArguments{
            "ReplayWithClock", {"--replay", "a", "--clock-offset", "30"}, "--clock-offset cannot be given"},
        BadArguments{"ReplayWithAds", {"--replay", "a", "--ads", "nofill"}, "--ads cannot be given"},
        BadArguments{
            "ReplayWithAutoplay", {"--replay", "a", "--autoplay", "1"}, "--autoplay cannot be given"},
        BadArguments{"ReplayWithNetwork", {"--replay", "a", "--network", "off"}, "--network cannot be given"},
        BadArguments{"ReplayWithScreen",
                     {"--headless", "--replay", "a", "--screen", "800x600"},
                     "--screen cannot be given"},
        BadArguments{
            "ReplayWithTap", {"--headless", "--replay", "a", "--tap", "1,2@0"}, "--tap cannot be given"},
        BadArguments{"ReplayWithPick",
                     {"--replay", "a", "--autoplay-pick", "left"},
                     "--autoplay-pick cannot be given"},
        BadArguments{"PickSideways",
                     {"--autoplay", "1", "--autoplay-pick", "sideways"},
                     "--autoplay-pick takes left, middle, right or random"},
        BadArguments{
            "PickAlone", {"--autoplay-pick", "left"}, "--autoplay-pick only applies with --autoplay"}),
    [](const testing::TestParamInfo<BadArguments>& _Info) { return std::string(_Info.param.name); });

} // namespace
} // namespace crepe::test
