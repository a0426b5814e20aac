#include "Scripts_BM/Characters/Definition/Character_BM.h"

#include "Scripts_BM/Characters/Target_BM.h"
#include "engine/core/Transform.h"

engine::Vec3 Character_BM::TargetPosition() const {
    if (Target) return Target->transform().position();
    return transform().position();
}
