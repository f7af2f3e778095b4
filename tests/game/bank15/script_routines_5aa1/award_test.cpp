// The prize award of one scene (5DC4) with its rare prize choice (5E20),
// the trailing object (5E4E), the hiding of the scene's figures (5D9A) and
// the bytes of the unique object and the second character (5DB1, 5DB7).
#include "routines_fixture.h"

namespace {

using namespace routines;

constexpr uint16_t kPoints = 0xC65C, kAwards = 0xC6E3, kExchange = 0xC616, kFlag14 = 0xC6CC;  // bit 4
constexpr uint16_t kRoomFlag = kRoomFlags + 0x42;
constexpr uint16_t kPrize = 0xD240;

// exchange_flags with the rare prizes' bits set: by list index, 0x3E, 0x3D,
// 0x1F, 0x1A.
Bytes exchange(std::initializer_list<int> taken) {
    Bytes b(8, 0);
    const uint8_t bits[4] = {0x3E, 0x3D, 0x1F, 0x1A};
    for (int i : taken) b[bits[i] / 8] |= uint8_t(1 << (bits[i] & 7));
    return b;
}

Bytes prize(uint8_t id, uint8_t sub_id, uint8_t param) {
    return {1, id, sub_id, param, 0, 0, 0, 0, 0, 0, 0, 0x48, 0, 0x28, 0, 0};
}

TEST(PrizeAward, Prizes) {
    struct Case {
        const char* what;
        bool bit5;
        uint8_t awards_before;
        Bytes taken;    // exchange_flags
        uint8_t draw;   // the award's own draw, or the rare choice's start
        bool full;
        Bytes record;   // at D240 after, 16 bytes
        uint8_t local_38;
        bool flag14, draws;
    };
    const Bytes none(16, 0);
    const std::vector<Case> cases = {
        {"a room without bit 5: the first prize, also at the eighth", false, 7, {}, 0, false,
         prize(0x60, 0x17, 2), 0, false, false},
        {"the eighth award: a rare prize, the only one untaken", true, 7, exchange({0, 1, 3}), 0x00, false,
         prize(0x60, 0x2D, 3), 0x5F, true, true},
        {"the eighth award from a taken last entry wraps to the first", true, 7, exchange({3}), 0x03, false,
         prize(0x60, 0x2D, 3), 0x7E, true, true},
        {"the eighth award: the search starts at the draw", true, 7, exchange({}), 0x41, false,
         prize(0x60, 0x2D, 3), 0x7D, true, true},
        {"the eighth award with all taken: the second prize", true, 7, exchange({0, 1, 2, 3}), 0x00, false,
         prize(0x60, 0x34, 2), 0, false, true},
        {"the eighth award, nothing free: the flag all the same", true, 7, exchange({}), 0x00, true, none, 0,
         true, true},
        {"a low draw: the second prize", true, 8, {}, 0x5F, false, prize(0x60, 0x34, 2), 0, false, true},
        {"a high draw: the third prize, its param one up", true, 8, {}, 0x60, false, prize(0x6B, 0x09, 5), 0,
         false, true},
        {"a count stuck at 0xFF is never 8 again", true, 0xFF, {}, 0xFF, false, prize(0x6B, 0x09, 5), 0, false,
         true},
        {"the first prize with nothing free", false, 0, {}, 0, true, none, 0, false, false},
        {"the third prize with nothing free", true, 0, {}, 0xC0, true, none, 0, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.write(kRoomFlag, {uint8_t(k.bit5 ? 0x20 : 0xDF)});
        m.write(kAwards, {k.awards_before});
        m.write(kPoints, {0x10, 0x00});
        m.write(kExchange, k.taken.empty() ? Bytes(8, 0) : k.taken);
        m.write(kFlag14, {0x00});
        if (k.full) m.fill_class(0x40);
        else m.put_wram(1, kPrize, {0, 0, 0, 0x04});  // a freed record's stale param
        Rng rng = seed_drawing(k.draw), after = rng;
        after.next();
        seed(m, rng);
        m.run("func_15_5dc4");
        EXPECT_EQ(m.word(kPoints), 0x002E);
        EXPECT_EQ(m.read(kAwards), k.awards_before == 0xFF ? 0xFF : k.awards_before + 1);
        EXPECT_EQ(m.read(kFlag14), k.flag14 ? 0x10 : 0x00);
        if (!k.full) {
            EXPECT_EQ(m.record(kPrize), k.record);
            EXPECT_EQ(m.record(kPrize + 0x38, 1), Bytes{k.local_38});
            EXPECT_EQ(m.record(0xD440, 1), Bytes{0});  // one prize only
        }
        const Rng seen{m.read(0xFF94), m.read(0xFF95)};
        EXPECT_EQ(seen.lo, k.draws ? after.lo : rng.lo);
        EXPECT_EQ(seen.hi, k.draws ? after.hi : rng.hi);
        EXPECT_EQ(m.bytes(kExchange, 8), k.taken.empty() ? Bytes(8, 0) : k.taken);
        EXPECT_EQ(m.echoed(), Bytes(0x30, 0));
    }
}

// The points stop at 0xFFFF.
TEST(PrizeAward, PointsSaturate) {
    for (uint16_t before : {0xFFF0, 0xFFE1, 0xFFE0}) {
        SCOPED_TRACE(before);
        Machine m;
        m.write(kPoints, {uint8_t(before), uint8_t(before >> 8)});
        m.run("func_15_5dc4");
        EXPECT_EQ(m.word(kPoints), before >= 0xFFE1 ? 0xFFFF : 0xFFFE);
    }
}

// The rare choice alone: B = the entry and no carry, or B = 0x80 and carry;
// far-called from bank 0x09 the caller gets its own flags back and reads B.
TEST(PrizeAward, RareChoice) {
    struct Case {
        Bytes taken;
        uint8_t start;
        uint8_t b;
    };
    const std::vector<Case> cases = {
        {exchange({}), 0, 0x3E},           {exchange({}), 1, 0x3D},
        {exchange({}), 2, 0x1F},           {exchange({}), 3, 0x1A},
        {exchange({0, 1, 2}), 0, 0x1A},    {exchange({0, 1, 2}), 1, 0x1A},
        {exchange({0, 1, 2}), 2, 0x1A},    {exchange({0, 2, 3}), 2, 0x3D},
        {exchange({0, 1, 2, 3}), 1, 0x80},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.start) << " " << int(k.b));
        Machine m;
        m.write(kExchange, k.taken);
        seed(m, seed_drawing(uint8_t(0x14 + k.start)));  // only the low two bits count
        m.run("func_15_5e20");
        EXPECT_EQ(m.bc() >> 8, k.b);
        EXPECT_EQ(m.translated()->f_c != 0, k.b == 0x80);
    }
    // Four tries whatever E held: here 1 on entry, the untaken entry the
    // fourth one tried.
    Machine e;
    e.write(kExchange, exchange({0, 1, 2}));
    seed(e, seed_drawing(0x14));
    e.run("func_15_5e20", 0xA5, 0x01);
    EXPECT_EQ(e.bc() >> 8, 0x1A);
    Machine m;
    m.write(kExchange, exchange({0, 1, 3}));
    m.map_game_bank(0x09);
    m.sp(0xFFF0);
    m.regs(0x5A, 0, 0, kPage, 0x15, 0x5E, 0x20);
    m.flags(true, false, false, true);
    gbx::Result r = m.call(0x008A);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.bc() >> 8, 0x1F);
    EXPECT_NE(m.translated()->f_c, 0);  // the caller's flags, not the choice's
    EXPECT_NE(m.translated()->f_z, 0);
    EXPECT_EQ(m.translated()->d, kPage);
    EXPECT_EQ(m.shadow_bank(), 0x09);
}

