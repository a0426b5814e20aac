#include "engine/window/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Input.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasure.h"
#include "engine/window/TurnPixels.h"

namespace engine {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

std::uint32_t Pack(Color c) {
    return (std::uint32_t{Byte(c.r)} << 24) | (std::uint32_t{Byte(c.g)} << 16) | (std::uint32_t{Byte(c.b)} << 8) | Byte(c.a);
}

// The camera the world is seen through: the first active one in the loaded scenes.
const Camera* WorldCamera(const SceneManager& scenes) {
    for (const auto& scene : scenes.loadedScenes())
        for (const auto& object : scene->objects())
            if (auto* camera = object->GetComponent<Camera>(); camera && camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

// An SVG drawn larger than this on a side is rasterised at this size and scaled by the blit.
constexpr int kMaxRasterSide = 4096;
// Rasters kept for one file: enough for a picture drawn at a few sizes and both ways round at
// once, few enough that one scaling in through every size leaves only a short trail.
constexpr std::size_t kMaxRastersPerPicture = 12;
// A picture whose size changed twice within this many frames is taken to be animating (a
// propeller beating, a window scaling in) until its sizes have held for as many frames; only
// then is it rasterised at the size it shows.
constexpr std::uint64_t kSettleFrames = 8;
// While it animates, a raster up to this many times as large on each side is scaled down
// rather than a new one made.
constexpr int kMaxBorrowShrink = 4;
constexpr std::size_t kMaxCachedTexts = 512;
// A picture keeps a copy of its solid rows for plain copying when there are at least this many.
constexpr int kMinSolidRows = 16;
// Pictures of at most this many pixels keep a copy of them to be turned (limbs, weapons).
constexpr int kMaxTurnedPixels = 512 * 512;

// Whether a box of `w` x `h` centred on `centre`, turned by `degrees`, reaches into the screen.
bool OnScreen(Vec2 centre, float w, float h, double degrees, Vec2 screen) {
    const double a = degrees * 0.017453292519943295;
    const float c = static_cast<float>(std::fabs(std::cos(a))), s = static_cast<float>(std::fabs(std::sin(a)));
    const float ex = 0.5f * (w * c + h * s) + 1, ey = 0.5f * (w * s + h * c) + 1;
    return centre.x + ex > 0 && centre.x - ex < screen.x && centre.y + ey > 0 && centre.y - ey < screen.y;
}

// The longest run of rows of a 32-bit surface whose every pixel is fully opaque (all of a
// sky, most of a ground): that part of a picture drawn solid is copied, not blended.
std::pair<int, int> OpaqueRows(SDL_Surface* s) {
    if (!s->format->Amask) return {0, s->h};
    if (s->format->BytesPerPixel != 4) return {0, 0};
    const Uint32 mask = s->format->Amask;
    int bestTop = 0, bestRows = 0, top = 0;
    for (int y = 0; y <= s->h; ++y) {
        bool solid = y < s->h;
        if (solid) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w && solid; ++x) solid = (row[x] & mask) == mask;
        }
        if (solid) continue;
        if (y - top > bestRows) {
            bestTop = top;
            bestRows = y - top;
        }
        top = y + 1;
    }
    return {bestTop, bestRows};
}

// The rows from the first to the last that hold a pixel that is not wholly see-through:
// copying the others changes nothing.
std::pair<int, int> SeenRows(SDL_Surface* s) {
    if (!s->format->Amask || s->format->BytesPerPixel != 4) return {0, s->h};
    const Uint32 mask = s->format->Amask;
    auto seen = [&](int y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] & mask) return true;
        return false;
    };
    int top = 0, end = s->h;
    while (top < end && !seen(top)) ++top;
    while (end > top && !seen(end - 1)) --end;
    return {top, end};
}

// Each row of a picture kept for our own blitter, cut into runs: what is wholly see-through
// is left out, a wholly solid stretch is copied, the rest is blended. Kept with the copy of
// the picture's pixels (in the surface's user data).
struct PixelRun {
    std::int32_t from = 0, to = 0;  // [from, to) of the row
    bool solid = false;             // every pixel of it opaque
};
struct PixelRuns {
    std::vector<std::uint32_t> rowStart;  // row y's runs are runs[rowStart[y], rowStart[y + 1])
    std::vector<PixelRun> runs;
    std::unique_ptr<std::uint32_t[]> pixels;  // the copy's pixels, when the surface does not own them
};
// Stretches shorter than this are not worth a run of their own: a short see-through gap or
// solid stretch goes into the blended run around it.
constexpr int kMinRun = 8;

void RowRuns(const Uint32* row, int w, std::vector<PixelRun>& out, int from = 0) {
    const std::size_t begin = out.size();
    auto kindAt = [&](int x) {
        const unsigned a = row[x] >> 24;
        return a == 0 ? 0 : a == 255 ? 2 : 1;
    };
    // The stretches of see-through (0), blended (1) and solid (2) pixels, in turn. A gap is
    // only taken in once something follows it: the row's see-through ends are left out.
    int gapFrom = -1, gapTo = -1;
    auto add = [&](int from, int to, bool solid) {
        if (out.size() > begin && !solid && !out.back().solid && out.back().to == from) {
            out.back().to = to;
            return;
        }
        out.push_back({from, to, solid});
    };
    for (int x = from; x < w;) {
        const int kind = kindAt(x);
        int end = x + 1;
        // Each kind's stretch in a loop of its own: one test a pixel.
        if (kind == 0)
            while (end < w && (row[end] >> 24) == 0) ++end;
        else if (kind == 2)
            while (end < w && (row[end] >> 24) == 255) ++end;
        else
            while (end < w && (row[end] >> 24) - 1 < 254) ++end;
        if (kind == 0) {
            gapFrom = x;
            gapTo = end;
        } else {
            // A short gap inside the row is blended over (alpha 0 changes nothing).
            if (gapFrom >= 0 && out.size() > begin && gapTo - gapFrom < kMinRun) add(gapFrom, gapTo, false);
            gapFrom = gapTo = -1;
            add(x, end, kind == 2 && end - x >= kMinRun);
        }
        x = end;
    }
}

// With `reach`, only each row's stretch given there can hold pixels that are not wholly
// see-through.
SDL_Surface* KeepPixels(SDL_Surface* copy, const TurnedReach* reach = nullptr) {
    if (!copy) return nullptr;
    auto* runs = new PixelRuns;
    runs->rowStart.reserve(static_cast<std::size_t>(copy->h) + 1);
    for (int y = 0; y < copy->h; ++y) {
        runs->rowStart.push_back(static_cast<std::uint32_t>(runs->runs.size()));
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(copy->pixels) + y * copy->pitch);
        if (reach)
            RowRuns(row, std::min(copy->w, reach[y].to), runs->runs, std::max(0, reach[y].from));
        else
            RowRuns(row, copy->w, runs->runs);
    }
    runs->rowStart.push_back(static_cast<std::uint32_t>(runs->runs.size()));
    copy->userdata = runs;
    return copy;
}

// The rows from the first to the last that hold a run of a kept copy (as SeenRows).
std::pair<int, int> SeenRunRows(const SDL_Surface* kept) {
    const auto& start = static_cast<const PixelRuns*>(kept->userdata)->rowStart;
    int top = 0, end = kept->h;
    while (top < end && start[top] == start[top + 1]) ++top;
    while (end > top && start[end - 1] == start[end]) --end;
    return {top, end};
}

// The bytes a kept copy holds: its pixels and its runs.
std::size_t KeptBytes(const SDL_Surface* kept) {
    const auto* runs = static_cast<const PixelRuns*>(kept->userdata);
    return static_cast<std::size_t>(kept->pitch) * static_cast<std::size_t>(kept->h) + runs->runs.capacity() * sizeof(PixelRun) +
           runs->rowStart.capacity() * sizeof(std::uint32_t);
}

void FreePixels(const SDL_Surface* kept) {
    if (!kept) return;
    delete static_cast<PixelRuns*>(kept->userdata);
    SDL_FreeSurface(const_cast<SDL_Surface*>(kept));
}

