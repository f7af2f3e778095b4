// Small object-library helpers of the home bank called alone: the angle to a
// point and the turn toward one, the cell, fall and velocity steps, the
// height above the view, a script exit, the fade starters, and the bank
// copies that map their source bank for the copy.
#include "kernel_objects.h"

namespace {

using ko::Machine;

// Own position and target (B, C), each chosen where an octant's last grade
// or an off-by-one of a coordinate just past the top or left edge (F8-FF)
// changes the angle, the octant or the table index.
TEST(KernelHomeHelpers, AngleToAPoint) {
    struct Case {
        uint8_t y, x, ty, tx;
        uint8_t angle, octant, index;
    } cases[] = {
        {0x50, 0x50, 0x41, 0x42, 28, 1, 12}, // above left, steep, last grade
        {0x50, 0x50, 0x41, 0x5E, 4, 3, 28},  // above right, steep
        {0x50, 0x50, 0x5E, 0x41, 20, 4, 36}, // below left, shallow
        {0x50, 0x50, 0x5F, 0x42, 20, 5, 44}, // below left, steep
        {0x50, 0x50, 0x60, 0x51, 16, 7, 56}, // below right, steep, first grade
        {0x1F, 0x40, 0xF9, 0x37, 31, 1, 9},  // the target's y past the top
        {0x30, 0x20, 0x28, 0xFA, 24, 0, 0},  // the target's x past the left edge
        {0xFA, 0x40, 0x02, 0x1A, 24, 4, 32}, // the record's y past the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.y) << "," << int(c.x) << " to " << int(c.ty) << ","
                                        << int(c.tx));
        Machine m;
        m.write(0xFFAC, {0x80});
        m.put_wram(1, 0xD18B, {c.y, 0x77, c.x});
        m.regs(0, c.ty, c.tx, 0xD1, 0, 0, 0);
        m.flags(false, false, false, true);
        m.run(0x1E62);
        EXPECT_EQ(m.t()->a, c.angle);
        EXPECT_EQ(m.t()->b, 0);
        EXPECT_EQ(m.t()->c, c.index);
        EXPECT_EQ(m.t()->e, c.octant);
        EXPECT_EQ(m.hl(), 0x1EC3 + c.index);
    }
}

TEST(KernelHomeHelpers, TurnTowardAnAngle) {
    struct Case {
        uint8_t angle, wanted, turned;
    } cases[] = {
        {20, 5, 19}, // fifteen clockwise ahead: still the short way back
        {20, 4, 21}, // sixteen: clockwise
        {3, 3, 3},
        {0, 31, 31},
    };
    for (const Case& c : cases) {
        Machine m;
        m.write(0xFFAC, {0x40});
        m.put_wram(1, 0xD249, {c.angle});
        m.regs(c.wanted, 0, 0, 0xD2, 0, 0x12, 0x34);
        m.run(0x1F92);
        EXPECT_EQ(m.read(0xD249), c.turned) << int(c.angle) << " to " << int(c.wanted);
        EXPECT_EQ(m.t()->a, c.turned);
        EXPECT_EQ(m.hl(), 0x1234);
    }
}

// The cell A pixels below, the record's class added without the caller's
// carry.
TEST(KernelHomeHelpers, CellBelow) {
    Machine m;
    m.write(0xFFAC, {0x40});
    m.put_wram(1, 0xD24B, {0x35, 0x99, 0x67, 0x88});
    m.regs(0x10, 0, 0, 0xD2, 0, 0, 0);
    m.flags(false, false, false, true);
    m.run(0x2066);
    EXPECT_EQ(m.t()->a, 0x46);
    EXPECT_EQ(m.t()->b, 0x40);
    EXPECT_EQ(m.t()->e, 0x4D);
}

