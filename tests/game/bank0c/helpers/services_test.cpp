// The second part of the helper block: the wall bounce, masked random
// values and angles, the start of a behaviour, new records, the counters,
// the facing from the angle, the height above the view, the launched state,
// the aim-freeze override, re-aiming and the landing fall.
#include <cstdio>
#include <string>

#include "hittable_helpers.h"

namespace {

using hh::Machine;

// These addresses lie in the switchable ROM window, so they name the helper routines only while
// one of the banks in hh::kBanks is mapped. The Machine constructor does that mapping, and all
// four copies share the same addresses.
constexpr uint16_t kBounceSet1 = 0x42DE, kBounceSet0 = 0x42E2, kBounceSet2 = 0x42E5, kRandomMasked = 0x434F,
                   kStartVisible = 0x435E, kNewHittable = 0x436D, kNewEnemy = 0x4373, kNewLinked = 0x437C,
                   kCountDown = 0x439A, kCountDown2 = 0x43A3, kAway = 0x43AB, kTowardStraight = 0x43B4,
                   kToward = 0x43BF, kRandomStraight = 0x43C6, kRandomAngle = 0x43CF, kFace = 0x43D8,
                   kFlicker = 0x441F, kSubIdAndState = 0x4426, kHeight = 0x4465, kClearRelated = 0x448C,
                   kClearRelated2 = 0x4493, kLaunchedState = 0x44CB, kAimFreeze = 0x44D5, kReaim = 0x44EA,
                   kLand8 = 0x44FF;
// The count goes up only through kNewEnemy, not through kNewHittable, and kLaunchedState takes one
// off when it ends the record.
constexpr uint16_t kEnemyCount = 0xCC30, kAimFreezeFlag = 0xCCF0;

// The bounce tables as the block holds them, by angle.
constexpr uint8_t kVerticalMirror[32] = {0x10, 0x0F, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A, 0x09, 0x08, 0x07, 0x06,
                                         0x05, 0x04, 0x03, 0x02, 0x01, 0x00, 0x1F, 0x1E, 0x1D, 0x1C, 0x1B,
                                         0x1A, 0x19, 0x18, 0x17, 0x16, 0x15, 0x14, 0x13, 0x12, 0x11};
// Mostly (32 - angle) & 31, but angles 22 and 23 give 0x09 and 0x08 where the formula gives 0x0A
// and 0x09. The table must therefore stay spelled out. The vertical one follows (16 - angle) & 31
// throughout.
constexpr uint8_t kHorizontalMirror[32] = {0x00, 0x1F, 0x1E, 0x1D, 0x1C, 0x1B, 0x1A, 0x19, 0x18, 0x17, 0x16,
                                           0x15, 0x14, 0x13, 0x12, 0x11, 0x10, 0x0F, 0x0E, 0x0D, 0x0C, 0x0B,
                                           0x09, 0x08, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};

// GoogleTest accepts only letters, digits and underscores in a parameter name and needs each to be
// unique. Two hex digits give Bank0C to Bank0F, six characters and a terminator, which fit the
// buffer.
std::string bank_name(const ::testing::TestParamInfo<uint8_t>& info) {
    char name[8];
    std::snprintf(name, sizeof name, "Bank%02X", info.param);
    return name;
}

// A machine whose record is already in use: a nonzero first byte marks a slot as taken, so the
// searches in NewRecords pass over page 0xD2, and a zero there later means that the record was
// removed.
struct Scene : Machine {
    explicit Scene(uint8_t bank) : Machine(bank) { write(hh::kRecord, {1, 0x30}); }
    void raw(uint8_t offset, uint8_t v) { write(uint16_t(hh::kRecord + offset), {v}); }
    uint8_t raw(uint8_t offset) const { return read(uint16_t(hh::kRecord + offset)); }
    // Resets the stack pointer and every register before the call, with D on the record's page and
    // HL at 0. Memory is left alone, so successive runs on one Scene continue from what the last
    // one wrote. Entries that need HL as input are called directly instead.
    gbx::Result run(uint16_t entry, uint8_t a = 0, uint8_t b = 0, uint8_t c = 0, uint8_t e = 0) {
        sp(hh::kStack);
        regs(a, b, c, hh::kPage, e, 0, 0);
        return call(entry);
    }
    bool cf() const { return translated()->f_c; }
};

// Holds no state of its own; the parameter is the bank, and each test builds its Scene from it.
class HelperBlockServices : public ::testing::TestWithParam<uint8_t> {};

// Every angle against rooms of scattered walls, for the three probe sets.
TEST_P(HelperBlockServices, BounceTurnsAwayFromTheBlockedPair) {
    const std::pair<uint16_t, uint8_t> entries[] = {{kBounceSet0, 0}, {kBounceSet1, 1}, {kBounceSet2, 2}};
    // Counts the blocked cases, so that the test cannot pass with rooms in which the record never
    // meets a wall.
    int turned = 0;
    for (int seed = 0; seed < 6; seed++) {
        hh::Room room;
        for (int i = 0; i < 0xB0; i++)
            room.cells[i] = uint8_t((i * 7 + seed * 5) % 5 == 0 ? hh::kSolid : (i + seed) % 4 == 0 ? hh::kSolidForHittables
                                                                                                  : hh::kFree);
        for (int i = 0x90 + seed; i < 0x94 + seed; i++) room.cells[i] = hh::kBoundary;
        for (auto [entry, set] : entries) {
            for (uint8_t angle = 0; angle < 32; angle++) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " set " << int(set) << " angle " << int(angle));
                Scene m(GetParam());
                m.room(room);
                // From (0x48, 0x44) for seed 0 to (0x75, 0x85) for seed 5, which keeps all four
                // probe points inside the 0xB0 cells that the model indexes without a range check.
                const uint8_t y = uint8_t(0x48 + seed * 9), x = uint8_t(0x44 + seed * 13);
                m.place(uint16_t(y << 8), uint16_t(x << 8));
                m.raw(hh::kAngle, angle);
                const uint8_t probe = room.probe(y, x, angle, hh::kSmallBox, set);
                ASSERT_TRUE(m.run(entry).ok);
                // Points 1 and 2 (bits 3 and 2) report a block along y, points 3 and 4 (bits 1 and
                // 0) one along x. At angle 5 the first pair alone gives 11, the second alone 27,
                // and both together the reverse, 21. With nothing blocked the angle stays.
                uint8_t expect = angle;
                const bool pair12 = probe & 0x0C, pair34 = probe & 0x03;
                if (pair12 && pair34) expect = uint8_t((angle + 16) & 31);
                else if (pair12) expect = kVerticalMirror[angle];
                else if (pair34) expect = kHorizontalMirror[angle];
                EXPECT_EQ(m.raw(hh::kAngle), expect);
                EXPECT_EQ(m.zf(), probe == 0);
                if (probe == 0) { EXPECT_EQ(m.a(), 0); }
                turned += probe != 0;
                // A bounce only turns the record; moving it is left to a separate call.
                EXPECT_EQ(m.y16(), uint16_t(y << 8));
            }
        }
    }
    // There are 6 * 3 * 32 = 576 cases in all.
    EXPECT_GT(turned, 100);
}