// Width over height of an SVG drawing, from its view box or else its size; 0 when neither
// is given.
float DrawingAspect(const std::string& svg) {
    auto number = [&](const char* attribute, float& out) {
        const std::size_t at = svg.find(attribute);
        return at != std::string::npos && std::sscanf(svg.c_str() + at + std::strlen(attribute), "%f", &out) == 1;
    };
    if (const std::size_t at = svg.find("viewBox=\""); at != std::string::npos) {
        float x = 0, y = 0, w = 0, h = 0;
        if (std::sscanf(svg.c_str() + at + 9, "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &w, &h) == 4 && w > 0 && h > 0) return w / h;
    }
    float w = 0, h = 0;
    if (number(" width=\"", w) && number(" height=\"", h) && w > 0 && h > 0) return w / h;
    return 0;
}

bool Overlaps(const SDL_FRect& a, float x, float y, float w, float h) {
    return a.x < x + w && a.x + a.w > x && a.y < y + h && a.y + a.h > y;
}

// Mirrors a 32-bit surface in place.
void MirrorPixels(SDL_Surface* s, int mirror) {
    auto* base = static_cast<Uint8*>(s->pixels);
    if (mirror & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(base + y * s->pitch);
            std::reverse(row, row + s->w);
        }
    if (mirror & SDL_FLIP_VERTICAL)
        for (int y = 0; y < s->h / 2; ++y)
            std::swap_ranges(base + y * s->pitch, base + y * s->pitch + s->w * 4, base + (s->h - 1 - y) * s->pitch);
}

}  // namespace

namespace {

// Opens addresses in the system's browser.
class SdlUrlOpener : public UrlOpener {
protected:
    bool Launch(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Log::Warning("The address " + url + " cannot be opened: " + SDL_GetError());
        return false;
    }
};

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(const SdlBackendOptions& options, std::string& error) {
    if (options.offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (options.offscreen || options.softwareRenderer) {
        // Pure software from end to end: no GL driver is even loaded for the window's surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    // Taps on a touch screen come as touch events; SDL's mouse copies of them would click twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string driverName = driver ? driver : "";
    // Without a display SDL may still start a driver that shows nothing to anyone.
    if (!options.offscreen && (driverName == "offscreen" || driverName == "dummy" || driverName == "evdev")) {
        error = "no display (SDL found only the '" + driverName + "' video driver)";
        SDL_Quit();
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend(options));
    const Uint32 flags = options.offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (b->window_) {
        if (!options.offscreen && !options.softwareRenderer) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->renderer_) {
        error = std::string("the window cannot open: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    if (SDL_RendererInfo info; options.composeWorld && SDL_GetRendererInfo(b->renderer_, &info) == 0)
        b->composing_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                        SDL_GetWindowPixelFormat(b->window_) == SDL_PIXELFORMAT_RGB888;
    if (b->composing_) {
        const int hardware = static_cast<int>(std::thread::hardware_concurrency());
        const int threads = options.composeThreads > 0 ? options.composeThreads : std::clamp(hardware - 1, 1, 4);
        if (threads > 1) b->bands_ = std::make_unique<BandWorkers>(threads);
    }
    IMG_Init(IMG_INIT_PNG);
    b->ttfOpen_ = TTF_Init() == 0;
    SetTextFontPath(options.fontPath);  // texts are measured with the font they are drawn with
    // SDL starts with text input on; it stays off until a text field is focused.
    SDL_StopTextInput();
    b->urlOpener_ = std::make_unique<SdlUrlOpener>();
    UrlOpener::SetCurrent(b->urlOpener_.get());
    if (!b->ttfOpen_) Log::Warning(std::string("Texts cannot be drawn: ") + TTF_GetError());
    if (options.audio) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
            b->audioOpen_ = true;
            b->channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(32)), nullptr);
        } else {
            Log::Warning(std::string("No sound: ") + SDL_GetError());
        }
    }
    return b;
}

SdlBackend::~SdlBackend() {
    if (&UrlOpener::Current() == urlOpener_.get()) UrlOpener::SetCurrent(nullptr);
    if (AudioOutput* current = &AudioOutput::Current(); current == this) AudioOutput::SetCurrent(nullptr);
    if (&Backend::Current() == this) Backend::SetCurrent(nullptr);
    if (audioOpen_) {
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    for (auto& [key, entry] : texts_) {
        SDL_DestroyTexture(entry.texture);
        SDL_FreeSurface(entry.pixels);
    }
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    for (auto& [key, entry] : sprites_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        if (entry.band) SDL_DestroyTexture(entry.band);
        FreePixels(entry.pixels);
    }
    for (auto& [key, entry] : turned_) {
        if (entry.raster.texture) SDL_DestroyTexture(entry.raster.texture);
        FreePixels(entry.raster.pixels);
    }
    if (world_) SDL_DestroyTexture(world_);
    if (ttfOpen_) TTF_Quit();
    IMG_Quit();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

Vec2 SdlBackend::screenSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

double SdlBackend::NowSeconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::Idle() { SDL_Delay(1); }

PictureCacheStats SdlBackend::pictureCacheStats() const {
    PictureCacheStats stats;
    stats.rasterised = rasterised_;
    stats.culled = culled_;
    stats.entries = sprites_.size();
    stats.bytes = spriteBytes_;
    stats.backdropBuilt = backdropBuilt_;
    stats.backdropSprites = backdropSprites_;
    stats.worldSprites = worldSprites_;
    stats.composed = composed_;
    stats.panelsComposed = panelsComposed_;
    stats.scaledComposed = scaledComposed_;
    stats.turnedMade = turnedMade_;
    stats.turnedEntries = turned_.size();
    stats.turnedBytes = turnedBytes_;
    stats.composeThreads = bands_ ? bands_->threads() : 1;
    for (const auto& [path, n] : rastersPerPath_) stats.largestPerPicture = std::max(stats.largestPerPicture, n);
    return stats;
}

// ---- input ----

bool SdlBackend::PollEvents(const SceneManager& scenes) {
    bool open = true;
    std::vector<UiElement> layout;
    bool laidOut = false;
    auto ui = [&]() -> const std::vector<UiElement>& {
        if (!laidOut) layout = LayoutScreen(scenes, screenSize());
        laidOut = true;
        return layout;
    };
    const Vec2 size = screenSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    pointer_.Down(ui(), {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                else
                    pointer_.Up(ui(), {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                pointer_.Move(ui(), {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_FINGERDOWN:
                pointer_.Down(ui(), {e.tfinger.x * size.x, e.tfinger.y * size.y});
                break;
            case SDL_FINGERUP:
                pointer_.Up(ui(), {e.tfinger.x * size.x, e.tfinger.y * size.y});
                break;
            case SDL_FINGERMOTION:
                pointer_.Move(ui(), {e.tfinger.x * size.x, e.tfinger.y * size.y});
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                float notches = e.wheel.preciseY;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                pointer_.Wheel(ui(), {static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)}, notches);
                break;
            }
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    Input::PressBack();
                // The keys that edit the focused text field; held Backspace repeats.
                if (TextInput::Active() && e.key.keysym.sym == SDLK_BACKSPACE) TextInput::Backspace();
                if (TextInput::Active() && !e.key.repeat &&
                    (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
                    TextInput::Return();
                break;
            case SDL_TEXTINPUT:
                TextInput::Type(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::SetFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::SetFocus(false);
                break;
            default: break;
        }
        // A press, a release, a key or a window change may load or unload scenes' objects,
        // and a wheel turn or a drag moves content: lay out afresh for the next event. Any
        // other move only changes what the pointer is over.
        const bool moved = e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERMOTION;
        if (!moved || pointer_.dragging()) laidOut = false;
        SyncTextInput();
    }
    SyncTextInput();
    return open;
}

void SdlBackend::SyncTextInput() {
    // The platform's text input (and a phone's on-screen keyboard) is on exactly while a
    // text field is focused.
    const bool wanted = TextInput::Active();
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// ---- drawing ----

void SdlBackend::Render(const SceneManager& scenes) {
    Draw(scenes);
    SDL_RenderPresent(renderer_);
}

bool SdlBackend::SaveScreenshot(const SceneManager& scenes, const std::string& path) {
    Draw(scenes);
    const Vec2 size = screenSize();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    bool ok = surface && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0 &&
              IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("The screenshot " + path + " cannot be written: " + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    SDL_RenderPresent(renderer_);
    return ok;
}

void SdlBackend::Draw(const SceneManager& scenes) {
    const Vec2 screen = screenSize();
    const Camera* camera = WorldCamera(scenes);
    const Color bg = camera ? camera->backgroundColor : Color(0, 0, 0, 1);
    ++frame_;
    // The premultiplied copies not asked for in the last frame go.
    std::erase_if(premultiplied_, [&](const auto& entry) { return entry.second.asked + 1 < frame_; });
    // The screen is cleared before the first thing is drawn, unless that covers it whole.
    clearColour_ = bg;
    clearPending_ = true;
    // Texts that change every frame (timers, counters) would fill the cache: start afresh,
    // before any of this frame's texts is gathered.
    if (texts_.size() >= kMaxCachedTexts) {
        for (auto& [k, entry] : texts_) {
            SDL_DestroyTexture(entry.texture);
            SDL_FreeSurface(entry.pixels);
        }
        texts_.clear();
    }
    DrawWorld(camera, scenes, screen);
    ClearIfPending();
    const std::vector<UiElement> layout = LayoutScreen(scenes, screen);
    DrawUi(layout);
}

void SdlBackend::DrawWorld(const Camera* camera, const SceneManager& scenes, Vec2 screen) {
    if (!camera || camera->orthographicSize <= 0) return;
    const float ppu = camera->PixelsPerUnit(screen.y);
    auto toScreen = [&](Vec3 p) { return camera->WorldToScreenPoint(p, screen); };

    // What is drawn, from the registries, in the order a walk of the loaded scenes' objects
    // and their components would meet it: by scene, object and place on the object.
    const auto& loaded = scenes.loadedScenes();
    struct Found {
        const Component* c;
        std::size_t scene;
        std::uint64_t object;
        std::size_t place;
    };
    auto find = [&](const Component* c, std::vector<Found>& into) {
        if (!c->HasObject() || !c->enabled()) return;
        const GameObject& object = c->gameObject();
        if (!object.activeInHierarchy()) return;
        std::size_t at = 0;
        while (at < loaded.size() && loaded[at].get() != &object.scene()) ++at;
        if (at == loaded.size()) return;
        std::size_t place = 0;
        const auto& parts = object.components();
        while (place < parts.size() && parts[place].get() != c) ++place;
        into.push_back({c, at, object.creationOrder(), place});
    };
    auto walkOrder = [](const Found& a, const Found& b) {
        if (a.scene != b.scene) return a.scene < b.scene;
        return a.object != b.object ? a.object < b.object : a.place < b.place;
    };
    std::vector<Found> found;
    for (const SpriteRenderer* r : SpriteRenderer::All())
        if (r->visible && r->sprite) find(r, found);
    std::sort(found.begin(), found.end(), [&](const Found& a, const Found& b) {
        const int sa = static_cast<const SpriteRenderer*>(a.c)->sortingOrder, sb = static_cast<const SpriteRenderer*>(b.c)->sortingOrder;
        return sa != sb ? sa < sb : walkOrder(a, b);
    });
    std::vector<const SpriteRenderer*> renderers;
    renderers.reserve(found.size());
    for (const Found& f : found) renderers.push_back(static_cast<const SpriteRenderer*>(f.c));
    found.clear();
    for (const ParticleEffect* p : ParticleEffect::All())
        if (p->IsPlaying()) find(p, found);
    std::sort(found.begin(), found.end(), walkOrder);
    std::vector<const ParticleEffect*> effects;
    for (const Found& f : found) effects.push_back(static_cast<const ParticleEffect*>(f.c));
    std::vector<WorldDraw> draws;
    std::vector<PendingTurn> pendingTurns;
    draws.reserve(renderers.size());

    for (const SpriteRenderer* r : renderers) {
        const Transform& t = r->transform();
        const Vec3 scale = t.lossyScale();
        const float w = r->sprite->size.x * std::fabs(scale.x) * ppu;
        const float h = r->sprite->size.y * std::fabs(scale.y) * ppu;
        if (w < 0.5f || h < 0.5f) continue;
        const Vec2 centre = toScreen(t.position());
        // World rotation is anticlockwise with y up; on the screen y points down.
        const double angle = -t.rotation();
        // Most of a level's backdrop lies beyond the screen's edges: no picture is made for it.
        if (!OnScreen(centre, w, h, angle, screen)) {
            ++culled_;
            continue;
        }
        int flip = SDL_FLIP_NONE;
        if (scale.x < 0) flip |= SDL_FLIP_HORIZONTAL;
        if (scale.y < 0) flip |= SDL_FLIP_VERTICAL;
        const Raster raster = SpriteTexture(*r->sprite, w, h, flip);
        if (!raster.texture) continue;
        const int tw = raster.w, th = raster.h;
        WorldDraw d;
        d.raster = raster;
        d.colour = r->color;
        d.flip = raster.mirrored ? SDL_FLIP_NONE : flip;
        d.angle = angle;
        if (tw == static_cast<int>(std::lround(w)) && th == static_cast<int>(std::lround(h))) {
            // Drawn at the raster's own size, on whole pixels: a plain copy, no scaling.
            d.dst[0] = static_cast<int>(std::lround(centre.x - static_cast<float>(tw) * 0.5f));
            d.dst[1] = static_cast<int>(std::lround(centre.y - static_cast<float>(th) * 0.5f));
            d.dst[2] = tw;
            d.dst[3] = th;
            d.whole = true;
            int growX = 0, growY = 0;
            if (angle == 0 && d.flip == SDL_FLIP_NONE) {
                d.plain = true;
                // A solid backdrop over the whole screen leaves nothing of the clear to see.
                d.covers = d.dst[0] <= 0 && d.dst[1] <= 0 && d.dst[0] + tw >= static_cast<int>(screen.x) &&
                           d.dst[1] + th >= static_cast<int>(screen.y) && raster.bandRows == th && !raster.band &&
                           Byte(d.colour.a) == 255;
            } else if (raster.pixels && options_.turnStepDegrees > 0) {
                // Turned or mirrored: a copy of the picture turned once, drawn 1:1 about the
                // same centre. Copies not made yet are made together once every sprite is
                // placed, on the band threads when there are some.
                const TurnKey key = TurnKeyOf(raster, angle, d.flip);
                if (Raster turned; FindTurned(key, turned, growX, growY))
                    DrawTurned(d, turned, growX, growY);
                else
                    pendingTurns.push_back({draws.size(), key, raster.pixels});
            }
        } else {
            d.fdst[0] = centre.x - w * 0.5f;
            d.fdst[1] = centre.y - h * 0.5f;
            d.fdst[2] = w;
            d.fdst[3] = h;
        }
        draws.push_back(d);
    }
    MakePendingTurns(pendingTurns, draws);
    DrawWorldSprites(draws, screen);

    ClearIfPending();
    // Particles: a small ring of sparks that turns while the effect plays.
    const double turn = static_cast<double>(SDL_GetTicks()) / 400.0;
    for (const ParticleEffect* p : effects) {
        const Vec2 centre = toScreen(p->transform().position());
        const float radius = 0.35f * ppu;
        const float side = std::max(2.0f, 0.08f * ppu);
        SDL_SetRenderDrawColor(renderer_, Byte(p->color.r), Byte(p->color.g), Byte(p->color.b), Byte(p->color.a));
        for (int i = 0; i < 8; ++i) {
            const double a = turn + i * 0.785398;
            const SDL_FRect spark{centre.x + radius * static_cast<float>(std::cos(a)) - side * 0.5f,
                                  centre.y + radius * static_cast<float>(std::sin(a)) - side * 0.5f, side, side};
            SDL_RenderFillRectF(renderer_, &spark);
        }
    }
}

bool SdlBackend::WorldDraw::operator==(const WorldDraw& o) const {
    return raster.texture == o.raster.texture && raster.serial == o.raster.serial && colour == o.colour &&
           plain == o.plain && covers == o.covers && whole == o.whole && std::equal(dst, dst + 4, o.dst) &&
           std::equal(fdst, fdst + 4, o.fdst) && angle == o.angle && flip == o.flip;
}

void SdlBackend::Execute(const WorldDraw& d) {
    const SDL_Rect dst{d.dst[0], d.dst[1], d.dst[2], d.dst[3]};
    if (d.plain) {
        Raster raster = d.raster;
        if (!raster.texture && !(raster.texture = TurnedTexture(raster.serial))) return;
        if (d.covers)
            clearPending_ = false;
        else
            ClearIfPending();
        Blit(raster, {0, 0, raster.w, raster.h}, dst, d.colour);
        return;
    }
    ClearIfPending();
    Tint(d.raster.texture, d.colour, SDL_BLENDMODE_BLEND);
    const auto flip = static_cast<SDL_RendererFlip>(d.flip);
    if (d.whole) {
        SDL_RenderCopyEx(renderer_, d.raster.texture, nullptr, &dst, d.angle, nullptr, flip);
    } else {
        const SDL_FRect fdst{d.fdst[0], d.fdst[1], d.fdst[2], d.fdst[3]};
        SDL_RenderCopyExF(renderer_, d.raster.texture, nullptr, &fdst, d.angle, nullptr, flip);
    }
}

SdlBackend::WorldDraw::Area SdlBackend::WorldDraw::Box() const {
    if (plain) {
        const int top = std::max(0, raster.seenTop), end = std::min(dst[3], raster.seenEnd);
        return {dst[0], dst[1] + top, dst[2], std::max(0, end - top)};
    }
    // Turned: the box the turned picture may reach, a pixel wider all round.
    const float x = whole ? static_cast<float>(dst[0]) : fdst[0], y = whole ? static_cast<float>(dst[1]) : fdst[1];
    const float w = whole ? static_cast<float>(dst[2]) : fdst[2], h = whole ? static_cast<float>(dst[3]) : fdst[3];
    const double a = angle * 0.017453292519943295;
    const float c = static_cast<float>(std::fabs(std::cos(a))), s = static_cast<float>(std::fabs(std::sin(a)));
    const float ex = 0.5f * (w * c + h * s) + 2, ey = 0.5f * (w * s + h * c) + 2;
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    const int left = static_cast<int>(std::floor(cx - ex)), top = static_cast<int>(std::floor(cy - ey));
    return {left, top, static_cast<int>(std::ceil(cx + ex)) - left, static_cast<int>(std::ceil(cy + ey)) - top};
}

namespace {

bool White(Color c) { return Byte(c.r) == 255 && Byte(c.g) == 255 && Byte(c.b) == 255 && Byte(c.a) == 255; }

}  // namespace

bool SdlBackend::Composable(const WorldDraw& d) {
    // Scaled but not turned nor flipped: SDL draws it as a plain scaled copy, as ours does.
    if (!d.plain)
        return d.raster.pixels && d.raster.pixels->w == d.raster.w && d.raster.pixels->h == d.raster.h && d.flip == 0 &&
               static_cast<int>(d.angle / 360) == d.angle / 360;
    if (!d.raster.pixels) return false;
    if (White(d.colour)) return true;
    // Tinted: SDL's tinted copy of solid rows gives what its tinted blend gives at full
    // alpha. Faded, a wholly solid picture is blended by SDL in a way our blitter does not
    // follow; one with see-through pixels is blended whole, as ours blends it.
    const bool wholeSolid = d.raster.bandRows > 0 && !d.raster.band;
    return !wholeSolid || Byte(d.colour.a) == 255;
}

namespace {

// The rows of `d`'s picture that our blitter draws, clipped to the screen: [from, to).
std::pair<int, int> ComposedRows(const SDL_Surface* p, int seenTop, int seenEnd, int y0, int sh) {
    return {std::max({seenTop, 0, -y0}), std::min({seenEnd, p->h, sh - y0})};
}

// A picture's pixel `s` over the screen's `o` in colour (mr, mg, mb, ma), as SDL's general
// blend: the colour and alpha scaled first, then each channel's shares divided by 255.
inline Uint32 GeneralBlend(Uint32 s, Uint32 o, unsigned mr, unsigned mg, unsigned mb, unsigned ma) {
    const unsigned a = ((s >> 24) * ma) / 255, k = 255 - a;
    const unsigned r = ((((s >> 16) & 0xff) * mr / 255) * a) / 255 + (k * ((o >> 16) & 0xff)) / 255;
    const unsigned g = ((((s >> 8) & 0xff) * mg / 255) * a) / 255 + (k * ((o >> 8) & 0xff)) / 255;
    const unsigned b = (((s & 0xff) * mb / 255) * a) / 255 + (k * (o & 0xff)) / 255;
    return (r << 16) | (g << 8) | b;
}

// Blends `n` pixels of a picture (ARGB) over the screen's, as SDL blends a picture over the
// screen: each channel's share of the picture and of the screen, each rounded down; a solid
// pixel is copied whole and a see-through one leaves the screen as it is.
void BlendOver(const Uint32* src, std::uint32_t* dst, int n) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in a 16-bit lane (a product of two bytes fits).
    const __m128i zero = _mm_setzero_si128(), alphaBits = _mm_set1_epi32(static_cast<int>(0xff000000u)),
                  colourBits = _mm_set1_epi32(0x00ffffff), full = _mm_set1_epi16(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_and_si128(s, alphaBits);
        const __m128i solid = _mm_cmpeq_epi32(alpha, alphaBits), clear = _mm_cmpeq_epi32(alpha, zero);
        const int solidMask = _mm_movemask_epi8(solid), clearMask = _mm_movemask_epi8(clear);
        if (clearMask == 0xffff) continue;
        if (solidMask == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        auto half = [&](__m128i s16, __m128i o16) {
            // Each pixel's alpha in all four of its lanes.
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xff), 0xff);
            const __m128i k = _mm_sub_epi16(full, a);
            return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, a), 8), _mm_srli_epi16(_mm_mullo_epi16(o16, k), 8));
        };
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(o, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(o, zero));
        const __m128i blended = _mm_and_si128(_mm_packus_epi16(lo, hi), colourBits);
        const __m128i keep = _mm_or_si128(solid, clear);
        const __m128i out = _mm_or_si128(_mm_or_si128(_mm_and_si128(solid, s), _mm_and_si128(clear, o)), _mm_andnot_si128(keep, blended));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < n; ++i) {
        const Uint32 s = src[i];
        const unsigned a = s >> 24;
        if (a == 255) {
            dst[i] = s;
        } else if (a != 0) {
            // Red and blue side by side in one word: each product fits its 16 bits.
            const Uint32 o = dst[i];
            const Uint32 k = 255 - a;
            const Uint32 rb = ((((s & 0xff00ffu) * a) >> 8) & 0xff00ffu) + ((((o & 0xff00ffu) * k) >> 8) & 0xff00ffu);
            const Uint32 g = ((((s >> 8) & 0xffu) * a) >> 8) + ((((o >> 8) & 0xffu) * k) >> 8);
            dst[i] = rb | (g << 8);
        }
    }
}

#if defined(__SSE2__)
// x / 255 in each 16-bit lane, for x a product of two bytes.
__m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
#endif

// x / 255 for a product x of two bytes.
inline std::uint32_t Div255Of(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Picture `p`'s pixels with their share in SDL's general blend in colour `c` worked out: in
// each, the picture's part of each channel (the colour and alpha scaled first, then the
// channel times the alpha over 255) and, in the alpha byte, 255 less its alpha: what of the
// screen shows through.
std::vector<std::uint32_t> Premultiply(const SDL_Surface* p, Color c) {
    const std::uint32_t mr = Byte(c.r), mg = Byte(c.g), mb = Byte(c.b), ma = Byte(c.a);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(p->w) * static_cast<std::size_t>(p->h));
    for (int y = 0; y < p->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(p->pixels) + y * p->pitch);
        std::uint32_t* to = out.data() + static_cast<std::ptrdiff_t>(y) * p->w;
        for (int x = 0; x < p->w; ++x) {
            const Uint32 s = row[x];
            const std::uint32_t a = ((s >> 24) * ma) / 255;
            const std::uint32_t r = ((((s >> 16) & 0xff) * mr / 255) * a) / 255;
            const std::uint32_t g = ((((s >> 8) & 0xff) * mg / 255) * a) / 255;
            const std::uint32_t b = (((s & 0xff) * mb / 255) * a) / 255;
            to[x] = ((255 - a) << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return out;
}

// Pieces of the interface at least this large are drawn in bands of rows on the band threads.
constexpr int kBandedPiecePixels = 1 << 16;

// Draws the stretch `src` of picture `p` scaled to `dst` of the screen's pixels (RGB888) in
// colour `c`, as SDL's software renderer draws a copy on whole pixels: each pixel of `dst` the
// nearest of its step of `src` (16 bits of fraction, from the step's middle), blended the plain
// way (`plain`) or with the general blend (the colour and alpha scaled first, then each
// channel's shares divided by 255). Only the part `shown` of `dst` is drawn; a large one in
// bands of rows on `bands` (when given).
void DrawScaled(const SDL_Surface* p, std::uint32_t* screen, int pitch, SDL_Rect src, SDL_Rect dst, SDL_Rect shown, Color c, bool plain,
                BandWorkers* bands, const std::uint32_t* premultiplied, int rowsFrom = 0, int rowsTo = 1 << 30) {
    // (Only the screen's rows [rowsFrom, rowsTo) are drawn.)
    const int shownTo = std::min(shown.y + shown.h, rowsTo);
    shown.y = std::max(shown.y, rowsFrom);
    shown.h = shownTo - shown.y;
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0 || shown.w <= 0 || shown.h <= 0) return;
    const bool white = White(c);
    const unsigned mr = Byte(c.r), mg = Byte(c.g), mb = Byte(c.b), ma = Byte(c.a);
    const std::uint32_t stepX = (static_cast<std::uint32_t>(src.w) << 16) / static_cast<std::uint32_t>(dst.w);
    const std::uint32_t stepY = (static_cast<std::uint32_t>(src.h) << 16) / static_cast<std::uint32_t>(dst.h);
    const std::uint32_t firstX = stepX / 2 + static_cast<std::uint32_t>(shown.x - dst.x) * stepX;
    const bool across = src.w != dst.w;  // stretched across: the row's pixels are gathered
    auto rows = [&](int from, int to) {
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), colourBits = _mm_set1_epi32(0x00ffffff);
        const __m128i tint = _mm_set_epi16(static_cast<short>(ma), static_cast<short>(mr), static_cast<short>(mg), static_cast<short>(mb),
                                           static_cast<short>(ma), static_cast<short>(mr), static_cast<short>(mg), static_cast<short>(mb));
#endif
        constexpr int kChunk = 64;
        Uint32 gathered[kChunk];
        for (int v = from; v < to; ++v) {
            const std::uint32_t posY = stepY / 2 + static_cast<std::uint32_t>(v - dst.y) * stepY;
            const Uint32* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(p->pixels) + (src.y + static_cast<int>(posY >> 16)) * p->pitch) + src.x;
            std::uint32_t* out = screen + static_cast<std::ptrdiff_t>(v) * pitch + shown.x;
            if (plain) {
                if (!across) {
                    BlendOver(line + (firstX >> 16), out, shown.w);
                    continue;
                }
                std::uint32_t posX = firstX;
                for (int u = 0; u < shown.w; u += kChunk) {
                    const int n = std::min(kChunk, shown.w - u);
                    for (int i = 0; i < n; ++i, posX += stepX) gathered[i] = line[posX >> 16];
                    BlendOver(gathered, out + u, n);
                }
                continue;
            }
            std::uint32_t posX = firstX;
            int u = 0;
            if (premultiplied) {
                // The picture's share of each pixel is worked out already: only the screen's
                // is left, its channels times the picture's see-through part, over 255.
                const std::uint32_t* pre = premultiplied + static_cast<std::ptrdiff_t>(src.y + static_cast<int>(posY >> 16)) * p->w + src.x;
#if defined(__SSE2__)
                for (; u + 4 <= shown.w; u += 4, posX += 4 * stepX) {
                    const __m128i q = across ? _mm_set_epi32(static_cast<int>(pre[(posX + 3 * stepX) >> 16]), static_cast<int>(pre[(posX + 2 * stepX) >> 16]),
                                                             static_cast<int>(pre[(posX + stepX) >> 16]), static_cast<int>(pre[posX >> 16]))
                                             : _mm_loadu_si128(reinterpret_cast<const __m128i*>(pre + (posX >> 16)));
                    const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + u));
                    auto half = [&](__m128i q16, __m128i o16) {
                        const __m128i k = _mm_shufflehi_epi16(_mm_shufflelo_epi16(q16, 0xff), 0xff);
                        return _mm_add_epi16(q16, Div255(_mm_mullo_epi16(o16, k)));
                    };
                    const __m128i lo = half(_mm_unpacklo_epi8(q, zero), _mm_unpacklo_epi8(o, zero));
                    const __m128i hi = half(_mm_unpackhi_epi8(q, zero), _mm_unpackhi_epi8(o, zero));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + u), _mm_and_si128(_mm_packus_epi16(lo, hi), colourBits));
                }
#endif
                for (; u < shown.w; ++u, posX += stepX) {
                    const std::uint32_t q = pre[posX >> 16], k = q >> 24, o = out[u];
                    const std::uint32_t r = ((q >> 16) & 0xff) + Div255Of(((o >> 16) & 0xff) * k);
                    const std::uint32_t g = ((q >> 8) & 0xff) + Div255Of(((o >> 8) & 0xff) * k);
                    const std::uint32_t b = (q & 0xff) + Div255Of((o & 0xff) * k);
                    out[u] = (r << 16) | (g << 8) | b;
                }
                continue;
            }
#if defined(__SSE2__)
            // Four pixels at a time, each channel in a 16-bit lane; x / 255 for a product
            // x of two bytes is (x + 1 + (x >> 8)) >> 8.
            for (; u + 4 <= shown.w; u += 4, posX += 4 * stepX) {
                const __m128i s = across ? _mm_set_epi32(static_cast<int>(line[(posX + 3 * stepX) >> 16]), static_cast<int>(line[(posX + 2 * stepX) >> 16]),
                                                         static_cast<int>(line[(posX + stepX) >> 16]), static_cast<int>(line[posX >> 16]))
                                         : _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + (posX >> 16)));
                const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + u));
                auto half = [&](__m128i s16, __m128i o16) {
                    const __m128i t = Div255(_mm_mullo_epi16(s16, tint));
                    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, 0xff), 0xff);
                    return _mm_add_epi16(Div255(_mm_mullo_epi16(t, a)), Div255(_mm_mullo_epi16(o16, _mm_sub_epi16(full, a))));
                };
                const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(o, zero));
                const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(o, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + u), _mm_and_si128(_mm_packus_epi16(lo, hi), colourBits));
            }
