/*
 * Pulls bytes from a ByteSource into a fixed buffer and parses them one at a time. TextReader sees
 * its input through peek(), which refills the buffer when it runs out and turns both the end of
 * the data and byte 26 into -1, so the string, line and number methods share one end test.
 * readString and readInteger stop short of the line end, so a caller goes on with skipLine before
 * reading the next line's string. TextWriter builds its lines in memory.
 */
#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/io_error.h"

namespace platform {
namespace {

constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;
constexpr int kEndOfFileMark = 26;
constexpr int kBlankLimit = 32;

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Shrinks the view from the front, so an exhausted view gives 0, the end signal peek() relies on.
std::size_t MemorySource::readSome(std::span<char> buffer) {
    std::size_t count = std::min(buffer.size(), bytes_.size());
    std::memcpy(buffer.data(), bytes_.data(), count);
    bytes_.remove_prefix(count);
    return count;
}

FileSource::FileSource(const std::string& path, std::uint64_t maxBytes)
    : path_(path), maxBytes_(maxBytes) {
    switch (const int error = file_.open(path, maxBytes)) {
        case 0:
            return;
        // A folder opens for reading on Linux, and a FIFO or a device opens too; none is a file
        // of data to read.
        case EISDIR:
        case ENODEV:
            throw IoError(kIoAccessDenied, path, "not a regular file");
        case EFBIG:
            throw IoError(kIoFileTooLarge, path, tooLarge());
        default:
            throw ioErrorForOpen(error, path);
    }
}

std::string FileSource::tooLarge() const {
    return "larger than " + std::to_string(maxBytes_) + " bytes";
}

std::size_t FileSource::readSome(std::span<char> buffer) {
    const std::int64_t count = file_.readSome(buffer);
    // A negative count is a negated errno value; EFBIG is picked out first to name the bound in
    // the message.
    if (count == -EFBIG) throw IoError(kIoFileTooLarge, path_, tooLarge());
    if (count < 0) throw ioErrorFromErrno(static_cast<int>(-count), path_);
    return static_cast<std::size_t>(count);
}

std::optional<std::int32_t> parseIntegerToken(std::string_view token) {
    constexpr std::int64_t kMaxPositive = 2147483647;
    constexpr std::int64_t kMaxNegative = 2147483648;
    if (token.empty()) return std::nullopt;
    std::int64_t magnitude = 0;
    if (token.front() == '$') {
        token.remove_prefix(1);
        if (token.empty()) return std::nullopt;
        for (char c : token) {
            int digit = hexDigitValue(c);
            if (digit < 0) return std::nullopt;
            magnitude = magnitude * 16 + digit;
            // Testing after every digit keeps the 64-bit magnitude from overflowing, however long
            // the token: "$7FFFFFFF" passes, "$80000000" stops here.
            if (magnitude > kMaxPositive) return std::nullopt;
        }
        return static_cast<std::int32_t>(magnitude);
    }
    bool negative = false;
    if (token.front() == '-' || token.front() == '+') {
        negative = token.front() == '-';
        token.remove_prefix(1);
        if (token.empty()) return std::nullopt;
    }
    // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not. The
    // negation below is done in 64 bits, so it cannot overflow.
    const std::int64_t limit = negative ? kMaxNegative : kMaxPositive;
    for (char c : token) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// Consumes nothing. Call advance() only after a result of 0 or more, or pos_ would run past
// filled_bytes_ and miss the refill test.
int TextReader::peek() {
    if (ended_) return -1;
    if (pos_ == filled_bytes_) {
        filled_bytes_ = source_.readSome(std::span<char>(buffer_, kBufferBytes));
        pos_ = 0;
        if (filled_bytes_ == 0) {
            ended_ = true;
            return -1;
        }
    }
    // Without the unsigned cast, byte 255 could come out as -1 and look like the end.
    int byte = static_cast<unsigned char>(buffer_[pos_]);
    if (byte == kEndOfFileMark) {
        ended_ = true;
        return -1;
    }
    return byte;
}

bool TextReader::atEnd() {
    return peek() < 0;
}

std::string TextReader::readString() {
    std::string line;
    for (int byte = peek(); byte >= 0 && byte != kCarriageReturn; byte = peek()) {
        line.push_back(static_cast<char>(byte));
        advance();
    }
    return line;
}

void TextReader::skipLine() {
    for (int byte = peek(); byte >= 0; byte = peek()) {
        advance();
        if (byte == kCarriageReturn) {
            // peek() may refill here, so a CR LF split across two buffers still counts as one line
            // end.
            if (peek() == kLineFeed) advance();
            return;
        }
    }
}

std::int32_t TextReader::readInteger() {
    int byte = peek();
    while (byte >= 0 && byte <= kBlankLimit) {
        advance();
        byte = peek();
    }
    if (byte < 0) return 0;
    std::string token;
    // A longer run is cut at the limit, and its remaining bytes stay unread for the next call.
    while (byte > kBlankLimit && token.size() < kMaxTokenBytes) {
        token.push_back(static_cast<char>(byte));
        advance();
        byte = peek();
    }
    std::optional<std::int32_t> value = parseIntegerToken(token);
    if (!value) {
        // Only printable ASCII of the token reaches a terminal.
        std::string shown = token;
        // Token bytes are all above 32, so only those over 126 need replacing.
        for (char& c : shown) {
            if (static_cast<unsigned char>(c) > 126) c = '?';
        }
        throw IoError(kIoInvalidNumber, std::string(), "\"" + shown + "\" is not a number");
    }
    return *value;
}

void TextWriter::writeString(std::string_view bytes) {
    bytes_.append(bytes);
    bytes_.append("\r\n");
}

void TextWriter::writeInteger(std::int32_t value) {
    writeString(std::to_string(value));
}

}  // namespace platform
