// Loading WAVE data from files, "WAVE" resources and memory images, and releasing waves.
#include <QByteArray>
#include <QResource>
#include <QString>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "platform/riff_reader.h"
#include "wavemix/convert_internal.h"
#include "wavemix/load_internal.h"
#include "wavemix/play_queues.h"
#include "wavemix/session_internal.h"

using namespace wavemix;

namespace {

// The error number reported for a memory image that cannot be opened (no address for a
// non-empty size).
constexpr int kMemoryFileCannotOpen = 259;

constexpr uint64_t kFormatChunkBytes = 16;

// A source is read whole before it is converted, so its data chunk has a bound of its own: what
// the cap on the converted wave implies for the largest shrink of the sources a game ships,
// 16-bit stereo at 44100 Hz into 8-bit mono at 11025 Hz, a sixteenth (1 GiB of source, about 100
// minutes). A larger data chunk is refused with the memory message, before anything is read, as
// the allocation it needs. A file is never refused for its size alone: any regular file opens
// (a FIFO or a device in its place does not), and its chunks decide.
constexpr uint64_t kMaxSourceSampleBytes = 16 * wavemix::kMaxSampleBytes;

bool isResourceNumber(const void* source) {
    return (reinterpret_cast<uintptr_t>(source) >> 16) == 0;
}

void setName(TLoadedWave& wave, const std::string& name) {
    std::strncpy(wave.Name, name.c_str(), sizeof wave.Name - 1);
    wave.Name[sizeof wave.Name - 1] = '\0';
}

// A "WAVE" resource compiled into the program, held while the load reads it.
struct LockedResource {
    QByteArray uncompressed;  // set only for a compressed resource
    const uint8_t* bytes = nullptr;
    uint64_t sizeBytes = 0;
};

LockedResource openResource(const void* source, const char* module, std::string& nameOut) {
    const std::string root = module != nullptr ? module : ":/WAVE";
    if (isResourceNumber(source)) {
        nameOut = "res#" + std::to_string(reinterpret_cast<uintptr_t>(source));
    } else {
        nameOut = static_cast<const char*>(source);
    }
    const QResource resource(QString::fromStdString(root + "/" + nameOut));
    if (!resource.isValid()) {
        const std::string shown = isResourceNumber(source)
                                      ? std::to_string(reinterpret_cast<uintptr_t>(source))
                                      : nameOut;
        throw EWaveMixError(WaveMixMessage::OpenResourceFailed, shown);
    }
    LockedResource locked;
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        locked.uncompressed = resource.uncompressedData();
        locked.bytes = reinterpret_cast<const uint8_t*>(locked.uncompressed.constData());
        locked.sizeBytes = static_cast<uint64_t>(locked.uncompressed.size());
    } else {
        locked.bytes = resource.data();
        locked.sizeBytes = static_cast<uint64_t>(resource.size());
    }
    if (locked.bytes == nullptr) throw EWaveMixError(WaveMixMessage::LockResourceFailed);
    return locked;
}

// Reads the data chunk of a WAVE image into the session's output format.
SampleBuffer readWaveData(platform::RandomAccessBytes& source, const PCMWAVEFORMAT& target,
                          PCMWAVEFORMAT& formatOut) {
    platform::RiffReader reader(source);
    const WaveData data = FindWaveData(reader);
    formatOut = data.format;
    // Both bounds are checked before the source is read.
    if (data.chunk.sizeBytes > kMaxSourceSampleBytes)
        throw EWaveMixError(WaveMixMessage::OutOfMemory);
    RequireConvertedSizeWithinCap(formatOut, target, data.chunk.sizeBytes);
    SampleBuffer samples = allocateSamples(data.chunk.sizeBytes);
    if (reader.read(data.chunk.dataOffset, samples.bytes.get(), samples.sizeBytes) !=
        samples.sizeBytes) {
        throw EWaveMixError(WaveMixMessage::ReadDataFailed);
    }
    return DropPartialFrame(ConvertToSessionFormat(formatOut, target, std::move(samples)),
                            target.nBlockAlign);
}

}  // namespace

