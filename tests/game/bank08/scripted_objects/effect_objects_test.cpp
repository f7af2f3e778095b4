// The one-shot effects: what the set-up frame writes and queues by id and
// sub_id, the blink phase, the hop of id 0x0A, the end one frame after the
// animation's end bit; id 0x0F's settling and blinking.
#include <algorithm>

#include "scripted_objects.h"

namespace {

using namespace sob;

struct SetupCase {
    uint8_t id, sub_id;
    std::vector<uint8_t> sounds;
    uint8_t draw_flags;
    bool keeps_running; // bit 7 of enabled
};

TEST(EffectObjects, SetupBySoundPriorityAndFlags) {
    const std::vector<SetupCase> cases = {
        {0x00, 0x00, {0x6D}, 0x83, true},  {0x01, 0x00, {0x6D}, 0x83, true},
        {0x02, 0x00, {}, 0x80, true},      {0x03, 0x02, {0x87}, 0x83, false},
        {0x05, 0x00, {0x98}, 0x80, true},  {0x05, 0x80, {}, 0x80, true},
        {0x07, 0x00, {0x50}, 0x80, true},  {0x08, 0x00, {0x73}, 0x80, true},
        {0x09, 0x00, {}, 0x83, true},      {0x0B, 0x00, {0x75}, 0x82, true},
        {0x0C, 0x82, {}, 0x80, false},
    };
    for (const SetupCase& k : cases) {
        SCOPED_TRACE(testing::Message() << "id " << int(k.id) << " sub_id " << int(k.sub_id));
        Machine m;
        m.write(0xCC07, {0x6B, 0x01});  // id 0x0B's set held: its load would wait a frame while the LCD shows
        m.animations(k.id, {{0x05, 0x00, 0x00}});
        m.record(k.id, k.sub_id);
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.field(kDrawFlags), k.draw_flags);
        EXPECT_EQ(m.field(kEnabled), k.keeps_running ? 0x81 : 0x01);
        EXPECT_EQ(m.sounds(), k.sounds);
        EXPECT_EQ(m.field(kAnimCounter), 0x05) << "no tick in the set-up frame";
        EXPECT_EQ(m.word_field(kSpeedZ), 0x0000) << "only id 0x0A hops";
    }
}

// An effect that neither blinks nor hops stays as set up: same place,
// same draw flags, and the cartridge RAM bank untouched.
TEST(EffectObjects, StaysPut) {
    Machine m;
    m.animations(0x06, {{0x40, 0x00, 0x00}});
    m.record(0x06, 0x00);
    m.set_field(kAngle, {0x08});
    m.set_field(kY, {0x50, 0x00, 0x40});
    m.write(0x0000, {0x0A});
    m.write(0xA000, {0x5A});
    m.frame();
    const std::vector<uint8_t> place = m.wram(1, uint16_t(kRecord + kYFraction), 6);
    for (int i = 0; i < 4; i++) {
        m.frame();
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + kYFraction), 6), place);
    }
    EXPECT_EQ(m.field(kAnimCounter), 0x40 - 4);
    EXPECT_EQ(m.read(0xA000), 0x5A);
}

TEST(EffectObjects, GroundOverlayPalette) {
    for (uint8_t variant : {0x00, 0x02, 0x07}) {
        Machine m;
        m.animations(0x00, {{0x05, 0x00, 0x00}});
        m.ram(0xCC52, {variant});
        m.record(0x00, 0x00);
        m.frame();
        EXPECT_EQ(m.field(kAttributesBase), (variant & 3) | 8);
        EXPECT_EQ(m.field(kAttributes), (variant & 3) | 8);
    }
}

// The end bit of an entry deletes the record in the next frame, before it
// is ticked; an end bit on the first entry makes it last one frame.
TEST(EffectObjects, EndsTheFrameAfterTheEndBit) {
    for (uint8_t first_duration : {1, 3}) {
        SCOPED_TRACE(int(first_duration));
        Machine m;
        m.animations(0x06, {{first_duration, 0x00, 0x00, 0x02, 0x00, 0x80}});
        m.record(0x06, 0x00);
        m.frame();
        int frames = 1;
        while (!m.record_free() && frames < 20) {
            m.frame();
            frames++;
        }
        EXPECT_EQ(frames, 1 + first_duration + 1) << "ticks to the end entry, then one frame";
    }
    Machine m;
    m.animations(0x06, {{0x03, 0x00, 0x80}});
    m.record(0x06, 0x00);
    m.frame();
    EXPECT_FALSE(m.record_free());
    m.frame();
    EXPECT_TRUE(m.record_free());
}

