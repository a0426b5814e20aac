#include "Scripts/Objects/CollectObject.h"

#include "Scripts/Variables/Globals.h"
#include "engine/render/ParticleEffect.h"

void CollectObject::Finish(bool cancelled) {
    Stop();
    if (ColectFinishedPS) ColectFinishedPS->Play();
    Globals::PlaySound(ColectFinishSound);
    // The outcome may hand this object back to its pool and start it again, so it is taken first.
    GeneralCallback outcome = cancelled ? callbackCancelled : callbackFinished;
    if (outcome) outcome();
}
