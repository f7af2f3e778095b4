// The code list subscreen: its names in their tile slots for both record
// lists, the cursor and the window's scroll, and the code of the record
// under the cursor by the record's kind.
#include <algorithm>

#include "codes.h"
#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Machine;

constexpr uint16_t kState = 0xCBB3, kCount = 0xCBB5, kCursor = 0xCBB6, kTop = 0xCBB7, kStep = 0xCBB8;
constexpr uint16_t kShown = 0xCBB9, kMask = 0xCBBA, kRunState = 0xCBCC, kScroll = 0xC48C;
constexpr uint16_t kFade = 0xC4AB, kHeld = 0xC481, kPressed = 0xC482, kVariant = 0xC612, kFlags = 0xC6CA;
constexpr uint16_t kItemScratch = 0xC6E6, kEntry = 0x73A5;

// The flags of the two lists' records, in list order.
const Bytes kFlagsOf[2] = {{0x28, 0x31, 0x5A, 0x5E, 0x5F, 0x61, 0x63, 0x5B, 0x62, 0x5C},
                           {0x31, 0x64, 0x68, 0x66, 0x6B, 0x6D, 0x65, 0x6C, 0x69, 0x67, 0x6A}};

struct CodeList : Machine {
    CodeList() {
        for (const char* name : {"func_02_40c7", "func_05b6", "func_0602", "func_04e7", "func_03_4836", "func_008a"})
            watch(name);
        // Every glyph string empty; glyph 0x20 a pattern the code shows inverted.
        Bytes strings;
        for (int i = 0; i < 32; i++) strings.insert(strings.end(), {0x2E, 0x4E});
        strings.push_back(0x00);
        put_rom(2, 0x4DEE, strings);
        put_rom(0x1C, 0x4720 + 0x20 * 16, Bytes(16, 0x0F));
        ram(0xCBCB, {0x0A, 0x01});
        ram(0xC600, {0x34, 0x12}); // the save's id, so that no code makes one
    }
    void flag(uint8_t number) { ram(uint16_t(kFlags + number / 8), {uint8_t(byte(uint16_t(kFlags + number / 8)) | 1 << (number & 7))}); }
    Bytes code_tiles() const { return wram(7, 0xD800, 0x300); }
};

// The names from 8A00 of VRAM bank 0, past 8E00 from 8000 of bank 1, a
// record's name and string 2 when its flag is set, string 1 when not; the
// tiles cleared to 0xFF first, no code shown.
TEST(CodeList, SetUpDrawsTheNames) {
    for (int run = 0; run < 4; run++) {
        const uint8_t variant = run & 1, parity = uint8_t(run >> 1);
        SCOPED_TRACE(run);
        CodeList m;
        m.ram(kVariant, {uint8_t(0x02 | variant)});
        m.ram(kState, Bytes(0x10, 0x00));
        for (size_t r = parity; r < kFlagsOf[variant].size(); r += 2) m.flag(kFlagsOf[variant][r]);
        m.put_vram(0, 0x8FF0, Bytes(16, 0x12));
        m.put_vram(1, 0x8000, Bytes(16, 0x34));
        m.put_vram(0, 0x9000, {0x56});
        m.put_vram(1, 0x9000, {0x78});
        m.ram(0xCBA0, {0x01});
        m.ram(0xCBAE, {0x81});
        m.set([](GBContext* x) { x->ram_enabled = 1; });
        m.run(kEntry);
        const size_t count = kFlagsOf[variant].size();
        EXPECT_EQ(m.byte(kCount), count);
        EXPECT_EQ(m.byte(kState), 0x01);
        EXPECT_EQ(m.byte(kShown), 0xFF);
        EXPECT_EQ(m.byte(kMask), 0x00) << "the names are drawn plain";
        EXPECT_EQ(m.vram(0, 0x8FF0, 16), Bytes(16, 0xFF));
        EXPECT_EQ(m.vram(1, 0x8000, 16), Bytes(16, 0xFF));
        EXPECT_EQ(m.vram(0, 0x9000, 1)[0], 0x56) << "0x1000 bytes cleared, no more";
        EXPECT_EQ(m.vram(1, 0x9000, 1)[0], 0x78);
        EXPECT_EQ(m.byte(0xCBA0), 0x00) << "the text box closed";
        EXPECT_EQ(m.byte(0xCBAE), 0x00);
        EXPECT_EQ(m.byte(kFade), 0x02) << "the fade back from white";
        EXPECT_EQ(m.translated()->ram_enabled, 1) << "no write reaches the cartridge's registers";
        EXPECT_EQ(m.bytes(0xCB00, 5), Bytes({0x5A - 0x30, 0x14, 0x0C, 0x24, 0xE0})) << "the cursor on the first record";
        const std::vector<gbx::Call> drawn = m.calls_of("func_02_40c7");
        ASSERT_EQ(drawn.size(), count + (count + 1 - parity) / 2) << "two strings for each known record";
        size_t i = 0;
        for (size_t r = 0; r < count; r++) {
            const uint16_t slot = uint16_t(r < 3 ? 0x8A00 + 0x200 * r : 0x8000 + 0x200 * (r - 3));
            const bool known = (r & 1) == parity;
            const uint8_t name = variant == 0 ? Bytes{4, 5, 6, 10, 11, 13, 15, 7, 14, 8}[r]
                                              : Bytes{5, 16, 20, 21, 23, 25, 17, 24, 18, 19, 22}[r];
            SCOPED_TRACE(r);
            for (uint8_t string : known ? Bytes{name, 2} : Bytes{1}) {
                EXPECT_EQ(drawn[i].a, string);
                EXPECT_EQ(drawn[i].de(), slot);
                EXPECT_EQ(drawn[i].high(0xFF4F) & 1, r < 3 ? 0 : 1);
                i++;
            }
        }
        EXPECT_EQ(m.calls_of("func_0602")[0].a, 0x05);
        EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x3F);
        ASSERT_EQ(m.count("func_05b6"), 1u);
        EXPECT_EQ(m.calls_of("func_05b6")[0].a, 0x35);
        EXPECT_EQ(m.io(0xFF40), 0xFF);
    }
}

