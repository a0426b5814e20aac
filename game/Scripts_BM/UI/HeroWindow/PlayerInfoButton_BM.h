#pragma once
// The small button floating over a hero standing in the main menu: its tap opens the hero
// window for that hero. It lives on a world canvas of the hero's rig and is shown only in
// the main menu, for heroes whose definition asks for it.

#include "engine/core/Component.h"

class Character_BM;
class CharacterEvent;
namespace engine {
class Button;
class Canvas;
}  // namespace engine

class PlayerInfoButton_BM : public engine::Component {
public:
    engine::Canvas* PlayerInfoButtonCanvas = nullptr;
    engine::Button* Button = nullptr;           // the tappable part of the canvas
    CharacterEvent* PlayerInfoEvent = nullptr;  // open the hero window for this hero
    Character_BM* Player = nullptr;

    // Binds the hero; a canvas without a camera gets the game camera.
    void Initialize(Character_BM* hero);
    // The canvas shows exactly when the hero's definition asks for the button.
    void MainMenuShow();
    // A level starts: the button goes away.
    void NewGameInit();
    void Deactivate();
    void SetStatus(bool status);
    // The tap: only in the main menu it asks for the hero window.
    void Show();

    void OnCloned(const engine::CloneMap& map) override;

private:
    bool MenuInfo() const;
};
