// The play-screen services: the status bar suspended and resumed, the play
// screen saved and restored around a subscreen, the palettes saved and
// restored.
#include "menu_screens.h"

#include <algorithm>

namespace {

using ms::Bytes;
using ms::Machine;

constexpr uint16_t kSuspended = 0xCBE8, kRefresh = 0xCBEA, kDisplayNext = 0xC485, kDisplayCurrent = 0xC497;
constexpr uint16_t kSavedDisplay = 0xCBD5, kSavedCamera = 0xCBE1, kRestoreHeader = 0xCBE3;
constexpr uint16_t kMapGroup = 0xCC49, kRoomIndex = 0xCC4C, kDrawSkip = 0xC4B6;
constexpr uint16_t kRoomGfx = 0xCD20, kLoadedGfx = 0xCD28;

Bytes pattern(size_t n, uint8_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; i++) b[i] = uint8_t(seed + 7 * i);
    return b;
}

// The current room's area record in bank 0x04 as the room change reads it:
// the group's room table, the room in area 3 with the list-skip mark, and
// the area's type, properties and graphics sets.
void room_area(Machine& m, uint8_t group, uint8_t room, const Bytes& gfx_sets) {
    m.ram(kMapGroup, {group});
    m.ram(kRoomIndex, {room});
    m.put_rom(4, uint16_t(0x533C + 2 * group), {0x00, 0x54});
    m.put_rom(4, uint16_t(0x5400 + room), {0x83});
    Bytes record = {0x12, 0x34};
    record.insert(record.end(), gfx_sets.begin(), gfx_sets.end());
    m.put_rom(4, 0x4C84 + 8 * 3, record);
}

struct Screen : Machine {
    Screen() {
        for (const char* name : {"func_0602", "func_05b6", "func_02_5127", "func_161e", "func_381a", "func_3737", "func_12ba",
                                 "func_3204", "func_04e7", "func_332f"})
            watch(name);
    }
};

TEST(PlayScreen, SuspendAndResumeTheStatusBar) {
    for (uint8_t fill : {0x10, 0x14}) {
        SCOPED_TRACE(int(fill));
        Screen m;
        m.put_wram(4, 0xD240, Bytes(0x40, 0x33));
        m.put_wram(4, 0xD640, Bytes(0x41, 0x44));
        m.put_wram(4, 0xD280, {0x66});
        m.ram(0xCB00, Bytes(0x14, 0x22));
        m.ram(kRefresh, {0x0E});
        m.write(0xFF9D, {fill});
        m.run("func_02_4eed");
        EXPECT_EQ(m.byte(kSuspended), 0xFF);
        EXPECT_EQ(m.byte(kRefresh), 0x00);
        EXPECT_EQ(m.wram(4, 0xD240, 0x40), Bytes(0x40, 0x00));
        EXPECT_EQ(m.wram(4, 0xD640, 0x40), Bytes(0x40, 0x80));
        EXPECT_EQ(m.wram(4, 0xD680, 1), Bytes{0x44}) << "the icon tiles after the rows";
        EXPECT_EQ(m.wram(4, 0xD280, 1), Bytes{0x66}) << "the rows before them";
        ASSERT_EQ(m.count("func_05b6"), 1u);
        EXPECT_EQ(m.calls_of("func_05b6")[0].a, 0x03);
        EXPECT_EQ(m.bytes(0xCB00, 0x10), Bytes(0x10, fill == 0x10 ? 0xE0 : 0x22));
        EXPECT_EQ(m.read(0xCB10), 0x22);
        // Resumed, the next upkeep redraws everything.
        m.set([](GBContext* x) { x->d = 0x12, x->e = 0x34; });
        m.run("func_02_4f25");
        EXPECT_EQ(m.byte(kSuspended), 0x00);
        EXPECT_EQ(m.byte(kRefresh), 0xFF);
        EXPECT_EQ(m.de(), 0x1234);
    }
}

// Both ways across the shared window, every palette marked dirty.
TEST(PlayScreen, SaveAndRestoreThePalettes) {
    Screen m;
    const Bytes palettes = pattern(0x80, 0x11);
    m.put_wram(2, 0xDE80, palettes);
    m.put_wram(4, 0xD280, Bytes(0x100, 0x00));
    m.put_wram(2, 0xDF00, Bytes(0x80, 0x77));
    m.set([](GBContext* x) { x->b = 0x00, x->c = 0x00; });
    m.run("func_02_4f3d");
    EXPECT_EQ(m.wram(4, 0xD280, 0x80), palettes);
    EXPECT_EQ(m.wram(4, 0xD300, 0x80), Bytes(0x80, 0x00)) << "128 bytes only";
    EXPECT_EQ(m.wram_bank(), 4);
    EXPECT_EQ(m.hram(0xFFA4), 0xFF);
    EXPECT_EQ(m.hram(0xFFA5), 0xFF);
    m.put_wram(2, 0xDE80, Bytes(0x80, 0x55));
    m.write(0xFFA4, {0x00, 0x00});
    m.put_wram(2, 0xDF00, Bytes(0x80, 0x00));
    m.put_wram(4, 0xD300, Bytes(0x80, 0x99));
    m.set([](GBContext* x) { x->b = 0x00, x->c = 0x00; });
    m.run("func_02_4f5c");
    EXPECT_EQ(m.wram(2, 0xDE80, 0x80), palettes);
    EXPECT_EQ(m.wram(2, 0xDF00, 0x80), Bytes(0x80, 0x00)) << "128 bytes only";
    EXPECT_EQ(m.wram_bank(), 2);
    EXPECT_EQ(m.hram(0xFFA4), 0xFF);
    EXPECT_EQ(m.hram(0xFFA5), 0xFF);
}

