// Item-use ids 0x0E and 0x11: the refusals, the start sound, the records
// 0xA0 of every 32nd run and the end of the pose.
#include "item_subscreens.h"

namespace {

using is::Bytes;

constexpr uint16_t kVariant = 0xC6AF, kDelay = 0xCC85, kFreeze = 0xCCA4, kBusy = 0xCCA7, kAttached = 0xCCB0;

// The pose (animations 0x1B and 0x1E): 80 ticks of param 0, 16 of 0x41, 48
// of 0x01, then 0xFF.
class Machine : public is::Machine {
public:
    Machine() {
        Bytes words;
        // All the list words name 06:7000, so animations 0x1B and 0x1E play the same entries.
        for (int i = 0; i < 0x38; i++) words.insert(words.end(), {0x00, 0x70});
        put_rom(0x06, 0x5A21, words);
        put_rom(0x06, 0x7000, {0x50, 0x2C, 0x00, 0x10, 0x2D, 0x41, 0x30, 0x2E, 0x01, 0x7F, 0x2F, 0xFF});
        // Id 0 on D000 is what selects the list at 06:5A21 filled above.
        ram(0xD000, {0x01, 0x00});
        // Bit 7 is set so that its clearing shows: the pose turns 0x89 into 0x09, and the end
        // brings 0x89 back.
        ram(0xD024, {0x89});
        write(0xFFAC, {0x00});
        watch("func_2745");
        watch("func_24b1");
        watch("func_2391");
    }
    // The record sits on page D5 in state 0. D200 has to stay free, because a record there refuses
    // the pose.
    void item(uint8_t id) { ram(0xD500, {0x01, id, 0, 0x02, 0}); }
    void frame() { run("func_06_4c83", 0xD5); }
};

// Each row breaks a single condition. A refusal must leave no trace beyond the ended record, so
// the freeze byte is zeroed first and a written 0x7E would show.
TEST(FrozenPose, Refused) {
    struct Case {
        uint8_t controlled, airborne, ground_effect, delay, ground_type, other;
    } cases[] = {
        {0xD1, 0, 0, 0, 0, 0}, {0xD0, 1, 0, 0, 0, 0}, {0xD0, 0, 1, 0, 0, 0},
        {0xD0, 0, 0, 5, 0, 0}, {0xD0, 0, 0, 0, 1, 0}, {0xD0, 0, 0, 0, 2, 0}, {0xD0, 0, 0, 0, 0, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.controlled) << " " << int(c.airborne) << " " << int(c.ground_effect)
                                        << " " << int(c.delay) << " " << int(c.ground_type) << " " << int(c.other));
        Machine m;
        m.item(0x0E);
        m.ram(is::kControlled, {c.controlled});
        m.ram(0xCC77, {c.airborne, c.ground_effect});
        m.ram(kDelay, {c.delay});
        m.ram(is::kGroundType, {c.ground_type});
        m.ram(0xD200, {c.other});
        m.ram(kFreeze, {0x00});
        m.frame();
        EXPECT_EQ(m.field(0xD5, is::kId), 0x00);
        EXPECT_EQ(m.sounds(), Bytes{});
        EXPECT_EQ(m.byte(kFreeze), 0x00);
        EXPECT_EQ(m.byte(is::kFrameStatus), 0x00);
    }
}

// Id 0x0E picks its sound by the variant: 0x8B, 0x9D, 0x9E and 0x9F for 0 to 3. Id 0x11 plays 0x9F
// with variant 0.
TEST(FrozenPose, StartsAndRunsItsFirstPoseRun) {
    struct Case {
        uint8_t id, variant, sound;
    } cases[] = {{0x0E, 0, 0x8B}, {0x0E, 3, 0x9F}, {0x11, 0, 0x9F}, {0x0E, 1, 0x9D}, {0x0E, 2, 0x9E}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.id) << " " << int(c.variant));
        Machine m;
        m.item(c.id);
        m.ram(kVariant, {c.variant});
        m.frame();
        EXPECT_EQ(m.sounds(), Bytes{c.sound});
        EXPECT_EQ(m.byte(kFreeze), 0x7E);
        EXPECT_EQ(m.byte(is::kFrameStatus), 0x80);
        EXPECT_EQ(m.field(0xD5, is::kState), 1);
        // State 0 goes straight on into the pose, so the counter has already stepped from 0 to
        // 0xFF when the first run returns.
        EXPECT_EQ(m.field(0xD5, is::Field(0x06)), 0xFF) << "counted from 0 in this run";
        EXPECT_EQ(m.byte(0xD024), 0x09);
        EXPECT_EQ(m.field(0xD5, is::kLocal3F), 7);
        EXPECT_EQ(m.field(0xD5, is::kLocal30), c.id == 0x0E ? 0x1B : 0x1E);
        EXPECT_EQ(m.ram_bytes(kBusy, 1), Bytes{0xFF});
        EXPECT_EQ(m.ram_bytes(kAttached, 1), Bytes{0xFF});
        EXPECT_EQ(m.byte(is::kReactionFlags), 0x00);
        EXPECT_EQ(m.byte(0xD600), 0x00) << "no linked record";
    }
}

