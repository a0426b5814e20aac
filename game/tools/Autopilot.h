#pragma once
// The autopilot: plays the story from the main menu the way a player does, for a given
// number of locations. It touches the game only where a player can: the main menu's play
// button (shown by the play gate once the party may play), the healing potion while the gate
// refuses a wounded party, the dialog's full-screen button and the loot window's close
// button, each tapped at its centre through the pointer path, so a button that is covered,
// locked or without a size stops it.
// It learns what happens from the game's channels and reports it to its observer. `Tick`
// runs once after every frame.

#include <functional>
#include <memory>
#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"

class GameRunner;
class CharactersRuntimeSet_BM;
class FactoriesManager_BM;
class Character_BM;

namespace engine {
class Button;
}
// The menu's tab of that name ("Tab1" .. "Tab5") in the main scene, if it is built.
engine::Button* MenuTabButton(GameRunner& game, const char* name);

class Autopilot {
public:
    enum class Outcome { Won, Lost };

    // What the autopilot saw, each with the frame it happened in.
    struct Observer {
        std::function<void(long long frame, int location)> locationStart;
        std::function<void(long long frame, int location, Outcome outcome, int waves)> locationEnd;
        std::function<void(long long frame, int wave, int wavesTotal)> waveStart;
        std::function<void(long long frame, int hero, const Character_BM& who)> heroDeath;
        // The loot window lists what the level gathered: every held entry with an item and a
        // quantity above 0, just before the location's end. Not called when nothing is listed.
        std::function<void(long long frame, const std::vector<ProcessedIndexedItem>& listed)> lootShown;
        // The last story location is won and the story's end has begun: the run is over, once.
        std::function<void(long long frame)> storyDone;
    };

    // The play button's rule: every active hero with full health has at least this share of it.
    static constexpr float HPThreshold = 0.75f;
    static bool PartyMayPlay(const CharactersRuntimeSet_BM& activePlayers, float threshold = HPThreshold);

    // The autopilot must go before the game it plays: it leaves the game's channels then.
    Autopilot(GameRunner& game, int locationsToWin, Observer observer = {});
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Whether it fires the heroes' abilities from their buttons (on unless a test wants to
    // press them itself).
    bool useAbilities = true;
    // Whether it trains the whole party in the hero windows before the first hero's errand (on
    // unless a test looks at that errand alone).
    bool trainParty = true;
    // Whether it aims and throws the airship's rope as a player would (AutopilotAirship.cpp).
    bool useAirship = true;
    // Rope throws it let go of so far.
    int ropeThrows() const { return ropeThrows_; }

    // Looks at the game after a frame and does what a player would do now.
    void Tick();

    // Whether the run is over: the locations are won, or one is lost, and the game is back in
    // the main menu; or the story is done (the menu does not come back after it).
    bool Finished() const;
    bool storyDone() const { return storyDone_; }
    int locationsWon() const { return won_; }
    int locationsLost() const { return lost_; }
    int locationsStarted() const { return started_; }

    // Steps the game and ticks until finished or `frameLimit` frames have run; false when
    // the limit came first.
    bool Run(long long frameLimit);

private:
    struct Listeners;
    void Listen();
    void PressPlayWhenAllowed();
    void CloseNewAreaInfo();
    void TapDialog();
    // Taps the intro's skip button once it shows (AutopilotIntro.cpp).
    void SkipIntro();
    void CloseLootWindow();
    void WatchForStoryEnd();
    bool UseFactories();  // AutopilotFactories.cpp; true while it is busy at the factory screen
    // One step of spending the crystals held on the factory screen, by a crystal's tap and the
    // window's yes; true while it is busy (AutopilotFactories.cpp).
    bool SpendCrystal(FactoriesManager_BM& manager);
    // Once per stay in the menu, when the shop is open for business: buys through the shop's
    // buttons what a simple player would. True while it is busy there.
    bool UseShop();
    // In a level: taps every ability button that is out and ready (AutopilotHeroes.cpp).
    void UseAbilities();
    // Presses the rope's aim button while a catchable monster stands in the view, drags the
    // pointer over it and lets go, one step a frame.
    void UseAirship();
    // In the main menu, before playing: looks after the first hero in the hero window and
    // the ability detail, one step per frame (AutopilotHeroes.cpp).
    void UseHeroWindow();
    bool HeroErrandRunning() const { return heroStep_ != 0; }
    // Once per stay in the menu: summons boost cards when the gems pay for it, claims the
    // reputation chest when it is open, and takes a side quest from the board when one is
    // offered, all through the buttons. True while it is busy there.
    bool UseQuestsAndCards();
    // Taps the spot a tutorial step points at, as soon as it waits for the tap
    // (AutopilotTutorial.cpp). True while a step covers the screen: the errands wait for it.
    bool TapTutorial();
    // The rate prompt of the menu: "Not now", as a player in a hurry answers it.
    bool AnswerRatePrompt();
    // Once per stay in the menu, before the first hero's errand: raises the weaker stat of each
    // hero in the party in its window, the least trained first, up to `TrainingPointsPerHero`
    // points while the resource pays (AutopilotTraining.cpp). True while it is busy there.
    bool TrainParty();
    static constexpr int TrainingPointsPerHero = 3;

    GameRunner& game_;
    int locationsToWin_;
    Observer observer_;
    std::unique_ptr<Listeners> listeners_;

    int started_ = 0;
    int won_ = 0;
    int lost_ = 0;
    int wavesInLocation_ = 0;
    int currentLocation_ = 0;
    bool inLocation_ = false;      // from the level's start to its loot window
    bool lootWindowOpen_ = false;  // from the loot window's show to the return to the menu
    bool menuShown_ = false;       // the main menu is up and nothing was started from it yet
    long long menuShownFrame_ = 0;
    bool storyDone_ = false;
    int aimStep_ = 0;        // 0 idle, 1 pressed, 2 dragged
    float aimAtX_ = 0.0f;
    int ropeThrows_ = 0;
    long long factoriesVisitFrame_ = -1;  // the menu visit in which the factories were used
    int factoryStarts_ = -1;              // products started on the factory screen in this visit; -1: closed
    int crystalTaps_ = 0;                 // crystals tapped in this visit
    bool crystalAnswered_ = false;        // the crystal window's yes or cancel was tapped; it is closing
    struct ShopVisit {
        int step = 0;                     // 0 none, 1 opening, 2 in the dialog, 3 closing
        long long frame = 0;              // when the step began
        long long doneForMenu = -1;       // the menu stay (its show frame) already shopped in
        int closeTaps = 0;
    } shopVisit_;
    int heroStep_ = 0;                  // 0: no errand under way
    long long heroStepFrame_ = 0;       // when the current step began
    long long heroErrandVisit_ = -1;    // the menu visit (its frame) already looked after
    struct QuestsVisit {
        int step = 0;                // 0 none; 10 chest; 11, 12 quests tab; 1..3 boost cards; 5..7 quest board; 20 home
        long long frame = 0;         // when the step began
        long long doneForMenu = -1;  // the menu stay already visited
    } questsVisit_;
    struct TrainingVisit {
        int step = 0;                // 0 none; 1 opening a hero's window; 2 its page; 3 raising
        long long frame = 0;         // when the step began
        long long doneForMenu = -1;  // the menu stay already trained in
        std::vector<int> order;      // the heroes (0-based), the least trained first
        int hero = 0;                // the place in `order` being looked after
        int raised = 0;              // points raised for it in this stay
    } training_;
};
