/*
 * Builds the victory, quest and defeat titles on one canvas that starts disabled. All three come
 * from a single screen, where a name prefix such as "Victory" selects the elements of each title.
 * For each element found, an effect component is added, given its rectangle, its picture or text
 * and its start values, and then stored in the title's entry. A title without a root element
 * yields a null entry, and missing pieces are skipped, so code using the result has to allow for
 * both.
 */
#include "scenes/LevelTitlesScene.h"

#include <string>

#include "Scripts_BM/UI/LevelVictoryEffects.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiScreen.h"

namespace {

// A piece a title may leave out: the quest and defeat titles carry fewer than the victory's.
engine::GameObject* OptionalPiece(const UiScreen& screen, const std::string& name) {
    // Searching the map directly makes an absent name an ordinary null result, which the callers
    // skip.
    const auto found = screen.objects().find(name);
    return found == screen.objects().end() ? nullptr : found->second;
}

// One title from its screen elements: the banner drops in first, the text a moment later,
// the pieces around them after, and four fireworks go off around it.
LevelFinishEffectEntry* BuildTitle(engine::Scene& scene, const UiScreen& screen, const std::string& name,
                                   engine::Color sparks) {
    // The prefix is joined with the part name, so "Victory" looks for "VictoryTitle". Returning
    // here, before anything is created, also keeps a missing title from leaving fireworks in the
    // scene.
    engine::GameObject* root = screen.Object(name + "Title");
    if (!root) return nullptr;
    auto* entry = root->AddComponent<LevelFinishEffectEntry>();
    entry->Root = root->GetComponent<engine::RectTransform>();
    // Returns null when the part is missing, and that null is then stored in the entry.
    auto slide = [&](const std::string& part, float delay) -> LevelFinishItemEffect* {
        engine::GameObject* object = screen.Object(name + part);
        if (!object) return nullptr;
        auto* piece = object->AddComponent<LevelFinishItemEffectBanner>();
        piece->rt = object->GetComponent<engine::RectTransform>();
        piece->ItemImage = object->GetComponent<engine::Image>();
        piece->DelayShowing = delay;
        return piece;
    };
    entry->TitleBannerImage = slide("Banner", 0.1f);
    if (engine::GameObject* text = screen.Object(name + "Text")) {
        auto* piece = text->AddComponent<LevelFinishItemEffectText>();
        piece->rt = text->GetComponent<engine::RectTransform>();
        piece->ItemText = text->GetComponent<engine::Text>();
        // The delays set the order: banner 0.1, text 0.3, swords 0.35, wings 0.45. The shield and
        // the stars get no delay here and keep the one their component starts with.
        piece->DelayShowing = 0.3f;
        entry->TitleTextImage = piece;
    }
    // The crossed swords drop in behind the shield, the shield grows into place, the wings
    // open to both sides and flap, and the stars show last.
    const float swordTilt[] = {28.0f, -28.0f};
    // The index picks both the tilt and the side: Sword1 is tilted 28 and starts at x = -260,
    // Sword2 is tilted -28 and starts at x = 260. If one is missing, the other is still built.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* object = OptionalPiece(screen, name + "Sword" + std::to_string(i + 1));
        if (!object) continue;
        object->transform().SetLocalRotation(swordTilt[i]);
        auto* sword = object->AddComponent<LevelFinishItemEffectSword>();
        sword->rt = object->GetComponent<engine::RectTransform>();
        sword->ItemImage = object->GetComponent<engine::Image>();
        sword->StartPos = {i == 0 ? -260.0f : 260.0f, 260};
        sword->DelayShowing = 0.35f;
        entry->Swords.push_back(sword);
    }
    if (engine::GameObject* object = OptionalPiece(screen, name + "Shield")) {
        auto* shield = object->AddComponent<LevelFinishItemEffectShield>();
        shield->rt = object->GetComponent<engine::RectTransform>();
        shield->ItemImage = object->GetComponent<engine::Image>();
        shield->StartScale = {1.8f, 1.8f, 1};
        entry->TitleShield.push_back(shield);
    }
    for (const bool left : {true, false}) {
        engine::GameObject* object = OptionalPiece(screen, name + (left ? "WingLeft" : "WingRight"));
        if (!object) continue;
        if (!left) object->transform().SetLocalScale({-1, 1, 1});  // the one picture, mirrored
        auto* wing = object->AddComponent<LevelFinishItemEffectWings>();
        wing->rt = object->GetComponent<engine::RectTransform>();
        wing->ItemImage = object->GetComponent<engine::Image>();
        wing->StartPosOffset = {left ? 40.0f : -40.0f, -5};
        // The x sign follows the mirrored scale set above, so the right wing starts at -0.3 and is
        // already mirrored at its smallest size.
        wing->StartScale = {left ? 0.3f : -0.3f, 0.3f, 1};
        wing->DelayShowing = 0.45f;
        // One flap: the left wing's curve goes from 0 to 8 at time 0.5 and the key added next
        // brings it back to 0 at time 1. The right wing uses -8, so the two move as mirror images.
        wing->RotationCurve = engine::AnimationCurve::Linear(0, 0, 0.5f, left ? 8.0f : -8.0f);
        wing->RotationCurve.AddKey({1, 0, 0, 0});
        (left ? entry->TitleWingsLeft : entry->TitleWingsRight).push_back(wing);
    }
    // Stars are appended in number order and gaps close up: with only Star1 and Star3 present,
    // Star3 sits at index 1.
    for (int i = 1; i <= 3; ++i) {
        engine::GameObject* object = OptionalPiece(screen, name + "Star" + std::to_string(i));
        if (!object) continue;
        auto* star = object->AddComponent<LevelFinishItemEffectStars>();
        star->rt = object->GetComponent<engine::RectTransform>();
        star->ItemImage = object->GetComponent<engine::Image>();
        entry->TitleStars.push_back(star);
    }
    const engine::Vec3 spots[] = {{-2.5f, 2.6f, 0}, {2.4f, 2.9f, 0}, {-1.2f, 3.3f, 0}, {1.3f, 2.3f, 0}};
    for (int i = 0; i < 4; ++i) {
        // Created without a parent, so the fireworks are not under the titles' canvas. The loop
        // count has to match the number of spots.
        engine::GameObject* object = scene.CreateObject(name + "Firework" + std::to_string(i + 1));
        object->transform().SetLocalPosition(spots[i]);
        auto* firework = object->AddComponent<engine::ParticleEffect>();
        firework->color = sparks;
        firework->duration = 0.6f;
        entry->Particles.push_back(firework);
    }
    return entry;
}

}  // namespace

