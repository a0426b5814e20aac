/*
 * Builds the tutorial's canvas, its visual effects and two scripted sequences, then subscribes the
 * manager to the game's events. A sequence is an ordered list of entries, each describing one
 * step: what to point at, which message to show and on which side. The manager holds the sequences
 * and the effects they share, and game-state and game events drive it once the wiring is done. The
 * order matters: the canvas comes before the effects that use it, the inventory window must
 * already exist for the second sequence, and both sequences are added before the list goes to the
 * progress initializer.
 */
#include "scenes/TutorialScene.h"

#include <string>
#include <vector>

#include "Scripts/Managers/EventManager.h"
#include "Scripts/Managers/GameInitializer.h"
#include "Scripts/UI/ImageSizeFitter.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/Managers/GameInitializer_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/Tutorials/TutorialEffects.h"
#include "Scripts_BM/Tutorials/TutorialEntry.h"
#include "Scripts_BM/Tutorials/TutorialManager_BM.h"
#include "Scripts_BM/Tutorials/TutorialSequence.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/UI/InventoryController_BM.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/UiScreen.h"

namespace {

using Placement = TutorialSequence::SEQUENCE_PLACEMENT;

// The tutorial's canvas draws over the game's screens and under the bubble dialog, so a
// step's lines are read over its dimmed screen.
constexpr int TutorialSortingOrder = 880;

// Attaches the effect components to objects found by name in the built screen and stores them on
// the manager. Each block is guarded by its own lookup, so a layout lacking one object loses that
// effect alone and leaves the matching manager field untouched.
void BuildEffects(engine::Scene& scene, const UiScreen& screen, TutorialManager_BM* manager) {
    manager->FaderImage = screen.Get<engine::Image>("TutorialFader");
    if (engine::GameObject* highlight = screen.Object("TutorialHighlight")) {
        auto* move = highlight->AddComponent<TutorialMoveEffect_BM>();
        move->MovedTransform = highlight->GetComponent<engine::RectTransform>();
        manager->TutorialMoveEffect = move;
    }
    if (engine::GameObject* circle = screen.Object("TutorialCircle")) {
        auto* scale = circle->AddComponent<TutorialScaleEffect_BM>();
        scale->ScaledTransform = &circle->transform();
        scale->ScaleEffectImage = screen.Get<engine::Image>("TutorialRing");
        // The fader image is fetched at the top of this function so that it is ready here. It
        // joins the blockers only when it was found, which keeps a null out of the list.
        if (manager->FaderImage) scale->OtherBlockers = {manager->FaderImage};
        manager->TutorialScaleEffect = scale;
    }
    // The cut-out sits on the fader but refers to the highlight and the circle, so both are looked
    // up again here; either may be absent and its field is then left alone. FaderHole is fetched
    // twice, once for its rectangle and once for its image.
    if (engine::GameObject* fader = screen.Object("TutorialFader")) {
        auto* cutOut = fader->AddComponent<TutorialCutOut_BM>();
        if (engine::GameObject* highlight = screen.Object("TutorialHighlight"))
            cutOut->Highlight = highlight->GetComponent<engine::RectTransform>();
        if (engine::GameObject* circle = screen.Object("TutorialCircle")) cutOut->Circle = &circle->transform();
        cutOut->Ring = screen.Get<engine::Image>("TutorialRing");
        cutOut->Top = screen.Get<engine::RectTransform>("FaderTop");
        cutOut->Bottom = screen.Get<engine::RectTransform>("FaderBottom");
        cutOut->Left = screen.Get<engine::RectTransform>("FaderLeft");
        cutOut->Right = screen.Get<engine::RectTransform>("FaderRight");
        cutOut->Hole = screen.Get<engine::RectTransform>("FaderHole");
        cutOut->HoleImage = screen.Get<engine::Image>("FaderHole");
    }
    if (engine::GameObject* hand = screen.Object("TapHand")) {
        auto* tapping = hand->AddComponent<TappingEffect_BM>();
        tapping->rt = hand->GetComponent<engine::RectTransform>();
        if (engine::GameObject* pressed = screen.Object("TapPressed")) tapping->ScaledTransform = &pressed->transform();
        tapping->TapHandImage = screen.Get<engine::Image>("TapHandImage");
        tapping->TapEffectImage = screen.Get<engine::Image>("TapGlow");
        manager->TappingEffect = tapping;
    }
    manager->MainButton = screen.Get<engine::Button>("TutorialMainButton");
    // The button gets two separate handlers, the sound first and then the tap that the manager
    // acts on. Both capture the manager by pointer, so it has to live as long as the button can be
    // clicked.
    if (manager->MainButton) {
        manager->MainButton->onClick.push_back([manager] { manager->PlayTapSound(); });
        manager->MainButton->onClick.push_back([manager] { manager->ButtonTapped(); });
    }
    manager->SkipTutorialButton = screen.Get<engine::Button>("SkipTutorialButton");
    if (manager->SkipTutorialButton) manager->SkipTutorialButton->onClick.push_back([manager] { manager->SkipTutorial(); });

    if (engine::GameObject* message = screen.Object("TutorialMessageRoot")) manager->MessageRoot = message->GetComponent<engine::RectTransform>();
    if (engine::GameObject* box = screen.Object("TutorialMessageBox")) {
        manager->MessageText = screen.Get<engine::Text>("TutorialMessageText");
        auto* fitter = box->AddComponent<ImageSizeFitter>();
        // The fitter takes the manager's canvas, which is why the caller sets that field before
        // calling this function.
        fitter->Canvas = manager->Canvas;
        fitter->BackgroundRT = box->GetComponent<engine::RectTransform>();
        fitter->TextBox = manager->MessageText;
        fitter->OriginalRTSize = {360, 100};
        manager->MessageSizeFitter = fitter;
        auto* effect = box->AddComponent<MenuFadeScale>();
        effect->rt = box->GetComponent<engine::RectTransform>();
        effect->fadedImages = {box->GetComponent<engine::Image>()};
        // Both axes use the same straight curve from 0 to 1, so the box keeps its proportions
        // while it scales: halfway along, each curve gives 0.5.
        effect->scaleCurveX = engine::AnimationCurve::Linear(0, 0, 1, 1);
        effect->scaleCurveY = engine::AnimationCurve::Linear(0, 0, 1, 1);
        effect->duration = 0.15f;
        manager->MessageEffect = effect;
    }
    (void)scene;
}

// Creates an object for the sequence under the given parent and registers it with the manager at
// once, so the manager's list follows the order of the calls. The caller still has to fill
// TutorialEntries on the returned sequence. Index is chosen by the caller and not derived from the
// list position: index 1 lands at position 0.
TutorialSequence* AddSequence(engine::Scene& scene, engine::Transform* parent, TutorialManager_BM* manager, int index,
                              int group, Placement placement) {
    engine::GameObject* object = scene.CreateObject("TutorialSequence" + std::to_string(index), parent);
    auto* sequence = object->AddComponent<TutorialSequence>();
    sequence->Index = index;
    sequence->GroupIndex = group;
    sequence->Placement = placement;
    manager->TutorialSequences.push_back(sequence);
    return sequence;
}

// The first location: the first hero speaks, the battle stops as the first enemy comes near,
// and the tap on the hero's ability button resumes it and fires the ability.
void AddFirstLocation(engine::Scene& scene, engine::Transform* parent, TutorialManager_BM* manager,
                      GameAssets& assets, InGameMenu_BM* inGameMenu) {
    TutorialSequence* sequence = AddSequence(scene, parent, manager, 1, 1, Placement::NEW_GAME_START);
    auto* entry = sequence->gameObject().AddComponent<TutorialEntry_01_first_ability>();
    entry->DialogSet = {"Tutorial_01_01", "Tutorial_01_02"};
    entry->MessageSet = {"Tutorial_01_msg"};
    entry->MessagePos = TutorialEntry::TUTORIAL_MESSAGE_POS::RIGHT;
    entry->PlayerForEventIndex = 1;
    entry->ActiveEnemies = assets.activeEnemies;
    // The hero is looked up when the entry asks for it, not while the scene is being built, so the
    // entry gets whichever hero is registered at index 1 by then. The result is null while there
    // is no players manager or no set of active players, and the entry has to cope with that.
    entry->HeroLookup = [] {
        PlayersManager_BM* players = PlayersManager_BM::instance;
        return players && players->ActivePlayers ? players->ActivePlayers->GetCharacterByIndex(1) : nullptr;
    };
    // Without the in-game menu the entry is still added, only with no tap manager, ability button
    // or spot to point at. The spot is the fire button inside the ability button, so both pointers
    // are tested before its transform is taken.
    if (inGameMenu) {
        entry->InGameMenu = inGameMenu;
        entry->TapManager = inGameMenu->TapManager;
        entry->AbilityButton = inGameMenu->AbilityButtonHero1;
        if (entry->AbilityButton && entry->AbilityButton->FireButton)
            entry->TransformForPosition = &entry->AbilityButton->FireButton->transform();
    }
    sequence->TutorialEntries = {entry};
}

// The first look into the inventory: the first item is pointed out, then the close button,
// whose spot closes the window. The window tells the tutorial once it is open.
void AddInventory(engine::Scene& scene, engine::Transform* parent, TutorialManager_BM* manager) {
    // The window is found by name, so it must have been built earlier. If the window, its
    // controller or its MenuWindow is missing, the function returns before adding anything, and
    // the manager is left with the first sequence alone.
    engine::GameObject* windowObject = scene.Find("InventoryWindow");
    auto* inventory = windowObject ? windowObject->GetComponent<InventoryController_BM>() : nullptr;
    if (!inventory || !inventory->MenuWindow) return;
    MenuWindow* window = inventory->MenuWindow;
    // These two listeners are attached to the window itself, not to the sequence, so they respond
    // to each showing and hiding whether or not the tutorial is running.
    window->RunAfterShow.AddListener([inventory] { inventory->AfterShown(); });
    window->RunAfterHide.AddListener([inventory] { inventory->AfterHidden(); });

    TutorialSequence* sequence = AddSequence(scene, parent, manager, 2, 2, Placement::INVENTORY_SHOWN);
    // Both entries sit on the sequence's one object, so their order comes from the TutorialEntries
    // list below and not from the scene hierarchy.
    auto* item = sequence->gameObject().AddComponent<TutorialEntry>();
    // The target is given as a scroll view and a slot index because the slot to point at belongs
    // to the list's contents; index 0 is the first item. The close button is a fixed object, so
    // the second entry can hold its transform directly.
    item->ScrollView = inventory->ScrollViewController;
    item->ScrollViewSlotIndex = 0;
    item->MessageSet = {"Tutorial_inventory_01"};
    item->MessagePos = TutorialEntry::TUTORIAL_MESSAGE_POS::RIGHT;
    item->HideEffectType = TutorialEntry::TUTORIAL_HIDE_TYPE::DO_NOT_HIDE;  // the circle travels on
    auto* close = sequence->gameObject().AddComponent<TutorialEntry>();
    close->TransformForPosition = window->CloseButton ? &window->CloseButton->transform() : nullptr;
    // This pairs with the first entry's DO_NOT_HIDE: the circle left on screen there is moved to
    // the close button here. Changing one of the two settings without the other breaks that
    // movement.
    close->ShowEffectType = TutorialEntry::TUTORIAL_SHOW_TYPE::MOVE_TO_POS;
    close->MessageSet = {"Tutorial_inventory_02"};
    close->MessagePos = TutorialEntry::TUTORIAL_MESSAGE_POS::LEFT;
    // The tap lands on the tutorial's spot over the close button, so the entry hides the window
    // itself instead of relying on the button's own click.
    close->OnButtonTappedEvent = {[window] { window->Hide(); }};
    sequence->TutorialEntries = {item, close};
}

}  // namespace

