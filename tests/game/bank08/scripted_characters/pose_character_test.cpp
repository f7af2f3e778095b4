// The pose character of id 0x53: its gates, standing and scene states, and
// the pose sequence that its script drives through room_vars.
#include <algorithm>
#include "scripted_characters.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace sch;

constexpr uint8_t kPoser = 0x53;
constexpr uint16_t kFlags = 0xC6CA, kRoomVars = 0xCFC0;

TEST(PoseCharacter, Gates) {
    struct Case {
        uint8_t sub_id, room_bits, flag_byte;
        bool kept;
        uint16_t script;
    } cases[] = {{0, 0x7F, 0x00, true, 0x6264}, {0, 0x80, 0x20, false, 0}, {1, 0x80, 0x20, true, 0x628B},
                 {1, 0x00, 0xDF, false, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << "/" << int(k.room_bits));
        Machine m;
        m.record(kPoser, k.sub_id);
        put_marked_row(m, kPoser);
        m.ram(m.room_flag_address(), {k.room_bits});
        m.ram(kFlags + 1, {k.flag_byte}); // flag 0x0D: byte 1, bit 5
        m.frame();
        EXPECT_EQ(!m.record_free(), k.kept);
        if (!k.kept) continue;
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.word_field(kPointer), k.script);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields);
    }
}

// Standing: solid twice and facing; in a scene neither, and gone with its
// script.
TEST(PoseCharacter, StandingAndScene) {
    for (uint8_t sub_id : {0, 1}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.watch("func_261d");
        m.watch("func_2646");
        m.watch("func_25b8");
        m.record(kPoser, sub_id);
        m.set_field(kParam, {0x00, 0x01});
        m.set_field(kY, {0x40, 0x00, 0x50});
        m.set_field(kPointer, {0x00, 0x70});
        m.script(0x7000, {0xD7, 0x02, 0x00});
        m.character(0x48, 0x50);
        m.frame();
        EXPECT_EQ(m.calls_of("func_261d").size(), 2u);
        EXPECT_EQ(m.calls_of("func_2646").size(), 1u);
        EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0);
        m.set_field(kState, {2});
        m.set_field(kDrawFlags, {0x82});
        m.frame();
        EXPECT_TRUE(m.calls_of("func_261d").empty());
        EXPECT_TRUE(m.calls_of("func_2646").empty());
        EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_FALSE(m.record_free());
        m.frame();
        EXPECT_TRUE(m.record_free());
    }
}

// Bit 0 poses at once and can be replaced the next frame; bits 1 and 2
// hold for 8 frames whatever comes; bit 3 ends the sequence.
TEST(PoseCharacter, PoseSequence) {
    Machine m;
    m.watch("func_25cb");
    m.record(kPoser, 1);
    m.set_field(kParam, {0x00, 0x03, 0x00});
    m.set_field(kY, {0x40, 0x00, 0x50});
    // The running animation's entry ends as bit 0 poses: its next entry
    // (14:7F00) leaves H on its page, not the record's.
    m.set_field(kAnimCounter, {0x02, 0x00, 0x00, 0x7F});
    m.put_rom(0x14, 0x7F00, {0xF0, 0x00, 0x00});
    m.set_field(kPointer, {0x00, 0x70});
    // One toggle a frame: nothing, bit 0, bit 1, bit 0 while held..., bit 3.
    m.script(0x7000, {0xD7, 0x01, 0xA8, 0xA9, 0xA8, 0xA8, 0xA8, 0xA8, 0xA8, 0xA8, 0xA8, 0xA8, 0xA8, 0xAB});
    struct Expect {
        uint8_t state, sub_state;
        int animation;
    } frames[] = {
        {3, 0, -1}, {3, 1, 4}, {3, 2, 5}, {3, 2, -1}, {3, 2, -1}, {3, 2, -1}, {3, 2, -1}, {3, 2, -1},
        {3, 2, -1}, {3, 2, -1}, {3, 1, -1}, {3, 1, 4}, {1, 1, -1},
    };
    int f = 0;
    for (const Expect& e : frames) {
        SCOPED_TRACE(f++);
        const uint8_t anim = m.field(kAnimCounter);
        m.frame();
        if (e.animation < 0) { EXPECT_EQ(m.field(kAnimCounter), uint8_t(anim - 1)) << "a tick a frame"; }
        const uint8_t bits = m.byte(kRoomVars);
        EXPECT_EQ(bits & (bits - 1), 0) << "cleared before each script run: one bit at most";
        EXPECT_EQ(m.field(kState), e.state);
        EXPECT_EQ(m.field(kSubState), e.sub_state);
        auto started = m.calls_of("func_25cb");
        if (e.animation < 0) EXPECT_TRUE(started.empty());
        else {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started[0].a, e.animation);
            EXPECT_EQ(m.field(kParam), 8);
        }
    }
}

