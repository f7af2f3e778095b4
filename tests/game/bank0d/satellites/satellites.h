// The bank-0x0D record machine on the hittables_0d_satellites image, for the
// tests of the regrowing cluster, the two satellites and the gathering sparks.
#pragma once

#include "hittables_0d_satellites_image.h"
#include "tests/game/fixture/bank0d_record.h"

namespace sat {

using namespace gbx::bank0d;

// Fields the shared list lacks.
constexpr Field kParam = Field(0x03), kRelatedPage = Field(0x17), kRelated2 = Field(0x18),
                kRelated2Page = Field(0x19), kAttributesBase = Field(0x1B), kAttributes = Field(0x1C),
                kLocal3e = Field(0x3E);

constexpr uint16_t kFrameTick = 0xCC00;

// The record at offset `cls` (0x40, 0x80, 0xC0) of page p.
inline uint16_t slot(int p, uint8_t cls) { return uint16_t(p << 8 | cls); }

class Machine : public RecordMachine {
public:
    explicit Machine(uint8_t id, uint8_t sub_id = 0) : RecordMachine(gbx_test_image(), id, sub_id) {}
    std::vector<uint8_t> record() const { return bytes(kRecord, 0x40); }
    bool deleted() const { return record() == std::vector<uint8_t>(0x40, 0); }
    // A hittable record on page p that the active one links to.
    void creator(uint8_t p, std::initializer_list<uint8_t> head) {
        write(slot(p, 0x80), head);
        field(kRelated, 0x80);
        field(kRelatedPage, p);
    }
    // Every record of class `cls` but the active one taken.
    void fill(uint8_t cls) {
        for (int p = 0xD0; p <= 0xDF; p++)
            if (slot(p, cls) != kRecord) write(slot(p, cls), {1, 0x7E});
    }
};

} // namespace sat
