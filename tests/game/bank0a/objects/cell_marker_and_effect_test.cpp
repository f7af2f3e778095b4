// The collision-cell marker of id 0x98 and the timed effect of id 0x9F.
#include "bank0a_objects.h"
#include "runtime/dispatch.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b0a;

struct MarkerCase {
    uint8_t sub_id, carry_state, controlled_page, carry_record;
    uint8_t stamped;
};

TEST(CellMarker, StampsItsCellByWhatTheCharacterDoes) {
    const std::vector<MarkerCase> cases = {
        {0, 0x00, 0xD0, 0x00, 0x11}, {1, 0x00, 0xD0, 0x00, 0x11}, {2, 0x00, 0xD0, 0x00, 0x19},
        {3, 0x00, 0xD0, 0x00, 0x19}, {0, 0x02, 0xD0, 0x00, 0x0F}, {3, 0x80, 0xD0, 0x00, 0x0F},
        {1, 0x00, 0xD1, 0x00, 0x0F}, {2, 0x00, 0xD1, 0x00, 0x0F}, {0, 0x00, 0xD0, 0x01, 0x0F},
        {3, 0x00, 0xD0, 0x80, 0x0F},
    };
    for (const MarkerCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " carry " << int(k.carry_state)
                                        << " page " << int(k.controlled_page) << " DC00 " << int(k.carry_record));
        Machine m;
        m.animations(0x98, {{9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}});
        m.record(0x98, k.sub_id);
        m.set_field(kY, {0x57});
        m.set_field(kX, {0x9C});
        m.frame();
        EXPECT_EQ(m.byte(kRoomCollisionMap + 0x59), 0x00) << "no stamp in the set-up frame";
        m.ram(kCarryState, {k.carry_state});
        m.ram(kControlledPage, {k.controlled_page});
        m.ram(kCarryRecord, {k.carry_record});
        m.frame();
        EXPECT_EQ(m.byte(kRoomCollisionMap + 0x59), k.stamped);
    }
}

// The set-up starts animation sub_id (not the default one) and never ticks
// it; a tile change on the cell is undone at the next frame.
TEST(CellMarker, SetUpAndRestamp) {
    Machine m;
    m.animations(0x98, {{2, 0, 0}, {2, 0, 0}, {2, 0, 0, 2, 0, 0}, {2, 0, 0}});
    m.default_animation(0);
    put_marked_row(m, 0x98);
    m.record(0x98, 2);
    m.set_field(kY, {0x20});
    m.set_field(kX, {0x30});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(appearance_fields(m, uint16_t(kPage << 8 | 0x40)), gbx::kMarkedFields) << "the graphics set-up";
    EXPECT_EQ(m.field(kRadiusY), 7);
    EXPECT_EQ(m.field(kRadiusX), 7);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    uint16_t anim = uint16_t(m.field(kAnimPointer) | m.field(Field(kAnimPointer + 1)) << 8);
    m.frames(5);
    EXPECT_EQ(m.field(kAnimCounter), 2) << "never ticked";
    EXPECT_EQ(uint16_t(m.field(kAnimPointer) | m.field(Field(kAnimPointer + 1)) << 8), anim);
    Machine first;
    first.animations(0x98, {{2, 0, 0}, {2, 0, 0}, {2, 0, 0, 2, 0, 0}, {2, 0, 0}});
    first.default_animation(2);
    first.record(0x98, 0);
    first.frame();
    EXPECT_EQ(uint16_t(anim - (first.field(kAnimPointer) | first.field(Field(kAnimPointer + 1)) << 8)), 6)
        << "animation sub_id, not the default one";
    m.ram(kRoomCollisionMap + 0x23, {0x00});
    m.frame();
    EXPECT_EQ(m.byte(kRoomCollisionMap + 0x23), 0x19);
    EXPECT_EQ(m.field(kState), 1);
}

