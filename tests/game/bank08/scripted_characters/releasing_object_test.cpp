// The releasing object of id 0x59: its presence by the room's bit 6 and
// item 5's value, its variant, its set-up sound and companion, and its end
// with the script.
#include "scripted_characters.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace sch;

constexpr uint8_t kId = 0x59;

// Item 5 owned or not, with a value in its variable.
void item_5(Machine& m, bool owned, uint8_t value) {
    gbx::own_item(m, 0x05, owned);
    gbx::set_item_value(m, 0x05, value);
}

TEST(ReleasingObject, SetUp) {
    struct Case {
        const char* what;
        bool bit6, owned;
        uint8_t value;
        bool stays;
        uint8_t sub_id;
    };
    for (const Case& k : std::vector<Case>{{"not owned", false, false, 7, true, 0x06},
                                          {"value 1", false, true, 1, true, 0x00},
                                          {"value 2", false, true, 2, true, 0x01},
                                          {"value 0: as not owned", false, true, 0, true, 0x06},
                                          {"value 3", false, true, 3, false, 0},
                                          {"room bit 6", true, false, 0, false, 0}}) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.animations(kId, {{0x40, 0x00, 0x00}});
        item_5(m, k.owned, k.value);
        m.ram(m.room_flag_address(), {uint8_t(k.bit6 ? 0x40 : 0x00)});
        m.script(0x63FF, {0xD7, 0x05, 0x00});
        put_marked_row(m, kId);
        m.record(kId, 0x06);
        m.set_field(kDrawFlags, {0x43});
        m.frame();
        EXPECT_EQ(m.record_free(), !k.stays);
        if (!k.stays) {
            EXPECT_TRUE(m.sounds().empty());
            EXPECT_TRUE(m.record_free(0xD2)) << "no companion";
            continue;
        }
        EXPECT_EQ(m.field(kSubId), k.sub_id);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x4D});
        EXPECT_EQ(m.field(Field(0x01), 0xD2), 0x84);
        EXPECT_EQ(m.field(kSubId, 0xD2), 0x04);
    }
}

// Still, not solid, not animated; gone when its script ends; with no free
// record the companion is not made.
TEST(ReleasingObject, EndsWithItsScript) {
    Machine m;
    m.watch("func_261d");
    m.animations(kId, {{0x40, 0x00, 0x00}});
    m.script(0x63FF, {0xD7, 0x03, 0x00});
    m.fill_records();
    m.record(kId, 0x00);
    m.frame();
    EXPECT_EQ(m.field(Field(0x01), 0xD2), 0x0D) << "the companion was not made";
    uint8_t anim = m.field(kAnimCounter);
    m.frames(3);
    EXPECT_FALSE(m.record_free());
    EXPECT_EQ(m.field(kAnimCounter), anim);
    EXPECT_TRUE(m.calls_of("func_261d").empty());
    m.frame();
    EXPECT_TRUE(m.record_free());
}

} // namespace
