// The formation of id 0x4F: the four formation objects' timeline (blink,
// rise, orbit, corner, dash), what only the leader does, the sparks'
// flights and lifetime, the trailing copies, and full record tables.
#include <set>

#include "scripted_characters.h"

namespace {

using namespace sch;

constexpr uint8_t kScene = 0x4F;
// kPhase steers the lifetimes: start() writes 0x0B, it reads 0x0C once an object has reached
// sub-state 8, the copies go at 0x0C and the formation objects stay until 0x0D.
constexpr uint16_t kPhase = 0xCFD0, kScrollY = 0xC486, kCameraY = 0xFFA8;

// Animation n: two 4-frame entries with parameter n, then the 0xFF entry.
void animations(Machine& m) {
    std::vector<std::vector<uint8_t>> seqs;
    // The highest animation asked for is 7 + 0x11 = 0x18, a spark of param 7 that starts at the
    // centre, so 0x19 sequences cover every index. The parameter equals the sequence number, which
    // lets the tests read from kAnimParam which animation was picked.
    for (uint8_t n = 0; n < 0x19; n++) seqs.push_back({0x04, 0x00, n, 0x04, 0x00, n, 0x04, 0x00, 0xFF});
    m.animations(kScene, seqs);
}

// No frame is run here, so a test can still set fields that the set-up frame will read. A test
// with animations of its own has to install them after this call, which writes the standard ones.
void start(Machine& m, uint8_t sub_id, uint8_t param, uint8_t page = kPage) {
    animations(m);
    m.allow_fallback(0x08, 0x77C4, 0x77C7);
    m.ram(kPhase, {0x0B});
    m.record(kScene, sub_id, page);
    m.set_field(kParam, {param}, page);
}

// The pages come back in ascending order, and the callers rely on it: the first spark found must
// be the one with param 7 and the first copy the one with param 1. The object under test is
// skipped.
std::vector<uint8_t> pages_of(const Machine& m, uint8_t sub_id) {
    std::vector<uint8_t> pages;
    for (int p = 0xD2; p <= 0xDF; p++)
        if (p != kPage && m.field(kId, uint8_t(p)) == kScene && m.field(kSubId, uint8_t(p)) == sub_id)
            pages.push_back(uint8_t(p));
    return pages;
}

// One row per param. Angles have 32 steps clockwise with 0 up, 8 right, 0x10 down and 0x18 left.
// The dash angle is the orbit angle turned by half a circle, as in 0x1C + 0x10 = 0x2C, AND 0x1F =
// 0x0C.
struct Route {
    uint8_t rise_angle, height, before, after, start_y, start_x, corner_y, corner_x, orbit, dash;
};
// Two sums must hold in each row. The waits before and after add up to 150 frames (0x3C + 0x5A =
// 60 + 90), and start_y - height is 0x30, so every rise takes the same 23 frames. Together with
// the 60 frames of blinking this gives 60 + 150 + 23 = 233, the common start of the orbit.
const Route kRoutes[4] = {{0x1C, 0x30, 0x3C, 0x5A, 0x60, 0x98, 0x30, 0x68, 0x1C, 0x0C},
                          {0x04, 0x30, 0x46, 0x50, 0x60, 0x68, 0x30, 0x98, 0x04, 0x14},
                          {0x1C, 0x60, 0x50, 0x46, 0x90, 0x98, 0x60, 0x68, 0x14, 0x04},
                          {0x04, 0x60, 0x5A, 0x3C, 0x90, 0x68, 0x60, 0x98, 0x0C, 0x1C}};

// One formation object from set-up to deletion, frame by frame; only the
// leader is heard, moves the view and makes sparks.
TEST(Formation, TimelineByParam) {
    for (uint8_t param = 0; param < 4; param++) {
        SCOPED_TRACE(int(param));
        const Route& r = kRoutes[param];
        Machine m;
        start(m, 2, param);
        // 0x77 is a marker that the view follow can't produce, as its values stay below 0x10.
        // Finding it at the end proves that the object never wrote either address.
        m.write(kCameraY, {0x77});
        m.ram(kScrollY, {0x77});
        m.frame();
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
        // Indexed by sub-state, 0 to 8. Frame 1 is the one after the set-up frame, and a sub-state
        // that is never entered keeps 0 and fails its check below.
        std::vector<int> entered(9, 0);
        bool moved_view = false;
        int frame = 0;
        for (frame = 1; frame <= 520 && m.field(kSubState) < 8; frame++) {
            uint8_t before = m.field(kSubState), angle_before = m.field(kAngle);
            m.frame();
            uint8_t s = m.field(kSubState);
            if (s != before) entered[s] = frame;
            if (frame == 1) {
                EXPECT_EQ(m.field(kDrawFlags), 0x01) << "hidden on its first frame";
                EXPECT_EQ(m.field(kY), r.start_y);
                EXPECT_EQ(m.field(kX), r.start_x);
                EXPECT_EQ(m.field(kAngle), r.rise_angle);
                EXPECT_EQ(m.field(kLocal30), r.height);
            }
            // Both readings must be 3, so the frames that enter or leave the rise are left out.
            // The subtraction wraps: y 0x3F gives 0xFF, which falls outside the window just as y
            // 0x50 does with 0x10.
            if (s == 3 && before == 3) {
                uint8_t v = uint8_t(m.field(kY) - 0x40);
                if (param == 0 && v < 0x10) {
                    EXPECT_EQ(m.byte(kScrollY), v);
                    EXPECT_EQ(m.hram(kCameraY), v);
                    moved_view = true;
                }
            }
            if (s == 4 && before == 3) {
                EXPECT_LT(m.field(kY), r.height);
                EXPECT_EQ(m.field(kAngle), r.orbit);
            }
            if (s == 5 && before == 5) {
                int dy = m.field(kY) - 0x48, dx = m.field(kX) - 0x82;
                // The radius is 0x20, and 32 * 32 = 1024. The slack is for whole-pixel positions:
                // on a diagonal 22.6 may be read as 22 on both axes, and 2 * 22 * 22 = 968 is 56
                // off.
                EXPECT_NEAR(dy * dy + dx * dx, 1024, 70) << "on the circle";
                EXPECT_EQ(m.field(kAngle), (angle_before + 1) & 0x1F) << "a step round it a frame";
                // Top, right, bottom and left of the circle round (0x48, 0x82), picked by angle /
                // 8. Here the offset is exactly 0x20 on one axis, so no slack is needed.
                const uint8_t quarter[4][2] = {{0x28, 0x82}, {0x48, 0xA2}, {0x68, 0x82}, {0x48, 0x62}};
                if ((m.field(kAngle) & 7) == 0) {
                    EXPECT_EQ(m.field(kY), quarter[m.field(kAngle) / 8][0]);
                    EXPECT_EQ(m.field(kX), quarter[m.field(kAngle) / 8][1]);
                }
            }
            if (s == 6 && before == 5) {
                EXPECT_EQ(m.field(kY), r.corner_y);
                EXPECT_EQ(m.field(kX), r.corner_x);
                EXPECT_EQ(m.field(kDrawFlags), 0x81);
            }
            if (s == 7 && before == 6) {
                EXPECT_EQ(m.field(kAngle), r.dash);
                EXPECT_EQ(m.field(kSpeed), 0x14);
                EXPECT_EQ(m.field(kCounter), 0x3C);
            }
        }
        EXPECT_EQ(entered[2], 60);
        EXPECT_EQ(m.field(kDrawFlags), 0x81) << "ends the blink visible";
        EXPECT_EQ(entered[3], 60 + r.before);
        EXPECT_EQ(entered[4], 60 + r.before + 23);
        EXPECT_EQ(entered[5], 233) << "all four reach the orbit together";
        // The orbit lasts 0xA0 = 160 frames, five full turns of 32 steps, so it ends at the angle
        // it began with, on the side of the object's own corner. The corner wait then takes 40
        // frames and the dash 0x3C = 60.
        EXPECT_EQ(entered[6], 393);
        EXPECT_EQ(entered[7], 433);
        EXPECT_EQ(entered[8], 493);
        // Checked for all four params: unlike the sounds, the view and the sparks, this step of
        // the phase isn't reserved to the leader.
        EXPECT_EQ(m.byte(kPhase), 0x0C);
        // Dash of 60 half-pixel steps toward the centre from the corner.
        int dy = m.field(kY) - r.corner_y, dx = m.field(kX) - r.corner_x;
        // 60 half pixels are 30 pixels along a diagonal, about 21.2 on each axis.
        EXPECT_NEAR(std::abs(dy), 21, 1);
        EXPECT_NEAR(std::abs(dx), 21, 1);
        EXPECT_EQ(moved_view, param == 0);
        if (param != 0) {
            EXPECT_EQ(m.hram(kCameraY), 0x77);
            EXPECT_EQ(m.byte(kScrollY), 0x77);
        }
        EXPECT_EQ(m.sounds(), param == 0 ? (std::vector<uint8_t>{0x7C, 0x5C, 0x79}) : std::vector<uint8_t>{});
        // The records an object makes aren't run here. The sparks are made on frame 233 with a
        // life of 0xFE and would be gone by frame 493 if they were, yet all eight must still be
        // found.
        EXPECT_EQ(pages_of(m, 3).size(), param == 0 ? 8u : 0u);
        ASSERT_EQ(pages_of(m, 4).size(), 2u);
        m.frames(5);
        EXPECT_FALSE(m.record_free());
        m.ram(kPhase, {0x0D});
        m.frame();
        EXPECT_TRUE(m.record_free());
    }
}

// The leader's sparks and each object's two copies, as they are made.
TEST(Formation, SparksAndCopiesAsMade) {
    Machine m;
    start(m, 2, 0);
    m.frame();
    std::vector<uint8_t> sparks;
    // The sparks come with the start of the orbit on frame 233, so 240 frames are enough, and the
    // limit keeps a failure from hanging the test.
    for (int f = 0; f < 240 && sparks.empty(); f++) {
        m.frame();
        sparks = pages_of(m, 3);
    }
    ASSERT_EQ(sparks.size(), 8u);
    for (size_t i = 0; i < 8; i++) {
        uint8_t p = sparks[i];
        SCOPED_TRACE(int(p));
        // Pages ascend while params descend, so the spark with param 7 was made first and took the
        // lowest free page.
        EXPECT_EQ(m.field(kParam, p), 7 - i) << "params 7 down to 0";
        EXPECT_EQ(m.field(kState, p), 0);
        EXPECT_EQ(m.field(kCounter, p), 0xFE);
        EXPECT_EQ(m.field(kLocal30, p), 0x48);
        EXPECT_EQ(m.field(kLocal31, p), 0x82);
        EXPECT_EQ(m.field(kLocal32, p), 0x00);
    }
    std::vector<uint8_t> copies;
    while (copies.empty() && m.field(kSubState) < 8) {
        m.frame();
        copies = pages_of(m, 4);
    }
    ASSERT_EQ(copies.size(), 2u);
    // Param and delay. The copies start from the corner with the object's own dash angle and
    // speed, so at half a pixel a frame delays of 20 and 10 frames leave them about 10 and 5
    // pixels behind.
    const uint8_t want[2][2] = {{1, 0x14}, {0, 0x0A}};
    for (int i = 0; i < 2; i++) {
        uint8_t p = copies[i];
        EXPECT_EQ(m.field(kParam, p), want[i][0]);
        EXPECT_EQ(m.field(kCounter, p), want[i][1]);
        EXPECT_EQ(m.field(kAngle, p), 0x0C);
        EXPECT_EQ(m.field(kSpeed, p), 0x14);
        EXPECT_EQ(m.field(kY, p), 0x30);
        EXPECT_EQ(m.field(kX, p), 0x68);
        EXPECT_EQ(m.field(kZ, p), m.field(kZ));
    }
}

// With no record free: no spark, no 0x5C, and the orbit starts; no copy,
// and the dash starts. With three free, three sparks and still no sound.
TEST(Formation, FullRecordTables) {
    for (int free_pages : {0, 3}) {
        SCOPED_TRACE(free_pages);
        Machine m;
        start(m, 2, 0);
        m.frame();
        m.fill_records();
        // Clearing the first bytes of a record marks it free again, here pages 0xD4 to 0xD6 in the
        // second case.
        for (int p = 0xD4; p < 0xD4 + free_pages; p++) m.set_field(kEnabled, {0x00, 0x00}, uint8_t(p));
        m.set_field(kSubState, {4});
        // In a formation object this byte is the wait before the orbit, and 1 makes it run out in
        // the next frame. In a spark the same byte chooses the start at the centre.
        m.set_field(kLocal32, {1});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 5);
        EXPECT_EQ(m.field(kCounter), 0xA0);
        std::vector<uint8_t> sparks = pages_of(m, 3);
        ASSERT_EQ(sparks.size(), size_t(free_pages));
        for (size_t i = 0; i < sparks.size(); i++) EXPECT_EQ(m.field(kParam, sparks[i]), 7 - i);
        EXPECT_TRUE(m.sounds().empty());
        if (free_pages) continue;
        m.set_field(kSubState, {6});
        m.set_field(kCounter, {1});
        // A search that ran past the last page 0xDF would reach 0xE0, and 0xE040 is the console's
        // mirror of 0xC040. A stray copy would therefore show up in these bytes.
        const std::vector<uint8_t> low = m.wram(0, 0xC040, 0x40);
        m.frame();
        EXPECT_EQ(m.wram(0, 0xC040, 0x40), low) << "nothing written past the records";
        EXPECT_EQ(m.field(kSubState), 7);
        EXPECT_EQ(m.field(kCounter), 0x3C);
        EXPECT_EQ(m.field(kAngle), 0x0C);
    }
}

