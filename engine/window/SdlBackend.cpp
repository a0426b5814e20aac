#include "engine/window/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

// Sprite pictures are rasterised once, at about this many pixels per world unit: enough for
// a unit drawn large, few enough that a full rig stays cheap.
constexpr float kMaxRasterSide = 512;
constexpr std::size_t kMaxCachedTexts = 512;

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
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
    for (auto& [path, entry] : sprites_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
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
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer_);
    // Texts that change every frame (timers, counters) would fill the cache: start afresh,
    // before any of this frame's texts is gathered.
    if (texts_.size() >= kMaxCachedTexts) {
        for (auto& [k, entry] : texts_) SDL_DestroyTexture(entry.texture);
        texts_.clear();
    }
    DrawWorld(camera, scenes, screen);
    const std::vector<UiElement> layout = LayoutScreen(scenes, screen);
    DrawUi(layout);
}

void SdlBackend::DrawWorld(const Camera* camera, const SceneManager& scenes, Vec2 screen) {
    if (!camera || camera->orthographicSize <= 0) return;
    const float ppu = camera->PixelsPerUnit(screen.y);
    auto toScreen = [&](Vec3 p) { return camera->WorldToScreenPoint(p, screen); };

    std::vector<const SpriteRenderer*> renderers;
    std::vector<const ParticleEffect*> effects;
    for (const auto& scene : scenes.loadedScenes())
        for (const auto& object : scene->objects()) {
            if (!object->activeInHierarchy()) continue;
            for (const auto& c : object->components()) {
                if (!c->enabled()) continue;
                if (auto* r = dynamic_cast<const SpriteRenderer*>(c.get()); r && r->visible && r->sprite)
                    renderers.push_back(r);
                else if (auto* p = dynamic_cast<const ParticleEffect*>(c.get()); p && p->IsPlaying())
                    effects.push_back(p);
            }
        }
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });

    for (const SpriteRenderer* r : renderers) {
        const Transform& t = r->transform();
        const Vec3 scale = t.lossyScale();
        const float w = r->sprite->size.x * std::fabs(scale.x) * ppu;
        const float h = r->sprite->size.y * std::fabs(scale.y) * ppu;
        if (w < 0.5f || h < 0.5f) continue;
        SDL_Texture* texture = SpriteTexture(*r->sprite, ppu);
        if (!texture) continue;
        const Vec2 centre = toScreen(t.position());
        const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
        SDL_SetTextureColorMod(texture, Byte(r->color.r), Byte(r->color.g), Byte(r->color.b));
        SDL_SetTextureAlphaMod(texture, Byte(r->color.a));
        int flip = SDL_FLIP_NONE;
        if (scale.x < 0) flip |= SDL_FLIP_HORIZONTAL;
        if (scale.y < 0) flip |= SDL_FLIP_VERTICAL;
        // World rotation is anticlockwise with y up; on the screen y points down.
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -t.rotation(), nullptr, static_cast<SDL_RendererFlip>(flip));
    }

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
            // A panel is drawn from its design pixels (its corners keep their size); a whole
            // picture from the size it is shown at.
            const float ppu = sliced ? e.unitScale.y : e.rect.h / std::max(image.sprite ? image.sprite->size.y : 1.0f, 0.001f);
            SDL_Texture* texture = image.sprite && !image.sprite->path.empty() ? SpriteTexture(*image.sprite, ppu) : nullptr;
            if (texture) {
                int tw = 0, th = 0;
                SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
                SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
                SDL_SetTextureAlphaMod(texture, Byte(c.a));
                if (sliced) {
                    DrawSliced(texture, tw, th, image, e);
                } else {
                    const SDL_Rect src{0, 0, static_cast<int>(std::lround(tw * fill)), th};
                    SDL_RenderCopyF(renderer_, texture, &src, &dst);
                }
            } else if (c.a > 0) {
                SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
                SDL_RenderFillRectF(renderer_, &dst);
            }
        }
        if (e.text) DrawText(*e.text, e.rect, e.fontScale);
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlBackend::DrawSliced(SDL_Texture* texture, int tw, int th, const Image& image, const UiElement& e) {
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
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
        }
}

