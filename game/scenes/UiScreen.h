#pragma once
// Screens laid out as data. The look (assets/ui/look.json) names the interface's colours,
// font sizes and pictures; a screen file (assets/ui/<screen>.json) lists anchored elements
// that use those names. UiScreen builds a screen's objects under a parent and hands them
// back by name, so a scene builder only binds behaviour to element names.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {
class Scene;
class Sprite;
class Transform;
}  // namespace engine

// One interface picture: its sprite (whose size is its design size in pixels), the corners
// that keep their size when it stretches, and the pictures a button shows when pressed or
// locked (look names; empty when the button only tints).
struct UiPicture {
    const engine::Sprite* sprite = nullptr;
    bool sliced = false;
    engine::Image::Border border;
    std::string pressed;
    std::string disabled;
};

class UiLook {
public:
    using KeySet = std::set<std::string, std::less<>>;

    std::map<std::string, engine::Color, std::less<>> palette;
    std::map<std::string, int, std::less<>> fonts;
    std::map<std::string, UiPicture, std::less<>> pictures;

    // Reads a look. `picturesFolder` is where the picture files are looked for on disk and
    // `spriteFolder` the same folder as the renderer names it (relative to the assets).
    // Every fault is appended to `faults` as a line naming the file and the entry.
    static UiLook Read(const nlohmann::json& look, const std::string& file, const std::string& picturesFolder,
                       const std::string& spriteFolder, std::string& faults);
    // The game's look, read once from assets/ui/look.json; `GameFaults` says what was wrong with it.
    static const UiLook& Game();
    static const std::string& GameFaults();

    const UiPicture* Picture(std::string_view name) const;
    // A palette colour; opaque white when the name is unknown (the content check refuses those).
    engine::Color Colour(std::string_view name) const;
    int Font(std::string_view name, int fallback) const;

private:
    std::vector<std::shared_ptr<engine::Sprite>> sprites_;  // the pictures' sprites, alive as long as the look
};

// A button whose picture follows its state: the look's pressed and disabled pictures replace
// the normal one instead of a tint.
class PictureButton : public engine::Button {
public:
    const engine::Sprite* normalSprite = nullptr;
    const engine::Sprite* pressedSprite = nullptr;
    const engine::Sprite* disabledSprite = nullptr;
    void DoStateTransition(SelectionState state, bool instant) override;
};

class UiScreen {
public:
    // The file of a screen: assets/ui/<screen>.json.
    static std::string Path(std::string_view screen);

    // Builds the screen's elements under `parent` (faults in the file are logged and the
    // faulty parts skipped; the start-up check refuses them before any scene is built).
    static UiScreen Build(engine::Scene& scene, engine::Transform* parent, std::string_view screen,
                          const UiLook& look = UiLook::Game());
    static UiScreen Build(engine::Scene& scene, engine::Transform* parent, const nlohmann::json& screen,
                          const UiLook& look);

    // The object built for the element `name`; nullptr (with a log line) when there is none.
    engine::GameObject* Object(std::string_view name) const;
    template <class T> T* Get(std::string_view name) const {
        engine::GameObject* object = Object(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    const std::map<std::string, engine::GameObject*, std::less<>>& objects() const { return objects_; }

    // The content check of one screen: a button with no size, a text key missing from the
    // localisation tables, an unknown picture, palette colour or font size, a duplicate
    // element name. Returns one line per fault, naming the file and the element.
    static std::string Check(const nlohmann::json& screen, const std::string& file, const UiLook& look,
                             const UiLook::KeySet& textKeys);
    // Checks the game's look and every screen file in assets/ui.
    static std::string CheckGameScreens(const UiLook::KeySet& textKeys);

private:
    void BuildElement(engine::Scene& scene, engine::Transform* parent, const nlohmann::json& element,
                      const UiLook& look);

    std::map<std::string, engine::GameObject*, std::less<>> objects_;
};

class MenuFadeScale;

// The fade-and-scale that part `number` (1 to 3) of the dialog screen's bubble ("Bubble1" ...)
// comes in with; none when the screen has no such part.
MenuFadeScale* AddBubblePartEffect(const UiScreen& screen, int number);
