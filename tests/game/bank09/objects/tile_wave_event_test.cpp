// Id 0x69, the tile-wave event: the start on the two room flags, the faller
// and its companion, the impact, the flashes and the two passes over a cell
// list, and the move one floor up.
#include "bank09_objects.h"

namespace {

using namespace b09;

struct Wave : Machine {
    bool drain = true;
    explicit Wave(uint8_t sub_id = 0) {
        set_field(kId, {0x69, sub_id});
        room_flag_byte(0x00);
    }
    uint16_t flag_of(uint8_t room) const { return uint16_t((room_flag_address() & 0xFF00) | room); }
    void step() { frame("func_09_591d"); }
    // B even: AND B in place of AND A would read a flag of 1 as 0.
    void run_even(uint8_t page) {
        if (drain) ram(0xCCF5, {0x00, 0x00});
        write(0xFFAD, {page});
        regs(0x5A, 0x5A, 0x5C, page, 0x41, 0x5D, 0x5E);
        gbx::Result r = call(address("func_09_591d"));
        EXPECT_TRUE(r.ok) << r.failure;
    }
    // Every scripted record but the own one in use, and a mark on the echo
    // of 0xE040, where a store through the search's miss would land.
    void all_records_busy() {
        for (int page = 0xD2; page <= 0xDF; page++)
            if (page != kPage) ram(uint16_t(page << 8 | 0x40), {0x01});
        ram(0xC040, std::vector<uint8_t>(0x20, 0x55));
    }
    bool echo_kept() const { return wram(1, 0xC040, 0x20) == std::vector<uint8_t>(0x20, 0x55); }
    // The ring's reader empties it between frames.
    void run(uint8_t page) {
        if (drain) ram(0xCCF5, {0x00, 0x00});
        write(0xFFAD, {page});
        regs(0x5A, 0xB5, 0x5C, page, 0x41, 0x5D, 0x5E); // B unlike the high byte of any list's address
        gbx::Result r = call(address("func_09_591d"));
        EXPECT_TRUE(r.ok) << r.failure;
    }
    // The room the event ends in: map group `group` and its room's flag
    // byte (its address returned), the bytes the end takes into its warp
    // (CC56, DCC7 of bank 2, CFD0), and play held as the event holds it.
    uint16_t ending_room(uint8_t group) {
        ram(0xCC49, {group});
        const uint16_t flag = uint16_t(read(uint16_t(0x09A8 + group)) << 8 | 0x21);
        ram(flag, {0x50});
        ram(0xCC56, {0x07, 0x02});
        put_wram(2, 0xDCC7, {0x3C});
        ram(0xCFD0, {0x9E});
        ram(0xCCA4, {0x80});
        ram(0xCC02, {0x01});
        return flag;
    }
    std::vector<uint8_t> cell_list(uint16_t at) const {
        std::vector<uint8_t> out;
        for (uint8_t c; (c = read(at)) != 0; at++) out.push_back(c);
        return out;
    }
};

TEST(TileWave, StartsOnlyAfterTheRoomAbove) {
    struct Case {
        uint8_t own, trigger;
        bool starts;
    } cases[] = {{0x00, 0x40, true}, {0x40, 0x40, false}, {0x00, 0x00, false}, {0x00, 0xBF, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.own) << " " << int(k.trigger));
        Wave m;
        m.set_field(kY, {0x24, 0x00, 0x00});   // cell 0x24, variant 0
        m.room_flag_byte(k.own);
        m.ram(m.flag_of(0x7E), {k.trigger});
        m.ram(0xD580, {0x01, 0x3A});
        m.ram(0xD59A, {0xC0});
        m.ram(0xCC30, {0x01});
        m.ram(0xD080, {0x01});
        m.ram(0xD780, {0x04});                // unlike the room flag's low byte in every bit
        m.ram(0xCF80, {0x01});                // the page below the records
        m.ram(0xC080, {0x55});
        m.ram(0xC09A, {0x55});
        m.watch("func_0c74");
        m.step();
        EXPECT_EQ(m.deleted(), !k.starts);
        EXPECT_EQ(m.byte(0xD080), k.starts ? 0 : 1);
        EXPECT_EQ(m.byte(0xD780), k.starts ? 0 : 4);
        EXPECT_EQ(m.byte(0xCF80), 1);
        EXPECT_EQ(m.byte(0xC080), 0x55) << "nothing past the last page";
        EXPECT_EQ(m.byte(0xC09A), 0x55);
        EXPECT_EQ(m.byte(0xD580), k.starts ? 0 : 1);
        EXPECT_EQ(m.byte(0xD59A), k.starts ? 0 : 0xC0);
        EXPECT_EQ(m.byte(0xD581), 0x3A);
        EXPECT_EQ(m.byte(0xCC30), 1);
        if (!k.starts) {
            EXPECT_TRUE(m.sounds().empty());
            EXPECT_EQ(m.byte(m.room_flag_address()), k.own);
            continue;
        }
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xF0});
        EXPECT_EQ(m.byte(m.room_flag_address()), 0x40);
        EXPECT_EQ(m.byte(0xCC51), 0xFF);
        EXPECT_EQ(m.byte(0xCCA4), 0x80);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.word(kRecord + 0x18), 0) << "no list yet";
        EXPECT_EQ(m.wram(1, 0xD240, 3), (std::vector<uint8_t>{0x01, 0x69, 0x01}));
        EXPECT_EQ(m.byte(0xD24B), 0x28);
        EXPECT_EQ(m.byte(0xD24D), 0x48);
    }
}