// The trail: a class-C0 object 0x0E linked to the caller, at its y, x and
// z; nothing when no record is free.
TEST(PrizeAward, TrailingObject) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Machine m;
        if (full) m.fill_class(0xC0);
        m.put_caller(kYf, {0x11, 0x58, 0x22, 0x68, 0x33, 0xFC});
        m.run(0x5E4E);
        Bytes want(0x18, 0);
        want[kEnabled] = 1, want[kId] = 0x0E, want[kY] = 0x58, want[kX] = 0x68, want[kZ] = 0xFC;
        want[kRelated] = 0x40, want[kRelated + 1] = kPage;
        if (!full) { EXPECT_EQ(m.record(0xD0C0, 0x18), want); }
        if (full) { EXPECT_EQ(m.record(0xD0C0, 2), (Bytes{1, 0})); }
        EXPECT_EQ(m.echoed(), Bytes(0x30, 0));
    }
}

// The scene's figures: the class-00 records of id 3 on pages D7-DB lose
// their drawing and get bit 5 of reaction_flags; others stay as they were.
TEST(PrizeAward, FiguresHidden) {
    Machine m;
    const uint8_t ids[] = {3, 3, 2, 3, 0, 3, 3, 3};  // pages D6-DD
    for (int i = 0; i < 8; i++) {
        const uint16_t at = uint16_t((0xD6 + i) << 8);
        m.put_wram(1, at + kId, {ids[i]});
        m.put_wram(1, at + kDrawFlags, {0xC2});
        m.put_wram(1, at + kReaction, {0x41});
    }
    m.write(0xCC9E, {0x07});
    m.run("func_15_5d9a");
    EXPECT_EQ(m.read(0xCC9E), 0x07);
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(0xD6 + i);
        const uint16_t at = uint16_t((0xD6 + i) << 8);
        const bool hidden = ids[i] == 3 && i >= 1 && i <= 5;
        EXPECT_EQ(m.record(at + kDrawFlags, 1), Bytes{uint8_t(hidden ? 0x00 : 0xC2)});
        EXPECT_EQ(m.record(at + kReaction, 1), Bytes{uint8_t(hidden ? 0x61 : 0x41)});
        EXPECT_EQ(m.record(at + kId, 1), Bytes{ids[i]});
    }
}

TEST(PrizeAward, UniqueObjectAndSecondCharacter) {
    Machine m;
    m.write(0xCC9E, {0x07, 0x05});
    m.write(kRoomFlags + 0xCB, {0x21});
    m.write(kPoints, {0x10, 0x00});
    m.run("func_15_5db1");
    EXPECT_EQ(m.bytes(0xCC9E, 2), (Bytes{0x02, 0x05}));
    m.run("func_15_5db7");
    EXPECT_EQ(m.bytes(0xCC9E, 2), (Bytes{0x00, 0x00}));
    EXPECT_EQ(m.read(kRoomFlags + 0xCB), 0xA1);
    EXPECT_EQ(m.word(kPoints), 0x0010);
}

}  // namespace