// Angles from the player copy: the raw one, straight away, and the nearest
// straight one (diagonals go on clockwise).
TEST_P(HelperBlockServices, AnglesFromThePlayer) {
    // These two counters make sure that both sides of the rounding edge occur: an angle with low
    // bits 4 rounds up to the next straight one, while low bits 3 round down.
    int diagonals = 0, before_diagonals = 0;
    // The first 24 positions are scattered within 45 pixels of the record, the other 81 form a 9
    // by 9 grid centred on it, including the record's own position.
    for (int i = 0; i < 24 + 81; i++) {
        Scene m(GetParam());
        m.place(0x5000, 0x5000);
        if (i < 24) m.write(0xFFAE, {uint8_t(0x50 + (i * 37) % 90 - 45), uint8_t(0x50 + (i * 53) % 90 - 45)});
        else m.write(0xFFAE, {uint8_t(0x50 + ((i - 24) / 9 - 4) * 10), uint8_t(0x50 + ((i - 24) % 9 - 4) * 7)});
        ASSERT_TRUE(m.run(kToward).ok);
        // The raw angle is taken from the machine rather than modelled; the two other entries are
        // then judged against it. This works because none of these calls moves the record or the
        // player copy.
        const uint8_t raw = m.a();
        EXPECT_EQ(m.raw(hh::kAngle), raw);
        ASSERT_TRUE(m.run(kAway).ok);
        // Flipping bit 4 adds half a turn modulo 32, so 5 becomes 21 and 21 becomes 5.
        EXPECT_EQ(m.raw(hh::kAngle), raw ^ 0x10);
        EXPECT_EQ(m.translated()->e, 0x89);
        ASSERT_TRUE(m.run(kTowardStraight).ok);
        // Adding 4 and keeping bits 3 and 4 rounds to a multiple of 8: 3 gives 0, 4 gives 8, and
        // 30 wraps round to 0.
        EXPECT_EQ(m.raw(hh::kAngle), (raw + 4) & 0x18);
        diagonals += (raw & 7) == 4;
        before_diagonals += (raw & 7) == 3;
    }
    EXPECT_GT(diagonals, 0);
    EXPECT_GT(before_diagonals, 0);
}

