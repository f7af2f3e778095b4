// The dispatcher: a program counter becomes execution, through the executors
// for code in RAM, the translated code's page functions, or the interpreter.
#pragma once

#include <cstddef>
#include <cstdint>

struct GBContext;

void gb_dispatch(GBContext* ctx, uint16_t pc);

bool zorv_try_execute_hram_stub(GBContext* ctx, uint16_t pc);
bool zorv_match_hram_bytes(GBContext* ctx, uint16_t address, const uint8_t* pattern, uint16_t length);
void zorv_execute_oam_dma_wait_loop(GBContext* ctx, uint16_t pc, bool write_ff46, bool has_ld);
bool zorv_try_execute_highmem_stub(GBContext* ctx, uint16_t pc);
bool zorv_try_execute_ram_stub(GBContext* ctx, uint16_t pc);
// The RAM executor once its address is accepted and its opcode read.
bool zorv_execute_ram_stub_opcode(GBContext* ctx, uint16_t pc, uint8_t op);
uint8_t zorv_stub_final_read8(GBContext* ctx, uint16_t address, uint8_t n);
void zorv_stub_final_write8(GBContext* ctx, uint16_t address, uint8_t value, uint8_t n);

// The opcodes each executor can take, so a caller that has the opcode in
// hand skips executors that would decline it.
// A byte per opcode: the interpreter tests one per instruction with a load.
struct GBOpcodeSet {
    uint8_t member[256];
    constexpr bool has(uint8_t op) const { return member[op] != 0; }
};
template <size_t N> constexpr GBOpcodeSet gb_opcode_set(const uint8_t (&ops)[N]) {
    GBOpcodeSet s{};
    for (size_t i = 0; i < N; i++) s.member[ops[i]] = 1;
    return s;
}
inline constexpr uint8_t GB_RAM_STUB_OPCODE_LIST[] = {
    0x00, 0x04, 0x0C, 0x14, 0x1C, 0x24, 0x2C, 0x3C, 0x05, 0x0D, 0x15, 0x1D, 0x25, 0x2D, 0x3D, 0x06, 0x0E, 0x16,
    0x1E, 0x26, 0x2E, 0x3E, 0x18, 0x20, 0x28, 0x30, 0x38, 0x22, 0x32, 0x2A, 0x3A, 0x40, 0x77, 0x7E, 0xAF, 0xC0,
    0xC8, 0xD0, 0xD8, 0xC2, 0xCA, 0xD2, 0xDA, 0xC3, 0xC4, 0xCC, 0xD4, 0xDC, 0xC9, 0xCD, 0xD9, 0xE0, 0xE2, 0xE6,
    0xE8, 0xE9, 0xEA, 0xEE, 0xF0, 0xF2, 0xF6, 0xF8, 0xFA, 0xFE};
inline constexpr uint8_t GB_HIGHMEM_STUB_OPCODE_LIST[] = {
    0x00, 0x18, 0x20, 0x28, 0x30, 0x38, 0xC0, 0xC8, 0xD0, 0xD8, 0xC2, 0xCA, 0xD2, 0xDA, 0xC3, 0xC4, 0xCC, 0xD4,
    0xDC, 0xC7, 0xCF, 0xD7, 0xDF, 0xE7, 0xEF, 0xF7, 0xFF, 0xC9, 0xCD, 0xD9, 0xE9, 0xF3, 0xFB};
inline constexpr uint8_t GB_HRAM_STUB_FIRST_BYTES[] = {0xE0, 0x3E, 0x3D};
inline constexpr GBOpcodeSet GB_RAM_STUB_OPCODES = gb_opcode_set(GB_RAM_STUB_OPCODE_LIST);
inline constexpr GBOpcodeSet GB_HIGHMEM_STUB_OPCODES = gb_opcode_set(GB_HIGHMEM_STUB_OPCODE_LIST);
inline constexpr GBOpcodeSet GB_HRAM_STUB_OPCODES = gb_opcode_set(GB_HRAM_STUB_FIRST_BYTES);

// The OAM DMA routine every game copies to FF80 and its valid entry offsets.
inline constexpr uint8_t GB_CANONICAL_OAM_DMA_ROUTINE[10] = {0x3E, 0xCB, 0xE0, 0x46, 0x3E, 0x28, 0x3D, 0x20, 0xFD, 0xC9};
constexpr uint16_t GB_CANONICAL_OAM_DMA_ENTRIES = 0x2DF; // bit n: FF80 + n is an entry
