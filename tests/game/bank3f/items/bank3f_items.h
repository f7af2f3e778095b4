// The machine of the item tests: bank 0x3F mapped, WRAM bank 1, a sound
// queue that starts empty at its ring's first cell.
#pragma once

#include <cstdint>
#include <vector>

#include "bank3f_items_image.h"
#include "runtime/gb_context.h"
#include "tests/game/fixture/game_fixture.h"

namespace items {

constexpr uint16_t kSavedValues = 0xC5C0, kItem02 = 0xC608, kMoneyTotal = 0xC627, kLastMap = 0xC63A;
constexpr uint16_t kPoints = 0xC65C, kSectionCounts = 0xC66E, kSectionFlags = 0xC67A, kItemList = 0xC680;
constexpr uint16_t kItemFlags = 0xC692, kHealth = 0xC6A2, kHealthMax = 0xC6A3, kMoney = 0xC6A5;
constexpr uint16_t kCapacity = 0xC6AE, kCounts2024 = 0xC6B5, kItem2d = 0xC6C7, kFlags = 0xC6CA;
constexpr uint16_t kHud = 0xCBEA, kSection = 0xCC55, kBits6067 = 0xCCC2, kRecord = 0xCEC0;
constexpr uint16_t kQueue = 0xC0A0, kQueueIndex = 0xFFB3, kRng = 0xFF94;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        map_game_bank(0x3F);
        map_wram_bank(1);
        write(kQueueIndex, {0xA0});
        write(0xFFB5, {0x00}); // irq_status: requests accepted
    }
    gbx::Result run(const char* routine) { return call(address(routine)); }
    // The sounds queued since the start.
    std::vector<uint8_t> sounds() const {
        return bytes(kQueue, size_t(uint8_t(read(kQueueIndex) - 0xA0)));
    }
    void own(uint8_t id) { write(uint16_t(kItemFlags + id / 8), {uint8_t(read(uint16_t(kItemFlags + id / 8)) | 1 << (id & 7))}); }
    bool owned(uint8_t id) const { return read(uint16_t(kItemFlags + id / 8)) >> (id & 7) & 1; }
    uint8_t a() const { return translated()->a; }
    bool carry() const { return translated()->f_c != 0; }
    bool zero() const { return translated()->f_z != 0; }
};

// The random step of the home bank: A = the new low byte.
inline uint8_t random_step(uint16_t& state) {
    uint16_t t = uint16_t(state * 3);
    uint8_t high = uint8_t(t >> 8), low = uint8_t(high + uint8_t(state));
    state = uint16_t(high << 8 | low);
    return low;
}

} // namespace items
