// The SM83 interpreter: runs whatever has no translation, one session from an
// address to the first taken control transfer (or until the machine stops).
#pragma once

#include <cstdint>

#include "runtime/sm83_opcodes.h"

struct GBContext;

void gb_interpret(GBContext* ctx, uint16_t pc);
// The same where the caller has resolved the ROM bank at `pc` already.
void gb_interpret_in_bank(GBContext* ctx, uint16_t pc, uint16_t bank);

uint8_t interpreter_final_read8(GBContext* ctx, uint16_t address, uint8_t& remaining);
void interpreter_final_write8(GBContext* ctx, uint16_t address, uint8_t value, uint8_t& remaining);
uint16_t interpreter_read_imm16_timed(GBContext* ctx);
void set_reg8(GBContext* ctx, uint8_t index, uint8_t value);