TEST(KernelHomeHelpers, FreeRecordSlotStep) {
    struct Case {
        uint16_t hl;
        uint8_t enabled;
        bool z, carry;
        uint8_t a;
    } cases[] = {
        {0xD340, 0x00, true, false, 0x00},
        {0xDE40, 0x01, false, true, 0xDF}, // the last page remains
        {0xDF80, 0x81, false, false, 0xE0},
    };
    for (const Case& c : cases) {
        Machine m;
        m.put_wram(1, c.hl, {c.enabled});
        m.regs(0, 0, 0, 0, 0, uint8_t(c.hl >> 8), uint8_t(c.hl));
        m.run(0x20C2);
        EXPECT_EQ(m.t()->f_z, c.z) << std::hex << c.hl;
        EXPECT_EQ(m.t()->f_c, c.carry) << std::hex << c.hl;
        EXPECT_EQ(m.t()->a, c.a) << std::hex << c.hl;
        EXPECT_EQ(m.hl(), c.hl + 0x100) << std::hex << c.hl;
    }
}

// camera_y - y - 8 at the limit 0x80 and one below, and a caller's carry
// that must not move the record's field.
TEST(KernelHomeHelpers, HeightAboveTheView) {
    struct Case {
        uint8_t camera, y;
        bool carry_in;
        uint8_t a;
        bool carry;
    } cases[] = {
        {0x97, 0x10, false, 0x80, true},  // 0x7F: limited
        {0x98, 0x10, false, 0x80, false}, // 0x80 itself
        {0x20, 0x10, true, 0x80, true},   // 0x08
        {0x30, 0x48, true, 0xE0, false},
    };
    for (const Case& c : cases) {
        Machine m;
        m.write(0xFFAC, {0x80});
        m.write(0xFFA8, {c.camera});
        m.put_wram(1, 0xD38B, {c.y, 0x01});
        m.regs(0, 0, 0x5A, 0xD3, 0, 0x12, 0x34);
        m.flags(false, false, false, c.carry_in);
        m.run(0x2130);
        EXPECT_EQ(m.t()->a, c.a) << std::hex << int(c.camera) << " " << int(c.y);
        EXPECT_EQ(m.t()->f_c, c.carry) << std::hex << int(c.camera) << " " << int(c.y);
        EXPECT_EQ(m.t()->b, c.y);
        EXPECT_EQ(m.t()->e, 0x8B);
        EXPECT_EQ(m.t()->c, 0x5A);
        EXPECT_EQ(m.hl(), 0x1234);
    }
}

// Velocity motion under a caller's carry, x wrapping.
TEST(KernelHomeHelpers, VelocityMotion) {
    Machine m;
    m.write(0xFFAC, {0x80});
    m.put_wram(1, 0xD38A, {0x10, 0x20, 0x30, 0x40});
    m.put_wram(1, 0xD390, {0x05, 0x01, 0xF0, 0xFF});
    m.regs(0, 0x11, 0x22, 0xD3, 0, 0, 0);
    m.flags(false, false, false, true);
    m.run(0x1FC6);
    EXPECT_EQ(m.wram(1, 0xD38A, 4), (std::vector<uint8_t>{0x15, 0x21, 0x20, 0x40}));
    EXPECT_EQ(m.t()->a, 0x40);
    EXPECT_EQ(m.hl(), 0xD38E);
    EXPECT_EQ(m.t()->e, 0x93);
    EXPECT_EQ(m.bc(), 0x1122);
}

// A rising fall (no floor test) whose new speed_z low byte is 0x00 or 0xFF:
// the result is NZ and no carry with A = 0xFF whatever the sum left.
TEST(KernelHomeHelpers, RisingFallEndsNonZero) {
    for (uint8_t low : {0x00, 0xFF}) {
        Machine m;
        m.write(0xFFAC, {0x40});
        m.put_wram(1, 0xD24A, {0x00, 0x50});
        m.put_wram(1, 0xD254, {low, 0xFF});
        m.regs(0x00, 0x06, 0, 0xD2, 0, 0, 0);
        m.run(0x1F26);
        EXPECT_EQ(m.t()->a, 0xFF) << int(low);
        EXPECT_FALSE(m.t()->f_z) << int(low);
        EXPECT_FALSE(m.t()->f_c) << int(low);
        EXPECT_EQ(m.wram(1, 0xD24A, 2), (std::vector<uint8_t>{low, 0x4F})) << int(low);
        EXPECT_EQ(m.wram(1, 0xD254, 2), (std::vector<uint8_t>{low, 0xFF})) << int(low);
        EXPECT_EQ(m.hl(), 0xD255);
    }
}

