#pragma once
// One offer of the shop's free-gold tab, paid for by watching a rewarded advert: its name,
// the quantity it gives, a mark once it has been taken, its advert button and an optional
// effect. An offer whose reward index is 0 is not used and waits far off screen. The gold
// offer can be taken once per renewal of the shop's offers.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class ParticleEffect;
class RectTransform;
class Text;
}  // namespace engine
class AdShowHandler;

class ShopOffer_AdReward : public engine::Component {
public:
    engine::RectTransform* rt = nullptr;
    ::AdShowHandler* AdShowHandler = nullptr;
    engine::Text* NameText = nullptr;
    engine::Text* QuantityText = nullptr;
    engine::Image* ShownImage = nullptr;         // marks the offer as taken
    engine::ParticleEffect* EfectPS = nullptr;   // optional
    int AdRewardIndex = 0;                       // 0: not used
    engine::Vec2 offPosition{10000, 10000};      // where an unused offer waits

    // Lays the offer out at `pos`; false when it is not used.
    bool Refresh(engine::Vec2 pos);
    void SetVisibility(engine::Vec2 pos, bool _state, bool _buttonState, float _delay);
    int RewardedValue() const;

    // Its advert button's outcomes.
    void BeforeStartingAdEvent() {}
    void AdSuccessfullyShown();
    void AdFailedToShow();
    void ShopHidden();
};