#endif
            for (; u < shown.w; ++u, posX += stepX) {
                const Uint32 s = line[posX >> 16];
                if (white && (s >> 24) == 255) {
                    out[u] = s;
                    continue;
                }
                out[u] = GeneralBlend(s, out[u], mr, mg, mb, ma);
            }
        }
    };
    if (bands && shown.w * shown.h >= kBandedPiecePixels) {
        const int count = std::min(bands->threads() * 2, shown.h);
        bands->Run(count, [&](int band) {
            rows(shown.y + static_cast<int>(static_cast<long long>(shown.h) * band / count),
                 shown.y + static_cast<int>(static_cast<long long>(shown.h) * (band + 1) / count));
        });
    } else {
        rows(shown.y, shown.y + shown.h);
    }
}


// How SDL's software renderer draws a copy of `src` of a picture at `to` on a screen of
// `sw` x `sh` pixels, drawing only within `bounds` (the screen, or its part in the viewport).
struct PlannedCopy {
    SDL_Rect src{}, dst{}, shown{};  // `shown`: the part of `dst` drawn; empty: nothing is
    bool plain = false;              // the plain blend, else the general one
};

// False when SDL is left to draw it (scaled within the screen but cut by the viewport, which
// SDL scales another way).
bool PlanCopy(const SDL_Rect& src, const SDL_FRect& to, Color c, int sw, int sh, const SDL_Rect& bounds, PlannedCopy& plan) {
    // SDL cuts the box to whole pixels toward zero.
    plan.src = src;
    plan.dst = {static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w), static_cast<int>(to.h)};
    plan.shown = {};
    if (src.w <= 0 || src.h <= 0 || plan.dst.w <= 0 || plan.dst.h <= 0) return true;
    const bool own = src.w == plan.dst.w && src.h == plan.dst.h;
    const bool cut = plan.dst.x < 0 || plan.dst.y < 0 || plan.dst.x + plan.dst.w > sw || plan.dst.y + plan.dst.h > sh;
    if (!SDL_IntersectRect(&plan.dst, &bounds, &plan.shown)) {
        plan.shown = {};
        return true;
    }
    if (own || cut) {
        // At its own size it is copied as it is; scaled over the screen's edge, it is first
        // scaled whole into a picture of its own, which is copied so: either way, untinted,
        // with the plain blend.
        plan.plain = White(c);
        return true;
    }
    plan.plain = false;
    return plan.shown.w == plan.dst.w && plan.shown.h == plan.dst.h;
}