// The exit that goes on in this frame sets carry whatever the command left.
TEST(KernelHomeHelpers, ScriptJumpInThisFrame) {
    for (bool carry : {false, true}) {
        Machine m;
        m.write(0xFFAD, {0xD4});
        m.write(0xC800, {0x34, 0x12});
        m.regs(0, 0, 0, 0, 0, 0xC8, 0x00);
        m.flags(false, false, false, carry);
        m.run(0x257F);
        EXPECT_TRUE(m.t()->f_c) << carry;
        EXPECT_EQ(m.hl(), 0x1234);
        EXPECT_EQ(m.t()->a, 0xD4);
        EXPECT_EQ(m.t()->d, 0xD4);
    }
}

// The starters leave B, C, D, E as found and HL past the last mask.
TEST(KernelHomeHelpers, FadeStartersKeepTheRegisters) {
    for (uint16_t entry : {0x3110, 0x3116, 0x313B, 0x3144, 0x3168, 0x3171, 0x318F, 0x3198, 0x31B5, 0x31BE}) {
        Machine m;
        m.write(0xC4B1, {0x11, 0x22, 0x33, 0x44, 0x55});
        m.regs(0x77, 0x5A, 0x6B, 0x7C, 0x8D, 0, 0);
        m.run(entry);
        EXPECT_EQ(m.bc(), 0x5A6B) << std::hex << entry;
        EXPECT_EQ(m.de(), 0x7C8D) << std::hex << entry;
        EXPECT_EQ(m.hl(), 0xC4B5) << std::hex << entry;
        const bool abort = entry <= 0x3116; // the abort clears the phase after the masks
        const uint8_t mask = abort ? 0x00 : 0xFF;
        EXPECT_EQ(m.bytes(0xC4B1, 5), (std::vector<uint8_t>{mask, mask, mask, mask, uint8_t(abort ? 0x00 : 0x55)}))
            << std::hex << entry;
    }
}

// The copies from another bank map it in the shadow too while they copy,
// and give the caller's bank back.
TEST(KernelHomeHelpers, BankCopiesMapTheirSource) {
    struct Case {
        uint16_t entry;
        uint8_t b, bank;
    } cases[] = {{0x1A49, 0x1E, 0x1E}, {0x1ABD, 0x00, 0x1C}};
    for (const Case& c : cases) {
        Machine m;
        m.map_game_bank(0x09);
        m.watch("func_0462");
        m.write(0xFF96, {0xA5});
        m.write(0xFF98, {0xA5});
        m.regs(0, c.b, 0, 0xC8, 0x00, 0x40, 0x00);
        m.run(c.entry);
        std::vector<gbx::Call> copies = m.calls_of("func_0462");
        ASSERT_FALSE(copies.empty()) << std::hex << c.entry; // the copy loop enters it again per byte
        EXPECT_EQ(copies[0].shadow, c.bank) << std::hex << c.entry;
        EXPECT_EQ(copies[0].rom_bank, c.bank) << std::hex << c.entry;
        EXPECT_EQ(m.shadow_bank(), 0x09) << std::hex << c.entry;
        EXPECT_EQ(m.mapped_bank(), 0x09) << std::hex << c.entry;
        EXPECT_EQ(m.read(0xFF96), 0xA5) << std::hex << c.entry;
        EXPECT_EQ(m.read(0xFF98), 0xA5) << std::hex << c.entry;
    }
}

} // namespace

