// The cut-scenes' scene data. Both stand on a plain sky over a strip of moor, with the heroes
// built as real units (their rigs wear what the store says) and the bubble of the dialog screen.

#include "scenes/CutScenes.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Characters/SharedAssets/CharacterDefsCollection.h"
#include "Scripts/Characters/TARGET_STATE.h"
#include "Scripts/Equipment/Projectiles/ProjectileController.h"
#include "Scripts/Equipment/Projectiles/ProjectileMotionStraight.h"
#include "Scripts/Equipment/Projectiles/ProjectileTemplate.h"
#include "Scripts/Tweens/ObjectShake.h"
#include "Scripts_BM/Audio/AudioSettings.h"
#include "Scripts_BM/Characters/SharedAssets/CharacterDefinition_BM.h"
#include "Scripts_BM/Characters/Target_BM.h"
#include "Scripts_BM/Environment/BackgroundLayerItem_BM.h"
#include "Scripts_BM/Environment/BackgroundLayer_BM.h"
#include "Scripts_BM/Environment/BackgroundLayersLoader_BM.h"
#include "Scripts_BM/Objects/Loot/DroppedObjectsPool.h"
#include "Scripts_BM/SceneTools/CharacterStats_INTRO.h"
#include "Scripts_BM/SceneTools/Character_AI_INTRO.h"
#include "Scripts_BM/SceneTools/LightningFlash_BM.h"
#include "Scripts_BM/SharedAssets/Location_BM.h"
#include "Scripts_BM/Variables/OUT_OF_SCREEN_CHECK.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Asset.h"
#include "Scripts/SharedAssets/Configs/Config_collections.h"
#include "Scripts/SharedAssets/CustomTime.h"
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
#include "scenes/LootScene.h"
#include "scenes/ServicesScene.h"
#include "scenes/UiScreen.h"
#include "scenes/UnitTemplates.h"

