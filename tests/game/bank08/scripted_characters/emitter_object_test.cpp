// Id 0x45: the emitter variant's room gate, its emissions every 64 frames
// and its contact switch; the proximity variant's animation by distance.
#include "scripted_characters.h"

namespace {

using namespace sch;

constexpr uint8_t kEmitter = 0x45;

// Plants both variants' scripts, at 0x6075 for sub_id 0 and 0x60A4 for sub_id 1, each a wait of
// 0x40 frames. No frame is run here, so a test can still change RAM or fields before the set-up
// frame.
void place(Machine& m, uint8_t sub_id) {
    m.script(0x6075, {0xD7, 0x40, 0x00});
    m.script(0x60A4, {0xD7, 0x40, 0x00});
    m.record(kEmitter, sub_id);
    // Three consecutive bytes from kY: y 0x40, the byte between, x 0x50. The emission offsets and
    // the distances below are counted from this position.
    m.set_field(kY, {0x40, 0x00, 0x50});
    m.character(0xA0, 0xA0);
}

TEST(EmitterObject, SetUp) {
    for (uint8_t bit6 : {0x00, 0x40}) {
        SCOPED_TRACE(int(bit6));
        Machine m;
        m.watch("func_15e9");
        m.watch("func_25cb");
        m.watch("func_250c");
        place(m, 0);
        // Bit 7 is set in both runs, so only bit 6 can account for the deletion.
        m.ram(m.room_flag_address(), {uint8_t(bit6 | 0x80)});
        // A tick of 0 is a multiple of 64, so only the set-up state can be what holds the emission
        // back.
        m.ram(kFrameTick, {0x00});
        m.frame();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        EXPECT_TRUE(m.calls_of("func_250c").empty());
        EXPECT_TRUE(m.record_free(0xD2)) << "no emission in the set-up frame";
        if (bit6) {
            EXPECT_TRUE(m.record_free());
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal39), 1);
        EXPECT_EQ(m.field(kLocal33), 0x0B);
        EXPECT_EQ(m.field(kLocal30), 0x8B);
        EXPECT_EQ(m.word_field(kPointer), 0x6075);
        EXPECT_EQ(m.calls_of("func_25cb").back().a, 3);
    }
}

// Every 64th global frame while local_39 is set; before the script, so
// also on the frame the script ends; nothing when no record is free.
TEST(EmitterObject, Emissions) {
    // The low six bits of the tick must be 0: 0x40 and 0xC0 pass, 0x41 leaves 1 and 0x20 leaves
    // 0x20. Flags 7 and 2 show that any nonzero value enables it, not just bit 0.
    struct Case {
        uint8_t tick, emit_flag;
        bool full, ends;
        bool made;
    } cases[] = {{0x40, 1, false, false, true}, {0xC0, 7, false, false, true}, {0x41, 1, false, false, false},
                 {0x20, 1, false, false, false}, {0x00, 0, false, false, false}, {0x80, 1, true, false, false},
                 {0x00, 1, false, true, true}, {0x40, 2, false, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.tick) << "/" << int(k.emit_flag));
        Machine m;
        place(m, 0);
        m.frame();
        // Filled only after set-up, when the object already holds its own record.
        if (k.full) m.fill_records();
        // The set-up frame leaves the pointer at 0x6075, so the replaced script is read from its
        // first byte in the next frame.
        if (k.ends) m.script(0x6075, {0x00});
        m.set_field(kLocal39, {k.emit_flag});
        m.ram(kFrameTick, {k.tick});
        const uint8_t wait = m.field(kCounter);
        m.frame();
        EXPECT_EQ(m.record_free(), k.ends);
        // The wait begins (0x40) or runs on.
        if (!k.ends) { EXPECT_EQ(m.field(kCounter), wait ? uint8_t(wait - 1) : 0x40) << "the script steps"; }
        if (k.full) {
            // With the table full, this record must keep its id and not become 0xA0.
            EXPECT_EQ(m.field(kId, 0xD2), 0x0D);
            continue;
        }
        if (!k.made) {
            EXPECT_TRUE(m.record_free(0xD2));
            continue;
        }
        EXPECT_EQ(m.field(kId, 0xD2), 0xA0);
        EXPECT_EQ(m.field(kSubId, 0xD2), 0);
        EXPECT_EQ(m.field(kParam, 0xD2), 1);
        // Offset from the emitter by -6 in y and +0x0A in x: 0x40 - 6 = 0x3A, 0x50 + 0x0A = 0x5A.
        EXPECT_EQ(m.field(kY, 0xD2), 0x3A);
        EXPECT_EQ(m.field(kX, 0xD2), 0x5A);
    }
}