// Saved and restored, the camera, sprites, palettes, bank-1 tiles and the
// display registers come back; the room's graphics are rebuilt (its group
// and palette header loaded and noted, bit 7 of the area list byte too,
// which loads no list), the fade back starts, the LCD comes on with the
// saved LCDC.
TEST(PlayScreen, SaveThenRestoreThePlayScreen) {
    Screen m;
    const Bytes display = {0xE3, 0x01, 0x02, 0x03, 0x04, 0x05, 0xE3, 0x07, 0x08, 0x09, 0x0A, 0x0B};
    const Bytes oam = pattern(0xA0, 0x21), palettes = pattern(0x80, 0x31), tiles = pattern(0x180, 0x41);
    m.write(0xFFA8, {0x34});
    m.write(0xFFAA, {0x56});
    m.ram(kDisplayNext, display);
    m.ram(0xCB00, oam);
    m.write(0xFF9D, {0x40});
    m.put_wram(2, 0xDE80, palettes);
    m.put_vram(1, 0x8600, tiles);
    m.ram(0xCBB3, Bytes(0x10, 0x99));
    m.set([](GBContext* x) { x->d = 0x12, x->e = 0x34; });
    m.run("func_02_5038");
    EXPECT_EQ(m.bytes(kSavedCamera, 2), Bytes({0x34, 0x56}));
    EXPECT_EQ(m.bytes(kSavedDisplay, 12), display);
    EXPECT_EQ(m.wram(4, 0xD300, 0xA0), oam);
    EXPECT_EQ(m.wram(4, 0xD280, 0x80), palettes);
    EXPECT_EQ(m.wram(4, 0xD800, 0x180), tiles);
    EXPECT_EQ(m.bytes(0xCBB3, 0x10), Bytes(0x10, 0x00));
    EXPECT_EQ(m.byte(kDrawSkip), 0xFF);
    EXPECT_EQ(m.hram(0xFF9D), 0x00);
    for (int e = 0; e < 40; e++) EXPECT_EQ(m.read(uint16_t(0xCB00 + 4 * e)), 0xE0) << e;
    EXPECT_EQ(m.io(0xFF40) & 0x80, 0x00);
    EXPECT_EQ(m.io(0xFF4F) & 1, 1);
    EXPECT_EQ(m.wram_bank(), 4);
    EXPECT_EQ(m.de(), 0x1234);

    // A subscreen spoils it all meanwhile.
    m.write(0xFFA8, {0x00});
    m.write(0xFFAA, {0x00});
    m.ram(kDisplayNext, Bytes(12, 0x00));
    m.ram(0xCB00, Bytes(0xA0, 0x77));
    m.put_wram(2, 0xDE80, Bytes(0x80, 0x66));
    m.put_vram(1, 0x8600, Bytes(0x180, 0x88));
    room_area(m, 0x01, 0x05, {0x00, 0x21, 0x42, 0x33, 0x44, 0xFF});
    const Bytes room_palette = pattern(8, 0x91);
    m.put_rom(0x16, 0x4000, room_palette);   // where header 0x42's record points
    m.ram(kLoadedGfx, {0x00, 0x00, 0x55, 0x00});
    m.run("func_02_5092");
    EXPECT_EQ(m.hram(0xFFA8), 0x34);
    EXPECT_EQ(m.hram(0xFFAA), 0x56);
    EXPECT_EQ(m.bytes(0xCB10, 0x90), Bytes(oam.begin() + 0x10, oam.end())) << "entries 0-3 are the status bar's";
    Bytes restored = palettes;
    std::copy(room_palette.begin(), room_palette.end(), restored.begin());
    EXPECT_EQ(m.wram(2, 0xDE80, 0x80), restored) << "the room's palette over the restored BG palette 0";
    EXPECT_EQ(m.vram(1, 0x8600, 0x180), tiles);
    Bytes regs = m.bytes(kDisplayNext, 12);
    regs[7] = display[7], regs[8] = display[8];
    EXPECT_EQ(regs, display);
    EXPECT_EQ(m.io(0xFF40), 0xE3);
    EXPECT_EQ(m.byte(kDisplayCurrent), 0xE3);
    const std::vector<std::string> want = {"func_02_5127", "func_161e", "func_381a", "func_3737",
                                           "func_12ba", "func_3204"};
    std::vector<std::string> seen;
    for (const std::string& n : m.call_names())
        if (std::find(want.begin(), want.end(), n) != want.end() && (seen.empty() || seen.back() != n))
            seen.push_back(n);
    EXPECT_EQ(seen, want);
    const std::vector<std::string> names = m.call_names();
    const auto rebuild = std::find(names.begin(), names.end(), "func_3737");
    EXPECT_EQ(std::vector<std::string>(rebuild + 1, std::find(rebuild, names.end(), "func_12ba")),
              (std::vector<std::string>{"func_0602", "func_04e7"}))
        << "the room's group and header, no area list";
    EXPECT_EQ(m.calls_of("func_0602").back().a, 0x21);
    ASSERT_EQ(m.count("func_04e7"), 1u) << "the room's header only";
    EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x42);
    EXPECT_EQ(m.bytes(kRoomGfx, 6), Bytes({0x80, 0x21, 0x42, 0x33, 0x44, 0xFF}));
    EXPECT_EQ(m.bytes(kLoadedGfx, 4), Bytes({0x80, 0x42, 0x55, 0xFF}));
    EXPECT_EQ(m.count("func_332f"), 0u);
    EXPECT_EQ(m.de(), 0x1234);
}

