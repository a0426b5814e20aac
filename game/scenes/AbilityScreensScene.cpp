// The main menu's ability slots (assets/ui/ability_slots.json) and the ability detail window
// they open (assets/ui/ability_detail.json).

#include <string>

#include "Scripts/Managers/EventManager.h"
#include "Scripts/SharedAssets/Events/AbilityEvent.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/UI/HintButton.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts_BM/Abilities/AbilitiesManager.h"
#include "Scripts_BM/Abilities/AbilityDetail.h"
#include "Scripts_BM/Abilities/AbilityMenuSlot_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/HeroScenes.h"
#include "scenes/SlidingWindow.h"
#include "scenes/UiScreen.h"

namespace {

// Finds the channel by name or creates it on first use, so code that raises an event and code that
// listens share one object whichever is built first. Both must spell the name the same way, or
// each gets its own channel.
template <class T> T* Channel(const std::string& name) {
    auto& registry = engine::AssetRegistry::Instance();
    if (T* found = registry.Find<T>(name)) return found;
    return registry.Create<T>(name);
}

// Turns one laid-out button into an ability slot, with its parts found by the same suffix, as in
// "AbilitySlotIconHero1". Returns null if the button itself is missing; the other parts are
// optional.
AbilityMenuSlot_BM* BindSlot(const UiScreen& screen, const std::string& suffix) {
    auto* button = screen.Get<engine::Button>("AbilitySlot" + suffix);
    if (!button) return nullptr;
    auto* slot = button->gameObject().AddComponent<AbilityMenuSlot_BM>();
    slot->SlotButton = button;
    slot->IconImage = screen.Get<engine::Image>("AbilitySlotIcon" + suffix);
    slot->LevelText = screen.Get<engine::Text>("AbilitySlotLevel" + suffix);
    slot->Notification = screen.Get<engine::Image>("AbilitySlotBadge" + suffix);
    slot->LevelImage = screen.Get<engine::Image>("AbilitySlotLevelBgr" + suffix);
    // The charges hint exists only where the layout has its object, and its background is the
    // image on that same object.
    if (engine::GameObject* charges = screen.Object("AbilitySlotCharges" + suffix)) {
        slot->ChargesHintButton = charges->AddComponent<HintButton>();
        slot->ChargesHintButton->HintBackground = charges->GetComponent<engine::Image>();
        slot->ChargesHintButton->HintText = screen.Get<engine::Text>("AbilitySlotChargesText" + suffix);
    }
    // These pictures are decoration over the button, so taps have to pass through them. The
    // charges background is reached through a pointer that may be null, hence the conditional
    // inside the list.
    for (engine::Image* image : {slot->IconImage, slot->Notification, slot->LevelImage,
                                 slot->ChargesHintButton ? slot->ChargesHintButton->HintBackground : nullptr})
        if (image) image->raycastTarget = false;
    return slot;
}

// Builds the window in dependency order: canvas, window, detail, then the laid-out widgets, and
// last the detail's own initialization. Callbacks capture the raw window and detail pointers,
// which live on the same root object.
AbilityDetail* BuildDetail(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateObject("AbilityDetail");
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Well above the slots' canvas at 40, so the open window covers them.
    canvas->sortingOrder = 160;
    auto* window = root->AddComponent<MenuWindow>();
    window->Canvas = canvas;
    window->CloseOnBackKey = true;
    auto* detail = root->AddComponent<AbilityDetail>();
    detail->MenuWindow = window;
    const UiScreen screen = UiScreen::Build(scene, &root->transform(), "ability_detail");
    SlidingWindow::Dress(screen, *root, *window);
    window->CloseButton = screen.Get<engine::Button>("CloseButton");
    if (window->CloseButton) window->CloseButton->onClick.push_back([window] { window->Hide(); });
    // The detail has no show or hide hook of its own here; it fills and cleans up through the
    // window's callbacks. Showing or hiding the window by any route that raises them therefore
    // keeps the detail in step.
    window->RunBeforeShow.AddListener([detail] { detail->BeforeShow(); });
    window->RunAfterHide.AddListener([detail] { detail->AfterHide(); });
    detail->AbilityIcon = screen.Get<engine::Image>("AbilityIcon");
    detail->AbilityName = screen.Get<engine::Text>("AbilityName");
    detail->Description = screen.Get<engine::Text>("Description");
    detail->StatsDescription = screen.Get<engine::Text>("StatsDescription");
    detail->StatsValues = screen.Get<engine::Text>("StatsValues");
    detail->UpgradeButton = screen.Get<engine::Button>("UpgradeButton");
    detail->UpgradeButtonText = screen.Get<engine::Text>("UpgradeButtonText");
    detail->CurrencyImage = screen.Get<engine::Image>("CurrencyImage");
    detail->Highlighter = screen.Get<engine::Image>("Highlighter");
    for (engine::Image* image : {detail->CurrencyImage, detail->Highlighter})
        if (image) image->raycastTarget = false;
    // The layout decides how many artefact slots there are. Counting starts at 0 and stops at the
    // first missing number: with ArtefactSlot0, ArtefactSlot1 and ArtefactSlot3 laid out, two
    // slots are bound and the last is ignored.
    for (int i = 0; screen.objects().contains("ArtefactSlot" + std::to_string(i)); ++i) {
        const std::string name = "ArtefactSlot" + std::to_string(i);
        AbilityDetailSlot slot;
        slot.Button = screen.Get<engine::Button>(name);
        slot.Icon = screen.Get<engine::Image>(name + "Icon");
        if (slot.Icon) slot.Icon->raycastTarget = false;
        slot.LevelText = screen.Get<engine::Text>(name + "Level");
        // The slot is stored by value, so its fields must be filled before this point; later
        // changes to the local would not reach the list.
        detail->AllAbilitiesSlots.push_back(slot);
    }
    // The upgrade's burst: a short one, so the cover lifts as it ends.
    detail->AbilityUpgradePS = root->AddComponent<engine::ParticleEffect>();
    detail->AbilityUpgradePS->duration = 0.6f;
    // Fetched by name, so a listener elsewhere reaches the same channel by asking the registry for
    // this name.
    detail->AbilityUpgradedEvent = Channel<AbilityEvent>("AbilityUpgradedEvent");
    detail->AbilityDetailHiddenEvent = Channel<GameEvent>("AbilityDetailHiddenEvent");
    // Kept last so that it runs with the widgets, slots, effect and channels already in place.
    detail->Initialize();
    return detail;
}

}  // namespace

