/*
 * Holds back flushes during a frame and implements the in-memory store. Flush asks DeferToFrameEnd
 * first: inside a frame the request is noted and EndFrame makes one commit, outside it the commit
 * is made at once; either way the observer runs if CommitFlushes returns true. For example,
 * BeginFrame, SetInt, Flush, Flush, EndFrame raises the flush count by 2 but notifies once.
 */
#include "engine/platform/Preferences.h"

#include <charconv>
#include <utility>

namespace engine {

bool Preferences::ReadsAsInt(std::string_view text, int& number) {
    const char* end = text.data() + text.size();
    // Stops at the first character that doesn't fit: "42x" fails because at is short of end,
    // though number is already 42 by then, so callers must check the result first.
    auto [at, error] = std::from_chars(text.data(), end, number);
    return !text.empty() && error == std::errc() && at == end;
}

void Preferences::SetFlushObserver(std::function<void()> observer) { flushObserver_ = std::move(observer); }

void Preferences::NotifyFlushed() {
    if (flushObserver_) flushObserver_();
}

bool Preferences::DeferToFrameEnd() {
    if (!inFrame_) return false;
    flushAsked_ = true;
    return true;
}

void Preferences::EndFrame() {
    // Both flags are cleared before the observer runs, so a Flush it makes commits at once.
    inFrame_ = false;
    if (!flushAsked_) return;
    flushAsked_ = false;
    if (CommitFlushes()) NotifyFlushed();
}

int MemoryPreferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    int number = 0;
    const std::string* text = std::get_if<std::string>(&it->second);
    return text && ReadsAsInt(*text, number) ? number : defaultValue;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void MemoryPreferences::SetInt(std::string_view key, int value) {
    changed_ = true;
    if (auto it = values_.find(key); it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    changed_ = true;
    if (auto it = values_.find(key); it != values_.end())
        it->second = std::string(value);
    else
        values_.emplace(std::string(key), std::string(value));
}

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPreferences::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // Counts as a change even when the key was absent.
    changed_ = true;
}

void MemoryPreferences::DeleteAll() {
    values_.clear();
    changed_ = true;
}

void MemoryPreferences::Flush() {
    ++flushCount_;
    // Inside a frame CommitFlushes isn't reached, so changed_ survives until EndFrame.
    if (!DeferToFrameEnd() && CommitFlushes()) NotifyFlushed();
}

bool MemoryPreferences::CommitFlushes() {
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

}  // namespace engine
