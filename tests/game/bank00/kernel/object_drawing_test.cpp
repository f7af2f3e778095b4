// Object drawing: the sprite list writers, the drawing pass with its draw
// lists, positions, ground effects, the room-change positions and the limits
// of the lists and of the shadow OAM.
#include "kernel_objects.h"

namespace {

using ko::Machine;

constexpr uint8_t kCallerBank = 0x09;

// Layouts of kernel_test.asm as sprite pointers (bits 15-14: bank - 0x12).
constexpr uint16_t kThree = 0x0100, kOne = 0x0120, kEmpty = 0x0140, kEdges = 0x0160, kLow = 0x0180;
constexpr uint16_t kBank14 = 0x9000, kBank15 = 0xFFF0;

struct Record {
    uint8_t page, cls;
    uint8_t y, x, z;
    uint8_t draw_flags; // bit 7 visible, bit 6 ground effects, bits 1-0 priority
    uint16_t layout;
    uint8_t tile_base = 0, attributes = 0, enabled = 1;
};

void put(Machine& m, const Record& r) {
    uint16_t base = uint16_t(r.page << 8 | r.cls);
    m.write(base, {r.enabled});
    m.write(uint16_t(base + 0x0B), {r.y, 0, r.x, 0, r.z});
    m.write(uint16_t(base + 0x1A), {r.draw_flags, 0, r.attributes, r.tile_base, uint8_t(r.layout),
                                    uint8_t(r.layout >> 8)});
}

// A frame about to be drawn: the camera at (cy, cx), four reserved slots.
void new_frame(Machine& m, uint8_t cy = 0, uint8_t cx = 0) {
    m.map_game_bank(kCallerBank);
    m.write(0xFFA8, {cy, 0, cx, 0});
    m.write(0xFF9D, {0x10});
    m.write(0xCB00, std::vector<uint8_t>(0xA0, 0x77));
}

std::vector<uint8_t> slot(const Machine& m, int n) { return m.bytes(uint16_t(0xCB00 + 4 * n), 4); }
using Bytes = std::vector<uint8_t>;

TEST(KernelObjectsDrawing, SpriteLists) {
    // y, x, tile, attributes, added to B and C.
    const Bytes list = {4, 0x20, 0x20, 0x01, 0x11, 0x90, 0x20, 0x02, 0x12, 0x20, 0xA0, 0x03, 0x13, 0x28, 0x28, 0x04, 0x14};
    struct Case {
        uint16_t entry;
        uint8_t b, c, fill;
        Bytes list;
        uint8_t fill_after;
        std::vector<Bytes> slots; // from the first fill on
    } cases[] = {
        // The second entry's y (0xA0) and the third's x (0xA8) leave the screen.
        {0x0D3D, 0x10, 0x08, 0x10, list, 0x18, {{0x30, 0x28, 0x01, 0x11}, {0x38, 0x30, 0x04, 0x14}, {0x77, 0x77, 0x77, 0x77}}},
        // Without offsets (B and C cleared) every entry is on screen.
        {0x0D3A, 0x10, 0x08, 0x10, list, 0x20,
         {{0x20, 0x20, 0x01, 0x11}, {0x90, 0x20, 0x02, 0x12}, {0x20, 0xA0, 0x03, 0x13}, {0x28, 0x28, 0x04, 0x14}}},
        // A negative offset wraps: 0x20 - 0x30 is 0xF0, off screen; the last drops hide their slot.
        {0x0D3D, 0xD0, 0x00, 0x10, list, 0x14, {{0x60, 0x20, 0x02, 0x12}, {0xE0, 0x77, 0x77, 0x77}}},
        // One free slot: the list stops when the shadow OAM is full.
        {0x0D3D, 0x00, 0x00, 0x9C, list, 0xA0, {{0x20, 0x20, 0x01, 0x11}}},
        {0x0D3D, 0x00, 0x00, 0xA0, list, 0xA0, {}},
        {0x0D3D, 0x00, 0x00, 0x10, {0, 0x20, 0x20, 0x01, 0x11}, 0x10, {{0x77, 0x77, 0x77, 0x77}}},
        // The last row and column on screen.
        {0x0D3D, 0x0F, 0x07, 0x10, {1, 0x90, 0xA0, 0x05, 0x06}, 0x14, {{0x9F, 0xA7, 0x05, 0x06}}},
    };
    for (const Case& c : cases) {
        Machine m;
        new_frame(m);
        m.write(0xFF9D, {c.fill});
        m.write(0xFF8B, {0x55});
        m.write(0xC300, c.list);
        m.regs(0, c.b, c.c, 0, 0, 0xC3, 0x00);
        m.run(c.entry);
        EXPECT_EQ(m.read(0xFF9D), c.fill_after) << std::hex << c.entry << " " << int(c.b);
        for (size_t i = 0; i < c.slots.size(); i++) EXPECT_EQ(slot(m, c.fill / 4 + int(i)), c.slots[i]) << i;
        if (c.fill == 0xA0 || c.list[0] == 0) {
            EXPECT_EQ(m.read(0xFF8B), 0x55) << "nothing read";
        }
        if (c.fill < 0xA0 && c.fill_after == 0xA0) {
            EXPECT_EQ(m.t()->a, 0xA0) << "the fill that ended the list";
        }
        EXPECT_EQ(m.t()->b, c.entry == 0x0D3A ? 0 : c.b);
        EXPECT_EQ(m.t()->c, c.entry == 0x0D3A ? 0 : c.c);
    }
}

TEST(KernelObjectsDrawing, PassOrderPositionsAndHiding) {
    Machine m;
    new_frame(m, 0x08, 0x04);
    m.write(0xCC00, {0xF8}); // frame_tick: ripple phase 3, with the bits above it set
    put(m, {0xD6, 0x00, 0x40, 0x30, 0, 0x81, kThree, 0x80, 0x01});
    put(m, {0xD0, 0x80, 0x50, 0x20, 0, 0x80, kOne});
    put(m, {0xD1, 0xC0, 0x50, 0x20, 0, 0x00, kOne}); // not visible
    put(m, {0xD2, 0x40, 0x30, 0x30, 0, 0x80, kBank14});
    put(m, {0xD0, 0x00, 0x60, 0x60, 0xFC, 0x80, kBank15}); // z -4: four pixels up
    m.write(0xFF9E, {0x10, 0x10, 0x10, 0x10, 0x10}); // the last frame's shadows and full lists
    m.watch("func_0e3b");
    m.run(0x0D76);
    for (const gbx::Call& c : m.calls_of("func_0e3b")) EXPECT_EQ(c.shadow, c.rom_bank) << "banks mapped the game's way";

    // List 0: class 0x80, then 0x40, then the player-side record; list 1 after.
    EXPECT_EQ(slot(m, 4), (Bytes{0x50 - 8 + 0x10 - 8, 0x20 - 4 - 4, 0x10, 0x05}));
    EXPECT_EQ(slot(m, 5), (Bytes{0x30 - 8 + 0x10, 0x30 - 4, 0x40, 0x00}));
    EXPECT_EQ(slot(m, 6), (Bytes{0x60 - 8 + 0x10 - 4, 0x60 - 4, 0x50, 0x00}));
    EXPECT_EQ(slot(m, 7), (Bytes{0x48, 0x2C, 0x81, 0x01})); // tile base added, attributes XORed
    EXPECT_EQ(slot(m, 8), (Bytes{0x48, 0x34, 0x82, 0x20}));
    EXPECT_EQ(slot(m, 9), (Bytes{0x48, 0x3C, 0x83, 0x43}));
    EXPECT_EQ(m.read(0xFF9D), 0x28) << "the fill stays where the last sprite ended";
    for (int n = 10; n < 40; n++) EXPECT_EQ(m.read(uint16_t(0xCB00 + 4 * n)), 0xE0) << "slot " << n;
    EXPECT_EQ(slot(m, 0), (Bytes{0x77, 0x77, 0x77, 0x77})) << "the reserved slots are left alone";
    EXPECT_EQ(m.bytes(0xFF9E, 5), (Bytes{0, 3, 1, 0, 0})) << "no shadow; the lists' counts";
    for (uint16_t a = 0xC500; a < 0xC580; a += 2) ASSERT_EQ(m.read(a), 0) << "entry cleared: " << std::hex << a;
    EXPECT_EQ(m.bytes(0xC4B7, 3), (Bytes{0xC3, 0x50, 0x0F}));
    EXPECT_EQ(m.word(0xC4BA), 0x4056);
    EXPECT_EQ(m.read(0xC4B6), 0xFF);
    EXPECT_EQ(m.read(0xFF97), kCallerBank);
    EXPECT_EQ(m.t()->rom_bank, kCallerBank);
    EXPECT_EQ(m.bytes(0xD600, 11), (Bytes{0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "the record below the y it lists";

    // The same frame again: nothing.
    m.write(0xCB40, {0x11});
    m.run(0x0D76);
    EXPECT_EQ(m.read(0xCB40), 0x11);
}

TEST(KernelObjectsDrawing, SixteenRecordsAPriority) {
    // Priority 3 fills the last list to its last entry, drawn just before the shadows.
    for (uint8_t p : {2, 3}) {
        Machine m;
        new_frame(m);
        for (int page = 0xD0; page <= 0xDF; page++)
            put(m, {uint8_t(page), 0xC0, uint8_t(page - 0xB0), 0x40, 0, uint8_t(0x80 | p), kOne});
        put(m, {0xD2, 0x40, 0x40, 0x40, 0, uint8_t(0x80 | p), kOne, 0x99}); // the seventeenth
        m.run(0x0D76);
        EXPECT_EQ(m.read(uint16_t(0xFF9F + p)), 16) << int(p);
        EXPECT_EQ(m.read(0xFF9D), 0x10 + 16 * 4) << int(p);
        for (int n = 4; n < 20; n++) EXPECT_EQ(slot(m, n)[2], 0x10) << n;
        EXPECT_EQ(m.read(0xCB50), 0xE0) << int(p);
    }
}

// Which records the lists take: any enabled value but 0, visibility in bit
// 7 and the priority in bits 1-0 alone.
TEST(KernelObjectsDrawing, WhichRecordsAreListed) {
    struct Case {
        uint8_t enabled, draw_flags;
        Bytes counts;
    } cases[] = {
        {0x00, 0x80, {0, 0, 0, 0}},
        {0x04, 0x80, {1, 0, 0, 0}},
        {0x01, 0xBD, {0, 1, 0, 0}},
        {0x01, 0x7F, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Machine m;
        new_frame(m);
        Record r{0xD3, 0x80, 0x40, 0x40, 0, c.draw_flags, kOne};
        r.enabled = c.enabled;
        put(m, r);
        m.run(0x0D76);
        const bool listed = c.counts != Bytes{0, 0, 0, 0};
        EXPECT_EQ(m.bytes(0xFF9F, 4), c.counts) << std::hex << int(c.enabled) << " " << int(c.draw_flags);
        EXPECT_EQ(m.read(0xFF9D), listed ? 0x14 : 0x10) << std::hex << int(c.enabled) << " " << int(c.draw_flags);
    }
}

// object_draw_skip: bit 0 alone says the pass has run.
TEST(KernelObjectsDrawing, SkipBitZero) {
    for (uint8_t skip : {0x01, 0xFE}) {
        Machine m;
        new_frame(m);
        m.write(0xC4B6, {skip});
        put(m, {0xD3, 0x80, 0x40, 0x40, 0, 0x80, kOne});
        m.run(0x0D76);
        EXPECT_EQ(m.read(0xFF9D), skip & 1 ? 0x10 : 0x14) << int(skip);
        EXPECT_EQ(m.read(0xC4B6), skip & 1 ? skip : 0xFF) << int(skip);
    }
}

// Page 0xE0 mirrors page 0xC0: the builder stops at 0xDF, so what lies
// there like a record is not drawn.
TEST(KernelObjectsDrawing, NoPagePastDF) {
    Machine m;
    new_frame(m);
    for (uint8_t cls : {0x00, 0x40, 0x80})
        put(m, {0xC0, cls, 0x40, 0x40, 0, 0x80, kOne});
    m.run(0x0D76);
    EXPECT_EQ(m.read(0xFF9D), 0x10);
    EXPECT_EQ(m.bytes(0xFF9F, 4), (Bytes{0, 0, 0, 0}));
}

// Sprites on the last row and column: a base of (0x9F, 0x97) keeps all
// three sprites of the layout, the third at x 0xA7.
TEST(KernelObjectsDrawing, SpritesOnTheLastRowAndColumn) {
    Machine m;
    new_frame(m);
    put(m, {0xD3, 0x80, 0x8F, 0x97, 0, 0x80, kThree});
    m.run(0x0D76);
    EXPECT_EQ(slot(m, 4), (Bytes{0x9F, 0x97, 0x01, 0x00}));
    EXPECT_EQ(slot(m, 5), (Bytes{0x9F, 0x9F, 0x02, 0x21}));
    EXPECT_EQ(slot(m, 6), (Bytes{0x9F, 0xA7, 0x03, 0x42}));
    EXPECT_EQ(m.read(0xFF9D), 0x1C);
}

// The entry and ground-layout writers where they write nothing: a layout
// of no sprites, a full shadow OAM; and a ground layout whose y wraps.
TEST(KernelObjectsDrawing, WritersAtTheirLimits) {
    struct Case {
        uint16_t entry, layout;
        uint8_t fill;
    } cases[] = {{0x0E3B, kEmpty, 0x10}, {0x0E3B, kOne, 0xA0}, {0x0EA4, 0x4009, 0x10}}; // 13:4009 is a count of 0
    for (const Case& c : cases) {
        Machine m;
        new_frame(m);
        m.write(0xFF9D, {c.fill});
        m.write(0xCBA0, {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55});
        m.write(0xC4B7, {0xC3, 0x50, 0x0F});
        m.write(0xC500, {0x0B, 0xD3});
        put(m, {0xD3, 0x00, 0x20, 0x20, 0, 0x80, c.layout});
        const Bytes before = m.bytes(0xCB00, 0xA8);
        if (c.entry == 0x0E3B)
            m.regs(0x0B, 0, 0, 0, 0, 0xC5, 0x00);
        else
            m.regs(0, 0, 0, 0, 0, uint8_t(c.layout >> 8), uint8_t(c.layout));
        m.run(c.entry);
        EXPECT_EQ(m.read(0xFF9D), c.fill) << std::hex << c.entry << " " << c.layout;
        EXPECT_EQ(m.bytes(0xCB00, 0xA8), before) << std::hex << c.entry << " " << c.layout;
        if (c.entry == 0x0E3B) {
            EXPECT_EQ(m.read(0xC500), 0) << "entry cleared";
        }
    }
    // The shadow layout (dy 0x13) from y 0xF0: y wraps to 0x03, x is the plain sum.
    Machine m;
    new_frame(m);
    m.write(0xFF8C, {0xF0, 0x50});
    m.regs(0, 0, 0, 0, 0, 0x40, 0x00);
    m.run(0x0EA4);
    EXPECT_EQ(slot(m, 4), (Bytes{0x03, 0x54, 0x20, 0x08}));
    EXPECT_EQ(m.read(0xFF9D), 0x14);
    EXPECT_EQ(m.read(0xFF97), 0x13) << "the bank's shadow";
}

// One shadow, and the list's bytes after it left from an earlier frame: they
// name layouts, but the walk stops at the fill.
TEST(KernelObjectsDrawing, TheShadowListEndsAtItsFill) {
    Machine m;
    new_frame(m);
    m.write(0xC4C4, {0x00, 0x40, 0x05, 0x40, 0x00, 0x40, 0x05, 0x40});
    put(m, {0xD3, 0x80, 0x43, 0x21, 0xF0, 0xC0, kOne});
    m.run(0x0D76);
    EXPECT_EQ(m.read(0xFF9E), 4);
    EXPECT_EQ(slot(m, 5), (Bytes{0x53 + 0x13, 0x21 + 4, 0x20, 0x08}));
    EXPECT_EQ(m.read(0xFF9D), 0x18);
    EXPECT_EQ(m.read(0xCB18), 0xE0);
}

TEST(KernelObjectsDrawing, OffScreenSpritesAndAFullShadowOam) {
    {
        Machine m;
        new_frame(m);
        put(m, {0xD3, 0x80, 0x00, 0x08, 0, 0x80, kEdges});
        m.run(0x0D76);
        EXPECT_EQ(slot(m, 4), (Bytes{0x10, 0x08, 0x22, 0x00})) << "the first two wrap off the screen";
        EXPECT_EQ(m.read(0xFF9D), 0x14);
    }
    // One or two slots left: the record's layout is cut, the bank-0x13 layout
    // of three dropped.
    for (uint8_t fill : {0x9C, 0x98, 0x94}) {
        Machine m;
        new_frame(m);
        m.write(0xC4B7, {0xC3, 0x50, 0x0F});
        m.write(0xC500, {0x0B, 0xD3});
        put(m, {0xD3, 0x00, 0x20, 0x20, 0, 0x80, kThree});
        m.write(0xFF9D, {fill});
        m.regs(0x0B, 0, 0, 0, 0, 0xC5, 0x00);
        m.run(0x0E3B);
        EXPECT_EQ(m.read(0xFF9D), 0xA0) << std::hex << int(fill);
        EXPECT_EQ(slot(m, fill / 4), (Bytes{0x30, 0x20, 0x01, 0x00}));
        EXPECT_EQ(m.read(0xC500), 0) << "entry cleared";

        m.write(0xFF9D, {fill});
        m.write(0xFF8C, {0x40, 0x50});
        m.regs(0, 0, 0, 0, 0, 0x40, 0x70);
        const Bytes rest = m.bytes(uint16_t(0xCB00 + fill), size_t(0xA8 - fill)); // and two slots' room past the end
        m.run(0x0EA4);
        if (fill != 0x94) {
            EXPECT_EQ(m.read(0xFF9D), fill);
            EXPECT_EQ(m.bytes(uint16_t(0xCB00 + fill), size_t(0xA8 - fill)), rest) << "nothing written";
        } else {
            EXPECT_EQ(m.read(0xFF9D), 0xA0);
            EXPECT_EQ(slot(m, 0x94 / 4), (Bytes{0x40, 0x50, 0x30, 0x00}));
            EXPECT_EQ(slot(m, 0x9C / 4), (Bytes{0x40, 0x60, 0x32, 0x00}));
        }
    }
}

// The pass hides the slots from the fill to the end of the shadow OAM, and
// nothing past it: with one slot left that slot, with none nothing.
TEST(KernelObjectsDrawing, HidingStopsAtTheEnd) {
    for (uint8_t fill : {0x9C, 0xA0}) {
        Machine m;
        new_frame(m);
        m.write(0xFF9D, {fill});
        m.write(0xCBA0, {0x55, 0x55, 0x55, 0x55});
        m.run(0x0D76);
        EXPECT_EQ(slot(m, 0x98 / 4), (Bytes{0x77, 0x77, 0x77, 0x77})) << int(fill);
        EXPECT_EQ(slot(m, 0x9C / 4), (Bytes{uint8_t(fill == 0x9C ? 0xE0 : 0x77), 0x77, 0x77, 0x77})) << int(fill);
        EXPECT_EQ(m.bytes(0xCBA0, 4), (Bytes{0x55, 0x55, 0x55, 0x55})) << int(fill);
        EXPECT_EQ(m.t()->b, 0x0B) << "B as the list builder left it";
    }
}

TEST(KernelObjectsDrawing, GroundEffects) {
    struct Case {
        const char* what;
        uint8_t z, tick, tile, properties;
        std::vector<Bytes> slots; // from slot 4
        uint8_t shadows;
        uint8_t y = 0x43, x = 0x21, camera_y = 0, variant = 0, transition = 0, enabled = 1, draw_flags = 0xC0;
    } cases[] = {
        // Airborne on an odd page: a shadow on even frames, at the ground position, behind everything.
        {"shadow", 0xF0, 0x00, 0x00, 0x00, {{0x43 + 0x10 - 8 - 16, 0x21 - 4, 0x10, 0x05}, {0x53 + 0x13, 0x21 + 4, 0x20, 0x08}}, 4},
        {"no shadow on odd frames", 0xF0, 0x01, 0x00, 0x00, {{0x43 + 0x10 - 8 - 16, 0x21 - 4, 0x10, 0x05}, {0xE0, 0x77, 0x77, 0x77}}, 0},
        // Far above the ground: the record's own sprite is off the screen, its shadow is not.
        {"shadow of a record high up", 0xA0, 0x00, 0x00, 0x00, {{0x53 + 0x13, 0x21 + 4, 0x20, 0x08}}, 4},
        // Grass in front of the record, in lower slots; its frame follows bit 2
        // of x XOR y, its variant ground_overlay_variant.
        {"grass", 0x00, 0x00, 0xF8, 0x00, {{0x53 + 0x11, 0x22, 0x24, 0x00}, {0x53 + 0x11, 0x28, 0x24, 0x00}, {0x4B, 0x1D, 0x10, 0x05}}, 0},
        {"grass swayed by x", 0x00, 0x00, 0xF9, 0x00,
         {{0x53 + 0x11, 0x26, 0x25, 0x20}, {0x53 + 0x11, 0x2C, 0x25, 0x20}, {0x4B, 0x21, 0x10, 0x05}}, 0, 0x43, 0x25},
        {"grass swayed by y", 0x00, 0x00, 0xF8, 0x00,
         {{0x57 + 0x11, 0x22, 0x25, 0x20}, {0x57 + 0x11, 0x28, 0x25, 0x20}, {0x4F, 0x1D, 0x10, 0x05}}, 0, 0x47, 0x21},
        {"bit 2 of both x and y: not swayed", 0x00, 0x00, 0xF8, 0x00,
         {{0x57 + 0x11, 0x26, 0x24, 0x00}, {0x57 + 0x11, 0x2C, 0x24, 0x00}, {0x4F, 0x21, 0x10, 0x05}}, 0, 0x47, 0x25},
        {"bit 0 of x XOR y does not sway it", 0x00, 0x00, 0xF8, 0x00,
         {{0x53 + 0x11, 0x21, 0x24, 0x00}, {0x53 + 0x11, 0x27, 0x24, 0x00}, {0x4B, 0x1C, 0x10, 0x05}}, 0, 0x43, 0x20},
        {"grass variant 9, on an odd frame", 0x00, 0x01, 0xF8, 0x00,
         {{0x53 + 0x11, 0x22, 0x2A, 0x00}, {0x53 + 0x11, 0x28, 0x2A, 0x00}, {0x4B, 0x1D, 0x10, 0x05}, {0xE0, 0x77, 0x77, 0x77}},
         0, 0x43, 0x21, 0, 0x09},
        // The cell 5 pixels below y: row 0x50 from y 0x4B on, row 0x40 up to 0x4A.
        {"feet in the next row", 0x00, 0x00, 0xF8, 0x00,
         {{0x5B + 0x11, 0x22, 0x24, 0x00}, {0x5B + 0x11, 0x28, 0x24, 0x00}, {0x53, 0x1D, 0x10, 0x05}}, 0, 0x4B, 0x21},
        {"feet still in this row, an odd column", 0x00, 0x00, 0xF8, 0x00,
         {{0x5A + 0x11, 0x32, 0x24, 0x00}, {0x5A + 0x11, 0x38, 0x24, 0x00}, {0x52, 0x2D, 0x10, 0x05}}, 0, 0x4A, 0x31},
        {"feet still in this row, an even column", 0x00, 0x00, 0xF8, 0x00,
         {{0x5A + 0x11, 0x22, 0x24, 0x00}, {0x5A + 0x11, 0x28, 0x24, 0x00}, {0x52, 0x1D, 0x10, 0x05}}, 0, 0x4A, 0x21},
        {"no effects asked for", 0x00, 0x00, 0xF8, 0x00, {{0x4B, 0x1D, 0x10, 0x05}, {0xE0, 0x77, 0x77, 0x77}}, 0, 0x43,
         0x21, 0, 0, 0, 1, 0x80},
        {"grass variant 0x1B swayed", 0x00, 0x00, 0xF8, 0x00,
         {{0x53 + 0x11, 0x26, 0x2B, 0x20}, {0x53 + 0x11, 0x2C, 0x2B, 0x20}, {0x4B, 0x21, 0x10, 0x05}}, 0, 0x43, 0x25, 0, 0x1B},
        // The camera y is the reference: below 0x97 the effects are drawn, from it on not.
        {"camera y 0x96", 0x00, 0x00, 0xF8, 0x00,
         {{0x3D + 0x11, 0x22, 0x24, 0x00}, {0x3D + 0x11, 0x28, 0x24, 0x00}, {0x35, 0x1D, 0x10, 0x05}}, 0, 0xC3, 0x21, 0x96},
        {"camera y 0x97: nothing", 0x00, 0x00, 0xF8, 0x00, {{0x34, 0x1D, 0x10, 0x05}, {0xE0, 0x77, 0x77, 0x77}}, 0, 0xC3,
         0x21, 0x97},
        // Water: the ripple of the phase, and the record a pixel lower.
        {"ripple, phase 0", 0x00, 0x00, 0xFA, 0x00, {{0x53 + 0x0E, 0x21, 0x22, 0x03}, {0x53 + 0x0E, 0x21 + 8, 0x22, 0x23}, {0x4C, 0x1D, 0x10, 0x05}}, 0},
        {"ripple, phase 1", 0x00, 0x08, 0xFB, 0x00, {{0x53 + 0x0E, 0x21 - 1, 0x26, 0x03}, {0x53 + 0x0E, 0x21 + 9, 0x26, 0x23}, {0x4C, 0x1D, 0x10, 0x05}}, 0},
        {"ripple, phase 2", 0x00, 0x10, 0xFC, 0x00, {{0x53 + 0x0E, 0x21 - 2, 0x27, 0x03}, {0x53 + 0x0E, 0x21 + 10, 0x27, 0x23}, {0x4C, 0x1D, 0x10, 0x05}}, 0},
        {"no effects in such rooms", 0x00, 0x00, 0xF8, 0x20, {{0x4B, 0x1D, 0x10, 0x05}, {0xE0, 0x77, 0x77, 0x77}}, 0},
        {"other tiles", 0x00, 0x00, 0xFD, 0x00, {{0x4B, 0x1D, 0x10, 0x05}, {0xE0, 0x77, 0x77, 0x77}}, 0},
        {"tiles below grass", 0x00, 0x00, 0xF7, 0x00, {{0x4B, 0x1D, 0x10, 0x05}, {0xE0, 0x77, 0x77, 0x77}}, 0},
        // During a room change a record on the plain position gets none on the ground.
        {"nothing on the ground during a room change", 0x00, 0x00, 0xF8, 0x00,
         {{0x4B, 0x1D, 0x10, 0x05}, {0xE0, 0x77, 0x77, 0x77}}, 0, 0x43, 0x21, 0, 0, 0x08, 0x03},
        // A record placed for the room change has its screen y as the reference.
        {"room change, screen y 0x96: a shadow", 0xF0, 0x00, 0x00, 0x00,
         {{0x96 - 8 - 16, 0x21 - 4, 0x10, 0x05}, {0x96 + 0x13, 0x21 + 4, 0x20, 0x08}}, 4, 0x86, 0x21, 0, 0, 0x08, 0x02},
        {"room change, screen y 0x97: none", 0xF0, 0x00, 0x00, 0x00,
         {{0x97 - 8 - 16, 0x21 - 4, 0x10, 0x05}, {0xE0, 0x77, 0x77, 0x77}}, 0, 0x87, 0x21, 0, 0, 0x08, 0x02},
    };
    for (const Case& c : cases) {
        Machine m;
        new_frame(m, c.camera_y);
        m.write(0xCC00, {c.tick});
        m.write(0xCC50, {c.properties});
        m.write(0xCC52, {c.variant});
        m.write(0xCD00, {c.transition});
        m.write(0xC4C4, {0x30, 0x30, 0x05, 0x40}); // a shadow of the last frame, past the fill
        m.write(uint16_t(0xCF00 | (((c.y + 5) & 0xF0) | c.x >> 4)), {c.tile}); // the cell under the feet
        Record r{0xD3, 0x80, c.y, c.x, c.z, c.draw_flags, kOne};
        r.enabled = c.enabled;
        put(m, r);
        m.run(0x0D76);
        for (size_t i = 0; i < c.slots.size(); i++) EXPECT_EQ(slot(m, 4 + int(i)), c.slots[i]) << c.what << " " << i;
        EXPECT_EQ(m.read(0xFF9E), c.shadows) << c.what;
    }
}

TEST(KernelObjectsDrawing, SixteenShadowsAtMost) {
    Machine m;
    new_frame(m);
    int n = 0;
    for (int page = 0xD1; page <= 0xDF && n < 17; page += 2)
        for (uint8_t cls : {0x80, 0xC0, 0x40})
            if (n < 17) {
                put(m, {uint8_t(page), cls, uint8_t(0x20 + n), uint8_t(0x40 + 2 * n), 0xF0, uint8_t(0xC0 | ((n + 1) & 1)), kOne});
                n++;
            }
    m.run(0x0D76);
    EXPECT_EQ(m.read(0xFF9E), 0x40);
    // A seventeenth shadow would have landed on the first draw-list entries.
    EXPECT_EQ(m.read(0xC500), 0) << "nothing written past the shadow list";
    EXPECT_NE(m.read(0xC503), 0x40);
    int shadows = 0;
    for (int s = 0; s < 40; s++) {
        const Bytes b = slot(m, s);
        if (b[2] != 0x20) continue;
        shadows++;
        EXPECT_EQ(b[1], 0x44 + 2 * (b[0] - 0x43)) << "each shadow under its own record: slot " << s;
    }
    EXPECT_EQ(shadows, 16);
}

// During a room change records are placed in 16 bits: y + 0x10 (plus the
// old room's offset when enabled bit 0 is set) less the camera must lie in
// -32..175, x likewise in -24..183; a culled record with enabled bit 1 set
// loses its visibility. A record kept near those edges has its sprite off
// the screen: only its flags tell it from a culled one.
TEST(KernelObjectsDrawing, RoomChangePositions) {
    struct Case {
        const char* what;
        uint8_t enabled, y, x;
        uint16_t camera_y, camera_x;
        uint8_t direction, large;
        bool drawn;
        uint8_t slot_y, slot_x, flags_after;
    } cases[] = {
        {"32 above the view is drawn", 0x02, 0x00, 0x50, 0x0030, 0x0000, 0, 0, true, 0x10, 0x50, 0x80},
        {"33 above is culled and stays hidden", 0x02, 0x00, 0x50, 0x0031, 0x0000, 0, 0, false, 0, 0, 0x00},
        {"culled without bit 1, keeping its flags", 0x01, 0x00, 0x10, 0x0031, 0x0000, 1, 0, false, 0, 0, 0x80},
        {"both bits: the plain position", 0x03, 0x00, 0x50, 0x0031, 0x0000, 0, 0, true, 0x0F, 0x50, 0x80},
        {"both bits among others: the plain position", 0x87, 0x00, 0x50, 0x0031, 0x0000, 0, 0, true, 0x0F, 0x50, 0x80},
        {"the plain position wraps in 8 bits", 0x03, 0xF8, 0x50, 0x0000, 0x0000, 0, 0, true, 0x38, 0x50, 0x80},
        {"175 below is kept", 0x02, 0x9F, 0x50, 0x0000, 0x0000, 0, 0, false, 0, 0, 0x80},
        {"176 below is culled", 0x02, 0xA0, 0x50, 0x0000, 0x0000, 0, 0, false, 0, 0, 0x00},
        {"183 right is kept", 0x02, 0x00, 0xB7, 0x0000, 0x0000, 0, 0, false, 0, 0, 0x80},
        {"184 right is culled", 0x02, 0x00, 0xB8, 0x0000, 0x0000, 0, 0, false, 0, 0, 0x00},
        {"24 left is kept", 0x02, 0x00, 0x00, 0x0000, 0x0018, 0, 0, false, 0, 0, 0x80},
        {"25 left is culled", 0x02, 0x00, 0x00, 0x0000, 0x0019, 0, 0, false, 0, 0, 0x00},
        {"moves with the old room", 0x01, 0x00, 0x10, 0x0000, 0x00A0, 1, 0, true, 0x40, 0x10, 0x80},
        {"without the offset it is far left", 0x02, 0x00, 0x10, 0x0000, 0x00A0, 1, 0, false, 0, 0, 0x00},
        {"large rooms move further", 0x01, 0x00, 0x10, 0x0000, 0x00A0, 1, 1, true, 0x40, 0x60, 0x80},
        {"the offset up, in small rooms", 0x01, 0x70, 0x50, 0x0000, 0x0000, 0, 0, true, 0x30, 0x50, 0x80},
        {"above the view by the offset", 0x01, 0x60, 0x50, 0x0000, 0x0000, 0, 0, true, 0x20, 0x50, 0x80},
        {"the offset left, x carrying into it", 0x01, 0x00, 0xB0, 0x0000, 0x0000, 3, 0, true, 0x40, 0x10, 0x80},
        {"175 below and left of the view is kept", 0x02, 0x9F, 0x00, 0x0000, 0x0010, 0, 0, false, 0, 0, 0x80},
        {"and further in large ones", 0x01, 0x70, 0x50, 0x0000, 0x0000, 0, 1, false, 0, 0, 0x80},
        {"a camera x past 255 in 16 bits", 0x02, 0x00, 0x50, 0x0000, 0x0100, 0, 0, false, 0, 0, 0x00},
        {"a camera y past 255 in 16 bits", 0x02, 0x00, 0x50, 0x0100, 0x0000, 0, 0, false, 0, 0, 0x00},
        {"y + 0x10 past 255 against such a camera", 0x02, 0xF0, 0x50, 0x0100, 0x0000, 0, 0, true, 0x30, 0x50, 0x80},
        {"x with its offset past 255 against such a camera", 0x01, 0x00, 0xF0, 0x0000, 0x0100, 1, 0, true, 0x40, 0x90, 0x80},
        {"large rooms, any non-zero mode", 0x01, 0x00, 0x10, 0x0000, 0x00A0, 1, 0x04, true, 0x40, 0x60, 0x80},
        // The index is 4 x (direction + 4 in large rooms) in 8 bits: both come to entry 1.
        {"direction 0x81 in a small room", 0x01, 0x00, 0x10, 0x0000, 0x00A0, 0x81, 0, true, 0x40, 0x10, 0x80},
        {"direction 0xFD in a large room", 0x01, 0x00, 0x10, 0x0000, 0x00A0, 0xFD, 1, true, 0x40, 0x10, 0x80},
    };
    for (const Case& c : cases) {
        Machine m;
        new_frame(m);
        m.write(0xFFA8, {uint8_t(c.camera_y), uint8_t(c.camera_y >> 8), uint8_t(c.camera_x), uint8_t(c.camera_x >> 8)});
        m.write(0xCD00, {0x08});
        m.write(0xCD02, {c.direction});
        m.write(0xCC4A, {c.large});
        m.write(0xFF94, {0x5A, 0x5B, 0x5C}); // rng_state, hardware_type: just past the offset's four bytes
        Record r{0xD3, 0x80, c.y, c.x, 0, 0x80, kLow};
        r.enabled = c.enabled;
        put(m, r);
        m.run(0x0D76);
        if (c.drawn) {
            EXPECT_EQ(slot(m, 4), (Bytes{c.slot_y, c.slot_x, 0x60, 0x00})) << c.what;
        } else {
            EXPECT_EQ(m.read(0xFF9D), 0x10) << c.what;
        }
        EXPECT_EQ(m.read(0xD39A), c.flags_after) << c.what;
        EXPECT_EQ(m.read(0xD380), c.enabled) << c.what;
        EXPECT_EQ(m.bytes(0xFF94, 3), (Bytes{0x5A, 0x5B, 0x5C})) << c.what;
        EXPECT_EQ(m.read(0xC4B8), 0x8F);
        EXPECT_EQ(m.read(0xFF8A), 1);
    }
}

// The positioning routines called as the hook calls them, HL = the record's
// y, with other registers and the carry as they come: carry and HL = the
// attributes to draw, 0xFF8C/0xFF8D the sprites' base; carry clear and, for
// a record culled in a room change, A = 0.
TEST(KernelObjectsDrawing, PositioningRoutines) {
    struct Case {
        const char* what;
        uint16_t entry;
        uint8_t enabled, y, x, z, draw_flags;
        bool draw;
        uint8_t base_y, base_x;
    } cases[] = {
        {"normal play", 0x0F50, 0x01, 0x48, 0x30, 0xFC, 0x80, true, 0x48 - 0x08 + 0x10 - 4, 0x30 - 0x04},
        {"its second entry", 0x0F7D, 0x01, 0x48, 0x30, 0xFC, 0x80, true, 0x48 - 0x08 + 0x10 - 4, 0x30 - 0x04},
        {"y + 0x10 carries out of 8 bits", 0x0F50, 0x01, 0xF8, 0x30, 0x00, 0x80, true, 0x00, 0x30 - 0x04},
        {"not visible", 0x0F50, 0x01, 0x48, 0x30, 0x00, 0x40, false, 0, 0},
        {"room change, with the offset", 0x0F8F, 0x01, 0x60, 0x30, 0xFC, 0x80, true, 0xE4, 0x30 - 0x04}, // -0x18 - 4
        {"room change, culled", 0x0F8F, 0x02, 0xB0, 0x30, 0x00, 0x80, false, 0, 0},
        {"room change, culled without bit 1", 0x0F8F, 0x01, 0x00, 0x30, 0x00, 0x80, false, 0, 0},
    };
    for (const Case& c : cases) {
        Machine m;
        new_frame(m, 0x08, 0x04);
        m.write(0xFF8A, {0x01});
        m.write(0xFF90, {0x80, 0xFF, 0x00, 0x00}); // y -128, x 0
        Record r{0xD3, 0x80, c.y, c.x, c.z, c.draw_flags, kOne};
        r.enabled = c.enabled;
        put(m, r);
        m.regs(0x77, 0x5A, 0x33, 0x44, 0x55, 0xD3, 0x8B);
        m.flags(false, false, false, true);
        m.run(c.entry);
        const GBContext* x = m.t();
        EXPECT_EQ(x->f_c, c.draw) << c.what;
        if (c.draw) {
            EXPECT_EQ(m.read(0xFF8C), c.base_y) << c.what;
            EXPECT_EQ(m.read(0xFF8D), c.base_x) << c.what;
            EXPECT_EQ(m.hl(), 0xD39C) << c.what << ": HL = attributes";
        } else if (c.entry == 0x0F8F) {
            EXPECT_EQ(x->a, 0) << c.what;
        }
    }
}

// Each of the eight offsets of the old room (by direction, then four on in
// large rooms), met by a camera at the same offset: the record lands where
// it would stand without either.
TEST(KernelObjectsDrawing, TransitionOffsets) {
    const uint16_t offsets[8][2] = {{0xFF80, 0x0000}, {0x0000, 0x00A0}, {0x0080, 0x0000}, {0x0000, 0xFF60},
                                    {0xFF50, 0x0000}, {0x0000, 0x00F0}, {0x00B0, 0x0000}, {0x0000, 0xFF10}};
    for (uint8_t k = 0; k < 8; k++) {
        Machine m;
        new_frame(m);
        const uint16_t cy = offsets[k][0], cx = offsets[k][1];
        m.write(0xFFA8, {uint8_t(cy), uint8_t(cy >> 8), uint8_t(cx), uint8_t(cx >> 8)});
        m.write(0xCD00, {0x08});
        m.write(0xCD02, {uint8_t(k & 3)});
        m.write(0xCC4A, {uint8_t(k >> 2)});
        Record r{0xD3, 0x80, 0x00, 0x50, 0, 0x80, kLow};
        r.enabled = 0x01;
        put(m, r);
        m.run(0x0D76);
        EXPECT_EQ(slot(m, 4), (Bytes{0x40, 0x50, 0x60, 0x00})) << "offset " << int(k);
    }
}

TEST(KernelObjectsDrawing, TextBoxLeavesOnlyTheControlledCharacter) {
    for (bool text_box : {false, true}) {
        Machine m;
        new_frame(m);
        m.write(0xCBAE, {uint8_t(text_box ? 0x04 : 0xFB)});
        for (uint8_t page : {0xD0, 0xD1, 0xD5})
            put(m, {page, 0x00, uint8_t(page - 0xA0), 0x40, 0, 0x80, kOne});
        m.run(0x0D76);
        EXPECT_EQ(m.read(0xFF9F), text_box ? 1 : 3);
        EXPECT_EQ(slot(m, 4)[0], 0x30 + 0x10 - 8);
        EXPECT_EQ(m.word(0xC4BA), 0x4017) << "the ripple read from bank 0x13";
    }
}

} // namespace
