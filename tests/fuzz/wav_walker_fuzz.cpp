// The host's walk over a WAV file's chunks on arbitrary bytes, as they are or behind a RIFF
// WAVE header so that the walk starts at once. A file it accepts has its data inside the
// file, right after a "data" chunk header; a walk that begins on a "data" chunk stops there.
// The bytes are an exact heap copy, so AddressSanitizer sees any read past the end.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "wav_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<std::uint8_t> file;
    if ((data[0] & 1) != 0) {
        const char kHeader[] = "RIFF\0\0\0\0WAVE";
        file.assign(kHeader, kHeader + 12);
    }
    file.insert(file.end(), data + 1, data + size);

    std::size_t offset = 0, bytes = 0;
    if (host::wav_data(file, offset, bytes)) {
        if (file.size() < 20 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
            std::memcmp(file.data() + 8, "WAVE", 4) != 0)
            std::abort();
        if (offset < 20 || offset > file.size() || bytes > file.size() - offset) std::abort();
        if (std::memcmp(file.data() + offset - 8, "data", 4) != 0) std::abort();
    } else if (file.size() >= 20 && std::memcmp(file.data(), "RIFF", 4) == 0 &&
               std::memcmp(file.data() + 8, "WAVE", 4) == 0 && std::memcmp(file.data() + 12, "data", 4) == 0) {
        std::abort();
    }
    return 0;
}
