// What one picture costs on the offscreen software renderer: a battle-sized scene of sprite
// rigs (the game's own unit pictures) under a screen canvas of panels and texts.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/SdlBackend.h"

static void RenderPopulatedScene(benchmark::State& state) {
    engine::Log::SetThreshold(engine::LogLevel::Error);
    const int spriteCount = static_cast<int>(state.range(0));
    const int textCount = static_cast<int>(state.range(1));
    engine::SdlBackendOptions options;
    options.offscreen = true;
    options.audio = false;
    std::string error;
    auto backend = engine::SdlBackend::Open(options, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    const char* parts[] = {"sprites/units/boss_body.svg", "sprites/units/boss_head.svg", "sprites/units/boss_arm.svg",
                           "sprites/units/boss_leg.svg", "sprites/units/caster_body.svg", "sprites/units/caster_arm.svg"};
    std::vector<engine::Sprite> sprites(6);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        sprites[i].path = parts[i];
        sprites[i].size = {1.2f, 1.2f};
    }

    engine::Engine engine;
    engine.scenes().Register(0, "bench", [&](engine::Scene& s) {
        s.CreateObject("Camera")->AddComponent<engine::Camera>();
        for (int i = 0; i < spriteCount; ++i) {
            engine::GameObject* o = s.CreateObject("part");
            o->transform().SetPosition({-7.0f + static_cast<float>(i % 12) * 1.2f, -3.0f + static_cast<float>(i / 12) * 1.4f, 0});
            o->transform().SetRotation(static_cast<float>(i * 17 % 40) - 20.0f);
            if (i % 2) o->transform().SetLocalScale({-1, 1, 1});  // units facing both ways
            auto* r = o->AddComponent<engine::SpriteRenderer>();
            r->sprite = &sprites[static_cast<std::size_t>(i) % sprites.size()];
            r->sortingOrder = i % 7;
        }
        engine::GameObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        for (int i = 0; i < textCount; ++i) {
            engine::GameObject* o = s.CreateObject("label", &canvas->transform());
            auto* rt = o->AddComponent<engine::RectTransform>();
            rt->anchoredPosition = {-500.0f + static_cast<float>(i % 5) * 250.0f, 300.0f - static_cast<float>(i / 5) * 60.0f};
            rt->sizeDelta = {220, 50};
            o->AddComponent<engine::Image>()->color = {0.2f, 0.2f, 0.3f, 0.8f};
            auto* t = o->AddComponent<engine::Text>();
            t->text = "Gold <color=#FFD700>" + std::to_string(100 * i) + "</color>";
            t->fontSize = 22;
        }
    });
    engine.scenes().LoadScene(0);
    engine.scenes().ProcessPending();
    backend->Render(engine.scenes());  // pictures and glyphs are made once, then cached

    for (auto _ : state) backend->Render(engine.scenes());
    state.SetItemsProcessed(state.iterations());
    state.counters["sprites"] = spriteCount;
    state.counters["texts"] = textCount;
}
BENCHMARK(RenderPopulatedScene)->Args({60, 10})->Args({120, 20})->Unit(benchmark::kMillisecond);

// A picture growing on screen, as a window scaling in does: each size it passes through is
// rasterised once, and the run starts over every `range(0)` frames. The counter tells how many
// rasters a frame makes (from the backend's cache figures).
static void RenderPictureScalingIn(benchmark::State& state) {
    engine::Log::SetThreshold(engine::LogLevel::Error);
    const int steps = static_cast<int>(state.range(0));
    engine::SdlBackendOptions options;
    options.offscreen = true;
    options.audio = false;
    std::string error;
    auto backend = engine::SdlBackend::Open(options, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Sprite panel;
    panel.path = "sprites/units/boss_body.svg";
    panel.size = {6, 6};
    engine::Transform* grown = nullptr;
    engine::Engine engine;
    engine.scenes().Register(0, "bench", [&](engine::Scene& s) {
        s.CreateObject("Camera")->AddComponent<engine::Camera>();
        engine::GameObject* o = s.CreateObject("panel");
        o->AddComponent<engine::SpriteRenderer>()->sprite = &panel;
        grown = &o->transform();
    });
    engine.scenes().LoadScene(0);
    engine.scenes().ProcessPending();
    const std::size_t before = backend->pictureCacheStats().rasterised;
    long long frame = 0;
    for (auto _ : state) {
        const float s = 0.1f + 0.9f * static_cast<float>(frame++ % steps) / static_cast<float>(steps - 1);
        grown->SetLocalScale({s, s, 1});
        backend->Render(engine.scenes());
    }
    state.counters["rasters_per_frame"] =
        static_cast<double>(backend->pictureCacheStats().rasterised - before) / static_cast<double>(std::max(frame, 1LL));
}
BENCHMARK(RenderPictureScalingIn)->Arg(8)->Arg(30)->Unit(benchmark::kMillisecond);

// A limb swinging through a new step of turn every frame (range(0) = 1), so that each frame
// makes one turned copy of it (the cache holds only about one), against the same limb held
// still (range(0) = 0): the difference is what making a copy costs. A small screen keeps the
// rest of the frame small.
static void RenderTurningLimb(benchmark::State& state) {
    engine::Log::SetThreshold(engine::LogLevel::Error);
    engine::SdlBackendOptions options;
    options.offscreen = true;
    options.audio = false;
    options.width = 320;
    options.height = 180;
    options.turnedCacheBytes = std::size_t{64} << 10;
    std::string error;
    auto backend = engine::SdlBackend::Open(options, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Sprite arm;
    arm.path = "sprites/units/boss_arm.svg";
    arm.size = {0.8f, 1.6f};
    engine::Transform* limb = nullptr;
    engine::Engine engine;
    engine.scenes().Register(0, "bench", [&](engine::Scene& s) {
        s.CreateObject("Camera")->AddComponent<engine::Camera>()->orthographicSize = 1.2f;
        engine::GameObject* o = s.CreateObject("arm");
        o->AddComponent<engine::SpriteRenderer>()->sprite = &arm;
        o->transform().SetRotation(20);
        limb = &o->transform();
    });
    engine.scenes().LoadScene(0);
    engine.scenes().ProcessPending();
    backend->Render(engine.scenes());
    const std::size_t before = backend->pictureCacheStats().turnedMade;
    long long frame = 0;
    for (auto _ : state) {
        if (state.range(0)) limb->SetRotation(20.0f + 0.5f * static_cast<float>(++frame % 200));
        backend->Render(engine.scenes());
    }
    state.counters["turnedMade"] = static_cast<double>(backend->pictureCacheStats().turnedMade - before) /
                                   static_cast<double>(state.iterations());
}
BENCHMARK(RenderTurningLimb)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
