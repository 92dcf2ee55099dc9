// WAV files on the host's side: the sound folder's files known by their sample data, and the
// 16-bit stereo file the cockpit-audio mix is written to.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace host {

constexpr std::uint32_t kMixRate = 22050;

// The WAV files directly in `dir`, keyed by the hash of their sample data, so that a sound
// buffer filled from one can be named. Of two files with the same data the first by name wins.
std::map<std::uint64_t, std::string> sound_files_by_data(const std::string& dir);

// Writes the header last, when the length of the mix is known.
struct WavWriter {
    std::FILE* file = nullptr;
    std::uint64_t samples = 0;

    bool open(const std::string& path);
    void append(const std::vector<std::int16_t>& interleaved);
    void finish();
};

}  // namespace host
