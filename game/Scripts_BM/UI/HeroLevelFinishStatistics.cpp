/*
 * Fills one hero's row in two independent steps, one for the picture and experience and one for
 * the hit and defeat counts. Both can be called again for another hero or for none, since they
 * switch the texts on or off each time.
 */
#include "Scripts_BM/UI/HeroLevelFinishStatistics.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <utility>

namespace {
constexpr float kIconSize = 135;
}

void HeroLevelFinishStatistics::Refresh(Character_BM* _hero, int _experience) {
    if (!_hero) {
        if (HeroIcon) HeroIcon->SetEnabled(false);
        if (ExpText) ExpText->SetEnabled(false);
        return;
    }
    const CHARACTER_STATE_BM state = _hero->ActualState();
    const bool down = state == CHARACTER_STATE_BM::Inactive || state == CHARACTER_STATE_BM::Die;
    const CharacterDefinition_BM* definition = _hero->ActualDefinition();
    // A hero who is down gets the dead sprite even if a definition with an icon exists. A missing
    // definition leaves no picture instead of being read.
    const engine::Sprite* picture = down ? HeroSpriteDead : (definition ? definition->Icon : nullptr);
    // Without a picture the fitting switches the image off.
    Helpers::FitSpriteToImage(picture, HeroIcon, kIconSize);
    if (ExpText) {
        ExpText->text = LocalizationManager::Localize("Experience_short") + " +" + Helpers::NumberToString(_experience);
        // Switched on again because an earlier call without a hero may have switched it off.
        ExpText->SetEnabled(true);
    }
}

void HeroLevelFinishStatistics::RefreshTallies(Character_BM* _hero, int _hits, int _defeated) {
    // Pairs each text with its label key and count, so both lines go through the same steps and
    // either text may be absent.
    const std::pair<engine::Text*, std::pair<const char*, int>> lines[] = {{HitsText, {"Hits_short", _hits}},
                                                                         {DefeatedText, {"Defeated_short", _defeated}}};
    for (const auto& [text, line] : lines) {
        if (!text) continue;
        // Without a hero the text is only switched off; its old wording stays until the next hero
        // overwrites it.
        text->SetEnabled(_hero != nullptr);
        if (_hero) text->text = LocalizationManager::Localize(line.first) + " " + Helpers::NumberToString(line.second);
    }
}
