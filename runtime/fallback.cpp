#include "runtime/fallback.h"

#include <cstdio>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/interpreter.h"
#include "runtime/switches.h"

GBContext* zorv_interpreter_summary_ctx = nullptr;
uint8_t zorv_interpreter_summary_enabled = 0;
uint32_t zorv_interpreter_summary_limit = 8;
uint8_t zorv_interpreter_summary_atexit_registered = 0;

namespace {

constexpr uint16_t kMaxSites = 256;
constexpr int kHotspots = 16;

inline uint64_t current_frame(const GBContext* ctx) { return ctx->completed_frames + 1; }

// Three-way compare of two keys where the larger orders first.
template <typename T> inline int more_first(T a, T b) { return a > b ? -1 : a < b ? 1 : 0; }
template <typename T> inline int less_first(T a, T b) { return a < b ? -1 : a > b ? 1 : 0; }

// Hotspots in table order: used ones first, then by cycles, entries and
// instructions (larger first), then by bank and address (smaller first).
inline int hotspot_order(const GBInterpreterHotspot& a, const GBInterpreterHotspot& b) {
    if (!a.used || !b.used) return a.used == b.used ? 0 : (a.used ? -1 : 1);
    if (int c = more_first(a.cycles, b.cycles)) return c;
    if (int c = more_first(a.entries, b.entries)) return c;
    if (int c = more_first(a.instructions, b.instructions)) return c;
    if (int c = less_first(a.bank, b.bank)) return c;
    return less_first(a.address, b.address);
}

} // namespace

const char* zorv_dispatch_fallback_reason_name(uint32_t reason) {
    switch (reason) {
    case GB_FALLBACK_ADDRESS_NOT_COMPILED: return "address_not_compiled";
    case GB_FALLBACK_BANK_NOT_COMPILED: return "bank_not_compiled";
    case GB_FALLBACK_PAGE_NOT_COMPILED: return "page_not_compiled";
    case GB_FALLBACK_WRITABLE_HRAM: return "writable_hram";
    default: return "unknown";
    }
}

void zorv_execute_dispatch_fallback(GBContext* ctx, uint16_t bank, uint16_t address, uint32_t reason,
                                    uint16_t compiled_bank_variants) {
    if (zorv_dispatch_fallback_tracking_enabled != 1) {
        gb_interpret_in_bank(ctx, address, bank);
        return;
    }
    if (ctx->frame_fallbacks == 0) {
        ctx->frame_first_fallback_bank = bank;
        ctx->frame_first_fallback_address = address;
    }
    uint64_t instructions_before = ctx->interpreter_instructions;
    uint32_t cycles_before = ctx->cycles;
    ctx->fallback_in_step = 1;
    ctx->fallback_bank = bank;
    ctx->fallback_address = address;
    ctx->frame_last_fallback_bank = bank;
    ctx->frame_last_fallback_address = address;
    ctx->frame_fallbacks++;
    ctx->dispatch_fallbacks++;

    GBFallbackSite* site = nullptr;
    for (uint16_t i = 0; i < ctx->fallback_site_count && i < kMaxSites; i++) {
        GBFallbackSite& s = ctx->fallback_sites[i];
        if (s.bank == bank && s.address == address && s.reason == reason) {
            site = &s;
            break;
        }
    }
    if (!site) {
        if (ctx->fallback_site_count >= kMaxSites) {
            ctx->fallback_sites_dropped++;
            gb_interpret_in_bank(ctx, address, bank);
            return;
        }
        site = &ctx->fallback_sites[ctx->fallback_site_count++];
        *site = GBFallbackSite{};
        site->used = 1;
        site->reason = reason;
        site->bank = bank;
        site->address = address;
        site->compiled_bank_variants = compiled_bank_variants;
        site->first_frame = site->last_frame = current_frame(ctx);
    }
    gb_interpret_in_bank(ctx, address, bank);
    site->entries++;
    site->instructions += ctx->interpreter_instructions - instructions_before;
    site->cycles += (uint32_t)(ctx->cycles - cycles_before);
    site->last_frame = current_frame(ctx);
}

int zorv_compare_hotspots_desc(const GBInterpreterHotspot* a, const GBInterpreterHotspot* b) {
    return hotspot_order(*a, *b);
}

