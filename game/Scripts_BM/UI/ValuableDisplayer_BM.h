#pragma once
// A counter of one valuable's holding (a currency in the menu's header): its icon and the
// holding, refreshed when its channel reports the valuable received, and whenever asked.

#include "Scripts/SharedAssets/Events/IntEvent.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class IndexedItem;

class ValuableDisplayer_BM : public engine::Component {
public:
    IndexedItem* Valuable = nullptr;
    engine::Text* ValuableText = nullptr;
    engine::Image* IconImage = nullptr;
    IntEvent* RefreshingEvent = nullptr;  // optional
    IntResponseList RefreshingListener;

    void Start() override;
    void OnDestroy() override;
    // The holding now; the number given is not used.
    void RefreshValue(int);
};
