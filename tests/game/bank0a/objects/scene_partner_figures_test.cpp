// The scene figures of id 0x96: their set-up by sub_id, the partners at
// their posts, the glide to the controlled character, the farewell and
// the way out one after the other, and the figures that only stand or run
// their scripts.
#include "bank0a_objects.h"

namespace {

using namespace b0a;
using V = std::vector<uint8_t>;

constexpr uint16_t kRoomByte = 0xC710, kRoomIndex = 0xCC4C, kSceneState = 0xCFD0, kDepartures = 0xCFD1,
                   kIdRequest = 0xCC72, kTextEntry = 0xCBA2, kTextGroup = 0xCBA3;
constexpr uint8_t kAttributes = 0x1C, kSpeed = 0x10, kVelocityX = 0x12, kAngle = 0x09, kLocal31 = 0x31;

class Partner : public Machine {
public:
    Partner(uint8_t sub_id, uint8_t param = 0) {
        animations(0x96, std::vector<std::vector<uint8_t>>(13, {0x10, 0x00, 0x00}));
        ram(kRoomIndex, {0x10});
        record(0x96, sub_id);
        set_field(kParam, {param});
        set_field(kY, {0x20});
        set_field(kX, {0x40});
        for (uint16_t s : {0x73F3, 0x73F6, 0x7421, 0x7443, 0x7456, 0x7469}) put_rom(0x0B, s, {0x00});
        watch("func_24fe");
        watch("func_25cb");
        watch("func_250c");
    }
    uint8_t f(uint8_t offset) const { return byte(uint16_t(kPage << 8 | (0x40 + offset))); }
    void set_f(uint8_t offset, const V& bytes) { ram(uint16_t(kPage << 8 | (0x40 + offset)), bytes); }
    uint16_t script() const {
        auto c = calls_of("func_24fe");
        return c.empty() ? 0 : c.back().hl();
    }
    V started() const {
        V a;
        for (const gbx::Call& c : calls_of("func_25cb")) a.push_back(c.a);
        return a;
    }
};

struct Look {
    uint8_t sub_id, param, room;
    uint16_t script;
    uint8_t draw_flags, animation, attributes;
    size_t steps;
};

TEST(ScenePartnerFigures, SetUpBySubId) {
    const std::vector<Look> cases = {
        {0, 0, 0x00, 0x73F3, 0x00, 0, 0, 1}, {0, 0, 0xC0, 0x73F3, 0x00, 0, 0, 1},
        {0, 0, 0x40, 0x73F3, 0x00, 0, 0, 1}, {0, 0, 0x3F, 0x73F3, 0x00, 0, 0, 1}, // the low bits count not
        {0, 0, 0xFF, 0x73F3, 0x00, 0, 0, 1},
        {1, 0, 0x00, 0x73F6, 0x81, 0, 0, 1}, {1, 0, 0x40, 0x73F6, 0x81, 0, 0, 1},
        {1, 0, 0xC0, 0x73F6, 0x81, 0, 0, 1},
        {2, 0, 0x00, 0x0000, 0x82, 0, 0, 0}, {3, 0, 0x00, 0x0000, 0x80, 2, 0, 0},
        {4, 0, 0x00, 0x7421, 0xFF, 1, 0, 0}, {4, 1, 0x00, 0x7421, 0xFF, 3, 0, 0},
        {5, 0, 0x00, 0x7443, 0xFF, 8, 2, 0}, {6, 1, 0x00, 0x7456, 0xFF, 10, 2, 0},
        {5, 2, 0x00, 0x7469, 0xFF, 2, 1, 0}, {6, 3, 0x00, 0x7469, 0xFF, 2, 1, 0},
    };
    for (const Look& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(c.sub_id) << " param " << int(c.param) << " room "
                                        << int(c.room));
        Partner m(c.sub_id, c.param);
        m.ram(kRoomByte, {c.room});
        m.ram(kTextBoxOpen, {0x01}); // scripts hold
        m.default_animation(7);
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.started().front(), 7); // the default animation first
        EXPECT_EQ(m.script(), c.script);
        if (c.draw_flags != 0xFF && c.sub_id != 0) { EXPECT_EQ(m.field(kDrawFlags), c.draw_flags); }
        if (c.animation) { EXPECT_EQ(m.started().back(), c.animation); }
        if (c.attributes) { EXPECT_EQ(m.f(kAttributes), c.attributes); }
        EXPECT_EQ(m.calls_of("func_250c").size(), c.steps);
    }
}

