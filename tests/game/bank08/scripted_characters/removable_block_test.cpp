// The removable block of id 0x5D: solid from its second frame until the
// bit of its sub_id is set in the room's release bits.
#include "scripted_characters.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace sch;

constexpr uint8_t kId = 0x5D;
// Two bytes hold sixteen bits: sub_id n is bit n & 7 of byte n >> 3. Sub_id 9 is thus bit 1 of the
// second byte, mask 0x02.
constexpr uint16_t kBits = 0xCFDE;

TEST(RemovableBlock, StandsUntilItsBit) {
    struct Case {
        uint8_t sub_id, byte0, byte1;
        bool removed;
    };
    // The rows that stay set every bit but the block's own, or the same mask in the other byte, so
    // a wrong mask or byte index would show.
    for (const Case& k : std::vector<Case>{{0, 0x01, 0x00, true}, {0, 0xFE, 0xFF, false}, {9, 0x00, 0x02, true},
                                          {9, 0x02, 0xFD, false}, {7, 0x80, 0x00, true}, {15, 0x00, 0x80, true}}) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m;
        m.watch("func_261d");
        m.animations(kId, {{0x40, 0x00, 0x00}});
        put_marked_row(m, kId);
        m.record(kId, k.sub_id);
        // The bits are in place before the first frame, yet the block still sets itself up; the
        // release is acted on one frame later.
        m.ram(kBits, {k.byte0, k.byte1});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kRadiusY), 6);
        EXPECT_EQ(m.field(kRadiusX), 6);
        EXPECT_EQ(m.field(kDrawFlags), 0xC0);
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields);
        EXPECT_TRUE(m.calls_of("func_261d").empty()) << "not solid in the set-up frame";
        uint8_t anim = m.field(kAnimCounter);
        m.frame();
        EXPECT_EQ(m.record_free(), k.removed);
        // A removed block makes no solidity call in its last frame, so the bit has to be tested
        // before that call.
        EXPECT_EQ(m.calls_of("func_261d").size(), k.removed ? 0u : 1u);
        if (!k.removed) {
            EXPECT_EQ(m.field(kAnimCounter), anim) << "no animation";
            EXPECT_EQ(m.field(kDrawFlags), 0xC0);
        }
    }
}

} // namespace
