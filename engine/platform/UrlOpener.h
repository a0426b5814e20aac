#pragma once
// Opens a web address in the platform's browser. Addresses come from settings, yet one must
// never run a program or open a local file: only http:// and https:// addresses are passed
// on; anything else is refused with a log line. Until the window installs its opener, the
// current one is a recording stand-in that opens nothing.

#include <string>
#include <vector>

namespace engine {

class RecordingUrlOpener;

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Opens the address when it is an http or https address; false when it is refused or the
    // platform could not open it.
    bool Open(const std::string& url);

    // Whether the address may be opened: http:// or https:// (any case), a host, and no
    // spaces or control characters.
    static bool IsWebAddress(const std::string& url);

    // The process-wide opener; SetCurrent(nullptr) restores the recording stand-in.
    static UrlOpener& Current();
    static void SetCurrent(UrlOpener* opener);
    // The stand-in: it remembers what it was asked to open.
    static RecordingUrlOpener& Recording();
    static void ResetForTests();

protected:
    // Hands an address that passed the check to the platform.
    virtual bool Launch(const std::string& url) = 0;
};

class RecordingUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;  // in order

protected:
    bool Launch(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

}  // namespace engine
