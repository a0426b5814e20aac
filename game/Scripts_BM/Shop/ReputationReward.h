#pragma once
// The reputation chest of the home tab: once the reputation points reach the stored
// threshold, a tap spends them, draws a bundle and credits it item by item, each item sent
// on its way to the airship's collector. The credits come from a copy of the bundle taken at
// the tap, so a shop renewal during the short waits cannot change what is paid out.

#include <vector>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <optional>

namespace engine {
class AudioClip;
class Button;
class Image;
class ParticleEffect;
}  // namespace engine
class GameEvent;
class MoveToFactory_BM;
class MoveToFactoryPool_BM;
class Notification;
class RectTransformMove;

class ReputationReward : public engine::Component {
public:
    RectTransformMove* ReputationRewardMove = nullptr;  // slides the chest in and out of the screen
    MoveToFactoryPool_BM* ClaimingReplenishRewardsPool = nullptr;  // the flying items
    GameEvent* RewardClaimed = nullptr;  // raised once every item of a claim has arrived
    ::Notification* OpenChestNotif = nullptr;
    engine::AudioClip* RewardSound = nullptr;
    engine::Button* ChestButton = nullptr;
    engine::Image* ChestClosed = nullptr;
    engine::Image* ChestOpenBottom = nullptr;
    engine::Image* ChestOpenTop = nullptr;
    engine::Image* ReputationProgressBgr = nullptr;
    engine::Image* ReputationProgressFgr = nullptr;  // filled to the share of the threshold reached
    engine::ParticleEffect* ChestOpenPS = nullptr;    // sparkles over the open chest, where the items start

    int totalEffectsCount = 0;
    int effectsFinished = 0;
    bool claiming = false;  // from a tap until the chest button is given back

    // The points reach the threshold.
    static bool RewardAvailable();
    void Initialize();
    // Slides the chest in; its button takes taps once it has arrived.
    void Show();
    void ShowFinished();
    // Locks the button and slides the chest out; it is put away once out of sight.
    void Hide();
    void RefreshStatus();
    void SetVisuals(bool _closed);
    // The chest button's handler. The points are spent and the whole bundle credited at the
    // tap, so a restart during the flights neither loses nor repeats any of it; a second
    // tap while a claim runs does nothing.
    void RewardTapped();
    // One item has reached the collector (or had nowhere to fly); the flying item goes back
    // to its pool.
    void RewardMoveFinished(MoveToFactory_BM* _flyingItem = nullptr);
    // A claim cut short by hiding the chest has been paid already: the next tap may come, and
    // the items still in the air are put away.
    void OnDisable() override;

    // Where an item flies to, on the menu's canvas: the first collector of the current
    // airship; none without one, and then the item is counted as arrived at once.
    static std::optional<engine::Vec3> CollectorPosition();

private:
    static engine::Routine ShowRewardEffects(ReputationReward* self, std::vector<ProcessedIndexedItem> bundle);
};