// Takes the screen's pixels [from, to) of a row into what is covered there, kept as one
// stretch: joined when they meet, else the longer one stays.
void CoverMore(SdlBackend::Span& covered, int from, int to) {
    if (from >= to) return;
    if (covered.from >= covered.to || (from <= covered.to && to >= covered.from)) {
        covered = covered.from >= covered.to ? SdlBackend::Span{from, to}
                                             : SdlBackend::Span{std::min(from, covered.from), std::max(to, covered.to)};
        return;
    }
    if (to - from > covered.to - covered.from) covered = {from, to};
}

}  // namespace

void SdlBackend::ComposeDraw(std::uint32_t* out, int pitch, int sw, int sh, const WorldDraw& d, const Span* hidden,
                             int rowsFrom, int rowsTo) {
    const SDL_Surface* p = d.raster.pixels;
    if (!d.plain) {
        // Scaled, as SDL scales a copy (see PlanCopy).
        const SDL_FRect to = d.whole ? SDL_FRect{static_cast<float>(d.dst[0]), static_cast<float>(d.dst[1]), static_cast<float>(d.dst[2]),
                                                 static_cast<float>(d.dst[3])}
                                     : SDL_FRect{d.fdst[0], d.fdst[1], d.fdst[2], d.fdst[3]};
        PlannedCopy plan;
        if (PlanCopy({0, 0, p->w, p->h}, to, d.colour, sw, sh, {0, 0, sw, sh}, plan) && plan.shown.w > 0)
            DrawScaled(p, out, pitch, plan.src, plan.dst, plan.shown, d.colour, plan.plain, nullptr, nullptr, rowsFrom, rowsTo);
        return;
    }
    const int x0 = d.dst[0], y0 = d.dst[1];
    // `hidden` starts at the first row drawn on the whole screen, not in this band.
    const auto [firstRow, endRow] = ComposedRows(p, d.raster.seenTop, d.raster.seenEnd, y0, sh);
    const int rowFrom = std::max(firstRow, rowsFrom - y0), rowTo = std::min(endRow, rowsTo - y0);
    const int colFrom = std::max(0, -x0), colTo = std::min(p->w, sw - x0);
    if (rowFrom >= rowTo || colFrom >= colTo) return;
    const bool white = White(d.colour);
    const unsigned mr = Byte(d.colour.r), mg = Byte(d.colour.g), mb = Byte(d.colour.b), ma = Byte(d.colour.a);
    const auto* runs = static_cast<const PixelRuns*>(p->userdata);
    for (int y = rowFrom; y < rowTo; ++y) {
        const PixelRun* first = runs->runs.data() + runs->rowStart[static_cast<std::size_t>(y)];
        const PixelRun* last = runs->runs.data() + runs->rowStart[static_cast<std::size_t>(y) + 1];
        if (first == last) continue;
        // What is drawn later over the whole of a stretch of this row is not drawn here.
        const Span h = hidden ? hidden[y - firstRow] : Span{};
        const int hideFrom = h.from - x0, hideTo = h.to - x0;
        const auto* srcRow = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(p->pixels) + y * p->pitch);
        std::uint32_t* dstRow = out + static_cast<std::ptrdiff_t>(y0 + y) * pitch + x0;
        auto paint = [&](const PixelRun& run, int left, int n) {
            const Uint32* src = srcRow + left;
            std::uint32_t* dst = dstRow + left;
            if (white) {
                if (run.solid) {
                    std::memcpy(dst, src, static_cast<std::size_t>(n) * 4);
                    return;
                }
                BlendOver(src, dst, n);
                return;
            }
            // Tinted or faded, as SDL's general blend: the colour and alpha scaled first,
            // then the shares divided by 255. (A see-through pixel leaves the screen as it is.)
            for (int i = 0; i < n; ++i) {
                dst[i] = GeneralBlend(src[i], dst[i], mr, mg, mb, ma);
            }
        };
        for (const PixelRun* run = first; run != last; ++run) {
            const int left = std::max(colFrom, run->from), right = std::min(colTo, run->to);
            if (left >= right) continue;
            if (hideFrom >= hideTo || hideTo <= left || hideFrom >= right) {
                paint(*run, left, right - left);
                continue;
            }
            if (hideFrom > left) paint(*run, left, hideFrom - left);
            if (hideTo < right) paint(*run, hideTo, right - hideTo);
        }
    }
}

void SdlBackend::ComposeAll(std::uint32_t* out, int pitch, int sw, int sh, const std::vector<const WorldDraw*>& order,
                            const std::uint32_t* base, std::uint32_t fill, const std::function<void(const WorldDraw&)>& other) {
    if (bands_) bands_->Wake();  // the band threads wake while the covers are found
    // From the last sprite to the first: what the ones after each cover in its rows, then
    // what its own solid stretches cover (drawn at full alpha they hide what lies under them
    // whatever it is).
    covered_.assign(static_cast<std::size_t>(std::max(sh, 0)), Span{});
    hidden_.clear();
    hiddenAt_.assign(order.size(), kNoSpans);
    for (std::size_t i = order.size(); i-- > 0;) {
        const WorldDraw& d = *order[i];
        if (!Composable(d) || !d.plain) continue;  // a scaled one covers nothing, and is drawn whole
        const SDL_Surface* p = d.raster.pixels;
        const int x0 = d.dst[0], y0 = d.dst[1];
        const auto [rowFrom, rowTo] = ComposedRows(p, d.raster.seenTop, d.raster.seenEnd, y0, sh);
        if (rowFrom >= rowTo) continue;
        hiddenAt_[i] = hidden_.size();
        hidden_.insert(hidden_.end(), covered_.begin() + (y0 + rowFrom), covered_.begin() + (y0 + rowTo));
        if (Byte(d.colour.a) != 255) continue;
        const auto* runs = static_cast<const PixelRuns*>(p->userdata);
        for (int y = rowFrom; y < rowTo; ++y)
            for (std::uint32_t r = runs->rowStart[static_cast<std::size_t>(y)]; r < runs->rowStart[static_cast<std::size_t>(y) + 1]; ++r)
                if (const PixelRun& run = runs->runs[r]; run.solid)
                    CoverMore(covered_[static_cast<std::size_t>(y0 + y)], std::max(0, x0 + run.from), std::min(sw, x0 + run.to));
    }
    // The base only where nothing covers it.
    auto layBase = [&](int y) {
        const Span c = covered_[static_cast<std::size_t>(y)];
        std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitch;
        const std::uint32_t* from = base ? base + static_cast<std::ptrdiff_t>(y) * sw : nullptr;
        auto lay = [&](int a, int b) {
            if (a >= b) return;
            if (from)
                std::memcpy(row + a, from + a, static_cast<std::size_t>(b - a) * 4);
            else
                std::fill(row + a, row + b, fill);
        };
        if (c.from >= c.to) {
            lay(0, sw);
        } else {
            lay(0, c.from);
            lay(c.to, sw);
        }
    };
    auto compose = [&](std::size_t i, int rowsFrom, int rowsTo) {
        ComposeDraw(out, pitch, sw, sh, *order[i], hiddenAt_[i] == kNoSpans ? nullptr : hidden_.data() + hiddenAt_[i], rowsFrom,
                    rowsTo);
    };
    // A few bands a thread: one that wakes late leaves its bands to the others.
    constexpr int kBandsPerThread = 4;
    const int bands = bands_ ? std::min(bands_->threads() * kBandsPerThread, sh) : 1;
    if (bands <= 1) {
        for (int y = 0; y < sh; ++y) layBase(y);
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (other && !Composable(*order[i]))
                other(*order[i]);
            else
                compose(i, 0, sh);
        }
        return;
    }
    // Bands of rows at once: each lays its base, then draws its rows of each sprite in turn,
    // up to one that SDL draws; when every band is there, SDL draws it and they go on.
    std::size_t from = 0;
    bool based = false;
    while (from < order.size() || !based) {
        std::size_t to = from;
        while (to < order.size() && !(other && !Composable(*order[to]))) ++to;
        const bool layFirst = !based;
        bands_->Run(bands, [&](int band) {
            const int rowsFrom = static_cast<int>(static_cast<long long>(sh) * band / bands);
            const int rowsTo = static_cast<int>(static_cast<long long>(sh) * (band + 1) / bands);
            if (layFirst)
                for (int y = rowsFrom; y < rowsTo; ++y) layBase(y);
            for (std::size_t i = from; i < to; ++i) compose(i, rowsFrom, rowsTo);
        });
        based = true;
        if (to < order.size()) other(*order[to++]);
        from = to;
    }
}

