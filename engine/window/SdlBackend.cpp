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
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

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
    if (AudioOutput* current = &AudioOutput::Current(); current == this) AudioOutput::SetCurrent(nullptr);
    if (&Backend::Current() == this) Backend::SetCurrent(nullptr);
    if (audioOpen_) {
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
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
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    Input::PressBack();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Input::SetFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::SetFocus(false);
                break;
            default: break;
        }
        // A press, a release, a key or a window change may load or unload scenes' objects:
        // lay out afresh for the next event. A move only changes what the pointer is over.
        if (e.type != SDL_MOUSEMOTION) laidOut = false;
    }
    return open;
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
    // The camera's height fills the window; the width follows the window's own shape.
    const float ppu = screen.y / (2 * camera->orthographicSize);
    const Vec3 eye = camera->transform().position();
    auto toScreen = [&](Vec3 p) { return Vec2{screen.x * 0.5f + (p.x - eye.x) * ppu, screen.y * 0.5f - (p.y - eye.y) * ppu}; };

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
    for (const UiElement& e : layout) {
        if (e.button) e.button->RefreshState();
        if (e.image) {
            const Image& image = *e.image;
            const Color c = Multiply(image.color, image.stateTint);
            const float fill = Clamp01(image.fillAmount);
            // Fill runs from the left edge: bars and timers grow to the right.
            const SDL_FRect dst{e.rect.x, e.rect.y, e.rect.w * fill, e.rect.h};
            SDL_Texture* texture = image.sprite && !image.sprite->path.empty()
                                       ? SpriteTexture(*image.sprite, e.rect.h / std::max(image.sprite->size.y, 0.001f))
                                       : nullptr;
            if (texture) {
                int tw = 0, th = 0;
                SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
                const SDL_Rect src{0, 0, static_cast<int>(std::lround(tw * fill)), th};
                SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
                SDL_SetTextureAlphaMod(texture, Byte(c.a));
                SDL_RenderCopyF(renderer_, texture, &src, &dst);
            } else if (c.a > 0) {
                SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
                SDL_RenderFillRectF(renderer_, &dst);
            }
        }
        if (e.text) DrawText(*e.text, e.rect);
    }
}

void SdlBackend::DrawText(const Text& text, const ScreenRect& rect) {
    if (!ttfOpen_ || text.text.empty()) return;
    // Lines of pieces, each drawn in its run's colour and size, the block centred in its box.
    // A line wider than the box breaks before the word that would cross its right edge; a
    // word wider than the whole box keeps a line of its own.
    struct Piece {
        SDL_Texture* texture;
        int w, h;
    };
    std::vector<std::vector<Piece>> lines(1);
    const float maxWidth = rect.w;
    float lineWidth = 0;
    for (const TextRun& run : ParseRichText(text.text, text.color, text.fontSize)) {
        TTF_Font* font = Font(run.size);
        std::size_t start = 0;
        while (start <= run.text.size()) {
            const std::size_t nl = run.text.find('\n', start);
            const std::string part = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            // A word with the spaces after it; the spaces do not count against the right edge.
            std::size_t at = 0;
            while (at < part.size()) {
                std::size_t end = part.find_first_of(' ', at);
                end = end == std::string::npos ? part.size() : part.find_first_not_of(' ', end);
                if (end == std::string::npos) end = part.size();
                const std::string word = part.substr(at, end - at);
                const std::size_t visible = word.find_last_not_of(' ');
                int wordWidth = 0, h = 0;
                if (font && visible != std::string::npos)
                    TTF_SizeUTF8(font, word.substr(0, visible + 1).c_str(), &wordWidth, &h);
                if (maxWidth > 0 && lineWidth > 0 && lineWidth + static_cast<float>(wordWidth) > maxWidth) {
                    lines.emplace_back();
                    lineWidth = 0;
                }
                int w = 0;
                if (SDL_Texture* t = TextTexture(word, run.size, Pack(run.color), w, h)) lines.back().push_back({t, w, h});
                lineWidth += static_cast<float>(w);
                at = end;
            }
            if (nl == std::string::npos) break;
            lines.emplace_back();
            lineWidth = 0;
            start = nl + 1;
        }
    }
    float total = 0;
    std::vector<std::pair<int, int>> sizes;
    for (const auto& line : lines) {
        int w = 0, h = 0;
        for (const Piece& p : line) {
            w += p.w;
            h = std::max(h, p.h);
        }
        if (h == 0) h = TTF_FontLineSkip(Font(text.fontSize));
        sizes.emplace_back(w, h);
        total += static_cast<float>(h);
    }
    float y = rect.y + (rect.h - total) * 0.5f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float x = rect.x + (rect.w - static_cast<float>(sizes[i].first)) * 0.5f;
        for (const Piece& p : lines[i]) {
            // Runs of different sizes share a baseline at the bottom of the line.
            const SDL_FRect dst{x, y + static_cast<float>(sizes[i].second - p.h), static_cast<float>(p.w), static_cast<float>(p.h)};
            SDL_RenderCopyF(renderer_, p.texture, nullptr, &dst);
            x += static_cast<float>(p.w);
        }
        y += static_cast<float>(sizes[i].second);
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

_TTF_Font* SdlBackend::Font(int size) {
    size = std::clamp(size, 1, 400);
    if (auto it = fonts_.find(size); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(options_.fontPath.c_str(), size);
    if (!font) Log::Warning("The font " + options_.fontPath + " cannot be opened: " + TTF_GetError());
    fonts_[size] = font;
    return font;
}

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
