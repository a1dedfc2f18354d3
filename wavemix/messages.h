// The mixer's fixed messages, listed once: each has a name, which the mixer raises and a caller
// asks EWaveMixError for, the side its detail goes on, and its English text (UTF-8). This one list
// makes the WaveMixMessage names, the texts and the catalog's source texts (lupdate reads the
// QT_TRANSLATE_NOOP markers here, context "EWaveMixError"); a new message is one line here.
//
// Detail: Leads, the text first and then what the raise appends (a number, a file or resource
// name); Follows, the device name first and then the text. "can´t" carries U+00B4 (ACUTE
// ACCENT), the memory message has two blanks after "data.", and "#13" in the resource and
// memory-file messages is literal text. The two "Tail" messages only close a message whose number
// comes between.
#pragma once

#include <QtGlobal>
#include <cstddef>
#include <cstdint>

// clang-format off
#define WAVEMIX_MESSAGES(X)                                                                        \
    X(SessionAlreadyInitialized, Leads,                                                            \
      QT_TRANSLATE_NOOP("EWaveMixError", "Session already initialized"))                           \
    X(ErrorRegisteringClass, Leads,                                                                \
      QT_TRANSLATE_NOOP("EWaveMixError", "Error registering class #"))                             \
    X(NoDevices, Leads, QT_TRANSLATE_NOOP("EWaveMixError", "No wave output devices available"))    \
    X(OutOfMemory, Leads,                                                                          \
      QT_TRANSLATE_NOOP("EWaveMixError",                                                           \
                        "Unable to allocate memory for waveform data.  Try making more memory "    \
                        "available by closing other applications."))                               \
    X(SynchronousDevice, Follows,                                                                  \
      QT_TRANSLATE_NOOP("EWaveMixError",                                                           \
                        " is a syncronous (blocking) wave output device.  This will not permit "   \
                        "audio to play while other applications are running"))                     \
    X(NotCompatible, Follows,                                                                      \
      QT_TRANSLATE_NOOP("EWaveMixError", " is not compatible with the realtime wavemixer"))        \
    X(InvalidSession, Leads, QT_TRANSLATE_NOOP("EWaveMixError", "Invalid Session handle"))         \
    X(UnknownDevice, Leads, QT_TRANSLATE_NOOP("EWaveMixError", "Unknown Device"))                  \
    X(CallbackWindowFailed, Leads,                                                                 \
      QT_TRANSLATE_NOOP("EWaveMixError", "Failed to create callback window"))                      \
    X(OpenDeviceFailed, Leads,                                                                     \
      QT_TRANSLATE_NOOP("EWaveMixError", "Failed to open waveform output device #"))               \
    X(PrepareHeaderFailed, Leads,                                                                  \
      QT_TRANSLATE_NOOP("EWaveMixError", "Unable to prepare wave header #"))                       \
    X(InvalidFlags, Leads, QT_TRANSLATE_NOOP("EWaveMixError", "Invalid Flags"))                    \
    X(InvalidChannel, Leads, QT_TRANSLATE_NOOP("EWaveMixError", "Invalid channel number"))         \
    X(InvalidChannelCount, Leads,                                                                  \
      QT_TRANSLATE_NOOP("EWaveMixError", "Invalid number of channels"))                            \
    X(ChannelAlreadyOpen, Leads,                                                                   \
      QT_TRANSLATE_NOOP("EWaveMixError", "The channel has already been opened"))                   \
    X(InvalidFlag, Leads, QT_TRANSLATE_NOOP("EWaveMixError", "Invalid flag"))                      \
    X(ChannelNotOpen, Leads,                                                                       \
      QT_TRANSLATE_NOOP("EWaveMixError", "The specified channel was not open"))                    \
    X(NilParams, Leads,                                                                            \
      QT_TRANSLATE_NOOP("EWaveMixError", "nil parameters pointer passed to WaveMixPlay"))          \
    X(NilWave, Leads,                                                                              \
      QT_TRANSLATE_NOOP("EWaveMixError", "nil wave pointer passed to WaveMixPlay!"))               \
    X(DeviceNotAllocated, Leads,                                                                   \
      QT_TRANSLATE_NOOP("EWaveMixError",                                                           \
                        "Wave device not allocated, call WaveMixActivate(hMixSession,TRUE)"))      \
    X(NoOpenChannel, Leads,                                                                        \
      QT_TRANSLATE_NOOP("EWaveMixError", "You must open a channel before you can play a wave"))    \
    X(NotEnoughMemory, Leads, QT_TRANSLATE_NOOP("EWaveMixError", "Not enough memory"))             \
    X(WriteBlockFailed, Leads,                                                                     \
      QT_TRANSLATE_NOOP("EWaveMixError", "Failed to write block to device"))                       \
    X(CantPlayFormat, Leads,                                                                       \
      QT_TRANSLATE_NOOP("EWaveMixError", "The waveform device can\u00B4t play this format"))       \
    X(OpenResourceFailed, Leads,                                                                   \
      QT_TRANSLATE_NOOP("EWaveMixError", "Failed to open \"WAVE\" resource "))                     \
    X(LockResourceFailed, Leads,                                                                   \
      QT_TRANSLATE_NOOP("EWaveMixError", "Failed to lock \"WAVE\" resource"))                      \
    X(OpenResourceFileFailed, Leads,                                                               \
      QT_TRANSLATE_NOOP("EWaveMixError", "Failed to open resource, mmioOpen error= "))             \
    X(OpenResourceFileFailedTail, Leads,                                                           \
      QT_TRANSLATE_NOOP("EWaveMixError",                                                           \
                        ".#13May need to make sure resource is marked read-write"))                \
    X(OpenMemoryFileFailed, Leads,                                                                 \
      QT_TRANSLATE_NOOP("EWaveMixError", "Failed to open memory file, mmioOpen error="))           \
    X(OpenMemoryFileFailedTail, Leads,                                                             \
      QT_TRANSLATE_NOOP("EWaveMixError", ".#13May need to make sure memory is read-write"))        \
    X(OpenWaveFileFailed, Leads, QT_TRANSLATE_NOOP("EWaveMixError", "Failed to open wave file "))  \
    X(NotWave, Leads, QT_TRANSLATE_NOOP("EWaveMixError", "This is not a WAVE file"))               \
    X(Corrupted, Leads, QT_TRANSLATE_NOOP("EWaveMixError", "WAVE file is corrupted"))              \
    X(ReadFormatFailed, Leads, QT_TRANSLATE_NOOP("EWaveMixError", "Failed to read format chunk"))  \
    X(NotPcm, Leads, QT_TRANSLATE_NOOP("EWaveMixError", "The file is not a PCM file"))             \
    X(NoDataChunk, Leads, QT_TRANSLATE_NOOP("EWaveMixError", "WAVE file has no data chunk"))       \
    X(EmptyData, Leads, QT_TRANSLATE_NOOP("EWaveMixError", "The data chunk has no data"))          \
    X(ReadDataFailed, Leads, QT_TRANSLATE_NOOP("EWaveMixError", "Failed to read data chunk"))      \
    X(FormatNotSupported, Leads, QT_TRANSLATE_NOOP("EWaveMixError", "File format not supported"))  \
    X(InvalidWavePointer, Leads,                                                                   \
      QT_TRANSLATE_NOOP("EWaveMixError", "The given pointer was not valid"))