// The names start at record 0 in VRAM bank 0 whatever the graphics and
// palette loads leave in VBK, B and L; a name of 16 glyphs still leaves
// the next one its slot.
TEST(CodeList, NamesAfterWhatTheLoadsLeave) {
    CodeList m;
    m.ram(kState, Bytes(0x10, 0x00));
    // Palette header 0x3F leaves B = 0x41 and, with A = 7 from SVBK, an odd A ^ L.
    m.put_rom(1, 0x6290 + 2 * 0x3F, {0x31, 0x7F});
    m.put_rom(1, 0x7F31, {0x41, 0x00, 0x40});
    // Graphics group 5 ends with a load into VRAM bank 1.
    m.put_rom(1, 0x6926 + 2 * 5, {0x40, 0x7F});
    m.put_rom(1, 0x7F40, {0x20, 0x7F, 0x00, 0x80, 0x01, 0x00});
    // String 2 sixteen glyphs long.
    m.put_rom(2, 0x4DEE + 2 * 2, {0x30, 0x4E});
    Bytes glyphs(16, 0x20);
    glyphs.push_back(0x00);
    m.put_rom(2, 0x4E30, glyphs);
    for (uint8_t flag : kFlagsOf[0]) m.flag(flag);
    m.run(kEntry);
    EXPECT_EQ(m.byte(kCount), 10);
    const std::vector<gbx::Call> drawn = m.calls_of("func_02_40c7");
    ASSERT_EQ(drawn.size(), 20u);
    for (size_t r = 0; r < 10; r++) {
        SCOPED_TRACE(r);
        EXPECT_EQ(drawn[2 * r].a, (Bytes{4, 5, 6, 10, 11, 13, 15, 7, 14, 8}[r]));
        EXPECT_EQ(drawn[2 * r].de(), r < 3 ? 0x8A00 + 0x200 * r : 0x8000 + 0x200 * (r - 3));
        EXPECT_EQ(drawn[2 * r].high(0xFF4F) & 1, r < 3 ? 0 : 1);
    }
}