TutorialManager_BM* BuildTutorial(engine::Scene& scene, GameAssets& assets, EventManager* eventManager,
                                  GameInitializer* initializer, GameInitializer_BM* initializerBM,
                                  InGameMenu_BM* inGameMenu) {
    engine::GameObject* root = scene.CreateObject("TutorialManager");
    auto* manager = root->AddComponent<TutorialManager_BM>();
    manager->Canvas = root->AddComponent<engine::Canvas>();
    manager->Canvas->sortingOrder = TutorialSortingOrder;
    const UiScreen screen = UiScreen::Build(scene, &root->transform(), "tutorial");
    BuildEffects(scene, screen, manager);

    // The sequences get a root of their own outside the tutorial canvas, since they hold logic and
    // draw nothing themselves.
    engine::GameObject* sequences = scene.CreateObject("TutorialSequences");
    AddFirstLocation(scene, &sequences->transform(), manager, assets, inGameMenu);
    AddInventory(scene, &sequences->transform(), manager);

    // The progress record sizes its flags from the sequences when it loads.
    if (initializerBM) initializerBM->TutorialSequences = manager->TutorialSequences;
    // Initialize is deferred to the initializer's queue, so it runs after the sequences and
    // effects above have been attached.
    if (initializer) initializer->Initializers.push_back([manager] { manager->Initialize(); });

    if (eventManager) {
        // Subscribes a listener to a channel that carries a game state. The channel may be null,
        // in which case nothing is added, so the calls below need no checks of their own. The
        // listener parameter is generic because each lambda has its own type.
        auto onState = [eventManager](GameStateEvent* channel, auto listener) {
            if (channel)
                EventManager::EntryFor(eventManager->GameStateEventsEntries, channel).AddListener().AddListener(listener);
        };
        onState(assets.mainMenuShow, [manager](GAME_STATE s) { manager->MainMenuShow(s); });
        onState(assets.newGameStart, [manager](GAME_STATE s) { manager->NewGameStart(s); });
        // Finishing a level and returning to the menu, bound further down, both lead to LevelLeft,
        // so the manager handles every bound way out of a level in one place.
        onState(assets.levelFinishedInit, [manager](GAME_STATE) { manager->LevelLeft(); });
        onState(assets.pauseGame, [manager](GAME_STATE) { manager->PauseChanged(true); });
        onState(assets.unpauseGame, [manager](GAME_STATE) { manager->PauseChanged(false); });
        // This channel and the return to the menu carry no state and live in GameEventsEntries, so
        // they cannot go through the helper above and test for null themselves.
        if (assets.continueGameStart)
            EventManager::EntryFor(eventManager->GameEventsEntries, assets.continueGameStart)
                .AddListener()
                .AddListener([manager] { manager->ContinueGameStart(); });
        if (assets.returnToMenu)
            EventManager::EntryFor(eventManager->GameEventsEntries, assets.returnToMenu)
                .AddListener()
                .AddListener([manager] { manager->LevelLeft(); });
    }
    return manager;
}
