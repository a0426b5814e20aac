/*
 * Fills a tooltip bubble from a plain text or an item, places it inside the screen and runs its
 * scale animation. Show clears the old content, lets FillItem choose the texts by the item's type
 * and ShowRequiredResources fill the requirement icons, then sizes and places the bubble and
 * enables the component so that Update grows it. Hide makes the same Update shrink it, after which
 * the component disables itself. Both directions share t, and shown turns true only after full
 * growth. Initialize must run before the first Show, because it stores the sizes used later.
 */
#include "Scripts_BM/UI/ToolTip_BM.h"

#include <algorithm>
#include <array>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Configs/Config_basic.h"
#include "Scripts/SharedAssets/ResourceRequirements.h"
#include "Scripts/SharedAssets/Valuables/Valuable.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/ScreenPoint.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Abilities/AbilityController_BM.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Managers/PlayersManager_BM.h"
#include "Scripts_BM/SharedAssets/Equipment/EquipmentDefinition_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Blueprint.h"
#include "Scripts_BM/SharedAssets/Valuables/PotionValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/ResourceValuable_BM.h"
#include "Scripts_BM/SharedAssets/Valuables/Valuable_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Backend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
void ShowText(engine::Text* text, bool on) {
    if (text) text->SetEnabled(on);
}
// " (hero's name)" when the item belongs to a hero.
std::string OwnerSuffix(const Character_BM* hero) {
    return hero ? " (" + PlayersManager_BM::GetPlayerName(hero->Index()) + ")" : std::string();
}
std::string Joined(std::initializer_list<std::string> parts) {
    const std::vector<std::string> list(parts);
    return Helpers::ConcatenatedString(list);
}
}  // namespace

void ToolTipRequiredItem_BM::Initialize() {
    // Each later Show passes this width to the fitting helper, so the target size does not depend
    // on the icon shown before.
    if (ItemImage)
        if (auto* rt = ItemImage->GetComponent<engine::RectTransform>()) OrigImageSize = rt->sizeDelta.x;
}

void ToolTipRequiredItem_BM::Show(const Valuable* valuable, int required, const Factory_BM* processedInFactory) {
    if (!valuable) return;
    if (ItemImage) {
        Helpers::FitSpriteToImage(valuable->Icon, ItemImage, OrigImageSize);
        ItemImage->SetEnabled(true);
    }
    int held = valuable->Holding();
    auto* resource = dynamic_cast<const ResourceValuable_BM*>(valuable);
    // For common plastic the amount held comes from PlasticsHolding for the given factory and
    // replaces the item's own count.
    if (resource && resource->ResourceType == RESOURCE_TYPE_BM::PLA_COMMON) held = Helpers_BM::PlasticsHolding(processedInFactory);
    if (ItemText) {
        ItemText->text = Helpers_BM::FormatValuableStat(required, held);
        ItemText->SetEnabled(true);
    }
}

void ToolTipRequiredItem_BM::Hide() {
    if (ItemImage) ItemImage->SetEnabled(false);
    if (ItemText) ItemText->SetEnabled(false);
}

void ToolTip_BM::Initialize() {
    if (BgrRT) size = BgrRT->sizeDelta;
    // Closing takes half as long as opening. The half is derived here, so a duration changed
    // afterwards alters the opening alone until this runs again.
    durationHalf = duration * 0.5f;
    SetEnabled(false);
    FinishHiding();
    for (ToolTipRequiredItem_BM* icon : ToolTipRequireds)
        if (icon) icon->Initialize();
}

bool ToolTip_BM::Visible() const { return Root && Root->gameObject().activeSelf(); }

// The two arguments are not two axes: x scales the bubble evenly and y scales the pointer evenly,
// so each can follow its own course.
void ToolTip_BM::SetScale(float x, float y) {
    if (Root) Root->SetLocalScale({x, x, 1});
    if (PointerRoot) PointerRoot->transform().SetLocalScale({y, y, 1});
}

void ToolTip_BM::FinishHiding() {
    // Left at zero scale, so the next Show, which activates the objects before its first Update,
    // does not flash the bubble at full size.
    SetScale(0, 0);
    if (Canvas) Canvas->SetEnabled(false);
    if (Root) Root->gameObject().SetActive(false);
    if (PointerRoot) PointerRoot->gameObject().SetActive(false);
}

