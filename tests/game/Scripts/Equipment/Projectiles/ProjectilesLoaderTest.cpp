/*
 * Loads projectile templates from JSON and checks both directions: the shipped content must load
 * cleanly, build and land, and broken entries must be refused with a telling message. The first
 * test takes the loaded templates on into a live scene, where each is built, fired by a thrower
 * and stepped until its completion callback runs. The second stays with the loader's report and
 * feeds it small texts made from fragments. Statics are reset around each test and again before
 * each text that the second test loads.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Scripts/Characters/Definition/CharacterControl.h"
#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotion.h"
#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"
#include "Scripts/Equipment/Projectiles/ProjectilesLoader.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "support/StaticsReset.h"

namespace {

class ProjectilesLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetAllStatics(); }
    void TearDown() override { testsupport::ResetAllStatics(); }
};

// The game's own templates: every motion kind and every weapon present, every picture on
// disk, and every template flies to an end from an ordinary shot.
TEST_F(ProjectilesLoaderTest, TheGamesTemplatesLoadWithoutFaultsAndEveryOneLands) {
    std::vector<ProjectileTemplate*> loaded;
    const ContentReport report = ProjectilesLoader::LoadFile(ProjectilesLoader::DefaultPath(),
                                                             ProjectilesLoader::DefaultSpritesFolder(), &loaded);
    ASSERT_TRUE(report.Ok()) << report.Message();
    // The streamed part runs only when the check fails, so front() is never reached on an empty
    // list.
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
    std::set<PROJECTILE_MOTION_KIND> kinds;
    std::set<PROJECTILE_WEAPON> weapons;
    for (const ProjectileTemplate* t : loaded) {
        kinds.insert(t->MotionKind);
        weapons.insert(t->Weapon);
    }
    // Sets drop repeats, so these are counts of distinct values: several templates may share a
    // kind, but losing the last one of a kind gives 7. Content that adds a kind or a weapon has to
    // raise the number here.
    EXPECT_EQ(kinds.size(), 8u);
    EXPECT_EQ(weapons.size(), 10u);

    engine::Engine engine;
    engine::Scene* scene = nullptr;
    // The pointer stays null until this callback runs, so loading and processing the scene must
    // come before the first CreateObject.
    engine.scenes().Register(0, "t", [&](engine::Scene& s) { scene = &s; });
    engine.scenes().LoadScene(0);
    engine.scenes().ProcessPending();
    CustomTime inGame;
    Globals::InGameTime = &inGame;
    auto* thrower = scene->CreateObject("thrower")->AddComponent<CharacterControl>();
    thrower->transform().SetPosition({0, 2, 0});
    for (const ProjectileTemplate* t : loaded) {
        auto* p = t->Build(*scene)->GetComponent<ProjectileController>();
        ASSERT_NE(p, nullptr) << t->name();
        ASSERT_NE(p->MotionScript, nullptr) << t->name();
        int done = 0;
        // Counts calls instead of setting a flag, so a callback that runs twice within the last
        // step fails the check for exactly 1.
        p->Fire(thrower, {0, 2, 0}, {6, 0, 0}, 5, 0, 1, nullptr, [&] { ++done; });
        int frames = 0;
        // The cap turns a flight without end into a failure instead of a hang. At 60 steps a
        // second it is one minute, which leaves room for a skyfall that ends only after 50 s, or
        // about 3000 steps.
        while (!done && frames < 60 * 60) {
            engine.Step();
            ++frames;
        }
        EXPECT_EQ(done, 1) << t->name() << " never landed";
        // Motions that could never end finish on their first frame, so the callback alone would
        // let such a template pass. Needing more than one frame tells a real flight from that
        // early finish.
        EXPECT_GT(frames, 1) << t->name() << " ended at once";
    }
}

TEST_F(ProjectilesLoaderTest, TheContentCheckRefusesTemplatesThatCouldNeverLandOrDoNotResolve) {
    // The first field is a piece of JSON spliced into an otherwise valid entry; the second is a
    // fragment that the report must contain.
    struct Case {
        const char* motionOrEntry;
        const char* fault;
    };
    const Case cases[] = {
        {R"("Motion": {"Kind": "Straight", "BaseSpeed": 0})", "BaseSpeed x SpeedCoef"},
        {R"("Motion": {"Kind": "Ballistic", "SpeedCoef": -1})", "BaseSpeed x SpeedCoef"},
        {R"("Motion": {"Kind": "Throw", "DescendCoef": 0})", "DescendCoef"},
        {R"("Motion": {"Kind": "ThrowOverGround", "DescendCoef": -0.1})", "DescendCoef"},
        {R"("Motion": {"Kind": "ThrowAndRoll", "HopSlowDown": 0})", "HopSlowDown"},
        {R"("Motion": {"Kind": "ThrowAndRoll", "Phases": -1})", "Phases"},
        {R"("Motion": {"Kind": "ThrowUpwards", "StartAngle": 0})", "never rises"},
        {R"("Motion": {"Kind": "Skyfall", "MotionVector": {"x": 1, "y": 0}})", "never falls"},
        {R"("Motion": {"Kind": "Boomerang", "MaxDistance": 0})", "MaxDistance"},
        {R"("Motion": {"Kind": "Straight"}, "KnockbackStrengthCoef": -1)", "KnockbackStrengthCoef"},
        {R"("Motion": {"Kind": "Spiral"})", "not known"},
        {R"("Motion": {"Kind": "Straight"}, "HasStriker": false, "StrikeOnFinish": true)", "needs a striker"},
        {R"("Weapon": "CANNON", "Motion": {"Kind": "Straight"})", "CANNON"},
        {R"("Sprite": "missing_picture", "Motion": {"Kind": "Straight"})", "does not exist"},
    };
    for (const Case& c : cases) {
        std::string entry = c.motionOrEntry;
        std::string text = R"([{"Name": "P", "Index": 1, )";
        // Defaults go in only where the case brings no value of its own, so no key appears twice.
        // The "CANNON" case gets just the "bolt" sprite added, and its weapon is the one thing
        // left to refuse.
        if (entry.find("\"Weapon\"") == std::string::npos) text += R"("Weapon": "BOLT", )";
        if (entry.find("\"Sprite\"") == std::string::npos) text += R"("Sprite": "bolt", )";
        text += entry + "}]";
        // Every case uses Index 1 again, so each one starts from reset statics.
        testsupport::ResetAllStatics();
        const ContentReport report =
            ProjectilesLoader::LoadText("projectiles.json", text, ProjectilesLoader::DefaultSpritesFolder());
        ASSERT_FALSE(report.Ok()) << entry;
        EXPECT_NE(report.Message().find(c.fault), std::string::npos) << entry << "\n" << report.Message();
        EXPECT_NE(report.Message().find("projectiles.json"), std::string::npos) << report.Message();
    }

    testsupport::ResetAllStatics();
    // Both entries are valid alone and differ in name, which leaves the shared Index 1 as the
    // clash.
    const ContentReport twice = ProjectilesLoader::LoadText("projectiles.json", R"([
        {"Name": "A", "Index": 1, "Weapon": "BOLT", "Sprite": "bolt", "Motion": {"Kind": "Straight"}},
        {"Name": "B", "Index": 1, "Weapon": "BOLT", "Sprite": "bolt", "Motion": {"Kind": "Straight"}}])");
    EXPECT_NE(twice.Message().find("is taken"), std::string::npos) << twice.Message();
}

}  // namespace
