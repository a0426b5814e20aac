/*
 * Runs a conversation as a chain of callbacks and routines. Show resets the window, lays out the
 * first line and lets the bubble grow; ShowFinished then reveals the text and starts the tap lock.
 * Tapped moves TextIndex on and either lays out the next line or starts the closing, which ends in
 * FinishFinished and the caller's callback. InitDialogText decides speaker, mirroring, size and
 * place for each line, and showing_ stays true from Show until the bubble has shrunk or the dialog
 * is abandoned.
 */
#include "Scripts_BM/UI/Dialog_BM.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "Scripts/Localization/LocalizationManager.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts/Variables/Globals.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/SharedAssets/CharactersRuntimeSet_BM.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasure.h"

namespace {
constexpr std::string_view NPCTag = "[NPC]";
constexpr std::string_view PlayerTag = "[PL";
constexpr std::size_t TagLength = 5;  // "[PL", the digit and one closing character

// A part that is not assigned still runs its callback at once. Opening and closing both wait for
// that callback, so without it a dialog lacking a bubble part would never unlock the tap or
// finish.
void Go(MenuFadeScale* part, bool show, bool immediately, GeneralCallback callback) {
    if (part)
        part->Go(show, immediately, std::move(callback));
    else if (callback)
        callback();
}

void SetScale(engine::Transform* transform, engine::Vec3 scale) {
    if (transform) transform->SetLocalScale(scale);
}

// FlipDialog and ScreenPoint both ask here, so the mirroring and the position are worked out from
// the same camera.
const engine::Camera* PlacingCamera() { return Globals::GameCamera ? Globals::GameCamera : Globals::UICamera; }

// The size a text takes in pixels at `fontSize` when it may wrap at `maxWidth`, measured
// with the font the window draws it with.
engine::Vec2 MeasuredSize(const std::string& text, int fontSize, float maxWidth) {
    engine::Text probe;
    probe.text = text;
    probe.fontSize = fontSize;
    return engine::MeasureText(probe, maxWidth);
}
}  // namespace

// Leaves Callback and the bubble parts alone, which is why Abandon deals with those itself before
// calling this.
void Dialog_BM::Inititalize() {
    SetState(false, false);
    SetContinueState(false);
    ShowLine(false);
    showing_ = false;
}

void Dialog_BM::Abandon() {
    // The routines go first, so that no waiting one can still grow a bubble part or unlock the tap
    // after the reset.
    StopAllRoutines();
    Callback = nullptr;
    for (MenuFadeScale* part : {ShowEffectPart1, ShowEffectPart2, ShowEffectPart3}) Go(part, false, true, nullptr);
    Inititalize();
}

void Dialog_BM::Show(LOCALIZATION_STRUCTURE dialogStructure, const std::vector<std::string>& dialogSet,
                     engine::Transform* player, engine::Transform* NPC, GeneralCallback callback) {
    // A new dialog replaces whatever the previous one still had pending.
    StopAllRoutines();
    structure = dialogStructure;
    DialogSet = dialogSet;
    Callback = std::move(callback);
    DefaultPlayerTransform = player;
    NPCTransform = NPC ? NPC : player;
    TextIndex = 0;
    showing_ = true;
    Go(ShowEffectPart1, false, true, nullptr);
    Go(ShowEffectPart2, false, true, nullptr);
    Go(ShowEffectPart3, false, true, nullptr);
    SetContinueState(false);
    ShowLine(false);
    // The line is laid out while still hidden, so the bubble already has its final size and place
    // when it starts to grow.
    InitDialogText();
    // Visible but not yet tappable: showing_ is already true, so only the locked button keeps a
    // tap during the growth from skipping the first line.
    SetState(true, false);
    if (ShowBubbles)
        ShowHideComponents(true, [this] { ShowFinished(); });
    else
        Go(ShowEffectPart3, true, false, [this] { ShowFinished(); });
}

void Dialog_BM::ShowHideComponents(bool show, GeneralCallback callback) {
    StartRoutine(GrowOrShrink(show, std::move(callback)));
}

// Growing plays parts 1, 2, 3 and shrinking plays 3, 2, 1. The callback goes to the last part
// only, and with a BubblesDelay of 0.1 that part starts about 0.2 s after the first. The sound
// plays in both directions.
engine::Routine Dialog_BM::GrowOrShrink(bool show, GeneralCallback callback) {
    MenuFadeScale* first = show ? ShowEffectPart1 : ShowEffectPart3;
    MenuFadeScale* last = show ? ShowEffectPart3 : ShowEffectPart1;
    Go(first, show, false, nullptr);
    PlayPopUp();
    co_await engine::WaitSeconds(engine::FrameClock::Instance(), BubblesDelay);
    Go(ShowEffectPart2, show, false, nullptr);
    co_await engine::WaitSeconds(engine::FrameClock::Instance(), BubblesDelay);
    Go(last, show, false, std::move(callback));
}

void Dialog_BM::PlayPopUp() {
    Globals::PlaySound(PopUpSound);
}

