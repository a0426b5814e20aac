#include "engine/platform/Preferences.h"

#include <utility>

namespace engine {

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
    inFrame_ = false;
    if (!flushAsked_) return;
    flushAsked_ = false;
    CommitFlushes();
    NotifyFlushed();
}

int MemoryPreferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void MemoryPreferences::SetInt(std::string_view key, int value) {
    if (auto it = values_.find(key); it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    if (auto it = values_.find(key); it != values_.end())
        it->second = std::string(value);
    else
        values_.emplace(std::string(key), std::string(value));
}

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPreferences::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemoryPreferences::DeleteAll() { values_.clear(); }

void MemoryPreferences::Flush() {
    ++flushCount_;
    if (!DeferToFrameEnd()) NotifyFlushed();
}

}  // namespace engine
