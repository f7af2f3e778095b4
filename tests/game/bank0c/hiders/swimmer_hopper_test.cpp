// Ids 0x1E (the swimmer that leaps out of the water) and 0x23 (the random
// hopper).
#include "hiders.h"
#include "model.h"

namespace {

using namespace h0c;

constexpr uint16_t kSwimmer = 0x5A8B, kHopper = 0x5C14;

// A row of water cells 0x53-0x55 (tile 0xFA-0xFD), land around them.
struct Pond : Machine {
    Pond() {
        animations(0x1E);
        write(kTileMap + 0x53, {0xFA, 0xFB, 0xFD});
        write(kRng, {0x34, 0x12});
    }
    int splashes() const {
        int n = 0;
        for (uint8_t p : pages_of(0x40)) n += read(uint16_t(p << 8 | 0x41)) == 0x03;
        return n;
    }
};

TEST(LeapingSwimmer, SetUpAndSwimming) {
    Pond m;
    m.place(0x58, 0x48);
    ASSERT_TRUE(m.frame(kSwimmer).ok);
    Random r{0x1234};
    const uint8_t times[] = {0x40, 0x50, 0x60, 0x70};
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
    EXPECT_EQ(m.field(kZ), 2);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kCounter), times[r.step() & 3]);
    EXPECT_EQ(m.field(kLocal30), 1);
    EXPECT_EQ(m.field(kAnimParam), 0x41) << "animation 1 facing right";
    // Right while the cell 16 pixels ahead is water, half a pixel a frame.
    for (int i = 0; i < 16; i++) ASSERT_TRUE(m.frame(kSwimmer).ok);
    EXPECT_EQ(m.field(kX), 0x50);
    EXPECT_EQ(m.field(kAngle), 0x08);
    // Land ahead: a turn in place, then back.
    ASSERT_TRUE(m.frame(kSwimmer).ok);
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(m.field(kX), 0x50);
    EXPECT_EQ(m.field(kAnimParam), 0x40);
    ASSERT_TRUE(m.frame(kSwimmer).ok);
    EXPECT_EQ(m.field16(kXFraction), 0x4F80);
    // Leftward moves carry out of the position word: the move still counts
    // as one, no turn.
    for (int i = 0; i < 15; i++) ASSERT_TRUE(m.frame(kSwimmer).ok);
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(m.field16(kXFraction), 0x4800);

    // The leap times by the draw.
    for (uint16_t s : {0x0001, 0x0002, 0x0003, 0x0005, 0x1234, 0xFFFF, 0x8000, 0x4444}) {
        Pond t;
        t.write(kRng, {uint8_t(s), uint8_t(s >> 8)});
        t.place(0x58, 0x48);
        ASSERT_TRUE(t.frame(kSwimmer).ok);
        Random q{s};
        EXPECT_EQ(t.field(kCounter), times[q.step() & 3]) << s;
    }

    Pond one;  // a single water cell: a turn every frame
    one.write(kTileMap + 0x53, {0x00, 0xFA, 0x00});
    one.place(0x58, 0x48);
    ASSERT_TRUE(one.frame(kSwimmer).ok);
    for (uint8_t angle : {0x18, 0x08, 0x18}) {
        ASSERT_TRUE(one.frame(kSwimmer).ok);
        EXPECT_EQ(one.field(kAngle), angle);
        EXPECT_EQ(one.field16(kXFraction), 0x4800);
    }
}

