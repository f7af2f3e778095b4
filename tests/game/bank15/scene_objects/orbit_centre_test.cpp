// Id 0xDE, the orbit scene, run one frame at a time as the class-0x40 loop's
// dispatch enters it: the centre's first frame, rise and jump to the fixed
// point, the eight orbiters it sends out, the pulsing radius and the end of
// the scene; the orbiters' flight, wait and circling; the sparkles and the
// hover.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bank15_image.h"
#include "tests/game/fixture/bank0f_scripted.h"

namespace {

using namespace gbx::bank0f;
using Bytes = std::vector<uint8_t>;

constexpr uint16_t kStateRequest = 0xCC6A, kOrbiting = 0xCFC0, kRadius = 0xCFC1, kFadeKind = 0xC4AB,
                   kScreenState = 0xCBB3, kSoundQueue = 0xC0A0;

class Scene : public ScriptedMachine {
public:
    Scene() : ScriptedMachine(gbx_test_image()) {
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        ram(0xD000, {0x01, 0x00});
        ram(0xD00B, {0x70, 0x00, 0x50});
        animations(0xDE, std::vector<uint8_t>{0x11});
        set_field(kEnabled, {0x01, 0xDE, 0x00});
        write(0xFFB5, {0x00});
        put_wram(0, 0xC040, Bytes(0x40, 0x5A));
        watch("func_312f");
        watch("func_315c");
    }
    // What a record written through a failed allocation's HL (E040 on)
    // would leave in echo RAM.
    bool echo_clean() const { return bytes(0xC040, 0x40) == Bytes(0x40, 0x5A); }
    uint8_t fade_parameter(const std::string& starter) const {
        const auto calls = calls_of(starter);
        return calls.size() == 1 ? calls[0].a : 0xEE;
    }
    // The centre as it stands at the fixed point in state 3.
    void at_point(uint8_t sub_state, uint8_t counter, uint8_t counter2 = 0) {
        set_field(kState, {0x03, sub_state, counter, counter2});
        set_field(kY, {0x28, 0x00, 0x50, 0x00, 0xFF});
        set_field(kDrawFlags, {0x82});
    }
    // One frame of each page given, frame_tick moving on afterwards unless
    // `tick` is false.
    void step(const std::vector<uint8_t>& pages = {kPage}, bool tick = true) {
        for (size_t i = 0; i < pages.size(); i++) frame(pages[i], tick && i + 1 == pages.size());
    }
    // A routine of the scene with D = the centre's page, bank 0x15 mapped.
    void enter(const std::string& entry) {
        sp(kStack);
        map_game_bank(0x15);
        write(0xFFAD, {kPage});
        regs(0, 0, 0, kPage, 0, 0, 0);
        gbx::Result r = call(address(entry));
        ASSERT_TRUE(r.ok) << r.failure;
    }
    Bytes sounds() const {
        Bytes out;
        for (uint16_t at = kSoundQueue; at < read(0xFFB3) + 0xC000; at++) out.push_back(read(at));
        return out;
    }
    void take_records(int free) {
        for (int page = 0xD2, left = free; page <= 0xDF; page++) {
            if (page == kPage) continue;
            if (left > 0) {
                left--;
                continue;
            }
            ram(uint16_t(page << 8 | 0x40), {0x01, 0x11});
        }
    }
    std::vector<uint8_t> pages_of(uint8_t id) const {
        std::vector<uint8_t> out;
        for (int page = 0xD2; page <= 0xDF; page++)
            if (page != kPage && field(kId, uint8_t(page)) == id) out.push_back(uint8_t(page));
        return out;
    }
};

// First frame: 14 pixels above the character, which is made to stand; two
// sounds; a sparkle that lasts 120 frames and the centre's own 120. With no
// record free the centre stays undrawn and its wait is 256 frames.
TEST(OrbitScene, CentreFirstFrame) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "no free record" : "records free");
        Scene m;
        if (full) m.take_records(0);
        m.ram(kStateRequest, {0x00, 0x55});
        m.step();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kY), 0x62);
        EXPECT_EQ(m.field(kX), 0x50);
        EXPECT_EQ(m.bytes(kStateRequest, 2), (Bytes{0x08, 0x00}));
        EXPECT_EQ(m.sounds(), (Bytes{0xF1, 0x77}));
        EXPECT_EQ(m.field(kCounter), full ? 0x00 : 0x78);
        EXPECT_EQ(m.field(kDrawFlags), full ? 0x00 : 0x82);
        EXPECT_EQ(m.field(kAnimParam), 0x11) << "its default animation started";
        if (full) continue;
        EXPECT_EQ(m.wram(1, 0xD240, 4), (Bytes{0x01, 0x84, 0x00, 0x00}));
        EXPECT_EQ(m.field(kY, 0xD2), 0x62);
        EXPECT_EQ(m.field(kX, 0xD2), 0x50);
        EXPECT_EQ(m.field(kCounter, 0xD2), 0x78);
    }
}

