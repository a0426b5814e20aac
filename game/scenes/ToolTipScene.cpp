#include "scenes/ToolTipScene.h"

#include <string>

#include "Scripts/Managers/EventManager.h"
#include "Scripts/Managers/GameInitializer.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/Tools/ToolTipEventListener.h"
#include "Scripts/UI/PressTrigger.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts_BM/UI/ToolTip_BM.h"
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
    if (engine::GameObject* bubble = screen.Object("ToolTipBubble")) tooltip->Root = &bubble->transform();
    tooltip->PointerRoot = screen.Get<engine::RectTransform>("ToolTipPointer");
    tooltip->BgrRT = screen.Get<engine::RectTransform>("ToolTipBackground");
    tooltip->ItemNameText = screen.Get<engine::Text>("ToolTipName");
    tooltip->ItemDescText = screen.Get<engine::Text>("ToolTipDesc");
    tooltip->SingleLargeText = screen.Get<engine::Text>("ToolTipLarge");
    tooltip->RequiredsRoot = screen.Get<engine::RectTransform>("ToolTipRequireds");
    tooltip->ScaleCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tooltip->PosOffsetY = 0.2f;  // the bubble's pointer just over a slot's top edge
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
    if (eventManager && assets.events && assets.events->ToolTipHideEvent)
        EventManager::EntryFor(eventManager->GameEventsEntries, assets.events->ToolTipHideEvent)
            .AddListener()
            .AddListener([tooltip] { tooltip->Hide(); });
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
    if (!button) button = object.AddComponent<engine::Button>();
    auto* trigger = object.AddComponent<PressTrigger>();
    trigger->Button = button;
    trigger->OnPress = [](PressTrigger& t) {
        if (auto* s = t.gameObject().GetComponent<ScrollViewSlot>()) s->ToolTipShow();
    };
    trigger->OnRelease = [](PressTrigger& t) {
        if (auto* s = t.gameObject().GetComponent<ScrollViewSlot>()) s->ToolTipHide();
    };
    slot.EventTrigger = trigger;
    slot.ShowToolTip = true;
}
