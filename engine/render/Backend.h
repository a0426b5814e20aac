#pragma once
// What the game is shown on. Two backends share everything above them: the window (SDL2) and
// headless, which draws nothing, reads no input and is what every test runs by default. The
// game never knows which one runs; the executable picks one and drives the frame loop with it.

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class SceneManager;

class Backend {
public:
    virtual ~Backend() = default;

    // Whether a picture is drawn (a window, or an offscreen surface for screenshots).
    virtual bool draws() const = 0;
    // The drawing surface in pixels.
    virtual Vec2 screenSize() const = 0;
    // Hands what the player did since the last call to the pointer, back-key and focus
    // dispatch. False once the player closed the window.
    virtual bool PollEvents(const SceneManager& scenes) = 0;
    // Draws one picture of the loaded scenes and shows it.
    virtual void Render(const SceneManager& scenes) = 0;
    // Draws a picture of the loaded scenes into a PNG file; false (with a log line) when it cannot.
    virtual bool SaveScreenshot(const SceneManager& scenes, const std::string& path) = 0;
    // A monotonic clock in seconds, which the window's frame loop paces itself by.
    virtual double NowSeconds() const = 0;
    // Gives the processor back for a moment while no frame is due.
    virtual void Idle() {}

    // The backend of this process: headless until one is installed.
    static Backend& Current();
    // Installs a backend (nullptr goes back to headless). The caller keeps it alive.
    static void SetCurrent(Backend* backend);
};

// Draws and plays nothing; every frame is due at once.
class HeadlessBackend : public Backend {
public:
    bool draws() const override { return false; }
    Vec2 screenSize() const override { return {1280, 720}; }
    bool PollEvents(const SceneManager&) override { return true; }
    void Render(const SceneManager&) override {}
    bool SaveScreenshot(const SceneManager&, const std::string& path) override;
    double NowSeconds() const override { return 0; }
};

}  // namespace engine