// A spark shows 56 pixels out in its own direction, flies inward at 3
// pixels a frame until its animation's 0xFF entry, and hides for a new
// random wait of 1-8 frames.
TEST(Formation, SparkFlights) {
    struct Case {
        uint8_t param, y, x, dy, dx;
    };
    std::set<uint8_t> all_waits;
    // Even params give the four straight directions, so the steps are whole pixels. Param 2 starts
    // at x 0x82 + 56 = 0xBA and flies left. The -3 is stored as 0xFD, and the cast of the sum
    // below wraps it back: 0xBA + 2 * 0xFD gives 0xB4.
    for (const Case& k : std::vector<Case>{{0, 0x10, 0x82, 3, 0}, {2, 0x48, 0xBA, 0, uint8_t(-3)},
                                           {4, 0x80, 0x82, uint8_t(-3), 0}, {6, 0x48, 0x4A, 0, 3}}) {
        SCOPED_TRACE(int(k.param));
        Machine m;
        start(m, 3, k.param);
        m.write(0xFF94, {uint8_t(0x5D + k.param * 0x31), 0xA7});
        // The life of 254 frames outlasts the test: six rounds of at most 8 frames waiting and 8
        // flying take 96.
        m.set_field(kCounter, {0xFE});
        m.set_field(kLocal30, {0x48, 0x82, 0x00});
        // Leftover bits, to prove that the set-up clears the flags rather than just the visible
        // bit.
        m.set_field(kDrawFlags, {0x43});
        m.frame();
        EXPECT_EQ(m.field(kAngle), (k.param * 4 + 0x10) & 0x1F);
        EXPECT_EQ(m.field(kSpeed), 0x78);
        EXPECT_EQ(m.field(kDrawFlags), 0x00);
        std::set<uint8_t> waits;
        for (int round = 0; round < 6; round++) {
            uint8_t wait = m.field(kCounter2);
            waits.insert(wait);
            all_waits.insert(wait);
            ASSERT_GE(wait, 1);
            ASSERT_LE(wait, 8);
            // The spark must still be waiting one frame before the end. The frame that ends the
            // wait places it without moving it, so the first step of 3 pixels belongs to the frame
            // after.
            m.frames(wait - 1);
            EXPECT_EQ(m.field(kSubState), 0);
            m.frame();
            ASSERT_EQ(m.field(kSubState), 1);
            EXPECT_EQ(m.field(kDirection), k.param * 4);
            EXPECT_EQ(m.field(kY), k.y);
            EXPECT_EQ(m.field(kX), k.x);
            EXPECT_EQ(m.field(kDrawFlags), 0x80);
            EXPECT_EQ(m.field(kAnimParam), k.param + 6);
            int flying = 0;
            while (m.field(kSubState) == 1 && flying < 40) {
                m.frame();
                flying++;
                if (m.field(kSubState) == 1) {
                    EXPECT_EQ(m.field(kY), uint8_t(k.y + flying * k.dy));
                    EXPECT_EQ(m.field(kX), uint8_t(k.x + flying * k.dx));
                }
            }
            EXPECT_EQ(flying, 8) << "the 0xFF entry follows two 4-frame entries";
            EXPECT_EQ(m.field(kDrawFlags), 0x00);
        }
        EXPECT_GT(waits.size(), 1u) << "the waits vary";
    }
    // Six waits of one spark might miss a value, so the range is judged over all four cases.
    EXPECT_EQ(all_waits.count(8), 1u) << "the longest wait comes up";
    EXPECT_TRUE(all_waits.count(2) && all_waits.count(3)) << "even and odd waits";
}

