/*
 * Calls CommandLine::Parse directly with argument lists that leave out the program name and starts
 * no process. An accepted list must give back the values passed, with defaults for what was left
 * out; a refused list must give a false result and a filled error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

TEST(CommandLineTest, ParsesEveryFlag) {
    std::string error;
    const auto cl = CommandLine::Parse({"--headless", "--events", "--data-dir", "/tmp/x", "--seed", "42", "--frames",
                                        "900", "--until", "MAIN_MENU", "--screenshot", "shot.png"},
                                       error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_TRUE(cl->events);
    EXPECT_EQ(cl->dataDir, "/tmp/x");
    EXPECT_EQ(cl->seed, 42u);
    EXPECT_EQ(cl->frames, 900);
    EXPECT_EQ(cl->until, GAME_STATE::MAIN_MENU);
    EXPECT_EQ(cl->screenshot, "shot.png");

    // An empty list is valid: the seed and frames test false when not given, while locations
    // starts at 1.
    const auto defaults = CommandLine::Parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->headless);
    EXPECT_FALSE(defaults->seed);
    EXPECT_FALSE(defaults->frames);
    EXPECT_FALSE(defaults->autoplay);
    EXPECT_EQ(defaults->locations, 1);

    EXPECT_FALSE(defaults->narrate);

    const auto autoplay = CommandLine::Parse({"--autoplay", "--locations", "3", "--narrate"}, error);
    ASSERT_TRUE(autoplay) << error;
    EXPECT_TRUE(autoplay->autoplay);
    EXPECT_EQ(autoplay->locations, 3);
    EXPECT_TRUE(autoplay->narrate);
}

TEST(CommandLineTest, RejectsBadArgumentsWithAReason) {
    // Four kinds of refusal: a value missing, a value malformed or out of range ("12x" fails
    // although it starts with digits), an unknown flag, and a flag without the one it depends on.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},           {"--frames", "-1"},    {"--frames", "12x"},   {"--seed", "abc"},
        {"--until", "PLAYING"}, {"--data-dir", ""},    {"--window"},          {"--until"},
        {"--screenshot"},       {"--screenshot", "a.png"},  // which frame to draw is not said
        {"--autoplay", "--locations", "0"}, {"--autoplay", "--locations", "two"}, {"--locations", "2"},
        {"--narrate"},  // nothing to tell without the autopilot
    };
    for (const auto& args : bad) {
        // A fresh text per case, so that one case's reason cannot pass for the next one's.
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
