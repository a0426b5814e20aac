// The scene data: each builder creates the scene's objects, sets their fields and wires
// their listeners, in the order the scene holds them.

#include <initializer_list>
#include <utility>

#include "Scripts/Localization/LocalisationInit.h"
#include "Scripts/Managers/EventManager.h"
#include "Scripts/Managers/GameInitializer.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Ads/AdShowHandler.h"
#include "Scripts/Ads/AdsManager.h"
#include "Scripts/SceneTools/Intro.h"
#include "Scripts/SceneTools/LoadGame.h"
#include "Scripts/SceneTools/ScenesInitializer.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/LocationEvent.h"
#include "Scripts/UI/Fader.h"
#include "Scripts/UI/MenuMove.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts_BM/Environment/BackgroundController_BM.h"
#include "Scripts_BM/Environment/BackgroundLayerItem_BM.h"
#include "Scripts_BM/Environment/BackgroundLayer_BM.h"
#include "Scripts_BM/Environment/CameraController_BM.h"
#include "Scripts_BM/Managers/EnvironmentManager_BM.h"
#include "Scripts_BM/Managers/GameDelayer.h"
#include "Scripts_BM/Managers/GameInitializer_BM.h"
#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/Managers/LevelManager_BM.h"
#include "Scripts_BM/Managers/PoolManager_BM.h"
#include "Scripts_BM/Managers/ResourcesManager.h"
#include "Scripts_BM/Managers/StatisticsManager.h"
#include "Scripts_BM/Managers/ValuablesManager_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/UI/LevelFinished_BM.h"
#include "Scripts_BM/UI/PauseGame_BM.h"
#include "Scripts_BM/Spells/SpellTemplates_BM.h"
#include "Scripts_BM/Abilities/AbilitiesManager.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Abilities/AbilityTemplates_BM.h"
#include "Scripts_BM/Spells/SpellsPool_BM.h"
#include "Scripts_BM/UI/LevelVictoryEffects.h"
#include "engine/anim/AnimationCurve.h"
#include "Scripts/SharedAssets/Events/IntEvent.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Environment/EncounterInScene_BM.h"
#include "Scripts_BM/Managers/EncountersManager_BM.h"
#include "Scripts_BM/Objects/Loot/CollectorsController_BM.h"
#include "Scripts_BM/Objects/Loot/ChestOpen_BM.h"
#include "Scripts_BM/Objects/Loot/DropEquipmentFromChest_BM.h"
#include "Scripts_BM/Objects/Fighting/HitInfoPool_BM.h"
#include "Scripts/SharedAssets/ParticlesPool.h"
#include "Scripts/SharedAssets/Events/CharacterCharacterEvent.h"
#include "Scripts_BM/Tweens/MoveScale_BM.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "scenes/AirshipMenuScene.h"
#include "scenes/BadgeLook.h"
#include "scenes/AirshipScene.h"
#include "scenes/LootScene.h"
#include "Scripts_BM/UI/HeroLevelFinishStatistics.h"
#include "Scripts_BM/SharedAssets/Events/EncounterEvent_BM.h"
#include "Scripts_BM/UI/Dialog_BM.h"
#include "engine/core/Asset.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Localization/LocalizedText.h"
#include "Scripts_BM/Audio/AudioSettings.h"
#include "scenes/CheatsScene.h"
#include "scenes/CutScenes.h"
#include "scenes/TestScenes.h"
#include "scenes/LevelTitlesScene.h"
#include "scenes/ToolTipScene.h"
#include "scenes/TutorialScene.h"
#include "scenes/GameAssets.h"
#include "scenes/FactoriesScene.h"
#include "scenes/MenuItemEffectsScene.h"
#include "scenes/QuestsScene.h"
#include "scenes/MenuExtrasScene.h"
#include "scenes/ShopScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/HeroScenes.h"
#include "scenes/SlidingWindow.h"
#include "scenes/UiScreen.h"
#include "Scripts_BM/Audio/AudioManager.h"
#include "scenes/ServerToolsScene.h"
#include "scenes/ServicesScene.h"
#include "scenes/UnitTemplates.h"

