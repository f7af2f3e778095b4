// Savestate file: the whole running machine in one file. A 56-byte header
// fixes the ROM and every block size; then the core state, the memories,
// the LCD image and the sound image.
#pragma once

#include <cstddef>
#include <cstdint>

struct GBContext;

constexpr uint32_t GB_SAVESTATE_MAGIC = 0x56534247; // "GBSV"
constexpr uint32_t GB_SAVESTATE_VERSION = 9;
constexpr size_t GB_SAVESTATE_HEADER_SIZE = 56;
constexpr size_t GB_CORE_STATE_SIZE = 1256;
constexpr size_t GB_SAVESTATE_WRAM_SIZE = 0x8000;
constexpr size_t GB_SAVESTATE_VRAM_SIZE = 0x4000;
constexpr size_t GB_SAVESTATE_OAM_SIZE = 0xA0;
constexpr size_t GB_SAVESTATE_HRAM_SIZE = 0x7F;
constexpr size_t GB_SAVESTATE_IO_SIZE = 0x81;

// The scalar fields of a context in their file layout (little-endian).
struct GBCoreState {
    uint8_t bytes[GB_CORE_STATE_SIZE];
};

// The savestate header, decoded.
struct GBSavestateHeader {
    uint32_t magic;
    uint32_t version;
    uint64_t rom_hash;
    uint32_t rom_size;
    uint32_t eram_size;
    uint32_t wram_size;
    uint32_t vram_size;
    uint32_t oam_size;
    uint32_t hram_size;
    uint32_t io_size;
    uint32_t ppu_size;
    uint32_t apu_size;
    uint32_t reserved;
};

bool gb_context_save_state_file(GBContext* ctx, const char* path);
bool gb_context_load_state_file(GBContext* ctx, const char* path);
// The same from a savestate held in memory; `name` stands for it in messages.
bool gb_context_load_state_memory(GBContext* ctx, const uint8_t* data, size_t size, const char* name);

void zorv_capture_core_state(const GBContext* ctx, GBCoreState* out);
// Copies every field back; the state must have passed zorv_core_state_valid.
void zorv_restore_core_state(GBContext* ctx, const GBCoreState* state);
// False for a state whose bank, mode or flag fields the machine cannot run from.
bool zorv_core_state_valid(const GBCoreState* state);
// FNV-1a with this format's own offset basis; 0 for no ROM.
uint64_t zorv_savestate_rom_hash(const uint8_t* rom, uint64_t length);

// JSON snapshot for tests and comparisons ("--dump-state").
bool gb_context_write_state_json(GBContext* ctx, const char* path);
