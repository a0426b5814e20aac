// The main menu of the main scene and its wiring.

#include "scenes/MainMenuScene.h"

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Scripts/Ads/AdShowHandler.h"
#include "Scripts/Localization/LocalizationChangedListener.h"
#include "Scripts/Localization/LocalizedText.h"
#include "Scripts/Managers/EventManager.h"
#include "Scripts/Managers/GameInitializer.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameStateEvent.h"
#include "Scripts/SharedAssets/Events/LocationEvent.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Timers/Timer.h"
#include "Scripts/Timers/TimersController.h"
#include "Scripts/Tools/LoadSaveTools.h"
#include "Scripts/UI/MainMenuItemButton.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/UI/ToggleButton.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts/UI/RectTransformMove.h"
#include "Scripts_BM/Environment/MapLocation_BM.h"
#include "Scripts_BM/Managers/GameInitializer_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/SideQuests/SideQuestsManager.h"
#include "Scripts_BM/Managers/GameManager_BM.h"
#include "Scripts_BM/UI/GameOptions.h"
#include "Scripts_BM/UI/LanguageSelector.h"
#include "Scripts_BM/UI/InventoryController_BM.h"
#include "Scripts_BM/UI/NewAreaInfo.h"
#include "Scripts_BM/UI/NofiticationManager.h"
#include "Scripts_BM/UI/MenuMainButton.h"
#include "Scripts_BM/UI/MenuManager_BM.h"
#include "Scripts_BM/UI/MenuTapsDetector.h"
#include "Scripts_BM/UI/PlayButtonController_BM.h"
#include "Scripts_BM/UI/PlayLocationController.h"
#include "Scripts_BM/UI/ValuableDisplayer_BM.h"
#include "Scripts/UI/SlotEffect.h"
#include "Scripts/SharedAssets/Events/IntEvent.h"
#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Asset.h"
#include "Scripts_BM/UI/WorldMap_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/SlidingWindow.h"
#include "scenes/UiScreen.h"
#include "scenes/UiSwitch.h"

