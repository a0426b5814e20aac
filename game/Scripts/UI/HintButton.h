#pragma once
// A press-and-hold hint: pressing shows the tooltip with the localised text of its key at
// the button, releasing hides it.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class HintButton : public engine::Component {
public:
    engine::Component* EventTrigger = nullptr;  // press and release: ToolTipShow and ToolTipHide
    engine::Text* HintText = nullptr;
    engine::Image* HintBackground = nullptr;
    std::string HintTextKey;

    void ToolTipShow();
    void ToolTipHide();
    // An empty text hides the hint and its background.
    void SetHintText(const std::string& _text);
    void SetVisibility(bool _visibilityState, bool _eventTriggerState);
};