TEST(TileWave, AFadeDelaysTheFaller) {
    Wave m;
    m.set_field(kY, {0x69, 0x00, 0x03});      // variant 3: the room above is 0x89
    m.ram(m.flag_of(0x89), {0x40});
    m.ram(0xC4AB, {0x04});                    // a kind unlike B in every bit
    m.step();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kParam), 3);
    m.ram(0xD680, {0x01});
    m.ram(0xD780, {0x04});
    m.step();
    EXPECT_EQ(m.byte(0xD680), 0) << "hidden again while waiting";
    EXPECT_EQ(m.byte(0xD780), 0);
    EXPECT_EQ(m.byte(0xD240), 0);
    m.ram(0xC4AB, {0x00});
    m.step();
    EXPECT_EQ(m.byte(0xD24B), 0x68);
    EXPECT_EQ(m.byte(0xD24D), 0x98);
}

TEST(TileWave, FallerCompanionAndImpact) {
    Wave m(1);
    // Animation 0 of id 0x69, one entry of 8 frames: without it the entry
    // is read through 0xFFFF from VRAM, whose bytes depend on the PPU mode.
    m.put_rom(0x14, 0x53F7, {0x00, 0x70});  // object40_animation_table
    m.put_rom(0x14, 0x55C7, {0x10, 0x70});  // object40_frame_table
    m.put_rom(0x14, 0x7000, {0x02, 0x70, 0x08, 0x00, 0x00});
    m.put_rom(0x14, 0x7010, {0x00, 0x40});
    m.set_field(kY, {0x28, 0x00, 0x48});
    m.write(0xFFA8, {0x00});                  // camera_y
    m.watch("func_25cb");
    m.run(kPage);
    EXPECT_EQ(m.calls_of("func_25cb").size(), 1u) << "its animation";
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kZ), 0xD0);
    EXPECT_EQ(m.field(kDrawFlags), 0xC0);
    EXPECT_EQ(m.wram(1, 0xD240, 3), (std::vector<uint8_t>{0x01, 0x69, 0x02}));
    EXPECT_EQ(m.byte(0xD359), 0xD2);
    EXPECT_EQ(m.byte(0xD24F), 0xD0);
    m.run(0xD2);
    EXPECT_EQ(m.calls_of("func_25cb").size(), 1u) << "the companion's animation";
    EXPECT_EQ(m.byte(0xD244), 1);
    EXPECT_EQ(m.byte(0xD25A), 0x83);
    m.ram(0xD25A, {0x00});
    m.run_even(0xD2);
    EXPECT_EQ(m.byte(0xD240), 1) << "kept until the landing";
    EXPECT_EQ(m.byte(0xD244), 1);
    EXPECT_EQ(m.byte(0xD25A), 0x00) << "set up once";
    m.ram(0xD24A, {0x77});
    m.ram(0xD250, {0x77});
    int frames = 0;
    while (!m.deleted() && frames < 200) {
        std::vector<uint8_t> before = m.wram(1, kRecord + kYFraction, 6);
        m.run(kPage);
        if (!m.deleted()) {
            EXPECT_EQ(m.wram(1, 0xD24A, 6), before) << "a frame behind";
            EXPECT_EQ(m.byte(0xD250), 0x77) << "six bytes only";
        }
        frames++;
        if (frames == 1) {
            EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x08, 0x00})) << "gravity 8";
        }
        if (frames == 2) { EXPECT_EQ(m.wram(1, kRecord + kZFraction, 2), (std::vector<uint8_t>{0x08, 0xD0})); }
    }
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(0xCFC0), 1);
    EXPECT_EQ(m.wram(1, 0xD440, 3), (std::vector<uint8_t>{0x01, 0x69, 0x03}));
    EXPECT_EQ(m.byte(0xD44B), 0x28);
    EXPECT_EQ(m.byte(0xD44D), 0x48);
    m.run_even(0xD2);
    EXPECT_EQ(m.byte(0xD240), 0) << "the companion goes at the landing";

    m.watch("func_0c74");
    m.watch("func_25cb");
    m.ram(0xD460, {0x40});                    // anim_counter: no new entry
    m.run(0xD4);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x5C});
    EXPECT_EQ(m.calls_of("func_25cb").size(), 1u);
    EXPECT_EQ(m.byte(0xD444), 1);
    EXPECT_EQ(m.byte(0xD45A), 0x83);
    m.ram(0xD460, {0x40, 0x07});
    m.run_even(0xD4);
    EXPECT_TRUE(m.sounds().empty()) << "set up once";
    EXPECT_EQ(m.byte(0xD460), 0x3F) << "its animation ticks";
    EXPECT_EQ(m.byte(0xD440), 0x01);
    m.ram(0xD460, {0x40, 0xFF});
    m.write(0xFFAD, {0xD4});
    m.regs(0x5A, 0xD4, 0x40, 0xD4, 0x41, 0x5D, 0x5E); // BC at a byte of 1, unlike the mark
    ASSERT_TRUE(m.call(m.address("func_09_591d")).ok);
    EXPECT_EQ(m.byte(0xD440), 0x00);
    EXPECT_EQ(m.byte(0xCFC0), 0xFF);
    EXPECT_EQ(m.byte(0xCF24), 0xD5);
}

