// The exchange subscreen's grid: the cursor steps and page changes, SELECT,
// the slide in both directions, and the arrow and cursor sprites.
#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Machine;

constexpr uint16_t kCell = 0xCBB4, kCount = 0xCBB5, kPage = 0xCBB6, kBlink = 0xCBB8, kBgSelect = 0xCBBA;
constexpr uint16_t kStep = 0xCBBC, kNumberShown = 0xCBBF, kTextShown = 0xCBC0;
constexpr uint16_t kState = 0xCBCD, kSubstate = 0xCBCE, kVariant = 0xCBD3, kTextBox = 0xCBA0;
constexpr uint16_t kLcdc = 0xC48B, kScx = 0xC48D, kWx = 0xC48F;

struct Grid : Machine {
    Grid() {
        map_wram_bank(4);
        for (const char* name : {"func_02_6cd9", "func_02_7102", "func_02_70dd"}) watch(name);
        ram(kState, {0x01, 0x03});
        ram(kTextBox, {0x01});
        ram(kTextShown, {0x30});
        ram(0xC483, {0x00, 0x00});
    }
};

// Left and Right in reading order, Up and Down to the other row; off the
// grid's ends to the next or previous page (none with one page).
TEST(ExchangeGrid, CursorAndPageChange) {
    struct Case {
        const char* what;
        uint8_t pressed, cell, page, count;
        uint8_t cell_after, page_after, state_after, step_after;
        bool carry;
        Bytes sounds;
    } cases[] = {
        {"right into the lower row", ms::kRight, 7, 0, 2, 8, 0, 1, 0x00, true, {0x84}},
        {"left into the upper row", ms::kLeft, 8, 0, 2, 7, 0, 1, 0x00, true, {0x84}},
        {"up", ms::kUp, 3, 0, 2, 11, 0, 1, 0x00, true, {0x84}},
        {"down", ms::kDown, 11, 1, 2, 3, 1, 1, 0x00, true, {0x84}},
        {"up from the upper row", ms::kUp | ms::kDown, 2, 0, 1, 10, 0, 1, 0x00, true, {0x84}},
        {"right off the last page", ms::kRight, 15, 2, 3, 0, 0, 2, 0x01, true, {0x84}},
        {"right to the next page", ms::kRight | ms::kLeft, 15, 0, 3, 0, 1, 2, 0x01, true, {0x84}},
        {"left off the first page", ms::kLeft, 0, 0, 3, 15, 2, 2, 0xFF, true, {0x84}},
        {"left back a page", ms::kLeft, 0, 2, 3, 15, 1, 2, 0xFF, true, {0x84}},
        {"right with one page", ms::kRight, 15, 0, 1, 0, 0, 1, 0x01, true, {0x84}},
        {"left with one page", ms::kLeft, 0, 0, 1, 15, 0, 1, 0xFF, true, {0x84}},
        {"right with no list", ms::kRight, 15, 0, 0, 0, 0, 2, 0x01, true, {0x84}},
        {"nothing", ms::kA | ms::kSelect, 5, 0, 2, 5, 0, 1, 0x00, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Grid m;
        m.ram(kCell, {k.cell, k.count, k.page});
        m.ram(kStep, {0x00});
        m.ram(0xC481, {k.pressed, k.pressed});
        m.run("func_02_704f");
        EXPECT_EQ(m.bytes(kCell, 3), Bytes({k.cell_after, k.count, k.page_after}));
        EXPECT_EQ(m.byte(kState), k.state_after);
        EXPECT_EQ(m.byte(kStep), k.step_after);
        EXPECT_EQ(m.carry(), k.carry);
        EXPECT_EQ(m.sounds(), k.sounds);
        if (k.state_after == 2) {
            EXPECT_EQ(m.bytes(kState, 2), Bytes({0x02, 0x00}));
            EXPECT_EQ(m.byte(kTextBox), 0x00);
            EXPECT_EQ(m.byte(kTextShown), 0xFF);
        } else {
            EXPECT_EQ(m.byte(kSubstate), 0x03);
            EXPECT_EQ(m.byte(kTextShown), 0x30);
        }
    }
}

// SELECT: cell 0 and the next page, page 0 after the last; with one page
// only the cell moves.
TEST(ExchangeGrid, SelectStartsTheNextPage) {
    struct Case {
        uint8_t page, count, page_after, state_after;
    } cases[] = {{0, 2, 1, 2}, {3, 4, 0, 2}, {0, 1, 0, 1}, {0, 0, 0, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.page) << 8 | k.count);
        Grid m;
        m.ram(kCell, {0x09, k.count, k.page});
        m.ram(kNumberShown, {0xFE});
        m.run("func_02_6f9b");
        EXPECT_EQ(m.bytes(kCell, 3), Bytes({0x00, k.count, k.page_after}));
        EXPECT_EQ(m.byte(kState), k.state_after);
        EXPECT_EQ(m.byte(kStep), 0x01);
        EXPECT_EQ(m.byte(kNumberShown), 0x01);
        EXPECT_EQ(m.sounds(), Bytes{});
    }
}

