// WAV files for tests: RIFF bytes built chunk by chunk (sizes may lie), whole PCM files, and
// a short sound under every name the module loads.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "os/os.h"
#include "resources/sounds.h"

using Bytes = std::vector<std::uint8_t>;

inline void put_u16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
inline void put_u32(Bytes& out, std::uint32_t value) {
    put_u16(out, value & 0xFFFF);
    put_u16(out, value >> 16);
}
inline void put_tag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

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

// A well-formed PCM file: "fmt " then "data" with `samples`.
inline Bytes pcm_wave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& samples) {
    Bytes chunks;
    put_chunk(chunks, "fmt ", format_body(channels, rate, bits));
    put_chunk(chunks, "data", samples);
    return riff(chunks);
}

// Writes 0.1 s of a soft triangle (8-bit mono, 11025 Hz) under every name the module loads,
// in ".\Sound\" of the working folder. False when a file could not be written.
inline bool write_sound_files() {
    Bytes samples(1102);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint8_t>(128 + (i % 32 < 16 ? i % 16 : 16 - i % 16) * 2);
    const Bytes wave = pcm_wave(1, 11025, 8, samples);
    std::error_code ignored;
    std::filesystem::create_directory("Sound", ignored);
    for (const char* file : SOUND_FILES) {
        std::FILE* out = os::open_file(file, "wb");
        if (out == nullptr) return false;
        bool written = std::fwrite(wave.data(), 1, wave.size(), out) == wave.size();
        if (std::fclose(out) != 0 || !written) return false;
    }
    return true;
}