TEST(TileWave, FlashesThenTurnsTheCells) {
    Wave m;
    m.set_field(kParam, {0x02, 0x01});        // variant 2, state 1
    m.ram(0xCFC0, {0x01});
    m.run(kPage);
    EXPECT_EQ(m.field(kState), 1) << "waits for the impact's end";
    m.ram(0xCFC0, {0xFF});
    m.watch("func_313b");
    m.watch("func_0c74");
    std::vector<int> fades;
    int frame = 0, state3 = 0;
    while (m.field(kState) != 3 && frame < 100) {
        frame++;
        size_t before = m.calls_of("func_313b").size();
        m.run(kPage);
        if (m.calls_of("func_313b").size() > before) fades.push_back(frame);
        EXPECT_EQ(m.byte(0xCD18), 0x3C);
    }
    state3 = frame;
    EXPECT_EQ(fades, (std::vector<int>{1, 20, 40}));
    EXPECT_EQ(state3, 60);
    EXPECT_EQ(m.byte(0xC4AB), 0) << "fading reset";
    EXPECT_EQ(m.wram(1, 0xD240, 3), (std::vector<uint8_t>{0x01, 0x69, 0x04}));
    EXPECT_EQ(m.byte(0xD246), 0x84);
    EXPECT_EQ(m.word(0xD258), m.address("tile_wave_cell_lists.list_2"));
    std::vector<uint8_t> cells = m.cell_list(m.address("tile_wave_cell_lists.list_2"));
    ASSERT_EQ(cells.size(), 71u);
    std::vector<int> turned;
    size_t beeps = 0;
    while (!m.deleted() && frame < 1000) {
        frame++;
        m.ram(0xCD18, {0x00});
        m.run(kPage);
        EXPECT_EQ(m.byte(0xCD18), 0x3C) << "shaking on";
        for (uint8_t s : m.sounds()) beeps += s == 0x7A;
        if (m.byte(uint16_t(0xCF00 + cells[turned.size() < cells.size() ? turned.size() : 0])) == 0xD6 &&
            turned.size() < cells.size())
            turned.push_back(frame);
    }
    ASSERT_EQ(turned.size(), 71u);
    EXPECT_EQ(turned[0], 79);
    EXPECT_EQ(turned[1], 87);
    EXPECT_EQ(turned[70], 79 + 70 * 8);
    EXPECT_EQ(frame, 79 + 71 * 8) << "ended at the read that finds the end";
    EXPECT_EQ(beeps, 72u);
    EXPECT_EQ(m.wram(1, 0xCC63, 5), std::vector<uint8_t>(5, 0)) << "the trailer moves on, not the controller";
}