TEST(EffectObjects, BlinksInThePhaseOfItsPage) {
    for (uint8_t page : {0xD3, 0xD4}) {
        Machine m;
        m.animations(0x02, {{0x40, 0x00, 0x00}});
        m.record(0x02, 0x01, page);
        m.frame(page);
        for (int i = 0; i < 4; i++) {
            uint8_t tick = m.byte(kFrameTick);
            m.frame(page);
            bool shown = ((tick ^ page) & 1) == 0;
            EXPECT_EQ(m.field(kDrawFlags, page), shown ? 0x80 : 0x00) << "page " << int(page) << " tick " << int(tick);
        }
    }
}

// Id 0x0A rises at 2.25 pixels a frame under gravity 0x60, lands, and goes
// on sliding along its angle.
TEST(EffectObjects, HopSlidesOnAfterLanding) {
    for (uint8_t sub_id : {0x00, 0x01}) {
    SCOPED_TRACE(int(sub_id)); // blinking or not, it hops
    Machine m;
    m.animations(0x0A, {{0x70, 0x00, 0x00}, {0x70, 0x01, 0x00}, {0x70, 0x02, 0x00}});
    m.record(0x0A, sub_id);
    m.set_field(kDirection, {2, 0x08}); // animation 2, angle right
    m.set_field(kY, {0x50});
    m.set_field(kX, {0x40});
    m.frame();
    EXPECT_EQ(m.word_field(kSpeedZ), 0xFDC0);
    EXPECT_EQ(m.field(kAnimCounter), 0x70);
    EXPECT_EQ(m.word_field(kAnimPointer), uint16_t(0x6000 + 0x0A * 0x40 + 6 + 6 + 3)) << "animation 2";
    int landed = 0;
    for (int i = 1; i <= 40; i++) {
        m.frame();
        if (i == 1) {
            EXPECT_EQ(m.word_field(kSpeedZ), 0xFE20) << "gravity 0x60";
        }
        if (landed == 0 && m.field(kZ) == 0 && m.field(kZFraction) == 0) landed = i;
    }
    EXPECT_EQ(landed, 13);
    EXPECT_EQ(m.field(kX), 0x40 + 20) << "0.5 pixel a frame for 40 frames";
    EXPECT_EQ(m.field(kY), 0x50);
    }
}

TEST(SettlingEffect, SetupBySubId) {
    struct Case {
        uint8_t sub_id, param, state, draw_flags;
        std::vector<uint8_t> sounds;
        uint8_t anim_counter; // which animation was started
    };
    const std::vector<Case> cases = {
        {0x00, 0x00, 0x01, 0x83, {0x59}, 0x11},
        {0x00, 0x80, 0x01, 0x83, {}, 0x11},
        {0x01, 0x00, 0x02, 0x80, {}, 0x22},
        {0x80, 0x00, 0x81, 0x80, {}, 0x11},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " param " << int(k.param));
        Machine m;
        m.animations(0x0F, {{0x11, 0x00, 0x00}, {0x22, 0x00, 0x00}});
        m.record(0x0F, k.sub_id);
        m.set_field(kParam, {k.param});
        m.frame();
        EXPECT_EQ(m.field(kState), k.state);
        EXPECT_EQ(m.field(kSpeed), 0x0F);
        EXPECT_EQ(m.field(kDrawFlags), k.draw_flags);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.sounds(), k.sounds);
        EXPECT_EQ(m.field(kAnimCounter), k.anim_counter);
    }
}

