// The cut-scenes' scene data. Both stand on a plain sky over a strip of moor, with the heroes
// built as real units (their rigs wear what the store says) and the bubble of the dialog screen.

#include "scenes/CutScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/IndexedItem.h"
#include "Scripts/SharedAssets/IndexedItemCollection.h"
#include "Scripts/Tweens/ObjectFader.h"
#include "Scripts/Tweens/TransformMoveCurved.h"
#include "Scripts/UI/Fader.h"
#include "Scripts/UI/MenuFadeScale.h"
#include "Scripts_BM/Characters/Definition/Character_BM.h"
#include "Scripts_BM/SceneTools/Intro_BM.h"
#include "Scripts_BM/SceneTools/Outro_BM.h"
#include "Scripts/Localization/LocalisationInit.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/GameAssets.h"
#include "scenes/UiScreen.h"
#include "scenes/UnitTemplates.h"

namespace cutscene {

engine::Camera* AddCamera(engine::Scene& scene, const char* name) {
    return scene.CreateObject(name)->AddComponent<engine::Camera>();
}

// A full-screen cover on a canvas of its own; `covered` starts it opaque.
Fader* AddFader(engine::Scene& scene, const char* name, engine::Color colour, bool covered, int order) {
    engine::GameObject* root = scene.CreateObject(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = order;
    engine::GameObject* imageObject = scene.CreateObject("FadedImage", &root->transform());
    auto* rect = imageObject->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    auto* image = imageObject->AddComponent<engine::Image>();
    colour.a = covered ? 1.0f : 0.0f;
    image->color = colour;
    image->SetEnabled(covered);
    canvas->SetEnabled(covered);
    auto* fader = root->AddComponent<Fader>();
    fader->Canvas = canvas;
    fader->FadedImage = image;
    fader->Duration = 0.5f;
    return fader;
}

// The area's sky, hills and ground behind the units, as the levels show them.
void AddScenery(engine::Scene& scene, const std::string& area) {
    struct Layer {
        const char* part;
        float width, height, offsetY;
    };
    static const Layer layers[] = {{"sky", 16, 9, 0}, {"hills", 16, 4, 0.4f}, {"ground", 16, 5, -2.6f}};
    // The pictures live for the run, as the areas' own do.
    static std::vector<std::unique_ptr<engine::Sprite>> pictures;
    engine::GameObject* root = scene.CreateObject("Scenery");
    int order = -300;
    for (const Layer& layer : layers) {
        auto picture = std::make_unique<engine::Sprite>();
        picture->size = {layer.width, layer.height};
        picture->path = "sprites/backgrounds/" + area + "_" + layer.part + ".svg";
        engine::GameObject* object = scene.CreateObject(std::string("Scenery_") + layer.part, &root->transform());
        object->transform().SetLocalPosition({0, layer.offsetY, 0});
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = picture.get();
        sprite->sortingOrder = order;
        order += 100;
        pictures.push_back(std::move(picture));
    }
}

struct Bubble {
    engine::RectTransform* root = nullptr;
    MenuFadeScale* parts[3] = {nullptr, nullptr, nullptr};
    engine::Text* text = nullptr;
};

// The dialog screen's bubble without its full-screen button: the cut-scenes time their lines.
Bubble AddBubble(engine::Scene& scene) {
    Bubble bubble;
    engine::GameObject* canvasObject = scene.CreateObject("DialogCanvas");
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 900;
    const UiScreen screen = UiScreen::Build(scene, &canvasObject->transform(), "dialog");
    if (engine::GameObject* button = screen.Object("AllScreenButton")) button->SetActive(false);
    if (engine::GameObject* arrow = screen.Object("ContinueRoot")) arrow->SetActive(false);
    if (engine::GameObject* name = screen.Object("SpeakerName")) name->SetActive(false);
    bubble.root = screen.Get<engine::RectTransform>("DialogRoot");
    for (int i = 0; i < 3; ++i) bubble.parts[i] = AddBubblePartEffect(screen, i + 1);
    bubble.text = screen.Get<engine::Text>("DialogText");
    return bubble;
}

// The story line at the top and the skip button, on the canvas over the bubble.
UiScreen AddStoryCanvas(engine::Scene& scene) {
    engine::GameObject* canvasObject = scene.CreateObject("StoryCanvas");
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 950;
    return UiScreen::Build(scene, &canvasObject->transform(), "cutscene");
}

// One hero unit per hero definition, standing in a row from `firstX` to the right.
std::vector<Character_BM*> AddHeroes(engine::Scene& scene, GameAssets& assets, float firstX, float spacing) {
    std::vector<Character_BM*> heroes;
    engine::GameObject* root = scene.CreateObject("Players");
    const CharacterDefsCollection* definitions = assets.collections ? assets.collections->PlayersDefsCollection : nullptr;
    const std::size_t count = definitions ? definitions->Collection.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* object = UnitTemplates::Build(scene, UnitTemplates::Kind::Hero, &root->transform());
        auto* hero = object->GetComponent<Character_BM>();
        UnitTemplates::Wire(*hero, {});
        object->transform().SetLocalPosition({firstX + spacing * static_cast<float>(i), -1.4f, 0});
        heroes.push_back(hero);
    }
    return heroes;
}

const engine::Sprite* ItemIcon(const IndexedItemCollection* collection, const std::string& name) {
    if (!collection) return nullptr;
    for (IndexedItem* item : collection->Collection)
        if (item && item->IconName == name) return item->Icon;
    return nullptr;
}

}  // namespace cutscene