// The walk waits while a fade runs.
TEST(TileWave, WalkWaitsForTheFade) {
    Wave m;
    m.set_field(kParam, {0x00, 0x03, 0x00, 0x01});
    uint16_t list = m.address("tile_wave_cell_lists.list_0");
    m.set_field(Field(0x18), {uint8_t(list), uint8_t(list >> 8)});
    m.ram(0xC4AB, {0x02});
    m.run(kPage);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.byte(0xCF34), 0x00);
    m.ram(0xC4AB, {0x00});
    m.run(kPage);
    EXPECT_EQ(m.field(kCounter), 8);
    EXPECT_EQ(m.byte(0xCF34), 0xD6);
}

// With every record in use the event cannot go on without its faller or
// its impact: it ends there, one floor up as at its end, and play is not
// left frozen. The faller still falls alone, without its companion; no
// store goes through the search's miss.
TEST(TileWave, NoFreeRecord) {
    struct Case {
        const char* what;
        uint8_t sub_id;
        std::vector<uint8_t> from_param; // param, state, sub_state, counter, counter2
    } cases[] = {
        {"the faller", 0, {0x00, 0x00, 0x01}},
        {"the impact", 1, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Wave m(k.sub_id);
        if (!k.from_param.empty()) m.set_field(kParam, k.from_param);
        if (k.sub_id == 1) m.set_field(kY, {0x28, 0x00, 0x48});
        if (k.sub_id == 0) {
            uint16_t list = m.address("tile_wave_cell_lists.list_0");
            m.set_field(Field(0x18), {uint8_t(list), uint8_t(list >> 8)});
        }
        const uint16_t flag = m.ending_room(5);
        m.all_records_busy();
        m.write(0x0000, {0x0A});                  // cartridge RAM on: no store may reach the mapper
        m.write(0xA000, {0x12});
        m.run(kPage);
        if (k.sub_id == 1) {
            EXPECT_EQ(m.field(kState), 1);
            EXPECT_EQ(m.field(kZ), 0xD0);
            EXPECT_EQ(m.byte(0xD359), 0x00) << "no companion";
            int frames = 0;
            while (!m.deleted() && frames < 200) {
                m.run(kPage);
                frames++;
                if (frames == 1) {
                    EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x08, 0x00})) << "gravity 8";
                }
            }
            EXPECT_GT(frames, 2);
            EXPECT_EQ(m.byte(0xCFC0), 0) << "no impact";
        }
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(0xCC57), 3);
        EXPECT_EQ(m.wram(1, 0xCC63, 5), (std::vector<uint8_t>{0x85, 0x3C, 0x00, 0x9E, 0x03}));
        EXPECT_EQ(m.byte(flag), 0x40);
        EXPECT_EQ(m.byte(0xCCA4), 0) << "play goes on";
        EXPECT_EQ(m.byte(0xCC02), 0);
        EXPECT_EQ(m.read(0xA000), 0x12);
        EXPECT_TRUE(m.echo_kept());
    }
}

