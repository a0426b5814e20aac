// The ability content: the game's own file loads clean, and each kind of fault in an entry
// stops start-up with a message naming the file and the entry.

#include <gtest/gtest.h>

#include <string>

#include "Scripts_BM/Abilities/AbilitiesLoader_BM.h"
#include "Scripts_BM/Abilities/AbilityDefinition_BM.h"
#include "scenes/GameAssets.h"
#include "support/StaticsReset.h"

namespace {

// Runs the ability loader against the full game content, once as loaded and once with small faulty
// JSON entries fed to LoadText. SetUp rebuilds everything through GameAssets before each test,
// because the registry and the assets are reached through statics that would otherwise carry over.
// The first test reads the registered definitions; the second looks only at the returned
// ContentReport.
class AbilitiesLoader_BMTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        GameAssets::Reset();
        assets = &GameAssets::Create();
    }
    void TearDown() override {
        GameAssets::Reset();
        testsupport::ResetAllStatics();
    }
    // Borrowed from GameAssets::Create and set afresh by SetUp; the fixture never deletes it.
    GameAssets* assets = nullptr;
};

TEST_F(AbilitiesLoader_BMTest, TheGamesAbilitiesLoadWithTheRestOfTheContent) {
    ASSERT_TRUE(assets->contentOk) << assets->contentMessage;
    const auto all = engine::AssetRegistry::Instance().All<AbilityDefinition_BM>();
    // A lower bound lets abilities be added without editing the test, and stops the loop below
    // from passing on an empty registry.
    EXPECT_GE(all.size(), 6u);
    for (const AbilityDefinition_BM* ability : all) {
        if (ability->Kind == "cast_spell") {
            EXPECT_NE(ability->Spell, nullptr) << ability->name();
        }
    }
}

TEST_F(AbilitiesLoader_BMTest, AFaultNamesTheFileAndTheEntry) {
    ASSERT_TRUE(assets->contentOk) << assets->contentMessage;
    struct Case {
        // One or more JSON objects separated by commas, without the enclosing brackets.
        const char* entries;
        const char* expected;
    };
    // Nothing is reset between rows, so names and indices differ from row to row. Index 106
    // repeats on purpose within one row, where the message must name the later entry, A7. Rows set
    // "Upgradable" to false so that missing upgrade requirements don't mask the intended fault; A4
    // omits it to provoke exactly that.
    const Case cases[] = {
        {R"({"Name": "A1", "Kind": "juggle", "Index": 101, "LocalisedName": "A", "Upgradable": false})", "no ability kind"},
        {R"({"Name": "A2", "Kind": "cast_spell", "Index": 102, "LocalisedName": "A", "Upgradable": false})", "needs a \"Spell\""},
        {R"({"Name": "A3", "Kind": "cast_spell", "Index": 103, "LocalisedName": "A", "Spell": "Spell_Nothing", "Upgradable": false})",
         "names no spell"},
        {R"({"Name": "A4", "Kind": "rage", "Index": 104, "LocalisedName": "A"})", "needs \"UpgradeRequirements\""},
        {R"({"Name": "A5", "Kind": "rage", "Index": 105, "LocalisedName": "A", "Upgradable": false, "Buffs": {"BuffSpeed": "Buff_Nothing"}})",
         "names no buff"},
        {R"({"Name": "A6", "Kind": "rage", "Index": 106, "LocalisedName": "A", "Upgradable": false}, {"Name": "A7", "Kind": "rage", "Index": 106, "LocalisedName": "B", "Upgradable": false})",
         "A7"},
        {R"({"Name": "A8", "Kind": "rage", "Index": 108, "LocalisedName": "A", "Upgradable": false, "AutomaticFor": [{"Unit": "MuckBadger", "AbilityFireDistance": 0}]})",
         "AbilityFireDistance"},
        {R"({"Name": "A9", "Kind": "rage", "Index": 109, "LocalisedName": "A", "Upgradable": false, "Artefacts": ["ThunderJar"]}, {"Name": "A10", "Kind": "rage", "Index": 110, "LocalisedName": "B", "Upgradable": false, "Artefacts": ["ThunderJar"]})",
         "already carries"},
        {R"({"Name": "A11", "Kind": "rage", "Index": 1000000000, "LocalisedName": "A", "Upgradable": false})",
         "\"Index\" is 1000000000, out of range (from 0 to 9999)"},
    };
    for (const Case& c : cases) {
        const ContentReport report = AbilitiesLoader_BM::LoadText("test.json", std::string("[") + c.entries + "]");
        // An accepted entry ends the whole test here, while a wrong message below lets the
        // remaining rows run.
        ASSERT_FALSE(report.Ok()) << c.expected;
        EXPECT_NE(report.Message().find("test.json"), std::string::npos) << report.Message();
        EXPECT_NE(report.Message().find(c.expected), std::string::npos) << report.Message();
    }
}

}  // namespace
