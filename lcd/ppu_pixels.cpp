// The pixel pipeline's entry points for other callers, and the ARGB picture.
#include "lcd/ppu.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QUENVALE_AVX2_CONVERSION 1
#endif

#include "lcd/ppu_internal.h"
#include "lcd/ppu_pixels.h"

using namespace ppu_pixels;

uint16_t resolve_bg_color(GBPpu* ppu, GBContext* ctx, uint8_t cgb_palette, uint8_t index, uint8_t palette_register) {
    return bg_rgb(ppu, ppu_flavour(ctx), cgb_palette, index & 3, palette_register);
}

uint16_t resolve_obj_color(GBPpu* ppu, GBContext* ctx, uint8_t cgb_palette, uint8_t index, uint8_t palette_register) {
    return obj_rgb(ppu, ppu_flavour(ctx), cgb_palette, index & 3, palette_register);
}

void ppu_render_background_span(GBPpu* ppu, GBContext* ctx, int count) {
    if (!ppu || !ctx) return;
    switch (ppu_flavour(ctx)) {
    case PpuFlavour::Dmg: render_run<PpuFlavour::Dmg>(ppu, ctx, count, false); break;
    case PpuFlavour::Compat: render_run<PpuFlavour::Compat>(ppu, ctx, count, false); break;
    default: render_run<PpuFlavour::CgbNative>(ppu, ctx, count, false); break;
    }
}

namespace {
// floor(c * 255 / 31) for c = 0-31, in a form the conversion loop can vectorise.
inline uint16_t expand5(uint16_t c) { return static_cast<uint16_t>(static_cast<uint16_t>(c * 1053) >> 7); }
} // namespace

uint32_t ppu_rgb555_to_argb(uint16_t color) {
    return 0xFF000000u | uint32_t{expand5(color & 31)} << 16 | uint32_t{expand5((color >> 5) & 31)} << 8 |
           expand5((color >> 10) & 31);
}

#if defined(QUENVALE_AVX2_CONVERSION)
namespace {
// The SSE2 conversion below, sixteen pixels at a time where the CPU has the
// wider lanes. The interleave works inside each half, so the pixels are
// loaded with their second and third quarters swapped: it then puts them
// out in order.
[[gnu::target("avx2")]] void convert_to_rgb_avx2(const uint16_t* src, uint32_t* dst) {
    const __m256i five = _mm256_set1_epi16(31), green_field = _mm256_set1_epi16(0x03E0),
                  blue_field = _mm256_set1_epi16(0x3E00), scale = _mm256_set1_epi16(1053),
                  green_scale = _mm256_set1_epi16(1053 * 16), alpha = _mm256_set1_epi16(-256);
    const auto sixteen = [&](int at) __attribute__((target("avx2"), always_inline)) {
        const __m256i c =
            _mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + at)), 0xD8);
        const __m256i r = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(c, five), scale), 7);
        const __m256i g = _mm256_mulhi_epu16(_mm256_and_si256(c, green_field), green_scale);
        const __m256i b = _mm256_mulhi_epu16(_mm256_and_si256(_mm256_srli_epi16(c, 1), blue_field), scale);
        const __m256i low = _mm256_or_si256(b, _mm256_slli_epi16(g, 8));
        const __m256i high = _mm256_or_si256(r, alpha);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + at), _mm256_unpacklo_epi16(low, high));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + at + 8), _mm256_unpackhi_epi16(low, high));
    };
    // Four at a pass: the loop's own count costs less per pixel.
    static_assert(GB_LCD_PIXELS % 64 == 0);
    for (int at = 0; at < GB_LCD_PIXELS; at += 64) {
        sixteen(at);
        sixteen(at + 16);
        sixteen(at + 32);
        sixteen(at + 48);
    }
}
const bool g_avx2 = __builtin_cpu_supports("avx2");
} // namespace
#endif

void convert_to_rgb(GBPpu* ppu) {
#if defined(QUENVALE_AVX2_CONVERSION)
    if (g_avx2) {
        convert_to_rgb_avx2(ppu->color_framebuffer, ppu->rgb_framebuffer);
        return;
    }
#endif
    convert_to_rgb_narrow(ppu);
}

void convert_to_rgb_narrow(GBPpu* ppu) {
    const uint16_t* src = ppu->color_framebuffer;
    uint32_t* dst = ppu->rgb_framebuffer;
    int i = 0;
#if defined(__SSE2__)
    // Eight pixels at a time in 16-bit lanes: each field is moved to where a
    // high-half product gives floor(c * 1053 / 128) for it (red by a low
    // product, which stays below 31 * 1053), then blue | green << 8 and
    // red | 0xFF00 are interleaved to ARGB.
    const __m128i five = _mm_set1_epi16(31), green_field = _mm_set1_epi16(0x03E0),
                  blue_field = _mm_set1_epi16(0x3E00), scale = _mm_set1_epi16(1053),
                  green_scale = _mm_set1_epi16(1053 * 16), alpha = _mm_set1_epi16(-256);
    const auto eight = [&](int at) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at));
        const __m128i r = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(c, five), scale), 7);
        const __m128i g = _mm_mulhi_epu16(_mm_and_si128(c, green_field), green_scale);
        const __m128i b = _mm_mulhi_epu16(_mm_and_si128(_mm_srli_epi16(c, 1), blue_field), scale);
        const __m128i low = _mm_or_si128(b, _mm_slli_epi16(g, 8));
        const __m128i high = _mm_or_si128(r, alpha);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at), _mm_unpacklo_epi16(low, high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at + 4), _mm_unpackhi_epi16(low, high));
    };
    // Two at a pass: the loop's own count costs less per pixel.
    for (; i + 16 <= GB_LCD_PIXELS; i += 16) {
        eight(i);
        eight(i + 8);
    }
    for (; i + 8 <= GB_LCD_PIXELS; i += 8) eight(i);
#endif
    // 16-bit lanes for the products (at most 31 * 1053), so it vectorises
    // with the baseline instruction set.
    for (; i < GB_LCD_PIXELS; ++i) {
        const uint16_t c = src[i];
        const uint16_t r = expand5(c & 31), g = expand5((c >> 5) & 31), b = expand5((c >> 10) & 31);
        dst[i] = 0xFF000000u | uint32_t{r} << 16 | uint32_t{g} << 8 | b;
    }
}

uint32_t* ppu_get_framebuffer(GBPpu* ppu) { return ppu->rgb_framebuffer; }
