#pragma once
// The options window's language button: each tap moves to the next of the tables' ten
// languages (after the last comes the first), stores the choice at once and tells every
// shown text to look itself up again (`LocalizationManager::LocalizationChanged`). The
// button's caption is the language's own name, a localised text like the others.

#include "engine/core/Component.h"

class LanguageSelector : public engine::Component {
public:
    // The language after the one in use; a stored language outside 1..10 counts as 1.
    static int NextLanguage(int language);
    void ChangeLanguage();
};