// At its post sub_id 1 shows its own text when spoken to; the collapse
// removes both partners there.
TEST(ScenePartnerFigures, AtTheirPosts) {
    Partner m(1);
    m.ram(kTextBoxOpen, {0x01});
    m.frame();
    m.ram(kTextBoxOpen, {0x00});
    m.set_f(kLocal31, {0x01});
    m.frame();
    EXPECT_EQ(m.f(kLocal31), 0);
    EXPECT_EQ(m.byte(kTextEntry), 0x01);
    EXPECT_EQ(m.byte(kTextGroup), 0x3C);
    // Its animation a step a frame, two while counter2 says it walks.
    m.set_field(kAnimCounter, {0x10});
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 0x0F);
    m.set_field(kCounter2, {0x01});
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 0x0D);
    Partner quiet(1);
    quiet.ram(kTextBoxOpen, {0x01});
    quiet.frame();
    quiet.ram(kTextBoxOpen, {0x00});
    quiet.frames(2);
    EXPECT_EQ(quiet.byte(kTextEntry), 0x00);
    EXPECT_EQ(quiet.byte(kTextBoxOpen), 0x00);
    Partner first(0);
    first.ram(kTextBoxOpen, {0x01});
    first.frame();
    first.ram(kTextBoxOpen, {0x00});
    first.set_f(kLocal31, {0x01});
    first.frame();
    EXPECT_EQ(first.f(kLocal31), 0x01); // sub_id 0 has none
    EXPECT_EQ(first.byte(kTextEntry), 0x00);
    for (uint8_t sub_id : {0, 1}) {
        Partner p(sub_id);
        p.ram(kTextBoxOpen, {0x01});
        p.frame();
        p.ram(kSceneState, {0xFF});
        p.frame();
        EXPECT_TRUE(p.record_free());
    }
}

// The glide: 31 thirty-seconds of the way to the controlled character's y
// and 12 pixels beside it, then the character is id 8, sub_id 9.
TEST(ScenePartnerFigures, GlideToTheControlledCharacter) {
    struct Glide {
        uint8_t sub_id, rider_x;
        uint16_t velocity_x;
        uint8_t x, y;
        uint16_t speed;
    };
    for (const Glide& g : {Glide{0, 0x40, 0xFFA0, 0x34, 0x20, 0x0200}, Glide{1, 0x40, 0x0060, 0x4B, 0x20, 0x0200},
                           Glide{0, 0x08, 0xFDE0, 0xFE, 0x20, 0x0200}, Glide{1, 0x40, 0x0060, 0x4B, 0x30, 0x0180}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(g.sub_id) << " rider x " << int(g.rider_x));
        Partner m(g.sub_id);
        m.ram(kTextBoxOpen, {0x01});
        m.frame();
        m.ram(kTextBoxOpen, {0x00});
        m.set_field(kY, {g.y});
        m.ram(0xD00B, {0x60});
        m.ram(0xD00D, {g.rider_x});
        m.ram(0xD002, {0x05, 0x07, 0x03, 0x02});
        m.ram(kSceneState, {0x02});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kCounter), 0x20);
        EXPECT_EQ(uint16_t(m.f(kSpeed) | m.f(kSpeed + 1) << 8), g.speed);
        EXPECT_EQ(uint16_t(m.f(kVelocityX) | m.f(kVelocityX + 1) << 8), g.velocity_x);
        // Facing the controlled character.
        EXPECT_EQ(m.f(kAngle), g.rider_x == 0x08 ? 0x13 : 0x10); // down, or down and left
        EXPECT_EQ(m.f(0x08), (m.f(kAngle) + 4) >> 3 & 3);
        EXPECT_EQ(m.started().back(), m.f(0x08));
        m.frames(31);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.byte(kIdRequest), 0);
        m.frame();
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kY), 0x5E);
        EXPECT_EQ(m.field(kX), g.x);
        EXPECT_EQ(m.byte(kIdRequest), 0x88);
        EXPECT_EQ(m.wram(1, 0xD002, 4), (V{0x09, 0x00, 0x00, 0x00}));
    }
}

