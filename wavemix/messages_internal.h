// The mixer's fixed error texts, in one place so that every raise uses the same bytes.
// Texts are UTF-8. "can´t" carries U+00B4 (ACUTE ACCENT), the memory message has two blanks
// after "data.", and "#13" in the resource and memory-file messages is literal text.
#pragma once

namespace wavemix::msg {

inline constexpr char kSessionAlreadyInitialized[] = "Session already initialized";
inline constexpr char kErrorRegisteringClass[] = "Error registering class #";
inline constexpr char kNoDevices[] = "No wave output devices available";
inline constexpr char kOutOfMemory[] =
    "Unable to allocate memory for waveform data.  Try making more memory available by closing "
    "other applications.";
inline constexpr char kSynchronousDeviceSuffix[] =
    " is a syncronous (blocking) wave output device.  This will not permit audio to play while "
    "other applications are running";
inline constexpr char kNotCompatibleSuffix[] = " is not compatible with the realtime wavemixer";
inline constexpr char kInvalidSession[] = "Invalid Session handle";
inline constexpr char kUnknownDevice[] = "Unknown Device";

inline constexpr char kCallbackWindowFailed[] = "Failed to create callback window";
inline constexpr char kOpenDeviceFailed[] = "Failed to open waveform output device #";
inline constexpr char kPrepareHeaderFailed[] = "Unable to prepare wave header #";
inline constexpr char kInvalidFlags[] = "Invalid Flags";
inline constexpr char kInvalidChannel[] = "Invalid channel number";
inline constexpr char kInvalidChannelCount[] = "Invalid number of channels";
inline constexpr char kChannelAlreadyOpen[] = "The channel has already been opened";
inline constexpr char kInvalidFlag[] = "Invalid flag";
inline constexpr char kChannelNotOpen[] = "The specified channel was not open";

inline constexpr char kNilParams[] = "nil parameters pointer passed to WaveMixPlay";
inline constexpr char kNilWave[] = "nil wave pointer passed to WaveMixPlay!";
inline constexpr char kDeviceNotAllocated[] =
    "Wave device not allocated, call WaveMixActivate(hMixSession,TRUE)";
inline constexpr char kNoOpenChannel[] = "You must open a channel before you can play a wave";
inline constexpr char kNotEnoughMemory[] = "Not enough memory";
inline constexpr char kWriteBlockFailed[] = "Failed to write block to device";

inline constexpr char kCantPlayFormat[] = "The waveform device can\u00B4t play this format";
inline constexpr char kOpenResourceFailed[] = "Failed to open \"WAVE\" resource ";
inline constexpr char kLockResourceFailed[] = "Failed to lock \"WAVE\" resource";
inline constexpr char kOpenResourceFileFailed[] = "Failed to open resource, mmioOpen error= ";
inline constexpr char kOpenResourceFileFailedTail[] =
    ".#13May need to make sure resource is marked read-write";
inline constexpr char kOpenMemoryFileFailed[] = "Failed to open memory file, mmioOpen error=";
inline constexpr char kOpenMemoryFileFailedTail[] =
    ".#13May need to make sure memory is read-write";
inline constexpr char kOpenWaveFileFailed[] = "Failed to open wave file ";
inline constexpr char kNotWave[] = "This is not a WAVE file";
inline constexpr char kCorrupted[] = "WAVE file is corrupted";
inline constexpr char kReadFormatFailed[] = "Failed to read format chunk";
inline constexpr char kNotPcm[] = "The file is not a PCM file";
inline constexpr char kNoDataChunk[] = "WAVE file has no data chunk";
inline constexpr char kEmptyData[] = "The data chunk has no data";
inline constexpr char kReadDataFailed[] = "Failed to read data chunk";
inline constexpr char kFormatNotSupported[] = "File format not supported";
inline constexpr char kInvalidWavePointer[] = "The given pointer was not valid";

}  // namespace wavemix::msg
