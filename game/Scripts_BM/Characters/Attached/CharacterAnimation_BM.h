#pragma once
// A unit's animation driver: which clip the unit's state plays, its clip lengths and the
// player's speed.
// Seam: no body and no clips yet, only the clip names and lengths the actions read and the
// speed a pause freezes; the body and its animation come later.

#include <string>

#include "Scripts/Characters/CharacterScripts/AbstractCharacterScript.h"
#include "Scripts_BM/Variables/CHARACTER_STATE_BM.h"

class CharacterAnimation_BM : public AbstractCharacterScript {
public:
    float actualAnimationSpeed = 1.0f;   // the player's speed (0 while paused)
    float AnimLengthAttackMelee = 1.0f;  // seconds at speed 1
    float actualAnimLength = 1.0f;       // the length of the clip the state plays
    std::string ActualClip;

    void Initialize(CharacterControl* character) override;
    void PlayState(CHARACTER_STATE_BM state);
    void SetSpeed(float speed);
    // Freezes the player, remembering its speed; a second freeze keeps the first speed.
    void Pause();
    void Unpause();
    bool PausedAnimation() const { return paused_; }

private:
    bool paused_ = false;
    float speedBeforePause_ = 1.0f;
};
