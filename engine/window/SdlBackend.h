#pragma once
// The window backend: draws the loaded scenes into an SDL2 window (or an offscreen surface,
// for screenshots and benchmarks), turns mouse, touch, back-key and focus events into the
// engine's input, and plays audio sources through SDL2_mixer.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Backend.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/window/TurnPixels.h"
#include "engine/window/BandWorkers.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Surface;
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
    // Pixels the pictures rasterised at their drawn sizes may hold together; the ones drawn
    // longest ago go first.
    std::size_t pictureCacheBytes = std::size_t{96} << 20;
    // Keep the world's unchanging first sprites composed in one picture (see DrawWorldSprites).
    bool keepBackdrop = true;
    // Turned sprites (limbs) are drawn from pictures turned once per step of this many
    // degrees and kept; 0 leaves every turn to SDL.
    double turnStepDegrees = 0.5;
    // Pixels the turned pictures may hold together; the ones drawn longest ago go first.
    std::size_t turnedCacheBytes = std::size_t{32} << 20;
    // On the software renderer, draw the world's sprites into one picture with our own
    // blitter (the same pixels as SDL's, faster), shown with one copy.
    bool composeWorld = true;
    // How many threads our blitter draws the world with at once, each a band of the screen's
    // rows (the same pixels as one thread's): 1 draws it on the calling thread alone; 0 takes
    // a few, min(4, the machine's hardware threads - 1), at least 1.
    int composeThreads = 0;
};

