#include "tools/Autopilot.h"

#include <utility>

#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/BoolEvent.h"
#include "Scripts/SharedAssets/Events/CharacterCharacterEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/LocationEvent.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/SharedAssets/InGameStatistics_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "Scripts_BM/UI/PlayButtonController_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "scenes/GameAssets.h"
#include "scenes/GameRunner.h"

// The autopilot's own listeners, registered on the shared channels while the main scene is up.
struct Autopilot::Listeners {
    GameStateResponseList levelStart;
    GameStateResponseList menuShow;
    GameResponseList waveStart;
    BoolResponseList lootWindow;
    CharacterCharacterResponseList heroDeath;
};

bool Autopilot::PartyMayPlay(const CharactersRuntimeSet_BM& activePlayers, float threshold) {
    return PlayButtonController_BM::CanPlay(activePlayers, threshold);
}

Autopilot::Autopilot(GameRunner& game, int locationsToWin, Observer observer)
    : game_(game), locationsToWin_(locationsToWin), observer_(std::move(observer)),
      listeners_(std::make_unique<Listeners>()) {
    Listeners& l = *listeners_;
    auto frame = [this] { return game_.engine().frameCount(); };
    l.levelStart.AddListener([this, frame](GAME_STATE) {
        const Location_BM* location = Globals_BM::ActualLocation();
        currentLocation_ = location ? location->Index : 0;
        ++started_;
        wavesInLocation_ = 0;
        inLocation_ = true;
        menuShown_ = false;
        if (observer_.locationStart) observer_.locationStart(frame(), currentLocation_);
    });
    l.menuShow.AddListener([this, frame](GAME_STATE) {
        lootWindowOpen_ = false;
        menuShown_ = true;
        menuShownFrame_ = frame();
    });
    l.waveStart.AddListener([this, frame] {
        ++wavesInLocation_;
        if (observer_.waveStart) observer_.waveStart(frame(), Globals_BM::waveActual, Globals_BM::wavesTotal);
    });
    l.lootWindow.AddListener([this, frame](bool success) {
        if (!inLocation_) return;
        inLocation_ = false;
        lootWindowOpen_ = true;
        (success ? won_ : lost_) += 1;
        if (observer_.lootShown) {
            // The window's own rule for a row; entries the window's flow already credited are
            // emptied, so the list is the same before or after the window's listener.
            std::vector<ProcessedIndexedItem> listed;
            if (const InGameStatistics_BM* statistics = game_.assets().inGameStatistics)
                for (const ProcessedIndexedItem& held : statistics->CollectedValuables)
                    if (held.IndexedItem && held.Quantity > 0) listed.push_back(held);
            if (!listed.empty()) observer_.lootShown(frame(), listed);
        }
        if (observer_.locationEnd)
            observer_.locationEnd(frame(), currentLocation_, success ? Outcome::Won : Outcome::Lost, wavesInLocation_);
    });
    l.heroDeath.AddListener([this, frame](Character_BM* hero, Character_BM*, float) {
        if (observer_.heroDeath && hero) observer_.heroDeath(frame(), hero->Index(), *hero);
    });
}

Autopilot::~Autopilot() {
    GameAssets& a = game_.assets();
    Listeners& l = *listeners_;
    if (a.newGameStart) a.newGameStart->UnregisterListener(&l.levelStart);
    if (a.mainMenuShow) a.mainMenuShow->UnregisterListener(&l.menuShow);
    if (a.spawnEnemiesStart) a.spawnEnemiesStart->UnregisterListener(&l.waveStart);
    if (a.levelFinishedShow) a.levelFinishedShow->UnregisterListener(&l.lootWindow);
    if (a.playerDeath) a.playerDeath->UnregisterListener(&l.heroDeath);
}

void Autopilot::Listen() {
    // The main scene's event manager empties the channels when it wires them; registering
    // again each frame keeps the autopilot on them whenever that happens.
    GameAssets& a = game_.assets();
    Listeners& l = *listeners_;
    if (a.newGameStart) a.newGameStart->RegisterListener(&l.levelStart);
    if (a.mainMenuShow) a.mainMenuShow->RegisterListener(&l.menuShow);
    if (a.spawnEnemiesStart) a.spawnEnemiesStart->RegisterListener(&l.waveStart);
    if (a.levelFinishedShow) a.levelFinishedShow->RegisterListener(&l.lootWindow);
    if (a.playerDeath) a.playerDeath->RegisterListener(&l.heroDeath);
}

