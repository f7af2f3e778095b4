// The file menu's summaries of the three slots, the highlighted file's
// details and the cursor marks of each screen.
#include <algorithm>

#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Machine;

constexpr size_t kImage = 0x550;   // save_block whole
constexpr uint16_t kBlock = 0xC5B0;
constexpr uint16_t kCopyA[3] = {0xA010, 0xA560, 0xAAB0};
constexpr uint16_t kCopyB[3] = {0xB000, 0xB550, 0xBAA0};

void put_cart(Machine& m, uint16_t address, const Bytes& bytes) {
    m.set([&](GBContext* c) { std::copy(bytes.begin(), bytes.end(), c->eram + (address - 0xA000)); });
}
Bytes cart(const Machine& m, uint16_t address, size_t n) {
    const uint8_t* p = m.translated()->eram + (address - 0xA000);
    return {p, p + n};
}

// A save image as the save service writes it: the profile fields the
// summaries read, the signature, and the word sum of bytes 2 on.
Bytes save_image(const Machine& m, const Bytes& name, uint8_t health_max, uint16_t defeats, const Bytes& variant) {
    Bytes b(kImage, 0x00);
    const auto put = [&](uint16_t address, const Bytes& v) {
        std::copy(v.begin(), v.end(), b.begin() + (address - kBlock));
    };
    for (int i = 0; i < 8; i++) b[2 + i] = m.rom(7, uint16_t(m.address("save_signature") + i));
    put(0xC602, name);
    put(0xC612, variant);   // variant low, high, link flag
    put(0xC61E, {uint8_t(defeats), uint8_t(defeats >> 8)});
    put(0xC6A3, {health_max});
    uint16_t sum = 0;
    for (size_t i = 2; i < kImage; i += 2) sum = uint16_t(sum + (b[i] | b[i + 1] << 8));
    b[0] = uint8_t(sum);
    b[1] = uint8_t(sum >> 8);
    return b;
}

// Slots 2, 1 and 0 loaded in turn from the battery RAM, each summary and
// name from its own copy: slot 0 good with its copy B lost, slot 1's copy
// A with a wrong sum, slot 2 never saved (both copies cleared, and the
// summary from the cleared block). The file select then shows slot 1's
// file and nothing for slot 2; save_slot ends 0.
TEST(FileDetails, SummariesOfTheThreeSlots) {
    Machine m;
    m.watch("func_09b8");
    m.map_wram_bank(4);
    m.set([](GBContext* c) { std::fill(c->eram, c->eram + c->eram_size, 0xFF); });
    const Bytes slot0 = save_image(m, {'A', 'B', 'C', 'D', 'E', 'F'}, 0x2C, 0x0123, {0x01, 0x00, 0x01});
    const Bytes slot1 = save_image(m, {'G', 'H', 'I', 'J', 'K', 'L'}, 0x18, 0x0405, {0x00, 0x01, 0x00});
    Bytes slot1_bad_sum = slot1;
    slot1_bad_sum[0] ^= 0x01;
    put_cart(m, kCopyA[0], slot0);
    put_cart(m, kCopyB[0], Bytes(kImage, 0x00));
    put_cart(m, kCopyA[1], slot1_bad_sum);
    put_cart(m, kCopyB[1], slot1);
    m.ram(kBlock, Bytes(kImage, 0x5A));
    m.put_wram(4, 0xD780, Bytes(0x40, 0x5A));
    m.write(0xFF98, {0x01});
    m.run("func_02_499a");
    const std::vector<gbx::Call> loads = m.calls_of("func_09b8");
    ASSERT_EQ(loads.size(), 3u);
    for (int i = 0; i < 3; i++) EXPECT_EQ(loads[i].high(0xFF98), 2 - i);
    EXPECT_EQ(m.hram(0xFF98), 0x00);
    const Bytes records[3] = {{0x00, 0x00, 0x2C, 0x2C, 0x23, 0x01, 0x01, 0x01},
                              {0x01, 0x01, 0x18, 0x18, 0x05, 0x04, 0x00, 0x02},
                              {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}};
    const Bytes names[3] = {{'A', 'B', 'C', 'D', 'E', 'F'}, {'G', 'H', 'I', 'J', 'K', 'L'}, Bytes(6, 0x00)};
    for (int s = 0; s < 3; s++) {
        EXPECT_EQ(m.wram(4, uint16_t(0xD780 + 8 * s), 8), records[s]) << s;
        EXPECT_EQ(m.wram(4, uint16_t(0xD7A0 + 6 * s), 6), names[s]) << s;
    }
    EXPECT_EQ(m.wram(4, 0xD798, 8), Bytes(8, 0x5A));
    EXPECT_EQ(m.wram(4, 0xD7B2, 14), Bytes(14, 0x5A));
    EXPECT_EQ(m.wram(0, kBlock, kImage), slot0) << "the last load's block";
    // The copy check's repairs, and the never-saved slot cleared.
    EXPECT_EQ(cart(m, kCopyB[0], kImage), slot0);
    EXPECT_EQ(cart(m, kCopyA[1], kImage), slot1);
    EXPECT_EQ(cart(m, kCopyA[2], kImage), Bytes(kImage, 0x00));
    EXPECT_EQ(cart(m, kCopyB[2], kImage), Bytes(kImage, 0x00));

    m.ram(0xCBB3, {0x01});
    m.put_wram(4, 0xD12E, {0x55, 0x55, 0x55});
    for (uint8_t cursor : {2, 1}) {
        m.ram(0xCBBC, {cursor});
        m.run("func_02_4a0a");
    }
    const std::vector<gbx::Call> hearts = m.calls_of("func_02_53fe");
    ASSERT_EQ(hearts.size(), 1u) << "the empty slot has no file";
    EXPECT_EQ(hearts[0].c, 0x18);
    EXPECT_EQ(m.wram(4, 0xD12E, 3), Bytes({0x14, 0x10, 0x15})) << "slot 1's defeat counter";
}