// What the picture cache holds and has done, for benchmarks and tests.
struct PictureCacheStats {
    std::size_t rasterised = 0;  // pictures made from their files since the backend opened
    std::size_t culled = 0;      // pictures left undrawn because they lay off screen
    std::size_t entries = 0;     // rasters held now
    std::size_t bytes = 0;       // their pixels' bytes
    std::size_t largestPerPicture = 0;  // the most rasters held for any one file
    std::size_t backdropBuilt = 0;      // times the unchanging first sprites were composed anew
    std::size_t backdropSprites = 0;    // how many sprites the last frame took from that picture
    std::size_t worldSprites = 0;       // how many world sprites the last frame showed
    std::size_t composed = 0;           // frames whose world our own blitter drew
    std::size_t panelsComposed = 0;     // stretchable panels our own blitter drew
    std::size_t scaledComposed = 0;     // interface pictures it drew scaled
    std::size_t turnedMade = 0;         // turned pictures made since the backend opened
    std::size_t turnedEntries = 0;      // turned pictures held now
    std::size_t turnedBytes = 0;        // their pixels' bytes
    int composeThreads = 1;             // threads our blitter draws the world with at once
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
    PictureCacheStats pictureCacheStats() const;

private:
    explicit SdlBackend(SdlBackendOptions options) : options_(std::move(options)) {}
    void Draw(const SceneManager& scenes);
    void DrawWorld(const Camera* camera, const SceneManager& scenes, Vec2 screen);
    void DrawUi(const std::vector<UiElement>& layout);
    // `fontScale` multiplies every run's size (texts on world canvases); `clip`: the viewport
    // it is drawn within, if any.
    void DrawText(const Text& text, const ScreenRect& rect, float fontScale, const SDL_Rect* clip);
    void SyncTextInput();
    // The sprite's picture as a texture. An SVG is rasterised at `w` x `h` pixels (rounded to
    // whole pixels, at most kMaxRasterSide a side), mirrored as asked, so that it is blitted
    // 1:1; any other picture is loaded at its own size and `mirror` is left to the blit.
    struct Raster {
        SDL_Texture* texture = nullptr;  // nullptr: the picture cannot be drawn
        int w = 0, h = 0;                // the texture's pixels
        bool mirrored = false;           // the mirror asked for is in the texture
        SDL_Texture* band = nullptr;     // its solid rows in the screen's format, if kept apart
        int bandTop = 0, bandRows = 0;   // the run of rows with no see-through pixel
        std::uint64_t serial = 0;        // which raster: a texture's address may be reused
        int seenTop = 0, seenEnd = 1 << 30;  // the rows outside these are wholly see-through
        // A copy of the picture's pixels (ARGB), with its rows' seen runs in its user data:
        // for turning it, and for our own blitter.
        const SDL_Surface* pixels = nullptr;
    };
    // `clip`: the scroll area's viewport it is drawn within, if any.
    void DrawSliced(const Raster& raster, Color c, const Image& image, const UiElement& e, const SDL_Rect* clip);
    // On the software renderer, draws the nine pieces of a panel with exactly SDL's pixels,
    // faster; false when it is left to SDL.
    bool ComposeSliced(const Raster& raster, Color c, const int sx[4], const int sy[4], const float dx[4], const float dy[4],
                       const SDL_Rect* clip);
    // Likewise a copy of `src` of the raster at `dst`, at its own size or scaled, cut to the
    // screen and the viewport `clip`, if any (see PlanCopy).
    bool ComposeCopy(const Raster& raster, const SDL_Rect& src, const SDL_FRect& dst, Color c, const SDL_Rect* clip);
    // The raster's pixels worked out for the general blend in colour `c` (see Premultiply),
    // kept while they are asked for every frame; nullptr the first frame they are asked for.
    const std::uint32_t* PremultipliedPixels(const Raster& raster, Color c);
    struct PremultipliedCopy {
        std::vector<std::uint32_t> pixels;
        std::uint64_t asked = 0;  // the last frame they were asked for
    };
    struct PremultipliedKey {
        std::uint64_t serial = 0, colour = 0;
        bool operator==(const PremultipliedKey&) const = default;
    };
    struct PremultipliedKeyHash {
        std::size_t operator()(const PremultipliedKey& k) const { return std::hash<std::uint64_t>{}(k.serial * 0x9e3779b97f4a7c15ull ^ k.colour); }
    };
    std::unordered_map<PremultipliedKey, PremultipliedCopy, PremultipliedKeyHash> premultiplied_;
    // Whether our blitter may draw the raster's pixels; then the screen's size and the part of
    // it drawn in (within the viewport `clip`, if any; it may be empty).
    bool ComposeArea(const Raster& raster, const SDL_Rect* clip, int& sw, int& sh, SDL_Rect& bounds);
    // Likewise a text's own pixels (`alpha`: its colour's) at `dst`.
    bool ComposeText(const SDL_Surface* pixels, const SDL_FRect& dst, int alpha, const SDL_Rect* clip);
    // One sprite of the world as it is drawn: a 1:1 copy on whole pixels (`plain`), or a
    // copy turned, mirrored or scaled (as SDL draws it).
    struct WorldDraw {
        Raster raster;
        Color colour;
        bool plain = false;    // Blit at `dst`
        bool covers = false;   // a plain, solid copy over the whole screen: no clear needed
        bool whole = false;    // SDL_RenderCopyEx at `dst` (whole pixels), else at `fdst`
        int dst[4]{};      // x, y, w, h
        float fdst[4]{};
        double angle = 0;
        int flip = 0;
        bool operator==(const WorldDraw& o) const;
        struct Area {
            int x = 0, y = 0, w = 0, h = 0;
        };
        Area Box() const;  // the screen's pixels it may touch
    };
    void Execute(const WorldDraw& d);
    // Whether our own blitter draws `d` with exactly SDL's pixels: a 1:1 copy, or a scaled one
    // neither turned nor mirrored, of a picture whose pixels are kept.
    static bool Composable(const WorldDraw& d);
public:
    // A stretch [from, to) of a row of the screen; empty when from >= to.
    struct Span {
        int from = 0, to = 0;
    };

private:
    // Draws `d` into the 32-bit picture `out` of `sw` x `sh` pixels, `pitch` pixels a row,
    // leaving out in each of its rows the stretch of the screen `hidden` gives (one for
    // each row it draws, from its first on the screen; nullptr: none). Only the screen's
    // rows [rowsFrom, rowsTo) are drawn.
    static void ComposeDraw(std::uint32_t* out, int pitch, int sw, int sh, const WorldDraw& d, const Span* hidden,
                            int rowsFrom = 0, int rowsTo = 1 << 30);
    // Draws `order` in turn into `out` (as ComposeDraw): what the solid stretches of later
    // ones cover is not drawn first. With `base`, the screen's pixels are first copied from
    // it (`sw` pixels a row), else filled with `fill`. Those our blitter cannot draw go to
    // `other` (when given; else every one must be Composable). With bands_, bands of rows are
    // drawn at once on its threads; SDL's sprites wait for all bands to reach them.
    void ComposeAll(std::uint32_t* out, int pitch, int sw, int sh, const std::vector<const WorldDraw*>& order,
                    const std::uint32_t* base, std::uint32_t fill, const std::function<void(const WorldDraw&)>& other = nullptr);
    // ComposeAll's lists, kept from frame to frame: what is covered in each row of the
    // screen, and for each sprite the stretches hidden in its rows (at hiddenAt_).
    std::vector<Span> covered_, hidden_;
    std::vector<std::size_t> hiddenAt_;
    // The threads drawing the world in bands; none when it is drawn on one thread.
    std::unique_ptr<BandWorkers> bands_;
    static constexpr std::size_t kNoSpans = ~std::size_t{0};
    // Draws the frame's world sprites. The leading ones that are the same as the last
    // frame's (the backdrop, mostly) are drawn once into a texture that is copied whole
    // while they stay the same.
    void DrawWorldSprites(const std::vector<WorldDraw>& draws, Vec2 screen);
    // The software renderer's own screen pixels (locked, if they must be), `sw` x `sh` in
    // RGB888, for our blitter to draw in; nullptr when they cannot be reached so.
    // Without `lock`, only whether they can be reached (nothing is drawn first).
    SDL_Surface* ScreenPixels(int sw, int sh, bool lock);
    // On the software renderer, blends colour `c` over `area` of the screen (within `clip`)
    // with exactly SDL's pixels, faster; false when it is left to SDL.
    bool FillBlended(const SDL_FRect& area, Color c, const SDL_Rect* clip);
    Raster SpriteTexture(const Sprite& sprite, float w, float h, int mirror);
    // The texture of the turned copy `serial`, made now if it has none; nullptr if it is gone.
    SDL_Texture* TurnedTexture(std::uint64_t serial);
    // Copies `src` of a raster 1:1 to `dst` in colour `c`.
    void Blit(const Raster& raster, const SDL_Rect& src, const SDL_Rect& dst, Color c);
    void Tint(SDL_Texture* texture, Color c, int blendMode);
    void ClearIfPending();
    void EvictPictures(const std::string& path, std::size_t incoming);
    // `pixels`: the text's own pixels (ARGB), kept for our blitter.
    SDL_Texture* TextTexture(const std::string& text, int size, std::uint32_t rgba, int& w, int& h, const SDL_Surface** pixels = nullptr);
    _TTF_Font* Font(int size);
    Mix_Chunk* Chunk(const AudioClip& clip);

    SdlBackendOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ttfOpen_ = false;
    bool audioOpen_ = false;
    PointerDispatch pointer_;
    std::unique_ptr<UrlOpener> urlOpener_;
    // Pictures by file, pixel size and mirroring (SVGs), or by file alone (other pictures, at
    // size 0 x 0). A size that animates leaves a trail of rasters: each file keeps a few, the
    // whole cache a budget of bytes, and the ones drawn longest ago go first.
    struct SpriteKey {
        std::string path;
        int w = 0, h = 0;
        int mirror = 0;  // SDL_RendererFlip bits baked into the raster
        bool operator==(const SpriteKey& o) const { return w == o.w && h == o.h && mirror == o.mirror && path == o.path; }
    };
    struct SpriteKeyHash {
        std::size_t operator()(const SpriteKey& k) const;
    };
    struct SpriteEntry {
        SDL_Texture* texture = nullptr;  // nullptr: could not load
        int w = 0, h = 0;
        std::size_t bytes = 0;
        SDL_Texture* band = nullptr;  // see Raster
        int bandTop = 0, bandRows = 0;
        std::uint64_t lastDrawn = 0;  // the frame it was last asked for
        std::uint64_t serial = 0;
        int seenTop = 0, seenEnd = 0;  // see Raster
        SDL_Surface* pixels = nullptr;  // see Raster
    };
    std::unordered_map<SpriteKey, SpriteEntry, SpriteKeyHash> sprites_;
    std::unordered_map<std::string, std::size_t> rastersPerPath_;
    struct SizesSeen {
        std::uint64_t frame = 0;
        std::vector<std::pair<int, int>> now, before;  // the sizes asked in this frame and the one before
        // The last two frames it was asked for a size not asked in the frame before.
        std::uint64_t changed = 0, changedBefore = 0;
    };
    std::unordered_map<std::string, SizesSeen> sizesSeen_;
    std::unordered_map<std::string, std::string> svgSources_;  // each SVG file's text, read once; "" cannot be read
    std::size_t spriteBytes_ = 0;
    std::uint64_t frame_ = 0;
    std::size_t rasterised_ = 0;
    std::size_t culled_ = 0;
    Color clearColour_;
    bool clearPending_ = false;
    std::uint64_t lastRaster_ = 0;           // serial of the last raster made
    std::vector<WorldDraw> lastWorld_;       // the world sprites of the last frame
    // For each place in the world's order, the last two frames its sprite changed (0: not
    // since the place was taken).
    struct Changes {
        std::uint64_t last = 0, before = 0;
    };
    std::vector<Changes> worldChanges_;
    std::vector<WorldDraw> backdropDraws_;   // those composed in backdrop_
    std::vector<WorldDraw::Area> backdropBoxes_;    // their boxes on the screen
    Color backdropClear_;                    // the clear colour under them
    SDL_Texture* backdrop_ = nullptr;
    std::size_t composed_ = 0;
    std::size_t panelsComposed_ = 0;
    std::size_t scaledComposed_ = 0;
    bool composing_ = false;                 // the world is drawn by ComposeWorld when it can be
    bool backdropComposed_ = false;          // the kept backdrop is backdropPixels_, not backdrop_
    std::vector<std::uint32_t> backdropPixels_;
    SDL_Texture* world_ = nullptr;           // the composed world, streamed
    int worldW_ = 0, worldH_ = 0;
    int backdropW_ = 0, backdropH_ = 0;
    bool backdropFailed_ = false;            // no render target: always drawn sprite by sprite
    std::size_t backdropBuilt_ = 0;
    std::size_t backdropSprites_ = 0;
    std::size_t worldSprites_ = 0;
    int longerFrames_ = 0;                   // frames in a row more sprites than those kept stood still
    static constexpr int kBackdropGrowFrames = 3;
    // Sprites that change among those the backdrop holds: at most this many are drawn over it.
    static constexpr std::size_t kMaxBetween = 8;
    // Turned pictures by the raster they come from, the step of turn and the mirroring.
    struct TurnKey {
        std::uint64_t serial = 0;
        long step = 0;
        int flip = 0;
        bool operator==(const TurnKey& o) const { return serial == o.serial && step == o.step && flip == o.flip; }
    };
    struct TurnKeyHash {
        std::size_t operator()(const TurnKey& k) const;
    };
    struct TurnEntry {
        Raster raster;
        int growX = 0, growY = 0;
        std::size_t bytes = 0;
        std::uint64_t lastDrawn = 0;       // the frame it was last asked for
        std::list<TurnKey>::iterator age;  // its place in turnedAge_
    };
    std::unordered_map<TurnKey, TurnEntry, TurnKeyHash> turned_;
    std::list<TurnKey> turnedAge_;  // most recently drawn first
    std::size_t turnedBytes_ = 0;
    std::size_t turnedMade_ = 0;
    // Turned copies: a raster turned by `degrees` (clockwise on the screen) and mirrored by
    // `flip`, about its centre, found in the cache of turned pictures by its key, or made
    // (its box and surface prepared, then its pixels filled, on any thread: that touches
    // neither SDL nor the backend) and then stored; `grow` is how many pixels it reaches
    // beyond the raster on each side. While our blitter draws the world, a turned copy has
    // only its pixels (no texture): SDL's texture is made when SDL first draws it.
    TurnKey TurnKeyOf(const Raster& raster, double degrees, int flip) const;
    bool FindTurned(const TurnKey& key, Raster& turned, int& growX, int& growY);
    struct TurnedCopy {
        SDL_Surface* surface = nullptr;  // prepared: over `buffer`, not yet filled
        std::unique_ptr<std::uint32_t[]> buffer;
        double c = 1, s = 0;            // the turn's cosine and sine
        SDL_Surface* pixels = nullptr;  // filled, with its runs (owning the buffer); nullptr: not made
        int growX = 0, growY = 0;
        int seenTop = 0, seenEnd = 0;
    };
    static TurnedCopy PrepareTurned(const SDL_Surface* from, long step, double stepDegrees);
    static void FillTurned(TurnedCopy& made, const SDL_Surface* from, int flip);
    Raster StoreTurned(const TurnKey& key, TurnedCopy& made, int& growX, int& growY);
    // A world sprite drawn from its turned copy.
    static void DrawTurned(WorldDraw& d, const Raster& turned, int growX, int growY);
    // The frame's turns not found among the copies: the sprite `draw` of the frame's draws
    // wants `key` of the picture `from`.
    struct PendingTurn {
        std::size_t draw = 0;
        TurnKey key;
        const SDL_Surface* from = nullptr;
    };
    void MakePendingTurns(const std::vector<PendingTurn>& pending, std::vector<WorldDraw>& draws);
    struct TextKey {
        std::string text;
        int size;
        std::uint32_t rgba;
        bool operator<(const TextKey& o) const { return std::tie(text, size, rgba) < std::tie(o.text, o.size, o.rgba); }
    };
    struct TextEntry {
        SDL_Texture* texture;
        int w, h;
        SDL_Surface* pixels;  // as TTF made them
    };
    std::map<TextKey, TextEntry> texts_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by path; nullptr: could not load
    std::unordered_map<const AudioSource*, int> channels_;  // the channel each source's Play uses
    std::vector<const AudioSource*> channelOwner_;
};

}  // namespace engine
