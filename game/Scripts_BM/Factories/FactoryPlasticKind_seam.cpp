/*
 * Reports no accepted plastic kind, whatever the factory's flags say.
 */
#include "Scripts_BM/Factories/Factory_BM.h"

std::optional<RESOURCE_TYPE_BM> Factory_BM::FirstAcceptedPlasticKind() const { return std::nullopt; }
