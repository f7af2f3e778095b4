// The script-called routines of the code asker (the outcome of a code, its
// text, its reward giver, the code service with the changed variant bytes),
// of the cell watcher (the put-back position moved off its cell, the state
// of its cell, the second character's overlap, the two tiles, the counter)
// and of two scenes (paying ten, the class-C0 object at the caller).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank15_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kPage = 0xD5;
constexpr uint16_t kRecord = 0xD540;
constexpr uint16_t kAngle = 0x09, kY = 0x0B, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10;
constexpr uint16_t kRadiusY = 0x26, kRadiusX = 0x27, kLocal3d = 0x3D, kLocal3e = 0x3E, kLocal3f = 0x3F;
constexpr uint16_t kRequest = 0xCCA2, kResult = 0xCCA3, kFlags = 0xC6CA, kPutBack = 0xCC3D;
constexpr uint16_t kControlled = 0xCC48, kEventBits = 0xCCBA, kObjectCounter = 0xCCA9;
constexpr uint16_t kTileMap = 0xCF00, kCollisionMap = 0xCE00, kRoomVar1 = 0xCFC1, kScratch = 0xCEC0;
constexpr uint16_t kMoney = 0xC6A5, kVariant = 0xC612;

struct Script : gbx::Machine {
    Script() : gbx::Machine(gbx_test_image()) {
        map_game_bank(0x15);
        map_wram_bank(1);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        put_wram(1, kRecord, {0x01, 0x1E});
        write(0xFFAC, {0x40});                 // active_object_class
        write(kControlled, {0xD0});
    }
    uint8_t field(uint16_t offset) const { return wram(1, uint16_t(kRecord + offset), 1)[0]; }
    void set_field(uint16_t offset, const Bytes& bytes) { put_wram(1, uint16_t(kRecord + offset), bytes); }
    // As command E0 enters a routine: BC = HL = its address, A = E.
    void run(const std::string& entry) {
        const uint16_t at = address(entry);
        sp(0xDFF0);
        regs(0x5A, uint8_t(at >> 8), uint8_t(at), kPage, 0x5A, uint8_t(at >> 8), uint8_t(at));
        gbx::Result r = call(at);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    void set_flag(uint8_t flag) {
        uint16_t at = uint16_t(kFlags + (flag >> 3));
        write(at, {uint8_t(read(at) | 1 << (flag & 7))});
    }
};

// The outcome by request, value byte and the flags set: the request of $FF
// wins over everything, kinds 0 and 3 alike, and kind 1 tests flag $6E + n
// before $64 + n, with the number from the low nibble alone.
TEST(ScriptRoutines, CodeOutcome) {
    struct Case {
        uint8_t request, result;
        Bytes flags;
        uint8_t want;
    } cases[] = {
        {0xFF, 0x13, {0x71, 0x67}, 0},
        {0xFF, 0x00, {}, 0},
        {0x00, 0x05, {}, 4},
        {0x00, 0x3A, {}, 4},
        {0x00, 0x27, {}, 3},
        {0x00, 0x13, {0x71, 0x67}, 2},
        {0x00, 0x13, {0x71}, 2},
        {0x00, 0x13, {0x67}, 1},
        {0x00, 0x13, {}, 5},
        {0x00, 0x13, {0x70, 0x66, 0x72, 0x68}, 5},
        {0x00, 0xD0, {0x64}, 1},
        {0x00, 0x1F, {0x7D}, 2},
        {0x01, 0x1F, {0x73}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "request " << int(c.request) << " result " << int(c.result));
        Script m;
        m.write(kRequest, {c.request});
        m.write(kResult, {c.result});
        for (uint8_t f : c.flags) m.set_flag(f);
        m.set_field(kLocal3f, {0xAA});
        m.run("func_15_451e");
        EXPECT_EQ(m.field(kLocal3f), c.want);
        EXPECT_EQ(m.read(0xCBA0), 0);   // no text box

    }
}

// The text of group $55 for the code's number, the kind bits aside.
TEST(ScriptRoutines, CodeText) {
    for (auto [result, entry] : {std::pair<uint8_t, uint8_t>{0x10, 0x0F}, {0x1F, 0x1E}, {0xE3, 0x12}}) {
        SCOPED_TRACE(int(result));
        Script m;
        m.write(kResult, {result});
        m.watch("func_184b");
        m.run("func_15_455e");
        std::vector<gbx::Call> opened = m.calls_of("func_184b");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].b, 0x55);
        EXPECT_EQ(opened[0].c, entry);
        EXPECT_EQ(m.read(0xCBA0), 1);   // text_box_open
    }
}