namespace cutscene {

engine::Camera* AddCamera(engine::Scene& scene, const char* name) {
    return scene.CreateObject(name)->AddComponent<engine::Camera>();
}

// A full-screen cover on a canvas of its own; `covered` starts it opaque.
Fader* AddFader(engine::Scene& scene, const char* name, engine::Color colour, bool covered, int order) {
    // The cover has a canvas of its own, so its order against the other canvases can be set
    // without touching them.
    engine::GameObject* root = scene.CreateObject(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = order;
    engine::GameObject* imageObject = scene.CreateObject("FadedImage", &root->transform());
    auto* rect = imageObject->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners stretch the image over the whole canvas whatever the screen's
    // size.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    auto* image = imageObject->AddComponent<engine::Image>();
    // The alpha passed by the caller is ignored and replaced: 1 when covered, 0 when clear. The
    // colour came by value, so the caller's copy does not change.
    colour.a = covered ? 1.0f : 0.0f;
    image->color = colour;
    // A clear cover is switched off together with its canvas, so it is not drawn as an invisible
    // full-screen image.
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
    // One strip of the scenery: the ending of its picture's file name, its size in world units and
    // its height above the scene's centre.
    struct Layer {
        const char* part;
        float width, height, offsetY;
    };
    // Listed from back to front, because the loop gives each next strip a higher sorting order:
    // sky -300, hills -200, ground -100. All stay below zero, behind the units and the things
    // lying on the ground.
    static const Layer layers[] = {{"sky", 16, 9, 0}, {"hills", 16, 4, 0.4f}, {"ground", 16, 5, -2.6f}};
    // The pictures live for the run, as the areas' own do.
    static std::vector<std::unique_ptr<engine::Sprite>> pictures;
    engine::GameObject* root = scene.CreateObject("Scenery");
    int order = -300;
    for (const Layer& layer : layers) {
        auto picture = std::make_unique<engine::Sprite>();
        picture->size = {layer.width, layer.height};
        // For the area "heather" and the part "sky" this gives
        // sprites/backgrounds/heather_sky.svg, so a new area needs three pictures named in this
        // way.
        picture->path = "sprites/backgrounds/" + area + "_" + layer.part + ".svg";
        engine::GameObject* object = scene.CreateObject(std::string("Scenery_") + layer.part, &root->transform());
        object->transform().SetLocalPosition({0, layer.offsetY, 0});
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        // The renderer takes the plain pointer before ownership moves into the static list. Moving
        // the unique_ptr leaves the sprite itself where it is, so the pointer stays good.
        sprite->sprite = picture.get();
        sprite->sortingOrder = order;
        order += 100;
        pictures.push_back(std::move(picture));
    }
}

// The pieces of the speech bubble that a story moves, fades and writes in. They belong to the
// scene; this struct just carries them from AddBubble to the builder, which copies them into the
// story's Dialog fields.
struct Bubble {
    engine::RectTransform* root = nullptr;
    MenuFadeScale* parts[3] = {nullptr, nullptr, nullptr};
    engine::Text* text = nullptr;
};

// The dialog screen's bubble without its full-screen button: the cut-scenes time their lines.
Bubble AddBubble(engine::Scene& scene) {
    Bubble bubble;
    engine::GameObject* canvasObject = scene.CreateObject("DialogCanvas");
    // Above the world, below the story canvas at 950 and the faders at 990 and 1000, so a fade
    // covers the bubble too.
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 900;
    const UiScreen screen = UiScreen::Build(scene, &canvasObject->transform(), "dialog");
    // The button, the continue arrow and the speaker's name belong to the tapped dialogs. They are
    // switched off, not removed, so the layout file can be shared with the dialog screen.
    if (engine::GameObject* button = screen.Object("AllScreenButton")) button->SetActive(false);
    if (engine::GameObject* arrow = screen.Object("ContinueRoot")) arrow->SetActive(false);
    if (engine::GameObject* name = screen.Object("SpeakerName")) name->SetActive(false);
    bubble.root = screen.Get<engine::RectTransform>("DialogRoot");
    // The parts are numbered from 1 in the layout and from 0 in the array.
    for (int i = 0; i < 3; ++i) bubble.parts[i] = AddBubblePartEffect(screen, i + 1);
    bubble.text = screen.Get<engine::Text>("DialogText");
    return bubble;
}

// The story line at the top and the skip button, on the canvas over the bubble.
UiScreen AddStoryCanvas(engine::Scene& scene) {
    engine::GameObject* canvasObject = scene.CreateObject("StoryCanvas");
    // Over the bubble's 900, so the skip button stays reachable, and under the faders.
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 950;
    return UiScreen::Build(scene, &canvasObject->transform(), "cutscene");
}

// One hero unit per hero definition, standing in a row from `firstX` to the right.
std::vector<Character_BM*> AddHeroes(engine::Scene& scene, GameAssets& assets, float firstX, float spacing) {
    // Units come out in the order of the definitions, so a hero's index here matches its index in
    // PlayersDefsCollection. Without that collection the result is an empty row, and callers must
    // allow for it.
    std::vector<Character_BM*> heroes;
    engine::GameObject* root = scene.CreateObject("Players");
    const CharacterDefsCollection* definitions = assets.collections ? assets.collections->PlayersDefsCollection : nullptr;
    const std::size_t count = definitions ? definitions->Collection.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* object = UnitTemplates::Build(scene, UnitTemplates::Kind::Hero, &root->transform());
        auto* hero = object->GetComponent<Character_BM>();
        UnitTemplates::Wire(*hero, {});
        // With firstX -3.3 and spacing 2.2 the first four stand at -3.3, -1.1, 1.1 and 3.3,
        // centred on the view. A spacing of 0 puts them all on one spot, which suits a caller that
        // shows just one.
        object->transform().SetLocalPosition({firstX + spacing * static_cast<float>(i), -1.4f, 0});
        heroes.push_back(hero);
    }
    return heroes;
}

// The level's background layers without a camera to follow: the cut-scenes stand still.
std::vector<BackgroundLayer_BM*> AddBackgroundLayers(engine::Scene& scene, GameAssets& assets) {
    // One switched-off item serves as the template for every layer made below, so a change to it
    // reaches them all.
    engine::GameObject* templateObject = scene.CreateObject("CutSceneLayerItem");
    templateObject->SetActive(false);
    auto* item = templateObject->AddComponent<BackgroundLayerItem_BM>();
    item->SpriteRenderer = templateObject->AddComponent<engine::SpriteRenderer>();
    item->InGameTime = assets.inGameTime;
    // The item's own script is disabled as well as its object, so switching a copy's object on
    // does not by itself start the script.
    item->SetEnabled(false);
    engine::GameObject* root = scene.CreateObject("BackgroundLayers");
    std::vector<BackgroundLayer_BM*> layers;
    // Layers are made in the order of the settings and carry the name given there; the intro later
    // picks its clouds by that name.
    for (const BackgroundLayerSettings_BM& settings : assets.backgroundLayers) {
        auto* layer = scene.CreateObject(settings.Name, &root->transform())->AddComponent<BackgroundLayer_BM>();
        layer->LayerItemTemplate = templateObject;
        layer->SpriteSortingOrder = settings.SpriteSortingOrder;
        layer->ScrollSpeedCoef = settings.ScrollSpeedCoef;
        layer->AutomaticScrollSpeed = settings.AutomaticScrollSpeed;
        layer->InGameTime = assets.inGameTime;
        layers.push_back(layer);
    }
    return layers;
}

// The first or the last location of the story.
Location_BM* StoryLocation(GameAssets& assets, bool last) {
    // Gives null when the collections are missing, the first one is empty, or the chosen item is
    // not a location. Only the first locations collection is treated as the story.
    const Config_collections* c = assets.collections;
    if (!c || c->LocationsCollections.empty() || !c->LocationsCollections.front()) return nullptr;
    const auto& story = c->LocationsCollections.front()->Collection;
    if (story.empty()) return nullptr;
    return dynamic_cast<Location_BM*>(last ? story.back() : story.front());
}

// A unit of the cut-scenes: an enemy's body that only the story moves, one hit point.
Character_BM* AddIntroUnit(engine::Scene& scene, engine::Transform* parent, engine::Vec3 at) {
    // Starts from a full enemy and swaps its fighting parts for story ones. The old stats and AI
    // stay on the object but disabled, so they no longer drive it.
    engine::GameObject* object = UnitTemplates::Build(scene, UnitTemplates::Kind::Enemy, parent);
    auto* unit = object->GetComponent<Character_BM>();
    unit->OutOfScreenCheck = OUT_OF_SCREEN_CHECK::NONE;  // the story walks them off the view itself
    if (unit->CharacterStats) unit->CharacterStats->SetEnabled(false);
    if (unit->CharacterAI) unit->CharacterAI->SetEnabled(false);
    auto* stats = object->AddComponent<CharacterStats_INTRO>();
    // Read from the old stats before the next line replaces them. Swapping these two lines would
    // make the new stats copy their own field.
    stats->BuffsInfo = unit->CharacterStats ? unit->CharacterStats->BuffsInfo : nullptr;
    unit->CharacterStats = stats;
    unit->CharacterAI = object->AddComponent<Character_AI_INTRO>();
    // Wired after the swap, so that the unit is joined up with its story stats and AI, not with
    // the disabled ones.
    UnitTemplates::Wire(*unit, {});
    object->transform().SetLocalPosition(at);
    return unit;
}

// A fireball flies straight to the point it is thrown at and ends there: its arrival is the
// hit the story listens for, so it carries no striker of its own.
class IntroFireballFlight : public ProjectileMotionStraight {
public:
    // Sets the range of the flight to the distance to the target and leaves the rest to the base
    // class. A throw from (0, 0) to (3, 4) gets a range of 5.
    void Fire(CharacterControl* firedByCharacter, engine::Vec3 startPos, engine::Vec3 targetPos,
              GeneralCallback onActivate, GeneralCallback callback) override {
        const engine::Vec3 d = targetPos - startPos;
        // Depth is left out, as the scene is flat. The range has to be set before the base call,
        // which starts the flight.
        MaxDistance = std::sqrt(d.x * d.x + d.y * d.y);
        ProjectileMotionStraight::Fire(firedByCharacter, startPos, targetPos, std::move(onActivate), std::move(callback));
    }
};

// Makes a hidden projectile that waits in the scene until the story throws it. The arrival list is
// kept by pointer and not owned, so it must live at least as long as the fireball.
ProjectileController* AddFireball(engine::Scene& scene, const std::string& name, Vector3Vector3ResponseList* arrived) {
    engine::GameObject* object = scene.CreateObject(name);
    auto* fireball = object->AddComponent<ProjectileController>();
    fireball->SpriteRenderer = object->AddComponent<engine::SpriteRenderer>();
    // Borrows the picture of the spell orb's template and tints it orange below. If no such
    // template is registered, the fireball has no sprite but still flies and arrives.
    if (const auto* orb = engine::AssetRegistry::Instance().Find<ProjectileTemplate>("SpellOrb"))
        fireball->SpriteRenderer->sprite = &orb->Picture;
    fireball->SpriteRenderer->sortingOrder = 4000;
    fireball->SpriteRenderer->color = {1, 0.55f, 0.2f, 1};
    // Invisible until it is thrown; otherwise the three fireballs would be seen lying at the
    // scene's centre.
    fireball->SpriteRenderer->SetEnabled(false);
    auto* flight = object->AddComponent<IntroFireballFlight>();
    flight->BaseSpeed = 15;
    fireball->MotionScript = flight;
    auto* trail = object->AddComponent<engine::ParticleEffect>();
    trail->color = {1, 0.6f, 0.15f, 1};
    trail->duration = 0.3f;
    fireball->EffectMotion = trail;
    // This is what turns an arrival into a hit: the list's listeners are the story's own
    // reactions.
    fireball->OnProjectileFinish = arrived;
    return fireball;
}

// The waking clip of a sleeping plastic: it rocks, then stretches up to its full height.
const engine::AnimationClip* WakeupClip(const std::string& name, float rock) {
    // Clips are shared through the registry by name. A second request for a name returns the first
    // clip and ignores the new rock value, so a different swing needs a different name.
    auto& registry = engine::AssetRegistry::Instance();
    if (const auto* clip = registry.Find<engine::AnimationClip>(name)) return clip;
    auto* clip = registry.Create<engine::AnimationClip>(name);
    clip->SetLength(1.0f);
    engine::AnimationTrack rotation{"", engine::AnimatedProperty::Rotation, {}};
    // With a rock of 12 the thing turns to 12 degrees at 0.25 s, to -12 at 0.5 s and is back at 0
    // by 1 s. A negative rock swings the other way first.
    for (const engine::Keyframe key : {engine::Keyframe{0, 0, 0, 0}, engine::Keyframe{0.25f, rock, 0, 0},
                                       engine::Keyframe{0.5f, -rock, 0, 0}, engine::Keyframe{1.0f, 0, 0, 0}})
        rotation.curve.AddKey(key);
    clip->AddTrack(rotation);
    engine::AnimationTrack stretch{"", engine::AnimatedProperty::ScaleY, {}};
    // Height grows evenly over the same second, from 0.6 through 0.8 halfway to 1.0, so rocking
    // and stretching end together.
    stretch.curve = engine::AnimationCurve::Linear(0, 0.6f, 1.0f, 1.0f);
    clip->AddTrack(stretch);
    return clip;
}

// The three fireballs' arrivals, bound by the scene to the story's hit listeners.
class FireballArrivals : public engine::Component {
public:
    // Kept on a component of the intro object, not in local variables, because the fireballs hold
    // the addresses of these lists after the builder has returned.
    Vector3Vector3ResponseList first, second, third;
};

// Finds an item by its icon's name and returns the first match. A missing collection or name gives
// null, which leaves the renderer without a picture but does no other harm here.
const engine::Sprite* ItemIcon(const IndexedItemCollection* collection, const std::string& name) {
    if (!collection) return nullptr;
    for (IndexedItem* item : collection->Collection)
        if (item && item->IconName == name) return item->Icon;
    return nullptr;
}

}  // namespace cutscene

