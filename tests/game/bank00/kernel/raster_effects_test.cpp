// The STAT handler against the real LCD unit, in double speed as the game
// runs: one whole frame per effect mode, checked line by line in the picture
// the LCD unit drew, and the registers the frame ends with.
// The per-line values land before their line is drawn, so every row is
// checked whole.
//
// The background shows tile 0 everywhere. From 8000 (LCDC bit 4 set) its
// row r lights pixel r, so a line's first lit pixel tells SCX and SCY apart
// from line to line; from 9000 (bit 4 clear) it is colour 2 throughout, so a
// line shows which tile data it was drawn with.
#include "kernel_core.h"

#include "lcd/ppu.h"

namespace {

using kc::Machine;

constexpr int kNoTable = -1;

// From `line` on (to the next segment), the line is drawn with these.
struct Segment {
    int line;
    uint8_t lcdc, scy;
    int scx; // kNoTable: SCY or SCX as the table says, by `table_scy`
    bool table_scy = false;
};

struct Case {
    const char* what;
    uint8_t mode, first_lyc;
    std::vector<uint8_t> split, split2;
    uint8_t menu_variant;
    std::vector<Segment> segments;
    // Registers when line 143 is done: LCDC, SCY, SCX, WY, WX, LYC, then
    // lcd_effect_mode and stat_split_phase.
    std::vector<uint8_t> end;
};

uint8_t table(int line) { return uint8_t(line * 3 + 1); }

void prepare(Machine& m, const Case& c) {
    m.expect_ok(m.call_test("switch_speed"));
    m.write(0xFF40, {0x11}); // off while VRAM is filled
    std::vector<uint8_t> tile(16), solid(16);
    for (int r = 0; r < 8; r++) {
        tile[2 * r] = uint8_t(0x80 >> r);
        solid[2 * r + 1] = 0xFF;
    }
    m.write(0x8000, tile);
    m.write(0x9000, solid);
    for (uint8_t bank : {1, 0}) {
        m.write(0xFF4F, {bank});
        m.write(0x9800, std::vector<uint8_t>(0x400, 0));
    }
    std::vector<uint8_t> raster(256);
    for (int i = 0; i < 256; i++) raster[i] = table(i);
    m.write(0xC300, raster);
    m.running_display(0x03);
    m.write(0xC497, {0x91, 0, 0, 0, 7, c.first_lyc});
    m.write(0xC49D, {0}); // lag frames only: the test sets the split sets itself
    m.write(0xC491, c.split);
    if (!c.split2.empty()) m.write(0xC4A5, c.split2);
    m.write(0xCBD3, {c.menu_variant});
    m.write(0xFF9B, {c.mode});
    m.write(0xFF41, {0x40});
    m.write(0xFF40, {0x91});
}

// The colour index the pattern gives at (x, ly) when drawn with these.
int pixel(const Segment& g, int x, int ly) {
    uint8_t scy = g.scy;
    int scx = g.scx;
    if (scx == kNoTable) {
        scy = g.table_scy ? table(ly) : g.scy;
        scx = g.table_scy ? 0 : table(ly);
    }
    if (!(g.lcdc & 0x10)) return 2;
    return (x + scx) % 8 == (ly + scy) % 8 ? 1 : 0;
}

bool line_is(const uint8_t* fb, const Segment& g, int ly) {
    for (int x = 0; x < 160; x++)
        if (fb[ly * 160 + x] != pixel(g, x, ly)) return false;
    return true;
}

void expect_picture(const Machine& m, const Case& c) {
    const uint8_t* fb = m.t()->ppu->framebuffer;
    size_t s = 0;
    for (int ly = 0; ly < 144; ly++) {
        while (s + 1 < c.segments.size() && c.segments[s + 1].line <= ly) s++;
        if (line_is(fb, c.segments[s], ly)) continue;
        std::string row;
        for (int x = 0; x < 160; x++) row += char('0' + fb[ly * 160 + x]);
        ADD_FAILURE() << c.what << ": line " << ly << " starts " << row;
        return;
    }
}

TEST(KernelRasterEffects, OneFramePerMode) {
    const std::vector<uint8_t> split = {0x91, 5, 2, 0x90, 0xA7, 0x20};
    const Case cases[] = {
        {"per-line SCX", 0, 0x10, split, {}, 0,
         {{0, 0x91, 0, 0}, {0x10, 0x91, 0, kNoTable}},
         {0x91, 0, table(0x8F), 0, 7, 0x8F, 0, 0}},
        {"per-line SCY", 1, 0x10, split, {}, 0,
         {{0, 0x91, 0, 0}, {0x10, 0x91, 0, kNoTable, true}},
         {0x91, table(0x8F), 0, 0, 7, 0x8F, 1, 0}},
        {"split, then per-line SCX", 2, 0x10, split, {}, 0,
         {{0, 0x91, 0, 0}, {0x11, 0x91, 5, 2}, {0x20, 0x91, 5, kNoTable}},
         {0x91, 5, table(0x8F), 0x90, 0xA7, 0x8F, 0, 1}},
        {"split, then window and 8x16 objects", 3, 0x10, {0x91, 0, 1, 0, 7, 0x40}, {}, 0,
         {{0, 0x91, 0, 0}, {0x11, 0x91, 0, 1}, {0x41, 0xA7, 0, 1}},
         {0xA7, 0, 1, 0, 7, 0xC7, 3, 1}},
        {"split, then window off the screen", 4, 0x10, {0x91, 1, 2, 0x30, 0x40, 0x40}, {}, 0,
         {{0, 0x91, 0, 0}, {0x11, 0x91, 1, 2}},
         {0x91, 1, 2, 0xC7, 0xC7, 0xC7, 4, 1}},
        {"split, then the menu bar", 5, 0x10, {0x91, 0, 3, 0, 7, 0x40}, {}, 0,
         {{0, 0x91, 0, 0}, {0x11, 0x91, 0, 3}, {0x41, 0x87, 0, 0}},
         {0x87, 0, 0, 0, 7, 0x40, 5, 2}},
        {"split, the menu bar and its variant", 5, 0x10, {0x91, 0, 3, 0, 7, 0x40}, {}, 1,
         {{0, 0x91, 0, 0}, {0x11, 0x91, 0, 3}, {0x41, 0x87, 0, 0}},
         {0x87, 0x80, 0, 0xC7, 0xC7, 0xC7, 5, 2}},
        {"two splits", 6, 0x10, {0x91, 0, 1, 0, 7, 0x50}, {0x91, 2, 6}, 0,
         {{0, 0x91, 0, 0}, {0x11, 0x91, 0, 1}, {0x51, 0x91, 2, 6}},
         {0x91, 2, 6, 0, 7, 0xC7, 6, 1}},
        {"mode 7, the first past the table: one split and the end", 7, 0x10, {0x91, 3, 4, 0x11, 0x22, 0x60}, {}, 0,
         {{0, 0x91, 0, 0}, {0x11, 0x91, 3, 4}},
         {0x91, 3, 4, 0x11, 0x22, 0xC7, 7, 1}},
        {"one split and the end", 9, 0x10, {0x91, 3, 4, 0x11, 0x22, 0x60}, {}, 0,
         {{0, 0x91, 0, 0}, {0x11, 0x91, 3, 4}},
         {0x91, 3, 4, 0x11, 0x22, 0xC7, 9, 1}},
    };
    for (const Case& c : cases) {
        Machine m;
        prepare(m, c);
        gbx::Result r = m.call_test("wait_frame_drawn", 20'000'000);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.failure;
        expect_picture(m, c);
        const uint16_t regs[] = {0xFF40, 0xFF42, 0xFF43, 0xFF4A, 0xFF4B, 0xFF45, 0xFF99, 0xFF9A};
        for (int i = 0; i < 8; i++) EXPECT_EQ(m.read(regs[i]), c.end[i]) << c.what << ": " << std::hex << regs[i];
    }
}

// One run of the STAT handler from its vector, the LCD off (LY 0, HBlank at
// once): each path writes its registers, and the interrupted code gets every
// register back. B and an even L stand where A could be mistaken for them.
TEST(KernelRasterEffects, EachPathFromTheVector) {
    struct Vector {
        const char* what;
        uint8_t mode, phase, menu_variant;
        // LCDC, SCY, SCX, WY, WX, LYC, then lcd_effect_mode and stat_split_phase
        std::vector<uint8_t> end;
    } cases[] = {
        {"per-line SCY", 1, 0, 0, {0x00, 0x5D, 0x11, 0x22, 0x33, 0x01, 1, 0}},
        {"mode 2's split, then per line", 2, 0, 0, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 1}},
        {"mode 5's first split", 5, 0, 0, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 5, 1}},
        {"window and 8x16 objects", 3, 1, 0, {0xA7, 0x66, 0x11, 0x22, 0x33, 0xC7, 3, 1}},
        {"window off the screen", 4, 1, 0, {0x00, 0x66, 0x11, 0xC7, 0xC7, 0xC7, 4, 1}},
        {"the menu bar", 5, 1, 0, {0x87, 0x66, 0x00, 0x22, 0x33, 0x44, 5, 2}},
        {"the menu bar and its variant's split", 5, 1, 1, {0x87, 0x66, 0x00, 0x22, 0x33, 0x87, 5, 2}},
        {"any variant but 0 splits", 5, 1, 0x08, {0x87, 0x66, 0x00, 0x22, 0x33, 0x87, 5, 2}},
        {"the menu's own split", 5, 2, 1, {0x87, 0x80, 0x00, 0xC7, 0xC7, 0xC7, 5, 2}},
        {"the second set", 6, 1, 0, {0x09, 0x0A, 0x0B, 0x22, 0x33, 0xC7, 6, 1}},
    };
    for (const Vector& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.write(0xFF40, {0x00});
        m.write(0xFF42, {0x66, 0x11});
        m.write(0xFF4A, {0x22, 0x33});
        m.write(0xFF45, {uint8_t(k.mode < 2 ? 0x00 : 0x44)}); // the per-line path runs where LY = LYC
        m.write(0xFF99, {k.mode, k.phase});
        m.write(0xC491, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06}); // display_regs_split
        m.write(0xC4A5, {0x09, 0x0A, 0x0B});                   // display_regs_split2
        m.write(0xCBD3, {k.menu_variant});
        m.put_wram(0, 0xC300, std::vector<uint8_t>(0x100, 0x5D));
        m.regs(0x77, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
        m.flags(true, false, true, false);
        gbx::Result r = m.call(0x0048);
        ASSERT_TRUE(r.ok) << r.failure;
        const uint16_t regs[] = {0xFF40, 0xFF42, 0xFF43, 0xFF4A, 0xFF4B, 0xFF45, 0xFF99, 0xFF9A};
        for (int i = 0; i < 8; i++) EXPECT_EQ(m.read(regs[i]), k.end[i]) << std::hex << regs[i];
        EXPECT_EQ(m.t()->a, 0x77);
        EXPECT_TRUE(m.t()->f_z && !m.t()->f_n && m.t()->f_h && !m.t()->f_c);
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.de(), 0x5678);
        EXPECT_EQ(m.hl(), 0x9ABC);
        EXPECT_EQ(m.t()->sp, kc::kStack);
    }
}

} // namespace
