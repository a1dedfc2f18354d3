// The silent drivers: "null" plays nothing at the format's pace, "capture:PATH" does the same and
// appends every byte played to a WAVE file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/posix_io.h"
#include "platform/wave_out_internal.h"
#include "platform/wave_out_stream.h"

namespace platform {
namespace {

// 12 bytes of RIFF header, 24 of "fmt " chunk and 8 of "data" chunk header; the samples start
// right after.
constexpr std::uint32_t kWaveHeaderBytes = 44;

// A sink with no buffer of its own: the stream's clock is the only pace.
class SilentSink : public StreamSink {
  public:
    bool takesBytes() const override { return false; }
    std::uint64_t aheadBytes() const override { return 0; }
    std::uint64_t minimumChunkBytes() const override { return 0; }
    std::chrono::milliseconds refreshInterval() const override {
        return std::chrono::milliseconds(50);
    }
    // Accepts everything at once and drops it, so a caller never sees a partial write.
    Status write(const std::uint8_t*, std::size_t bytes, std::size_t* accepted) override {
        *accepted = bytes;
        return Status::kOk;
    }
    Delay delay() override { return {}; }
    PauseResult pause(std::uint64_t*) override { return PauseResult::kKeptBuffer; }
    PauseResult resume(std::uint64_t*) override { return PauseResult::kKeptBuffer; }
    Status discard() override { return Status::kOk; }
};

void putLe16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// Low half first: 44100 (0xAC44) is stored as 44 AC 00 00.
void putLe32(std::uint8_t* at, std::uint32_t value) {
    putLe16(at, value & 0xFFFF);
    putLe16(at + 2, value >> 16);
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t bytes) {
    return posix_io::writeAll(fd, data, bytes) == 0;
}

bool writeAllAt(int fd, const std::uint8_t* data, std::size_t bytes, off_t offset) {
    return posix_io::writeAllAt(fd, data, bytes, static_cast<std::uint64_t>(offset)) == 0;
}

// The capture file across the devices one driver opens: later opens with the same format append,
// so that releasing and taking the device again keeps one continuous recording.
struct CaptureFile {
    std::string path;
    // Empty until an open has written a header; from then on it decides between appending and
    // starting over.
    std::optional<PCMWAVEFORMAT> format;
    // Sample bytes recorded so far, without header or filler: both the place where the next open
    // appends and the size finish writes.
    std::uint32_t dataBytes = 0;
    // True while a CaptureSink lives, so that two devices never write the file at once.
    bool inUse = false;
};

// The format tag and the derived fields need no comparison: open has passed both formats through
// isPlayableFormat, which fixes them.
bool sameFormat(const PCMWAVEFORMAT& a, const PCMWAVEFORMAT& b) {
    return a.nChannels == b.nChannels && a.nSamplesPerSec == b.nSamplesPerSec &&
           a.wBitsPerSample == b.wBitsPerSample;
}

class CaptureSink final : public SilentSink {
  public:
    CaptureSink(std::shared_ptr<CaptureFile> file, UniqueFd fd)
        : file_(std::move(file)), fd_(std::move(fd)) {
        file_->inUse = true;
    }
    ~CaptureSink() override { file_->inUse = false; }

    bool wantsPlayedBytes() const override { return true; }

    // Counts the bytes only after the whole write has succeeded.
    Status played(const std::uint8_t* data, std::size_t bytes) override {
        if (!writeAll(fd_.get(), data, bytes)) return Status::kFailed;
        file_->dataBytes += static_cast<std::uint32_t>(bytes);
        return Status::kOk;
    }

    // Writes the sizes into the header, with the filler byte an odd-sized data chunk needs.
    void finish() override {
        // With 5 data bytes the filler goes to offset 49, the RIFF size becomes 36 + 5 + 1 = 42
        // (the 50-byte file less its first 8) and the data size stays 5. The filler is not added
        // to dataBytes, so a later append overwrites it.
        const std::uint32_t data = file_->dataBytes;
        const std::uint8_t filler = 0;
        if (data % 2) writeAllAt(fd_.get(), &filler, 1, kWaveHeaderBytes + data);
        std::uint8_t size[4];
        putLe32(size, 36 + data + data % 2);
        writeAllAt(fd_.get(), size, 4, 4);
        putLe32(size, data);
        writeAllAt(fd_.get(), size, 4, 40);
    }

