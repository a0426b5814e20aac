#pragma once
// The toast line at the top of the screen: the global message channel's listener. Messages
// queue and show one at a time, in arrival order, each for a while, with an optional reward
// picture and count.

#include <deque>
#include <optional>
#include <string>

#include "Scripts/SharedAssets/ProcessedIndexedItem.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Canvas;
class Image;
class Text;
class ParticleEffect;
}  // namespace engine
class GlobalMessageShow;

class GlobalMessage : public engine::Component {
public:
    engine::Canvas* Canvas = nullptr;
    GlobalMessageShow* ShowEffect = nullptr;
    engine::Image* RewardBgrImage = nullptr;
    engine::Image* RewardImage = nullptr;
    engine::Text* MessageText = nullptr;
    engine::Text* RewardText = nullptr;
    engine::ParticleEffect* RewardEffectPS = nullptr;  // optional
    float ShownDuration = 1.5f;
    float DelayBetween = 0.3f;
    int InitArraysSize = 15;  // a starting size only: no message is ever dropped
    std::deque<std::string> QueueTexts;
    std::deque<std::optional<ProcessedIndexedItem>> QueueRewards;
    bool Ready = true;
    bool rewardVisible = false;
    std::optional<ProcessedIndexedItem> ProcessedItem;
    int numberOfQueuedMessages = 0;

    void Initialize();
    // The channel's listener: queues the message (and the item, when there is one).
    void Show(const std::string& _text, ProcessedIndexedItem* _processedItem);
    void SetVisibility(bool _state);
    void SetStatus(bool _status);

private:
    void GoShow(bool _showFromScratch);
    void MessageShown();
    void HideFinished();
    // The two timed steps, in frame time: the shown message stays ShownDuration, then hides;
    // the next queued one follows DelayBetween after the hide.
    engine::Routine WaitAndHide();
    engine::Routine ShowNewMessage(bool _showFromScratch);
};
