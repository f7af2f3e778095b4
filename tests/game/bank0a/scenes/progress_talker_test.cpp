// The progress-dependent figure of id 0xB8: which sub_id stays at which
// stage, what a staying record starts with, and its frames with and
// without the script's local_3f.
#include "bank0a_scenes.h"

namespace {

using namespace b0s;

constexpr uint16_t kVariant = 0xCC01, kFlag13 = 0xC6CC; // global_flags + 2, bit 3
constexpr Field kLocal3E = Field(0x3E);

TEST(ProgressTalker, StaysOnlyAtItsStage) {
    struct Case { uint8_t variant; bool flag13, owned; uint8_t value, sub_id; bool stays; uint8_t stage; };
    const std::vector<Case> cases = {
        {0, false, false, 0x00, 0, false, 0},
        {1, false, false, 0x00, 0, true, 0},
        {1, false, false, 0x20, 0, true, 0},  // not owned: value 0 whatever the byte
        {1, false, true, 0x03, 0, true, 0},
        {1, false, true, 0x03, 1, false, 0},
        {1, false, true, 0x04, 1, true, 1},
        {1, false, true, 0x0F, 1, true, 1},
        {1, false, true, 0x10, 1, false, 2},
        {1, false, true, 0x10, 2, true, 2},
        {1, false, true, 0xFF, 2, true, 2},
        {1, false, true, 0xFF, 3, true, 2},
        {1, true, false, 0x00, 3, false, 3},
        {1, true, true, 0x10, 4, true, 3},
        {1, true, false, 0x00, 0, false, 3},
        {1, false, false, 0x00, 4, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << int(k.variant) << " flag " << k.flag13 << " owned "
                                        << k.owned << " value " << int(k.value) << " sub_id " << int(k.sub_id));
        Machine m;
        m.ram(kVariant, {k.variant});
        if (k.flag13) m.ram(kFlag13, {0x08});
        gbx::own_item(m, 0x40, k.owned);
        gbx::set_item_value(m, 0x40, k.value);
        m.record(0xB8, k.sub_id);
        m.watch("func_25cb");
        m.watch("func_25b8");
        m.frame();
        ASSERT_EQ(!m.record_free(), k.stays);
        if (!k.stays) continue;
        EXPECT_EQ(m.field(kLocal3E), k.stage);
        EXPECT_EQ(m.field(kState), 1);
        const uint16_t scripts[5] = {0x7A41, 0x7A51, 0x7A61, 0x7A71, 0x7A7F};
        EXPECT_EQ(m.script(), scripts[k.sub_id]);
        EXPECT_EQ(m.field(kLocal30), 0xBA);
        EXPECT_EQ(m.field(kLocal33), 0x3A);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        std::vector<std::string> order;
        for (const std::string& n : m.call_names())
            if (n == "func_25cb" || n == "func_25b8") order.push_back(n);
        EXPECT_EQ(order, (std::vector<std::string>{"func_25cb", "func_25cb", "func_25b8"}));
        EXPECT_EQ(m.calls_of("func_25cb")[1].a, 2);
    }
}

// The script runs every frame; with local_3f clear the figure turns and is
// solid (the service of func_2646), with it set it only animates.
TEST(ProgressTalker, FramesByLocal3F) {
    for (uint8_t still : {0, 1, 0x02, 0x10, 0x80}) {
        SCOPED_TRACE(int(still));
        Machine m;
        m.ram(kVariant, {0x01});
        m.put_rom(0x0B, 0x7A41, {0xF0, 0xF0, 0xF0, 0x00});
        m.record(0xB8, 0);
        m.frame();
        m.set_field(kLocal3F, {still});
        m.set_field(kDrawFlags, {0x55});
        m.watch("func_250c");
        m.watch("func_2646");
        m.watch("func_25b8");
        m.frame();
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_EQ(m.calls_of("func_2646").size(), still ? 0u : 1u);
        EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
        EXPECT_EQ(m.script(), 0x7A42) << "one script step";
        if (still) EXPECT_EQ(m.field(kDrawFlags), 0x55);
        else EXPECT_NE(m.field(kDrawFlags), 0x55);
    }
}

// A sub_id past the five scripts (no placement makes one) is deleted in its
// first frame, with no script, whatever the byte its stage look-up reads
// past the stage table: at stage 3, sub_id 26 reads a 3 there and would
// start a script from the bytes after the script table.
TEST(ProgressTalker, SubIdPastTheScripts) {
    struct Stage { bool flag13, owned; uint8_t value; };
    for (const Stage& s : {Stage{false, false, 0x00}, Stage{false, true, 0x04}, Stage{false, true, 0x10},
                           Stage{true, true, 0x10}}) {
        for (uint8_t sub_id : {5, 26, 35, 0x80, 0xFF}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " value " << int(s.value));
            Machine m;
            m.ram(kVariant, {1});
            if (s.flag13) m.ram(kFlag13, {0x08});
            gbx::own_item(m, 0x40, s.owned);
            gbx::set_item_value(m, 0x40, s.value);
            m.record(0xB8, sub_id);
            const auto others = m.other_records();
            m.frame();
            EXPECT_TRUE(m.record_free());
            EXPECT_EQ(m.other_records(), others);
            EXPECT_EQ(m.script(), 0);
        }
    }
}

} // namespace
