#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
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

    static engine::Scene* LoadEmptyScene(engine::Engine& engine) {
        engine::Scene* scene = nullptr;
        engine.scenes().Register(0, "t", [&](engine::Scene& s) { scene = &s; });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
        return scene;
    }
};

// The game's own templates: every motion kind and every weapon present, every picture on
// disk, and every template flies to an end from an ordinary shot.
TEST_F(ProjectilesLoaderTest, TheGamesTemplatesLoadWithoutFaultsAndEveryOneLands) {
    std::vector<ProjectileTemplate*> loaded;
    const ContentReport report = ProjectilesLoader::LoadFile(ProjectilesLoader::DefaultPath(),
                                                             ProjectilesLoader::DefaultSpritesFolder(), &loaded);
    ASSERT_TRUE(report.Ok()) << report.Message();
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
    std::set<PROJECTILE_MOTION_KIND> kinds;
    std::set<PROJECTILE_WEAPON> weapons;
    for (const ProjectileTemplate* t : loaded) {
        kinds.insert(t->MotionKind);
        weapons.insert(t->Weapon);
    }
    EXPECT_EQ(kinds.size(), 8u);
    EXPECT_EQ(weapons.size(), 10u);

    engine::Engine engine;
    engine::Scene* scene = LoadEmptyScene(engine);
    CustomTime inGame;
    Globals::InGameTime = &inGame;
    auto* thrower = scene->CreateObject("thrower")->AddComponent<CharacterControl>();
    thrower->transform().SetPosition({0, 2, 0});
    for (const ProjectileTemplate* t : loaded) {
        auto* p = t->Build(*scene)->GetComponent<ProjectileController>();
        ASSERT_NE(p, nullptr) << t->name();
        ASSERT_NE(p->MotionScript, nullptr) << t->name();
        int done = 0;
        p->Fire(thrower, {0, 2, 0}, {6, 0, 0}, 5, 0, 1, nullptr, [&] { ++done; });
        int frames = 0;
        while (!done && frames < 60 * 60) {
            engine.Step();
            ++frames;
        }
        EXPECT_EQ(done, 1) << t->name() << " never landed";
        EXPECT_GT(frames, 1) << t->name() << " ended at once";
    }
}

TEST_F(ProjectilesLoaderTest, TheContentCheckRefusesTemplatesThatCouldNeverLandOrDoNotResolve) {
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
        if (entry.find("\"Weapon\"") == std::string::npos) text += R"("Weapon": "BOLT", )";
        if (entry.find("\"Sprite\"") == std::string::npos) text += R"("Sprite": "bolt", )";
        text += entry + "}]";
        testsupport::ResetAllStatics();
        const ContentReport report =
            ProjectilesLoader::LoadText("projectiles.json", text, ProjectilesLoader::DefaultSpritesFolder());
        ASSERT_FALSE(report.Ok()) << entry;
        EXPECT_NE(report.Message().find(c.fault), std::string::npos) << entry << "\n" << report.Message();
        EXPECT_NE(report.Message().find("projectiles.json"), std::string::npos) << report.Message();
    }

    testsupport::ResetAllStatics();
    const ContentReport twice = ProjectilesLoader::LoadText("projectiles.json", R"([
        {"Name": "A", "Index": 1, "Weapon": "BOLT", "Sprite": "bolt", "Motion": {"Kind": "Straight"}},
        {"Name": "B", "Index": 1, "Weapon": "BOLT", "Sprite": "bolt", "Motion": {"Kind": "Straight"}}])");
    EXPECT_NE(twice.Message().find("is taken"), std::string::npos) << twice.Message();
}

// Units stand on rows a little above and below the ground line and shoot along them: every
// shot a unit's weapon fires from its row must pass through the hit box of a unit it aims at
// on any row, near or at the weapon's reach, to either side.
TEST_F(ProjectilesLoaderTest, EveryWeaponsShotPassesThroughTheUnitItAimsAtOnAnyRow) {
    std::vector<ProjectileTemplate*> loaded;
    const ContentReport report = ProjectilesLoader::LoadFile(ProjectilesLoader::DefaultPath(),
                                                             ProjectilesLoader::DefaultSpritesFolder(), &loaded);
    ASSERT_TRUE(report.Ok()) << report.Message();
    std::map<std::string, const ProjectileTemplate*> byName;
    for (const ProjectileTemplate* t : loaded) byName[t->name()] = t;

    std::ifstream file(std::filesystem::path(BM_SOURCE_DIR) / "assets" / "equipment" / "weapons.json");
    ASSERT_TRUE(file.good());
    const nlohmann::json weapons = nlohmann::json::parse(file);

    engine::Engine engine;
    engine::Scene* scene = LoadEmptyScene(engine);
    CustomTime inGame;
    Globals::InGameTime = &inGame;
    auto* shooter = scene->CreateObject("shooter")->AddComponent<CharacterControl>();

    constexpr float SmallestHitBox = 0.35f;  // the narrowest unit's hit-box radius
    const float rows[] = {-0.5f, 0.0f, 0.375f};
    int shotsChecked = 0;
    for (const nlohmann::json& weapon : weapons) {
        if (!weapon.contains("Projectile")) continue;
        const std::string weaponName = weapon["Name"].get<std::string>();
        const auto found = byName.find(weapon["Projectile"].get<std::string>());
        ASSERT_NE(found, byName.end()) << weaponName;
        const ProjectileTemplate& t = *found->second;
        auto* p = t.Build(*scene)->GetComponent<ProjectileController>();
        const float reach = weapon["Range"].get<float>();
        for (const float from : rows)
            for (const float to : rows)
                for (const float gap : {2.0f, reach, -2.0f, -reach}) {
                    const engine::Vec3 start{0, from, 0};
                    const engine::Vec3 aim{gap, to, 0};
                    shooter->transform().SetPosition(start);
                    bool done = false;
                    p->Fire(shooter, start, aim, 5, 0, 1, nullptr, [&] { done = true; });
                    float nearest = 1e9f;
                    for (int frames = 0; !done && frames < 60 * 20; ++frames) {
                        const engine::Vec3 at = p->transform().position();
                        nearest = std::min(nearest, std::hypot(at.x - aim.x, at.y - aim.y));
                        engine.Step();
                    }
                    EXPECT_TRUE(done) << weaponName << " never landed";
                    EXPECT_LE(nearest, t.HitRadius + SmallestHitBox)
                        << weaponName << "'s " << t.name() << " from row " << from << " misses a unit " << gap
                        << " away on row " << to << " by " << nearest;
                    ++shotsChecked;
                }
    }
    EXPECT_GT(shotsChecked, 0);
}

}  // namespace
