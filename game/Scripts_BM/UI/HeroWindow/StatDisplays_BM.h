#pragma once
// Small stat displays of the hero screens: a label and value pair (`StatInfo_BM`), a potion's
// quality block (`PotionStatsGrouped`), and a stat row with two fill bars for subpoints that
// animate a gain (`PlayerMenuStat_BM`): a level-up fills the bar to full, then refills it from
// empty to the new share.

#include <functional>
#include <string>
#include <vector>

#include "Scripts/Variables/GeneralCallback.h"
#include "Scripts_BM/Characters/Stats/STATS_TYPE.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Blueprint;
class Character_BM;
class Notification;
class PlayerInfoPart_1_BM;
class PotionValuable_BM;
class SlotEffectScale;
namespace engine {
class Button;
class Image;
class ParticleEffect;
class Text;
}  // namespace engine

class StatInfo_BM : public engine::Component {
public:
    engine::Text* StatNameText = nullptr;
    engine::Text* StatValueText = nullptr;
    std::vector<std::function<void()>> OnUpgraded;

    // Both shown when both are given; otherwise the name text alone shows whichever is given
    // (the label first), or nothing. The colour is not used.
    void Refresh(const std::string& label, const std::string& value, engine::Color labelColor = {});
    void Refresh(const std::string& label, int value, engine::Color labelColor = {});
    // Rounded half to even first.
    void Refresh(const std::string& label, float value, engine::Color labelColor = {});
    void Hide();
};

class PotionStatsGrouped : public engine::Component {
public:
    engine::Text* PotionName = nullptr;
    engine::Text* StatsLabelText = nullptr;
    engine::Text* StatsValuesText = nullptr;

    // Quality (level), level bonus and points to the stat; both texts hidden without a potion.
    void Refresh(const PotionValuable_BM* potion);
};

class PlayerMenuStat_BM : public engine::Component {
public:
    static constexpr float FillDelaySeconds = 0.15f;
    static constexpr float FillSeconds = 0.2f;

    StatInfo_BM* StatInfo = nullptr;
    engine::Text* StatisticsText = nullptr;
    engine::Button* MainButton = nullptr;
    std::vector<std::function<void(PlayerMenuStat_BM*)>> OnButtonAction;
    SlotEffectScale* statRaiseEffect = nullptr;     // optional: the row's pop when the stat rises
    engine::ParticleEffect* statRaisePS = nullptr;  // optional
    ::Notification* Notification = nullptr;        // optional
    STATS_TYPE StatType = STATS_TYPE::CONSTITUTION;
    engine::Image* FillerImage1 = nullptr;  // the new value
    engine::Image* FillerImage2 = nullptr;  // the animated bar

    PotionValuable_BM* actualPotion = nullptr;
    Blueprint* actualBlueprint = nullptr;
    Character_BM* Player = nullptr;
    PlayerInfoPart_1_BM* PlayerInfoPart_1 = nullptr;
    int ActualSubpoints = 0;
    int RequiredSubpoints = 1;
    float FillDelay = 0.0f;
    float t = 0.0f;
    float StartingFill = 0.0f;
    float TargetFill = 0.0f;
    int Phase = 1;
    bool FillToFullFirst = false;
    GeneralCallback Callback;

    PlayerMenuStat_BM() { SetEnabled(false); }
    bool Animating() const { return enabled(); }

    void Initialize(PlayerInfoPart_1_BM* page);
    // The row for a stat: its name and value, the bars at actual / required (unless
    // animating), and the button usable with a held potion, else a held blueprint, else
    // experience when the stat grows by it.
    void Refresh(Character_BM* hero, const std::string& statKey, int statValue, int actualSubpoints,
                 int requiredSubpoints, PotionValuable_BM* potion, Blueprint* blueprint, bool controlledByExp,
                 engine::Color labelColor = {});
    void InitRefreshFillers(bool fillToFullFirst, int newSubpoints);
    // Animates the bar to the new subpoints after a short delay; with `fillToFullFirst` it
    // fills to full first, runs the callback, then refills from empty.
    void RefreshFillers(bool fillToFullFirst, int newSubpoints, GeneralCallback callback);
    void ActionButtonTapped();
    // The tooltip with the stat's coloured name and its description.
    void ToolTipStatShow();
    void ToolTipStatHide();
    // The particles and the pop, each when set.
    void PlayEffect();
    void Update() override;

    // The tooltip's text for a stat type (empty for a type without one).
    static std::string ToolTipText(STATS_TYPE type);
};
