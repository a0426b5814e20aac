/*
 * Moves the game from screen to screen by raising state events, with a fade around the larger
 * changes. InitFinished picks the entry: main menu, first game or beta notice. PlayLocation writes
 * the run state in Globals_BM first and raises NewGameStartEvent only after the cover step; the
 * way back to the menu covers too, may show an advert and ends in ShowMainMenuInit. The steps are
 * chained as callbacks, which run at once when no fader is set.
 */
#include "Scripts_BM/Managers/GameManager_BM.h"

#include <string>

#include "Scripts/Ads/AdsManager.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/GlobalMessageEvent.h"
#include "Scripts/SharedAssets/Events/Int2xEvent.h"
#include "Scripts/UI/Fader.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Calculations/GlobalParameters.h"
#include "Scripts_BM/Managers/GameDelayer.h"
#include "Scripts_BM/Managers/ProgressNotice.h"
#include "Scripts_BM/SharedAssets/Area_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SharedAssets/PendingLoot.h"
#include "Scripts_BM/UI/NewAreaInfo.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Engine.h"

namespace {

float DefaultFaderDuration() { return Globals::Config_basic ? Globals::Config_basic->FaderDurationDefault : 0.5f; }

void Raise(GameStateEvent* channel) {
    if (channel) channel->Raise();
}

void Raise(GameEvent* channel) {
    if (channel) channel->Raise();
}

std::string Format(std::string pattern, const std::string (&args)[4]) {
    for (int i = 0; i < 4; ++i) {
        const std::string token = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted text, so an argument that contains its own token
        // cannot make this loop run forever.
        for (auto at = pattern.find(token); at != std::string::npos; at = pattern.find(token, at + args[i].size()))
            pattern.replace(at, token.size(), args[i]);
    }
    return pattern;
}

}  // namespace

// A null step is allowed here and means that nothing follows the fade; Cover has no such test and
// needs a real step.
void GameManager_BM::Uncover(void (GameManager_BM::*then)()) {
    auto next = then ? GeneralCallback([this, then] { (this->*then)(); }) : GeneralCallback();
    if (AllScreenFader)
        AllScreenFader->Go(false, DefaultFaderDuration(), next);
    else if (next)
        next();
}

void GameManager_BM::Cover(void (GameManager_BM::*then)()) {
    auto next = GeneralCallback([this, then] { (this->*then)(); });
    if (AllScreenFader)
        AllScreenFader->Go(true, DefaultFaderDuration(), next);
    else
        next();
}

void GameManager_BM::InitFinished() {
    // A game that died between a level's finish and its loot window owes that loot.
    PendingLoot::CreditLeftOver();
    ProgressNotice::TellWhenNotSaved();
    // FirstGameStart is still true only before the first game has begun; after that the start goes
    // straight to the menu.
    GameStats& stats = Globals::GameStatsOrCreate();
    if (!stats.FirstGameStart) {
        ShowMainMenuInit();
        return;
    }
    if (!Globals::BetaVersion) {
        GoFirstGameStart();
        return;
    }
    // The beta notice needs an uncovered screen, so it is uncovered now and the flag keeps
    // FirstGameStartAfterDelay from doing it again. This path stops at the notice and does not
    // start the game itself.
    betaVersionInfoShown = true;
    Uncover(nullptr);
    if (BetaVersionInfo) BetaVersionInfo->Show(0.25f);
}

void GameManager_BM::GoFirstGameStart() {
    GameStats& stats = Globals::GameStatsOrCreate();
    stats.FirstGameStart = false;
    stats.SaveFirstGameStart(false);
    stats.DateOfFirstGameStart = DateTime::Now();
    stats.SaveDateOfFirstGameStart(true);
    Raise(NewGameInitEvent);
    // GameDelayer keeps one pending step, so this replaces any step already waiting there.
    if (GameDelayer)
        GameDelayer->Go(0.1f, [this] { FirstGameStartAfterDelay(); });
    else
        FirstGameStartAfterDelay();
}

void GameManager_BM::FirstGameStartAfterDelay() {
    Location_BM* first = Globals_BM::GetNextLocationMainStory();
    Globals_BM::SetActualLocation(first);
    // The total must be set before NewGameStartEvent goes out. Without a location it is 0, which
    // LevelManager_BM::NewGameStart raises to 1.
    Globals_BM::wavesTotal = first ? first->WavesTotal() : 0;
    Raise(NewGameStartEvent);
    if (!betaVersionInfoShown) Uncover(nullptr);
}

void GameManager_BM::ShowMainMenuInit() {
    // The old location has to be kept before the next line overwrites it.
    Globals_BM::SetPreviousLocation(Globals_BM::ActualLocation());
    Globals_BM::SetActualLocation(Globals_BM::GetNextLocationMainStory());
    Raise(MainMenuInitEvent);
    Uncover(&GameManager_BM::ShowMaiNMenu);
}

void GameManager_BM::ShowMaiNMenu() {
    Area_BM* area = Globals_BM::ActualArea;
    // The notice is due only on the way from a finished story level that was no replay and led
    // into a different area.
    const bool enteredNewArea = Globals::PreviousGameState == GAME_STATE::LEVEL_FINISHED &&
                                area != Globals_BM::PreviousArea && !Globals_BM::ReplayingLocation &&
                                Globals_BM::actualGameMode == GAME_MODE::MAIN_STORY;
    if (enteredNewArea && area && area->Index > 0 && area->ShowNewAreaInfo && NewAreaInfo) {
        NewAreaInfo->Show(area);  // its closing continues with ShowMainMenuContinue
        return;
    }
    Raise(MainMenuShowEvent);
}

