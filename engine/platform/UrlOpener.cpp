/*
 * Screens addresses before a platform opener sees them: Open calls Launch only after IsWebAddress
 * passes. One process-wide slot holds the current opener as a plain pointer, so an installed
 * opener must be replaced there before it is destroyed.
 */
#include "engine/platform/UrlOpener.h"

#include <cctype>

#include "engine/core/Log.h"

namespace engine {

namespace {

UrlOpener*& CurrentSlot() {
    static UrlOpener* current = nullptr;
    return current;
}

// Only s is folded, so prefix must already be lower case.
bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool UrlOpener::IsWebAddress(const std::string& url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;  // no host
    // With a signed char, UTF-8 bytes above 0x7F would be negative and fail the <= 0x20 test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open \"" + url + "\": only http:// and https:// addresses are opened.");
        return false;
    }
    return Launch(url);
}

RecordingUrlOpener& UrlOpener::Recording() {
    static RecordingUrlOpener recording;
    return recording;
}

UrlOpener& UrlOpener::Current() {
    UrlOpener* current = CurrentSlot();
    return current ? *current : Recording();
}

void UrlOpener::SetCurrent(UrlOpener* opener) { CurrentSlot() = opener; }

void UrlOpener::ResetForTests() {
    CurrentSlot() = nullptr;
    Recording().opened.clear();
}

}  // namespace engine
