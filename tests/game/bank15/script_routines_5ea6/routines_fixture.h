// The machine the scene-step tests share: bank 0x15 mapped, the object
// records cleared, a class-40 caller on page D3 as the script runner leaves
// it, and the sound queue empty.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bank15_image.h"

namespace scene_steps {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kCaller = 0xD340;
constexpr uint16_t kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kCounter = 0x06,
                   kDirection = 0x08, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B, kXFraction = 0x0C,
                   kX = 0x0D, kZFraction = 0x0E, kZ = 0x0F, kSpeed = 0x10, kRelated = 0x16, kRelated2 = 0x18,
                   kDrawFlags = 0x1A, kLocal30 = 0x30, kLocal37 = 0x37, kLocal3b = 0x3B, kLocal3e = 0x3E, kLocal3f = 0x3F;
constexpr uint16_t kPlayer = 0xD000, kSecond = 0xD100;
constexpr uint16_t kSoundQueue = 0xC0A0, kSoundWrite = 0xFFB3, kEnemyCount = 0xCC30, kMapGroup = 0xCC49,
                   kRoomIndex = 0xCC4C, kStateRequest = 0xCC6A, kStateArgs = 0xCC6B, kRoomVars = 0xCFC0,
                   kGlobalFlags = 0xC6CA, kRng = 0xFF94;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        map_game_bank(0x15);
        map_wram_bank(1);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        put_wram(0, 0xC000, Bytes(0x1000, 0));
        write(0xFF80 + 0x2C, {0x40});       // active_object_class: the class-40 runner's
        write(0xFFAD, {kPage});             // active_object_page
        write(0xFFB2, {0xA0, 0xA0});        // the sound queue's read and write indexes
        write(0xFFB5, {0x00});              // irq_status
        watch("func_25cb");
        watch("func_184b");
        write(0xCC48, {0xD0});              // controlled_object_page
        put_caller(kEnabled, {1, 0x87, 0x02});
        put_caller(kY, {0x58, 0, 0x68, 0, 0xFC});
    }
    void put_caller(uint16_t field, const Bytes& b) { put_wram(1, uint16_t(kCaller + field), b); }
    uint8_t caller(uint16_t field) const { return wram(1, uint16_t(kCaller + field), 1)[0]; }
    Bytes record(uint16_t at, size_t n = 0x40) const { return wram(1, at, n); }
    Bytes objects() const { return wram(1, 0xD000, 0x1000); }
    // C000-C0FF, where a record written through the HL of a failed
    // allocation (E040-E0FF) would land.
    Bytes echo() const { return bytes(0xC000, 0x100); }
    uint8_t at(uint16_t address) const { return wram(1, address, 1)[0]; }
    // Every record of a class in use (enabled 1), ids 0x11.
    void fill_class(uint16_t offset, int from_page = 0xD0) {
        for (int page = from_page; page <= 0xDF; page++) put_wram(1, uint16_t(page << 8 | offset), {1, 0x11});
    }
    // As a script's E0/E1 enters it: JP (HL), D = the page, BC = HL = the address.
    void run(const std::string& entry, uint8_t a = 0) { run_at(address(entry), a); }
    void run_at(uint16_t at, uint8_t a = 0) {
        sp(0xFFF0);
        regs(a, uint8_t(at >> 8), uint8_t(at), kPage, 0x5A, uint8_t(at >> 8), uint8_t(at));
        gbx::Result r = call(at);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    Bytes sounds() const {
        const uint8_t end = read(kSoundWrite);
        return bytes(kSoundQueue, size_t(end - 0xA0));
    }
    bool flag(uint8_t n) const { return (read(uint16_t(kGlobalFlags + n / 8)) >> (n & 7)) & 1; }
    // The animation numbers the routine started, in order.
    std::vector<uint8_t> animations() const {
        std::vector<uint8_t> a;
        for (const gbx::Call& c : calls_of("func_25cb")) a.push_back(c.a);
        return a;
    }
};

// The object records as they were, with the given records (at their
// addresses) in place.
inline Bytes objects_with(Bytes base, const std::vector<std::pair<uint16_t, Bytes>>& records) {
    for (const auto& [at, r] : records) std::copy(r.begin(), r.end(), base.begin() + (at - 0xD000));
    return base;
}

// A record as it was, with the given bytes changed.
inline Bytes with(Bytes base, std::initializer_list<std::pair<uint16_t, uint8_t>> changes) {
    for (const auto& [field, value] : changes) base[field] = value;
    return base;
}

}  // namespace scene_steps
