// The autopilot trains the whole party, as a simple player does once the first hero is not the
// only one: in each menu stay it opens the window of every hero in the party in turn, the least trained
// hero first, and raises that hero's weaker stat (strength or constitution) with the resource,
// a few points while the price is held, so that no hero is left at its starting stats.

#include <algorithm>

#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoButton_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_1_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfo_BM.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "scenes/GameAssets.h"
#include "scenes/GameRunner.h"
#include "tools/Autopilot.h"

namespace {

bool Tappable(const engine::Button* button) {
    return button && button->interactable && button->gameObject().activeInHierarchy();
}

bool InParty(const Character_BM* hero, const CharactersRuntimeSet_BM* party) {
    return hero && party && std::find(party->Collection.begin(), party->Collection.end(), hero) != party->Collection.end();
}

// The points a hero has put into strength and constitution, from the progress record.
int Trained(std::size_t hero) {
    const GameStats* stats = Globals::GameStats;
    if (!stats) return 0;
    int points = 0;
    if (hero < stats->PlayersSTRENGTH.size()) points += stats->PlayersSTRENGTH[hero];
    if (hero < stats->PlayersCONSTITUTION.size()) points += stats->PlayersCONSTITUTION[hero];
    return points;
}

}  // namespace

bool Autopilot::TrainParty() {
    TrainingVisit& v = training_;
    const long long now = game_.engine().frameCount();
    if (v.step == 0) {
        if (!menuShown_ || Globals::ActualGameState != GAME_STATE::MAIN_MENU || v.doneForMenu == menuShownFrame_)
            return false;
        if (!trainParty) return false;
        v.doneForMenu = menuShownFrame_;
        v.order.clear();
        if (const PlayersManager_BM* party = PlayersManager_BM::instance)
            for (std::size_t i = 0; i < party->HeroInstances.size(); ++i) v.order.push_back(static_cast<int>(i));
        std::stable_sort(v.order.begin(), v.order.end(), [](int a, int b) {
            return Trained(static_cast<std::size_t>(a)) < Trained(static_cast<std::size_t>(b));
        });
        v.hero = 0;
        v.step = 1;
        v.frame = now;
    }
    auto next = [&](int step) {
        v.step = step;
        v.frame = now;
    };
    const PlayersManager_BM* party = PlayersManager_BM::instance;
    PlayerInfo_BM* window = PlayerInfo_BM::instance;
    if (!party || !window) {
        v.step = 0;
        return false;
    }
    // The next selected hero in the order from `v.hero` on; past the last one the errand is over.
    const auto heroAt = [&](int place) -> Character_BM* {
        const auto i = static_cast<std::size_t>(v.order[static_cast<std::size_t>(place)]);
        return i < party->HeroInstances.size() ? party->HeroInstances[i] : nullptr;
    };
    while (v.hero < static_cast<int>(v.order.size())) {
        const Character_BM* hero = heroAt(v.hero);
        if (hero && InParty(hero, game_.assets().activePlayers) && hero->PlayerInfoButton && hero->PlayerInfoButton->Button)
            break;
        ++v.hero;
    }
    if (v.hero >= static_cast<int>(v.order.size())) {
        v.step = 0;
        return window->IsShown();
    }
    Character_BM* hero = heroAt(v.hero);
    auto* page = dynamic_cast<PlayerInfoPart_1_BM*>(window->PlayerInfoParts.empty() ? nullptr : window->PlayerInfoParts[0]);
    auto nextHero = [&] {
        ++v.hero;
        next(1);
    };
    switch (v.step) {
        case 1:  // the button over the hero, once the window of the one before has gone
            if (window->IsShown()) {
                if (now - v.frame > 180) v.step = 0;
                return true;
            }
            if (hero->PlayerInfoButton->PlayerInfoButtonCanvas && hero->PlayerInfoButton->PlayerInfoButtonCanvas->enabled() &&
                game_.Tap(*hero->PlayerInfoButton->Button)) {
                v.raised = 0;
                next(2);
            } else if (now - v.frame > 120) {
                nextHero();
            }
            return true;
        case 2:  // the window opens; its hero page first
            if (window->IsShown() && !window->InProcess) {
                if (window->ActualPart() != 0 && !window->HeroStatsCategories.empty())
                    game_.Tap(*window->HeroStatsCategories[0]->MainButton);
                next(3);
            } else if (now - v.frame > 120) {
                v.step = 0;
            }
            return true;
        case 3: {  // the weaker stat, a point every few frames while it is paid for
            if (now - v.frame < 10) return true;
            InstantHeroStat* weaker = nullptr;
            if (page && page->HeroStatCON && page->HeroStatSTR)
                weaker = page->HeroStatSTR->GetstatValue() < page->HeroStatCON->GetstatValue() ? page->HeroStatSTR
                                                                                             : page->HeroStatCON;
            if (weaker && v.raised < TrainingPointsPerHero && Tappable(weaker->RaiseStatButton) &&
                game_.Tap(*weaker->RaiseStatButton)) {
                ++v.raised;
                next(3);
                return true;
            }
            if (window->MenuWindow && window->MenuWindow->CloseButton) game_.Tap(*window->MenuWindow->CloseButton);
            nextHero();
            return true;
        }
        default: v.step = 0; return false;
    }
}