  private:
    std::shared_ptr<CaptureFile> file_;
    UniqueFd fd_;
};

class SilentDriver final : public WaveOutDriver {
  public:
    SilentDriver(std::string productName, std::shared_ptr<CaptureFile> capture)
        : productName_(std::move(productName)), capture_(std::move(capture)) {}

    std::uint32_t deviceCount() override { return 1; }

    WaveOutResult capabilities(int deviceId, WAVEOUTCAPS* caps) override {
        if (deviceId != 0 && deviceId != WAVE_MAPPER) return kWaveOutBadDeviceId;
        setProductName(caps, productName_);
        caps->wChannels = 2;
        caps->dwSupport = 0;
        return kWaveOutOk;
    }

    WaveOutResult query(int deviceId, const PCMWAVEFORMAT& format) override {
        if (deviceId != 0 && deviceId != WAVE_MAPPER) return kWaveOutBadDeviceId;
        return isPlayableFormat(format) ? kWaveOutOk : kWaveOutBadFormat;
    }

    WaveOutResult open(int deviceId, const PCMWAVEFORMAT& format, QObject* noticeTarget,
                       std::unique_ptr<WaveOutDevice>* device) override {
        const WaveOutResult usable = query(deviceId, format);
        if (usable != kWaveOutOk) return usable;
        std::unique_ptr<StreamSink> sink;
        if (capture_) {
            // Checked before the file is touched: opening it with another format would truncate
            // the recording in progress.
            if (capture_->inUse) return kWaveOutAllocated;
            UniqueFd fd = openCaptureFile(format);
            if (!fd.valid()) return kWaveOutNoDriver;
            // The sink's constructor takes the inUse claim and its destructor gives it back, so
            // the claim lasts as long as the sink.
            sink = std::make_unique<CaptureSink>(capture_, std::move(fd));
        } else {
            sink = std::make_unique<SilentSink>();
        }
        return StreamDevice::open(format, std::move(sink), noticeTarget, device);
    }

  private:
    // Continues the recording if this driver has already started one in the same format, otherwise
    // begins a new file. The descriptor returned stands where the next sample byte belongs; an
    // invalid one means failure.
    UniqueFd openCaptureFile(const PCMWAVEFORMAT& format) {
        if (capture_->format && sameFormat(*capture_->format, format)) {
            // Without O_CREAT a file removed in the meantime fails to open, and the code below
            // starts a new one with its header.
            UniqueFd fd(::open(capture_->path.c_str(), O_WRONLY | O_CLOEXEC));
            if (fd.valid() &&
                ::lseek(fd.get(), kWaveHeaderBytes + capture_->dataBytes, SEEK_SET) >= 0) {
                return fd;
            }
        }
        // Also taken at a driver's first open, so a file left at this path by an earlier run is
        // replaced.
        UniqueFd fd(::open(capture_->path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (!fd.valid()) return fd;
        std::uint8_t header[kWaveHeaderBytes] = {};
        std::memcpy(header, "RIFF", 4);
        // The sizes of a file without samples, 44 - 8 = 36 here and 0 for the data; finish puts
        // the real ones in their place.
        putLe32(header + 4, 36);
        std::memcpy(header + 8, "WAVEfmt ", 8);
        putLe32(header + 16, 16);
        putLe16(header + 20, WAVE_FORMAT_PCM);
        putLe16(header + 22, format.nChannels);
        putLe32(header + 24, format.nSamplesPerSec);
        putLe32(header + 28, format.nAvgBytesPerSec);
        putLe16(header + 32, format.nBlockAlign);
        putLe16(header + 34, format.wBitsPerSample);
        std::memcpy(header + 36, "data", 4);
        putLe32(header + 40, 0);
        if (!writeAll(fd.get(), header, sizeof header)) return UniqueFd();
        capture_->format = format;
        capture_->dataBytes = 0;
        return fd;
    }

    std::string productName_;
    std::shared_ptr<CaptureFile> capture_;
};

}  // namespace

std::shared_ptr<WaveOutDriver> makeNullWaveOutDriver() {
    // Without a CaptureFile, open chooses the plain SilentSink.
    return std::make_shared<SilentDriver>("Null Output", nullptr);
}

std::shared_ptr<WaveOutDriver> makeCaptureWaveOutDriver(std::string path) {
    // Shared by the driver and its sinks, so an open device keeps it alive even after the driver
    // is replaced. The file itself is not created until the first open.
    auto file = std::make_shared<CaptureFile>();
    file->path = std::move(path);
    return std::make_shared<SilentDriver>("Capture Output", std::move(file));
}

}  // namespace platform
