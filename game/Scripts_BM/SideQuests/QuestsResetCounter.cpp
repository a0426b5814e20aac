/*
 * Polls the stored refresh time about twice a second, writes the time left to the board's text
 * and, once it has passed, stops itself and raises RefreshQuests. The enabled state means
 * counting, questsOverviewIsShown means the texts are wanted, and SetVisibility shows them when
 * both hold. CheckRefreshTime starts or stops the count, depending on whether a quest slot is
 * free.
 */
#include "Scripts_BM/SideQuests/QuestsResetCounter.h"

#include <cstdio>

#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/Tools/DateTime.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

void QuestsResetCounter::SetVisibility(bool _on) {
    questsOverviewIsShown = _on;
    const bool visible = _on && enabled();
    if (ResetTimeCounter) ResetTimeCounter->SetEnabled(visible);
    if (CounterDesc) CounterDesc->SetEnabled(visible);
}

void QuestsResetCounter::Initialize() {
    SetEnabled(false);
    SetVisibility(true);
    SetVisibility(false);
}

void QuestsResetCounter::Stop() {
    SetEnabled(false);
    // SetVisibility reads enabled(), so after the disabling above this call hides both texts, yet
    // leaves questsOverviewIsShown true.
    SetVisibility(true);
}

void QuestsResetCounter::CheckRefreshTime() {
    if (SideQuestsManager::NumberOfActiveQuests() < Globals::MaxNumberOfQuests) {
        SetEnabled(true);
    } else {
        SetEnabled(false);
        SetVisibility(true);
    }
}

void QuestsResetCounter::Go() { SetEnabled(true); }

std::string QuestsResetCounter::FormatTimeLeft(double secondsLeft) {
    const long long whole = secondsLeft > 0 ? static_cast<long long>(secondsLeft) : 0;
    const long long hours = whole / 3600;
    const long long minutes = whole / 60 % 60;
    // The running second counts as a whole one: 125.4 s left gives 2 minutes and 5 + 1 seconds,
    // "02:06".
    const long long seconds = whole % 60 + 1;
    char buffer[32];
    if (hours < 1)
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutes, seconds);
    else
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return buffer;
}

void QuestsResetCounter::Update() {
    t += engine::Time::deltaTime();
    if (t <= 0.5f) return;
    t = 0;
    const double left = Globals::GameStatsOrCreate().QuestRefreshTime.SecondsSince(DateTime::Now());
    if (left < 0) {
        // Stopped before the event is raised, so that a listener calling CheckRefreshTime can
        // start the count again without it being undone here.
        SetEnabled(false);
        SetVisibility(true);
        if (RefreshQuests) RefreshQuests->Raise();
    } else if (questsOverviewIsShown && ResetTimeCounter) {
        ResetTimeCounter->text = FormatTimeLeft(left);
    }
}