void Dialog_BM::PlayTapSoubnd() {
    Globals::PlayTapSound();
}

void Dialog_BM::InitDialogText() {
    speaker_ = DefaultPlayerTransform;
    // An index past the end, as with an empty set, gives an empty key instead of reading outside
    // the vector.
    const std::string key = static_cast<std::size_t>(TextIndex) < DialogSet.size()
                                ? DialogSet[static_cast<std::size_t>(TextIndex)]
                                : std::string();
    // Only DIALOGS is looked up in its own structure; any other value goes through the plain
    // lookup.
    std::string text = structure == LOCALIZATION_STRUCTURE::DIALOGS
                           ? LocalizationManager::LocalizeFromStructure(structure, key)
                           : LocalizationManager::Localize(key);
    // The text must be longer than a tag, so a line that is nothing but "[NPC]" (5 characters) is
    // shown as it stands and spoken by the default hero.
    if (text.size() > TagLength) {
        if (text.starts_with(NPCTag)) {
            // Removes the tag wherever it occurs, not just at the front. The search resumes at the
            // same position because the erase has moved the rest of the text there.
            for (std::size_t at = text.find(NPCTag); at != std::string::npos; at = text.find(NPCTag, at))
                text.erase(at, NPCTag.size());
            speaker_ = NPCTransform;
        } else if (text.starts_with(PlayerTag)) {
            // For "[PL2]Hi" the character at position 3 is '2', so hero 2 speaks, and cutting 5
            // characters leaves "Hi". If the character is no digit or there is no such hero, the
            // default speaker stays but the tag is still cut.
            const char digit = text[PlayerTag.size()];
            if (digit >= '0' && digit <= '9' && ActivePlayers)
                if (Character_BM* hero = ActivePlayers->GetCharacterByIndex(digit - '0')) speaker_ = &hero->transform();
            text.erase(0, TagLength);
        }
    }
    // The text and the continue arrow get the same scale as the root. Under a mirrored root the
    // two x factors of -1 multiply to 1, so the letters still read from left to right.
    const bool mirrored = FlipDialog(speaker_);
    const engine::Vec3 scale = mirrored ? flipVector : engine::Vec3{1, 1, 1};
    SetScale(DialogRoot ? &DialogRoot->transform() : nullptr, scale);
    SetScale(TextTransform, scale);
    SetScale(ContinueRoot, scale);
    lineText_ = std::move(text);
    if (DialogText) DialogText->text = lineText_;
    std::string name;
    if (speaker_)
        if (auto* character = speaker_->gameObject().GetComponent<Character_BM>())
            if (const CharacterDefinition_BM* definition = character->ActualDefinition())
                name = definition->LocalisedName();
    if (SpeakerName) SpeakerName->text = name;
    // The size has to be set before the placing, which reads SpeechBubble's sizeDelta to keep the
    // bubble on the screen.
    SizeBubble(name);
    PlaceBubble(mirrored);
}

engine::Vec2 Dialog_BM::ScreenPoint(engine::Vec3 world) {
    const engine::Vec2 screen = engine::Backend::Current().screenSize();
    const engine::Camera* camera = PlacingCamera();
    if (!camera || camera->orthographicSize <= 0) return {screen.x * 0.5f, screen.y * 0.5f};
    // The orthographic size is half the view's height in world units. With 5 on a screen 720
    // pixels high a unit is 72 pixels, so on a width of 1280 a point 2 units right of the camera
    // lands at x = 784.
    const float pixelsPerUnit = screen.y / (2.0f * camera->orthographicSize);
    const engine::Vec3 centre = camera->transform().position();
    return {(world.x - centre.x) * pixelsPerUnit + screen.x * 0.5f, (world.y - centre.y) * pixelsPerUnit + screen.y * 0.5f};
}

void Dialog_BM::SizeBubble(const std::string& name) {
    if (!SpeechBubble || !DialogText) return;
    const engine::Vec2 line = MeasuredSize(lineText_, DialogText->fontSize, MaxLineWidth);
    const float nameHeight = name.empty() ? 0.0f : NameHeight;
    const float nameWidth = name.empty() || !SpeakerName ? 0.0f : MeasuredSize(name, SpeakerName->fontSize, 0).x;
    // A line of 200 x 30 with a name 90 wide gives 200 + 48 = 248 by 30 + 40 + 26 = 96. The 120
    // keeps very short lines from making a tiny bubble.
    SpeechBubble->sizeDelta = {std::max({line.x, nameWidth, 120.0f}) + BubblePaddingX,
                               line.y + BubblePaddingY + nameHeight};
    if (auto* rect = DialogText->GetComponent<engine::RectTransform>()) {
        // The line fills the bubble inside its margins, below the name when there is one.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        // With stretched anchors the size delta is added to the parent's size, so a bubble of 248
        // x 96 leaves 200 x 30 for the line. The shift below moves it down by half the name's
        // height to free the strip above.
        rect->sizeDelta = {-BubblePaddingX, -BubblePaddingY - nameHeight};
        rect->anchoredPosition = {0, -nameHeight * 0.5f};
    }
}

