// Id 0x74: the scene sprites.
#include "tests/game/bank09/scenes/bank09_scenes.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b09;

// The set-up (palette 0x57, shown) and what each sub_id does after it: the
// scrolling ones take the screen's scroll byte plus their offset from the
// second frame on, the still ones do nothing at all.
TEST(SceneSprites, FollowOrStand) {
    struct Case {
        uint8_t sub, scroll, y_after;
        bool ticks;
    } cases[] = {
        {0x00, 0x40, 0x28, true}, {0x01, 0x90, 0xE8, true}, {0x03, 0x90, 0x70, true},
        {0x05, 0x97, 0xA7, true}, {0x08, 0xF8, 0x08, true}, {0x09, 0x00, 0x10, true},
        {0x06, 0x90, 0x33, false}, {0x0A, 0x90, 0x33, false}, {0x0B, 0x90, 0x33, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub));
        Machine m;
        m.set_field(kId, {0x74, k.sub});
        m.set_field(kY, {0x33, 0x00, 0x68});
        m.ram(0xCBBF, {k.scroll});
        put_marked_row(m, 0x74);
        m.watch("func_04e7");
        m.frame("func_09_71e5");
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields) << "its graphics";
        ASSERT_EQ(m.calls_of("func_04e7").size(), 1u);
        EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x57);
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(m.field(Field(0x1A)), 0x80);
        EXPECT_EQ(m.field(kY), 0x33);
        m.watch("func_25b8");
        m.frame("func_09_71e5");
        EXPECT_EQ(m.field(kY), k.y_after);
        EXPECT_EQ(m.field(kX), 0x68);
        EXPECT_EQ(m.calls_of("func_25b8").size(), k.ticks ? 1u : 0u);
        EXPECT_TRUE(m.calls_of("func_04e7").empty());
    }
}

// The offsets whole, the never-read entries of sub_ids 2, 4, 6 and 7
// among them.
TEST(SceneSprites, FollowOffsetTable) {
    const uint8_t offsets[10] = {0xE8, 0x58, 0x00, 0xE0, 0x00, 0x10, 0x00, 0x00, 0x10, 0x10};
    Machine m;
    ASSERT_EQ(m.address("follow_y_offsets"), 0x7229);
    for (int sub = 0; sub < 10; sub++) EXPECT_EQ(m.rom(0x09, uint16_t(0x7229 + sub)), offsets[sub]) << sub;
}

// Game flags decide on the first frame who is there; sub_ids 2 and 4 put
// their pair below themselves.
TEST(SceneSprites, ByTheFlags) {
    struct Case {
        uint8_t sub, flag;
        bool set, stays, pair;
        uint8_t y, x;
    } cases[] = {
        {0x02, 0x17, false, true, true, 0x10, 0x58}, {0x02, 0x17, true, false, false, 0x10, 0x58},
        {0x04, 0x17, true, true, true, 0x20, 0x68},  {0x04, 0x17, false, false, false, 0x20, 0x68},
        {0x07, 0x17, true, true, false, 0x20, 0x68}, {0x07, 0x17, false, false, false, 0x20, 0x68},
        {0x0C, 0x16, false, true, false, 0x70, 0x4F}, {0x0C, 0x16, true, false, false, 0x70, 0x4F},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub) * 2 + k.set);
        Machine m;
        if (k.set) m.flag(k.flag);
        m.set_field(kId, {0x74, k.sub});
        m.set_field(kY, {k.y, 0x00, k.x});
        m.frame("func_09_71e5");
        EXPECT_EQ(m.deleted(), !k.stays);
        if (k.stays) {
            EXPECT_EQ(m.field(kState), 0x01);
            EXPECT_EQ(m.field(kY), k.y);
            EXPECT_EQ(m.field(kX), k.x);
            EXPECT_EQ(m.field(Field(0x1A)), 0x80);
            // Later frames: the animation ticks and nothing is made or set up again.
            m.set_field(Field(0x20), {0x40});
            m.frame("func_09_71e5");
            EXPECT_EQ(m.field(kState), 0x01);
            EXPECT_EQ(m.field(Field(0x20)), k.sub == 0x02 ? 0x40 : 0x3F);
            EXPECT_TRUE(m.empty(0xD540)) << "no second pair";
        }
        if (!k.pair) {
            EXPECT_TRUE(m.empty(0xD240));
            continue;
        }
        EXPECT_EQ(m.wram(1, 0xD240, 5), (std::vector<uint8_t>{0x01, 0x74, 0x0A, 0x00, 0x00}));
        EXPECT_EQ(m.field_of(0xD240, kY), uint8_t(k.y + 0x30));
        EXPECT_EQ(m.field_of(0xD240, kX), uint8_t(k.x - 0x18));
        EXPECT_EQ(m.wram(1, 0xD440, 5), (std::vector<uint8_t>{0x01, 0x74, 0x0B, 0x00, 0x00}));
        EXPECT_EQ(m.field_of(0xD440, kY), uint8_t(k.y + 0x30));
        EXPECT_EQ(m.field_of(0xD440, kX), uint8_t(k.x + 0x18));
    }
}

// With one record free only the left one of the pair is made.
TEST(SceneSprites, PairWithOneRecordFree) {
    Machine m;
    m.fill_records(0xD9);
    m.set_field(kId, {0x74, 0x02});
    m.set_field(kY, {0x10, 0x00, 0x58});
    m.frame("func_09_71e5");
    EXPECT_EQ(m.field(kState), 0x01);
    EXPECT_EQ(m.wram(1, 0xD940, 3), (std::vector<uint8_t>{0x01, 0x74, 0x0A}));
    EXPECT_EQ(m.field_of(0xD940, kY), 0x40);
    EXPECT_EQ(m.field_of(0xD940, kX), 0x40);
}

// Nothing is written through the search's end when no record is free; the
// pair's y wraps without touching its x.
TEST(SceneSprites, PairEdges) {
    Machine full;
    full.fill_records(0xE0);
    const std::vector<uint8_t> low(0x20, 0x5C);
    full.put_wram(0, 0xC040, low);
    full.set_field(kId, {0x74, 0x02});
    full.set_field(kY, {0x10, 0x00, 0x58});
    full.frame("func_09_71e5");
    EXPECT_EQ(full.field(kState), 0x01);
    EXPECT_EQ(full.wram(0, 0xC040, 0x20), low);

    Machine low_down;
    low_down.set_field(kId, {0x74, 0x02});
    low_down.set_field(kY, {0xE0, 0x00, 0x58});
    low_down.frame("func_09_71e5");
    EXPECT_EQ(low_down.field_of(0xD240, kY), 0x10);
    EXPECT_EQ(low_down.field_of(0xD240, kX), 0x40);
    EXPECT_EQ(low_down.field_of(0xD440, kX), 0x70);
}

} // namespace
