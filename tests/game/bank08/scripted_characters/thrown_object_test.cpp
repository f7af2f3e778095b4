// The thrown object of id 0x54: its random appearance, the arc to the
// right that lands in the 29th frame, and what it becomes on landing.
#include "scripted_characters.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace sch;

constexpr uint8_t kId = 0x54;
constexpr uint16_t kMapGroup = 0xCC49;

TEST(ThrownObject, RandomAppearance) {
    const uint8_t table[16] = {0x0D, 0x0E, 0x10, 0x3A, 0x40, 0x54, 0x76, 0x57,
                               0x1B, 0x5D, 0x43, 0x03, 0x31, 0x13, 0x2E, 0x23};
    {
        Machine m;
        EXPECT_EQ(m.bytes(m.address("thrown_object_sub_id_table"), 16), std::vector<uint8_t>(table, table + 16));
    }
    for (auto [low, high] : std::vector<std::pair<uint8_t, uint8_t>>{{0x00, 0x00}, {0x05, 0x00}, {0x9A, 0x57}, {0xFF, 0xFF}}) {
        Machine m;
        m.write(0xFF94, {low, high});
        put_marked_row(m, kId);
        m.record(kId, 0x22);
        m.set_field(kY, {0x36, 0x00, 0x10});
        m.frame();
        unsigned t = 3u * unsigned(low | high << 8);
        EXPECT_EQ(m.field(kSubId), table[((t >> 8) + low) & 0x0F]) << "the given sub_id is not used";
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.word_field(kSpeedZ), 0xFE40);
        EXPECT_EQ(m.field(kSpeed), 0x28);
        EXPECT_EQ(m.field(kAngle), 0x08);
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        EXPECT_EQ(m.field(kX), 0x10) << "no motion in the set-up frame";
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields);
    }
}

// Landing in the 29th flight frame, moving right in each; speed_z stays as
// it landed; then still and drawn at priority 2, or sunk on a listed tile.
TEST(ThrownObject, ArcAndLanding) {
    for (bool ground : {false, true}) {
        SCOPED_TRACE(ground);
        Machine m;
        m.ram(kMapGroup, {2});
        std::vector<uint8_t> tiles(0xB0, 0x01);
        if (ground) tiles[0x32] = 0xFD;
        m.ram(kRoomTileMap, tiles);
        m.record(kId, 0x00);
        m.set_field(kY, {0x36, 0x00, 0x10});
        m.frame();
        uint8_t anim = m.field(kAnimCounter);
        m.frames(28);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kX), 0x10 + 28);
        m.frame();
        EXPECT_EQ(m.record_free(), ground);
        if (ground) {
            EXPECT_EQ(m.field(Field(0x01), 0xD2), 0x03) << "the effect in its place";
            continue;
        }
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kX), 0x10 + 29);
        EXPECT_EQ(m.field(kZ), 0x00);
        EXPECT_EQ(m.word_field(kSpeedZ), 0x01C0);
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        m.frames(2);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kX), 0x10 + 29);
        EXPECT_EQ(m.field(kAnimCounter), anim) << "never ticked";
    }
}

} // namespace