// The farewell, then each in its turn to x 0x50 (a 5-frame stop) and down
// off screen, counting the departures on.
TEST(ScenePartnerFigures, FarewellAndWayOut) {
    struct Out {
        uint8_t sub_id, x, angle;
    };
    for (const Out& o : {Out{0, 0x48, 0x08}, Out{1, 0x58, 0x18}, Out{0, 0x50, 0x10}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(o.sub_id) << " x " << int(o.x));
        Partner m(o.sub_id);
        m.ram(kTextBoxOpen, {0x01});
        m.frame();
        m.ram(kTextBoxOpen, {0x00});
        m.set_field(kState, {0x01, 0x02});
        m.set_field(kX, {o.x});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 2);
        m.ram(kDepartures, {0x01});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 3);
        EXPECT_EQ(m.started().back(), 0x0B + o.sub_id);
        m.set_field(kAnimCounter, {0x05, 0x00});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 3); // until the farewell's end cue
        m.set_field(kAnimCounter, {0x05, 0xFF});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 4);
        m.ram(kDepartures, {uint8_t(o.sub_id)});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 4);
        m.ram(kDepartures, {uint8_t(o.sub_id + 1)});
        m.frame();
        EXPECT_EQ(m.f(kSpeed), 0x28);
        EXPECT_EQ(m.f(kAngle), o.angle);
        EXPECT_EQ(m.started().back(), o.x == 0x50 ? 2 : (o.angle + 4) >> 3 & 3); // facing its way
        if (o.x != 0x50) {
            EXPECT_EQ(m.field(kSubState), 5);
            int frames = 0;
            while (m.field(kSubState) == 5 && frames < 20) {
                m.frame();
                frames++;
            }
            EXPECT_EQ(frames, 8);
            EXPECT_EQ(m.field(kX), 0x50);
            EXPECT_EQ(m.field(kSubState), 6);
            m.frames(4);
            EXPECT_EQ(m.field(kSubState), 6);
            m.frame();
        }
        EXPECT_EQ(m.field(kSubState), 7);
        EXPECT_EQ(m.f(kAngle), 0x10);
        EXPECT_EQ(m.started().back(), 2);
        int frames = 0;
        while (!m.record_free() && frames < 300) {
            m.frame();
            frames++;
        }
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(frames, 104); // gone only once off screen
        EXPECT_EQ(m.byte(kDepartures), o.sub_id + 2);
    }
}

// The animation's steps a frame by sub_id and sub_state.
TEST(ScenePartnerFigures, AnimationStepsPerFrame) {
    struct Steps {
        uint8_t sub_id, sub_state, steps;
    };
    for (const Steps& c : {Steps{1, 0, 1}, Steps{0, 1, 2}, Steps{0, 3, 1}, Steps{1, 5, 2}, Steps{0, 6, 1},
                           Steps{1, 7, 2}, Steps{2, 0, 1}, Steps{3, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(c.sub_id) << " sub_state " << int(c.sub_state));
        Partner m(c.sub_id);
        m.ram(kTextBoxOpen, {0x01});
        m.frame();
        m.ram(kTextBoxOpen, {0x00});
        m.set_field(kSubState, {c.sub_state, 0x05});
        m.set_f(kSpeed, {0x08});
        m.set_f(kAngle, {0x08});
        m.set_field(kAnimCounter, {0x10, 0x00});
        m.frame();
        EXPECT_EQ(m.field(kAnimCounter), 0x10 - c.steps);
    }
}

// Sub_id 3 stands until the collapse; sub_ids 4-6 go when their script ends.
TEST(ScenePartnerFigures, StandingAndScriptedFigures) {
    Partner s(3);
    s.frame();
    s.frames(3);
    EXPECT_FALSE(s.record_free());
    s.ram(kSceneState, {0xFF});
    s.frame();
    EXPECT_TRUE(s.record_free());
    for (uint8_t sub_id : {4, 5, 6}) {
        Partner m(sub_id, 1);
        m.ram(kTextBoxOpen, {0x01});
        m.frame();
        m.frames(2);
        EXPECT_FALSE(m.record_free());
        m.ram(kTextBoxOpen, {0x00});
        m.frame();
        EXPECT_TRUE(m.record_free());
    }
}

// A sub_id without a row of the set-up's jump (rows 0-6; RST 00 drops bit
// 7, no maker uses another) is deleted in its first frame: no script, no
// other record touched. To the jump 0x83 is sub_id 3, a figure that stays.
TEST(ScenePartnerFigures, SubIdPastTheSetUps) {
    for (uint8_t sub_id : {7, 8, 0x7F, 0x87, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Partner m(sub_id);
        const auto others = m.other_records();
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.other_records(), others);
        EXPECT_EQ(m.script(), 0);
    }
    Partner kept(0x83);
    kept.frame();
    EXPECT_EQ(kept.field(kState), 1);
    EXPECT_EQ(kept.field(kDrawFlags), 0x80);
}

} // namespace
