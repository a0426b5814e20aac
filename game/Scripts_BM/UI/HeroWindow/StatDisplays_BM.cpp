/*
 * Turns hero and potion figures into localised text and fill bars. The stat row's Refresh stores
 * the subpoints and sets both bars to their share. A gain is then animated by RefreshFillers,
 * which enables the component so that Update moves the second bar, in one phase or, for a
 * level-up, in two. Being enabled is what counts as animating, and while it lasts Refresh leaves
 * the bars alone. Both filler methods divide by the RequiredSubpoints of the last Refresh, so that
 * call must come first.
 */
#include "Scripts_BM/UI/HeroWindow/StatDisplays_BM.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/GameEvent.h"
#include "Scripts/SharedAssets/Events/ToolTipEvent.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/Notification.h"
#include "Scripts/UI/SlotEffect.h"
#include "Scripts/Variables/GameStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// A null text is skipped, so callers need not check optional fields. A hidden text keeps its old
// string.
void Show(engine::Text* text, bool shown, const std::string& value = {}) {
    if (!text) return;
    text->gameObject().SetActive(shown);
    if (shown) text->text = value;
}

// nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives
// 4.
int HalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// Six digits without alpha, for the rich-text colour tag. Each channel is clamped first so that it
// never needs more than two digits: 1, 0.5, 0 gives FF8000.
std::string Hex(engine::Color c) {
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char out[8];
    std::snprintf(out, sizeof out, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return out;
}

void SetFill(engine::Image* image, float amount) {
    if (image) image->fillAmount = amount;
}

}  // namespace

// --- Label and value

void StatInfo_BM::Refresh(const std::string& label, const std::string& value, engine::Color) {
    if (!label.empty() && !value.empty()) {
        Show(StatNameText, true, label);
        Show(StatValueText, true, value);
        return;
    }
    // At most one string is left here, so the name text carries it and the value text goes off.
    Show(StatValueText, false);
    if (!label.empty())
        Show(StatNameText, true, label);
    else
        Show(StatNameText, !value.empty(), value);
}

void StatInfo_BM::Refresh(const std::string& label, int value, engine::Color color) {
    Refresh(label, Helpers::NumberToString(value), color);
}

void StatInfo_BM::Refresh(const std::string& label, float value, engine::Color color) {
    Refresh(label, HalfToEven(value), color);
}

void StatInfo_BM::Hide() {
    Show(StatNameText, false);
    Show(StatValueText, false);
}

// --- Potion block

void PotionStatsGrouped::Refresh(const PotionValuable_BM* potion) {
    if (!potion) {
        Show(StatsLabelText, false);
        Show(StatsValuesText, false);
        return;
    }
    if (PotionName) PotionName->text = potion->LocalisedName();
    Show(StatsLabelText, true,
         LocalizationManager::Localize("Quality_capital") + ":\n" + LocalizationManager::Localize("Level_bonus") +
             ":\n" + LocalizationManager::Localize("Points_to_stat") + ":");
    // A potion below its first quality takes from the stat: its sign is its own.
    const int bonus = HalfToEven(potion->ActualBonusPercent());
    // The three value lines must keep the order of the label lines above, since only the line
    // breaks pair them. A bonus of 12.5 is rounded to 12 and gets a plus sign.
    Show(StatsValuesText, true,
         Helpers::NumberToString(potion->Level()) + "\n" + (bonus < 0 ? "" : "+") + Helpers::NumberToString(bonus) +
             " %\n" + Helpers::NumberToString(potion->SubpointsAddedToStat()));
}

// --- Stat row with fill bars

void PlayerMenuStat_BM::Initialize(PlayerInfoPart_1_BM* page) {
    PlayerInfoPart_1 = page;
    if (Notification) Notification->Initialize();
    // Initialize is meant to run once per row: each call adds another click handler, and one tap
    // would then notify the listeners several times.
    if (MainButton) MainButton->onClick.push_back([this] { ActionButtonTapped(); });
}

void PlayerMenuStat_BM::Refresh(Character_BM* hero, const std::string& statKey, int statValue, int actualSubpoints,
                                int requiredSubpoints, PotionValuable_BM* potion, Blueprint* blueprint,
                                bool controlledByExp, engine::Color labelColor) {
    Player = hero;
    actualPotion = potion;
    actualBlueprint = blueprint;
    ActualSubpoints = actualSubpoints;
    RequiredSubpoints = requiredSubpoints;
    if (StatInfo) StatInfo->Refresh(LocalizationManager::Localize(statKey), statValue, labelColor);
    // 30 of 120 gives 0.25. A stat that requires nothing shows empty bars instead of dividing by
    // zero.
    const float share = requiredSubpoints != 0 ? static_cast<float>(actualSubpoints) / static_cast<float>(requiredSubpoints) : 0.0f;
    // A running animation owns the bars, and setting them here would make them jump. The
    // animation's callback can therefore refresh the row midway.
    if (!Animating()) {
        SetFill(FillerImage1, share);
        SetFill(FillerImage2, share);
    }
    if (StatisticsText)
        StatisticsText->text = Helpers::NumberToString(actualSubpoints) + " / " + Helpers::NumberToString(requiredSubpoints);
    if (!MainButton) return;
    // The first source passed in decides alone: with a potion given but none held, the button is
    // off even if a blueprint or experience is at hand.
    if (potion)
        MainButton->interactable = potion->Holding() > 0;
    else if (blueprint)
        MainButton->interactable = blueprint->Holding() > 0;
    else
        MainButton->interactable = controlledByExp && Globals::GameStats && Globals::GameStats->ExperiencePoints > 0;
}

