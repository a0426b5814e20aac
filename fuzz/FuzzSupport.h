#pragma once
// What every fuzz target shares: the game's own content texts read from assets/, a quiet
// logger, a fresh set of statics per input, and inputs that pick one file of a list.
//
// A content input is one selector byte followed by a file's text: the byte (modulo the
// number of files) says which of the target's files the text stands in for; every other
// file keeps its real text. Started with BM_FUZZ_WRITE_SEEDS=<folder>, a target writes one
// such input per file of its list into that folder and exits (scripts/fuzz.sh makes the
// seed corpus that way, so the seeds always follow the list).

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzsupport {

using Texts = std::map<std::string, std::string, std::less<>>;

// The text of assets/<relative>, or empty when it cannot be read.
std::string ReadAsset(const std::string& relative);

// Drops every log line (the readers log each fault they meet; the fuzzer needs none of it).
void Quiet();

// Puts every static registry back to a fresh process's state.
void ResetStatics();

// One input split into the file it replaces (an index into `count` files) and the text.
struct Selected {
    std::size_t file = 0;
    std::string_view text;
};
// False for an empty input.
bool Select(const std::uint8_t* data, std::size_t size, std::size_t count, Selected& out);

// With BM_FUZZ_WRITE_SEEDS set: writes, for each `files[i]`, the input that selects it with
// its real text (`texts` by the same name), then exits the process.
void WriteSeedsIfAsked(const std::vector<std::string>& files, const Texts& texts);

}  // namespace fuzzsupport
