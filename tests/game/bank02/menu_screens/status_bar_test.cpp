// The status bar: the set-up's counter choice and icon tile, and the
// upkeep's steps (counter, health), the rows it redraws and its sprites.
#include "menu_screens.h"

#include <algorithm>

namespace {

using ms::Bytes;
using ms::Machine;

constexpr uint16_t kHealthShown = 0xCBE4, kCounterSelect = 0xCBE5, kCounterShown = 0xCBE6;
constexpr uint16_t kSuspended = 0xCBE8, kLayout = 0xCBE9, kRefresh = 0xCBEA, kSlots = 0xCBEB;
constexpr uint16_t kHealth = 0xC6A2, kMoney = 0xC6A5, kSecond = 0xC6A7, kTick = 0xCC00;
constexpr uint16_t kProperties = 0xCC50, kSection = 0xCC55, kSectionCounts = 0xC66E, kItems = 0xC680;
constexpr uint16_t kUpper = 0xD240, kLower = 0xD260;

// A machine whose layout check finds the layout unchanged (seven
// containers a row, no fixed picture) unless a scenario changes it.
struct Bar : Machine {
    Bar() {
        ram(kHealth, {0x0C, 0x10});
        ram(kHealthShown, {0x0C, 0xA5, 0x00, 0x00, 0x00, 0x10, 0x00});
        for (const char* name : {"func_0602", "func_0566", "func_1a37", "func_02_52a4", "func_02_532a"}) watch(name);
    }
    Bytes row(uint16_t at, size_t n) const { return wram(4, at, n); }
    void upkeep() {
        ram(kRefresh, {0x00});
        run("func_02_5173");
    }
};

TEST(StatusBar, SuspendedUpkeepTouchesNothing) {
    Bar m;
    m.ram(kSuspended, {0xFF, 0x10, 0x04});
    m.ram(kHealth, {0x04});
    m.ram(0xCB00, Bytes(0x10, 0x33));
    m.set([](GBContext* x) { x->l = 0x00; }); // whatever L the caller leaves
    m.run("func_02_5173");
    EXPECT_EQ(m.call_names(), std::vector<std::string>{});
    EXPECT_EQ(m.byte(kHealthShown), 0x0C);
    EXPECT_EQ(m.byte(kRefresh), 0x04);
    EXPECT_EQ(m.bytes(0xCB00, 0x10), Bytes(0x10, 0x33));
}

// One BCD unit a call toward the counted variable, sound 0x61 each, the
// digits redrawn right to left; a column further left with eight
// containers a row.
TEST(StatusBar, CounterStepsOneUnitACall) {
    struct Case {
        uint8_t select;
        Bytes real, shown, after;
        bool eight;
    } cases[] = {
        {0xA5, {0x23, 0x01}, {0x20, 0x01}, {0x21, 0x01}, false},
        {0xA7, {0x99, 0x00}, {0x00, 0x01}, {0x99, 0x00}, false},
        {0xA5, {0x00, 0x05}, {0x99, 0x04}, {0x00, 0x05}, true},
        {0xA5, {0x34, 0x12}, {0x33, 0x12}, {0x34, 0x12}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.after[1]) << 8 | k.after[0]);
        Bar m;
        m.ram(uint16_t(0xC600 + k.select), k.real);
        m.ram(kCounterSelect, {k.select, k.shown[0], k.shown[1]});
        if (k.eight) m.ram(kHealth, {0x3C, 0x3C}), m.ram(kHealthShown, {0x3C}), m.ram(kLayout, {0x11});
        m.upkeep();
        EXPECT_EQ(m.bytes(kCounterShown, 2), k.after);
        EXPECT_EQ(m.sounds(), Bytes{0x61});
        EXPECT_EQ(m.byte(kRefresh), 0x08);
        const uint16_t at = uint16_t(kLower + (k.eight ? 9 : 10));
        EXPECT_EQ(m.row(at, 3), Bytes({uint8_t(0x10 + (k.after[1] & 0x0F)), uint8_t(0x10 + (k.after[0] >> 4)),
                                      uint8_t(0x10 + (k.after[0] & 0x0F))}));
        EXPECT_EQ(m.row(uint16_t(at + 3), 1), Bytes{0x00});
        EXPECT_EQ(m.row(uint16_t(at - 1), 1), Bytes{0x00});
    }
    // From 0x0120 to 0x0123 in three calls; the fourth changes nothing.
    Bar m;
    m.ram(kMoney, {0x23, 0x01});
    m.ram(kCounterShown, {0x20, 0x01});
    for (int i = 0; i < 4; i++) m.upkeep();
    EXPECT_EQ(m.bytes(kCounterShown, 2), Bytes({0x23, 0x01}));
    EXPECT_EQ(m.row(kLower + 10, 3), Bytes({0x11, 0x12, 0x13}));
    EXPECT_EQ(m.byte(kRefresh), 0x00);
    // Asked for, the digits of a counter that needs no step are drawn too.
    Bar asked;
    asked.ram(kMoney, {0x56, 0x04});
    asked.ram(kCounterShown, {0x56, 0x04});
    asked.ram(kRefresh, {0x08});
    asked.run("func_02_5173");
    EXPECT_EQ(asked.row(kLower + 10, 3), Bytes({0x14, 0x15, 0x16}));
    EXPECT_EQ(asked.sounds(), Bytes{});
}

