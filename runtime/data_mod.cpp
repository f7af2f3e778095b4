/*
 * Loads a file of ROM byte replacements, keeps it on the context and answers which byte the game
 * sees at an offset. A load checks the header, ROM digest and each entry before anything is
 * attached to ctx->data_mod, so the lookup can rely on entries that ascend, do not overlap and lie
 * inside the ROM. The ROM copy is only read: replaced bytes live in buffers owned by the entries.
 * Once attached, the entries are compared with the translated code's spans, and a hit drops
 * ctx->dispatch so that patched code is interpreted.
 */
#include "runtime/data_mod.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/sha256.h"

namespace {

// Assembles the value byte by byte, low byte first, so neither host byte order nor alignment
// matters: 5C 00 00 00 reads as 92.
uint32_t get_u32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint64_t get_u64(const uint8_t* p) { return uint64_t(get_u32(p)) | uint64_t(get_u32(p + 4)) << 32; }

void destroy_state(GBDataMod* mod) {
    if (!mod) return;
    // entries is null when its own allocation failed; entry_count bounds the loop to slots that
    // received a buffer.
    if (mod->entries)
        for (uint64_t i = 0; i < mod->entry_count; i++) std::free(mod->entries[i].replacement);
    std::free(mod->entries);
    std::free(mod);
}

// Reads every entry into `mod`; entry_count counts the ones whose
// replacement buffer is owned, so a failure part-way frees exactly those.
GBDataModStatus read_entries(FILE* file, const GBContext* ctx, GBDataMod* mod, uint32_t count) {
    uint64_t previous_end = 0;
    uint64_t total = 0;
    for (uint32_t i = 0; i < count; i++) {
        uint8_t head[8];
        if (std::fread(head, 1, sizeof head, file) != sizeof head) return GB_DATA_MOD_INVALID_ARTIFACT;
        uint64_t offset = get_u32(head);
        uint64_t length = get_u32(head + 4);
        if (length == 0) return GB_DATA_MOD_INVALID_ARTIFACT;
        // 64-bit sums: a u32 offset plus a u32 length cannot wrap here.
        if (offset > ctx->rom_length || ctx->rom_length - offset < length) return GB_DATA_MOD_INVALID_ARTIFACT;
        // Keeps the order that the lookup's binary search and the span walk depend on. Touching is
        // allowed: after an entry covering 0x100 to 0x10F, previous_end is 0x110, so the next may
        // start at 0x110 but not at 0x10F.
        if (offset < previous_end) return GB_DATA_MOD_INVALID_ARTIFACT;
        total += length;
        // Tested before the allocations, so the lengths in a file cannot request more than the
        // limit; a total of exactly 1 MiB still passes.
        if (total > GB_DATA_MOD_MAX_TOTAL_LENGTH) return GB_DATA_MOD_INVALID_ARTIFACT;

        uint8_t* expected = static_cast<uint8_t*>(std::malloc(length));
        uint8_t* replacement = static_cast<uint8_t*>(std::malloc(length));
        if (!expected || !replacement) {
            std::free(expected);
            std::free(replacement);
            return GB_DATA_MOD_OUT_OF_MEMORY;
        }
        // The entry takes ownership before the reads below, so a short read or a mismatch leaves
        // the buffer for destroy_state to free. The expected bytes are needed only for the
        // comparison and are freed here on every path.
        GBDataModEntry& entry = mod->entries[i];
        entry.rom_offset = offset;
        entry.length = length;
        entry.replacement = replacement;
        mod->entry_count = i + 1;

        bool complete = std::fread(expected, 1, length, file) == length &&
                        std::fread(replacement, 1, length, file) == length;
        bool matches = complete && std::memcmp(expected, ctx->rom + offset, length) == 0;
        std::free(expected);
        // Tested ahead of the comparison result so that a truncated file is reported as an invalid
        // artifact, not as a source mismatch.
        if (!complete) return GB_DATA_MOD_INVALID_ARTIFACT;
        if (!matches) return GB_DATA_MOD_SOURCE_MISMATCH;
        previous_end = offset + length;
    }
    return GB_DATA_MOD_OK;
}

// Writes the out pointer only on success; on any failure the partly built state is freed here. The
// caller keeps ownership of the file handle.
GBDataModStatus load(FILE* file, GBContext* ctx, GBDataMod** out) {
    uint8_t header[GB_DATA_MOD_HEADER_SIZE];
    if (std::fread(header, 1, sizeof header, file) != sizeof header) return GB_DATA_MOD_INVALID_ARTIFACT;
    if (std::memcmp(header, GB_DATA_MOD_MAGIC, sizeof GB_DATA_MOD_MAGIC) != 0) return GB_DATA_MOD_INVALID_ARTIFACT;
    if (get_u32(header + 0x08) != GB_DATA_MOD_VERSION) return GB_DATA_MOD_ABI_MISMATCH;
    if (get_u32(header + 0x0C) != GB_DATA_MOD_HEADER_SIZE) return GB_DATA_MOD_INVALID_ARTIFACT;
    // The length test comes before the digest, which spares hashing the whole ROM when the sizes
    // already differ.
    if (get_u64(header + 0x10) != ctx->rom_length) return GB_DATA_MOD_ROM_MISMATCH;
    uint8_t digest[32];
    zorv_sha256(ctx->rom, ctx->rom_length, digest);
    if (std::memcmp(header + 0x18, digest, sizeof digest) != 0) return GB_DATA_MOD_ROM_MISMATCH;
    uint32_t count = get_u32(header + 0x58);
    if (count < 1 || count > GB_DATA_MOD_MAX_ENTRIES) return GB_DATA_MOD_INVALID_ARTIFACT;

    GBDataMod* mod = static_cast<GBDataMod*>(std::calloc(1, sizeof(GBDataMod)));
    if (!mod) return GB_DATA_MOD_OUT_OF_MEMORY;
    // Zeroed memory matters: entry_count starts at 0, so destroy_state can run at any point from
    // here on.
    mod->entries = static_cast<GBDataModEntry*>(std::calloc(count, sizeof(GBDataModEntry)));
    if (!mod->entries) {
        destroy_state(mod);
        return GB_DATA_MOD_OUT_OF_MEMORY;
    }
    std::memcpy(mod->identifier, header + 0x38, sizeof mod->identifier);

    GBDataModStatus status = read_entries(file, ctx, mod, count);
    // The last entry must end the file. A byte left over is rejected, and ferror separates a
    // failed read, which also gives EOF, from a real end.
    if (status == GB_DATA_MOD_OK && (std::fgetc(file) != EOF || std::ferror(file)))
        status = GB_DATA_MOD_INVALID_ARTIFACT;
    if (status != GB_DATA_MOD_OK) {
        destroy_state(mod);
        return status;
    }
    *out = mod;
    return GB_DATA_MOD_OK;
}

} // namespace

