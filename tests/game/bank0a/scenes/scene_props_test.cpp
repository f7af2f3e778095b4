// The single-scene objects: id 0xBF's blink-in and cue bits, id 0xC1's
// rest, streak and trail, and id 0xC3's cast and scene script.
#include "bank0a_scenes.h"

namespace {

using namespace b0s;

// A flag's byte is its number divided by 8 and its bit the remainder: 0x22 is byte 4, bit 2. Byte
// 0 is at 0xC6CA, so byte 4 is 0xC6CE, and the masks used below are 0x04 and 0x08.
constexpr uint16_t kCue = 0xCFC0, kFlags = 0xC6CE, // flag 0x22 bit 2, 0x23 bit 3
                   kPlayerDefeated = 0xCC34;

// 60 frames of blinking by the parity of frame_tick, then shown; a cue bit
// set while blinking counts from the first standing frame.
TEST(BlinkInFigure, BlinksInThenObeysEarlyCue) {
    Machine m;
    // Rows are three bytes per id, which puts id 0xBF's at 0x6661. The high nibble of 0x50 must
    // turn up in both 0x5B and 0x5C, and 0x15 in 0x5D.
    m.put_rom(0x3F, uint16_t(0x6424 + 3 * 0xBF), {0x00, 0x15, 0x50}); // tile offset 0x15, attributes 5
    m.record(0xBF, 0);
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x5B), 3), (std::vector<uint8_t>{0x05, 0x05, 0x15})) << "the graphics set-up";
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.field(kDrawFlags), 0x80);
    m.watch("func_25cb");
    // The set-up frame left the counter at 60 without counting down, so these 59 frames stay in
    // sub-state 0 and the 60th, after the loop, leaves it.
    for (int n = 1; n < 60; n++) {
        // Read before the frame runs: the frame advances the tick, and the figure goes by the
        // value from before.
        uint8_t tick = m.byte(kFrameTick);
        if (n == 10) m.ram(kCue, {0x01});
        m.frame();
        ASSERT_EQ(m.field(kSubState), 0) << "frame " << n;
        EXPECT_EQ(m.field(kDrawFlags), (tick & 1) ? 0x80 : 0x00) << "frame " << n;
    }
    EXPECT_TRUE(m.calls_of("func_25cb").empty());
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kDrawFlags), 0x80);
    // The cue written in frame 10 is still in RAM; bit 0 is taken here, one frame after blinking
    // ended.
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_25cb")[0].a, 2);
}

// Standing: sub_id 0 takes bit 0 and then bit 1, one a frame; the others
// go on bit 7 alone.
TEST(BlinkInFigure, CueBitsBySubId) {
    // gone_after is the frame in which the record is freed, or -1 if it outlives all three;
    // sub_state is compared for survivors alone. With cue 0x03, sub_id 0 takes bit 0 in frame 1
    // and goes on bit 1 in frame 2, while 0x02 alone leaves it in sub-state 1.
    struct Case { uint8_t sub_id, cue; int gone_after; uint8_t sub_state; };
    for (const Case& k : std::vector<Case>{{0, 0x02, -1, 1}, {0, 0x03, 2, 2}, {0, 0x01, -1, 2}, {1, 0x03, -1, 1},
                                           {1, 0x80, 1, 1}, {5, 0x80, 1, 1}, {4, 0x80, 1, 1}, {0, 0x80, -1, 1}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " cue " << int(k.cue));
        Machine m;
        m.record(0xBF, k.sub_id);
        // One set-up frame and 60 of blinking, so the cue is first seen by a standing figure.
        m.frames(61);
        ASSERT_EQ(m.field(kSubState), 1);
        m.ram(kCue, {k.cue});
        for (int n = 1; n <= 3; n++) {
            m.frame();
            if (k.gone_after == n) {
                EXPECT_TRUE(m.record_free()) << "frame " << n;
                break;
            }
            ASSERT_FALSE(m.record_free()) << "frame " << n;
        }
        if (k.gone_after < 0) { EXPECT_EQ(m.field(kSubState), k.sub_state); }
    }
}

// 390 frames of rest, 40 of flight with a trail every 6th frame, then
// flight with the animation until an entry's parameter is 0xFF.
TEST(StreakingObject, RestFlightAndEnd) {
    Machine m;
    m.animations(0xC1, {{0x10, 0x00, 0x00, 0x02, 0x00, 0x00, 0x02, 0x00, 0xFF, 0x10, 0x00, 0x00}});
    m.record(0xC1, 0);
    // Sets y to 0x20.00 and x to 0xC0.00, each stored fraction first.
    m.set_field(kYFraction, {0x00, 0x20, 0x00, 0xC0});
    m.frame();
    // The rest is a 16-bit count, low byte first: 0x0186 is 390.
    EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x46), 2), (std::vector<uint8_t>{0x86, 0x01}));
    EXPECT_EQ(m.field(kAngle), 0x15);
    EXPECT_EQ(m.field(kSpeed), 0x78);
    EXPECT_EQ(m.field(Field(0x36)), 6);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    m.frames(389);
    EXPECT_EQ(m.field(kSubState), 0);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter), 0x28);
    EXPECT_EQ(m.field(kY), 0x20) << "no move on the 390th frame";
    // Counts the trail objects now in the records, so the totals below also need each one to stay
    // in place until the test ends.
    auto trail = [&]() {
        int n = 0;
        for (int page = 0xD2; page <= 0xDF; page++)
            if (page != kPage && m.field(kId, uint8_t(page)) == 0x84 && m.field(kSubId, uint8_t(page)) == 0x05) n++;
        return n;
    };
    for (int n = 1; n <= 40; n++) {
        m.frame();
        uint16_t y = uint16_t(m.field(kY) << 8 | m.field(kYFraction)), x = uint16_t(m.field(kX) << 8 | m.field(kXFraction));
        // Positions are 8.8 fixed point. Each step is about 3 pixels, down and left; after 40
        // frames y is 0x62.90 and x is 0x5C.50.
        ASSERT_EQ(y, uint16_t(0x2000 + n * 0x01AA)) << "frame " << n;
        ASSERT_EQ(x, uint16_t(0xC000 - n * 0x027E)) << "frame " << n;
        EXPECT_EQ(trail(), n / 6) << "frame " << n;
    }
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kAnimCounter), 1);
    // From a count of 1, the first frame loads the second entry (2 frames), the second counts it
    // down to 1, and the third reaches the entry with 0xFF.
    m.frames(2);
    EXPECT_FALSE(m.record_free());
    EXPECT_EQ(m.field(kY) << 8 | m.field(kYFraction), 0x2000 + 42 * 0x01AA) << "the streak flies on";
    EXPECT_EQ(trail(), 7) << "the count runs on";
    m.frame();
    EXPECT_TRUE(m.record_free()) << "at the entry with parameter 0xFF";
}