namespace {

// The per-room byte of the map group's parity, read with bank 1 mapped in
// the shadow too.
TEST(KernelHomeHelpers, PerRoomByte) {
    for (uint8_t group : {0x02, 0x03}) {
        Machine m;
        m.map_game_bank(0x09);
        m.put_rom(0x01, 0x4D3D, {0x00, 0x7F, 0x10, 0x7F});
        m.put_rom(0x01, 0x7F00, {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6});
        m.put_rom(0x01, 0x7F10, {0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6});
        m.write(0xCC49, {group});
        m.watch("rst_10");
        m.regs(0x5C, 0x05, 0x66, 0, 0, 0, 0);
        m.run(0x1A9D);
        const bool odd = group & 1;
        EXPECT_EQ(m.t()->b, odd ? 0xB5 : 0xA5) << int(group);
        EXPECT_EQ(m.hl(), odd ? 0x7F15 : 0x7F05) << int(group);
        EXPECT_EQ(m.t()->a, 0x09); // the bank pushed with the flags
        EXPECT_EQ(m.t()->c, 0x66);
        std::vector<gbx::Call> adds = m.calls_of("rst_10");
        ASSERT_EQ(adds.size(), 1u);
        EXPECT_EQ(adds[0].shadow, 0x01);
        EXPECT_EQ(m.shadow_bank(), 0x09);
        EXPECT_EQ(m.mapped_bank(), 0x09);
    }
}

// The pushing test: only the character with id 0 counts; A and B that the
// caller leaves do not.
TEST(KernelHomeHelpers, PushingTestNeedsTheFirstCharacter) {
    for (uint8_t id : {0x00, 0x01, 0x0C}) {
        Machine m;
        m.write(0xFFAC, {0x40});
        m.put_wram(1, 0xD001, {id});
        m.put_wram(1, 0xD00B, {0x48, 0x00, 0x58});
        m.put_wram(1, 0xD24B, {0x48, 0x00, 0x58});
        m.write(0xCC45, {0x00, 0x00, 0x00});
        m.regs(0, 0x00, 0, 0xD2, 0, 0, 0x00);
        m.run(0x26B2);
        EXPECT_EQ(m.t()->f_c, id == 0) << int(id);
    }
}

} // namespace

namespace {

// The character 39 and 40 pixels to the right: the first is near, and the
// record turns to face it; the second is far, and it faces down.
TEST(KernelHomeHelpers, FacingTheNearCharacter) {
    for (uint8_t distance : {39, 40}) {
        Machine m;
        m.write(0xFFAC, {0x40});
        m.write(0xFFAD, {0xD2});
        m.write(0xCCA6, {0x01}); // no solid contact
        m.put_wram(1, 0xD00B, {0x48, 0x00, uint8_t(0x30 + distance)});
        m.put_wram(1, 0xD240, {0x01, 0x00});
        m.put_wram(1, 0xD24B, {0x48, 0x00, 0x30});
        m.regs(0, 0, 0, 0xD2, 0, 0, 0);
        m.run(0x2646);
        EXPECT_EQ(m.read(0xD249), distance < 40 ? 8 : 16) << int(distance);
        EXPECT_EQ(m.read(0xD26C), distance < 40 ? 1 : 0) << int(distance);
        EXPECT_EQ(m.read(0xD26B), 0x1D) << int(distance);
    }
}

} // namespace

namespace {

// Solid contact switched off pushes nothing, whatever B and L the caller
// leaves; switched on, the overlapping character is pushed out.
TEST(KernelHomeHelpers, SolidContactOff) {
    for (uint8_t off : {0x01, 0x00}) {
        Machine m;
        m.write(0xFFAC, {0x40});
        m.write(0xCCA6, {off});
        m.write(0xCC48, {0xD0});
        m.put_wram(1, 0xD00B, {0x48, 0x00, 0x52});
        m.put_wram(1, 0xD026, {0x08, 0x08});
        m.put_wram(1, 0xD24B, {0x48, 0x00, 0x50});
        m.put_wram(1, 0xD266, {0x08, 0x08});
        m.regs(0, 0x00, 0, 0xD2, 0, 0, 0x00);
        m.run(0x261D);
        EXPECT_EQ(m.t()->f_c, off == 0) << int(off);
        EXPECT_EQ(m.read(0xD00D) == 0x52, off != 0) << int(off);
    }
}

} // namespace