GBDataModStatus zorv_data_mod_load_file(GBContext* ctx, const char* path) {
    if (!ctx) return GB_DATA_MOD_INVALID_ARGUMENT;
    // The old data-mod goes first, so a load that fails for any later reason leaves none attached.
    zorv_data_mod_unload(ctx);
    if (!path || !path[0] || !ctx->rom || ctx->rom_length == 0) return GB_DATA_MOD_INVALID_ARGUMENT;
    FILE* file = std::fopen(path, "rb");
    if (!file) return GB_DATA_MOD_IO_ERROR;
    GBDataMod* mod = nullptr;
    GBDataModStatus status = load(file, ctx, &mod);
    std::fclose(file);
    if (status == GB_DATA_MOD_OK) {
        ctx->data_mod = mod;
        // Must follow the assignment above, since the guard finds the entries through
        // ctx->data_mod.
        zorv_data_mod_guard_translation(ctx);
    }
    return status;
}

bool zorv_data_mod_patches_code(const GBContext* ctx, const GBDispatchTable* table) {
    if (!ctx || !ctx->data_mod || !table || !table->code_spans) return false;
    // Both lists ascend and are disjoint: step past whichever ends first.
    const GBDataMod* mod = ctx->data_mod;
    uint64_t i = 0;
    uint32_t j = 0;
    while (i < mod->entry_count && j < table->code_span_count) {
        // Ends are exclusive: an entry covering 0x150 to 0x15F has end 0x160 and does not touch a
        // span starting at 0x160.
        uint64_t entry_first = mod->entries[i].rom_offset, entry_end = entry_first + mod->entries[i].length;
        uint64_t span_first = table->code_spans[j].first, span_end = span_first + table->code_spans[j].length;
        if (entry_first < span_end && span_first < entry_end) return true;
        if (entry_end <= span_end) i++;
        else j++;
    }
    return false;
}

bool zorv_data_mod_guard_translation(GBContext* ctx) {
    if (!ctx || !ctx->dispatch || !zorv_data_mod_patches_code(ctx, ctx->dispatch)) return false;
    // Unloading the data-mod does not put this pointer back.
    ctx->dispatch = nullptr;
    std::fprintf(stderr, "[DATA-MOD] Entries patch translated code; the game runs in the interpreter\n");
    return true;
}

void zorv_data_mod_unload(GBContext* ctx) {
    if (!ctx) return;
    destroy_state(ctx->data_mod);
    ctx->data_mod = nullptr;
}

uint64_t zorv_data_mod_entry_count(const GBContext* ctx) {
    return ctx && ctx->data_mod ? ctx->data_mod->entry_count : 0;
}

// Needs a loaded data-mod and an offset inside the ROM, which zorv_data_mod_read_rom checks first.
// With entries at 0x100 (length 4) and 0x200, offset 0x102 ends the search at lo = 1 and returns
// byte 2 of the first entry; 0x104 is past its end and gives the ROM's byte.
uint8_t zorv_data_mod_lookup(const GBContext* ctx, uint64_t offset) {
    const GBDataMod* mod = ctx->data_mod;
    // Entries are ascending and disjoint: find the last one starting at or
    // before the offset, then see whether it reaches it.
    uint64_t lo = 0, hi = mod->entry_count;
    while (lo < hi) {
        uint64_t mid = lo + (hi - lo) / 2;
        if (mod->entries[mid].rom_offset <= offset) lo = mid + 1;
        else hi = mid;
    }
    if (lo > 0) {
        const GBDataModEntry& entry = mod->entries[lo - 1];
        if (offset - entry.rom_offset < entry.length) return entry.replacement[offset - entry.rom_offset];
    }
    return ctx->rom[offset];
}

const char* zorv_data_mod_status_string(uint32_t status) {
    switch (status) {
    case GB_DATA_MOD_OK: return "ok";
    case GB_DATA_MOD_INVALID_ARGUMENT: return "invalid argument";
    case GB_DATA_MOD_IO_ERROR: return "I/O error";
    case GB_DATA_MOD_INVALID_ARTIFACT: return "invalid artifact";
    case GB_DATA_MOD_ABI_MISMATCH: return "ABI mismatch";
    case GB_DATA_MOD_ROM_MISMATCH: return "ROM mismatch";
    case GB_DATA_MOD_SOURCE_MISMATCH: return "source byte mismatch";
    case GB_DATA_MOD_OUT_OF_MEMORY: return "out of memory";
    default: return "unknown";
    }
}
