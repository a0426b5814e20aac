// A hero's row of the loot window.

#include <gtest/gtest.h>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/UI/HeroLevelFinishStatistics.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/StaticsReset.h"

namespace {

// One row is refreshed again and again with the same hero, so each case also shows that nothing is
// left over from the one before.
TEST(HeroLevelFinishStatisticsTest, ShowsTheHerosPictureOrTheFallenSpriteAndTheExperience) {
    testsupport::ResetAllStatics();
    LocalizationManager::AddLocalization(LOCALIZATION_STRUCTURE::DEFAULT, "Experience_short", "XP");
    engine::Engine running;
    engine::Scene scene(0, "row");
    HeroLevelFinishStatistics* row = scene.CreateObject("row")->AddComponent<HeroLevelFinishStatistics>();
    engine::GameObject* iconObject = scene.CreateObject("icon");
    row->HeroIcon = iconObject->AddComponent<engine::Image>();
    // The row is not handed this rect; it has to find it on the icon's own object.
    auto* iconRect = iconObject->AddComponent<engine::RectTransform>();
    row->ExpText = scene.CreateObject("exp")->AddComponent<engine::Text>();
    engine::Sprite portrait, fallen;
    // One sprite is wide and the other tall, so the cases show that the longer side becomes 135
    // and the other keeps the proportion: 2 by 1 gives 135 by 67.5, and 1 by 2 gives 67.5 by 135.
    portrait.size = {2, 1};
    fallen.size = {1, 2};
    row->HeroSpriteDead = &fallen;
    CharacterDefinition_BM definition;
    definition.Icon = &portrait;
    auto* hero = scene.CreateObject("hero")->AddComponent<Character_BM>();
    hero->actualDefinition = &definition;

    struct Case {
        CHARACTER_STATE_BM state;
        const engine::Sprite* shown;
        // Inactive counts as fallen just like Die. Moving comes last to show that the portrait
        // returns after the fallen sprite.
        engine::Vec2 size;
    } cases[] = {
        {CHARACTER_STATE_BM::Idle, &portrait, {135, 67.5f}},
        {CHARACTER_STATE_BM::Die, &fallen, {67.5f, 135}},
        {CHARACTER_STATE_BM::Inactive, &fallen, {67.5f, 135}},
        {CHARACTER_STATE_BM::Moving, &portrait, {135, 67.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        hero->SetState(c.state);
        row->Refresh(hero, 1234);
        EXPECT_TRUE(row->HeroIcon->enabled());
        EXPECT_EQ(row->HeroIcon->sprite, c.shown);
        EXPECT_EQ(iconRect->sizeDelta.x, c.size.x);
        EXPECT_EQ(iconRect->sizeDelta.y, c.size.y);
        EXPECT_TRUE(row->ExpText->enabled());
        // The gain is written with a plus sign and a thousands separator.
        EXPECT_EQ(row->ExpText->text, "XP +1,234");
    }

    // Without a hero the row hides its parts and ignores the amount, so 50 must not appear in the
    // text.
    row->Refresh(nullptr, 50);
    EXPECT_FALSE(row->HeroIcon->enabled());
    EXPECT_FALSE(row->ExpText->enabled());
    EXPECT_EQ(row->ExpText->text, "XP +1,234") << "a hidden row keeps its text";
    testsupport::ResetAllStatics();
}

}  // namespace