void Autopilot::Tick() {
    WatchForStoryEnd();
    SkipIntro();
    if (!game_.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main)) return;
    Listen();
    if (TapTutorial()) {  // a tutorial step over a screen holds every other errand until tapped
        TapDialog();       // its lines are read first
        return;
    }
    if (Finished()) return;
    if (AnswerRatePrompt()) return;
    if (UseFactories()) return;
    if (UseShop()) return;
    if (UseQuestsAndCards()) return;
    if (TrainParty()) return;
    UseHeroWindow();
    PressPlayWhenAllowed();
    CloseNewAreaInfo();
    TapDialog();
    CloseLootWindow();
    UseAbilities();
    UseAirship();
}

bool Autopilot::Finished() const {
    if (storyDone_) return true;
    const bool enough = won_ >= locationsToWin_ || lost_ > 0;
    return enough && menuShown_ && Globals::ActualGameState == GAME_STATE::MAIN_MENU;
}

void Autopilot::PressPlayWhenAllowed() {
    if (!menuShown_ || Globals::ActualGameState != GAME_STATE::MAIN_MENU) return;
    if (HeroErrandRunning()) return;  // the hero window is being looked after first
    const PlayButtonController_BM* gate = PlayButtonController_BM::instance;
    if (!gate) return;
    engine::Button* play = gate->PlayButtonMain;
    if (play && play->gameObject().activeInHierarchy() && play->interactable) {
        if (game_.Tap(*play)) menuShown_ = false;
        return;
    }
    // The gate refused a wounded party: a held potion heals it; otherwise the heroes heal
    // by themselves meanwhile and the gate lets them play when they have.
    engine::Button* potion = gate->ReplenishPotionButton;
    if (potion && potion->gameObject().activeInHierarchy() && potion->interactable) game_.Tap(*potion);
}

void Autopilot::CloseNewAreaInfo() {
    // On the way to the menu a new area may be introduced; its continue shows the menu.
    if (MenuWindow::WindowsShown() == 0) return;
    engine::Scene* main = game_.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    engine::GameObject* root = main ? main->Find("NewAreaInfo") : nullptr;
    auto* window = root ? root->GetComponent<MenuWindow>() : nullptr;
    if (window && window->IsShown() && window->CloseButton && window->CloseButton->interactable)
        game_.Tap(*window->CloseButton);
}

void Autopilot::TapDialog() {
    Dialog_BM* dialog = Globals_BM::dialogScript;
    if (!dialog || !dialog->IsShowing() || !dialog->AllScreenButton) return;
    // Until the line may be tapped the button is locked, and the tap does not reach it.
    if (dialog->AllScreenButton->interactable) game_.Tap(*dialog->AllScreenButton);
}

void Autopilot::CloseLootWindow() {
    if (!lootWindowOpen_) return;
    engine::Scene* main = game_.engine().scenes().GetSceneByBuildIndex(SceneIndex::Main);
    engine::GameObject* root = main ? main->Find("LevelFinished") : nullptr;
    auto* window = root ? root->GetComponent<MenuWindow>() : nullptr;
    engine::Button* close = window ? window->CloseButton : nullptr;
    if (!window || !close || !window->IsShown() || !close->interactable) return;
    // While the panel slides in something may still lie over the button: tap again next frame.
    if (game_.Tap(*close)) lootWindowOpen_ = false;
}

void Autopilot::WatchForStoryEnd() {
    if (storyDone_) return;
    // After the story's last location no loot window and no menu come: the level credits its
    // loot and hands over to the outro, which is where the run ends, whatever the outro does.
    if (!game_.engine().scenes().GetSceneByBuildIndex(SceneIndex::Outro)) return;
    storyDone_ = true;
    const long long frame = game_.engine().frameCount();
    if (inLocation_) {
        inLocation_ = false;
        ++won_;
        if (observer_.locationEnd) observer_.locationEnd(frame, currentLocation_, Outcome::Won, wavesInLocation_);
    }
    if (observer_.storyDone) observer_.storyDone(frame);
}

bool Autopilot::Run(long long frameLimit) {
    for (long long i = 0; i < frameLimit; ++i) {
        game_.Step();
        Tick();
        if (Finished()) return true;
    }
    return Finished();
}