// Builds the whole intro and hands its pieces to Intro_BM, which runs the story. Objects that come
// on later start switched off or hidden. Several lists are filled in step and must keep equal
// length and order: enemies with their definitions, and sleeping plastics with their animators,
// living units, definitions and lightnings.
void BuildIntroStory(engine::Scene& scene, GameAssets& assets) {
    using namespace cutscene;
    engine::Camera* camera = AddCamera(scene, "IntroCamera");
    AddScenery(scene, "heather");
    // The black cover starts opaque, so nothing shows until the story fades it out. It lies above
    // the white one, which starts clear.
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
    intro->Config_events = assets.events;
    intro->Config_collections = assets.collections;
    intro->MusicAudioSource = scene.CreateObject("IntroMusic", &introObject->transform())->AddComponent<engine::AudioSource>();
    intro->SoundsAudioSource = scene.CreateObject("IntroSounds", &introObject->transform())->AddComponent<engine::AudioSource>();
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
    // The unit and the definition are set together or not at all, so the story never gets a hero
    // without its data.
    if (!heroes.empty() && definitions && !definitions->Collection.empty()) {
        intro->Character = heroes.front();
        intro->CharacterDef = definitions->Collection.front();
        // AddHeroes was called with a spacing of 0, so the heroes stand on one another at -10,
        // left of the scenery's edge at -8. Hiding all but the first leaves a single walker.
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
    // A layout without the story line leaves both the text and its fader null.
    if (intro->MainText) {
        auto* textFader = intro->MainText->gameObject().AddComponent<ObjectFader>();
        textFader->FadedTexts = {intro->MainText};
        intro->MainTextFader = textFader;
    }
    if (engine::GameObject* skip = story.Object("SkipButton")) {
        intro->SkipButton = skip;
        if (auto* button = skip->GetComponent<engine::Button>()) button->onClick.push_back([intro] { intro->IntroFinish(); });
    }
    if (auto* sound = story.Get<engine::Button>("SoundButton")) sound->onClick.push_back([intro] { intro->ToggleSounds(); });
    intro->MusicBlockedIcon = story.Get<engine::Image>("SoundBlocked");
    // Off at the start, so the crossed-out sign does not show before the sound has been toggled.
    if (intro->MusicBlockedIcon) intro->MusicBlockedIcon->SetEnabled(false);
    intro->LightningAudioClip =
        AudioClipFor(AudioSettings::ReadFile(BM_SOURCE_DIR "/assets/config/audio.json").Lightning);

    auto* shake = camera->gameObject().AddComponent<ObjectShake>();
    // The shake moves the camera itself, so the world appears to jump while nothing in it changes
    // place.
    shake->ShakedTransform = &camera->transform();
    shake->Amount = 1.2f;
    shake->Duration = 0.4f;
    intro->CameraShake = shake;

    // The clouds of the story's first location drift over the sky.
    for (BackgroundLayer_BM* layer : AddBackgroundLayers(scene, assets))
        if (layer->gameObject().name() == "Clouds") intro->BackgroundLayerClouds = layer;
    // False asks for the first location of the story; the outro passes true for the last.
    intro->IntroLocation = StoryLocation(assets, false);

    // The hero's parent is the "Players" object made by AddHeroes, so the whole row can be handled
    // as one.
    if (intro->Character) intro->PlayerRoot = &intro->Character->transform().parent()->gameObject();
    auto& registry = engine::AssetRegistry::Instance();

    // The band of enemies comes in from the right.
    engine::GameObject* enemies = scene.CreateObject("Enemies");
    // The band is switched through its root, so its four units appear together.
    enemies->SetActive(false);
    intro->EnemiesGO = enemies;
    const char* const enemyNames[] = {"BogBoggart", "ReedArcher", "HeathBrute", "MuckBadger"};
    for (int i = 0; i < 4; ++i) {
        // They wait at 9.5, 10.7, 11.9 and 13.1, all beyond the right edge of the scenery, which
        // is 16 wide and so ends at 8.
        intro->Enemies.push_back(AddIntroUnit(scene, &enemies->transform(), {9.5f + 1.2f * static_cast<float>(i), -1.4f, 0}));
        // Added even if the lookup finds nothing, so that a definition keeps the same index as its
        // unit.
        intro->EnemiesDef.push_back(registry.Find<CharacterDefinition_BM>(enemyNames[i]));
    }

    // Five plastic things lie on the moor ahead of the hero; each one the lightning strikes
    // wakes as the living plastic standing in its place.
    engine::GameObject* sleeping = scene.CreateObject("PlasticsAnimated");
    // The sleeping things and the living ones have separate roots, both off at first, so the story
    // can bring on either group without the other.
    sleeping->SetActive(false);
    intro->PlasticsAnimatedGO = sleeping;
    engine::GameObject* living = scene.CreateObject("Plastics");
    living->SetActive(false);
    intro->PlasticsGO = living;
    const IndexedItemCollection* resources = assets.collections ? assets.collections->ResourceValuablesCollection : nullptr;
    const engine::Sprite* bag = ItemIcon(resources, "resource_crinkled_bag");
    const engine::Sprite* cup = ItemIcon(resources, "resource_squashed_cup");
    const char* const plasticNames[] = {"BagBlob", "BagBlob", "CupSpitter", "BagBlob", "CupSpitter"};
    // Must agree with the names above: the places marked true, the third and the fifth, are those
    // of the cup creatures, and they lie there as cups.
    const bool isCup[] = {false, false, true, false, true};
    for (int i = 0; i < 5; ++i) {
        // Places run from -1.5 in steps of 1.3: -1.5, -0.2, 1.1, 2.4 and 3.7. The lightnings and
        // the plastic target below repeat these numbers, so a change here has to be made there
        // too.
        const float x = -1.5f + 1.3f * static_cast<float>(i);
        engine::GameObject* lying = scene.CreateObject("SleepingPlastic" + std::to_string(i + 1), &sleeping->transform());
        lying->transform().SetLocalPosition({x, -1.8f, 0});
        // Turned by turns to one side and the other, so that the row does not look stamped out.
        lying->transform().SetLocalRotation(i % 2 ? 80.0f : -75.0f);
        lying->transform().SetLocalScale({0.7f, 0.7f, 1});
        auto* picture = lying->AddComponent<engine::SpriteRenderer>();
        picture->sprite = isCup[i] ? cup : bag;
        picture->sortingOrder = 10 + i;
        auto* animator = lying->AddComponent<engine::Animator>();
        // Each animator gets the same four clips, so any of the wakings can be played on any of
        // the things. The clips are made on the first pass and reused for the remaining four.
        animator->AddClip(WakeupClip("Bag_01_wakeup", 12));
        animator->AddClip(WakeupClip("Bag_04_wakeup", -15));
        animator->AddClip(WakeupClip("Cup_03_wakeup", 9));
        animator->AddClip(WakeupClip("Cup_07_wakeup", -10));
        intro->PlasticsAnimators.push_back(animator);
        // The living unit shares its sleeper's x, so one can take the other's place; it stands at
        // -1.4, the height of the heroes and enemies.
        intro->PlasticsAlive.push_back(AddIntroUnit(scene, &living->transform(), {x, -1.4f, 0}));
        intro->PlasticsAliveDef.push_back(registry.Find<CharacterDefinition_BM>(plasticNames[i]));
    }
    engine::GameObject* plasticTarget = scene.CreateObject("AnimatedPlasticTarget");
    // -1.5 + 2.6 = 1.1 is the place of the third plastic, the middle of the row.
    plasticTarget->transform().SetLocalPosition({-1.5f + 2.6f, -1.4f, 0});
    intro->AnimatedPlasticTarget = plasticTarget->AddComponent<Target_BM>();
    // Off until the plastics are to be attacked. The third fireball's listener reads this state to
    // tell which hit has happened, so switching it on early would send the wrong one.
    plasticTarget->SetActive(false);

    // Five strikes, one over each sleeping plastic, and the flash over the whole view.
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* strike = scene.CreateObject("Lightning" + std::to_string(i + 1));
        // The same x as the plastic of that number, one unit above where it lies.
        strike->transform().SetLocalPosition({-1.5f + 1.3f * static_cast<float>(i), -0.8f, 0});
        auto* effect = strike->AddComponent<engine::ParticleEffect>();
        effect->color = {0.85f, 0.9f, 1, 1};
        effect->duration = 0.4f;
        intro->Lightnings.push_back(effect);
    }
    // Static because the renderer keeps its address after this function ends. Building the scene
    // again just writes the same values.
    static engine::Sprite flashPicture;
    flashPicture.size = {20, 12};
    flashPicture.path = "sprites/backgrounds/lightning_flash.svg";
    // A child of the camera, so the flash stays over the view while the camera shakes. At 20 by 12
    // it is also larger than the 16 by 9 sky.
    engine::GameObject* flashObject = scene.CreateObject("LightningFlash", &camera->transform());
    flashObject->transform().SetLocalPosition({0, 0, 10});
    auto* flash = flashObject->AddComponent<LightningFlash_BM>();
    flash->SpriteRenderer = flashObject->AddComponent<engine::SpriteRenderer>();
    flash->SpriteRenderer->sprite = &flashPicture;
    flash->SpriteRenderer->sortingOrder = 6000;
    flash->SpriteRenderer->SetEnabled(false);
    intro->LightningFlash = flash;

    // The fireballs' arrivals are the hits the story listens for: the third one ends the band
    // the first time and meets the woken plastics the second.
    auto* arrivals = introObject->AddComponent<FireballArrivals>();
    // An arrival carries two points and the story's hit methods take other arguments. The story is
    // told which enemy was hit by which method is called, and the points are dropped.
    arrivals->first.AddListener([intro](engine::Vec3, engine::Vec3) { intro->Enemy1Hit(nullptr, nullptr, 0); });
    arrivals->second.AddListener([intro](engine::Vec3, engine::Vec3) { intro->Enemy2Hit(nullptr, nullptr, 0); });
    arrivals->third.AddListener([intro](engine::Vec3, engine::Vec3) {
        // Fireball3 is thrown twice, so its meaning depends on the moment: while the plastic
        // target is active the arrival wakes the plastics' scene, and otherwise it strikes the
        // third enemy.
        if (intro->AnimatedPlasticTarget && intro->AnimatedPlasticTarget->Active())
            intro->AnimatedPlasticHit(nullptr, intro->AnimatedPlasticTarget, 1);
        else
            intro->Enemy3Hit(nullptr, nullptr, 0);
    });
    // Made after the listeners are bound, each with the address of its own list. Swapping two
    // lists would swap which enemy falls.
    intro->Fireball1 = AddFireball(scene, "Fireball1", &arrivals->first);
    intro->Fireball2 = AddFireball(scene, "Fireball2", &arrivals->second);
    intro->Fireball3 = AddFireball(scene, "Fireball3", &arrivals->third);

    // The enemies' bones.
    engine::GameObject* templates = scene.CreateObject("IntroTemplates");
    // Holds the template out of sight; the dropped bones go under a root of their own, which is
    // not switched off.
    templates->SetActive(false);
    auto* bones = registry.Create<DroppedObjectsPool>("IntroBonesPool");
    // The pool copies the common loot template, built here because this scene has no loot of its
    // own to borrow it from.
    bones->Template = BuildLootTemplate(scene, &templates->transform());
    bones->HowManyInit = 4;
    intro->DroppedTreasuresPool = bones;
    intro->DroppedTreasuresRoot = &scene.CreateObject("DroppedTreasures")->transform();
}

