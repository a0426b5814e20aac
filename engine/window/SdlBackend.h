#pragma once
// The window backend: draws the loaded scenes into an SDL2 window (or an offscreen surface,
// for screenshots and benchmarks), turns mouse, touch, back-key and focus events into the
// engine's input, and plays audio sources through SDL2_mixer.

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Backend.h"
#include "engine/ui/ScreenLayout.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;
struct Mix_Chunk;

namespace engine {

class Camera;
class Image;
class Sprite;
class Text;

struct SdlBackendOptions {
    int width = 1280;  // a landscape phone screen
    int height = 720;
    // No display needed: SDL's offscreen video driver and the software renderer.
    bool offscreen = false;
    bool softwareRenderer = false;  // draw without the graphics card even in a window
    bool audio = true;
    std::string assetsDir = BM_SOURCE_DIR "/assets";
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string title = "Brindlemoor";
};

class SdlBackend : public Backend, public AudioOutput {
public:
    // Opens the window; nullptr with the reason in `error` when video cannot start (for
    // instance when there is no display). Audio that cannot start leaves the game silent.
    static std::unique_ptr<SdlBackend> Open(const SdlBackendOptions& options, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Backend
    bool draws() const override { return true; }
    Vec2 screenSize() const override;
    bool PollEvents(const SceneManager& scenes) override;
    void Render(const SceneManager& scenes) override;
    bool SaveScreenshot(const SceneManager& scenes, const std::string& path) override;
    double NowSeconds() const override;
    void Idle() override;

    // AudioOutput
    void Play(const AudioSource& source) override;
    void Stop(const AudioSource& source) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip) override;
    bool StillPlaying(const AudioSource& source) const override;
    void SetVolume(const AudioSource& source, float volume) override;
    void Forget(const AudioSource& source) override;

    bool audioOpen() const { return audioOpen_; }
    SDL_Window* window() const { return window_; }

private:
    explicit SdlBackend(SdlBackendOptions options) : options_(std::move(options)) {}
    void Draw(const SceneManager& scenes);
    void DrawWorld(const Camera* camera, const SceneManager& scenes, Vec2 screen);
    void DrawUi(const std::vector<UiElement>& layout);
    void DrawSliced(SDL_Texture* texture, int tw, int th, const Image& image, const UiElement& e);
    // `fontScale` multiplies every run's size (texts on world canvases).
    void DrawText(const Text& text, const ScreenRect& rect, float fontScale = 1);
    void SyncTextInput();
    SDL_Texture* SpriteTexture(const Sprite& sprite, float pixelsPerUnit);
    SDL_Texture* TextTexture(const std::string& text, int size, std::uint32_t rgba, int& w, int& h);
    _TTF_Font* Font(int size);
    Mix_Chunk* Chunk(const AudioClip& clip);

    SdlBackendOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ttfOpen_ = false;
    bool audioOpen_ = false;
    PointerDispatch pointer_;
    std::unique_ptr<UrlOpener> urlOpener_;
    struct SpriteEntry {
        SDL_Texture* texture = nullptr;  // nullptr: could not load
        float rasterHeight = 0;          // pixels an SVG was drawn at; 0 for other pictures
    };
    std::unordered_map<std::string, SpriteEntry> sprites_;  // by path
    struct TextKey {
        std::string text;
        int size;
        std::uint32_t rgba;
        bool operator<(const TextKey& o) const { return std::tie(text, size, rgba) < std::tie(o.text, o.size, o.rgba); }
    };
    struct TextEntry {
        SDL_Texture* texture;
        int w, h;
    };
    std::map<TextKey, TextEntry> texts_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by path; nullptr: could not load
    std::unordered_map<const AudioSource*, int> channels_;  // the channel each source's Play uses
    std::vector<const AudioSource*> channelOwner_;
};

}  // namespace engine