// The cast only with flag 0x22 set and 0x23 clear; the script from the
// next frame of play on, copied to RAM and run there.
TEST(SceneStarter, CastThenScript) {
    const std::vector<std::vector<uint8_t>> cast = {
        {0x95, 0x05, 0x00, 0x14, 0x50}, {0x44, 0x06, 0x00, 0x48, 0x50}, {0x96, 0x06, 0x00, 0x48, 0x38},
        {0x96, 0x06, 0x01, 0x48, 0x68}, {0x96, 0x05, 0x02, 0x28, 0x30}, {0x96, 0x05, 0x03, 0x28, 0x70}};
    // Pages 0xD2 to 0xDF hold 14 records; less the starter's own that leaves 13, which here means
    // that no records are filled.
    struct Case { uint8_t flags; bool stays; int free; };
    for (const Case& k : std::vector<Case>{{0x00, false, 13}, {0x08, false, 13}, {0x0C, false, 13}, {0x04, true, 13},
                                           {0x04, true, 2}}) {
        SCOPED_TRACE(testing::Message() << "flags " << int(k.flags) << " free " << k.free);
        Machine m;
        m.put_rom(0x15, 0x640D, {0x95, 0x05, 0x00, 0x14, 0x50, 0x44, 0x06, 0x00, 0x48, 0x50});
        // The cast comes from two separate runs of five-byte rows; the five bytes from 0x6417 to
        // 0x641B are not written here.
        m.put_rom(0x15, 0x641C, {0x96, 0x06, 0x00, 0x48, 0x38, 0x96, 0x06, 0x01, 0x48, 0x68,
                                 0x96, 0x05, 0x02, 0x28, 0x30, 0x96, 0x05, 0x03, 0x28, 0x70});
        std::vector<uint8_t> page_script(256, 0x00);
        page_script[0] = 0xF1;
        m.put_rom(0x14, 0x5246, page_script);
        m.ram(kFlags, {k.flags});
        m.ram(kScreenTransition, {0x00});
        std::vector<uint8_t> spare = {kPage};
        // The starter's own page counts in the size, so free = 2 gives kPage, 0xD4 and 0xD5.
        for (int page = 0xD4; page <= 0xDF && int(spare.size()) <= k.free; page++) spare.push_back(uint8_t(page));
        if (k.free < 13) m.fill_records(spare);
        m.record(0xC3, 0, kPage);
        m.frame();
        ASSERT_EQ(!m.record_free(), k.stays);
        int made = 0;
        for (int page = 0xD2; page <= 0xDF; page++) {
            if (page == kPage) continue;
            std::vector<uint8_t> r = m.wram(1, uint16_t(page << 8 | 0x40), 4);
            // Passes over the id 0x0D records that fill_records put in the pages not spared.
            if (r[1] == 0x0D && k.free < 13 && std::find(spare.begin(), spare.end(), page) == spare.end()) continue;
            if (r[0] == 0) continue;
            // Keeps cast[made] in range; the rows are matched in page order.
            ASSERT_LT(made, 6);
            EXPECT_EQ((std::vector<uint8_t>{r[1], r[2], r[3], m.field(kY, uint8_t(page)), m.field(kX, uint8_t(page))}),
                      cast[made]) << "page " << page;
            made++;
        }
        // With two free records the first two rows are placed, the rest are dropped, and the
        // starter still goes on.
        EXPECT_EQ(made, k.stays ? std::min(k.free, 6) : 0);
        if (!k.stays) continue;
        EXPECT_EQ(m.field(kSubState), 1);
        m.frames(2);
        EXPECT_EQ(m.field(kState), 0) << "waiting for play to begin";
        EXPECT_EQ(m.field(kSubState), 1) << "the cast is placed once";
        m.ram(kScreenTransition, {0x01});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        // 0xF1 is a wait of 4 frames, so the script stands at the 0x00 after it with the counter
        // at 4.
        EXPECT_EQ(m.wram(1, 0xC300, 2), (std::vector<uint8_t>{0xF1, 0x00}));
        EXPECT_EQ(m.script(), 0xC301) << "the copy ran in the same step";
        EXPECT_EQ(m.field(kCounter), 4);
        m.frame();
        EXPECT_EQ(m.field(kCounter), 3) << "the script runs in state 1";
        m.ram(kPlayerDefeated, {0x01});
        m.frame();
        EXPECT_EQ(m.field(kCounter), 3) << "held while the player is defeated";
        // The cast rows and the script page lie in banks 0x15 and 0x14, yet bank 0x0A has to be
        // mapped again when the frame is over.
        EXPECT_EQ(m.mapped_bank(), 0x0A);
    }
}

} // namespace