// func_042f: t = 3 s; FF95 = t's high byte, FF94 = that + s's low byte.
TEST_P(HelperBlockServices, RandomValuesAreMaskedDraws) {
    Scene m(GetParam());
    uint16_t s = 0x1234;
    m.write(0xFF94, {uint8_t(s), uint8_t(s >> 8)});
    // Advances the model by one draw and returns the two low bytes that the tests mask. From s =
    // 0x1234, t is 0x369C, the first byte 0x36 + 0x34 = 0x6A, the second 0x9C, and the next s
    // 0x366A. It must run once per call of a random entry, or model and machine drift apart.
    auto draw = [&] {
        const uint16_t t = uint16_t(3 * s);
        const uint8_t lo = uint8_t((t >> 8) + uint8_t(s));
        const uint8_t l = uint8_t(t);
        s = uint16_t((t & 0xFF00) | lo);
        return std::pair<uint8_t, uint8_t>{lo, l};
    };
    for (int i = 0; i < 4; i++) {
        const uint16_t before = s;
        auto [lo, l] = draw();
        // B, C and E carry the masks in and the masked values out. The first pass gives E = 0x6A &
        // 0xF0 = 0x60, B = 0x36 & 0x0F = 0x06 and C = 0x9C & 0x3C = 0x1C.
        ASSERT_TRUE(m.run(kRandomMasked, 0, 0x0F, 0x3C, 0xF0).ok);
        EXPECT_EQ(m.translated()->e, lo & 0xF0);
        EXPECT_EQ(m.translated()->b, (s >> 8) & 0x0F);
        EXPECT_EQ(m.translated()->c, l & 0x3C);
        EXPECT_TRUE(m.zf());
        EXPECT_EQ(m.a(), 0);
        (void)before;
    }
    auto [lo1, l1] = draw();
    (void)l1;
    ASSERT_TRUE(m.run(kRandomStraight).ok);
    // The mask 0x18 leaves only 0, 8, 16 or 24, the four straight directions; the mask 0x1F
    // further down allows all 32 angles.
    EXPECT_EQ(m.raw(hh::kAngle), lo1 & 0x18);
    auto [lo2, l2] = draw();
    (void)l2;
    ASSERT_TRUE(m.run(kRandomAngle).ok);
    EXPECT_EQ(m.raw(hh::kAngle), lo2 & 0x1F);
}

// The steps depend on each other: the start writes 0xC2 to offset 0x1A, and the flicker call then
// has to turn that very byte into 0x42, changing bit 7 alone.
TEST_P(HelperBlockServices, StartAndQueries) {
    Scene m(GetParam());
    ASSERT_TRUE(m.run(kStartVisible, 0x28).ok);
    EXPECT_EQ(m.raw(hh::kSpeed), 0x28);
    EXPECT_EQ(m.raw(hh::kState), 8);
    EXPECT_EQ(m.raw(0x1A), 0xC2);
    EXPECT_EQ(m.translated()->h << 8 | m.translated()->l, hh::kRecord + hh::kState);
    ASSERT_TRUE(m.run(kFlicker).ok);
    EXPECT_EQ(m.raw(0x1A), 0x42);
    EXPECT_EQ(m.a(), 0x42);
    EXPECT_EQ(m.translated()->e, 0x9A);
    // One state on each side of 8 and 8 itself, since the flags come back as from a comparison
    // with 8: carry below it, Z at it. Callers can branch on the flags without comparing again.
    for (uint8_t state : {uint8_t(7), uint8_t(8), uint8_t(9)}) {
        m.raw(hh::kState, state);
        m.raw(0x02, 0x05);
        ASSERT_TRUE(m.run(kSubIdAndState).ok);
        EXPECT_EQ(m.translated()->b, 5);
        EXPECT_EQ(m.a(), state);
        EXPECT_EQ(m.cf(), state < 8);
        EXPECT_EQ(m.zf(), state == 8);
    }
}

TEST_P(HelperBlockServices, Counters) {
    Scene m(GetParam());
    // The first counter does not stop at 0: it wraps to 0xFF with Z clear, so a record that starts
    // from 0 waits another 255 calls for Z.
    for (auto [start, after, z] : {std::tuple<uint8_t, uint8_t, bool>{1, 0, true}, {0, 0xFF, false}, {5, 4, false}}) {
        m.raw(hh::kCounter, start);
        ASSERT_TRUE(m.run(kCountDown).ok);
        EXPECT_EQ(m.raw(hh::kCounter), after);
        EXPECT_EQ(m.zf(), z);
    }
    // The second counter stays at 0 and reports Z on every further call, so it can be polled after
    // it has run out.
    for (auto [start, after, z] : {std::tuple<uint8_t, uint8_t, bool>{0, 0, true}, {1, 0, true}, {2, 1, false}}) {
        m.raw(hh::kCounter2, start);
        ASSERT_TRUE(m.run(kCountDown2).ok);
        EXPECT_EQ(m.raw(hh::kCounter2), after);
        EXPECT_EQ(m.zf(), z);
    }
}

