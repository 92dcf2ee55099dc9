/*
 * Reads a file whole and hashes bytes; an unreadable file and an empty one both give an empty
 * vector.
 */
#include "file_contents.h"

#include <fstream>
#include <iterator>

namespace host {

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint64_t content_hash(const std::uint8_t* data, std::size_t bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    // The product wraps modulo 2^64, which is well defined for unsigned values.
    for (std::size_t i = 0; i < bytes; ++i) hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

}  // namespace host