// The reward giver: id $D9 with the code's number at the centre of cell $75
// in the first free record. When every record is taken none is made, and
// room_vars byte 0 gets the giver's done signal (2, its other bits gone),
// for the script waits for it with the play frozen; a giver leaves it alone.
TEST(ScriptRoutines, RewardGiver) {
    Script m;
    m.put_wram(1, 0xD240, {0x01, 0x33});
    m.write(kResult, {0x1D});
    m.write(0xCFC0, {0x81});
    m.run("func_15_456b");
    EXPECT_EQ(m.read(0xCFC0), 0x81);
    Bytes want(0x40, 0);
    want[0] = 1;
    want[1] = 0xD9;
    want[2] = 0x0D;
    want[kY] = 0x78;
    want[kX] = 0x58;
    EXPECT_EQ(m.wram(1, 0xD340, 0x40), want);
    EXPECT_EQ(m.wram(1, 0xD240, 2), (Bytes{0x01, 0x33}));

    Script full;
    for (int page = 0xD2; page <= 0xDF; page++) full.put_wram(1, uint16_t(page << 8 | 0x40), {0x01, 0x33});
    full.put_wram(1, 0xD540, {0x01, 0x1E});
    full.write(kResult, {0x1C});
    full.write(0xCFC0, {0x81});
    full.run("func_15_456b");
    EXPECT_EQ(full.read(0xCFC0), 0x02);
    for (int page = 0xD2; page <= 0xDF; page++) {
        SCOPED_TRACE(page);
        EXPECT_EQ(full.wram(1, uint16_t(page << 8 | 0x41), 2)[0], page == 0xD5 ? 0x1E : 0x33);
        EXPECT_EQ(full.wram(1, uint16_t(page << 8 | 0x4B), 1)[0], 0);
    }
    EXPECT_EQ(full.bytes(0xC040, 0x10), Bytes(0x10, 0));   // where the search ended
}

// The code service, its far jump interpreted: bank 3's wrapper runs service
// 0 of kind 0, the variant bytes come back as they were, and bank 0x15 is
// mapped again when the script goes on.
TEST(ScriptRoutines, CodeServiceWithChangedVariant) {
    Script m;
    m.allow_fallback(0x15, 0x457F, 0x4586);
    m.write(kVariant, {0x01, 0x00});
    m.watch("func_03_481b");
    m.watch("func_03_4836");
    m.run("code_service_adjusted");
    std::vector<gbx::Call> wrapper = m.calls_of("func_03_481b");
    ASSERT_EQ(wrapper.size(), 1u);
    EXPECT_EQ(wrapper[0].rom_bank, 0x03);
    EXPECT_EQ(wrapper[0].shadow, 0x03);
    std::vector<gbx::Call> service = m.calls_of("func_03_4836");
    ASSERT_EQ(service.size(), 1u);
    EXPECT_EQ(service[0].bc(), 0x0000);
    EXPECT_EQ(m.bytes(kVariant, 2), (Bytes{0x01, 0x00}));
    EXPECT_EQ(m.mapped_bank(), 0x15);
    EXPECT_EQ(m.shadow_bank(), 0x15);
}

// The put-back position on the watcher's cell moves to the centre of the
// cell its angle names (bits 1-2), wrapping within the cell index; off the
// cell it stays.
TEST(ScriptRoutines, PutBackOffWatchedCell) {
    struct Case {
        uint8_t y, x, angle, put_y, put_x, want_y, want_x;
    } cases[] = {
        {0x48, 0x58, 0x10, 0x41, 0x5F, 0x58, 0x58},   // down
        {0x48, 0x48, 0x10, 0x41, 0x4F, 0x58, 0x48},
        {0x48, 0x58, 0x12, 0x4F, 0x50, 0x48, 0x48},   // left
        {0x48, 0x58, 0x14, 0x44, 0x55, 0x38, 0x58},   // up
        {0x48, 0x58, 0x16, 0x40, 0x5A, 0x48, 0x68},   // right
        {0x48, 0x58, 0x09, 0x48, 0x58, 0x58, 0x58},   // bits 1-2 only
        {0x48, 0x58, 0x1F, 0x48, 0x58, 0x48, 0x68},
        {0xF8, 0x58, 0x10, 0xF2, 0x51, 0x08, 0x58},   // past the bottom: row 0
        {0x48, 0x08, 0x12, 0x48, 0x08, 0x38, 0xF8},   // past the left: the row above
        {0x48, 0x58, 0x10, 0x38, 0x58, 0x38, 0x58},   // another row: left alone
        {0x48, 0x58, 0x10, 0x48, 0x68, 0x48, 0x68},   // another column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << int(c.angle) << " put " << int(c.put_y) << "," << int(c.put_x));
        Script m;
        m.set_field(kY, {c.y});
        m.set_field(kX, {c.x});
        m.set_field(kAngle, {c.angle});
        m.write(kPutBack, {c.put_y, c.put_x, 0x5A});
        m.run("put_back_off_watched_cell");
        EXPECT_EQ(m.bytes(kPutBack, 3), (Bytes{c.want_y, c.want_x, 0x5A}));
    }
}

