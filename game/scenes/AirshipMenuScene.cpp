/*
 * Builds the airship's menu side from JSON layouts and ties the pieces together through named
 * event channels. Level objects are dressed one at a time with a detail button, propellers and an
 * intake, while the windows, swap effect and operator button are built once and shared. A tap on a
 * level object raises a common channel, whose listener opens the detail window for that airship;
 * the list window sends its swap through another channel to the airships manager. Widgets are
 * found by name, and many missing ones simply leave a feature unbound. The windows' own
 * initialization is queued on the game initializer rather than run during building.
 */
#include "scenes/AirshipMenuScene.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Scripts/Localization/LocalizationChangedListener.h"
#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Localization/LocalizedText.h"
#include "Scripts/Managers/EventManager.h"
#include "Scripts/Managers/GameInitializer.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/IntEvent.h"
#include "Scripts/UI/HintButton.h"
#include "Scripts/UI/MainMenuItemButton.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/UI/ToggleButton.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipDetail_BM.h"
#include "Scripts_BM/Airship/AirshipIntake.h"
#include "Scripts_BM/Airship/AirshipOperatorHandler.h"
#include "Scripts_BM/Airship/AirshipPartsEffects.h"
#include "Scripts_BM/Airship/AirshipTools_BM.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipsList.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "Scripts_BM/Airship/AirshipsMenuSwaper.h"
#include "Scripts_BM/Audio/AudioSettings.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/SharedAssets/Events/AirshipEvent_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/Abilities/AbilityButton_BM.h"
#include "Scripts_BM/UI/InGameMenu_BM.h"
#include "Scripts_BM/UI/NofiticationManager.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/ServicesScene.h"
#include "scenes/SlidingWindow.h"
#include "scenes/UiScreen.h"
#include "scenes/UiSwitch.h"