// Hittable records sit at offset 0x80 of a page and secondary ones at 0xC0, and each search takes
// the lowest free page from 0xD0 up. B gives the new record's id, and Z on return means that a
// slot was found.
TEST_P(HelperBlockServices, NewRecords) {
    Scene m(GetParam());
    m.write(kEnemyCount, {2});
    m.write(0xD080, {1});  // taken: the next free one is on page 0xD1
    ASSERT_TRUE(m.run(kNewHittable, 0, 0x44).ok);
    EXPECT_TRUE(m.zf());
    EXPECT_EQ(m.bytes(0xD180, 3), (std::vector<uint8_t>{1, 0x44, 1}));
    EXPECT_EQ(m.translated()->h << 8 | m.translated()->l, 0xD182);
    EXPECT_EQ(m.read(kEnemyCount), 2);
    ASSERT_TRUE(m.run(kNewEnemy, 0, 0x45).ok);
    EXPECT_EQ(m.bytes(0xD380, 3), (std::vector<uint8_t>{1, 0x45, 1}));  // page 0xD2 holds our record
    EXPECT_EQ(m.read(kEnemyCount), 3);

    // A linked secondary record at our place with our angle.
    m.place(0x5580, 0x66C0);
    m.raw(hh::kZ, 0xF8);
    m.raw(hh::kAngle, 0x0C);
    m.write(0xD0C0, {1});
    ASSERT_TRUE(m.run(kNewLinked, 0, 0x21).ok);
    EXPECT_TRUE(m.zf());
    EXPECT_EQ(m.translated()->h, 0xD1);
    EXPECT_EQ(m.translated()->l, 0xCA);
    EXPECT_EQ(m.bytes(0xD1C0, 2), (std::vector<uint8_t>{1, 0x21}));
    EXPECT_EQ(m.read(0xD1C9), 0x0C);
    EXPECT_EQ(m.bytes(0xD1CA, 6), (std::vector<uint8_t>{0, 0x55, 0, 0x66, 0, 0xF8}));
    // The link runs both ways: offset 0x16 of the new record points to ours, and offset 0x18 of
    // ours to the new one. Both are stored low byte first.
    EXPECT_EQ(m.word(0xD1D6), hh::kRecord);
    EXPECT_EQ(m.word(hh::kRecord + 0x18), 0xD1C0);

    // No free record: nothing is written, nothing is counted.
    for (int page = 0xD0; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0x80), {1});
    ASSERT_TRUE(m.run(kNewEnemy, 0, 0x46).ok);
    EXPECT_FALSE(m.zf());
    EXPECT_EQ(m.read(kEnemyCount), 3);
}

// Facing from the angle: straight sectors decide, a diagonal keeps either of
// its two facings; the animation restarts only on a change.
TEST_P(HelperBlockServices, FacingFromTheAngle) {
    struct Case { uint8_t angle, facing, expect; };
    // Facings count clockwise: 0 up, 1 right, 2 down, 3 left. Angle 4 lies between 0 and 1, so
    // both are kept, while facing 2 fits neither and becomes ((4 + 4) & 0x18) >> 3 = 1. At angle
    // 29 the pair is 3 and 0, and facing 2 becomes 0 through the wrap.
    const Case cases[] = {
        {0, 2, 0}, {2, 0, 0}, {6, 1, 1}, {10, 3, 1}, {16, 0, 2}, {24, 1, 3}, {30, 1, 0},
        {4, 0, 0}, {4, 1, 1}, {4, 2, 1}, {4, 3, 1}, {3, 2, 0}, {5, 3, 1},
        {12, 0, 2}, {11, 3, 1}, {13, 1, 1}, {20, 0, 3}, {19, 0, 2}, {21, 2, 2},
        {28, 1, 0}, {27, 2, 3}, {29, 3, 3}, {29, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << int(c.angle) << " facing " << int(c.facing));
        Scene m(GetParam());
        // The watch must be set before the run, since calls_of reports the calls seen during it.
        // func_2772 starts the animation and takes the new facing in A.
        m.watch("func_2772");
        m.raw(hh::kAngle, c.angle);
        m.raw(hh::kDirection, c.facing);
        ASSERT_TRUE(m.run(kFace).ok);
        EXPECT_EQ(m.raw(hh::kDirection), c.expect);
        const auto starts = m.calls_of("func_2772");
        if (c.expect == c.facing) {
            EXPECT_TRUE(m.zf());
            EXPECT_TRUE(starts.empty());
            EXPECT_EQ(m.translated()->e, c.angle);
        } else {
            ASSERT_EQ(starts.size(), 1u);
            EXPECT_EQ(starts[0].a, c.expect);
        }
    }
}

