#pragma once
// One location's entry on the world map: its name, its pictures and its button, which
// shows the location's detail. Only a finished location's entry can be tapped.

#include "engine/core/Component.h"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine
class Location_BM;
class WorldMap_BM;

class MapLocation_BM : public engine::Component {
public:
    Location_BM* Location = nullptr;
    engine::Text* AreaNameText = nullptr;  // optional
    engine::Image* LocationImageBGR = nullptr;
    engine::Image* LocationImageFGR = nullptr;
    engine::Text* LocationName = nullptr;  // optional
    engine::Button* LocationButton = nullptr;
    WorldMap_BM* WorldMapScript = nullptr;  // the window that owns the entry

    // Keeps the map, writes the location's name and hides the area name.
    void Initialize(WorldMap_BM* worldMapScript);
    void WriteName();  // the location's name in the language in use
    // A finished location shows its pictures, its area name and a tappable button; any other
    // hides the pictures and locks the button.
    void Refresh();
    // Asks for the location's detail (the show-location channel).
    void ButtonTapped();
};
