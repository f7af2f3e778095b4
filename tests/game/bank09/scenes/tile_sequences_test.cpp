// Id 0x6B's timed tile sequences (sub-ids 0x11, 0x14, 0x17), entered
// through the sub-id table, with small tile-command lists of bank 0x14.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint8_t kAngle = 0x09;

// One frame as the $40 loop enters it: B = the bank, A = L = the handler's
// low byte, so that a mask read from the wrong register shows.
void loop_frame(Machine& m) {
    m.regs(0xEE, 0x09, 0x00, kPage, 0x40, 0xD3, 0xEE);
    gbx::Result r = m.call(m.address("func_09_60ee"));
    EXPECT_TRUE(r.ok) << r.failure;
}

// Pages D2-DF hold no class-0x40 record but the own one.
bool no_other_record(const Machine& m) {
    for (int page = 0xD2; page <= 0xDF; page++)
        if (page != kPage && m.byte(uint16_t(page << 8 | 0x40))) return false;
    return true;
}

uint16_t pointer(const Machine& m) {
    return uint16_t(m.field(kPointer) | m.field(Field(kPointer + 1)) << 8);
}

TEST(TileSequences, StruckToggleRunsTheList) {
    for (bool kind_0c : {true, false}) {
        SCOPED_TRACE(kind_0c);
        Machine m;
        m.room_flag_byte(kind_0c ? 0x00 : 0x40);
        m.ram(0xC610, {uint8_t(kind_0c ? 0x0C : 0x0B)});
        m.set_field(kId, {0x6B, 0x11});
        m.frame("func_09_60ee");
        EXPECT_TRUE(m.deleted());
        EXPECT_TRUE(m.empty(0xD0C0));
    }
    Machine m;
    m.room_flag_byte(0x01);
    m.ram(0xC610, {0x0D});
    m.put_rom(0x14, 0x4E12, {0x01, 0x03, 0x02, 0x70, 0x03, 0x43, 0x2D, 0x00});
    m.set_field(kId, {0x6B, 0x11});
    m.set_field(kY, {0x68, 0x00, 0x68, 0x00, 0x00});
    m.ram(0xCC32, {0x00});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.wram(1, 0xD0C0, 4), (std::vector<uint8_t>{0x01, 0x05, 0x01, 0x00}));
    EXPECT_EQ(m.field_of(0xD0C0, kY), 0x68);
    EXPECT_EQ(m.field_of(0xD0C0, kX), 0x68);
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 1);

    m.ram(0xCC32, {0x10}); // a toggle whose bit B (0x09) and L (0xE5) lack
    loop_frame(m);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(pointer(m), 0x4E12);
    EXPECT_EQ(m.byte(m.room_flag_address(0, 0x21)), 0x41);
    int frames = 0;
    while (!m.deleted() && frames < 20) {
        for (uint16_t at : {0xCC02, 0xCCA4, 0xCCAB}) EXPECT_EQ(m.byte(at), 0x81) << frames;
        m.frame("func_09_60ee");
        frames++;
    }
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(frames, 5); // the wait set; its third frame goes on to the sound; the tile and the end
    for (uint16_t at : {0xCC02, 0xCCA4, 0xCCAB}) EXPECT_EQ(m.byte(at), 0x00);
    EXPECT_EQ(m.byte(0xCF43), 0x2D);

    Machine full;
    full.room_flag_byte(0x00);
    for (int page = 0xD0; page <= 0xDF; page++) full.ram(uint16_t(page << 8 | 0xC0), {0x01});
    full.ram(0xC0C0, std::vector<uint8_t>(0x40, 0x66)); // what E0C0, past the last page, echoes
    full.set_field(kId, {0x6B, 0x11});
    full.frame("func_09_60ee");
    EXPECT_FALSE(full.deleted());
    EXPECT_EQ(full.field(kState), 1);
    EXPECT_EQ(full.wram(0, 0xC0C0, 0x40), std::vector<uint8_t>(0x40, 0x66));
}

// Sub-id 0x14 honours a wait already in its counter before its first step;
// game flag 0x17 set makes nothing else at the end.
TEST(TileSequences, ListFromCreation) {
    Machine m;
    m.flag(0x17);
    m.put_rom(0x14, 0x4C6A, {0x01, 0x02, 0x03, 0x14, 0xFD, 0x00});
    m.ram(0xCFC0, {0x01});
    m.set_field(kId, {0x6B, 0x14, 0x00, 0x00, 0x00, 0x02}); // counter 2
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 0);
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(pointer(m), 0x4C6A);
    EXPECT_EQ(m.byte(0xCF14), 0x00);
    int frames = 0;
    while (!m.deleted() && frames < 10) {
        EXPECT_EQ(m.byte(0xCFC0), 0x01) << "only the list's end sets bit 7";
        m.frame("func_09_60ee");
        frames++;
    }
    EXPECT_TRUE(m.deleted());
    EXPECT_GT(frames, 1) << "the wait";
    EXPECT_EQ(m.byte(0xCF14), 0xFD);
    EXPECT_EQ(m.byte(0xCFC0), 0x81);
    EXPECT_TRUE(no_other_record(m));
}

// Sub-id 0x17: a toggle struck before it existed does not count; the two
// layers in their order, the second missing when only one record is free.
TEST(TileSequences, TwoLayersAfterAStrike) {
    for (bool one_free : {false, true}) {
        SCOPED_TRACE(one_free);
        Machine m;
        m.room_flag_byte(0x00);
        m.ram(0xCC32, {0x01});
        if (one_free)
            for (int page = 0xD1; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0xC0), {0x01});
        m.ram(0xC0C0, std::vector<uint8_t>(0x40, 0x66)); // what E0C0, past the last page, echoes
        m.set_field(kId, {0x6B, 0x17});
        m.frame("func_09_60ee");
        EXPECT_EQ(m.byte(0xCC32), 0x00);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_TRUE(m.empty(0xD0C0));
        loop_frame(m);
        EXPECT_EQ(m.field(kState), 1) << "no toggle yet";
        EXPECT_TRUE(m.empty(0xD0C0));
        m.ram(0xCC32, {0x10}); // a toggle whose bit B (0x09) and L (0xAF) lack
        loop_frame(m);
        EXPECT_TRUE(m.deleted());
        EXPECT_TRUE(no_other_record(m));
        EXPECT_EQ(m.wram(0, 0xC0C0, 0x40), std::vector<uint8_t>(0x40, 0x66));
        EXPECT_EQ(m.byte(m.room_flag_address(0, 0x21)), 0x40);
        EXPECT_EQ(m.sounds_since(0xA0), (std::vector<uint8_t>{0x4D}));
        EXPECT_EQ(m.wram(1, 0xD0C0, 2), (std::vector<uint8_t>{0x01, 0x0C}));
        EXPECT_EQ(m.field_of(0xD0C0, 0x07), 8);
        EXPECT_EQ(m.field_of(0xD0C0, kAngle), 0);
        EXPECT_EQ(m.field_of(0xD0C0, kY), 0x47);
        if (!one_free) {
            EXPECT_EQ(m.wram(1, 0xD1C0, 2), (std::vector<uint8_t>{0x01, 0x0C}));
            EXPECT_EQ(m.field_of(0xD1C0, 0x07), 6);
            EXPECT_EQ(m.field_of(0xD1C0, kAngle), 1);
            EXPECT_EQ(m.field_of(0xD1C0, kY), 0x14);
        }
    }
    Machine done;
    done.room_flag_byte(0x40);
    done.set_field(kId, {0x6B, 0x17});
    done.frame("func_09_60ee");
    EXPECT_TRUE(done.deleted());
}

} // namespace
