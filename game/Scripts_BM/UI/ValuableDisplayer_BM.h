#pragma once
// A counter of one valuable's holding (a currency in the menu's header): its icon and the
// holding, refreshed when its channel reports the valuable received, and whenever asked. Each
// refresh pulses the counter and hops the icon.

#include "Scripts/SharedAssets/Events/IntEvent.h"
#include "engine/core/Component.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine
class IndexedItem;
class SlotEffectScale;

class ValuableDisplayer_BM : public engine::Component {
public:
    IndexedItem* Valuable = nullptr;
    engine::Text* ValuableText = nullptr;
    engine::Image* IconImage = nullptr;
    SlotEffectScale* RefreshEffect = nullptr;        // optional: the counter's pulse
    engine::Animator* RefreshIconAnimation = nullptr;  // optional: plays kIconClip on the icon
    static constexpr const char* kIconClip = "ValuableIconRefresh";
    IntEvent* RefreshingEvent = nullptr;  // optional
    IntResponseList RefreshingListener;

    void Start() override;
    void OnDestroy() override;
    // The holding now; the number given is not used.
    void RefreshValue(int);
};