// Without a record for the trailer the controller's pass still turns every
// cell with its sound; the event then ends at the pass's end, one floor up
// as the trailer would have moved, and play is not left frozen.
TEST(TileWave, NoTrailerThePassEndsTheEvent) {
    for (uint8_t variant : {0, 3}) {
        SCOPED_TRACE(int(variant));
        Wave m;
        m.set_field(kParam, {variant, 0x02, 0x00, 0x01, 0x01});   // the last flash's last frame
        const uint16_t list = m.word(uint16_t(m.address("tile_wave_cell_lists") + 2 * variant));
        m.set_field(Field(0x18), {uint8_t(list), uint8_t(list >> 8)});
        const uint16_t flag = m.ending_room(5);
        m.all_records_busy();
        m.watch("func_0c74");
        const std::vector<uint8_t> cells = m.cell_list(list);
        size_t beeps = 0, turned = 0;
        int frame = 0, last = 0;
        while (!m.deleted() && frame < 1000) {
            frame++;
            m.run(kPage);
            for (uint8_t s : m.sounds()) beeps += s == 0x7A;
            if (turned < cells.size() && m.byte(uint16_t(0xCF00 + cells[turned])) == 0xD6) {
                turned++;
                last = frame;
                EXPECT_EQ(m.byte(0xCCA4), 0x80) << "held while the pass runs";
            }
        }
        EXPECT_EQ(turned, cells.size());
        EXPECT_EQ(beeps, cells.size() + 1);
        EXPECT_EQ(frame, last + 8) << "at the read that finds the list's end";
        EXPECT_EQ(m.byte(0xCC57), 3);
        EXPECT_EQ(m.wram(1, 0xCC63, 5), (std::vector<uint8_t>{0x85, 0x3C, 0x00, 0x9E, 0x03}));
        EXPECT_EQ(m.byte(flag), 0x40);
        EXPECT_EQ(m.byte(0xCCA4), 0) << "play goes on";
        EXPECT_EQ(m.byte(0xCC02), 0);
        EXPECT_TRUE(m.echo_kept());
    }
}

TEST(TileWave, CellListsByVariant) {
    const char* lists[4] = {
        "34 44 43 45 42 46 41 47 53 55 52 31 37 21 27 28 11 17 18 51 62 61 64 66 67 68 74 73 75 72 76 71 77 81 82 83 84 85 86 87 88",
        "27 37 36 47 38 46 48 35 39 3A 4A 49 59 58 57 56 45 44 55 54 2A 1A 1B 53 63 64 4B 5B 5A 1C 2C 3C 6A 69 68 67 66 62 76 77 6B 5C 6C 7C 7B 7A 79 78 72 73 74",
        "37 47 57 46 56 66 67 48 58 68 45 55 65 49 59 69 64 54 44 34 5A 6A 6B 5B 4B 7B 7A 79 5C 6C 7C 74 73 63 53 43 77 78 3A 2A 1A 33 23 22 32 42 52 62 72 24 14 13 03 02 12 04 05 3B 2B 1B 0B 2C 3C 4C 0A 09 08 0C 1C 06 07",
        "79 89 88 99 8A 87 97 98 9A 9B 8B 76 86 9C 9D 8D 7D 6D 5D 2D 2C 2A 29 4D 3D 4C 4A 3C 3B 49 38 3A 39 75 85 65 95 84 94 27 26 24"};
    const uint8_t triggers[4] = {0x7E, 0x7F, 0x88, 0x89};
    for (uint8_t v = 0; v < 4; v++) {
        SCOPED_TRACE(int(v));
        Wave m;
        m.set_field(kParam, {v, 0x01});
        m.ram(0xCFC0, {0xFF});
        m.run(kPage);
        std::vector<uint8_t> want;
        for (const char* p = lists[v]; *p; p += (p[2] ? 3 : 2)) want.push_back(uint8_t(std::stoi(std::string(p, 2), nullptr, 16)));
        EXPECT_EQ(m.cell_list(m.word(kRecord + 0x18)), want);
        EXPECT_EQ(m.read(uint16_t(m.address("tile_wave_trigger_rooms") + v)), triggers[v]);
    }
}

