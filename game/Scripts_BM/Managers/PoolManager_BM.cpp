#include "Scripts_BM/Managers/PoolManager_BM.h"

#include "Scripts_BM/Spells/SpellsPool_BM.h"

// The pools are initialised and cleared here, in the order the header gives, as they join.
void PoolManager_BM::Initialize() {
    if (SpellssPool) SpellssPool->Initialize(SpellsRoot);
}

void PoolManager_BM::ReturnToMenu() {
    if (SpellssPool) SpellssPool->ClearPool();
}