// The leap: a splash out, the apex animation in the 24th frame in the air,
// 18.75 pixels up, and back in the 49th with another splash.
TEST(LeapingSwimmer, LeapArc) {
    // Facing land either way: up and down on the spot, the leap and apex
    // animations of the facing.
    for (auto [x, angle, leap] : {std::tuple<uint8_t, uint8_t, uint8_t>{0x58, 0x08, 0x45}, {0x38, 0x18, 0x43}}) {
        SCOPED_TRACE(int(angle));
        Pond m;
        m.place(0x58, x);
        ASSERT_TRUE(m.frame(kSwimmer).ok);
        m.field(kCounter, 1);
        m.field(kAngle, angle);
        ASSERT_TRUE(m.frame(kSwimmer).ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kReactionRow), 0x10);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_EQ(m.field16(kSpeedZ), 0xFE80);
        EXPECT_EQ(m.field(kSpeed), 0x1E);
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        EXPECT_EQ(m.field(kAnimParam), leap);
        EXPECT_EQ(m.splashes(), 1);
        int apex = -1, landed = -1;
        uint8_t highest = 0, before_landing = 0;
        for (int f = 1; f <= 60 && landed < 0; f++) {
            ASSERT_TRUE(m.frame(kSwimmer).ok);
            if (apex < 0 && m.field(kAnimParam) == leap + 1) apex = f;
            if (m.field(kState) == 8) landed = f;
            else {
                highest = std::max<uint8_t>(highest, uint8_t(-int8_t(m.field(kZ))));
                before_landing = m.field(kAnimParam);
            }
        }
        EXPECT_EQ(apex, 24);
        EXPECT_EQ(before_landing, leap + 1) << "the apex animation holds down to the water";
        Random r{0x1234};
        r.step();
        const uint8_t times[] = {0x40, 0x50, 0x60, 0x70};
        EXPECT_EQ(m.field(kCounter), times[r.step() & 3])
            << "a new leap time at the re-entry";
        EXPECT_EQ(landed, 49);
        EXPECT_EQ(highest, 19) << "18.75 pixels, drawn as the byte -19";
        EXPECT_EQ(m.field(kX), x);
        EXPECT_EQ(m.field(kZ), 2);
        EXPECT_EQ(m.field(kReactionRow), 0x04);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        EXPECT_EQ(m.splashes(), 2);
    }
}

// Statuses: a lure stops the leap time; frozen at the ground line it goes
// back into the water; knock-back treats every cell that is no water as a
// wall; sub_id 1 never moves by itself.
TEST(LeapingSwimmer, Statuses) {
    Pond m;
    m.place(0x58, 0x48);
    ASSERT_TRUE(m.frame(kSwimmer).ok);
    m.field(kCounter, 1);
    for (uint8_t lure : {0xFF, 0x01, 0x15}) {  // any non-zero value, whatever bits
        m.write(kAimFreeze, {lure});
        ASSERT_TRUE(m.frame(kSwimmer).ok);
        EXPECT_EQ(m.field(kState), 8) << int(lure);
        EXPECT_EQ(m.field(kCounter), 1);
    }
    EXPECT_EQ(m.field16(kXFraction), 0x4980) << "it swims on";

    Pond f;
    f.field(kState, 9);
    f.field(kSpeedZ, {0x00, 0xFF});  // still rising: only the ground line counts
    f.place(0x58, 0x48, 0xF0);
    ASSERT_TRUE(f.frame(kSwimmer, 2).ok);
    EXPECT_EQ(f.field(kState), 9) << "in the air: nothing";
    f.field(kZ, 0);
    ASSERT_TRUE(f.frame(kSwimmer, 2).ok);
    EXPECT_EQ(f.field(kState), 8);
    EXPECT_EQ(f.field(kZ), 2);
    EXPECT_EQ(f.splashes(), 1);

    Pond k;
    k.field(kState, 8);
    k.place(0x58, 0x5A);
    k.field(kKnockbackAngle, 0x08);  // toward land
    ASSERT_TRUE(k.frame(kSwimmer, 5).ok);
    EXPECT_EQ(k.field(kX), 0x5A) << "land stops it";
    EXPECT_EQ(k.field(kSpeed), 0x1E);
    k.field(kKnockbackAngle, 0x18);
    ASSERT_TRUE(k.frame(kSwimmer, 5).ok);
    EXPECT_EQ(k.field(kX), 0x58) << "two pixels through the water";

    Pond still;
    still.field(kSubId, 1);
    still.place(0x58, 0x48);
    ASSERT_TRUE(still.frame(kSwimmer).ok);
    still.field(kCounter, 1);
    for (int i = 0; i < 4; i++) ASSERT_TRUE(still.frame(kSwimmer).ok);
    EXPECT_EQ(still.field(kState), 8);
    EXPECT_EQ(still.field16(kXFraction), 0x4800);
}

// A local routine on the record, with the registers the frame would leave
// it that no routine reads.
gbx::Result local(Machine& m, uint16_t entry, uint8_t b = 0) {
    m.sp(kStack);
    m.regs(0x5A, b, 0x77, kPage, 0x66, 0x55, 0x44);
    m.flags(false, false, false, true);
    return m.call(entry);
}

