// Id 0x6B sub-id 0x0E: four distinct item-action cells in one phase.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

// One frame as the $40 loop enters it: B = the bank, A = L = the handler's
// low byte.
void loop_frame(Machine& m) {
    m.regs(0xEE, 0x09, 0x00, kPage, 0x40, 0xD3, 0xEE);
    gbx::Result r = m.call(m.address("func_09_60ee"));
    EXPECT_TRUE(r.ok) << r.failure;
}

TEST(ItemActionCells, GoneWhenTheItemWasTaken) {
    Machine m;
    m.room_flag_byte(0x20);
    m.ram(0xCC7E, {0x02});
    m.set_field(kId, {0x6B, 0x0E});
    m.frame("func_09_60ee");
    EXPECT_TRUE(m.deleted());
}

// One record through a run of frames: what the phase, the action's tile and
// its cell were, and the state and the slots local_30-35 after the frame.
TEST(ItemActionCells, CountsDistinctCellsInOnePhase) {
    struct Step {
        const char* what;
        uint8_t phase, tile, cell;
        uint8_t state;
        std::vector<uint8_t> slots;
    } steps[] = {
        {"set-up", 0x00, 0x2A, 0x11, 1, {0, 0, 0, 0, 0, 0}},
        {"phase other than 2", 0x01, 0x2A, 0x11, 1, {0, 0, 0, 0, 0, 0}},
        {"phase 2: the earlier action counts", 0x12, 0x2B, 0x11, 2, {0x11, 0, 0, 0, 0, 0}},
        {"same cell again", 0x02, 0x2A, 0x11, 2, {0x11, 0, 0, 0, 0, 0}},
        {"another tile", 0x02, 0x2C, 0x22, 2, {0x11, 0, 0, 0, 0, 0}},
        {"cell 0x00", 0x02, 0x2A, 0x00, 2, {0x11, 0, 0, 0, 0, 0}},
        // 0x0A has no bit of its slot's address (0x71), 0x44 none of B (0x09)
        {"second cell", 0x02, 0x2A, 0x0A, 2, {0x11, 0x0A, 0, 0, 0, 0}},
        {"third cell", 0x02, 0x2B, 0x33, 2, {0x11, 0x0A, 0x33, 0, 0, 0}},
        {"first cell again", 0x02, 0x2B, 0x11, 2, {0x11, 0x0A, 0x33, 0, 0, 0}},
        {"phase broken", 0x03, 0x2B, 0x44, 1, {0, 0, 0, 0, 0, 0}},
        {"phase 2 again", 0x02, 0x2B, 0x44, 2, {0x44, 0, 0, 0, 0, 0}},
        {"", 0x02, 0x2A, 0x55, 2, {0x44, 0x55, 0, 0, 0, 0}},
        {"", 0x02, 0x2A, 0x66, 2, {0x44, 0x55, 0x66, 0, 0, 0}},
        {"the fourth", 0x02, 0x2A, 0x77, 3, {0x44, 0x55, 0x66, 0x77, 0, 0}},
        {"the script runs whatever the phase", 0x00, 0x2A, 0x88, 3, {0x44, 0x55, 0x66, 0x77, 0, 0}},
    };
    Machine m;
    m.room_flag_byte(0x00);
    m.put_script(0x66F3, {0xF1, 0xF1, 0xF1, 0xF1});
    m.set_field(kId, {0x6B, 0x0E});
    m.ram(0xD370, {0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99});
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        m.ram(0xCC7E, {s.phase});
        m.ram(0xCCC6, {s.tile, s.cell});
        loop_frame(m);
        EXPECT_EQ(m.field(kState), s.state);
        EXPECT_EQ(m.wram(1, 0xD370, 6), s.slots);
        EXPECT_EQ(m.wram(1, 0xD376, 4), (std::vector<uint8_t>{0x99, 0x99, 0x99, 0x99})) << "only six slots cleared";
    }
    EXPECT_EQ(m.field(kPointer), 0xF4); // started at 0x66F3 on the fourth; then its wait
    m.room_flag_byte(0x20);             // no longer looked at
    m.put_script(0x66F4, {0x00});
    m.set_field(kCounter, {0x00});
    m.frame("func_09_60ee");
    EXPECT_TRUE(m.deleted());
}

// Waiting for the phase, the item taken meanwhile does not end it.
TEST(ItemActionCells, WaitingIgnoresTheItemTaken) {
    Machine m;
    m.room_flag_byte(0x00);
    m.set_field(kId, {0x6B, 0x0E});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 1);
    m.room_flag_byte(0x20);
    m.ram(0xCC7E, {0x01});
    m.frame("func_09_60ee");
    EXPECT_FALSE(m.deleted());
    EXPECT_EQ(m.field(kState), 1);
}

// A phase broken after the item was taken sends the record away.
TEST(ItemActionCells, BrokenPhaseAfterTheItemWasTaken) {
    Machine m;
    m.room_flag_byte(0x00);
    m.ram(0xCC7E, {0x02});
    m.ram(0xCCC6, {0x2A, 0x12});
    m.set_field(kId, {0x6B, 0x0E});
    m.frame("func_09_60ee");
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 2);
    m.room_flag_byte(0x20);
    m.ram(0xCC7E, {0x00});
    m.frame("func_09_60ee");
    EXPECT_TRUE(m.deleted());
}

} // namespace
