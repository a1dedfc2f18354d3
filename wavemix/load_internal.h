// The walk of a WAVE image to its data, shared by the loader and its fuzz target: the RIFF form,
// the format chunk and the data chunk, checked in the loader's order with its messages. Raises
// EWaveMixError.
#pragma once

#include <cstdint>

#include "platform/riff_reader.h"
#include "wavemix/wavemix.h"

namespace wavemix {

struct WaveData {
    PCMWAVEFORMAT format{};     // the first 16 bytes of the format chunk, as stored
    platform::RiffChunk chunk;  // the data chunk: non-empty and inside the source
};

// Raises "This is not a WAVE file", "WAVE file is corrupted", "Failed to read format chunk",
// "The file is not a PCM file", "WAVE file has no data chunk", "The data chunk has no data" or
// "Failed to read data chunk" (a data chunk that claims more than the source holds).
WaveData FindWaveData(platform::RiffReader& reader);

}  // namespace wavemix