// Every angle and facing against the class table: straight sectors decide,
// a diagonal keeps its two facings, else the nearest straight one.
TEST_P(HelperBlockServices, FacingOfEveryAngle) {
    // Values 0 to 3 are straight sectors five angles wide, named by their facing. Values 4 to 7
    // are diagonals three angles wide, where k stands between facings k - 4 and (k - 3) & 3; 7
    // thus joins 3 and 0.
    constexpr uint8_t kClass[32] = {0, 0, 0, 4, 4, 4, 1, 1, 1, 1, 1, 5, 5, 5, 2, 2,
                                    2, 2, 2, 6, 6, 6, 3, 3, 3, 3, 3, 7, 7, 7, 0, 0};
    for (uint8_t angle = 0; angle < 32; angle++) {
        for (uint8_t facing = 0; facing < 4; facing++) {
            Scene m(GetParam());
            m.raw(hh::kAngle, angle);
            m.raw(hh::kDirection, facing);
            ASSERT_TRUE(m.run(kFace).ok);
            const uint8_t k = kClass[angle];
            uint8_t expect = k;
            if (k >= 4) expect = (facing == k - 4 || facing == ((k - 3) & 3)) ? facing : uint8_t(((angle + 4) & 0x18) >> 3);
            EXPECT_EQ(m.raw(hh::kDirection), expect) << int(angle) << " " << int(facing);
        }
    }
}

// A stored point inside the record, our position beside it, and a move
// toward it without probes.
TEST_P(HelperBlockServices, MoveTowardAStoredPoint) {
    Scene m(GetParam());
    m.place(0x5000, 0x4000);
    m.raw(hh::kSpeed, 0x28);
    m.raw(0x30, 0x50);
    m.raw(0x31, 0x90);
    m.sp(hh::kStack);
    // HL has to point at the stored point, here 0xD2B0 for offset 0x30, which is why this call
    // does not go through run().
    m.regs(0, 0, 0, hh::kPage, 0, hh::kPage, 0xB0);
    ASSERT_TRUE(m.call(0x4439).ok);
    EXPECT_EQ(m.translated()->b, 0x50);
    EXPECT_EQ(m.translated()->c, 0x90);
    EXPECT_EQ(m.a(), 0x40);
    EXPECT_EQ(m.translated()->l, 0x8D);
    EXPECT_EQ(m.read(0xFF8F), 0x50);
    EXPECT_EQ(m.read(0xFF8E), 0x40);
    // Saved first because regs() overwrites both registers, and the second call needs the point in
    // B and C as the first one left it.
    const uint8_t b = m.translated()->b, c = m.translated()->c;
    m.sp(hh::kStack);
    m.regs(0, b, c, hh::kPage, 0, 0, 0);
    ASSERT_TRUE(m.call(0x4430).ok);
    // The point is on the same row to the right, so the angle is 8, and speed 0x28 moves the
    // record exactly one pixel.
    EXPECT_EQ(m.raw(hh::kAngle), 8);
    EXPECT_FALSE(m.zf());
    EXPECT_EQ(m.x16(), 0x4100);
    EXPECT_EQ(m.y16(), 0x5000);
}

// The wanted z is camera_y - (y + margin), which draws the record margin pixels above the view's
// top. For camera 0x30, y 0x60 and margin 0x08 that is 0x98 + 0x30 = 0xC8. If the result has bit 7
// clear it cannot serve as a height above the ground, so z becomes 0x80 and Z is set.
TEST_P(HelperBlockServices, HeightAboveTheView) {
    struct Case { uint8_t camera_y, y, margin, z; bool nz; };
    const Case cases[] = {
        {0x00, 0x50, 0x10, 0xA0, true}, {0x10, 0x90, 0x10, 0x80, false}, {0x30, 0x60, 0x08, 0xC8, true},
        {0x80, 0x40, 0x10, 0xB0, true},   // the addition carries: the negated sum itself
        {0x05, 0xA0, 0x10, 0x80, false},  // 0x55: bit 7 clear
        {0x07, 0xF8, 0x10, 0xFF, true},   // y + C carries: 0xF8 + 0x07 does not
        {0x20, 0x80, 0x10, 0x90, true},   // 0x70 + 0x20: bit 7 of the sum, not of 0x70
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.camera_y) << " " << int(c.y) << " " << int(c.margin));
        Scene m(GetParam());
        m.write(0xFFA8, {c.camera_y});
        m.raw(hh::kY, c.y);
        ASSERT_TRUE(m.run(kHeight, 0, 0, c.margin).ok);
        EXPECT_EQ(m.raw(hh::kZ), c.z);
        EXPECT_EQ(m.zf(), !c.nz);
        EXPECT_EQ(m.hl(), hh::kRecord + hh::kZ);
    }
}

