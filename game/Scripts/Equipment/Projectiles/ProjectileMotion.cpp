/*
 * Common base of the projectile flights: it keeps the completion callback, calls Advance once per
 * update with in-game time, and ends the flight through Finish. A flight that cannot land is only
 * marked, and the next Update finishes it. The free functions supply throw geometry in degrees.
 */
#include "Scripts/Equipment/Projectiles/ProjectileMotion.h"

#include <cmath>
#include <string>

#include "Scripts/SharedAssets/CustomTime.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/Log.h"

namespace {
constexpr float DegToRad = 3.14159265358979323846f / 180.0f;
}

void ProjectileMotion::Fire(CharacterControl* firedByCharacter, engine::Vec3, engine::Vec3, GeneralCallback,
                            GeneralCallback callback) {
    Callback = std::move(callback);
    FiredByCharacter = firedByCharacter;
}

void ProjectileMotion::Finish() {
    // Stopping comes first; done after the callback, it would switch off a flight the callback had
    // just started.
    Stop();
    // A copy: the callback may fire this projectile again and overwrite ours.
    if (const GeneralCallback callback = Callback) callback();
}

void ProjectileMotion::Stop() { SetEnabled(false); }

void ProjectileMotion::Update() {
    if (endless) {
        Finish();
        return;
    }
    Advance(InGameDeltaTime());
}

void ProjectileMotion::PlaceAt(engine::Vec3 position, engine::Vec3 spin) {
    transform().SetPosition(position);
    // Our world turns only about the view axis; a zero spin leaves the rotation alone.
    const float squared = spin.x * spin.x + spin.y * spin.y + spin.z * spin.z;
    if (squared >= 1e-10f) transform().SetRotation(transform().rotation() + spin.z);
}

void ProjectileMotion::BeginFlight(CharacterControl* firedByCharacter, GeneralCallback callback) {
    ProjectileMotion::Fire(firedByCharacter, {}, {}, {}, std::move(callback));
    // Clears the mark left by an earlier refused shot, which would otherwise end this one at its
    // first Update.
    endless = false;
}

void ProjectileMotion::RefuseEndlessFlight(const char* why) {
    endless = true;
    engine::Log::Warning("Projectile '" + gameObject().name() + "' can never land (" + why + "); it ends at once");
}

engine::Vec3 ThrowDirection(engine::Vec3 startPos, engine::Vec3 targetPos, float startAngle) {
    const float a = startAngle * DegToRad;
    // Equal x counts as a throw to the right. At 30 degrees towards a target on the left, the
    // result is about (-0.87, 0.5, 0).
    const float side = startPos.x > targetPos.x ? -1.0f : 1.0f;
    return {side * std::cos(a), std::sin(a), 0.0f};
}

// Positive angles turn counterclockwise: (1, 0) by 90 degrees gives about (0, 1).
engine::Vec2 RotateVector(engine::Vec2 v, float degrees) {
    const float r = degrees * DegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
