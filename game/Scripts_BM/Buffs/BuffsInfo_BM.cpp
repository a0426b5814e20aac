/*
 * Rebuilds the icon row from the carrier's current bonuses. A refresh resets iconsShown, lets the
 * per-icon helpers raise it, switches the canvas on or off by that count and finally places the
 * visible icons. The helpers therefore belong inside a Refresh pass, and placement has to come
 * last because the left edge depends on the final count.
 */
#include "Scripts_BM/Buffs/BuffsInfo_BM.h"

#include "Scripts/Characters/Stats/CharacterStats.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Buffs/BuffStatInfo_BM.h"
#include "Scripts_BM/Buffs/CharacterBuff_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

void BuffsInfo_BM::Initialize(::Character_BM* player) {
    Player = player;
    if (Canvas && !Canvas->worldCamera) Canvas->worldCamera = Globals::GameCamera;
}

void BuffsInfo_BM::Refresh() {
    iconsShown = 0;
    // Without a carrier the count stays 0, so the canvas is switched off.
    const CharacterStats* stats = Player ? Player->CharacterStats : nullptr;
    if (stats) {
        // Strength and damage share one icon and are summed first: add-ons of +10 and -10 with no
        // percent cancel out and hide it.
        RefreshStat(StatInfoStrentgth, stats->StrengthBonus.AddOn + stats->DamageBonus.AddOn,
                    stats->StrengthBonus.Percent + stats->DamageBonus.Percent);
        RefreshStat(StatInfoSpeed, stats->SpeedBonus.AddOn, stats->SpeedBonus.Percent);
        RefreshStat(StatInfoShield,
                    stats->ShieldMeleeBonus.AddOn + stats->ShieldPiercingBonus.AddOn + stats->ShieldMagicBonus.AddOn,
                    stats->ShieldMeleeBonus.Percent + stats->ShieldPiercingBonus.Percent +
                        stats->ShieldMagicBonus.Percent);
        RefreshStat(StatInfoShieldDebuffs, stats->ShieldDebuffsBonus.AddOn, stats->ShieldDebuffsBonus.Percent);
        RefreshStatSilence(SilenceDebuff, stats->Silence);
        // More damage taken is bad news: it shows the negative variant.
        RefreshStat(VampiricTouchDebuff, -stats->IncreasedDamage.AddOn, -stats->IncreasedDamage.Percent);
    }
    RefreshStatFireArrow();
    if (Canvas) Canvas->SetEnabled(iconsShown > 0);
    if (iconsShown > 0) {
        // The row is centred on 0: three icons start at 2 x -45 = -90 and land at -90, 0 and 90,
        // while a single icon sits at 0.
        float posX = static_cast<float>(iconsShown - 1) * -45.0f;
        for (BuffStatInfo_BM* icon : {StatInfoStrentgth, StatInfoSpeed, StatInfoShield, StatInfoFireArrow,
                                      StatInfoShieldDebuffs, SilenceDebuff, VampiricTouchDebuff}) {
            if (!icon || !icon->IconShown()) continue;
            icon->SetPosition(posX);
            posX += 90.0f;
        }
    }
}

void BuffsInfo_BM::RefreshStat(BuffStatInfo_BM* statInfo, float bonusAddOn, float bonusPercent) {
    if (!statInfo) return;
    // The icon is hidden only when both parts are exactly 0; an add-on of 5 with a percent of -10
    // still shows, as the negative variant.
    if (bonusAddOn == 0.0f && bonusPercent == 0.0f) {
        statInfo->Hide();
        return;
    }
    if (statInfo->Show(bonusAddOn, bonusPercent)) ++iconsShown;
}

void BuffsInfo_BM::RefreshStatSilence(BuffStatInfo_BM* statInfo, bool silenced) {
    if (!statInfo) return;
    if (!silenced) {
        statInfo->Hide();
        return;
    }
    ++iconsShown;  // counted even when an effect draws it
    statInfo->Show(1.0f, 0.0f);
}

void BuffsInfo_BM::OnCloned(const engine::CloneMap& map) {
    Canvas = map.Remap(Canvas);
    // The loop runs over the addresses of the members, so each remapped pointer is written back
    // into its own field.
    for (BuffStatInfo_BM** icon : {&StatInfoStrentgth, &StatInfoSpeed, &StatInfoShield, &StatInfoFireArrow,
                                   &StatInfoShieldDebuffs, &SilenceDebuff, &VampiricTouchDebuff})
        *icon = map.Remap(*icon);
    Player = map.Remap(Player);
}

// This icon depends on an active buff with its own projectile, not on the sign of a bonus, so it
// sets the image and iconShown directly instead of calling Show.
void BuffsInfo_BM::RefreshStatFireArrow() {
    if (!StatInfoFireArrow) return;
    BuffController* buff = nullptr;
    const CharacterBuff_BM* buffs = Player ? Player->CharacterBuff : nullptr;
    const bool shown = buffs && buffs->GetAlternativeProjectile(buff) != nullptr;
    if (StatInfoFireArrow->StatInfoImage) StatInfoFireArrow->StatInfoImage->SetEnabled(shown);
    StatInfoFireArrow->iconShown = shown;
    if (shown) ++iconsShown;
}
