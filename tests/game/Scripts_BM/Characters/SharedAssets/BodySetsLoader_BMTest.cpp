/*
 * Checks how body sets are read from JSON, from two sides. Two tests load the game's own content
 * through GameAssets and then walk the asset registry, testing units, clips and pictures. The
 * other two build a small world instead: WriteClips puts a clips document and a sprite in a temp
 * folder, Set gives the matching set text, and LoadText joins them into sets and a report. The
 * units must be in the registry before LoadText runs, because sets name them. The registry is
 * shared by the whole process, so every test starts and ends with a reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>


#include <nlohmann/json.hpp>

#include "Scripts_BM/Characters/SharedAssets/BodySet_BM.h"
#include "Scripts_BM/Characters/SharedAssets/BodySetsLoader_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/Armor_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "engine/core/Asset.h"
#include "scenes/GameAssets.h"
#include "support/StaticsReset.h"
#include "support/TestPictures.h"

namespace {

class BodySetsLoader_BMTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetAllStatics(); }
    void TearDown() override {
        testsupport::ResetAllStatics();
        std::filesystem::remove_all(folder);
    }

    // A clips document with every rig clip; `change` edits it before it is written.
    void WriteClips(const std::function<void(nlohmann::json&)>& change = {}) {
        nlohmann::json doc;
        doc["clips"] = nlohmann::json::array();
        // The names come from the loader itself, so the document stays complete when its list
        // grows.
        for (const char* name : BodySetsLoader_BM::RequiredClips())
            doc["clips"].push_back({{"name", name}, {"length", 0.5}});
        // An empty std::function tests false. The edit runs on the complete document, so a case
        // can remove or spoil one entry and leave the rest valid.
        if (change) change(doc);
        std::filesystem::create_directories(folder / "units" / "clips");
        std::filesystem::create_directories(folder / "sprites" / "units");
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // loader opens it.
        std::ofstream(folder / "units" / "clips" / "rig.json") << doc.dump();
        std::ofstream(folder / "sprites" / "units" / "a.svg") << "<svg/>";
    }

    // The extra text lands inside the set's object, after its last value, so it must start with a
    // comma.
    static std::string Set(const std::string& extra = {}) {
        return R"([{"Name": "Rig", "Units": ["Grub"], "Clips": "rig.json",
                  "Sprites": {"body": ["units/a.svg"]}, "CharScale": {"x": 0.7, "y": 0.7, "z": 0.7},
                  "DrawingOrder": {"bodyPartBody": 0, "bodyPartHead": 1, "bodyPartEyeNormal": 2,
                    "bodyPartEyeDamage": 3, "bodyPartNeck": 4, "bodyPartArmFront": 5, "bodyPartArmBack": 6,
                    "bodyPartCape": 7, "bodyPartGloveFront": 8, "bodyPartGloveBack": 9, "bodyPartLeg0": 10,
                    "bodyPartLeg1": 11})" +
               extra + "}]";
    }

    // One folder per process and test: ctest runs tests side by side.
    std::filesystem::path folder =
        testsupport::UniqueTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(BodySetsLoader_BMTest, TheGamesBodySetsDressEveryUnitWithAllTheirClips) {
    GameAssets& assets = GameAssets::Create();
    ASSERT_TRUE(assets.contentOk) << assets.contentMessage;
    const auto units = engine::AssetRegistry::Instance().All<CharacterDefinition_BM>();
    ASSERT_FALSE(units.empty());
    for (const CharacterDefinition_BM* unit : units) {
        const auto* set = dynamic_cast<const BodySet_BM*>(unit->BodySet);
        // Stops here on a unit with no set or a set of another type, since the next lines read
        // through the pointer.
        ASSERT_NE(set, nullptr) << unit->name();
        EXPECT_FALSE(set->body.empty()) << unit->name();
        EXPECT_GE(set->Clips.size(), BodySetsLoader_BM::RequiredClips().size()) << unit->name();
    }
}

// The rig draws every part, the equipment's too, as a square centred on its node and turns it
// about that point, so a picture that is not square comes out stretched; the pictures are drawn
// on a square with the joint (shoulder, hip, neck) in the middle.
TEST_F(BodySetsLoader_BMTest, EveryPictureTheRigDrawsIsSquare) {
    GameAssets& assets = GameAssets::Create();
    ASSERT_TRUE(assets.contentOk) << assets.contentMessage;
    // Groups 3 and 4 hold width and height; spaces or commas may part the numbers. From viewBox="0
    // 0 64 32" they are 64 and 32, which fails the test.
    const std::regex viewBox(R"re(viewBox="\s*([-0-9.]+)[ ,]+([-0-9.]+)[ ,]+([0-9.]+)[ ,]+([0-9.]+)\s*")re");
    int checked = 0;
    auto expectSquare = [&](const engine::Sprite* sprite, const std::string& owner) {
        if (!sprite) return;
        std::ifstream in(BodySetsLoader_BM::AssetsFolder() / sprite->path);
        std::stringstream text;
        text << in.rdbuf();
        // The match keeps iterators into this string, so it needs a name and must live as long as
        // box is read.
        const std::string svg = text.str();
        std::smatch box;
        // A failed ASSERT leaves only the lambda: this picture is not counted and the loops go on
        // to the next.
        ASSERT_TRUE(std::regex_search(svg, box, viewBox)) << owner << ": " << sprite->path;
        EXPECT_EQ(std::stof(box[3].str()), std::stof(box[4].str())) << owner << ": " << sprite->path;
        ++checked;
    };
    for (const BodySet_BM* set : engine::AssetRegistry::Instance().All<BodySet_BM>())
        for (const BodySet_BM::SpriteList* list :
             {&set->body, &set->head_normal, &set->head_equipped, &set->eye_normal, &set->eye_damage, &set->arm_left,
              &set->arm_right, &set->glove_left, &set->glove_right, &set->leg_left, &set->leg_right, &set->cape})
            for (const engine::Sprite* sprite : *list) expectSquare(sprite, set->name());
    // Keeps the count of body pictures, so the last two checks can show that the sets and the
    // equipment each gave at least one.
    const int parts = checked;
    for (const EquipmentDefinition_BM* item : engine::AssetRegistry::Instance().All<EquipmentDefinition_BM>()) {
        expectSquare(item->Sprite, item->name());
        if (const auto* armor = dynamic_cast<const Armor_BM*>(item))
            for (const engine::Sprite* piece : {armor->ArmBack, armor->ArmFront, armor->Leg0, armor->Leg1, armor->Glove})
                expectSquare(piece, item->name());
    }
    EXPECT_GT(parts, 0);
    EXPECT_GT(checked, parts);
}

TEST_F(BodySetsLoader_BMTest, ASoundSetIsReadAndGivenToItsUnit) {
    auto* grub = engine::AssetRegistry::Instance().Create<CharacterDefinition_BM>("Grub");
    WriteClips();
    std::vector<BodySet_BM*> loaded;
    // true also asks that no registered unit is left without a set; Grub gets this one, so no
    // fault is reported.
    const ContentReport report = BodySetsLoader_BM::LoadText("bodysets.json", Set(), folder, true, &loaded);
    ASSERT_TRUE(report.Ok()) << report.Message();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(grub->BodySet, loaded[0]);
    EXPECT_FLOAT_EQ(loaded[0]->CharScale.y, 0.7f);
    EXPECT_FLOAT_EQ(loaded[0]->EyePos.x, -0.36f) << "unset values keep their defaults";
    ASSERT_EQ(loaded[0]->body.size(), 1u);
    EXPECT_EQ(loaded[0]->body[0]->path, "sprites/units/a.svg");
    EXPECT_EQ(loaded[0]->DrawingOrder.at("bodyPartLeg1"), 11);
    // The document held one clip per required name, so this number changes with the length of that
    // list.
    EXPECT_EQ(loaded[0]->Clips.size(), 26u);
}

TEST_F(BodySetsLoader_BMTest, FaultsNameTheSetAndWhatIsWrong) {
    // clips edits the clips document, extra changes the set text, and fault is a part of the
    // message that must come out.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> clips;
        std::string extra;
        const char* fault;
    };
    // The first case relies on the order of RequiredClips: the entry at position 3 is
    // anim_bow_walk.
    const Case cases[] = {
        {"a missing clip", [](nlohmann::json& d) { d["clips"].erase(3); }, "", "has no clip \"anim_bow_walk\""},
        {"an unknown event",
         [](nlohmann::json& d) { d["clips"][0]["events"] = {{{"time", 0.1}, {"function", "OnDance"}}}; }, "",
         "no operation \"OnDance\""},
        {"a node the rig lacks",
         [](nlohmann::json& d) {
             d["clips"][0]["tracks"] = {{{"path", "Tail"}, {"property", "rotation"}, {"keys", {{{"time", 0}, {"value", 1}}}}}};
         },
         "", "no node \"Tail\""},
        {"an unknown unit", {}, R"(, "Units": ["Nobody"])", "there is no unit \"Nobody\""},
        {"a missing sprite", {}, R"(, "Sprites": {"body": ["units/gone.svg"]})", "\"units/gone.svg\" is not there"},
        {"an unknown part list", {}, R"(, "Sprites": {"tail": ["units/a.svg"]})", "no part list is called \"tail\""},
        {"a shared drawing place", {}, R"(, "DrawingOrder": {"bodyPartBody": 0, "bodyPartHead": 0})", "is taken"},
    };
    for (const Case& c : cases) {
        // Each case gets a new registry, so Grub and the sets of the case before cannot affect it.
        testsupport::ResetAllStatics();
        engine::AssetRegistry::Instance().Create<CharacterDefinition_BM>("Grub");
        WriteClips(c.clips);
        std::string text = Set(c.extra);
        // A later key of the same name wins in the reader, so the extra replaces the default.
        const ContentReport report = BodySetsLoader_BM::LoadText("bodysets.json", text, folder, false);
        EXPECT_NE(report.Message().find(c.fault), std::string::npos) << c.what << ": " << report.Message();
        EXPECT_NE(report.Message().find("bodysets.json"), std::string::npos) << c.what;
    }

    testsupport::ResetAllStatics();
    engine::AssetRegistry::Instance().Create<CharacterDefinition_BM>("Grub");
    engine::AssetRegistry::Instance().Create<CharacterDefinition_BM>("Stray");
    WriteClips();
    // Set dresses Grub alone, so with true the loader has to report Stray.
    const ContentReport report = BodySetsLoader_BM::LoadText("bodysets.json", Set(), folder, true);
    EXPECT_NE(report.Message().find("unit \"Stray\" has no body set"), std::string::npos) << report.Message();
}

}  // namespace