void Dialog_BM::PlaceBubble(bool mirrored) {
    if (!DialogRoot || !speaker_) return;
    const engine::Vec2 screen = engine::Backend::Current().screenSize();
    engine::Vec2 at = ScreenPoint(speaker_->position());
    // The speech bubble stays on the screen: its sides, as the root's (possibly mirrored)
    // scale lays them out, are kept inside a small margin.
    constexpr float margin = 8;
    if (SpeechBubble) {
        const engine::Vec2 size = SpeechBubble->sizeDelta;
        const engine::Vec2 p = SpeechBubble->anchoredPosition;
        float left = p.x - SpeechBubble->pivot.x * size.x, right = left + size.x;
        // Mirroring swaps the sides and their signs: -20 and 228 become -228 and 20.
        if (mirrored) std::tie(left, right) = std::pair{-right, -left};
        // With sides at -20 and 228 on a screen 1280 wide, x stays between 28 and 1044. The max
        // keeps the upper bound from falling below the lower one, which std::clamp does not allow;
        // a bubble wider than the screen therefore keeps its left margin.
        at.x = std::clamp(at.x, margin - left, std::max(margin - left, screen.x - margin - right));
        const float top = p.y + (1 - SpeechBubble->pivot.y) * size.y;
        at.y = std::clamp(at.y, 0.0f, std::max(0.0f, screen.y - margin - top));
    }
    DialogRoot->anchoredPosition = at;
}

void Dialog_BM::ShowLine(bool shown) {
    if (DialogText) DialogText->SetEnabled(shown);
    if (SpeakerName) SpeakerName->SetEnabled(shown && !SpeakerName->text.empty());
}

// Maps the view to 0 at its left edge and 1 at its right; a speaker exactly in the middle is not
// flipped. Without a camera the centre is 0 and the half width 1, so any x above 0 counts as
// right.
bool Dialog_BM::FlipDialog(const engine::Transform* speaker) const {
    if (!speaker) return false;
    const engine::Camera* camera = PlacingCamera();
    const float centre = camera ? camera->transform().position().x : 0.0f;
    const float halfWidth = camera ? camera->HalfWidth() : 1.0f;
    const float viewportX = (speaker->position().x - centre + halfWidth) / (2.0f * halfWidth);
    return viewportX > 0.5f;
}

// Passes false because Show has already laid out the first line.
void Dialog_BM::ShowFinished() {
    ShowText(false);
    ShowLine(true);
}

void Dialog_BM::ShowText(bool setPosition) {
    if (setPosition) {
        InitDialogText();
        ShowLine(true);  // the next line's speaker may or may not have a name
    }
    if (AllScreenButton) AllScreenButton->interactable = false;
    SetContinueState(false);
    StartRoutine(UnlockTapAfterDelay());
}

engine::Routine Dialog_BM::UnlockTapAfterDelay() {
    co_await engine::WaitRealSeconds(TapLockSeconds);
    // Button and arrow come on together, so the arrow appears only once a tap counts.
    if (AllScreenButton) AllScreenButton->interactable = true;
    SetContinueState(true);
}

void Dialog_BM::Tapped() {
    if (!showing_) return;
    // With three lines the index goes 0, 1, 2, and the third tap makes it 3, which closes the
    // dialog.
    ++TextIndex;
    if (static_cast<std::size_t>(TextIndex) < DialogSet.size())
        ShowText(true);
    else
        Finish();
}

void Dialog_BM::Finish() {
    ShowLine(false);
    SetContinueState(false);
    // showing_ stays true while the bubble shrinks, so this lock is what stops another tap from
    // starting the closing again.
    if (AllScreenButton) AllScreenButton->interactable = false;
    if (ShowBubbles)
        ShowHideComponents(false, [this] { FinishFinished(); });
    else
        Go(ShowEffectPart3, false, false, [this] { FinishFinished(); });
}

void Dialog_BM::FinishFinished() {
    // Everything is closed before the callback runs. A callback that calls Show switches the
    // canvases and showing_ back on, and closing afterwards would undo that.
    SetState(false, false);
    showing_ = false;
    // The callback may start the next dialog, which stores a callback of its own.
    GeneralCallback callback = std::move(Callback);
    Callback = nullptr;
    if (callback) callback();
}

void Dialog_BM::SetState(bool visible, bool interactable) {
    if (DialogCanvas) DialogCanvas->SetEnabled(visible);
    if (FaderCanvas) FaderCanvas->SetEnabled(visible);
    if (AllScreenButton) {
        AllScreenButton->SetEnabled(visible);
        AllScreenButton->interactable = interactable;
        if (AllScreenButton->targetGraphic) AllScreenButton->targetGraphic->SetEnabled(visible);
    }
}

void Dialog_BM::SetContinueState(bool on) {
    if (ContinueArrow) ContinueArrow->SetEnabled(on);
    if (ContinueArrowAnim) ContinueArrowAnim->SetEnabled(on);
}

const std::string& Dialog_BM::ShownText() const { return lineText_; }