// An animation whose first entry is already the 0xFF one: the spark
// flies one frame and waits again.
TEST(Formation, SparkWithAnEmptyFlight) {
    Machine m;
    start(m, 3, 0);
    std::vector<std::vector<uint8_t>> seqs(0x19, std::vector<uint8_t>{0x04, 0x00, 0x00, 0x04, 0x00, 0xFF});
    // Sequence 6 is the one a spark of param 0 flies with, as 0 + 6. The set must be replaced
    // after start() and before the first frame.
    seqs[6] = {0x04, 0x00, 0xFF, 0x04, 0x00, 0xFF};
    m.animations(kScene, seqs);
    m.set_field(kCounter, {0xFF});
    m.set_field(kLocal30, {0x48, 0x82, 0x00});
    m.frame();
    while (m.field(kSubState) == 0) m.frame();
    m.frame();
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_GE(m.field(kCounter2), 1);
    EXPECT_LE(m.field(kCounter2), 8);
}

// Lifetime: deleted on the 254th running frame from 0xFE; 0xFF never ends.
// A spark with local_32 set starts at the centre with animation param + 0x11.
TEST(Formation, SparkLifetimeAndCentreStart) {
    for (uint8_t life : {0xFE, 0xFF}) {
        Machine m;
        start(m, 3, 1);
        m.set_field(kCounter, {life});
        m.set_field(kLocal30, {0x48, 0x82, 0x00});
        m.frame();
        // The set-up frame doesn't count against the life, so 253 running frames leave the spark
        // alive and the next one decides.
        m.frames(253);
        EXPECT_FALSE(m.record_free());
        m.frame();
        EXPECT_EQ(m.record_free(), life == 0xFE);
        if (life == 0xFF) {
            // 300 frames are more than a byte can count, so this tells a life without a limit from
            // one that is merely a frame longer than 0xFE.
            m.frames(300);
            EXPECT_FALSE(m.record_free()) << "no limit";
        }
    }
    Machine m;
    start(m, 3, 5);
    m.set_field(kCounter, {0xFF});
    m.set_field(kLocal30, {0x48, 0x82, 0x01});
    m.frame();
    while (m.field(kSubState) == 0) m.frame();
    EXPECT_EQ(m.field(kY), 0x48);
    EXPECT_EQ(m.field(kX), 0x82);
    EXPECT_EQ(m.field(kAnimParam), 5 + 0x11);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1) << "a spark without a limit flies too";
    // Both coordinates are packed into one number, so a move on either axis is enough to pass.
    EXPECT_NE(m.field(kY) << 8 | m.field(kX), 0x4882);
}

