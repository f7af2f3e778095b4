// The bank-0x0D record machine on the hittables_0d_chains image, for the
// tests of bank 0x0D's lunging head and chained-ball walker, with frames of
// records on other pages.
#pragma once

#include "hittables_0d_chains_image.h"
#include "tests/game/fixture/bank0d_record.h"

namespace chains {

using namespace gbx::bank0d;

constexpr Field kYFraction = Field(0x0A), kXFraction = Field(0x0C), kRelated2 = Field(0x18),
                kInvincible = Field(0x2B), kLocal34 = Field(0x34);

class Machine : public RecordMachine {
public:
    explicit Machine(uint8_t id, uint8_t sub_id = 0) : RecordMachine(gbx_test_image(), id, sub_id) {}

    // Fields of the hittable record on another page.
    void field_at(uint8_t page, Field f, uint8_t v) { write(uint16_t(page << 8 | (0x80 + f)), {v}); }
    uint8_t field_at(uint8_t page, Field f) const { return read(uint16_t(page << 8 | (0x80 + f))); }
    // One frame of the behaviour for the record on `page`, as the runner
    // dispatches it.
    gbx::Result frame_at(uint8_t page, uint16_t entry, uint8_t status = kRun) {
        write(0xFFAD, {page});
        sp(kStack);
        regs(status, 0x0D, status, page, read(uint16_t(page << 8 | 0x81)), uint8_t(entry >> 8), uint8_t(entry));
        flags(status == 0, false, false, false);
        gbx::Result r = call(entry);
        write(0xFFAD, {kPage});
        return r;
    }
    // The controlled character's record, which the distances are taken to.
    void controller(uint8_t y, uint8_t x) {
        write(kController + kY, {y});
        write(kController + kX, {x});
    }
    // Every hittable page but `keep` (and the record's own) taken.
    void take_hittables(int keep) {
        for (uint8_t p = 0xD0; p < 0xE0; p++) {
            if (p == kPage) continue;
            if (keep > 0) {
                keep--;
                continue;
            }
            write(uint16_t(p << 8 | 0x80), {1});
        }
    }
};

} // namespace chains
