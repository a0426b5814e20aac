/*
 * Drives a MenuWindow through an engine frame by frame and checks what is visible, when the hooks
 * run, which sounds are asked for and how the count of shown windows moves. Build makes a scene
 * with one window, wires every effect to its panel, selects one of them, lets the test adjust the
 * parts, then loads the scene and steps one frame. After that a test calls Show or Hide and steps
 * until a hook has run. Each hook appends a snapshot to seen and each sound request appends its
 * clip to played, so order can be checked afterwards. The window count and the Globals are static,
 * so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Scripts/SharedAssets/Configs/Config_audio.h"
#include "Scripts/SharedAssets/Configs/Config_events.h"
#include "Scripts/SharedAssets/Events/AudioEvent.h"
#include "Scripts/UI/MenuFadeMove.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts/UI/MenuFadeScaleMove.h"
#include "Scripts/UI/MenuMove.h"
#include "Scripts/UI/MenuWindow.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Variables/Globals_BM.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/StaticsReset.h"

using engine::AnimationCurve;
using engine::Color;
using engine::Vec2;
using engine::Vec3;
using Effect = MenuWindow::ShowEffectType;

namespace {

// What a hook saw when it ran.
struct Seen {
    std::string hook;
    bool canvasOn;
    bool shown;
    // The static count across windows, not a property of this window, which is why it can differ
    // from shown.
    int count;
    bool dimOn;
    bool closeInteractable;
    bool faderButtonOn;
    Vec2 panel;
};

// One window with every part, on a canvas, in a scene of its own.
struct Window {
    // The pointers refer to objects of the scene that Build loaded last. Another Build refills
    // them, so a pointer copied out of w before that belongs to the replaced scene.
    MenuWindow* window = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::Image* dim = nullptr;
    engine::Button* faderButton = nullptr;
    engine::Image* faderButtonImage = nullptr;
    engine::RectTransform* panel = nullptr;
    engine::Button* close = nullptr;
    engine::Image* bgr = nullptr;
    engine::RectTransform* bgrRect = nullptr;
    engine::Text* title = nullptr;
    engine::Image* titleBgr = nullptr;
    engine::Image* panelImage = nullptr;
    engine::Text* panelText = nullptr;
    engine::Transform* startAt = nullptr;
    engine::Transform* finishAt = nullptr;
    engine::Transform* otherSlot = nullptr;
    MenuMove* move = nullptr;
    MenuFadeScale* fadeScale = nullptr;
    MenuFadeScaleMove* fadeScaleMove = nullptr;
    MenuFadeMove* fadeMove = nullptr;
};

// The ends lie 600 apart so that half way, -300, tells where a move began: one frame into a show
// the panel is still below it, one frame into a hide still above it.
constexpr Vec2 kHidden{0, -600};
constexpr Vec2 kShown{0, 0};
// Red instead of white, so a fade that replaced the text's own colour and not just its alpha would
// be noticed.
const Color kTextColor{1, 0, 0, 1};

class MenuWindowTest : public ::testing::Test {
protected:
    // Sounds travel from Globals::Config_events to playSound, on to soundListener, and from there
    // into played. The statics are reset before this wiring, so that the reset cannot undo it.
    // Config_audio is left alone here; the test that needs it sets it itself.
    void SetUp() override {
        testsupport::ResetAllStatics();
        MenuWindow::SetWindowsShown(0);
        soundListener.AddListener([this](engine::AudioClip* clip) { played.push_back(clip); });
        playSound.RegisterListener(&soundListener);
        events.PlaySoundEvent = &playSound;
        Globals::Config_events = &events;
        moveSound.SetName("whoosh");
    }
    // GoogleTest calls this before the fixture's members are destroyed, so the engine and the
    // event objects still exist while the statics are reset.
    void TearDown() override {
        MenuWindow::SetWindowsShown(0);
        testsupport::ResetAllStatics();
    }

    // Builds the window, lets `configure` adjust it before it wakes, and runs its first frame.
    Window& Build(Effect effect, const std::function<void(Window&)>& configure = {}) {
        // A fresh index for each call lets a test build several times; each load then replaces the
        // scene before it.
        const int index = nextScene++;
        // The lambda captures effect and configure by reference. That holds because the scene is
        // loaded before Build returns; loading the same index again later would read references
        // that have ended.
        engine.scenes().Register(index, "window", [&](engine::Scene& s) {
            w = Window{};
            engine::GameObject* root = s.CreateObject("window");
            // One canvas unit is 0.01 world units. The screen width test depends on this: a world
            // width of 18 becomes 18 / 0.01 = 1800 canvas units.
            root->transform().SetLocalScale({0.01f, 0.01f, 1});
            w.canvas = root->AddComponent<engine::Canvas>();
            w.window = root->AddComponent<MenuWindow>();
            engine::Transform* rootT = &root->transform();

            w.dim = s.CreateObject("dim", rootT)->AddComponent<engine::Image>();
            // Off from the start, so when a test finds the dimming on, the window switched it on.
            w.dim->SetEnabled(false);
            engine::GameObject* faderButton = s.CreateObject("dimmed area", rootT);
            w.faderButtonImage = faderButton->AddComponent<engine::Image>();
            w.faderButton = faderButton->AddComponent<engine::Button>();
            w.faderButton->targetGraphic = w.faderButtonImage;

            engine::GameObject* panel = s.CreateObject("panel", rootT);
            w.panel = panel->AddComponent<engine::RectTransform>();
            // Neither the hidden nor the shown position, so finding the panel at kHidden after the
            // first frame proves that the window put it there.
            w.panel->anchoredPosition = {123, 456};
            // All four effects share one panel and are wired whichever is selected, so a test can
            // also start one directly without going through the window.
            w.move = panel->AddComponent<MenuMove>();
            w.fadeScale = panel->AddComponent<MenuFadeScale>();
            w.fadeScaleMove = panel->AddComponent<MenuFadeScaleMove>();
            w.fadeMove = panel->AddComponent<MenuFadeMove>();
            w.panelImage = s.CreateObject("panel image", &panel->transform())->AddComponent<engine::Image>();
            w.panelText = s.CreateObject("panel text", &panel->transform())->AddComponent<engine::Text>();
            w.panelText->color = kTextColor;

            w.close = s.CreateObject("close", &panel->transform())->AddComponent<engine::Button>();
            engine::GameObject* bgr = s.CreateObject("background", &panel->transform());
            w.bgr = bgr->AddComponent<engine::Image>();
            w.bgrRect = bgr->AddComponent<engine::RectTransform>();
            // The width is there to be replaced by extendToScreenWidth, while the height of 300
            // has to survive it.
            w.bgrRect->sizeDelta = {500, 300};
            w.title = s.CreateObject("title", &panel->transform())->AddComponent<engine::Text>();
            w.titleBgr = s.CreateObject("title background", &panel->transform())->AddComponent<engine::Image>();

            // The slots and the centre have no parent, so their positions are world positions,
            // untouched by the root's 0.01 scale.
            w.startAt = &s.CreateObject("slot")->transform();
            w.startAt->SetPosition({-3, 2, 0});
            w.finishAt = &s.CreateObject("centre")->transform();
            w.finishAt->SetPosition({1, 1, 0});
            w.otherSlot = &s.CreateObject("other slot")->transform();
            w.otherSlot->SetPosition({5, 5, 0});

            MenuWindow& m = *w.window;
            m.Canvas = w.canvas;
            m.Fader = w.dim;
            m.FaderButton = w.faderButton;
            m.rt = w.panel;
            m.CloseButton = w.close;
            m.WindowBgr = w.bgr;
            m.TitleText = w.title;
            m.TitleBgr = w.titleBgr;
            m.MenuMove = w.move;
            m.MenuFadeScale = w.fadeScale;
            m.MenuFadeScaleMove = w.fadeScaleMove;
            m.MenuFadeMove = w.fadeMove;
            m.MoveSound = &moveSound;
            m.ShowEffect = effect;
            m.PositionHidden = kHidden;
            m.PositionShown = kShown;

            w.move->rt = w.panel;
            // Straight lines from 0 to 1, so the panel's share of the way equals the move's
            // progress unless a test sets other curves.
            w.move->PosCurveX = AnimationCurve::Linear(0, 0, 1, 1);
            w.move->PosCurveY = AnimationCurve::Linear(0, 0, 1, 1);

            w.fadeScale->rt = w.panel;
            w.fadeScale->fadedImages = {w.panelImage};
            // The two axes start at different sizes, 0.5 and 0.25, so a mix-up of X and Y would
            // show in the hidden scale.
            w.fadeScale->scaleCurveX = AnimationCurve::Linear(0, 0.5f, 1, 1);
            w.fadeScale->scaleCurveY = AnimationCurve::Linear(0, 0.25f, 1, 1);
            // Twelve frames at 60 a second. Tests that wait 30 or 60 frames rely on the effect
            // being over well before that.
            w.fadeScale->duration = 0.2f;

            w.fadeScaleMove->rt = w.panel;
            w.fadeScaleMove->StartAtObject = w.startAt;
            w.fadeScaleMove->FinishAtObject = w.finishAt;
            w.fadeScaleMove->fadedImages = {w.panelImage};
            w.fadeScaleMove->fadedTexts = {w.panelText};
            w.fadeScaleMove->scaleCurveX = AnimationCurve::Linear(0, 0.1f, 1, 1);
            w.fadeScaleMove->scaleCurveY = AnimationCurve::Linear(0, 0.1f, 1, 1);
            w.fadeScaleMove->duration = 0.2f;

            w.fadeMove->rt = w.panel;
            w.fadeMove->fadedImages = {w.panelImage};
            w.fadeMove->fadedTexts = {w.panelText};
            w.fadeMove->Duration = 0.2f;

            // The recorders are added before configure runs, so a listener added by a test stands
            // behind them. The test that hides from RunAfterShow expects afterShow to be recorded
            // ahead of the beforeHide it causes.
            Record(m.RunBeforeShow, "beforeShow");
            Record(m.RunAfterShow, "afterShow");
            Record(m.RunBeforeHide, "beforeHide");
            Record(m.RunAfterHide, "afterHide");
            if (configure) configure(w);
        });
        // The load is requested, then processed, and only then is a frame stepped. By the time
        // Build returns, w is filled and the window has done its start-up work.
        engine.scenes().LoadScene(index);
        engine.scenes().ProcessPending();
        engine.Step();  // the window's first frame
        return w;
    }

    // Adds a listener that copies the window's state at the moment the hook runs. Show and Hide
    // can change several things within one call, and a test could not look in between otherwise.
    // The name is captured by value because the parameter ends with this call, while w is read
    // through the fixture when the hook runs.
    void Record(MenuWindow::ResponseList& list, std::string hook) {
        list.AddListener([this, hook] {
            seen.push_back({hook, w.canvas->enabled(), w.window->IsShown(), MenuWindow::WindowsShown(), w.dim->enabled(),
                            w.close->interactable, w.faderButton->enabled(), w.panel->anchoredPosition});
        });
    }

    std::vector<std::string> Hooks() const {
        std::vector<std::string> names;
        for (const auto& s : seen) names.push_back(s.hook);
        return names;
    }

    // Steps until `done` holds, at most `limit` frames; returns the frames it took.
    int StepUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is checked before each step, so the result is 0 if it holds already.
        // Reaching the limit is not a failure here: the caller has to compare the result, as the
        // cancelled show does with 30 of 30.
        int frames = 0;
        while (!done() && frames < limit) {
            engine.Step();
            ++frames;
        }
        return frames;
    }
    // Waits for a new run of the hook, counted from this call. With one afterShow already in seen,
    // the wait ends when there are two. A hook that ran inside the Show or Hide just before does
    // not count, and the wait then goes on to the 600 frame limit.
    int StepUntilHook(const std::string& hook) {
        const auto count = [&] {
            int n = 0;
            for (const auto& s : seen) n += s.hook == hook;
            return n;
        };
        const int before = count();
        return StepUntil([&] { return count() > before; });
    }

    engine::Engine engine;
    engine::AudioClip moveSound;
    // Neither this nor seen is emptied by Build, so tests that build or replay several times clear
    // them where they need a fresh list.
    std::vector<engine::AudioClip*> played;
    AudioEvent playSound;
    AudioResponseList soundListener;
    Config_events events;
    std::vector<Seen> seen;
    Window w;
    int nextScene = 0;
};

using Strings = std::vector<std::string>;

// Build has already run the one frame this needs, so everything checked is the window's own
// start-up, before a Show or Hide. The empty seen at the end shows that this first hiding does not
// go through the hide hooks.
TEST_F(MenuWindowTest, FirstFrameHidesTheWindowAndCountsNothing) {
    Build(Effect::fade_scale);
    EXPECT_EQ(MenuWindow::WindowsShown(), 0);
    EXPECT_FALSE(w.canvas->enabled());
    EXPECT_EQ(w.panel->anchoredPosition, kHidden);
    EXPECT_FALSE(w.faderButton->interactable);
    EXPECT_FALSE(w.faderButton->enabled());
    EXPECT_FALSE(w.faderButtonImage->enabled());
    // The selected effect starts from its hidden state.
    EXPECT_EQ(w.panel->transform().localScale(), Vec3(0.5f, 0.25f, 1));
    // At alpha 0 the image is switched off as well, not just transparent.
    EXPECT_FALSE(w.panelImage->enabled());
    EXPECT_EQ(w.panelImage->color.a, 0);
    EXPECT_FALSE(w.fadeScale->enabled());
    EXPECT_FALSE(w.move->enabled()) << "effects stay idle until they are started";
    EXPECT_TRUE(seen.empty());
}

TEST_F(MenuWindowTest, ImmediateShowAndHideRunTheHooksAroundTheStateChanges) {
    Build(Effect::immediately);

    // With no delay and no animation, everything happens inside the call. This test steps no frame
    // after Build, so both hooks must have run when Show returns.
    w.window->Show(0);
    ASSERT_EQ(Hooks(), (Strings{"beforeShow", "afterShow"}));
    const Seen& before = seen[0];
    EXPECT_TRUE(before.dimOn) << "the dimming comes on first";
    EXPECT_FALSE(before.closeInteractable);
    EXPECT_FALSE(before.faderButtonOn);
    EXPECT_FALSE(before.canvasOn);
    // This fixes the order at the end of a show: the panel is placed and the buttons are switched
    // on, then RunAfterShow runs, and only after it come the canvas, the shown flag and the count.
    const Seen& after = seen[1];
    EXPECT_FALSE(after.canvasOn) << "RunAfterShow runs before the canvas goes on";
    EXPECT_FALSE(after.shown);
    EXPECT_EQ(after.count, 0);
    EXPECT_EQ(after.panel, kShown);
    EXPECT_TRUE(after.closeInteractable);
    EXPECT_TRUE(after.faderButtonOn);
    EXPECT_TRUE(w.canvas->enabled());
    EXPECT_TRUE(w.window->IsShown());
    EXPECT_EQ(MenuWindow::WindowsShown(), 1);
    EXPECT_TRUE(w.faderButton->interactable);
    EXPECT_TRUE(w.faderButtonImage->enabled());
    EXPECT_TRUE(played.empty()) << "an instant show makes no sound";

    // The references before and after point into seen, so they must not be used past this line.
    seen.clear();
    w.window->Hide();
    ASSERT_EQ(Hooks(), (Strings{"beforeHide", "afterHide"}));
    EXPECT_FALSE(seen[0].closeInteractable);
    EXPECT_FALSE(seen[0].faderButtonOn);
    EXPECT_TRUE(seen[0].dimOn);
    EXPECT_TRUE(seen[0].shown);
    // By RunAfterHide the flag, the dimming, the canvas and the position are all in their hidden
    // state. Only the count still lags, going from 1 to 0 after the hook.
    const Seen& hidden = seen[1];
    EXPECT_FALSE(hidden.shown);
    EXPECT_FALSE(hidden.dimOn);
    EXPECT_FALSE(hidden.canvasOn);
    EXPECT_EQ(hidden.panel, kHidden);
    EXPECT_EQ(hidden.count, 1) << "the count drops after the hide's own steps";
    EXPECT_EQ(MenuWindow::WindowsShown(), 0);
}

TEST_F(MenuWindowTest, DelayedShowWaitsRealTimeAndAHideMeanwhileCancelsIt) {
    Build(Effect::immediately);
    // A delay splits the show in two. The dimming, the locked close button and RunBeforeShow come
    // within the call; the position, the canvas, the flag, the count and RunAfterShow wait until
    // the time is up.
    w.window->Show(0.1f);
    EXPECT_EQ(Hooks(), (Strings{"beforeShow"}));
    EXPECT_TRUE(w.dim->enabled()) << "the dimming comes on at the call";
    EXPECT_FALSE(w.close->interactable);
    EXPECT_FALSE(w.canvas->enabled());
    EXPECT_FALSE(w.window->IsShown());
    EXPECT_EQ(MenuWindow::WindowsShown(), 0);
    // 0.1 s of real time is 6 frames.
    EXPECT_EQ(StepUntil([&] { return w.window->IsShown(); }), 6);
    EXPECT_TRUE(w.canvas->enabled());
    EXPECT_EQ(w.panel->anchoredPosition, kShown);
    EXPECT_EQ(MenuWindow::WindowsShown(), 1);
    EXPECT_EQ(Hooks().back(), "afterShow");

    // Closed while it waits: it never opens by itself, and counts nothing.
    seen.clear();
    Build(Effect::immediately);
    w.window->Show(0.1f);
    w.window->Hide();
    EXPECT_EQ(MenuWindow::WindowsShown(), 0);
    // Thirty frames are five times the 6-frame delay, so running into the limit means that the
    // show was cancelled and is not merely late.
    EXPECT_EQ(StepUntil([&] { return w.window->IsShown(); }, 30), 30);
    EXPECT_FALSE(w.canvas->enabled());
    EXPECT_FALSE(w.dim->enabled());
    EXPECT_EQ(MenuWindow::WindowsShown(), 0);
    EXPECT_EQ(Hooks(), (Strings{"beforeShow", "beforeHide", "afterHide"}));

    // Two delayed shows open it once.
    w.window->Show(0.1f);
    w.window->Show(0.1f);
    // Twenty frames outlast both 6-frame delays, so no show is still pending when the count is
    // read.
    engine.RunFrames(20);
    EXPECT_TRUE(w.window->IsShown());
    EXPECT_EQ(MenuWindow::WindowsShown(), 1);
}

TEST_F(MenuWindowTest, ShowOnAShownWindowReplaysFromTheHiddenEndAndCountsOnce) {
    Build(Effect::move);
    w.window->Show(0);
    StepUntilHook("afterShow");
    ASSERT_EQ(w.panel->anchoredPosition, kShown);

    // The second show begins without a hide in between: its RunBeforeShow follows straight after
    // the first afterShow, and the sound is asked for again, but the count stays at 1.
    w.window->Show(0);
    EXPECT_EQ(Hooks(), (Strings{"beforeShow", "afterShow", "beforeShow"}));
    EXPECT_EQ(MenuWindow::WindowsShown(), 1) << "one window counts once";
    EXPECT_EQ(played.size(), 2u);
    engine.Step();
    // The limit is -300. One linear step out of 18 takes the panel from -600 to about -567, while
    // a replay from the shown end would still be near 0.
    EXPECT_LT(w.panel->anchoredPosition.y, kHidden.y / 2) << "the move restarted from the hidden end";
    StepUntilHook("afterShow");
    EXPECT_EQ(w.panel->anchoredPosition, kShown);
}

TEST_F(MenuWindowTest, HideOnAHiddenWindowPlaysTheReverseAndNeverCountsBelowZero) {
    Build(Effect::move);
    w.window->Hide();
    EXPECT_EQ(Hooks(), (Strings{"beforeHide"}));
    EXPECT_EQ(MenuWindow::WindowsShown(), 0);
    engine.Step();
    // One step back from 0 along the linear curve is about -33, well above the limit of -300.
    EXPECT_GT(w.panel->anchoredPosition.y, kHidden.y / 2) << "the reverse move starts at the shown end";
    StepUntilHook("afterHide");
    EXPECT_EQ(w.panel->anchoredPosition, kHidden);
    EXPECT_FALSE(w.canvas->enabled());
    EXPECT_TRUE(played.empty()) << "a hide makes no sound";
    // This hide is left running, so the Show further down has to take over from a hide in
    // progress.
    w.window->Hide();
    EXPECT_EQ(MenuWindow::WindowsShown(), 0);

    // Shown, then hidden twice: back to 0, not below. A window that goes with its scene
    // while open stops counting.
    w.window->Show(0);
    StepUntilHook("afterShow");
    EXPECT_EQ(MenuWindow::WindowsShown(), 1);
    w.window->Hide();
    w.window->Hide();
    // No frame is stepped between the hides and this check. With an animated effect the count
    // therefore drops within the calls, whereas IsShown stays true until the animation is over.
    EXPECT_EQ(MenuWindow::WindowsShown(), 0);
    w.window->Show(0);
    ASSERT_EQ(MenuWindow::WindowsShown(), 1);
    // Loading the next scene while the window is open is the point of this call: no Hide runs
    // first, so the count has to be corrected as the old window goes.
    Build(Effect::move);
    EXPECT_EQ(MenuWindow::WindowsShown(), 0) << "the replaced scene's open window left the count";
}

TEST_F(MenuWindowTest, DimmingGoesAtTheStartOrTheEndOfAHide) {
    for (const bool immediately : {false, true}) {
        SCOPED_TRACE(immediately ? "HideFaderImmediately" : "dimming kept until the end");
        seen.clear();
        // The flag is set before the window wakes. Each pass builds a new scene, so the two
        // settings do not affect each other.
        Build(Effect::move, [&](Window& x) { x.window->HideFaderImmediately = immediately; });
        w.window->Show(0);
        StepUntilHook("afterShow");
        ASSERT_TRUE(w.dim->enabled());

        w.window->Hide();
        // The latest entry is beforeHide, recorded inside the call. With the flag set, the dimming
        // must already be off by then, so it goes before the hook runs and not merely on the next
        // frame.
        EXPECT_EQ(seen.back().dimOn, !immediately) << "as RunBeforeHide saw it";
        engine.Step();
        EXPECT_EQ(w.dim->enabled(), !immediately);
        StepUntilHook("afterHide");
        EXPECT_FALSE(w.dim->enabled());
    }
}

TEST_F(MenuWindowTest, MoveCarriesThePanelAlongItsCurvesAndBackTheSameWay) {
    struct Case {
        const char* name;
        AnimationCurve curve;
    };
    // The last curve is s squared: not symmetric, so a hide that replayed it forwards shows.
    for (const Case& c : {Case{"linear", AnimationCurve::Linear(0, 0, 1, 1)},
                          Case{"ease in and out", AnimationCurve::EaseInOut(0, 0, 1, 1)},
                          Case{"ease in", AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 2}})}}) {
        SCOPED_TRACE(c.name);
        seen.clear();
        played.clear();
        Build(Effect::move, [&](Window& x) {
            x.move->PosCurveX = c.curve;
            x.move->PosCurveY = c.curve;
            x.window->PositionHidden = {-200, -600};
        });
        // The two axes travel different distances, 200 and 600, so using one axis's value for the
        // other would show.
        const Vec2 hidden{-200, -600};

        w.window->Show(0);
        ASSERT_EQ(played, (std::vector<engine::AudioClip*>{&moveSound}));
        EXPECT_TRUE(w.window->IsShown()) << "shown from the start of the effect";
        std::vector<Vec2> showPath;
        while (w.move->t < 1) {
            engine.Step();
            showPath.push_back(w.panel->anchoredPosition);
            // The panel is compared with the curve at the progress the move itself reports. On the
            // linear curve the first of 18 steps gives 1/18, so x is about -188.9 and y about
            // -566.7. With s squared the share is only 1/324.
            const float expected = c.curve.Evaluate(w.move->t);
            EXPECT_NEAR(w.panel->anchoredPosition.x, hidden.x + expected * (kShown.x - hidden.x), 1e-3f);
            EXPECT_NEAR(w.panel->anchoredPosition.y, hidden.y + expected * (kShown.y - hidden.y), 1e-3f);
        }
        // 0.3 s at 60 frames a second.
        EXPECT_EQ(showPath.size(), 18u);
        EXPECT_FALSE(w.close->interactable) << "the frame that reaches the end does not finish yet";
        EXPECT_EQ(Hooks(), (Strings{"beforeShow"}));
        // Frame 18 brings t to 1, and this 19th frame finishes: it runs RunAfterShow, disables the
        // move and unlocks the close button.
        engine.Step();
        EXPECT_EQ(Hooks(), (Strings{"beforeShow", "afterShow"}));
        EXPECT_EQ(w.panel->anchoredPosition, kShown);
        EXPECT_FALSE(w.move->enabled());
        EXPECT_TRUE(w.close->interactable);

        w.window->Hide();
        std::vector<Vec2> hidePath;
        // This loop relies on Hide setting t back to 0. With a t left at 1 it would not run at
        // all, and the size check below would fail.
        while (w.move->t < 1) {
            engine.Step();
            hidePath.push_back(w.panel->anchoredPosition);
        }
        ASSERT_EQ(hidePath.size(), showPath.size());
        // Backwards along the same curve: the k-th frame of the hide is where the show was
        // k frames before its end.
        for (std::size_t k = 0; k + 1 < hidePath.size(); ++k) {
            // With 18 frames, k = 0 is compared with showPath[16], both one step from the shown
            // end, and k = 16 with showPath[0]. The last hide frame has no partner, because
            // showPath does not contain the starting position; the check for hidden below covers
            // that end.
            const Vec2 mirror = showPath[showPath.size() - 2 - k];
            EXPECT_NEAR(hidePath[k].x, mirror.x, 1e-2f) << "frame " << k;
            EXPECT_NEAR(hidePath[k].y, mirror.y, 1e-2f) << "frame " << k;
        }
        EXPECT_TRUE(w.window->IsShown()) << "shown until the hide has finished";
        engine.Step();
        EXPECT_EQ(w.panel->anchoredPosition, hidden);
        EXPECT_FALSE(w.window->IsShown());
        EXPECT_FALSE(w.canvas->enabled());
        EXPECT_EQ(played.size(), 1u);
    }
}

TEST_F(MenuWindowTest, AHideStartedWhenTheShowFinishesStartsFromItsOwnBeginning) {
    // x refers to the fixture's w, not to a local of Build, so the listener can still use it after
    // configure has returned.
    Build(Effect::move, [](Window& x) { x.window->RunAfterShow.AddListener([&x] { x.window->Hide(); }); });
    w.window->Show(0);
    StepUntilHook("afterShow");
    EXPECT_EQ(Hooks(), (Strings{"beforeShow", "afterShow", "beforeHide"}));
    EXPECT_TRUE(w.move->enabled());
    EXPECT_FALSE(w.move->showing);
    // The callback runs inside the move's own update. If that update carried on after the
    // callback, it would advance the new hide in the same frame, and t would be a step past 0.
    EXPECT_EQ(w.move->t, 0) << "the finished move must not step the new one";
    EXPECT_EQ(w.panel->anchoredPosition, kShown);
    StepUntilHook("afterHide");
    EXPECT_EQ(w.panel->anchoredPosition, kHidden);
    EXPECT_EQ(MenuWindow::WindowsShown(), 0);
}

TEST_F(MenuWindowTest, FadeScaleGrowsTheWindowAndSnapsWhenAskedTo) {
    Build(Effect::fade_scale);
    w.window->Show(0);
    EXPECT_TRUE(played.empty()) << "fade and scale make no sound";
    EXPECT_TRUE(w.fadeScale->enabled());
    engine.Step();
    EXPECT_TRUE(w.panelImage->enabled());
    EXPECT_GT(w.panelImage->color.a, 0);
    EXPECT_LT(w.panelImage->color.a, 1);
    // The scale has to end at exactly 1 and the colour at full white, so the last progress value
    // is applied in full and not left one step short.
    StepUntilHook("afterShow");
    EXPECT_EQ(w.panel->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(w.panelImage->color, Color(1, 1, 1, 1));
    EXPECT_FALSE(w.fadeScale->enabled());

    w.window->Hide();
    StepUntilHook("afterHide");
    EXPECT_EQ(w.panel->transform().localScale(), Vec3(0.5f, 0.25f, 1));
    EXPECT_FALSE(w.panelImage->enabled());

    // Snapped within the call, both ways.
    struct Case {
        bool show;
        Vec3 scale;
        float alpha;
    };
    // The window has just been hidden, so the first case snaps to the state it is already in and
    // the second makes the full change. The callback is due in both.
    for (const Case c : {Case{false, {0.5f, 0.25f, 1}, 0}, Case{true, {1, 1, 1}, 1}}) {
        SCOPED_TRACE(c.show ? "snap shown" : "snap hidden");
        int calls = 0;
        // The second argument asks for the snap: the scale, the alpha and the callback are all
        // checked before another frame is stepped.
        w.fadeScale->Go(c.show, true, [&] { ++calls; });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(w.panel->transform().localScale(), c.scale);
        EXPECT_EQ(w.panelImage->color.a, c.alpha);
        EXPECT_EQ(w.panelImage->enabled(), c.alpha != 0);
        EXPECT_FALSE(w.fadeScale->enabled());
        // Longer than the effect's 12 frames, so an animation still running behind the snap would
        // have called back a second time.
        engine.RunFrames(30);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(MenuWindowTest, FadeScaleMoveGrowsOutOfTheSlotSetJustBeforeTheShow) {
    Build(Effect::fade_scale_move);
    EXPECT_TRUE(NearlyEqual(w.panel->transform().position(), w.startAt->position())) << "starts at its slot";
    EXPECT_EQ(w.panelText->color, kTextColor.WithAlpha(0));

    // The slot is changed after the effect has already placed the panel at the first one. The show
    // must read StartAtObject when it starts, and the later hide has to return to this slot too.
    w.fadeScaleMove->StartAtObject = w.otherSlot;
    w.window->Show(0);
    EXPECT_EQ(played.size(), 1u);
    EXPECT_TRUE(NearlyEqual(w.panel->transform().position(), w.otherSlot->position()));
    engine.Step();
    const Vec3 early = w.panel->transform().position();
    // After one frame the panel must still be nearer to its slot than to the centre, which rules
    // out a path run from the wrong end.
    EXPECT_LT(Distance(early, w.otherSlot->position()), Distance(early, w.finishAt->position()));
    EXPECT_EQ(w.panelText->color.r, 1) << "texts keep their own colour while they fade";
    EXPECT_GT(w.panelText->color.a, 0);
    StepUntilHook("afterShow");
    EXPECT_TRUE(NearlyEqual(w.panel->transform().position(), w.finishAt->position()));
    EXPECT_EQ(w.panel->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(w.panelText->color, kTextColor);
    EXPECT_EQ(w.panelImage->color, Color(1, 1, 1, 1));

    w.window->Hide();
    StepUntilHook("afterHide");
    EXPECT_TRUE(NearlyEqual(w.panel->transform().position(), w.otherSlot->position()));
    EXPECT_EQ(w.panelText->color, kTextColor.WithAlpha(0));
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(MenuWindowTest, FadeMoveSlidesInAStraightLineWhileFading) {
    Build(Effect::FADE_MOVE);
    w.window->Show(0);
    EXPECT_EQ(played.size(), 1u);
    EXPECT_EQ(w.panelImage->color.a, 0);
    engine.Step();
    // Position and alpha both follow t in a straight line, without curves. At t = 1/12, y is -550
    // and the text's alpha about 0.083.
    EXPECT_NEAR(w.panel->anchoredPosition.y, kHidden.y + w.fadeMove->t * (kShown.y - kHidden.y), 1e-3f);
    EXPECT_NEAR(w.panelText->color.a, w.fadeMove->t, 1e-6f);
    StepUntilHook("afterShow");
    EXPECT_EQ(w.panel->anchoredPosition, kShown);
    EXPECT_EQ(w.panelText->color, kTextColor);

    w.window->Hide();
    StepUntilHook("afterHide");
    EXPECT_EQ(w.panel->anchoredPosition, kHidden);
    EXPECT_EQ(w.panelText->color.a, 0);

    // A new show goes transparent at once but stays where the last progress left it until
    // its first frame.
    w.window->Show(0);
    // The hide left the panel at kHidden, yet directly after this call it is expected at kShown.
    // The image is already transparent at that moment, and the next frame puts the panel on its
    // path near the hidden end.
    EXPECT_EQ(w.panel->anchoredPosition, kShown);
    EXPECT_EQ(w.panelImage->color.a, 0);
    engine.Step();
    EXPECT_LT(w.panel->anchoredPosition.y, kHidden.y / 2);
}

TEST_F(MenuWindowTest, FadeMoveImagesTakeTheColourOfTheLastFadedText) {
    Build(Effect::FADE_MOVE, [](Window& x) {
        // Added before the window wakes, so that the effect stores an original colour for this
        // text as well; hence the two entries in textColors.
        engine::Text* second = x.panelText->gameObject().scene().CreateObject("second text")->AddComponent<engine::Text>();
        second->color = {0, 0, 1, 1};
        x.fadeMove->fadedTexts.push_back(second);
    });
    EXPECT_EQ(w.fadeMove->textColors.size(), 2u);
    // Called directly with a half-way progress, so no frame timing enters into the colours. With
    // the fixture's red text alone the image could only turn red; the blue one behind it in the
    // list shows that the last one counts.
    w.fadeMove->SetFadeMove(0.5f);
    EXPECT_EQ(w.panelText->color, kTextColor.WithAlpha(0.5f));
    EXPECT_EQ(w.fadeMove->fadedTexts[1]->color, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(w.panelImage->color, Color(0, 0, 1, 0.5f)) << "the working colour carries the last text's colour";
}

TEST_F(MenuWindowTest, ANewGoReplacesTheStoredCallback) {
    Build(Effect::immediately);
    struct Case {
        const char* name;
        // The four Go methods take different arguments, so each case wraps its own and leaves only
        // the callback open.
        std::function<void(GeneralCallback)> go;
    };
    const std::vector<Case> cases = {
        {"MenuMove", [&](GeneralCallback cb) { w.move->Go(w.window, true, std::move(cb)); }},
        {"MenuFadeScale", [&](GeneralCallback cb) { w.fadeScale->Go(true, false, std::move(cb)); }},
        {"MenuFadeScaleMove", [&](GeneralCallback cb) { w.fadeScaleMove->Go(true, false, std::move(cb)); }},
        {"MenuFadeMove",
         [&](GeneralCallback cb) {
             // This effect is given its window through Init before Go, while MenuMove takes it as
             // an argument of Go.
             w.fadeMove->Init(w.window);
             w.fadeMove->Go(false, false, std::move(cb));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int first = 0, second = 0;
        c.go([&] { ++first; });
        // Three frames are fewer than any of these effects needs, so the first run is still under
        // way when the second replaces it. The 60 frames after that are more than enough for the
        // second to end.
        engine.RunFrames(3);
        c.go([&] { ++second; });
        engine.RunFrames(60);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
    }
}

// The text and its background switch together. Going from empty to filled and back to empty shows
// that hiding the title is not final.
TEST_F(MenuWindowTest, TitleTextHidesTheTitleWhenEmpty) {
    Build(Effect::immediately);
    w.window->SetTitleText("");
    EXPECT_FALSE(w.title->enabled());
    EXPECT_FALSE(w.titleBgr->enabled());
    w.window->SetTitleText("Shop");
    EXPECT_EQ(w.title->text, "Shop");
    EXPECT_TRUE(w.title->enabled());
    EXPECT_TRUE(w.titleBgr->enabled());
    w.window->SetTitleText("");
    EXPECT_FALSE(w.title->enabled());
    EXPECT_FALSE(w.titleBgr->enabled());
}

TEST_F(MenuWindowTest, SoundsPlayOnlyWhenClipAndWiringAreSet) {
    Build(Effect::move);
    // These two live only as long as this test, which is why Globals::Config_audio is set back to
    // null at the end.
    engine::AudioClip tap;
    Config_audio audio;
    audio.TapClip = &tap;
    struct Case {
        const char* name;
        bool hook;
        ::Config_audio* config;
        engine::AudioClip* tapClip;
        engine::AudioClip* moveClip;
        std::size_t expected;
    };
    // The expected numbers count one tap and one move sound. The tap clip comes from the audio
    // configuration but the move clip from the window itself, so without the configuration one
    // sound remains. Without the event wiring neither gets through.
    const std::vector<Case> cases = {
        {"all set", true, &audio, &tap, &moveSound, 2},
        {"no sound wiring", false, &audio, &tap, &moveSound, 0},
        {"no audio configuration", true, nullptr, &tap, &moveSound, 1},
        {"no clips", true, &audio, nullptr, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        played.clear();
        Globals::Config_audio = c.config;
        audio.TapClip = c.tapClip;
        w.window->MoveSound = c.moveClip;
        Globals::Config_events = c.hook ? &events : nullptr;
        w.window->PlayTapSound("tap");
        // The window stays open from pass to pass. Each Show replays the move and asks for its
        // sound again, so no hide is needed in between.
        w.window->Show(0);
        EXPECT_EQ(played.size(), c.expected);
        if (c.expected == 2) {
            EXPECT_EQ(played, (std::vector<engine::AudioClip*>{&tap, &moveSound}));
        }
    }
    Globals::Config_audio = nullptr;
}

TEST_F(MenuWindowTest, ExtendToScreenWidthWidensTheBackgroundOnEveryShow) {
    Globals_BM::ScreenWorldHalfWidth = 9;
    Build(Effect::immediately, [](Window& x) { x.window->extendToScreenWidth = true; });
    w.window->Show(0);
    // Twice the half width, in canvas units (the canvas is scaled by 0.01).
    EXPECT_NEAR(w.bgrRect->sizeDelta.x, 1800, 1e-2f);
    EXPECT_EQ(w.bgrRect->sizeDelta.y, 300);
    w.window->Hide();
    // The width is worked out anew from the current value: 2 * 10 / 0.01 = 2000. Adding to the
    // 1800 of the first show, or keeping it, would fail.
    Globals_BM::ScreenWorldHalfWidth = 10;
    w.window->Show(0);
    EXPECT_NEAR(w.bgrRect->sizeDelta.x, 2000, 1e-2f);
}

}  // namespace