// The background again, then, for a slot with a file, the defeat counter
// and the hearts; the copy screen leaves the screen alone.
TEST(FileDetails, DetailsOfTheHighlightedFile) {
    struct Case {
        uint8_t state, cursor;
        bool drawn, loaded;
    } cases[] = {
        {0x01, 0x01, true, true}, {0x04, 0x02, true, true}, {0x01, 0x00, false, true},
        {0x01, 0x03, false, true}, {0x03, 0x01, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.state) * 16 + k.cursor);
        Machine m;
        for (const char* name : {"func_0602", "func_05b6"}) m.watch(name);
        m.map_wram_bank(4);
        Bytes summaries = {0x80, 0x80, 0x10, 0x10, 0x99, 0x09, 0, 0, 0x00, 0x00, 0x0D, 0x10, 0x23, 0x01, 0, 0,
                           0x01, 0x01, 0x40, 0x40, 0x07, 0x00, 0, 0};
        m.put_wram(4, 0xD780, summaries);
        m.put_wram(4, 0xD12E, {0x55, 0x55, 0x55});
        m.ram(0xCBB3, {k.state});
        m.ram(0xCBBC, {k.cursor});
        m.run("func_02_4a0a");
        EXPECT_EQ(m.count("func_0602"), k.loaded ? 1u : 0u);
        EXPECT_EQ(m.count("func_05b6"), k.loaded ? 1u : 0u);
        if (k.loaded) {
            EXPECT_EQ(m.calls_of("func_0602")[0].a, 0xA2);
            EXPECT_EQ(m.calls_of("func_05b6")[0].a, 0x08);
        }
        const std::vector<gbx::Call> hearts = m.calls_of("func_02_53fe");
        ASSERT_EQ(hearts.size(), k.drawn ? 1u : 0u);
        if (!k.drawn) {
            EXPECT_EQ(m.wram(4, 0xD12E, 3), Bytes({0x55, 0x55, 0x55}));
            continue;
        }
        const uint8_t* r = &summaries[8 * k.cursor];
        EXPECT_EQ(hearts[0].c, r[2]);
        EXPECT_EQ(hearts[0].b, r[3]);
        EXPECT_EQ(hearts[0].hl(), 0xD14A);
        EXPECT_EQ(m.wram(4, 0xD12E, 3),
                  Bytes({uint8_t(0x10 + r[5]), uint8_t(0x10 + (r[4] >> 4)), uint8_t(0x10 + (r[4] & 0x0F))}));
    }
}