// Each save and restore copies its span exactly, the bytes past it kept,
// and the restore maps WRAM bank 4 itself whatever bank it is called with.
TEST(PlayScreen, SaveAndRestoreExactSpans) {
    Screen m;
    const Bytes oam = pattern(0xA0, 0x21);
    m.ram(kDisplayNext, Bytes(13, 0x5C));
    m.ram(0xCB00, oam);
    m.ram(0xCBA0, Bytes(0x13, 0x77));
    m.ram(0xCBB3, Bytes(0x11, 0x99));
    m.put_vram(1, 0x8780, {0x66});
    m.put_wram(4, 0xD3A0, Bytes(0x60, 0x5A));
    m.put_wram(4, 0xD980, {0x5A});
    m.write(0xFFA8, {0x34});
    m.run("func_02_5038");
    EXPECT_EQ(m.wram(4, 0xD300, 0xA0), oam);
    EXPECT_EQ(m.wram(4, 0xD3A0, 0x60), Bytes(0x60, 0x5A));
    EXPECT_EQ(m.wram(4, 0xD980, 1), Bytes{0x5A});
    EXPECT_EQ(m.bytes(0xCBB3, 0x11), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x99}));

    m.ram(0xCB00, Bytes(0xA0, 0x00));
    m.ram(0xCBA0, {0x77});
    m.put_wram(2, 0xD300, Bytes(0xA0, 0x88));
    m.map_wram_bank(2);
    room_area(m, 0x01, 0x05, {0x00, 0x00, 0x42, 0x00, 0x00, 0xFF});
    m.run("func_02_5092");
    EXPECT_EQ(m.bytes(0xCB10, 0x90), Bytes(oam.begin() + 0x10, oam.end()));
    EXPECT_EQ(m.read(0xCBA0), 0x77);
    EXPECT_EQ(m.byte(uint16_t(kDisplayNext + 12)), 0x5C);
}

// The special room of bank 0x0F sets its own screen up: its blank arena
// (tile 0, attribute 0x0D, palette header 0x8D) and display preset 2 with
// its LCDC, the split effect; elsewhere the saved LCDC. A restore palette
// header is loaded in any room, after the room's and before the arena's.
TEST(PlayScreen, RestoreInTheSpecialRoom) {
    struct Case {
        uint8_t group, room, header;
        bool special;
    } cases[] = {{0x07, 0xFF, 0x00, true}, {0x07, 0xFE, 0xB3, false}, {0x06, 0xFF, 0xB8, false},
                 {0x07, 0xFF, 0xB1, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.group) << 16 | int(k.room) << 8 | k.header);
        Screen m;
        m.ram(kSavedDisplay, {0xE3, 0, 0, 0, 0, 0, 0xE3, 0, 0, 0, 0, 0});
        m.ram(kRestoreHeader, {k.header});
        room_area(m, k.group, k.room, {0x00, 0x00, 0x42, 0x00, 0x00, 0xFF});
        for (uint8_t bank : {0, 1}) m.put_vram(bank, 0x9800, Bytes(0x400, 0x77));
        m.run("func_02_5092");
        EXPECT_EQ(m.count("func_332f"), k.special ? 1u : 0u);
        EXPECT_EQ(m.io(0xFF40), k.special ? 0xEF : 0xE3);
        EXPECT_EQ(m.byte(kDisplayNext), k.special ? 0xEF : 0xE3);
        if (k.special) { EXPECT_EQ(m.hram(0xFF9B), 0x06) << "the split effect"; }
        EXPECT_EQ(m.vram(0, 0x9800, 0x400), Bytes(0x400, k.special ? 0x00 : 0x77));
        EXPECT_EQ(m.vram(1, 0x9800, 0x400), Bytes(0x400, k.special ? 0x0D : 0x77));
        Bytes headers;
        for (const gbx::Call& c : m.calls_of("func_04e7")) headers.push_back(c.a);
        Bytes want = {0x42};
        if (k.header) want.push_back(k.header);
        if (k.special) want.push_back(0x8D);
        EXPECT_EQ(headers, want);
        EXPECT_EQ(m.byte(kRestoreHeader), k.header);
    }
}

} // namespace
