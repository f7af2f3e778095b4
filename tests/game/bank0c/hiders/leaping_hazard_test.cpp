// Id 0x29, the leaping hazard: frozen frames, the leap's animations and
// arc, the trail records it makes, the end effects and the hidden wait by
// draw, and the landing test on the home row.
#include "hiders.h"
#include "model.h"

namespace {

using namespace h0c;

constexpr uint16_t kEntry = 0x62A4, kLanding = 0x637D;

struct Hazard : Machine {
    Hazard() {
        // Animation 0 and 2 step every few frames, so that the tick moves
        // HL through the frame data on the way.
        animations(0x29, {{4, 0, 0x40, 4, 0, 0x50}, {}, {2, 0, 0x42, 2, 0, 0x52}});
        field(kCollisionFlags, 0x29);
        place(0x90, 0x50);
    }
    void seed(uint16_t s) { write(kRng, {uint8_t(s), uint8_t(s >> 8)}); }
    // The scripted effect records: their (id, sub_id).
    std::vector<std::pair<uint8_t, uint8_t>> effects() const {
        std::vector<std::pair<uint8_t, uint8_t>> out;
        for (uint8_t p : pages_of(0x40)) out.push_back({read(uint16_t(p << 8 | 0x41)), read(uint16_t(p << 8 | 0x42))});
        return out;
    }
    std::vector<uint8_t> trails() const {
        std::vector<uint8_t> out;
        for (uint8_t p : pages_of(0x80))
            if (at(p, kId) == 0x29 && at(p, kSubId) == 1) out.push_back(p);
        return out;
    }
    void start_leap() {
        ASSERT_TRUE(frame(kEntry).ok);
        write(kPlayerY, {0x90, 0x50});
        ASSERT_TRUE(frame(kEntry).ok);
        ASSERT_EQ(field(kState), 9);
    }
};

// The leap with animations that run: animation 2 until the top, animation
// 0 from it, the same 79 frames and 85 pixels; each trail is placed on the
// leaper and linked to it; the effects are id 4, sub_id 1.
TEST(LeapingHazardArc, AnimationsTrailsAndEffects) {
    Hazard m;
    m.start_leap();
    EXPECT_EQ(m.effects(), (std::vector<std::pair<uint8_t, uint8_t>>{{0x04, 0x01}}));
    int frames = 0;
    uint8_t top = 0x90;
    size_t trails = 0;
    while (m.field(kState) == 9 && frames < 100) {
        const uint8_t tick = m.field(kAnimCounter);
        ASSERT_TRUE(m.frame(kEntry).ok);
        frames++;
        top = std::min(top, m.field(kY));
        if (m.field(kState) != 9) break;
        EXPECT_NE(m.field(kAnimCounter), tick) << "animated, frame " << frames;
        const uint8_t param = m.field(kAnimParam);
        if (frames < 39) EXPECT_TRUE(param == 0x42 || param == 0x52) << frames << ": " << int(param);
        else EXPECT_TRUE(param == 0x40 || param == 0x50) << frames << ": " << int(param);
        if (m.trails().size() > trails) {
            trails = m.trails().size();
            const uint8_t t = m.trails().back();
            EXPECT_EQ(m.at(t, kY), m.field(kY)) << frames;
            EXPECT_EQ(m.at(t, kX), 0x50);
            EXPECT_EQ(m.at(t, kZ), m.field(kZ));
            EXPECT_EQ(m.at(t, kRelated), 0x80);
            EXPECT_EQ(m.at(t, uint8_t(kRelated + 1)), kPage);
        }
    }
    EXPECT_EQ(frames, 79);
    EXPECT_EQ(0x90 - top, 85);
    EXPECT_EQ(trails, 5u);
    EXPECT_EQ(m.effects().size(), 2u);
    for (const auto& e : m.effects()) EXPECT_EQ(e, (std::pair<uint8_t, uint8_t>{0x04, 0x01}));
}

// A trail due while every hittable record is taken is not made, and nothing
// is written through the search's end value (echo RAM at 0xE0xx).
TEST(LeapingHazardArc, NoRecordForATrail) {
    Hazard m;
    m.start_leap();
    for (int p = 0xD0; p <= 0xDF; p++)
        if (p != kPage) m.write(uint16_t(p << 8 | 0x80), {1, 0x05});
    m.write(0xC080, std::vector<uint8_t>(0x40, 0x5A));
    for (int i = 0; i < 16; i++) ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.trails().size(), 0u);
    EXPECT_EQ(m.bytes(0xC080, 0x40), std::vector<uint8_t>(0x40, 0x5A));
    EXPECT_EQ(m.field(kState), 9);
}

// Frozen frames (statuses 1 and 2) stop the leap where it is.
TEST(LeapingHazardArc, FrozenFramesStop) {
    for (uint8_t status : {1, 2}) {
        SCOPED_TRACE(int(status));
        Hazard m;
        m.start_leap();
        for (int i = 0; i < 5; i++) ASSERT_TRUE(m.frame(kEntry).ok);
        const std::vector<uint8_t> before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kEntry, status).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before);
    }
}

