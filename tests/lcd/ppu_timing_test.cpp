// Dot timing of the LCD unit: mode lengths, STAT and LY over a line, the
// STAT interrupt edges, LCD off and on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include <string>
#include <utility>
#include <vector>

#include "lcd_machine.h"

namespace {

// Both are counts of dots. A line has 456 dots and drawing starts 80 dots in, so the two add up to
// 376.
struct LineLengths {
    int mode3;
    int hblank;
};

// Drawing and HBlank length of line 10 with the given scene.
LineLengths measure_line10(LcdMachine& m, uint8_t lcdc) {
    // The restart begins a fresh frame with this LCDC value. The scene's other registers and
    // sprites must be set before the call.
    m.restart(lcdc);
    m.run_to_line(10);
    while (m.ppu->mode != 0) m.tick(1);
    // Read at the first dot of HBlank, when the drawing length of this line is settled.
    return {m.ppu->mode3_dots, m.ppu->hblank_dots};
}

// Each case starts from the base length of 172 dots and adds its penalties. A sprite costs 6 dots,
// plus 5 less its offset in the tile when that is positive and it is the first on that tile. X 12
// has offset 4, so 172 + 6 + 1 = 179. Ten sprites on separate tiles at offset 0 cost 11 each: 172
// + 110 = 282.
TEST(LcdTiming, DrawingLengthFollowsScrollWindowAndSprites) {
    struct Case {
        const char* why;
        Flavour flavour;
        uint8_t lcdc, scx, wx;
        std::vector<uint8_t> sprite_xs;
        int mode3;
    };
    const std::vector<Case> cases = {
        {"no window, no sprites", Flavour::Dmg, 0x91, 0, 0, {}, 172},
        {"SCX 5 costs 5", Flavour::Dmg, 0x91, 5, 0, {}, 177},
        {"SCX 8 is a whole tile", Flavour::Dmg, 0x91, 8, 0, {}, 172},
        {"window at WX 7 costs 6", Flavour::Dmg, 0xB1, 0, 7, {}, 178},
        {"window at WX 0 with SCX 3 costs 5", Flavour::Dmg, 0xB1, 3, 0, {}, 180},
        {"WX 167 never starts the window", Flavour::Dmg, 0xB1, 0, 167, {}, 172},
        {"window needs LCDC bit 0 on DMG", Flavour::Dmg, 0xB0, 0, 7, {}, 172},
        {"window ignores LCDC bit 0 in CGB native", Flavour::Cgb, 0xB0, 0, 7, {}, 178},
        {"two sprites on one tile: 6+5 and 6", Flavour::Dmg, 0x93, 0, 0, {8, 8}, 189},
        {"sprite at X 0 is charged at pixel 0", Flavour::Dmg, 0x93, 0, 0, {0}, 183},
        {"tile offset 4 adds 1", Flavour::Dmg, 0x93, 0, 0, {12}, 179},
        {"tile offset 5 adds nothing", Flavour::Dmg, 0x93, 0, 0, {13}, 178},
        {"X 167 is still charged", Flavour::Dmg, 0x93, 0, 0, {167}, 178},
        {"X 168 is never reached", Flavour::Dmg, 0x93, 0, 0, {168}, 172},
        {"eleventh sprite costs nothing", Flavour::Dmg, 0x93, 0, 0,
         {8, 24, 40, 56, 72, 88, 104, 120, 136, 152, 160}, 282},
        {"sprites off: no penalty on DMG", Flavour::Dmg, 0x91, 0, 0, {8, 8}, 172},
        {"sprites off: no penalty in compatibility mode", Flavour::Compat, 0x91, 0, 0, {8, 8}, 172},
        {"sprites off: still charged in CGB native", Flavour::Cgb, 0x91, 0, 0, {8, 8}, 189},
    };
    for (const Case& c : cases) {
        // A new machine for each case keeps sprites and registers of one scene out of the next.
        LcdMachine m(c.flavour);
        m.write(0xFF43, c.scx);
        m.write(0xFF4B, c.wx);
        for (size_t i = 0; i < c.sprite_xs.size(); ++i) m.set_sprite(static_cast<int>(i), 26, c.sprite_xs[i], 0, 0);
        const LineLengths got = measure_line10(m, c.lcdc);
        EXPECT_EQ(got.mode3, c.mode3) << c.why;
        // HBlank takes up whatever drawing leaves: with 189 dots of drawing it is 187, and the
        // line keeps its 456 dots.
        EXPECT_EQ(got.hblank, 376 - c.mode3) << c.why;
    }
}

// STAT mode and LY after each elapsed dot of a line, as a string per dot.
std::string stat_modes_over(LcdMachine& m, int dots, std::vector<int>* ly = nullptr) {
    std::string modes;
    // The state is sampled before the tick, so entry e shows what a read finds after e elapsed
    // dots. Entry 0 is the state on entry, and the machine ends `dots` further on.
    for (int e = 0; e < dots; ++e) {
        modes += static_cast<char>('0' + m.stat_mode());
        if (ly) ly->push_back(m.read(0xFF44));
        m.tick(1);
    }
    return modes;
}

// Spells out a run-length list, so {'0', 4}, {'2', 79} becomes four 0s and then 79 2s. The counts
// must add up to the dots sampled, because the strings are compared whole.
std::string runs(std::initializer_list<std::pair<char, int>> parts) {
    std::string s;
    for (const auto& [mode, count] : parts) s.append(static_cast<size_t>(count), mode);
    return s;
}

TEST(LcdTiming, StatModeAndLyOverAVisibleLine) {
    LcdMachine m;
    m.restart(0x91);
    m.run_to_line(10);
    std::vector<int> ly;
    // STAT shows mode 0 for four dots, then OAM scan up to dot 82. Mode 3 shows from dot 83 to dot
    // 252, one dot longer than the drawing itself, which ends at 80 + 172 = 252.
    EXPECT_EQ(stat_modes_over(m, 456, &ly), runs({{'0', 4}, {'2', 79}, {'3', 170}, {'0', 203}}));
    for (int e = 0; e < 455; ++e) ASSERT_EQ(ly[e], 10) << e;
    EXPECT_EQ(ly[455], 11) << "LY shows the next line on the last dot";
    EXPECT_EQ(m.ppu->scanline, 11);

    // With a sprite the mode-3 lag disappears: STAT drops to 0 as drawing ends.
    m.set_sprite(0, 16 + 11, 104, 0, 0);
    m.write(0xFF40, 0x93);
    const std::string with_sprite = stat_modes_over(m, 456);
    // Mode 3 now ends at 83 + 180 = 263, exactly 80 + 172 + 11. The one dot of lag would have made
    // it 264.
    EXPECT_EQ(with_sprite, runs({{'0', 4}, {'2', 79}, {'3', 169 + 11}, {'0', 204 - 11}}));
}

TEST(LcdTiming, FirstLineAfterTurnOn) {
    LcdMachine m;
    m.restart(0x91);
    std::vector<int> ly;
    // The line after a turn-on has 452 dots, four fewer than the others: 79 + 173 + 200. It shows
    // mode 0 where the OAM scan would be, so no 2 appears in the string.
    EXPECT_EQ(stat_modes_over(m, 452, &ly), runs({{'0', 79}, {'3', 173}, {'0', 200}}));
    EXPECT_EQ(ly[451], 0) << "no early LY on the first line";
    EXPECT_EQ(m.ppu->scanline, 1);
    EXPECT_EQ(m.read(0xFF44), 1);
    // Line 1 starts with STAT mode 0; the OAM condition comes at dot 3.
    EXPECT_EQ(m.ppu->irq_mode, 0);
    // The interrupt side and the visible mode change on different dots here: irq_mode turns to 2
    // at dot 3, while STAT follows at dot 4.
    m.tick(3);
    EXPECT_EQ(m.ppu->irq_mode, 2);
    EXPECT_EQ(m.stat_mode(), 0);
    m.tick(1);
    EXPECT_EQ(m.stat_mode(), 2);
}

TEST(LcdTiming, LyAroundVBlank) {
    LcdMachine m;
    m.restart(0x91);
    m.run_to_line(143);
    std::vector<int> ly;
    stat_modes_over(m, 456, &ly);
    EXPECT_EQ(ly[455], 143) << "no early LY before VBlank";
    EXPECT_EQ(m.read(0xFF44), 144);
    EXPECT_EQ(m.stat_mode(), 1);
    EXPECT_TRUE(m.io[0x0F] & 1);
    EXPECT_TRUE(m.ctx->frame_done);

    m.run_to_line(153);
    ly.clear();
    stat_modes_over(m, 456, &ly);
    EXPECT_EQ(std::vector<int>(ly.begin(), ly.begin() + 5), (std::vector<int>{153, 153, 153, 153, 0}));
    EXPECT_EQ(ly[455], 0);
    EXPECT_EQ(m.ppu->scanline, 0);
    // Other visible lines show mode 0 for their first four dots.
    EXPECT_EQ(m.stat_mode(), 2) << "line 0 after VBlank shows OAM scan at once";
}

using Request = std::pair<int, int>; // line, dot of the line

// Every STAT request over one frame, from the start of line 144 of the first frame.
std::vector<Request> stat_requests(LcdMachine& m) {
    std::vector<Request> got;
    int line = m.ppu->scanline, start = 0;
    for (int dot = 1; dot <= 154 * 456; ++dot) {
        m.tick(1);
        // The line change is handled before the request is looked at, so a request on the tick
        // that enters a line is dated dot 0 of the new line and not dot 456 of the old one.
        if (m.ppu->scanline != line) {
            line = m.ppu->scanline;
            start = dot;
        }
        if (m.io[0x0F] & 2) {
            got.emplace_back(line, dot - start);
            // Bit 1 is taken down after each find. Left set, it would be counted again on every
            // following dot.
            m.io[0x0F] &= ~2;
        }
    }
    return got;
}

// Gives the requests of one steady frame for a STAT and LYC setting. LYC 0xFF stands for no
// coincidence, since LY goes no higher than 153.
std::vector<Request> requests_with(Flavour flavour, uint8_t stat, uint8_t lyc) {
    LcdMachine m(flavour);
    m.restart(0x91);
    m.write(0xFF45, lyc);
    m.run_to_line(144);
    m.write(0xFF41, stat);
    // The STAT write can raise a request at once, as the VBlank source does on this line. Clearing
    // IF drops it, and what is collected afterwards are new rising edges only.
    m.io[0x0F] = 0;
    return stat_requests(m);
}

// All sources share one interrupt line, and a request is made only when that line goes from low to
// high. A condition that begins while another still holds the line adds nothing, which is why
// combined sources give fewer requests than the sum of each alone.
TEST(LcdTiming, StatInterruptEdges) {
    struct Case {
        const char* why;
        Flavour flavour;
        uint8_t stat, lyc;
        std::vector<Request> expected;
    };
    const std::vector<Case> cases = {
        {"LY=LYC in a visible line is seen as the coincidence appears", Flavour::Dmg, 0x40, 60, {{60, 4}}},
        {"the first visible line after line 0 too", Flavour::Cgb, 0x40, 1, {{1, 4}}},
        {"and the last one", Flavour::Compat, 0x40, 143, {{143, 4}}},
        {"with the HBlank source, whose condition has dropped by then", Flavour::Dmg, 0x48, 60,
         [] {
             std::vector<Request> r;
             for (int line = 0; line < 144; ++line) r.emplace_back(line, line == 60 ? 4 : 252);
             return r;
         }()},
        {"with the OAM source, which keeps the line high through it", Flavour::Dmg, 0x60, 60,
         [] {
             std::vector<Request> r = {{0, 0}};
             for (int line = 0; line < 143; ++line)
                 if (line != 60) r.emplace_back(line, 455);
             r.emplace_back(144, 0);
             return r;
         }()},
        {"LYC 0 matches at dot 4 of line 153", Flavour::Dmg, 0x40, 0, {{153, 4}}},
        {"LYC in VBlank matches at dot 0", Flavour::Dmg, 0x40, 150, {{150, 0}}},
        {"LYC 153 matches only for four dots", Flavour::Dmg, 0x40, 153, {{153, 0}}},
        {"VBlank source once per frame", Flavour::Dmg, 0x10, 0xFF, {{144, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(requests_with(c.flavour, c.stat, c.lyc), c.expected) << c.why;
}

TEST(LcdTiming, OamSourceAroundVBlank) {
    for (Flavour flavour : {Flavour::Dmg, Flavour::Cgb, Flavour::Compat}) {
        const std::vector<Request> got = requests_with(flavour, 0x20, 0xFF);
        std::vector<Request> expected = {{0, 0}};
        for (int line = 0; line < 143; ++line) expected.emplace_back(line, 455);
        if (flavour == Flavour::Dmg)
            expected.emplace_back(144, 0);
        else
            expected.emplace_back(143, 452);
        EXPECT_EQ(got, expected) << "flavour " << static_cast<int>(flavour);
    }
}

TEST(LcdTiming, HBlankAndOamSourcesKeepTheLineHigh) {
    const std::vector<Request> got = requests_with(Flavour::Dmg, 0x28, 0xFF);
    std::vector<Request> expected = {{0, 0}};
    expected.emplace_back(0, 252);
    for (int line = 1; line < 144; ++line) expected.emplace_back(line, 252);
    EXPECT_EQ(got, expected);
}

// The quiet span the unit announces never hides an interrupt request or a
// finished frame: each comes at least that many dots later.
TEST(LcdTiming, LoudDotsNeverPassAnEvent) {
    for (Flavour flavour : {Flavour::Dmg, Flavour::Cgb})
        for (uint8_t stat : {0x00, 0x08, 0x10, 0x20, 0x40, 0x68})
            for (uint8_t lyc : {0, 1, 60, 143, 153}) {
                LcdMachine m(flavour);
                m.write(0xFF45, lyc);
                m.write(0xFF41, stat);
                m.restart(0x91);
                // Two whole frames, so the shortened first line after the restart and the ordinary
                // lines of the second frame are both covered.
                constexpr int kDots = 2 * 70224;
                std::vector<uint32_t> loud(kDots);
                std::vector<int> events;
                for (int dot = 0; dot < kDots; ++dot) {
                    // Asked before the tick, so entry `dot` is the answer given after that many
                    // elapsed dots.
                    loud[dot] = ppu_loud_dots(m.ppu, m.ctx.get());
                    m.tick(1);
                    // An event seen after this tick belongs to dot + 1 elapsed dots, on the same
                    // scale as the entries in `loud`. A VBlank request and a finished frame on the
                    // same dot make one event.
                    if ((m.io[0x0F] & 3) || m.ctx->frame_done) events.push_back(dot + 1);
                    m.io[0x0F] = 0;
                    m.ctx->frame_done = 0;
                    // A frame still held would keep the next one from being reported as done, and
                    // the second frame's event would be lost.
                    ppu_clear_frame_ready(m.ppu);
                }
                size_t next = 0;
                // Walks both lists once. `next` is the first event later than `dot`, so the
                // difference below is at least 1. With an event at 500, the answer given at dot
                // 460 may be at most 40.
                for (int dot = 0; dot < kDots && next < events.size(); ++dot) {
                    while (next < events.size() && events[next] <= dot) ++next;
                    // After the last event there is nothing left to measure the remaining answers
                    // against.
                    if (next == events.size()) break;
                    ASSERT_LE(loud[dot], static_cast<uint32_t>(events[next] - dot))
                        << "flavour " << static_cast<int>(flavour) << " STAT " << int(stat) << " LYC " << int(lyc)
                        << " dot " << dot;
                }
            }
}

TEST(LcdTiming, StatAndLycWritesEvaluateTheLine) {
    LcdMachine m;
    m.restart(0x91);
    m.run_to_line(20);
    while (m.ppu->mode != 0) m.tick(1);
    // Moves past the dot or so in which STAT still shows mode 3 after drawing has ended.
    m.tick(10);
    m.write(0xFF41, 0x08);
    EXPECT_TRUE(m.io[0x0F] & 2) << "enabling HBlank during HBlank requests at once";
    m.io[0x0F] = 0;
    // The same value again: the condition holds before and after the write, so there is no rising
    // edge.
    m.write(0xFF41, 0x08);
    EXPECT_FALSE(m.io[0x0F] & 2) << "the line is already high";

    // Turns the HBlank source off and leaves only the coincidence. With HBlank still holding the
    // line, the LYC write below could not make an edge.
    m.write(0xFF41, 0x40);
    m.io[0x0F] = 0;
    m.write(0xFF45, 20);
    EXPECT_TRUE(m.io[0x0F] & 2) << "LYC written to the current line";
    EXPECT_EQ(m.read(0xFF41) & 4, 4);
}

TEST(LcdTiming, CoincidenceAppearsAtDot4) {
    LcdMachine m;
    m.restart(0x91);
    m.write(0xFF45, 30);
    m.write(0xFF41, 0x40);
    m.run_to_line(29);
    while (m.read(0xFF44) != 30) m.tick(1);
    EXPECT_EQ(m.read(0xFF41) & 4, 0) << "held back while LY changes early";
    m.tick(1);
    EXPECT_EQ(m.ppu->scanline, 30);
    m.io[0x0F] = 0;
    // Checks dots 0 to 3 before each tick, so the loop leaves the machine at dot 4.
    for (int dot = 0; dot < 4; ++dot) {
        EXPECT_EQ(m.read(0xFF41) & 4, 0) << dot;
        EXPECT_FALSE(m.io[0x0F] & 2) << dot;
        m.tick(1);
    }
    EXPECT_EQ(m.read(0xFF41) & 4, 4);
    EXPECT_TRUE(m.io[0x0F] & 2) << "requested on the dot the bit appears";
    m.run_to_line(31);
    EXPECT_EQ(m.read(0xFF41) & 4, 0) << "an ending coincidence shows at once";

    // Line 1 after a turn-on, whose first dots show no OAM scan either.
    m.write(0xFF45, 1);
    m.restart(0x91);
    while (m.ppu->scanline != 1) m.tick(1);
    m.tick(3);
    EXPECT_FALSE(m.io[0x0F] & 2);
    m.tick(1);
    EXPECT_TRUE(m.io[0x0F] & 2);
}

TEST(LcdTiming, TurningTheLcdOffAndOn) {
    LcdMachine m;
    m.restart(0x91);
    m.write(0xFF45, 20);
    m.run_to_line(20);
    m.tick(100);
    // Dot 100 is inside drawing, so the low bits are mode 3 plus the coincidence bit: 3 + 4 = 7.
    ASSERT_EQ(m.read(0xFF41) & 7, 7);
    // Set by hand to show that switching off also drops a frame that is waiting.
    m.ppu->frame_ready = 1;
    // The same LCDC value with bit 7 cleared, which turns the LCD off in the middle of a line.
    m.write(0xFF40, 0x11);
    // LY now reads 0 while LYC is still 20, and yet the bit stays set: it keeps its last result
    // from before the switch.
    EXPECT_EQ(m.read(0xFF41) & 7, 4) << "mode bits cleared, coincidence kept";
    EXPECT_EQ(m.read(0xFF44), 0);
    EXPECT_EQ(m.io[0x44], 0);
    EXPECT_EQ(m.ppu->frame_ready, 0);
    m.tick(70224);
    EXPECT_EQ(m.read(0xFF44), 0) << "no time passes while off";
    EXPECT_EQ(m.ppu->mode_cycles, 0u);

    // On with LYC 0 and the LY=LYC source: requested at once.
    m.write(0xFF45, 0);
    m.write(0xFF41, 0x40);
    m.io[0x0F] = 0;
    m.ctx->frame_done = 0;
    // LY and LYC are both 0 now, so the coincidence counts from the moment of turn-on, without the
    // wait of four dots that other lines have.
    m.write(0xFF40, 0x91);
    EXPECT_TRUE(m.io[0x0F] & 2);
    EXPECT_EQ(m.read(0xFF41) & 7, 4);
    m.tick(452 + 142 * 456);
    EXPECT_FALSE(m.ctx->frame_done);
    m.tick(456);
    EXPECT_TRUE(m.ctx->frame_done);
    EXPECT_EQ(m.ppu->frame_ready, 1);
}

TEST(LcdTiming, FrameReadyHoldsTheFrameButNotTheInterrupt) {
    LcdMachine m;
    m.draw_frame(0x91);
    const uint32_t before = m.ppu->rgb_framebuffer[0];
    m.ctx->frame_done = 0;
    m.io[0x0F] = 0;
    // This palette maps every background colour to shade 3, so a conversion of the second frame
    // would show in a pixel that had another shade.
    m.write(0xFF47, 0xFF);
    m.tick(70224);
    // The VBlank request does not depend on whether anyone has taken the last frame.
    EXPECT_TRUE(m.io[0x0F] & 1);
    EXPECT_FALSE(m.ctx->frame_done);
    EXPECT_EQ(m.ppu->rgb_framebuffer[0], before) << "not converted while the frame is still held";
    // Releasing the frame lets the next one through, a full frame later.
    ppu_clear_frame_ready(m.ppu);
    m.tick(70224);
    EXPECT_TRUE(m.ctx->frame_done);
}

TEST(LcdTiming, PaletteDataBlockedDuringDrawing) {
    LcdMachine m(Flavour::Cgb);
    m.restart(0x91);
    m.run_to_line(10);
    // Dot 90 lies within drawing, which runs from dot 80 to at least dot 252.
    m.tick(90);
    ASSERT_EQ(m.ppu->mode, 3u);
    // Index 0 with bit 7, the auto-increment, set.
    m.write(0xFF68, 0x80);
    m.write(0xFF69, 0x12);
    EXPECT_EQ(m.ppu->bg_palette_ram[0], 0xFF) << "write dropped";
    // The dropped write has moved the index to 1. Bit 6 reads as 1, so the value is 0x80 + 0x40 +
    // 1.
    EXPECT_EQ(m.read(0xFF68), 0xC1) << "index still advances";
    EXPECT_EQ(m.io[0x68], 0xC1);
    EXPECT_EQ(m.read(0xFF69), 0xFF);
    while (m.ppu->visible_mode == 3) m.tick(1);
    m.write(0xFF69, 0x34);
    // The value lands at index 1 and not 0, because the blocked write had already advanced the
    // index.
    EXPECT_EQ(m.ppu->bg_palette_ram[1], 0x34);
    EXPECT_EQ(m.read(0xFF68), 0xC2);
    // The last index, 63, without auto-increment. It reads back with bit 6 set, as 0x7F.
    m.write(0xFF6A, 0x3F);
    m.write(0xFF6B, 0x56);
    EXPECT_EQ(m.ppu->obj_palette_ram[0x3F], 0x56);
    EXPECT_EQ(m.read(0xFF6A), 0x7F) << "no auto-increment without bit 7";
    EXPECT_EQ(m.read(0xFF6B), 0x56);
}

TEST(LcdTiming, ChunkedTicksMatchSingleDots) {
    // The same frame advanced dot by dot and in uneven chunks ends in the same state.
    LcdMachine a, b;
    for (LcdMachine* m : {&a, &b}) {
        m->set_sprite(0, 40, 30, 0, 0);
        m->write(0xFF41, 0x68);
        m->write(0xFF43, 3);
        m->write(0xFF4A, 20);
        m->write(0xFF4B, 50);
        m->restart(0xB3);
    }
    // One round is 1,554 dots, three lines and 186 dots, so the chunk ends move to other places in
    // the line with each round.
    const uint32_t chunks[] = {1, 7, 80, 3, 456, 2, 1000, 5};
    uint32_t total = 0;
    for (int i = 0; total < 3 * 70224; ++i) {
        const uint32_t n = chunks[i % 8];
        b.tick(n);
        for (uint32_t k = 0; k < n; ++k) a.tick(1);
        total += n;
        ASSERT_EQ(a.io[0x0F], b.io[0x0F]) << total;
        ASSERT_EQ(a.io[0x41], b.io[0x41]) << total;
    }
    // Pixels may still be pending on either machine, so both are brought up to date before the
    // structs are compared byte for byte.
    ppu_flush_pixels(a.ppu, a.ctx.get());
    ppu_flush_pixels(b.ppu, b.ctx.get());
    EXPECT_EQ(std::memcmp(a.ppu, b.ppu, sizeof(GBPpu)), 0);
}

// A scene for catch-ups held against single dots.
struct SceneSprite {
    // Raw OAM values: Y is 16 and X is 8 more than the position on screen.
    uint8_t y, x;
};
struct Scene {
    const char* why;
    Flavour flavour;
    // The scenes are filled in by position, so this order matters. Note that wx comes before wy.
    uint8_t lcdc, stat, lyc, scx, wx, wy;
    std::vector<SceneSprite> sprites;
};

// Twelve sprites on the same lines; forty down the screen.
std::vector<SceneSprite> sprite_band() {
    std::vector<SceneSprite> band;
    for (int i = 0; i < 12; ++i) band.push_back({56, static_cast<uint8_t>(8 + 13 * i)});
    return band;
}
std::vector<SceneSprite> sprite_spread() {
    std::vector<SceneSprite> spread;
    // Y goes from 12, partly above the screen, to 168, below it. X is spread over 0 to 175, so
    // some sprites are cut at the left edge and some lie beyond the right one.
    for (int i = 0; i < 40; ++i) spread.push_back({static_cast<uint8_t>(12 + 4 * i), static_cast<uint8_t>(i * 37 % 176)});
    return spread;
}

// The scene set up and the LCD restarted: VRAM byte i is i * mul ^ i >> shift,
// every sprite shows `tile` with `attributes`.
void stage(LcdMachine& m, const Scene& c, unsigned mul, unsigned shift, uint8_t tile, uint8_t attributes) {
    // The product and the shift are taken first, then the XOR, and the low byte is kept. With mul
    // 37 and shift 3, byte 9 is 333 ^ 1 = 332, stored as 76.
    for (size_t i = 0; i < m.vram.size(); ++i) m.vram[i] = static_cast<uint8_t>(i * mul ^ i >> shift);
    for (size_t i = 0; i < c.sprites.size(); ++i)
        m.set_sprite(static_cast<int>(i), c.sprites[i].y, c.sprites[i].x, tile, attributes);
    m.write(0xFF41, c.stat);
    m.write(0xFF45, c.lyc);
    m.write(0xFF43, c.scx);
    m.write(0xFF4A, c.wy);
    m.write(0xFF4B, c.wx);
    // Restarted last, so both machines draw from the first dot with every register already in
    // place.
    m.restart(c.lcdc);
}

TEST(LcdTiming, LongCatchUpsMatchSingleDots) {
    // A halted CPU lets whole lines and frames pass in one call: window
    // starts, sprite bands of identical lines, every STAT source and LY=LYC
    // must come out as the dot loop leaves them.
    const std::vector<SceneSprite> band = sprite_band(), spread = sprite_spread();
    const Scene cases[] = {
        {"window from the left edge below a band", Flavour::Cgb, 0xF7, 0x48, 50, 3, 7, 100, band},
        {"window mid-line over a band", Flavour::Dmg, 0xE3, 0x28, 41, 5, 87, 30, band},
        {"window at the last column", Flavour::Compat, 0xE3, 0x40, 0, 2, 166, 10, {}},
        {"window at WX 0 with fine scroll", Flavour::Cgb, 0xE3, 0x78, 143, 6, 0, 0, spread},
        {"window shut off by LCDC bit 0", Flavour::Dmg, 0xE2, 0x08, 7, 1, 20, 5, spread},
        {"sprites not counted on a DMG", Flavour::Dmg, 0x91, 0x70, 90, 4, 30, 0, band},
        {"tall sprites on every line", Flavour::Cgb, 0x97, 0x60, 1, 7, 200, 0, spread},
        {"no STAT source", Flavour::Compat, 0x93, 0x00, 60, 0, 7, 200, spread},
        {"LY=LYC alone, deep in a long call", Flavour::Dmg, 0x91, 0x40, 77, 0, 7, 200, {}},
    };
    // Calls of a whole frame, of whole lines, and of a few dots more or less than whole lines. The
    // odd ones shift the phase at which the next long call begins.
    const uint32_t chunks[] = {70224, 456 * 5, 1000, 456 * 150 + 3, 913, 455, 456 * 2};
    for (const Scene& c : cases) {
        LcdMachine a(c.flavour), b(c.flavour);
        for (LcdMachine* m : {&a, &b}) stage(*m, c, 37, 3, 0x21, 0x10);
        std::FILE* trace = std::fopen("/dev/null", "w");
        ASSERT_NE(trace, nullptr);
        // Only the machine ticked dot by dot gets a trace, and its text is thrown away.
        a.ctx->ppu_trace_file = trace;
        uint32_t total = 0;
        for (int i = 0; total < 4 * 70224; ++i) {
            const uint32_t n = chunks[i % 7];
            b.tick(n);
            for (uint32_t k = 0; k < n; ++k) a.tick(1);
            total += n;
            // Only b is flushed. The struct of a must hold the same bytes without it, or the
            // comparison fails.
            ppu_flush_pixels(b.ppu, b.ctx.get());
            ASSERT_EQ(std::memcmp(a.ppu, b.ppu, sizeof(GBPpu)), 0) << c.why << " at " << total;
            ASSERT_EQ(std::memcmp(a.io.data(), b.io.data(), a.io.size()), 0) << c.why << " at " << total;
            // Served, as a handler would: the next call's requests show.
            a.io[0x0F] = b.io[0x0F] = 0;
        }
        // The context must let go of the file before it is closed, since a later write to a closed
        // stream is undefined.
        a.ctx->ppu_trace_file = nullptr;
        std::fclose(trace);
    }
}

TEST(LcdTiming, CallsOnLineBoundariesRaiseLikeSingleDots) {
    // A catch-up that ends where a line starts has not yet shown that line's
    // coincidence; one that starts there shows it, on whichever line of the
    // call it falls, and one that ends with its drawing shows it.
    constexpr uint32_t kLine = 456;
    struct Case {
        const char* why;
        uint8_t stat, lyc;
        std::vector<uint32_t> calls; // dots a call, from the start of line lyc - 2
    };
    const Case cases[] = {
        {"up to the coincident line, then from it", 0x40, 60, {2 * kLine, 3 * kLine, kLine, 4 * kLine}},
        {"the coincident line inside a call", 0x40, 90, {kLine, 4 * kLine, 2 * kLine}},
        {"to the end of the coincident line's drawing", 0x40, 20, {2 * kLine, 252, kLine - 252, kLine}},
        {"coincidence and HBlank", 0x48, 30, {2 * kLine, kLine, 5 * kLine}},
        {"coincidence and OAM", 0x60, 100, {kLine + 290, kLine - 290, 2 * kLine}},
    };
    for (const Case& c : cases) {
        LcdMachine a, b;
        for (LcdMachine* m : {&a, &b}) {
            m->write(0xFF41, c.stat);
            m->write(0xFF45, c.lyc);
            m->restart(0x91);
            m->run_to_line(c.lyc - 2);
            m->io[0x0F] = 0;
        }
        for (uint32_t dots : c.calls) {
            b.tick(dots);
            for (uint32_t k = 0; k < dots; ++k) a.tick(1);
            ASSERT_EQ(a.io[0x0F], b.io[0x0F]) << c.why << ", " << dots << " dots";
            ASSERT_EQ(a.io[0x41], b.io[0x41]) << c.why << ", " << dots << " dots";
            // Compared without a flush. The calls end at a line start, at dot 252 or at dot 290,
            // none of them in the middle of drawing.
            ASSERT_EQ(std::memcmp(a.ppu, b.ppu, sizeof(GBPpu)), 0) << c.why << ", " << dots << " dots";
            a.io[0x0F] = b.io[0x0F] = 0;
        }
    }
}
TEST(LcdTiming, MidLineCatchUpsMatchSingleDots) {
    // Catch-ups of about 1,024 dots from any dot, as a tick every 1,024
    // cycles makes them: they start and end mid OAM scan, mid drawing (before,
    // at and after a sprite or the window's start), mid HBlank and on VBlank
    // lines, with short calls between them to move the phase.
    const std::vector<SceneSprite> band = sprite_band(), spread = sprite_spread();
    const Scene cases[] = {
        {"plain lines, HBlank and LY=LYC", Flavour::Cgb, 0x91, 0x48, 70, 0, 7, 200, {}},
        {"sprite band, OAM source", Flavour::Cgb, 0x93, 0x20, 0, 5, 7, 200, band},
        {"window mid-line", Flavour::Dmg, 0xE3, 0x28, 41, 3, 87, 30, {}},
        {"window over sprites", Flavour::Compat, 0xF3, 0x68, 100, 6, 40, 20, spread},
        {"tall sprites, no STAT source", Flavour::Dmg, 0x97, 0x00, 5, 7, 200, 0, spread},
        {"window at WX 0, every source", Flavour::Cgb, 0xE3, 0x78, 143, 6, 0, 0, band},
    };
    for (const Scene& c : cases) {
        LcdMachine a(c.flavour), b(c.flavour);
        for (LcdMachine* m : {&a, &b}) stage(*m, c, 29, 2, 0x13, 0x30);
        std::FILE* trace = std::fopen("/dev/null", "w");
        ASSERT_NE(trace, nullptr);
        a.ctx->ppu_trace_file = trace;
        // A fixed seed gives the same calls in every run, so a failure comes back at the same
        // total.
        uint32_t seed = 12345, total = 0;
        while (total < 3 * 70224) {
            seed = seed * 1103515245u + 12345u;
            // The upper half is used because the low bits of such a generator repeat after a short
            // period.
            const uint32_t r = seed >> 16;
            // One residue in four gives a short call of 1 to 97 dots, the others 960 to 1,088.
            // With r = 8 the call is 1 + 2 = 3 dots, with r = 7 it is 960 + 1 = 961.
            const uint32_t n = (r & 3) == 0 ? 1 + (r >> 2) % 97 : 960 + (r >> 2) % 129;
            b.tick(n);
            for (uint32_t k = 0; k < n; ++k) a.tick(1);
            total += n;
            ppu_flush_pixels(b.ppu, b.ctx.get());
            ASSERT_EQ(std::memcmp(a.ppu, b.ppu, sizeof(GBPpu)), 0) << c.why << " at " << total;
            ASSERT_EQ(std::memcmp(a.io.data(), b.io.data(), a.io.size()), 0) << c.why << " at " << total;
            // Cleared on both sides, so a request that only one machine raises in the next call is
            // not hidden by an older one.
            a.io[0x0F] = b.io[0x0F] = 0;
        }
        a.ctx->ppu_trace_file = nullptr;
        std::fclose(trace);
    }
}
} // namespace
