// The dispatcher: a program counter becomes execution, through the executors
// for code in RAM, the translated code's page functions, or the interpreter.
#pragma once

#include <cstdint>

struct GBContext;

void gb_dispatch(GBContext* ctx, uint16_t pc);

bool zorv_try_execute_hram_stub(GBContext* ctx, uint16_t pc);
bool zorv_match_hram_bytes(GBContext* ctx, uint16_t address, const uint8_t* pattern, uint16_t length);
void zorv_execute_oam_dma_wait_loop(GBContext* ctx, uint16_t pc, bool write_ff46, bool has_ld);
bool zorv_try_execute_highmem_stub(GBContext* ctx, uint16_t pc);
bool zorv_try_execute_ram_stub(GBContext* ctx, uint16_t pc);
uint8_t zorv_stub_final_read8(GBContext* ctx, uint16_t address, uint8_t n);
void zorv_stub_final_write8(GBContext* ctx, uint16_t address, uint8_t value, uint8_t n);

// The OAM DMA routine every game copies to FF80 and its valid entry offsets.
inline constexpr uint8_t GB_CANONICAL_OAM_DMA_ROUTINE[10] = {0x3E, 0xCB, 0xE0, 0x46, 0x3E, 0x28, 0x3D, 0x20, 0xFD, 0xC9};
constexpr uint16_t GB_CANONICAL_OAM_DMA_ENTRIES = 0x2DF; // bit n: FF80 + n is an entry
