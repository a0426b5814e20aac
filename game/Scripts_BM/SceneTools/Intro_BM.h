#pragma once
// The story told before the very first start: the hero walks onto the moor while the story
// lines fade in and out, throws fireballs that end a band of enemies, speaks a short bubble,
// lightning strikes five sleeping plastic objects that wake as living plastic creatures, the
// hero fires once more, and hero and creatures leave to the left. The skip button and the
// story's end both finish the intro.

#include <string>
#include <vector>

#include "Scripts/SceneTools/Intro.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class AudioClip;
class Camera;
class GameObject;
class ParticleEffect;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class BackgroundLayer_BM;
class DroppedObjectsPool;
class LightningFlash_BM;
class Location_BM;
class ObjectShake;
class ProjectileController;
class Target_BM;
class Character_BM;
class CharacterDefinition;
class CharactersStatsGroups;
class Config_collections;
class Config_events;
class CustomTime;
class LocalisationInit;
class MenuFadeScale;
class ObjectFader;
class Striker;
class Target;

class Intro_BM : public Intro {
public:
    CustomTime* InGameTime = nullptr;
    // Handed to the globals at start: the intro has no game initialiser of its own.
    ::Config_events* Config_events = nullptr;
    ::Config_collections* Config_collections = nullptr;
    ::LocalisationInit* LocalisationInit = nullptr;  // the intro comes before the main scene loads them
    engine::Camera* Camera = nullptr;

    engine::Text* MainText = nullptr;
    engine::Color MainTextOutline{0, 0, 0, 1};  // the story text's outline colour
    ObjectFader* MainTextFader = nullptr;
    float StartingDelay = 3.5f;

    engine::RectTransform* DialogRoot = nullptr;
    MenuFadeScale* DialogPart1 = nullptr;
    MenuFadeScale* DialogPart2 = nullptr;
    MenuFadeScale* DialogPart3 = nullptr;
    engine::Text* DialogText = nullptr;

    engine::GameObject* SkipButton = nullptr;
    ::ObjectShake* CameraShake = nullptr;
    Fader* WhiteFader = nullptr;

    BackgroundLayer_BM* BackgroundLayerClouds = nullptr;
    Location_BM* IntroLocation = nullptr;

    Character_BM* Character = nullptr;
    CharacterDefinition* CharacterDef = nullptr;
    CharactersStatsGroups* CharacterStatGroup = nullptr;
    float TalvikDestPos = -3.9f;
    engine::GameObject* PlayerRoot = nullptr;

    ProjectileController* Fireball1 = nullptr;
    ProjectileController* Fireball2 = nullptr;
    ProjectileController* Fireball3 = nullptr;

    // The sleeping plastics (each an animator on the lying object) and, one per sleeping one,
    // the living plastic it becomes.
    engine::GameObject* PlasticsGO = nullptr;
    engine::GameObject* PlasticsAnimatedGO = nullptr;
    std::vector<engine::Animator*> PlasticsAnimators;
    std::vector<Character_BM*> PlasticsAlive;
    std::vector<CharacterDefinition*> PlasticsAliveDef;
    Target_BM* AnimatedPlasticTarget = nullptr;  // what the last fireball hits

    std::vector<engine::ParticleEffect*> Lightnings;
    LightningFlash_BM* LightningFlash = nullptr;
    engine::AudioClip* LightningAudioClip = nullptr;

    engine::GameObject* EnemiesGO = nullptr;
    std::vector<Character_BM*> Enemies;
    std::vector<CharacterDefinition*> EnemiesDef;

    // The bones of the enemies the fireballs end.
    engine::Transform* DroppedTreasuresRoot = nullptr;
    DroppedObjectsPool* DroppedTreasuresPool = nullptr;

    // Sorting bases of the living plastics, by index.
    static constexpr int PlasticSortingBases[5] = {4, 1, 5, 3, 2};

    // Bound to the intro's playback hook: prepares the scene and starts the story.
    void IntroPlayback();
    // The story line's key being shown (empty between lines).
    const std::string& ShownText() const { return shownText_; }
    bool DialogShown() const { return dialogShown_; }
    int LightningsStruck() const { return lightningsStruck_; }
    // The scene's sound button: music and sounds both on at 50 when the music is off, else both
    // off; the music-blocked icon follows the music; both volumes are saved and flushed at once.
    void ToggleSounds();
    // Once on the sounds source, only while the stored sounds volume is above 0.
    void PlaySound(engine::AudioClip* clip);
    int SoundsPlayed() const { return soundsPlayed_; }

    // The hit listeners: the first two fireballs' enemies, the third fireball's band (every
    // enemy from the third on, under one white flash) and the woken plastics.
    void Enemy1Hit(Striker* striker, Target* target, float damage);
    void Enemy2Hit(Striker* striker, Target* target, float damage);
    void Enemy3Hit(Striker* striker, Target* target, float damage);
    void AnimatedPlasticHit(Striker* striker, Target* target, float damage);
    // Camera shake; the enemy stops and hides and its bones drop where it stood.
    void EnemyHit(std::size_t k);
    // The sleeping plastic stands up and plays its waking clip; the lightning sounds.
    void WakePlastic(std::size_t index, const std::string& animationName);
    void PlayerFinishedMove1() {}
    void SetMainText(const std::string& textKey, engine::Color outlineColour, engine::Color textColour);

    int EnemiesHit() const { return enemiesHit_; }
    int BonesDropped() const { return bonesDropped_; }
    int FireballsFired() const { return fireballsFired_; }
    int PlasticsWoken() const { return plasticsWoken_; }
    int PlasticsAlivened() const { return plasticsAlivened_; }
    int ShakesAndFlashes() const { return whiteFlashes_; }

private:
    engine::Routine Story();
    engine::Routine StoryText();
    engine::Routine BubbleShow();
    engine::Routine BubbleHide();
    void ShowText(const std::string& key);
    void HideText();
    void Flash(std::size_t lightning);
    void Swing();  // the hero's first attack clip; the story waits 0.1 s of real time after it
    void Fire(ProjectileController* fireball, engine::Vec3 target, float damagePoints);
    engine::Vec3 EnemyTarget(std::size_t k) const;
    void WhiteFlash();
    void ShowBody(Character_BM* unit, bool show);

    std::string shownText_;
    bool dialogShown_ = false;
    int lightningsStruck_ = 0;
    int soundsPlayed_ = 0;
    int enemiesHit_ = 0;
    int bonesDropped_ = 0;
    int fireballsFired_ = 0;
    int plasticsWoken_ = 0;
    int plasticsAlivened_ = 0;
    int whiteFlashes_ = 0;
};
