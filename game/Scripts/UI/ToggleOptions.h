#pragma once
// A radio group: one option of the group is current and shows its image. Tapping an option
// makes it current and tells the group's listeners, also when it was current already.

#include <vector>

#include "Scripts/SharedAssets/Events/ResponseList.h"
#include "engine/core/Component.h"

namespace engine { class Image; }
class ToggleOptions;

class ToggleOption : public engine::Component {
public:
    engine::Image* ToggleImage = nullptr;  // shown while the option is current
    int Index = 1;
    ToggleOptions* toggleOptions = nullptr;

    void Initialize(ToggleOptions* _toggleOptions, bool _state);
    void SetState(bool _on);
    // The option's tap.
    void OptionSelected();
};

class ToggleOptions : public engine::Component {
public:
    using ToggleOptionEvent = ResponseList<ToggleOption*>;

    std::vector<ToggleOption*> ToggleOptionArray;
    ToggleOptionEvent OptionSelectedEvent;
    ToggleOption* actualOption = nullptr;

    // The option of `_index` becomes current; every other shows no image.
    void Initialize(int _index);
    void OptionSelected(ToggleOption* _toggleOption);
};
