#pragma once
// Keeps the game camera on the party. The camera rests while the party stands within a dead
// zone around it and otherwise eases towards it, faster the further the party has gone;
// during an encounter and after a level it aims a little ahead of the party. Every step is
// passed on to the background so that its layers scroll with it.

#include "Scripts/Environment/CameraController.h"
#include "engine/core/Math.h"

namespace engine { class Clock; class Transform; }
class Config_basic;

class CameraController_BM : public CameraController {
public:
    engine::Transform* CameraTransform = nullptr;  // held; not read
    float SpeedCoef = 2.0f;                // the camera moves by the excess distance x this, per second
    float DistanceFromCameraLeft = 1.0f;   // the dead zone's half-width to the left
    float DistanceFromCameraRight = 1.0f;  // and to the right
    float EncounterOffset = 2.0f;          // how far ahead of the party it aims in an encounter
    engine::Vec3 ActualPos{0, 0, 0};
    float ScreenRatioOffsetX = 0.0f;
    float playersDistance = 0.0f;          // the last measured distance to the party's aim point
    const engine::Clock* InGameTime = nullptr;  // the frame clock when absent
    ::Config_basic* Config_basic = nullptr;     // where the camera rests

    // The scene's one camera controller, published at creation.
    static inline CameraController_BM* instance = nullptr;

    CameraController_BM() { instance = this; }
    ~CameraController_BM() override;

    void Initialize() override;
    void StartSync() override;
    void StopSync() override;
    void ResetCamera() override;
    void SetPosition(engine::Vec3 pos);

    // One syncing step; runs each frame while enabled.
    void LateUpdate() override;

    static void ResetForTests() { instance = nullptr; }
};