// The wait holds the character with argument 0x0F; the rise goes up half a
// pixel a frame with the angle the record was made with (0), 32 pixels in
// 64 frames, then the centre is at the fixed point with the first fade.
TEST(OrbitScene, CentreRisesAndJumps) {
    Scene m;
    m.take_records(0);
    m.set_field(kState, {0x01, 0x00, 0x03});
    m.set_field(kY, {0x62, 0x00, 0x60});
    for (int i = 0; i < 3; i++) {
        m.ram(kStateRequest + 1, {0x00});
        m.step();
        EXPECT_EQ(m.byte(kStateRequest + 1), 0x0F);
    }
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kCounter), 0x40);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    for (int i = 0; i < 63; i++) m.step();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kY), 0x42);
    EXPECT_EQ(m.field(kYFraction), 0x80);
    EXPECT_EQ(m.field(kX), 0x60);
    m.step();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kY), 0x28);
    EXPECT_EQ(m.field(kX), 0x50);
    EXPECT_EQ(m.field(kCounter), 0x78);
    EXPECT_EQ(m.byte(kStateRequest + 1), 0x10);
    EXPECT_EQ(m.sounds(), Bytes{0x8A});
    EXPECT_EQ(m.read(kFadeKind), 0x0A);
    EXPECT_EQ(m.fade_parameter("func_315c"), 0x03);
}

// The wait of a centre whose sparkle could not be made starts from 0: it
// wraps and lasts 256 frames.
TEST(OrbitScene, CentreWaitFromZero) {
    Scene m;
    m.set_field(kState, {0x01, 0x00, 0x00});
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 0xFF);
}

// The services of each frame: sparkles while rising and at the point, the
// hover only at the point.
TEST(OrbitScene, CentreSparklesAndHovers) {
    for (uint8_t state : {2, 3}) {
        SCOPED_TRACE(int(state));
        Scene m;
        m.set_field(kState, {state, 0x00, 0x30});
        m.set_field(kY, {0x28, 0x00, 0x50, 0x00, 0x33});
        m.ram(0xCC00, {0x08});
        m.step();
        EXPECT_EQ(m.wram(1, 0xD240, 4), (Bytes{0x01, 0x84, 0x03, 0x00}));
        EXPECT_EQ(m.field(kZ), state == 3 ? 0xFE : 0x33);
    }
}

// Every 20 frames an orbiter at the centre, sub_ids 1-8 at angles 45 degrees
// apart; a missing record leaves that orbiter out, and after the eighth
// attempt the next step comes all the same.
TEST(OrbitScene, OrbitersSentOut) {
    for (int free : {13, 3}) {
        SCOPED_TRACE(free);
        Scene m;
        m.take_records(free);
        m.at_point(0, 2);
        m.ram(0xCC00, {0x01});   // no sparkle, no hover: frame_tick stays odd
        m.step({kPage}, false);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kCounter), 1);
        m.step({kPage}, false);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kCounter), 20);
        EXPECT_EQ(m.field(kCounter2), 8);
        for (int i = 0; i < 19; i++) m.step({kPage}, false);
        EXPECT_TRUE(m.pages_of(0xDE).empty());
        m.step({kPage}, false);
        EXPECT_EQ(m.pages_of(0xDE).size(), 1u);
        for (int i = 0; i < 7 * 20; i++) m.step({kPage}, false);
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kCounter), 0x78);
        EXPECT_EQ(m.field(kCounter2), 0);
        const std::vector<uint8_t> pages = m.pages_of(0xDE);
        const uint8_t angles[8] = {0x1E, 0x02, 0x06, 0x0A, 0x0E, 0x12, 0x16, 0x1A};
        ASSERT_EQ(pages.size(), size_t(free < 8 ? free : 8));
        for (size_t i = 0; i < pages.size(); i++) {
            EXPECT_EQ(m.field(kSubId, pages[i]), i + 1);
            EXPECT_EQ(m.field(kAngle, pages[i]), angles[i]);
            EXPECT_EQ(m.field(kY, pages[i]), 0x28);
            EXPECT_EQ(m.field(kX, pages[i]), 0x50);
            EXPECT_EQ(m.field(kZ, pages[i]), 0xFF);
            EXPECT_EQ(m.field(kState, pages[i]), 0);
        }
        EXPECT_TRUE(m.echo_clean());
    }
}