// The watched cell's state: 1 only while the watcher's bit is set and the
// cell shows the angle's target tile, 2 only while it is clear and the cell
// is free; 0 otherwise. An angle below 0x10 reads from past the table.
TEST(ScriptRoutines, WatchedCellState) {
    struct Case {
        uint8_t bits, angle, tile, collision, want;
    } cases[] = {
        {0x04, 0x10, 0x78, 0x01, 1}, {0x04, 0x12, 0x79, 0x01, 1}, {0x04, 0x14, 0x7A, 0x01, 1},
        {0x04, 0x16, 0x7B, 0x00, 1}, {0x0F, 0x17, 0x7B, 0x01, 1}, {0x04, 0x10, 0x79, 0x01, 0},
        {0x04, 0x16, 0x78, 0x00, 0}, {0x00, 0x10, 0x78, 0x00, 2}, {0xFB, 0x10, 0x78, 0x00, 2},
        {0x00, 0x10, 0x78, 0x01, 0}, {0x00, 0x14, 0x33, 0x80, 0},
        // Angle 8 reads 0x7C past the table: the RET NZ (0xC0) at 456E.
        {0x04, 0x08, 0xC0, 0x01, 1}, {0x04, 0x08, 0x45, 0x01, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bits " << int(c.bits) << " angle " << int(c.angle) << " tile "
                                        << int(c.tile) << " collision " << int(c.collision));
        Script m;
        m.set_field(kAngle, {c.angle});
        m.set_field(kLocal3d, {0x04, 0x63});
        m.write(kEventBits, {c.bits});
        m.write(0xCF63, {c.tile});
        m.write(0xCE63, {c.collision});
        m.write(kTileMap + 0x61, {0x78, 0x79});     // the neighbours hold target tiles too
        m.write(kTileMap + 0x64, {0x7A, 0x7B});
        m.write(kRoomVar1, {0xAA});
        m.run("watched_cell_state");
        EXPECT_EQ(m.read(kRoomVar1), c.want);
    }
}

// The second character's overlap with the watcher: only while it is the
// controlled one; 0 is written first in every case.
TEST(ScriptRoutines, SecondCharacterOverlap) {
    struct Case {
        uint8_t controlled;
        uint8_t y;
        uint8_t want;
    } cases[] = {
        {0xD1, 0x52, 1}, {0xD1, 0x60, 0}, {0xD0, 0x50, 0}, {0xD0, 0x90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "controlled " << int(c.controlled) << " y " << int(c.y));
        Script m;
        m.set_field(kY, {0x50});
        m.set_field(kX, {0x40});
        m.set_field(kRadiusY, {0x06, 0x06});
        for (uint16_t record : {0xD000, 0xD100}) {
            m.put_wram(1, uint16_t(record + kY), {c.y});
            m.put_wram(1, uint16_t(record + kX), {0x42});
            m.put_wram(1, uint16_t(record + kRadiusY), {0x06, 0x06});
        }
        m.write(kControlled, {c.controlled});
        m.write(kRoomVar1, {0xAA});
        m.run("func_15_45ff");
        EXPECT_EQ(m.read(kRoomVar1), c.want);
    }
}