// Up and Down within the records; the window scrolls when the cursor
// reaches its first or fourth row and more records lie beyond; B, SELECT
// and START close, A does nothing; all waits for the fade.
TEST(CodeList, CursorAndWindow) {
    struct Case {
        const char* what;
        uint8_t count, cursor, top, pressed, fade;
        uint8_t cursor_after, state_after, step_after, run_state_after;
        Bytes sounds;
    } cases[] = {
        {"down", 10, 0, 0, ms::kDown, 0, 1, 1, 0, 1, {0x84}},
        {"up at the first", 10, 0, 0, ms::kUp, 0, 0, 1, 0, 1, {}},
        {"down at the last", 10, 9, 6, ms::kDown, 0, 9, 1, 0, 1, {}},
        {"down at the last of eleven", 11, 10, 7, ms::kDown, 0, 10, 1, 0, 1, {}},
        {"up before down", 10, 2, 0, ms::kUp | ms::kDown, 0, 1, 1, 0, 1, {0x84}},
        {"onto the fourth row", 10, 2, 0, ms::kDown, 0, 3, 2, 0x02, 1, {0x84}},
        {"onto the fourth row, last window", 10, 8, 6, ms::kDown, 0, 9, 1, 0, 1, {0x84}},
        {"onto the fourth row of four", 4, 2, 0, ms::kDown, 0, 3, 1, 0, 1, {0x84}},
        {"onto the fourth row of five", 5, 2, 0, ms::kDown, 0, 3, 2, 0x02, 1, {0x84}},
        {"onto the first row", 10, 5, 4, ms::kUp, 0, 4, 2, 0xFE, 1, {0x84}},
        {"onto the first row at the top", 10, 1, 0, ms::kUp, 0, 0, 1, 0, 1, {0x84}},
        {"down within the window", 10, 1, 0, ms::kDown, 0, 2, 1, 0, 1, {0x84}},
        {"onto the fourth row, window moved", 10, 3, 1, ms::kDown, 0, 4, 2, 0x02, 1, {0x84}},
        {"B", 10, 3, 1, ms::kB | ms::kDown, 0, 3, 1, 0, 2, {0x55}},
        {"SELECT", 10, 3, 1, ms::kSelect, 0, 3, 1, 0, 2, {0x55}},
        {"START", 10, 3, 1, ms::kStart, 0, 3, 1, 0, 2, {0x55}},
        {"A", 10, 3, 1, ms::kA, 0, 3, 1, 0, 1, {}},
        {"during the fade", 10, 3, 1, ms::kDown | ms::kB, 2, 3, 1, 0, 1, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CodeList m;
        m.ram(kState, {0x01, 0x00, k.count, k.cursor, k.top, 0x00, k.cursor});
        m.ram(kHeld, {k.pressed, k.pressed, 0x00, 0x00});
        m.ram(kFade, {k.fade});
        m.run(kEntry);
        EXPECT_EQ(m.byte(kCursor), k.cursor_after);
        EXPECT_EQ(m.byte(kTop), k.top) << "the window moves in the scroll";
        EXPECT_EQ(m.byte(kState), k.state_after);
        EXPECT_EQ(m.byte(kStep), k.step_after);
        EXPECT_EQ(m.byte(kRunState), k.run_state_after);
        EXPECT_EQ(m.sounds(), k.sounds);
        EXPECT_EQ(m.byte(kShown), k.cursor_after == k.cursor ? k.cursor : 0xFF) << "a moved cursor's unknown record blanks";
    }
}

// Down newly pressed while Up is still held steps by one: the input read
// leaves the carry of its repeat count set.
TEST(CodeList, DownWhileUpHeld) {
    CodeList m;
    m.ram(kState, {0x01, 0x00, 10, 1, 0, 0x00, 1});
    m.ram(kHeld, {ms::kUp | ms::kDown, ms::kDown, ms::kUp, 0x05});
    m.run(kEntry);
    EXPECT_EQ(m.byte(kCursor), 2);
    EXPECT_EQ(m.byte(kState), 1);
    EXPECT_EQ(m.sounds(), Bytes{0x84});
}

// Closing takes the buttons pressed this frame, not those held.
TEST(CodeList, ClosesOnPressedNotHeld) {
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed);
        CodeList m;
        m.ram(kState, {0x01, 0x00, 10, 3, 1, 0x00, 3});
        m.ram(kHeld, {ms::kB, uint8_t(pressed ? ms::kB : 0), 0x00, 0x00});
        m.run(kEntry);
        EXPECT_EQ(m.byte(kRunState), pressed ? 2 : 1);
    }
}