WaveData wavemix::FindWaveData(platform::RiffReader& reader) {
    using platform::fourCc;
    using platform::RiffStatus;
    const platform::RiffSearch form = reader.findForm(fourCc("WAVE"));
    if (form.status != RiffStatus::Found) throw EWaveMixError(WaveMixMessage::NotWave);
    const uint64_t formEnd = form.chunk.endOffset();
    const platform::RiffSearch fmt =
        reader.findChunk(form.chunk.dataOffset, formEnd, fourCc("fmt "));
    if (fmt.status != RiffStatus::Found) throw EWaveMixError(WaveMixMessage::Corrupted);

    // The format must come from the format chunk itself, never from the bytes after it.
    uint8_t header[kFormatChunkBytes];
    if (fmt.chunk.sizeBytes < kFormatChunkBytes ||
        reader.read(fmt.chunk.dataOffset, header, sizeof header) != sizeof header) {
        throw EWaveMixError(WaveMixMessage::ReadFormatFailed);
    }
    WaveData found;
    found.format.wFormatTag = platform::readLe16(header);
    found.format.nChannels = platform::readLe16(header + 2);
    found.format.nSamplesPerSec = platform::readLe32(header + 4);
    found.format.nAvgBytesPerSec = platform::readLe32(header + 8);
    found.format.nBlockAlign = platform::readLe16(header + 12);
    found.format.wBitsPerSample = platform::readLe16(header + 14);
    if (found.format.wFormatTag != 1) throw EWaveMixError(WaveMixMessage::NotPcm);

    const platform::RiffSearch data =
        reader.findChunk(fmt.chunk.nextOffset(), formEnd, fourCc("data"));
    if (data.status != RiffStatus::Found) throw EWaveMixError(WaveMixMessage::NoDataChunk);
    if (data.chunk.sizeBytes == 0) throw EWaveMixError(WaveMixMessage::EmptyData);
    // A declared size beyond the end of the source is a short read: refused before allocating.
    if (data.chunk.sizeBytes > reader.bytesRemainingFrom(data.chunk.dataOffset)) {
        throw EWaveMixError(WaveMixMessage::ReadDataFailed);
    }
    found.chunk = data.chunk;
    return found;
}

TLoadedWave* WaveMixLoadWave(hMixSession handle, const void* source, const char* module,
                             uint32_t flags) {
    TSessionRec* session = ValidateSession(handle);
    if (platform::waveOutOpen(nullptr, session->iDeviceId, &session->wfOut, nullptr,
                              platform::WAVE_FORMAT_QUERY) != platform::kWaveOutOk) {
        throw EWaveMixError(WaveMixMessage::CantPlayFormat);
    }
    std::unique_ptr<TLoadedWave> wave(new (std::nothrow) TLoadedWave{});
    if (!wave) throw EWaveMixError(WaveMixMessage::OutOfMemory);

    std::string name;
    std::optional<LockedResource> resource;
    std::unique_ptr<platform::RandomAccessBytes> bytes;
    if (flags & MIX_LOAD_RESOURCE) {
        // A locked resource is always readable in memory, so opening it as a memory file cannot
        // fail here.
        resource = openResource(source, module, name);
        bytes = std::make_unique<platform::MemoryBytes>(resource->bytes, resource->sizeBytes);
    } else if (flags & MIX_LOAD_MEMORY) {
        const auto* descriptor = static_cast<const TMemoryWaveImage*>(source);
        if (descriptor == nullptr || (descriptor->pImage == nullptr && descriptor->cbImage != 0)) {
            throw EWaveMixError(WaveMixMessage::OpenMemoryFileFailed,
                                std::to_string(kMemoryFileCannotOpen),
                                WaveMixMessage::OpenMemoryFileFailedTail);
        }
        const TMemoryWaveImage image = *descriptor;
        bytes = std::make_unique<platform::MemoryBytes>(image.pImage, image.cbImage);
    } else {
        const char* path = static_cast<const char*>(source);
        name = path != nullptr ? path : "";
        auto file = std::make_unique<platform::FileBytes>();
        if (path == nullptr || !file->open(path))
            throw EWaveMixError(WaveMixMessage::OpenWaveFileFailed, name);
        bytes = std::move(file);
    }

    SampleBuffer samples = readWaveData(*bytes, session->wfOut, wave->Format);
    wave->Data = samples.bytes.release();
    wave->DataLength = samples.sizeBytes;
    setName(*wave, name);
    return wave.release();
}

void WaveMixReleaseWave(hMixSession handle, TLoadedWave* wave) {
    ValidateSession(handle);
    if (wave == nullptr) throw EWaveMixError(WaveMixMessage::InvalidWavePointer);
    // Held plays of this wave are dropped with the queued ones, so that no play is left that
    // refers to freed data. No notice is posted for them and nothing is remixed.
    playQueues().removeWhere([wave](const TPlayEntry& e) { return e.pWave == wave; });
    // The loader made both; their owners free them.
    const std::unique_ptr<TLoadedWave> record(wave);
    const std::unique_ptr<uint8_t[]> data(wave->Data);
}