void BuildIntroStory(engine::Scene& scene, GameAssets& assets) {
    using namespace cutscene;
    engine::Camera* camera = AddCamera(scene, "IntroCamera");
    AddScenery(scene, "heather");
    Fader* fader = AddFader(scene, "AllScreenFader", {0, 0, 0, 1}, true, 1000);
    Fader* white = AddFader(scene, "WhiteFader", {1, 1, 1, 1}, false, 990);
    engine::GameObject* introObject = scene.CreateObject("Intro");
    auto* intro = introObject->AddComponent<Intro_BM>();
    intro->AllScreenFader = fader;
    intro->WhiteFader = white;
    intro->Camera = camera;
    intro->LoadingSceneIndex = SceneIndex::Loading;
    intro->FaderDuration = 0.5f;
    intro->Config_basic = assets.basic;
    intro->InGameTime = assets.inGameTime;
    intro->MusicAudioSource = scene.CreateObject("IntroMusic", &introObject->transform())->AddComponent<engine::AudioSource>();
    intro->SoundsAudioSource = scene.CreateObject("IntroSounds", &introObject->transform())->AddComponent<engine::AudioSource>();
    intro->MusicBlockedIcon = scene.CreateObject("MusicBlockedIcon", &introObject->transform())->AddComponent<engine::Image>();
    auto* localisation = introObject->AddComponent<LocalisationInit>();
    localisation->LocalisationFiles = {BM_SOURCE_DIR "/assets/localization/texts.txt",
                                       BM_SOURCE_DIR "/assets/localization/items.txt",
                                       BM_SOURCE_DIR "/assets/localization/world.txt",
                                       BM_SOURCE_DIR "/assets/localization/units.txt"};
    localisation->LocalisationFileDialogs = BM_SOURCE_DIR "/assets/localization/dialogs.txt";
    intro->LocalisationInit = localisation;
    intro->OnShowIntroPlayback.push_back([intro] { intro->IntroPlayback(); });

    // The first hero walks in from the left.
    std::vector<Character_BM*> heroes = AddHeroes(scene, assets, -10.0f, 0.0f);
    const CharacterDefsCollection* definitions = assets.collections ? assets.collections->PlayersDefsCollection : nullptr;
    if (!heroes.empty() && definitions && !definitions->Collection.empty()) {
        intro->Character = heroes.front();
        intro->CharacterDef = definitions->Collection.front();
        for (std::size_t i = 1; i < heroes.size(); ++i) heroes[i]->gameObject().SetActive(false);
    }

    const Bubble bubble = AddBubble(scene);
    intro->DialogRoot = bubble.root;
    intro->DialogPart1 = bubble.parts[0];
    intro->DialogPart2 = bubble.parts[1];
    intro->DialogPart3 = bubble.parts[2];
    intro->DialogText = bubble.text;

    const UiScreen story = AddStoryCanvas(scene);
    intro->MainText = story.Get<engine::Text>("StoryText");
    if (intro->MainText) {
        auto* textFader = intro->MainText->gameObject().AddComponent<ObjectFader>();
        textFader->FadedTexts = {intro->MainText};
        intro->MainTextFader = textFader;
    }
    if (engine::GameObject* skip = story.Object("SkipButton")) {
        intro->SkipButton = skip;
        if (auto* button = skip->GetComponent<engine::Button>()) button->onClick.push_back([intro] { intro->IntroFinish(); });
    }

    // Five strikes over the moor ahead of the hero.
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* strike = scene.CreateObject("Lightning" + std::to_string(i + 1));
        strike->transform().SetLocalPosition({-1.5f + 1.3f * static_cast<float>(i), -0.8f, 0});
        auto* effect = strike->AddComponent<engine::ParticleEffect>();
        effect->color = {0.85f, 0.9f, 1, 1};
        effect->duration = 0.4f;
        intro->Lightnings.push_back(effect);
    }
}

