/*
 * Keeps a target's health and defensive bonuses and passes health changes on to its bar.
 * NewGameInit resets the state for a level through RefreshBasicStats and RefreshBonuses; after
 * that Heal raises the health and SetState switches contact. Bar, shapes and heal effect are
 * optional, so they are checked for null before use.
 */
#include "Scripts/Characters/Target.h"

#include <algorithm>

#include "Scripts/UI/HealthBar.h"
#include "Scripts/Variables/Globals.h"
#include "engine/physics/Shape.h"
#include "engine/render/ParticleEffect.h"

void Target::Initialize() {
    ShieldMeleeBonus = {};
    ShieldPiercingBonus = {};
    ShieldMagicBonus = {};
    IncreasedDamage = {};
}

void Target::RefreshBasicStats(float fullHP, float actualHP) {
    fullHealth = fullHP;
    actualHealth = actualHP;
    if (HealthBar) HealthBar->RefreshStats(fullHP, actualHP);
}

void Target::NewGameInit(float fullHP, float actualHP, bool _resurrectable) {
    RefreshBasicStats(fullHP, actualHP);
    resurrectable = _resurrectable;
    ResurrectionCount = 0;
    RefreshBonuses(false, 0, 0, 0, 0, 0, 0, false, 0, 0);
    if (HealthBar) HealthBar->InitForGame(fullHP, actualHP);
}

void Target::RefreshBonuses(bool invulnerable, float shieldMeleeBonusAddOn, float shieldMeleeBonusPercent,
                            float shieldPiercingBonusAddOn, float shieldPiercingBonusPercent,
                            float shieldMagicBonusAddOn, float shieldMagicBonusPercent, bool spiritLink,
                            float increasedDamageAddOn, float increasedDamagePercent) {
    Invulnerable = invulnerable;
    // The parameters come add-on first, but the pair is built percent first: an add-on of 5 with
    // 20 percent becomes {20, 5}. Both are floats, so a swapped order would compile unnoticed.
    ShieldMeleeBonus = {shieldMeleeBonusPercent, shieldMeleeBonusAddOn};
    ShieldPiercingBonus = {shieldPiercingBonusPercent, shieldPiercingBonusAddOn};
    ShieldMagicBonus = {shieldMagicBonusPercent, shieldMagicBonusAddOn};
    SpiritLink = spiritLink;
    IncreasedDamage = {increasedDamagePercent, increasedDamageAddOn};
}

void Target::SetState(TARGET_STATE state) {
    switch (state) {
        case TARGET_STATE::OFF:
        case TARGET_STATE::INACTIVE:
            active = false;
            SetCollider(false);
            SetHealthBar(false);
            break;
        case TARGET_STATE::ACTIVE:
            active = true;
            SetCollider(true);
            break;
    }
}

void Target::SetCollider(bool state) {
    if (TargetCollider2D) TargetCollider2D->SetEnabled(state);
    if (TargetCollider3D) TargetCollider3D->SetEnabled(state);
}

void Target::SetHealthBar(bool state) {
    if (!HealthBar) return;
    if (state)
        HealthBar->Show();
    else
        HealthBar->Hide();
}

void Target::Heal(float points, bool playPS, bool playSound) {
    // Leaving here also skips the effect and the sound, so a heal that changes nothing is neither
    // seen nor heard.
    if (points <= 0.0f || actualHealth >= fullHealth) return;
    // At 90 of 100 health, 25 points give min(100, 115) = 100; the surplus is lost.
    actualHealth = std::min(fullHealth, actualHealth + points);
    if (HealthBar) HealthBar->Refresh(actualHealth, false);
    if (playPS && HealEffectPS) HealEffectPS->Play();
    if (playSound) Globals::PlaySound(HealSound);
}

void Target::LevelFinishedInit() { SetHealthBar(false); }

// These pointers lead to parts of the unit itself. Left pointing at the template's parts, SetState
// on a clone would switch the template's shapes and Heal would redraw the template's bar.
void Target::OnCloned(const engine::CloneMap& map) {
    TargetCollider3D = map.Remap(TargetCollider3D);
    TargetCollider2D = map.Remap(TargetCollider2D);
    HealthBar = map.Remap(HealthBar);
    HitEffectPS = map.Remap(HitEffectPS);
    HealEffectPS = map.Remap(HealEffectPS);
    ResurrectionEffect = map.Remap(ResurrectionEffect);
}