void SdlBackend::DrawWorldSprites(const std::vector<WorldDraw>& draws, Vec2 screen) {
    const int sw = static_cast<int>(screen.x), sh = static_cast<int>(screen.y);
    using Area = WorldDraw::Area;
    auto meet = [](const Area& a, const Area& b) {
        return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    // On the software renderer, a world whose every sprite our blitter draws as SDL would is
    // drawn into one picture and shown with one copy.
    // Drawing straight into the screen's pixels, SDL may draw the sprites ours cannot draw
    // exactly (scaled ones) in their turn among ours.
    const bool compose = composing_ && sw > 0 && sh > 0 &&
                         (ScreenPixels(sw, sh, false) ||
                          std::all_of(draws.begin(), draws.end(), [](const WorldDraw& d) { return Composable(d); }));
    // The backdrop picture stands for the sprites it holds while they are all still drawn,
    // in their order, over the same clear, and every other sprite drawn among them (a
    // drifting cloud) stays clear of those it holds above it: such a sprite is drawn over
    // the picture instead.
    const bool usable = options_.keepBackdrop && (compose || !backdropFailed_) && sw > 0 && sh > 0;
    const bool stored = compose ? backdropComposed_ && backdropPixels_.size() == static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh)
                                : !backdropComposed_ && backdrop_;
    std::vector<std::size_t> between;  // the sprites drawn among the kept ones
    std::size_t end = 0;               // the sprites before this are the kept ones or `between`
    bool kept = usable && stored && backdropW_ == sw && backdropH_ == sh && !backdropDraws_.empty() &&
                backdropClear_ == clearColour_;
    if (kept) {
        std::size_t j = 0;
        for (; end < draws.size() && j < backdropDraws_.size() && kept; ++end) {
            if (draws[end] == backdropDraws_[j]) {
                ++j;
                continue;
            }
            const Area box = draws[end].Box();
            for (std::size_t k = j; k < backdropBoxes_.size() && kept; ++k) kept = !meet(box, backdropBoxes_[k]);
            between.push_back(end);
        }
        kept = kept && j == backdropDraws_.size();
    }
    // A sprite that changed twice within a few frames is moving about (a drifting cloud, an
    // idle unit): taken into the picture, it would soon have it made again. It is taken in
    // only once it has stood still that long.
    worldChanges_.resize(draws.size());
    for (std::size_t i = 0; i < draws.size() && i < lastWorld_.size(); ++i)
        if (!(draws[i] == lastWorld_[i])) worldChanges_[i] = {frame_, worldChanges_[i].last};
    // Changed since the last frame, or moving about.
    auto moved = [&](std::size_t i) {
        const Changes& c = worldChanges_[i];
        return c.last == frame_ || (c.before != 0 && frame_ - c.last < kSettleFrames && c.last - c.before < kSettleFrames);
    };
    // The sprites as they were in the last frame are likely to stay so: a picture could hold
    // them, up to the first that a changed sprite below it reaches under.
    std::vector<std::size_t> still;
    if (usable && backdropClear_ == clearColour_) {
        std::vector<Area> moving;
        for (std::size_t i = 0; i < draws.size() && i < lastWorld_.size(); ++i) {
            if (compose && !Composable(draws[i])) break;  // our backdrop holds only what ours draws
            const Area box = draws[i].Box();
            if (moved(i)) {
                if (moving.size() >= kMaxBetween) break;
                moving.push_back(box);
                continue;
            }
            if (std::any_of(moving.begin(), moving.end(), [&](const Area& m) { return meet(m, box); })) break;
            still.push_back(i);
        }
    }
    backdropClear_ = clearColour_;
    // More of them have stood still for a while: the picture takes them in too.
    longerFrames_ = kept && still.size() > backdropDraws_.size() ? longerFrames_ + 1 : 0;
    std::size_t from = kept ? backdropDraws_.size() : 0;
    if (!kept) {
        between.clear();
        end = 0;
    }
    const std::uint32_t clearPixel = (std::uint32_t{Byte(clearColour_.r)} << 16) | (std::uint32_t{Byte(clearColour_.g)} << 8) |
                                     Byte(clearColour_.b);
    if (usable && !still.empty() && (!kept || longerFrames_ >= kBackdropGrowFrames)) {
        longerFrames_ = 0;
        bool ready = true;
        if (compose) {
            backdropPixels_.resize(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh));
            backdropComposed_ = true;
            backdropW_ = sw;
            backdropH_ = sh;
        } else {
            if (!backdrop_ || backdropW_ != sw || backdropH_ != sh || backdropComposed_) {
                if (backdrop_) SDL_DestroyTexture(backdrop_);
                backdrop_ = SDL_CreateTexture(renderer_, SDL_GetWindowPixelFormat(window_), SDL_TEXTUREACCESS_TARGET, sw, sh);
                backdropW_ = sw;
                backdropH_ = sh;
            }
            backdropComposed_ = false;
            if (!backdrop_ || SDL_SetRenderTarget(renderer_, backdrop_) != 0) {
                Log::Warning(std::string("The backdrop cannot be kept in a picture; it is drawn sprite by sprite: ") + SDL_GetError());
                if (backdrop_) SDL_DestroyTexture(backdrop_);
                backdrop_ = nullptr;
                backdropFailed_ = true;
                backdropDraws_.clear();
                backdropBoxes_.clear();
                from = 0;
                between.clear();
                end = 0;
                ready = false;
            }
        }
        if (ready) {
            const bool clear = clearPending_;
            backdropDraws_.clear();
            backdropBoxes_.clear();
            between.clear();
            std::vector<const WorldDraw*> order;
            for (std::size_t i = 0, k = 0; i <= still.back(); ++i) {
                if (k < still.size() && still[k] == i) {
                    if (compose)
                        order.push_back(&draws[i]);
                    else
                        Execute(draws[i]);
                    backdropDraws_.push_back(draws[i]);
                    backdropBoxes_.push_back(draws[i].Box());
                    ++k;
                } else {
                    between.push_back(i);
                }
            }
            if (compose) ComposeAll(backdropPixels_.data(), sw, sw, sh, order, nullptr, clearPixel);
            if (!compose) {
                ClearIfPending();
                SDL_SetRenderTarget(renderer_, nullptr);
                clearPending_ = clear;
            }
            ++backdropBuilt_;
            from = backdropDraws_.size();
            end = still.back() + 1;
        }
    }
    backdropSprites_ = from;
    worldSprites_ = draws.size();
    lastWorld_ = draws;
    if (compose) {
        // The world is the first thing drawn in a frame: it goes straight into the screen's
        // own pixels, which the software renderer draws in, when it can reach them; else
        // into a picture copied onto the screen.
        std::vector<const WorldDraw*> order;
        for (std::size_t i : between) order.push_back(&draws[i]);
        for (std::size_t i = end; i < draws.size(); ++i) order.push_back(&draws[i]);
        if (SDL_Surface* target = ScreenPixels(sw, sh, true)) {
            clearPending_ = false;
            // A sprite ours cannot draw is drawn by SDL into the same pixels, in its turn.
            auto bySdl = [&](const WorldDraw& d) {
                if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
                Execute(d);
                SDL_RenderFlush(renderer_);
                if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
            };
            ComposeAll(static_cast<std::uint32_t*>(target->pixels), target->pitch / 4, sw, sh, order,
                       from > 0 ? backdropPixels_.data() : nullptr, clearPixel, bySdl);
            if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
            ++composed_;
            return;
        }
        if (!world_ || worldW_ != sw || worldH_ != sh) {
            if (world_) SDL_DestroyTexture(world_);
            world_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, sw, sh);
            worldW_ = sw;
            worldH_ = sh;
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (world_ && SDL_LockTexture(world_, nullptr, &pixels, &pitch) == 0) {
            ComposeAll(static_cast<std::uint32_t*>(pixels), pitch / 4, sw, sh, order, from > 0 ? backdropPixels_.data() : nullptr,
                       clearPixel);
            clearPending_ = false;
            ++composed_;
            SDL_UnlockTexture(world_);
            SDL_SetTextureBlendMode(world_, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer_, world_, nullptr, nullptr);
            return;
        }
        // No picture to draw into: SDL draws this frame's sprites one by one.
        Log::Warning(std::string("The world cannot be drawn in one picture; it is drawn sprite by sprite: ") + SDL_GetError());
        composing_ = false;
        backdropDraws_.clear();
        backdropBoxes_.clear();
        backdropSprites_ = 0;
        for (const WorldDraw& d : draws) Execute(d);
        return;
    }
    if (from > 0) {
        // Every pixel of it was drawn: it replaces the clear.
        SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(backdrop_, 255, 255, 255);
        SDL_SetTextureAlphaMod(backdrop_, 255);
        SDL_RenderCopy(renderer_, backdrop_, nullptr, nullptr);
        clearPending_ = false;
    }
    for (std::size_t i : between) Execute(draws[i]);
    for (std::size_t i = end; i < draws.size(); ++i) Execute(draws[i]);
}

SDL_Surface* SdlBackend::ScreenPixels(int sw, int sh, bool lock) {
    // Whatever SDL still holds back is drawn first, so that our pixels go over it.
    if (lock) SDL_RenderFlush(renderer_);
    if (!composing_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w != sw || surface->h != sh || surface->format->format != SDL_PIXELFORMAT_RGB888 ||
        (surface->pitch & 3) != 0 || (lock && SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0))
        return nullptr;
    return surface;
}

bool SdlBackend::FillBlended(const SDL_FRect& area, Color c, const SDL_Rect* clip) {
    if (!composing_) return false;
    int sw = 0, sh = 0;
    SDL_GetRendererOutputSize(renderer_, &sw, &sh);
    // The rectangle SDL's software renderer fills for this one: cut to whole pixels, at
    // least one a side, within the clip and the screen.
    SDL_Rect rect{static_cast<int>(area.x), static_cast<int>(area.y), std::max(static_cast<int>(area.w), 1),
                  std::max(static_cast<int>(area.h), 1)};
    const SDL_Rect screen{0, 0, sw, sh};
    SDL_Rect bounds = screen;
    if (clip && !SDL_IntersectRect(clip, &screen, &bounds)) return true;
    if (!SDL_IntersectRect(&rect, &bounds, &rect)) return true;
    // A large panel (a veil over the screen) is blended in bands of rows on the band threads,
    // which wake while SDL finishes what it holds back.
    constexpr int kBandedPixels = 1 << 16;
    const bool banded = bands_ && rect.w * rect.h >= kBandedPixels;
    if (banded) bands_->Wake();
    SDL_Surface* target = ScreenPixels(sw, sh, true);
    if (!target) return false;
    // As SDL blends a colour over the screen: the colour's share and the screen's, each
    // divided by 255. For a product x of two bytes, x / 255 is (x + 1 + (x >> 8)) >> 8, and
    // red and blue are worked side by side in one word (each product fits its 16 bits).
    const std::uint32_t a = Byte(c.a), keep = 255 - a;
    const std::uint32_t r = Byte(c.r) * a / 255, g = Byte(c.g) * a / 255, b = Byte(c.b) * a / 255;
    const std::uint32_t add = (r << 16) | (g << 8) | b;
    auto blend = [keep, add](std::uint32_t d) {
        const std::uint32_t rb = (d & 0xff00ffu) * keep, gk = ((d >> 8) & 0xffu) * keep;
        return ((((rb + 0x10001u + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu) | (((gk + 1 + (gk >> 8)) >> 8) << 8)) + add;
    };
#if defined(__SSE2__)
    // Four pixels at a time, each channel in 16 bits (the unused byte is multiplied by 0).
    const auto k16 = static_cast<short>(keep);
    const __m128i keepV = _mm_set_epi16(0, k16, k16, k16, 0, k16, k16, k16);
    const __m128i addV = _mm_set_epi16(0, static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), 0,
                                       static_cast<short>(r), static_cast<short>(g), static_cast<short>(b));
    const __m128i one = _mm_set1_epi16(1), zero = _mm_setzero_si128();
    auto blend2 = [&](__m128i x) {
        x = _mm_mullo_epi16(x, keepV);
        return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8), addV);
    };
#endif
    auto fillRows = [&](int yFrom, int yTo) {
        for (int y = yFrom; y < yTo; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target->pixels) + y * target->pitch) + rect.x;
            int i = 0;
#if defined(__SSE2__)
            for (; i + 4 <= rect.w; i += 4) {
                auto* at = reinterpret_cast<__m128i*>(row + i);
                const __m128i px = _mm_loadu_si128(at);
                _mm_storeu_si128(at, _mm_packus_epi16(blend2(_mm_unpacklo_epi8(px, zero)), blend2(_mm_unpackhi_epi8(px, zero))));
            }
#endif
            for (; i < rect.w; ++i) row[i] = blend(row[i]);
        }
    };
    if (banded) {
        const int bands = std::min(bands_->threads() * 2, rect.h);
        bands_->Run(bands, [&](int band) {
            fillRows(rect.y + static_cast<int>(static_cast<long long>(rect.h) * band / bands),
                     rect.y + static_cast<int>(static_cast<long long>(rect.h) * (band + 1) / bands));
        });
    } else {
        fillRows(rect.y, rect.y + rect.h);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return true;
}

