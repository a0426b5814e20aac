/*
 * Resolves the process's backend at each call, falling back to a headless one built on first use.
 */
#include "engine/render/Backend.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
HeadlessBackend& Headless() {
    static HeadlessBackend headless;
    return headless;
}
// Constant-initialised, so already null if another file's static constructor calls Current.
Backend* g_backend = nullptr;
}  // namespace

Backend& Backend::Current() { return g_backend ? *g_backend : Headless(); }

void Backend::SetCurrent(Backend* backend) { g_backend = backend; }

bool HeadlessBackend::SaveScreenshot(const SceneManager&, const std::string& path) {
    Log::Error("No picture is drawn headless; " + path + " was not written");
    return false;
}

}  // namespace engine
