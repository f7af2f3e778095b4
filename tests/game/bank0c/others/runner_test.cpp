// The $80 runner reaches each of these behaviours in bank 0x0C through its
// handler table, and the first frame leaves its state 0.
#include "hittables_0c_rest.h"

namespace {

using namespace h0c;

TEST(Bank0cRest, TheRunnerReachesEachBehaviour) {
    const struct {
        uint8_t id, sub_id, state_after;
        uint8_t speed_after;
    } cases[] = {{0x2C, 0, 8, 0x14}, {0x2D, 0, 8, 0xD4}, {0x2E, 0, 8, 0x48}, {0x2F, 0, 8, 0x00},
                 {0x1C, 0, 8, 0x14}, {0x1C, 1, 8, 0x9A}, {0x0F, 8, 8, 0x00}, {0x0F, 9, 8, 0x1E}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.id) << " " << int(c.sub_id));
        Machine m(c.id, c.sub_id);
        m.field(kY, 0x48);
        m.field(kX, 0x48);
        m.map_game_bank(0x00);
        m.sp(kStack);
        const gbx::Result r = m.call(0x2E86);   // func_2e86
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kState), c.state_after);
        EXPECT_EQ(m.field(kSpeed), c.speed_after);
        EXPECT_EQ(m.shadow_bank(), 0x0C);
    }
}

} // namespace