void GameManager_BM::ShowMainMenuContinue() { Raise(MainMenuShowEvent); }

void GameManager_BM::ReturnToMenuInit() { Cover(&GameManager_BM::ShowMainMenuInitWithInterstitial); }

void GameManager_BM::ShowMainMenuInitWithInterstitial() {
    const int interval = GlobalParameters::InterstitialAdsInterval;
    const auto* stats = Globals::GameStats;
    // Entry 0 holds the Index of the last location finished in chain 1, so adverts start once that
    // value reaches 26.
    const int storyFinished = stats && !stats->FinishedLocations.empty() ? stats->FinishedLocations[0] : 0;
    AdsManager* ads = AdsManager::instance;
    if (interval > 0 && storyFinished > 25 && ads) {
        AdsManagerInterstitial& interstitial = ads->Interstitial;
        // With an interval of 3 and a count of 0, two returns only raise the count to 2 and the
        // third tries an advert. If none is ready, the menu opens and the count stays, so the next
        // return tries again.
        if (interstitial.interstitialRequestCount < interval - 1) {
            ++interstitial.interstitialRequestCount;
        } else if (ads->IsInterstitialAdReady()) {
            // The advert runs the callback when it closes, fails, or cannot be shown.
            interstitial.ShowInterstitialAd([this] { ShowMainMenuInit(); });
            // The advert's callback opens the menu, so falling through would open it twice.
            return;
        }
    }
    ShowMainMenuInit();
}

void GameManager_BM::PlayLocation(Location* location) {
    auto* place = dynamic_cast<Location_BM*>(location);
    // The mode follows actualQuest, which must therefore be set or cleared before this call.
    Globals_BM::actualGameMode = Globals_BM::actualQuest ? GAME_MODE::QUEST : GAME_MODE::MAIN_STORY;
    Globals_BM::SetActualLocation(place);
    // A finished quest location does not count as a replay.
    const bool replaying = location && location->Finished() && Globals_BM::actualGameMode == GAME_MODE::MAIN_STORY;
    Globals_BM::ReplayingLocation = replaying;

    if (Globals::TestMode) {
        Globals_BM::wavesTotal = 1;
        Globals_BM::actualLocationSublocations = 1;
    } else {
        const int waves = place ? place->WavesTotal() : 0;
        // A replay plays twice the waves: a location of 5 gets 10.
        Globals_BM::wavesTotal = replaying ? waves * 2 : waves;
        Globals_BM::actualLocationSublocations = place ? place->Sublocations() : 0;
    }
    const int finishedSublocations = location ? location->FinishedSublocation() : 0;
    // True while this run is not the one that completes the location. With 3 sublocations and 1
    // finished, 2 < 3 holds; with 2 finished, 3 < 3 fails, and winning this run finishes the whole
    // location.
    Globals_BM::PlayingSublocation =
        !replaying && finishedSublocations + 1 < Globals_BM::actualLocationSublocations;
    // LevelManager_BM sets this again when the location is really finished for the first time.
    Globals_BM::actualLocationFirstFinish = false;

    if (Globals::Config_events && Globals::Config_events->GlobalMessageEvent) {
        const std::string args[4] = {LocalizationManager::Localize("Entering"),
                                     location ? location->LocalisedName() : std::string(),
                                     std::to_string(finishedSublocations + 1),
                                     std::to_string(Globals_BM::actualLocationSublocations)};
        // A replay shows the name alone; otherwise the run's number follows, such as (2/3) with
        // one sublocation finished.
        const char* pattern = replaying && !Globals_BM::PlayingSublocation
                                  ? "{0} <color=#090>{1}</color>"
                                  : "{0} {1}   <size=13>({2}/{3})</size>";
        Globals::Config_events->GlobalMessageEvent->Raise(Format(pattern, args), nullptr);
    }

    Raise(NewGameInitEvent);
    // NewGameStartEvent waits for the cover, so whatever its listeners change is hidden until
    // InitNewGameFinished uncovers the screen.
    Cover(&GameManager_BM::InitNewGameFinished);
}

void GameManager_BM::InitNewGameFinished() {
    Raise(NewGameStartEvent);
    Uncover(nullptr);
}

void GameManager_BM::ShowFactory(Factory_BM* factory) {
    // Set before the event, so that listeners can already read which factory to show.
    Globals_BM::ActualFactory = factory;
    Raise(ShowFactoryStartEvent);
}

void GameManager_BM::ShowShop(int category, int itemIndex) {
    // The choice is stored as well as sent, so it can still be read after the event has passed.
    ShopCategory = category;
    ShopCategoryItem = itemIndex;
    if (ShowingShopStartEvent) ShowingShopStartEvent->Raise(category, itemIndex);
    Raise(ShowShopFinished);
}

void GameManager_BM::HideShop() { HideShopStart(); }

void GameManager_BM::HideShopStart() {
    // Start and finish are raised back to back, with no fade or delay between them.
    Raise(HideShopStartEvent);
    Raise(HideShopFinished);
}

// The scene is chosen by number, so the outro must keep number 4 if scenes are added or reordered.
void GameManager_BM::StartOutroScene() { engine::Engine::Current().scenes().LoadScene(4); }