namespace {

// The camera gets an object of its own and only the component is returned; a caller that needs the
// object goes back through gameObject(), as BuildMainScene does to put the camera controller
// beside it. Plain pointers like this one are kept in fields and listeners throughout these
// builders, so the scene must own the components and keep them at a fixed address.
engine::Camera* AddCamera(engine::Scene& scene, const char* name) {
    return scene.CreateObject(name)->AddComponent<engine::Camera>();
}

// A full-screen black cover on a canvas of its own; `covered` starts it opaque.
Fader* AddScreenFader(engine::Scene& scene, bool covered, float duration) {
    engine::GameObject* root = scene.CreateObject("AllScreenFader");
    auto* canvas = root->AddComponent<engine::Canvas>();
    // This is the highest order given to a canvas in these builders. The loot window has 100, the
    // chest blocker 880 and the dialog 890 and 900, so a new canvas that the cover should hide has
    // to stay below 1000.
    canvas->sortingOrder = 1000;
    engine::GameObject* imageObject = scene.CreateObject("FadedImage", &root->transform());
    auto* image = imageObject->AddComponent<engine::Image>();
    // The alpha and the enabled state of both the image and the canvas follow `covered`, so they
    // agree before the fader first runs. With `covered` false the cover starts at alpha 0 with
    // both components off; with true it starts at alpha 1 with both on.
    image->color = engine::Color(0, 0, 0, covered ? 1.0f : 0.0f);
    image->SetEnabled(covered);
    canvas->SetEnabled(covered);
    auto* fader = root->AddComponent<Fader>();
    fader->Canvas = canvas;
    fader->FadedImage = image;
    fader->Duration = duration;
    return fader;
}

// The loot window at the end of every level: a sliding panel with the title, the list of
// collected items, the reputation line, the double-loot offer and a close button.
LevelFinished_BM* AddLootWindow(engine::Scene& scene, GameAssets& assets) {
    engine::GameObject* root = scene.CreateObject("LevelFinished");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 100;
    auto* window = root->AddComponent<MenuWindow>();
    auto* loot = root->AddComponent<LevelFinished_BM>();
    window->Canvas = canvas;
    const UiScreen screen = UiScreen::Build(scene, &root->transform(), "loot");
    SlidingWindow::Dress(screen, *root, *window);
    window->CloseButton = screen.Get<engine::Button>("CloseButton");
    if (window->CloseButton) {
        window->CloseButton->interactable = false;  // until the window has opened
        // The press goes to the loot script and not straight to the window. The two are components
        // of one object that refer to each other: the window announces its stages through the four
        // events below, and the loot script holds the window in its MenuWindow field.
        window->CloseButton->onClick.push_back([loot] { loot->Hide(); });
    }
    window->RunBeforeShow.AddListener([loot] { loot->BeforeShow(); });
    window->RunAfterShow.AddListener([loot] { loot->AfterShow(); });
    window->RunBeforeHide.AddListener([loot] { loot->BeforeHide(); });
    window->RunAfterHide.AddListener([loot] { loot->AfterFinishedDialogHide(); });

    // The list is optional in the layout. Without "CollectedValuables" the scroll view and the
    // rise are not set here, and the rest of the window is still built.
    if (engine::GameObject* collected = screen.Object("CollectedValuables")) {
        auto* content = collected->GetComponent<engine::RectTransform>();
        // The list hangs from the top of its area and scrolls when it holds more rows than fit;
        // the area is two rows high, so a settled list shows whole rows only.
        engine::GameObject* area = screen.Object("CollectedArea");
        if (area) area->AddComponent<engine::ScrollRect>()->content = content;
        // The area rises into place with the list inside it, so that no row is cut by the
        // area's edge on the way.
        engine::GameObject* moving = area ? area : collected;
        // The rise goes on the outer of the two objects, the area when the layout has one and
        // otherwise the list itself. The list is a part of what moves, so its own position stays
        // free for scrolling.
        auto* collectedMove = moving->AddComponent<RectTransformMove>();
        collectedMove->rt = moving->GetComponent<engine::RectTransform>();
        // The resting place is read from the layout while nothing has moved yet, and the start is
        // taken from it. A list resting at (0, -40) starts at (0, -100) and rises 60 units to (0,
        // -40); without a RectTransform the rest falls back to (0, 0).
        const engine::Vec2 rest = collectedMove->rt ? collectedMove->rt->anchoredPosition : engine::Vec2{};
        collectedMove->From = {rest.x, rest.y - 60};  // a short rise within the panel
        collectedMove->To = rest;
        loot->CollectedScrollView = collected->AddComponent<ScrollViewController>();
        // The column count decides when scrolling begins. Ten items fill two rows of five, which
        // the area holds, while an eleventh opens a third row and the list has to scroll.
        loot->CollectedScrollView->Collumns = 5;  // rows of five fit inside the panel's frame
        loot->CollectedScrollView->ContentRT = content;
        // The same object is the scrolled content and the parent of the slots, so the rows move
        // with it when the player scrolls.
        loot->CollectedScrollView->SlotsRoot = &collected->transform();
        loot->CollectedValuablesMove = collectedMove;
    }
    // The slot template sits under an inactive holder, so that only its copies run.
    if (engine::GameObject* slotObject = screen.Object("CollectedSlot")) {
        // The slot's own rect and background come from the slot object, but its icon and quantity
        // are looked up by name in the whole loot screen. Those two names therefore have to stay
        // unique in the layout.
        auto* slot = slotObject->AddComponent<ScrollViewSlot>();
        slot->SlotRT = slotObject->GetComponent<engine::RectTransform>();
        slot->BgrImage = slotObject->GetComponent<engine::Image>();
        slot->MainImage = screen.Get<engine::Image>("Icon");
        slot->Text1 = screen.Get<engine::Text>("Quantity");
        slot->ShowToolTip = false;
        loot->CollectedSlot = slot;
    }
    loot->MenuWindow = window;
    loot->InGameStatistics = assets.inGameStatistics;
    loot->StatisticsDesc = screen.Get<engine::Text>("ReputationDesc");
    loot->StatisticsValues = screen.Get<engine::Text>("ReputationValue");
    loot->StatisticsIcon = screen.Get<engine::Image>("ReputationIcon");
    // The offer may be missing from the layout, and then AdHandlerDoubleLoot is not set here. The
    // handler takes its rect and button from the offer object itself and its icon and text from
    // named elements of the screen.
    if (engine::GameObject* offer = screen.Object("DoubleLootOffer")) {
        // The double-loot offer: hidden until the collected items are in place, and
        // interactable only while a rewarded advert is ready.
        auto* doubleLoot = offer->AddComponent<AdShowHandler>();
        doubleLoot->rt = offer->GetComponent<engine::RectTransform>();
        doubleLoot->AdType = AD_TYPE::REWARDED;
        doubleLoot->AnalyticsKey = "DoubleLoot";
        doubleLoot->AdButton = offer->GetComponent<engine::Button>();
        doubleLoot->IconImage = screen.Get<engine::Image>("AdIcon");
        doubleLoot->DescText = screen.Get<engine::Text>("AdDesc");
        // Both outcomes of the advert return to the loot script, so the doubling is decided there
        // and the handler needs to know nothing about loot.
        doubleLoot->AdSuccessEvent.AddListener([loot] { loot->AdSuccessfullyShown(); });
        doubleLoot->AdFailEvent.AddListener([loot] { loot->AdFailedToShow(); });
        loot->AdHandlerDoubleLoot = doubleLoot;
        // Hiding comes last, when the handler already has its rect, button, texts and listeners to
        // work with.
        doubleLoot->Hide();
    }
    loot->ChestTutorial = assets.tutorialChest;
    loot->ActivePlayers = assets.activePlayers;
    constexpr int HeroRows = 4;  // the party's places; the layout has a row for each
    // Counting starts at 1 because the layout numbers its rows from HeroRow1. A missing row is
    // skipped and leaves no gap in HeroStatistics: without HeroRow2 the third row would sit at
    // index 1, so an index in that list is not always the row number less one.
    for (int i = 1; i <= HeroRows; ++i) {
        if (!screen.Object("HeroRow" + std::to_string(i))) continue;
        auto* row = screen.Object("HeroRow" + std::to_string(i))->AddComponent<HeroLevelFinishStatistics>();
        // The row number is the suffix of each element's name, so row 2 uses HeroRowIcon2,
        // HeroRowExp2, HeroRowHits2 and HeroRowKills2. The icon's scale of 50 / 135 is about 0.37,
        // which turns a portrait fitted to 135 units into one of 50.
        row->HeroIcon = screen.Get<engine::Image>("HeroRowIcon" + std::to_string(i));
        // The row fits the portrait into a square of 135: the picture is drawn at the row's size.
        if (row->HeroIcon) row->HeroIcon->transform().SetLocalScale({50.0f / 135.0f, 50.0f / 135.0f, 1});
        row->ExpText = screen.Get<engine::Text>("HeroRowExp" + std::to_string(i));
        row->HitsText = screen.Get<engine::Text>("HeroRowHits" + std::to_string(i));
        row->DefeatedText = screen.Get<engine::Text>("HeroRowKills" + std::to_string(i));
        loot->HeroStatistics.push_back(row);
    }
    {
        // The audio settings are read from disk each time this window is built and dropped at the
        // end of the block; only the two clips are kept. BM_SOURCE_DIR must be a string literal,
        // since it is joined to the path at compile time.
        const AudioSettings sounds = AudioSettings::ReadFile(BM_SOURCE_DIR "/assets/config/audio.json");
        loot->ShowSound = AudioClipFor(sounds.LootShow);
        loot->LootShownSound = AudioClipFor(sounds.LootShown);
    }
    // The window gets the same channel on which BuildMainScene hangs the resets of the level, the
    // camera, the statistics and the pools, so raising it reaches them without the window knowing
    // any of them.
    loot->ReturnToMenuEvent = assets.returnToMenu;
    return loot;
}

// The bubble dialog: a dimming canvas, a full-screen button that takes the taps, and the
// bubble (two small bubbles and the speech bubble with the speaker's name, the line and the
// continue arrow).
Dialog_BM* AddDialog(engine::Scene& scene, CharactersRuntimeSet_BM* activePlayers) {
    engine::GameObject* root = scene.CreateObject("Dialog");
    auto* dialog = root->AddComponent<Dialog_BM>();
    dialog->ActivePlayers = activePlayers;
    // The dimmer and the bubble have separate canvases under one root, so each can be shown or
    // hidden without the other. The dimmer at 890 lies above the chest blocker at 880 and under
    // the bubble at 900.
    engine::GameObject* fader = scene.CreateObject("DialogFader", &root->transform());
    dialog->FaderCanvas = fader->AddComponent<engine::Canvas>();
    dialog->FaderCanvas->sortingOrder = 890;
    fader->AddComponent<engine::Image>()->color = UiLook::Game().Colour("dim_light");
    engine::GameObject* canvasObject = scene.CreateObject("DialogCanvas", &root->transform());
    dialog->DialogCanvas = canvasObject->AddComponent<engine::Canvas>();
    dialog->DialogCanvas->sortingOrder = 900;
    const UiScreen screen = UiScreen::Build(scene, &canvasObject->transform(), "dialog");
    dialog->AllScreenButton = screen.Get<engine::Button>("AllScreenButton");
    if (dialog->AllScreenButton) dialog->AllScreenButton->onClick.push_back([dialog] { dialog->Tapped(); });
    dialog->DialogRoot = screen.Get<engine::RectTransform>("DialogRoot");
    // The array holds the addresses of the three fields, so the loop can fill them by index. The
    // fields count from 1 in the layout: i = 0 fills ShowEffectPart1 with part 1, and i = 2 fills
    // ShowEffectPart3 with part 3.
    MenuFadeScale** parts[] = {&dialog->ShowEffectPart1, &dialog->ShowEffectPart2, &dialog->ShowEffectPart3};
    for (int i = 0; i < 3; ++i) *parts[i] = AddBubblePartEffect(screen, i + 1);
    dialog->SpeechBubble = screen.Get<engine::RectTransform>("Bubble3");
    // Both the text and its transform come from one object, so they are either both set or both
    // left alone.
    if (engine::GameObject* text = screen.Object("DialogText")) {
        dialog->TextTransform = &text->transform();
        dialog->DialogText = text->GetComponent<engine::Text>();
    }
    dialog->SpeakerName = screen.Get<engine::Text>("SpeakerName");
    if (engine::GameObject* continueRoot = screen.Object("ContinueRoot")) dialog->ContinueRoot = &continueRoot->transform();
    dialog->ContinueArrow = screen.Get<engine::Image>("ContinueArrow");
    return dialog;
}

// The reveal of a chest's special items: the item's picture and its quantity over it.
DropEquipmentFromChest_BM* AddChestReveal(engine::Scene& scene, engine::GameObject* chestRoot) {
    // AddChestOpener passes the opener's root here, not the "Chest" object. The reveal is thus a
    // sibling of the chest and does not inherit the position or scale that the chest takes while
    // it moves.
    engine::GameObject* object = scene.CreateObject("ChestReveal", &chestRoot->transform());
    auto* reveal = object->AddComponent<DropEquipmentFromChest_BM>();
    reveal->Root = &object->transform();
    engine::GameObject* picture = scene.CreateObject("RevealedItem", &object->transform());
    reveal->SpriteRenderer = picture->AddComponent<engine::SpriteRenderer>();
    reveal->SpriteRenderer->sortingOrder = 5020;
    reveal->SpriteWorldSize = 0.9f;
    // The particle effect shares the picture's object, so it stays at the item wherever the
    // picture is placed.
    reveal->EquipmentEffectPS1 = picture->AddComponent<engine::ParticleEffect>();
    engine::GameObject* label = scene.CreateObject("RevealedQuantity", &object->transform());
    label->transform().SetLocalPosition({0.5f, -0.4f, 0});
    // The label is laid out in canvas units and shrunk to world units by the scale of 0.01 below:
    // 120 by 50 becomes 1.2 by 0.5, and the font size of 40 becomes 0.4. Changing the scale alone
    // changes the size of the quantity in the world.
    label->AddComponent<engine::RectTransform>()->sizeDelta = {120, 50};
    label->transform().SetLocalScale({0.01f, 0.01f, 1});
    reveal->QuantityCanvas = label->AddComponent<engine::Canvas>();
    reveal->QuantityCanvas->sortingOrder = 70;
    reveal->QuantityText = label->AddComponent<engine::Text>();
    reveal->QuantityText->fontSize = 40;
    return reveal;
}

// The location chest: the blocker over the screen, its own in-game countdown and the chest
// root with its closed and open pictures.
ChestOpen_BM* AddChestOpener(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateObject("ChestOpener");
    auto* chest = root->AddComponent<ChestOpen_BM>();
    // The chest waits on this delayer alone. The gameDelay and returnToMenu listeners in
    // BuildMainScene go to the controller's GameDelayer, so a level delay does not take the place
    // of the chest's countdown.
    chest->DelayScript = root->AddComponent<GameDelayer>();
    engine::GameObject* blocker = scene.CreateObject("ChestBlocker", &root->transform());
    chest->BlockerCanvas = blocker->AddComponent<engine::Canvas>();
    chest->BlockerCanvas->sortingOrder = 880;
    auto* blockerImage = blocker->AddComponent<engine::Image>();
    // The image is fully transparent, so the blocker covers the screen without darkening it. It is
    // still needed as the graphic of the button that receives the taps.
    blockerImage->color = engine::Color(0, 0, 0, 0);
    chest->BlockerButton = blocker->AddComponent<engine::Button>();
    chest->BlockerButton->targetGraphic = blockerImage;
    chest->BlockerButton->onClick.push_back([chest] { chest->BlockerTapped(); });
    // The chest hangs on an object of its own below the opener. The tween added here can then move
    // and scale the pictures, the effects and the drop origin together, while the blocker and the
    // reveal stay where they are.
    chest->RootGO = scene.CreateObject("Chest", &root->transform());
    chest->MoveScale = chest->RootGO->AddComponent<MoveScale_BM>();
    chest->MoveScale->duration = 0.3f;
    engine::GameObject* origin = scene.CreateObject("DropsOrigin", &chest->RootGO->transform());
    // The chest's pictures stand on the units' ground line, its sprays leave from its lid.
    constexpr float kChestDrawnAt = kLootGroundY + 0.16f;
    // The origin is set from the same base as the pictures and lies 0.4 above them, at
    // kLootGroundY + 0.56. A change of the ground line moves both and keeps the distance between
    // them.
    origin->transform().SetLocalPosition({0, 0.4f + kChestDrawnAt, 0});
    chest->DropsOrigin = &origin->transform();
    chest->DropEquipmentFromChest = AddChestReveal(scene, root);
    // The two arrays run side by side, so entry i of one must belong to entry i of the other. The
    // orders come out as 40 for the closed chest, 41 for the open bottom and 42 for the open upper
    // part, all above the sceneries at 20.
    engine::SpriteRenderer** renderers[] = {&chest->ChestClosed, &chest->ChestOpenBottom, &chest->ChestOpenUpper};
    const char* names[] = {"ChestClosed", "ChestOpenBottom", "ChestOpenUpper"};
    for (int i = 0; i < 3; ++i) {
        *renderers[i] = scene.CreateObject(names[i], &chest->RootGO->transform())->AddComponent<engine::SpriteRenderer>();
        (*renderers[i])->transform().SetLocalPosition({0, kChestDrawnAt, 0});
        (*renderers[i])->sortingOrder = 40 + i;
    }
    chest->OpenEffectPS = scene.CreateObject("OpenEffect", &chest->RootGO->transform())->AddComponent<engine::ParticleEffect>();
    chest->DropEffectPS = scene.CreateObject("DropEffect", &chest->RootGO->transform())->AddComponent<engine::ParticleEffect>();
    return chest;
}

// The picture sits on a child object, so it can be placed without moving the scenery's root. No
// sprite is set here, only the order of 20, which keeps a scenery behind the chest's pictures.
EncounterInScene_BM* AddScenery(engine::Scene& scene, const char* name) {
    engine::GameObject* root = scene.CreateObject(name);
    auto* scenery = root->AddComponent<EncounterInScene_BM>();
    scenery->ImageInScene = scene.CreateObject("Image", &root->transform())->AddComponent<engine::SpriteRenderer>();
    scenery->ImageInScene->sortingOrder = 20;
    return scenery;
}

// The encounters with their sceneries, the dialog and the chest, listening on the level's
// channels. A channel keeps only the listeners of the last entry naming it, so each joins
// the channel's entry when there is one.
void AddEncounters(engine::Scene& scene, GameAssets& assets, engine::GameObject* controller, EventManager* events,
                   GameInitializer* initializer, GameInitializer_BM* initializerBM, GameManager* gameManager) {
    CharactersRuntimeSet_BM* activePlayers = assets.activePlayers;

    auto* encounters = controller->AddComponent<EncountersManager_BM>();
    encounters->EncounterInScene_startGame = AddScenery(scene, "EncounterInScene_startGame");
    encounters->EncounterInScene_midGame = AddScenery(scene, "EncounterInScene_midGame");
    encounters->EncounterInScene_endGame = AddScenery(scene, "EncounterInScene_endGame");
    encounters->ActivePlayers = activePlayers;
    // The opener must be complete before the next line, which reaches through it to the reveal
    // that AddChestOpener attached. The reveal gets the same set of active players as the
    // encounters and the dialog.
    encounters->ChestOpener = AddChestOpener(scene);
    encounters->ChestOpener->DropEquipmentFromChest->ActivePlayers = activePlayers;
    // The visiting character: a unit of its own that only the encounters move.
    {
        // The unit is built without a parent and gets no extra wiring. Wire takes a reference, so
        // the NPC template must carry a Character_BM component.
        engine::GameObject* npc = UnitTemplates::Build(scene, UnitTemplates::Kind::NPC, nullptr);
        encounters->NPC = npc->GetComponent<Character_BM>();
        UnitTemplates::Wire(*encounters->NPC, {});
    }
    encounters->ContinueGameInit = assets.continueGameInit;
    encounters->AirshipEncounterShow = assets.airshipEncounterShow;
    encounters->InGameStatistics = assets.inGameStatistics;
    gameManager->EncountersManager = encounters;

    Dialog_BM* dialog = AddDialog(scene, activePlayers);
    initializerBM->DialogScript = dialog;
    ChestOpen_BM* chest = encounters->ChestOpener;
    // Appending keeps the steps already in the list. BuildMainScene assigns that list outright, so
    // AddEncounters may only run after the assignment, or these two steps would be lost.
    initializer->Initializers.push_back([dialog] { dialog->Inititalize(); });
    initializer->Initializers.push_back([chest] { chest->Initialize(); });

    // The return type is written out because a lambda would otherwise return a copy of the entry,
    // and the listeners added to the copy would never reach the event manager.
    auto stateEntry = [events](GameStateEvent* channel) -> GameStateEventsEntry& {
        return EventManager::EntryFor(events->GameStateEventsEntries, channel);
    };
    stateEntry(assets.mainMenuInit).AddListener().AddListener([encounters](GAME_STATE s) { encounters->MainMenuInit(s); });
    stateEntry(assets.newGameInit).AddListener().AddListener([encounters](GAME_STATE s) { encounters->NewGameInit(s); });
    // The level manager holds these same two channels as ShowEncounterEvent and
    // BuildEncounterEvent. What it raises on them arrives here, so it can ask for an encounter
    // without a pointer to the encounters manager.
    GameEventsEntry* showEntry = &EventManager::EntryFor(events->GameEventsEntries, assets.showEncounter);
    showEntry->AddListener().AddListener([encounters] { encounters->ShowEncounter(); });
    EncounterEventsEntry* buildEntry = &EventManager::EntryFor(events->EncounterEventsEntries, assets.buildEncounter);
    buildEntry->AddListener().AddListener([encounters](Encounter* e, ENCOUNTER_PHASE_BM phase, bool setState) {
        encounters->BuildEncounter(e, phase, setState);
    });
}

// The level's background behind the units: one layer per entry of the background content,
// back to front, each tiled from one shared template that stays inactive.
BackgroundController_BM* AddBackground(engine::Scene& scene, GameAssets& assets, CameraController* camera) {
    engine::GameObject* templateObject = scene.CreateObject("BackgroundLayerItem");
    // The object is switched off before its components are added, so none of them spends a moment
    // on an active object.
    templateObject->SetActive(false);
    auto* templateItem = templateObject->AddComponent<BackgroundLayerItem_BM>();
    templateItem->SpriteRenderer = templateObject->AddComponent<engine::SpriteRenderer>();
    templateItem->InGameTime = assets.inGameTime;
    templateItem->SetEnabled(false);  // only tiles of a drifting layer step by themselves

    engine::GameObject* root = scene.CreateObject("Background");
    auto* background = root->AddComponent<BackgroundController_BM>();
    // The layers are made in the order of the settings and their values are copied into the
    // components. A later change of the settings does not reach layers that already exist.
    for (const BackgroundLayerSettings_BM& settings : assets.backgroundLayers) {
        auto* layer = scene.CreateObject(settings.Name, &root->transform())->AddComponent<BackgroundLayer_BM>();
        layer->CameraController = camera;
        layer->LayerItemTemplate = templateObject;
        layer->SpriteSortingOrder = settings.SpriteSortingOrder;
        layer->ScrollSpeedCoef = settings.ScrollSpeedCoef;
        layer->AutomaticScrollSpeed = settings.AutomaticScrollSpeed;
        layer->InGameTime = assets.inGameTime;
        background->BgrLayers.push_back(layer);
    }
    // The links run both ways: each layer knows the camera controller, and the camera controller
    // knows the background. The camera controller must therefore exist before this function is
    // called.
    camera->BackgroundController = background;
    return background;
}

// This scene has a single object and no camera. It only tells the initializer which scene is the
// intro and which is the loading scene, so nothing is drawn from here.
void BuildFirstScene(engine::Scene& scene) {
    auto* init = scene.CreateObject("ScenesInitializer")->AddComponent<ScenesInitializer>();
    init->IntroSceneIndex = SceneIndex::Intro;
    init->LoadingSceneIndex = SceneIndex::Loading;
}

void BuildLoadingScene(engine::Scene& scene) {
    AddCamera(scene, "LoadingCamera");
    auto* loader = scene.CreateObject("LoadGame")->AddComponent<LoadGame>();
    // The cover starts opaque, so the first frame of the loading scene is hidden. The fader's own
    // duration of 1.0 is separate from the FaderDuration of 0.5 that the loader is given below.
    loader->Fader = AddScreenFader(scene, true, 1.0f);
    loader->MainSceneIndex = SceneIndex::Main;
    loader->LoadingSceneIndex = SceneIndex::Loading;
    loader->FaderDuration = 0.5f;
}

// The order of the steps matters. The managers and their fields come first, then the channel
// wiring, then the builders of the screens and the world. Several later steps find the work of
// earlier ones by object name or by component on the controller, and get null when it is not there
// yet.
void BuildMainScene(engine::Scene& scene, GameAssets& assets) {
    engine::Camera* gameCamera = AddCamera(scene, "GameCamera");
    auto* cameraController = gameCamera->gameObject().AddComponent<CameraController_BM>();
    cameraController->CameraTransform = &gameCamera->transform();
    cameraController->InGameTime = assets.inGameTime;
    cameraController->Config_basic = assets.basic;
    cameraController->SetEnabled(false);  // still until a level starts
    engine::Camera* uiCamera = AddCamera(scene, "UICamera");
    Fader* screenFader = AddScreenFader(scene, true, 1.0f);  // covered until the first uncover

    // The managers are components of this one object, so a later step can fetch one with
    // GetComponent without its being passed along. PoolManager_BM, ValuablesManager_BM and
    // EncountersManager_BM are reached that way further down.
    engine::GameObject* controller = scene.CreateObject("GameController");
    controller->SetTag("GameController");
    auto* initializer = controller->AddComponent<GameInitializer>();
    auto* initializerBM = controller->AddComponent<GameInitializer_BM>();
    auto* eventManager = controller->AddComponent<EventManager>();
    auto* delayer = controller->AddComponent<GameDelayer>();
    auto* gameManagerBM = controller->AddComponent<GameManager_BM>();
    auto* environment = controller->AddComponent<EnvironmentManager_BM>();
    BackgroundController_BM* background = AddBackground(scene, assets, cameraController);
    environment->BackgroundController = background;
    auto* levelManager = controller->AddComponent<LevelManager_BM>();
    levelManager->LevelVictoryEffects = BuildLevelTitles(scene);
    auto* gameManager = controller->AddComponent<GameManager>();
    auto* localisation = controller->AddComponent<LocalisationInit>();
    localisation->LocalisationFiles = {BM_SOURCE_DIR "/assets/localization/texts.txt",
                                       BM_SOURCE_DIR "/assets/localization/items.txt",
                                       BM_SOURCE_DIR "/assets/localization/world.txt",
                                       BM_SOURCE_DIR "/assets/localization/units.txt"};
    localisation->LocalisationFileDialogs = BM_SOURCE_DIR "/assets/localization/dialogs.txt";

    initializer->GameCamera = gameCamera;
    initializer->UICamera = uiCamera;
    initializer->AllScreenFader = screenFader;
    initializer->Config_basic = assets.basic;
    initializer->Config_events = assets.events;
    initializer->Config_collections = assets.collections;
    initializer->Config_audio = assets.audio;
    initializer->InGameTime = assets.inGameTime;
    initializer->UITime = assets.uiTime;
    // Both step lists are assigned and not appended to, which drops whatever they held. The
    // builders called further down receive the initializer and may add steps, so these assignments
    // have to stay above them.
    initializer->InitializersAwake = {
        [initializer] { initializer->InitGlobals(); },
        [initializerBM] { initializerBM->InitializeAtAwake(); },
        [localisation] { localisation->Initialize(); },
    };
    initializer->Initializers = {[initializerBM] { initializerBM->Initialize(); }};
    gameManager->CameraController = cameraController;
    gameManager->BackgroundController = background;

    initializerBM->Config_basic = assets.basic;
    initializerBM->Config_characters_BM = assets.characters;
    initializerBM->Config_players_BM = assets.players;
    initializerBM->Config_enemies_BM = assets.enemies;
    initializerBM->Config_factories_BM = assets.factories;
    initializerBM->Config_airships_BM = assets.airships;
    initializerBM->Config_encounters_BM = assets.encounters;
    initializerBM->Config_tutorial_BM = assets.tutorial;
    initializerBM->Config_quests = assets.quests;
    initializerBM->Config_abilities = assets.abilities;
    initializerBM->EventManager = eventManager;

    gameManager->AllScreenFader = screenFader;
    gameManager->GameInitializer = initializer;
    gameManager->EnvironmentManager = environment;
    gameManager->LevelManager = levelManager;
    // The general manager and the BM manager are joined only here: when the first reports that it
    // has finished, InitFinished runs on the second.
    gameManager->FinishedEvent = {[gameManagerBM] { gameManagerBM->InitFinished(); }};

    gameManagerBM->AllScreenFader = screenFader;
    gameManagerBM->GameDelayer = delayer;
    // The managers receive channels and not each other. Which objects answer a channel is settled
    // by the listeners below, so a new reaction to a game state needs a listener and no change to
    // the manager that raises it.
    gameManagerBM->MainMenuInitEvent = assets.mainMenuInit;
    gameManagerBM->MainMenuShowEvent = assets.mainMenuShow;
    gameManagerBM->NewGameInitEvent = assets.newGameInit;
    gameManagerBM->NewGameStartEvent = assets.newGameStart;
    gameManagerBM->ShowFactoryStartEvent = assets.showFactoryStart;
    gameManagerBM->HideShopStartEvent = assets.hideShopStart;
    gameManagerBM->ShowShopFinished = assets.showShopFinished;
    gameManagerBM->HideShopFinished = assets.hideShopFinished;
    gameManagerBM->ShowingShopStartEvent = assets.showingShopStart;

    levelManager->ShowEncounterEvent = assets.showEncounter;
    levelManager->InitEncounterEvent = assets.initEncounter;
    levelManager->BuildEncounterEvent = assets.buildEncounter;
    levelManager->ContinueGameStart = assets.continueGameStart;
    levelManager->InGameStatistics = assets.inGameStatistics;
    levelManager->ActivePlayers = assets.activePlayers;
    levelManager->SpawnEnemiesStart = assets.spawnEnemiesStart;
    levelManager->ShowInGameMenu = assets.showInGameMenu;
    levelManager->GameDelayEvent = assets.gameDelay;
    levelManager->LevelFinishedInit = assets.levelFinishedInit;
    levelManager->LevelFinishedStart = assets.levelFinishedStart;
    levelManager->LevelFinishedShow = assets.levelFinishedShow;

    // The channel wiring.
    {
        // The first AddListener makes a listener in the channel's entry, and the second puts a
        // call in it. The reference is used up inside the block, because another EntryFor on the
        // same list may add an entry and could move this one. The statistics and the pools join
        // this same entry later.
        auto& entry = EventManager::EntryFor(eventManager->GameEventsEntries, assets.returnToMenu);
        entry.AddListener().AddListener([gameManagerBM] { gameManagerBM->ReturnToMenuInit(); });
        entry.AddListener().AddListener([delayer] { delayer->ReturnToMenu(); });
        entry.AddListener().AddListener([levelManager] { levelManager->ReturnToMenu(); });
        entry.AddListener().AddListener([cameraController] { cameraController->ResetCamera(); });
    }
    {
        auto& entry = EventManager::EntryFor(eventManager->GameStateEventsEntries, assets.mainMenuInit);
        entry.AddListener().AddListener([environment](GAME_STATE s) { environment->MainMenuInit(s); });
    }
    {
        auto& entry = EventManager::EntryFor(eventManager->GameStateEventsEntries, assets.newGameStart);
        entry.AddListener().AddListener([environment](GAME_STATE s) { environment->NewGameStart(s); });
        entry.AddListener().AddListener([levelManager](GAME_STATE s) { levelManager->NewGameStart(s); });
        // This call ends the stillness set at the top, where the camera controller was disabled
        // until a level starts.
        entry.AddListener().AddListener([cameraController](GAME_STATE) { cameraController->StartSync(); });
    }
    {
        auto& entry = EventManager::EntryFor(eventManager->GameStateEventsEntries, assets.continueGameInit);
        entry.AddListener().AddListener([levelManager](GAME_STATE s) { levelManager->ContinueGameInit(s); });
    }
    {
        auto& entry = EventManager::EntryFor(eventManager->FloatCallbackEventsEntries, assets.gameDelay);
        entry.AddListener().AddListener(
            [delayer](float duration, const GeneralCallback& callback) { delayer->Go(duration, callback); });
    }
    // Each pair joins a channel to a method of the level manager, so one loop wires all four. The
    // pairs must have exactly the same type for the list to be deduced, which means that a method
    // added here has to take no arguments and return the same type as the others.
    for (auto [channel, step] : {std::pair{assets.allEnemiesDied, &LevelManager_BM::AllEnemiesDied},
                                 std::pair{assets.allEnemiesFinishedMoving, &LevelManager_BM::AllEnemiesFinishedMoving},
                                 std::pair{assets.allPlayersDied, &LevelManager_BM::AllPlayersDied},
                                 std::pair{assets.allPlayersFinishedMoving, &LevelManager_BM::AllPlayersFinishedMoving}}) {
        auto& entry = EventManager::EntryFor(eventManager->GameEventsEntries, channel);
        // The method pointer is captured as `step = step` because a name from a structured binding
        // cannot be captured plainly before C++20. For allPlayersDied the call becomes
        // levelManager->AllPlayersDied().
        entry.AddListener().AddListener([levelManager, step = step] { (levelManager->*step)(); });
    }
    {
        // This channel belongs to the events config and not to the assets directly, so
        // assets.events must be set before the scene is built.
        auto& entry = EventManager::EntryFor(eventManager->LocationEventsEntries, assets.events->PlayLocationEvent);
        entry.AddListener().AddListener([gameManagerBM](Location* l) { gameManagerBM->PlayLocation(l); });
    }

    // Loot crediting and the level statistics. A channel keeps only the listeners of the
    // last entry that names it, so these join the channel's entry when it has one.
    {
        auto* valuables = controller->AddComponent<ValuablesManager_BM>();
        valuables->InGameStatistics = assets.inGameStatistics;
        auto* statistics = controller->AddComponent<StatisticsManager>();
        statistics->InGameStatistics = assets.inGameStatistics;
        auto* resources = controller->AddComponent<ResourcesManager>();
        gameManager->ValuablesManager = valuables;
        gameManager->StatisticsManager = statistics;
        gameManager->ResourcesManager = resources;

        // The `auto&` return type matters: with plain `auto` the entry would be copied and every
        // listener added through this helper would be lost. Being generic, it serves the item,
        // state and unit lists alike.
        auto entryOf = [](auto& entries, auto* channel) -> auto& { return EventManager::EntryFor(entries, channel); };
        entryOf(eventManager->ProcessedIndexedItemEventsEntries, assets.events->ItemRewardEvent)
            .AddListener()
            .AddListener([valuables](ProcessedIndexedItem* item, int multiplier, bool consumed) {
                valuables->ValuableCollected(item, multiplier, consumed);
            });
        entryOf(eventManager->GameStateEventsEntries, assets.newGameInit)
            .AddListener()
            .AddListener([statistics](GAME_STATE s) { statistics->NewGameInit(s); });
        entryOf(eventManager->GameStateEventsEntries, assets.mainMenuInit)
            .AddListener()
            .AddListener([statistics](GAME_STATE s) { statistics->MainMenuInit(s); });
        {
            // Loot still out when the level ends joins the level's loot before recording stops.
            auto& finishing = entryOf(eventManager->GameStateEventsEntries, assets.levelFinishedStart).AddListener();
            // Both calls go on one listener, which fixes their order. Placed on separate
            // listeners, they would depend on the order in which the entry runs its listeners.
            finishing.AddListener([valuables](GAME_STATE) { valuables->GatherLyingLoot(); });
            finishing.AddListener([statistics](GAME_STATE s) { statistics->LevelFinishedStart(s); });
        }
        // The helper looks the entry up again on each call, so naming enemyDeath twice adds two
        // listeners to one entry, for the valuables and for the statistics. It captures by
        // reference, which holds only because it is used inside this block.
        auto onUnit = [&](CharacterCharacterEvent* channel, auto listener) {
            entryOf(eventManager->CharacterCharacterEventsEntries, channel).AddListener().AddListener(listener);
        };
        onUnit(assets.enemyDeath, [valuables](Character_BM* u, Character_BM* a, float d) { valuables->EnemyDeath(u, a, d); });
        onUnit(assets.enemyDeath, [statistics](Character_BM* u, Character_BM* a, float d) { statistics->EnemyDeath(u, a, d); });
        onUnit(assets.enemyHit, [statistics](Character_BM* u, Character_BM* a, float d) { statistics->EnemyHit(u, a, d); });
        onUnit(assets.playerHit, [statistics](Character_BM* u, Character_BM* a, float d) { statistics->PlayerHit(u, a, d); });
        // The channel already has an entry from the wiring above, and this lookup returns it. A
        // fresh entry for the same channel would silence the four listeners added there.
        GameEventsEntry* returnEntry = &EventManager::EntryFor(eventManager->GameEventsEntries, assets.returnToMenu);
        returnEntry->AddListener().AddListener([statistics] { statistics->ReturnToMenu(); });
    }

    // The loot window closes every level; the game initialiser prepares it.
    {
        LevelFinished_BM* loot = AddLootWindow(scene, assets);
        loot->MenuWindow->CloseOnBackKey = true;  // the back key continues to the menu
        initializerBM->LevelFinished = loot;
        // The level manager holds this channel as LevelFinishedShow, so the end of a level opens
        // the window with its success flag. The window in turn holds the returnToMenu channel,
        // which closes the circle back to the menu.
        BoolEventsEntry* showEntry = &EventManager::EntryFor(eventManager->BoolEventsEntries, assets.levelFinishedShow);
        showEntry->AddListener().AddListener([loot](bool success) { loot->LevelFinishedShow(success); });
    }

    BuildMainSceneUnits(scene, assets, controller, eventManager, gameManager);
    // The returned menu is needed three times below: by the tutorial, by the back-key setting of
    // its pause dialog and by the screen tutorials. It must be built before them.
    InGameMenu_BM* inGameMenu = BuildInGameMenu(scene, assets, eventManager, gameManager);
    BuildMainMenu(scene, assets, eventManager, gameManager, initializer, initializerBM);
    AddNewAreaInfo(scene, gameManagerBM);
    BuildHeroWindow(scene, assets, eventManager, initializer, gameManager, gameCamera);
    TutorialManager_BM* tutorial = BuildTutorial(scene, assets, eventManager, initializer, initializerBM, inGameMenu);
    BuildToolTip(scene, assets, eventManager, initializer);
    // The back key on the pause dialog continues the level.
    inGameMenu->PauseGameDialog->MenuWindow->CloseOnBackKey = true;
    // The spell templates (never run: their holder stays inactive) and the pool of their copies.
    {
        auto* pools = controller->AddComponent<PoolManager_BM>();
        gameManager->PoolManager = pools;
        pools->SpellssPool = assets.basic->SpellsPool;
        pools->SpellsRoot = &scene.CreateObject("Spells")->transform();
        engine::GameObject* templates = scene.CreateObject("SpellTemplates");
        // The holder is switched off before any template is put under it, so a template is inside
        // an inactive parent from the start.
        templates->SetActive(false);
        // Without a spell pool in the basic config no spell or ability templates are made and
        // AllAbilities keeps what it had. The abilities manager and its screens are still built.
        if (pools->SpellssPool) {
            // The pool belongs to the game's assets and outlives the scene. Emptying its list
            // first keeps templates of an earlier build of this scene, whose objects are gone,
            // from staying beside the new ones.
            pools->SpellssPool->InitPool.clear();
            // The party's set stands for all heroes too: a spell only sizes its working list by it.
            SpellTemplates_BM spells(scene, &templates->transform(), assets.activePlayers, assets.activePlayers,
                                     assets.activeEnemies, pools->SpellssPool);
            // The ability templates use the spell templates; their live copies go under the manager.
            AbilityTemplates_BM abilities(scene, &templates->transform(), &spells, assets.activePlayers);
            // The progress record keeps a level and extra charges for each ability with saved progress.
            initializerBM->AllAbilities.clear();
            // Abilities without saved progress are left out, so the progress record holds no
            // entries for them. The list was emptied just before, so building the scene again does
            // not add the same ability twice.
            for (AbilityController_BM* ability : abilities.All())
                if (ability->HasSavedProgress()) initializerBM->AllAbilities.push_back(ability);
        }
        auto* abilities = controller->AddComponent<AbilitiesManager>();
        abilities->AbilitiesRoot = &scene.CreateObject("Abilities")->transform();
        BuildAbilityScreens(scene, assets, eventManager, abilities);
        // The manager is initialised at once instead of through the initializer's list. Its root
        // and its screens must therefore be set before this call.
        abilities->Initialize();
        EventManager::EntryFor(eventManager->GameEventsEntries, assets.returnToMenu)
            .AddListener()
            .AddListener([pools] { pools->ReturnToMenu(); });
    }
    // This must come before the loot and the airships: it makes the "ChestOpener" object and the
    // encounters manager that they look up.
    AddEncounters(scene, assets, controller, eventManager, initializer, initializerBM, gameManager);
    // The level's loot and the fight's effects join the pool manager, which prepares them.
    {
        auto* pools = controller->GetComponent<PoolManager_BM>();
        auto& registry = engine::AssetRegistry::Instance();
        // The lookup depends on the name given in AddChestOpener. If the two names differ, nothing
        // fails here and AddLevelLoot simply receives a null chest.
        engine::GameObject* chestOpener = scene.Find("ChestOpener");
        ChestOpen_BM* chest = chestOpener ? chestOpener->GetComponent<ChestOpen_BM>() : nullptr;
        const LevelLootPools loot = AddLevelLoot(scene, assets, eventManager, initializer, chest);
        pools->DroppedObjectsPool = loot.droppedObjects;
        pools->DroppedObjectsRoot = &scene.CreateObject("DroppedObjects")->transform();
        pools->CaughtCharactersPool = loot.caughtCharacters;
        pools->CaughtCharactersRoot = &scene.CreateObject("CaughtCharacters")->transform();
        // The valuables manager was made long before the loot pools existed, so its pool is filled
        // in now. It shares the pool manager's pool, which lets it reach the same lying loot.
        controller->GetComponent<ValuablesManager_BM>()->DroppedObjectsPool = pools->DroppedObjectsPool;
        engine::GameObject* fightEffects = scene.Find("FightEffects");
        // These pools are found by their registered names, so they must be registered before this
        // point. The numbers and the particles share the "FightEffects" root, and both roots are
        // null when that object is missing.
        pools->HitInfoPool = registry.Find<HitInfoPool_BM>("HitInfoPool");
        pools->HitInfoPoolRoot = fightEffects ? &fightEffects->transform() : nullptr;
        pools->ParticlesPool = {registry.Find<ParticlesPool>("HitFlashPool"), registry.Find<ParticlesPool>("DestroyPuffPool")};
        pools->ParticlesRoot = pools->HitInfoPoolRoot;
    }
    AddFactories(scene, assets, controller, eventManager, initializerBM);
    // The encounters manager comes from the controller, and the collectors are found by object
    // name. A missing "CollectorsController" hands over null instead of stopping the build.
    AddAirships(scene, assets, eventManager, initializer, controller->GetComponent<EncountersManager_BM>(),
                scene.Find("CollectorsController") ? scene.Find("CollectorsController")->GetComponent<CollectorsController_BM>() : nullptr);
    // The airships manager is searched for by name after AddAirships has run; called earlier, the
    // menus could get null in its place.
    BuildAirshipMenus(scene, assets, eventManager, initializer, scene.Find("Airships") ? scene.Find("Airships")->GetComponent<AirshipsManager_BM>() : nullptr);
    AddServices(scene, assets, eventManager, gameManager);
    // Both arguments are read at this moment, so the call has to stay below the builders that fill
    // these two fields.
    PlaceMessagesOverFactoryScreen(initializerBM->FactoriesManager, gameManager->GlobalMessage);
    AddServerTools(scene, initializer, gameManager, scene.Find("AudioManager") ? scene.Find("AudioManager")->GetComponent<AudioManager>() : nullptr);
    BindCheatsPanel(scene, assets);
    BuildShop(scene, assets, eventManager, initializer, initializerBM);
    AddMenuItemEffects(scene, controller->GetComponent<PoolManager_BM>());
    BuildQuestsAndCards(scene, assets, eventManager, initializer);
    BuildMenuExtras(scene, assets, eventManager, gameManager, initializer);
    // The whole scene is passed in, so this step stands near the end, where the screens and menus
    // built above already exist.
    DressBadges(scene);
    // This uses the tutorial manager that BuildTutorial returned much earlier and adds to it once
    // the remaining screens are in place.
    AddScreenTutorials(scene, assets, eventManager, tutorial, initializerBM, inGameMenu);
    // Binding comes last for the same reason as the badges: an object added after this call would
    // not be there to be bound.
    BindToolTips(scene);
}

}  // namespace

// Registering passes on builders, not finished scenes. The lambdas hold `assets` by reference, so
// it must live as long as the scene manager can load a scene. The first and the loading scene need
// no assets and are passed as plain functions.
void RegisterGameScenes(engine::SceneManager& scenes, GameAssets& assets) {
    scenes.Register(SceneIndex::First, "First", BuildFirstScene);
    scenes.Register(SceneIndex::Intro, "Intro", [&assets](engine::Scene& s) { BuildIntroStory(s, assets); });
    scenes.Register(SceneIndex::Loading, "Loading", BuildLoadingScene);
    scenes.Register(SceneIndex::Main, "Main", [&assets](engine::Scene& s) { BuildMainScene(s, assets); });
    scenes.Register(SceneIndex::Outro, "Outro", [&assets](engine::Scene& s) { BuildOutroScene(s, assets); });
    RegisterTestScenes(scenes, assets);
}
