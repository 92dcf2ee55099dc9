// WAV file fixtures: RIFF bytes built chunk by chunk, sizes that may lie, written into a
// temporary folder of the test's own.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline void put_u16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
inline void put_u32(Bytes& out, std::uint32_t value) {
    put_u16(out, value & 0xFFFF);
    put_u16(out, value >> 16);
}
inline void put_tag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The "fmt " body of PCM, cut to `length` bytes (16 is the whole record).
inline Bytes format_body(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, std::size_t length = 16) {
    Bytes body;
    std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    put_u16(body, 1);
    put_u16(body, channels);
    put_u32(body, rate);
    put_u32(body, rate * block);
    put_u16(body, block);
    put_u16(body, bits);
    body.resize(length, 0);
    return body;
}

inline Bytes sample_body(std::size_t bytes) {
    Bytes body(bytes);
    for (std::size_t i = 0; i < bytes; ++i) body[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return body;
}

// One chunk: header, body and the pad byte after an odd body. `claimed` replaces the size field.
inline void put_chunk(Bytes& out, const char* tag, const Bytes& body, std::int64_t claimed = -1, bool pad = true) {
    put_tag(out, tag);
    put_u32(out, claimed >= 0 ? static_cast<std::uint32_t>(claimed) : static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (pad && body.size() % 2 == 1) out.push_back(0xEE);
}

// RIFF header around `chunks`; `claimed` replaces the total size field.
inline Bytes riff(const Bytes& chunks, std::int64_t claimed = -1, const char* form = "WAVE", const char* tag = "RIFF") {
    Bytes out;
    put_tag(out, tag);
    put_u32(out, claimed >= 0 ? static_cast<std::uint32_t>(claimed) : static_cast<std::uint32_t>(chunks.size() + 4));
    put_tag(out, form);
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

class TemporaryFolder {
   public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sound_test_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string write(const std::string& name, const Bytes& bytes) const {
        std::filesystem::path file = path_ / name;
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

   private:
    std::filesystem::path path_;
};