// Hands the three slots to the abilities manager, builds the detail window and ties the slots'
// visibility to the game state. Both the event manager and the abilities manager must be non-null,
// as they are used unchecked.
void BuildAbilityScreens(engine::Scene& scene, GameAssets& assets, EventManager* eventManager,
                         AbilitiesManager* abilities) {
    engine::GameObject* root = scene.CreateObject("AbilitySlotsCanvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 40;
    const UiScreen screen = UiScreen::Build(scene, &root->transform(), "ability_slots");
    abilities->AbilityPlayer1 = BindSlot(screen, "Hero1");
    abilities->AbilityPlayer2 = BindSlot(screen, "Hero2");
    abilities->AbilityAirship = BindSlot(screen, "Airship");
    BuildDetail(scene);
    // EntryFor picks the event manager's entry for a channel; the first AddListener makes a
    // listener on that entry and the second attaches the function to it.
    auto onState = [eventManager](GameStateEvent* channel, std::function<void(GAME_STATE)> listener) {
        EventManager::EntryFor(eventManager->GameStateEventsEntries, channel).AddListener().AddListener(std::move(listener));
    };
    // The slots follow two channels, shown with the main menu and hidden as a new game is set up.
    // The state value is ignored, because the channel alone says what to do.
    onState(assets.mainMenuShow, [abilities](GAME_STATE) { abilities->ShowMenuButtons(); });
    onState(assets.newGameInit, [abilities](GAME_STATE) { abilities->HideMenuButtons(); });
}