void ToolTip_BM::Show(engine::Vec3 originPos1, const std::string& text, IndexedItem* item) {
    // A bubble that is fully open or still closing ignores the call. One that is still growing has
    // shown false, so it takes the new content and starts growing again from 0.
    if (shown) return;
    phaseShowing = true;
    extendedSize = false;
    requiredsCount = 0;
    ShowText(ItemNameText, false);
    ShowText(ItemDescText, false);
    ShowText(SingleLargeText, false);
    for (ToolTipRequiredItem_BM* icon : ToolTipRequireds)
        if (icon) icon->Hide();

    if (!item) {
        if (SingleLargeText) SingleLargeText->text = text;
        ShowText(SingleLargeText, true);
    } else {
        ShowText(ItemNameText, true);
        ShowText(ItemDescText, true);
        FillItem(item);
    }

    // Shifts the row left by half its length to centre it: one icon gives no shift, three icons
    // give minus one spacing. It has to follow FillItem, which sets both extendedSize and the
    // count.
    if (extendedSize && RequiredsRoot)
        RequiredsRoot->anchoredPosition.x = static_cast<float>(requiredsCount - 1) * -0.5f * RequiredIconSpacing;
    if (BgrRT) BgrRT->sizeDelta = {size.x, extendedSize ? DoubleSizeY : NormalSizeY};

    if (Root) Root->gameObject().SetActive(true);
    if (PointerRoot) PointerRoot->gameObject().SetActive(true);
    if (Canvas) Canvas->SetEnabled(true);
    const float ppu = UiPixelsPerUnit();
    engine::Vec2 at{originPos1.x, originPos1.y + (PosOffsetY + 0.6f) * ppu};
    if (BgrRT) {
        // The bubble stands on `at` (its bottom centre) and stays inside the screen.
        const engine::Vec2 screen = engine::Backend::Current().screenSize();
        const engine::Vec2 box = BgrRT->sizeDelta;
        const float halfW = box.x * 0.5f;
        // On a screen 1000 wide with a margin of 10, a box of 200 keeps its centre between 110 and
        // 890. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp does not allow; a box too wide for the screen is then held at the left
        // margin.
        at.x = std::clamp(at.x, ScreenMargin + halfW, std::max(ScreenMargin + halfW, screen.x - ScreenMargin - halfW));
        at.y = std::clamp(at.y, ScreenMargin, std::max(ScreenMargin, screen.y - ScreenMargin - box.y));
    }
    if (RootToMove) RootToMove->anchoredPosition = at;
    // Undoes the sideways push of the clamp, so the pointer still marks the origin: with the
    // origin at 30 and the bubble moved to 110, the pointer sits at -80.
    if (PointerRoot) PointerRoot->anchoredPosition.x = originPos1.x - at.x;
    t = 0;
    SetEnabled(true);
}

void ToolTip_BM::FillItem(IndexedItem* item) {
    auto setName = [this](const std::string& name) {
        if (ItemNameText) ItemNameText->text = name;
    };
    auto setDesc = [this](const std::string& desc) {
        if (ItemDescText) ItemDescText->text = desc;
    };
    // The first matching type wins, so potions are tested ahead of Valuable_BM, whose branch adds
    // no owner's name.
    if (auto* potion = dynamic_cast<PotionValuable_BM*>(item)) {
        setName(Joined({potion->LocalisedName(), OwnerSuffix(potion->BelongsToHero())}));
        setDesc(potion->LocalisedDescription());
        // Plastics that are not set go on as null, which ShowRequiredResources skips.
        ShowRequiredResources(potion->ResourceRequirements, potion->RequiredPlastics ? &*potion->RequiredPlastics : nullptr,
                              potion->Level(), potion->ProcessedInFactory());
    } else if (auto* valuable = dynamic_cast<Valuable_BM*>(item)) {
        setName(valuable->LocalisedName());
        setDesc(valuable->LocalisedDescription());
        ShowRequiredResources(valuable->ResourceRequirements,
                              valuable->RequiredPlastics ? &*valuable->RequiredPlastics : nullptr, valuable->Level(),
                              valuable->ProcessedInFactory());
    } else if (auto* equipment = dynamic_cast<EquipmentDefinition_BM*>(item)) {
        setName(Joined({equipment->LocalisedName(), OwnerSuffix(equipment->BelongsToHero())}));
        setDesc(LocalizationManager::Localize("Class") + " " + std::to_string(equipment->Class));
        // Equipment hands over its plastics requirement in every case, so only an amount of 0 at
        // this level keeps the plastics icon away.
        ShowRequiredResources(equipment->ResourceRequirements, &equipment->RequiredPlastics, equipment->Level(),
                              equipment->UpgradedInFactory());
    } else if (auto* blueprint = dynamic_cast<Blueprint*>(item)) {
        setName(Joined({blueprint->LocalisedName(), OwnerSuffix(blueprint->BelongsToHero())}));
        if (blueprint->Potion)
            setDesc(LocalizationManager::Localize("Blueprint_potion_desc"));
        else if (blueprint->Airship)
            setDesc(LocalizationManager::Localize("Blueprint_airship_manual") + " " + blueprint->Airship->LocalisedName() + ".");
        else if (blueprint->Ability)
            setDesc(LocalizationManager::Localize("Blueprint_ability_desc_1") + " " + LocalizationManager::Localize(blueprint->Ability->LocalisedName) +
                    " " + LocalizationManager::Localize("Blueprint_ability_desc_2"));
        else
            setDesc(blueprint->LocalisedDescription());
        ShowRequiredResources(blueprint->ResourceRequirements,
                              blueprint->RequiredPlastics ? &*blueprint->RequiredPlastics : nullptr, blueprint->Level(),
                              blueprint->DecodedInFactory());
    }
    // Any other kind keeps the lines it showed last.
}