namespace {

// A name the layout lacks, or one without a button, is passed over silently, so a layout may leave
// a button out. The action is appended, so handlers already on the button stay.
void OnClick(const UiScreen& screen, const char* name, std::function<void()> action) {
    if (auto* button = screen.Get<engine::Button>(name)) button->onClick.push_back(std::move(action));
}

// A window of the menu: its canvas over the menu, the sliding panel, its title and the back key.
MenuWindow* AddWindow(engine::Scene& scene, const char* object, const char* screenName, const char* titleKey,
                      int sortingOrder, UiScreen& screen) {
    // Build fills `screen`, which the title lookup below and the caller's own lookups then read.
    // An empty key leaves the title without a LocalizedText, for windows that write their title
    // themselves; the key must not be null, because its first character is read.
    MenuWindow* window = SlidingWindow::Build(scene, object, screenName, sortingOrder, screen);
    // The tables load after the scene is built: the title follows its key.
    if (auto* title = titleKey[0] ? screen.Get<engine::Text>("Title") : nullptr)
        title->gameObject().AddComponent<LocalizedText>()->LocalizationKey = titleKey;
    return window;
}

// The parts are found by suffix: "Music" looks for MusicSlider, MusicFill and MusicHandle. The
// track is required, and without it the result is null and the callback is dropped; the fill and
// the handle are optional.
engine::Slider* BindSlider(const UiScreen& screen, const std::string& name, std::function<void(float)> changed) {
    engine::GameObject* track = screen.Object(name + "Slider");
    if (!track) return nullptr;
    auto* slider = track->AddComponent<engine::Slider>();
    if (engine::GameObject* fill = screen.Object(name + "Fill")) slider->fillRect = fill->GetComponent<engine::RectTransform>();
    if (engine::GameObject* handle = screen.Object(name + "Handle"))
        slider->handleRect = handle->GetComponent<engine::RectTransform>();
    slider->onValueChanged.push_back(std::move(changed));
    return slider;
}

GameOptions* AddOptions(engine::Scene& scene) {
    UiScreen screen;
    MenuWindow* window = AddWindow(scene, "OptionsWindow", "options", "Options", 210, screen);
    auto* options = window->gameObject().AddComponent<GameOptions>();
    options->MenuWindow = window;
    // The callbacks capture the options object by pointer, since they run long after this function
    // and its local `screen` are gone.
    options->MusicSlider = BindSlider(screen, "Music", [options](float v) { options->ChangeMusicVolume(v); });
    options->SoundsSlider = BindSlider(screen, "Sounds", [options](float v) { options->ChangeSoundsVolume(v); });
    options->MusicPercentVolume = screen.Get<engine::Text>("MusicPercent");
    options->SoundsPercentVolume = screen.Get<engine::Text>("SoundsPercent");
    options->VersionText = screen.Get<engine::Text>("VersionText");
    options->DescriptionText = screen.Get<engine::Text>("DescriptionText");
    options->ValuesText = screen.Get<engine::Text>("ValuesText");
    options->SaveGameButton = screen.Get<engine::Button>("SaveGameButton");
    options->RestoreGameButton = screen.Get<engine::Button>("RestoreGameButton");
    // The switch may be missing from the layout, in which case Bind's result is null and no
    // listener is attached.
    options->TutorialToggleButton = UiSwitch::Bind(screen, "TutorialToggle", "Tutorial");
    if (options->TutorialToggleButton)
        options->TutorialToggleButton->OnValueChanged.AddListener([options](bool on) { options->OnTutorialToggleChange(on); });
    OnClick(screen, "FacebookButton", [options] { options->OpenFacebook(); });
    OnClick(screen, "TwitterButton", [options] { options->OpenTwitter(); });
    OnClick(screen, "StoreButton", [options] { options->OpenGooglePlay(); });
    // The selector sits on the button's own object, so a layout without that button has no
    // selector either.
    if (engine::GameObject* language = screen.Object("LanguageButton")) {
        auto* selector = language->AddComponent<LanguageSelector>();
        OnClick(screen, "LanguageButton", [selector] { selector->ChangeLanguage(); });
    }
    window->CloseButton = screen.Get<engine::Button>("CloseButton");
    OnClick(screen, "CloseButton", [window] { window->Hide(); });
    // The options hang on the window's own events, so whoever opens or closes it needs to know
    // just the window. The settings button, for one, calls Show and nothing else.
    window->RunBeforeShow.AddListener([options] { options->BeforeShow(); });
    window->RunBeforeHide.AddListener([options] { options->BeforeHide(); });
    return options;
}

MenuWindow* AddQuitDialog(engine::Scene& scene, GameManager* gameManager) {
    UiScreen screen;
    MenuWindow* window = AddWindow(scene, "QuitGameDialog", "quit", "Quit", 230, screen);
    window->CloseButton = screen.Get<engine::Button>("CancelButton");
    OnClick(screen, "CancelButton", [window] { window->Hide(); });
    // The preferences are saved before the quit is requested, as nothing after that request can be
    // relied on to run. Cancel merely hides the dialog and saves nothing.
    OnClick(screen, "QuitButton", [gameManager] {
        LoadSaveTools::SavePrefs();  // nothing pending is left to the shutdown
        if (gameManager) gameManager->QuitGame();
    });
    return window;
}

// The title key is empty because the Title text is handed to the controller as the location's
// name; a LocalizedText on it would compete with the controller for the same text.
PlayLocationController* AddReplayDialog(engine::Scene& scene) {
    UiScreen screen;
    MenuWindow* window = AddWindow(scene, "ReplayDialog", "replay", "", 240, screen);
    auto* replay = window->gameObject().AddComponent<PlayLocationController>();
    replay->MenuWindow = window;
    replay->LocationNameText = screen.Get<engine::Text>("Title");
    replay->DescriptionText = screen.Get<engine::Text>("ReplayQuestion");
    replay->AreaStatsDesc = screen.Get<engine::Text>("StatsDesc");
    replay->AreaStatsDetail = screen.Get<engine::Text>("StatsValues");
    replay->PlayButton = screen.Get<engine::Button>("ReplayPlayButton");
    replay->PlayButtonText = screen.Get<engine::Text>("ReplayPlayText");
    window->CloseButton = screen.Get<engine::Button>("CloseButton");
    // Closing goes through the controller, not straight to the window as in the options and the
    // inventory, so the controller takes part in the closing. Its RunAfterHide is hooked to the
    // window separately.
    OnClick(screen, "CloseButton", [replay] { replay->Hide(); });
    OnClick(screen, "ReplayPlayButton", [replay] { replay->PlayLocation(); });
    window->RunAfterHide.AddListener([replay] { replay->RunAfterHide(); });
    // The texts are composed by the controller, so a change of language has to rewrite them. While
    // the window is hidden the change is ignored here, and the texts are left as they were.
    window->gameObject().AddComponent<LocalizationChangedListener>()->OnLocalizationChanged = [replay, window] {
        if (window->IsShown()) replay->WriteTexts();
    };
    return replay;
}

// The initializer is used without a check and must not be null. The content and the slot are each
// optional, and what the layout lacks stays unset in the inventory.
InventoryController_BM* AddInventory(engine::Scene& scene, GameInitializer* initializer) {
    UiScreen screen;
    MenuWindow* window = AddWindow(scene, "InventoryWindow", "inventory", "Inventory", 215, screen);
    auto* inventory = window->gameObject().AddComponent<InventoryController_BM>();
    inventory->MenuWindow = window;
    window->CloseButton = screen.Get<engine::Button>("CloseButton");
    OnClick(screen, "CloseButton", [window] { window->Hide(); });
    if (engine::GameObject* content = screen.Object("InventoryContent")) {
        auto* rt = content->GetComponent<engine::RectTransform>();
        // A list longer than the panel scrolls.
        if (engine::GameObject* area = screen.Object("InventoryArea")) area->AddComponent<engine::ScrollRect>()->content = rt;
        // The controller, its content rectangle and the root of its slots are one and the same
        // object, which is also what the scroll area moves. Slots placed under it therefore scroll
        // with it.
        inventory->ScrollViewController = content->AddComponent<ScrollViewController>();
        inventory->ScrollViewController->Collumns = 6;
        inventory->ScrollViewController->ContentRT = rt;
        inventory->ScrollViewController->SlotsRoot = &content->transform();
    }
    // The layout holds one slot, and its parts are looked up by fixed names. This one is bound and
    // handed to the inventory as its ScrollViewSlot.
    if (engine::GameObject* slotObject = screen.Object("InventorySlot")) {
        auto* slot = slotObject->AddComponent<ScrollViewSlot>();
        slot->SlotRT = slotObject->GetComponent<engine::RectTransform>();
        slot->BgrImage = slotObject->GetComponent<engine::Image>();
        slot->MainImage = screen.Get<engine::Image>("InventoryIcon");
        slot->Text1 = screen.Get<engine::Text>("InventoryQuantity");
        slot->ShowToolTip = false;
        inventory->ScrollViewSlot = slot;
    }
    // Queued and not called here, because the tables are not loaded yet while the scene is being
    // built.
    initializer->Initializers.push_back([inventory] { inventory->Initialize(); });
    return inventory;
}

// The map's entries: one row per area, its name first, then a button per main-story location.
WorldMap_BM* AddWorldMap(engine::Scene& scene, GameAssets& assets) {
    UiScreen screen;
    MenuWindow* window = AddWindow(scene, "WorldMap", "map", "World_map", 220, screen);
    auto* map = window->gameObject().AddComponent<WorldMap_BM>();
    map->MapMenuWindow = window;
    window->CloseButton = screen.Get<engine::Button>("CloseButton");
    window->RunBeforeShow.AddListener([map] { map->BeforeOpeningMap(); });
    // The names are rewritten on a change of language whether or not the map is open, unlike the
    // replay dialog's texts.
    window->gameObject().AddComponent<LocalizationChangedListener>()->OnLocalizationChanged = [map] { map->WriteNames(); };
    engine::GameObject* root = screen.Object("LocationsRoot");
    engine::GameObject* mapArea = screen.Object("MapArea");
    if (root && mapArea) {
        map->LocationsRoot = &root->transform();
        map->ContentRT = root->GetComponent<engine::RectTransform>();
        map->ContentScroll = mapArea->AddComponent<engine::ScrollRect>();
        map->ContentScroll->content = map->ContentRT;
        // The panel does not stretch, so the area's size is known before the first layout.
        const auto* panel = screen.Get<engine::RectTransform>("Panel");
        const auto* rt = mapArea->GetComponent<engine::RectTransform>();
        // The sum gives the real size when the area is anchored to stretch over the panel, since
        // its sizeDelta is then the difference from its parent. A panel of 1000 by 600 and an area
        // of -40, -80 would give a viewport of 960 by 520.
        if (panel && rt) map->ContentScroll->viewportSize = panel->sizeDelta + rt->sizeDelta;
    }
    // Without the locations table the map is returned with its window but no entries, so callers
    // still get an object they can wire. Just the first collection is laid out.
    const Config_collections* collections = assets.collections;
    if (!root || !collections || collections->LocationsCollections.empty() || !collections->LocationsCollections[0])
        return map;
    constexpr int kColumns = 6;
    // Labels, buttons and the content's height share this step. Three rows give a height of 8 + 72
    // * 3 = 224, so the scroll range follows the number of rows.
    constexpr float kRowHeight = 72.0f;
    // The areas in map order, as their locations first name them.
    std::vector<int> rowOfArea;
    // These two lists run parallel to the map's AreasLocations and AreasNames: one index means the
    // same area in all four, so they have to grow together. The row kept for an area is its latest
    // one, not its first.
    std::vector<int> countInArea;
    int rows = 0;
    // Returns the index of an area, not its row. On first sight it also opens a row and builds the
    // name label there; later calls find the area by a linear search and build nothing.
    auto areaRow = [&](Area* area) -> std::size_t {
        for (std::size_t i = 0; i < map->AreasLocations.size(); ++i)
            if (map->AreasLocations[i] == area) return i;
        map->AreasLocations.push_back(area);
        rowOfArea.push_back(rows++);
        countInArea.push_back(0);
        // The area has already been added when the number is taken, so the first label is
        // AreaName1. A label in row 2 gets y = -40 - 72 * 2 = -184.
        const std::string label = "AreaName" + std::to_string(map->AreasLocations.size());
        const nlohmann::json text = {{"elements",
                                      {{{"name", label},
                                        {"anchorMin", {0, 1}},
                                        {"anchorMax", {0, 1}},
                                        {"position", {85, -40 - kRowHeight * static_cast<float>(rowOfArea.back())}},
                                        {"size", {170, 54}},
                                        {"textSlot", true},
                                        {"font", "caption"},
                                        {"textColor", "text_dark"}}}}};
        const UiScreen built = UiScreen::Build(scene, &root->transform(), text, UiLook::Game());
        // The result may be null if the label was not built, but it is stored all the same to keep
        // the lists in step.
        map->AreasNames.push_back(built.Get<engine::Text>(label));
        return map->AreasLocations.size() - 1;
    };
    for (IndexedItem* item : collections->LocationsCollections[0]->Collection) {
        auto* location = dynamic_cast<Location_BM*>(item);
        // The cast gives null both for an empty place in the collection and for an item of another
        // type, and such items take no room on the map.
        if (!location) continue;
        const std::size_t area = areaRow(location->Area);
        // An area with more locations than a row holds goes on in a row of its own.
        if (countInArea[area] > 0 && countInArea[area] % kColumns == 0) rowOfArea[area] = rows++;
        // The column is taken from the count before it is raised. The seventh location of an area
        // finds a count of 6: the check above has just opened a new row, and 6 % 6 puts it in
        // column 0. That row is the next free one on the whole map, so an area's locations should
        // stand together in the collection if its rows are to be neighbours.
        const int column = countInArea[area]++ % kColumns;
        // A step of 128 leaves 6 units between buttons 122 wide: column 0 is at 241 and column 5
        // at 881. The height uses the same formula as the area's label, which keeps a name level
        // with its first buttons.
        const float x = 241.0f + 128.0f * static_cast<float>(column);
        const float y = -40.0f - kRowHeight * static_cast<float>(rowOfArea[area]);
        // The name is derived from the location's index, and the text inside appends "Name", so
        // index 7 gives MapLocation7 and MapLocation7Name. Both lookups below rely on this
        // pattern.
        const std::string name = "MapLocation" + std::to_string(location->Index);
        const nlohmann::json entry = {
            {"elements",
             {{{"name", name},
               {"anchorMin", {0, 1}},
               {"anchorMax", {0, 1}},
               {"position", {x, y}},
               {"size", {122, 54}},
               {"picture", "button"},
               {"button", true},
               {"children",
                {{{"name", name + "Name"},
                  {"anchorMin", {0, 0}},
                  {"anchorMax", {1, 1}},
                  {"size", {-14, -6}},
                  {"textSlot", true},
                  {"font", "caption"},
                  {"textColor", "text_light"}}}}}}}};
        const UiScreen built = UiScreen::Build(scene, &root->transform(), entry, UiLook::Game());
        engine::GameObject* object = built.Object(name);
        // By now the column has been counted, so an entry that could not be built leaves a gap and
        // does not shift the ones after it.
        if (!object) continue;
        auto* mapLocation = object->AddComponent<MapLocation_BM>();
        mapLocation->Location = location;
        mapLocation->LocationButton = object->GetComponent<engine::Button>();
        mapLocation->LocationName = built.Get<engine::Text>(name + "Name");
        if (mapLocation->LocationButton)
            mapLocation->LocationButton->onClick.push_back([mapLocation] { mapLocation->ButtonTapped(); });
        // Only entries that were really built get here, so this list can be shorter than the
        // collection and its positions are not location indices.
        map->MapLocations.push_back(mapLocation);
    }
    // The rows' height, with a margin under the last.
    if (map->ContentRT) map->ContentRT->sizeDelta.y = 8.0f + kRowHeight * static_cast<float>(rows);
    return map;
}

// A counter's refresh: the counter swells a little and settles, its icon squashes and springs.
void AddCounterRefreshLook(ValuableDisplayer_BM& counter, engine::GameObject& object, engine::GameObject* icon) {
    // The effect is added switched off, so the counter keeps still until a refresh. The curve
    // starts and ends at 1, which brings the counter back to its own size after the swell to 1.12.
    auto* pulse = object.AddComponent<SlotEffectScale>();
    pulse->Duration = 0.25f;
    pulse->AnimationCurve = engine::AnimationCurve({{0.0f, 1.0f}, {0.4f, 1.12f}, {1.0f, 1.0f}});
    pulse->SetEnabled(false);
    counter.RefreshEffect = pulse;
    if (!icon) return;
    auto& registry = engine::AssetRegistry::Instance();
    // The clip is shared through the registry under one name: the first counter creates it and
    // later ones reuse it. Adding the tracks outside this check would add them again for each
    // counter.
    auto* clip = registry.Find<engine::AnimationClip>(ValuableDisplayer_BM::kIconClip);
    if (!clip) {
        clip = registry.Create<engine::AnimationClip>(ValuableDisplayer_BM::kIconClip);
        clip->SetLength(0.36f);
        // The two scales work against each other: at 0.08 the icon is 1.2 wide and 0.8 high, at
        // 0.2 it is 0.9 wide and 1.15 high. Both return to 1 at 0.36, the clip's length, so the
        // icon is not left distorted; a new length needs new last keys.
        clip->AddTrack({"", engine::AnimatedProperty::ScaleX,
                        engine::AnimationCurve({{0.0f, 1.0f}, {0.08f, 1.2f}, {0.2f, 0.9f}, {0.36f, 1.0f}})});
        clip->AddTrack({"", engine::AnimatedProperty::ScaleY,
                        engine::AnimationCurve({{0.0f, 1.0f}, {0.08f, 0.8f}, {0.2f, 1.15f}, {0.36f, 1.0f}})});
    }
    // The animator goes on the icon while the pulse is on the counter, so the two effects don't
    // write the same object's scale.
    counter.RefreshIconAnimation = icon->AddComponent<engine::Animator>();
    counter.RefreshIconAnimation->AddClip(clip);
}

// A tab whose screen is built elsewhere: the quests tab's Opened/Closed are bound by
// MenuExtrasScene.cpp, the factories tab's by FactoryScreenScene.cpp and the shop tab's by
// ShopScene.cpp. It stays locked by its rule and names its unlock location meanwhile.
template <class Kind>
Kind* AddLockedTab(const UiScreen& screen, int i, std::function<bool()> unlocked, std::function<int()> location) {
    engine::GameObject* object = screen.Object("Tab" + std::to_string(i));
    if (!object) return nullptr;
    auto* tab = object->AddComponent<Kind>();
    // The rule and the location are kept as functions, not as results, so a tab can follow
    // progress made after the menu was built.
    tab->IsUnlocked = std::move(unlocked);
    tab->UnlockLocation = std::move(location);
    return tab;
}

// A slide for a laid-out element: from `offset` away from where the layout put it, into that place.
RectTransformMove* AddSlide(engine::GameObject* object, engine::Vec2 offset, float duration) {
    if (!object) return nullptr;
    auto* rt = object->GetComponent<engine::RectTransform>();
    if (!rt) return nullptr;
    auto* move = object->AddComponent<RectTransformMove>();
    move->rt = rt;
    // The element's present place becomes the end of the slide, so this has to be called after the
    // layout has put it there and before anything moves it. With a place of (0, 40) and an offset
    // of (420, 0) the slide starts from (420, 40). Nothing moves yet; the element is left in its
    // place.
    move->To = rt->anchoredPosition;
    move->From = rt->anchoredPosition + offset;
    move->Duration = duration;
    return move;
}

// Takes the config's field as a pointer to member, so one function serves each of the locked tabs.
// It reads the config when called, and answers -1 as long as there is none.
int EncounterLocation(int Config_encounters_BM::*field) {
    return Globals_BM::Config_encounters_BM ? Globals_BM::Config_encounters_BM->*field : -1;
}

}  // namespace