// Builds the closing scene for Outro_BM with the same helpers as the intro: fader, heroes, bubble
// and story line. Unlike the intro it adds no scenery strips and relies on the background layers
// and the last location. The crystal lists at the end are filled in step, one entry per crystal.
void BuildOutroScene(engine::Scene& scene, GameAssets& assets) {
    using namespace cutscene;
    engine::Camera* camera = AddCamera(scene, "OutroCamera");
    Fader* fader = AddFader(scene, "AllScreenFader", {0, 0, 0, 1}, true, 1000);
    engine::GameObject* outroObject = scene.CreateObject("Outro");
    auto* outro = outroObject->AddComponent<Outro_BM>();
    outro->Camera = camera;
    outro->AllScreenFader = fader;
    outro->InGameTime = assets.inGameTime;
    outro->MusicAudioSource = scene.CreateObject("OutroMusic", &outroObject->transform())->AddComponent<engine::AudioSource>();
    outro->SoundsAudioSource = scene.CreateObject("OutroSounds", &outroObject->transform())->AddComponent<engine::AudioSource>();
    // The equipment collections are passed on just as they are; without the config they keep the
    // values the outro began with.
    if (const Config_collections* c = assets.collections) {
        outro->WeaponsCollectionPlayers = c->WeaponsCollectionPlayers;
        outro->ArmorsCollectionPlayers = c->ArmorsCollectionPlayers;
        outro->HelmetsCollectionPlayers = c->HelmetsCollectionPlayers;
        outro->ShieldsCollectionPlayers = c->ShieldsCollectionPlayers;
        outro->ArrowsCollectionPlayers = c->ArrowsCollectionPlayers;
        outro->PlayerDefinitions = c->PlayersDefsCollection;
    }
    // Here the heroes are spread out and all stay visible, since the whole party takes part.
    outro->Players = AddHeroes(scene, assets, -3.3f, 2.2f);
    outro->DialogMain = &scene.CreateObject("DialogMain")->transform();
    outro->BackgroundLayers = AddBackgroundLayers(scene, assets);
    outro->OutroLocation = StoryLocation(assets, true);

    const Bubble bubble = AddBubble(scene);
    outro->DialogRoot = bubble.root;
    outro->DialogPart1 = bubble.parts[0];
    outro->DialogPart2 = bubble.parts[1];
    outro->DialogPart3 = bubble.parts[2];
    outro->DialogText = bubble.text;

    const UiScreen story = AddStoryCanvas(scene);
    outro->MainText = story.Get<engine::Text>("StoryText");
    // The same arrangement as in the intro: the fader exists only when the layout has the story
    // line.
    if (outro->MainText) {
        auto* textFader = outro->MainText->gameObject().AddComponent<ObjectFader>();
        textFader->FadedTexts = {outro->MainText};
        outro->MainTextFader = textFader;
    }
    if (engine::GameObject* skip = story.Object("SkipButton")) {
        outro->SkipButton = skip;
        if (auto* button = skip->GetComponent<engine::Button>()) button->onClick.push_back([outro] { outro->OutroFinish(); });
    }
    // The layout is shared with the intro, so the button is there and would do nothing if pressed.
    if (engine::GameObject* sound = story.Object("SoundButton")) sound->SetActive(false);  // the outro has none

    // Three crystals that rise over the heroes and fly to the stones at the back of the moor.
    const engine::Sprite* crystal = ItemIcon(assets.collections ? assets.collections->ResourceValuablesCollection : nullptr,
                                             "resource_heather_crystal");
    const engine::Color smoke{0.45f, 0.42f, 0.45f, 0.8f}, ray{1, 0.95f, 0.6f, 0.9f}, glow{0.7f, 0.5f, 1, 0.9f};
    // Each pass makes one stone and one flying crystal, and adds both to the outro's lists. The
    // same index therefore joins a crystal to its stone, smoke, ray and glow.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        engine::GameObject* stone = scene.CreateObject("CrystalTarget" + n);
        // The stones stand at -4, 0 and 4, level with each other.
        stone->transform().SetLocalPosition({-4.0f + 4.0f * static_cast<float>(i), 1.2f, 0});
        outro->crystalTargets.push_back(&stone->transform());
        auto* smokeEffect = stone->AddComponent<engine::ParticleEffect>();
        smokeEffect->color = smoke;
        outro->Smokes.push_back(smokeEffect);
        // The ray is an object apart from the smoke, so the two effects of one stone can be run
        // separately.
        engine::GameObject* rayObject = scene.CreateObject("Ray" + n, &stone->transform());
        auto* rayEffect = rayObject->AddComponent<engine::ParticleEffect>();
        rayEffect->color = ray;
        outro->Rays.push_back(rayEffect);

        engine::GameObject* flying = scene.CreateObject("Crystal" + n);
        auto* flight = flying->AddComponent<TransformMoveCurved>();
        flight->Duration = 1.2f;
        // Both axes follow the same straight line from 0 to 1, so neither runs ahead of the other
        // and the path does not bend.
        flight->TrajectoryCurveX = engine::AnimationCurve::Linear(0, 0, 1, 1);
        flight->TrajectoryCurveY = engine::AnimationCurve::Linear(0, 0, 1, 1);
        outro->CrystalsMoving.push_back(flight);
        auto* glowEffect = flying->AddComponent<engine::ParticleEffect>();
        glowEffect->color = glow;
        outro->CrystalsEffects.push_back(glowEffect);
        // The picture is a child of the moving object, so it travels along, while its 0.6 scale
        // leaves the glow on the parent at full size.
        engine::GameObject* picture = scene.CreateObject("CrystalPicture" + n, &flying->transform());
        picture->transform().SetLocalScale({0.6f, 0.6f, 1});
        auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = crystal;
        sprite->sortingOrder = 3000;
        // The list gets the picture and not its moving parent, so the crystal can be hidden while
        // its glow and movement go on.
        outro->CrystalsObjects.push_back(picture);
        auto* crystalFader = flying->AddComponent<ObjectFader>();
        // Only the sprite is faded; the glow is a particle effect and has to be ended by itself.
        crystalFader->FadedSprites = {sprite};
        outro->CrystalsFaders.push_back(crystalFader);
    }
}
