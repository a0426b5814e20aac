// Fuzzes the game's content reading through one file of the units group.
#include "ContentTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzzsupport::ContentTargetInit(fuzzsupport::UnitFiles()); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzsupport::ContentTargetRun(fuzzsupport::UnitFiles(), data, size);
}
