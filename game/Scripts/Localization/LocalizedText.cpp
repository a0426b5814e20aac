/*
 * Writes the text of a key into the engine::Text beside it, once at start and again at each
 * language change, until destroyed.
 */
#include "Scripts/Localization/LocalizedText.h"

#include "Scripts/Localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

void LocalizedText::Start() {
    // An empty key leaves the element's own text alone and subscribes to nothing, so a key set
    // later needs a direct call to Refresh.
    if (LocalizationKey.empty()) return;
    Refresh();
    LocalizationManager::LocalizationChanged.Add(this, [this] { Refresh(); });
}

void LocalizedText::OnDestroy() { LocalizationManager::LocalizationChanged.Remove(this); }

void LocalizedText::Refresh() {
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Warning("'" + gameObject().name() + "' localises \"" + LocalizationKey + "\" but has no text element");
        return;
    }
    // A key missing from the default table blanks the element.
    text->text = LocalizationManager::Localize(LocalizationKey);
}
