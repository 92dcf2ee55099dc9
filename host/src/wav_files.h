// WAV files on the host's side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

// The sample data of a WAV file: where its first "data" chunk's bytes begin and how many
// there are (cut at the end of the file); false when the file is not a RIFF WAVE file or
// the walk over its chunks meets no "data" chunk.
bool wav_data(const std::vector<std::uint8_t>& file, std::size_t& offset, std::size_t& bytes);

}  // namespace host
