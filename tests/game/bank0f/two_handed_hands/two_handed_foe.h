// The two-handed foe as its spawner leaves it: the body, both hands and the
// six links on their own pages, linked through the body's local_30-37, and
// one frame of a part's state machine entered as the handler enters it.
#pragma once

#include "bank0f_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace two_handed {

using namespace gbx::bank0e;

constexpr uint8_t kBody = 0xD2, kLeft = 0xD3, kRight = 0xD4;
// Links by sub_id 4-9.
constexpr uint8_t link_page(uint8_t sub_id) { return uint8_t(0xD5 + sub_id - 4); }
constexpr Field kReactionRow = Field(0x25), kL38 = Field(0x38), kL39 = Field(0x39), kL3a = Field(0x3A);
constexpr uint8_t kAnchorY = 0x24, kLeftAnchorX = 0x76, kRightAnchorX = 0x7A;

struct Foe : RecordMachine {
    Foe() : RecordMachine(gbx_test_image(), 0x06, 1, kBody, 0x0F) {
        for (uint8_t sub = 2; sub <= 9; sub++) {
            const uint8_t p = page(sub);
            write(hittable(p), {1, 0x06, sub});
            write(uint16_t(hittable(p) + kRelated), {0x80, kBody});
            set(kAnimCounter, 0x7F, p);
            set(kCollisionFlags, 0x86, p);
            set(kReactionRow, 0x0D, p);
            set(kDrawFlags, 0xC2, p);
            set(kSpeed, 0x14, p);
            at(kAnchorY, sub & 1 ? kRightAnchorX : kLeftAnchorX, p);
            set(Field(kLocal30 + sub - 2), p, kBody);
        }
        player(0x40, 0x50);
        watch("func_2e28");
    }
    static uint8_t page(uint8_t sub_id) { return sub_id == 2 ? kLeft : sub_id == 3 ? kRight : link_page(sub_id); }
    // One frame of the part on `p` in its state (8 and up), with DE at its
    // state field and HL = the entry, and A its low byte with carry clear,
    // as the handler's RST 00 table jump leaves them.
    gbx::Result run(uint8_t p) {
        const uint8_t sub = field(kSubId, p);
        const uint16_t entry = sub == 2 ? 0x68CE : sub == 3 ? 0x6B55 : sub < 6 ? 0x6B7A : sub < 8 ? 0x6BE8 : 0x6C2B;
        sp(kStack);
        map_game_bank(0x0F);
        write(0xFFAD, {p});
        regs(uint8_t(entry), sub, 0, p, 0x84, uint8_t(entry >> 8), uint8_t(entry));
        flags(false, false, false, false);
        gbx::Result r = call(entry);
        if (!r.ok) ADD_FAILURE() << r.failure;
        return r;
    }
    // Frames until `done` holds (at most `limit`); the number run.
    template <class F> int run_until(uint8_t p, F done, int limit) {
        int n = 0;
        while (n < limit && !done()) {
            if (!run(p).ok) break;
            n++;
        }
        return n;
    }
    uint8_t flags38() const { return field(kL38, kBody); }
    // Records of a class with an id, by page.
    std::vector<uint8_t> records(uint8_t cls, uint8_t id) const {
        std::vector<uint8_t> out;
        for (int p = 0xD0; p < 0xE0; p++)
            if (read(uint16_t(p << 8 | cls)) && read(uint16_t(p << 8 | cls | 1)) == id) out.push_back(uint8_t(p));
        return out;
    }
};

}  // namespace two_handed
