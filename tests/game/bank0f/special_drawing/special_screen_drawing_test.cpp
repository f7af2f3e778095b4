// The special screen mode's background: the arena's set-up, the large foe's
// ten poses (halves mirrored, whole pictures, the last one mirrored) and
// six lower-body frames composed in the image of WRAM bank 3 and copied to
// the BG map, and the display rebuild after a menu.
#include "bank0f_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"

namespace {

using V = std::vector<uint8_t>;

constexpr uint16_t kRebuild = 0x704D, kSetUp = 0x70B4, kUpper = 0x712A, kWhole = 0x71FB, kLower = 0x722F;
constexpr uint16_t kPose = 0xCFCA, kPoseRequest = 0xCFC9, kFrame = 0xCFCB, kFloorLine = 0xCFCE;
constexpr uint16_t kModeState = 0xCFC8, kTextBoxOpen = 0xCBA0, kPressed = 0xC482;
constexpr uint16_t kImage = 0xD800, kImageAttrs = 0xDC00; // WRAM bank 3, 22 rows of 32
constexpr uint8_t kBlank = 0x0D;                          // the arena's attribute
constexpr uint16_t kCopyTable = 0x66D0, kCopyRecords = 0x6740;
constexpr uint16_t kLoadTable = 0x6926, kLoadRecords = 0x6A9C;
constexpr uint16_t kPaletteTable = 0x6290, kPaletteHeaders = 0x640C;

// The foe's picture data of WRAM bank 6, made up so that every byte tells
// its picture, row and column; attributes mix flip bits in.
uint8_t half_tile(int p, int r, int c) { return uint8_t(0x40 + 0x13 * p + 8 * r + c); }
uint8_t half_attr(int p, int r, int c) { return uint8_t((r + c + p) * 0x25); }
uint8_t whole_tile(int k, int r, int c) { return uint8_t(0x80 + 0x29 * k + 16 * r + c); }
uint8_t whole_attr(int k, int r, int c) { return uint8_t((3 * r + c + 5 * k) * 0x13); }
uint8_t lower_tile(int f, int r, int c) { return uint8_t(0x10 + 0x41 * f + 8 * r + c); }
uint8_t lower_attr(int f, int r, int c) { return uint8_t((r + 2 * c + 7 * f) * 0x31); }

struct Image {
    V tiles = V(22 * 32, 0), attrs = V(22 * 32, kBlank);
    void put(int r, int c, uint8_t t, uint8_t a) {
        tiles[size_t(32 * r + c)] = t;
        attrs[size_t(32 * r + c)] = a;
    }
    V rows(const V& v, int first, int n) const {
        return V(v.begin() + 32 * first, v.begin() + 32 * (first + n));
    }
};

class Drawing : public gbx::Machine {
public:
    Drawing() : gbx::Machine(gbx_test_image()) {
        sp(0xC0D0);
        write(0xFF40, {0x11}); // LCD off: the copy groups copy at once
        map_game_bank(0x0F);
        // The copy groups of the image's two parts and the floor rows.
        group(kCopyTable, 0x2E, kCopyRecords, {0x03, 0xD8, 0x00, 0x98, 0xC0, 0x93, 0x03, 0xDC, 0x00, 0x98, 0xC1, 0x13});
        group(kCopyTable, 0x2F, kCopyRecords + 12,
              {0x03, 0xD9, 0x40, 0x9A, 0x00, 0x8D, 0x03, 0xDD, 0x40, 0x9A, 0x01, 0x0D});
        group(kCopyTable, 0x30, kCopyRecords + 24,
              {0x06, 0xD3, 0xC0, 0x9F, 0x60, 0x83, 0x06, 0xD7, 0xC0, 0x9F, 0x61, 0x03});
        for (int p = 0; p < 6; p++)
            for (int r = 0; r < 10; r++)
                for (int c = 0; c < 8; c++) {
                    put_wram(6, uint16_t(0xD000 + 0x50 * p + 8 * r + c), {half_tile(p, r, c)});
                    put_wram(6, uint16_t(0xD400 + 0x50 * p + 8 * r + c), {half_attr(p, r, c)});
                }
        for (int k = 0; k < 3; k++)
            for (int r = 0; r < 10; r++)
                for (int c = 0; c < 16; c++) {
                    put_wram(6, uint16_t(0xD1E0 + 0xA0 * k + 16 * r + c), {whole_tile(k, r, c)});
                    put_wram(6, uint16_t(0xD5E0 + 0xA0 * k + 16 * r + c), {whole_attr(k, r, c)});
                }
        for (int f = 0; f < 3; f++)
            for (int r = 0; r < 8; r++)
                for (int c = 0; c < 8; c++) {
                    put_wram(6, uint16_t(0xD800 + 0x40 * f + 8 * r + c), {lower_tile(f, r, c)});
                    put_wram(6, uint16_t(0xDB00 + 0x40 * f + 8 * r + c), {lower_attr(f, r, c)});
                }
        // A blank image, as the set-up leaves it.
        put_wram(3, kImage, V(22 * 32, 0));
        put_wram(3, kImageAttrs, V(22 * 32, kBlank));
        for (const char* name : {"func_04e7", "func_0602", "func_05b6", "func_02ea"}) watch(name);
    }

