#pragma once
// The level-result titles: victory after a story location's last wave, the quest title in the
// other modes, the failure title when the party falls. The chosen title slides and fades in
// over the battlefield with its fireworks, stays for two seconds of game time (the pause
// holds it) and leaves again.

#include <vector>

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class Canvas;
class Image;
class ParticleEffect;
class RectTransform;
class Text;
}  // namespace engine

// One piece of a title: an image or a text. The base shows and hides it at once.
class LevelFinishItemEffect : public engine::Component {
public:
    engine::RectTransform* rt = nullptr;
    engine::Image* ItemImage = nullptr;
    engine::Text* ItemText = nullptr;

    void SetVisible(bool visible);

    virtual void Initialize();
    virtual void PrepareForShowing() {}
    virtual void Show();
    virtual void Hide() {}
    virtual void FinishHide();
};

// A piece that slides in from StartPos to its own place after a delay, and back out.
class LevelFinishItemEffectBanner : public LevelFinishItemEffect {
public:
    LevelFinishItemEffectBanner() { SetEnabled(false); }
    engine::Vec2 StartPos{0, 500};
    float DurationShowing = 0.3f;
    float DelayShowing = 0.3f;
    float DelayHiding = 0;
    engine::Vec2 origPos, startPos, targetPos;
    float t = 0;
    bool showing = false;

    void Initialize() override;
    void Show() override { Go(true); }
    void Hide() override { Go(false); }
    void Go(bool _showing);
    void Finish();
    void Update() override;

private:
    float delayLeft_ = 0;
    bool started_ = false;
};

// A slide-in text piece; it moves as the banner does.
class LevelFinishItemEffectText : public LevelFinishItemEffectBanner {};

// One title: its pieces, shown in a fixed order, and its fireworks.
class LevelFinishEffectEntry : public engine::Component {
public:
    engine::RectTransform* Root = nullptr;
    engine::AudioClip* ShowSound = nullptr;
    std::vector<LevelFinishItemEffect*> TitleStars;
    LevelFinishItemEffect* TitleTextImage = nullptr;
    LevelFinishItemEffect* TitleBannerImage = nullptr;
    std::vector<LevelFinishItemEffect*> TitleShield, TitleWingsLeft, TitleWingsRight, Swords;
    std::vector<engine::ParticleEffect*> Particles;  // the fireworks, in firing order
    engine::AudioClip* ParticlesSound = nullptr;
    float HideDelay = 0.3f;
    GeneralCallback callback;

    void Initialize();
    void PrepareForShowing();
    void Show();
    void Hide(GeneralCallback _callback);
    // The pieces in their order: stars, text, banner, shields, left wings, right wings, swords.
    std::vector<LevelFinishItemEffect*> Pieces() const;

private:
    engine::Routine Fireworks();
    engine::Routine HideAfterDelay();
};

class LevelVictoryEffects : public engine::Component {
public:
    LevelVictoryEffects() { SetEnabled(false); }
    engine::Canvas* Canvas = nullptr;
    engine::RectTransform* RootRT = nullptr;
    std::vector<engine::ParticleEffect*> Particles;  // played for a victory
    LevelFinishEffectEntry* VictoryEffect = nullptr;
    LevelFinishEffectEntry* QuestEffect = nullptr;
    LevelFinishEffectEntry* FailEffect = nullptr;
    float ShownPosY = -150;
    float ShowDuration = 2;
    engine::Vec2 rtOrigPos;
    LevelFinishEffectEntry* actualEffect = nullptr;
    float t = 0;

    virtual void Initialize();
    // `victory` false: the failure title; true: the quest or the victory title by game mode.
    virtual void Show(bool victory);
    void HideFinished();
    void Update() override;
};
