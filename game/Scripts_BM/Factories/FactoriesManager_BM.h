#pragma once
// The factories' controller: at start it initialises every factory, gives the factories whose
// unlocking location is already finished their first level (saves from before the factories,
// or that lost an unlock), and evaluates every factory once, which catches up what finished
// while the game was closed. It starts the production the production-start channel asks for
// and claims the actual factory's storage for the claim button.
//
// It is also the factory screen: the plastics the actual factory accepts, what it can make
// with a produce, upgrade or decode button per product, its queue and its storage. A start
// sends resource icons flying from the product's slot into the factory's intake; the first
// icon to land starts the production. A start whose price comes to no units sends no icon
// and starts at once.

#include <memory>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "Scripts/Variables/GAME_STATE.h"
#include "Scripts_BM/Factories/FactoryItemsList_BM.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Factory_BM;
class FactoryTimeBoosters;
class FactoryPerkDetail_BM;
class IndexedItem;
class ResourceRequirements;
class ProcessedIndexedItemEvent;
class GameEvent;
class Vector3Event;
class MoveToFactory_BM;
class MoveToFactoryPool_BM;
class ScrollViewController;
class ScrollViewSlot;
class FactoryDetail_BM;
class FactoryMachineEffect_BM;
class Notification;
class GlobalMessageShow_FadeMove;
namespace engine {
class AudioClip;
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class FactoriesManager_BM : public engine::Component {
public:
    static inline FactoriesManager_BM* instance = nullptr;

    FactoryTimeBoosters* TimeBoosters = nullptr;
    FactoryPerkDetail_BM* PerkDetail = nullptr;
    FactoryDetail_BM* FactoryDetail = nullptr;  // the enhancements window

    // The screen (all optional: without them the logic runs headless).
    engine::Canvas* Canvas = nullptr;
    MoveToFactoryPool_BM* MoveToFactoryPool = nullptr;
    ScrollViewController* ResourcesScrollView = nullptr;
    ScrollViewSlot* ResourcesSlot = nullptr;
    engine::Text* PlasticResourcesTitle = nullptr;
    engine::GameObject* ProductsRT = nullptr;
    ScrollViewController* ProductsScrollView = nullptr;
    ScrollViewSlot* ProductsSlot = nullptr;
    ScrollViewController* QueueScrollView = nullptr;
    ScrollViewSlot* QueueSlot = nullptr;
    engine::Button* ClaimButton = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Text* StatusText = nullptr;      // the factory's status line
    engine::Text* FinishTimeText = nullptr;  // the head of the queue's remaining time
    engine::Text* StoredText = nullptr;      // the finished goods waiting
    engine::Transform* Intake = nullptr;     // where the flying icons land
    engine::Image* StatusLamp = nullptr;     // green while operating, amber when paused, grey idle
    std::vector<FactoryMachineEffect_BM*> Machines;  // the picture's machines, handed to every factory
    // The toast line: while the screen shows, it slides in over the machine, clear of the title.
    GlobalMessageShow_FadeMove* MessagePlace = nullptr;
    engine::Vec2 MessageShownPos{-60, 96};
    engine::Vec2 MessageHiddenPos{-60, 160};
    engine::AudioClip* SoundOnProductionInit = nullptr;
    engine::AudioClip* SoundOnProductionStart = nullptr;
    float IconWorldSize = 0.62f;
    // The factory buttons (one per factory) and their badges.
    std::vector<engine::Button*> FactoryButtons;
    std::vector<Notification*> FactoryButtonBadges;
    Notification* FinishedNotification = nullptr;  // on the claim button
    // A copy of the actual factory's storage and its queue grouped by product.
    std::unique_ptr<FactoryItemsList_BM> claimedFinishedProducts;
    std::unique_ptr<FactoryItemsList_BM> actualProductionGroupped;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void Initialize();
    // Every factory whose unlocking location of the main story is finished gets level 1
    // (saved); the others are left as they are. Called at start.
    static void UnlockFinishedGates();

    bool IsShown() const { return isShown; }
    void ShowStart();
    void Hide();
    void MainMenuInit(GAME_STATE);
    void RefreshActualProduction(bool resetPosition = false);
    void RefreshFinishedProduction(bool resetPosition = false);
    void RefreshResources(bool resetPosition);
    void RefreshProducts(bool disableAllButtons, bool resetPosition);
    // The lamp's colour and the actual factory's machines and hum follow its state.
    void RefreshMachines();
    // Everything on screen again (after a factory channel).
    void RefreshAll();

    // A product slot's button: the flight, then the start.
    void StartProductionFromSlot(ScrollViewSlot* slot);
    void ProcessRequiredResources(const std::vector<ResourceRequirements>& resources,
                                  const ResourceRequirements* plastics, int level);
    void ProcessResource(const ProcessedIndexedItem& stack, bool processingPlastics);
    void FirstMoveToFactoryFinished(MoveToFactory_BM* icon);
    void MoveToFactoryFinished(MoveToFactory_BM* icon);
    // How many icons a stack of that many units sends.
    static int IconsForStack(int quantity);
    bool Busy() const { return busy; }
    const ProcessedIndexedItem& ProducedIndexedItem() const { return producedIndexedItem; }
    // The enhancements button.
    void ShowFactoryDetail();
    // One factory button: that factory on screen instead.
    void SwitchFactory(int index);

    // Badges: the factories tab's grade is the highest of all factories; each factory's
    // button shows its own; the claim button shows 3 while goods wait.
    Notification* TabBadge = nullptr;
    void RefreshFactoryNotifications(Factory_BM* factory);
    void HideFactoryNotifications();
    static int HighestNotificationGrade();

    void Update() override;
    // The list's slots are copies made as it grows: each copy's buttons are bound to it once.
    static void BindSlotButtons(ScrollViewController* list);

    ProcessedIndexedItemEvent* ProductionStartEvent = nullptr;  // raised by the first icon that lands
    // Raised when the screen has opened, and with the world position of the factory it shows.
    GameEvent* ShowFactoryFinishEvent = nullptr;
    Vector3Event* CameraPositionEvent = nullptr;
    // The factory a factory button asked for, until the screen shows it.
    Factory_BM* SwitchingToFactory = nullptr;
    void ShowStartFinished();

    // The production-start channel's listener: the actual factory when it makes the item,
    // else the factory that makes it.
    void StartProduction(ProcessedIndexedItem* item, int multiplier, bool consumed);
    // The claim button.
    void ClaimProductsFromButton();
    // The factory whose table lists the item, or null.
    static Factory_BM* FactoryFor(const IndexedItem* item);

private:
    bool isShown = false;
    bool busy = false;
    bool veryFirstMoveToFactory = false;
    int howManyEffectsForPlastics = 0;
    ScrollViewSlot* slotThatStartedProduction = nullptr;
    ProcessedIndexedItem producedIndexedItem{nullptr, 0};
    void StartNow();
    // Moves the toast line over the screen (true) or back where the rest of the game has it.
    void PlaceMessages(bool overScreen);
    bool messagesMoved = false;
    engine::Vec2 messageShownElsewhere, messageHiddenElsewhere;
};