// A held pose moves x by each non-zero animation parameter once.
TEST(PoseCharacter, HeldPoseShiftsX) {
    Machine m;
    m.record(kPoser, 1);
    m.set_field(kParam, {0x08, 0x03, 0x03});
    m.set_field(kY, {0x40, 0x00, 0x50});
    m.set_field(kAnimCounter, {0xF0, 0x03});
    m.set_field(kPointer, {0x00, 0x70});
    m.script(0x7000, {0xD7, 0x40, 0x00});
    m.frame();
    EXPECT_EQ(m.field(kX), 0x53);
    EXPECT_EQ(m.field(kAnimParam), 0);
    EXPECT_EQ(m.field(kAnimCounter), 0xEF) << "the tick";
    m.frame();
    EXPECT_EQ(m.field(kX), 0x53);
    EXPECT_EQ(m.field(kParam), 6);
    // A tick that loads a new entry (14:7F00, parameter 2) moves H off the
    // record's page; the step is still the record's.
    m.set_field(kAnimCounter, {0x01, 0x00, 0x00, 0x7F});
    m.put_rom(0x14, 0x7F00, {0xF0, 0x00, 0x02});
    m.frame();
    EXPECT_EQ(m.field(kX), 0x55);
    EXPECT_EQ(m.field(kAnimParam), 0);
    EXPECT_EQ(m.field(kParam), 5);
}

// Sub_ids, states and poses past their tables run nothing; the poses'
// dispatch comes after the frame's script.
TEST(PoseCharacter, PastTheTablesRunsNothing) {
    struct Case {
        uint8_t sub_id, state;
    } cases[] = {{2, 0}, {0xFF, 0}, {0, 3}, {0, 0xFF}, {1, 4}, {1, 0xFF}};
    std::vector<uint32_t> times;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << "/" << int(k.state));
        Machine m;
        m.record(kPoser, k.sub_id);
        m.set_field(kState, {k.state});
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        m.write(0xFFAD, {kPage});
        m.regs(0x00, 0x00, 0x00, kPage, 0x00, 0x00, 0x00);
        const gbx::Result r = m.call(0x3B36);
        ASSERT_TRUE(r.ok) << r.failure;
        times.push_back(r.cycles);
        EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
    }
    EXPECT_EQ(times[4], times[5]) << "state 4 goes 0xFF's way";
    for (uint8_t pose : {4, 5, 7, 0xFF}) {
        SCOPED_TRACE(testing::Message() << "pose " << int(pose));
        Machine m;
        m.watch("func_25cb");
        m.record(kPoser, 1);
        m.set_field(kState, {3, pose});
        m.set_field(kY, {0x40, 0x00, 0x50});
        m.set_field(kPointer, {0x00, 0x70});
        m.script(0x7000, {0xD7, 0x10, 0x00});
        m.frame();
        EXPECT_EQ(m.field(kState), 3);
        EXPECT_EQ(m.field(kSubState), pose);
        EXPECT_EQ(m.wram(1, kRecord + kY, 3), (std::vector<uint8_t>{0x40, 0x00, 0x50}));
        EXPECT_TRUE(m.calls_of("func_25cb").empty());
    }
}

} // namespace