namespace {

constexpr int AirshipPartsSortingOrder = 31;  // over the hull's picture

// Each call makes a new sprite, even for a file already used, and keeps it until the program ends.
// The vector holds pointers, not sprites, so the addresses handed out stay valid when it grows.
// The size is in the user's own units: 30 by 30 for a checkmark in a window, 0.18 by 0.5 for a
// propeller in the world.
const engine::Sprite* Picture(const std::string& file, engine::Vec2 size) {
    static std::vector<std::unique_ptr<engine::Sprite>> pictures;
    auto& picture = pictures.emplace_back(std::make_unique<engine::Sprite>());
    picture->path = "sprites/airships/" + file + ".svg";
    picture->size = size;
    return picture.get();
}

// Finds or creates by name, so the order in which levels and menus are built does not matter: the
// first to ask creates the channel and the rest get the same one.
template <class T> T* Channel(const std::string& name) {
    auto& registry = engine::AssetRegistry::Instance();
    if (T* found = registry.Find<T>(name)) return found;
    return registry.Create<T>(name);
}

// Appends to the button's handlers, so earlier ones stay. If the layout has no such button the
// action is dropped silently.
void OnClick(const UiScreen& screen, const char* name, std::function<void()> action) {
    if (auto* button = screen.Get<engine::Button>(name)) button->onClick.push_back(std::move(action));
}

// The caller passes in an empty screen, which the build fills; the caller then uses it to find the
// window's other widgets. A layout without a close button still gives a working window.
MenuWindow* AddWindow(engine::Scene& scene, const char* object, const char* screenName, int sortingOrder,
                      UiScreen& screen) {
    MenuWindow* window = SlidingWindow::Build(scene, object, screenName, sortingOrder, screen);
    window->CloseButton = screen.Get<engine::Button>("CloseButton");
    if (window->CloseButton) window->CloseButton->onClick.push_back([window] { window->Hide(); });
    return window;
}

// A horizontal strip of slots: the area scrolls, the slots sit in one row.
ScrollViewController* AddStrip(const UiScreen& screen, const std::string& area, const std::string& content) {
    // The content object is essential and its absence yields null. The scrolling area is optional:
    // without it the strip is still made, but no scroll rect drives it.
    engine::GameObject* contentObject = screen.Object(content);
    if (!contentObject) return nullptr;
    auto* rt = contentObject->GetComponent<engine::RectTransform>();
    if (engine::GameObject* areaObject = screen.Object(area)) areaObject->AddComponent<engine::ScrollRect>()->content = rt;
    auto* strip = contentObject->AddComponent<ScrollViewController>();
    strip->Orientation = ScrollViewController::ItemsScrollViewOrientation::horizontal;
    strip->Rows = 1;
    strip->InstantiateSlots = 4;
    strip->ContentRT = rt;
    // New slots go under the same object that scrolls, so they move with it.
    strip->SlotsRoot = &contentObject->transform();
    return strip;
}

// Binds the one laid-out slot a strip uses as its template. Names are built from the prefix:
// "Level" finds "LevelSlot", "LevelSlotIcon", "LevelSlotText1" and so on. Returns null if the slot
// object is missing, while absent inner parts leave null fields.
ScrollViewSlot* AddSlot(const UiScreen& screen, const std::string& prefix) {
    engine::GameObject* object = screen.Object(prefix + "Slot");
    if (!object) return nullptr;
    auto* slot = object->AddComponent<ScrollViewSlot>();
    slot->SlotRT = object->GetComponent<engine::RectTransform>();
    slot->BgrImage = object->GetComponent<engine::Image>();
    slot->MainImage = screen.Get<engine::Image>(prefix + "SlotIcon");
    slot->MainImage2 = screen.Get<engine::Image>(prefix + "SlotMark");
    slot->Text1 = screen.Get<engine::Text>(prefix + "SlotText1");
    slot->Text2 = screen.Get<engine::Text>(prefix + "SlotText2");
    for (engine::Image* image : {slot->MainImage, slot->MainImage2})
        if (image) image->raycastTarget = false;
    // The whole slot is its first button.
    slot->Button1 = object->AddComponent<engine::Button>();
    // The background is the button's graphic and, unlike the icon and mark, still takes taps, so a
    // tap on those pictures lands on the slot.
    slot->Button1->targetGraphic = slot->BgrImage;
    if (engine::GameObject* badge = screen.Object(prefix + "SlotBadge")) {
        slot->Notification = badge->AddComponent<Notification>();
        slot->Notification->NotifImage = badge->GetComponent<engine::Image>();
        if (slot->Notification->NotifImage) slot->Notification->NotifImage->raycastTarget = false;
    }
    slot->ShowToolTip = false;
    return slot;
}

// Builds the window for a single airship: its description, a strip of levels and the recycling
// switch. It has no callback before showing, because it is opened through the detail's Show, which
// is given the airship to display.
AirshipDetail_BM* AddDetail(engine::Scene& scene) {
    UiScreen screen;
    MenuWindow* window = AddWindow(scene, "AirshipDetail", "airship_detail", 225, screen);
    auto* detail = window->gameObject().AddComponent<AirshipDetail_BM>();
    detail->MenuWindow = window;
    detail->CheckmarkSprite = Picture("checkmark", {30, 30});
    detail->DescriptionLabels = screen.Get<engine::Text>("DescriptionLabels");
    detail->DescriptionValues = screen.Get<engine::Text>("DescriptionValues");
    detail->AirshipsScrollView = AddStrip(screen, "LevelsArea", "LevelsContent");
    detail->AirshipsSlotTemplate = AddSlot(screen, "Level");
    detail->ToggleButton = UiSwitch::Bind(screen, "RecyclingToggle", "Recycling");
    // The switch is optional in the layout, so its listener is added only when binding found one.
    if (detail->ToggleButton)
        detail->ToggleButton->OnValueChanged.AddListener([detail](bool on) { detail->ToggleRecycling(on); });
    if (engine::GameObject* hint = screen.Object("RecyclingHint")) {
        detail->HintButton = hint->AddComponent<HintButton>();
        // Captures the hint component itself rather than the detail, so the handler does not
        // depend on the detail's field later on.
        OnClick(screen, "RecyclingHint", [hint = detail->HintButton] { hint->ToolTipShow(); });
    }
    detail->AirshipDetailHidden = Channel<AirshipEvent_BM>("AirshipDetailHidden");
    // The detail acts at both ends of hiding, once before the window goes and once after it has
    // gone.
    window->RunBeforeHide.AddListener([detail] { detail->BeforeHide(); });
    window->RunAfterHide.AddListener([detail] { detail->RunAfterHide(); });
    window->gameObject().AddComponent<LocalizationChangedListener>()->OnLocalizationChanged = [detail] {
        // The text is rebuilt only while it is on view. The airship check matters as well, since
        // the title is read from it just below.
        if (!detail->IsShown() || !detail->Airship) return;
        detail->MenuWindow->SetTitleText(LocalizationManager::Localize(detail->Airship->LocaliseNameKey));
        detail->RefreshAirshipInfo();
        detail->RefreshLevelsOverview();
    };
    return detail;
}

// Builds the window that lists the airship types. The swap channel may be null and is stored as
// given; the caller registers a listener only when there is one.
AirshipsList* AddList(engine::Scene& scene, IntEvent* swap) {
    UiScreen screen;
    MenuWindow* window = AddWindow(scene, "AirshipsList", "airships_list", 228, screen);
    // The title is fixed text, so a localized component with a key is enough. The detail window's
    // title is an airship's name and has to be set again by hand on a language change.
    if (auto* title = screen.Get<engine::Text>("Title"))
        title->gameObject().AddComponent<LocalizedText>()->LocalizationKey = "Airships";
    auto* list = window->gameObject().AddComponent<AirshipsList>();
    list->MenuWindow = window;
    list->ScrollViewController = AddStrip(screen, "TypesArea", "TypesContent");
    list->ScrollViewSlot = AddSlot(screen, "Type");
    // The pointer is a marker moved across the strip, so its image must not catch taps meant for
    // the slots below it.
    if (engine::GameObject* pointer = screen.Object("TypePointer")) {
        list->PointerMove = pointer->AddComponent<RectTransformMove>();
        list->PointerMove->rt = pointer->GetComponent<engine::RectTransform>();
        if (auto* image = pointer->GetComponent<engine::Image>()) image->raycastTarget = false;
    }
    list->AirshipName = screen.Get<engine::Text>("AirshipName");
    list->DescriptionLabels = screen.Get<engine::Text>("TypeLabels");
    list->DescriptionValues = screen.Get<engine::Text>("TypeValues");
    list->SwapAirshipInMenuEvent = swap;
    window->RunBeforeShow.AddListener([list] { list->BeforeShow(); });
    // A hidden list is skipped on a language change; it goes through BeforeShow the next time it
    // opens.
    window->gameObject().AddComponent<LocalizationChangedListener>()->OnLocalizationChanged = [list, window] {
        if (window->IsShown()) list->RefreshList();
    };
    return list;
}

// Puts the operator button on a canvas of its own, so the whole group can be switched on and off
// with the game state. The two operator pictures must be loaded before the button is bound,
// because its icon fields copy them from the handler.
AirshipOperatorHandler* AddOperatorButton(engine::Scene& scene, GameAssets& assets, EventManager* events) {
    engine::GameObject* root = scene.CreateObject("AirshipOperatorCanvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 45;
    const UiScreen screen = UiScreen::Build(scene, &root->transform(), "airship_operator");
    auto* handler = root->AddComponent<AirshipOperatorHandler>();
    handler->OperatorSpriteOn = Picture("operator_on", {40, 40});
    handler->OperatorSpriteOff = Picture("operator_off", {40, 40});
    if (auto* button = screen.Get<engine::Button>("AirshipOperatorButton")) {
        auto* item = button->gameObject().AddComponent<MainMenuItemButton>();
        item->Button = button;
        item->IconImage = screen.Get<engine::Image>("AirshipOperatorIcon");
        // The normal background comes from whatever graphic the layout gave the button, or null if
        // it has none. The disabled state reuses it, so a locked button differs by its lock
        // picture and text and not by its background.
        item->BgrNormal = button->targetGraphic ? button->targetGraphic->sprite : nullptr;
        item->BgrDisabled = item->BgrNormal;
        item->IconNormal = handler->OperatorSpriteOff;
        item->IconDisabled = handler->OperatorSpriteOff;
        item->IconOriginalSize = 40;
        item->LockImage = screen.Get<engine::Image>("AirshipOperatorLock");
        item->MessageText = screen.Get<engine::Text>("AirshipOperatorLockText");
        for (engine::Image* image : {item->IconImage, item->LockImage})
            if (image) image->raycastTarget = false;
        auto* rt = button->GetComponent<engine::RectTransform>();
        item->MoveScript = button->gameObject().AddComponent<RectTransformMove>();
        item->MoveScript->rt = rt;
        item->MoveScript->To = rt->anchoredPosition;
        // The hidden end of the slide is to the left: same y, with x at minus the width, so a
        // button 80 wide starts at x = -80. The shown end is the layout's position and must be
        // read before any move.
        item->MoveScript->From = {-rt->sizeDelta.x, rt->anchoredPosition.y};
        item->MoveScript->Duration = 0.25f;
        item->MoveScript->Button = button;
        item->TweenType = MainMenuItemButton::MENU_TWEEN_TYPES::MOVE;
        button->onClick.push_back([handler] { handler->ToggleAirshipOperator(); });
        handler->OperatorMenuButton = item;
    }
    if (engine::GameObject* hint = screen.Object("AirshipOperatorHint")) {
        handler->HintButton = hint->AddComponent<HintButton>();
        handler->HintButton->HintTextKey = "Airship_operator_hint";
        handler->HintButton->HintBackground = hint->GetComponent<engine::Image>();
        handler->HintButton->HintText = screen.Get<engine::Text>("AirshipOperatorHintCaption");
        handler->HintButton->EventTrigger = screen.Get<engine::Button>("AirshipOperatorHint");
        OnClick(screen, "AirshipOperatorHint", [handler] { handler->ToolTipShow(); });
        // The hint starts hidden. This comes after its background and text are assigned, so that
        // there is something to hide.
        handler->HintButton->SetVisibility(false, false);
    }
    // Runs after the sprites, button and hint are assigned, whichever of them the layout provided.
    handler->Initialize();
    auto onState = [events](GameStateEvent* channel, std::function<void(GAME_STATE)> listener) {
        EventManager::EntryFor(events->GameStateEventsEntries, channel).AddListener().AddListener(std::move(listener));
    };
    // The canvas comes on when the main menu is set up and goes off when a new game starts. The
    // step between, newGameInit, goes to the handler and leaves the canvas as it is.
    onState(assets.mainMenuInit, [canvas](GAME_STATE) { canvas->SetEnabled(true); });
    onState(assets.newGameInit, [handler](GAME_STATE) { handler->NewGameInit(); });
    onState(assets.newGameStart, [canvas](GAME_STATE) { canvas->SetEnabled(false); });
    return handler;
}

}  // namespace

// Called for each level object. Everything made here is a child of the vessel or a component on
// it, so it moves with the airship. Heights are offset by pictureDropY to line up with the hull's
// picture rather than with the object's origin.
void DressAirshipLevel(engine::Scene& scene, AirshipVessel& vessel, const nlohmann::json& entry, float pictureDropY) {
    engine::GameObject& object = vessel.gameObject();
    // The entry must be a JSON object. One without "Sprite" gets the first airship's picture; a
    // "Sprite" that is not a string makes the JSON library throw.
    vessel.Icon = Picture(entry.value("Sprite", std::string("airship_1")), {96, 60});

    // The detail button and badge: a small canvas under the gondola, on the game camera.
    engine::GameObject* toolsObject = scene.CreateObject("AirshipTools", &object.transform());
    toolsObject->transform().SetLocalPosition({0.0f, pictureDropY - 1.0f, 0.0f});
    // The layout is drawn in interface units and shrunk to world size: the 130 by 44 area set
    // below becomes 1.3 by 0.44 units, before any scale of the vessel itself.
    toolsObject->transform().SetLocalScale({0.01f, 0.01f, 1.0f});
    toolsObject->AddComponent<engine::RectTransform>()->sizeDelta = {130.0f, 44.0f};
    auto* canvas = toolsObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 56;
    const UiScreen screen = UiScreen::Build(scene, &toolsObject->transform(), "airship_button");
    auto* tools = toolsObject->AddComponent<AirshipTools_BM>();
    tools->Canvas = canvas;
    tools->DetailButton = screen.Get<engine::Button>("AirshipDetailButton");
    tools->Vessel = &vessel;
    if (engine::GameObject* badge = screen.Object("AirshipBadge")) {
        tools->Notification = badge->AddComponent<Notification>();
        tools->Notification->NotifImage = badge->GetComponent<engine::Image>();
        if (tools->Notification->NotifImage) tools->Notification->NotifImage->raycastTarget = false;
    }
    // Starts switched off, and nothing in this function turns it on; the vessel holds the tools
    // for that.
    canvas->SetEnabled(false);
    vessel.AirshipTools = tools;
    // Every level object raises the same channel when tapped.
    vessel.AirshipDetailEvent = Channel<AirshipEvent_BM>("AirshipDetailEvent");

    // Two propellers at the stern beat along their curve; the intake under the bow breathes.
    vessel.AirshipPartsEffects = object.AddComponent<AirshipPartsEffects>();
    // For t from 0 to 1 the curve falls and rises again: 1.0 at t = 0, 0.675 at 0.25, 0.35 at 0.5
    // and 1.0 at t = 1. Equal ends let the beat repeat without a jump, and the floor of 0.35 keeps
    // the blade from vanishing.
    vessel.AirshipPartsEffects->PropellerAnimation = [](float t) { return 0.35f + 0.65f * std::abs(1.0f - 2.0f * t); };
    // One propeller sits above the hull's line and one below, 0.5 apart. The vessel keeps their
    // transforms, not their renderers.
    for (float y : {0.25f, -0.25f}) {
        auto* propeller = scene.CreateObject("Propeller", &object.transform())->AddComponent<engine::SpriteRenderer>();
        propeller->sprite = Picture("propeller", {0.18f, 0.5f});
        propeller->sortingOrder = AirshipPartsSortingOrder;
        propeller->transform().SetLocalPosition({-1.25f, pictureDropY + y, 0.0f});
        vessel.PropellerTransforms.push_back(&propeller->transform());
    }
    vessel.AirshipIntake = object.AddComponent<AirshipIntake>();
    auto* intake = scene.CreateObject("Intake", &object.transform())->AddComponent<engine::SpriteRenderer>();
    intake->sortingOrder = AirshipPartsSortingOrder;
    intake->transform().SetLocalPosition({0.95f, pictureDropY - 0.15f, 0.0f});
    // The entry pairs the renderer with its frames, whose order here is the order in the list. The
    // renderer gets the first frame at once, so the intake has a picture before any animation
    // runs.
    AirshipIntakeEntry frames{intake, {}};
    for (const char* file : {"intake_1", "intake_2", "intake_3"}) frames.IntakeSprites.push_back(Picture(file, {0.3f, 0.3f}));
    intake->sprite = frames.IntakeSprites.front();
    // Stores a copy, so the frames must be complete by now; the sprites they point to are kept
    // alive by Picture.
    vessel.AirshipIntake->AirshipIntakeEntries.push_back(frames);
}

// Called once to build the shared windows and connect the channels. Without a manager or event
// manager it does nothing. The config and the initializer are optional, and the parts that need
// them are skipped.
void BuildAirshipMenus(engine::Scene& scene, GameAssets& assets, EventManager* events, GameInitializer* initializer,
                       AirshipsManager_BM* manager) {
    if (!manager || !events) return;
    Config_airships_BM* config = assets.airships;
    // Filled in only when empty, so a channel already set is kept. It has to happen before the
    // operator button's listener is attached further down, which is skipped while the channel is
    // null.
    if (config && !config->AirshipShownInMenu) config->AirshipShownInMenu = Channel<AirshipEvent_BM>("AirshipShownInMenu");
    IntEvent* swap = config ? config->SwapAirshipInMenuEvent : nullptr;

    AirshipDetail_BM* detail = AddDetail(scene);
    // The list's sorting order of 228 is above the detail's 225, so it opens on top of the window
    // it is called from.
    AirshipsList* list = AddList(scene, swap);
    // The detail window opens the list of every unlocked type.
    if (detail->MenuWindow)
        if (engine::GameObject* open = scene.Find("AirshipsListButton"))
            if (auto* button = open->GetComponent<engine::Button>())
                button->onClick.push_back([list] {
                    // The window is checked on each click, not once while building.
                    if (list->MenuWindow) list->MenuWindow->Show(0.0f);
                });

    engine::GameObject* swaperObject = scene.CreateObject("AirshipsMenuSwaper");
    auto* swaper = swaperObject->AddComponent<AirshipsMenuSwaper>();
    swaper->AirshipsManager = manager;
    auto* burst = swaperObject->AddComponent<engine::ParticleEffect>();
    burst->duration = 0.5f;
    // The burst sits on the swaper's own object, and the list holds just this one effect.
    swaper->EffectsPS = {burst};
    swaper->SwapSound = AudioClipFor(AudioSettings::ReadFile(BM_SOURCE_DIR "/assets/config/audio.json").AirshipSwap);
    manager->MenuSwaper = swaper;

    AirshipOperatorHandler* handler = AddOperatorButton(scene, assets, events);

    // The same name is used when a level object is dressed, so this single listener serves every
    // level, and the airship passed along tells the detail which one was tapped.
    auto* tapped = Channel<AirshipEvent_BM>("AirshipDetailEvent");
    EventManager::EntryFor(events->AirshipEventsEntries, tapped).AddListener().AddListener([detail](Airship_BM* a) { detail->Show(a); });
    if (config && config->AirshipShownInMenu)
        EventManager::EntryFor(events->AirshipEventsEntries, config->AirshipShownInMenu)
            .AddListener()
            .AddListener([handler](Airship_BM* a) { handler->AirshipShownInMenu(a); });
    // The number raised by the list window goes straight to the manager, so the list needs no
    // pointer to it.
    if (swap)
        EventManager::EntryFor(events->IntEventsEntries, swap).AddListener().AddListener([manager](int n) { manager->SwapAirshipInMenu(n); });

    // A destroyed airship takes its ability button with it for the rest of the level.
    if (config && config->ActualAirshipDestroyed)
        EventManager::EntryFor(events->GameEventsEntries, config->ActualAirshipDestroyed).AddListener().AddListener([] {
            // The menu is looked up when the airship is destroyed, not captured here, so it may be
            // created after this wiring. The button can be null too, if the layout had none.
            if (InGameMenu_BM* menu = InGameMenu_BM::instance)
                if (menu->AbilityButtonAirship) menu->AbilityButtonAirship->Deactivate();
        });

    // The menu's badges refresh the airship's badge and this window's levels, when the menu
    // shows and when products are claimed (a blueprint may have brought a level).
    engine::GameObject* menu = scene.Find("MainMenu");
    // (the claim's refresh is the badge manager's own ProductsClaimed listener)
    if (NofiticationManager* badges = menu ? menu->GetComponent<NofiticationManager>() : nullptr)
        badges->AirshipDetail = detail;

    // Initialization is left to the initializer's queue, so it happens when that list is run and
    // not while the scene is being built.
    if (initializer)
        initializer->Initializers.push_back([detail, list] {
            // Both windows are captured as raw pointers and must still exist when the queue runs;
            // the detail goes first.
            detail->Initialize();
            list->Initialize();
        });
}
