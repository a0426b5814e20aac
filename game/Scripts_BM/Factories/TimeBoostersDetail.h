#pragma once
// The chrono crystals' confirmation window: a crystal's tap opens it, sliding out of that
// crystal, with what one crystal would do for the factory on screen, and only its yes button
// spends the crystal. A factory that produces nothing gets the "inactive" text and no yes.

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class Button;
class Text;
}  // namespace engine
class FactoryTimeBooster;
class FactoryTimeBoosters;
class MenuWindow;

class TimeBoostersDetail : public engine::Component {
public:
    ::MenuWindow* MenuWindow = nullptr;
    engine::Text* DescriptionText = nullptr;
    engine::Button* YesButton = nullptr;
    engine::AudioClip* UseBoosterSound = nullptr;

    void Initialize(FactoryTimeBoosters* owner) { factoryTimeBoosters = owner; }
    // Fills the text for the actual factory and shows the window at once, opening from the
    // tapped crystal when there is one.
    void ShowDetail(FactoryTimeBooster* booster);
    void HideDetail();
    // The yes button: the sound, one crystal on the actual factory, the owner's layout, hide.
    void UseSpeedBooster();
    bool IsShown() const;
    // The crystal that opened the window last.
    FactoryTimeBooster* TimeBooster() const { return timeBooster; }

private:
    FactoryTimeBooster* timeBooster = nullptr;
    FactoryTimeBoosters* factoryTimeBoosters = nullptr;
};