TEST_P(HelperBlockServices, ClearHealthOfLinkedRecords) {
    Scene m(GetParam());
    m.write(0xD3A9, {5});
    m.write(0xD3A4, {0x81});
    m.write(0xD4E9, {6});
    m.write(0xD4E4, {0x80});
    // Two pointers, low byte first: offset 0x16 leads to 0xD380 and offset 0x18 to 0xD4C0. In
    // either target, offset 0x29 is the health byte and offset 0x24 the one that loses bit 7 but
    // keeps the rest, as 0x81 becoming 0x01 shows.
    m.write(hh::kRecord + 0x16, {0x80, 0xD3, 0xC0, 0xD4});
    ASSERT_TRUE(m.run(kClearRelated).ok);
    EXPECT_EQ(m.read(0xD3A9), 0);
    EXPECT_EQ(m.read(0xD3A4), 0x01);
    // The first entry must leave the second link's target untouched.
    EXPECT_EQ(m.read(0xD4E9), 6);
    ASSERT_TRUE(m.run(kClearRelated2).ok);
    EXPECT_EQ(m.read(0xD4E9), 0);
    EXPECT_EQ(m.read(0xD4E4), 0x00);
}

// Launched: shaking while counter2 runs, then flight until the ground or
// the bottom of the view; then the record is gone and counted off.
TEST_P(HelperBlockServices, LaunchedState) {
    {
        Scene m(GetParam());
        m.write(kEnemyCount, {4});
        m.place(0x5000, 0x5000);
        m.raw(hh::kCounter2, 5);
        // Indexed by the low two bits of the counter after its decrement. Values 4, 3, 2, 1 give
        // -2, -2, 2, 2, so x goes 0x4E, 0x4C, 0x4E, 0x50 and ends where it began.
        const int8_t shake[4] = {-2, 2, 2, -2};
        int x = 0x50;
        for (int left = 4; left >= 1; left--) {
            ASSERT_TRUE(m.run(kLaunchedState).ok);
            x += shake[left & 3];
            EXPECT_EQ(m.raw(hh::kX), uint8_t(x));
            EXPECT_EQ(m.raw(hh::kY), 0x50);
        }
        // counter2 reaches 0: flying on this frame, in the air.
        m.raw(hh::kSpeed, 0x28);
        m.raw(hh::kAngle, 16);
        m.raw(hh::kZ, 0xFF);
        // The vertical speed is 0xFA00, six pixels up a frame: z goes from 0xFF to 0xF9, and
        // gravity then leaves 0xFA10.
        m.write(hh::kRecord + 0x14, {0x00, 0xFA});
        ASSERT_TRUE(m.run(kLaunchedState).ok);
        EXPECT_EQ(m.read(hh::kRecord), 1);
        EXPECT_EQ(m.raw(hh::kZ), 0xF9);
        EXPECT_EQ(m.raw(hh::kY), 0x51);
        EXPECT_EQ(m.word(hh::kRecord + 0x14), 0xFA10);
        EXPECT_EQ(m.read(kEnemyCount), 4);
    }
    // Entered with counter2 1, speed_z 0 on the ground: ends at once.
    {
        Scene m(GetParam());
        m.write(kEnemyCount, {4});
        m.raw(hh::kCounter2, 1);
        ASSERT_TRUE(m.run(kLaunchedState).ok);
        EXPECT_EQ(m.read(hh::kRecord), 0);
        EXPECT_EQ(m.read(kEnemyCount), 3);
    }
    // Drawn at 0xB0 or below relative to the view: gone.
    for (auto [camera, z, gone] : {std::tuple<uint8_t, uint8_t, bool>{0x10, 0xC0, false}, {0x10, 0xF2, true},
                                   {0x30, 0xF2, false}, {0x10, 0xF0, false}, {0x10, 0xF1, true}}) {
        Scene m(GetParam());
        m.write(0xFFA8, {camera});
        m.raw(hh::kY, 0xD0);
        m.raw(hh::kZ, z);
        m.write(hh::kRecord + 0x14, {0x00, 0xFF});
        ASSERT_TRUE(m.run(kLaunchedState).ok);
        EXPECT_EQ(m.read(hh::kRecord) == 0, gone);  // y + z - camera after the fall: 0x7F / 0xB1 / 0x91 / 0xAF / 0xB0
    }
}

