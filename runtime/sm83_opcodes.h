// SM83 opcode facts: mnemonic, length and T-cycles, the one table that the
// interpreter, the assembler, the translator and disassembly in reports share.
// Operand placeholders: d8/d16 immediates, a8 high-page offset, a16 address,
// r8 signed displacement.
#pragma once

#include <cstdint>

struct SM83OpInfo {
    const char* mnemonic;
    uint8_t length;       // bytes, opcode included (CB forms count the prefix)
    uint8_t cycles;       // T-cycles; conditional instructions not taken
    uint8_t cycles_taken; // T-cycles of a taken conditional (else equal to cycles)
};

inline constexpr SM83OpInfo SM83_OPCODES[256] = {
    {"NOP", 1, 4, 4}, // 00
    {"LD BC,d16", 3, 12, 12}, // 01
    {"LD (BC),A", 1, 8, 8}, // 02
    {"INC BC", 1, 8, 8}, // 03
    {"INC B", 1, 4, 4}, // 04
    {"DEC B", 1, 4, 4}, // 05
    {"LD B,d8", 2, 8, 8}, // 06
    {"RLCA", 1, 4, 4}, // 07
    {"LD (a16),SP", 3, 20, 20}, // 08
    {"ADD HL,BC", 1, 8, 8}, // 09
    {"LD A,(BC)", 1, 8, 8}, // 0A
    {"DEC BC", 1, 8, 8}, // 0B
    {"INC C", 1, 4, 4}, // 0C
    {"DEC C", 1, 4, 4}, // 0D
    {"LD C,d8", 2, 8, 8}, // 0E
    {"RRCA", 1, 4, 4}, // 0F
    {"STOP", 2, 4, 4}, // 10
    {"LD DE,d16", 3, 12, 12}, // 11
    {"LD (DE),A", 1, 8, 8}, // 12
    {"INC DE", 1, 8, 8}, // 13
    {"INC D", 1, 4, 4}, // 14
    {"DEC D", 1, 4, 4}, // 15
    {"LD D,d8", 2, 8, 8}, // 16
    {"RLA", 1, 4, 4}, // 17
    {"JR r8", 2, 12, 12}, // 18
    {"ADD HL,DE", 1, 8, 8}, // 19
    {"LD A,(DE)", 1, 8, 8}, // 1A
    {"DEC DE", 1, 8, 8}, // 1B
    {"INC E", 1, 4, 4}, // 1C
    {"DEC E", 1, 4, 4}, // 1D
    {"LD E,d8", 2, 8, 8}, // 1E
    {"RRA", 1, 4, 4}, // 1F
    {"JR NZ,r8", 2, 8, 12}, // 20
    {"LD HL,d16", 3, 12, 12}, // 21
    {"LD (HL+),A", 1, 8, 8}, // 22
    {"INC HL", 1, 8, 8}, // 23
    {"INC H", 1, 4, 4}, // 24
    {"DEC H", 1, 4, 4}, // 25
    {"LD H,d8", 2, 8, 8}, // 26
    {"DAA", 1, 4, 4}, // 27
    {"JR Z,r8", 2, 8, 12}, // 28
    {"ADD HL,HL", 1, 8, 8}, // 29
    {"LD A,(HL+)", 1, 8, 8}, // 2A
    {"DEC HL", 1, 8, 8}, // 2B
    {"INC L", 1, 4, 4}, // 2C
    {"DEC L", 1, 4, 4}, // 2D
    {"LD L,d8", 2, 8, 8}, // 2E
    {"CPL", 1, 4, 4}, // 2F
    {"JR NC,r8", 2, 8, 12}, // 30
    {"LD SP,d16", 3, 12, 12}, // 31
    {"LD (HL-),A", 1, 8, 8}, // 32
    {"INC SP", 1, 8, 8}, // 33
    {"INC (HL)", 1, 12, 12}, // 34
    {"DEC (HL)", 1, 12, 12}, // 35
    {"LD (HL),d8", 2, 12, 12}, // 36
    {"SCF", 1, 4, 4}, // 37
    {"JR C,r8", 2, 8, 12}, // 38
    {"ADD HL,SP", 1, 8, 8}, // 39
    {"LD A,(HL-)", 1, 8, 8}, // 3A
    {"DEC SP", 1, 8, 8}, // 3B
    {"INC A", 1, 4, 4}, // 3C
    {"DEC A", 1, 4, 4}, // 3D
    {"LD A,d8", 2, 8, 8}, // 3E
    {"CCF", 1, 4, 4}, // 3F
    {"LD B,B", 1, 4, 4}, // 40
    {"LD B,C", 1, 4, 4}, // 41
    {"LD B,D", 1, 4, 4}, // 42
    {"LD B,E", 1, 4, 4}, // 43
    {"LD B,H", 1, 4, 4}, // 44
    {"LD B,L", 1, 4, 4}, // 45
    {"LD B,(HL)", 1, 8, 8}, // 46
    {"LD B,A", 1, 4, 4}, // 47
    {"LD C,B", 1, 4, 4}, // 48
    {"LD C,C", 1, 4, 4}, // 49
    {"LD C,D", 1, 4, 4}, // 4A
    {"LD C,E", 1, 4, 4}, // 4B
    {"LD C,H", 1, 4, 4}, // 4C
    {"LD C,L", 1, 4, 4}, // 4D
    {"LD C,(HL)", 1, 8, 8}, // 4E
    {"LD C,A", 1, 4, 4}, // 4F
    {"LD D,B", 1, 4, 4}, // 50
    {"LD D,C", 1, 4, 4}, // 51
    {"LD D,D", 1, 4, 4}, // 52
    {"LD D,E", 1, 4, 4}, // 53
    {"LD D,H", 1, 4, 4}, // 54
    {"LD D,L", 1, 4, 4}, // 55
    {"LD D,(HL)", 1, 8, 8}, // 56
    {"LD D,A", 1, 4, 4}, // 57
    {"LD E,B", 1, 4, 4}, // 58
    {"LD E,C", 1, 4, 4}, // 59
    {"LD E,D", 1, 4, 4}, // 5A
    {"LD E,E", 1, 4, 4}, // 5B
    {"LD E,H", 1, 4, 4}, // 5C
    {"LD E,L", 1, 4, 4}, // 5D
    {"LD E,(HL)", 1, 8, 8}, // 5E
    {"LD E,A", 1, 4, 4}, // 5F
    {"LD H,B", 1, 4, 4}, // 60
    {"LD H,C", 1, 4, 4}, // 61
    {"LD H,D", 1, 4, 4}, // 62
    {"LD H,E", 1, 4, 4}, // 63
    {"LD H,H", 1, 4, 4}, // 64
    {"LD H,L", 1, 4, 4}, // 65
    {"LD H,(HL)", 1, 8, 8}, // 66
    {"LD H,A", 1, 4, 4}, // 67
    {"LD L,B", 1, 4, 4}, // 68
    {"LD L,C", 1, 4, 4}, // 69
    {"LD L,D", 1, 4, 4}, // 6A
    {"LD L,E", 1, 4, 4}, // 6B
    {"LD L,H", 1, 4, 4}, // 6C
    {"LD L,L", 1, 4, 4}, // 6D
    {"LD L,(HL)", 1, 8, 8}, // 6E
    {"LD L,A", 1, 4, 4}, // 6F
    {"LD (HL),B", 1, 8, 8}, // 70
    {"LD (HL),C", 1, 8, 8}, // 71
    {"LD (HL),D", 1, 8, 8}, // 72
    {"LD (HL),E", 1, 8, 8}, // 73
    {"LD (HL),H", 1, 8, 8}, // 74
    {"LD (HL),L", 1, 8, 8}, // 75
    {"HALT", 1, 4, 4}, // 76
    {"LD (HL),A", 1, 8, 8}, // 77
    {"LD A,B", 1, 4, 4}, // 78
    {"LD A,C", 1, 4, 4}, // 79
    {"LD A,D", 1, 4, 4}, // 7A
    {"LD A,E", 1, 4, 4}, // 7B
    {"LD A,H", 1, 4, 4}, // 7C
    {"LD A,L", 1, 4, 4}, // 7D
    {"LD A,(HL)", 1, 8, 8}, // 7E
    {"LD A,A", 1, 4, 4}, // 7F
    {"ADD A,B", 1, 4, 4}, // 80
    {"ADD A,C", 1, 4, 4}, // 81
    {"ADD A,D", 1, 4, 4}, // 82
    {"ADD A,E", 1, 4, 4}, // 83
    {"ADD A,H", 1, 4, 4}, // 84
    {"ADD A,L", 1, 4, 4}, // 85
    {"ADD A,(HL)", 1, 8, 8}, // 86
    {"ADD A,A", 1, 4, 4}, // 87
    {"ADC A,B", 1, 4, 4}, // 88
    {"ADC A,C", 1, 4, 4}, // 89
    {"ADC A,D", 1, 4, 4}, // 8A
    {"ADC A,E", 1, 4, 4}, // 8B
    {"ADC A,H", 1, 4, 4}, // 8C
    {"ADC A,L", 1, 4, 4}, // 8D
    {"ADC A,(HL)", 1, 8, 8}, // 8E
    {"ADC A,A", 1, 4, 4}, // 8F
    {"SUB B", 1, 4, 4}, // 90
    {"SUB C", 1, 4, 4}, // 91
    {"SUB D", 1, 4, 4}, // 92
    {"SUB E", 1, 4, 4}, // 93
    {"SUB H", 1, 4, 4}, // 94
    {"SUB L", 1, 4, 4}, // 95
    {"SUB (HL)", 1, 8, 8}, // 96
    {"SUB A", 1, 4, 4}, // 97
    {"SBC A,B", 1, 4, 4}, // 98
    {"SBC A,C", 1, 4, 4}, // 99
    {"SBC A,D", 1, 4, 4}, // 9A
    {"SBC A,E", 1, 4, 4}, // 9B
    {"SBC A,H", 1, 4, 4}, // 9C
    {"SBC A,L", 1, 4, 4}, // 9D
    {"SBC A,(HL)", 1, 8, 8}, // 9E
    {"SBC A,A", 1, 4, 4}, // 9F
    {"AND B", 1, 4, 4}, // A0
    {"AND C", 1, 4, 4}, // A1
    {"AND D", 1, 4, 4}, // A2
    {"AND E", 1, 4, 4}, // A3
    {"AND H", 1, 4, 4}, // A4
    {"AND L", 1, 4, 4}, // A5
    {"AND (HL)", 1, 8, 8}, // A6
    {"AND A", 1, 4, 4}, // A7
    {"XOR B", 1, 4, 4}, // A8
    {"XOR C", 1, 4, 4}, // A9
    {"XOR D", 1, 4, 4}, // AA
    {"XOR E", 1, 4, 4}, // AB
    {"XOR H", 1, 4, 4}, // AC
    {"XOR L", 1, 4, 4}, // AD
    {"XOR (HL)", 1, 8, 8}, // AE
    {"XOR A", 1, 4, 4}, // AF
    {"OR B", 1, 4, 4}, // B0
    {"OR C", 1, 4, 4}, // B1
    {"OR D", 1, 4, 4}, // B2
    {"OR E", 1, 4, 4}, // B3
    {"OR H", 1, 4, 4}, // B4
    {"OR L", 1, 4, 4}, // B5
    {"OR (HL)", 1, 8, 8}, // B6
    {"OR A", 1, 4, 4}, // B7
    {"CP B", 1, 4, 4}, // B8
    {"CP C", 1, 4, 4}, // B9
    {"CP D", 1, 4, 4}, // BA
    {"CP E", 1, 4, 4}, // BB
    {"CP H", 1, 4, 4}, // BC
    {"CP L", 1, 4, 4}, // BD
    {"CP (HL)", 1, 8, 8}, // BE
    {"CP A", 1, 4, 4}, // BF
    {"RET NZ", 1, 8, 20}, // C0
    {"POP BC", 1, 12, 12}, // C1
    {"JP NZ,a16", 3, 12, 16}, // C2
    {"JP a16", 3, 16, 16}, // C3
    {"CALL NZ,a16", 3, 12, 24}, // C4
    {"PUSH BC", 1, 16, 16}, // C5
    {"ADD A,d8", 2, 8, 8}, // C6
    {"RST 00H", 1, 16, 16}, // C7
    {"RET Z", 1, 8, 20}, // C8
    {"RET", 1, 16, 16}, // C9
    {"JP Z,a16", 3, 12, 16}, // CA
    {"PREFIX CB", 1, 4, 4}, // CB
    {"CALL Z,a16", 3, 12, 24}, // CC
    {"CALL a16", 3, 24, 24}, // CD
    {"ADC A,d8", 2, 8, 8}, // CE
    {"RST 08H", 1, 16, 16}, // CF
    {"RET NC", 1, 8, 20}, // D0
    {"POP DE", 1, 12, 12}, // D1
    {"JP NC,a16", 3, 12, 16}, // D2
    {"ILLEGAL", 1, 4, 4}, // D3
    {"CALL NC,a16", 3, 12, 24}, // D4
    {"PUSH DE", 1, 16, 16}, // D5
    {"SUB d8", 2, 8, 8}, // D6
    {"RST 10H", 1, 16, 16}, // D7
    {"RET C", 1, 8, 20}, // D8
    {"RETI", 1, 16, 16}, // D9
    {"JP C,a16", 3, 12, 16}, // DA
    {"ILLEGAL", 1, 4, 4}, // DB
    {"CALL C,a16", 3, 12, 24}, // DC
    {"ILLEGAL", 1, 4, 4}, // DD
    {"SBC A,d8", 2, 8, 8}, // DE
    {"RST 18H", 1, 16, 16}, // DF
    {"LDH (a8),A", 2, 12, 12}, // E0
    {"POP HL", 1, 12, 12}, // E1
    {"LD (C),A", 1, 8, 8}, // E2
    {"ILLEGAL", 1, 4, 4}, // E3
    {"ILLEGAL", 1, 4, 4}, // E4
    {"PUSH HL", 1, 16, 16}, // E5
    {"AND d8", 2, 8, 8}, // E6
    {"RST 20H", 1, 16, 16}, // E7
    {"ADD SP,r8", 2, 16, 16}, // E8
    {"JP (HL)", 1, 4, 4}, // E9
    {"LD (a16),A", 3, 16, 16}, // EA
    {"ILLEGAL", 1, 4, 4}, // EB
    {"ILLEGAL", 1, 4, 4}, // EC
    {"ILLEGAL", 1, 4, 4}, // ED
    {"XOR d8", 2, 8, 8}, // EE
    {"RST 28H", 1, 16, 16}, // EF
    {"LDH A,(a8)", 2, 12, 12}, // F0
    {"POP AF", 1, 12, 12}, // F1
    {"LD A,(C)", 1, 8, 8}, // F2
    {"DI", 1, 4, 4}, // F3
    {"ILLEGAL", 1, 4, 4}, // F4
    {"PUSH AF", 1, 16, 16}, // F5
    {"OR d8", 2, 8, 8}, // F6
    {"RST 30H", 1, 16, 16}, // F7
    {"LD HL,SP+r8", 2, 12, 12}, // F8
    {"LD SP,HL", 1, 8, 8}, // F9
    {"LD A,(a16)", 3, 16, 16}, // FA
    {"EI", 1, 4, 4}, // FB
    {"ILLEGAL", 1, 4, 4}, // FC
    {"ILLEGAL", 1, 4, 4}, // FD
    {"CP d8", 2, 8, 8}, // FE
    {"RST 38H", 1, 16, 16}, // FF
};

