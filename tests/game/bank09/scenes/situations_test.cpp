// The situation number from game flags 0x28, 0x27 and 0x19, the pieces of
// item 0x40, progress_stage and the flag byte of room 0x2A of group 1.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint16_t kBranch = 0xCC39;

struct Case {
    const char* what;
    bool owned;
    uint8_t pieces;
    std::vector<uint8_t> flags;
    uint8_t stage;
    uint8_t room_2a;
    uint8_t branch;
    bool flag_27_after;
};

// Sets up one case, calls the routine directly and checks both the number and the registers it
// leaves.
void run(const Case& k) {
    SCOPED_TRACE(k.what);
    Machine m;
    // A filler that no case expects, so that a result of 0x00 has to be written and cannot be left
    // over.
    m.ram(kBranch, {0x5A});
    if (k.owned)
        m.item(0x40, k.pieces);
    else
        gbx::set_item_value(m, 0x40, k.pieces); // a value that must not count
    m.ram(0xC6BB, {k.pieces});
    for (uint8_t f : k.flags) m.flag(f);
    m.ram(0xC6DF, {k.stage});
    m.ram(m.room_flag_address(1, 0x2A), {k.room_2a});
    // The values run A, B, C, D, E, H, L. Distinct ones in B, C, D and E show which the routine
    // changes.
    m.regs(0x77, 0x12, 0x34, kPage, 0x56, 0x00, 0x00);
    m.call(m.address("func_09_7d8b"));
    EXPECT_EQ(m.byte(kBranch), k.branch);
    EXPECT_EQ(m.flag_set(0x27), k.flag_27_after);
    EXPECT_EQ(m.de(), uint16_t(kPage << 8 | 0x56));
    EXPECT_EQ(m.translated()->c, 0x34);
    // Only a highest piece of bit 0 makes the room's flag byte matter, and that lookup leaves the
    // room number in B; bit 6 of the byte then turns 1 into 9.
    EXPECT_EQ(m.translated()->b, k.branch == 1 || k.branch == 9 ? 0x2A : 0x12);
}

TEST(Situations, EveryBranch) {
    // Apart from the special cases, the number is the highest set bit plus one: 0x16 has bit 4 on
    // top and gives 5. Flag 0x28 and a missing item are decided before the pieces, and the stage
    // and flag 0x19 matter only with bit 7.
    const Case cases[] = {
        {"flag 0x28 first", true, 0x17, {0x28}, 0, 0, 0x0E, false},
        {"not owned, pieces ignored", false, 0x80, {}, 9, 0, 0x00, false},
        {"no pieces", true, 0x00, {}, 0, 0x40, 0x00, false},
        {"0x17 sets flag 0x27", true, 0x17, {}, 0, 0, 0x0A, true},
        {"0x17 again", true, 0x17, {0x27}, 0, 0, 0x0A, true},
        {"0x1F before 0x17", true, 0x1F, {}, 0, 0, 0x05, false},
        {"0x1F after 0x17", true, 0x1F, {0x27}, 0, 0, 0x0B, true},
        {"one piece", true, 0x01, {}, 0, 0xBF, 0x01, false},
        {"one piece, room 0x2A's event done", true, 0x01, {}, 0, 0x40, 0x09, false},
        {"bit 1", true, 0x03, {}, 0, 0x40, 0x02, false},
        {"0x16 by its highest bit", true, 0x16, {}, 0, 0, 0x05, false},
        {"0x1E by its highest bit", true, 0x1E, {0x27}, 0, 0, 0x05, true},
        {"0x3F by its highest bit", true, 0x3F, {}, 0, 0, 0x06, false},
        {"bit 6", true, 0x40, {0x19}, 9, 0, 0x07, false},
        {"bit 7, stage 9 before flag 0x19", true, 0x80, {0x19}, 9, 0, 0x0D, false},
        {"bit 7, flag 0x19", true, 0xFF, {0x19}, 8, 0, 0x0C, false},
        {"bit 7 otherwise", true, 0x80, {}, 0x0A, 0x40, 0x08, false},
    };
    for (const Case& k : cases) run(k);
}

} // namespace
