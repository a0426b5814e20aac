#pragma once
// The parallax background of the location in view. It records which location it shows;
// the area's layers are laid out when the world's scenery is loaded.

#include "engine/core/Component.h"

class Location_BM;

class BackgroundController_BM : public engine::Component {
public:
    Location_BM* ShownLocation = nullptr;
    void RefreshArea(Location_BM* location) { ShownLocation = location; }
};
