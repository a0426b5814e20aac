#pragma once
// One content fuzz target: the input stands in for one file of `files` (see FuzzSupport.h)
// and the whole content is read with it; the body sets only when the input stands in for
// their own file (see LoadContent).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzContent.h"

namespace fuzzsupport {

inline int ContentTargetInit(const std::vector<std::string>& files) {
    Quiet();
    WriteSeedsIfAsked(files, ContentTexts());
    // The real content must load, or every input would stop at the first fault.
    ResetStatics();
    if (!LoadContent(ContentTexts())) std::abort();
    ResetStatics();
    return 0;
}

inline int ContentTargetRun(const std::vector<std::string>& files, const std::uint8_t* data, std::size_t size) {
    Selected selected;
    if (!Select(data, size, files.size(), selected)) return 0;
    Texts texts = ContentTexts();
    texts[files[selected.file]] = std::string(selected.text);
    LoadContent(texts, files[selected.file] == "units/bodysets.json");
    ResetStatics();
    return 0;
}

}  // namespace fuzzsupport
