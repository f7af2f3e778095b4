// The exchange subscreen: its opening and page images for both variants, the
// exchange dialogue over the saved list (price, refund, the free first
// exchange, the hundredth, the empty list), and the slot row of the
// registered things with their texts, number and sprites.
#include "menu_screens.h"

#include <algorithm>
#include <utility>

namespace {

using ms::Bytes;
using ms::Machine;

constexpr uint16_t kEntry = 0xCBB3, kCell = 0xCBB4, kCount = 0xCBB5, kPage = 0xCBB6, kRefund = 0xCBB9;
constexpr uint16_t kBgSelect = 0xCBBA, kShown = 0xCBBB, kSlot = 0xCBBD, kSlotBlink = 0xCBBE;
constexpr uint16_t kNumberShown = 0xCBBF, kTextShown = 0xCBC0, kDelay = 0xCBC1, kTimer = 0xCBC2;
constexpr uint16_t kState = 0xCBCD, kSubstate = 0xCBCE, kVariant = 0xCBD3;
constexpr uint16_t kTextBox = 0xCBA0, kAnswer = 0xCBA5, kBoxPosition = 0xCBAC, kBoxFlags = 0xCBAE;
constexpr uint16_t kInsert = 0xCBB1, kFade = 0xC4AB, kPressed = 0xC482;
constexpr uint16_t kList = 0xC5C0, kFlags = 0xC616, kSlots = 0xC6C0, kEquipped = 0xC6C5, kLevel = 0xC6C6;
constexpr uint16_t kListCount = 0xC6C7, kExchanges = 0xC6C8, kMoney = 0xC6A5, kGameFlags = 0xC6CA;

// The top left of grid cell k and of slot s in the page image.
uint16_t cell_at(int k) { return uint16_t(0xD042 + 2 * (k & 7) + (k & 8 ? 0x60 : 0)); }
uint16_t slot_at(int s) { return uint16_t(0xD205 + 3 * s); }

struct Exchange : Machine {
    explicit Exchange(uint8_t variant = 0) {
        map_wram_bank(4);
        for (const char* name : {"func_1847", "func_184b", "func_05b6", "func_0602", "func_04e7", "func_3168",
                                 "func_02_4f7b", "func_16eb", "func_02_722f", "func_1a62", "func_02_70a6",
                                 "func_02_7102", "func_02_7120", "func_3f_4675", "func_02_5500", "func_1839",
                                 "func_02_5dc2"})
            watch(name);
        // Tile block n: tile n in all four corners, attribute 2.
        Bytes blocks;
        for (int n = 0; n < 0x48; n++)
            for (int i = 0; i < 4; i++) blocks.insert(blocks.end(), {uint8_t(n), 0x02});
        put_rom(0x1C, 0x57A0, blocks);
        ram(kVariant, {variant});
        ram(kList, Bytes(64, 0xFF));
        ram(kSlots, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
        ram(kTextShown, {0xFF});
        ram(kShown, {0xFF});
    }
    void flag(uint8_t thing) {
        const uint16_t at = uint16_t(kFlags + thing / 8);
        ram(at, {uint8_t(byte(at) | 1 << (thing & 7))});
    }
    bool flagged(uint8_t thing) const { return byte(uint16_t(kFlags + thing / 8)) >> (thing & 7) & 1; }
    uint8_t tile(uint16_t at) const { return wram(4, at, 1)[0]; }
    uint8_t attribute(uint16_t at) const { return wram(4, uint16_t(at + 0x400), 1)[0]; }
    // Texts opened this run, as group << 8 | entry, in order.
    std::vector<uint16_t> texts() const {
        std::vector<uint16_t> out;
        for (const gbx::Call& c : calls())
            if (c.name == "func_1847" || c.name == "func_184b") out.push_back(uint16_t(c.b << 8 | c.c));
        return out;
    }
    // The things drawn, as (code, top left).
    std::vector<std::pair<uint8_t, uint16_t>> drawn() const {
        std::vector<std::pair<uint8_t, uint16_t>> out;
        for (const gbx::Call& c : calls_of("func_02_722f")) out.push_back({c.a, c.de()});
        return out;
    }
    Bytes sprites() const { return bytes(0xCB10, size_t(hram(0xFF9D) - 0x10)); }
};

// The opening: the template and palette of the variant, the list's holes
// closed and its pages counted (variant 1 always four), the first page and
// its copy, then the fade in under the variant's display preset.
TEST(ExchangeScreen, Opening) {
    struct Case {
        uint8_t variant, entries, pages;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 16, 1}, {0, 17, 2}, {0, 64, 4}, {1, 5, 4}, {0, 10, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.variant) << 8 | k.entries);
        Exchange m(k.variant);
        // Entries with holes between them: the opening closes them first.
        Bytes list(64, 0xFF);
        for (int i = 0; i < k.entries; i++) list[k.entries <= 32 ? i * 2 : i] = uint8_t(i);
        m.ram(kList, list);
        m.ram(kLevel, {0x02});
        m.ram(kBgSelect, {0x01});
        m.ram(0xCBBC, {0x5A});
        m.run("func_02_6c67");
        EXPECT_EQ(m.byte(0xCBBC), 0x5A);
        EXPECT_EQ(m.calls_of("func_0602").back().a, 0x3A + k.variant) << "after the status bar's";
        EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x0A);
        EXPECT_EQ(m.count("func_3f_4675"), 1u);
        for (int i = 0; i < k.entries; i++) EXPECT_EQ(m.byte(uint16_t(kList + i)), uint8_t(i)) << i;
        EXPECT_EQ(m.byte(kCount), k.pages);
        EXPECT_EQ(m.byte(kState), 0x01);
        EXPECT_EQ(m.byte(kBgSelect), 0x00);
        EXPECT_EQ(m.byte(kSlotBlink), 0x80);
        EXPECT_EQ(m.calls_of("func_02_5500")[0].a, 0x00);
        EXPECT_EQ(m.byte(kShown), 0x00);
        EXPECT_EQ(m.calls_of("func_05b6").back().a, 0x12 + k.variant);
        EXPECT_EQ(m.byte(kFade), 0x02);
        EXPECT_EQ(m.hram(0xFF9B), 0x05);
        EXPECT_EQ(m.calls_of("func_02ea")[0].a, 0x0F + k.variant);
        EXPECT_EQ(m.count("func_1a62"), k.variant ? 0u : 1u) << "the status bar only under the list";
        EXPECT_EQ(m.tile(0xD10F), 0x11);
        EXPECT_EQ(m.tile(0xD111), 0x10 + k.pages);
        // Variant 1: the level's overlay and icon at the opening only.
        EXPECT_EQ(m.count("func_02_5dc2"), k.variant ? 1u : 0u);
        if (k.variant) {
            EXPECT_EQ(m.calls_of("func_02_5dc2")[0].a, 0x03);
            EXPECT_EQ(m.calls_of("func_02_5dc2")[0].wram_bank, 4) << "the page image";
            EXPECT_EQ(m.drawn()[0], std::make_pair(uint8_t(0xFE), uint16_t(0xD201)));
            EXPECT_EQ(m.tile(0xD201), 0x42) << "block 0x40 + level";
            EXPECT_EQ(m.byte(kNumberShown), 0xFE);
        }
    }
}