// A lifetime of n: the set-up frame, n - 1 animated frames, gone in the
// n-th frame after the set-up without a last tick; 0 and 0xFF stay.
TEST(TimedEffect, LivesItsCounter) {
    for (uint8_t lifetime : {0x01, 0x03, 0x00, 0xFF}) {
        SCOPED_TRACE(int(lifetime));
        Machine m;
        m.animations(0x9F, {{0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xFA}});
        m.record(0x9F, 0x00);
        m.set_field(kCounter, {lifetime});
        m.frame();
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        uint16_t start = uint16_t(m.field(kAnimPointer) | m.field(Field(kAnimPointer + 1)) << 8);
        int frames = (lifetime == 0x00 || lifetime == 0xFF) ? 6 : lifetime;
        for (int i = 1; i <= frames; i++) {
            m.frame();
            bool gone = m.record_free();
            bool due = lifetime == i;
            ASSERT_EQ(gone, due) << "frame " << i;
            if (gone) break;
            EXPECT_NE(uint16_t(m.field(kAnimPointer) | m.field(Field(kAnimPointer + 1)) << 8), start)
                << "ticked in frame " << i;
        }
        if (lifetime == 0x00 || lifetime == 0xFF) { EXPECT_EQ(m.field(kCounter), 0xFF); }
    }
}

// Bit 7 of enabled keeps it counting down and animating while a text box
// holds the loop restricted.
TEST(TimedEffect, RunsInTheRestrictedLoop) {
    Machine m;
    m.animations(0x9F, {{0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00}});
    m.record(0x9F, 0x00);
    m.set_field(kCounter, {0x03});
    m.loop();
    m.ram(kTextBoxOpen, {0x01});
    m.loop();
    EXPECT_EQ(m.field(kCounter), 0x02);
    m.loop();
    m.loop();
    EXPECT_TRUE(m.record_free());
}

} // namespace

namespace {

// The set-up's graphics load waits a frame while the LCD shows; another
// thread that runs meanwhile may leave active_object_page on another page,
// and the set-up goes on with the page it finds there.
void set_up_across_a_load_wait(Machine& m, uint8_t id) {
    m.animations(id, {{9, 0, 0}, {9, 0, 0}, {9, 0, 0}, {9, 0, 0}});
    m.put_rom(0x3F, uint16_t(0x6424 + 3 * id), {0x05, 0x15, 0x50}); // set 5, not held yet
    m.record(id, 0);
    m.write(0xFF40, {0x91});
    m.write(0xFF80, std::vector<uint8_t>(GB_CANONICAL_OAM_DMA_ROUTINE,
                                         GB_CANONICAL_OAM_DMA_ROUTINE + sizeof GB_CANONICAL_OAM_DMA_ROUTINE));
    m.ram(0xC485, {0x91, 0, 0, 0, 7, 0xC7});
    m.ram(0xC497, {0x91, 0, 0, 0, 7, 0xC7});
    m.ram(0xC49E, {0});
    m.write(0xFF0F, {0});
    m.write(0xFFFF, {0x01});
    m.set([](GBContext* x) { x->ime = 1; });
    // This thread in slot E0; slot E8 starts at DF90, moves the page to D5
    // and stops.
    m.write(0xFF9C, {0xE0});
    m.ram(0xC2E0, {3, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0x20, 0xC2, 0x90, 0xDF, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    m.ram(0xDF90, {0x3E, 0xD5, 0xE0, 0xAD, 0xC3, 0xBE, 0x08}); // ld a,$D5; ldh [$AD],a; jp func_08be
    m.write(0xFFAD, {kPage});
    m.regs(0x00, 0x00, 0x00, kPage, 0x00, 0x00, 0x00);
    gbx::Result r = m.call(0x3B36);
    ASSERT_TRUE(r.ok) << r.failure;
    ASSERT_EQ(m.read(0xC2E8), 0) << "the other thread ran";
}

TEST(CellMarker, SetUpGoesOnWithThePageFoundAfterALoadWait) {
    Machine m;
    set_up_across_a_load_wait(m, 0x98);
    EXPECT_EQ(m.wram(1, 0xD566, 2), (std::vector<uint8_t>{0x07, 0x07}));
    EXPECT_EQ(m.field(kRadiusY), 0x00);
    EXPECT_EQ(m.field(kRadiusX), 0x00);
}

TEST(TimedEffect, SetUpGoesOnWithThePageFoundAfterALoadWait) {
    Machine m;
    set_up_across_a_load_wait(m, 0x9F);
    EXPECT_EQ(m.byte(0xD55A), 0x80);
    EXPECT_EQ(m.field(kDrawFlags), 0x00);
}

} // namespace
