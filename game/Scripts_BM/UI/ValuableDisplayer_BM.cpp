/*
 * Start fills the counter once and subscribes it to the optional refresh event, whose reports then
 * rerun RefreshValue until OnDestroy unsubscribes.
 */
#include "Scripts_BM/UI/ValuableDisplayer_BM.h"

#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/SlotEffect.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ValuableDisplayer_BM::Start() {
    if (IconImage && Valuable) IconImage->sprite = Valuable->Icon;
    RefreshValue(0);
    if (RefreshingEvent) {
        RefreshingListener.AddListener([this](int value) { RefreshValue(value); });
        // The event receives the address of a member of this component, so OnDestroy has to take
        // it out again.
        RefreshingEvent->RegisterListener(&RefreshingListener);
    }
}

void ValuableDisplayer_BM::OnDestroy() {
    if (RefreshingEvent) RefreshingEvent->UnregisterListener(&RefreshingListener);
}

void ValuableDisplayer_BM::RefreshValue(int) {
    if (RefreshEffect) RefreshEffect->Go(true, false);
    if (RefreshIconAnimation) RefreshIconAnimation->Play(kIconClip);
    // Without a Valuable the counter reads 0.
    if (ValuableText) ValuableText->text = Helpers::NumberToString(Valuable ? Valuable->Holding() : 0);
}