void SdlBackend::DrawUi(const std::vector<UiElement>& layout) {
    // Elements inside scroll areas draw only within their viewports.
    bool clipping = false;
    SDL_Rect clipNow{};
    auto clipTo = [&](const UiElement& e) {
        if (!e.clipped) {
            if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
            clipping = false;
            return;
        }
        const int left = static_cast<int>(std::lround(e.clip.x)), top = static_cast<int>(std::lround(e.clip.y));
        const SDL_Rect r{left, top, static_cast<int>(std::lround(e.clip.x + e.clip.w)) - left,
                         static_cast<int>(std::lround(e.clip.y + e.clip.h)) - top};
        if (clipping && r.x == clipNow.x && r.y == clipNow.y && r.w == clipNow.w && r.h == clipNow.h) return;
        SDL_RenderSetClipRect(renderer_, &r);
        clipping = true;
        clipNow = r;
    };
    int screenW = 0, screenH = 0;
    SDL_GetRendererOutputSize(renderer_, &screenW, &screenH);
    for (const UiElement& e : layout) {
        if (e.button) e.button->RefreshState();
        if (!e.image && !e.text) continue;
        clipTo(e);
        if (e.image) {
            const Image& image = *e.image;
            const Color c = Multiply(image.color, image.stateTint);
            const float fill = Clamp01(image.fillAmount);
            const bool sliced = image.sliced && fill >= 1 && image.sprite && image.sprite->size.x > 0 && image.sprite->size.y > 0;
            // Fill runs from the left edge: bars and timers grow to the right.
            const SDL_FRect dst{e.rect.x, e.rect.y, e.rect.w * fill, e.rect.h};
            // What lies off the screen, or outside its scroll area's viewport, is not drawn.
            const bool seen = Overlaps(dst, 0, 0, static_cast<float>(screenW), static_cast<float>(screenH)) &&
                              (!e.clipped || Overlaps(dst, e.clip.x, e.clip.y, e.clip.w, e.clip.h));
            if (!seen && image.sprite && !image.sprite->path.empty()) ++culled_;
            // A panel is drawn from its design pixels (its corners keep their size); a whole
            // picture at the size it is shown.
            Raster raster;
            if (seen && image.sprite && !image.sprite->path.empty()) {
                const float w = sliced ? image.sprite->size.x * e.unitScale.x : e.rect.w;
                const float h = sliced ? image.sprite->size.y * e.unitScale.y : e.rect.h;
                raster = SpriteTexture(*image.sprite, w, h, SDL_FLIP_NONE);
            }
            SDL_Texture* texture = raster.texture;
            const int tw = raster.w, th = raster.h;
            if (texture) {
                if (sliced) {
                    DrawSliced(raster, c, image, e, clipping ? &clipNow : nullptr);
                } else if (e.rotation != 0.0f) {
                    // A turned picture: about its pivot, clockwise on the screen for a negative turn.
                    Tint(texture, c, SDL_BLENDMODE_BLEND);
                    const SDL_Rect src{0, 0, static_cast<int>(std::lround(static_cast<float>(tw) * fill)), th};
                    const SDL_FPoint centre{e.pivot.x * e.rect.w, (1.0f - e.pivot.y) * e.rect.h};
                    SDL_RenderCopyExF(renderer_, texture, &src, &dst, -static_cast<double>(e.rotation), &centre, SDL_FLIP_NONE);
                } else if (tw == static_cast<int>(std::lround(e.rect.w)) && th == static_cast<int>(std::lround(e.rect.h))) {
                    // At the raster's own size: whole pixels, a plain copy.
                    const int left = static_cast<int>(std::lround(e.rect.x)), top = static_cast<int>(std::lround(e.rect.y));
                    const SDL_Rect src{0, 0, static_cast<int>(std::lround(static_cast<float>(tw) * fill)), th};
                    const SDL_FRect at{static_cast<float>(left), static_cast<float>(top), static_cast<float>(src.w), static_cast<float>(th)};
                    if (src.w > 0 && !ComposeCopy(raster, src, at, c, clipping ? &clipNow : nullptr))
                        Blit(raster, src, {left, top, src.w, th}, c);
                } else {
                    const SDL_Rect src{0, 0, static_cast<int>(std::lround(static_cast<float>(tw) * fill)), th};
                    if (!ComposeCopy(raster, src, dst, c, clipping ? &clipNow : nullptr)) {
                        Tint(texture, c, SDL_BLENDMODE_BLEND);
                        SDL_RenderCopyF(renderer_, texture, &src, &dst);
                    }
                }
            } else if (seen && c.a > 0 && !FillBlended(dst, c, clipping ? &clipNow : nullptr)) {
                SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
                SDL_RenderFillRectF(renderer_, &dst);
            }
        }
        if (e.text) DrawText(*e.text, e.rect, e.fontScale, clipping ? &clipNow : nullptr);
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlBackend::ClearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_SetRenderDrawColor(renderer_, Byte(clearColour_.r), Byte(clearColour_.g), Byte(clearColour_.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlBackend::Tint(SDL_Texture* texture, Color c, int mode) {
    SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(texture, Byte(c.a));
    SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(mode));
}

void SdlBackend::Blit(const Raster& raster, const SDL_Rect& wanted, const SDL_Rect& at, Color c) {
    // Only the rows with something to see are copied.
    const int seenFrom = std::max(wanted.y, raster.seenTop), seenTo = std::min(wanted.y + wanted.h, raster.seenEnd);
    if (seenTo <= seenFrom) return;
    const SDL_Rect src{wanted.x, seenFrom, wanted.w, seenTo - seenFrom};
    const SDL_Rect dst{at.x, at.y + (seenFrom - wanted.y), at.w, seenTo - seenFrom};
    // Drawn solid, the picture's solid rows are copied and only the rest is blended.
    const int solidTop = raster.bandTop, solidEnd = raster.bandTop + raster.bandRows;
    const int from = std::max(src.y, solidTop), to = std::min(src.y + src.h, solidEnd);
    if (Byte(c.a) < 255 || to - from <= 0) {
        Tint(raster.texture, c, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, raster.texture, &src, &dst);
        return;
    }
    if (from > src.y || to < src.y + src.h) {
        Tint(raster.texture, c, SDL_BLENDMODE_BLEND);
        const SDL_Rect above{src.x, src.y, src.w, from - src.y}, below{src.x, to, src.w, src.y + src.h - to};
        if (above.h > 0) {
            const SDL_Rect d{dst.x, dst.y, dst.w, above.h};
            SDL_RenderCopy(renderer_, raster.texture, &above, &d);
        }
        if (below.h > 0) {
            const SDL_Rect d{dst.x, dst.y + (to - src.y), dst.w, below.h};
            SDL_RenderCopy(renderer_, raster.texture, &below, &d);
        }
    }
    // A wholly solid picture is its own copy; otherwise its solid rows have their own texture.
    SDL_Texture* solid = raster.band ? raster.band : raster.texture;
    const int offset = raster.band ? solidTop : 0;
    Tint(solid, c, SDL_BLENDMODE_NONE);
    const SDL_Rect part{src.x, from - offset, src.w, to - from};
    const SDL_Rect d{dst.x, dst.y + (from - src.y), dst.w, to - from};
    SDL_RenderCopy(renderer_, solid, &part, &d);
}

void SdlBackend::DrawSliced(const Raster& raster, Color c, const Image& image, const UiElement& e, const SDL_Rect* clip) {
    const int tw = raster.w, th = raster.h;
    // Nine pieces: the corners keep the border's design pixels (times the element's scale),
    // the edges stretch along one side and the middle along both. Borders wider than the
    // element shrink in proportion.
    const Image::Border& b = image.border;
    const Vec2 design = image.sprite->size;
    float left = std::max(0.0f, b.left) * e.unitScale.x, right = std::max(0.0f, b.right) * e.unitScale.x;
    float top = std::max(0.0f, b.top) * e.unitScale.y, bottom = std::max(0.0f, b.bottom) * e.unitScale.y;
    if (left + right > e.rect.w && left + right > 0) {
        const float k = e.rect.w / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > e.rect.h && top + bottom > 0) {
        const float k = e.rect.h / (top + bottom);
        top *= k;
        bottom *= k;
    }
    // A border that falls inside a texel leaves that texel half edge, half middle: it goes
    // to the corner, where it stays small, rather than being stretched across the middle.
    auto texX = [&](float v) { return std::clamp(static_cast<int>(std::ceil(v * static_cast<float>(tw) / design.x - 0.01f)), 0, tw); };
    auto texY = [&](float v) { return std::clamp(static_cast<int>(std::ceil(v * static_cast<float>(th) / design.y - 0.01f)), 0, th); };
    const int sx[4] = {0, texX(std::max(0.0f, b.left)), tw - texX(std::max(0.0f, b.right)), tw};
    const int sy[4] = {0, texY(std::max(0.0f, b.top)), th - texY(std::max(0.0f, b.bottom)), th};
    const float dx[4] = {e.rect.x, e.rect.x + left, e.rect.x + e.rect.w - right, e.rect.x + e.rect.w};
    const float dy[4] = {e.rect.y, e.rect.y + top, e.rect.y + e.rect.h - bottom, e.rect.y + e.rect.h};
    if (ComposeSliced(raster, c, sx, sy, dx, dy, clip)) return;
    Tint(raster.texture, c, SDL_BLENDMODE_BLEND);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            SDL_RenderCopyF(renderer_, raster.texture, &src, &dst);
        }
}


const std::uint32_t* SdlBackend::PremultipliedPixels(const Raster& raster, Color c) {
    if (raster.serial == 0) return nullptr;  // pixels that are no raster's (a text's)
    const std::uint64_t colour = (std::uint64_t{Byte(c.r)} << 24) | (std::uint64_t{Byte(c.g)} << 16) | (std::uint64_t{Byte(c.b)} << 8) | Byte(c.a);
    PremultipliedCopy& copy = premultiplied_[{raster.serial, colour}];
    // Made on the second frame in a row it is asked for: a colour that changes every frame
    // (a picture fading in) would cost more to work out than it saves.
    if (copy.pixels.empty() && copy.asked + 1 >= frame_ && copy.asked != 0) copy.pixels = Premultiply(raster.pixels, c);
    copy.asked = frame_;
    return copy.pixels.empty() ? nullptr : copy.pixels.data();
}

bool SdlBackend::ComposeText(const SDL_Surface* pixels, const SDL_FRect& dst, int alpha, const SDL_Rect* clip) {
    if (!pixels) return false;
    // At its own size, faded by its colour's alpha (its pixels are no raster's: serial 0).
    Raster raster;
    raster.pixels = pixels;
    raster.w = pixels->w;
    raster.h = pixels->h;
    return ComposeCopy(raster, {0, 0, pixels->w, pixels->h}, dst, {1, 1, 1, static_cast<float>(alpha) / 255.0f}, clip);
}

bool SdlBackend::ComposeArea(const Raster& raster, const SDL_Rect* clip, int& sw, int& sh, SDL_Rect& bounds) {
    const SDL_Surface* p = raster.pixels;
    if (!composing_ || !p || p->w != raster.w || p->h != raster.h) return false;
    SDL_GetRendererOutputSize(renderer_, &sw, &sh);
    bounds = {0, 0, sw, sh};
    if (clip && !SDL_IntersectRect(clip, &bounds, &bounds)) bounds = {0, 0, 0, 0};
    return true;
}

bool SdlBackend::ComposeSliced(const Raster& raster, Color c, const int sx[4], const int sy[4], const float dx[4], const float dy[4],
                               const SDL_Rect* clip) {
    // Each piece as SDL would draw it, or none if SDL must draw one.
    int sw = 0, sh = 0;
    SDL_Rect bounds;
    if (!ComposeArea(raster, clip, sw, sh, bounds)) return false;
    const SDL_Surface* p = raster.pixels;
    PlannedCopy pieces[9];
    int count = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            if (!PlanCopy(src, dst, c, sw, sh, bounds, pieces[count])) return false;
            if (pieces[count].shown.w > 0) ++count;
        }
    SDL_Surface* target = ScreenPixels(sw, sh, true);
    if (!target) return false;
    const std::uint32_t* premultiplied = PremultipliedPixels(raster, c);
    for (int i = 0; i < count; ++i)
        DrawScaled(p, static_cast<std::uint32_t*>(target->pixels), target->pitch / 4, pieces[i].src, pieces[i].dst, pieces[i].shown, c,
                   pieces[i].plain, bands_.get(),
                   pieces[i].plain ? nullptr : premultiplied);
    ++panelsComposed_;
    return true;
}

bool SdlBackend::ComposeCopy(const Raster& raster, const SDL_Rect& src, const SDL_FRect& dst, Color c, const SDL_Rect* clip) {
    int sw = 0, sh = 0;
    SDL_Rect bounds;
    if (!ComposeArea(raster, clip, sw, sh, bounds)) return false;
    const SDL_Surface* p = raster.pixels;
    PlannedCopy plan;
    if (!PlanCopy(src, dst, c, sw, sh, bounds, plan)) return false;
    if (plan.shown.w <= 0) return true;
    if (bands_ && plan.shown.w * plan.shown.h >= kBandedPiecePixels) bands_->Wake();
    SDL_Surface* target = ScreenPixels(sw, sh, true);
    if (!target) return false;
    DrawScaled(p, static_cast<std::uint32_t*>(target->pixels), target->pitch / 4, plan.src, plan.dst, plan.shown, c, plan.plain, bands_.get(),
               plan.plain ? nullptr : PremultipliedPixels(raster, c));
    if (plan.dst.w != src.w || plan.dst.h != src.h) ++scaledComposed_;
    return true;
}

void SdlBackend::DrawText(const Text& text, const ScreenRect& rect, float fontScale, const SDL_Rect* clip) {
    if (!ttfOpen_ || text.text.empty()) return;
    // The lines as they are measured, each piece in its run's colour and size, the block
    // centred in its box.
    const TextBlock block = LayoutTextBlock(text, rect.w, fontScale);
    float y = rect.y + (rect.h - block.height) * 0.5f;
    for (const TextLine& line : block.lines) {
        float x = rect.x + (rect.w - line.width) * 0.5f;
        for (const TextPiece& p : line.pieces) {
            int w = 0, h = 0;
            const SDL_Surface* pixels = nullptr;
            if (SDL_Texture* t = TextTexture(p.text, p.size, Pack(p.color), w, h, &pixels)) {
                // Runs of different sizes share a baseline at the bottom of the line.
                const SDL_FRect dst{x, y + line.height - static_cast<float>(h), static_cast<float>(w), static_cast<float>(h)};
                if (!ComposeText(pixels, dst, Byte(p.color.a), clip)) SDL_RenderCopyF(renderer_, t, nullptr, &dst);
            }
            x += p.advance;
        }
        y += line.height;
    }
}

std::size_t SdlBackend::SpriteKeyHash::operator()(const SpriteKey& k) const {
    std::size_t h = std::hash<std::string>()(k.path);
    for (int v : {k.w, k.h, k.mirror}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

SdlBackend::Raster SdlBackend::SpriteTexture(const Sprite& sprite, float w, float h, int mirror) {
    if (sprite.path.empty()) return {};
    const bool svg = sprite.path.ends_with(".svg");
    // An SVG is drawn at the whole pixels it covers: a unit moving about keeps its raster.
    SpriteKey key{sprite.path, 0, 0, 0};
    if (svg) {
        double rw = std::max(1.0, std::round(static_cast<double>(w))), rh = std::max(1.0, std::round(static_cast<double>(h)));
        if (const double side = std::max(rw, rh); side > kMaxRasterSide) {
            rw = std::max(1.0, std::round(rw * kMaxRasterSide / side));
            rh = std::max(1.0, std::round(rh * kMaxRasterSide / side));
        }
        key.w = static_cast<int>(rw);
        key.h = static_cast<int>(rh);
        key.mirror = mirror;
        // A size the picture was not drawn at in the frame before is one it is passing
        // through (a window scaling in, a propeller beating): rather than a raster per frame,
        // it borrows one, scaled by the blit, until its sizes have held for a few frames.
        SizesSeen& seen = sizesSeen_[sprite.path];
        if (seen.frame != frame_) {
            seen.before = seen.frame + 1 == frame_ ? std::move(seen.now) : std::vector<std::pair<int, int>>{};
            seen.now.clear();
            seen.frame = frame_;
        }
        const std::pair<int, int> size{key.w, key.h};
        if (std::find(seen.now.begin(), seen.now.end(), size) == seen.now.end()) seen.now.push_back(size);
        const bool fresh = !seen.before.empty() && std::find(seen.before.begin(), seen.before.end(), size) == seen.before.end();
        if (fresh && seen.changed != frame_) {
            seen.changedBefore = seen.changed;
            seen.changed = frame_;
        }
        const bool passing = fresh || (seen.changedBefore != 0 && frame_ - seen.changed < kSettleFrames &&
                                       seen.changed - seen.changedBefore < kSettleFrames);
        if (passing && !sprites_.contains(key)) {
            // The smallest raster it has that is at least as large on both sides and not
            // too large to scale down; else a new one at the next power of two on each side,
            // which the sizes after it are likely to borrow too.
            const SpriteKey* lender = nullptr;
            long long lenderArea = 0;
            for (const auto& [k, e] : sprites_) {
                if (k.mirror != key.mirror || k.w < key.w || k.h < key.h || k.w > key.w * kMaxBorrowShrink ||
                    k.h > key.h * kMaxBorrowShrink || !e.texture || k.path != key.path)
                    continue;
                const long long area = static_cast<long long>(k.w) * k.h;
                if (!lender || area < lenderArea) {
                    lender = &k;
                    lenderArea = area;
                }
            }
            auto up = [](double side) {
                return std::max(1, static_cast<int>(std::min(static_cast<double>(kMaxRasterSide), std::exp2(std::ceil(std::log2(side))))));
            };
            if (lender) {
                key.w = lender->w;
                key.h = lender->h;
            } else {
                key.w = up(rw);
                key.h = up(rh);
            }
        }
    }
    if (auto found = sprites_.find(key); found != sprites_.end()) {
        found->second.lastDrawn = frame_;
        const SpriteEntry& e = found->second;
        return {e.texture, e.w, e.h, svg, e.band, e.bandTop, e.bandRows, e.serial, e.seenTop, e.seenEnd, e.pixels};
    }

    const std::string file = options_.assetsDir + "/" + sprite.path;
    SDL_Surface* surface = nullptr;
    if (svg) {
        auto source = svgSources_.find(sprite.path);
        // A file that could not be read was warned of once; it is not tried at every size.
        if (source != svgSources_.end() && source->second.empty()) return {};
        if (source == svgSources_.end()) {
            std::string text;
            if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
                if (const Sint64 size = SDL_RWsize(rw); size > 0) {
                    text.resize(static_cast<std::size_t>(size));
                    text.resize(SDL_RWread(rw, text.data(), 1, text.size()));
                }
                SDL_RWclose(rw);
            }
            source = svgSources_.emplace(sprite.path, std::move(text)).first;
        }
        if (!source->second.empty())
            if (SDL_RWops* rw = SDL_RWFromConstMem(source->second.data(), static_cast<int>(source->second.size()))) {
                // The rasteriser keeps the drawing's proportions: it is asked for the side
                // that makes the raster cover the drawn size, and the other side is brought
                // down below.
                const float aspect = DrawingAspect(source->second);
                const float wanted = static_cast<float>(key.w) / static_cast<float>(key.h);
                // (A drawing far from the shown proportions would cover them only very large.)
                const float cover = wanted > aspect ? static_cast<float>(key.w) / std::max(aspect, 1e-6f)
                                                    : static_cast<float>(key.h) * aspect;
                if (aspect <= 0 || std::fabs(wanted - aspect) < 1e-3f * aspect || cover > kMaxRasterSide)
                    surface = IMG_LoadSizedSVG_RW(rw, key.w, key.h);
                else if (wanted > aspect)
                    surface = IMG_LoadSizedSVG_RW(rw, key.w, 0);
                else
                    surface = IMG_LoadSizedSVG_RW(rw, 0, key.h);
                SDL_RWclose(rw);
            }
        if (surface) {
            SDL_ClearError();
            // A picture shown in other proportions than its drawing's is scaled here, once,
            // rather than by every blit.
            if (surface->w != key.w || surface->h != key.h || surface->format->format != SDL_PIXELFORMAT_RGBA32) {
                SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_RGBA32);
                SDL_Surface* from = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
                if (exact && from) {
                    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
                    if (SDL_SoftStretchLinear(from, nullptr, exact, nullptr) != 0) SDL_BlitScaled(from, nullptr, exact, nullptr);
                }
                if (from) SDL_FreeSurface(from);
                SDL_FreeSurface(surface);
                surface = exact;
            }
        }
        if (surface) MirrorPixels(surface, mirror);
    } else {
        surface = IMG_Load(file.c_str());
    }
    SDL_Texture* texture = nullptr;
    SpriteEntry entry;
    // The software renderer's fast blits want the screen's own order of channels: a picture
    // in any other order is blended a pixel at a time through a slow general path, and its
    // solid rows are copied fastest in the screen's very format.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (converted) {
            SDL_FreeSurface(surface);
            surface = converted;
        }
    }
    if (surface) {
        entry.w = surface->w;
        entry.h = surface->h;
        // A small picture (a limb) may be drawn turned: it keeps its pixels to turn them.
        // On the software renderer the world is drawn by our own blitter, from every
        // picture's pixels.
        if ((composing_ || (options_.turnStepDegrees > 0 && surface->w * surface->h <= kMaxTurnedPixels)) &&
            surface->format->format == SDL_PIXELFORMAT_ARGB8888)
            entry.pixels = KeepPixels(SDL_DuplicateSurface(surface));
        const auto [top, rows] = OpaqueRows(surface);
        std::tie(entry.seenTop, entry.seenEnd) = SeenRows(surface);
        const Uint32 screenFormat = SDL_GetWindowPixelFormat(window_);
        const bool solidFormat = SDL_BITSPERPIXEL(screenFormat) >= 24 && !SDL_ISPIXELFORMAT_ALPHA(screenFormat);
        if (rows == surface->h && solidFormat) {
            if (SDL_Surface* solid = SDL_ConvertSurfaceFormat(surface, screenFormat, 0)) {
                SDL_FreeSurface(surface);
                surface = solid;
            }
            entry.bandTop = 0;
            entry.bandRows = rows;
        } else if (rows >= kMinSolidRows && solidFormat) {
            SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, surface->w, rows, 32, screenFormat);
            const SDL_Rect from{0, top, surface->w, rows};
            if (part) {
                SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
                if (SDL_BlitSurface(surface, &from, part, nullptr) == 0) entry.band = SDL_CreateTextureFromSurface(renderer_, part);
                SDL_FreeSurface(part);
            }
            if (entry.band) {
                SDL_SetTextureBlendMode(entry.band, SDL_BLENDMODE_NONE);
                entry.bandTop = top;
                entry.bandRows = rows;
            }
        }
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        Log::Warning("The picture " + file + " cannot be loaded: " + IMG_GetError());
    ++rasterised_;
    entry.texture = texture;
    if (!texture && entry.pixels) {
        FreePixels(entry.pixels);
        entry.pixels = nullptr;
    }
    entry.bytes = texture ? static_cast<std::size_t>(entry.w) *
                                static_cast<std::size_t>(entry.h + (entry.band ? entry.bandRows : 0) + (entry.pixels ? entry.h : 0)) * 4
                          : 0;
    entry.lastDrawn = frame_;
    entry.serial = ++lastRaster_;
    EvictPictures(sprite.path, entry.bytes);
    sprites_.emplace(key, entry);
    ++rastersPerPath_[sprite.path];
    spriteBytes_ += entry.bytes;
    return {texture, entry.w, entry.h, svg, entry.band, entry.bandTop, entry.bandRows, entry.serial, entry.seenTop, entry.seenEnd, entry.pixels};
}