// Eight frames of two lines each, then the window's first record moves by
// one; the cursor sprite, the first entry of a cleared shadow OAM, follows
// the scroll.
TEST(CodeList, ScrollTakesEightFrames) {
    for (uint8_t step : {0x02, 0xFE}) {
        SCOPED_TRACE(int(step));
        CodeList m;
        const uint8_t top = step == 2 ? 0 : 3, cursor = step == 2 ? 3 : 3;
        m.ram(kState, {0x02, 0x00, 10, cursor, top, step, cursor});
        m.ram(kScroll, {0x30});
        for (int frame = 1; frame <= 8; frame++) {
            m.run(kEntry);
            const uint8_t scroll = uint8_t(0x30 + step * frame);
            EXPECT_EQ(m.byte(kScroll), scroll) << frame;
            EXPECT_EQ(m.byte(kState), frame < 8 ? 0x02 : 0x01) << frame;
            EXPECT_EQ(m.byte(kTop), frame < 8 ? top : uint8_t(top + int8_t(step) / 2)) << frame;
            EXPECT_EQ(m.bytes(0xCB00, 4), Bytes({uint8_t(0x5A + 16 * cursor - scroll), 0x14, 0x0C, 0x24})) << frame;
            EXPECT_EQ(m.bytes(0xCB04, 4), Bytes({0xE0, 0, 0, 0})) << "one sprite, once; " << frame;
        }
    }
}

// The code the service makes of the save as the machine holds it: the
// fields of the kind's layout from page C6, kind 0's two variant bytes as
// the code service is given them; its check value is the service's own.
ms::Code saved_code(const CodeList& m, uint8_t kind) {
    ms::Code c{kind, uint16_t(m.byte(0xC600) | m.byte(0xC601) << 8), m.byte(0xC6E8), {}};
    uint16_t record = ms::rom_word(m, 3, uint16_t(m.address("code_layout_table") + 2 * kind));
    const int count = m.rom(3, record++);
    for (int f = 0; f < count; f++, record += 2) {
        const uint8_t offset = m.rom(3, record);
        c.fields.push_back({offset, m.byte(uint16_t(0xC600 + offset))});
    }
    if (kind == 0) {
        const uint8_t low = m.byte(kVariant), high = m.byte(kVariant + 1);
        for (auto& [offset, value] : c.fields) {
            if (offset == 0x12) value = uint8_t(((low | high) ^ 1) | high);
            if (offset == 0x13) value = uint8_t(low | high);
        }
    }
    return c;
}

