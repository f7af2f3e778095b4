// Ids 0x82 and 0x83: the carrier and the bouncing object it fetches.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint8_t kAngle = 0x09, kLocal36 = 0x36, kDrawFlags = 0x1A;
constexpr uint16_t kOther = 0xD240;

uint8_t next_random(uint8_t low, uint8_t high) {
    uint16_t state = uint16_t(high << 8 | low);
    return uint8_t(uint8_t((3 * state) >> 8) + low);
}

// A seed whose next random number selects launch word `index`.
uint8_t seed_for(int index) {
    for (int low = 0; low < 256; low++)
        if ((next_random(uint8_t(low), 0x47) & 3) == index) return uint8_t(low);
    return 0;
}

int height(const Machine& m, uint16_t record = kRecord) {
    return int16_t(m.field_of(record, kZ) << 8 | m.field_of(record, 0x0E));
}

TEST(Bouncer, SetUpMakesItsCarrier) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Machine m;
        if (full) m.fill_records();
        m.set_field(kId, {0x83, 0x00});
        m.set_field(kY, {0x50, 0x00, 0x5D});
        m.set_field(Field(kLocal36), {0x50, 0x60});
        m.frame("func_09_7aba");
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(height(m), int16_t(0xFCFF));
        EXPECT_EQ(m.field(kSpeed), 0x3C);
        EXPECT_EQ(m.field(Field(kAngle)), 0x18);
        EXPECT_EQ(m.field(Field(kDrawFlags)), 0x82);
        if (full) {
            EXPECT_EQ(m.wram(1, kOther, 2), (std::vector<uint8_t>{0x01, 0x77}));
            continue;
        }
        EXPECT_EQ(m.wram(1, kOther, 3), (std::vector<uint8_t>{0x01, 0x82, 0x00}));
        EXPECT_EQ(m.wram(1, uint16_t(kOther + 0x16), 2), (std::vector<uint8_t>{0x00, kPage}));
        EXPECT_EQ(m.wram(1, uint16_t(kOther + kY), 5), (std::vector<uint8_t>{0x50, 0x00, 0x51, 0x00, 0xFC}));
        EXPECT_EQ(m.field_of(kOther, 0x0E), 0x00);
        EXPECT_EQ(m.field_of(kOther, kLocal36), 0x51);
    }
}

// Launched by 1 in push_event_counter at a random one of four speeds: it
// flies left 1.5 pixels a frame while in the air, bounces at half the
// speed, and lies still once a bounce would be slower than 0x60 a frame;
// 2 sends it home.
TEST(Bouncer, FlightAndReturn) {
    struct Case {
        int word;
        std::vector<int> landings;
        uint8_t x_after;
    } cases[] = {{0, {22, 35}, 0x5D - 50}, {3, {39, 60, 71}, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.word);
        Machine m;
        m.set_field(kEnabled, {0x01, 0x83, 0x00, 0x00, 0x01, 0x00});
        m.set_field(kY, {0x50, 0x00, 0x5D, 0xFF, 0xFC});
        m.set_field(kSpeed, {0x3C});
        m.set_field(Field(kAngle), {0x18});
        m.set_field(Field(kLocal36), {0x50, 0x5D});
        m.set_field(Field(kDrawFlags), {0x42});
        m.write(0xFF94, {seed_for(k.word), 0x47});
        m.frame("func_09_7aba");
        EXPECT_EQ(m.field(kSubState), 0x00);
        EXPECT_EQ(m.field(Field(kDrawFlags)) & 0x40, 0x00);
        m.ram(0xCCEB, {0x01});
        m.frame("func_09_7aba");
        const uint16_t words[] = {0xFEE0, 0xFE80, 0xFE20, 0xFDC0};
        EXPECT_EQ(m.field(Field(0x14)) | m.field(Field(0x15)) << 8, words[k.word]);
        EXPECT_EQ(m.field(kSubState), 0x01);
        EXPECT_EQ(m.field(kX), 0x5D);
        std::vector<int> landings;
        for (int frame = 1; frame <= 120 && m.field(kSubState) == 1; frame++) {
            m.frame("func_09_7aba");
            if (height(m) == 0) landings.push_back(frame);
        }
        EXPECT_EQ(landings, k.landings);
        EXPECT_EQ(m.field(kSubState), 0x02);
        if (k.x_after) { EXPECT_EQ(m.field(kX), k.x_after); } // 33 frames in the air
        m.frame("func_09_7aba");
        EXPECT_EQ(m.field(kSubState), 0x02);
        m.ram(0xCCEB, {0x02});
        m.frame("func_09_7aba");
        EXPECT_EQ(m.field(kSubState), 0x00);
        EXPECT_EQ(m.field(kY), 0x50);
        EXPECT_EQ(m.field(kX), 0x5D);
        EXPECT_EQ(height(m), int16_t(0xFCFF));
    }
}