// The radius as it stands at the end of sub_states 2-8: 32, then five
// 60-frame swings of 15 pixels, then one more; then a pixel a frame until
// the second fade is over, when the screen state moves on, the last fade
// starts and the centre goes.
TEST(OrbitScene, PulsingRadiusAndTheEnd) {
    Scene m;
    m.take_records(0);
    m.at_point(2, 2);
    m.ram(kRadius, {0x00});
    m.ram(kScreenState, {0x05});
    m.step();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.byte(kOrbiting), 0);
    Bytes ends;
    std::vector<int> lengths;
    uint8_t sub_state = 2;
    for (int i = 0, since = 0; i < 400 && sub_state < 9; i++) {
        m.step();
        since++;
        if (m.field(kSubState) != sub_state) {
            ends.push_back(m.byte(kRadius));
            lengths.push_back(since);
            since = 0;
            sub_state = m.field(kSubState);
        }
    }
    EXPECT_EQ(ends, (Bytes{32, 17, 32, 17, 32, 17, 18}));
    EXPECT_EQ(lengths, (std::vector<int>{1, 60, 60, 60, 60, 60, 1}));
    EXPECT_EQ(m.fade_parameter("func_312f"), 0x04);
    EXPECT_EQ(m.byte(kOrbiting), 1);
    EXPECT_EQ(m.read(kFadeKind), 0x09);
    EXPECT_EQ(m.sounds(), Bytes{0xB4});
    for (int i = 0; i < 5; i++) m.step();
    EXPECT_EQ(m.byte(kRadius), 23);
    EXPECT_FALSE(m.deleted());
    m.ram(kFadeKind, {0x02});  // any fade running holds the end
    m.step();
    EXPECT_EQ(m.byte(kRadius), 24);
    EXPECT_FALSE(m.deleted());
    m.ram(kFadeKind, {0x00});
    m.step();
    EXPECT_EQ(m.byte(kRadius), 25);
    EXPECT_EQ(m.read(kScreenState), 0x06);
    EXPECT_EQ(m.read(kFadeKind), 0x0A);
    EXPECT_EQ(m.fade_parameter("func_315c"), 0x08);
    EXPECT_TRUE(m.deleted());
}

// An orbiter's first frame at the fixed point leaves it there, on the
// ground; it flies out 16 frames at two pixels a frame onto the circle of
// radius 32, waits until the circling may begin, and starts in the next
// frame when it already may. Every sub_id 1-8 is an orbiter.
TEST(OrbitScene, OrbiterFliesOutAndWaits) {
    for (uint8_t sub_id = 1; sub_id <= 8; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Scene m;
        m.set_field(kEnabled, {0x01, 0xDE, sub_id});
        m.set_field(kAngle, {0x0A, 0x33, 0x28, 0x44, 0x50, 0x55, 0xF4});
        m.step();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kY), 0x28);
        EXPECT_EQ(m.field(kX), 0x50);
        EXPECT_EQ(m.field(kYFraction), 0);
        EXPECT_EQ(m.field(kXFraction), 0);
        EXPECT_EQ(m.field(kZFraction), 0);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_EQ(m.field(kCounter), 16);
        EXPECT_EQ(m.field(kSpeed), 0x50);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        EXPECT_EQ(m.field(kAnimParam), 0x11) << "its default animation started";
        EXPECT_EQ(m.sounds(), Bytes{0x98});
        if (sub_id != 1) continue;
        for (int i = 0; i < 15; i++) m.step();
        EXPECT_EQ(m.field(kState), 1);
        m.step();
        EXPECT_EQ(m.field(kState), 2);
        const int dy = m.field(kY) - 0x28, dx = m.field(kX) - 0x50;
        EXPECT_NEAR(dy * dy + dx * dx, 32 * 32, 70) << dy << " " << dx;
        EXPECT_GT(dy, 0) << "angle 0x0A points right and down";
        EXPECT_GT(dx, dy);
        m.step();
        m.step();
        EXPECT_EQ(m.field(kState), 2);
        m.ram(kOrbiting, {0x02});  // any value but 0 lets it circle
        m.step();
        EXPECT_EQ(m.field(kState), 3);
        m.set_field(kState, {0x02});
        m.ram(kOrbiting, {0x01});
        m.step();
        EXPECT_EQ(m.field(kState), 3);
    }
    // The circling already allowed when it arrives: it starts in the next
    // frame.
    Scene m;
    m.set_field(kEnabled, {0x01, 0xDE, 0x08, 0x00, 0x01, 0x00, 0x01});
    m.set_field(kAngle, {0x1A, 0x00, 0x28, 0x00, 0x50});
    m.ram(kOrbiting, {0x01});
    m.step();
    EXPECT_EQ(m.field(kState), 2);
    m.step();
    EXPECT_EQ(m.field(kState), 3);
}

