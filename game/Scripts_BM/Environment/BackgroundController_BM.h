#pragma once
// The level's background: its layers in drawing order, dressed for the location in view
// and scrolled with the camera.

#include <vector>

#include "Scripts/Environment/BackgroundController.h"

class BackgroundLayer_BM;
class Location_BM;

class BackgroundController_BM : public BackgroundController {
public:
    std::vector<BackgroundLayer_BM*> BgrLayers;
    Location_BM* ShownLocation = nullptr;  // the location last dressed for

    void Initialize() override;
    void CameraMoved(float distance) override;
    void ResetPosition() override;
    void RefreshArea(Location_BM* location);
};
