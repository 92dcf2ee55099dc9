// The bytes of a file and their hash: the host recognises a sound buffer by the hash of the
// WAV data it was filled from, and a changed file in the run folder by its size and hash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace host {

// Empty when the file cannot be read.
std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path);

// 64-bit FNV-1a.
std::uint64_t content_hash(const std::uint8_t* data, std::size_t bytes);

}  // namespace host