std::size_t SdlBackend::TurnKeyHash::operator()(const TurnKey& k) const {
    return (static_cast<std::size_t>(k.serial) * 1000003u ^ static_cast<std::size_t>(k.step)) * 31u ^ static_cast<std::size_t>(k.flip);
}

SdlBackend::TurnKey SdlBackend::TurnKeyOf(const Raster& raster, double degrees, int flip) const {
    double turn = std::fmod(degrees, 360.0);
    if (turn < 0) turn += 360.0;
    const long steps = std::lround(360.0 / options_.turnStepDegrees);
    long step = std::lround(turn / options_.turnStepDegrees);
    if (steps > 0) step %= steps;
    return {raster.serial, step, flip};
}

bool SdlBackend::FindTurned(const TurnKey& key, Raster& turned, int& growX, int& growY) {
    auto found = turned_.find(key);
    if (found == turned_.end()) return false;
    turnedAge_.splice(turnedAge_.begin(), turnedAge_, found->second.age);
    found->second.lastDrawn = frame_;
    growX = found->second.growX;
    growY = found->second.growY;
    turned = found->second.raster;
    return true;
}

SdlBackend::TurnedCopy SdlBackend::PrepareTurned(const SDL_Surface* from, long step, double stepDegrees) {
    TurnedCopy made;
    const double radians = static_cast<double>(step) * stepDegrees * 0.017453292519943295;
    made.c = std::cos(radians);
    made.s = std::sin(radians);
    const int w = from->w, h = from->h;
    // The turned box, grown (or shrunk) evenly on both sides so that its centre stays on
    // the picture's centre, on whole pixels.
    const double boxW = std::fabs(w * made.c) + std::fabs(h * made.s), boxH = std::fabs(w * made.s) + std::fabs(h * made.c);
    const int gx = static_cast<int>(std::ceil((boxW - w) * 0.5 - 1e-6)), gy = static_cast<int>(std::ceil((boxH - h) * 0.5 - 1e-6));
    const int tw = std::max(1, w + 2 * gx), th = std::max(1, h + 2 * gy);
    if (from->pitch % 4) return made;
    // Every pixel is written by the turn: the copy's pixels are not cleared first.
    made.buffer.reset(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(tw) * static_cast<std::size_t>(th)]);
    if (!made.buffer) return made;
    made.surface = SDL_CreateRGBSurfaceWithFormatFrom(made.buffer.get(), tw, th, 32, tw * 4, SDL_PIXELFORMAT_ARGB8888);
    made.growX = gx;
    made.growY = gy;
    return made;
}

