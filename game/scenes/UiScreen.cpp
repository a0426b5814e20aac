/*
 * Turns JSON descriptions into interface objects: a look supplies named colours, font sizes and
 * pictures, and a screen supplies a tree of elements that refer to them by name. The game's own
 * look is read once, on first use, and kept with the faults found in it. Building walks the tree
 * depth first and puts defaults in place of absent or malformed values, while checking walks it
 * with the same readers, makes no objects and returns the faults as text. Images point at sprites
 * owned by the look, so a look or a copy of it must outlive the screens built from it.
 */
#include "scenes/UiScreen.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "Scripts/Localization/LocalizedText.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// The folder is fixed at compile time from the source directory, so the screens do not depend on
// the directory the program is started in.
constexpr const char* UiFolder = BM_SOURCE_DIR "/assets/ui";

// "#RRGGBB" or "#RRGGBBAA".
std::optional<engine::Color> ParseColour(const std::string& text) {
    // The length is tested first, so an empty text is refused before its first character is read.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 1 and keeps that value for the seven-character form, which supplies only
    // three channels.
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give three rounds and nine give four. For "#FF8000" the pairs are 255, 128
    // and 0, which become 1, about 0.502 and 0.
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        unsigned value = 0;
        const char* first = text.data() + 1 + 2 * i;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // Checking the end as well as the error catches a pair such as "1G", where the first digit
        // alone would parse without an error.
        if (error != std::errc() || end != first + 2) return std::nullopt;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

// A pair of numbers, [x, y]; `fallback` when the key is absent, nullopt when it is malformed.
std::optional<engine::Vec2> ReadVec2(const nlohmann::json& element, const char* key, engine::Vec2 fallback) {
    const auto it = element.find(key);
    if (it == element.end()) return fallback;
    // The array and its size are tested before the two items are read, since indexing a constant
    // JSON array past its end is not allowed.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return std::nullopt;
    return engine::Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// A value of another type counts as absent, and both give an empty string, which callers read as
// "not given".
std::string StringOf(const nlohmann::json& element, const char* key) {
    const auto it = element.find(key);
    return it != element.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a real JSON boolean counts; a 1 or the text "true" gives the fallback.
bool FlagOf(const nlohmann::json& element, const char* key, bool fallback) {
    const auto it = element.find(key);
    return it != element.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// A screen lists its parts under "elements" and an element lists its own under "children"; if both
// are present, "elements" is used. The result is a reference, so the empty list is static and
// outlives the call.
const nlohmann::json& ElementsOf(const nlohmann::json& node) {
    static const nlohmann::json none = nlohmann::json::array();
    const auto it = node.is_object() ? node.find(node.contains("elements") ? "elements" : "children") : node.end();
    return it != node.end() && it->is_array() ? *it : none;
}

// Exceptions are switched off in the parser. A missing file or broken syntax gives a discarded
// value, which is not an object, and callers detect the failure by that test.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

// Keeps the entries that are sound and leaves out those that are not, adding a line to the faults
// for each problem. The text is appended to, so a caller can gather several reports in one string.
UiLook UiLook::Read(const nlohmann::json& look, const std::string& file, const std::string& picturesFolder,
                    const std::string& spriteFolder, std::string& faults) {
    UiLook result;
    auto fault = [&](const std::string& entry, const std::string& what) { faults += file + ": " + entry + " " + what + "\n"; };
    if (!look.is_object()) {
        faults += file + ": cannot be read as a JSON object\n";
        return result;
    }
    // Each of the three sections may be left out; the names it would have defined are then unknown
    // to the look.
    if (const auto it = look.find("palette"); it != look.end() && it->is_object())
        for (const auto& [name, value] : it->items()) {
            const auto colour = value.is_string() ? ParseColour(value.get<std::string>()) : std::nullopt;
            if (colour)
                result.palette[name] = *colour;
            else
                fault("palette '" + name + "'", "must be a colour written #RRGGBB or #RRGGBBAA");
        }
    if (const auto it = look.find("fonts"); it != look.end() && it->is_object())
        for (const auto& [name, value] : it->items()) {
            // A size of 18 is kept, while 0, 18.5 and the text "18" are reported and dropped.
            if (value.is_number_integer() && value.get<int>() > 0)
                result.fonts[name] = value.get<int>();
            else
                fault("font '" + name + "'", "must be a positive whole size");
        }
    if (const auto it = look.find("pictures"); it != look.end() && it->is_object()) {
        for (const auto& [name, value] : it->items()) {
            const std::string entry = "picture '" + name + "'";
            const std::string pictureFile = value.is_object() ? StringOf(value, "file") : std::string();
            // An absent size reads as (0, 0) and a malformed one as no value, and the positive
            // test further down refuses both.
            const auto size = value.is_object() ? ReadVec2(value, "size", {0, 0}) : std::nullopt;
            // A name the file system cannot take (too long, say) names no picture either.
            std::error_code noFile;
            // The file is looked for under the pictures folder, while the sprite stores a path
            // under the sprite folder, so the two arguments must name the same place as seen from
            // the disk and from the assets. The error code variant is used because the other one
            // throws.
            if (pictureFile.empty() || !std::filesystem::is_regular_file(picturesFolder + "/" + pictureFile, noFile)) {
                fault(entry, "names no picture file in " + picturesFolder);
                continue;
            }
            if (!size || size->x <= 0 || size->y <= 0) {
                fault(entry, "needs a positive \"size\" in pixels");
                continue;
            }
            UiPicture picture;
            // Allocated on its own so that its address stays the same when the list of sprites
            // grows or the look is returned or copied; the pictures hold that address.
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->size = *size;
            sprite->path = spriteFolder + "/" + pictureFile;
            // Taken before the shared pointer is moved into the list on the next line, which
            // leaves the local one empty.
            picture.sprite = sprite.get();
            result.sprites_.push_back(std::move(sprite));
            if (const auto border = value.find("border"); border != value.end()) {
                if (!border->is_array() || border->size() != 4) {
                    fault(entry, "has a \"border\" that is not [left, bottom, right, top]");
                } else {
                    // The sides are left, bottom, right and top. A side that is not a number
                    // becomes -1, so the range test below catches it together with the negative
                    // ones.
                    float sides[4] = {};
                    for (int i = 0; i < 4; ++i) sides[i] = (*border)[static_cast<std::size_t>(i)].is_number()
                                                               ? (*border)[static_cast<std::size_t>(i)].get<float>()
                                                               : -1.0f;
                    // Opposite sides may meet but not overlap: on a picture 64 wide, 40 and 24 are
                    // accepted, while 40 and 30 add up to 70 and are reported.
                    if (sides[0] < 0 || sides[1] < 0 || sides[2] < 0 || sides[3] < 0 || sides[0] + sides[2] > size->x ||
                        sides[1] + sides[3] > size->y)
                        fault(entry, "has a \"border\" outside its picture");
                    picture.sliced = true;
                    picture.border = {sides[0], sides[1], sides[2], sides[3]};
                }
            }
            // The state pictures are kept as names, not pointers, because the picture named may
            // come later in the file. BuildElement resolves them when it makes a button.
            picture.pressed = StringOf(value, "pressed");
            picture.disabled = StringOf(value, "disabled");
            result.pictures[name] = std::move(picture);
        }
        // Runs after all pictures are in, so their order in the file does not matter. A picture
        // dropped above counts as missing here, so one bad entry can cause a second fault in a
        // picture that names it.
        for (const auto& [name, picture] : result.pictures)
            for (const std::string& state : {picture.pressed, picture.disabled})
                if (!state.empty() && !result.pictures.count(state))
                    fault("picture '" + name + "'", "names the state picture '" + state + "', which is not in the look");
    }
    return result;
}

namespace {
// One reading yields both the look and its faults, so they are kept together and cannot come from
// different states of the file.
struct GameLook {
    UiLook look;
    std::string faults;
};
const GameLook& TheGameLook() {
    // A static local is initialised by the first call and only once, even with several threads.
    // Changes to the file after that are not picked up until the program starts again.
    static const GameLook game = [] {
        GameLook g;
        const std::string file = std::string(UiFolder) + "/look.json";
        g.look = UiLook::Read(ReadJson(file), file, std::string(UiFolder) + "/pictures", "ui/pictures", g.faults);
        return g;
    }();
    return game;
}
}  // namespace

const UiLook& UiLook::Game() { return TheGameLook().look; }
const std::string& UiLook::GameFaults() { return TheGameLook().faults; }

// The pointer leads into the look's own map, so it is good only while the look and that entry
// exist. An unknown name gives null, which callers must test.
const UiPicture* UiLook::Picture(std::string_view name) const {
    const auto it = pictures.find(name);
    return it == pictures.end() ? nullptr : &it->second;
}

// An unknown name gives the default colour without a message; Check is where such a name is
// reported.
engine::Color UiLook::Colour(std::string_view name) const {
    const auto it = palette.find(name);
    return it == palette.end() ? engine::Color() : it->second;
}

// The caller's fallback allows chaining, as BuildElement does: first the named size, then "body",
// then the size the text component came with.
int UiLook::Font(std::string_view name, int fallback) const {
    const auto it = fonts.find(name);
    return it == fonts.end() ? fallback : it->second;
}

// The base class runs first, and then the sprite is chosen for the same state. States other than
// pressed and disabled show the normal picture.
void PictureButton::DoStateTransition(SelectionState state, bool instant) {
    engine::Button::DoStateTransition(state, instant);
    if (!targetGraphic) return;
    const engine::Sprite* picture = normalSprite;
    // A state without a picture of its own keeps the normal one. If that is null too, the
    // graphic's sprite is left as it is.
    if (state == SelectionState::Pressed && pressedSprite) picture = pressedSprite;
    if (state == SelectionState::Disabled && disabledSprite) picture = disabledSprite;
    if (picture) targetGraphic->sprite = picture;
}

std::string UiScreen::Path(std::string_view screen) { return std::string(UiFolder) + "/" + std::string(screen) + ".json"; }

// An unreadable file is logged and the build goes on with no elements, so the caller gets an empty
// screen whose Object calls give null.
UiScreen UiScreen::Build(engine::Scene& scene, engine::Transform* parent, std::string_view screen, const UiLook& look) {
    const std::string file = Path(screen);
    const nlohmann::json data = ReadJson(file);
    if (!data.is_object()) engine::Log::Error("The screen " + file + " cannot be read as a JSON object");
    return Build(scene, parent, data, look);
}

// Top-level elements become children of the given parent in the order of the list.
UiScreen UiScreen::Build(engine::Scene& scene, engine::Transform* parent, const nlohmann::json& screen,
                         const UiLook& look) {
    UiScreen built;
    for (const nlohmann::json& element : ElementsOf(screen)) built.BuildElement(scene, parent, element, look);
    return built;
}

// Makes one element, then its children by recursion. An element that is not a JSON object is
// skipped; a bad value within one only costs that value.
void UiScreen::BuildElement(engine::Scene& scene, engine::Transform* parent, const nlohmann::json& element,
                            const UiLook& look) {
    if (!element.is_object()) return;
    const std::string name = StringOf(element, "name");
    engine::GameObject* object = scene.CreateObject(name, parent);
    // Emplace keeps the first object when a name occurs twice; the second is still created but
    // cannot be fetched by name. The same goes for an element with no name.
    if (!name.empty()) objects_.emplace(name, object);

    auto* rect = object->AddComponent<engine::RectTransform>();
    // Two fallbacks are at work: the one passed in covers an absent key, and value_or covers a
    // malformed one. In both cases the component keeps its own default.
    rect->anchorMin = ReadVec2(element, "anchorMin", rect->anchorMin).value_or(rect->anchorMin);
    rect->anchorMax = ReadVec2(element, "anchorMax", rect->anchorMax).value_or(rect->anchorMax);
    rect->pivot = ReadVec2(element, "pivot", rect->pivot).value_or(rect->pivot);
    rect->anchoredPosition = ReadVec2(element, "position", {0, 0}).value_or(engine::Vec2{});
    rect->sizeDelta = ReadVec2(element, "size", {0, 0}).value_or(engine::Vec2{});

    const bool isButton = FlagOf(element, "button", false);
    const std::string pictureName = StringOf(element, "picture");
    const std::string colourName = StringOf(element, "color");
    engine::Image* image = nullptr;
    const UiPicture* picture = look.Picture(pictureName);
    // "image": an element whose picture the code sets (an item's icon) still needs its image.
    if (!pictureName.empty() || !colourName.empty() || isButton || FlagOf(element, "image", false)) {
        // A picture name the look does not know still gets an image, only without a sprite.
        image = object->AddComponent<engine::Image>();
        // Set apart from the picture, so an element can have both a sprite and a colour.
        if (!colourName.empty()) image->color = look.Colour(colourName);
        if (picture) {
            image->sprite = picture->sprite;
            image->sliced = picture->sliced;
            image->border = picture->border;
        } else if (isButton && colourName.empty()) {
            // Reached too by a button whose picture is not in the look, if it names no colour.
            image->color = engine::Color(0, 0, 0, 0);  // a bare button: invisible, yet it catches taps
        }
        // Decorations let taps through to what lies under them; buttons and blockers catch them.
        image->raycastTarget = FlagOf(element, "raycast", isButton);
    }

    const std::string key = StringOf(element, "text");
    // A text slot without a key gets the text component but no localisation, leaving its words to
    // be set by code.
    if (!key.empty() || FlagOf(element, "textSlot", false)) {
        auto* text = object->AddComponent<engine::Text>();
        text->fontSize = look.Font(StringOf(element, "font"), look.Font("body", text->fontSize));
        const std::string textColour = StringOf(element, "textColor");
        // With no colour named, the palette entry "text" is used.
        text->color = look.Colour(textColour.empty() ? "text" : textColour);
        if (!key.empty()) object->AddComponent<LocalizedText>()->LocalizationKey = key;
    }

    if (isButton) {
        engine::Button* button = nullptr;
        // The picture-swapping button is used only if at least one state picture is named. A name
        // that is not found leaves that sprite unset, and the normal picture is then shown for the
        // state.
        if (picture && (!picture->pressed.empty() || !picture->disabled.empty())) {
            auto* pictured = object->AddComponent<PictureButton>();
            pictured->normalSprite = picture->sprite;
            if (const UiPicture* p = look.Picture(picture->pressed)) pictured->pressedSprite = p->sprite;
            if (const UiPicture* p = look.Picture(picture->disabled)) pictured->disabledSprite = p->sprite;
            // The state pictures show the state; the tint stays white except for a slight press.
            pictured->colors.disabledColor = engine::Color(1, 1, 1, 1);
            pictured->colors.pressedColor = engine::Color(1, 1, 1, 1);
            button = pictured;
        } else {
            button = object->AddComponent<engine::Button>();
        }
        // The image is never null here, because being a button is one of the conditions that
        // create it above.
        button->targetGraphic = image;
    }

    // Nested names go into the same flat map as the top-level ones, which is why a name has to be
    // unique in the whole screen and not just among siblings.
    for (const nlohmann::json& child : ElementsOf(element)) BuildElement(scene, &object->transform(), child, look);
    // Done last, once the components and the whole subtree exist. A hidden element stays in the
    // map, so code can fetch it and show it later.
    if (!FlagOf(element, "active", true)) object->SetActive(false);
}

// Logs an unknown name and returns null, so a caller that goes on must test the result.
engine::GameObject* UiScreen::Object(std::string_view name) const {
    const auto it = objects_.find(name);
    if (it != objects_.end()) return it->second;
    engine::Log::Error("The screen has no element named '" + std::string(name) + "'");
    return nullptr;
}

// An empty result means no fault was found. Unlike the build, this insists on "elements" at the
// top and stops there if it is missing.
std::string UiScreen::Check(const nlohmann::json& screen, const std::string& file, const UiLook& look,
                            const UiLook::KeySet& textKeys) {
    if (!screen.is_object() || !screen.contains("elements") || !screen["elements"].is_array())
        return file + ": must be a JSON object with an \"elements\" list\n";
    std::string faults;
    // Shared by the entire walk, so a repeated name is found even when the two elements sit in
    // different branches.
    std::set<std::string, std::less<>> names;
    // A named std::function is needed because the visitor calls itself for the children.
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& element) {
        const std::string name = element.is_object() ? StringOf(element, "name") : std::string();
        auto fault = [&](const std::string& what) { faults += file + ": element '" + name + "' " + what + "\n"; };
        if (name.empty()) {
            faults += file + ": an element has no \"name\"\n";
            // A nameless object is still checked further, under an empty name in the messages;
            // anything else has no keys to check.
            if (!element.is_object()) return;
        } else if (!names.insert(name).second) {
            fault("is named twice in the screen");
        }
        for (const char* key : {"anchorMin", "anchorMax", "pivot", "position", "size"})
            if (!ReadVec2(element, key, {}).has_value()) fault(std::string("has a \"") + key + "\" that is not [x, y]");
        const engine::Vec2 size = ReadVec2(element, "size", {0, 0}).value_or(engine::Vec2{});
        // Absent anchors are taken as one point in the middle, so they give no width or height by
        // themselves.
        const engine::Vec2 anchorMin = ReadVec2(element, "anchorMin", {0.5f, 0.5f}).value_or(engine::Vec2{});
        const engine::Vec2 anchorMax = ReadVec2(element, "anchorMax", {0.5f, 0.5f}).value_or(engine::Vec2{});
        // An axis has extent if its anchors are apart or its size is positive. Anchors from 0 to 1
        // with a size of -20 count as stretched, while equal anchors with a size of 0 do not. A
        // button needs extent on both axes.
        const bool spansX = anchorMax.x > anchorMin.x || size.x > 0;
        const bool spansY = anchorMax.y > anchorMin.y || size.y > 0;
        if (FlagOf(element, "button", false) && !(spansX && spansY)) fault("is a button with no size");
        if (const std::string key = StringOf(element, "text"); !key.empty() && !textKeys.count(key))
            fault("shows the text key '" + key + "', which is in no localisation table");
        if (const std::string picture = StringOf(element, "picture"); !picture.empty() && !look.Picture(picture))
            fault("uses the picture '" + picture + "', which is not in the look");
        for (const char* key : {"color", "textColor"})
            if (const std::string colour = StringOf(element, key); !colour.empty() && !look.palette.count(colour))
                fault(std::string("has the ") + key + " '" + colour + "', which is not in the palette");
        if (const std::string font = StringOf(element, "font"); !font.empty() && !look.fonts.count(font))
            fault("uses the font size '" + font + "', which is not in the look");
        // Children follow their parent at once, so faults come out in the order in which the
        // elements are built.
        for (const nlohmann::json& child : ElementsOf(element)) visit(child);
    };
    for (const nlohmann::json& element : screen["elements"]) visit(element);
    return faults;
}

std::string UiScreen::CheckGameScreens(const UiLook::KeySet& textKeys) {
    // Starts from the faults of the look, so one report covers the look and the screens that
    // depend on it.
    std::string faults = UiLook::GameFaults();
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Only this folder is listed, not those beneath it, and look.json is left out because it is no
    // screen. If the folder cannot be opened the loop has nothing to visit and no exception is
    // thrown.
    for (const auto& entry : std::filesystem::directory_iterator(UiFolder, error))
        if (entry.path().extension() == ".json" && entry.path().filename() != "look.json") files.push_back(entry.path());
    // The order of a directory listing is unspecified; sorting keeps the report the same from run
    // to run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) faults += Check(ReadJson(path.string()), path.string(), UiLook::Game(), textKeys);
    return faults;
}

// Number 2 selects the element "Bubble2". A missing part is logged by Object and gives null here,
// so callers must test the result.
MenuFadeScale* AddBubblePartEffect(const UiScreen& screen, int number) {
    engine::GameObject* part = screen.Object("Bubble" + std::to_string(number));
    if (!part) return nullptr;
    auto* effect = part->AddComponent<MenuFadeScale>();
    effect->rt = part->GetComponent<engine::RectTransform>();
    effect->fadedImages = {part->GetComponent<engine::Image>()};
    // Both axes get the same straight curve, so the part keeps its proportions while it scales.
    effect->scaleCurveX = engine::AnimationCurve::Linear(0, 0, 1, 1);
    effect->scaleCurveY = engine::AnimationCurve::Linear(0, 0, 1, 1);
    effect->duration = 0.15f;
    return effect;
}
