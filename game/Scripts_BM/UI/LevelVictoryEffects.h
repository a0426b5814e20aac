#pragma once
// The level-result titles: victory after a story location's last wave, the quest title in the
// other modes, the failure title when the party falls. The chosen title slides and fades in
// over the battlefield with its fireworks, stays for two seconds of game time (the pause
// holds it) and leaves again.

#include <vector>

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/anim/AnimationCurve.h"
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
class Transform;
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
    virtual void Go(bool _showing);
    void Finish();
    void Update() override;

protected:
    // What a piece does at the end of its slide; the banner stands at its target after a
    // show and goes home hidden after a hide.
    virtual void Finished();
    float delayLeft_ = 0;
    bool started_ = false;
};

// A slide-in text piece; it moves as the banner does, and its shine runs while it stands.
class LevelFinishItemEffectText : public LevelFinishItemEffectBanner {
public:
    engine::GameObject* ReflectEffect = nullptr;  // the moving shine over the text
    void Initialize() override;

protected:
    void Finished() override;
};

// A sword: it waits hidden at StartPos through its delay, then slides to its place and rings.
// After a hide it stays hidden at StartPos.
class LevelFinishItemEffectSword : public LevelFinishItemEffectBanner {
public:
    engine::AudioClip* SoundOnFinish = nullptr;
    void PrepareForShowing() override;
    void Go(bool _showing) override;

protected:
    void Finished() override;
};

// The stars: shown with the title, and gone with its canvas.
class LevelFinishItemEffectStars : public LevelFinishItemEffect {};

// A shield: it grows or shrinks from StartScale to its own scale while fading, with no delay;
// its second image (ShieldFgr) shows over it meanwhile.
class LevelFinishItemEffectShield : public LevelFinishItemEffect {
public:
    LevelFinishItemEffectShield() { SetEnabled(false); }
    engine::Image* ShieldFgr = nullptr;
    engine::Vec3 StartScale{1, 1, 1};
    float StartAlpha = 0.1f;
    float DurationShowing = 0.3f;
    engine::Vec3 origScale{1, 1, 1}, startScale{1, 1, 1}, targetScale{1, 1, 1};
    float startAlpha = 0, targetAlpha = 1;
    engine::Color ColorBgr, ColorFgr;
    float t = 0;
    bool showing = false;

    void Initialize() override;
    void Show() override;
    void Hide() override { Go(false); }
    void SetParameters(engine::Vec3 scale, float alpha);
    void Go(bool _showing);
    void Finish();
    void Update() override;
};

// A wing: it slides in from StartPosOffset while growing and fading in, then swings by
// RotationCurve every DurationRotation seconds until it is hidden.
class LevelFinishItemEffectWings : public LevelFinishItemEffect {
public:
    LevelFinishItemEffectWings() { SetEnabled(false); }
    engine::Vec2 StartPosOffset{-20, 5};
    engine::Vec3 StartScale{1, 1, 1};
    engine::AnimationCurve RotationCurve = engine::AnimationCurve::Constant(0);
    float RotationCoef = 0.5f;
    float DurationShowing = 0.3f;
    float DurationHiding = 0.2f;
    float DurationRotation = 1.3f;
    float DelayShowing = 0.3f;
    float DelayHiding = 0;
    engine::Color color;
    engine::Vec2 origPos, startPos, targetPos;
    engine::Vec3 origScale{1, 1, 1}, startScale{1, 1, 1}, targetScale{1, 1, 1};
    float startAlpha = 0, targetAlpha = 1;
    int phase = 1;  // 1 the slide, 2 the swing
    float t = 0;
    bool showing = false;

    void Initialize() override;
    void Show() override;
    void Hide() override;
    void SetParametersPhase1(engine::Vec2 pos, engine::Vec3 scale, float alpha);
    void SetParametersPhase2(float rotation);
    void Go(bool _showing);
    void Finish();
    void Update() override;

private:
    float delayLeft_ = 0;
    bool started_ = false;
};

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
    // When set, each firework goes off at its own offset from this transform (the camera), so
    // the fireworks stay on screen wherever the party has got to.
    engine::Transform* ParticlesAnchor = nullptr;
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
    std::vector<engine::Vec3> particleOffsets_;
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
