#pragma once
// One hero's row of the loot window: the hero's picture (or a fallen hero's sprite), the
// experience the level earned them, and the hits they dealt and the enemies they defeated.

#include "engine/core/Component.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine
class Character_BM;

class HeroLevelFinishStatistics : public engine::Component {
public:
    engine::Image* HeroIcon = nullptr;
    const engine::Sprite* HeroSpriteDead = nullptr;  // shown for a hero who is down
    engine::Text* ExpText = nullptr;
    engine::Text* HitsText = nullptr;      // optional
    engine::Text* DefeatedText = nullptr;  // optional

    // Without a hero the row is hidden. Otherwise the hero's icon, or the fallen sprite when
    // the hero is inactive or dying, fitted into a square of 135, and the short experience
    // label followed by " +" and the experience.
    void Refresh(Character_BM* _hero, int _experience);
    // The hero's hits dealt and enemies defeated in the level; hidden without a hero.
    void RefreshTallies(Character_BM* _hero, int _hits, int _defeated);
};
