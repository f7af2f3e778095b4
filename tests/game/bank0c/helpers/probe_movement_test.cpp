// Movement of a hittable record through the room's collision map: the probe
// rows and boxes, the probe sets, the axis steps and slides of the move and
// the moved value, and the entries that combine a probe with a move.
#include <cstdio>
#include <utility>
#include <string>

#include "hittable_helpers.h"

namespace {

using hh::Machine;
using hh::Room;

constexpr uint16_t kProbeMoveAngle = 0x4138, kLargeSet0 = 0x4146, kLargeSet1 = 0x414C, kSmallSet0 = 0x4153,
                   kWalk = 0x4156, kMoveByAngleByte = 0x415B, kMove = 0x4161, kProbeLarge = 0x4204,
                   kProbeSmall = 0x420B, kProbeSmallAt = 0x420D, kRow = 0x4253;

// A room with solid cells, cells only the hittables' test finds solid and a
// stretch of boundary, around a free middle.
Room mixed_room() {
    Room r;
    for (int i = 0; i < 0xB0; i++) r.cells[i] = uint8_t((i * 37 + i / 16) % 7 == 0 ? hh::kSolid : (i * 11) % 13 == 0 ? hh::kSolidForHittables : hh::kFree);
    for (int x = 0; x < 16; x++) r.cells[x] = hh::kBoundary;
    r.cells[0x55] = r.cells[0x56] = hh::kFree;
    return r;
}

// What the move does with deltas (dy, dx) and probe result `probe`: the
// new 16-bit positions and the moved value.
struct Moved {
    uint16_t y16, x16;
    uint8_t value;
};
Moved model_move(uint16_t y16, uint16_t x16, uint8_t angle, uint8_t speed_field, uint16_t dy, uint16_t dx,
                 uint8_t probe) {
    uint8_t m = 0;
    const uint8_t threshold = speed_field < 0x32 ? 0x20 : 0x60;
    auto step = [&](uint16_t& pos, uint16_t d) {
        const uint8_t old = uint8_t(pos >> 8);
        pos = uint16_t(pos + d);
        if (uint8_t(pos >> 8) != old) m = uint8_t((pos >> 8) - old);
        else if (uint8_t(d) >= threshold) m = uint8_t(d);
    };
    auto slide = [&](uint16_t& pos, bool in_window, int by) {
        if (!in_window) return;
        pos = uint16_t(pos + by);
        if (speed_field < 0x32) m = 1;
    };
    switch (probe >> 2 & 3) {
    case 0: step(y16, dy); break;
    case 2: slide(x16, angle <= 0x10, 0x60); break;
    case 1: slide(x16, (angle ^ 0x10) <= 0x10, -0x60); break;
    default: break;
    }
    switch (probe & 3) {
    case 0: step(x16, dx); break;
    case 2: slide(y16, ((angle + 8) & 0x1F) <= 0x10, 0x60); break;
    case 1: slide(y16, ((angle - 8) & 0x1F) <= 0x10, -0x60); break;
    default: break;
    }
    return {y16, x16, m};
}

// Each copy is tested on its own: the four banks hold the same bytes, and
// each bank's translation is its own.
class HelperBlockProbes : public ::testing::TestWithParam<uint8_t> {};
class HelperBlockMove : public ::testing::TestWithParam<uint8_t> {};

std::string bank_name(const ::testing::TestParamInfo<uint8_t>& info) {
    char name[8];
    std::snprintf(name, sizeof name, "Bank%02X", info.param);
    return name;
}

TEST_P(HelperBlockProbes, RowOfEveryAngle) {
    std::vector<uint8_t> angles;
    for (int a = 0; a < 32; a++) angles.push_back(uint8_t(a));
    for (int a = 0x80; a < 0xA0; a++) angles.push_back(uint8_t(a));
    for (uint8_t angle : angles) {
        Machine m(GetParam());
        m.regs(angle, 0, 0, hh::kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(kRow).ok);
        EXPECT_EQ(m.a(), hh::row_of(angle)) << int(angle);
        EXPECT_EQ(m.translated()->b, uint8_t(angle << 1 | angle >> 7)) << int(angle);
        EXPECT_EQ(m.zf(), angle < 32 && angle % 8 == 0) << int(angle);
    }
}

// Every copy holds both boxes at the same addresses.
TEST(HelperBlockCopies, BoxesInEveryBank) {
    for (uint8_t bank : hh::kBanks) {
        Machine m(bank);
        const std::vector<uint8_t> small = m.bytes(0x425E, 64), large = m.bytes(0x429E, 64);
        EXPECT_EQ(small, std::vector<uint8_t>(hh::kSmallBox.begin(), hh::kSmallBox.end())) << int(bank);
        EXPECT_EQ(large, std::vector<uint8_t>(hh::kLargeBox.begin(), hh::kLargeBox.end())) << int(bank);
    }
}

// The four points of each box by angle against the room, through each probe
// set: the result in A and in the scratch byte, Z when nothing is blocked, D
// kept and E on the angle field.
TEST_P(HelperBlockProbes, PointsOfEveryAngleAndSet) {
    const Room room = mixed_room();
    struct Where {
        uint8_t y, x;
    };
    for (Where w : {Where{0x58, 0x58}, Where{0x17, 0x2A}, Where{0x86, 0xE9}}) {
        for (int angle = 0; angle < 32; angle++) {
            Machine m(GetParam()); // one machine for the angle's probes, one after another
            m.room(room);
            for (uint8_t set : {0, 1, 2, 3}) {
                for (bool large : {false, true}) {
                    m.field(hh::kY, w.y);
                    m.field(hh::kX, w.x);
                    m.field(hh::kAngle, uint8_t(angle));
                    m.regs(set, 0, 0, hh::kPage, 0x33, 0, 0);
                    ASSERT_TRUE(m.call(large ? kProbeLarge : kProbeSmall).ok);
                    const uint8_t want = room.probe(w.y, w.x, uint8_t(angle), large ? hh::kLargeBox : hh::kSmallBox, set);
                    const std::string at = "at " + std::to_string(w.y) + "," + std::to_string(w.x) + " angle " +
                                           std::to_string(angle) + " set " + std::to_string(set) + (large ? " large" : " small");
                    EXPECT_EQ(m.a(), want) << at;
                    EXPECT_EQ(m.read(hh::kProbeResult), want) << at;
                    EXPECT_EQ(m.read(hh::kProbeSet), set) << at;
                    EXPECT_EQ(m.zf(), want == 0) << at;
                    EXPECT_EQ(m.de(), hh::kPage << 8 | 0x89) << at;
                }
            }
        }
    }
}

// The probe along another angle byte of the record (the knock-back's).
TEST_P(HelperBlockProbes, AlongAnotherAngleByte) {
    const Room room = mixed_room();
    for (int angle = 0; angle < 32; angle += 3) {
        Machine m(GetParam());
        m.room(room);
        m.field(hh::kY, 0x47);
        m.field(hh::kX, 0x63);
        m.field(hh::kAngle, 0x80);
        m.field(hh::kKnockbackAngle, uint8_t(angle));
        m.regs(0, 0, 0, hh::kPage, 0x80 + hh::kKnockbackAngle, 0, 0);
        { const gbx::Result r = m.call(kProbeSmallAt); ASSERT_TRUE(r.ok) << r.failure; }
        EXPECT_EQ(m.a(), room.probe(0x47, 0x63, uint8_t(angle), hh::kSmallBox, 0)) << angle;
        EXPECT_EQ(m.de(), hh::kPage << 8 | (0x80 + hh::kKnockbackAngle));
    }
}

// The move by every angle at several speeds for every probe result: the
// axis steps, the slides inside their windows and the moved value, the
// threshold taken from the record's own speed field.
TEST_P(HelperBlockMove, EveryAngleSpeedAndProbeResult) {
    struct Speed {
        uint8_t given, field;
    };
    std::vector<uint8_t> angles;
    for (int a = 0; a < 32; a++) angles.push_back(uint8_t(a));
    angles.push_back(0x80);
    for (uint8_t angle : angles) {
        for (Speed s : {Speed{0x0A, 0x0A}, Speed{0x14, 0x50}, Speed{0x50, 0x50}, Speed{0x78, 0x14}, Speed{0x00, 0x00}}) {
            Machine m(GetParam()); // one machine for the angle and speed, a move per probe result
            for (int probe = 0; probe < 16; probe++) {
                const uint16_t y16 = uint16_t(0x4800 + angle * 0x0B), x16 = uint16_t(0x60F0 - angle * 0x13);
                m.place(y16, x16);
                m.field(hh::kSpeed, s.field);
                m.write(hh::kProbeResult, {uint8_t(probe)});
                m.regs(0, s.given, angle, hh::kPage, 0x5C, 0, 0);
                ASSERT_TRUE(m.call(kMove).ok);
                const uint16_t dy = m.word(0xCEC0), dx = m.word(0xCEC2);
                const Moved want = model_move(y16, x16, angle, s.field, dy, dx, uint8_t(probe));
                const std::string at = "angle " + std::to_string(angle) + " speed " + std::to_string(s.given) + "/" +
                                       std::to_string(s.field) + " probe " + std::to_string(probe);
                EXPECT_EQ(m.y16(), want.y16) << at;
                EXPECT_EQ(m.x16(), want.x16) << at;
                EXPECT_EQ(m.a(), want.value) << at;
                EXPECT_EQ(m.read(hh::kMoved), want.value) << at;
                EXPECT_EQ(m.zf(), want.value == 0) << at;
                EXPECT_EQ(m.read(hh::kMoveAngle), angle) << at;
                EXPECT_EQ(m.translated()->e, 0x5C) << at;
                if (s.given == 0 || angle == 0x80) { EXPECT_EQ(dy | dx, 0) << at; }
            }
        }
    }
}

// The cases the moved value turns on: a small step back counts where a small
// step on does not; at half a pixel a frame the pixel changes every second
// frame and the frames between still count; a slide counts only for a slow
// record.
TEST_P(HelperBlockMove, WhatCountsAsMoving) {
    struct Case {
        const char* what;
        uint8_t angle, speed, speed_field, probe;
        uint16_t x16;
        uint8_t value;
    };
    for (const Case& c : {Case{"x step back at speed 0x0A", 31, 0x0A, 0x0A, 0x0C, 0x6080, 0xF4},
                          Case{"x step on at speed 0x0A", 1, 0x0A, 0x0A, 0x0C, 0x6080, 0x00},
                          Case{"half a pixel, fraction 0", 8, 0x14, 0x14, 0x0C, 0x6000, 0x80},
                          Case{"half a pixel, fraction 0x80", 8, 0x14, 0x14, 0x0C, 0x6080, 0x01},
                          Case{"an eighth of a pixel at a slow speed", 8, 0x05, 0x05, 0x0C, 0x6000, 0x20},
                          Case{"a quarter pixel, speed field 0x31", 8, 0x0A, 0x31, 0x0C, 0x6000, 0x40},
                          Case{"slide, slow", 0, 0x28, 0x28, 0x08, 0x6000, 0x01},
                          Case{"slide, speed field 0x31", 0, 0x28, 0x31, 0x08, 0x6000, 0x01},
                          Case{"slide, fast", 0, 0x32, 0x32, 0x08, 0x6000, 0x00}}) {
        Machine m(GetParam());
        m.place(0x5000, c.x16);
        m.field(hh::kSpeed, c.speed_field);
        m.write(hh::kProbeResult, {c.probe});
        m.regs(0, c.speed, c.angle, hh::kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(kMove).ok) << c.what;
        EXPECT_EQ(m.a(), c.value) << c.what;
    }
// From a speed field of 0x32 on, the quarter pixel no longer counts.
    Machine m(GetParam());
    m.place(0x5000, 0x6000);
    m.field(hh::kSpeed, 0x32);
    m.write(hh::kProbeResult, {0x0C});
    m.regs(0, 0x0A, 8, hh::kPage, 0, 0, 0);
    ASSERT_TRUE(m.call(kMove).ok);
    EXPECT_EQ(m.a(), 0);
}

// The entry given its angle and speed in C and B still judges a slide and a
// fraction step by the record's own speed field: the same call counts below
// 0x32 and not from 0x32 on, whatever B is.
TEST_P(HelperBlockMove, GivenSpeedJudgedByTheRecordsOwn) {
    struct Case {
        const char* what;
        uint8_t angle, speed, speed_field;
        bool wall;  // only the upper-left point of the box blocked
        uint16_t x16;
        uint8_t value;
    };
    for (const Case& c : {Case{"slide, record speed 0x31", 0, 0x14, 0x31, true, 0x6260, 0x01},
                          Case{"slide, record speed 0x32", 0, 0x14, 0x32, true, 0x6260, 0x00},
                          Case{"slide at 0x50, record speed 0x14", 0, 0x50, 0x14, true, 0x6260, 0x01},
                          Case{"slide at 0x50, record speed 0x50", 0, 0x50, 0x50, true, 0x6260, 0x00},
                          Case{"quarter pixel, record speed 0x31", 8, 0x0A, 0x31, false, 0x6240, 0x40},
                          Case{"quarter pixel, record speed 0x32", 8, 0x0A, 0x32, false, 0x6240, 0x00}}) {
        SCOPED_TRACE(c.what);
        Machine m(GetParam());
        Room room;
        if (c.wall) room.at(0x4F, 0x5D) = hh::kSolid;  // (y - 4, x - 5)
        m.room(room);
        m.place(0x5300, 0x6200);
        m.field(hh::kSpeed, c.speed_field);
        m.regs(0, c.speed, c.angle, hh::kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(kProbeMoveAngle).ok);
        EXPECT_EQ(m.read(hh::kProbeResult), c.wall ? 0x08 : 0x00);
        EXPECT_EQ(m.y16(), 0x5300);
        EXPECT_EQ(m.x16(), c.x16);
        EXPECT_EQ(m.a(), c.value);
        EXPECT_EQ(m.zf(), c.value == 0);
    }
}

// The deltas of an angle and a speed, as the home bank gives them.
std::pair<uint16_t, uint16_t> deltas_of(uint8_t angle, uint8_t speed) {
    Machine m;
    m.regs(0, speed, angle, hh::kPage, 0, 0, 0);
    EXPECT_TRUE(m.call(0x1FFF).ok);
    return {m.word(0xCEC0), m.word(0xCEC2)};
}

// The entries that probe and move: which box, probe set, angle and speed
// each takes, against the room and the move; the angle field stays.
TEST_P(HelperBlockMove, ProbingEntries) {
    struct Entry {
        uint16_t address;
        bool large;
        uint8_t set;
        bool given; // angle and speed from C and B, else from the record
    };
    const Room room = mixed_room();
    for (Entry e : {Entry{kProbeMoveAngle, false, 0, true}, Entry{kLargeSet0, true, 0, false},
                    Entry{kLargeSet1, true, 1, false}, Entry{kSmallSet0, false, 0, false},
                    Entry{kWalk, false, 1, false}}) {
        for (int angle = 0; angle < 32; angle += 5) {
            for (uint8_t y : {0x2C, 0x53, 0x3F}) {
                Machine m(GetParam());
                Room here = room;
                here.at(uint8_t(y - 8), 0x5A) = hh::kSolidForHittables; // close to every box's edge
                here.at(y, 0x64) = hh::kSolid;
                here.at(uint8_t(y + 8), 0x60) = hh::kSolidForHittables;
                m.room(here);
                m.write(hh::kProbeSet, {0x07});
                const uint16_t y16 = uint16_t(y << 8 | 0x40), x16 = 0x5A90;
                m.place(y16, x16);
                const uint8_t record_angle = e.given ? 0x11 : uint8_t(angle), speed = e.given ? 0x3C : 0x28;
                m.field(hh::kAngle, record_angle);
                m.field(hh::kSpeed, e.given ? 0x0A : speed);
                m.regs(0x5A, speed, uint8_t(angle), hh::kPage, 0, 0, 0);
                ASSERT_TRUE(m.call(e.address).ok);
                const uint8_t probe = here.probe(y, 0x5A, uint8_t(angle), e.large ? hh::kLargeBox : hh::kSmallBox, e.set);
                const auto [dy, dx] = deltas_of(uint8_t(angle), speed);
                const Moved want = model_move(y16, x16, uint8_t(angle), e.given ? 0x0A : speed, dy, dx, probe);
                const std::string at = "entry " + std::to_string(e.address) + " angle " + std::to_string(angle) + " y " +
                                       std::to_string(y);
                EXPECT_EQ(m.read(hh::kProbeResult), probe) << at;
                EXPECT_EQ(m.read(hh::kProbeSet), e.set) << at;
                EXPECT_EQ(m.y16(), want.y16) << at;
                EXPECT_EQ(m.x16(), want.x16) << at;
                EXPECT_EQ(m.a(), want.value) << at;
                EXPECT_EQ(m.field(hh::kAngle), record_angle) << at;
            }
        }
    }
    // Along another angle byte, at the record's speed, the probe already made.
    Machine m(GetParam());
    m.place(0x4000, 0x4000);
    m.field(hh::kSpeed, 0x28);
    m.field(hh::kKnockbackAngle, 8);
    m.write(hh::kProbeResult, {0});
    m.regs(0, 0, 0, hh::kPage, 0x80 + hh::kKnockbackAngle, 0, 0);
    ASSERT_TRUE(m.call(kMoveByAngleByte).ok);
    EXPECT_EQ(m.x16(), 0x4100);
    EXPECT_EQ(m.y16(), 0x4000);
    EXPECT_EQ(m.a(), 1);
}

// What the move leaves in HL when the x axis is blocked: the record's speed
// field after a slide or a fraction step, its y pixel after a pixel step.
TEST_P(HelperBlockMove, HLAfterABlockedXAxis) {
    struct Case { const char* what; uint8_t angle, speed, speed_field, probe; uint16_t hl; };
    for (const Case& c : {Case{"slide, slow", 0, 0x28, 0x28, 0x0B, 0xD290}, Case{"slide, fast", 0, 0x50, 0x50, 0x0B, 0xD290},
                          Case{"pixel step", 16, 0x50, 0x50, 0x03, 0xD28B}, Case{"fraction step", 16, 0x0A, 0x0A, 0x03, 0xD290}}) {
        Machine m(GetParam());
        m.place(0x5000, 0x6000);
        m.field(hh::kSpeed, c.speed_field);
        m.write(hh::kProbeResult, {c.probe});
        m.regs(0, c.speed, c.angle, hh::kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(kMove).ok) << c.what;
        EXPECT_EQ(m.hl(), c.hl) << c.what;
    }
}

// One axis step on its own: the fraction thresholds, exactly.
TEST_P(HelperBlockMove, AxisStepThresholds) {
    struct Case { uint8_t speed_field; uint16_t step; uint8_t moved; };
    for (const Case& c : {Case{0x31, 0x001F, 0}, Case{0x31, 0x0020, 0x20}, Case{0x32, 0x005F, 0}, Case{0x32, 0x0060, 0x60},
                          Case{0x32, 0x0061, 0x61}}) {
        Machine m(GetParam());
        m.place(0x5000, 0x6000);
        m.field(hh::kSpeed, c.speed_field);
        m.write(hh::kMoved, {0});
        m.regs(0, uint8_t(c.step >> 8), uint8_t(c.step), hh::kPage, 0, hh::kPage, 0x8C);
        ASSERT_TRUE(m.call(0x41E1).ok);
        EXPECT_EQ(m.read(hh::kMoved), c.moved) << int(c.speed_field) << " " << c.step;
        EXPECT_EQ(m.x16(), 0x6000 + c.step);
    }
}

// Each bank's copy walks alike, its calls staying in its bank.
TEST(HelperBlockCopies, EveryBankWalksAlike) {
    const Room room = mixed_room();
    for (uint8_t bank : hh::kBanks) {
        for (int angle = 0; angle < 32; angle += 7) {
            Machine m(bank);
            m.room(room);
            m.place(0x5340, 0x5A90);
            m.field(hh::kAngle, uint8_t(angle));
            m.field(hh::kSpeed, 0x28);
            ASSERT_TRUE(m.call(kWalk).ok) << int(bank);
            EXPECT_EQ(m.mapped_bank(), bank);
            const uint8_t probe = room.probe(0x53, 0x5A, uint8_t(angle), hh::kSmallBox, 1);
            const Moved want = model_move(0x5340, 0x5A90, uint8_t(angle), 0x28, m.word(0xCEC0), m.word(0xCEC2), probe);
            EXPECT_EQ(m.y16(), want.y16) << int(bank) << " " << angle;
            EXPECT_EQ(m.x16(), want.x16) << int(bank) << " " << angle;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Copies, HelperBlockProbes, ::testing::ValuesIn(hh::kBanks), bank_name);
INSTANTIATE_TEST_SUITE_P(Copies, HelperBlockMove, ::testing::ValuesIn(hh::kBanks), bank_name);

} // namespace
