/*
 * Turns a back key press into the menu's quit dialog, comparing against the window count taken at
 * the end of the previous frame.
 */
#include "Scripts_BM/UI/MenuTapsDetector.h"

#include "Scripts/UI/MenuWindow.h"
#include "Scripts_BM/UI/MenuManager_BM.h"
#include "engine/ui/Input.h"

void MenuTapsDetector::Awake() {
    backKeyListener = engine::Input::AddBackKeyHandler([this] { BackKeyPressed(); });
}

void MenuTapsDetector::OnDestroy() {
    if (backKeyListener >= 0) engine::Input::RemoveBackKeyHandler(backKeyListener);
    backKeyListener = -1;
}

void MenuTapsDetector::Activate() {
    // Counted afresh, since the stored number may date from before the component was last
    // disabled.
    windowsAtLastFrame = MenuWindow::WindowsShown();
    SetEnabled(true);
}

void MenuTapsDetector::BackKeyPressed() {
    if (!IsActiveAndEnabled() || windowsAtLastFrame > 0) return;
    if (MenuManager) MenuManager->ShowQuitDialog();
}

void MenuTapsDetector::LateUpdate() { windowsAtLastFrame = MenuWindow::WindowsShown(); }
