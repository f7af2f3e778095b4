// Shared by the tests of bank 0x15's scene objects DF-E7: the scripted-record
// machine on the bank15 image, in room 0x21 of map group 0, with the
// controlled character on page 0xD0 far away, and the room_vars bytes the
// scene code reads.
#pragma once

#include "bank15_image.h"
#include "tests/game/fixture/bank0f_scripted.h"

namespace scene_figures {

using namespace gbx::bank0f;

constexpr Field kDirection = Field(0x08), kRelated = Field(0x16), kAnimCounter = Field(0x20),
                kRecheck = Field(0x2B);

constexpr uint16_t kProgress = 0xCFD0, kDone = 0xCFDF, kCutsceneActive = 0xCC02, kFreezeFlags = 0xCCA4,
                   kMusicPlaying = 0xCC51, kRoomMusic = 0xCC62, kTextBoxOpen = 0xCBA0, kTextAnswer = 0xCBA5,
                   kPushEvent = 0xCCEB, kStateRequest = 0xCC6A, kFadeKind = 0xC4AB, kSoundQueue = 0xC0A0;

class Machine : public ScriptedMachine {
public:
    Machine() : ScriptedMachine(gbx_test_image()) {
        ram(0xCC49, {0x00});        // map group 0, room 0x21
        ram(0xCC4C, {0x21});
    }
    void character(uint8_t y, uint8_t x) { ram(0xD00B, {y, 0x00, x}); }
    // A record of `id` on `page` (enabled, state 0).
    void place(uint8_t id, uint8_t sub_id, uint8_t y, uint8_t x, uint8_t page = kPage) {
        set_field(kEnabled, {0x01, id, sub_id}, page);
        set_field(kY, {y, 0x00, x}, page);
    }
    // Every scripted record from D2 to DF in use but `free_pages`.
    void fill_records(const std::vector<uint8_t>& free_pages = {}) {
        for (int p = 0xD2; p <= 0xDF; p++) {
            bool keep_free = false;
            for (uint8_t f : free_pages) keep_free |= f == p;
            if (p != kPage && !keep_free && field(kEnabled, uint8_t(p)) == 0)
                set_field(kEnabled, {0x01, 0x01}, uint8_t(p));
        }
    }
    // Pages whose records carry `id`, other than the record under test.
    std::vector<uint8_t> pages_of(uint8_t id, uint8_t skip = kPage) const {
        std::vector<uint8_t> out;
        for (int p = 0xD2; p <= 0xDF; p++)
            if (p != skip && field(kEnabled, uint8_t(p)) && field(kId, uint8_t(p)) == id) out.push_back(uint8_t(p));
        return out;
    }
    // The sound requests queued since the write index was 0xA0.
    std::vector<uint8_t> sounds() const {
        const uint8_t end = read(0xFFB3);
        return wram(0, kSoundQueue, size_t(end - 0xA0));
    }
    // A routine of bank 0x15 as script command E0 or E1 calls it: D = the
    // record's page, A = the parameter, BC = HL = the routine's address.
    gbx::Result run15(uint16_t entry, uint8_t a = 0, uint8_t page = kPage) {
        sp(kStack);
        map_game_bank(0x15);
        write(0xFFAD, {page});
        regs(a, uint8_t(entry >> 8), uint8_t(entry), page, 0x00, uint8_t(entry >> 8), uint8_t(entry));
        gbx::Result r = call(entry);
        EXPECT_TRUE(r.ok) << r.failure;
        return r;
    }
    void frames(int n, uint8_t page = kPage) {
        for (int i = 0; i < n; i++) frame(page);
    }
};

} // namespace scene_figures
