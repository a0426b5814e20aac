/*
 * Builds the process's single registry on the first call to Instance.
 */
#include "engine/core/Asset.h"

namespace engine {

AssetRegistry& AssetRegistry::Instance() {
    static AssetRegistry registry;
    return registry;
}

}  // namespace engine