// Builds the menu first, then the windows the tabs need, then the tabs, and last the listeners,
// because later steps capture objects made by earlier ones. The event manager, the game manager
// and the initializer are used without checks and must not be null; initializerBM is needed when
// the layout has a healing panel. Single elements of the layout may be missing: their pointers
// stay null and the wiring around them is skipped.
MenuManager_BM* BuildMainMenu(engine::Scene& scene, GameAssets& assets, EventManager* eventManager,
                              GameManager* gameManager, GameInitializer* initializer,
                              GameInitializer_BM* initializerBM) {
    engine::GameObject* root = scene.CreateObject("MainMenu");
    auto* canvas = root->AddComponent<engine::Canvas>();
    // The windows use orders from 210 to 240, so they open over the menu. Among them the replay
    // dialog, at 240, lies above the map at 220, from where a location can be chosen.
    canvas->sortingOrder = 40;
    // The canvas starts switched off: building the menu must not show it, as that is left to the
    // game-state listeners wired at the end.
    canvas->SetEnabled(false);
    auto* menu = root->AddComponent<MenuManager_BM>();
    menu->Canvas = canvas;
    menu->MenuTapsDetector = root->AddComponent<MenuTapsDetector>();
    menu->MenuTapsDetector->MenuManager = menu;
    const UiScreen screen = UiScreen::Build(scene, &root->transform(), "menu");

    // The play gate and its healing panel.
    auto* gate = root->AddComponent<PlayButtonController_BM>();
    menu->PlayButtonController = gate;
    gate->ActivePlayers = assets.activePlayers;
    gate->PlayButtonMain = screen.Get<engine::Button>("PlayButton");
    gate->BlockedImage = screen.Object("BlockedImage");
    gate->ContinueArrowImage = screen.Object("ContinueArrow");
    gate->ReplenishPanel = screen.Object("ReplenishPanel");
    gate->PotionItems = screen.Object("PotionItems");
    gate->ReplenishPotionsCountBgr = screen.Object("PotionCountBgr");
    if (engine::GameObject* potion = screen.Object("PotionButton"))
        gate->PotionAnimation = potion->GetComponent<engine::RectTransform>();
    // The healing panel comes in from the right edge; the play button rises into its place.
    gate->AdReplenishButton = AddSlide(gate->ReplenishPanel, {420, 0}, 0.3f);
    gate->PlayButtonMove = AddSlide(screen.Object("PlayButton"), {0, -24}, 0.15f);
    // The potion button is held here for its state, while its tap is bound further down through
    // the same name in the layout.
    gate->ReplenishPotionButton = screen.Get<engine::Button>("PotionButton");
    gate->ReplenishPotionsCount = screen.Get<engine::Text>("PotionCount");
    gate->ReplenishTitleText = screen.Get<engine::Text>("ReplenishTitle");
    menu->PlayButtonText = screen.Get<engine::Text>("PlayButtonText");
    OnClick(screen, "PlayButton", [menu] { menu->PlayLocation(); });
    OnClick(screen, "PotionButton", [gate] { gate->ReplenishPotionTapped(); });
    if (engine::GameObject* offer = screen.Object("AdOffer")) {
        auto* advert = offer->AddComponent<AdShowHandler>();
        advert->rt = offer->GetComponent<engine::RectTransform>();
        advert->AdType = AD_TYPE::REWARDED;
        advert->AnalyticsKey = "ReplenishHP";
        advert->AdButton = offer->GetComponent<engine::Button>();
        advert->IconImage = screen.Get<engine::Image>("AdIcon");
        advert->DescText = screen.Get<engine::Text>("AdDesc");
        // The gate is told of the start, the success and the failure of the ad separately. Each
        // outcome needs its own listener, or the gate would wait for an answer that does not come.
        advert->BeforeStartingAdEvent.AddListener([gate] { gate->ShowAdToReplenishHP(); });
        advert->AdSuccessEvent.AddListener([gate] { gate->AdSuccessfullyShown(); });
        advert->AdFailEvent.AddListener([gate] { gate->AdfailedToShow(); });
        gate->ReplenishAdHandler = advert;
        // Hidden once everything is wired; the gate has the handler and can bring the offer back.
        advert->Hide();
    }
    // Potions renew one every half hour, on the wall clock, while fewer than the most are held.
    if (engine::GameObject* panel = gate->ReplenishPanel) {
        auto* timer = panel->AddComponent<Timer>();
        timer->Index = 1;
        // Half an hour is 1800 seconds. The timer is built stopped and without repeating, so it
        // has to be started before it counts, and again for a further potion.
        timer->TimeSpanSeconds = 1800;
        timer->Active = false;
        timer->Looping = false;
        timer->TimerText = screen.Get<engine::Text>("TimerText");
        timer->TimerTextCaption = screen.Get<engine::Text>("TimerCaption");
        timer->OnTimerFinished.AddListener([gate](int cycles) { gate->RenewPotion(cycles); });
        gate->ReplenishTimer = timer;
        // The timer is also listed with the initializer, which is a different object from the
        // TimersController created later on the menu's root.
        initializerBM->Timers.push_back(timer);
    }

    // The tabs, in bar order; the home tab opens each time the menu does.
    PlayLocationController* replay = AddReplayDialog(scene);
    gate->PlayLocationController = replay;
    WorldMap_BM* map = AddWorldMap(scene, assets);
    // The dialog is built before the map, so the link between them can be set only now.
    // AddWorldMap returns a map even when it has no entries, so this is not null.
    replay->WorldMap = map;
    auto* quests = AddLockedTab<MenuMainButton_1>(
        screen, 1, [] { return SideQuestsManager::QuestsUnlocked(); },
        [] { return EncounterLocation(&Config_encounters_BM::Side_quests); });
    auto* factories = AddLockedTab<MenuMainButton_2>(
        screen, 2,
        [] {
            // The list can be empty before any factory exists, so its size is checked before the
            // first level is read. An empty list and a first level of 0 both keep the tab locked.
            const auto& levels = Globals::GameStatsOrCreate().FactoriesLevels;
            return !levels.empty() && levels[0] > 0;
        },
        [] { return EncounterLocation(&Config_encounters_BM::Factory_1); });
    // The camp and the map tabs are created directly and get no unlock rule here, unlike the other
    // three.
    MenuMainButton_3* home = nullptr;
    if (engine::GameObject* object = screen.Object("Tab3")) home = object->AddComponent<MenuMainButton_3>();
    MenuMainButton_4* mapTab = nullptr;
    if (engine::GameObject* object = screen.Object("Tab4")) mapTab = object->AddComponent<MenuMainButton_4>();
    auto* shop = AddLockedTab<MenuMainButton_5>(
        screen, 5, [] { return Globals::GameStatsOrCreate().ShopLevel > 0; },
        [] { return EncounterLocation(&Config_encounters_BM::Shop); });
    // The order is fixed by the layout's names and by the icon list below: position 2 is Tab3 and
    // "tab_camp". A new or moved tab has to change in all of these places, as well as in the
    // loop's count.
    MenuMainButton* tabs[] = {quests, factories, home, mapTab, shop};
    for (int i = 0; i < 5; ++i) {
        MenuMainButton* tab = tabs[i];
        // A tab the layout lacks is null and is skipped, while its number stays reserved: the tabs
        // after it keep their names and icons.
        if (!tab) continue;
        const std::string name = "Tab" + std::to_string(i + 1);
        tab->Button = screen.Get<engine::Button>(name);
        // The selected tab cannot be tapped yet keeps its picture: the tab, not its button's
        // state, chooses between the open and the locked picture.
        if (auto* pictured = dynamic_cast<PictureButton*>(tab->Button))
            pictured->normalSprite = pictured->pressedSprite = pictured->disabledSprite = nullptr;
        tab->BgrImage = screen.Get<engine::Image>(name);
        tab->IconImage = screen.Get<engine::Image>(name + "Icon");
        // A look without such a picture gives a null sprite, so a missing picture does not stop
        // the menu from being built.
        const auto picture = [](const char* look) {
            const UiPicture* p = UiLook::Game().Picture(look);
            return p ? p->sprite : nullptr;
        };
        static const char* const kIcons[] = {"tab_quests", "tab_factories", "tab_camp", "tab_map", "tab_shop"};
        tab->SpriteBgrNormal = picture("button");
        tab->SpriteBgrDisabled = picture("tab_locked");
        tab->SpriteIconNormal = picture(kIcons[i]);
        // The locked icon is the open one's name with "_off" added: the fourth tab uses "tab_map"
        // and "tab_map_off". An icon added to the list therefore needs both pictures in the look.
        tab->SpriteIconDisabled = picture((std::string(kIcons[i]) + "_off").c_str());
        tab->MessageText = screen.Get<engine::Text>(name + "Lock");
        tab->ColorNormal = UiLook::Game().Colour("white");
        // The tab is captured by value, so each button keeps its own tab; a reference would point
        // at the loop's variable, which is gone by the time of a tap.
        if (tab->Button) tab->Button->onClick.push_back([tab] { tab->ButtonTapped(); });
        // Tabs that are missing are not added, so a position in this list matches the tab's number
        // only when the layout has all five.
        menu->MenuMainButtons.push_back(tab);
    }
    // The bar slides up from under the screen's bottom edge.
    menu->MenuMainMove = AddSlide(screen.Object("TabBar"), {0, -140}, 0.25f);
    if (home) {
        home->PlayGameItems = screen.Object("HomeItems");
        // The play items come in from the right over the same distance and time as the healing
        // panel. Their element differs from HomeItems above, which is set as a whole object and
        // gets no slide.
        home->PlayGameItemsMove = AddSlide(screen.Object("PlayGameItems"), {420, 0}, 0.3f);
        home->CurrenciesMove = AddSlide(screen.Object("GoldCounter"), {0, 110}, 0.25f);
        home->MenuButtonsBgrImage = screen.Get<engine::Image>("TabBarBgr");
        if (engine::GameObject* settings = screen.Object("SettingsButton")) {
            home->SettingsButton = settings->AddComponent<MainMenuItemButton>();
            home->SettingsButton->Button = settings->GetComponent<engine::Button>();
            // The pictures are copied from the button so that the menu item can choose between
            // them itself. Here the button keeps its own, whereas the tabs' buttons had theirs
            // cleared.
            if (auto* pictured = dynamic_cast<PictureButton*>(home->SettingsButton->Button)) {
                home->SettingsButton->BgrNormal = pictured->normalSprite;
                home->SettingsButton->BgrDisabled = pictured->disabledSprite;
            }
            home->SettingsButton->TweenType = MainMenuItemButton::MENU_TWEEN_TYPES::NONE;
        }
        // The inventory button belongs to the camp too: the other tabs' screens hide it.
        if (engine::GameObject* inventoryButton = screen.Object("InventoryButton")) {
            home->InventoryButton = inventoryButton->AddComponent<MainMenuItemButton>();
            home->InventoryButton->Button = inventoryButton->GetComponent<engine::Button>();
            home->InventoryButton->TweenType = MainMenuItemButton::MENU_TWEEN_TYPES::NONE;
        }
        // Set only when the camp tab exists; otherwise the menu has no default tab from here.
        menu->DefaultMenuMainButton = home;
    }
    // The map's close button has had no action until now: AddWorldMap just stores it. Leaving the
    // map is a change of tab, so the handler added below taps the camp tab and does not hide the
    // window itself. Without a camp tab it gets no handler here.
    if (mapTab) {
        mapTab->WorldMap = map;
        // Closing the map goes back to the camp.
        if (map->MapMenuWindow && map->MapMenuWindow->CloseButton && home)
            map->MapMenuWindow->CloseButton->onClick.push_back([home] { home->ButtonTapped(); });
    }

    GameOptions* options = AddOptions(scene);
    // The handler holds the options and asks for their window when tapped, not when wired, and
    // does nothing if there is none.
    OnClick(screen, "SettingsButton", [options] {
        if (options->MenuWindow) options->MenuWindow->Show(0.0f);
    });
    InventoryController_BM* inventory = AddInventory(scene, initializer);
    OnClick(screen, "InventoryButton", [inventory] { inventory->ShowInventory(); });
    menu->QuitGameDialog = AddQuitDialog(scene, gameManager);

    // The game manager gets its links to the menu here, so code that reaches the menu through it
    // must run after this point.
    gameManager->MenuManager = menu;
    gameManager->MenuTapsDetector = menu->MenuTapsDetector;
    gameManager->GameOptions = options;
    gameManager->TimersController = root->AddComponent<TimersController>();
    // Queued behind the inventory's initialization and ahead of the badges', as the order of these
    // calls decides the order in the list.
    initializer->Initializers.push_back([map] { map->Initialize(); });

    // The gold counter of the header, read again whenever the menu shows and whenever gold is
    // received or spent.
    ValuableDisplayer_BM* gold = nullptr;
    // Without the counter `gold` stays null, and the listener for the shown menu checks for that
    // before refreshing.
    if (engine::GameObject* counter = screen.Object("GoldCounter")) {
        gold = counter->AddComponent<ValuableDisplayer_BM>();
        gold->ValuableText = screen.Get<engine::Text>("GoldText");
        gold->IconImage = screen.Get<engine::Image>("GoldIcon");
        const Config_collections* collections = assets.collections;
        if (collections && collections->CurrenciesCollection)
            gold->Valuable = collections->CurrenciesCollection->GetItemByIndex(1);
        // The cast also covers an item that was not found, because casting null gives null. The
        // counter is then built without a refreshing event and is read again only when the menu
        // shows.
        if (auto* valuable = dynamic_cast<Valuable*>(gold->Valuable)) {
            auto& registry = engine::AssetRegistry::Instance();
            // A channel the valuable already has is kept, since others may be listening to it.
            // Otherwise one is looked up by name and created only if there is none, so that the
            // senders and this counter share one channel; creating it outright could leave them on
            // two.
            if (!valuable->OnReceived) {
                valuable->OnReceived = registry.Find<IntEvent>("GoldReceivedEvent");
                if (!valuable->OnReceived) valuable->OnReceived = registry.Create<IntEvent>("GoldReceivedEvent");
            }
            gold->RefreshingEvent = valuable->OnReceived;
        }
        // Called outside the check for the valuable, so the counter gets its effects even when the
        // currency was not found.
        AddCounterRefreshLook(*gold, *counter, screen.Object("GoldIcon"));
    }

    // The badges.
    auto* badges = root->AddComponent<NofiticationManager>();
    badges->ActivePlayers = assets.activePlayers;
    initializer->Initializers.push_back([badges] { badges->Initialize(); });

    // Capturing by reference is fine for this helper because it is used only inside this function.
    // The listeners passed to it run later, so they must capture by value, as those below do.
    auto onState = [&](GameStateEvent* channel, std::function<void(GAME_STATE)> listener) {
        EventManager::EntryFor(eventManager->GameStateEventsEntries, channel).AddListener().AddListener(std::move(listener));
    };
    // One listener serves both, which fixes the order: the menu handles the state first and the
    // badges follow. Two separate listeners would leave that to the order of registration.
    onState(assets.mainMenuInit, [menu, badges](GAME_STATE s) {
        menu->MainMenuInit(s);
        badges->MainMenuInit();
    });
    onState(assets.mainMenuShow, [menu, badges, gold](GAME_STATE s) {
        menu->MainMenuShow(s);
        badges->MainMenuShow();
        // The counter is read afresh each time the menu shows, so gold that changed without
        // raising the channel still appears.
        if (gold) gold->RefreshValue(0);
    });
    onState(assets.newGameInit, [menu, badges](GAME_STATE s) {
        menu->NewGameInit(s);
        badges->NewGameInit();
    });
    // This channel carries no value, so the menu has to know by itself what to show. The shop's
    // start below passes a category and an item along.
    EventManager::EntryFor(eventManager->GameEventsEntries, assets.showFactoryStart).AddListener().AddListener([menu] {
        menu->ShowFactoryStart();
    });
    EventManager::EntryFor(eventManager->Int2xEventsEntries, assets.showingShopStart)
        .AddListener()
        .AddListener([menu](int category, int item) { menu->ShowShopStart(category, item); });
    // The texts the menu writes itself follow a change of language.
    root->AddComponent<LocalizationChangedListener>()->OnLocalizationChanged = [menu] { menu->RefreshTexts(); };
    // The menu's own shop channel opens the shop through the game manager.
    menu->ShowShopEvent = assets.showShop;
    // The menu raises this channel and the game manager answers it, so the menu needs no link of
    // its own to the shop. The manager is looked up when the event comes; a request made while
    // there is none is dropped.
    EventManager::EntryFor(eventManager->Int2xEventsEntries, assets.showShop)
        .AddListener()
        .AddListener([](int category, int item) {
            if (GameManager_BM::instance) GameManager_BM::instance->ShowShop(category, item);
        });
    onState(assets.newGameStart, [menu, badges](GAME_STATE s) {
        menu->NewGameStart(s);
        badges->NewGameStart();
    });
    // The shared events are optional. Without them neither of the two location channels is
    // connected, and the replay dialog and the map cannot be reached through them.
    if (assets.events) {
        EventManager::EntryFor(eventManager->LocationEventsEntries, assets.events->ShowLocationEvent)
            .AddListener()
            .AddListener([replay](Location* l) { replay->Show(l); });
        // The location carried by this event is not passed on: the map starts the play by what it
        // holds itself. The channel above differs, as its location decides what the replay dialog
        // shows.
        EventManager::EntryFor(eventManager->LocationEventsEntries, assets.events->PlayLocationEvent)
            .AddListener()
            .AddListener([map](Location*) { map->PlayLocation(); });
    }
    // The listeners and the game manager hold plain pointers into what was built here, so the menu
    // has to stay alive as long as they can be called.
    return menu;
}

