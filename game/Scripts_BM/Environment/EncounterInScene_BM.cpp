/*
 * Shows an encounter's picture and owns the running copy of its effect. Build replaces that copy,
 * while Hide and StopEncounterEffect take it away through the same teardown.
 */
#include "Scripts_BM/Environment/EncounterInScene_BM.h"

#include "Scripts_BM/Configs/Config_encounters_BM.h"
#include "Scripts_BM/Environment/EncounterEffect.h"
#include "Scripts_BM/SharedAssets/Encounter_BM.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void EncounterInScene_BM::Build(::Encounter_BM* encounter) {
    Encounter_BM = encounter;
    if (!encounter) return;
    transform().SetPosition(Globals_BM::actualEncounterPos);
    if (encounter->ImageInScene && ImageInScene) {
        const engine::Vec3 offset =
            Globals_BM::Config_encounters_BM ? Globals_BM::Config_encounters_BM->ImageOffset : engine::Vec3{0.5f, 0, 0};
        ImageInScene->sprite = encounter->ImageInScene;
        ImageInScene->visible = true;
        // Both offsets are added in local space: the fallback (0.5, 0, 0) plus an ImagePosOffset
        // of (0.25, 1, 0) puts the picture at (0.75, 1, 0) from this object.
        ImageInScene->transform().SetLocalPosition(offset + encounter->ImagePosOffset);
        ImageInScene->transform().SetLocalScale(encounter->ImageScale);
    }
    if (Globals_BM::ReplayingLocation || !encounter->EncounterEffect) return;
    DestroyEffect();
    engine::GameObject* copy = engine::GameObject::Instantiate(encounter->EncounterEffect->gameObject(), &transform());
    copy->SetActive(true);
    copy->transform().SetLocalPosition(encounter->EffectPosOffset);
    encounterEffect = copy->GetComponent<EncounterEffect>();
    if (encounterEffect) encounterEffect->StartEffect();
}

void EncounterInScene_BM::Hide() {
    if (ImageInScene) ImageInScene->visible = false;
    DestroyEffect();
}

void EncounterInScene_BM::StopEncounterEffect() {
    if (encounterEffect && encounterEffect->StopAfterDialog) DestroyEffect();
}

void EncounterInScene_BM::DestroyEffect() {
    if (!encounterEffect) return;
    // Stopping first also cancels a start that is still waiting for its delay.
    encounterEffect->StopEffect();
    engine::GameObject::Destroy(&encounterEffect->gameObject());
    // The cleared pointer makes a second call do nothing, so Hide may follow StopEncounterEffect.
    encounterEffect = nullptr;
}