// The camera object has to be in the scene before this runs. Otherwise no entry gets a
// ParticlesAnchor.
LevelVictoryEffects* BuildLevelTitles(engine::Scene& scene) {
    engine::GameObject* object = scene.CreateObject("LevelVictoryEffects");
    auto* effects = object->AddComponent<LevelVictoryEffects>();
    effects->Canvas = object->AddComponent<engine::Canvas>();
    // Well above the in-game menu, whose highest canvas has order 200.
    effects->Canvas->sortingOrder = 800;
    effects->Canvas->SetEnabled(false);  // until a level is decided
    const UiScreen screen = UiScreen::Build(scene, &object->transform(), "level_titles");
    effects->RootRT = screen.Get<engine::RectTransform>("TitlesRoot");
    // The prefixes have to match the element names in the level_titles screen. The colour is used
    // only for that title's fireworks.
    effects->VictoryEffect = BuildTitle(scene, screen, "Victory", {1, 0.85f, 0.3f, 1});
    effects->QuestEffect = BuildTitle(scene, screen, "Quest", {0.5f, 0.9f, 1, 1});
    effects->FailEffect = BuildTitle(scene, screen, "Fail", {0.6f, 0.6f, 0.65f, 1});
    // The fireworks go off around the view, wherever the camera has followed the party to.
    if (engine::GameObject* camera = scene.Find("GameCamera"))
        for (LevelFinishEffectEntry* entry : {effects->VictoryEffect, effects->QuestEffect, effects->FailEffect})
            if (entry) entry->ParticlesAnchor = &camera->transform();
    return effects;
}
