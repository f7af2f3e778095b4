// The talking figures of ids 0xA4 and 0xC2: the conversation chosen once,
// the first frame's order of services, and a message by game flag that is
// read once and opened at every address.
#include "bank0a_scenes.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b0s;

constexpr uint16_t kFlag28 = 0xC6CF; // global_flags + 0x28 / 8, bit 0

// Items 0x4A and 0x52 are owned alike; 0x4A's variable holds the value.
TEST(BranchingTalker, ConversationChosenOnce) {
    struct Case { bool owned; uint8_t value; bool flag; uint8_t choice; std::vector<uint8_t> asked; };
    const std::vector<Case> cases = {
        {true, 0x00, true, 1, {0x4A}},
        {true, 0x03, true, 2, {0x4A, 0x52}},
        {true, 0x04, false, 2, {0x4A, 0x52}},
        {false, 0x00, true, 3, {0x4A, 0x52}},
        {false, 0x00, false, 0, {0x4A, 0x52}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "owned " << k.owned << " value " << int(k.value) << " flag " << k.flag);
        Machine m;
        m.put_rom(0x0B, 0x758A, {0x00});
        gbx::own_item(m, 0x4A, k.owned);
        gbx::own_item(m, 0x52, k.owned);
        gbx::set_item_value(m, 0x4A, k.value);
        if (k.flag) m.ram(kFlag28, {0x01});
        m.record(0xA4, 0);
        m.watch("func_3f_446d");
        m.frame();
        EXPECT_EQ(m.field(kLocal3F), k.choice);
        std::vector<uint8_t> asked;
        for (const gbx::Call& c : m.calls_of("func_3f_446d")) asked.push_back(c.l);
        EXPECT_EQ(asked, k.asked);
        gbx::own_item(m, 0x4A, !k.owned);
        gbx::own_item(m, 0x52, !k.owned);
        m.ram(kFlag28, {uint8_t(k.flag ? 0 : 1)});
        m.frame();
        EXPECT_EQ(m.field(kLocal3F), k.choice) << "not chosen again";
        EXPECT_TRUE(m.calls_of("func_3f_446d").empty());
    }
}

// Set-up, service, animation 2, then the script and the service again, all
// in the first frame; then script and service once a frame.
TEST(BranchingTalker, FirstFrame) {
    Machine m;
    m.put_rom(0x0B, 0x758A, {0xF0, 0xF0, 0x00}); // two waits of one frame, then the end
    m.watch("func_250c");
    m.watch("func_2686");
    m.watch("func_25cb");
    m.record(0xA4, 0);
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kAngle), 4);
    EXPECT_EQ(m.field(kLocal30), 0xBB);
    EXPECT_EQ(m.field(kLocal33), 0x3B);
    EXPECT_EQ(m.script(), 0x758B) << "the script ran its wait";
    std::vector<std::string> order;
    for (const std::string& n : m.call_names())
        if (n == "func_250c" || n == "func_2686" || n == "func_25cb") order.push_back(n);
    EXPECT_EQ(order, (std::vector<std::string>{"func_25cb", "func_2686", "func_25cb", "func_250c", "func_2686"}));
    auto starts = m.calls_of("func_25cb");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].a, 2);
    m.frame();
    EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
    EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
    EXPECT_TRUE(m.calls_of("func_25cb").empty());
}

// The message by flag 0x28 as it was when the script passed it; the same
// message at every address, the character shielded each time.
TEST(TalkingObject, MessageByFlagAtEveryAddress) {
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        Machine m;
        if (flag) m.ram(kFlag28, {0x01});
        put_marked_row(m, 0xC2);
        m.record(0xC2, 0);
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.script(), 0x7AEE);
        EXPECT_EQ(appearance_fields(m, uint16_t(kPage << 8 | 0x40)), gbx::kMarkedFields)
            << "the graphics set-up";
        m.watch("func_2686");
        for (int n = 0; n < 3; n++) {
            m.frame();
            EXPECT_EQ(m.calls_of("func_2686").size(), 1u) << "the service every frame";
        }
        EXPECT_EQ(m.field(kRadiusY), 6);
        EXPECT_EQ(m.field(kRadiusX), 6);
        EXPECT_EQ(m.script(), 0x7AFB) << "waiting to be addressed";
        m.ram(kFlag28, {uint8_t(flag ? 0 : 1)});
        for (int talk = 0; talk < 2; talk++) {
            SCOPED_TRACE(talk);
            m.ram(kTextBoxOpen, {0x00});
            m.set_character(kInvincible, {0x00, 0x00, 0x05});
            m.set_field(kLocal31, {0x01});
            m.frames(2);
            EXPECT_EQ(m.byte(kTextBoxOpen), 0x01);
            EXPECT_EQ(m.byte(0xCBA2), flag ? 0x0A : 0x01);
            EXPECT_EQ(m.byte(0xCBA3), 0x31 + 4);
            EXPECT_EQ(m.field(kLocal31), 0x00);
            EXPECT_EQ(m.character(kInvincible), 0x80);
            EXPECT_EQ(m.character(kKnockbackCounter), 0x00);
        }
    }
}

} // namespace