// The return (state 10) waits for a free effect record; made, it hides for
// the wait of its draw: 0x10, 0x50, 0x50 or 0x50 by the draw AND 3.
TEST(LeapingHazardArc, ReturnWaitByDraw) {
    const uint8_t waits[4] = {0x10, 0x50, 0x50, 0x50};
    for (uint8_t index = 0; index < 4; index++) {
        SCOPED_TRACE(int(index));
        uint16_t s = 1;
        while ((Random{s}.step() & 0xFF) % 4 != index || (Random{s}.step() & 0x04) == 0) s++;
        Hazard m;
        m.field(kState, 10);
        m.field(kCounter, 0x77);
        m.field(kDrawFlags, 0x82);
        m.seed(s);
        for (int p = 0xD2; p <= 0xDF; p++) m.write(uint16_t(p << 8 | 0x40), {1});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 10) << "no effect record: again next frame";
        EXPECT_EQ(m.field(kCounter), 0x77);
        for (int p = 0xD2; p <= 0xDF; p++) m.write(uint16_t(p << 8 | 0x40), {0});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 11);
        EXPECT_EQ(m.field(kCounter), waits[index]);
        EXPECT_EQ(m.field(kDrawFlags), 0x02) << "hidden";
        EXPECT_EQ(m.effects().size(), 1u);
    }
}

// The return (state 10) and the end of the hidden wait (state 11) with no
// free effect record: the frame changes nothing, draws nothing and is tried
// again (the wait's count is 1 again, so the next frame counts it out once
// more); with a record free the return hides and the leap starts.
TEST(LeapingHazardArc, NoRecordForTheEffect) {
    for (uint8_t state : {10, 11}) {
        SCOPED_TRACE(int(state));
        Hazard m;
        m.field(kState, state);
        m.field(kCounter, 1);
        m.field(kDrawFlags, 0x02);
        m.field(kLocal31, 0x90);
        m.seed(0x1234);
        for (int p = 0xD2; p <= 0xDF; p++) m.write(uint16_t(p << 8 | 0x40), {1});
        const auto before = m.bytes(kRecord, 0x40);
        for (int n = 0; n < 3; n++) {
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.bytes(kRecord, 0x40), before) << n;
            EXPECT_EQ(m.word(kRng), 0x1234) << n;
        }
        for (int p = 0xD2; p <= 0xDF; p++) m.write(uint16_t(p << 8 | 0x40), {0});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.effects().size(), 1u);
        EXPECT_EQ(m.field(kState), state == 10 ? 11 : 9);
        EXPECT_EQ(m.field(kDrawFlags), state == 10 ? 0x02 : 0x82);
        EXPECT_EQ(m.field(kCollisionFlags) & 0x80, state == 10 ? 0 : 0x80);
    }
}

// The landing test: y += speed_z; past the home row the leap is over (Z,
// y back on the row with fraction 0); on the row or above it goes on (NZ)
// with speed_z + 0x1C.
TEST(LeapingHazardArc, LandingOnTheHomeRow) {
    struct Case {
        uint16_t y, speed_z;
        bool over;
        uint16_t y_after, speed_after;
    };
    const Case cases[] = {
        {0x8F80, 0x0080, false, 0x9000, 0x009C},  // exactly on the row
        {0x9080, 0x0080, true, 0x9000, 0x0080},   // just past it
        {0x9100, 0xFF00, false, 0x9000, 0xFF1C},  // from below, going up onto it
        {0x8000, 0x00F0, false, 0x80F0, 0x010C},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.y << " " << k.speed_z);
        Hazard m;
        m.field(kLocal31, 0x90);
        m.field(kYFraction, {uint8_t(k.y), uint8_t(k.y >> 8)});
        m.field(kSpeedZ, {uint8_t(k.speed_z), uint8_t(k.speed_z >> 8)});
        m.sp(kStack);
        m.regs(0, 0, 0, kPage, 0, 0x7E, 0x00);
        m.flags(false, false, false, false);
        const gbx::Result r = m.call(kLanding);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.zf(), k.over);
        EXPECT_EQ(m.field16(kYFraction), k.y_after);
        EXPECT_EQ(m.field16(kSpeedZ), k.speed_after);
        EXPECT_EQ(m.field(kLocal31), 0x90);
    }
}

// A trail blinks on a parameter of 0 with the frame list anywhere: here at
// a low byte other than 0.
TEST(LeapingHazardArc, TrailBlinkWithAnyFrameList) {
    Hazard m;
    m.animations(0x29, {{}, {}, {}, {1, 0, 0x30, 1, 0, 0x00, 1, 0, 0x00}});
    m.put_rom(0x0C, uint16_t(0x6EF7 + 2 * 0x29), {0x37, 0x7E});
    m.at(0xD6, kLocal30, {2});
    m.field(kSubId, 1);
    m.field(kRelated, {0x80, 0xD6});
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
    for (uint8_t d : {0x03, 0x83}) {
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kDrawFlags), d);
    }
}

} // namespace
