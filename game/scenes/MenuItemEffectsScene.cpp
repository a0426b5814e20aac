/*
 * Builds two flying pictures as hidden templates and a pool asset over each, then hands the pools
 * to the pool manager and to the menu pages that use them. The pools come first, because the pages
 * are given them afterwards from the manager's fields. The pages, the tab and the factories
 * manager are looked up in the scene, so they have to exist before this runs; what isn't found is
 * left unconnected.
 */
#include "scenes/MenuItemEffectsScene.h"

#include "Scripts_BM/Effects/ItemUpgradeEffect_BM.h"
#include "Scripts_BM/Factories/FactoriesManager_BM.h"
#include "Scripts_BM/Factories/MoveToFactory_BM.h"
#include "Scripts_BM/Managers/PoolManager_BM.h"
#include "Scripts_BM/SharedAssets/MoveUIAcrossScreenPool_BM.h"
#include "Scripts_BM/SharedAssets/ProduceItemEffectPool_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_1_BM.h"
#include "Scripts_BM/UI/HeroWindow/PlayerInfoPart_2_BM.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/InScene.h"

namespace {

// A canvas over the menu's screens and windows with one centred picture.
engine::GameObject* BuildFlyingPicture(engine::Scene& scene, engine::Transform* parent, const char* name,
                                       engine::Canvas*& canvas, engine::Image*& image) {
    engine::GameObject* root = scene.CreateObject(name, parent);
    canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 170;  // over the menu's screens and windows
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {0, 0};
    engine::GameObject* picture = scene.CreateObject(std::string(name) + "Image", &root->transform());
    auto* pictureRect = picture->AddComponent<engine::RectTransform>();
    // Both anchors meet at the centre, so sizeDelta is the picture's real size, 50 by 50, and does
    // not stretch with the parent.
    pictureRect->anchorMin = pictureRect->anchorMax = {0.5f, 0.5f};
    pictureRect->sizeDelta = {50, 50};
    image = picture->AddComponent<engine::Image>();
    // A picture in flight must not take the taps meant for the buttons under it.
    image->raycastTarget = false;
    canvas->SetEnabled(false);
    return root;
}

}  // namespace

// Without a pool manager nothing is built, and the pages are left as they were.
void AddMenuItemEffects(engine::Scene& scene, PoolManager_BM* pools) {
    if (!pools) return;
    auto& registry = engine::AssetRegistry::Instance();
    engine::GameObject* templates = scene.CreateObject("EffectTemplates");
    // Inactive, so the templates under it stay out of play and serve as sources for the pools'
    // copies.
    templates->SetActive(false);

    {
        engine::Canvas* canvas = nullptr;
        engine::Image* image = nullptr;
        engine::GameObject* object = BuildFlyingPicture(scene, &templates->transform(), "ProduceItemEffect", canvas, image);
        auto* effect = object->AddComponent<ProduceItemEffect_BM>();
        effect->Canvas = canvas;
        effect->ItemImage = image;
        effect->StartingAlpha = 1;
        // The keys are pairs of time and value. Both height curves begin and end at 0, so they add
        // nothing at either end of the flight; halfway the second reaches 1.2 against the first's
        // 1.
        effect->TrajectoryCurveY1 = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
        effect->TrajectoryCurveY2 = engine::AnimationCurve({{0, 0}, {0.5f, 1.2f}, {1, 0}});
        // Holds 1 up to time 0.8, then drops to 0.3, so the picture is still faintly there at the
        // end.
        effect->FadeCurve = engine::AnimationCurve({{0, 1}, {0.8f, 1}, {1, 0.3f}});
        auto* pool = registry.Create<ProduceItemEffectPool_BM>("ProduceItemEffectPool");
        pool->Template = object;
        pool->HowManyInit = 2;
        pool->OverTheScreens = true;
        pools->ProduceItemEffectPool = pool;
        pools->ProduceItemEffectsRoot = &scene.CreateObject("ProduceItemEffects")->transform();
    }
    {
        engine::Canvas* canvas = nullptr;
        engine::Image* image = nullptr;
        engine::GameObject* object = BuildFlyingPicture(scene, &templates->transform(), "MoveUIAcrossScreen", canvas, image);
        auto* move = object->AddComponent<MoveUIAcrossScreen_BM>();
        move->Canvas = canvas;
        move->ItemImage = image;
        move->TrajectoryCurveY = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
        move->FadeCurve = engine::AnimationCurve({{0, 1}, {0.8f, 1}, {1, 0.4f}});
        auto* pool = registry.Create<MoveUIAcrossScreenPool_BM>("MoveUIAcrossScreenPool");
        pool->Template = object;
        pool->HowManyInit = 2;
        pool->OverTheScreens = true;
        pools->MoveUIAcrossScreenPool = pool;
        pools->MoveUIAcrossScreenRoot = &scene.CreateObject("MoveUIAcrossScreenEffects")->transform();
    }
    // The pop of an upgraded item sits on the equipment page's picture of the item.
    if (engine::GameObject* pageObject = scene.Find("PageEquipment"))
        if (auto* page = pageObject->GetComponent<PlayerInfoPart_2_BM>(); page && page->EquipmentImage1) {
            auto* pop = page->EquipmentImage1->gameObject().AddComponent<ItemUpgradeEffect_BM>();
            pop->Duration = 0.6f;
            pop->ScaleCurve = engine::AnimationCurve({{0, 1}, {0.3f, 1.3f}, {1, 1}});
            // A constant 0 keeps the item from turning, so the pop is scale alone: from 1 up to
            // 1.3 at time 0.3 and back to 1.
            pop->RotationCurve = engine::AnimationCurve::Constant(0);
            page->ItemUpgradeEffect = pop;
            // Its Produce rows fly their item to the factories' tab.
            page->ProduceItemEffectPool = pools->ProduceItemEffectPool;
            // Null when the scene has no Tab2, which leaves the page without a target.
            page->ProduceTarget = scene.Find("Tab2");
        }
    // The hero page's drunk potion crosses the screen to the avatar.
    if (engine::GameObject* pageObject = scene.Find("PageHero"))
        if (auto* page = pageObject->GetComponent<PlayerInfoPart_1_BM>()) page->MoveUIAcrossScreenPool = pools->MoveUIAcrossScreenPool;
    // The factory screen's icons stay on its own layer, which stays their parent.
    if (auto* factories = FirstInScene<FactoriesManager_BM>(scene); factories && factories->MoveToFactoryPool) {
        // Pool and root are both taken from the factories screen, so the manager and that screen
        // work on one and the same pool.
        pools->MoveToFactoryPool = factories->MoveToFactoryPool;
        pools->MoveToFactoryRoot = factories->MoveToFactoryPool->Root;
    }
}
