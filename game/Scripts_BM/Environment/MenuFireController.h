#pragma once
// The camp fire of the main menu: the fire wood and a fire effect made from a template. It
// is made hidden and burns only while the main menu shows.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
class Sprite;
class GameObject;
class Transform;
class ParticleEffect;
}  // namespace engine

class MenuFireController : public engine::Component {
public:
    engine::SpriteRenderer* CampFireImage = nullptr;
    const engine::Sprite* WoodSprites = nullptr;
    std::vector<engine::GameObject*> FirePS;  // fire templates; the first is used
    engine::Transform* FireRoot = nullptr;    // where the fire is made
    engine::ParticleEffect* ActualFirePS = nullptr;

    // Lays the wood, makes the fire from the first template under FireRoot, then hides.
    void Initialize();
    // Activates the object, shows the wood and lights the fire.
    void Show();
    // Hides the wood, puts the fire out and deactivates the object.
    void Hide();
};
