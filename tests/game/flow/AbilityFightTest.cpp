// The whole game, headless: heroes with their artefacts' abilities unlocked fight a story
// location, and the player fires an ability from the in-level button while the wave is on
// the field.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "Scripts/Buffs/BuffController.h"
#include "Scripts/SharedAssets/Events/CharacterCharacterEvent.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Abilities/CharacterAbilities_BM.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/FrameWallClock.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/platform/Preferences.h"
#include "scenes/GameAssets.h"
#include "support/HeadlessGame.h"
#include "support/StaticsReset.h"
#include "tools/Autopilot.h"

namespace {

constexpr int BuffStrength = 1;  // the thunder charge's strength
constexpr int RustySword = 1;    // Bram's first weapon
constexpr int WillowBow = 10;    // Wren's first weapon

bool HasActiveBuff(const Character_BM& unit, int index) {
    for (const BuffController* buff : unit.CharacterBuff->ActualBuffs)
        if (buff->Active() && buff->Index == index) return true;
    return false;
}

class AbilityFightTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        // The thunder jar's ability unlocked and upgraded once, with one decoded charge.
        store.SetInt(LoadSaveTools::ElementKey("AbilityLevels", 1), 2);
        store.SetInt(LoadSaveTools::ElementKey("AbilityCharges", 1), 1);
    }
    void TearDown() override {
        engine::WallClock::SetCurrent(nullptr);
        testsupport::ResetAllStatics();
    }

    // Plays from the start until the wave is on the field, its nearest unit at most `reach`
    // ahead of the hero in party place `slot`, and that hero walks at it, so that the button's
    // tap may fire now; none when that never comes.
    Character_BM* FightUntilHeroMayFire(testsupport::HeadlessGame& game, Autopilot& pilot, std::size_t slot,
                                        float reach = 1000.0f) {
        GameAssets& a = game.runner().assets();
        for (int f = 0; f < 60 * 60; ++f) {
            game.RunFrames(1);
            pilot.Tick();
            if (Globals::ActualGameState != GAME_STATE::GAME_ON || a.activeEnemies->Collection.empty()) continue;
            if (a.activePlayers->Collection.size() <= slot) continue;
            Character_BM* hero = a.activePlayers->Collection[slot];
            float nearest = 1e9f;
            for (const Character_BM* enemy : a.activeEnemies->Collection)
                nearest = std::min(nearest, enemy->transform().position().x - hero->transform().position().x);
            if (hero->CanFireAbility() && nearest <= reach) return hero;
        }
        return nullptr;
    }

    // Bram with his sword and Wren with her bow, as unlocking them saves, the first two
    // locations won.
    void OnTheRoadToTheThirdLocation() {
        store.SetInt(LoadSaveTools::ElementKey("FinishedLocations", 1), 2);
        store.SetInt(LoadSaveTools::ElementKey("PlayersLevels", 1), 1);
        store.SetInt(LoadSaveTools::ElementKey("PlayersLevels", 2), 1);
        store.SetInt(LoadSaveTools::ElementKey("EquippedWeapon", 1), RustySword);
        store.SetInt(LoadSaveTools::ElementKey("EquippedWeapon", 2), WillowBow);
    }

    engine::MemoryPreferences store;
};