inline constexpr SM83OpInfo SM83_CB_OPCODES[256] = {
    {"RLC B", 2, 8, 8}, // CB 00
    {"RLC C", 2, 8, 8}, // CB 01
    {"RLC D", 2, 8, 8}, // CB 02
    {"RLC E", 2, 8, 8}, // CB 03
    {"RLC H", 2, 8, 8}, // CB 04
    {"RLC L", 2, 8, 8}, // CB 05
    {"RLC (HL)", 2, 16, 16}, // CB 06
    {"RLC A", 2, 8, 8}, // CB 07
    {"RRC B", 2, 8, 8}, // CB 08
    {"RRC C", 2, 8, 8}, // CB 09
    {"RRC D", 2, 8, 8}, // CB 0A
    {"RRC E", 2, 8, 8}, // CB 0B
    {"RRC H", 2, 8, 8}, // CB 0C
    {"RRC L", 2, 8, 8}, // CB 0D
    {"RRC (HL)", 2, 16, 16}, // CB 0E
    {"RRC A", 2, 8, 8}, // CB 0F
    {"RL B", 2, 8, 8}, // CB 10
    {"RL C", 2, 8, 8}, // CB 11
    {"RL D", 2, 8, 8}, // CB 12
    {"RL E", 2, 8, 8}, // CB 13
    {"RL H", 2, 8, 8}, // CB 14
    {"RL L", 2, 8, 8}, // CB 15
    {"RL (HL)", 2, 16, 16}, // CB 16
    {"RL A", 2, 8, 8}, // CB 17
    {"RR B", 2, 8, 8}, // CB 18
    {"RR C", 2, 8, 8}, // CB 19
    {"RR D", 2, 8, 8}, // CB 1A
    {"RR E", 2, 8, 8}, // CB 1B
    {"RR H", 2, 8, 8}, // CB 1C
    {"RR L", 2, 8, 8}, // CB 1D
    {"RR (HL)", 2, 16, 16}, // CB 1E
    {"RR A", 2, 8, 8}, // CB 1F
    {"SLA B", 2, 8, 8}, // CB 20
    {"SLA C", 2, 8, 8}, // CB 21
    {"SLA D", 2, 8, 8}, // CB 22
    {"SLA E", 2, 8, 8}, // CB 23
    {"SLA H", 2, 8, 8}, // CB 24
    {"SLA L", 2, 8, 8}, // CB 25
    {"SLA (HL)", 2, 16, 16}, // CB 26
    {"SLA A", 2, 8, 8}, // CB 27
    {"SRA B", 2, 8, 8}, // CB 28
    {"SRA C", 2, 8, 8}, // CB 29
    {"SRA D", 2, 8, 8}, // CB 2A
    {"SRA E", 2, 8, 8}, // CB 2B
    {"SRA H", 2, 8, 8}, // CB 2C
    {"SRA L", 2, 8, 8}, // CB 2D
    {"SRA (HL)", 2, 16, 16}, // CB 2E
    {"SRA A", 2, 8, 8}, // CB 2F
    {"SWAP B", 2, 8, 8}, // CB 30
    {"SWAP C", 2, 8, 8}, // CB 31
    {"SWAP D", 2, 8, 8}, // CB 32
    {"SWAP E", 2, 8, 8}, // CB 33
    {"SWAP H", 2, 8, 8}, // CB 34
    {"SWAP L", 2, 8, 8}, // CB 35
    {"SWAP (HL)", 2, 16, 16}, // CB 36
    {"SWAP A", 2, 8, 8}, // CB 37
    {"SRL B", 2, 8, 8}, // CB 38
    {"SRL C", 2, 8, 8}, // CB 39
    {"SRL D", 2, 8, 8}, // CB 3A
    {"SRL E", 2, 8, 8}, // CB 3B
    {"SRL H", 2, 8, 8}, // CB 3C
    {"SRL L", 2, 8, 8}, // CB 3D
    {"SRL (HL)", 2, 16, 16}, // CB 3E
    {"SRL A", 2, 8, 8}, // CB 3F
    {"BIT 0,B", 2, 8, 8}, // CB 40
    {"BIT 0,C", 2, 8, 8}, // CB 41
    {"BIT 0,D", 2, 8, 8}, // CB 42
    {"BIT 0,E", 2, 8, 8}, // CB 43
    {"BIT 0,H", 2, 8, 8}, // CB 44
    {"BIT 0,L", 2, 8, 8}, // CB 45
    {"BIT 0,(HL)", 2, 12, 12}, // CB 46
    {"BIT 0,A", 2, 8, 8}, // CB 47
    {"BIT 1,B", 2, 8, 8}, // CB 48
    {"BIT 1,C", 2, 8, 8}, // CB 49
    {"BIT 1,D", 2, 8, 8}, // CB 4A
    {"BIT 1,E", 2, 8, 8}, // CB 4B
    {"BIT 1,H", 2, 8, 8}, // CB 4C
    {"BIT 1,L", 2, 8, 8}, // CB 4D
    {"BIT 1,(HL)", 2, 12, 12}, // CB 4E
    {"BIT 1,A", 2, 8, 8}, // CB 4F
    {"BIT 2,B", 2, 8, 8}, // CB 50
    {"BIT 2,C", 2, 8, 8}, // CB 51
    {"BIT 2,D", 2, 8, 8}, // CB 52
    {"BIT 2,E", 2, 8, 8}, // CB 53
    {"BIT 2,H", 2, 8, 8}, // CB 54
    {"BIT 2,L", 2, 8, 8}, // CB 55
    {"BIT 2,(HL)", 2, 12, 12}, // CB 56
    {"BIT 2,A", 2, 8, 8}, // CB 57
    {"BIT 3,B", 2, 8, 8}, // CB 58
    {"BIT 3,C", 2, 8, 8}, // CB 59
    {"BIT 3,D", 2, 8, 8}, // CB 5A
    {"BIT 3,E", 2, 8, 8}, // CB 5B
    {"BIT 3,H", 2, 8, 8}, // CB 5C
    {"BIT 3,L", 2, 8, 8}, // CB 5D
    {"BIT 3,(HL)", 2, 12, 12}, // CB 5E
    {"BIT 3,A", 2, 8, 8}, // CB 5F
    {"BIT 4,B", 2, 8, 8}, // CB 60
    {"BIT 4,C", 2, 8, 8}, // CB 61
    {"BIT 4,D", 2, 8, 8}, // CB 62
    {"BIT 4,E", 2, 8, 8}, // CB 63
    {"BIT 4,H", 2, 8, 8}, // CB 64
    {"BIT 4,L", 2, 8, 8}, // CB 65
    {"BIT 4,(HL)", 2, 12, 12}, // CB 66
    {"BIT 4,A", 2, 8, 8}, // CB 67
    {"BIT 5,B", 2, 8, 8}, // CB 68
    {"BIT 5,C", 2, 8, 8}, // CB 69
    {"BIT 5,D", 2, 8, 8}, // CB 6A
    {"BIT 5,E", 2, 8, 8}, // CB 6B
    {"BIT 5,H", 2, 8, 8}, // CB 6C
    {"BIT 5,L", 2, 8, 8}, // CB 6D
    {"BIT 5,(HL)", 2, 12, 12}, // CB 6E
    {"BIT 5,A", 2, 8, 8}, // CB 6F
    {"BIT 6,B", 2, 8, 8}, // CB 70
    {"BIT 6,C", 2, 8, 8}, // CB 71
    {"BIT 6,D", 2, 8, 8}, // CB 72
    {"BIT 6,E", 2, 8, 8}, // CB 73
    {"BIT 6,H", 2, 8, 8}, // CB 74
    {"BIT 6,L", 2, 8, 8}, // CB 75
    {"BIT 6,(HL)", 2, 12, 12}, // CB 76
    {"BIT 6,A", 2, 8, 8}, // CB 77
    {"BIT 7,B", 2, 8, 8}, // CB 78
    {"BIT 7,C", 2, 8, 8}, // CB 79
    {"BIT 7,D", 2, 8, 8}, // CB 7A
    {"BIT 7,E", 2, 8, 8}, // CB 7B
    {"BIT 7,H", 2, 8, 8}, // CB 7C
    {"BIT 7,L", 2, 8, 8}, // CB 7D
    {"BIT 7,(HL)", 2, 12, 12}, // CB 7E
    {"BIT 7,A", 2, 8, 8}, // CB 7F
    {"RES 0,B", 2, 8, 8}, // CB 80
    {"RES 0,C", 2, 8, 8}, // CB 81
    {"RES 0,D", 2, 8, 8}, // CB 82
    {"RES 0,E", 2, 8, 8}, // CB 83
    {"RES 0,H", 2, 8, 8}, // CB 84
    {"RES 0,L", 2, 8, 8}, // CB 85
    {"RES 0,(HL)", 2, 16, 16}, // CB 86
    {"RES 0,A", 2, 8, 8}, // CB 87
    {"RES 1,B", 2, 8, 8}, // CB 88
    {"RES 1,C", 2, 8, 8}, // CB 89
    {"RES 1,D", 2, 8, 8}, // CB 8A
    {"RES 1,E", 2, 8, 8}, // CB 8B
    {"RES 1,H", 2, 8, 8}, // CB 8C
    {"RES 1,L", 2, 8, 8}, // CB 8D
    {"RES 1,(HL)", 2, 16, 16}, // CB 8E
    {"RES 1,A", 2, 8, 8}, // CB 8F
    {"RES 2,B", 2, 8, 8}, // CB 90
    {"RES 2,C", 2, 8, 8}, // CB 91
    {"RES 2,D", 2, 8, 8}, // CB 92
    {"RES 2,E", 2, 8, 8}, // CB 93
    {"RES 2,H", 2, 8, 8}, // CB 94
    {"RES 2,L", 2, 8, 8}, // CB 95
    {"RES 2,(HL)", 2, 16, 16}, // CB 96
    {"RES 2,A", 2, 8, 8}, // CB 97
    {"RES 3,B", 2, 8, 8}, // CB 98
    {"RES 3,C", 2, 8, 8}, // CB 99
    {"RES 3,D", 2, 8, 8}, // CB 9A
    {"RES 3,E", 2, 8, 8}, // CB 9B
    {"RES 3,H", 2, 8, 8}, // CB 9C
    {"RES 3,L", 2, 8, 8}, // CB 9D
    {"RES 3,(HL)", 2, 16, 16}, // CB 9E
    {"RES 3,A", 2, 8, 8}, // CB 9F
    {"RES 4,B", 2, 8, 8}, // CB A0
    {"RES 4,C", 2, 8, 8}, // CB A1
    {"RES 4,D", 2, 8, 8}, // CB A2
    {"RES 4,E", 2, 8, 8}, // CB A3
    {"RES 4,H", 2, 8, 8}, // CB A4
    {"RES 4,L", 2, 8, 8}, // CB A5
    {"RES 4,(HL)", 2, 16, 16}, // CB A6
    {"RES 4,A", 2, 8, 8}, // CB A7
    {"RES 5,B", 2, 8, 8}, // CB A8
    {"RES 5,C", 2, 8, 8}, // CB A9
    {"RES 5,D", 2, 8, 8}, // CB AA
    {"RES 5,E", 2, 8, 8}, // CB AB
    {"RES 5,H", 2, 8, 8}, // CB AC
    {"RES 5,L", 2, 8, 8}, // CB AD
    {"RES 5,(HL)", 2, 16, 16}, // CB AE
    {"RES 5,A", 2, 8, 8}, // CB AF
    {"RES 6,B", 2, 8, 8}, // CB B0
    {"RES 6,C", 2, 8, 8}, // CB B1
    {"RES 6,D", 2, 8, 8}, // CB B2
    {"RES 6,E", 2, 8, 8}, // CB B3
    {"RES 6,H", 2, 8, 8}, // CB B4
    {"RES 6,L", 2, 8, 8}, // CB B5
    {"RES 6,(HL)", 2, 16, 16}, // CB B6
    {"RES 6,A", 2, 8, 8}, // CB B7
    {"RES 7,B", 2, 8, 8}, // CB B8
    {"RES 7,C", 2, 8, 8}, // CB B9
    {"RES 7,D", 2, 8, 8}, // CB BA
    {"RES 7,E", 2, 8, 8}, // CB BB
    {"RES 7,H", 2, 8, 8}, // CB BC
    {"RES 7,L", 2, 8, 8}, // CB BD
    {"RES 7,(HL)", 2, 16, 16}, // CB BE
    {"RES 7,A", 2, 8, 8}, // CB BF
    {"SET 0,B", 2, 8, 8}, // CB C0
    {"SET 0,C", 2, 8, 8}, // CB C1
    {"SET 0,D", 2, 8, 8}, // CB C2
    {"SET 0,E", 2, 8, 8}, // CB C3
    {"SET 0,H", 2, 8, 8}, // CB C4
    {"SET 0,L", 2, 8, 8}, // CB C5
    {"SET 0,(HL)", 2, 16, 16}, // CB C6
    {"SET 0,A", 2, 8, 8}, // CB C7
    {"SET 1,B", 2, 8, 8}, // CB C8
    {"SET 1,C", 2, 8, 8}, // CB C9
    {"SET 1,D", 2, 8, 8}, // CB CA
    {"SET 1,E", 2, 8, 8}, // CB CB
    {"SET 1,H", 2, 8, 8}, // CB CC
    {"SET 1,L", 2, 8, 8}, // CB CD
    {"SET 1,(HL)", 2, 16, 16}, // CB CE
    {"SET 1,A", 2, 8, 8}, // CB CF
    {"SET 2,B", 2, 8, 8}, // CB D0
    {"SET 2,C", 2, 8, 8}, // CB D1
    {"SET 2,D", 2, 8, 8}, // CB D2
    {"SET 2,E", 2, 8, 8}, // CB D3
    {"SET 2,H", 2, 8, 8}, // CB D4
    {"SET 2,L", 2, 8, 8}, // CB D5
    {"SET 2,(HL)", 2, 16, 16}, // CB D6
    {"SET 2,A", 2, 8, 8}, // CB D7
    {"SET 3,B", 2, 8, 8}, // CB D8
    {"SET 3,C", 2, 8, 8}, // CB D9
    {"SET 3,D", 2, 8, 8}, // CB DA
    {"SET 3,E", 2, 8, 8}, // CB DB
    {"SET 3,H", 2, 8, 8}, // CB DC
    {"SET 3,L", 2, 8, 8}, // CB DD
    {"SET 3,(HL)", 2, 16, 16}, // CB DE
    {"SET 3,A", 2, 8, 8}, // CB DF
    {"SET 4,B", 2, 8, 8}, // CB E0
    {"SET 4,C", 2, 8, 8}, // CB E1
    {"SET 4,D", 2, 8, 8}, // CB E2
    {"SET 4,E", 2, 8, 8}, // CB E3
    {"SET 4,H", 2, 8, 8}, // CB E4
    {"SET 4,L", 2, 8, 8}, // CB E5
    {"SET 4,(HL)", 2, 16, 16}, // CB E6
    {"SET 4,A", 2, 8, 8}, // CB E7
    {"SET 5,B", 2, 8, 8}, // CB E8
    {"SET 5,C", 2, 8, 8}, // CB E9
    {"SET 5,D", 2, 8, 8}, // CB EA
    {"SET 5,E", 2, 8, 8}, // CB EB
    {"SET 5,H", 2, 8, 8}, // CB EC
    {"SET 5,L", 2, 8, 8}, // CB ED
    {"SET 5,(HL)", 2, 16, 16}, // CB EE
    {"SET 5,A", 2, 8, 8}, // CB EF
    {"SET 6,B", 2, 8, 8}, // CB F0
    {"SET 6,C", 2, 8, 8}, // CB F1
    {"SET 6,D", 2, 8, 8}, // CB F2
    {"SET 6,E", 2, 8, 8}, // CB F3
    {"SET 6,H", 2, 8, 8}, // CB F4
    {"SET 6,L", 2, 8, 8}, // CB F5
    {"SET 6,(HL)", 2, 16, 16}, // CB F6
    {"SET 6,A", 2, 8, 8}, // CB F7
    {"SET 7,B", 2, 8, 8}, // CB F8
    {"SET 7,C", 2, 8, 8}, // CB F9
    {"SET 7,D", 2, 8, 8}, // CB FA
    {"SET 7,E", 2, 8, 8}, // CB FB
    {"SET 7,H", 2, 8, 8}, // CB FC
    {"SET 7,L", 2, 8, 8}, // CB FD
    {"SET 7,(HL)", 2, 16, 16}, // CB FE
    {"SET 7,A", 2, 8, 8}, // CB FF
};