TEST(EmitterObject, ContactSwitch) {
    // The tick may load a new entry (counter 1), which moves H.
    for (uint8_t skip : {0, 1}) for (uint8_t counter : {0x05, 0x01}) {
        SCOPED_TRACE(testing::Message() << int(skip) << " " << int(counter));
        Machine m;
        m.watch("func_261d");
        m.watch("func_229b");
        m.watch("func_25b8");
        // Four entries are needed because set-up starts animation 3.
        m.animations(kEmitter, {{0x05, 0x00, 0x00}, {0x05, 0x00, 0x00}, {0x05, 0x00, 0x00}, {0x05, 0x00, 0x00}});
        place(m, 0);
        m.frame();
        m.set_field(kLocal3A, {skip});
        m.set_field(kAnimCounter, {counter});
        m.frame();
        // Calls are those of the latest frame, so set-up adds none. A nonzero local_3a drops only
        // func_261d; the other two still run.
        EXPECT_EQ(m.calls_of("func_261d").size(), skip ? 0u : 1u);
        EXPECT_EQ(m.calls_of("func_229b").size(), 1u);
        EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
    }
}

// Animation 6 within 40 pixels, 5 from 40 on; started only on a change,
// and already in the set-up frame over the default one.
TEST(EmitterObject, ProximityAnimation) {
    Machine m;
    m.watch("func_25cb");
    place(m, 1);
    // The neighbours 0x11 and 0x22 must survive, and the stale 6 must not keep set-up from
    // starting animation 6.
    m.set_field(kLocal37, {0x11, 0x06, 0x22}); // local_38 as if animation 6 were on
    // Distance 0 + 0x27 = 39, the farthest that still counts as near.
    m.character(0x40, 0x50 + 0x27);
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kLocal38), 6);
    EXPECT_EQ(m.field(kLocal37), 0x11);
    EXPECT_EQ(m.field(kLocal39), 0x22);
    EXPECT_EQ(m.field(kLocal33), 0x0B);
    EXPECT_EQ(m.field(kLocal30), 0x8B);
    EXPECT_EQ(m.calls_of("func_25cb").back().a, 6);
    EXPECT_EQ(m.word_field(kPointer), 0x60A4);
    struct Step {
        // Distances |dy| + |dx| in turn: 16 stays on 6, 40 starts 5, 64 stays on 5, 39 starts 6, 0
        // stays on 6. A started of -1 means no new animation.
        uint8_t dy, dx;
        int started;
    } steps[] = {{0x00, 0x10, -1}, {0x14, 0x14, 5}, {0x20, 0x20, -1}, {0x13, 0x14, 6}, {0x00, 0x00, -1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << int(s.dy) << "," << int(s.dx));
        m.character(uint8_t(0x40 + s.dy), uint8_t(0x50 - s.dx));
        const uint8_t wait = m.field(kCounter), anim = m.field(kAnimCounter);
        m.frame();
        EXPECT_EQ(m.field(kCounter), wait ? uint8_t(wait - 1) : 0x40) << "the script steps";
        // A restart would reload the counter, so a drop of exactly one proves the animation ran
        // on.
        if (s.started < 0) { EXPECT_EQ(m.field(kAnimCounter), uint8_t(anim - 1)) << "the tick"; }
        auto started = m.calls_of("func_25cb");
        if (s.started < 0) EXPECT_TRUE(started.empty());
        else {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started[0].a, s.started);
        }
    }
}

} // namespace