// Fills the icons in list order with the amounts needed at itemLevel, then adds plastics behind
// them if an icon is left. With four icons and five requirements, the first four show and the
// plastics find no room. The bubble is still extended then, because extendedSize depends on there
// being requirements and not on the icons filled.
void ToolTip_BM::ShowRequiredResources(const std::vector<ResourceRequirements>& resourcesRequired,
                                       const ResourceRequirements* plasticsRequired, int itemLevel,
                                       const Factory_BM* processedInFactory) {
    if (!resourcesRequired.empty()) {
        extendedSize = true;
        for (std::size_t i = 0; i < resourcesRequired.size() && i < ToolTipRequireds.size(); ++i) {
            auto* valuable = dynamic_cast<const Valuable*>(resourcesRequired[i].IndexedItem);
            // An entry that is no Valuable, or that has no icon at its position, is passed over
            // and not counted.
            if (!valuable || !ToolTipRequireds[i]) continue;
            ToolTipRequireds[i]->Show(valuable, resourcesRequired[i].Required(itemLevel), processedInFactory);
            ++requiredsCount;
        }
    }
    // An amount of 0 at this level leaves the bubble at its normal height, unless resources have
    // already extended it.
    if (plasticsRequired && plasticsRequired->Required(itemLevel) > 0) {
        extendedSize = true;
        const Config_basic* basic = Globals::Config_basic;
        if (requiredsCount < static_cast<int>(ToolTipRequireds.size()) && ToolTipRequireds[requiredsCount]) {
            ToolTipRequireds[requiredsCount]->Show(basic ? basic->PlasticResource : nullptr,
                                                   plasticsRequired->Required(itemLevel), processedInFactory);
            ++requiredsCount;
        }
    }
}

void ToolTip_BM::Hide() {
    phaseShowing = false;
    // A fully open bubble has its component disabled, so it must be enabled again to shrink from
    // 1. One caught while growing is still updating and shrinks from the t it has reached; a
    // hidden one stays as it is.
    if (shown) {
        t = 1;
        SetEnabled(true);
    }
}

void ToolTip_BM::Update() {
    const float dt = engine::Time::deltaTime();
    if (phaseShowing) {
        // With a duration of 0.4, a frame of 0.1 s adds 0.25 here, while closing takes off 0.5.
        // The lower limit avoids a division by zero and lets a duration of 0 finish almost at
        // once.
        t += dt / std::max(duration, 1e-4f);
        if (t <= 1) {
            // The bubble follows the curve, which may differ from t, while the pointer grows
            // linearly.
            const float s = ScaleCurve.Evaluate(t);
            SetScale(s, t);
            return;
        }
        SetEnabled(false);
        shown = true;
        // The last step carries t past 1, so the final scale is set outright and not read from the
        // curve.
        SetScale(1, 1);
        return;
    }
    t -= dt / std::max(durationHalf, 1e-4f);
    if (t >= 0) {
        SetScale(t, t);
        return;
    }
    SetEnabled(false);
    // Only now does Show accept a new call.
    shown = false;
    FinishHiding();
}
