#include <algorithm>
#include <cstring>

#include "wavemix/mix_samples_internal.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wavemix {
namespace {

// Portable form: a fixed source count so the compiler can keep the sum in registers.
template <int N>
void mixScalar(uint8_t* out, const uint8_t* const* sources, size_t from, size_t countBytes) {
    for (size_t i = from; i < countBytes; ++i) {
        int sum = 128;
        for (int s = 0; s < N; ++s) sum += sources[s][i] - 128;
        out[i] = static_cast<uint8_t>(std::clamp(sum, 0, 255));
    }
}

#if defined(__SSE2__)
// Sixteen samples at a time: the sources' bytes are widened to 16-bit lanes and summed there
// (8 x 255 fits), the bias of the extra sources is taken off, 128 x (N - 1), and the result is
// packed back with unsigned saturation, which is exactly the clip to 0..255.
template <int N>
size_t mixWide(uint8_t* out, const uint8_t* const* sources, size_t countBytes) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set1_epi16(static_cast<short>(128 * (N - 1)));
    size_t i = 0;
    for (; i + 16 <= countBytes; i += 16) {
        __m128i low = _mm_setzero_si128();
        __m128i high = _mm_setzero_si128();
        for (int s = 0; s < N; ++s) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sources[s] + i));
            low = _mm_add_epi16(low, _mm_unpacklo_epi8(bytes, zero));
            high = _mm_add_epi16(high, _mm_unpackhi_epi8(bytes, zero));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packus_epi16(_mm_sub_epi16(low, bias), _mm_sub_epi16(high, bias)));
    }
    return i;
}
#else
template <int N>
size_t mixWide(uint8_t*, const uint8_t* const*, size_t) {
    return 0;
}
#endif

template <int N>
void mixFixed(uint8_t* out, const uint8_t* const* sources, size_t countBytes) {
    const size_t done = mixWide<N>(out, sources, countBytes);
    mixScalar<N>(out, sources, done, countBytes);
}

}  // namespace

void MixSamples(uint8_t* out, const uint8_t* const* sources, int sourceCount, size_t countBytes) {
    switch (sourceCount) {
        case 0:
            std::memset(out, kSilenceByte, countBytes);
            return;
        case 1:
            std::memcpy(out, sources[0], countBytes);
            return;
        case 2:
            mixFixed<2>(out, sources, countBytes);
            return;
        case 3:
            mixFixed<3>(out, sources, countBytes);
            return;
        case 4:
            mixFixed<4>(out, sources, countBytes);
            return;
        case 5:
            mixFixed<5>(out, sources, countBytes);
            return;
        case 6:
            mixFixed<6>(out, sources, countBytes);
            return;
        case 7:
            mixFixed<7>(out, sources, countBytes);
            return;
        default:
            mixFixed<8>(out, sources, countBytes);
            return;
    }
}

}  // namespace wavemix
