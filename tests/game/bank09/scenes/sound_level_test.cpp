// Id 0x85: the sound level by the player's position.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

TEST(SoundLevel, FirstFrame) {
    struct Case {
        const char* what;
        uint8_t room_98, started;
        bool stays, sound;
    } cases[] = {
        {"first visit", 0xBF, 0x00, true, true},
        {"sound already started", 0x00, 0x01, true, false},
        // any value there counts: these have no bit of B (0x09) or of L (0xD7)
        {"byte 0x02", 0x00, 0x02, true, false},
        {"byte 0x08", 0x00, 0x08, true, false},
        {"event over", 0x40, 0x00, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(0xCC49, {0x00});
        m.ram(m.room_flag_address(0, 0x98), {k.room_98});
        m.ram(0xCFD7, {k.started});
        m.ram(0xD00D, {0x40});
        m.set_field(kId, {0x85, 0x00});
        uint8_t before = m.hram(0xFFB3);
        m.regs(0x1F, 0x09, 0x00, kPage, 0x40, 0xD3, 0x1F); // as the $40 loop enters it
        ASSERT_TRUE(m.call(m.address("func_09_7c1f")).ok);
        EXPECT_EQ(m.deleted(), !k.stays);
        if (k.stays) { EXPECT_EQ(m.field(kState), 0x01); }
        EXPECT_EQ(m.sounds_since(before), k.sound ? std::vector<uint8_t>{0x08} : std::vector<uint8_t>{});
        EXPECT_EQ(m.byte(0xCC02), k.sound ? 1 : 0);
        EXPECT_EQ(m.byte(0xCFD7), k.sound ? 1 : k.started);
        EXPECT_EQ(m.hram(0xFFB4), k.sound ? 0x81 : 0x00); // the level at once only with the sound
    }
}

// Level 1 left of x 0x70, 2 from there; a request only on a change.
TEST(SoundLevel, LevelByPosition) {
    Machine m;
    m.set_field(kEnabled, {0x01, 0x85, 0x00, 0x00, 0x01});
    const struct {
        uint8_t x, request;
    } steps[] = {{0x6F, 0x81}, {0x6F, 0x00}, {0x70, 0x82}, {0xF0, 0x00}, {0x00, 0x81}};
    for (const auto& s : steps) {
        SCOPED_TRACE(int(s.x));
        m.ram(0xD00D, {s.x});
        m.write(0xFFB4, {0x00});
        m.frame("func_09_7c1f");
        EXPECT_EQ(m.hram(0xFFB4), s.request);
        EXPECT_EQ(m.field(Field(0x37)), s.x < 0x70 ? 1 : 2) << "the level kept in local_37";
    }
}

} // namespace