// Variant 1's opening patches the template by the level: a piece of the
// spare columns copied into view with its attributes, under the list area's
// clearing and the slots, which are drawn after it; level 3 has no patch.
TEST(ExchangeScreen, LevelPatch) {
    struct Case {
        uint8_t level;
        std::vector<std::pair<uint16_t, uint16_t>> copied; // (to, from)
        std::vector<uint16_t> kept;
    } cases[] = {
        // 4 x 5 from row 5, column 27 to column 8: rows 5 and 6 are list area.
        {0, {{0xD0E8, 0xD0FB}, {0xD10C, 0xD11F}}, {0xD10D, 0xD128}},
        // 2 x 13 from row 16, column 19 to column 7, then to column 13.
        {1, {{0xD207, 0xD213}, {0xD20A, 0xD216}, {0xD233, 0xD23F}}, {0xD234}},
        {2, {{0xD20D, 0xD213}, {0xD210, 0xD216}, {0xD239, 0xD23F}}, {0xD207, 0xD23A}},
        {3, {}, {0xD0E8, 0xD207, 0xD20D, 0xD239}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.level));
        Exchange m(1);
        m.ram(kLevel, {k.level});
        // Rows 0-17, every tile and attribute its own.
        Bytes tiles(0x240), attributes(0x240);
        for (int i = 0; i < 0x240; i++) {
            tiles[i] = uint8_t(i);
            attributes[i] = uint8_t(i >> 1 ^ 0x5A);
        }
        m.put_wram(4, 0xD000, tiles);
        m.put_wram(4, 0xD400, attributes);
        m.run("func_02_6c67");
        for (const auto& [to, from] : k.copied) {
            EXPECT_EQ(m.tile(to), tiles[from - 0xD000]) << std::hex << to;
            EXPECT_EQ(m.attribute(to), attributes[from - 0xD000]) << std::hex << to;
        }
        for (uint16_t at : k.kept) {
            EXPECT_EQ(m.tile(at), tiles[at - 0xD000]) << std::hex << at;
            EXPECT_EQ(m.attribute(at), attributes[at - 0xD000]) << std::hex << at;
        }
        // Slot 1 drawn over level 1's second column, the list area over level 0's first row.
        EXPECT_EQ(m.tile(slot_at(1)), 0x00);
        EXPECT_EQ(m.attribute(slot_at(1)), 0x07);
        EXPECT_EQ(m.tile(0xD0A8), 0x00);
    }
}

// A save's level above 3 patches as 3 (none); only the level icon is the
// level's own.
TEST(ExchangeScreen, LevelAboveThreePatchesAsThree) {
    auto page = [](uint8_t level, uint8_t* overlay) {
        Exchange m(1);
        m.ram(kLevel, {level});
        Bytes image(0x1000);
        for (int i = 0; i < 0x1000; i++) image[i] = uint8_t(i * 7 ^ i >> 8);
        m.put_wram(4, 0xD000, image);
        m.run("func_02_6c67");
        *overlay = m.calls_of("func_02_5dc2").at(0).a;
        Bytes out = m.wram(4, 0xD000, 0x1000);
        for (uint16_t at : {0x201, 0x202, 0x221, 0x222}) out[at] = 0;  // the icon's tiles
        return out;
    };
    uint8_t overlay = 0;
    const Bytes three = page(3, &overlay);
    EXPECT_EQ(overlay, 4);
    for (uint8_t level : {4, 7, 0x80, 0xFF}) {
        SCOPED_TRACE(int(level));
        EXPECT_EQ(page(level, &overlay), three);
        EXPECT_EQ(overlay, 4);
    }
}

// The opening forgets the text shown before: the first page opens text 0
// even when it was the one shown.
TEST(ExchangeScreen, OpeningOpensTheFirstTextAgain) {
    for (uint8_t variant : {0, 1}) {
        SCOPED_TRACE(int(variant));
        Exchange m(variant);
        m.ram(kShown, {0x00});
        m.run("func_02_6c67");
        ASSERT_EQ(m.count("func_1839"), 1u) << "the slot text's box opens";
        EXPECT_EQ(m.calls_of("func_1839")[0].bc(), 0x0900);
        EXPECT_EQ(m.byte(kShown), 0x00);
    }
}

// The frame: the sprites from the fifth entry, the text box flag, WRAM bank
// 4 for the state; the status bar refreshed under variant 0 only.
TEST(ExchangeScreen, FrameAndRunningState) {
    for (uint8_t variant : {0, 1}) {
        for (uint8_t fade : {0, 1}) {
            SCOPED_TRACE(variant * 2 + fade);
            Exchange m(variant);
            m.ram(kState, {0x01, 0x00});
            m.ram(kFade, {fade});
            m.ram(kTextBox, {0x01});
            m.map_wram_bank(1);
            for (int e = 0; e < 40; e++) m.ram(uint16_t(0xCB00 + 4 * e), {0x55});
            m.run("func_02_6c67");
            EXPECT_EQ(m.hram(0xFF9D) >= 0x10, true);
            if (variant && fade) {
                // Nothing drawn: the OAM cleared, the fill just past the status bar's four.
                EXPECT_EQ(m.hram(0xFF9D), 0x10);
                for (int e = 0; e < 40; e++) EXPECT_EQ(m.byte(uint16_t(0xCB00 + 4 * e)), 0xE0) << e;
            }
            EXPECT_EQ(m.byte(kBoxFlags) & 1, 1);
            EXPECT_EQ(m.wram_bank(), 4);
            ASSERT_EQ(m.count("func_1a62"), variant ? 0u : 1u);
            if (!variant) { EXPECT_EQ(m.calls_of("func_1a62")[0].a, 0x00); }
            // The variant's step runs only after the fade.
            EXPECT_EQ(m.count(variant ? "func_02_7102" : "func_02_70a6"), fade ? 0u : 1u);
            EXPECT_EQ(m.count("func_02_7120"), variant && !fade ? 1u : 0u);
        }
    }
}

