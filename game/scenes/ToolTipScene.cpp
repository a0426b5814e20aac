/*
 * Builds the tooltip bubble on its own canvas and joins it to whatever opens it. A show event
 * carries a screen position, a text and an optional item to the tooltip's Show, and a hide event
 * leads to its Hide. Slots and stat titles get a press trigger: a slot answers through its own
 * ToolTipShow and ToolTipHide, while a stat title raises the two events itself, found through the
 * global config. BuildToolTip also binds the inventory slot, so that slot must be in the scene
 * before it runs, and BindToolTips covers the factory and hero windows later.
 */
#include "scenes/ToolTipScene.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "Scripts/Managers/EventManager.h"
#include "Scripts/Managers/GameInitializer.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/Tools/ToolTipEventListener.h"
#include "Scripts/SharedAssets/Events/ToolTipEvent.h"
#include "Scripts/UI/PressTrigger.h"
#include "Scripts/UI/ScreenPoint.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/UI/HeroWindow/StatDisplays_BM.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts_BM/UI/ToolTip_BM.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/UiScreen.h"

namespace {
// Over every window and the tutorial, under the toasts.
constexpr int ToolTipSortingOrder = 1400;
}  // namespace

ToolTip_BM* BuildToolTip(engine::Scene& scene, GameAssets& assets, EventManager* eventManager, GameInitializer* initializer) {
    engine::GameObject* root = scene.CreateObject("ToolTip");
    engine::GameObject* canvasObject = scene.CreateObject("ToolTipCanvas", &root->transform());
    auto* tooltip = canvasObject->AddComponent<ToolTip_BM>();
    tooltip->Canvas = canvasObject->AddComponent<engine::Canvas>();
    tooltip->Canvas->sortingOrder = ToolTipSortingOrder;
    const UiScreen screen = UiScreen::Build(scene, &canvasObject->transform(), "tooltip");
    tooltip->RootToMove = screen.Get<engine::RectTransform>("ToolTipRoot");
    // Root needs the bubble's transform, not a component, so the object is looked up and tested
    // first; a layout without the bubble leaves Root as it was.
    if (engine::GameObject* bubble = screen.Object("ToolTipBubble")) tooltip->Root = &bubble->transform();
    tooltip->PointerRoot = screen.Get<engine::RectTransform>("ToolTipPointer");
    tooltip->BgrRT = screen.Get<engine::RectTransform>("ToolTipBackground");
    tooltip->ItemNameText = screen.Get<engine::Text>("ToolTipName");
    tooltip->ItemDescText = screen.Get<engine::Text>("ToolTipDesc");
    tooltip->SingleLargeText = screen.Get<engine::Text>("ToolTipLarge");
    tooltip->RequiredsRoot = screen.Get<engine::RectTransform>("ToolTipRequireds");
    tooltip->ScaleCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tooltip->PosOffsetY = 0.2f;  // the bubble's pointer just over a slot's top edge
    // The layout numbers its requirement icons from 1, so the first pass looks for
    // ToolTipRequired1, ToolTipRequired1Image and ToolTipRequired1Text. A missing number is
    // skipped without ending the loop, so the list holds no null entries but its positions may
    // then differ from the numbers in the names.
    for (int i = 1; i <= 4; ++i) {
        const std::string name = "ToolTipRequired" + std::to_string(i);
        engine::GameObject* object = screen.Object(name);
        if (!object) continue;
        auto* icon = object->AddComponent<ToolTipRequiredItem_BM>();
        icon->ItemImage = screen.Get<engine::Image>(name + "Image");
        icon->ItemText = screen.Get<engine::Text>(name + "Text");
        tooltip->ToolTipRequireds.push_back(icon);
    }

    // The channels: the listener stays on the always-active root, the bubble comes and goes.
    if (assets.events && assets.events->ToolTipShowEvent) {
        auto* listener = root->AddComponent<ToolTipEventListener>();
        listener->ToolTipEvent = assets.events->ToolTipShowEvent;
        listener->Response.AddListener(
            [tooltip](engine::Vec3 pos, const std::string& text, IndexedItem* item) { tooltip->Show(pos, text, item); });
    }
    // Hiding goes through the event manager's entry for the channel rather than a listener
    // component, so without an event manager the bubble can still be shown by event but is not
    // hidden by one.
    if (eventManager && assets.events && assets.events->ToolTipHideEvent)
        EventManager::EntryFor(eventManager->GameEventsEntries, assets.events->ToolTipHideEvent)
            .AddListener()
            .AddListener([tooltip] { tooltip->Hide(); });
    // Initialize is queued for the initializer to run and is not called here, so a null
    // initializer leaves the tooltip wired but not initialized by this function.
    if (initializer) initializer->Initializers.push_back([tooltip] { tooltip->Initialize(); });

    // The lists whose slots explain their items.
    for (const char* slotTemplate : {"InventorySlot"})
        if (engine::GameObject* object = scene.Find(slotTemplate))
            if (auto* slot = object->GetComponent<ScrollViewSlot>()) AddSlotToolTip(*slot);
    return tooltip;
}