void SdlBackend::DrawText(const Text& text, const ScreenRect& rect, float fontScale) {
    if (!ttfOpen_ || text.text.empty()) return;
    // The lines as they are measured, each piece in its run's colour and size, the block
    // centred in its box.
    const TextBlock block = LayoutTextBlock(text, rect.w, fontScale);
    float y = rect.y + (rect.h - block.height) * 0.5f;
    for (const TextLine& line : block.lines) {
        float x = rect.x + (rect.w - line.width) * 0.5f;
        for (const TextPiece& p : line.pieces) {
            int w = 0, h = 0;
            if (SDL_Texture* t = TextTexture(p.text, p.size, Pack(p.color), w, h)) {
                // Runs of different sizes share a baseline at the bottom of the line.
                const SDL_FRect dst{x, y + line.height - static_cast<float>(h), static_cast<float>(w), static_cast<float>(h)};
                SDL_RenderCopyF(renderer_, t, nullptr, &dst);
            }
            x += p.advance;
        }
        y += line.height;
    }
}

SDL_Texture* SdlBackend::SpriteTexture(const Sprite& sprite, float pixelsPerUnit) {
    if (sprite.path.empty()) return nullptr;
    const std::string file = options_.assetsDir + "/" + sprite.path;
    const bool svg = file.ends_with(".svg");
    // An SVG is rasterised twice as large as it is shown, so that a unit drawn larger later
    // still reads well, in steps of powers of two: a picture that grows on screen (a window
    // sliding in from scale 0) is drawn again a few times, not every frame, and never stays
    // at the size of its first, tiny frame.
    float h = 0, w = 0;
    if (svg) {
        const float aspect = sprite.size.y > 0 ? sprite.size.x / sprite.size.y : 1.0f;
        h = std::clamp(std::exp2(std::ceil(std::log2(std::max(sprite.size.y * pixelsPerUnit * 2, 16.0f)))), 16.0f,
                       kMaxRasterSide);
        w = h * aspect;
        if (w > kMaxRasterSide) {
            h *= kMaxRasterSide / w;
            w = kMaxRasterSide;
        }
    }
    auto found = sprites_.find(sprite.path);
    if (found != sprites_.end() && (!svg || !found->second.texture || found->second.rasterHeight >= h))
        return found->second.texture;
    SDL_Surface* surface = nullptr;
    if (svg) {
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb"))
            surface = IMG_LoadSizedSVG_RW(rw, std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h)));
        if (surface) SDL_ClearError();
    } else {
        surface = IMG_Load(file.c_str());
    }
    SDL_Texture* texture = nullptr;
    if (surface) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
    }
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        Log::Warning("The picture " + file + " cannot be loaded: " + IMG_GetError());
    if (found != sprites_.end()) {
        // A larger raster replaces the smaller one; if it cannot be made, the old one stays
        // (and is not tried again at this size).
        if (!texture) {
            found->second.rasterHeight = h;
            return found->second.texture;
        }
        SDL_DestroyTexture(found->second.texture);
    }
    sprites_[sprite.path] = {texture, h};
    return texture;
}

_TTF_Font* SdlBackend::Font(int size) { return TextFont(size); }

SDL_Texture* SdlBackend::TextTexture(const std::string& text, int size, std::uint32_t rgba, int& w, int& h) {
    const TextKey key{text, size, rgba};
    if (auto it = texts_.find(key); it != texts_.end()) {
        w = it->second.w;
        h = it->second.h;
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
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, colour.a);
    texts_[key] = {texture, w, h};
    return texture;
}

// ---- audio ----

Mix_Chunk* SdlBackend::Chunk(const AudioClip& clip) {
    if (clip.path.empty()) return nullptr;
    if (auto it = chunks_.find(clip.path); it != chunks_.end()) return it->second;
    const std::string file = options_.assetsDir + "/" + clip.path;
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
