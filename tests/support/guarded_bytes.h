// Test support: a copy of some bytes that ends where an inaccessible page begins, with another
// such page before its first page, so that code we cannot instrument (Qt's own libraries) faults
// at once on any read past the last byte, or far before the first one, instead of reading on.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

namespace testing_support {

class GuardedBytes {
  public:
    explicit GuardedBytes(std::span<const std::uint8_t> bytes) : size_(bytes.size()) {
        const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t dataPages = (size_ + page - 1) / page;
        mappedBytes_ = (dataPages + 2) * page;
        void* mapped = mmap(nullptr, mappedBytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) std::abort();
        mapped_ = static_cast<std::uint8_t*>(mapped);
        if (dataPages > 0 &&
            mprotect(mapped_ + page, dataPages * page, PROT_READ | PROT_WRITE) != 0)
            std::abort();
        // The bytes end where the guard page after them begins.
        data_ = mapped_ + page + dataPages * page - size_;
        if (size_ > 0) std::memcpy(data_, bytes.data(), size_);
        if (dataPages > 0) mprotect(mapped_ + page, dataPages * page, PROT_READ);
    }
    ~GuardedBytes() { munmap(mapped_, mappedBytes_); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

  private:
    std::size_t size_;
    std::size_t mappedBytes_ = 0;
    std::uint8_t* mapped_ = nullptr;
    std::uint8_t* data_ = nullptr;
};

}  // namespace testing_support
