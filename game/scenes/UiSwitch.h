#pragma once
// A sliding on/off switch bound to a screen's elements.

#include <string>

class ToggleButton;
class UiScreen;

namespace UiSwitch {

// The track `name` (a button, tinted by its state), its knob `parts` + "Knob" sliding
// between off (left) and on (right), and the texts `parts` + "OnText" / "OffText".
ToggleButton* Bind(const UiScreen& screen, const std::string& name, const std::string& parts);

}  // namespace UiSwitch
