#pragma once
// The one tooltip bubble of every screen: it pops up over a pressed list slot, hero stat or
// hint button and shows a free text or, for a catalogue item, its name, a line that depends
// on the kind of item, and a row of requirement icons (needed over held) for making,
// upgrading or decoding it. It follows the two tooltip channels only. A show is ignored
// while the bubble is open or closing; a release while it opens turns it round.
//
// Positions are screen pixels from the lower-left corner (the tooltip channel's payload).

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class Factory_BM;
class IndexedItem;
class MenuManager_BM;
class ResourceRequirements;
class Valuable;

class ToolTipRequiredItem_BM : public engine::Component {
public:
    engine::Image* ItemImage = nullptr;
    engine::Text* ItemText = nullptr;
    float OrigImageSize = 0;

    void Initialize();
    void Show(const Valuable* valuable, int required, const Factory_BM* processedInFactory);
    void Hide();
};

class ToolTip_BM : public engine::Component {
public:
    static constexpr float RequiredIconSpacing = 64;  // pixels between two icons of the row
    static constexpr float ScreenMargin = 8;          // pixels the bubble keeps inside the screen

    engine::Canvas* Canvas = nullptr;
    engine::RectTransform* BgrRT = nullptr;
    engine::Transform* Root = nullptr;            // scales in and out
    engine::RectTransform* RootToMove = nullptr;  // placed at the tooltip position
    engine::RectTransform* PointerRoot = nullptr; // follows the origin horizontally
    engine::AnimationCurve ScaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    MenuManager_BM* MenuManager = nullptr;
    engine::Text* ItemNameText = nullptr;
    engine::Text* ItemDescText = nullptr;
    engine::Text* SingleLargeText = nullptr;
    float PosOffsetY = 1;  // world units over the origin, to which 0.6 is added
    float NormalSizeY = 100;
    float DoubleSizeY = 160;
    engine::RectTransform* RequiredsRoot = nullptr;
    std::vector<ToolTipRequiredItem_BM*> ToolTipRequireds;

    float t = 0;
    float duration = 0.15f;
    float durationHalf = 0.075f;
    bool shown = false;
    bool phaseShowing = false;
    bool showingValuable = false;  // kept, read by nothing
    bool showingPlastic = false;   // kept, read by nothing
    bool extendedSize = false;
    engine::Vec2 size;
    int requiredsCount = 0;

    ToolTip_BM() { SetEnabled(false); }
    void Initialize();
    void Show(engine::Vec3 originPos1, const std::string& text, IndexedItem* item);
    void Hide();
    void ShowRequiredResources(const std::vector<ResourceRequirements>& resourcesRequired,
                               const ResourceRequirements* plasticsRequired, int itemLevel,
                               const Factory_BM* processedInFactory);
    void FinishHiding();
    void Update() override;

    // Opening, open or closing.
    bool Visible() const;

private:
    void FillItem(IndexedItem* item);
    void SetScale(float x, float y);
};