// Tiles $5D and $5E of the watched cell give 1, their neighbours 0; the
// record's speed against the room's counter.
TEST(ScriptRoutines, TileAndCounterTests) {
    for (auto [tile, want] : {std::pair<uint8_t, uint8_t>{0x5D, 1}, {0x5E, 1}, {0x5C, 0}, {0x5F, 0}, {0x00, 0}}) {
        SCOPED_TRACE(int(tile));
        Script m;
        m.set_field(kLocal3e, {0xA7});
        m.write(kTileMap + 0xA7, {tile});
        m.write(kTileMap + 0xA6, {0x5D});
        m.write(kRoomVar1, {0xAA});
        m.write(kScratch, {0xAA});
        m.run("func_15_4612");
        EXPECT_EQ(m.read(kRoomVar1), want);
        EXPECT_EQ(m.read(kScratch), 0xAA);
    }
    for (auto [speed, counter, want] : {std::tuple<uint8_t, uint8_t, uint8_t>{2, 2, 1}, {2, 1, 0}, {2, 3, 0}, {0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << int(speed) << " " << int(counter));
        Script m;
        m.set_field(kSpeed, {speed});
        m.write(kObjectCounter, {counter});
        m.write(kScratch, {0xAA});
        m.write(kMoney, {0x50, 0x00});
        m.run("func_15_4629");
        EXPECT_EQ(m.read(kScratch), want);
        EXPECT_EQ(m.bytes(kMoney, 2), (Bytes{0x50, 0x00}));
    }
}

// Paying ten, interpreted: BCD, a borrow across the bytes, and the money
// stopping at 0.
TEST(ScriptRoutines, PayTen) {
    struct Case {
        uint8_t low, high, want_low, want_high;
    } cases[] = {
        {0x25, 0x00, 0x15, 0x00}, {0x00, 0x01, 0x90, 0x00}, {0x10, 0x00, 0x00, 0x00},
        {0x05, 0x00, 0x00, 0x00}, {0x99, 0x99, 0x89, 0x99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.high) << ":" << int(c.low));
        Script m;
        m.allow_fallback(0x15, 0x463A, 0x463E);
        m.write(kMoney, {c.low, c.high});
        m.watch("func_1751");
        m.run("pay_ten");
        EXPECT_EQ(m.bytes(kMoney, 2), (Bytes{c.want_low, c.want_high}));
        EXPECT_EQ(m.calls_of("func_1751").size(), 1u);
    }
}

// The class-C0 object id 4 at the caller's y, x and z in the first free
// record; none when all sixteen are taken.
TEST(ScriptRoutines, SecondaryAtCaller) {
    Script m;
    m.set_field(kY, {0x36});
    m.set_field(kX, {0x74});
    m.set_field(kZ, {0xF8});
    m.put_wram(1, 0xD0C0, {0x01, 0x09});
    m.run("func_15_4677");
    Bytes want(0x40, 0);
    want[0] = 1;
    want[1] = 4;
    want[kY] = 0x36;
    want[kX] = 0x74;
    want[kZ] = 0xF8;
    EXPECT_EQ(m.wram(1, 0xD1C0, 0x40), want);
    EXPECT_EQ(m.wram(1, 0xD0C0, 2), (Bytes{0x01, 0x09}));

    Script full;
    full.set_field(kY, {0x36});
    for (int page = 0xD0; page <= 0xDF; page++) full.put_wram(1, uint16_t(page << 8 | 0xC0), {0x01, 0x09});
    full.run("func_15_4677");
    for (int page = 0xD0; page <= 0xDF; page++) {
        SCOPED_TRACE(page);
        EXPECT_EQ(full.wram(1, uint16_t(page << 8 | 0xC0), 2), (Bytes{0x01, 0x09}));
        EXPECT_EQ(full.wram(1, uint16_t(page << 8 | 0xCB), 1)[0], 0);
    }
    EXPECT_EQ(full.bytes(0xC0C0, 0x10), Bytes(0x10, 0));   // where the search ended
}

// Through the script command E0 of a record's script: each routine runs with
// bank 0x15 mapped and D = the record's page, and the script goes on with
// its next command in the same run, the caller's bank mapped again.
TEST(ScriptRoutines, ThroughScriptCommand) {
    Script m;
    const uint16_t counter = m.address("func_15_4629"), tiles = m.address("func_15_4612");
    m.put_rom(0x0B, 0x7000, {0xE0, uint8_t(counter), uint8_t(counter >> 8), 0xE0, uint8_t(tiles),
                             uint8_t(tiles >> 8), 0x00});
    m.set_field(kSpeed, {3});
    m.set_field(kLocal3e, {0x21});
    m.write(kObjectCounter, {3});
    m.write(kTileMap + 0x21, {0x5E});
    m.write(0xFFAD, {kPage});   // active_object_page
    m.map_game_bank(0x09);
    m.sp(0xDFF0);
    m.regs(0, 0, 0, kPage, 0x41, 0x70, 0x00);
    gbx::Result r = m.call(0x24D2);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.read(kScratch), 1);
    EXPECT_EQ(m.read(kRoomVar1), 1);
    EXPECT_EQ(m.hl(), 0x7006);   // on the script's end
    EXPECT_EQ(m.mapped_bank(), 0x09);
}

}  // namespace
