// WAV files on the host's side: the sound folder's files known by their sample data, the
// walk to a file's sample data, and the 16-bit stereo file the cockpit-audio mix is written to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace host {

// The sample data of a WAV file: where its first "data" chunk's bytes begin and how many
// there are (cut at the end of the file); false when the file is not a RIFF WAVE file or
// the walk over its chunks meets no "data" chunk.
bool wav_data(const std::vector<std::uint8_t>& file, std::size_t& offset, std::size_t& bytes);

// The WAV files directly in `dir`, keyed by the hash of their sample data, so that a sound
// buffer filled from one can be named. Of two files with the same data the first by name wins.
std::map<std::uint64_t, std::string> sound_files_by_data(const std::string& dir);

// Writes the header last, when the length of the mix is known.
struct WavWriter {
    std::FILE* file = nullptr;
    std::uint64_t samples = 0;
    std::vector<std::uint8_t> bytes;  // the samples in the file's byte order, its room kept

    bool open(const std::string& path);
    void append(const std::vector<std::int16_t>& interleaved);
    void finish();
};

}  // namespace host
