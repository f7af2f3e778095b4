// The helper block of the secondary-object behaviours and their status
// code: first-frame set-up, the invincibility count, probes and wall tests
// against a model of the room's collision map, the counter step, the
// bounce-off ending and the placement by facing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD3C0;
constexpr uint16_t kCollisionMap = 0xCE00;

constexpr uint16_t kProbe = 0x4000, kProbeAt = 0x4003, kWallAt = 0x402A, kWall = 0x4030, kStatus = 0x403B,
                   kCellUnder = 0x4072, kCellAhead = 0x407E, kCounterStep = 0x40A7, kBounceOff = 0x40AF,
                   kFallAway = 0x40CF, kPlace = 0x40E0;

// Offsets within the record (page offset - 0xC0).

constexpr int8_t kProbeOffsets[8][2] = {{-5, 0}, {-5, 4}, {0, 4}, {4, 4}, {4, 0}, {4, -5}, {0, -5}, {-5, -5}};

// Collision bytes: quarter bits below 0x10 (bit 3 top-left ... bit 0
// bottom-right), 0xFF the border.
bool solid(uint8_t byte, uint8_t y, uint8_t x) {
    if (byte == 0xFF) return true;
    const int quarter = (y >> 3 & 1) * 2 + (x >> 3 & 1);
    return byte >> (3 - quarter) & 1;
}

struct Room {
    std::array<uint8_t, 0x100> cells{};
    Room() {
        // A border around rows 1-10, columns 1-14, and a few partly solid cells.
        for (int i = 0; i < 0x100; i++) {
            const int row = i >> 4, col = i & 15;
            cells[i] = (row == 0 || row > 10 || col == 0 || col == 15) ? 0xFF : uint8_t((i * 7) % 5 == 0 ? (i * 3) & 0x0F : 0);
        }
    }
    uint8_t at(uint8_t y, uint8_t x) const { return cells[(y & 0xF0) | x >> 4]; }
};