// The creator's other entry, reached by nothing in the game, gives
// local_32 = 1.
TEST(Formation, SparkCreatorCentreEntry) {
    Machine m;
    start(m, 2, 0);
    // The first three values end up in the sparks as life, centre y and centre x, as the checks
    // below show. They differ from the values used by the orbit, so nothing fixed can pass for
    // them.
    m.regs(0x30, 0x40, 0x50, kPage, 0x00, 0x00, 0x00);
    gbx::Result r = m.call(m.address("func_08_7961"));
    ASSERT_TRUE(r.ok) << r.failure;
    std::vector<uint8_t> sparks = pages_of(m, 3);
    ASSERT_EQ(sparks.size(), 8u);
    for (uint8_t p : sparks) {
        EXPECT_EQ(m.field(kCounter, p), 0x30);
        EXPECT_EQ(m.field(kLocal30, p), 0x40);
        EXPECT_EQ(m.field(kLocal31, p), 0x50);
        EXPECT_EQ(m.field(kLocal32, p), 0x01);
    }
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x5C});
}

// Hidden when a timer runs out, the blink's end and the orbit's end both
// show the object, whatever the parity.
TEST(Formation, TimersEndVisible) {
    for (uint8_t sub_state : {1, 5}) {
        // Hidden, visible, and visible with the low bit clear. The last one shows that the timer's
        // end leaves the low bit alone: 0x01 becomes 0x81, but 0x80 stays 0x80.
        for (uint8_t draw : {0x01, 0x81, 0x80}) {
            SCOPED_TRACE(testing::Message() << int(sub_state) << ", draw flags " << int(draw));
            Machine m;
            start(m, 2, 1);
            m.frame();
            m.set_field(kSubState, {sub_state});
            m.set_field(kCounter, {1});
            m.set_field(kDrawFlags, {draw});
            m.frame();
            EXPECT_EQ(m.field(kSubState), sub_state + 1);
            EXPECT_EQ(m.field(kDrawFlags), draw | 0x80) << "only the visible bit set";
        }
    }
}