// A frame entered as the runner enters it: B the bank, E the id and HL the
// handler itself.
gbx::Result runner_frame(Machine& m, uint8_t status) {
    m.sp(kStack);
    m.regs(status, 0x0C, status, kPage, 0x1E, uint8_t(kSwimmer >> 8), uint8_t(kSwimmer));
    m.flags(status == 0, false, false, false);
    return m.call(kSwimmer);
}

// A hit frame and states 1-4, 6 and 7 leave the record alone; status 3 is
// the defeat, state 5 the knocked-away fall; the knock-back's own speed is
// set through the page in D whatever HL holds.
TEST(LeapingSwimmer, HitDefeatFallAndIdleStates) {
    struct Case {
        uint8_t state, status;
        bool gone;
    };
    for (const Case& k : {Case{8, 4, false}, Case{9, 4, false}, Case{1, 0, false}, Case{2, 0, false},
                          Case{3, 0, false}, Case{4, 0, false}, Case{6, 0, false}, Case{7, 0, false},
                          Case{8, 3, true}, Case{5, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "state " << int(k.state) << " status " << int(k.status));
        Pond m;
        m.field(kState, k.state);
        m.place(0x58, 0x48);
        m.field(kCounter, 1);
        m.field(kAngle, 0x08);
        m.field(kSpeed, 0x14);
        m.field(kSpeedZ, {0x00, 0x01});
        m.write(kEnemyCount, {2});
        m.write(0xFF8B, {0xA5});
        const std::vector<uint8_t> before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(runner_frame(m, k.status).ok);
        if (k.gone) {
            EXPECT_EQ(m.field(kEnabled), 0);
            EXPECT_EQ(m.read(kEnemyCount), k.state == 5 ? 1 : 2) << "the fall counts itself out";
        } else {
            EXPECT_EQ(m.bytes(kRecord, 0x40), before);
            EXPECT_EQ(m.hram(0xFF8B), 0xA5) << "no probe either";
        }
    }
    Pond k;
    k.field(kState, 8);
    k.field(kSpeed, 0x14);
    k.place(0x58, 0x5A);
    k.field(kKnockbackAngle, 0x18);
    ASSERT_TRUE(runner_frame(k, 5).ok);
    EXPECT_EQ(k.field16(kXFraction), 0x5800) << "two pixels, not the swim speed";
    EXPECT_EQ(k.field(kSpeed), 0x1E);
    // On dry land every probe blocks and the move leaves HL off the record:
    // the speed after it still goes through D.
    Machine dry;
    dry.field(kState, 8);
    dry.place(0x58, 0x5A);
    dry.field(kKnockbackAngle, 0x18);
    ASSERT_TRUE(runner_frame(dry, 5).ok);
    EXPECT_EQ(dry.field16(kXFraction), 0x5A00);
    EXPECT_EQ(dry.field(kSpeed), 0x1E);
    EXPECT_EQ(dry.bytes(kCollisionMap, 0xB0), std::vector<uint8_t>(0xB0, 0));
}

// The apex animation starts only when speed_z is exactly 0, not at a speed
// whose high byte or halves alone look like it.
TEST(LeapingSwimmer, ApexOnlyAtSpeedZero) {
    struct Case {
        uint16_t speed_z;
        uint8_t anim;
    };
    for (const Case& k : {Case{0xFFF0, 0x46}, Case{0xFFF8, 0x45}, Case{0xFFEF, 0x45}}) {
        SCOPED_TRACE(k.speed_z);
        Pond m;
        m.field(kState, 9);
        m.place(0x58, 0x48, 0xF0);
        m.field(kAngle, 0x08);
        m.field(kLocal30, 5);
        m.field(kAnimParam, 0x45);
        m.field(kSpeedZ, {uint8_t(k.speed_z), uint8_t(k.speed_z >> 8)});
        ASSERT_TRUE(m.frame(kSwimmer).ok);
        EXPECT_EQ(m.field(kAnimParam), k.anim);
        EXPECT_EQ(m.field(kLocal30), k.anim - 0x40);
    }
}

// The swim animation by angle / 8, byte for byte, started only when it
// differs from the last one.
TEST(LeapingSwimmer, SwimAnimationOfAngle) {
    struct Case {
        uint8_t angle, anim;
    };
    for (const Case& k : {Case{0x00, 2}, Case{0x08, 1}, Case{0x10, 2}, Case{0x18, 0}, Case{0x27, 2}, Case{0x3F, 0}}) {
        SCOPED_TRACE(int(k.angle));
        Pond m;
        m.field(kAngle, k.angle);
        m.field(kLocal30, 0xFF);
        ASSERT_TRUE(local(m, 0x5B69).ok);
        EXPECT_EQ(m.field(kLocal30), k.anim);
        EXPECT_EQ(m.field(kAnimParam), 0x40 + k.anim);
    }
    Pond same;
    same.field(kAngle, 0x08);
    same.field(kLocal30, 1);
    same.field(kAnimCounter, {0x33, 0x99});
    ASSERT_TRUE(local(same, 0x5B69).ok);
    EXPECT_EQ(same.field(kAnimCounter), 0x33) << "not restarted";
    EXPECT_EQ(same.field(kAnimParam), 0x99);
    same.field(kAngle, 0x18);
    ASSERT_TRUE(local(same, 0x5B81, 1).ok);
    EXPECT_EQ(same.field(kLocal30), 4) << "leap left plus B";
}

// The cell 16 pixels ahead, by angle / 8, from a point at the bottom right
// of its cell so that one pixel more or less ahead or sideways is another
// cell: water there (carry, a move) or land (no carry, no move).
TEST(LeapingSwimmer, CellAheadOfAngle) {
    struct Case {
        uint8_t angle, cell;
    };
    for (const Case& k : {Case{0x00, 0x44}, Case{0x08, 0x55}, Case{0x10, 0x64}, Case{0x18, 0x53},
                          Case{0x0C, 0x55}, Case{0x1C, 0x53}}) {
        for (bool water : {true, false}) {
            SCOPED_TRACE(testing::Message() << int(k.angle) << (water ? " water" : " land"));
            Machine m;
            std::vector<uint8_t> map(0xB0, 0xFE);
            for (uint8_t c : {0x43, 0x45, 0x63, 0x65}) map[c] = 0xF9;
            if (water) map[k.cell] = 0xFD;
            m.write(kTileMap, map);
            m.place(0x5F, 0x4F);
            m.field(kXFraction, 0x80);
            m.field(kYFraction, 0x80);
            m.field(kAngle, k.angle);
            m.field(kSpeed, 0x14);
            ASSERT_TRUE(local(m, 0x5B98).ok);
            EXPECT_EQ(m.translated()->f_c, water);
            EXPECT_EQ(m.field16(kYFraction) != 0x5F80 || m.field16(kXFraction) != 0x4F80, water);
        }
    }
}

// The knock-back probe bits: four points summed along the near probe row of
// knockback_angle, point 1 in bit 3, set where the cell is no water.
TEST(LeapingSwimmer, KnockbackProbeBits) {
    Machine m;
    std::vector<uint8_t> map(0xB0, 0xFE);
    const uint8_t water[] = {0x46, 0x47, 0x48, 0x56, 0x58, 0x66, 0x67};
    uint8_t tile = 0xFA;
    for (uint8_t c : water) map[c] = tile = tile == 0xFD ? 0xFA : uint8_t(tile + 1);
    map[0x57] = 0xF9;
    m.write(kTileMap, map);
    m.place(0x5C, 0x74);
    m.field(kKnockbackAngle, 0x05);
    ASSERT_TRUE(local(m, 0x5BDA).ok);
    EXPECT_EQ(m.hram(0xFF8B), 0x06);
}

// --- id 0x23 -------------------------------------------------------------

// A seed whose hop draw gives B (0x0F mask) zero, or not.
uint16_t seed_for(bool long_hop) {
    for (uint32_t s = 1; s < 0x10000; s++) {
        Random r{uint16_t(s)};
        uint8_t b, c;
        r.masked(0x0F, 0x1C, b, c);
        if ((b == 0) == long_hop) return uint16_t(s);
    }
    return 0;
}

TEST(RandomHopper, RestThenHop) {
    Machine m;
    m.animations(0x23);
    m.place(0x58, 0x58);
    m.write(kRng, {0x21, 0x43});
    ASSERT_TRUE(m.frame(kHopper).ok);
    Random r{0x4321};
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 0x3F) << "the low byte of the state-0 routine";
    EXPECT_EQ(m.field(kCounter), (r.step() & 0x3F) + 1);
    EXPECT_EQ(m.field(kAnimParam), 0x41);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);

    struct Case {
        bool long_hop;
        uint8_t speed_z_low, speed, py, px;
    };
    for (const Case& k : {Case{false, 0xD8, 0x14, 0x20, 0x20}, Case{true, 0x80, 0x1E, 0x58, 0x98}}) {
        SCOPED_TRACE(k.long_hop);
        Machine h;
        h.animations(0x23);
        h.place(0x58, 0x58);
        h.field(kState, 8);
        h.field(kCounter, 1);
        h.write(kPlayerY, {k.py, k.px});
        const uint16_t s = seed_for(k.long_hop);
        h.write(kRng, {uint8_t(s), uint8_t(s >> 8)});
        ASSERT_TRUE(h.frame(kHopper).ok);
        Random q{s};
        uint8_t b, c;
        q.masked(0x0F, 0x1C, b, c);
        EXPECT_EQ(h.field(kState), 9);
        EXPECT_EQ(h.field16(kSpeedZ), 0xFE00 | k.speed_z_low);
        EXPECT_EQ(h.field(kLocal30), 0x0C);
        EXPECT_EQ(h.field(kSpeed), k.speed);
        EXPECT_EQ(h.field(kAngle), k.long_hop ? 0x08 : c) << "long: toward the character";
        EXPECT_EQ(h.field(kAnimParam), 0x40);
        EXPECT_EQ(h.field(kDrawFlags), 0xC1);
        EXPECT_EQ(h.field16(kXFraction), 0x5800) << "no move in this frame";
        const int n = h.frames_until(kHopper, [&] { return h.field(kState) == 8; }, 80);
        EXPECT_GT(n, 20);
        EXPECT_EQ(h.field(kCounter), 0x20);
        EXPECT_EQ(h.field(kZ), 0);
        EXPECT_EQ(h.field(kAnimParam), 0x41);
        EXPECT_EQ(h.field(kDrawFlags), 0xC2);
    }
}