namespace {

inline void set_key(GBContext* ctx, int i) {
    ctx->hotspot_banks[i] = ctx->hotspots[i].bank;
    ctx->hotspot_addresses[i] = ctx->hotspots[i].address;
}

inline void swap_slots(GBContext* ctx, int i, int j) {
    GBInterpreterHotspot* t = ctx->hotspots;
    const GBInterpreterHotspot x = t[i];
    t[i] = t[j];
    t[j] = x;
    set_key(ctx, i);
    set_key(ctx, j);
}

// The slot of a sorted table that holds this entry, or else the first
// unused one (16: none). Used slots come first.
inline int find_slot(const GBContext* ctx, uint16_t bank, uint16_t entry_address) {
    const int used = ctx->hotspots_used;
#if defined(__SSE2__)
    // One bit a slot, from the packed byte lanes; only used slots count. Most
    // often no address matches, and the banks need no look.
    const auto slots = [](const uint16_t* keys, __m128i key) {
        return static_cast<unsigned>(_mm_movemask_epi8(
            _mm_packs_epi16(_mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(keys)), key),
                            _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + 8)), key))));
    };
    unsigned hits = slots(ctx->hotspot_addresses, _mm_set1_epi16(static_cast<short>(entry_address))) &
                    ((1u << used) - 1u);
    if (!hits) return used;
    hits &= slots(ctx->hotspot_banks, _mm_set1_epi16(static_cast<short>(bank)));
    return hits ? __builtin_ctz(hits) : used;
#else
    int k = 0;
    while (k < used && !(ctx->hotspot_addresses[k] == entry_address && ctx->hotspot_banks[k] == bank)) k++;
    return k;
#endif
}

// The keys made afresh from the table, which is in order.
[[gnu::noinline]] void make_keys(GBContext* ctx) {
    int used = 0;
    while (used < kHotspots && ctx->hotspots[used].used) used++;
    ctx->hotspots_used = static_cast<uint8_t>(used);
    for (int i = 0; i < kHotspots; i++) set_key(ctx, i);
}

inline void start_slot(GBInterpreterHotspot& h, uint16_t bank, uint16_t entry_address) {
    h = GBInterpreterHotspot{};
    h.used = 1;
    h.bank = bank;
    h.address = entry_address;
}

inline void book(GBInterpreterHotspot& h, const GBContext* ctx, uint32_t instructions, uint32_t cycles) {
    h.entries++;
    h.instructions += instructions;
    h.cycles += cycles;
    h.last_frame = current_frame(ctx);
}

// The table as the whole rule has it: find or make the slot, then an
// insertion sort over all sixteen.
[[gnu::noinline]] void book_in_any_table(GBContext* ctx, uint16_t bank, uint16_t entry_address,
                                         uint32_t instructions, uint32_t cycles) {
    GBInterpreterHotspot* table = ctx->hotspots;
    GBInterpreterHotspot* slot = nullptr;
    for (int i = 0; i < kHotspots; i++) {
        GBInterpreterHotspot& h = table[i];
        if (!h.used) {
            start_slot(h, bank, entry_address);
            slot = &h;
            break;
        }
        if (h.bank == bank && h.address == entry_address) {
            slot = &h;
            break;
        }
    }
    if (!slot) {
        // The table is full: the entry that orders last (the first of equals) gives way.
        int candidate = 0;
        for (int i = 1; i < kHotspots; i++)
            if (hotspot_order(table[i], table[candidate]) > 0) candidate = i;
        slot = &table[candidate];
        start_slot(*slot, bank, entry_address);
    }
    book(*slot, ctx, instructions, cycles);

    // Insertion sort; stable, and a single pass over an already sorted table.
    for (int i = 1; i < kHotspots; i++) {
        if (hotspot_order(table[i], table[i - 1]) >= 0) continue;
        GBInterpreterHotspot moving = table[i];
        int j = i;
        while (j > 0 && hotspot_order(moving, table[j - 1]) < 0) {
            table[j] = table[j - 1];
            j--;
        }
        table[j] = moving;
    }
}

} // namespace

