#pragma once
// How a projectile flies: the base of the eight motion kinds. The controller fires it with
// the firing unit, a start and a target and two callbacks; the motion places the projectile
// at the start, calls the activation callback, flies it once per frame on the in-game clock
// and, when its own end condition holds, switches itself off and calls the completion
// callback. Motions do no damage: the controller's striker does.
//
// The motion is "on" while the component is enabled; it starts off.

#include "Scripts/Variables/GeneralCallback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CharacterControl;

class ProjectileMotion : public engine::Component {
public:
    float BaseSpeed = 15.0f;
    float GroundAltitude = 0.0f;
    float SpeedCoef = 1.0f;
    GeneralCallback Callback;                    // the completion callback of the current flight
    CharacterControl* FiredByCharacter = nullptr;  // none for the airship's shots

    ProjectileMotion() { SetEnabled(false); }

    float ActualSpeed() const { return BaseSpeed * SpeedCoef; }
    bool IsOn() const { return enabled(); }

    // The base stores the callback and the firing unit; every kind overrides it to set up its
    // flight, place the projectile, call `onActivate` and switch on.
    virtual void Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos, engine::Vec3 targetPos,
                      GeneralCallback onActivate, GeneralCallback callback);
    // Stop, then the completion callback (when there is one).
    virtual void Finish();
    // Switches the motion off; no callback.
    virtual void Stop();

    // Once per frame while on: a flight that can never end finishes at once, otherwise the
    // kind advances by the in-game frame time.
    void Update() override;

protected:
    // One frame of the flight; `dt` is the in-game frame time.
    virtual void Advance(float dt) = 0;
    // Places the projectile at `position` (z 0) and applies the per-frame spin.
    void PlaceAt(engine::Vec3 position, engine::Vec3 spin);
    // Common start: stores the callbacks, clears the endless mark and switches on.
    void BeginFlight(CharacterControl* firedByCharacter, GeneralCallback callback);
    // Marks this flight as one that could never end: the next frame finishes it (logged).
    void RefuseEndlessFlight(const char* why);

    bool endless = false;
};

// The throw kinds aim only at a side: (-cos a, sin a, 0) to the left when start x > target x,
// (cos a, sin a, 0) otherwise, a = startAngle in degrees.
engine::Vec3 ThrowDirection(engine::Vec3 startPos, engine::Vec3 targetPos, float startAngle);
// Turns a 2D vector by `degrees` about the view axis.
engine::Vec2 RotateVector(engine::Vec2 v, float degrees);
