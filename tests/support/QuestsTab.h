#pragma once
// The main menu's quests tab opened as a player opens it: wait until Tab1 can be tapped, tap
// it, wait until its content shows.

#include <gtest/gtest.h>

#include "Scripts_BM/UI/QuestsAndCardsMenu.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "scenes/GameRunner.h"
#include "support/HeadlessGame.h"
#include "support/TapReach.h"
#include "tools/Autopilot.h"

namespace testsupport {

// With `open` false it only waits until the tab can be tapped.
inline void OpenQuestsTab(HeadlessGame& game, bool open = true) {
    engine::Button* questsTab = MenuTabButton(game.runner(), "Tab1");
    ASSERT_NE(questsTab, nullptr);
    for (int i = 0; i < 600 && !CanTap(game.engine().scenes(), *questsTab); ++i) game.RunFrames(1);
    if (!open) return;
    ASSERT_TRUE(game.runner().Tap(*questsTab));
    for (int i = 0; i < 600 && !QuestsAndCardsMenu::instance->contentShown; ++i) game.RunFrames(1);
    ASSERT_TRUE(QuestsAndCardsMenu::instance->contentShown);
}

}  // namespace testsupport