NewAreaInfo* AddNewAreaInfo(engine::Scene& scene, GameManager_BM* gameManagerBM) {
    UiScreen screen;
    // The title key is empty because the title shows the area's name, which the info object
    // writes. An order of 235 puts the window above the menu's other windows except the replay
    // dialog.
    MenuWindow* window = AddWindow(scene, "NewAreaInfo", "newarea", "", 235, screen);
    auto* info = window->gameObject().AddComponent<NewAreaInfo>();
    info->Window = window;
    info->GeneralInfoText = screen.Get<engine::Text>("GeneralInfoText");
    info->AreaName = screen.Get<engine::Text>("Title");
    info->AreaDesc = screen.Get<engine::Text>("AreaDesc");
    info->AreaStatsDesc = screen.Get<engine::Text>("AreaStatsDesc");
    info->AreaStatsDetail = screen.Get<engine::Text>("AreaStatsDetail");
    // The continue button serves as the window's close button, so there is a single way out. Its
    // tap goes to the info object's Close and not to the window's Hide, since the game's next step
    // hangs on OnClosed.
    window->CloseButton = screen.Get<engine::Button>("NewAreaContinue");
    OnClick(screen, "NewAreaContinue", [info] { info->Close(); });
    // Closing leads on to the main menu through the game manager. Without one the window is still
    // built and returned, but nothing here continues the game after it closes, so the caller has
    // to add its own step to OnClosed.
    if (gameManagerBM) {
        gameManagerBM->NewAreaInfo = info;
        info->OnClosed.push_back([gameManagerBM] { gameManagerBM->ShowMainMenuContinue(); });
    }
    return info;
}
