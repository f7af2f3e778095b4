// The closing walls of rooms 0xC5/0xC6: the room set-up at each step, the
// controller's start and steps, the strips it sends, and the clamp band.
#include "bank09_objects.h"

namespace {

using namespace b09;

constexpr uint16_t kStep = 0xCFD0;

uint8_t tile_at(int row, int col) { return uint8_t(row * 7 + col * 3 + 1); }
uint8_t attr_at(int row, int col) { return uint8_t(row * 5 + col + 0x21); }

struct Walls : Machine {
    Walls() {
        ram(0xCD00, {0x01});             // settled
        ram(0xCC4C, {0xC5});
    }
    // A room image whose every byte tells its row and column.
    void image() {
        std::vector<uint8_t> tiles, attrs;
        for (int r = 0; r < 22; r++)
            for (int c = 0; c < 32; c++) {
                tiles.push_back(tile_at(r, c));
                attrs.push_back(attr_at(r, c));
            }
        put_wram(3, 0xD800, tiles);
        put_wram(3, 0xDC00, attrs);
    }
    std::vector<uint8_t> bg_row(int row, bool attributes) const {
        return wram(3, uint16_t((attributes ? 0xDC00 : 0xD800) + 0x20 * row), 32);
    }
    static std::vector<uint8_t> row_of(int from, bool attributes) {
        std::vector<uint8_t> out;
        for (int c = 0; c < 32; c++) out.push_back(attributes ? attr_at(from, c) : tile_at(from, c));
        return out;
    }
    // The image of image() with the walls drawn at step n.
    void expect_drawn(int n) const {
        for (int r = 0; r < 22; r++) {
            SCOPED_TRACE(r);
            int from = r;
            if (n) {
                if (r < n || r > 21 - n) from = -1;
                else if (r == n || r == n + 1) from = r - n;
                else if (r == 20 - n || r == 21 - n) from = r + n;
            }
            std::vector<uint8_t> tiles_want(32, 0x80), attrs_want(32, 0x0B);
            if (from >= 0) {
                tiles_want = row_of(from, false);
                attrs_want = row_of(from, true);
            }
            EXPECT_EQ(bg_row(r, false), tiles_want);
            EXPECT_EQ(bg_row(r, true), attrs_want);
        }
    }
    // Work RAM (banks 0-3) but the step itself, and the cartridge's RAM bank.
    std::vector<uint8_t> state_but_the_step() const {
        std::vector<uint8_t> out = wram(1, 0xC000, 0x1000);
        out[kStep - 0xC000] = 0;
        for (uint8_t bank = 1; bank <= 3; bank++) {
            std::vector<uint8_t> b = wram(bank, 0xD000, 0x1000);
            out.insert(out.end(), b.begin(), b.end());
        }
        out.push_back(translated()->ram_bank);
        return out;
    }
};

TEST(ClosingWallSetup, DrawsTheWallsAtTheStepReached) {
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(n);
        Walls m;
        m.image();
        std::vector<uint8_t> collision(0xB0), tiles(0xC0, 0x11);
        for (int i = 0; i < 0xB0; i++) collision[i] = (i & 1) ? 0x40 : 0x05; // 0x05: bits the walls add too
        m.ram(0xCE00, collision);
        m.ram(0xCF00, tiles);
        m.ram(kStep, {uint8_t(n)});
        m.put_wram(2, 0xD140, {0x55});
        m.put_wram(2, 0xD540, {0x55});
        m.write(0xFFD8, {0x55});
        m.frame("func_09_53f0");
        EXPECT_EQ(m.wram(2, 0xD140, 1)[0], 0x55) << "the store is 32 bytes a row";
        EXPECT_EQ(m.wram(2, 0xD540, 1)[0], 0x55);
        EXPECT_EQ(m.hram(0xFFD8), 0x55);

        // The store always holds the rows as built.
        const std::pair<uint16_t, int> store[] = {{0xD0C0, 0}, {0xD0E0, 1}, {0xD100, 20}, {0xD120, 21}};
        for (auto [at, row] : store) {
            EXPECT_EQ(m.wram(2, at, 32), Walls::row_of(row, false)) << std::hex << at;
            EXPECT_EQ(m.wram(2, uint16_t(at + 0x400), 32), Walls::row_of(row, true)) << std::hex << at;
        }
        m.expect_drawn(n);
        // Collision bits are added to what the cells had.
        std::vector<uint8_t> collision_want = collision, tiles_want = tiles;
        auto add = [&](int row, uint8_t bits) {
            for (int c = 0; c < 16; c++) collision_want[row * 16 + c] |= bits;
        };
        if (n && n % 2 == 0) {
            add(n / 2, 0x0F);
            add(10 - n / 2, 0x0F);
            for (int c = 0; c < 16; c++) {
                tiles_want[(n / 2) * 16 + c] = 0xB0;
                tiles_want[(10 - n / 2) * 16 + c] = 0xB2;
            }
        } else if (n) {
            add((n + 1) / 2, 0x0C);
            add(10 - (n + 1) / 2, 0x03);
        }
        EXPECT_EQ(m.wram(1, 0xCE00, 0xB0), collision_want);
        EXPECT_EQ(m.wram(1, 0xCF00, 0xC0), tiles_want);
        EXPECT_EQ(m.wram_bank(), n ? 1 : 2);
    }
}