// A hit or a freeze is no rest frame; state 5 is the knocked-away fall;
// the other states but 8 and 9 do nothing.
TEST(RandomHopper, OtherStatusesAndStates) {
    for (uint8_t status : {2, 4}) {
        Machine m;
        m.animations(0x23);
        m.field(kState, 8);
        m.field(kCounter, 5);
        ASSERT_TRUE(m.frame(kHopper, status).ok);
        EXPECT_EQ(m.field(kCounter), 5) << int(status);
    }
    Machine f;
    f.animations(0x23);
    f.field(kState, 5);
    f.field(kSpeedZ, {0x00, 0x01});
    f.write(kEnemyCount, {2});
    ASSERT_TRUE(f.frame(kHopper).ok);
    EXPECT_EQ(f.field(kEnabled), 0);
    EXPECT_EQ(f.read(kEnemyCount), 1);
    // States 1-4, 6 and 7 have no step: the frame leaves the record as it was.
    for (uint8_t state : {1, 2, 3, 4, 6, 7}) {
        Machine m;
        m.animations(0x23);
        m.field(kState, state);
        m.field(kCounter, 5);
        const std::vector<uint8_t> want = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kHopper).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), want) << int(state);
    }
}

// While the player's item-use records are busy the hopper is defeated,
// whatever its status; a hazard under it takes the frame first.
TEST(RandomHopper, BusyItemsDefeat) {
    for (uint8_t status : {0, 2, 4, 5}) {
        SCOPED_TRACE(int(status));
        Machine m;
        m.animations(0x23);
        m.field(kState, 9);
        m.place(0x58, 0x58);
        m.write(kItemBusy, {1});
        ASSERT_TRUE(m.frame(kHopper, status).ok);
        EXPECT_EQ(m.field(kEnabled), 0);
    }
    Machine h;
    h.field(kState, 8);
    h.field(kCounter, 9);
    h.place(0x58, 0x58);
    h.write(kItemBusy, {1});
    h.write(kTileMap + 0x55, {0xF3});  // sinking kind
    h.write(kEnemyCount, {2});
    ASSERT_TRUE(h.frame(kHopper).ok);
    EXPECT_EQ(h.field(kEnabled), 1) << "sinking, not defeated";
    EXPECT_EQ(h.field(kLocal3f) & 0x02, 0x02);
    EXPECT_EQ(h.field(kCounter), 0x3B);
}