// Variant 0's page: each entry of the page in its cell, an unrevealed one
// as block 0x40, an empty one left cleared; the page number under it.
TEST(ExchangeScreen, ListPage) {
    Exchange m;
    Bytes list(64, 0xFF);
    list[16] = 0x07;
    list[17] = 0x45;
    list[25] = 0x3F;
    list[31] = 0x00;
    m.ram(kList, list);
    m.ram(kCount, {0x02, 0x01});
    m.put_wram(4, 0xD000, Bytes(0x240, 0x33));
    m.put_wram(4, 0xD400, Bytes(0x240, 0x33));
    m.run("func_02_7186");
    const auto drawn = m.drawn();
    ASSERT_EQ(drawn.size(), 16u);
    for (int k = 0; k < 16; k++) EXPECT_EQ(drawn[k], std::make_pair(list[16 + k], cell_at(k))) << k;
    EXPECT_EQ(m.tile(cell_at(0)), 0x07);
    EXPECT_EQ(m.tile(cell_at(1) + 0x21), 0x40) << "unrevealed";
    EXPECT_EQ(m.attribute(cell_at(1) + 0x21), 0x02);
    EXPECT_EQ(m.tile(cell_at(9)), 0x3F);
    EXPECT_EQ(m.attribute(cell_at(15) + 1), 0x02);
    EXPECT_EQ(m.tile(cell_at(2)), 0x00) << "an empty entry stays cleared";
    EXPECT_EQ(m.attribute(cell_at(2) + 0x20), 0x07);
    // Rows 2-6, columns 0-19 cleared; column 20 and row 7 not.
    EXPECT_EQ(m.tile(0xD040), 0x00);
    EXPECT_EQ(m.attribute(0xD0D3), 0x07);
    EXPECT_EQ(m.tile(0xD054), 0x33);
    EXPECT_EQ(m.tile(0xD0E0), 0x33);
    EXPECT_EQ(m.tile(0xD10F), 0x12);
    EXPECT_EQ(m.tile(0xD111), 0x12);
    EXPECT_EQ(m.tile(0xD110), 0x33);
    Exchange p;
    p.ram(kList, list);
    p.ram(kCount, {0x02, 0x01});
    p.put_wram(4, 0xD000, Bytes(0x240, 0x33));
    p.run("func_02_6cd9");
    EXPECT_EQ(p.drawn(), drawn) << "variant 0's page";
    EXPECT_EQ(p.tile(0xD040), 0x00);
    EXPECT_EQ(p.calls_of("func_05b6").back().a, 0x12);
}

// Variant 1's page: the registered things of the page only; the slots with
// their things or an empty 2x2; the page copy; no overlay after the opening.
TEST(ExchangeScreen, RegisteredPageAndSlots) {
    Exchange m(1);
    for (uint8_t thing : {32, 33, 40, 47, 31, 48}) m.flag(thing);
    // The byte after the five slots holds a thing too: a sixth pass would draw it.
    m.ram(kSlots, {0xFF, 0x21, 0xFF, 0x05, 0x3F, 0x22});
    m.ram(kState, {0x02});
    m.ram(kCount, {0x00, 0x02});
    m.ram(kBgSelect, {0x01});
    m.put_wram(4, 0xD200, Bytes(0x20, 0x33));
    m.put_wram(4, 0xD040, Bytes(0xA0, 0x33));
    m.put_wram(4, 0xD440, Bytes(0xA0, 0x33));
    m.run("func_02_6cd9");
    EXPECT_EQ(m.tile(cell_at(2)), 0x00) << "an unregistered cell cleared";
    EXPECT_EQ(m.attribute(cell_at(2) + 0x21), 0x07);
    EXPECT_EQ(m.count("func_02_5dc2"), 0u);
    const auto drawn = m.drawn();
    const std::vector<std::pair<uint8_t, uint16_t>> expected = {
        {0x21, slot_at(1)}, {0x05, slot_at(3)}, {0x3F, slot_at(4)},
        {32, cell_at(0)}, {33, cell_at(1)}, {40, cell_at(8)}, {47, cell_at(15)}};
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(m.tile(slot_at(4) + 0x21), 0x3F);
    for (int s : {0, 2})
        for (uint16_t d : {0, 1, 0x20, 0x21}) {
            EXPECT_EQ(m.tile(uint16_t(slot_at(s) + d)), 0x00) << s;
            EXPECT_EQ(m.attribute(uint16_t(slot_at(s) + d)), 0x07) << s;
        }
    EXPECT_EQ(m.tile(slot_at(0) + 2), 0x33) << "no wider than the slot";
    EXPECT_EQ(m.byte(kCount), 0x04);
    EXPECT_EQ(m.byte(kNumberShown), 0xFE);
    EXPECT_EQ(m.tile(0xD10F), 0x13);
    EXPECT_EQ(m.tile(0xD111), 0x14);
    ASSERT_EQ(m.count("func_05b6"), 1u);
    EXPECT_EQ(m.calls_of("func_05b6")[0].a, 0x15);
}

// The page copy by variant and BG map.
TEST(ExchangeScreen, CopyGroups) {
    for (int run = 0; run < 4; run++) {
        Exchange m(uint8_t(run & 1));
        m.ram(kBgSelect, {uint8_t(run & 2 ? 0x03 : 0x02)});
        m.run("func_02_6cca");
        EXPECT_EQ(m.calls_of("func_05b6")[0].a, 0x12 + run) << run;
    }
}

