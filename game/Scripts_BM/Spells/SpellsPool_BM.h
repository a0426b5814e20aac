#pragma once
// The one shared pool of live spell copies. A cast asks for a free copy of a template (the
// first inactive copy with the template's Index, else a new one) and starts it; copies are
// never destroyed, only stopped and reused, and survive between levels.

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class SpellController;
namespace engine {
class Transform;
}

class SpellsPool_BM : public engine::Asset {
public:
    std::vector<SpellController*> InitPool;  // one copy of each is made at Initialize
    // Every copy, in order of creation; a copy whose object was destroyed reads as none.
    std::vector<engine::ObjectRef<SpellController>> Pool;
    engine::Transform* Root = nullptr;       // parent of the copies

    SpellsPool_BM() {
        InitPool.reserve(5);
        Pool.reserve(5);
    }

    // Forgets the copies (nothing is destroyed), keeps `root` and makes one copy of each
    // template of InitPool.
    void Initialize(engine::Transform* root);
    // A stopped copy of the template at (50, 50, 0) under Root, appended to Pool. None when
    // the template is missing.
    SpellController* CreateNewInstance(SpellController* spellTemplate);
    // The first inactive copy with the template's Index, else a new copy.
    SpellController* GetSpellInstance(SpellController* spellTemplate);
    // Stops every copy that still exists (on the return to the menu).
    void ClearPool();
};