// The step is a room variable other rooms use too: a larger one is drawn
// as step 9, with no row past the tables' tenth (word 10 of the bottom
// table would be 0x421E, the cartridge's RAM-bank register).
TEST(ClosingWallSetup, AStepAbove9IsDrawnAs9) {
    auto set_up = [](Walls& m, uint8_t n) {
        m.image();
        std::vector<uint8_t> collision(0xB0);
        for (int i = 0; i < 0xB0; i++) collision[i] = uint8_t(i * 5);
        m.ram(0xCE00, collision);
        m.ram(0xCF00, std::vector<uint8_t>(0xC0, 0x11));
        m.ram(0xCFB0, std::vector<uint8_t>(0x50, 0x33)); // past the maps, room_vars among them
        m.ram(kStep, {n});
        m.frame("func_09_53f0");
    };
    Walls nine;
    set_up(nine, 9);
    for (uint8_t n : {0x0A, 0x0B, 0x16, 0x17, 0x1A, 0x80, 0xFF}) {
        SCOPED_TRACE(int(n));
        Walls m;
        set_up(m, n);
        EXPECT_EQ(m.byte(kStep), n);
        EXPECT_EQ(m.state_but_the_step(), nine.state_but_the_step());
        m.expect_drawn(9);
    }
}

struct Controller : Walls {
    Controller() {
        set_field(kId, {0x65, 0x00});
    }
    void step() { frame("func_09_5160"); }
};

TEST(ClosingWalls, StartsAControllerAndTwoClamps) {
    Controller m;
    for (uint16_t at : {0xD020, 0xD0C0, 0xD420, 0xD4C0}) m.put_wram(2, at, {0x55});
    m.step();
    for (uint16_t at : {0xD020, 0xD0C0, 0xD420, 0xD4C0})
        EXPECT_EQ(m.wram(2, at, 1)[0], 0x55) << std::hex << at << ": 32 bytes a row";
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 0x78);
    EXPECT_EQ(m.field(kEnabled), 0x03);
    EXPECT_EQ(m.wram(2, 0xD000, 32), std::vector<uint8_t>(32, 0x80));
    EXPECT_EQ(m.wram(2, 0xD0A0, 32), std::vector<uint8_t>(32, 0x80));
    EXPECT_EQ(m.wram(2, 0xD400, 32), std::vector<uint8_t>(32, 0x0B));
    EXPECT_EQ(m.wram(2, 0xD4A0, 32), std::vector<uint8_t>(32, 0x0B));
    EXPECT_EQ(m.wram(1, 0xD240, 3), (std::vector<uint8_t>{0x01, 0x65, 0x01}));
    EXPECT_EQ(m.wram(1, 0xD340 + 0x100, 3), (std::vector<uint8_t>{0x01, 0x65, 0x02}));

    // B shares no bit with either sub_id: AND B would read a clamp as the controller.
    for (uint8_t sub : {uint8_t(1), uint8_t(2)}) {
        SCOPED_TRACE(int(sub));
        Controller clamp;
        clamp.set_field(kSubId, {sub});
        clamp.regs(0x5A, 0x54, 0x5C, kPage, 0x41, 0x5D, 0x5E);
        ASSERT_TRUE(clamp.call(clamp.address("func_09_5160")).ok);
        EXPECT_EQ(clamp.field(kState), 2);
        EXPECT_EQ(clamp.field(kCounter), 0);
        EXPECT_EQ(clamp.byte(0xD240), 0) << "clamps make no records";
    }
}

