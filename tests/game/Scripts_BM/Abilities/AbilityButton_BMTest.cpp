// The in-level ability button: the tap, the cooldown counter on the in-game clock, the
// ready-wait while the hero is busy, and the button of a fallen hero.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts_BM/Abilities/AbilityController_rage.h"
#include "Scripts_BM/Abilities/AbilityMenuSlot_BM.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Characters/Attached/PlayerAI_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts_BM/Abilities/AbilityFixture.h"

namespace {

// Remembers which airship fired any of its copies, at which level.
class RecordingAirshipAbility : public AbilityController_BM {
public:
    static inline std::vector<std::pair<const AirshipVessel*, int>>* fires = nullptr;
    void FireAbility(Character_BM*, AirshipVessel* firedByAirship, int level) override {
        if (fires) fires->emplace_back(firedByAirship, level);
    }
};

class AbilityButton_BMTest : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        AbilityButton_BM::SetFiredObserver([this](const Character_BM& hero, int index, int) {
            fired.emplace_back(&hero, index);
        });
        Globals::ActualGameState = GAME_STATE::GAME_ON;
        rage = MakeAbility<AbilityController_rage>(4, 1);
        rage->Cooldown = 8.0f;
    }
    void TearDown() override {
        AbilityButton_BM::SetFiredObserver(nullptr);
        AbilityFixture::TearDown();
    }

    // A hero in the party with the player's AI, `ability` equipped, its button bound by the
    // level's start and shown.
    Character_BM* PlayerHero(AbilityController_BM* ability) {
        Character_BM* hero = MakeUnit<PlayerAI_BM>(MakeDefinition(ATTACK_TYPE::MELEE), 0.0f, 100.0f);
        heroes->Add(hero);
        hero->CharacterAbilities = hero->gameObject().AddComponent<CharacterAbilities_BM>();
        hero->CharacterAbilities->Initialize(hero);
        hero->CharacterAbilities->actualAbility = ability;
        button = MakeButton();
        auto* texts = scene->CreateObject("Counter");
        button->ButtonCounter->Countertext_min = texts->AddComponent<engine::Text>();
        button->ButtonCounter->Countertext_sec = scene->CreateObject("Tenths")->AddComponent<engine::Text>();
        button->NewGameInit(hero, nullptr);
        button->Show();
        return hero;
    }
    static void Walk(Character_BM* hero) { hero->MoveTo(50.0f, 0.0f, 0.0f, false, true, false); }
    std::pair<std::string, std::string> CounterText() const {
        const AbilityButtonCounter_BM* c = button->ButtonCounter;
        if (!c->Countertext_min->enabled()) return {"", ""};
        return {c->Countertext_min->text, c->Countertext_sec->text};
    }

    AbilityController_rage* rage = nullptr;
    AbilityButton_BM* button = nullptr;
    std::vector<std::pair<const Character_BM*, int>> fired;
};

TEST_F(AbilityButton_BMTest, ATapFiresAndTheCooldownCountsDownOnTheInGameClock) {
    Character_BM* hero = PlayerHero(rage);
    ASSERT_EQ(hero->CharacterAbilities->AbilityButton(), button);
    EXPECT_FLOAT_EQ(button->Cooldown, 8.0f);
    ASSERT_TRUE(button->IsReady());
    Walk(hero);
    ASSERT_TRUE(button->CanBeFired());

    button->FireAbility();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].first, hero);
    EXPECT_EQ(fired[0].second, 4);
    EXPECT_FALSE(button->IsReady());
    EXPECT_FALSE(button->FireButton->interactable) << "greyed while it counts down";
    EXPECT_EQ(CounterText(), (std::pair<std::string, std::string>{"8", "0"}));

    Seconds(2.55f);  // 5.45 s left
    EXPECT_EQ(CounterText(), (std::pair<std::string, std::string>{"5", "4"}));
    // The pause stops the in-game clock, and the counter with it.
    clock->Hold(CustomTime::HoldPause, 0.0f);
    Seconds(3.0f);
    EXPECT_EQ(CounterText(), (std::pair<std::string, std::string>{"5", "4"}));
    clock->Release(CustomTime::HoldPause);
    // Walking on does not cut the countdown short.
    hero->CharacterAbilities->SetState(CHARACTER_STATE_BM::Moving);
    EXPECT_FALSE(button->IsReady());
    Seconds(5.3f);
    EXPECT_FALSE(button->IsReady());
    Seconds(0.3f);
    EXPECT_TRUE(button->IsReady());
    EXPECT_EQ(CounterText(), (std::pair<std::string, std::string>{"", ""})) << "the texts go at the end";
    EXPECT_EQ(fired.size(), 1u);
}