// clang-format on

// Which fixed message an EWaveMixError is.
enum class WaveMixMessage : std::uint8_t {
#define WAVEMIX_MESSAGE_NAME(name, detail, text) name,
    WAVEMIX_MESSAGES(WAVEMIX_MESSAGE_NAME)
#undef WAVEMIX_MESSAGE_NAME
};

// Where a message's detail goes: after its text, or before it.
enum class WaveMixDetail : std::uint8_t { Leads, Follows };

namespace wavemix::detail {

struct MessageEntry {
    WaveMixDetail detail;
    const char* text;
};

inline constexpr MessageEntry kMessages[] = {
#define WAVEMIX_MESSAGE_ENTRY(name, detail, text) {WaveMixDetail::detail, text},
    WAVEMIX_MESSAGES(WAVEMIX_MESSAGE_ENTRY)
#undef WAVEMIX_MESSAGE_ENTRY
};

}  // namespace wavemix::detail

// The English text of a message, the bytes every raise of it uses and the catalog's source text.
constexpr const char* WaveMixMessageText(WaveMixMessage message) {
    return wavemix::detail::kMessages[static_cast<std::size_t>(message)].text;
}

constexpr WaveMixDetail WaveMixMessageDetail(WaveMixMessage message) {
    return wavemix::detail::kMessages[static_cast<std::size_t>(message)].detail;
}