TEST(TileWave, TrailerEndsTheEvent) {
    for (uint8_t group : {uint8_t(5), uint8_t(4)}) {
    SCOPED_TRACE(int(group));
    Wave m(4);
    uint16_t list = m.address("tile_wave_cell_lists.list_3");
    m.set_field(kCounter, {0x01});
    m.set_field(Field(0x17), {0x55});
    m.set_field(Field(0x18), {uint8_t(list), uint8_t(list >> 8)});
    m.ram(0xD458, {0x55});
    m.ram(0xD779, {0x55});
    m.ram(0xCFC0, {0x55});
    const uint16_t flag = m.ending_room(group);
    m.ram(0xC4AB, {0x02});                    // a kind unlike B in every bit
    m.run(kPage);
    EXPECT_EQ(m.field(kCounter), 0x01) << "waits for the fade";
    m.ram(0xC4AB, {0x00});
    m.drain = false;
    m.ram(0xCCF5, {0x05, 0x04});              // the tile ring is full
    m.run(kPage);
    m.drain = true;
    EXPECT_EQ(m.byte(0xCF79), 0x00) << "a full ring loses the cell";
    EXPECT_EQ(m.word(kRecord + 0x18), list + 1) << "the walk goes on";
    EXPECT_EQ(m.field(Field(0x17)), 0x55);
    EXPECT_EQ(m.byte(0xD458), 0x55);
    EXPECT_EQ(m.byte(0xD779), 0x55);
    std::vector<uint8_t> cells = m.cell_list(list);
    for (size_t i = 1; i < cells.size(); i++) {
        for (int f = 0; f < 7; f++) m.run(kPage);
        EXPECT_EQ(m.byte(uint16_t(0xCF00 + cells[i])), 0x00);
        m.run(kPage);
        EXPECT_EQ(m.byte(uint16_t(0xCF00 + cells[i])), 0xD7) << i;
    }
    EXPECT_EQ(m.byte(0xCC67), 0);
    m.ram(0xCC63, std::vector<uint8_t>(5, 0x55));
    for (int f = 0; f < 8; f++) m.run(kPage);
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(0xCC57), 3);
    EXPECT_EQ(m.wram(1, 0xCC63, 5), (std::vector<uint8_t>{uint8_t(0x80 | group), 0x3C, 0x00, 0x9E, 0x03}));
    EXPECT_EQ(m.byte(flag), 0x40);
    EXPECT_EQ(m.byte(0xCCA4), 0);
    EXPECT_EQ(m.byte(0xCC02), 0);
    EXPECT_EQ(m.byte(0xCFC0), 0x55) << "the impact's mark untouched";
    }
}

// A full ring answers with its read index; a cell of the same number still
// counts as a cell, not as the list's end.
TEST(TileWave, FullRingBesideASmallCell) {
    Wave m(4);
    uint16_t list = m.address("tile_wave_cell_lists.list_2");
    uint16_t at = list;
    while (m.read(at) != 0x03) at++;
    m.set_field(kCounter, {0x01});
    m.set_field(Field(0x18), {uint8_t(at), uint8_t(at >> 8)});
    m.drain = false;
    m.ram(0xCCF5, {0x03, 0x02});
    m.run(kPage);
    EXPECT_FALSE(m.deleted());
    EXPECT_EQ(m.word(kRecord + 0x18), at + 1);
    EXPECT_EQ(m.wram(1, 0xCC63, 5), std::vector<uint8_t>(5, 0));
}

// Paths in T-cycles, from the entry to its return: the event runs inside
// the frame, so the length of each path decides where the interrupts after
// it land.
TEST(TileWave, PathsTakeTheGameCycles) {
    struct Case {
        const char* what;
        const char* entry;
        uint32_t cycles;
    } cases[] = {
        {"no hittable record to hide", "func_09_5ae0", 916},
        {"the next cell of a list", "func_09_5af7", 544},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Wave m;
        uint16_t list = m.address("tile_wave_cell_lists.list_1");
        m.set_field(Field(0x18), {uint8_t(list), uint8_t(list >> 8)});
        m.ram(0xCCF5, {0x00, 0x00});
        m.regs(0x5A, 0xD6, 0x5C, kPage, 0x41, 0x5D, 0x5E);
        gbx::Result r = m.call(m.address(k.entry));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(r.cycles, k.cycles);
    }
}

} // namespace