// A tap while the hero attacks holds for a second: the hero fires when it next decides what
// to do within that second, and the tap lapses otherwise. An instant ability fires at once.
TEST_F(AbilityButton_BMTest, ATapWhileTheHeroIsBusyWaitsASecondUnlessTheAbilityIsInstant) {
    struct Case {
        const char* name;
        bool instant;
        float busyFor;  // seconds before the hero decides again; < 0: never within the test
        bool firedAtTap, firedLater;
    };
    const Case cases[] = {
        {"frees within the second", false, 0.5f, false, true},
        {"stays busy", false, -1.0f, false, false},
        {"instant", true, -1.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        rage->Instant = c.instant;
        Character_BM* hero = PlayerHero(rage);
        hero->SetState(CHARACTER_STATE_BM::Attack);
        ASSERT_FALSE(button->CanBeFired());

        button->FireAbility();
        EXPECT_EQ(fired.size(), c.firedAtTap ? 1u : 0u);
        EXPECT_EQ(hero->WaitingToFireAbility(), !c.instant);
        if (c.busyFor >= 0.0f) {
            Seconds(c.busyFor);
            hero->WhatToDo();  // the attack's end hands the hero back to its AI
            EXPECT_EQ(fired.size(), 1u);
            EXPECT_FALSE(hero->WaitingToFireAbility()) << "firing ends the wait";
            EXPECT_EQ(button->CountdownsStarted(), 1);
            continue;
        }
        Seconds(1.1f);
        EXPECT_FALSE(hero->WaitingToFireAbility());
        EXPECT_EQ(fired.size(), c.firedAtTap ? 1u : 0u) << "a lapsed tap fires nothing";
        if (!c.instant) {
            EXPECT_TRUE(button->IsReady()) << "the lapsed button is ready again";
        }
    }
}

TEST_F(AbilityButton_BMTest, AFallenHerosButtonGoesAndAPassiveAbilityHasNone) {
    Character_BM* hero = PlayerHero(rage);
    ASSERT_TRUE(button->IsShown());
    hero->SetState(CHARACTER_STATE_BM::Die);
    EXPECT_FALSE(button->IsShown());
    EXPECT_FALSE(button->IsAvailable());
    button->Show();
    EXPECT_FALSE(button->IsShown()) << "it stays out for the rest of the level";

    // A resurrection ability has no button; it arms the hero's one return instead.
    auto* phoenix = MakeAbility<AbilityController_rage>(5, 1);
    phoenix->Resurrection = true;
    Character_BM* blessed = PlayerHero(phoenix);
    EXPECT_FALSE(button->IsAvailable());
    EXPECT_FALSE(button->IsShown());
    blessed->NewGameInit(100.0f);
    EXPECT_TRUE(blessed->Target->Resurrectable());
    hero->NewGameInit(100.0f);
    EXPECT_FALSE(hero->Target->Resurrectable());

    // Back in the menu the hero lets go of its button.
    blessed->MainMenuInit();
    EXPECT_EQ(blessed->CharacterAbilities->AbilityButton(), nullptr);
}

// The airship's button belongs to the flying level's ability: a level without one leaves it
// unavailable; a tap fires it from the airship and starts the cooldown; the airship's fall
// takes the button away. The menu's airship slot follows the same level.
TEST_F(AbilityButton_BMTest, TheAirshipsButtonFiresTheFlyingLevelsAbilityWhileTheAirshipLives) {
    std::vector<std::pair<const AirshipVessel*, int>> fires;
    RecordingAirshipAbility::fires = &fires;
    auto* drop = MakeAbility<RecordingAirshipAbility>(6, 2);
    drop->Cooldown = 5.0f;
    Airship_BM airship;
    airship.Index = 1;
    engine::GameObject* holder = scene->CreateObject("AirshipTemplates");
    holder->SetActive(false);
    for (AbilityController_BM* ability : {static_cast<AbilityController_BM*>(nullptr), static_cast<AbilityController_BM*>(drop)}) {
        auto* vessel = scene->CreateObject("Level", &holder->transform())->AddComponent<AirshipVessel>();
        vessel->Index = static_cast<int>(airship.AirshipTemplates.size()) + 1;
        vessel->Target = vessel->gameObject().AddComponent<Target_BM>();
        vessel->Ability = ability;
        airship.AirshipTemplates.push_back(vessel);
    }
    stats->AirshipsLevels = {2};
    stats->AirshipsLevelSelected = {1};
    airship.Initialize();
    button = MakeButton();

    button->NewGameInit(nullptr, &airship);
    EXPECT_FALSE(button->IsAvailable()) << "the first level carries no ability";
    EXPECT_FLOAT_EQ(button->Cooldown, -1.0f);
    auto* slot = scene->CreateObject("AirshipSlot")->AddComponent<AbilityMenuSlot_BM>();
    slot->Refresh(nullptr, &airship);
    EXPECT_FALSE(slot->IsShown());

    airship.SelectLevel(2);
    airship.RefreshInstance();
    AirshipVessel* flying = airship.ActualInstance();
    ASSERT_EQ(flying->Ability, drop);
    slot->Refresh(nullptr, &airship);
    EXPECT_TRUE(slot->IsShown());
    EXPECT_EQ(slot->Ability(), drop);

    flying->Target->RefreshBasicStats(60.0f, 60.0f);
    ASSERT_TRUE(airship.IsAlive());
    button->NewGameInit(nullptr, &airship);
    EXPECT_EQ(button->AssignedAirship, &airship);
    EXPECT_TRUE(button->IsAvailable());
    EXPECT_FLOAT_EQ(button->Cooldown, 5.0f);
    button->Show();
    ASSERT_TRUE(button->IsReady());
    button->FireAbility();
    ASSERT_EQ(fires.size(), 1u);
    EXPECT_EQ(fires[0], (std::pair<const AirshipVessel*, int>{flying, 2}));
    EXPECT_FALSE(button->IsReady());
    Seconds(5.1f);
    EXPECT_TRUE(button->IsReady()) << "ready again after its cooldown";

    flying->Target->HitTarget(flying->Target->ActualHealth() + 1.0f, nullptr);
    EXPECT_FALSE(button->CanBeShown());
    EXPECT_FALSE(button->CanBeFired());
    button->Deactivate();
    EXPECT_FALSE(button->IsShown());
    RecordingAirshipAbility::fires = nullptr;
}

}  // namespace