// The marks at their list's positions: the sprite's own y 0x10 and x 0x08
// plus the pair; a pair below the screen is hidden.
TEST(FileDetails, CursorMarksByLayout) {
    struct Case {
        uint8_t layout, cursor, option;
        Bytes sprites; // y, x of each mark appended
    } cases[] = {
        {1, 0, 0x80, {0x44, 0x10}},
        {1, 2, 0x80, {0x74, 0x10}},
        {1, 3, 0x01, {0x8A, 0x62}},
        {1, 3, 0x00, {0x8A, 0x2A}},
        {2, 1, 0x80, {0x5C, 0x10}},
        {0, 1, 0x00, {0x5C, 0x58, 0x8A, 0x2A}},
        {0, 3, 0x80, {0x8A, 0x2A}},
        {0, 0, 0x80, {0x44, 0x58}},
        {4, 2, 0x80, {0x74, 0x10}},
        {4, 3, 0x80, {0x8A, 0x2A}},
        {5, 1, 0x80, {0x60, 0x28}},
        {5, 0, 0x80, {0x48, 0x28}},
        {6, 0, 0x80, {0x44, 0x10}},
        {6, 1, 0x80, {0x5C, 0x10}},
        {3, 1, 0x80, {0x5C, 0x10}},
        {3, 3, 0x80, {0x8A, 0x2A}},
        {3, 0, 0x80, {0x44, 0x10}},
        {3, 2, 0x80, {0x74, 0x10}},
        {4, 0, 0x81, {0x44, 0x10}},
        {5, 2, 0x80, {0x78, 0x28}},
        {6, 3, 0x80, {0x8A, 0x28}},
        {1, 0x80, 0x80, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.layout) << 16 | int(k.cursor) << 8 | k.option);
        Machine m;
        m.ram(0xCBBB, {k.layout, k.cursor, k.option});
        m.ram(0xCB00, Bytes(0x10, 0x00));
        m.write(0xFF9D, {0x00});
        m.run("func_02_4a57");
        Bytes want;
        for (size_t i = 0; i < k.sprites.size(); i += 2)
            want.insert(want.end(), {k.sprites[i], k.sprites[i + 1], 0x28, 0x04});
        EXPECT_EQ(m.hram(0xFF9D), want.size());
        EXPECT_EQ(m.bytes(0xCB00, want.size()), want);
    }
    // The file select's bottom row: the main mark is hidden in place.
    Machine m;
    m.ram(0xCBBB, {1, 3, 0x80});
    m.ram(0xCB00, Bytes(0x10, 0x00));
    m.write(0xFF9D, {0x00});
    m.run("func_02_4a57");
    EXPECT_EQ(m.hram(0xFF9D), 0x00);
    EXPECT_EQ(m.read(0xCB00), 0xE0);
}

// The counter's digits each from its own nibble: every nibble odd and
// unlike the others.
TEST(FileDetails, DefeatCounterDigits) {
    Machine m;
    m.map_wram_bank(4);
    m.put_wram(4, 0xD780, {0x00, 0x00, 0x0C, 0x10, 0x37, 0x05, 0, 0});
    m.put_wram(4, 0xD12E, {0x55, 0x55, 0x55});
    m.ram(0xCBB3, {0x01});
    m.ram(0xCBBC, {0x00});
    m.run("func_02_4a0a");
    EXPECT_EQ(m.wram(4, 0xD12E, 3), Bytes({0x15, 0x13, 0x17}));
}

// The mark list and every layout byte for byte, the pairs a test of the
// marks never reaches included.
TEST(FileDetails, CursorLayoutTables) {
    Machine m;
    const Bytes tables = {
        0x01, 0x10, 0x08, 0x28, 0x04,                                                       // the mark
        0xC2, 0x4A, 0x9C, 0x4A, 0x9C, 0x4A, 0xB6, 0x4A, 0xCE, 0x4A, 0xDA, 0x4A, 0xAC, 0x4A, // layouts
        0xA0, 0x4A, 0xA8, 0x4A, 0x34, 0x08, 0x4C, 0x08, 0x64, 0x08, 0xE0, 0xE0,             // 1, 2
        0x7A, 0x22, 0x7A, 0x5A,                                                             // the options
        0xAE, 0x4A, 0x34, 0x08, 0x4C, 0x08, 0x64, 0x08, 0x7A, 0x20,                         // 6
        0xBA, 0x4A, 0xA8, 0x4A, 0x34, 0x08, 0x4C, 0x08, 0x64, 0x08, 0x7A, 0x22,             // 3
        0xC6, 0x4A, 0xA8, 0x4A, 0x34, 0x50, 0x4C, 0x50, 0x64, 0x50, 0x7A, 0x22,             // 0
        0xD2, 0x4A, 0xA8, 0x4A, 0x34, 0x08, 0x4C, 0x08, 0x64, 0x08, 0x7A, 0x22,             // 4
        0xDC, 0x4A, 0x38, 0x20, 0x50, 0x20, 0x68, 0x20,                                     // 5
    };
    Bytes got;
    for (uint16_t i = 0; i < tables.size(); i++) got.push_back(m.rom(2, uint16_t(0x4A89 + i)));
    EXPECT_EQ(got, tables);
}

} // namespace