TEST_P(HelperBlockServices, AimFreezeOverride) {
    struct Case { uint8_t freeze, local3f, state; bool set; };
    // All three conditions are needed: the flag set, bit 4 of offset 0x3F set, and a state of at
    // least 8. The value 0xEF has every bit but that one, so it shows that no other bit will do.
    const Case cases[] = {
        {1, 0x10, 8, true}, {1, 0x10, 0x0B, true}, {1, 0x10, 7, false}, {1, 0x10, 0, false},
        {0, 0x10, 8, false}, {1, 0xEF, 8, false},
    };
    for (const Case& c : cases) {
        Scene m(GetParam());
        m.write(kAimFreezeFlag, {c.freeze});
        m.raw(0x3F, c.local3f);
        m.raw(hh::kState, c.state);
        ASSERT_TRUE(m.run(kAimFreeze).ok);
        EXPECT_EQ(m.raw(hh::kState), c.set ? 4 : c.state);
        EXPECT_EQ(m.zf(), !c.set);
        if (c.set) { EXPECT_EQ(m.hl(), hh::kRecord + hh::kState); }
    }
}

// Once in 16 calls toward (aim_y, aim_x).
TEST_P(HelperBlockServices, Reaim) {
    Scene m(GetParam());
    m.place(0x5000, 0x5000);
    m.write(0xFFB0, {0x50, 0x80});
    m.raw(0x3D, 0x13);
    int updates = 0;
    for (int i = 0; i < 32; i++) {
        // An angle that the aim cannot produce here, since the target lies straight right and
        // gives 8. Writing it before each call makes any update visible.
        m.raw(hh::kAngle, 0x1F);
        ASSERT_TRUE(m.run(kReaim).ok);
        const bool updated = m.raw(hh::kAngle) != 0x1F;
        // The counter at offset 0x3D is read after the call, so the update falls on the call that
        // brings its low nibble to 0. That happens twice in 32 calls from any starting value.
        EXPECT_EQ(updated, (m.raw(0x3D) & 0x0F) == 0);
        if (updated) EXPECT_EQ(m.raw(hh::kAngle), 8);
        else {
            EXPECT_FALSE(m.zf());
            EXPECT_EQ(m.hl(), hh::kRecord + 0x3D);
        }
        updates += updated;
    }
    EXPECT_EQ(updates, 2);
}

TEST_P(HelperBlockServices, LandingFall) {
    Scene m(GetParam());
    m.raw(hh::kZ, 0xFE);
    m.write(hh::kRecord + 0x14, {0x80, 0x00});
    m.raw(hh::kState, 3);
    ASSERT_TRUE(m.run(kLand8).ok);  // 0xFE + 0.5: still in the air
    EXPECT_FALSE(m.zf());
    EXPECT_EQ(m.raw(hh::kState), 3);
    EXPECT_EQ(m.word(hh::kRecord + 0x14), 0x00A0);
    // Gravity of 0x20 a frame speeds the fall up, so the ground is reached well within the limit,
    // which keeps a fall that never lands from looping forever.
    for (int i = 0; i < 8 && m.raw(hh::kState) == 3; i++) ASSERT_TRUE(m.run(kLand8).ok);
    EXPECT_TRUE(m.zf());
    EXPECT_EQ(m.raw(hh::kState), 8);
    // Landing sets bit 7 of offset 0x24, the same bit that the entries for linked records clear.
    EXPECT_EQ(m.raw(0x24), 0x80);
    EXPECT_EQ(m.raw(hh::kZ), 0);
    EXPECT_EQ(m.translated()->h << 8 | m.translated()->l, hh::kRecord + hh::kState);
}

// The launched frame on its own: E on z, H on our page, and in flight A =
// the drawn height below the top of the view.
TEST_P(HelperBlockServices, LaunchedFrameRegisters) {
    {
        Scene m(GetParam());
        m.write(0xFFA8, {0x10});
        m.raw(hh::kY, 0xD0);
        m.raw(hh::kZ, 0xC0);
        m.write(hh::kRecord + 0x14, {0x00, 0xFF});
        ASSERT_TRUE(m.run(0x449A).ok);
        // Carry tells the caller that the record is still in flight and A below 0xB0; no carry
        // means that the flight is over.
        EXPECT_TRUE(m.cf());
        EXPECT_EQ(m.a(), 0x7F);
        EXPECT_EQ(m.translated()->e, 0x8F);
    }
    {
        Scene m(GetParam());
        ASSERT_TRUE(m.run(0x449A).ok);  // on the ground: landed at once
        EXPECT_FALSE(m.cf());
        EXPECT_EQ(m.translated()->e, 0x8F);
        EXPECT_EQ(m.translated()->h, hh::kPage);
    }
}