// Statuses 2 and 4 leave it alone though a knock-back is set up; 5 is a
// knock-back step. A rest frame counts down; the first count is the draw's
// low six bits + 1.
TEST(RandomHopper, StatusesRestAndFirstCount) {
    for (uint8_t status : {2, 4, 5}) {
        SCOPED_TRACE(int(status));
        Machine m;
        m.animations(0x23);
        m.place(0x58, 0x58);
        m.field(kState, 8);
        m.field(kCounter, 5);
        m.field(kKnockbackAngle, 0x18);
        m.field(kKnockbackCounter, 4);
        std::vector<uint8_t> want = m.bytes(kRecord, 0x40);
        if (status == 5) want[kX] = 0x56;
        ASSERT_TRUE(m.frame(kHopper, status).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), want);
    }
    Machine r;
    r.animations(0x23);
    r.field(kState, 8);
    r.field(kCounter, 5);
    ASSERT_TRUE(r.frame(kHopper).ok);
    EXPECT_EQ(r.field(kState), 8);
    EXPECT_EQ(r.field(kCounter), 4);
    for (uint16_t s : {0x1234, 0x8001, 0xBEEF, 0x46E7}) {
        SCOPED_TRACE(s);
        Machine m;
        m.animations(0x23);
        m.place(0x58, 0x58);
        m.write(kRng, {uint8_t(s), uint8_t(s >> 8)});
        ASSERT_TRUE(m.frame(kHopper).ok);
        Random q{s};
        EXPECT_EQ(m.field(kCounter), (q.step() & 0x3F) + 1);
        EXPECT_EQ(m.field(kLocal33 + 2), 0) << "nothing written through the draw's HL";
    }
}

