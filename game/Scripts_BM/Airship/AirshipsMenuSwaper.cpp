/*
 * Replaces the current airship in the menu, either at once or after a timed burst of effects.
 * SwapAirships picks the way, and both ways hide the old airship and then call Finish, which alone
 * writes Globals_BM::actualAirship and settles the new level object at the menu place.
 */
#include "Scripts_BM/Airship/AirshipsMenuSwaper.h"

#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Airship/AirshipFly_BM.h"
#include "Scripts_BM/Airship/AirshipVessel.h"
#include "Scripts_BM/Airship/Airship_BM.h"
#include "Scripts_BM/Airship/AirshipsManager_BM.h"
#include "Scripts_BM/Configs/Config_airships_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"

void AirshipsMenuSwaper::SwapAirships(int newActualAirship) {
    Globals::PlaySound(SwapSound);
    Airship_BM* current = Globals_BM::actualAirship;
    if (!current || !IsActiveAndEnabled()) {
        // Nothing to animate, or no active component to run the routine: the swap is done in this
        // call, without effects or delay.
        if (current) current->Hide(true);
        Finish(newActualAirship);
        return;
    }
    StartRoutine(SwapStep(newActualAirship));
}

engine::Routine AirshipsMenuSwaper::SwapStep(int newActualAirship) {
    swapping_ = true;
    Airship_BM* current = Globals_BM::actualAirship;
    if (AirshipVessel* vessel = current ? current->ActualInstance() : nullptr) {
        const engine::Vec3 at = vessel->transform().position();
        for (engine::ParticleEffect* effect : EffectsPS) {
            if (!effect) continue;
            effect->transform().SetPosition(at);
            effect->Play();
        }
    }
    co_await engine::WaitRealSeconds(SwapDelay);
    // Hiding comes before Finish because both indices may name the same airship at another level;
    // hidden afterwards, the new level object would vanish too.
    if (current) current->Hide(true);
    Finish(newActualAirship);
    swapping_ = false;
}

void AirshipsMenuSwaper::Finish(int newActualAirship) {
    AirshipsManager_BM* manager = AirshipsManager ? AirshipsManager : AirshipsManager_BM::instance;
    Globals_BM::actualAirship = manager ? manager->GetAirshipInstance(newActualAirship) : nullptr;
    AirshipsManager_BM::RefreshAirshipOperatorStatus();
    const float x = Globals_BM::Config_airships_BM ? Globals_BM::Config_airships_BM->AirshipMainMenuX : 1.0f;
    if (Airship_BM* a = Globals_BM::actualAirship) {
        a->MainMenuInit(x, x);
        // Placed at once: its arrival completes at once.
        if (AirshipVessel* v = a->ActualInstance()) {
            // Any flight still running is ended first, so that it cannot carry the airship on
            // after its arrival is reported.
            if (v->AirshipFly) v->AirshipFly->Stop();
            v->MainMenuAirshipMoveFinished();
        }
    }
}
