#pragma once
// Raised with a set of dialog lines, the player's and the other speaker's transforms and a
// callback for when the dialog ends. Retired: nothing raises it and no scene wires it.

#include <string>
#include <vector>

#include "Scripts/SharedAssets/Events/EventChannel.h"
#include "Scripts/Variables/GeneralCallback.h"

namespace engine { class Transform; }

using DialogResponseList_BM =
    ResponseList<const std::vector<std::string>&, engine::Transform*, engine::Transform*, const GeneralCallback&>;

class xDialogEvent_BM
    : public EventChannel<const std::vector<std::string>&, engine::Transform*, engine::Transform*, const GeneralCallback&> {
public:
    const std::vector<DialogResponseList_BM*>& Listeners() const { return listeners(); }
};
