#include "Scripts_BM/UI/MenuTapsDetector.h"

#include "Scripts/UI/MenuWindow.h"
#include "Scripts_BM/UI/MenuManager_BM.h"
#include "engine/ui/Input.h"

void MenuTapsDetector::Update() {
    if (!engine::Input::GetBackKeyDown() || windowsAtLastFrame > 0) return;
    if (MenuManager) MenuManager->ShowQuitDialog();
}

void MenuTapsDetector::LateUpdate() { windowsAtLastFrame = MenuWindow::WindowsShown(); }
