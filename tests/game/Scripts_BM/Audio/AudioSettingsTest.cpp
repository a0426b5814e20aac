/*
 * Feeds JSON to AudioSettings and checks that a bad sound source count is reported as a fault
 * while the default stays in force, then that the game's own configuration reads without faults.
 */
#include "Scripts_BM/Audio/AudioSettings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(AudioSettingsTest, TheSoundSourcePoolIsBoundedAndAnythingElseIsAFaultThatKeepsTheDefault) {
    struct Case {
        const char* value;
        int sources;
        bool fault;
    };
    // The accepted range is 0 to 64, both included, and the default is 4. The rejected values
    // cover too large, too large for a 64-bit integer, negative, fractional, string and null.
    const Case cases[] = {
        {"0", 0, false},       {"4", 4, false},     {"64", 64, false},     {"65", 4, true},
        {"1000000000", 4, true}, {"99999999999999999999", 4, true}, {"-1", 4, true},
        {"2.5", 4, true},     {"\"8\"", 4, true},  {"null", 4, true},
    };
    for (const Case& c : cases) {
        std::istringstream in(std::string(R"({"music_menu": [], "sound_sources": )") + c.value + "}");
        const AudioSettings settings = AudioSettings::Read(in, "audio.json");
        EXPECT_EQ(settings.SoundSources, c.sources) << c.value;
        // ASSERT rather than EXPECT, because Faults[0] below must not be read from an empty list.
        ASSERT_EQ(settings.Faults.size(), c.fault ? 1u : 0u) << c.value;
        if (c.fault) {
            EXPECT_NE(settings.Faults[0].find("audio.json, \"sound_sources\""), std::string::npos) << c.value;
        }
    }
}

TEST(AudioSettingsTest, TheGamesAudioSettingsPass) {
    // BM_SOURCE_DIR has to be a string literal, as it is joined to the path at compile time.
    const AudioSettings settings = AudioSettings::ReadFile(BM_SOURCE_DIR "/assets/config/audio.json");
    EXPECT_TRUE(settings.Faults.empty());
    EXPECT_GT(settings.SoundSources, 0);
}

}  // namespace
