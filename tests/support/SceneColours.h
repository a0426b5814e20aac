#pragma once
// Pictures of the loaded scenes drawn offscreen, for whole-game tests that check a screen is
// not blank: the number of distinct colours in the picture. The backend opens on first use;
// the test resets it before its game goes (Reset). A picture is kept in BM_SCREENSHOT_DIR when
// that variable is set.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/window/SdlBackend.h"

namespace testsupport {

class SceneColours {
public:
    std::size_t Shoot(const engine::SceneManager& scenes, const std::string& name);
    void Reset() { backend_.reset(); }

private:
    std::unique_ptr<engine::SdlBackend> backend_;
};

}  // namespace testsupport