// Down a quarter a call at once; up a quarter on frames whose tick is a
// multiple of 4, sound 0x57 when a container fills; containers redrawn on
// a change or when asked.
TEST(StatusBar, HealthStepsAQuarter) {
    struct Case {
        uint8_t health, shown, tick, refresh, after;
        bool sound, drawn;
    } cases[] = {
        {0x04, 0x0C, 0x01, 0x00, 0x0B, false, true}, {0x00, 0x01, 0x03, 0x00, 0x00, false, true},
        {0x0C, 0x04, 0x00, 0x00, 0x05, false, true}, {0x0C, 0x07, 0x04, 0x00, 0x08, true, true},
        {0x0C, 0x0B, 0xFC, 0x00, 0x0C, true, true},  {0x0C, 0x04, 0x01, 0x00, 0x04, false, false},
        {0x0C, 0x04, 0x02, 0x04, 0x04, false, true}, {0x08, 0x08, 0x00, 0x00, 0x08, false, false},
        {0x0C, 0x03, 0x01, 0x00, 0x03, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.health) << 16 | int(k.shown) << 8 | k.tick);
        Bar m;
        m.ram(kHealth, {k.health});
        m.ram(kHealthShown, {k.shown});
        m.ram(kTick, {k.tick});
        m.ram(kRefresh, {k.refresh});
        m.run("func_02_5173");
        EXPECT_EQ(m.byte(kHealthShown), k.after);
        EXPECT_EQ(m.sounds(), k.sound ? Bytes{0x57} : Bytes{});
        EXPECT_EQ(m.count("func_02_5405"), k.drawn ? 1u : 0u);
        EXPECT_EQ(m.count("func_02_532a"), 0u) << "no counts asked for";
        EXPECT_EQ(m.byte(kRefresh) & 0x04, k.drawn ? 0x04 : 0x00);
    }
}

// The icon at column 10 (9); with room property bit 3 the sign after it
// and, when asked, the count of the current section.
TEST(StatusBar, UpperRowIconAndSectionCount) {
    struct Case {
        uint8_t properties, refresh;
        bool eight;
        Bytes cells; // columns 9-13
        uint8_t section = 0x05;
    } cases[] = {
        {0x00, 0x10, false, {0x00, 0x09, 0x00, 0x00, 0x00}},
        {0x80, 0x10, false, {0x00, 0x09, 0x00, 0x00, 0x00}},
        {0x08, 0x00, false, {0x00, 0x09, 0x1B, 0x00, 0x00}},
        {0x08, 0x10, false, {0x00, 0x09, 0x1B, 0x13, 0x00}},
        {0x08, 0x10, true, {0x09, 0x1B, 0x13, 0x00, 0x00}},
        // The last of the 12 sections; past them (none is 0xFF) a count of 0,
        // the bytes after the table unread.
        {0x08, 0x10, false, {0x00, 0x09, 0x1B, 0x16, 0x00}, 0x0B},
        {0x08, 0x10, false, {0x00, 0x09, 0x1B, 0x10, 0x00}, 0x0C},
        {0x08, 0x10, false, {0x00, 0x09, 0x1B, 0x10, 0x00}, 0xFF},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.properties) << 8 | k.refresh);
        Bar m;
        m.ram(kProperties, {k.properties});
        m.ram(kSection, {k.section});
        m.ram(uint16_t(kSectionCounts + 5), {0x03});
        m.ram(uint16_t(kSectionCounts + 0x0B), {0x06, 0x07});
        m.ram(uint16_t(kSectionCounts + 0xFF), {0x04});
        if (k.eight) m.ram(kHealth, {0x3C, 0x3C}), m.ram(kHealthShown, {0x3C}), m.ram(kLayout, {0x11});
        m.ram(kRefresh, {k.refresh});
        m.run("func_02_5173");
        EXPECT_EQ(m.row(kUpper + 9, 5), k.cells);
    }
}

