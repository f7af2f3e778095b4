// Draw priority from height and from the place below the controlled
// character, the push away from a solid record, the bounce of a landing
// record, the look of a background metatile with its own palette, and the
// small setters.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

constexpr uint8_t kPage = 0xD4;
constexpr uint8_t kPlayer = 0xD0; // controlled_object_page

TEST(PriorityBounce, PriorityByHeightThenByPlaceBelowTheCharacter) {
    struct Case {
        const char* what;
        uint8_t player_y, y, z, priority;
    } cases[] = {
        {"11 pixels lower is still level", 0x50, 0x5B, 0x00, 2},
        {"12 pixels lower is in front", 0x50, 0x5C, 0x00, 1},
        {"above the character", 0x50, 0x20, 0x00, 2},
        {"sunk 1 pixel", 0x50, 0x5C, 0x01, 3},
        {"sunk 16 pixels", 0x50, 0x5C, 0x10, 3},
        {"z 0x11 goes by y", 0x50, 0x5C, 0x11, 1},
        {"in the air goes by y", 0x50, 0x5B, 0xF0, 2},
        {"the sum wraps: y 3 is level", 0xF8, 0x03, 0x00, 2},
        {"the sum wraps: y 4 is in front", 0xF8, 0x04, 0x00, 1},
    };
    for (const Case& k : cases) {
        for (auto [entry, base] : {std::pair<uint16_t, uint8_t>{0x2297, 0x80}, {0x229B, 0xC0}}) {
            for (uint8_t cls : {0x40, 0x80}) {
                SCOPED_TRACE(testing::Message() << k.what << " entry " << std::hex << entry << " class " << int(cls));
                Machine m;
                m.ram(0xCC48, {kPlayer});
                m.ram(0xD00B, {k.player_y});
                m.write(0xFFAC, {cls});
                m.ram(uint16_t(kPage << 8 | (cls + 0x0B)), {k.y});
                m.ram(uint16_t(kPage << 8 | (cls + 0x0F)), {k.z});
                m.ram(uint16_t(kPage << 8 | (cls + 0x1A)), {0x7F}); // invisible, every other bit set
                m.regs(0, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
                ASSERT_TRUE(m.run(entry));
                EXPECT_EQ(m.byte(uint16_t(kPage << 8 | (cls + 0x1A))), base | k.priority) << "draw_flags";
                EXPECT_EQ(m.cpu().a, base | k.priority);
                EXPECT_EQ(m.cpu().b, k.priority);
                EXPECT_EQ(m.cpu().c, base);
                EXPECT_FALSE(m.zf());
                EXPECT_FALSE(m.cf());
                EXPECT_EQ(m.cpu().d, kPage);
            }
        }
        // The priority alone: carry for 1 and 3, C kept.
        Machine m;
        m.ram(0xCC48, {kPlayer});
        m.ram(0xD00B, {k.player_y});
        m.write(0xFFAC, {0x80});
        m.ram(uint16_t(kPage << 8 | 0x8B), {k.y});
        m.ram(uint16_t(kPage << 8 | 0x8F), {k.z});
        m.regs(0, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
        ASSERT_TRUE(m.run(0x22A9));
        EXPECT_EQ(m.cpu().b, k.priority) << k.what;
        EXPECT_EQ(m.cf(), k.priority != 2) << k.what;
        EXPECT_EQ(m.cpu().c, 0x22) << k.what;
        EXPECT_EQ(m.cpu().d, kPage) << k.what;
    }
}

// An overlapping character is pushed at speed 0x28 along the angle from the
// record toward the character's copied position, with bank 0x05 mapped and
// D:E its record; without overlap nothing is called and no bank mapped.
TEST(PriorityBounce, PushAwayOnlyWhenOverlapping) {
    for (bool overlap : {true, false}) {
        SCOPED_TRACE(overlap ? "overlapping" : "apart");
        Machine m;
        m.ram(0xCC48, {kPlayer});
        m.ram(0xD00B, {0x4C, 0, uint8_t(overlap ? 0x52 : 0x70)}); // y, x
        m.ram(0xD026, {4, 4});                                     // radii
        m.write(0xFFAC, {0x80});
        m.ram(uint16_t(kPage << 8 | 0x8B), {0x50, 0, 0x50});
        m.ram(uint16_t(kPage << 8 | 0xA6), {4, 4});
        m.write(0xFFAE, {0x30, 0x68}); // player_y_copy, player_x_copy
        m.regs(0, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
        ASSERT_TRUE(m.run(0x22C9));
        const std::vector<gbx::Call> pushes = m.calls_of("func_05_5c90");
        EXPECT_EQ(m.cf(), overlap);
        EXPECT_TRUE(m.caller_bank_back());
        EXPECT_EQ(m.cpu().d, kPage);
        if (!overlap) {
            EXPECT_TRUE(pushes.empty());
            continue;
        }
        ASSERT_EQ(pushes.size(), 1u);
        EXPECT_EQ(pushes[0].d, kPlayer);
        EXPECT_EQ(pushes[0].e, 0x00);
        EXPECT_EQ(pushes[0].b, 0x28);
        EXPECT_EQ(pushes[0].rom_bank, 0x05);
        EXPECT_EQ(pushes[0].shadow, 0x05);
        // The angle is the one toward the copied position.
        Machine angle;
        angle.write(0xFFAC, {0x80});
        angle.ram(uint16_t(kPage << 8 | 0x8B), {0x50, 0, 0x50});
        angle.write(0xFFAE, {0x30, 0x68});
        angle.regs(0, 0, 0, kPage, 0, 0, 0);
        ASSERT_TRUE(angle.run(0x1E52));
        EXPECT_EQ(pushes[0].c, angle.cpu().a);
    }
    // Straight in: angle C and speed B as given, DE kept, carry, A = the bank.
    Machine m;
    m.ram(0xCC48, {kPlayer});
    m.regs(0, 0x14, 0x09, kPage, 0x33, 0x44, 0x55);
    m.flags(false, false, false, true); // carry comes back set whatever the caller had
    ASSERT_TRUE(m.run(0x22D9));
    const std::vector<gbx::Call> pushes = m.calls_of("func_05_5c90");
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].bc(), 0x1409);
    EXPECT_EQ(pushes[0].de(), kPlayer << 8);
    EXPECT_EQ(m.cpu().de, kPage << 8 | 0x33);
    EXPECT_EQ(m.cpu().a, lib::kCallerBank);
    EXPECT_TRUE(m.cf());
    EXPECT_TRUE(m.caller_bank_back());
}

// Landing at speed_z S: half of it upward unless that is slower than half a
// pixel a frame, when S stays and the bounce is over.
TEST(PriorityBounce, BounceOnLanding) {
    struct Case {
        uint16_t landing, after;
        bool over;
    } cases[] = {
        {0x0300, 0xFE80, false}, {0x0180, 0xFF40, false}, {0x0100, 0xFF80, false}, {0x00FF, 0xFF80, false},
        {0x00FE, 0x00FE, true},  {0x00C0, 0x00C0, true},  {0x0001, 0x0001, true},  {0x0000, 0x0000, true},
        // Landing upward: a bounce with a zero high byte, and one whose bytes are equal.
        {0xFF00, 0x0080, false}, {0xFDFE, 0x0101, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.landing);
        Machine m;
        m.write(0xFFAC, {0x40});
        m.ram(uint16_t(kPage << 8 | 0x54), {uint8_t(k.landing), uint8_t(k.landing >> 8)});
        m.regs(0x77, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
        m.flags(false, false, false, !k.over);
        ASSERT_TRUE(m.run(0x232F));
        EXPECT_EQ(m.word(uint16_t(kPage << 8 | 0x54)), k.after);
        EXPECT_TRUE(m.zf());
        EXPECT_EQ(m.cf(), k.over);
        if (!k.over) {
            EXPECT_EQ(m.cpu().a, 0);
        }
        EXPECT_EQ(m.cpu().d, kPage);
    }
}

// Through the height step: in the air the gravity is added (NZ, no carry);
// falling onto the ground lands and bounces.
TEST(PriorityBounce, FallThenBounce) {
    struct Case {
        const char* what;
        uint8_t z;
        uint16_t speed, speed_after;
        uint8_t z_after;
        bool on_ground, over;
    } cases[] = {
        {"high in the air", 0xF0, 0x0012, 0x0032, 0xF0, false, false},
        {"rising", 0xF0, 0xFF00, 0xFF20, 0xEF, false, false},
        {"lands and bounces", 0xFF, 0x0300, 0xFE80, 0x00, true, false},
        {"lands slowly", 0xFF, 0x0100, 0xFF80, 0x00, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.write(0xFFAC, {0x80});
        m.ram(uint16_t(kPage << 8 | 0x8E), {0x00, k.z});
        m.ram(uint16_t(kPage << 8 | 0x94), {uint8_t(k.speed), uint8_t(k.speed >> 8)});
        m.regs(0x77, 0x11, 0x20, kPage, 0x33, 0x44, 0x55);
        ASSERT_TRUE(m.run(0x232B));
        EXPECT_EQ(m.word(uint16_t(kPage << 8 | 0x94)), k.speed_after);
        EXPECT_EQ(m.byte(uint16_t(kPage << 8 | 0x8F)), k.z_after);
        EXPECT_EQ(m.zf(), k.on_ground);
        EXPECT_EQ(m.cf(), k.over);
    }
}

// Metatile A's top-left tile with object palette 6 from VRAM bank 1, and
// palette 6 of palette_target the colours of the metatile's background
// palette, marked dirty; SVBK comes back.
TEST(PriorityBounce, LookOfAMetatile) {
    for (uint8_t attributes : {0x2B, 0x00, 0x0F}) {
        SCOPED_TRACE(int(attributes));
        Machine m;
        Bytes palettes;
        for (int i = 0; i < 0x80; i++) palettes.push_back(uint8_t(i + 1));
        m.put_wram(2, 0xDE80, palettes);
        // Metatile 0x31's record in WRAM bank 3: its top-left tile, and at +4
        // that tile's attributes.
        m.put_wram(3, 0xD000 + 8 * 0x31, {0x9C, 0x00, 0x00, 0x00, attributes});
        m.watch("func_3a25");
        m.map_wram_bank(5);
        m.write(0xFFA5, {0x81});
        m.write(0xFFAC, {0x00});
        m.put_wram(5, uint16_t(kPage << 8 | 0x1A), {0x80, 0x55, 0x55, 0x55, 0x55}); // the record under SVBK 5
        m.regs(0x31, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
        m.flags(false, false, false, true); // a caller's carry must not move the record's fields
        ASSERT_TRUE(m.run(0x22F6));
        const std::vector<gbx::Call> looks = m.calls_of("func_3a25");
        ASSERT_EQ(looks.size(), 1u);
        EXPECT_EQ(looks[0].a, 0x31);
        EXPECT_EQ(m.wram(5, uint16_t(kPage << 8 | 0x1A), 5), (Bytes{0x80, 0x0E, 0x0E, 0x9C, 0x55}));
        const int source = 8 * (attributes & 7);
        Bytes want = palettes;
        for (int i = 0; i < 8; i++) want[0x70 + i] = palettes[size_t(source + i)];
        EXPECT_EQ(m.wram(2, 0xDE80, 0x80), want);
        EXPECT_EQ(m.hram(0xFFA5), 0xC1) << "object palette 6 dirty";
        EXPECT_EQ(m.wram_bank(), 5);
        EXPECT_EQ(m.cpu().d, kPage);
    }
}

TEST(PriorityBounce, Setters) {
    Machine m;
    m.write(0xFFAC, {0x40});
    m.regs(0x77, 0x12, 0x34, kPage, 0x33, 0, 0);
    ASSERT_TRUE(m.run(0x2358));
    EXPECT_EQ(m.bytes(uint16_t(kPage << 8 | 0x54), 2), (Bytes{0x34, 0x12})) << "speed_z";
    EXPECT_EQ(m.cpu().hl, kPage << 8 | 0x55);
    ASSERT_TRUE(m.run(0x2495));
    EXPECT_EQ(m.bytes(uint16_t(kPage << 8 | 0x66), 2), (Bytes{0x12, 0x34})) << "radius_y, radius_x";
    EXPECT_EQ(m.cpu().hl, kPage << 8 | 0x67);
    EXPECT_EQ(m.cpu().de, kPage << 8 | 0x33);
    m.regs(0x1E, 0x12, 0x34, kPage, 0x33, 0, 0);
    ASSERT_TRUE(m.run(0x24A7));
    EXPECT_EQ(m.bytes(0xCD18, 2), (Bytes{0x1E, 0x1E})) << "screen_shake_timers";
    EXPECT_EQ(m.cpu().hl, 0xCD19);
    EXPECT_EQ(m.cpu().bc, 0x1234);
}

} // namespace
