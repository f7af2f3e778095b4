// The townspeople of ids 0x8A, 0x8B and 0x8D, kept only at their own
// stage (and room), with the script of their id and stage; and the reward
// giver of id 0x8F, whose script learns whether item 0x40 has five bits.
#include "bank0a_objects.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b0a;
using V = std::vector<uint8_t>;

constexpr uint16_t kRoomIndex = 0xCC4C, kFlag16 = 0xC6CC, kFlag1f = 0xC6CD, kFlag28 = 0xC6CF,
                   kItem40Bits = 0xC6BB;

class Townsperson : public Machine {
public:
    Townsperson(uint8_t id, uint8_t sub_id) {
        animations(id, {{0x10, 0x00, 0x01}, {0x10, 0x00, 0x02}, {0x10, 0x00, 0x03}});
        put_marked_row(*this, id);
        record(id, sub_id);
        watch("func_24fe");
        watch("func_250c");
        watch("func_2686");
        watch("func_2646");
    }
    void item_40(uint8_t bits) {
        gbx::give_item(*this, 0x40, bits);
        ram(kItem40Bits, {bits});
    }
    uint16_t script() const {
        auto c = calls_of("func_24fe");
        return c.empty() ? 0 : c[0].hl();
    }
};

// The stage: 4 by game flag 0x28, 3 by 0x1F, else by item 0x40's bits
// (bit 7: 2, bit 3: 1, else or not owned: 0).
struct Presence {
    uint8_t id, sub_id, flag;
    int bits;       // item 0x40's, -1 = not owned
    bool flag16;
    uint8_t room;
    uint16_t script; // 0 = deleted
};

TEST(StageTownspeople, KeptAtTheirStageWithTheirScript) {
    const std::vector<Presence> cases = {
        {0x8A, 0, 0, -1, false, 0x10, 0x72A9}, {0x8A, 1, 0, -1, false, 0x10, 0},
        {0x8A, 0, 0, 0x77, false, 0x10, 0x72A9}, {0x8A, 1, 0, 0x08, false, 0x10, 0x72B4},
        {0x8A, 4, 0x28, 0x80, false, 0x10, 0x72BD}, {0x8A, 2, 0, 0x88, false, 0x10, 0x72B7},
        {0x8A, 2, 0x1F, 0x80, false, 0x10, 0}, {0x8A, 3, 0x1F, 0x80, false, 0x10, 0x72BA},
        {0x8B, 0, 0, -1, false, 0x10, 0x72C0}, {0x8B, 3, 0x1F, -1, false, 0x10, 0x72E6},
        {0x8B, 4, 0x28, -1, true, 0x10, 0x72E9}, {0x8B, 2, 0, 0x80, false, 0x10, 0x72E3},
        // Sub_id 1 of id 0x8B: room 0x5D with flag 0x16, room 0xB6 without.
        {0x8B, 1, 0, 0x08, true, 0x5D, 0x72CC}, {0x8B, 1, 0, 0x08, false, 0x5D, 0},
        {0x8B, 1, 0, 0x08, false, 0xB6, 0x72CC}, {0x8B, 1, 0, 0x08, true, 0xB6, 0},
        {0x8B, 1, 0, 0x08, true, 0x10, 0},
        // Id 0x8D needs item 0x40 with a bit above bit 1, also at stages 3 and 4.
        {0x8D, 0, 0, -1, false, 0x10, 0}, {0x8D, 0, 0, 0x03, false, 0x10, 0},
        {0x8D, 0, 0, 0x04, false, 0x10, 0x72EC}, {0x8D, 1, 0, 0x08, false, 0x10, 0x7316},
        {0x8D, 2, 0, 0x80, false, 0x10, 0x7316}, {0x8D, 3, 0x1F, 0x81, false, 0x10, 0x7319},
        {0x8D, 4, 0x28, 0x10, false, 0x10, 0x731C}, {0x8D, 4, 0x28, 0x02, false, 0x10, 0},
        {0x8D, 3, 0x28, 0x10, false, 0x10, 0},
    };
    for (const Presence& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << int(c.id) << " sub_id " << int(c.sub_id) << " flag "
                                        << int(c.flag) << " bits " << c.bits << " flag 0x16 " << c.flag16
                                        << " room " << int(c.room));
        Townsperson m(c.id, c.sub_id);
        if (c.bits >= 0) m.item_40(uint8_t(c.bits));
        if (c.flag == 0x28) m.ram(kFlag28, {0x01});
        if (c.flag == 0x1F) m.ram(kFlag1f, {0x80});
        m.ram(kFlag16, {uint8_t(c.flag16 ? 0x40 : 0x00)});
        m.ram(kRoomIndex, {c.room});
        // Scripts that end at once; id 0x8D's at stage 4 is the image's own.
        for (uint16_t s : {0x72A9, 0x72B4, 0x72B7, 0x72BA, 0x72BD, 0x72C0, 0x72CC, 0x72E3, 0x72E6, 0x72E9,
                           0x72EC, 0x7316, 0x7319})
            m.put_rom(0x0B, s, {0x00});
        m.frame();
        if (!c.script) {
            EXPECT_TRUE(m.record_free());
            EXPECT_TRUE(m.calls_of("func_250c").empty());
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSubId), c.sub_id);
        EXPECT_EQ(m.byte(uint16_t(kPage << 8 | 0x49)), 4); // angle
        EXPECT_EQ(appearance_fields(m, uint16_t(kPage << 8 | 0x40)), gbx::kMarkedFields) << "the graphics set-up";
        EXPECT_EQ(m.script(), c.script);
        // The first script step and the service run in the set-up frame.
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
        m.frame();
        EXPECT_TRUE(m.calls_of("func_24fe").empty());
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
        EXPECT_EQ(m.word(uint16_t(kPage << 8 | 0x58)), c.script) << "the script held at its end byte";
    }
}