void AddSlotToolTip(ScrollViewSlot& slot) {
    engine::GameObject& object = slot.gameObject();
    engine::Button* button = object.GetComponent<engine::Button>();
    // A button already on the slot is reused, so its existing click handlers stay in place. The
    // trigger below is added without such a check, so call this once per slot.
    if (!button) button = object.AddComponent<engine::Button>();
    auto* trigger = object.AddComponent<PressTrigger>();
    trigger->Button = button;
    // The handlers find the slot from the trigger they are given instead of capturing the slot
    // passed in. A clone that carries these handlers thus opens its own item's tooltip; a captured
    // pointer would lead every clone back to the template.
    trigger->OnPress = [](PressTrigger& t) {
        if (auto* s = t.gameObject().GetComponent<ScrollViewSlot>()) s->ToolTipShow();
    };
    trigger->OnRelease = [](PressTrigger& t) {
        if (auto* s = t.gameObject().GetComponent<ScrollViewSlot>()) s->ToolTipHide();
    };
    slot.EventTrigger = trigger;
    slot.ShowToolTip = true;
}

namespace {

// The tooltip over a hero stat: its coloured name and description, just above the row.
void RaiseStatToolTip(const engine::Transform& row, STATS_TYPE type) {
    const Config_events* events = Globals::Config_events;
    if (!events || !events->ToolTipShowEvent) return;
    engine::Vec3 at = UiScreenPoint(row);
    // The offset is given in world units and turned into pixels: at 100 pixels per unit, a row at
    // y 500 raises the event with y 440.
    at.y -= 0.6f * UiPixelsPerUnit();  // the bubble adds it back above the origin
    at.z = 0;
    // The item is null because a stat has none; the text alone fills the bubble.
    events->ToolTipShowEvent->Raise(at, PlayerMenuStat_BM::ToolTipText(type), nullptr);
}

void AddStatToolTip(engine::Scene& scene, engine::GameObject& title, STATS_TYPE type) {
    // The title gets a clear button stretched over its whole area by anchors from 0 to 1, so the
    // press area follows the title's size without changing how it looks.
    const UiScreen spot = UiScreen::Build(
        scene, &title.transform(),
        nlohmann::json::parse(R"({"elements":[{"name":"StatToolTipSpot","anchorMin":[0,0],"anchorMax":[1,1],
                                  "color":"clear","button":true}]})"),
        UiLook::Game());
    auto* button = spot.Get<engine::Button>("StatToolTipSpot");
    if (!button) return;
    auto* trigger = button->gameObject().AddComponent<PressTrigger>();
    trigger->Button = button;
    // The row is captured as a pointer and its position is read at each press, so the bubble
    // appears where the title is at that moment, not where it was at build time.
    trigger->OnPress = [type, row = &title.transform()](PressTrigger&) { RaiseStatToolTip(*row, type); };
    trigger->OnRelease = [](PressTrigger&) {
        const Config_events* events = Globals::Config_events;
        if (events && events->ToolTipHideEvent) events->ToolTipHideEvent->Raise();
    };
}

// Searches depth first and returns the first match in child order, or null when there is none. The
// root's own name is not tested. Starting from one window keeps an object of the same name
// elsewhere in the scene from being picked.
engine::GameObject* Under(engine::Transform& root, const std::string& name) {
    for (engine::Transform* child : root.children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (engine::GameObject* found = Under(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// Windows, slots or titles that are not found are passed over silently, so a renamed object loses
// its tooltip without an error. A second call would add further triggers to the same objects.
void BindToolTips(engine::Scene& scene) {
    if (engine::GameObject* factory = scene.Find("FactoryScreen"))
        for (const char* slotTemplate : {"PlasticSlot", "ProductSlot", "QueueSlot"})
            if (engine::GameObject* object = Under(factory->transform(), slotTemplate))
                if (auto* slot = object->GetComponent<ScrollViewSlot>()) AddSlotToolTip(*slot);
    if (engine::GameObject* window = scene.Find("HeroWindow"))
        for (auto [name, type] : {std::pair{"ConTitle", STATS_TYPE::CONSTITUTION}, std::pair{"StrTitle", STATS_TYPE::STRENGTH}})
            if (engine::GameObject* title = Under(window->transform(), name)) AddStatToolTip(scene, *title, type);
}
