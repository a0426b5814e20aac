#include "scenes/SlidingWindow.h"

#include "Scripts/UI/MenuMove.h"
#include "Scripts/UI/MenuWindow.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace SlidingWindow {

engine::Transform* Dress(engine::Scene& scene, engine::GameObject& root, MenuWindow& window) {
    engine::Transform* rootT = &root.transform();
    window.Fader = scene.CreateObject("Dim", rootT)->AddComponent<engine::Image>();
    window.Fader->color = engine::Color(0, 0, 0, 0.6f);
    window.Fader->SetEnabled(false);  // on only while the window is up
    engine::GameObject* panel = scene.CreateObject("Panel", rootT);
    engine::Transform* panelT = &panel->transform();
    window.rt = panel->AddComponent<engine::RectTransform>();
    window.WindowBgr = panel->AddComponent<engine::Image>();
    window.TitleText = scene.CreateObject("Title", panelT)->AddComponent<engine::Text>();
    window.TitleBgr = scene.CreateObject("TitleBgr", panelT)->AddComponent<engine::Image>();
    window.ShowEffect = MenuWindow::ShowEffectType::move;
    window.PositionHidden = {0, -1200};
    window.PositionShown = {0, 0};
    window.MenuMove = root.AddComponent<MenuMove>();
    window.MenuMove->rt = window.rt;
    window.MenuMove->PosCurveX = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    window.MenuMove->PosCurveY = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    return panelT;
}

}  // namespace SlidingWindow
