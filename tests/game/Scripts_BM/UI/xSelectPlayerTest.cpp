// The retired party-selection screen: it lists the unlocked heroes outside the party from
// x 110 in steps of 160, selects the first, sizes its list, and marks each party slot with an
// oval while free and a closer once taken.

#include <gtest/gtest.h>

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/UI/HeroSelection/xSelectPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/StaticsReset.h"

namespace {

// Runs the party-selection screen and its party slots inside a small scene built for each test.
// SetUp points the global game stats at the fixture's own party and registers a scene builder, and
// loading that scene creates the screen with five hero icons. The first test drives the screen in
// its order of use, before show, after show, tap and hide, so each step relies on the state the
// last one left. The second adds a slot to the same scene. LockedStats stands in for the stats of
// a hero who isn't unlocked.
class LockedStats : public CharacterStats {
public:
    bool Unlocked() const override { return false; }
};

class xSelectPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetAllStatics();
        // A slot's Index counts from one into this list, so slot 3 holds hero 4, while slots 2 and
        // 4 are free.
        stats.SelectedPlayers = {1, 0, 4, 0};  // heroes 1 and 4 stand in the party
        Globals::GameStats = &stats;
        // The builder runs while the scene loads, so screen stays null until LoadScene and
        // ProcessPending below have both been called.
        engine.scenes().Register(0, "select", [this](engine::Scene& s) {
            screen = s.CreateObject("screen")->AddComponent<xSelectPlayer>();
            screen->PlayersListRoot = s.CreateObject("list")->AddComponent<engine::RectTransform>();
            // The width of 10 differs from the 380 expected later, so the test sees the resize;
            // the height of 200 must survive it.
            screen->PlayersListRoot->sizeDelta = {10, 200};
            screen->Highlighter = s.CreateObject("highlighter");
            screen->Highlighter->AddComponent<engine::RectTransform>();
            screen->SelectPlayerButton = s.CreateObject("select");
            screen->SpriteMask = s.CreateObject("mask");
            for (int index = 1; index <= 5; ++index) {
                engine::GameObject* unit = s.CreateObject("hero" + std::to_string(index));
                auto* hero = unit->AddComponent<Character_BM>();
                hero->SetIndex(index);
                // Hero 3 alone gets the locked stats; being outside the party as well, he can be
                // left out only because he is locked.
                hero->CharacterStats = index == 3 ? unit->AddComponent<LockedStats>() : unit->AddComponent<CharacterStats>();
                engine::GameObject* iconObject = s.CreateObject("icon" + std::to_string(index));
                auto* icon = iconObject->AddComponent<PlayerSelectIcon>();
                icon->RT = iconObject->AddComponent<engine::RectTransform>();
                icon->Rig = s.CreateObject("rig" + std::to_string(index));
                icon->SelectPlayerButton = iconObject->AddComponent<engine::Button>();
                iconObject->AddComponent<engine::Image>();
                // Initialize comes last, once the icon has its transform, rig, button and image.
                icon->Initialize(hero);
                screen->PlayersIconList.push_back(icon);
            }
        });
        engine.scenes().LoadScene(0);
        engine.scenes().ProcessPending();
    }
    // TearDown runs before the fixture's members are destroyed, so the statics are reset while
    // stats and the engine still exist.
    void TearDown() override { testsupport::ResetAllStatics(); }

    engine::Engine engine;
    GameStats stats;
    xSelectPlayer* screen = nullptr;
};

TEST_F(xSelectPlayerTest, OnlyUnlockedHeroesOutsideThePartyAreListedAndTheFirstIsSelected) {
    screen->BeforeShow();
    const auto& icons = screen->PlayersIconList;
    const bool shown[] = {false, true, false, false, true};  // 1 and 4 in the party, 3 locked
    // Icons were added in hero order, so the icon at i belongs to hero i + 1.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(icons[i]->IsShown(), shown[i]) << "hero " << i + 1;
        EXPECT_EQ(icons[i]->Rig->activeSelf(), shown[i]) << "hero " << i + 1;
        EXPECT_EQ(icons[i]->SelectPlayerButton->interactable, shown[i]) << "hero " << i + 1;
    }
    EXPECT_EQ(icons[1]->RT->anchoredPosition, (engine::Vec2{110, 0}));
    // Places go to the listed icons, not to hero numbers: hero 5 is second in the list and stands
    // at 110 + 160 = 270.
    EXPECT_EQ(icons[4]->RT->anchoredPosition, (engine::Vec2{270, 0}));
    EXPECT_FLOAT_EQ(screen->PlayersListRoot->sizeDelta.x, 2 * 160 + 60);
    EXPECT_FLOAT_EQ(screen->PlayersListRoot->sizeDelta.y, 200) << "the height is kept";
    EXPECT_EQ(screen->SelectedPlayerIcon, icons[1]);
    // Preparing the screen picks the icon but leaves the highlighter off; it appears only with
    // AfterShow.
    EXPECT_FALSE(screen->Highlighter->activeSelf());
    EXPECT_TRUE(screen->SpriteMask->activeSelf());

    screen->AfterShow();  // the selection is tapped
    EXPECT_TRUE(screen->Highlighter->activeSelf());
    EXPECT_TRUE(screen->SelectPlayerButton->activeSelf());
    // The highlighter takes its x from the selected icon and has its own height of 1.5.
    EXPECT_EQ(screen->Highlighter->GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vec2{110, 1.5f}));
    screen->IconTapped(icons[4]);
    EXPECT_EQ(screen->SelectedPlayerIcon, icons[4]);
    EXPECT_EQ(screen->Highlighter->GetComponent<engine::RectTransform>()->anchoredPosition, (engine::Vec2{270, 1.5f}));

    screen->AfterHide();
    for (const PlayerSelectIcon* icon : icons) EXPECT_FALSE(icon->IsShown());
    EXPECT_FALSE(screen->SpriteMask->activeSelf());
}

TEST_F(xSelectPlayerTest, ASlotShowsItsOvalWhileFreeAndItsCloserOnceTaken) {
    engine::Scene* scene = engine.scenes().GetSceneByBuildIndex(0);
    auto* slot = scene->CreateObject("slot")->AddComponent<xSelectedPlayerSlot>();
    slot->Index = 3;
    EXPECT_TRUE(slot->IsReservedByPlayer()) << "hero 4 stands in slot 3";
    slot->Index = 2;
    EXPECT_FALSE(slot->IsReservedByPlayer());
    slot->Index = 9;
    EXPECT_FALSE(slot->IsReservedByPlayer()) << "no slot 9";

    // Index is still 9 from here on, so the oval and the closer follow the calls made and not the
    // party list.
    slot->Initialize();
    EXPECT_FALSE(slot->OvalShown());
    EXPECT_FALSE(slot->CloserShown());
    slot->PlayerRemoved();
    EXPECT_TRUE(slot->OvalShown());
    EXPECT_FALSE(slot->CloserShown());
    slot->PlayerAssignedToSlot();
    EXPECT_FALSE(slot->OvalShown());
    EXPECT_TRUE(slot->CloserShown());

    slot->rt = slot->gameObject().AddComponent<engine::RectTransform>();
    // PositionX is the x scaled by the second argument, 120 * 0.5 = 60, whereas the anchor keeps
    // the full 120.
    slot->SetPosition(120, 0.5f);
    EXPECT_FLOAT_EQ(slot->PositionX(), 60);
    EXPECT_EQ(slot->rt->anchoredPosition, (engine::Vec2{120, 0}));
}

}  // namespace