// With no record free a clamp is missing; the search's miss (0xE040, the
// echo of 0xC040) is never written.
TEST(ClosingWalls, StartWithoutFreeRecords) {
    for (int free_pages : {0, 1}) {
        SCOPED_TRACE(free_pages);
        Controller m;
        for (int page = 0xD2; page <= 0xDF; page++)
            if (page != kPage && !(free_pages && page == 0xD2)) m.ram(uint16_t(page << 8 | 0x40), {0x01});
        m.ram(0xC040, std::vector<uint8_t>(8, 0x55));
        m.step();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.wram(1, 0xC040, 8), std::vector<uint8_t>(8, 0x55));
        if (free_pages) {
            EXPECT_EQ(m.wram(1, 0xD240, 3), (std::vector<uint8_t>{0x01, 0x65, 0x01}));
        }
    }
}

TEST(ClosingWalls, GateAndRoomCheck) {
    Controller m;
    m.ram(0xCD00, {0x02});
    m.step();
    EXPECT_EQ(m.field(kState), 0) << "nothing while a transition runs";
    m.ram(0xCC4C, {0xC6});
    m.ram(0xCD00, {0x01});
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    Controller other;
    other.ram(0xCC4C, {0xC4});
    other.step();
    EXPECT_TRUE(other.deleted());
}

TEST(ClosingWalls, StepsEvery120Frames) {
    Controller m;
    m.image();
    m.ram(0xCD09, {0x40});               // origin x: column offset 24
    m.ram(kStep, {0x00});
    m.step();
    m.frame("func_09_53f0");             // the store, as the room load makes it
    m.map_wram_bank(0);
    std::vector<uint8_t> bg(0x100);
    for (int i = 0; i < 0x100; i++) bg[i] = uint8_t(i * 3 + 1);
    m.put_vram(0, 0x9900, bg);
    m.watch("func_0566");
    m.watch("func_0c74");
    for (int i = 0; i < 119; i++) {
        m.ram(0xCCAB, {0x01});
        m.step();
        EXPECT_EQ(m.byte(0xCCAB), 0);
        EXPECT_EQ(m.byte(0xCD19), 0x3C);
    }
    EXPECT_EQ(m.byte(kStep), 0);
    EXPECT_TRUE(m.calls_of("func_0566").empty());
    m.step();
    EXPECT_EQ(m.byte(kStep), 1);
    EXPECT_EQ(m.field(kCounter), 0x78);
    EXPECT_EQ(m.byte(0xCCAB), 1);
    EXPECT_EQ(m.byte(0xCD18), 0x0F);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x70});
    EXPECT_EQ(m.wram_bank(), 1);
    // BG column j of a strip holds room column (j + 24) mod 32.
    const int strip_rows[4] = {0, 1, 20, 21};
    for (int k = 0; k < 4; k++)
        for (int j = 0; j < 32; j++) {
            SCOPED_TRACE(testing::Message() << k << " " << j);
            EXPECT_EQ(m.wram(2, uint16_t(0xD020 + 0x20 * k + j), 1)[0], tile_at(strip_rows[k], (j + 24) % 32));
            EXPECT_EQ(m.wram(2, uint16_t(0xD420 + 0x20 * k + j), 1)[0], attr_at(strip_rows[k], (j + 24) % 32));
        }
    EXPECT_EQ(m.wram(2, 0xD000, 32), std::vector<uint8_t>(32, 0x80)) << "the empty ends kept";
    EXPECT_EQ(m.wram(2, 0xD4A0, 32), std::vector<uint8_t>(32, 0x0B));
    EXPECT_EQ(m.vram(0, 0x9900, 0x100), bg) << "no other rows sent";
    std::vector<std::pair<uint16_t, uint16_t>> sent;
    for (const gbx::Call& c : m.calls_of("func_0566")) {
        EXPECT_EQ(c.bc(), 0x0502);
        sent.push_back({c.hl(), c.de()});
    }
    EXPECT_EQ(sent, (std::vector<std::pair<uint16_t, uint16_t>>{
                        {0xD400, 0x9801}, {0xD000, 0x9800}, {0xD460, 0x9A61}, {0xD060, 0x9A60}}));
    EXPECT_EQ(m.bg_row(0, false), std::vector<uint8_t>(32, 0x80));
    EXPECT_EQ(m.bg_row(1, false), Walls::row_of(0, false));
    EXPECT_EQ(m.byte(0xCE10), 0x0C);
    EXPECT_EQ(m.byte(0xCE90), 0x03);
}

