/*
 * Runs the scenery effect as a cancellable routine: the start may wait before it plays, and the
 * stop ends that wait before it halts what already plays.
 */
#include "Scripts_BM/Environment/EncounterEffect.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"

void EncounterEffect::StartEffect() { StartRoutine(StartAfterDelay()); }

engine::Routine EncounterEffect::StartAfterDelay() {
    if (Delay > 0) co_await engine::WaitRealSeconds(Delay);
    for (engine::ParticleEffect* ps : EfectsPS)
        if (ps) ps->Play();
    if (EffectAnimation && !EffectClip.empty()) EffectAnimation->Play(EffectClip);
    // The clip is looked up first, so an animator without a "Go" clip is left as it is.
    if (Animator && Animator->HasClip("Go")) Animator->Play("Go");
}

void EncounterEffect::StopEffect() {
    StopAllRoutines();  // a delayed start must not play after the stop
    for (engine::ParticleEffect* ps : EfectsPS)
        if (ps) ps->Stop();
    if (EffectAnimation) EffectAnimation->Stop();
    if (Animator) Animator->Stop();
}

void EncounterEffect::OnCloned(const engine::CloneMap& map) {
    for (engine::ParticleEffect*& ps : EfectsPS) ps = map.Remap(ps);
    EffectAnimation = map.Remap(EffectAnimation);
    Animator = map.Remap(Animator);
}
