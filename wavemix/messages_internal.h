// The mixer's fixed error texts, in one place so that every raise uses the same bytes.
// Texts are UTF-8. "can´t" carries U+00B4 (ACUTE ACCENT), the memory message has two blanks
// after "data.", and "#13" in the resource and memory-file messages is literal text. Each is a
// source text of the translation catalogs (context "EWaveMixError"); see WaveMixErrorText.
#pragma once

#include <QtGlobal>

namespace wavemix::msg {

// QT_TRANSLATE_NOOP leaves the plain literal and only marks it for lupdate, so these constants
// stay English at run time. Qt finds a translation by the exact source text, so changing even one
// blank detaches the existing translations.
inline constexpr char kSessionAlreadyInitialized[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "Session already initialized");
inline constexpr char kErrorRegisteringClass[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "Error registering class #");
inline constexpr char kNoDevices[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "No wave output devices available");
// The loader raises this message both for a wave record it cannot allocate and for a data chunk
// above its source limit, where nothing has been allocated for the samples yet.
inline constexpr char kOutOfMemory[] = QT_TRANSLATE_NOOP(
    "EWaveMixError",
    "Unable to allocate memory for waveform data.  Try making more memory available by closing "
    "other applications.");
// Starts with a blank because the device name is put directly before it.
inline constexpr char kSynchronousDeviceSuffix[] = QT_TRANSLATE_NOOP(
    "EWaveMixError",
    " is a syncronous (blocking) wave output device.  This will not permit audio to play while "
    "other applications are running");
// The leading blank separates the device name: "Unknown Device" gives "Unknown Device is not
// compatible with the realtime wavemixer".
inline constexpr char kNotCompatibleSuffix[] =
    QT_TRANSLATE_NOOP("EWaveMixError", " is not compatible with the realtime wavemixer");
inline constexpr char kInvalidSession[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "Invalid Session handle");
inline constexpr char kUnknownDevice[] = QT_TRANSLATE_NOOP("EWaveMixError", "Unknown Device");

// Raised by DeviceTake::open before the device is opened, so there is nothing to close.
inline constexpr char kCallbackWindowFailed[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "Failed to create callback window");
// The number follows "#" directly and is the low 16 bits of the result: 65540 (0x10004) is shown
// as "#4".
inline constexpr char kOpenDeviceFailed[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "Failed to open waveform output device #");
// Belongs to the last step of a take, when the callback target and the open device are already
// held; their owners release both.
inline constexpr char kPrepareHeaderFailed[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "Unable to prepare wave header #");
// A separate text from kInvalidFlag, which differs in its capital and its ending, so each needs
// its own translation.
inline constexpr char kInvalidFlags[] = QT_TRANSLATE_NOOP("EWaveMixError", "Invalid Flags");
inline constexpr char kInvalidChannel[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "Invalid channel number");
inline constexpr char kInvalidChannelCount[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "Invalid number of channels");
inline constexpr char kChannelAlreadyOpen[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "The channel has already been opened");
inline constexpr char kInvalidFlag[] = QT_TRANSLATE_NOOP("EWaveMixError", "Invalid flag");
inline constexpr char kChannelNotOpen[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "The specified channel was not open");

inline constexpr char kNilParams[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "nil parameters pointer passed to WaveMixPlay");
inline constexpr char kNilWave[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "nil wave pointer passed to WaveMixPlay!");
// Names the call that takes the device, so the wording depends on that function's name and its
// second argument.
inline constexpr char kDeviceNotAllocated[] = QT_TRANSLATE_NOOP(
    "EWaveMixError", "Wave device not allocated, call WaveMixActivate(hMixSession,TRUE)");
inline constexpr char kNoOpenChannel[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "You must open a channel before you can play a wave");
inline constexpr char kNotEnoughMemory[] = QT_TRANSLATE_NOOP("EWaveMixError", "Not enough memory");
inline constexpr char kWriteBlockFailed[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "Failed to write block to device");

// The escaped accent takes two bytes in UTF-8, so the byte length is one more than the character
// count. The loader raises this message when the format query fails, before it touches the source.
inline constexpr char kCantPlayFormat[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "The waveform device can\u00B4t play this format");
// The trailing blank separates the name. A resource given by number is looked up as "res#7" but
// shown as "7".
inline constexpr char kOpenResourceFailed[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "Failed to open \"WAVE\" resource ");
// Raised for a resource that was found but gives no address for its bytes.
inline constexpr char kLockResourceFailed[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "Failed to lock \"WAVE\" resource");
// Has a blank after "=", which kOpenMemoryFileFailed does not, so the two need separate handling
// if either is edited.
inline constexpr char kOpenResourceFileFailed[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "Failed to open resource, mmioOpen error= ");
inline constexpr char kOpenResourceFileFailedTail[] =
    QT_TRANSLATE_NOOP("EWaveMixError", ".#13May need to make sure resource is marked read-write");
// With the loader's number and the tail this reads "mmioOpen error=259.#13May need to make sure
// memory is read-write". A null image address is refused only when the size is not zero.
inline constexpr char kOpenMemoryFileFailed[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "Failed to open memory file, mmioOpen error=");
inline constexpr char kOpenMemoryFileFailedTail[] =
    QT_TRANSLATE_NOOP("EWaveMixError", ".#13May need to make sure memory is read-write");
// The path follows the blank; for a null path the detail is empty and the message ends here.
inline constexpr char kOpenWaveFileFailed[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "Failed to open wave file ");
inline constexpr char kNotWave[] = QT_TRANSLATE_NOOP("EWaveMixError", "This is not a WAVE file");
// Raised when the WAVE form is there but has no format chunk.
inline constexpr char kCorrupted[] = QT_TRANSLATE_NOOP("EWaveMixError", "WAVE file is corrupted");
// Covers a format chunk shorter than 16 bytes as well as a read that comes up short.
inline constexpr char kReadFormatFailed[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "Failed to read format chunk");
// Raised for a format tag other than 1.
inline constexpr char kNotPcm[] = QT_TRANSLATE_NOOP("EWaveMixError", "The file is not a PCM file");
// The search starts after the format chunk, so a data chunk placed only before it also ends in
// this message.
inline constexpr char kNoDataChunk[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "WAVE file has no data chunk");
inline constexpr char kEmptyData[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "The data chunk has no data");
// Raised in two places: before allocating, when a chunk claims, say, 1000 bytes and 600 remain,
// and later, when the read itself returns fewer bytes than asked.
inline constexpr char kReadDataFailed[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "Failed to read data chunk");
inline constexpr char kFormatNotSupported[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "File format not supported");
// WaveMixReleaseWave raises this for a null wave, after the session handle has been checked.
inline constexpr char kInvalidWavePointer[] =
    QT_TRANSLATE_NOOP("EWaveMixError", "The given pointer was not valid");

// Every fixed text, for translating a message that one of them begins or ends.
inline constexpr const char* kAll[] = {
    kSessionAlreadyInitialized,
    kErrorRegisteringClass,
    kNoDevices,
    kOutOfMemory,
    kSynchronousDeviceSuffix,
    kNotCompatibleSuffix,
    kInvalidSession,
    kUnknownDevice,
    kCallbackWindowFailed,
    kOpenDeviceFailed,
    kPrepareHeaderFailed,
    kInvalidFlags,
    kInvalidChannel,
    kInvalidChannelCount,
    kChannelAlreadyOpen,
    kInvalidFlag,
    kChannelNotOpen,
    kNilParams,
    kNilWave,
    kDeviceNotAllocated,
    kNoOpenChannel,
    kNotEnoughMemory,
    kWriteBlockFailed,
    kCantPlayFormat,
    kOpenResourceFailed,
    kLockResourceFailed,
    kOpenResourceFileFailed,
    kOpenResourceFileFailedTail,
    kOpenMemoryFileFailed,
    kOpenMemoryFileFailedTail,
    kOpenWaveFileFailed,
    kNotWave,
    kCorrupted,
    kReadFormatFailed,
    kNotPcm,
    kNoDataChunk,
    kEmptyData,
    kReadDataFailed,
    kFormatNotSupported,
    kInvalidWavePointer,
};

}  // namespace wavemix::msg
