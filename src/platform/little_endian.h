// Little-endian fields of the files and shared records the module reads and writes (WAV
// chunks, FSUIPC request records), byte by byte so the host's own byte order never matters.
#pragma once

#include <bit>
#include <cstdint>

inline std::uint16_t read_le16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

inline std::uint32_t read_le32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

inline void write_le32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::uint64_t read_le64(const std::uint8_t* at) {
    return static_cast<std::uint64_t>(read_le32(at)) | (static_cast<std::uint64_t>(read_le32(at + 4)) << 32);
}

inline void write_le64(std::uint8_t* at, std::uint64_t value) {
    write_le32(at, static_cast<std::uint32_t>(value));
    write_le32(at + 4, static_cast<std::uint32_t>(value >> 32));
}

// IEEE doubles, as the FSUIPC records carry them.
inline double read_le_double(const std::uint8_t* at) { return std::bit_cast<double>(read_le64(at)); }
inline void write_le_double(std::uint8_t* at, double value) { write_le64(at, std::bit_cast<std::uint64_t>(value)); }
