/*
 * Fills the airship window and handles the player's choice of level. Show copies the airship's
 * selected level, rebuilds the stats and the level strip, and only then opens the window. A tap in
 * the strip comes back through AirshipSelected, which stores the choice in the airship and
 * rebuilds both parts. SelectedLevel ties this together: the stats and the check mark follow it,
 * and BeforeHide compares it with the level held at opening.
 */
#include "Scripts_BM/Airship/AirshipDetail_BM.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/SharedAssets/Events/IntEvent.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/HintButton.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/UI/ScrollViewController.h"
#include "Scripts/UI/ScrollViewEntry.h"
#include "Scripts/UI/ScrollViewSlot.h"
#include "Scripts/UI/ToggleButton.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/SharedAssets/Events/AirshipEvent_BM.h"
#include "Scripts_BM/Tools/Helpers_BM.h"
#include "Scripts_BM/UI/SlotButtons.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/ui/Text.h"

namespace {
// Levels count from 1 and the templates from 0, so level 3 reads element 2. A missing airship or a
// level outside 1..HighestLevel gives null, which callers have to check. The bound is
// HighestLevel, not the size of the list, so the list must hold a template for each level up to
// it.
const AirshipVessel* LevelTemplate(const Airship_BM* airship, int level) {
    if (!airship || level < 1 || level > airship->HighestLevel()) return nullptr;
    return airship->AirshipTemplates[static_cast<std::size_t>(level - 1)];
}
}  // namespace

void AirshipDetail_BM::Initialize() {
    if (AirshipsScrollView) AirshipsScrollView->Initialize(AirshipsSlotTemplate);
}

bool AirshipDetail_BM::IsShown() const { return MenuWindow && MenuWindow->IsShown(); }

void AirshipDetail_BM::Show(Airship_BM* airship) {
    if (!airship) return;
    Airship = airship;
    // Both start equal, so closing the window without a choice raises no swap in BeforeHide.
    SelectedLevel = OriginalSelectedLevel = airship->SelectedLevel();
    if (MenuWindow) MenuWindow->SetTitleText(LocalizationManager::Localize(airship->LocaliseNameKey));
    RefreshAirshipInfo();
    RefreshLevelsOverview();
    if (ToggleButton) ToggleButton->SetWithoutNotify(airship->RecyclingEnabled());
    if (MenuWindow) MenuWindow->Show(0.0f);
}

void AirshipDetail_BM::RefreshAirshipInfo() {
    const AirshipVessel* level = LevelTemplate(Airship, SelectedLevel);
    if (!level) return;
    std::string labels, values;
    level->GetStatsDescription(SelectedLevel, labels, values);
    if (DescriptionLabels) DescriptionLabels->text = labels;
    if (DescriptionValues) DescriptionValues->text = values;
    // Asked of the level on show, not of the airship, so the switch can come and go as the player
    // moves between levels.
    const bool recycles = level->RecyclingEfficiency != 0.0f;
    if (HintButton) HintButton->HintTextKey = recycles ? "Hint_recycling_on" : "Hint_recycling_off";
    if (ToggleButton) {
        if (recycles)
            ToggleButton->Show();
        else
            ToggleButton->Hide();
    }
}

void AirshipDetail_BM::RefreshLevelsOverview() {
    if (!AirshipsScrollView || !Airship) return;
    AirshipsScrollView->Reset();
    const int reached = Airship->Level();
    for (int n = 1; n <= Airship->HighestLevel(); ++n) {
        ScrollViewEntry* entry = Helpers_BM::GetScrollViewEntry(AirshipsScrollView, nullptr, n, 0);
        if (!entry) continue;
        const AirshipVessel* level = LevelTemplate(Airship, n);
        const engine::Sprite* icon = level ? level->Icon : nullptr;
        const engine::Color white{1, 1, 1, 1};
        // With five levels, 3 reached and 2 selected: 4 and 5 appear as locked without a picture,
        // 2 gets the check mark and no tap action, 1 and 3 can be tapped. The last argument is
        // then 2 for level 3 and 0 for the others.
        if (n > reached)
            AirshipsScrollView->AddEntry(entry, nullptr, 1, nullptr, nullptr, white, nullptr, "",
                                         LocalizationManager::Localize("Locked"), "", true, nullptr, false, nullptr, 0);
        else if (n == SelectedLevel)
            AirshipsScrollView->AddEntry(entry, icon, 1, CheckmarkSprite, nullptr, white, nullptr,
                                         Helpers::NumberToString(n), "", "", true, nullptr, false, nullptr, 0);
        else
            AirshipsScrollView->AddEntry(entry, icon, 1, nullptr, nullptr, white, nullptr, Helpers::NumberToString(n), "",
                                         "", true, [this](ScrollViewSlot* slot) { AirshipSelected(slot); }, false,
                                         nullptr, n > SelectedLevel ? 2 : 0);
    }
    AirshipsScrollView->RefreshSlots(true);
    BindSlotButtons(AirshipsScrollView);
}

void AirshipDetail_BM::AirshipSelected(ScrollViewSlot* slot) {
    if (!slot || !Airship) return;
    // The slot's index is taken as the level itself, so it has to count from 1 like the n given to
    // GetScrollViewEntry.
    SelectedLevel = slot->IndexInSlot();
    Airship->SelectLevel(SelectedLevel);
    RefreshAirshipInfo();
    // The strip is built anew because the check mark and the tap actions depend on SelectedLevel.
    RefreshLevelsOverview();
}

void AirshipDetail_BM::ToggleRecycling(bool value) {
    if (Airship) Airship->SetRecycling(value);
}

void AirshipDetail_BM::BeforeHide() {
    // Only the end result counts: going from 2 to 3 and back to 2 swaps nothing.
    if (SelectedLevel == OriginalSelectedLevel) return;
    const Config_airships_BM* c = Globals_BM::Config_airships_BM;
    if (c && c->SwapAirshipInMenuEvent && Globals_BM::actualAirship) c->SwapAirshipInMenuEvent->Raise(Globals_BM::actualAirship->Index);
}

void AirshipDetail_BM::RunAfterHide() {
    if (AirshipDetailHidden) AirshipDetailHidden->Raise(Airship);
}
