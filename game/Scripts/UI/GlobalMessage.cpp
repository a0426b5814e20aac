/*
 * Plays queued messages through a repeating cycle of show, wait, hide and pause. Show starts the
 * cycle only when Ready is set; otherwise HideFinished picks the message up later. GoShow fills in
 * the parts and starts the effect, whose callback leads to the wait and then the hide. The text
 * and reward queues are pushed and popped together, so their fronts belong to the same message.
 */
#include "Scripts/UI/GlobalMessage.h"

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/GlobalMessageShow.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

void Enable(engine::Component* c, bool on) {
    if (c) c->SetEnabled(on);
}

}  // namespace

void GlobalMessage::Initialize() {
    QueueTexts.clear();
    QueueRewards.clear();
    // Runs before SetStatus(false), because the fade-move effect skips disabled parts when it sets
    // their alpha to 0.
    if (ShowEffect) ShowEffect->Initialize();
    Enable(Canvas, false);
    SetStatus(false);
}

void GlobalMessage::SetStatus(bool status) {
    Enable(MessageText, status);
    Enable(RewardBgrImage, status && rewardVisible);
    Enable(RewardImage, status && rewardVisible);
    Enable(RewardText, status && rewardVisible);
}

void GlobalMessage::SetVisibility(bool state) { Enable(Canvas, state); }

void GlobalMessage::Show(const std::string& text, ProcessedIndexedItem* item) {
    QueueTexts.push_back(text);
    // A message without a reward stores an empty entry to keep the queues equally long. The item
    // is copied, so the queue does not depend on the caller's pointer.
    QueueRewards.push_back(item ? std::optional<ProcessedIndexedItem>(*item) : std::nullopt);
    Enable(Canvas, true);
    if (Ready) GoShow(true);
}

void GlobalMessage::GoShow(bool showFromScratch) {
    if (QueueTexts.empty()) {
        Ready = true;
        return;
    }
    Ready = false;
    if (MessageText) MessageText->text = QueueTexts.front();
    QueueTexts.pop_front();
    ProcessedItem = QueueRewards.front();
    QueueRewards.pop_front();
    rewardVisible = ProcessedItem.has_value();
    if (rewardVisible) {
        if (RewardText) RewardText->text = Helpers::NumberToString(ProcessedItem->Quantity);
        if (RewardImage) RewardImage->sprite = ProcessedItem->IndexedItem ? ProcessedItem->IndexedItem->Icon : nullptr;
    }
    // The parts must be enabled before the effect starts, as its fade passes over disabled ones.
    SetStatus(true);
    if (ShowEffect)
        ShowEffect->Go(true, showFromScratch, [this] { MessageShown(); });
    else
        MessageShown();
}

void GlobalMessage::MessageShown() {
    if (rewardVisible) {
        SetStatus(true);
        if (RewardEffectPS) RewardEffectPS->Play();
    }
    StartRoutine(WaitAndHide());
}

engine::Routine GlobalMessage::WaitAndHide() {
    if (ShownDuration > 0) co_await engine::WaitSeconds(engine::FrameClock::Instance(), ShownDuration);
    SetStatus(true);
    // Counted once, as the hide begins: with nothing waiting, the box leaves completely.
    numberOfQueuedMessages = static_cast<int>(QueueTexts.size());
    if (ShowEffect)
        ShowEffect->Go(false, numberOfQueuedMessages == 0, [this] { HideFinished(); });
    else
        HideFinished();
}

engine::Routine GlobalMessage::ShowNewMessage(bool showFromScratch) {
    if (DelayBetween > 0) co_await engine::WaitSeconds(engine::FrameClock::Instance(), DelayBetween);
    GoShow(showFromScratch);
}

void GlobalMessage::HideFinished() {
    SetStatus(false);
    if (!QueueTexts.empty()) {
        // Uses the count from the start of the hide, not the present queue. A message that arrived
        // during a full hide must bring the box back in from scratch.
        StartRoutine(ShowNewMessage(numberOfQueuedMessages == 0));
        return;
    }
    Enable(Canvas, false);
    Ready = true;
}
