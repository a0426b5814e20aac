#pragma once
// The closing cut-scene after the story's last location: the heroes stand in the equipment
// the store remembers, speak two short conversations in a bubble, three crystals light up
// and fly to their places while the smoke gives way to rays, and the screen covers before
// the game starts again from its first scene. It reads the store directly and writes nothing.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class Camera;
class GameObject;
class ParticleEffect;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class BackgroundLayer_BM;
class Character_BM;
class Location_BM;
class CharacterDefsCollection;
class CharactersStatsGroups;
class CustomTime;
class Fader;
class IndexedItemCollection;
class LocalisationInit;
class MenuFadeScale;
class ObjectFader;
class TransformMoveCurved;

class Outro_BM : public engine::Component {
public:
    static constexpr int StartSceneIndex = 0;

    Fader* AllScreenFader = nullptr;
    float FaderDuration = 0.5f;
    CustomTime* InGameTime = nullptr;             // only when the scene runs on its own
    ::LocalisationInit* LocalisationInit = nullptr;  // likewise
    engine::Camera* Camera = nullptr;  // places the bubble over its speaker
    engine::GameObject* SkipButton = nullptr;
    engine::AudioSource* MusicAudioSource = nullptr;
    engine::AudioSource* SoundsAudioSource = nullptr;

    IndexedItemCollection* WeaponsCollectionPlayers = nullptr;
    IndexedItemCollection* ArmorsCollectionPlayers = nullptr;
    IndexedItemCollection* HelmetsCollectionPlayers = nullptr;
    IndexedItemCollection* ShieldsCollectionPlayers = nullptr;
    IndexedItemCollection* ArrowsCollectionPlayers = nullptr;

    // The speech bubble: its anchor stands at the speaker in the world, the body is placed at
    // the anchor's point on the screen and mirrored by side; its text is mirrored back.
    engine::Transform* DialogMain = nullptr;
    engine::RectTransform* DialogRoot = nullptr;
    MenuFadeScale* DialogPart1 = nullptr;
    MenuFadeScale* DialogPart2 = nullptr;
    MenuFadeScale* DialogPart3 = nullptr;
    engine::Text* DialogText = nullptr;
    float DialogPartDuration = 3.5f;
    engine::Vec3 dialogScale{1, 1, 1};
    engine::Vec3 textScale{1, 1, 1};

    engine::Text* MainText = nullptr;
    ObjectFader* MainTextFader = nullptr;

    // The scenery: the layers take the look of the outro's location.
    std::vector<BackgroundLayer_BM*> BackgroundLayers;
    Location_BM* OutroLocation = nullptr;

    // One unit per hero definition, in hero order.
    std::vector<Character_BM*> Players;
    CharacterDefsCollection* PlayerDefinitions = nullptr;
    CharactersStatsGroups* DefaultStatsGroup = nullptr;

    // Three of each, matched by position.
    std::vector<engine::ParticleEffect*> Smokes;
    std::vector<engine::ParticleEffect*> Rays;
    std::vector<engine::ParticleEffect*> CrystalsEffects;  // each crystal's glow
    std::vector<engine::GameObject*> CrystalsObjects;       // each crystal's picture
    std::vector<TransformMoveCurved*> CrystalsMoving;
    std::vector<ObjectFader*> CrystalsFaders;
    std::vector<engine::Transform*> crystalTargets;

    // Read from the store at start-up: element k is the catalogue Index hero k wears.
    std::vector<int> EquippedWeapon, EquippedArmor, EquippedShield, EquippedHelmet, EquippedArrow;
    int MusicVolume = 50;
    int SoundsVolume = 50;

    void Start() override;
    void InitOutro();
    static void EquipEquippedEquipment(Character_BM* player, int equipmentIndex,
                                       const IndexedItemCollection* equipmentCollection);
    void StopSmoke1() { StopSmoke(1); }
    void StopSmoke2() { StopSmoke(2); }
    void StopSmoke3() { StopSmoke(3); }
    // Moves the bubble to hero `playerIndex`; an index with no hero leaves the bubble where it is.
    void SetDialogSource(int playerIndex);
    void SetMainText(const std::string& textKey);
    // Both the skip button and the story's end come here; only the first one counts.
    void OutroFinish();
    void FaderFinished();

    bool Finishing() const { return finishing_; }
    // The key of the line the bubble shows (empty when none).
    const std::string& ShownLine() const { return shownLine_; }
    int Speaker() const { return speaker_; }

private:
    engine::Routine Play();
    engine::Routine BubbleShow();
    engine::Routine BubbleHide();
    void Line(int speaker, const std::string& key);
    void StopSmoke(int n);
    Character_BM* Hero(int index) const;

    bool finishing_ = false;
    std::string shownLine_;
    int speaker_ = -1;
};
