// Fuzzes the game's content reading through one file of the world group.
#include "ContentTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzzsupport::ContentTargetInit(fuzzsupport::WorldFiles()); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzsupport::ContentTargetRun(fuzzsupport::WorldFiles(), data, size);
}