void BuildOutroScene(engine::Scene& scene, GameAssets& assets) {
    using namespace cutscene;
    engine::Camera* camera = AddCamera(scene, "OutroCamera");
    AddScenery(scene, "stormcrag");
    Fader* fader = AddFader(scene, "AllScreenFader", {0, 0, 0, 1}, true, 1000);
    engine::GameObject* outroObject = scene.CreateObject("Outro");
    auto* outro = outroObject->AddComponent<Outro_BM>();
    outro->Camera = camera;
    outro->AllScreenFader = fader;
    outro->InGameTime = assets.inGameTime;
    outro->MusicAudioSource = scene.CreateObject("OutroMusic", &outroObject->transform())->AddComponent<engine::AudioSource>();
    outro->SoundsAudioSource = scene.CreateObject("OutroSounds", &outroObject->transform())->AddComponent<engine::AudioSource>();
    if (const Config_collections* c = assets.collections) {
        outro->WeaponsCollectionPlayers = c->WeaponsCollectionPlayers;
        outro->ArmorsCollectionPlayers = c->ArmorsCollectionPlayers;
        outro->HelmetsCollectionPlayers = c->HelmetsCollectionPlayers;
        outro->ShieldsCollectionPlayers = c->ShieldsCollectionPlayers;
        outro->ArrowsCollectionPlayers = c->ArrowsCollectionPlayers;
        outro->PlayerDefinitions = c->PlayersDefsCollection;
    }
    outro->Players = AddHeroes(scene, assets, -3.3f, 2.2f);

    const Bubble bubble = AddBubble(scene);
    outro->DialogRoot = bubble.root;
    outro->DialogPart1 = bubble.parts[0];
    outro->DialogPart2 = bubble.parts[1];
    outro->DialogPart3 = bubble.parts[2];
    outro->DialogText = bubble.text;

    const UiScreen story = AddStoryCanvas(scene);
    outro->MainText = story.Get<engine::Text>("StoryText");
    if (outro->MainText) {
        auto* textFader = outro->MainText->gameObject().AddComponent<ObjectFader>();
        textFader->FadedTexts = {outro->MainText};
        outro->MainTextFader = textFader;
    }
    if (engine::GameObject* skip = story.Object("SkipButton")) {
        outro->SkipButton = skip;
        if (auto* button = skip->GetComponent<engine::Button>()) button->onClick.push_back([outro] { outro->OutroFinish(); });
    }

    // Three crystals that rise over the heroes and fly to the stones at the back of the moor.
    const engine::Sprite* crystal = ItemIcon(assets.collections ? assets.collections->ResourceValuablesCollection : nullptr,
                                             "resource_heather_crystal");
    const engine::Color smoke{0.45f, 0.42f, 0.45f, 0.8f}, ray{1, 0.95f, 0.6f, 0.9f}, glow{0.7f, 0.5f, 1, 0.9f};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        engine::GameObject* stone = scene.CreateObject("CrystalTarget" + n);
        stone->transform().SetLocalPosition({-4.0f + 4.0f * static_cast<float>(i), 1.2f, 0});
        outro->crystalTargets.push_back(&stone->transform());
        auto* smokeEffect = stone->AddComponent<engine::ParticleEffect>();
        smokeEffect->color = smoke;
        outro->Smokes.push_back(smokeEffect);
        engine::GameObject* rayObject = scene.CreateObject("Ray" + n, &stone->transform());
        auto* rayEffect = rayObject->AddComponent<engine::ParticleEffect>();
        rayEffect->color = ray;
        outro->Rays.push_back(rayEffect);

        engine::GameObject* flying = scene.CreateObject("Crystal" + n);
        auto* flight = flying->AddComponent<TransformMoveCurved>();
        flight->Duration = 1.2f;
        flight->TrajectoryCurveX = engine::AnimationCurve::Linear(0, 0, 1, 1);
        flight->TrajectoryCurveY = engine::AnimationCurve::Linear(0, 0, 1, 1);
        outro->CrystalsMoving.push_back(flight);
        auto* glowEffect = flying->AddComponent<engine::ParticleEffect>();
        glowEffect->color = glow;
        outro->CrystalsEffects.push_back(glowEffect);
        engine::GameObject* picture = scene.CreateObject("CrystalPicture" + n, &flying->transform());
        picture->transform().SetLocalScale({0.6f, 0.6f, 1});
        auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = crystal;
        sprite->sortingOrder = 3000;
        outro->CrystalsObjects.push_back(picture);
        auto* crystalFader = flying->AddComponent<ObjectFader>();
        crystalFader->FadedSprites = {sprite};
        outro->CrystalsFaders.push_back(crystalFader);
    }
}
