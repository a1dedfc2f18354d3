// The AVX2 mixing kernels, 32 samples per step. Only this file is compiled for AVX2, so nothing
// here may be an inline function or template shared with other files: the linker could keep
// this file's copy for every caller and run AVX2 code on a processor without it. Everything
// stays in the anonymous namespace, and this file calls nothing of the others: they reach it
// through avx2Kernels() alone.
#include "wavemix/mix_samples_internal.h"

#if defined(__x86_64__) && defined(__AVX2__)
#include <immintrin.h>

namespace wavemix {
namespace {

constexpr size_t kStepBytes = 32;

// The sources' bytes are widened to 16-bit lanes and summed there (8 x 255 fits), the bias of
// the extra sources, 128 x (N - 1), is taken off, and the lanes are packed back with unsigned
// saturation, which is exactly the clip to 0..255. Unpacking and packing both work within each
// 128-bit half, so the bytes come back in their order.
template <int N>
__m256i mixStep(const uint8_t* const* sources, size_t at) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i bias = _mm256_set1_epi16(static_cast<short>(128 * (N - 1)));
    __m256i low = _mm256_setzero_si256();
    __m256i high = _mm256_setzero_si256();
    for (int s = 0; s < N; ++s) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sources[s] + at));
        low = _mm256_add_epi16(low, _mm256_unpacklo_epi8(bytes, zero));
        high = _mm256_add_epi16(high, _mm256_unpackhi_epi8(bytes, zero));
    }
    return _mm256_packus_epi16(_mm256_sub_epi16(low, bias), _mm256_sub_epi16(high, bias));
}

// A run shorter than one step, one sample at a time: the same sum and clip as the steps.
template <int N>
void mixShortRun(uint8_t* out, const uint8_t* const* sources, size_t countBytes) {
    for (size_t at = 0; at < countBytes; ++at) {
        int sum = 128 * (1 - N);
        for (int s = 0; s < N; ++s) sum += sources[s][at];
        out[at] = static_cast<uint8_t>(sum < 0 ? 0 : sum > 255 ? 255 : sum);
    }
}

template <int N>
void mixAvx2(uint8_t* out, const uint8_t* const* sources, size_t countBytes) {
    if (countBytes < kStepBytes) {
        mixShortRun<N>(out, sources, countBytes);
        return;
    }
    size_t at = 0;
    for (; at + kStepBytes <= countBytes; at += kStepBytes) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at), mixStep<N>(sources, at));
    }
    // A partial last step is mixed as the final full step instead. Its first bytes are mixed a
    // second time to the same values, since out never overlaps the sources.
    if (at < countBytes) {
        const size_t last = countBytes - kStepBytes;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + last), mixStep<N>(sources, last));
    }
}

const MixKernel kAvx2Kernels[kMaxSources + 1] = {
    nullptr,    nullptr,    mixAvx2<2>, mixAvx2<3>, mixAvx2<4>,
    mixAvx2<5>, mixAvx2<6>, mixAvx2<7>, mixAvx2<8>,
};

}  // namespace

const MixKernel* avx2Kernels() {
    return kAvx2Kernels;
}

}  // namespace wavemix

#else

namespace wavemix {

const MixKernel* avx2Kernels() {
    return nullptr;
}

}  // namespace wavemix

#endif