void SdlBackend::FillTurned(TurnedCopy& made, const SDL_Surface* from, int flip) {
    SDL_Surface* out = made.surface;
    if (!out) return;
    // Each pixel of the turned picture takes the picture's pixel under its centre, turned
    // back (nearest, as SDL turns).
    std::vector<TurnedReach> reach(static_cast<std::size_t>(out->h));
    TurnPixels(static_cast<const std::uint32_t*>(from->pixels), from->pitch / 4, from->w, from->h, made.c, made.s,
               ((flip & SDL_FLIP_HORIZONTAL) ? 1 : 0) | ((flip & SDL_FLIP_VERTICAL) ? 2 : 0), made.buffer.get(), out->w, out->w, out->h,
               reach.data());
    made.pixels = KeepPixels(out, reach.data());  // for our own blitter, and SDL's texture if it is needed
    static_cast<PixelRuns*>(out->userdata)->pixels = std::move(made.buffer);
    std::tie(made.seenTop, made.seenEnd) = SeenRunRows(out);
}

SdlBackend::Raster SdlBackend::StoreTurned(const TurnKey& key, TurnedCopy& made, int& growX, int& growY) {
    if (!made.pixels) {
        if (made.surface) SDL_FreeSurface(made.surface);  // its buffer goes with `made`
        made.surface = nullptr;
        return {};
    }
    SDL_Surface* out = made.pixels;
    made.pixels = made.surface = nullptr;
    Raster r;
    r.pixels = out;
    std::tie(r.seenTop, r.seenEnd) = std::pair{made.seenTop, made.seenEnd};
    std::size_t bytes = KeptBytes(out);
    if (!composing_) {
        r.texture = SDL_CreateTextureFromSurface(renderer_, out);
        if (!r.texture) {
            FreePixels(out);
            return {};
        }
        SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
        bytes += static_cast<std::size_t>(out->w) * static_cast<std::size_t>(out->h) * 4;
    }
    r.w = out->w;
    r.h = out->h;
    r.mirrored = true;
    r.serial = ++lastRaster_;
    ++turnedMade_;
    TurnEntry entry{r, made.growX, made.growY, bytes, frame_, {}};
    // The ones drawn longest ago make room; what this frame draws stays, even over the budget.
    while (!turnedAge_.empty() && turnedBytes_ + entry.bytes > options_.turnedCacheBytes) {
        auto last = turned_.find(turnedAge_.back());
        if (last->second.lastDrawn == frame_) break;
        turnedBytes_ -= last->second.bytes;
        if (last->second.raster.texture) SDL_DestroyTexture(last->second.raster.texture);
        FreePixels(last->second.raster.pixels);
        turned_.erase(last);
        turnedAge_.pop_back();
    }
    turnedAge_.push_front(key);
    entry.age = turnedAge_.begin();
    turnedBytes_ += entry.bytes;
    turned_.emplace(key, entry);
    growX = made.growX;
    growY = made.growY;
    return r;
}

void SdlBackend::DrawTurned(WorldDraw& d, const Raster& turned, int growX, int growY) {
    d.raster = turned;
    d.dst[0] -= growX;
    d.dst[1] -= growY;
    d.dst[2] = turned.w;
    d.dst[3] = turned.h;
    d.angle = 0;
    d.flip = SDL_FLIP_NONE;
    d.plain = true;
}

void SdlBackend::MakePendingTurns(const std::vector<PendingTurn>& pending, std::vector<WorldDraw>& draws) {
    if (pending.empty()) return;
    // One copy for each turn asked (two units of a kind may stand alike), made at once: the
    // copies touch only their own pixels, so the band threads share them out.
    std::vector<std::size_t> job(pending.size());
    std::vector<std::size_t> firsts;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        std::size_t k = 0;
        while (k < firsts.size() && !(pending[firsts[k]].key == pending[i].key)) ++k;
        if (k == firsts.size()) firsts.push_back(i);
        job[i] = k;
    }
    // SDL makes the copies' surfaces here; only their pixels are filled on the band threads.
    std::vector<TurnedCopy> made(firsts.size());
    for (std::size_t k = 0; k < firsts.size(); ++k)
        made[k] = PrepareTurned(pending[firsts[k]].from, pending[firsts[k]].key.step, options_.turnStepDegrees);
    auto make = [&](int k) {
        const PendingTurn& p = pending[firsts[static_cast<std::size_t>(k)]];
        FillTurned(made[static_cast<std::size_t>(k)], p.from, p.key.flip);
    };
    if (bands_ && firsts.size() > 1)
        bands_->Run(static_cast<int>(firsts.size()), make);
    else
        for (std::size_t k = 0; k < firsts.size(); ++k) make(static_cast<int>(k));
    struct Stored {
        Raster raster;
        int growX = 0, growY = 0;
    };
    std::vector<Stored> stored(firsts.size());
    for (std::size_t k = 0; k < firsts.size(); ++k)
        stored[k].raster = StoreTurned(pending[firsts[k]].key, made[k], stored[k].growX, stored[k].growY);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const Stored& t = stored[job[i]];
        // A copy that could not be made leaves the sprite to SDL's turn.
        if (t.raster.texture || t.raster.pixels) DrawTurned(draws[pending[i].draw], t.raster, t.growX, t.growY);
    }
}

SDL_Texture* SdlBackend::TurnedTexture(std::uint64_t serial) {
    // Seldom: only when SDL draws a copy that our blitter would have drawn.
    for (auto& [key, entry] : turned_) {
        if (entry.raster.serial != serial) continue;
        if (!entry.raster.texture && entry.raster.pixels) {
            entry.raster.texture = SDL_CreateTextureFromSurface(renderer_, const_cast<SDL_Surface*>(entry.raster.pixels));
            if (entry.raster.texture) {
                SDL_SetTextureBlendMode(entry.raster.texture, SDL_BLENDMODE_BLEND);
                const std::size_t texture = static_cast<std::size_t>(entry.raster.w) * static_cast<std::size_t>(entry.raster.h) * 4;
                entry.bytes += texture;
                turnedBytes_ += texture;
            }
        }
        return entry.raster.texture;
    }
    return nullptr;
}

void SdlBackend::EvictPictures(const std::string& path, std::size_t incoming) {
    // Before a raster of `path` comes in: the file's oldest goes while it has its fill of
    // them, then the cache's oldest while the budget is spent. What this frame draws stays,
    // even over the budget, so that a busy frame does not make its own pictures twice.
    auto evictOldest = [&](bool ofPathOnly) {
        auto oldest = sprites_.end();
        for (auto it = sprites_.begin(); it != sprites_.end(); ++it) {
            if (it->second.lastDrawn >= frame_ || (ofPathOnly && it->first.path != path)) continue;
            if (oldest == sprites_.end() || it->second.lastDrawn < oldest->second.lastDrawn) oldest = it;
        }
        if (oldest == sprites_.end()) return false;
        if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
        if (oldest->second.band) SDL_DestroyTexture(oldest->second.band);
        FreePixels(oldest->second.pixels);
        spriteBytes_ -= oldest->second.bytes;
        if (auto n = rastersPerPath_.find(oldest->first.path); n != rastersPerPath_.end() && --n->second == 0)
            rastersPerPath_.erase(n);
        sprites_.erase(oldest);
        return true;
    };
    if (auto n = rastersPerPath_.find(path); n != rastersPerPath_.end())
        while (n->second >= kMaxRastersPerPicture && evictOldest(true)) {
            n = rastersPerPath_.find(path);
            if (n == rastersPerPath_.end()) break;
        }
    while (spriteBytes_ + incoming > options_.pictureCacheBytes && evictOldest(false)) {
    }
}

_TTF_Font* SdlBackend::Font(int size) { return TextFont(size); }

SDL_Texture* SdlBackend::TextTexture(const std::string& text, int size, std::uint32_t rgba, int& w, int& h, const SDL_Surface** pixels) {
    const TextKey key{text, size, rgba};
    if (auto it = texts_.find(key); it != texts_.end()) {
        w = it->second.w;
        h = it->second.h;
        if (pixels) *pixels = it->second.pixels;
        return it->second.texture;
    }
    TTF_Font* font = Font(size);
    if (!font) return nullptr;
    const SDL_Color colour{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
                           static_cast<Uint8>(rgba)};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    w = surface->w;
    h = surface->h;
    // Our blitter draws from the text's own pixels, when they are as it expects.
    if (!texture || surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, colour.a);
    texts_[key] = {texture, w, h, surface};
    if (pixels) *pixels = surface;
    return texture;
}

// ---- audio ----

Mix_Chunk* SdlBackend::Chunk(const AudioClip& clip) {
    if (clip.path.empty()) return nullptr;
    if (auto it = chunks_.find(clip.path); it != chunks_.end()) return it->second;
    // A clip may name its file in full or relative to the assets folder.
    const std::string file = clip.path.front() == '/' ? clip.path : options_.assetsDir + "/" + clip.path;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) Log::Warning("The sound " + file + " cannot be loaded: " + Mix_GetError());
    chunks_[clip.path] = chunk;
    return chunk;
}

namespace {
int MixVolume(float v) { return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME)); }
}  // namespace

void SdlBackend::Play(const AudioSource& source) {
    if (!audioOpen_ || !source.clip) return;
    Stop(source);
    Mix_Chunk* chunk = Chunk(*source.clip);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, source.loop ? -1 : 0);
    if (channel < 0) return;
    if (const AudioSource* before = channelOwner_[static_cast<std::size_t>(channel)]) channels_.erase(before);
    channelOwner_[static_cast<std::size_t>(channel)] = &source;
    channels_[&source] = channel;
    Mix_Volume(channel, MixVolume(source.volume));
}

void SdlBackend::Stop(const AudioSource& source) {
    auto it = channels_.find(&source);
    if (it == channels_.end()) return;
    Mix_HaltChannel(it->second);
    channelOwner_[static_cast<std::size_t>(it->second)] = nullptr;
    channels_.erase(it);
}

void SdlBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip) {
    if (!audioOpen_) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    // Never on a channel a source is playing on: a free one, else nothing.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return;
    if (const AudioSource* before = channelOwner_[static_cast<std::size_t>(channel)]) channels_.erase(before);
    channelOwner_[static_cast<std::size_t>(channel)] = nullptr;
    Mix_Volume(channel, MixVolume(source.volume));
    Mix_PlayChannel(channel, chunk, 0);
}

bool SdlBackend::StillPlaying(const AudioSource& source) const {
    if (!audioOpen_) return true;  // silent: the source's own state stands
    if (auto it = channels_.find(&source); it != channels_.end()) return Mix_Playing(it->second) != 0;
    // A clip that never reached the mixer (no sound file) keeps the source's own state, as
    // headless: nothing ends it but a stop.
    if (!source.clip) return false;
    const auto chunk = chunks_.find(source.clip->path);
    return chunk == chunks_.end() || chunk->second == nullptr;
}

void SdlBackend::SetVolume(const AudioSource& source, float volume) {
    if (auto it = channels_.find(&source); it != channels_.end()) Mix_Volume(it->second, MixVolume(volume));
}

void SdlBackend::Forget(const AudioSource& source) { Stop(source); }

}  // namespace engine
