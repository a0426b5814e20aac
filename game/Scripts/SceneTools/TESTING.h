#pragma once
// A developer scene's placeholder component; its one method does nothing.

#include "engine/core/Component.h"

class TESTING : public engine::Component {
public:
    void GOTEST() {}
};