// The view follows only while (C - 0x40) AND 0xFF is below 0x10.
TEST(Formation, ViewFollowWindow) {
    // Both edges from each side, and a y well above the window: 0x3F and 0x30 wrap to 0xFF and
    // 0xF0, while 0x50 gives 0x10, the first value too large.
    for (uint8_t y : {0x3F, 0x40, 0x4F, 0x50, 0x30}) {
        SCOPED_TRACE(int(y));
        Machine m;
        m.write(kCameraY, {0x77});
        m.ram(kScrollY, {0x77});
        m.regs(0x00, 0x00, y, kPage, 0x00, 0x00, 0x00);
        gbx::Result r = m.call(m.address("func_08_7a1e"));
        ASSERT_TRUE(r.ok) << r.failure;
        uint8_t want = (y >= 0x40 && y < 0x50) ? uint8_t(y - 0x40) : 0x77;
        EXPECT_EQ(m.hram(kCameraY), want);
        EXPECT_EQ(m.byte(kScrollY), want);
    }
}

// A copy stands for its delay, then follows at its speed; the phase-0x0C
// frame deletes it without a step.
TEST(Formation, TrailingCopies) {
    struct Case {
        uint8_t param, delay, draw, anim;
    };
    for (const Case& k : std::vector<Case>{{0, 0x0A, 0x83, 4}, {1, 0x14, 0x82, 5}}) {
        SCOPED_TRACE(int(k.param));
        Machine m;
        m.default_animation(4);
        start(m, 4, k.param);
        m.set_field(kCounter, {k.delay});
        m.set_field(kAngle, {0x10});
        // Three bytes in a row: y, the byte between, and x.
        m.set_field(kY, {0x30, 0x00, 0x68});
        m.set_field(kSpeed, {0x78});
        m.frame();
        EXPECT_EQ(m.field(kDrawFlags), k.draw);
        EXPECT_EQ(m.field(kAnimParam), k.anim);
        m.frames(k.delay);
        EXPECT_EQ(m.field(kSubState), 1);
        // The frame that ends the delay changes the sub-state without a step. The two frames after
        // it move 3 pixels down each, 0x30 + 6 = 0x36.
        EXPECT_EQ(m.field(kY), 0x30) << "stands meanwhile";
        m.frames(2);
        EXPECT_EQ(m.field(kY), 0x36);
        EXPECT_EQ(m.field(kAnimParam), k.anim) << "no animation tick";
        // This is the value found when a dash ends, so the copies vanish then, while the object
        // they trail waits for 0x0D.
        m.ram(kPhase, {0x0C});
        m.frame();
        EXPECT_TRUE(m.record_free());
    }
}

} // namespace