// Each pair alone and both, for every angle: a wall along a row and one
// down a column, the record placed where the box meets just that; A = 1,
// B = the probe result, C = the class, HL on the table byte or the box row.
TEST_P(HelperBlockServices, BounceByPairForEveryAngle) {
    hh::Room room;
    for (int x = 0; x < 16; x++) room.cells[0x50 | x] = hh::kBoundary;  // seen by every probe set
    for (int y = 0; y < 11; y++) room.cells[y << 4 | 8] = hh::kBoundary;
    const std::pair<uint16_t, uint8_t> entries[] = {{kBounceSet0, 0}, {kBounceSet1, 1}, {kBounceSet2, 2}};
    int found = 0;
    for (uint8_t angle = 0; angle < 32; angle++) {
        for (int want = 0; want < 5; want++) {
            // Class 4 is the first pair alone, 1 the second alone, 5 both. The last two rounds
            // repeat 1 and 5 with only point 4 blocked in its pair, so that a routine looking at
            // point 3 alone would fail.
            const uint8_t want_class = (const uint8_t[]){4, 1, 5, 1, 5}[want];
            const bool point4_alone = want >= 3;  // of its pair: point 3 free
            bool placed = false;
            uint8_t y = 0, x = 0, probe = 0;
            // Takes the first position that gives the wanted class. The ranges leave a margin
            // round the box, so no point leaves the map. Probing with set 0 is enough because the
            // walls are boundary cells, which block for all sets.
            for (int yy = 0x18; yy < 0x98 && !placed; yy++) {
                for (int xx = 0x18; xx < 0xE8 && !placed; xx++) {
                    probe = room.probe(uint8_t(yy), uint8_t(xx), angle, hh::kSmallBox, 0);
                    const uint8_t cls = uint8_t((probe & 0x0C ? 4 : 0) + (probe & 0x03 ? 1 : 0));
                    if (cls == want_class && (!point4_alone || (probe & 3) == 1)) { y = uint8_t(yy); x = uint8_t(xx); placed = true; }
                }
            }
            // Some combinations have no position: at angle 0 points 3 and 4 coincide, so point 4
            // can never be blocked alone. The final check on found limits how many may be skipped
            // out of 160.
            if (!placed) continue;
            found++;
            // Spreads the three entries over the cases instead of running each case three times.
            const auto [entry, set] = entries[(angle + want_class) % 3];
            SCOPED_TRACE(testing::Message() << "angle " << int(angle) << " class " << int(want_class) << " set " << int(set));
            Scene m(GetParam());
            m.room(room);
            m.place(uint16_t(y << 8), uint16_t(x << 8));
            m.raw(hh::kAngle, angle);
            m.sp(hh::kStack);
            // A and HL start with arbitrary nonzero values, so the results checked below must come
            // from the routine itself.
            m.regs(0xA5, 0, 0, hh::kPage, 0, 0x12, 0x3C);
            ASSERT_TRUE(m.call(entry).ok);
            EXPECT_EQ(m.read(hh::kProbeSet), set);
            EXPECT_EQ(m.a(), 1);
            EXPECT_FALSE(m.zf());
            EXPECT_EQ(m.translated()->b, probe);
            EXPECT_EQ(m.translated()->c, want_class);
            uint8_t expect = uint8_t((angle + 16) & 31);
            // With both pairs blocked no mirror table is read, and HL is still just past the eight
            // bytes of the small box's row.
            uint16_t hl = uint16_t(0x425E + hh::row_of(angle) + 8);
            // The two tables start only 16 bytes apart and overlap: entries 16 to 31 of the
            // vertical one are entries 0 to 15 of the horizontal one. Changing a byte in the
            // shared part changes both.
            if (want_class == 4) { expect = kVerticalMirror[angle]; hl = uint16_t(0x431F + angle); }
            if (want_class == 1) { expect = kHorizontalMirror[angle]; hl = uint16_t(0x432F + angle); }
            EXPECT_EQ(m.raw(hh::kAngle), expect);
            EXPECT_EQ(m.hl(), hl);
        }
    }
    EXPECT_GT(found, 130);
}

INSTANTIATE_TEST_SUITE_P(Copies, HelperBlockServices, ::testing::ValuesIn(hh::kBanks), bank_name);

} // namespace
