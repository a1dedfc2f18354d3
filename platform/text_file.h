// Line-oriented text files of the game's data (my.dat, name.dat): reading strings and integers
// line by line with the game's fixed rules, and writing lines ended by CR LF.
//
// Reading rules. A line ends at CR; an LF right after the CR belongs to the line end, and an LF
// alone is an ordinary byte (it does not end a line). The byte 26 (Ctrl-Z) is the end of the
// file: nothing after it is ever read. A string is every byte up to the line end, as bytes
// (no decoding, no trimming), however long: the source's own bound (a file's kMaxDataFileBytes)
// is what bounds it. At the end of the file a string is empty. An integer is read by skipping every
// byte of value 32 or less (blank lines included); at the end of the file it is 0 and no error.
// Otherwise up to 32 bytes, stopping before the next byte of value 32 or less, form the token: an
// optional "-" or "+" and decimal digits, or "$" and hexadecimal digits, whose value fits a signed
// 32-bit integer. Any other token throws IoError with kIoInvalidNumber. Reading an integer leaves
// the rest of its line unread; skipLine() skips it.
//
// Writing: writeString and writeInteger append one line each, ended by CR LF; integers are
// plain decimal with a leading "-" when negative.
//
// Sources: FileSource reads a regular file of at most a bound of bytes (kMaxDataFileBytes unless
// told otherwise), opened without blocking (platform/regular_file.h). Opening throws IoError
// with the open's code; a folder, a FIFO, a device or any other file that is not a regular file
// is kIoAccessDenied, a file over the bound kIoFileTooLarge before a byte is read. Reading
// throws IoError with the read's code, and kIoFileTooLarge when the file grew past the bound.
// The file is closed by the destructor and only if it was opened. MemorySource reads a byte
// buffer. One thread uses a reader or writer at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/regular_file.h"

namespace platform {

class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Fills the front of `buffer` and returns how many bytes it read; 0 at the end of the data.
    // Throws IoError on failure.
    virtual std::size_t readSome(std::span<char> buffer) = 0;
};

class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    std::size_t readSome(std::span<char> buffer) override;

  private:
    std::string_view bytes_;
};

// Far above anything the game ships (its my.dat and name.dat hold a few hundred bytes).
inline constexpr std::uint64_t kMaxDataFileBytes = std::uint64_t{1} << 20;

class FileSource final : public ByteSource {
  public:
    explicit FileSource(const std::string& path, std::uint64_t maxBytes = kMaxDataFileBytes);

    std::size_t readSome(std::span<char> buffer) override;

  private:
    std::string tooLarge() const;

    std::string path_;
    std::uint64_t maxBytes_;
    RegularFile file_;
};

// The value of an integer token, or nothing when the token is not a valid 32-bit integer.
std::optional<std::int32_t> parseIntegerToken(std::string_view token);

class TextReader {
  public:
    explicit TextReader(ByteSource& source) : source_(source) {}

    // The bytes from here to the line end (not included, not consumed).
    std::string readString();
    // Skips blanks, then reads one integer token (see the contract above).
    std::int32_t readInteger();
    // Consumes everything up to and including the next line end (CR, and an LF right after it).
    void skipLine();
    // True at the end of the data or at a Ctrl-Z.
    bool atEnd();

    static constexpr std::size_t kMaxTokenBytes = 32;

  private:
    // The next byte (0..255), or -1 at the end of the file.
    int peek();
    void advance() { ++pos_; }

    static constexpr std::size_t kBufferBytes = 4096;
    ByteSource& source_;
    char buffer_[kBufferBytes];
    std::size_t pos_ = 0;
    std::size_t filled_bytes_ = 0;
    bool ended_ = false;
};

class TextWriter {
  public:
    void writeString(std::string_view bytes);
    void writeInteger(std::int32_t value);
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

}  // namespace platform