// Entries 0-3 from the two slots at y 0x10, the x sums wrapping; the fixed
// picture instead while item 0x0C heads the list; SVBK 0 at the end, bank 4
// during the layout check.
TEST(StatusBar, SpritesFromTheSlotsOrTheFixedPicture) {
    {
        Bar m;
        m.ram(kSlots, {0x07, 0x21, 0x31, 0x08, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
        m.run("func_02_5173");
        EXPECT_EQ(m.bytes(0xCB00, 0x10), Bytes({0x10, 0x10, 0x78, 0x21, 0x10, 0x18, 0x7A, 0x31, 0x10, 0x38,
                                                0x7C, 0xFF, 0x10, 0x37, 0x7E, 0xFF}));
        ASSERT_EQ(m.count("func_02_54a2"), 1u);
        EXPECT_EQ(m.calls_of("func_02_54a2")[0].wram_bank, 4);
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
    }
    {
        Bar m;
        m.ram(kHealth, {0x3C, 0x3C});
        m.ram(kHealthShown, {0x3C});
        m.ram(kLayout, {0x11});
        m.ram(kSlots, {0x07, 0x01, 0x02, 0xF8, 0x00, 0x09, 0x03, 0x04, 0x10, 0x00});
        m.run("func_02_5173");
        EXPECT_EQ(m.bytes(0xCB00, 0x10), Bytes({0x10, 0x10, 0x78, 0x01, 0x10, 0x08, 0x7A, 0x02, 0x10, 0x30,
                                                0x7C, 0x03, 0x10, 0x40, 0x7E, 0x04}));
    }
    {
        Bar m;
        m.ram(kItems, {0x0C});
        m.ram(kLayout, {0x90});
        m.run("func_02_5173");
        EXPECT_EQ(m.bytes(0xCB00, 0x10), Bytes({0x10, 0x18, 0x78, 0x0B, 0x10, 0x20, 0x7A, 0x0B, 0x10, 0x28,
                                                0x7C, 0x0B, 0x10, 0x30, 0x7E, 0x0B}));
        EXPECT_EQ(m.count("func_02_52a4"), 0u);
    }
}

// A layout change redraws everything: slots with icons, then their counts.
TEST(StatusBar, LayoutChangeRedrawsTheSlots) {
    for (uint8_t refresh : {0x00, 0x01, 0x02}) {
        SCOPED_TRACE(int(refresh));
        Bar m;
        m.ram(kLayout, {uint8_t(refresh == 0 ? 0x00 : 0x10)});
        m.ram(kRefresh, {refresh});
        m.run("func_02_5173");
        const bool full = refresh != 0x02;
        EXPECT_EQ(m.count("func_02_52a4"), full ? 1u : 0u);
        EXPECT_EQ(m.count("func_02_532a"), 1u);
        EXPECT_EQ(m.byte(kRefresh), full ? 0xFF : 0x02);
    }
    // The counts follow the icons also when the last slot shows one half.
    Bar m;
    m.ram(kItems, {0x05, 0x06});
    for (uint8_t item : {0x05, 0x06}) gbx::put_display_record(m, item, {0x0D, 0xA0, 0x05, 0x00, 0x00, 0x01});
    m.ram(kRefresh, {0x01});
    m.run("func_02_5173");
    EXPECT_EQ(m.bytes(kSlots + 5, 5), Bytes({0x0D, 0x0D, 0x08, 0x00, 0x01}));
    EXPECT_EQ(m.count("func_02_52a4"), 1u);
    EXPECT_EQ(m.count("func_02_532a"), 1u);
}

// The set-up: the counter of the room, its icon tile from bank 0x1B, a new
// counter shown without stepping, then a full upkeep and the copy.
TEST(StatusBar, SetUpChoosesTheCounter) {
    const Bytes icons = [] {
        Bytes b;
        for (int i = 0; i < 0x20; i++) b.push_back(uint8_t(0xA0 + i));
        return b;
    }();
    struct Case {
        uint8_t properties, select_before, select;
        int icon; // -1: none
        Bytes shown;
    } cases[] = {
        {0x08, 0xA7, 0xA5, 0, {0x45, 0x03}},
        {0x88, 0xA5, 0xA5, 0, {0x11, 0x00}},
        {0x80, 0xA5, 0xA7, 1, {0x67, 0x08}},
        {0x80, 0xA7, 0xA7, 1, {0x11, 0x00}},
        {0x00, 0xA7, 0xA5, -1, {0x45, 0x03}},
        {0x77, 0xA5, 0xA5, -1, {0x11, 0x00}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.properties) << 8 | k.select_before);
        Bar m;
        m.put_rom(0x1B, 0x7C20, icons);
        m.put_vram(0, 0x9090, Bytes(0x10, 0x5A));
        m.ram(kMoney, {0x45, 0x03, 0x67, 0x08});
        m.ram(kCounterSelect, {k.select_before, 0x11, 0x00});
        m.ram(kProperties, {k.properties});
        m.ram(kSection, {0x00});
        m.run("func_02_5127");
        EXPECT_EQ(m.byte(kCounterSelect), k.select);
        const std::vector<gbx::Call> loads = m.calls_of("func_0602");
        ASSERT_GE(loads.size(), 2u);
        EXPECT_EQ(loads[0].a, 0x20);
        EXPECT_EQ(loads[1].a, 0x83);
        const Bytes tile = m.vram(0, 0x9090, 0x10);
        if (k.icon < 0) {
            EXPECT_EQ(tile, Bytes(0x10, 0x5A));
        } else {
            EXPECT_EQ(tile, Bytes(icons.begin() + 16 * k.icon, icons.begin() + 16 * k.icon + 16));
        }
        // One step of the upkeep follows at once.
        EXPECT_EQ(m.count("func_02_5173"), 1u);
        EXPECT_EQ(m.byte(kLayout), 0x10);
        EXPECT_EQ(m.count("func_02_52a4"), 1u);
        EXPECT_EQ(m.count("func_1a37"), 1u);
        EXPECT_EQ(m.byte(kRefresh), 0x00) << "consumed by the copy";
        const Bytes shown = m.bytes(kCounterShown, 2);
        if (k.shown == Bytes({0x11, 0x00}))
            EXPECT_EQ(shown, Bytes({0x12, 0x00})) << "kept, then stepped once";
        else
            EXPECT_EQ(shown, k.shown);
        EXPECT_EQ(m.io(0xFF40) & 0x80, 0x00);
    }
}

// A new counter shown by the set-up leaves whatever layout key its high
// byte happens to spell reloaded all the same.
TEST(StatusBar, SetUpReloadsTheLayoutWhateverTheCounter) {
    struct Case {
        uint8_t high, item, group;
    } cases[] = {{0x10, 0x00, 0x21}, {0x77, 0x0C, 0x23}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.high));
        Bar m;
        m.ram(kMoney, {0x45, k.high});
        m.ram(kCounterSelect, {0xA7, 0x11, 0x00});
        m.ram(kProperties, {0x00});
        m.ram(kItems, {k.item});
        m.run("func_02_5127");
        const std::vector<gbx::Call> loads = m.calls_of("func_0602");
        ASSERT_EQ(loads.size(), 4u) << "the check, then again in the full redraw it asks for";
        EXPECT_EQ(loads[2].a, k.group);
        EXPECT_EQ(loads[3].a, k.group);
    }
}