// The slide: one frame of set-up with sound 0x54 (the new page into the
// other map), then 19 frames of 8 pixels; the window and BG maps swapped
// at the end going forward, at the start going back. Variant 1 draws its
// slot cursor and mark every frame.
TEST(ExchangeGrid, SlideBothWays) {
    for (uint8_t variant : {0, 1}) {
        for (uint8_t step : {0x01, 0xFF}) {
            SCOPED_TRACE(int(variant) << 8 | step);
            Grid m;
            m.ram(kState, {0x02, 0x00});
            m.ram(kVariant, {variant});
            m.ram(kStep, {step});
            m.ram(kBgSelect, {0x00});
            m.ram(kLcdc, {0xF7, 0xF0, 0x00, 0x10, 0xC7});
            m.run("func_02_6fca");
            EXPECT_EQ(m.byte(kBgSelect), 0x01);
            EXPECT_EQ(m.count("func_02_6cd9"), 1u);
            EXPECT_EQ(m.sounds(), Bytes{0x54});
            const bool forward = step == 0x01;
            EXPECT_EQ(m.byte(kWx), forward ? 0x9F : 0x07);
            EXPECT_EQ(m.byte(kScx), forward ? 0x00 : 0x98);
            EXPECT_EQ(m.byte(kLcdc), forward ? 0xF7 : 0xBF);
            int frames = 0;
            size_t marks = m.count("func_02_70dd");
            while (frames < 40 && m.byte(kState) == 0x02) {
                m.run("func_02_6fca");
                marks += m.count("func_02_7102") == m.count("func_02_70dd") ? m.count("func_02_70dd") : 100;
                frames++;
                if (m.byte(kState) == 0x02) {
                    EXPECT_EQ(m.byte(kScx), forward ? 8 * frames : 0x98 - 8 * frames) << frames;
                    EXPECT_EQ(m.byte(kWx), forward ? std::max(0x9F - 8 * frames, 7) : std::min(0x07 + 8 * frames, 0x9F)) << frames;
                }
            }
            EXPECT_EQ(frames, 19);
            EXPECT_EQ(marks, variant ? 20u : 0u);
            EXPECT_EQ(m.byte(kLcdc), 0xBF) << "the maps swapped once";
            EXPECT_EQ(m.byte(kScx), 0x00);
            EXPECT_EQ(m.byte(kWx), 0xC7);
            EXPECT_EQ(m.bytes(kState, 2), Bytes({0x01, 0x00}));
            EXPECT_EQ(m.byte(kTextBox), 0x00);
            EXPECT_EQ(m.byte(kTextShown), 0xFF);
        }
    }
}

// The arrows unless there is one page; the cursor 8 frames of 16 at its
// cell's row and column.
TEST(ExchangeGrid, ArrowsAndCursor) {
    struct Case {
        uint8_t count, cell;
        bool arrows;
        uint8_t y, x;
    } cases[] = {{2, 0, true, 0x3E, 0x1C}, {2, 5, true, 0x3E, 0x6C}, {1, 9, false, 0x56, 0x2C}, {0, 15, true, 0x56, 0x8C}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.count) << 8 | k.cell);
        Grid m;
        m.ram(kCell, {k.cell, k.count});
        m.ram(kBlink, {0x00});
        std::string shown;
        for (int frame = 0; frame < 16; frame++) {
            m.write(0xFF9D, {0x10});
            m.run("func_02_70a6");
            const uint8_t fill = m.hram(0xFF9D);
            const uint8_t arrows = k.arrows ? 8 : 0;
            shown += fill == 0x10 + arrows + 4 ? '#' : fill == 0x10 + arrows ? '.' : '?';
            if (k.arrows) { EXPECT_EQ(m.bytes(0xCB10, 8), Bytes({0x3C, 0x0C, 0x08, 0x04, 0x3C, 0x9C, 0x08, 0x24})); }
            if (fill == 0x10 + arrows + 4) {
                EXPECT_EQ(m.bytes(uint16_t(0xCB10 + arrows), 4), Bytes({k.y, k.x, 0x0E, 0x02}));
            }
        }
        EXPECT_EQ(shown, "#######........#");
        EXPECT_EQ(m.byte(kBlink), 0x10);
    }
}