namespace sm83_detail {
struct CycleTable { uint8_t v[256]; };
constexpr CycleTable cycles_of(const SM83OpInfo (&ops)[256]) {
    CycleTable t{};
    for (int i = 0; i < 256; i++) t.v[i] = ops[i].cycles;
    return t;
}
inline constexpr CycleTable kBase = cycles_of(SM83_OPCODES);
inline constexpr CycleTable kCb = cycles_of(SM83_CB_OPCODES);
} // namespace sm83_detail

// Base opcodes at their not-taken time, the CB prefix and unused opcodes at 4.
inline constexpr const uint8_t (&OPCODE_CYCLES)[256] = sm83_detail::kBase.v;
// Opcodes after 0xCB, prefix included.
inline constexpr const uint8_t (&CB_OPCODE_CYCLES)[256] = sm83_detail::kCb.v;

constexpr bool sm83_is_unused_opcode(uint8_t op) {
    return op == 0xD3 || op == 0xDB || op == 0xDD || op == 0xE3 || op == 0xE4 || op == 0xEB ||
           op == 0xEC || op == 0xED || op == 0xF4 || op == 0xFC || op == 0xFD;
}

static_assert(OPCODE_CYCLES[0xCD] == 24 && OPCODE_CYCLES[0x20] == 8 && OPCODE_CYCLES[0x08] == 20);
static_assert(CB_OPCODE_CYCLES[0x46] == 12 && CB_OPCODE_CYCLES[0x06] == 16 && CB_OPCODE_CYCLES[0x00] == 8);
