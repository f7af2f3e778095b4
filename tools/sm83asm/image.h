// The cartridge header and the symbol map text.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sm83asm/sm83asm.h"

namespace sm83asm {

// Header fields the assembler writes where the listings placed nothing.
inline constexpr uint16_t kHeaderTitle = 0x0134;       // 15 bytes, zero padded
inline constexpr size_t kHeaderTitleMax = 15;
inline constexpr uint16_t kHeaderCgbFlag = 0x0143;
inline constexpr uint16_t kHeaderCartType = 0x0147;
inline constexpr uint16_t kHeaderRomSize = 0x0148;
inline constexpr uint16_t kHeaderRamSize = 0x0149;
inline constexpr uint16_t kHeaderDestination = 0x014A;
inline constexpr uint16_t kHeaderVersion = 0x014C;
inline constexpr uint16_t kHeaderChecksum = 0x014D;    // over 0x0134-0x014C
inline constexpr uint16_t kGlobalChecksum = 0x014E;    // big-endian sum of all other bytes

inline constexpr uint8_t kCgbOnly = 0xC0;
inline constexpr uint8_t kCartMbc5RamBattery = 0x1B;
inline constexpr uint8_t kRamSize8K = 0x02;
inline constexpr uint8_t kDestinationOverseas = 0x01;

// Writes the header defaults and both checksums into every header byte whose
// placed[] entry is 0, leaving the listings' own bytes alone.
void write_header(std::vector<uint8_t>& rom, const std::vector<uint32_t>& placed, const Options& options);

uint8_t header_checksum(const std::vector<uint8_t>& rom);
uint16_t global_checksum(const std::vector<uint8_t>& rom);

} // namespace sm83asm
