/*
 * Subscribes under its own address and unsubscribes on destruction, so the captured pointer is not
 * called afterwards; the callback is read at each raise and may be set late.
 */
#include "Scripts/Localization/LocalizationChangedListener.h"

#include "Scripts/Localization/LocalizationManager.h"

void LocalizationChangedListener::Start() {
    LocalizationManager::LocalizationChanged.Add(this, [this] {
        if (OnLocalizationChanged) OnLocalizationChanged();
    });
}

void LocalizationChangedListener::OnDestroy() { LocalizationManager::LocalizationChanged.Remove(this); }