// Circling: on frames with frame_tick bit 0 set nothing; else the next angle
// and the place on the circle of the radius of the moment, with a sound at
// each pass of angle 0; off the screen the orbiter goes at once.
TEST(OrbitScene, OrbiterCircles) {
    struct Case {
        const char* what;
        uint8_t tick, angle, radius, y;
        uint8_t angle_after, y_after, x_after;
        bool sound, gone;
    } cases[] = {
        {"odd frame: nothing", 0x01, 0x1F, 0x20, 0x30, 0x1F, 0x30, 0x60, false, false},
        {"to angle 0: up, with the sound", 0x02, 0x1F, 0x20, 0x30, 0x00, 0x08, 0x50, true, false},
        {"to angle 8: right", 0x04, 0x07, 0x11, 0x30, 0x08, 0x28, 0x61, false, false},
        {"to angle 16: down", 0x04, 0x0F, 0x18, 0x30, 0x10, 0x40, 0x50, false, false},
        {"to angle 9: right, a little down", 0x06, 0x08, 0x20, 0x30, 0x09, 0x2E, 0x6F, false, false},
        {"off the screen, odd frame", 0x01, 0x05, 0x20, 0xC8, 0x05, 0, 0, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Scene m;
        m.set_field(kEnabled, {0x01, 0xDE, 0x01, 0x00, 0x03});
        m.set_field(kAngle, {k.angle, 0x00, k.y, 0x00, 0x60});
        m.ram(kRadius, {k.radius});
        m.ram(0xCC00, {k.tick});
        m.step();
        if (k.gone) {
            EXPECT_TRUE(m.deleted());
            continue;
        }
        EXPECT_EQ(m.field(kAngle), k.angle_after);
        EXPECT_EQ(m.field(kY), k.y_after);
        EXPECT_EQ(m.field(kX), k.x_after);
        EXPECT_EQ(m.sounds(), k.sound ? Bytes{0xC9} : Bytes{});
    }
}

// Every eighth frame a sparkle 0x84/3 at the next of eight places below the
// centre; none on other frames or when no record is free. The hover height
// is taken on the same frames from its cycle of eight.
TEST(OrbitScene, SparklesAndHover) {
    struct Case {
        uint8_t tick;
        bool made;
        uint8_t dy, dx, z;
    } cases[] = {
        {0x00, true, 16, 2, 0xFF},   {0x08, true, 16, 0xFE, 0xFE}, {0x10, true, 8, 5, 0xFF},
        {0x18, true, 8, 0xFB, 0x00}, {0x20, true, 12, 8, 0x01},    {0x28, true, 12, 0xF8, 0x02},
        {0x30, true, 6, 11, 0x01},   {0x38, true, 6, 0xF5, 0x00},  {0x40, true, 16, 2, 0xFF},
        {0x48, true, 16, 0xFE, 0xFE}, {0x03, false, 0, 0, 0x33},  {0x0C, false, 0, 0, 0x33},
        {0x01, false, 0, 0, 0x33},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.tick));
        Scene m;
        m.at_point(3, 0x30);
        m.set_field(kZ, {0x33});
        m.ram(0xCC00, {k.tick});
        m.enter("func_15_6c94");
        m.enter("func_15_6ccb");
        EXPECT_EQ(m.field(kZ), k.z);
        if (!k.made) {
            EXPECT_EQ(m.field(kId, 0xD2), 0);
            continue;
        }
        EXPECT_EQ(m.wram(1, 0xD240, 4), (Bytes{0x01, 0x84, 0x03, 0x00}));
        EXPECT_EQ(m.field(kY, 0xD2), uint8_t(0x28 + k.dy));
        EXPECT_EQ(m.field(kX, 0xD2), uint8_t(0x50 + k.dx));
    }
    Scene m;
    m.at_point(3, 0x30);
    m.take_records(0);
    m.ram(0xCC00, {0x00});
    m.enter("func_15_6c94");
    EXPECT_TRUE(m.pages_of(0x84).empty());
    EXPECT_TRUE(m.echo_clean());
}

// The offsets are 8-bit additions: a y carried past 0xFF does not reach x.
TEST(OrbitScene, SparkleOffsetsWrapAlone) {
    Scene m;
    m.at_point(3, 0x30);
    m.set_field(kY, {0xF8, 0x00, 0x50});
    m.ram(0xCC00, {0x00});
    m.enter("func_15_6c94");
    EXPECT_EQ(m.field(kY, 0xD2), 0x08);
    EXPECT_EQ(m.field(kX, 0xD2), 0x52);
}

}  // namespace