// Sets only the first bar, which shows where the gain leads, and leaves the second as the start
// for RefreshFillers. For a level-up the first bar is full, because the second has to reach the
// top before the new share counts.
void PlayerMenuStat_BM::InitRefreshFillers(bool fillToFullFirst, int newSubpoints) {
    TargetFill = RequiredSubpoints != 0 ? static_cast<float>(newSubpoints) / static_cast<float>(RequiredSubpoints) : 0.0f;
    SetFill(FillerImage1, fillToFullFirst ? 1.0f : TargetFill);
}

void PlayerMenuStat_BM::RefreshFillers(bool fillToFullFirst, int newSubpoints, GeneralCallback callback) {
    Callback = std::move(callback);
    FillToFullFirst = fillToFullFirst;
    FillDelay = FillDelaySeconds;
    // Starts from what the bar shows now, so a call during a running animation continues without a
    // jump.
    StartingFill = FillerImage2 ? FillerImage2->fillAmount : 0.0f;
    TargetFill = RequiredSubpoints != 0 ? static_cast<float>(newSubpoints) / static_cast<float>(RequiredSubpoints) : 0.0f;
    Phase = 1;
    t = 0.0f;
    SetEnabled(true);
}

void PlayerMenuStat_BM::Update() {
    const float dt = Globals::UIDeltaTime();
    // The frame that uses up the delay moves nothing; the fill starts on the next one.
    if (FillDelay > 0.0f) {
        FillDelay -= dt;
        return;
    }
    if (t <= 1.0f) {
        t += dt / FillSeconds;
        // t can overshoot 1, so the clamp makes the last step land exactly on the end. A level-up
        // from 0.25 stands at 0.625 when k is 0.5.
        const float k = std::clamp(t, 0.0f, 1.0f);
        const float end = Phase == 1 && FillToFullFirst ? 1.0f : TargetFill;
        SetFill(FillerImage2, StartingFill + k * (end - StartingFill));
        return;
    }
    if (Phase == 1) {
        // Reached one frame after the bar has arrived, and at the end of phase 1 whether or not a
        // second phase follows. In a level-up the bar is full at this moment.
        if (Callback) Callback();
        if (Phase == 1 && FillToFullFirst) {
            // The second half of a level-up runs from empty to TargetFill, with no new delay
            // because FillDelay is already used up. The first bar drops from full to the new share
            // now.
            t = 0.0f;
            StartingFill = 0.0f;
            Phase = 2;
            SetFill(FillerImage1, TargetFill);
            SetFill(FillerImage2, 0.0f);
            return;
        }
    }
    // From here Animating() is false, and Refresh sets the bars again.
    SetEnabled(false);
    SetFill(FillerImage2, TargetFill);
}

void PlayerMenuStat_BM::ActionButtonTapped() {
    for (auto& listener : OnButtonAction)
        if (listener) listener(this);
}

// A further stat type needs its own case here, or its text is empty. Without the basic config the
// name keeps the default colour.
std::string PlayerMenuStat_BM::ToolTipText(STATS_TYPE type) {
    const Config_basic* basic = Globals::Config_basic;
    const char* name = nullptr;
    const char* desc = nullptr;
    engine::Color color;
    switch (type) {
        case STATS_TYPE::CONSTITUTION:
            name = "Constitution", desc = "Constitution_desc";
            if (basic) color = basic->ColorConstitution;
            break;
        case STATS_TYPE::STRENGTH:
            name = "Strength", desc = "Strength_desc";
            if (basic) color = basic->ColorStrength;
            break;
        case STATS_TYPE::DEXTERITY:
            name = "Dexterity", desc = "Dexterity_desc";
            if (basic) color = basic->ColorDexterity;
            break;
        default: return {};
    }
    return "<color=#" + Hex(color) + ">" + LocalizationManager::Localize(name) + "</color> " +
           LocalizationManager::Localize(desc);
}

void PlayerMenuStat_BM::ToolTipStatShow() {
    ToolTipEvent* channel = Globals::Config_events ? Globals::Config_events->ToolTipShowEvent : nullptr;
    if (!channel) return;
    // Placed 0.6 below the stat's text pair, or below the row itself when there is none, and
    // flattened to z = 0.
    engine::Vec3 at = StatInfo ? StatInfo->transform().position() : transform().position();
    at.y -= 0.6f;
    at.z = 0.0f;
    channel->Raise(at, ToolTipText(StatType), nullptr);
}

void PlayerMenuStat_BM::ToolTipStatHide() {
    if (Globals::Config_events && Globals::Config_events->ToolTipHideEvent) Globals::Config_events->ToolTipHideEvent->Raise();
}

void PlayerMenuStat_BM::PlayEffect() {
    if (statRaisePS) statRaisePS->Play();
    if (statRaiseEffect) statRaiseEffect->Go(true, false);
}