TEST(StageTownspeople, RewardGiverCountsFiveBits) {
    for (uint8_t bits : {0x00, 0x0F, 0xF0, 0x1F, 0xF8, 0xFF}) {
        SCOPED_TRACE(testing::Message() << "bits " << int(bits));
        Townsperson m(0x8F, 3); // a sub_id it ignores, which the handler behind it would run a script for
        m.ram(kItem40Bits, {bits});
        // Just below the character at (0, 0): it faces up, its angle already,
        // so no turn starts an animation over the ones of the set-up.
        m.set_field(kY, {0x10, 0x00, 0x00});
        m.put_rom(0x0B, 0x731D, {0x00});
        m.watch("func_25cb");
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.script(), 0x731D);
        EXPECT_EQ(m.byte(uint16_t(kPage << 8 | 0x73)), 0x36);
        EXPECT_EQ(m.byte(uint16_t(kPage << 8 | 0x70)), 0xB6);
        int count = __builtin_popcount(bits);
        EXPECT_EQ(m.byte(uint16_t(kPage << 8 | 0x78)), count >= 5 ? 1 : 0);
        ASSERT_GE(m.calls_of("func_25cb").size(), 2u);
        EXPECT_EQ(m.calls_of("func_25cb")[1].a, 2);
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_EQ(m.calls_of("func_2646").size(), 1u);
        EXPECT_EQ(appearance_fields(m, uint16_t(kPage << 8 | 0x40)), gbx::kMarkedFields) << "the graphics set-up";
        EXPECT_EQ(m.field(kAnimParam), 0x03);
        m.ram(kItem40Bits, {0xFF});
        m.frame();
        EXPECT_EQ(m.byte(uint16_t(kPage << 8 | 0x78)), count >= 5 ? 1 : 0); // set-up only
        EXPECT_EQ(m.field(kAnimParam), 0x03) << "no animation started again";
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_EQ(m.calls_of("func_2646").size(), 1u);
    }
}

} // namespace
