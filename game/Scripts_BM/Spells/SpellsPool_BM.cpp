/*
 * Hands out spell copies by scanning the list in creation order, and makes a new one only when no
 * idle copy has the wanted Index. Initialize comes first, since it sets the parent of the copies
 * and fills the list from InitPool. A copy handed out stays free until the caller makes it active,
 * so two requests before that can return the same one.
 */
#include "Scripts_BM/Spells/SpellsPool_BM.h"

#include "Scripts/Spells/SpellController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void SpellsPool_BM::Initialize(engine::Transform* root) {
    Pool.clear();
    Root = root;
    for (SpellController* spellTemplate : InitPool) CreateNewInstance(spellTemplate);
}

SpellController* SpellsPool_BM::CreateNewInstance(SpellController* spellTemplate) {
    if (!spellTemplate) {
        engine::Log::Error("Spell pool '" + name() + "' was asked for a copy of no template");
        return nullptr;
    }
    engine::GameObject* copy = engine::GameObject::Instantiate(spellTemplate->gameObject(), Root);
    copy->transform().SetPosition({50.0f, 50.0f, 0.0f});
    copy->transform().SetRotation(0.0f);
    auto* spell = copy->GetComponent<SpellController>();
    if (!spell) return nullptr;
    Pool.emplace_back(spell);
    spell->Initialize();
    return spell;
}

SpellController* SpellsPool_BM::GetSpellInstance(SpellController* spellTemplate) {
    if (!spellTemplate) return nullptr;
    for (const auto& entry : Pool)
        if (SpellController* spell = entry.Get(); spell && spell->Index == spellTemplate->Index && !spell->Active()) return spell;
    return CreateNewInstance(spellTemplate);
}

void SpellsPool_BM::ClearPool() {
    // The size is read again on each pass and entries are reached by position, so the walk stays
    // valid even if a Stop makes the pool grow.
    for (std::size_t i = 0; i < Pool.size(); ++i)
        if (SpellController* spell = Pool[i].Get()) spell->Stop();
}