// Step k sends the attribute and tile strips of BG rows k - 1 and 20 - k.
// A step past 9 (a controller that starts at 9 or later) draws and sends
// step 9 again, so no row of the tables past step 9 is used; a step that
// wraps to 0 sends row 0, the same as row 1, and draws nothing.
TEST(ClosingWalls, EachStepSendsTheRowsItCloses) {
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x0A, 0x16, 0x1A, 0xFE, 0xFF}) {
        SCOPED_TRACE(n);
        Controller m;
        m.image();
        m.ram(kStep, {uint8_t(n)});
        m.step();
        m.frame("func_09_53f0");             // the store, as the room load makes it
        m.image();
        m.map_wram_bank(0);
        m.set_field(kCounter, {0x01});
        m.watch("func_0566");
        m.ram(0xD4A0, {0x18, 0xFE});     // a loop where DE points: nothing jumps there
        m.ram(0xCF00, std::vector<uint8_t>(0xC0, 0x11));
        m.ram(0xCE00, std::vector<uint8_t>(0xB0, 0x00));
        const uint8_t bank = m.translated()->ram_bank;
        m.step();
        EXPECT_EQ(m.wram(1, 0xCF00, 0xC0), std::vector<uint8_t>(0xC0, 0x11)) << "the tile map only at a room's set-up";
        const uint8_t now = uint8_t(n + 1);
        ASSERT_EQ(m.byte(kStep), now);
        EXPECT_EQ(m.deleted(), now >= 9);
        EXPECT_EQ(m.translated()->ram_bank, bank);
        const int drawn = now > 9 ? 9 : now;
        const int row = drawn ? drawn - 1 : 0;
        const uint16_t top = uint16_t(0x9801 + 0x20 * row), bottom = uint16_t(0x9A61 - 0x20 * row);
        std::vector<uint16_t> sent;
        for (const gbx::Call& c : m.calls_of("func_0566")) sent.push_back(c.de());
        EXPECT_EQ(sent, (std::vector<uint16_t>{top, uint16_t(top - 1), bottom, uint16_t(bottom - 1)}));
        m.expect_drawn(drawn);
        EXPECT_EQ(m.byte(0xCE50), drawn == 9 ? 0x0F : 0x00) << "the collision of the step drawn";
    }
}

TEST(ClosingWalls, TheLastStepMeetsAndEnds) {
    Controller m;
    m.image();
    m.ram(kStep, {0x08});
    m.step();
    m.set_field(kCounter, {0x01});
    m.watch("func_0566");
    m.watch("func_0c74");
    m.step();
    EXPECT_EQ(m.byte(kStep), 9);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x70});
    EXPECT_EQ(m.byte(0xCD18), 0x0F);
    ASSERT_EQ(m.calls_of("func_0566").size(), 4u);
    EXPECT_EQ(m.calls_of("func_0566")[0].de(), 0x9901);
    EXPECT_EQ(m.calls_of("func_0566")[3].de(), 0x9960);
    EXPECT_EQ(m.wram(1, 0xCC6A, 2), (std::vector<uint8_t>{0x11, 0x81}));
    EXPECT_TRUE(m.deleted());
}

TEST(ClosingWalls, ClampBand) {
    struct Case {
        uint8_t n, y, want;
    } cases[] = {
        {8, 0x40, 0x50}, {8, 0x60, 0x5A}, {8, 0x55, 0x55}, {0, 0x05, 0x10}, {0, 0x9A, 0x9A},
        {0, 0x99, 0x99}, {0, 0xF0, 0x9A}, {3, 0x28, 0x28}, {3, 0x27, 0x28}, {9, 0x20, 0x58},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.n) << " " << int(k.y));
        Controller m;
        m.set_field(kSubId, {0x02, 0x00, 0x02});
        m.ram(kStep, {k.n});
        m.ram(0xD00B, {k.y});
        m.ram(0xCD18, {0x00, 0x00});
        m.step();
        EXPECT_EQ(m.byte(0xD00B), k.want);
        EXPECT_EQ(m.byte(0xCD18), k.n == 9 ? 8 : 0);
        EXPECT_EQ(m.byte(0xCD19), k.n == 9 ? 8 : 0);
    }
}