// The short hop's way over many draws; the long hop's way to the character
// rounded to eight directions at its edges (angles 1, 2 and 3 from here);
// the hop moves it.
TEST(RandomHopper, HopWays) {
    int shorts = 0;
    for (uint16_t s = 0x0101; s < 0x6000; s += 0x0377) {
        Random q{s};
        uint8_t b, c;
        q.masked(0x0F, 0x1C, b, c);
        if (b == 0) continue;
        shorts++;
        SCOPED_TRACE(s);
        Machine h;
        h.animations(0x23);
        h.place(0x58, 0x58);
        h.field(kState, 8);
        h.field(kCounter, 1);
        h.field(kAngle, 0x13);
        h.write(kRng, {uint8_t(s), uint8_t(s >> 8)});
        ASSERT_TRUE(h.frame(kHopper).ok);
        EXPECT_EQ(h.field(kAngle), c);
        EXPECT_EQ(h.field(kEnabled), 1);
    }
    EXPECT_GT(shorts, 10);
    struct Case { uint8_t px, angle; };
    for (const Case& k : {Case{0x64, 0x00}, Case{0x6C, 0x04}, Case{0x74, 0x04}}) {
        SCOPED_TRACE(int(k.px));
        Machine h;
        h.animations(0x23);
        h.place(0x58, 0x58);
        h.field(kState, 8);
        h.field(kCounter, 1);
        h.write(kPlayerY, {0x38, k.px});
        const uint16_t s = seed_for(true);
        h.write(kRng, {uint8_t(s), uint8_t(s >> 8)});
        ASSERT_TRUE(h.frame(kHopper).ok);
        EXPECT_EQ(h.field(kAngle), k.angle);
    }
    Machine h;
    h.animations(0x23);
    h.place(0x58, 0x58);
    h.field(kState, 8);
    h.field(kCounter, 1);
    h.write(kPlayerY, {0x58, 0x98});
    const uint16_t s = seed_for(true);
    h.write(kRng, {uint8_t(s), uint8_t(s >> 8)});
    ASSERT_TRUE(h.frame(kHopper).ok);
    h.frames_until(kHopper, [&] { return h.field(kState) == 8; }, 80);
    EXPECT_GT(h.field(kX), 0x60) << "the long hop carries it right";
}

// Any non-zero busy value defeats (0x02 shares no bit with what the hazard
// check leaves in B and L).
TEST(RandomHopper, AnyBusyValue) {
    Machine m;
    m.animations(0x23);
    m.field(kState, 8);
    m.field(kCounter, 5);
    m.place(0x58, 0x58);
    m.write(kItemBusy, {0x02});
    ASSERT_TRUE(m.frame(kHopper).ok);
    EXPECT_EQ(m.field(kEnabled), 0);
}

} // namespace