// The carrier's whole round: waiting (no hop for 90 frames), off once the
// object lies 8 pixels to its left, 20 frames of start, the run, the
// pick-up, 11 pixels on with it, the turn, and home.
TEST(Carrier82, FetchesTheObject) {
    Machine m;
    m.set_field(kEnabled, {0x01, 0x82, 0x00, 0x00, 0x00});
    m.set_field(kY, {0x50, 0x00, 0x51});
    m.set_field(Field(0x16), {0x00, 0xD2});
    m.set_field(Field(kLocal36), {0x51});
    m.ram(kOther, {0x01, 0x83});
    m.ram(uint16_t(kOther + kY), {0x50, 0x00, 0x5D, 0xFF, 0xFC});
    m.frame("func_09_79b2");
    EXPECT_EQ(m.field(kState), 0x01);
    EXPECT_EQ(m.field(kCounter), 0x5A);
    EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x14), 2), (std::vector<uint8_t>{0x40, 0xFF}));
    for (int frame = 0; frame < 90; frame++) {
        m.frame("func_09_79b2");
        ASSERT_EQ(height(m), 0) << frame;
    }
    m.frame("func_09_79b2");
    EXPECT_LT(height(m), 0); // hopping now
    int hop = 1;
    while (height(m) != 0 && hop < 40) {
        m.frame("func_09_79b2");
        hop++;
    }
    EXPECT_EQ(hop, 13);
    EXPECT_EQ(m.field(kSubState), 0x00);

    m.ram(uint16_t(kOther + kX), {0x30});
    m.frame("func_09_79b2");
    EXPECT_EQ(m.field(kSubState), 0x01);
    for (int frame = 1; frame < 20; frame++) m.frame("func_09_79b2");
    EXPECT_EQ(m.field(kSubState), 0x01);
    m.frame("func_09_79b2");
    EXPECT_EQ(m.field(kSubState), 0x02);
    EXPECT_EQ(m.field(Field(kAngle)), 0x18);
    EXPECT_EQ(m.field(kSpeed), 0x28);
    int run = 0;
    while (m.field(kSubState) == 2 && run < 100) {
        m.frame("func_09_79b2");
        run++;
    }
    EXPECT_EQ(m.field(kX), 0x34);
    EXPECT_EQ(run, 0x51 - 0x34 + 1);
    EXPECT_EQ(height(m), 0);
    EXPECT_EQ(m.wram(1, uint16_t(kOther + kY), 5), (std::vector<uint8_t>{0x4E, 0x00, 0x2F, 0xFF, 0x00}));
    for (int frame = 0; frame < 12; frame++) m.frame("func_09_79b2");
    EXPECT_EQ(m.field(kSubState), 0x04);
    EXPECT_EQ(m.field(kX), 0x34 - 11);
    EXPECT_EQ(m.field(Field(kAngle)), 0x08);
    EXPECT_EQ(m.field_of(kOther, kX), 0x34 - 11 + 7);
    for (int frame = 0; frame < 30; frame++) m.frame("func_09_79b2");
    EXPECT_EQ(m.field(kSubState), 0x05);
    int home = 0;
    while (m.field(kSubState) == 5 && home < 200) {
        m.frame("func_09_79b2");
        home++;
        if (m.field(kSubState) == 5) {
            EXPECT_EQ(m.field_of(kOther, kZ), m.field(kZ)); // it rides the hops
        }
    }
    EXPECT_EQ(m.field(kSubState), 0x00);
    EXPECT_EQ(m.field(kX), 0x51);
    EXPECT_EQ(height(m), 0);
    EXPECT_EQ(home, 0x51 - 0x29);
    EXPECT_EQ(m.byte(0xCCEB), 0x02);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.field_of(kOther, kX), 0x51 - 1 + 7);
}

} // namespace
