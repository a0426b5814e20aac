#pragma once
// One placed encounter scenery (the level has three: opening, middle, closing): the
// encounter's picture at the encounter position and the live instance of its effect.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine { class SpriteRenderer; }
class Encounter_BM;
class EncounterEffect;

class EncounterInScene_BM : public engine::Component {
public:
    engine::SpriteRenderer* ImageInScene = nullptr;
    ::Encounter_BM* Encounter_BM = nullptr;     // the encounter it shows
    EncounterEffect* encounterEffect = nullptr;  // the live effect instance, or none
    engine::Vec3 buildPosition{0, 0, 0};
    engine::Vec3 BuildPosition() const { return buildPosition; }
    void SetBuildPosition(engine::Vec3 position) { buildPosition = position; }

    // Moves to the actual encounter position and shows the picture; outside replays a new
    // instance of the encounter's effect replaces the previous one. No encounter: it only
    // forgets the encounter and what is shown stays.
    void Build(::Encounter_BM* encounter);
    // Hides the picture and removes the effect.
    void Hide();
    // Removes the effect when it is one that stops after the dialog.
    void StopEncounterEffect();

private:
    void DestroyEffect();
};