void zorv_note_interpreter_session(GBContext* ctx, uint16_t bank, uint16_t entry_address, uint32_t instructions,
                                   uint32_t cycles) {
    ctx->interpreter_entries++;
    ctx->interpreter_instructions += instructions;
    ctx->frame_interpreter_instructions += instructions;
    ctx->interpreter_cycles += cycles;
    ctx->frame_interpreter_cycles += cycles;

    // After every session the table is sorted; an image loaded from a file
    // may not be, and takes the whole rule.
    if (!ctx->hotspots_in_order) {
        book_in_any_table(ctx, bank, entry_address, instructions, cycles);
        make_keys(ctx);
        ctx->hotspots_in_order = 1;
        // A loaded table may hold an entry twice; the search takes the first.
        ctx->hotspot_last = kHotspots;
        return;
    }
    // In a sorted table one slot changes, and the insertion sort only moves
    // that slot forward into place: one booked again, or a new one after the
    // used ones, or a new one in place of the last-ordered, which in a full
    // sorted table is the last slot (bank and address break every tie).
    GBInterpreterHotspot* t = ctx->hotspots;
    // The last slot booked is the one the search would find when its key
    // matches: a later copy of an entry never moves before its first copy,
    // so it never sits where the first copy was booked.
    int k = ctx->hotspot_last;
    if (k >= ctx->hotspots_used || ctx->hotspot_addresses[k] != entry_address || ctx->hotspot_banks[k] != bank)
        k = find_slot(ctx, bank, entry_address);
    if (k == kHotspots) {
        // The last slot starts afresh with this session's figures.
        k = kHotspots - 1;
        GBInterpreterHotspot& h = t[k];
        h = GBInterpreterHotspot{};
        h.used = 1;
        h.bank = bank;
        h.address = entry_address;
        h.entries = 1;
        h.instructions = instructions;
        h.cycles = cycles;
        h.last_frame = current_frame(ctx);
        ctx->hotspot_banks[k] = bank;
        ctx->hotspot_addresses[k] = entry_address;
    } else {
        if (!t[k].used) {
            start_slot(t[k], bank, entry_address);
            set_key(ctx, k);
            ctx->hotspots_used = static_cast<uint8_t>(k + 1);
        }
        book(t[k], ctx, instructions, cycles);
    }
    // Most often the slot stays: fewer cycles than the one before it order
    // it after that one.
    if (k > 0 && t[k].cycles < t[k - 1].cycles) {
        ctx->hotspot_last = static_cast<uint8_t>(k);
        return;
    }
    while (k > 0 && hotspot_order(t[k], t[k - 1]) < 0) {
        swap_slots(ctx, k, k - 1);
        k--;
    }
    ctx->hotspot_last = static_cast<uint8_t>(k);
}

void zorv_flush_interpreter_summary() {
    GBContext* ctx = zorv_interpreter_summary_ctx;
    if (!ctx || !zorv_interpreter_summary_enabled) return;
    std::fprintf(stderr, "[INTERP] Fallback inventory: sites=%u dropped=%llu complete=%s\n", ctx->fallback_site_count,
                 (unsigned long long)ctx->fallback_sites_dropped, ctx->fallback_sites_dropped ? "no" : "yes");
    unsigned ordinal = 0;
    for (uint16_t i = 0; i < ctx->fallback_site_count && i < kMaxSites; i++) {
        const GBFallbackSite& s = ctx->fallback_sites[i];
        if (!s.used) continue;
        std::fprintf(stderr,
                     "[INTERP] Fallback site #%u %03X:%04X reason=%s entries=%llu instructions=%llu cycles=%llu "
                     "first_frame=%llu last_frame=%llu compiled_bank_variants=%u\n",
                     ++ordinal, s.bank, s.address, zorv_dispatch_fallback_reason_name(s.reason),
                     (unsigned long long)s.entries, (unsigned long long)s.instructions, (unsigned long long)s.cycles,
                     (unsigned long long)s.first_frame, (unsigned long long)s.last_frame, s.compiled_bank_variants);
    }
    if (ctx->dispatch_fallbacks || ctx->interpreter_entries || ctx->coverage_gap) {
        std::fprintf(stderr,
                     "[INTERP] Summary: fallbacks=%llu interpreter_entries=%llu interpreter_instructions=%llu "
                     "interpreter_cycles=%llu\n",
                     (unsigned long long)ctx->dispatch_fallbacks, (unsigned long long)ctx->interpreter_entries,
                     (unsigned long long)ctx->interpreter_instructions, (unsigned long long)ctx->interpreter_cycles);
        if (zorv_interpreter_summary_limit) {
            unsigned printed = 0;
            for (int i = 0; i < kHotspots && printed < zorv_interpreter_summary_limit; i++) {
                const GBInterpreterHotspot& h = ctx->hotspots[i];
                if (!h.used || !h.entries) continue;
                std::fprintf(stderr,
                             "[INTERP] Hotspot #%u %03X:%04X entries=%llu instructions=%llu cycles=%llu "
                             "last_frame=%llu\n",
                             ++printed, h.bank, h.address, (unsigned long long)h.entries,
                             (unsigned long long)h.instructions, (unsigned long long)h.cycles,
                             (unsigned long long)h.last_frame);
            }
        }
        if (ctx->coverage_gap)
            std::fprintf(stderr, "[INTERP] Coverage gap: opcode=%02X at %03X:%04X\n", ctx->coverage_gap_opcode,
                         ctx->coverage_gap_bank, ctx->coverage_gap_address);
    } else {
        std::fprintf(stderr, "[INTERP] No interpreter fallback recorded.\n");
    }
    zorv_interpreter_summary_ctx = nullptr;
    zorv_interpreter_summary_enabled = 0;
    if (zorv_instruction_limit_callback == zorv_flush_interpreter_summary) zorv_instruction_limit_callback = nullptr;
}
