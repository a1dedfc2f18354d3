#include <algorithm>
#include <cstring>

#include "wavemix/mix_samples_internal.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wavemix {
namespace {

void mixSilence(uint8_t* out, const uint8_t* const*, size_t countBytes) {
    std::memset(out, kSilenceByte, countBytes);
}

// An empty run may come from a wave without samples, whose data pointer is null; memcpy may
// not be handed one even for no bytes.
void mixCopy(uint8_t* out, const uint8_t* const* sources, size_t countBytes) {
    if (countBytes != 0) std::memcpy(out, sources[0], countBytes);
}

// Portable form: a fixed source count so the compiler can keep the sum in registers.
template <int N>
void mixScalar(uint8_t* out, const uint8_t* const* sources, size_t countBytes) {
    for (size_t i = 0; i < countBytes; ++i) {
        int sum = 128;
        for (int s = 0; s < N; ++s) sum += sources[s][i] - 128;
        out[i] = static_cast<uint8_t>(std::clamp(sum, 0, 255));
    }
}

#if defined(__SSE2__)
constexpr size_t kSse2StepBytes = 16;

// Sixteen samples at a time: the sources' bytes are widened to 16-bit lanes and summed there
// (8 x 255 fits), the bias of the extra sources is taken off, 128 x (N - 1), and the result is
// packed back with unsigned saturation, which is exactly the clip to 0..255.
template <int N>
__m128i mixSse2Step(const uint8_t* const* sources, size_t at) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set1_epi16(static_cast<short>(128 * (N - 1)));
    __m128i low = _mm_setzero_si128();
    __m128i high = _mm_setzero_si128();
    for (int s = 0; s < N; ++s) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sources[s] + at));
        low = _mm_add_epi16(low, _mm_unpacklo_epi8(bytes, zero));
        high = _mm_add_epi16(high, _mm_unpackhi_epi8(bytes, zero));
    }
    return _mm_packus_epi16(_mm_sub_epi16(low, bias), _mm_sub_epi16(high, bias));
}

template <int N>
void mixSse2(uint8_t* out, const uint8_t* const* sources, size_t countBytes) {
    if (countBytes < kSse2StepBytes) {
        mixScalar<N>(out, sources, countBytes);
        return;
    }
    size_t at = 0;
    for (; at + kSse2StepBytes <= countBytes; at += kSse2StepBytes) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), mixSse2Step<N>(sources, at));
    }
    // A partial last step is mixed as the final full step instead. Its first bytes are mixed a
    // second time to the same values, since out never overlaps the sources.
    if (at < countBytes) {
        const size_t last = countBytes - kSse2StepBytes;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + last), mixSse2Step<N>(sources, last));
    }
}
#endif

using KernelTable = MixKernel[kMaxSources + 1];

constexpr KernelTable kScalarKernels = {
    mixSilence,   mixCopy,      mixScalar<2>, mixScalar<3>, mixScalar<4>,
    mixScalar<5>, mixScalar<6>, mixScalar<7>, mixScalar<8>,
};

#if defined(__SSE2__)
constexpr KernelTable kSse2Kernels = {
    mixSilence, mixCopy,    mixSse2<2>, mixSse2<3>, mixSse2<4>,
    mixSse2<5>, mixSse2<6>, mixSse2<7>, mixSse2<8>,
};
#endif

bool processorHasAvx2() {
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// The AVX2 file brings the kernels for two or more sources; silence and copying are the same on
// every path.
struct Avx2KernelTable {
    KernelTable kernels = {};
    Avx2KernelTable() {
        const MixKernel* wide = avx2Kernels();
        for (int n = 0; n <= kMaxSources; ++n) {
            kernels[n] = n < 2 || wide == nullptr ? kScalarKernels[n] : wide[n];
        }
    }
};

const MixKernel* kernelsFor(MixPath path) {
    switch (path) {
        case MixPath::kAvx2: {
            static const Avx2KernelTable table;
            return table.kernels;
        }
        case MixPath::kSse2:
#if defined(__SSE2__)
            return kSse2Kernels;
#endif
        case MixPath::kScalar:
            break;
    }
    return kScalarKernels;
}

const MixKernel* kernelsInUse() {
    static const MixKernel* const kernels = kernelsFor(mixPathInUse());
    return kernels;
}

}  // namespace

bool mixPathAvailable(MixPath path) {
    switch (path) {
        case MixPath::kScalar:
            return true;
        case MixPath::kSse2:
#if defined(__SSE2__)
            return true;
#else
            return false;
#endif
        case MixPath::kAvx2:
            return avx2Kernels() != nullptr && processorHasAvx2();
    }
    return false;
}

// Asked once: the processor does not change under a running program.
MixPath mixPathInUse() {
    static const MixPath path = [] {
        for (MixPath wide : {MixPath::kAvx2, MixPath::kSse2}) {
            if (mixPathAvailable(wide)) return wide;
        }
        return MixPath::kScalar;
    }();
    return path;
}

void mixSamplesOnPath(MixPath path, uint8_t* out, const uint8_t* const* sources, int sourceCount,
                      size_t countBytes) {
    kernelsFor(path)[sourceCount](out, sources, countBytes);
}

void MixSamples(uint8_t* out, const uint8_t* const* sources, int sourceCount, size_t countBytes) {
    kernelsInUse()[sourceCount](out, sources, countBytes);
}

}  // namespace wavemix