// An origin off the tile grid turns the source by the whole rotated byte:
// 0x3B negated is 0xC5, rotated right three times 0xB8, which carries into
// the source's high byte for every row but the first.
TEST(ClosingWalls, StripsFromAnOriginOffTheGrid) {
    Controller m;
    m.step();
    std::vector<uint8_t> store(0x180);
    for (size_t i = 0; i < store.size(); i++) store[i] = uint8_t(i * 7 + 3);
    m.put_wram(2, 0xD0C0, store);
    m.put_wram(2, 0xD4C0, store);
    m.ram(0xCD09, {0x3B});
    m.set_field(kCounter, {0x01});
    m.step();
    ASSERT_EQ(m.byte(kStep), 1);
    for (int k = 0; k < 4; k++) {
        uint16_t from = uint16_t(0xD0C0 + 0x20 * k + 0xB8);
        for (int j = 0; j < 32; j++) {
            SCOPED_TRACE(testing::Message() << k << " " << j);
            uint16_t at = uint16_t((from & 0xFFE0) | ((from + j) & 0x1F));
            EXPECT_EQ(m.wram(2, uint16_t(0xD020 + 0x20 * k + j), 1)[0], store[at - 0xD0C0]);
            EXPECT_EQ(m.wram(2, uint16_t(0xD420 + 0x20 * k + j), 1)[0], store[at - 0xD0C0]);
        }
    }
}

// The row tables as the game lays them out, every word: also the rows no
// step reads (step 0's, and step 10's of the strips).
TEST(ClosingWalls, RowTablesByteForByte) {
    Walls m;
    auto words = [&](const char* label, size_t n) {
        std::vector<uint16_t> out;
        for (size_t i = 0; i < n; i++) out.push_back(m.word(uint16_t(m.address(label) + 2 * i)));
        return out;
    };
    EXPECT_EQ(m.address("wall_top_row_table"), 0x5544);
    EXPECT_EQ(m.address("wall_bottom_row_table"), 0x5558);
    EXPECT_EQ(m.address("wall_strip_vram_top_table"), 0x5326);
    EXPECT_EQ(m.address("wall_strip_vram_bottom_table"), 0x5352);
    std::vector<uint16_t> top, bottom, strip_top, strip_bottom;
    for (int n = 0; n < 10; n++) {
        top.push_back(uint16_t(0xD800 + 0x20 * n));
        bottom.push_back(uint16_t(0xDA80 - 0x20 * n));
    }
    for (int n = 0; n <= 10; n++) {
        const int row = n ? n - 1 : 0;
        strip_top.insert(strip_top.end(), {uint16_t(0x9801 + 0x20 * row), uint16_t(0x9800 + 0x20 * row)});
        strip_bottom.insert(strip_bottom.end(), {uint16_t(0x9A61 - 0x20 * row), uint16_t(0x9A60 - 0x20 * row)});
    }
    EXPECT_EQ(words("wall_top_row_table", 10), top);
    EXPECT_EQ(words("wall_bottom_row_table", 10), bottom);
    EXPECT_EQ(words("wall_strip_vram_top_table", 22), strip_top);
    EXPECT_EQ(words("wall_strip_vram_bottom_table", 22), strip_bottom);
}

// Marked registers through the two routines that keep them: DE and HL
// through the walls' redraw, DE through the strips' sending.
TEST(ClosingWalls, RedrawAndSendKeepTheirRegisters) {
    for (const char* entry : {"func_09_545a", "func_09_52d9"}) {
        SCOPED_TRACE(entry);
        Walls m;
        m.image();
        m.ram(kStep, {0x04});
        m.regs(0x5A, 0x24, 0x68, 0x13, 0x57, 0x9B, 0xDF);
        gbx::Result r = m.call(m.address(entry));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.de(), 0x1357);
        if (std::string(entry) == "func_09_545a") {
            EXPECT_EQ(m.hl(), 0x9BDF);
        }
    }
}

// The set-up and a step in T-cycles, from the entry to its return: the
// walls' routines run inside the room load and the frame, so the length of
// each path decides where the interrupts after it land. Step 10 draws as
// step 9 and takes 132 more: 11 reads of the step, each 12 longer where
// it is bounded.
TEST(ClosingWalls, PathsTakeTheGameCycles) {
    struct Case {
        const char* entry;
        uint8_t n;
        uint32_t cycles;
    } cases[] = {
        {"func_09_53f0", 9, 80952}, {"func_09_53f0", 10, 81084}, {"func_09_53f0", 0, 23024},
        {"func_09_5160", 3, 61512}, // the step to 4
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.entry << " " << int(k.n));
        Walls m;
        m.image();
        m.ram(kStep, {k.n});
        if (std::string(k.entry) == "func_09_5160") {
            m.set_field(kId, {0x65, 0x00, 0x00, 0x01, 0x01});
            m.set_field(kCounter, {0x01});
        }
        gbx::Result r = m.frame(k.entry);
        EXPECT_EQ(r.cycles, k.cycles);
    }
}

} // namespace