class Machine : public SecondaryMachine {
public:
    Machine() : SecondaryMachine(gbx_test_image(), kPage) {
        regs(0, 0, 0, kPage, 0, 0, 0);
    }
    void room(const Room& r) { write(kCollisionMap, std::vector<uint8_t>(r.cells.begin(), r.cells.end())); }
    std::vector<uint8_t> record() const { return bytes(kRecord, 0x40); }
    uint8_t a() const { return translated()->a; }
    uint8_t b() const { return translated()->b; }
    uint8_t c() const { return translated()->c; }
    uint8_t e() const { return translated()->e; }
    bool zf() const { return translated()->f_z; }
    bool cf() const { return translated()->f_c; }
    // Runs an entry with D = the page and A (and E) as given.
    void run(uint16_t entry, uint8_t a = 0, uint8_t b = 0, uint8_t c = 0) {
        regs(a, b, c, kPage, 0xC1, 0, 0);
        const auto r = call(entry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
};

// An id's appearance row (graphics set 0: no slot to load), and one
// animation in bank 0x15 for it: duration 5, frame 0, parameter 0x3C.
constexpr uint8_t kTestId = 0x18;
const std::vector<uint8_t> kRow = {0x00, 0x87, 0x2A, 0xFC, 0x40, 0x0C, 0x03, 0x00};
void put_appearance(Machine& m) {
    m.put_rom(0x3F, uint16_t(0x6103 + 8 * kTestId), kRow);
    m.put_rom(0x15, uint16_t(0x718F + 2 * kTestId), {0x00, 0x7C});  // id's list at 15:7C00
    m.put_rom(0x15, 0x7C00, {0x10, 0x7C});                           // animation 0 at 15:7C10
    m.put_rom(0x15, 0x7C10, {0x05, 0x00, 0x3C});
    m.put_rom(0x15, uint16_t(0x7237 + 2 * kTestId), {0x20, 0x7C});  // frames at 15:7C20
    m.put_rom(0x15, 0x7C20, {0x34, 0x12});
}

// The status by state, collision result, health and invincibility count.
TEST(StatusCode, StatusTable) {
    struct Case {
        uint8_t state, result, health, invincible;
        uint8_t status, invincible_after;
    } cases[] = {
        {1, 0x00, 1, 0x00, 0, 0x00},
        {1, 0x80, 1, 0x00, 1, 0x00},
        {1, 0x85, 0, 0x00, 1, 0x00},  // a hit wins over health 0
        {1, 0x7F, 0, 0x00, 2, 0x00},  // bits 0-6 alone are no hit
        {1, 0x00, 0, 0x01, 2, 0x00},
        {1, 0x80, 3, 0xFF, 1, 0x00},
        {1, 0x00, 3, 0x80, 0, 0x81},
        {1, 0x00, 3, 0x7F, 0, 0x7E},
        {5, 0x00, 3, 0x05, 0, 0x04},
    };
    for (const Case& k : cases) {
        Machine m;
        m.field(kState, k.state);
        m.field(kCollisionResult, k.result);
        m.field(kHealth, k.health);
        m.field(kInvincible, k.invincible);
        const auto before = m.record();
        m.run(kStatus);
        const std::string at = "state " + std::to_string(k.state) + " result " + std::to_string(k.result) +
                               " health " + std::to_string(k.health) + " inv " + std::to_string(k.invincible);
        EXPECT_EQ(m.c(), k.status) << at;
        EXPECT_EQ(m.field(kInvincible), k.invincible_after) << at;
        auto after = m.record();
        after[kInvincible] = before[kInvincible];
        EXPECT_EQ(after, before) << at;  // nothing else changes
    }
}

// A count of 0x80 ends on the 128th dispatch, 0x01 on the first.
TEST(StatusCode, InvincibilityLength) {
    for (uint8_t start : {0x80, 0x01, 0xC0}) {
        Machine m;
        m.field(kState, 1);
        m.field(kHealth, 1);
        m.field(kInvincible, start);
        const int want = start & 0x80 ? 0x100 - start : start;
        int frames = 0;
        while (m.field(kInvincible) != 0 && frames < 300) {
            m.run(kStatus);
            frames++;
        }
        EXPECT_EQ(frames, want) << int(start);
    }
}

// With state 0 the set-up runs, whatever else the record holds, and runs
// again on every frame that still begins with state 0.
TEST(StatusCode, FirstFrameSetUpRepeats) {
    Machine m;
    put_appearance(m);
    m.field(kId, kTestId);
    m.field(kCollisionResult, 0x80);
    m.field(kHealth, 0);
    m.field(kInvincible, 0x05);
    for (int frame = 0; frame < 2; frame++) {
        m.run(kStatus);
        EXPECT_EQ(m.c(), 0) << frame;
        EXPECT_EQ(m.e(), 0xFE) << frame;
        EXPECT_EQ(m.field(kInvincible), 0x05) << frame;
        EXPECT_EQ(m.field(kCollisionResult), 0x80) << frame;
        EXPECT_EQ(m.field(kLocal3E), 8) << frame;
        EXPECT_EQ(m.field(kCollisionFlags), 0x80 | kTestId) << frame;
        EXPECT_EQ(m.field(kReactionRow), 0x07) << frame;
        EXPECT_EQ(m.field(kRadiusY), 0x02) << frame;
        EXPECT_EQ(m.field(kRadiusX), 0x0A) << frame;
        EXPECT_EQ(m.field(kDamage), 0xFC) << frame;
        EXPECT_EQ(m.field(kHealth), 0x40) << frame;
        EXPECT_EQ(m.field(kTileBase), 0x0C) << frame;
        EXPECT_EQ(m.field(kAttributes), 0x03) << frame;
        EXPECT_EQ(m.field(kAttributesBase), 0x03) << frame;
        EXPECT_EQ(m.field(kAnimCounter), 5) << frame;
        EXPECT_EQ(m.field(kAnimParam), 0x3C) << frame;
        EXPECT_EQ(m.field(kState), 0) << frame;
        EXPECT_EQ(m.shadow_bank(), 0x10) << frame;
        // What the behaviour did in between is undone by the next set-up.
        m.field(kLocal3E, 0x33);
        m.field(kAnimCounter, 1);
        m.field(kCollisionFlags, 0);
    }
}

// The probe for every angle, by the record's angle and by A (whose bits 5-7
// do not count), at points inside and at the edges of the room.
TEST(Probes, EveryAngleAndPoint) {
    const Room room;
    struct Where {
        uint8_t y, x;
    };
    for (Where w : {Where{0x58, 0x58}, Where{0x13, 0x1B}, Where{0x03, 0x84}, Where{0x9C, 0xEB}, Where{0x40, 0x02}}) {
        Machine m;
        m.room(room);
        m.field(kY, w.y);
        m.field(kX, w.x);
        for (int angle = 0; angle < 32; angle++) {
            const int dir = ((angle + 2) >> 2) & 7;
            const uint8_t y = uint8_t(w.y + kProbeOffsets[dir][0]), x = uint8_t(w.x + kProbeOffsets[dir][1]);
            const uint8_t byte = room.at(y, x);
            const std::string at = std::to_string(w.y) + "," + std::to_string(w.x) + " angle " + std::to_string(angle);
            for (bool own : {true, false}) {
                m.field(kAngle, uint8_t(angle));
                if (own)
                    m.run(kProbe);
                else
                    m.run(kProbeAt, uint8_t(angle | 0xE0));
                EXPECT_EQ(m.b(), y) << at;
                EXPECT_EQ(m.c(), x) << at;
                EXPECT_EQ(m.a(), byte) << at;
                EXPECT_EQ(m.hl(), kCollisionMap | (y & 0xF0) | x >> 4) << at;
                EXPECT_EQ(m.zf(), byte == 0) << at;
                EXPECT_FALSE(m.cf()) << at;
                EXPECT_EQ(m.e(), 0xCD) << at;

                m.field(kAngle, uint8_t(own ? angle : (angle + 16) & 31));
                if (own)
                    m.run(kWall);
                else
                    m.run(kWallAt, uint8_t(angle));
                EXPECT_EQ(m.cf(), byte != 0 && solid(byte, y, x)) << at << (own ? " own" : " given");
                EXPECT_EQ(m.b(), y) << at;
                EXPECT_EQ(m.c(), x) << at;
            }
        }
    }
}

// Angles 30, 31, 0 and 1 probe up, 2 up-right; at y = 3 up reads the
// border row above the room.
TEST(Probes, RoundingAndBorder) {
    Room room;
    room.cells[0x05] = 0xFF;  // row 0 border
    room.cells[0x15] = 0x00;
    for (uint8_t angle : {30, 31, 0, 1, 2}) {
        Machine m;
        m.room(room);
        m.field(kY, 0x13);
        m.field(kX, 0x5A);
        m.field(kAngle, angle);
        m.run(kProbe);
        EXPECT_EQ(m.b(), 0x0E) << int(angle);
        EXPECT_EQ(m.c(), angle == 2 ? 0x5E : 0x5A) << int(angle);
    }
    Machine m;
    m.room(room);
    m.field(kY, 0x03);
    m.field(kX, 0x5A);
    m.field(kAngle, 0);
    m.run(kWall);
    EXPECT_EQ(m.b(), 0xFE);
    EXPECT_EQ(m.read(uint16_t(kCollisionMap + 0xF5)), 0xFF);
    EXPECT_TRUE(m.cf());
    EXPECT_TRUE(m.zf());
    EXPECT_EQ(m.a(), 0);
}

// The cell under the record: border, solid quarter, free quarter, free cell.
TEST(Cells, Under) {
    struct Case {
        uint8_t byte, y, x;
        bool carry, zero;
    } cases[] = {
        {0xFF, 0x48, 0x48, true, true},  {0x08, 0x42, 0x43, true, false}, {0x08, 0x4A, 0x43, false, false},
        {0x01, 0x4C, 0x4D, true, false}, {0x00, 0x48, 0x48, false, false},
    };
    for (const Case& k : cases) {
        Room room;
        room.cells[0x44] = k.byte;
        Machine m;
        m.room(room);
        m.field(kY, k.y);
        m.field(kX, k.x);
        m.field(kAngle, 8);
        m.run(kCellUnder);
        EXPECT_EQ(m.b(), k.y);
        EXPECT_EQ(m.c(), k.x);
        EXPECT_EQ(m.cf(), k.carry) << int(k.byte) << " " << int(k.y) << "," << int(k.x);
        EXPECT_EQ(m.zf(), k.zero) << int(k.byte) << " " << int(k.y) << "," << int(k.x);
    }
}

// The cell ahead rounds to cardinals and the diagonals of their quarters;
// it reports only the border, not solid cells.
TEST(Cells, AheadEveryAngle) {
    const Room room;
    for (int angle = 0; angle < 32; angle++) {
        const int e = angle % 8 == 0 ? angle : (angle & 0x18) + 4;
        for (uint8_t y : {0x14, 0x58, 0xA9}) {
            Machine m;
            m.room(room);
            m.field(kY, y);
            m.field(kX, 0x12);
            m.field(kAngle, uint8_t(angle));
            m.field(kCounter, 3);
            m.run(kCellAhead);
            EXPECT_EQ(m.field(kCounter), 3);
            const uint8_t py = uint8_t(y + kProbeOffsets[e / 4][0]), px = uint8_t(0x12 + kProbeOffsets[e / 4][1]);
            const std::string at = "angle " + std::to_string(angle) + " y " + std::to_string(y);
            EXPECT_EQ(m.e(), e) << at;
            EXPECT_EQ(m.b(), py) << at;
            EXPECT_EQ(m.c(), px) << at;
            EXPECT_EQ(m.a(), uint8_t(room.at(py, px) + 1)) << at;
            EXPECT_EQ(m.zf(), room.at(py, px) == 0xFF) << at;
        }
    }
}

TEST(Counter, Step) {
    struct Case {
        uint8_t before, after, a;
        bool zero;
    } cases[] = {{0, 0, 0, true}, {1, 0, 1, true}, {2, 1, 2, false}, {0xFF, 0xFE, 0xFF, false}};
    for (const Case& k : cases) {
        Machine m;
        m.field(kCounter, k.before);
        m.run(kCounterStep);
        EXPECT_EQ(m.field(kCounter), k.after) << int(k.before);
        EXPECT_EQ(m.a(), k.a) << int(k.before);
        EXPECT_EQ(m.zf(), k.zero) << int(k.before);
        EXPECT_FALSE(m.cf()) << int(k.before);
        EXPECT_EQ(m.hl(), kRecord + kCounter) << int(k.before);
    }
}

// The bounce-off leaves the collision pass with a hop back; a record already
// out of it is left as it was.
TEST(BounceOff, StartAndFallAway) {
    {
        Machine m;
        put_appearance(m);
        m.field(kId, kTestId);
        m.field(kCollisionFlags, 0x18);
        m.field(kAngle, 0x05);
        m.field(kState, 3);
        const auto before = m.record();
        m.run(kBounceOff);
        EXPECT_EQ(m.record(), before);
    }
    Machine m;
    put_appearance(m);
    m.field(kId, kTestId);
    m.field(kCollisionFlags, 0x98);
    m.field(kAngle, 0x1C);
    m.field(kY, 0x50);
    m.field(kX, 0x50);
    m.run(kBounceOff, 0);
    EXPECT_EQ(m.field(kCollisionFlags), 0x18);
    EXPECT_EQ(m.field(kAngle), 0x0C);
    EXPECT_EQ(m.field(kCounter), 0x20);
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    EXPECT_EQ(m.word(kRecord + kSpeedZ), 0xFF20);
    EXPECT_EQ(m.field(kAnimCounter), 5);
    EXPECT_EQ(m.shadow_bank(), 0x10);
    // 31 frames of flight under gravity, deleted on the 32nd.
    int frames = 0;
    bool rose = false;
    while (m.field(kId) != 0 && frames < 40) {
        m.run(kFallAway);
        frames++;
        if (m.field(kId) != 0 && int8_t(m.field(kZ)) < 0) rose = true;
    }
    EXPECT_EQ(frames, 32);
    EXPECT_TRUE(rose);
    EXPECT_EQ(m.record(), std::vector<uint8_t>(0x40, 0));
}

// A fall-away entered with counter 0 or 1 deletes the record at once.
TEST(BounceOff, FallAwayEndsAtOnce) {
    for (uint8_t counter : {0, 1}) {
        Machine m;
        m.field(kId, kTestId);
        m.field(kCounter, counter);
        m.field(kY, 0x40);
        m.run(kFallAway);
        EXPECT_EQ(m.record(), std::vector<uint8_t>(0x40, 0)) << int(counter);
    }
}

// Placement at the facing's offset from (B, C), with its radii.
TEST(Placement, ByFacing) {
    struct Case {
        uint8_t angle, y, x, ry, rx;
    } cases[] = {
        {0, 0xF8, 0xFB, 6, 3},  {3, 0xF8, 0xFB, 6, 3},  {28, 0xF8, 0xFB, 6, 3}, {4, 0x02, 0x08, 3, 6},
        {11, 0x02, 0x08, 3, 6}, {12, 0x08, 0x05, 6, 3}, {19, 0x08, 0x05, 6, 3}, {20, 0x02, 0xF8, 3, 6},
        {27, 0x02, 0xF8, 3, 6},
    };
    for (const Case& k : cases) {
        for (uint8_t by : {0x04, 0xFC}) {
            Machine m;
            m.field(kAngle, k.angle);
            m.run(kPlace, 0, by, 0x30);
            EXPECT_EQ(m.field(kY), uint8_t(by + k.y)) << int(k.angle);
            EXPECT_EQ(m.field(kX), uint8_t(0x30 + k.x)) << int(k.angle);
            EXPECT_EQ(m.field(kRadiusY), k.ry) << int(k.angle);
            EXPECT_EQ(m.field(kRadiusX), k.rx) << int(k.angle);
            EXPECT_EQ(m.e(), 0xE7) << int(k.angle);
        }
    }
}

// The first frame's status is 0 whatever frame its animation starts on,
// and B as the loop left it does not touch a count of 0.
TEST(StatusCode, FirstFrameWhateverTheAnimationAndB) {
    Machine m;
    put_appearance(m);
    m.put_rom(0x15, 0x7C10, {0x05, 0x02, 0x3C});
    m.field(kId, kTestId);
    m.run(kStatus);
    EXPECT_EQ(m.c(), 0);
    Machine n;
    n.field(kState, 1);
    n.field(kHealth, 1);
    n.run(kStatus, 0, 0x10);
    EXPECT_EQ(n.field(kInvincible), 0);
    EXPECT_EQ(n.c(), 0);
}

// A patterned cell with its bit clear is free (no carry, NZ), also at
// column 0 and whatever E holds.
TEST(Cells, UnderPatternedFree) {
    for (uint8_t x : {0x48, 0x00}) {
        for (uint8_t e : {0xC1, 0x00}) {
            Room room;
            room.cells[0x40 | x >> 4] = 0x10;
            Machine m;
            m.room(room);
            m.field(kY, 0x48);
            m.field(kX, x);
            m.regs(0, 0, 0, kPage, e, 0, 0);
            const auto r = m.call(kCellUnder);
            ASSERT_TRUE(r.ok) << r.failure;
            EXPECT_FALSE(m.cf()) << int(x) << " " << int(e);
            EXPECT_FALSE(m.zf()) << int(x) << " " << int(e);
        }
    }
}

// One frame of the fall-away: gravity 0x0E, one animation tick and one
// step along the angle.
TEST(BounceOff, FallAwayFrame) {
    Machine m;
    put_appearance(m);
    m.field(kId, kTestId);
    m.set_up_graphics();
    m.field(kCounter, 0x10);
    m.field(kAngle, 0x08);
    m.field(kSpeed, 0x28);
    m.field(kY, 0x50);
    m.field(kX, 0x50);
    m.field(kZ, 0xF0);
    m.write(uint16_t(kRecord + kSpeedZ), {0x20, 0xFF});
    const uint8_t ticks = m.field(kAnimCounter);
    m.run(kFallAway);
    EXPECT_EQ(m.word(kRecord + kSpeedZ), 0xFF2E);
    EXPECT_EQ(m.field(kAnimCounter), uint8_t(ticks - 1));
    EXPECT_EQ(m.field(kX), 0x51);
    EXPECT_EQ(m.field(kY), 0x50);
}

} // namespace