TEST_F(AbilityFightTest, BramFiresHisThunderChargeFromTheButtonInTheFirstLocationsWave) {
    testsupport::HeadlessGame game(store, 3);
    engine::FrameWallClock clock(game.engine(), engine::WallClock::TimePoint(std::chrono::seconds(1773480413)));
    engine::WallClock::SetCurrent(&clock);
    Autopilot pilot(game.runner(), 1);  // taps the opening encounter's dialog away
    pilot.useAbilities = false;          // the test taps the button itself
    game.Start();
    Character_BM* bram = FightUntilHeroMayFire(game, pilot, 0);
    ASSERT_NE(bram, nullptr) << "the first wave came and the hero walked at it";
    ASSERT_NE(InGameMenu_BM::instance, nullptr);
    AbilityButton_BM* button = InGameMenu_BM::instance->AbilityButtonHero1;
    AbilityController_BM* ability = bram->CharacterAbilities->ActualAbility();
    ASSERT_NE(ability, nullptr) << "Bram carries the thunder jar";
    EXPECT_EQ(ability->Level(), 2);
    EXPECT_EQ(ability->Charges(), 3) << "the default two and the decoded one";
    ASSERT_EQ(bram->CharacterAbilities->AbilityButton(), button) << "the level's button is bound to its hero";
    EXPECT_EQ(button->AssignedHero, bram);
    EXPECT_FLOAT_EQ(button->Cooldown, ability->Cooldown);
    ASSERT_TRUE(button->Ready());

    // The player's tap on the button.
    const float startX = bram->transform().position().x;
    ASSERT_TRUE(game.runner().Tap(*button->FireButton));
    const long long tapFrame = game.engine().frameCount();
    EXPECT_EQ(bram->ActualState(), CHARACTER_STATE_BM::Charge);
    EXPECT_EQ(bram->ActualSpecialAttack(), SPECIAL_ATTACK_TYPES::CHARGE);
    EXPECT_TRUE(HasActiveBuff(*bram, BuffStrength)) << "the charge strengthens him";
    EXPECT_FALSE(button->Ready()) << "greyed while its cooldown runs";
    EXPECT_TRUE(button->Counting());
    EXPECT_EQ(button->CountdownsStarted(), 1);

    for (int f = 0; f < 240 && bram->ActualSpecialAttack() == SPECIAL_ATTACK_TYPES::CHARGE; ++f) {
        game.RunFrames(1);
        pilot.Tick();
    }
    EXPECT_EQ(bram->ActualSpecialAttack(), SPECIAL_ATTACK_TYPES::NONE) << "the charge ends";
    EXPECT_GT(bram->transform().position().x, startX + 0.5f) << "he charged forward";
    EXPECT_EQ(ability->Charges(), 3) << "firing spends no charge";

    // Walking on does not bring back a button whose countdown runs.
    button->CheckAndBringOnline();
    EXPECT_FALSE(button->Ready());
    // The counter reads the seconds left on the in-game clock.
    ASSERT_NE(button->ButtonCounter, nullptr);
    EXPECT_TRUE(button->ButtonCounter->Countertext_min->enabled());
    const float left = button->ButtonCounter->Duration;
    EXPECT_NEAR(left, ability->Cooldown - (game.engine().frameCount() - tapFrame) / 60.0f, 0.05f);
    EXPECT_EQ(button->ButtonCounter->Countertext_min->text, std::to_string(static_cast<int>(left)));
}

TEST_F(AbilityFightTest, WrensVolleyButtonComesBackWhenSheWalksOnAndNoChargeIsSpent) {
    // Wren's lantern unlocked.
    OnTheRoadToTheThirdLocation();
    store.SetInt(LoadSaveTools::ElementKey("AbilityLevels", 2), 1);
    testsupport::HeadlessGame game(store, 3);
    engine::FrameWallClock clock(game.engine(), engine::WallClock::TimePoint(std::chrono::seconds(1773480413)));
    engine::WallClock::SetCurrent(&clock);
    Autopilot pilot(game.runner(), 1);
    pilot.useAbilities = false;
    game.Start();
    // The volley's last arrow comes down 12 ahead of her: the player waits for the wave.
    Character_BM* wren = FightUntilHeroMayFire(game, pilot, 1, 11.0f);
    ASSERT_NE(wren, nullptr) << "Wren came along and walked at the wave";
    AbilityController_BM* ability = wren->CharacterAbilities->ActualAbility();
    ASSERT_NE(ability, nullptr) << "Wren carries the wisp lantern";
    EXPECT_EQ(ability->Charges(), 3);
    AbilityButton_BM* button = InGameMenu_BM::instance->AbilityButtonHero2;
    ASSERT_EQ(wren->CharacterAbilities->AbilityButton(), button);

    // A volley starts no countdown: the button comes back through her own walking.
    wren->FireActiveAbility();
    EXPECT_FALSE(button->Ready());
    bool walkedOn = false;
    for (int f = 0; f < 60 * 5 && !walkedOn; ++f) {
        game.RunFrames(1);
        pilot.Tick();
        walkedOn = wren->ActualState() == CHARACTER_STATE_BM::Moving;
    }
    EXPECT_EQ(button->CountdownsStarted(), 0) << "a volley starts no countdown";
    EXPECT_TRUE(walkedOn);
    EXPECT_TRUE(button->Ready()) << "the button came back as she walked on";
    EXPECT_EQ(ability->Charges(), 3) << "firing spends no charge";
}

