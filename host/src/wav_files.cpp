/*
 * Finds the sample data inside WAV files, indexes a folder's sounds by a hash of that data, and
 * writes a 16-bit stereo WAV file. A WavWriter is used in the order open, append, finish; finish
 * puts the real header over the blank one.
 */
#include "wav_files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "file_contents.h"
#include "host/simulator.h"

namespace fs = std::filesystem;

namespace host {

namespace {

// Assembles the bytes by hand, so the result does not depend on the machine's byte order or on
// alignment.
std::uint32_t little32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

bool wav_data(const std::vector<std::uint8_t>& file, std::size_t& offset, std::size_t& bytes) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return false;
    std::size_t at = 12;
    // Each chunk needs its 8-byte header of name and size within the file.
    while (at + 8 <= file.size()) {
        std::size_t size = little32(file.data() + at + 4);
        if (std::memcmp(file.data() + at, "data", 4) == 0) {
            offset = at + 8;
            // The stated size may exceed what the file holds, so it is cut to the bytes present.
            bytes = std::min(size, file.size() - offset);
            return true;
        }
        // Chunks are padded to even length: a size of 5 advances by 14.
        at += 8 + size + (size & 1);
    }
    return false;
}

std::map<std::uint64_t, std::string> sound_files_by_data(const std::string& dir) {
    std::map<std::uint64_t, std::string> names;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    // Directory order is unspecified, and emplace keeps the first entry for a key, so sorting
    // makes the choice among duplicates repeatable.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::vector<std::uint8_t> bytes = read_bytes(file);
        std::size_t offset = 0, size = 0;
        if (wav_data(bytes, offset, size)) names.emplace(content_hash(bytes.data() + offset, size), file.filename().string());
    }
    return names;
}

bool WavWriter::open(const std::string& path) {
    file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    // Reserves the header's 44 bytes so that samples land at their final position.
    std::uint8_t header[44] = {};
    std::fwrite(header, 1, sizeof header, file);
    return true;
}

void WavWriter::append(const std::vector<std::int16_t>& interleaved) {
    if (file == nullptr || interleaved.empty()) return;
    bytes.resize(2 * interleaved.size());
    for (std::size_t i = 0; i < interleaved.size(); ++i) {
        auto u = static_cast<std::uint16_t>(interleaved[i]);
        bytes[2 * i] = static_cast<std::uint8_t>(u & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(u >> 8);
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Counts single 16-bit values, not stereo pairs.
    samples += interleaved.size();
}

void WavWriter::finish() {
    if (file == nullptr) return;
    // The cap leaves room for adding 36 below without overflowing 32 bits.
    std::uint32_t data_bytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(samples * 2, 0xFFFFFFD0u));
    std::uint8_t h[44];
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, 36 + data_bytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    h[20] = 1, h[21] = 0, h[22] = 2, h[23] = 0;  // PCM, stereo
    put32(h + 24, kMixRate);
    // Bytes per second: two channels of two bytes make 4 per frame.
    put32(h + 28, kMixRate * 4);
    h[32] = 4, h[33] = 0, h[34] = 16, h[35] = 0;
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, data_bytes);
    std::fseek(file, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, file);
    std::fclose(file);
    file = nullptr;
}

}  // namespace host
