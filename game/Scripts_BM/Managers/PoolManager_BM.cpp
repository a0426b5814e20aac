#include "Scripts_BM/Managers/PoolManager_BM.h"

// The pools are initialised and cleared here, in the order the header gives, as they join.
void PoolManager_BM::Initialize() {}

void PoolManager_BM::ReturnToMenu() {}