TEST_F(AbilityFightTest, WrensArrowsStrikeTheWaveFromAfar) {
    OnTheRoadToTheThirdLocation();
    testsupport::HeadlessGame game(store, 3);
    engine::FrameWallClock clock(game.engine(), engine::WallClock::TimePoint(std::chrono::seconds(1773480413)));
    engine::WallClock::SetCurrent(&clock);
    Autopilot pilot(game.runner(), 1);
    pilot.useAbilities = false;  // the archer's own arrows, not the charge, meet the wave
    GameAssets& a = game.runner().assets();
    int farHits = 0;
    CharacterCharacterResponseList onHit;
    onHit.AddListener([&](Character_BM* struck, Character_BM* attacker, float damage) {
        if (a.activePlayers->Collection.size() < 2 || attacker != a.activePlayers->Collection[1]) return;
        const float gap = struck->transform().position().x - attacker->transform().position().x;
        if (gap > 2.0f && damage > 0.0f) ++farHits;
    });
    game.Start();
    bool listening = false;
    for (int f = 0; f < 60 * 90 && farHits == 0; ++f) {
        game.RunFrames(1);
        pilot.Tick();
        // Once a level runs: the main scene's wiring empties the channel first.
        if (!listening && Globals::ActualGameState == GAME_STATE::GAME_ON) {
            a.enemyHit->RegisterListener(&onHit);
            listening = true;
        }
    }
    a.enemyHit->UnregisterListener(&onHit);
    EXPECT_GT(farHits, 0) << "an arrow struck an enemy more than 2 units ahead of the archer";
}

// A simple player fires each ability as soon as its button is ready: every firing went through
// the button (its countdown started) and the location is still won.
TEST_F(AbilityFightTest, TheAutopilotFiresReadyAbilitiesThroughTheirButtons) {
    testsupport::HeadlessGame game(store, 3);
    engine::FrameWallClock clock(game.engine(), engine::WallClock::TimePoint(std::chrono::seconds(1773480413)));
    engine::WallClock::SetCurrent(&clock);
    std::vector<int> firedBy;
    AbilityButton_BM::SetFiredObserver([&](const Character_BM& hero, int, int) { firedBy.push_back(hero.Index()); });
    int countdowns = 0;
    Autopilot pilot(game.runner(), 1);
    game.Start();
    for (int f = 0; f < 60 * 120 && !pilot.Finished(); ++f) {
        const int before = static_cast<int>(firedBy.size());
        game.RunFrames(1);
        pilot.Tick();
        if (static_cast<int>(firedBy.size()) > before && InGameMenu_BM::instance)
            countdowns = InGameMenu_BM::instance->AbilityButtonHero1->CountdownsStarted();
    }
    AbilityButton_BM::SetFiredObserver(nullptr);
    EXPECT_EQ(pilot.locationsWon(), 1);
    ASSERT_FALSE(firedBy.empty()) << "the thunder charge was fired";
    EXPECT_EQ(firedBy.front(), 1) << "by Bram";
    EXPECT_GE(countdowns, 1) << "from the button, whose cooldown then ran";
}

}  // namespace