// Bits the upkeep does not know redraw nothing; it leaves SVBK 0 whatever
// the room's properties; the fixed picture is 16 bytes; the sign of a
// section moves no sprite.
TEST(StatusBar, UpkeepLeavesNothingElse) {
    {
        Bar m;
        m.ram(kRefresh, {0x80});
        m.ram(kProperties, {0x06});
        m.run("func_02_5173");
        EXPECT_EQ(m.count("func_02_52a4"), 0u);
        EXPECT_EQ(m.count("func_02_532a"), 0u);
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
    }
    {
        Bar m;
        m.ram(kRefresh, {0x06});
        m.ram(kProperties, {0x08});
        m.run("func_02_5173");
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0 after the sign without the count";
    }
    {
        Bar m;
        m.ram(kItems, {0x0C});
        m.ram(kLayout, {0x90});
        m.ram(0xCB10, Bytes(0x90, 0x33));
        m.run("func_02_5173");
        EXPECT_EQ(m.bytes(0xCB10, 0x90), Bytes(0x90, 0x33));
    }
    {
        Bar m;
        m.ram(kProperties, {0x08});
        m.ram(kSlots, {0x07, 0x21, 0x31, 0x08, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
        m.run("func_02_5173");
        EXPECT_EQ(m.bytes(0xCB08, 2), Bytes({0x10, 0x38}));
    }
    {
        Bar m;
        m.ram(kMoney, {0x23, 0x01});
        m.ram(kCounterShown, {0x23, 0x01});
        m.put_wram(4, kLower + 8, Bytes(5, 0x77));
        m.upkeep();
        EXPECT_EQ(m.row(kLower + 8, 5), Bytes(5, 0x77)) << "digits only when asked";
    }
}

// The meter trusts its value: more full containers than containers leave
// the count of the rest wrapped, and empty tiles follow the full ones as
// far as the 32-tile row holds them.
TEST(StatusBar, MeterValuePastTheMaximum) {
    Machine m;
    m.ram(0xD100, Bytes(0x110, 0x77));
    m.set([](GBContext* x) { x->b = 0x08; x->c = 0x0C; x->h = 0xD1; x->l = 0x00; });
    m.run("func_02_53fe");
    Bytes want(0x20 + 1, 0x0B);
    std::fill_n(want.begin(), 3, 0x0F);
    want.back() = 0x77;
    EXPECT_EQ(m.bytes(0xD100, want.size()), want);
    EXPECT_EQ(m.bytes(0xD121, 0xEF), Bytes(0xEF, 0x77));
}

// At the save-slot summary's place (column 10) the second row holds 22
// containers: 30 fill it to the buffer row's end, a 31st is not drawn.
TEST(StatusBar, PlainMeterToItsRowsEnd) {
    struct Case {
        uint8_t max, value, tile;
    } cases[] = {{0x78, 0x78, 0x0F}, {0x7C, 0x7C, 0x0F}, {0x7C, 0x00, 0x0B}, {0x7B, 0x7B, 0x0F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.max) << " " << int(c.value));
        Machine m;
        m.ram(0xD140, Bytes(0x60, 0x77));
        m.set([&c](GBContext* x) { x->b = c.max; x->c = c.value; x->h = 0xD1; x->l = 0x4A; });
        m.run("func_02_53fe");
        Bytes first(8, c.tile), second(22, c.tile);
        first.push_back(0x77);
        second.push_back(0x77);
        EXPECT_EQ(m.bytes(0xD149, 1), Bytes{0x77});
        EXPECT_EQ(m.bytes(0xD14A, first.size()), first);
        EXPECT_EQ(m.bytes(0xD16A, second.size()), second) << "the last tile at D17F, D180 untouched";
    }
}

// Icon 0x4E is the bank's last; past it (0x4F, and 0xCF with bit 7) nothing
// is read and the half's 0x20 bytes stay, the next half in its own place.
TEST(StatusBar, IconIndexPastTheBank) {
    struct Case {
        uint8_t left, right;
        bool left_read, right_read;
        uint8_t e;  // where the slot's icons go
    } cases[] = {
        {0xCE, 0x4F, true, false, 0x80},
        {0x4F, 0x4E, false, true, 0x80},
        {0xCF, 0x7F, false, false, 0x80},
        {0x4F, 0x4E, false, true, 0x40},  // the skipped icon's room, not its address, moves E on
    };
    Bytes last(0x20);
    for (int i = 0; i < 0x20; i++) last[i] = uint8_t(0x40 + i);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.left) << 8 | c.right);
        Machine m;
        m.write(0xFF40, {0x00});
        m.put_rom(0x1B, 0x7FE0, last);
        for (uint8_t bank : {0, 1}) m.put_vram(bank, 0x8000, Bytes(0x800, 0xC0));
        const uint16_t slot = uint16_t(0xD600 + c.e);
        m.ram(slot, Bytes(0x41, 0x77));
        m.set([&](GBContext* x) { x->b = c.left; x->c = c.right; x->e = c.e; });
        m.run("func_02_5480");
        Bytes want = c.left_read ? last : Bytes(0x20, 0x77);
        const Bytes second = c.right_read ? last : Bytes(0x20, 0x77);
        want.insert(want.end(), second.begin(), second.end());
        want.push_back(0x77);
        EXPECT_EQ(m.bytes(slot, want.size()), want);
        EXPECT_EQ(m.mapped_bank(), 2);
    }
}

} // namespace
