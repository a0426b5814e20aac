/*
 * Lines pass a threshold test and go to one process-wide sink, stderr unless replaced. A
 * LogCapture swaps in a sink that stores lines and pushes the old one on a stack, so nested
 * captures must end in reverse order of creation.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
}

struct LogState {
    Log::Sink sink = WriteToStderr;
    LogLevel threshold = LogLevel::Info;
};

LogState& State() {
    // Built on first use, so logging also works during static initialisation.
    static LogState state;
    return state;
}

// The capture keeps the sink it replaced, so captures nest.
std::vector<Log::Sink>& SavedSinks() {
    static std::vector<Log::Sink> saved;
    return saved;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    if (level < state.threshold || !state.sink) return;
    state.sink(level, message);
}

void Log::SetThreshold(LogLevel level) { State().threshold = level; }
LogLevel Log::Threshold() { return State().threshold; }

void Log::SetSink(Sink sink) {
    State().sink = sink ? std::move(sink) : Sink(WriteToStderr);
}

LogCapture::LogCapture() : previousThreshold_(Log::Threshold()) {
    SavedSinks().push_back(State().sink);
    Log::SetThreshold(LogLevel::Debug);
    State().sink = [this](LogLevel level, std::string_view text) {
        // The text is copied because the view may not outlive the call.
        lines_.push_back({level, std::string(text)});
    };
}

LogCapture::~LogCapture() {
    // Also discards a sink set with SetSink during the capture.
    State().sink = SavedSinks().back();
    SavedSinks().pop_back();
    Log::SetThreshold(previousThreshold_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