    void group(uint16_t table, uint8_t number, uint16_t records, const V& bytes) {
        put_rom(0x01, uint16_t(table + 2 * number), {uint8_t(records), uint8_t(records >> 8)});
        put_rom(0x01, records, bytes);
    }

    ::testing::AssertionResult run(uint16_t entry) {
        set([](GBContext* x) { x->stop_mode_active = 0; });
        gbx::Result r = call(entry);
        if (r.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "entry " << std::hex << entry << ": " << r.failure;
    }

    void expect_image(const Image& want, int first, int n) const {
        EXPECT_EQ(wram(3, uint16_t(kImage + 32 * first), size_t(32 * n)), want.rows(want.tiles, first, n)) << "tiles";
        EXPECT_EQ(wram(3, uint16_t(kImageAttrs + 32 * first), size_t(32 * n)), want.rows(want.attrs, first, n))
            << "attributes";
    }
    // The BG map rows the copy groups fill.
    void expect_map(const Image& want, int first, int n, uint16_t map) const {
        EXPECT_EQ(vram(0, map, size_t(32 * n)), want.rows(want.tiles, first, n)) << "BG map tiles";
        EXPECT_EQ(vram(1, map, size_t(32 * n)), want.rows(want.attrs, first, n)) << "BG map attributes";
    }
    std::vector<int> copy_groups() const {
        std::vector<int> out;
        for (const gbx::Call& c : calls_of("func_05b6")) out.push_back(c.a);
        return out;
    }
};

// The upper picture as drawn: a left half and its mirror image, or a whole
// picture plain or mirrored, in columns 2-17 of rows 0-9.
Image symmetric(int p) {
    Image m;
    for (int r = 0; r < 10; r++)
        for (int c = 0; c < 8; c++) {
            m.put(r, 2 + c, half_tile(p, r, c), half_attr(p, r, c));
            m.put(r, 17 - c, half_tile(p, r, c), uint8_t(half_attr(p, r, c) ^ 0x20));
        }
    return m;
}
Image whole(int k, bool mirrored) {
    Image m;
    for (int r = 0; r < 10; r++)
        for (int c = 0; c < 16; c++)
            if (mirrored)
                m.put(r, 17 - c, whole_tile(k, r, c), uint8_t(whole_attr(k, r, c) ^ 0x20));
            else
                m.put(r, 2 + c, whole_tile(k, r, c), whole_attr(k, r, c));
    return m;
}
Image lower(int frame, int column) {
    Image m;
    const int f = frame % 3;
    for (int r = 0; r < 7; r++)
        for (int c = 0; c < 8; c++)
            if (frame >= 3)
                m.put(10 + r, column + 7 - c, lower_tile(f, r, c), uint8_t(lower_attr(f, r, c) ^ 0x20));
            else
                m.put(10 + r, column + c, lower_tile(f, r, c), lower_attr(f, r, c));
    return m;
}

TEST(SpecialScreenDrawing, SymmetricPosesMirrorTheirHalfAndToggleTheFlipBit) {
    for (int p : {0, 3, 5}) {
        SCOPED_TRACE("pose " + std::to_string(p));
        Drawing m;
        m.write(kPose, {uint8_t(p)});
        m.write(0x98C0 - 0x20, {0x77}); // the map row above the picture stays
        m.write(0xCD90, V(0x30, 0x3C)); // past the 80 bytes each half passes through the bounce buffer
        m.regs(0, 0, 0, 0, 0, uint8_t(kPose >> 8), uint8_t(kPose));
        ASSERT_TRUE(m.run(kUpper));
        EXPECT_EQ(m.bytes(0xCD90, 0x30), V(0x30, 0x3C));
        const Image want = symmetric(p);
        m.expect_image(want, 0, 22);
        m.expect_map(want, 0, 10, 0x98C0);
        EXPECT_EQ(m.vram(0, 0x98A0, 1), V{0x77});
        EXPECT_EQ(m.copy_groups(), std::vector<int>{0x2E});
    }
}

TEST(SpecialScreenDrawing, WholePicturesByPose) {
    struct Case {
        uint16_t entry;
        uint8_t pose;
        int picture;
        bool mirrored;
    };
    // From pose 9 on the last picture is mirrored; the whole-picture routine
    // itself takes a pose under 6 as the last picture, plain.
    const Case cases[] = {{kUpper, 6, 0, false}, {kUpper, 7, 1, false}, {kUpper, 8, 2, false},
                          {kUpper, 9, 2, true},  {kUpper, 10, 2, true}, {kWhole, 3, 2, false},
                          {kWhole, 7, 1, false}}; // the pose read again, whatever A brings
    for (const Case& k : cases) {
        SCOPED_TRACE("pose " + std::to_string(k.pose) + (k.entry == kWhole ? " through the whole-picture entry" : ""));
        Drawing m;
        m.write(kPose, {k.pose});
        m.write(0xCDE0, V(0x20, 0x3C)); // past the 160 bytes of each part in the bounce buffer
        m.regs(0, 0, 0, 0, 0, uint8_t(kPose >> 8), uint8_t(kPose));
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_EQ(m.bytes(0xCDE0, 0x20), V(0x20, 0x3C));
        const Image want = whole(k.picture, k.mirrored);
        m.expect_image(want, 0, 22);
        m.expect_map(want, 0, 10, 0x98C0);
        EXPECT_EQ(m.copy_groups(), std::vector<int>{0x2E});
    }
}

TEST(SpecialScreenDrawing, LowerFramesBlankTheirRowsAndSitAtTheirColumn) {
    const int columns[6] = {7, 5, 4, 5, 7, 8};
    for (int f = 0; f < 6; f++) {
        SCOPED_TRACE("frame " + std::to_string(f));
        Drawing m;
        // A previous drawing over all seven rows, and row 17, which is never drawn.
        m.put_wram(3, kImage + 32 * 10, V(32 * 8, 0x5A));
        m.put_wram(3, kImageAttrs + 32 * 10, V(32 * 8, 0xA5));
        m.write(kFrame, {uint8_t(f)});
        m.write(0xCD80, V(0x80, 0x3C)); // past the 64 bytes the frame passes through the bounce buffer
        ASSERT_TRUE(m.run(kLower));
        EXPECT_EQ(m.bytes(0xCD80, 0x80), V(0x80, 0x3C));
        V passed; // all 64 attribute bytes, the eighth row too
        for (int r = 0; r < 8; r++)
            for (int c = 0; c < 8; c++) passed.push_back(lower_attr(f % 3, r, c));
        EXPECT_EQ(m.bytes(0xCD40, 0x40), passed) << "the bounce buffer";
        Image want = lower(f, columns[f]);
        for (int c = 0; c < 32; c++) want.put(17, c, 0x5A, 0xA5);
        m.expect_image(want, 0, 22);
        m.expect_map(want, 10, 7, 0x9A00);
        EXPECT_EQ(m.copy_groups(), std::vector<int>{0x2F});
    }
}

TEST(SpecialScreenDrawing, SetUpBlanksTheMapsAndShowsTheFloorRows) {
    Drawing m;
    // Palette header 0x8D and a load group 0x96 that brings the floor rows
    // of the picture data from the ROM.
    m.group(kPaletteTable, 0x8D, kPaletteHeaders, {0x00, 0xE8, 0x48});
    m.group(kLoadTable, 0x96, kLoadRecords, {0x38, 0x40, 0x00, 0xD3, 0xC6, 0x83, 0x38, 0x40, 0x40, 0xD7, 0xC6, 0x03});
    V floor(0x80);
    for (size_t i = 0; i < floor.size(); i++) floor[i] = uint8_t(3 * i + 1);
    m.put_rom(0x38, 0x4000, floor);
    for (uint8_t bank : {0, 1}) m.put_vram(bank, 0x9800, V(0x800, 0x66));
    m.put_wram(3, kImage, V(0x400, 0x66));
    m.put_wram(3, kImageAttrs, V(0x400, 0x66));
    m.write(0xFF4F, {1}); // the set-up picks both VRAM banks itself
    ASSERT_TRUE(m.run(kSetUp));
    EXPECT_EQ(m.call_names(), (std::vector<std::string>{"func_04e7", "func_0602", "func_05b6"}));
    EXPECT_EQ(m.calls_of("func_04e7").at(0).a, 0x8D);
    EXPECT_EQ(m.calls_of("func_0602").at(0).a, 0x96);
    EXPECT_EQ(m.copy_groups(), std::vector<int>{0x30});
    const V keep(0x320, 0x66);
    // The main map, the middle of the second map and the status bar.
    EXPECT_EQ(m.vram(0, 0x9800, 0x400), V(0x400, 0));
    EXPECT_EQ(m.vram(1, 0x9800, 0x400), V(0x400, kBlank));
    EXPECT_EQ(m.vram(0, 0x9C00, 0x320), keep);
    EXPECT_EQ(m.vram(1, 0x9C00, 0x320), keep);
    EXPECT_EQ(m.vram(0, 0x9F20, 0x40), V(0x40, 0));
    EXPECT_EQ(m.vram(1, 0x9F20, 0x40), V(0x40, kBlank));
    EXPECT_EQ(m.vram(0, 0x9F60, 0x40), V(floor.begin(), floor.begin() + 0x40));
    EXPECT_EQ(m.vram(1, 0x9F60, 0x40), V(floor.begin() + 0x40, floor.end()));
    EXPECT_EQ(m.vram(0, 0x9FA0, 0x20), V(0x20, 0));
    EXPECT_EQ(m.vram(1, 0x9FA0, 0x20), V(0x20, kBlank));
    EXPECT_EQ(m.vram(0, 0x9FC0, 0x40), V(0x40, 0x66));
    EXPECT_EQ(m.vram(1, 0x9FC0, 0x40), V(0x40, 0x66));
    // The image: 22 rows blank, the rest of each area left.
    EXPECT_EQ(m.wram(3, kImage, 0x2C0), V(0x2C0, 0));
    EXPECT_EQ(m.wram(3, kImage + 0x2C0, 0x140), V(0x140, 0x66));
    EXPECT_EQ(m.wram(3, kImageAttrs, 0x2C0), V(0x2C0, kBlank));
    EXPECT_EQ(m.wram(3, kImageAttrs + 0x2C0, 0x140), V(0x140, 0x66));
}

// The rebuild redraws the current pose and frame, takes the pending frame
// request, leaves the pose request and turns the display on with the split.
TEST(SpecialScreenDrawing, RebuildRedrawsAndTurnsTheSplitDisplayOn) {
    Drawing m;
    m.group(kPaletteTable, 0x8D, kPaletteHeaders, {0x00, 0xE8, 0x48});
    m.group(kLoadTable, 0x96, kLoadRecords, {0x38, 0x40, 0x00, 0xD3, 0xC6, 0x03});
    m.write(kPoseRequest, {0x89, 4, 0x84, 0xF4, 0x06, 0x4C});
    m.write(0xFF9B, {0});
    ASSERT_TRUE(m.run(kRebuild));
    EXPECT_EQ(m.call_names(), (std::vector<std::string>{"func_04e7", "func_0602", "func_05b6", "func_05b6",
                                                        "func_05b6", "func_02ea"}));
    EXPECT_EQ(m.copy_groups(), (std::vector<int>{0x30, 0x2E, 0x2F}));
    EXPECT_EQ(m.calls_of("func_02ea").at(0).a, 2);
    EXPECT_EQ(m.calls_of("func_02ea").at(0).wram_bank, 1) << "SVBK 0 before the preset";
    Image want = symmetric(4);
    const Image frame = lower(4, 7);
    for (int i = 32 * 10; i < 32 * 17; i++) {
        want.tiles[size_t(i)] = frame.tiles[size_t(i)];
        want.attrs[size_t(i)] = frame.attrs[size_t(i)];
    }
    m.expect_image(want, 0, 22);
    m.expect_map(want, 0, 17, 0x98C0);
    EXPECT_EQ(m.bytes(kPoseRequest, 3), (V{0x89, 4, 0x04}));
    EXPECT_EQ(m.read(0xC490), 0x4C) << "the split line at the floor line";
    EXPECT_EQ(m.hram(0xFF9B), 6);
    EXPECT_EQ(m.io(0xFF40), 0xEF);
    EXPECT_EQ(m.wram_bank(), 1);
}

// The rebuild returns just before the arena's defeat step (0F:7071): a
// defeat text waiting with A pressed is left to that step, and the display
// is built once.
TEST(SpecialScreenDrawing, RebuildLeavesAWaitingDefeatTextToTheMode) {
    Drawing m;
    m.group(kPaletteTable, 0x8D, kPaletteHeaders, {0x00, 0xE8, 0x48});
    m.group(kLoadTable, 0x96, kLoadRecords, {0x38, 0x40, 0x00, 0xD3, 0xC6, 0x03});
    m.write(kModeState, {4});
    m.write(kTextBoxOpen, {0x80});
    m.write(kPressed, {0x01});
    ASSERT_TRUE(m.run(kRebuild));
    EXPECT_EQ(m.calls_of("func_02ea").size(), 1u);
    EXPECT_EQ(m.read(kModeState), 4);
    EXPECT_EQ(m.read(kTextBoxOpen), 0x80);
}

} // namespace
