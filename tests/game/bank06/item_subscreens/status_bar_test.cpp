// The status bar: the health meter in both variants, an item slot's icons
// and the choice of the layout with its template.
#include "item_subscreens.h"

namespace {

using is::Bytes;

// The layout key, the refresh byte and the slot bytes are neighbours, so one write at kLayout can
// set the key and the refresh byte together.
constexpr uint16_t kMax = 0xC6A3, kShown = 0xCBE4, kLayout = 0xCBE9, kRefresh = 0xCBEA, kSlots = 0xCBEB;

// Bank 0x02 mapped, WRAM bank 4 at D000; every template group loads 16
// bytes out of the way (D700), so a test sees which group was asked for.
class Machine : public is::Machine {
public:
    Machine() {
        map_game_bank(2);
        map_wram_bank(4);
        // The pointers of all three groups lead to the same entry at 7F00. What a load copies is
        // therefore equal for each, and the groups differ in the A passed to func_0602.
        for (uint8_t group : {0x21, 0x22, 0x23}) put_rom(1, uint16_t(0x6926 + 2 * group), {0x00, 0x7F});
        put_rom(1, 0x7F00, {0x20, 0x70, 0x00, 0xD7, 0x04, 0x00});
        // The fill 0x77 is none of the meter's tiles and not its blank 0x00, so a byte the meter
        // left alone can be told from one it blanked. The 0x60 bytes are three rows of 0x20.
        put_wram(4, 0xD240, Bytes(0x60, 0x77));
        watch("func_0602");
        watch("func_1a49");
    }
    Bytes row(uint16_t at, size_t n) const { return wram(4, at, n); }
    // Register A of each recorded call, in call order, so comparing the list checks the number of
    // loads as well as the group.
    Bytes groups() const {
        Bytes out;
        for (const gbx::Call& c : calls_of("func_0602")) out.push_back(c.a);
        return out;
    }
    // ASSERT_TRUE leaves this helper and not the test that called it: after a failed run the
    // caller's own checks still execute and may fail too.
    void go(const std::string& name) {
        gbx::Result r = call(address(name));
        ASSERT_TRUE(r.ok) << name << ": " << r.failure;
    }
};

Bytes tiles(std::initializer_list<std::pair<uint8_t, int>> runs) {
    Bytes out;
    for (const auto& [tile, n] : runs) out.insert(out.end(), size_t(n), tile);
    return out;
}

// Health counts in quarters of a container: 0x0F is full, 0x0E, 0x0D and 0x0C hold three, two and
// one quarter, 0x0B is empty. A maximum up to 0x38 gives rows of 7 from D24D, a larger one rows of
// 8 from D24C. With 0x28 and 0x0D there are 40 / 4 = 10 containers and 13 quarters: three full,
// one with a quarter, six empty, split 7 and 3. Each row is followed by eight blanks, which is why
// the second row stops at 12 containers: D26C + 12 + 8 = D280.
TEST(StatusBar, HealthMeter) {
    struct Case {
        uint8_t max, value;
        uint16_t start;
        Bytes first, second;  // each up to and with its blanks, then untouched
    } cases[] = {
        {0x38, 0x38, 0xD24D, tiles({{0x0F, 7}, {0x00, 8}}), tiles({{0x0F, 7}, {0x00, 8}})},
        {0x39, 0x39, 0xD24C, tiles({{0x0F, 8}, {0x00, 8}}), tiles({{0x0F, 6}, {0x00, 8}})},
        {0x28, 0x0D, 0xD24D, tiles({{0x0F, 3}, {0x0C, 1}, {0x0B, 3}, {0x00, 8}}), tiles({{0x0B, 3}, {0x00, 8}})},
        {0x40, 0x21, 0xD24C, tiles({{0x0F, 8}, {0x00, 8}}), tiles({{0x0C, 1}, {0x0B, 7}, {0x00, 8}})},
        {0x40, 0x1F, 0xD24C, tiles({{0x0F, 7}, {0x0E, 1}, {0x00, 8}}), tiles({{0x0B, 8}, {0x00, 8}})},
        {0x1A, 0x00, 0xD24D, tiles({{0x0B, 6}, {0x00, 8}}), tiles({{0x00, 8}})},
        {0x03, 0x03, 0xD24D, tiles({{0x00, 8}}), tiles({{0x00, 8}})},
        {0x26, 0x26, 0xD24D, tiles({{0x0F, 7}, {0x00, 8}}), tiles({{0x0F, 2}, {0x00, 8}})},  // 9 containers
        // the second row's buffer row ends at D27F, its blanks included
        {0x53, 0x53, 0xD24C, tiles({{0x0F, 8}, {0x00, 8}}), tiles({{0x0F, 12}, {0x00, 8}})},  // 20 containers
        {0x54, 0x21, 0xD24C, tiles({{0x0F, 8}, {0x00, 8}}), tiles({{0x0C, 1}, {0x0B, 11}, {0x00, 8}})},
        {0xFF, 0xFF, 0xD24C, tiles({{0x0F, 8}, {0x00, 8}}), tiles({{0x0F, 12}, {0x00, 8}})},
        {0xFF, 0x2A, 0xD24C, tiles({{0x0F, 8}, {0x00, 8}}), tiles({{0x0F, 2}, {0x0D, 1}, {0x0B, 9}, {0x00, 8}})},
        {0x38, 0xFF, 0xD24D, tiles({{0x0F, 7}, {0x00, 8}}), tiles({{0x0F, 11}, {0x00, 8}})},  // a value past it
        {0xFF, 0x54, 0xD24C, tiles({{0x0F, 8}, {0x00, 8}}), tiles({{0x0F, 12}, {0x00, 8}})},  // empty ones left over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.max) << " " << int(c.value));
        Machine m;
        m.ram(kMax, {c.max});
        m.ram(kShown, {c.value});
        m.write(0xFF8B, {0x01});  // the plain meter's mark, left by an earlier one
        m.go("func_02_5405");
        // The columns left of the start keep their fill, 12 or 13 bytes depending on the row
        // width.
        EXPECT_EQ(m.row(0xD240, size_t(c.start - 0xD240)), Bytes(size_t(c.start - 0xD240), 0x77));
        Bytes first = c.first, second = c.second;
        // One more 0x77 on each expected row demands that the byte right after the last blank is
        // untouched. For a full second row from D26C that byte is D280, the start of the next
        // buffer row.
        first.push_back(0x77);
        second.push_back(0x77);
        EXPECT_EQ(m.row(c.start, first.size()), first);
        EXPECT_EQ(m.row(uint16_t(c.start + 0x20), second.size()), second);
    }
}

// This entry takes the maximum in B, the value in C and the start in HL, and adds no blanks.
// Without them the second row may run to its buffer row's end: from D16A to D17F that is 22
// containers. Maximum 0xFF with value 0x31 has 49 quarters, so 12 full and one with a quarter: 8
// in the first row, then 4, the quarter and 17 empty.
TEST(StatusBar, PlainMeterWritesOnlyContainers) {
    struct Case {
        uint8_t max, value;
        Bytes first, second;
    } cases[] = {
        {0x40, 0x21, tiles({{0x0F, 8}}), tiles({{0x0C, 1}, {0x0B, 7}})},  // rows of 8, from HL itself
        {0x28, 0x0D, tiles({{0x0F, 3}, {0x0C, 1}, {0x0B, 3}}), tiles({{0x0B, 3}})},
        {0x02, 0x02, {}, {}},
        {0x40, 0x22, tiles({{0x0F, 8}}), tiles({{0x0D, 1}, {0x0B, 7}})},
        {0x80, 0x80, tiles({{0x0F, 8}}), tiles({{0x0F, 22}})},  // the second row to its buffer row's end
        {0x84, 0x84, tiles({{0x0F, 8}}), tiles({{0x0F, 22}})},
        {0xFF, 0x31, tiles({{0x0F, 8}}), tiles({{0x0F, 4}, {0x0C, 1}, {0x0B, 17}})},
        {0xFF, 0x7C, tiles({{0x0F, 8}}), tiles({{0x0F, 22}})},  // empty ones left over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.max) << " " << int(c.value));
        Machine m;
        m.put_wram(4, 0xD140, Bytes(0x60, 0x77));
        m.set([&c](GBContext* x) { x->a = 0; x->b = c.max; x->c = c.value; x->h = 0xD1; x->l = 0x4A; });
        m.go("func_02_53fe");
        Bytes first = c.first, second = c.second;
        // The fill straight after the last container proves that no blank was written; for a
        // maximum of 0x02, which makes no container, it must be the start byte itself.
        first.push_back(0x77);
        second.push_back(0x77);
        EXPECT_EQ(m.row(0xD149, 1), Bytes{0x77});
        EXPECT_EQ(m.row(0xD14A, first.size()), first);
        EXPECT_EQ(m.row(0xD16A, second.size()), second);
    }
}

// From a row's first column the second row has all 32 tiles: maxima and
// values from 0x80 count their containers unsigned.
TEST(StatusBar, PlainMeterFromARowStart) {
    // 0x80 is 128 quarters, so 32 containers: 8 in the first row and 24 in the second. As a value
    // under a maximum of 0xFF it fills those same 32, and 8 empty ones complete the second row at
    // D13F. Read as a signed number it would be negative.
    struct Case {
        uint8_t max, value;
        Bytes second;
    } cases[] = {
        {0x80, 0x40, tiles({{0x0F, 8}, {0x0B, 16}, {0x77, 1}})},
        {0xFF, 0x80, tiles({{0x0F, 24}, {0x0B, 8}, {0x77, 1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.max) << " " << int(c.value));
        Machine m;
        m.put_wram(4, 0xD100, Bytes(0x60, 0x77));
        m.set([&c](GBContext* x) { x->b = c.max; x->c = c.value; x->h = 0xD1; x->l = 0x00; });
        m.go("func_02_53fe");
        EXPECT_EQ(m.row(0xD100, 9), tiles({{0x0F, 8}, {0x77, 1}}));
        EXPECT_EQ(m.row(0xD120, c.second.size()), c.second);
    }
}

// The second row 0x20 on, across a page.
TEST(StatusBar, PlainMeterSecondRowAcrossAPage) {
    Machine m;
    m.put_wram(4, 0xD100, Bytes(0x20, 0x77));
    m.put_wram(4, 0xD200, Bytes(0x20, 0x77));
    // D1F0 + 0x20 is D210, so the carry out of L has to reach H. If it were lost, the second row
    // would land at D110, inside the filled range that is checked last.
    m.set([](GBContext* x) { x->b = 0x40; x->c = 0x40; x->h = 0xD1; x->l = 0xF0; });
    m.go("func_02_53fe");
    EXPECT_EQ(m.row(0xD1F0, 8), tiles({{0x0F, 8}}));
    EXPECT_EQ(m.row(0xD200, 0x10), Bytes(0x10, 0x77));
    EXPECT_EQ(m.row(0xD210, 9), tiles({{0x0F, 8}, {0x77, 1}}));
    EXPECT_EQ(m.row(0xD100, 0x20), Bytes(0x20, 0x77));
}

// B and C name the left and the right icon, and E is the offset of the slot's 0x40-byte block from
// D600. An icon is 0x20 bytes at 1B:7620 + 0x20 * (icon & 0x7F), so both 0x05 and 0x85 read from
// 76C0.
TEST(StatusBar, ItemIcons) {
    // Icons 0x05 and 0x85 are one; 0 fills its block with 0xFF.
    struct Case {
        uint8_t left, right, slot;
    } cases[] = {{0x05, 0x86, 0x80}, {0x85, 0x00, 0xC0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.left) << " " << int(c.right));
        Machine m;
        Bytes five(0x20), six(0x20);
        for (int i = 0; i < 0x20; i++) five[i] = uint8_t(0x50 + i), six[i] = uint8_t(0x60 + i);
        m.put_rom(0x1B, 0x7620 + 5 * 0x20, five);
        m.put_rom(0x1B, 0x7620 + 6 * 0x20, six);
        // Zeros here make a wrongly copied icon 0 differ from the 0xFF fill that is expected.
        m.put_rom(0x1B, 0x7620, Bytes(0x20, 0x00));  // where icon 0 would be
        // Covers both slot blocks, D680 to D6FF, and the one byte after them.
        m.put_wram(4, 0xD680, Bytes(0x81, 0x77));
        m.set([&c](GBContext* x) { x->b = c.left; x->c = c.right; x->e = c.slot; });
        m.go("func_02_5480");
        Bytes want = five;
        const Bytes right = c.right ? six : Bytes(0x20, 0xFF);
        want.insert(want.end(), right.begin(), right.end());
        EXPECT_EQ(m.wram(4, uint16_t(0xD600 + c.slot), 0x40), want);
        const uint16_t other = c.slot == 0x80 ? 0xD6C0 : 0xD680;
        EXPECT_EQ(m.wram(4, other, 0x40), Bytes(0x40, 0x77));
        EXPECT_EQ(m.wram(4, 0xD700, 1), Bytes{0x77}) << "nothing past the second slot";
        // The routine runs from bank 2 in the same 4000-7FFF window through which bank 0x1B is
        // read, so its caller needs bank 2 mapped again on return.
        EXPECT_EQ(m.mapped_bank(), 2) << "the bank given back";
    }
}

// The key is 0x10, plus bit 0 for a maximum above 0x38 and bit 7 when C680 holds 0x0C. A load
// happens if the key differs from the stored one or bit 0 of the refresh byte is set.
TEST(StatusBar, LayoutAndItsTemplate) {
    struct Case {
        uint8_t max, first_item, layout, refresh;
        uint8_t key;
        bool loads;
    } cases[] = {
        {0x38, 0x05, 0x00, 0x00, 0x10, true},
        {0x39, 0x05, 0x00, 0x00, 0x11, true},
        {0x38, 0x0C, 0x10, 0x00, 0x90, true},
        {0x40, 0x0C, 0x00, 0x00, 0x91, true},
        {0x38, 0x05, 0x10, 0x00, 0x10, false},  // unchanged
        {0x38, 0x05, 0x10, 0x04, 0x10, false},  // other refresh bits ask for nothing
        {0x40, 0x05, 0x11, 0x01, 0x11, true},   // a full refresh asked for
        {0x38, 0x05, 0x11, 0x01, 0x10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.max) << " " << int(c.first_item) << " "
                                        << int(c.layout) << " " << int(c.refresh));
        Machine m;
        m.ram(kMax, {c.max});
        m.ram(0xC680, {c.first_item});
        m.ram(kLayout, {c.layout, c.refresh});
        // The eleventh byte guards the end: a load clears ten slot bytes and must leave this one
        // at 0x66.
        m.ram(kSlots, Bytes(11, 0x66));
        m.go("func_02_54a2");
        EXPECT_EQ(m.byte(kLayout), c.key);
        EXPECT_EQ(m.byte(kRefresh), c.loads ? 0xFF : c.refresh);
        Bytes slots(10, c.loads ? 0x00 : 0x66);
        slots.push_back(0x66);
        EXPECT_EQ(m.ram_bytes(kSlots, 11), slots);
        // Bit 7 decides before bit 0: keys 0x90 and 0x91 both take group 0x23, while 0x10 and 0x11
        // take 0x21 and 0x22.
        const uint8_t group = c.key & 0x80 ? 0x23 : uint8_t(0x21 + (c.key & 1));
        EXPECT_EQ(m.groups(), c.loads ? Bytes{group} : Bytes{});
    }
}

} // namespace