// Variant 0 ends at param 0x41, after 80 runs; variant 1 plays past it to 0xFF, after 80 + 16 + 48
// = 144. One record every 32 runs gives runs 32 and 64, and for variant 1 also 96 and 128, by
// which time param 0 is over and the side is +8 instead of -8.
TEST(FrozenPose, RecordsBesideItAndTheEnd) {
    struct Case {
        uint8_t variant;
        int end;
        Bytes sides;  // C of each record 0xA0
    } cases[] = {{0, 80, {0xF8, 0xF8}}, {1, 144, {0xF8, 0xF8, 0x08, 0x08}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.variant));
        Machine m;
        m.item(0x0E);
        m.ram(kVariant, {c.variant});
        m.ram(kFreeze, {0x00});
        m.write(0xFF94, {0x35, 0x12});  // a seed whose steps give both bits 0
        Bytes sides;
        std::vector<int> at;
        int run = 0;
        while (m.field(0xD5, is::kId) != 0 && run < 300) {
            // Read before the run, because the run itself steps the seed.
            const uint32_t seed = uint32_t(m.hram(0xFF94) | m.hram(0xFF95) << 8);
            m.frame();
            run++;
            // The log holds the calls of the latest run only, so each call is collected once.
            for (const gbx::Call& s : m.calls_of("func_2745")) {
                sides.push_back(s.c);
                at.push_back(run);
                EXPECT_EQ(s.b, 0xFC);
                EXPECT_EQ(s.d, 0xD0);
                // With a seed of 0x1235, three times it is 0x369F; its high byte 0x36 added to the
                // seed gives 0x126B, and bit 0 makes A 1.
                EXPECT_EQ(s.a, (((seed * 3) >> 8) + seed) & 1) << "bit 0 of the random step";
            }
            // Checked only while the record lasts, since the run that ends it sets bit 7 again.
            if (m.field(0xD5, is::kId) != 0) {
                EXPECT_EQ(m.byte(0xD024) & 0x80, 0) << run;
            }
        }
        EXPECT_EQ(run, c.end);
        EXPECT_EQ(sides, c.sides);
        EXPECT_EQ(at.front(), 32);
        // The log now covers the last run alone, so this call was made in the run that ended the
        // pose.
        ASSERT_EQ(m.calls_of("func_24b1").size(), 1u);
        EXPECT_EQ(m.calls_of("func_24b1")[0].bc(), 0x5F80);
        EXPECT_EQ(m.calls_of("func_24b1")[0].d, 0xD5);
        EXPECT_EQ(m.byte(0xD024), 0x89);
        EXPECT_EQ(m.byte(kFreeze), 0x00);
        EXPECT_EQ(m.byte(is::kFrameStatus), 0x00);
    }
}

// The end by the variant's bit of the param alone: a pose of 16 ticks of
// 0x01, then 0x40, then 0xFF.
TEST(FrozenPose, EndByTheVariantsBit) {
    // Variant 0 ignores 0x01 and ends when 0x40 loads, after 16 runs. Variant 1 plays through 0x40
    // as well and ends at 0xFF, after 16 + 127 = 143.
    for (uint8_t variant : {0, 1}) {
        SCOPED_TRACE(int(variant));
        Machine m;
        m.put_rom(0x06, 0x7000, {0x10, 0x2C, 0x01, 0x7F, 0x2D, 0x40, 0x7F, 0x2E, 0xFF});
        m.put_rom(0x06, 0x7021, {0x00});  // what a page that is not D would read
        m.item(0x0E);
        m.ram(kVariant, {variant});
        int run = 0;
        while (m.field(0xD5, is::kId) != 0 && run < 300) {
            m.frame();
            run++;
        }
        EXPECT_EQ(run, variant ? 143 : 16);
    }
}

// No record 0x5F made (every page taken): the freeze and the frame status
// are cleared all the same.
TEST(FrozenPose, EndWithoutRoom) {
    Machine m;
    m.item(0x0E);
    // Only the byte at 0x40 of each page is set. D200 itself stays 0, or the pose would be refused
    // before it began.
    for (int page = 0xD2; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0x40), {0x01});
    int run = 0;
    while (m.field(0xD5, is::kId) != 0 && run < 300) {
        m.frame();
        run++;
    }
    // The same 80 runs as when there is room, so the failed record does not hold up the end.
    EXPECT_EQ(run, 80);
    EXPECT_EQ(m.byte(kFreeze), 0x00);
    EXPECT_EQ(m.byte(is::kFrameStatus), 0x00);
}

} // namespace
