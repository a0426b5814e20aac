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
}  // namespace engine
class GameEvent;
class Notification;

class ReputationReward : public engine::Component {
public:
    GameEvent* RewardClaimed = nullptr;  // raised once every item of a claim has arrived
    ::Notification* OpenChestNotif = nullptr;
    engine::AudioClip* RewardSound = nullptr;
    engine::Button* ChestButton = nullptr;
    engine::Image* ChestClosed = nullptr;
    engine::Image* ChestOpenBottom = nullptr;
    engine::Image* ChestOpenTop = nullptr;
    engine::Image* ReputationProgressBgr = nullptr;
    engine::Image* ReputationProgressFgr = nullptr;  // filled to the share of the threshold reached

    int totalEffectsCount = 0;
    int effectsFinished = 0;
    bool claiming = false;  // from a tap until the chest button is given back

    // The points reach the threshold.
    static bool RewardAvailable();
    void Initialize();
    void Show();
    void ShowFinished();
    void Hide();
    void RefreshStatus();
    void SetVisuals(bool _closed);
    // The chest button's handler. The points are spent and the whole bundle credited at the
    // tap, so a restart during the flights neither loses nor repeats any of it; a second
    // tap while a claim runs does nothing.
    void RewardTapped();
    // One item has reached the collector (or had nowhere to fly).
    void RewardMoveFinished();
    // A claim cut short by hiding the chest has been paid already: the next tap may come.
    void OnDisable() override { claiming = false; }

    // Where an item flies to: the first collector of the current airship; none before the
    // airship exists, and then the item is counted as arrived at once.
    static std::optional<engine::Vec3> CollectorPosition();

private:
    static engine::Routine ShowRewardEffects(ReputationReward* self, std::vector<ProcessedIndexedItem> bundle);
};