// A state past the three of the table (sub_id 2 on makes one) is ignored:
// the record stays as it is, frame after frame.
TEST(SettlingEffect, StatePastTheTableIsIgnored) {
    std::vector<uint32_t> times;
    for (uint8_t state : {0x03, 0x7F, 0x83, 0xFF}) {
        SCOPED_TRACE(int(state));
        Machine m;
        m.animations(0x0F, {{0x11, 0x00, 0x00}, {0x22, 0x00, 0x00}});
        m.record(0x0F, 0x02);
        m.frame();
        m.set_field(kState, {state});
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        m.frames(2);
        EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
        // One way for them all: the state test and its return.
        m.write(0xFFAD, {kPage});
        m.regs(0x00, 0x00, 0x00, kPage, 0x00, 0x00, 0x00);
        const gbx::Result r = m.call(0x3B36);
        ASSERT_TRUE(r.ok) << r.failure;
        times.push_back(r.cycles);
    }
    EXPECT_EQ(std::count(times.begin(), times.end(), times[0]), 4) << "state 3 goes the others' way";
}

// The target is the centre of the cell 5 pixels below, in the own column.
TEST(SettlingEffect, GlidesToTheCellCentre) {
    struct Case { uint8_t y, x, want_y, want_x; };
    const std::vector<Case> cases = {
        {0x48, 0x58, 0x48, 0x58}, // at a centre: stays
        {0x4C, 0x58, 0x58, 0x58}, // y + 5 crosses into the cell below
        {0x42, 0x52, 0x48, 0x58},
        {0x4A, 0x5E, 0x48, 0x58},
        {0x4B, 0x58, 0x58, 0x58}, // y + 5 just reaches the cell below
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "y " << int(k.y) << " x " << int(k.x));
        Machine m;
        m.animations(0x0F, {{0x7F, 0x00, 0x00}});
        m.record(0x0F, 0x80);
        m.set_field(kY, {k.y});
        m.set_field(kX, {k.x});
        m.frame();
        for (int i = 0; i < 80; i++) {
            m.frame();
            EXPECT_EQ(m.field(kDrawFlags), 0x80) << "no blink on the way";
        }
        EXPECT_EQ(m.field(kY), k.want_y);
        EXPECT_EQ(m.field(kX), k.want_x);
        EXPECT_EQ(m.field(kAnimCounter), 0x7F - 80) << "ticked every frame, moving or not";
        EXPECT_EQ(m.word_field(kRadiusY), 0x0000) << "no box";
        EXPECT_FALSE(m.record_free());
    }
}

TEST(SettlingEffect, BlinksAndEnds) {
    Machine m;
    m.animations(0x0F, {{0x7F, 0x00, 0x00}, {0x03, 0x00, 0x00, 0x01, 0x00, 0x80}});
    m.record(0x0F, 0x01);
    m.frame();
    std::vector<uint8_t> shown;
    while (!m.record_free() && shown.size() < 10) {
        shown.push_back(m.field(kDrawFlags));
        EXPECT_EQ(m.word_field(kRadiusY), 0x0000) << "no box";
        m.frame();
    }
    EXPECT_EQ(shown, (std::vector<uint8_t>{0x80, 0x00, 0x80, 0x00})) << "deleted after the toggle of the fifth frame";
}

TEST(SettlingEffect, SettleEndsBeforeMoving) {
    Machine m;
    m.animations(0x0F, {{0x01, 0x00, 0x80}});
    m.record(0x0F, 0x00);
    m.set_field(kY, {0x42});
    m.frame();
    m.frame();
    EXPECT_TRUE(m.record_free());
}

} // namespace

namespace {

using namespace sob;

// While a text box is open the loop runs only the records with bit 7 of
// enabled and those still in their set-up.
TEST(RestrictedLoop, WhoKeepsRunning) {
    struct Case { uint8_t id, sub_id; bool runs_on; };
    for (Case k : {Case{0x05, 0x00, true}, Case{0x05, 0x02, false}, Case{0x18, 0x00, true}, Case{0x17, 0x00, false},
                   Case{0x0F, 0x01, true}}) {
        SCOPED_TRACE(testing::Message() << "id " << int(k.id) << " sub_id " << int(k.sub_id));
        Machine m;
        m.animations(k.id, {{0x40, 0x00, 0x00}, {0x40, 0x00, 0x00}});
        m.ram(kTextBoxOpen, {0x01});
        m.record(k.id, k.sub_id);
        m.loop();
        EXPECT_EQ(m.field(kState) != 0, true) << "the set-up runs all the same";
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        m.loop();
        EXPECT_EQ(m.wram(1, kRecord, 0x40) != before, k.runs_on);
    }
}

} // namespace
