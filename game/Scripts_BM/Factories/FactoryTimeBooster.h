#pragma once
// One chrono crystal on the factory screen: its picture and its button. The crystals' row
// places and shows as many as are held; a tap asks for the confirmation window through the
// show-time-booster channel, with the crystal that was tapped.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class Factory_BM;

class FactoryTimeBooster : public engine::Component {
public:
    engine::Image* BoosterImage = nullptr;
    engine::Button* BoosterButton = nullptr;

    // Minutes one crystal takes off the factory's finish time: the shift plus its chrono bonus.
    static int TimeShiftInMinutes(const Factory_BM* factory);
    // Placed at that anchored position, shown and tappable.
    void Show(engine::Vec2 position);
    // Hidden and not tappable.
    void Hide();
    // The button's tap: raises the show-time-booster channel with this crystal.
    void ShowDetail();
    bool Shown() const { return shown; }

private:
    bool shown = false;
};