// A run of the dialogue: A on cell 2 of page 1, every box answered with
// `answer` once it is up, until the dialogue is back at browsing or the
// subscreen closes.
struct Dialogue : Exchange {
    std::vector<uint16_t> opened;
    int frames = 0;
    bool closed = false;
    void play(uint8_t answer) {
        ram(kPressed, {ms::kA});
        while (frames < 400 && !closed) {
            run("func_02_6d0e");
            ram(kPressed, {0x00});
            frames++;
            for (uint16_t t : texts()) opened.push_back(t);
            closed = count("func_02_4f7b") > 0;
            if (byte(kSubstate) == 0 && frames > 1) break;
            if (byte(kTextBox) != 0) {
                ram(kTextBox, {0x80});
                ram(kAnswer, {answer});
            }
        }
    }
};

// The dialogue's ways: paid or free, new or refunded, declined, too poor,
// the hundredth exchange and the last entry.
TEST(ExchangeScreen, Dialogue) {
    struct Case {
        const char* what;
        bool flag8, known;
        uint8_t answer;
        uint16_t money;
        uint8_t exchanges, others;
        std::vector<uint16_t> texts;
        bool closes, taken;
        uint16_t money_after;
        uint8_t exchanges_after;
        bool flag9, refund;
    } cases[] = {
        {"paid, new", true, false, 0, 0x0050, 3, 2, {0x3004, 0x3005, 0x301C, 0x3085, 0x3017}, false, true, 0x0030, 4, false, false},
        // The refund is item 0x28 (money) with amount 7, 30 back.
        {"paid, refunded", true, true, 0, 0x0050, 3, 2, {0x3004, 0x3005, 0x301C, 0x3085, 0x3007}, false, true, 0x0060, 4, false, true},
        {"free, new", false, false, 0, 0x0050, 0, 2, {0x3004, 0x3011, 0x301C, 0x3085}, true, true, 0x0050, 1, false, false},
        {"free, known: no refund", false, true, 0, 0x0000, 0, 2, {0x3004, 0x3011, 0x301C, 0x3085}, true, true, 0x0000, 1, false, false},
        {"declined", true, false, 1, 0x0050, 3, 2, {0x3004, 0x3005}, false, false, 0x0050, 3, false, false},
        {"too poor", true, false, 0, 0x0019, 3, 2, {0x3004, 0x3005, 0x3006}, true, false, 0x0019, 3, false, false},
        {"the hundredth", true, false, 0, 0x0020, 99, 2, {0x3004, 0x3005, 0x301C, 0x3085, 0x3017, 0x303C}, true, true, 0x0000, 100, true, false},
        {"past the hundredth", true, false, 0, 0x0020, 0xFF, 2, {0x3004, 0x3005, 0x301C, 0x3085, 0x3017}, false, true, 0x0000, 0xFF, false, false},
        {"the last entry", true, false, 0, 0x0020, 5, 0, {0x3004, 0x3005, 0x301C, 0x3085, 0x3017, 0x3002}, true, true, 0x0000, 6, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Dialogue m;
        Bytes list(64, 0xFF);
        list[18] = 0x45; // thing 5, unrevealed
        for (int i = 0; i < k.others; i++) list[19 + i] = uint8_t(0x50 + i);
        m.ram(kList, list);
        m.ram(kListCount, {uint8_t(1 + k.others)});
        m.ram(kState, {0x01, 0x00});
        m.ram(kCount, {0x02, 0x01});
        m.ram(kCell, {0x02});
        m.ram(kTextBox, {0x00});
        m.ram(kMoney, {uint8_t(k.money), uint8_t(k.money >> 8)});
        m.ram(kExchanges, {k.exchanges});
        if (k.flag8) m.ram(kGameFlags + 1, {0x01});
        if (k.known) m.flag(5);
        m.play(k.answer);
        EXPECT_EQ(m.opened, k.texts);
        EXPECT_EQ(m.closed, k.closes);
        EXPECT_EQ(m.byte(kList + 18), k.taken ? 0xFF : 0x45);
        EXPECT_EQ(m.bytes(kList + 19, 2), Bytes(list.begin() + 19, list.begin() + 21)) << "the others stay";
        EXPECT_EQ(m.flagged(5), k.known || k.taken);
        EXPECT_EQ(m.byte(kMoney) | m.byte(kMoney + 1) << 8, k.money_after);
        EXPECT_EQ(m.byte(kExchanges), k.exchanges_after);
        EXPECT_EQ(m.byte(kGameFlags + 1) >> 1 & 1, k.flag9 ? 1 : 0);
        ASSERT_EQ(m.count("func_16eb"), k.refund ? 1u : 0u);
        if (k.refund) {
            EXPECT_EQ(m.calls_of("func_16eb")[0].a, 0x28);
            EXPECT_EQ(m.calls_of("func_16eb")[0].c, 0x07);
        }
        if (!k.closes) {
            EXPECT_EQ(m.byte(kSubstate), 0x00);
            EXPECT_EQ(m.byte(kTextBox), 0x00);
        } else {
            EXPECT_EQ(m.byte(kSubstate), k.texts.size() == 4 ? 0x03 : 0x05);
        }
        if (k.taken) { EXPECT_EQ(m.byte(kInsert), 0x45) << "the name inserted: thing + 0x40"; }
    }
}

// The waits: the reveal redraws the page at once; the refund step waits 40
// frames after its text, the ending 60.
TEST(ExchangeScreen, DialogueWaits) {
    Dialogue m;
    Bytes list(64, 0xFF);
    list[0] = 0x45;
    m.ram(kList, list);
    m.ram(kState, {0x01, 0x01});
    m.ram(kEntry, {0x00});
    m.ram(kAnswer, {0x00});
    m.ram(kTextBox, {0x80});
    m.ram(kGameFlags + 1, {0x01});
    m.ram(kMoney, {0x20, 0x00});
    m.run("func_02_6d0e");
    EXPECT_EQ(m.byte(kSubstate), 0x02);
    EXPECT_EQ(m.byte(kTimer), 0x05) << "the thing, which nothing reads";
    EXPECT_EQ(m.byte(kBoxPosition), 0x02);
    EXPECT_EQ(m.byte(kBoxFlags), 0x09);
    // Each step waits while a box is up.
    for (uint8_t substate : {1, 2, 3, 4, 5}) {
        Exchange w;
        w.ram(kState, {0x01, substate});
        w.ram(kTextBox, {0x01});
        w.ram(kList, {0x05});
        w.run("func_02_6d0e");
        EXPECT_EQ(w.byte(kSubstate), substate);
        EXPECT_TRUE(w.texts().empty());
        EXPECT_EQ(w.count("func_02_4f7b"), 0u);
    }
    EXPECT_EQ(m.drawn()[0], std::make_pair(uint8_t(0x05), cell_at(0)));
    EXPECT_EQ(m.tile(cell_at(0)), 0x05);
    for (uint8_t substate : {2, 3}) {
        m.ram(kTextBox, {0x00});
        m.run("func_02_6d0e");
        EXPECT_EQ(m.byte(kSubstate), substate + 1);
    }
    EXPECT_EQ(m.byte(kTimer), 0x28);
    m.ram(kTextBox, {0x00});
    EXPECT_EQ(m.tile(cell_at(0)), 0x05) << "the page keeps the entry until the refund step";
    int frames = 0;
    while (m.byte(kSubstate) == 4 && frames < 100) {
        m.run("func_02_6d0e");
        frames++;
    }
    EXPECT_EQ(m.tile(cell_at(0)), 0x00);
    EXPECT_EQ(m.count("func_05b6"), 1u);
    EXPECT_EQ(frames, 0x29);
    EXPECT_EQ(m.byte(kSubstate), 0x05);
    EXPECT_EQ(m.byte(kTimer), 0x3C);
    m.ram(kTextBox, {0x00});
    frames = 0;
    while (m.count("func_02_4f7b") == 0 && frames < 100) {
        m.run("func_02_6d0e");
        frames++;
    }
    EXPECT_EQ(frames, 0x3D);
}

// Browsing: B closes after flag 8 and says why not before it; A on an
// empty entry does nothing; SELECT and the d-pad go to the grid.
TEST(ExchangeScreen, Browsing) {
    struct Case {
        uint8_t pressed;
        bool flag8;
        uint8_t substate_after;
        std::vector<uint16_t> texts;
        bool closes;
    } cases[] = {
        {ms::kB, true, 0, {}, true},
        {ms::kB | ms::kA, false, 0, {0x3012}, false},
        {ms::kA, true, 0, {}, false},
        {ms::kSelect, true, 0, {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.pressed));
        Exchange m;
        m.ram(kState, {0x01, 0x00});
        m.ram(kCount, {0x02, 0x00});
        m.ram(kCell, {0x03});
        m.ram(kTextBox, {0x01});
        m.ram(kTextShown, {0x04});
        if (k.flag8) m.ram(kGameFlags + 1, {0x01});
        m.ram(kPressed, {k.pressed});
        m.run("func_02_6d0e");
        EXPECT_EQ(m.texts(), k.texts);
        EXPECT_EQ(m.byte(kSubstate), k.substate_after);
        EXPECT_EQ(m.count("func_02_4f7b"), k.closes ? 1u : 0u);
        EXPECT_EQ(m.byte(kState), k.pressed == ms::kSelect ? 0x02 : 0x01);
        if (!k.texts.empty()) {
            EXPECT_EQ(m.byte(kTextShown), 0x12);
            EXPECT_EQ(m.byte(kBoxPosition), 0x02);
            EXPECT_EQ(m.byte(kBoxFlags), 0x0B);
        }
    }
}

// Variant 1, A in the grid: the cell's thing (0xFF when not registered)
// into the selected slot and out of any other; the selected slot's own
// thing comes out. Then back to the slot row with the box asked to close.
TEST(ExchangeScreen, SlotChanges) {
    struct Case {
        const char* what;
        Bytes slots;
        uint8_t selected, cell;
        Bytes after;
    } cases[] = {
        {"into an empty slot", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1, 3, {0xFF, 0x03, 0xFF, 0xFF, 0xFF}},
        {"over another thing", {0x07, 0xFF, 0xFF, 0xFF, 0xFF}, 0, 3, {0x03, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"moved from another slot", {0x07, 0xFF, 0x03, 0xFF, 0xFF}, 0, 3, {0x03, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"taken out", {0x07, 0x03, 0xFF, 0xFF, 0xFF}, 1, 3, {0x07, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"not registered empties", {0x07, 0x03, 0xFF, 0xFF, 0x09}, 4, 4, {0x07, 0x03, 0xFF, 0xFF, 0xFF}},
        {"not registered, already empty", {0x07, 0x03, 0xFF, 0xFF, 0xFF}, 4, 4, {0x07, 0x03, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Exchange m(1);
        m.flag(0x23);
        m.flag(0x27);
        Bytes slots = k.slots, after = k.after;
        for (uint8_t& v : slots) v = v == 0xFF ? v : uint8_t(v + 0x20);
        for (uint8_t& v : after) v = v == 0xFF ? v : uint8_t(v + 0x20);
        m.ram(kSlots, slots);
        m.ram(uint16_t(kSlots - 1), {0x5A});
        m.ram(kSlot, {k.selected, 0x00});
        m.ram(kTextShown, {0x83});
        m.ram(kShown, {0x83});
        m.ram(0xCBBC, {0x5A});
        m.ram(kState, {0x01, 0x01});
        m.ram(kCount, {0x04, 0x02});
        m.ram(kCell, {k.cell});
        m.ram(kPressed, {ms::kA});
        m.run("func_02_6d0e");
        EXPECT_EQ(m.bytes(kSlots, 5), after);
        EXPECT_EQ(m.byte(kEntry), 0x20 + k.cell);
        EXPECT_EQ(m.sounds(), Bytes{0x56});
        EXPECT_EQ(m.byte(kSubstate), 0x00);
        EXPECT_EQ(m.byte(kSlotBlink), 0x80);
        EXPECT_EQ(m.byte(kTextBox), 0xFF);
        EXPECT_EQ(m.byte(kShown), 0xFF);
        EXPECT_EQ(m.byte(kTextShown), 0xFF);
        EXPECT_EQ(m.drawn().size(), 5u - std::count(k.after.begin(), k.after.end(), 0xFF));
        ASSERT_EQ(m.count("func_05b6"), 1u);
        EXPECT_EQ(m.calls_of("func_05b6")[0].a, 0x13);
        EXPECT_EQ(m.byte(uint16_t(kSlots - 1)), 0x5A) << "nothing written below the slots";
        EXPECT_EQ(m.byte(0xCBBC), 0x5A);
    }
    // SELECT in the grid turns the page and leaves the slots alone.
    Exchange m(1);
    m.ram(kSlots, {0x27, 0xFF, 0xFF, 0xFF, 0xFF});
    m.ram(kState, {0x01, 0x01});
    m.ram(kCount, {0x04, 0x02});
    m.ram(kCell, {0x05});
    m.ram(kPressed, {ms::kSelect});
    m.run("func_02_6d0e");
    EXPECT_EQ(m.bytes(kSlots, 5), Bytes({0x27, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(m.bytes(kCell, 3), Bytes({0x00, 0x04, 0x03}));
    EXPECT_EQ(m.bytes(kState, 2), Bytes({0x02, 0x00}));
}

// The slot row: Left and Right within the usable slots of the level, no
// wrap; A hands the input to the grid, also at once after a page change;
// B leaves, clearing the equipped thing when no slot holds it.
TEST(ExchangeScreen, SlotRow) {
    struct Case {
        uint8_t level, slot, pressed, slot_after;
    } moves[] = {
        {0, 0, ms::kRight, 0}, {0, 0, ms::kLeft, 0}, {1, 0, ms::kRight, 0}, {2, 1, ms::kRight, 2},
        {2, 2, ms::kRight, 2}, {3, 3, ms::kRight, 4}, {3, 4, ms::kRight, 4}, {3, 4, ms::kLeft, 3},
        {3, 2, ms::kUp, 2}, {3, 2, ms::kDown, 2}, {3, 2, ms::kDown | ms::kLeft, 1},
    };
    for (const Case& k : moves) {
        SCOPED_TRACE(int(k.level) << 16 | int(k.slot) << 8 | k.pressed);
        Exchange m(1);
        m.ram(kLevel, {k.level});
        m.ram(kSlot, {k.slot, 0x80});
        m.ram(kDelay, {0x01});
        m.ram(kState, {0x01, 0x00});
        m.ram(0xC481, {k.pressed, k.pressed});
        m.run("func_02_6d0e");
        EXPECT_EQ(m.byte(kSlot), k.slot_after);
        EXPECT_EQ(m.sounds(), k.slot_after != k.slot ? Bytes{0x84} : Bytes{});
        EXPECT_EQ(m.byte(kDelay), 0x00);
        EXPECT_EQ(m.byte(kSubstate), 0x00);
    }
    {
        // The selected slot's thing: its number and name.
        Exchange m(1);
        m.flag(0x25);
        m.ram(kSlots, {0x01, 0x02, 0x25});
        m.ram(kSlot, {0x02, 0x83});
        m.ram(kState, {0x01, 0x00});
        m.ram(kNumberShown, {0x80});
        m.put_wram(4, 0xD104, {0x33, 0x33});
        m.run("func_02_6d0e");
        EXPECT_EQ(m.byte(kEntry), 0x25);
        EXPECT_EQ(m.wram(4, 0xD104, 2), Bytes({0x13, 0x18}));
        ASSERT_EQ(m.calls_of("func_02_5500").size(), 1u);
        EXPECT_EQ(m.calls_of("func_02_5500")[0].a, 0xA5);
        // A registered thing's name is the pair text with its two entries.
        ASSERT_EQ(m.count("func_1839"), 1u);
        EXPECT_EQ(m.calls_of("func_1839")[0].bc(), 0x30C1);
        EXPECT_EQ(m.bytes(kInsert, 2), Bytes({0x65, 0xA5}));
        EXPECT_EQ(m.byte(kDelay), 0x01);
    }
    // A with START too: the bits the row does not read are cleared with A.
    struct Handover {
        uint8_t blink, delay, delay_after, pressed;
    } handovers[] = {{0x85, 0x00, 0x01, ms::kA},
                     {0x85, 0x01, 0x00, ms::kA},
                     {0x00, 0x00, 0x00, 0x00},
                     {0x85, 0x00, 0x01, ms::kA | ms::kStart}};
    for (const Handover& h : handovers) {
        SCOPED_TRACE(int(h.blink) << 16 | int(h.delay) << 8 | h.pressed);
        Exchange m(1);
        m.ram(kState, {0x01, 0x00});
        m.ram(kSlotBlink, {h.blink});
        m.ram(kTextShown, {0x83});
        m.ram(kDelay, {h.delay});
        m.ram(kPressed, {h.pressed});
        m.run("func_02_6d0e");
        EXPECT_EQ(m.byte(kSubstate), 0x01);
        EXPECT_EQ(m.byte(kSlotBlink), 0x00);
        EXPECT_EQ(m.byte(kNumberShown), 0x80);
        EXPECT_EQ(m.byte(kTextShown), 0xFF);
        EXPECT_EQ(m.byte(kDelay), h.delay_after);
    }
    for (uint8_t equipped : {0x03, 0x04, 0xFF}) {
        Exchange m(1);
        m.ram(kSlots, {0x01, 0x02, 0x03, 0xFF, 0xFF, equipped});
        m.ram(kState, {0x01, 0x00});
        m.ram(kSlotBlink, {0x81});
        m.ram(kTextBox, {0x01});
        m.ram(kBoxFlags, {0x0B});
        m.ram(0xCB9F, {0x5A});
        m.ram(0xCBA1, {0x5A});
        m.ram(kPressed, {ms::kB | ms::kA});
        m.run("func_02_6d0e");
        // The slot's name opened its box first in that frame (state 2); the
        // close clears the open flag and the flags, and nothing beside them.
        EXPECT_EQ(m.byte(0xCB9F), 0x5A);
        ASSERT_EQ(m.count("func_1839"), 1u);
        EXPECT_EQ(m.byte(0xCBA1), 0x02);
        EXPECT_EQ(m.count("func_02_4f7b"), 1u);
        EXPECT_EQ(m.byte(kEquipped), equipped == 0x03 ? 0x03 : 0xFF) << int(equipped);
        EXPECT_EQ(m.byte(kTextBox), 0x00);
        EXPECT_EQ(m.byte(kBoxFlags), 0x00);
    }
}

// The texts of the thing under the cursor or in the slot: its name first
// (and a frame's pause), then its description in row 4. An empty slot's bit
// test reads 0xC635, whose bit 7 decides the name code. One description of
// the screen gives an unregistered thing's index as its name code; the
// description of the routine whole gives 0, as here, and that one holds.
TEST(ExchangeScreen, ThingTexts) {
    struct Case {
        const char* what;
        uint8_t entry, shown, text_shown, past_flags;
        int name;          // the code given to 02:5500, or -1
        uint16_t text;     // the description opened, or 0
    } cases[] = {
        {"registered: its name", 0x03, 0xFF, 0xFF, 0x00, 0x83, 0},
        {"registered: its description", 0x03, 0x83, 0xFF, 0x00, -1, 0x3083},
        {"registered: both shown", 0x03, 0x83, 0x83, 0x00, -1, 0},
        {"registered, even: its name", 0x24, 0xFF, 0xFF, 0x00, 0xA4, 0},
        {"registered, even: its description", 0x24, 0xA4, 0xFF, 0x00, -1, 0x30A4},
        {"not registered: code 0", 0x04, 0xFF, 0xFF, 0x00, 0x00, 0},
        {"not registered: its description", 0x04, 0x00, 0xFF, 0x00, -1, 0x30C0},
        {"empty slot, bit clear", 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0},
        {"empty slot, bit set", 0xFF, 0x00, 0xFF, 0x80, 0xFF, 0},
        {"empty slot, bit set, named", 0xFF, 0xFF, 0xFF, 0x80, -1, 0x30C0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Exchange m(1);
        m.flag(3);
        m.flag(0x24);
        m.ram(0xC635, {k.past_flags});
        m.ram(kEntry, {k.entry});
        m.ram(kShown, {k.shown});
        m.ram(kTextShown, {k.text_shown});
        m.ram(kDelay, {0x00});
        m.run("func_02_6ef9");
        const auto named = m.calls_of("func_02_5500");
        ASSERT_EQ(named.size(), k.name >= 0 ? 1u : 0u);
        if (k.name >= 0) {
            EXPECT_EQ(named[0].a, k.name);
            EXPECT_EQ(m.byte(kDelay), 0x01);
        }
        EXPECT_EQ(m.texts(), k.text ? std::vector<uint16_t>{k.text} : std::vector<uint16_t>{});
        if (k.text) {
            EXPECT_EQ(m.byte(kTextShown), uint8_t(k.text));
            EXPECT_EQ(m.byte(kBoxPosition), 0x04);
            EXPECT_EQ(m.byte(kBoxFlags), 0x0B);
        }
    }
}

// The number: entry + 1 in two digits, 0xE8 twice for an empty slot, drawn
// and copied only when the value compared changed.
TEST(ExchangeScreen, Number) {
    struct Case {
        uint8_t value, shown, entry, tens, ones;
    } cases[] = {{0x00, 0x80, 0x00, 0x10, 0x11}, {0x05, 0xFE, 0x3F, 0x16, 0x14}, {0xFF, 0x01, 0xFF, 0xE8, 0xE8},
                 {0x09, 0x09, 0x09, 0x33, 0x33}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.value));
        Exchange m(1);
        m.put_wram(4, 0xD104, {0x33, 0x33});
        m.ram(kNumberShown, {k.shown});
        m.ram(kEntry, {k.entry});
        m.regs(k.value, 0, 0, 0, 0, 0, 0);
        m.run("func_02_726e");
        EXPECT_EQ(m.wram(4, 0xD104, 2), Bytes({k.tens, k.ones}));
        EXPECT_EQ(m.byte(kNumberShown), k.value);
        EXPECT_EQ(m.count("func_05b6"), k.value == k.shown ? 0u : 1u);
    }
}

// The sprites of the slot row: the cursor blinking 8 frames of 16 (steady
// while the grid has the input), the equipped mark on its slot, a mark on
// each slot thing of the shown page.
TEST(ExchangeScreen, SlotSprites) {
    {
        Exchange m(1);
        m.ram(kSlot, {0x02, 0x80});
        for (int frame = 0; frame < 32; frame++) {
            m.write(0xFF9D, {0x10});
            m.set([](GBContext* x) { x->b = 0x20; });
            m.run("func_02_7102");
            const bool shown = !((frame + 1) & 0x08); // the counter after its step
            EXPECT_EQ(m.hram(0xFF9D), shown ? 0x14 : 0x10) << frame;
            if (frame == 15) { EXPECT_EQ(m.byte(kSlotBlink), 0x80) << "16 frames a turn"; }
        }
        EXPECT_EQ(m.byte(kSlotBlink), 0x80);
        EXPECT_EQ(m.sprites(), Bytes({0x1E, 0x64, 0x0E, 0x03}));
        m.ram(kSlotBlink, {0x00});
        m.write(0xFF9D, {0x10});
        m.set([](GBContext* x) { x->b = 0x20; });
        m.run("func_02_7102");
        EXPECT_EQ(m.sprites(), Bytes({0x1E, 0x64, 0x0E, 0x03}));
        EXPECT_EQ(m.byte(kSlotBlink), 0x00);
    }
    for (uint8_t equipped : {0x12, 0x13, 0xFF, 0x00}) {
        Exchange m(1);
        m.ram(kSlots, {0x01, 0xFF, 0x12, 0x12, 0xFF, equipped});
        m.write(0xFF9D, {0x10});
        m.set([](GBContext* x) { x->b = 0x20; });
        m.run("func_02_70dd");
        EXPECT_EQ(m.sprites(), equipped == 0x12 ? Bytes({0x10, 0x80, 0xEC, 0x04}) : Bytes{}) << "the highest slot";
    }
    {
        Exchange m(1);
        // Slot 3 holds the next page's first thing; the equipped byte after
        // the slots is no slot.
        m.ram(uint16_t(kSlots - 1), {0x13, 0x11, 0x05, 0x1F, 0x20, 0x18, 0x1A});
        m.ram(kPage, {0x01});
        m.write(0xFF9D, {0x10});
        m.run("func_02_7120");
        EXPECT_EQ(m.sprites(), Bytes({0x48, 0x20, 0xEF, 0x05, 0x48, 0x90, 0xEF, 0x05, 0x30, 0x30, 0xEF, 0x05}))
            << "slots 4, 2 and 0; slot 1's thing lies on page 0";
    }
}

// Page change: the running dispatch reaches the slide's step.
TEST(ExchangeScreen, PageChangeState) {
    Exchange a, b;
    for (Exchange* m : {&a, &b}) {
        m->ram(kState, {0x02, 0x00});
        m->ram(kCell, {0x05, 0x02, 0x00});
        m->ram(0xCBBC, {0x01});
    }
    a.run("func_02_6c82");
    b.run("func_02_6fca");
    EXPECT_EQ(a.bytes(0xCB00, 0x100), b.bytes(0xCB00, 0x100));
    EXPECT_EQ(a.wram(4, 0xD000, 0x800), b.wram(4, 0xD000, 0x800));
    EXPECT_EQ(a.call_names(), b.call_names());
}

// Browsing asks its question only with no box up, whatever the bytes
// beside the flag; the d-pad only moves the cursor, also over an entry.
TEST(ExchangeScreen, BrowsingBox) {
    for (uint8_t box : {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}) {
        SCOPED_TRACE(int(box));
        Exchange m;
        m.ram(kState, {0x01, 0x00});
        m.ram(kCount, {0x02, 0x00});
        m.ram(kCell, {0x03});
        m.ram(kList + 3, {0x07});
        m.ram(0xCB9F, {uint8_t(box ? 0x00 : 0xFF)});
        m.ram(kTextBox, {box, uint8_t(box ? 0x00 : 0xFF)});
        m.ram(0xC481, {ms::kRight, ms::kRight, 0x00, 0x00});
        m.run("func_02_6d0e");
        EXPECT_EQ(m.texts(), box ? std::vector<uint16_t>{} : std::vector<uint16_t>{0x3004});
        EXPECT_EQ(m.byte(kSubstate), 0x00);
        EXPECT_EQ(m.byte(kCell), 0x04);
    }
}

// After the refund step the dialogue browses again while the list holds any
// entry, whatever bits the count's two digits have.
TEST(ExchangeScreen, BackToBrowsingByCount) {
    for (int n : {1, 2, 4, 8, 10, 20, 40}) {
        SCOPED_TRACE(n);
        Exchange m;
        Bytes list(64, 0xFF);
        for (int i = 0; i < n; i++) list[1 + i] = uint8_t(i);
        m.ram(kList, list);
        m.ram(kState, {0x01, 0x04});
        m.ram(kTextBox, {0x00});
        m.ram(kTimer, {0x00});
        m.ram(kRefund, {0x00});
        m.ram(kExchanges, {0x05});
        m.run("func_02_6d0e");
        EXPECT_EQ(m.byte(kSubstate), 0x00);
        EXPECT_TRUE(m.texts().empty());
    }
}

// Variant 1's grid: the cursor, the entry under it, its number and name,
// the sprites of the frame; B goes back to the slot row.
TEST(ExchangeScreen, GridStep) {
    Exchange m(1);
    m.flag(0x13);
    m.ram(kSlots, {0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0x13});
    m.ram(kEntry, {0x55, 0x02, 0x04, 0x01});
    m.ram(kState, {0x01, 0x01});
    m.ram(kNumberShown, {0x80});
    m.ram(0xC481, {ms::kRight, ms::kRight, 0x00, 0x00});
    m.put_wram(4, 0xD104, {0x33, 0x33});
    m.write(0xFF9D, {0x10});
    m.run("func_02_6d0e");
    EXPECT_EQ(m.byte(kCell), 0x03);
    EXPECT_EQ(m.byte(kEntry), 0x13);
    EXPECT_EQ(m.wram(4, 0xD104, 2), Bytes({0x12, 0x10}));
    EXPECT_EQ(m.byte(kNumberShown), 0x03);
    EXPECT_EQ(m.count("func_02_70a6"), 1u);
    ASSERT_EQ(m.calls_of("func_02_5500").size(), 1u);
    EXPECT_EQ(m.calls_of("func_02_5500")[0].a, 0x93);
    EXPECT_EQ(m.byte(kDelay), 0x01);
    const Bytes sprites = m.sprites(), equipped = {0x10, 0x38, 0xEC, 0x04};
    EXPECT_NE(std::search(sprites.begin(), sprites.end(), equipped.begin(), equipped.end()), sprites.end())
        << "the equipped mark";
    EXPECT_EQ(m.byte(kSubstate), 0x01);

    Exchange b(1);
    b.ram(kState, {0x01, 0x01});
    b.ram(kSlotBlink, {0x00});
    b.ram(kPressed, {ms::kB});
    b.run("func_02_6d0e");
    EXPECT_EQ(b.byte(kSubstate), 0x00);
    EXPECT_EQ(b.byte(kSlotBlink), 0x80);
    EXPECT_EQ(b.byte(kTextBox), 0xFF);
}

// The sprite lists, the slots' x and steps, and the cell positions.
TEST(ExchangeScreen, Tables) {
    Exchange m;
    EXPECT_EQ(m.bytes(0x70A2, 4), Bytes({0x01, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(m.bytes(0x70F0, 5), Bytes({0x01, 0x10, 0x00, 0xEC, 0x04}));
    EXPECT_EQ(m.bytes(0x70FD, 5), Bytes({0x38, 0x50, 0x68, 0x80, 0x98}));
    EXPECT_EQ(m.bytes(0x711B, 5), Bytes({0x01, 0x1E, 0xFC, 0x0E, 0x03}));
    EXPECT_EQ(m.bytes(0x714F, 5), Bytes({0x01, 0x00, 0x20, 0xEF, 0x05}));
    Bytes positions;
    for (int index = 1; index <= 21; index++) {
        const uint16_t at = index <= 16 ? cell_at(16 - index) : slot_at(index - 17);
        positions.insert(positions.end(), {uint8_t(at), uint8_t(at >> 8)});
    }
    EXPECT_EQ(m.bytes(0x7205, 42), positions);
}

// A text of group 0x30 opens only when it is not the one shown.
TEST(ExchangeScreen, TextOnlyWhenNew) {
    for (uint8_t text : {0x12, 0x13}) {
        Exchange m;
        m.ram(kTextShown, {0x12});
        m.regs(text, 0, 0, 0, 0, 0, 0);
        m.run("func_02_728e");
        EXPECT_EQ(m.texts(), text == 0x12 ? std::vector<uint16_t>{} : std::vector<uint16_t>{0x3013});
        EXPECT_EQ(m.byte(kTextShown), text);
    }
}

} // namespace
