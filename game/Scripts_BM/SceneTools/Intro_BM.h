#pragma once
// The story told before the very first start: the hero walks onto the moor while the story
// lines fade in and out, speaks a short bubble, lightning strikes five times, and the hero
// leaves to the left. The skip button and the story's end both finish the intro.

#include <string>
#include <vector>

#include "Scripts/SceneTools/Intro.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class Camera;
class GameObject;
class ParticleEffect;
class RectTransform;
class Text;
}  // namespace engine
class Character_BM;
class CharacterDefinition;
class CharactersStatsGroups;
class CustomTime;
class LocalisationInit;
class MenuFadeScale;
class ObjectFader;

class Intro_BM : public Intro {
public:
    CustomTime* InGameTime = nullptr;
    ::LocalisationInit* LocalisationInit = nullptr;  // the intro comes before the main scene loads them
    engine::Camera* Camera = nullptr;

    engine::Text* MainText = nullptr;
    ObjectFader* MainTextFader = nullptr;
    float StartingDelay = 3.5f;

    engine::RectTransform* DialogRoot = nullptr;
    MenuFadeScale* DialogPart1 = nullptr;
    MenuFadeScale* DialogPart2 = nullptr;
    MenuFadeScale* DialogPart3 = nullptr;
    engine::Text* DialogText = nullptr;

    engine::GameObject* SkipButton = nullptr;
    Fader* WhiteFader = nullptr;

    Character_BM* Character = nullptr;
    CharacterDefinition* CharacterDef = nullptr;
    CharactersStatsGroups* CharacterStatGroup = nullptr;
    float TalvikDestPos = -3.9f;

    std::vector<engine::ParticleEffect*> Lightnings;
    engine::AudioClip* LightningAudioClip = nullptr;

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

private:
    engine::Routine Story();
    engine::Routine StoryText();
    engine::Routine BubbleShow();
    engine::Routine BubbleHide();
    void ShowText(const std::string& key);
    void HideText();
    void Flash(std::size_t lightning);

    std::string shownText_;
    bool dialogShown_ = false;
    int lightningsStruck_ = 0;
    int soundsPlayed_ = 0;
};
