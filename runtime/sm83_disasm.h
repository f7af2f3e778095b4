// SM83 disassembly from the shared opcode table, for reports, the
// translator's discovery and the assembler's round-trip tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/sm83_opcodes.h"

struct SM83Decoded {
    const SM83OpInfo* info; // row of SM83_OPCODES or SM83_CB_OPCODES; null when nothing was decoded
    uint8_t length;         // bytes of the instruction, CB prefix included (0 when avail was 0)
    uint8_t opcode;         // the opcode byte (after the prefix for CB forms)
    bool prefixed;          // a CB form
    bool complete;          // every byte of the instruction was within avail
    uint16_t operand;       // the byte or little-endian word after the opcode (0 when absent or cut off)
};

// Decodes the instruction at code[0], reading no more than avail bytes.
SM83Decoded sm83_decode(const uint8_t* code, size_t avail);

enum : unsigned {
    // Memory operands in square brackets, as the assembler writes them: LD A,[HL+].
    SM83_DISASM_BRACKETS = 1u << 0,
};

// Writes the instruction at code[0], placed at address, as text: "LD A,(HL+)",
// "JR NZ,$4012" (the target, not the displacement), "LDH ($FF44),A",
// "ADD SP,-2". Bytes that are not an instruction (unused opcodes, an
// instruction cut off by avail) are written as "DB $xx" and count one byte.
// Returns the number of bytes taken (0 when avail is 0); text is always terminated.
size_t sm83_disasm(const uint8_t* code, size_t avail, uint16_t address, char* text, size_t text_size,
                   unsigned flags = 0);
std::string sm83_disasm_string(const uint8_t* code, size_t avail, uint16_t address, unsigned flags = 0);
