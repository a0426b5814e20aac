/*
 * Shows health as a filled bar that is visible only while the value lies strictly between zero and
 * full. Refresh works out the share, passes it to the filler and decides between Show and Hide.
 * The shown flag lets both of those return early, so it has to match the real state of the parts.
 */
#include "Scripts/UI/HealthBar.h"

#include "Scripts/Tools/Helpers.h"
#include "Scripts/UI/FilledImageFiller.h"
#include "Scripts/Variables/Globals.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
void Enable(engine::Component* c, bool on) {
    if (c) c->SetEnabled(on);
}
}  // namespace

void HealthBar::MoveFill(float share, bool immediately) {
    fillTarget = share;
    if (immediately) fill = share;
    if (ImageFiller) ImageFiller->Go(share, immediately);
}

void HealthBar::Initialize() {
    if (healthBarText) healthBarText->SetEnabled(ShowHPNumbers);
    if (HealthBarCanvas && !HealthBarCanvas->worldCamera) HealthBarCanvas->worldCamera = Globals::GameCamera;
    // Without a canvas this counts as shown, so that the Hide below really switches the other
    // parts off.
    shown = HealthBarCanvas ? HealthBarCanvas->enabled() : true;
    MoveFill(0, true);
    Hide();
}

void HealthBar::InitForGame(float _fullHP, float _actualHP) {
    shown = HealthBarCanvas ? HealthBarCanvas->enabled() : false;
    // The full value must be stored first, because Refresh divides by it.
    RefreshStats(_fullHP, _actualHP);
    Refresh(_actualHP, true);
    // Refresh may have shown a bar that starts partly empty; it stays hidden until a later
    // Refresh.
    Hide();
}

void HealthBar::RefreshStats(float _fullHP, float _actualHP) {
    fullHP = _fullHP;
    actualHP = _actualHP;
}

void HealthBar::Refresh(float _actualHP, bool immediately) {
    actualHP = _actualHP;
    // A full value of zero gives an empty bar instead of a division by zero.
    const float share = fullHP > 0.0f ? actualHP / fullHP : 0.0f;
    MoveFill(share, immediately);
    // Returning here leaves colour and text at their earlier values, though the fill has already
    // been sent on.
    if (actualHP <= 0.0f || actualHP >= fullHP) {
        Hide();
        return;
    }
    if (ChangeFgrColor && healthBarImage) {
        // The bounds belong to the higher band: of 100, 50 is green, 25 yellow and 24 red.
        if (share >= 0.5f)
            healthBarImage->color = engine::Color(0, 1, 0, 1);
        else if (share >= 0.25f)
            healthBarImage->color = engine::Color(1, 0.92156863f, 0.015686275f, 1);
        else
            healthBarImage->color = engine::Color(1, 0, 0, 1);
    }
    if (ShowHPNumbers && healthBarText)
        healthBarText->text = Helpers::NumberToString(actualHP, 0) + " / " + Helpers::NumberToString(fullHP, 0);
    if (!shown) Show();
}

void HealthBar::Show() {
    // A bar at full health stays hidden even when Show is called directly.
    if (shown || !(fullHP > actualHP)) return;
    shown = true;
    Enable(HealthBarCanvas, true);
    if (ImageFiller) Enable(ImageFiller->filledImage, true);
    Enable(healthBarBgr, true);
    Enable(healthBarImage, true);
    if (ShowHPNumbers) Enable(healthBarText, true);
}

void HealthBar::Hide() {
    if (!shown) return;
    Enable(HealthBarCanvas, false);
    if (ImageFiller) Enable(ImageFiller->filledImage, false);
    Enable(healthBarBgr, false);
    Enable(healthBarImage, false);
    Enable(healthBarText, false);
    shown = false;
}

void HealthBar::OnCloned(const engine::CloneMap& map) {
    // Each reference is remapped so that the clone drives its own parts.
    HealthBarCanvas = map.Remap(HealthBarCanvas);
    ImageFiller = map.Remap(ImageFiller);
    healthBarBgr = map.Remap(healthBarBgr);
    healthBarImage = map.Remap(healthBarImage);
    healthBarText = map.Remap(healthBarText);
}
