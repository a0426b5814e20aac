#pragma once
// The airship's intake: every entry cycles through its pictures in step, one picture every
// Interval seconds of in-game time (the first entry's count is the cycle length).

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

struct AirshipIntakeEntry {
    engine::SpriteRenderer* SpriteRenderer = nullptr;
    std::vector<const engine::Sprite*> IntakeSprites;
};

class AirshipIntake : public engine::Component {
public:
    std::vector<AirshipIntakeEntry> AirshipIntakeEntries;
    float Interval = 0.2f;
    float t = 0.0f;
    int spriteIndex = 0;

    void Initialize() { SetEnabled(true); }
    void StartIntakeEffects() { SetEnabled(true); }
    void StopIntakeEffects() { SetEnabled(false); }

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
};
