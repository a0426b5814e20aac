/*
 * Runs timed buffs and works out their level-dependent values. StartBuff fixes the duration,
 * switches the effects on and enables the component; Update then advances the clock until Stop
 * switches everything off and may run the finish callback. The enabled flag and active change
 * together in both. The free functions turn content names into enum values and compute or print a
 * value at a given level.
 */
#include "Scripts/Buffs/BuffController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Names are matched exactly, including case. A stat without a row here cannot be named in content:
// its lookup returns nothing.
constexpr std::array<std::pair<std::string_view, BUFF_STAT_TYPES>, 23> StatNames{{
    {"NONE", BUFF_STAT_TYPES::NONE},
    {"STR", BUFF_STAT_TYPES::STR},
    {"HP", BUFF_STAT_TYPES::HP},
    {"SPEED", BUFF_STAT_TYPES::SPEED},
    {"SHIELD_MELEE", BUFF_STAT_TYPES::SHIELD_MELEE},
    {"SHIELD_PIERCING", BUFF_STAT_TYPES::SHIELD_PIERCING},
    {"SHIELD_MAGIC", BUFF_STAT_TYPES::SHIELD_MAGIC},
    {"DODGE", BUFF_STAT_TYPES::DODGE},
    {"CRITICAL", BUFF_STAT_TYPES::CRITICAL},
    {"INVULNERABILITY", BUFF_STAT_TYPES::INVULNERABILITY},
    {"SHIELD_DEBUFFS", BUFF_STAT_TYPES::SHIELD_DEBUFFS},
    {"WEAPONS_POWERUP_FIRE", BUFF_STAT_TYPES::WEAPONS_POWERUP_FIRE},
    {"ARMOR_POWERUP", BUFF_STAT_TYPES::ARMOR_POWERUP},
    {"SPIRIT_LINK", BUFF_STAT_TYPES::SPIRIT_LINK},
    {"SILENCE", BUFF_STAT_TYPES::SILENCE},
    {"DAMAGE_BONUS", BUFF_STAT_TYPES::DAMAGE_BONUS},
    {"HEAL_ON_HIT", BUFF_STAT_TYPES::HEAL_ON_HIT},
    {"INCREASED_DAMAGE", BUFF_STAT_TYPES::INCREASED_DAMAGE},
    {"TARGET_KNOCKBACK_PIERCING", BUFF_STAT_TYPES::TARGET_KNOCKBACK_PIERCING},
    {"TARGET_KNOCKBACK_PHYSICAL", BUFF_STAT_TYPES::TARGET_KNOCKBACK_PHYSICAL},
    {"TARGET_KNOCKBACK_MAGICAL", BUFF_STAT_TYPES::TARGET_KNOCKBACK_MAGICAL},
    {"STRIKER_KNOCKBACK_BONUS", BUFF_STAT_TYPES::STRIKER_KNOCKBACK_BONUS},
    {"ALTERNATIVE_PROJECTILE", BUFF_STAT_TYPES::ALTERNATIVE_PROJECTILE},
}};

}  // namespace

std::optional<BUFF_STAT_TYPES> BuffStatTypeFromString(std::string_view name) {
    for (const auto& [text, value] : StatNames)
        if (text == name) return value;
    return std::nullopt;
}

std::optional<BUFF_CALCULATION_TYPE> BuffCalculationTypeFromString(std::string_view name) {
    if (name == "PERCENT") return BUFF_CALCULATION_TYPE::PERCENT;
    if (name == "ADDON") return BUFF_CALCULATION_TYPE::ADDON;
    return std::nullopt;
}

// Level 1 gives the plain base, as the gain counts from level 2. With base 10, gain 2 and level 3
// the bonus is 4 and the PERCENT result 14. PERCENT has no lower limit, so a negative value can
// express a reduction.
float ValueAtLevel(BUFF_CALCULATION_TYPE type, float base, float gainPerLevel, int level) {
    const float bonus = gainPerLevel * static_cast<float>(level - 1);
    if (type == BUFF_CALCULATION_TYPE::PERCENT) return base + bonus;
    return Helpers::GetTotalStatValue(base, bonus, 0.0f, 1.0f);
}

std::string ValueAtLevelDesc(BUFF_CALCULATION_TYPE type, float base, float gainPerLevel, int level) {
    // The sign is dropped, so a reduction of 30 percent is printed as 30; the surrounding text has
    // to say which way it goes.
    const std::string number = Helpers::NumberToString(std::fabs(ValueAtLevel(type, base, gainPerLevel, level)), 1);
    return number + (type == BUFF_CALCULATION_TYPE::PERCENT ? "%" : " pts");
}

void BuffController::Initialize(::Character_BM* _character) {
    character = _character;
    active = false;
}

float BuffController::ActualValueDefault(int _level) const {
    return BasePercentValue + PercentGainPerLevel * static_cast<float>(_level - 1);
}

// At level 3 with a 4 s default, a gain of 10 per level gives 4 x 120 / 100 = 4.8 s for PERCENT,
// while a gain of 0.1 gives 4.2 s otherwise.
float BuffController::ActualDuration(int _level) const {
    const float gain = DurationGainPerLevel * static_cast<float>(_level - 1);
    if (CalculationType == BUFF_CALCULATION_TYPE::PERCENT)
        return std::max(0.0f, DefaultDuration * (100.0f + gain) / 100.0f);
    return std::max(1.0f, DefaultDuration + gain);
}

void BuffController::StartBuff(int _level, GeneralCallback onFinish) {
    OnFinish = std::move(onFinish);
    level = _level;
    // The duration is fixed here. A later Refresh changes the level, and with it the value, but
    // not the time left.
    duration = ActualDuration(_level);
    // The hook can already read the new level and duration, but the clock and active still hold
    // their former values.
    OnStartBuff(_level);
    if (EffectAnimation) EffectAnimation->SetEnabled(true);
    if (EffectPS) EffectPS->Play();
    if (EffectSprite) EffectSprite->SetEnabled(true);
    t = 0.0f;
    active = true;
    SetEnabled(true);
}

// Everything is switched off before the callback runs, so a restart made from inside it is not
// undone afterwards.
void BuffController::Stop(bool callBack) {
    active = false;
    SetEnabled(false);
    if (EffectPS) EffectPS->Stop();
    if (EffectAnimation) EffectAnimation->SetEnabled(false);
    if (EffectSprite) EffectSprite->SetEnabled(false);
    // A copy: the callback may place this very buff again and replace OnFinish.
    if (callBack && OnFinish) {
        GeneralCallback finish = OnFinish;
        finish();
    }
}

void BuffController::Update() {
    t += InGameDeltaTime();
    // A buff whose time equals its duration exactly runs one more frame. OnUpdate follows even on
    // the ending frame, so an override can receive a time beyond the duration.
    if (t > duration) Stop(true);
    OnUpdate(t);
}

void BuffController::OnCloned(const engine::CloneMap& map) {
    EffectPS = map.Remap(EffectPS);
    EffectAnimation = map.Remap(EffectAnimation);
    EffectSprite = map.Remap(EffectSprite);
}