// Single frames of the slide from set states: the window clamped at 7 going
// forward only from 8 to 14, at 0x9F going back; the slide ends at SCX 0x98
// forward and below 8 back, not at the next multiple of 8. L is cleared so
// that no state byte is read as its AND with L.
TEST(ExchangeGrid, SlideFrames) {
    struct Case {
        uint8_t variant, step, wx, scx;
        uint8_t wx_after, scx_after;
        bool ended;
    } cases[] = {
        {0, 0x01, 0x0E, 0x40, 0x07, 0x48, false},
        {1, 0x01, 0x2F, 0x8F, 0x27, 0x97, false},
        {0, 0x01, 0x17, 0x90, 0xC7, 0x00, true},
        {0, 0xFF, 0x98, 0x50, 0x9F, 0x48, false},
        {1, 0xFF, 0x17, 0x0F, 0xC7, 0x00, true},
        {0, 0xFF, 0x27, 0x10, 0x2F, 0x08, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.variant) << " " << std::hex << int(k.step) << " " << int(k.wx) << " "
                                        << int(k.scx));
        Grid m;
        m.ram(kState, {0x02, 0x01});
        m.ram(kVariant, {k.variant});
        m.ram(kStep, {k.step});
        m.ram(kBgSelect, {0x01});
        m.ram(kLcdc, {0xB7, 0xF0, k.scx, 0x10, k.wx});
        m.set([](GBContext* x) { x->l = 0x00; });
        m.run("func_02_6fca");
        EXPECT_EQ(m.count("func_02_7102"), k.variant ? 1u : 0u);
        EXPECT_EQ(m.count("func_02_6cd9"), 0u);
        EXPECT_EQ(m.byte(kScx), k.scx_after);
        EXPECT_EQ(m.byte(kWx), k.wx_after);
        EXPECT_EQ(m.byte(kLcdc), k.ended && k.step == 0x01 ? 0xFF : 0xB7);
        EXPECT_EQ(m.bytes(kState, 2), k.ended ? Bytes({0x01, 0x00}) : Bytes({0x02, 0x01}));
        EXPECT_EQ(m.byte(kBgSelect), 0x01);
        EXPECT_EQ(m.sounds(), Bytes{});
    }
}

// The set-up frame flips the BG select either way, counts one step and
// touches only the set's LCDC, SCX and WX.
TEST(ExchangeGrid, SlideSetUp) {
    for (uint8_t step : {0x01, 0xFF}) {
        for (uint8_t select : {0x00, 0x01}) {
            SCOPED_TRACE(int(step) << 8 | select);
            Grid m;
            m.ram(kState, {0x02, 0x00});
            m.ram(kVariant, {0x00});
            m.ram(kStep, {step});
            m.ram(kBgSelect, {select});
            m.ram(0xC480, {0x5A, 0x00, 0x00, 0x00, 0x00, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A});
            m.ram(kLcdc, {0xF7, 0xF0, 0x00, 0x10, 0xC7});
            Bytes grid = m.bytes(0xCBB0, 0x30);
            m.run("func_02_6fca");
            EXPECT_EQ(m.byte(kBgSelect), select ^ 1);
            EXPECT_EQ(m.bytes(kState, 2), Bytes({0x02, 0x01}));
            const bool forward = step == 0x01;
            EXPECT_EQ(m.bytes(kLcdc, 5), forward ? Bytes({0xF7, 0xF0, 0x00, 0x10, 0x9F}) : Bytes({0xBF, 0xF0, 0x98, 0x10, 0x07}));
            EXPECT_EQ(m.bytes(0xC480, 11), Bytes({0x5A, 0x00, 0x00, 0x00, 0x00, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A}));
            grid[kBgSelect - 0xCBB0] = uint8_t(select ^ 1);
            grid[kSubstate - 0xCBB0] = 0x01;
            EXPECT_EQ(m.bytes(0xCBB0, 0x30), grid);
        }
    }
}

} // namespace
