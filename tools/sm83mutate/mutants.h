// Mutants of an assembled image: single changes to one statement's bytes
// that keep every address in place, described in assembly terms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sm83asm/sm83asm.h"

namespace sm83mutate {

struct Change {
    uint32_t offset; // into the image
    uint8_t byte;
};

struct Mutant {
    uint32_t statement = 0;       // index into the assembly's statements
    std::vector<Change> changes;  // every byte differs from the image's
    std::string text;             // "LD B,$06 -> LD B,$07"
    bool timing = false;          // changes only when things happen (below)
};

// The changes an instruction or a data statement gets (none for .ds fill):
//  - an instruction: an immediate or address one up and one down (but for a
//    store to a mapper register moved within its range, the same store); a JR's
//    target one instruction on and one back; the condition inverted; a
//    register for the one before and after it in B C D E H L A, a register
//    pair for each other pair; the operation for its neighbours (ADD/ADC/
//    SUB/SBC/CP, AND/XOR/OR, INC/DEC, the rotates and shifts, RES/SET, a bit
//    number one up and down, [HL+]/[HL-]/[HL], [BC]/[DE], SCF/CCF, EI/DI,
//    RETI to RET); and NOPs in its place;
//  - data: each byte one up.
// Timing-only are a HALT for NOPs where the HALT waits in a loop that tests
// and writes nothing and jumps back to it (it spins instead of sleeping),
// and the count of a delay loop (LD r,n; DEC r; JR NZ back, or LD rr,nn;
// DEC rr; LD A,hi; OR lo; JR NZ back) one up, one down or left out: the loop
// ends with the same registers and flags, only sooner or later.
// code_starts: the image offsets of every instruction, sorted (for JR).
std::vector<Mutant> mutants_of(const sm83asm::Result& assembly, uint32_t statement,
                               const std::vector<uint32_t>& code_starts);

} // namespace sm83mutate