// The code of the cursor's record by its kind, drawn inverted into the
// code area, each glyph twice as tall; a record whose flag is clear blanks
// the area; nothing is done again while the same record stays shown.
TEST(CodeList, CodeByKind) {
    struct Case {
        const char* what;
        uint8_t variant, record;
        bool known;
        int service;   // 0: the code service at once, -1: the far call, -2: none
        uint8_t param; // the code's kind
    } cases[] = {
        {"kind 0", 0, 0, true, -1, 0},
        {"kind 2", 0, 1, true, 0, 0x02},
        {"kind 3", 0, 2, true, 0, 0x03},
        {"kind 3, other list", 1, 10, true, 0, 0x03},
        {"unknown record", 0, 3, false, -2, 0},
        {"unknown record before a known one", 1, 3, false, -2, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CodeList m;
        m.ram(kVariant, {k.variant, 0x00});
        m.ram(kState, {0x01, 0x00, uint8_t(k.variant ? 11 : 10), k.record, 0x00, 0x00, 0x05});
        m.ram(kFade, {0x01});
        if (k.known) m.flag(kFlagsOf[k.variant][k.record]);
        else m.flag(kFlagsOf[k.variant][k.record + 1]);
        // Some profile and exchange bytes for the codes to carry.
        m.ram(0xC602, {0x11, 0x22, 0x33, 0x44, 0x55, 0x02});
        m.ram(0xC610, {0x07});
        m.ram(0xC616, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3C});
        m.ram(kItemScratch, {0x77});
        // Each character of the alphabet its own glyph.
        for (int s = 0; s < 64; s++) {
            const uint8_t c = ms::code_character(m, uint8_t(s));
            m.put_rom(0x1C, uint16_t(0x4720 + 16 * c), Bytes(16, c));
        }
        m.put_wram(7, 0xD800, Bytes(0x300, 0x55));
        m.put_wram(7, 0xD460, Bytes(0x19, 0x66));
        m.put_wram(7, 0xD45F, {0x66});
        m.put_wram(7, 0xDB00, {0x5A});
        m.ram(kFade, {0x00});
        m.run(kEntry);
        EXPECT_EQ(m.byte(kShown), k.known ? k.record : 0xFF);
        EXPECT_EQ(m.byte(kMask), 0xFF);
        // Kind 0's far call reaches the service from bank 0x03's own code.
        EXPECT_EQ(m.count("func_03_4836"), k.known ? 1u : 0u);
        if (k.known) {
            EXPECT_EQ(m.calls_of("func_03_4836")[0].b, 0);
            EXPECT_EQ(m.calls_of("func_03_4836")[0].c, k.param);
        }
        EXPECT_EQ(m.count("func_008a"), k.service == -1 ? 1u : 0u);
        if (k.service == -1) {
            EXPECT_EQ(m.calls_of("func_008a")[0].hl(), 0x481B);
            EXPECT_EQ(m.calls_of("func_008a")[0].e, 0x03);
            const std::vector<std::string> names = m.call_names();
            EXPECT_LT(std::find(names.begin(), names.end(), "func_008a"), std::find(names.begin(), names.end(), "func_03_4836"));
        }
        EXPECT_EQ(m.byte(kItemScratch), k.known && k.param == 3 ? (k.variant ? 0x06 : 0x30) : 0x77);
        EXPECT_EQ(m.bytes(kVariant, 2), Bytes({k.variant, 0x00})) << "the variant bytes as they were";
        Bytes text(0x18, 0x00);
        if (k.known) {
            const Bytes made = ms::code_text(m, saved_code(m, k.param));
            std::copy(made.begin(), made.end(), text.begin());
        } else {
            EXPECT_EQ(m.wram(7, 0xD478, 1)[0], 0x66) << "24 glyph bytes cleared, no more";
        }
        EXPECT_EQ(m.wram(7, 0xD460, 0x18), text) << "the code's text";
        EXPECT_EQ(m.wram(7, 0xD45F, 1)[0], 0x66);
        Bytes tiles;
        for (uint8_t c : text) {
            const uint8_t glyph = c < 0x0E ? 0x20 : c;
            tiles.insert(tiles.end(), 32, uint8_t((glyph == 0x20 ? 0x0F : glyph) ^ 0xFF));
        }
        EXPECT_EQ(m.code_tiles(), k.known ? tiles : Bytes(0x300, 0x00));
        EXPECT_EQ(m.wram(7, 0xDB00, 1)[0], 0x5A) << "the code area's 0x300 bytes, no more";
        EXPECT_EQ(m.calls_of("func_05b6").back().a, 0x35);
        // The next frame leaves a shown code alone; an unknown record
        // blanks the area again every frame.
        m.run(kEntry);
        EXPECT_EQ(m.count("func_05b6"), k.known ? 0u : 1u);
    }
}

// Every record of both lists reaches the code service of its kind, with
// its parameter for kind 3.
TEST(CodeList, EveryRecordsKindAndParameter) {
    const Bytes kinds[2] = {{0, 2, 3, 3, 3, 3, 3, 3, 3, 3}, {2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}};
    const Bytes params[2] = {{0x00, 0x02, 0x30, 0x34, 0x35, 0x37, 0x39, 0x31, 0x38, 0x32},
                             {0x02, 0x00, 0x04, 0x02, 0x07, 0x09, 0x01, 0x08, 0x05, 0x03, 0x06}};
    for (uint8_t variant : {0, 1}) {
        for (uint8_t r = 0; r < kinds[variant].size(); r++) {
            SCOPED_TRACE(int(variant) * 100 + r);
            CodeList m;
            m.ram(kVariant, {variant});
            m.ram(kState, {0x01, 0x00, uint8_t(kinds[variant].size()), r, 0x00, 0x00, 0xFF});
            m.flag(kFlagsOf[variant][r]);
            m.ram(kItemScratch, {0xEE});
            m.run(kEntry);
            EXPECT_EQ(m.byte(kShown), r);
            const uint8_t kind = kinds[variant][r];
            EXPECT_EQ(m.count("func_008a"), kind < 2 ? 1u : 0u);
            ASSERT_EQ(m.count("func_03_4836"), 1u) << "kind 0's through bank 0x03's own code";
            EXPECT_EQ(m.calls_of("func_03_4836")[0].bc(), kind);
            EXPECT_EQ(m.byte(kItemScratch), kind == 3 ? params[variant][r] : 0xEE);
        }
    }
}

} // namespace
