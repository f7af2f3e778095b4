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

// One frame as the $40 runner enters a bank-0x09 handler: B = the bank, A
// and HL = the handler's address.
void run(Machine& m, const char* handler) {
    uint16_t at = m.address(handler);
    m.regs(uint8_t(at), 0x09, 0x5C, kPage, 0x41, uint8_t(at >> 8), uint8_t(at));
    gbx::Result r = m.call(at);
    EXPECT_TRUE(r.ok) << r.failure;
}

// An appearance entry for `id`: no graphics set, tile_base 0x15,
// attributes 7, default animation 3.
void appearance(Machine& m, uint8_t id) { m.put_rom(0x3F, uint16_t(0x6424 + 3 * id), {0x00, 0x15, 0x73}); }

// One carrier frame (func_25cb watched): every frame animates (one tick,
// or a new animation and its tick) and draws 0xC0 OR the priority. The
// animation started, or -1.
int step(Machine& m) {
    m.set_field(Field(0x20), {0x50});
    m.set_field(Field(kDrawFlags), {0x00});
    run(m, "func_09_79b2");
    EXPECT_EQ(m.field(Field(kDrawFlags)) & 0xC0, 0xC0);
    std::vector<gbx::Call> starts = m.calls_of("func_25cb");
    if (starts.empty()) {
        EXPECT_EQ(m.field(Field(0x20)), 0x4F);
        return -1;
    }
    EXPECT_EQ(starts.size(), 1u);
    return starts[0].a;
}

TEST(Bouncer, SetUpMakesItsCarrier) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Machine m;
        appearance(m, 0x83);
        if (full) m.fill_records();
        m.ram(0xC040, std::vector<uint8_t>(0x40, 0x66)); // what E040, past the last page, echoes
        m.set_field(kId, {0x83, 0x00});
        m.set_field(kY, {0x50, 0x00, 0x5D});
        m.set_field(Field(kLocal36), {0x50, 0x60});
        m.frame("func_09_7aba");
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(height(m), int16_t(0xFCFF));
        EXPECT_EQ(m.field(kSpeed), 0x3C);
        EXPECT_EQ(m.field(Field(kAngle)), 0x18);
        EXPECT_EQ(m.field(Field(kDrawFlags)), 0x82);
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x1B), 3), (std::vector<uint8_t>{0x07, 0x07, 0x15}));
        EXPECT_EQ(m.wram(1, 0xC040, 0x40), std::vector<uint8_t>(0x40, 0x66));
        if (full) {
            for (int page = 0xD2; page <= 0xDF; page++) {
                if (page == kPage) continue;
                std::vector<uint8_t> record(0x40, 0x00);
                record[0] = 0x01, record[1] = 0x77;
                EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x40), 0x40), record) << page;
            }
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
        m.set_field(Field(kLocal36), {0x44, 0x5D});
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
            m.set_field(Field(kDrawFlags), {0x00});
            run(m, "func_09_7aba");
            EXPECT_EQ(m.field(Field(kDrawFlags)) & 0xC0, 0x80);
            if (height(m) == 0) landings.push_back(frame);
        }
        EXPECT_EQ(landings, k.landings);
        EXPECT_EQ(m.field(kSubState), 0x02);
        if (k.x_after) { EXPECT_EQ(m.field(kX), k.x_after); } // 33 frames in the air
        m.frame("func_09_7aba");
        EXPECT_EQ(m.field(kSubState), 0x02);
        m.ram(0xCCEB, {0x02});
        m.set_field(Field(0x0A), {0x33});
        m.set_field(Field(0x0C), {0x33});
        m.frame("func_09_7aba");
        EXPECT_EQ(m.field(kSubState), 0x00);
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x0A), 3), (std::vector<uint8_t>{0x33, 0x44, 0x33}));
        EXPECT_EQ(m.field(kX), 0x5D);
        EXPECT_EQ(height(m), int16_t(0xFCFF));
    }
}

// Each launch word by the random number's low bits.
TEST(Bouncer, LaunchWords) {
    const uint16_t words[] = {0xFEE0, 0xFE80, 0xFE20, 0xFDC0};
    for (int word = 0; word < 4; word++) {
        SCOPED_TRACE(word);
        Machine m;
        m.set_field(kEnabled, {0x01, 0x83, 0x00, 0x00, 0x01, 0x00});
        m.write(0xFF94, {seed_for(word), 0x47});
        m.ram(0xCCEB, {0x01});
        m.frame("func_09_7aba");
        EXPECT_EQ(m.field(Field(0x14)) | m.field(Field(0x15)) << 8, words[word]);
    }
}

// The carrier's set-up, and its test of the object's x: at least 8 pixels
// to the left, in 8 bits.
TEST(Carrier82, SetUpAndStart) {
    struct Case {
        uint8_t carrier_x, object_x;
        bool starts;
    } cases[] = {{0x51, 0x49, true}, {0x51, 0x4A, false}, {0x00, 0xF8, true}, {0x00, 0xF7, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.object_x));
        Machine m;
        appearance(m, 0x82);
        m.set_field(kEnabled, {0x01, 0x82, 0x00, 0x00, 0x00});
        m.set_field(kY, {0x50, 0x00, k.carrier_x, 0x33, 0xFE});
        m.set_field(Field(0x16), {0x00, 0xD2});
        m.ram(kOther, {0x01, 0x83});
        m.ram(uint16_t(kOther + kY), {0x50, 0x40, k.object_x, 0x40, 0x00});
        m.watch("func_25cb");
        m.frame("func_09_79b2");
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x0D), 3), (std::vector<uint8_t>{k.carrier_x, 0x00, 0x00}));
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x1B), 3), (std::vector<uint8_t>{0x07, 0x07, 0x15}));
        EXPECT_EQ(step(m), k.starts ? 0x06 : -1);
        EXPECT_EQ(m.field(kSubState), k.starts ? 0x01 : 0x00);
        EXPECT_EQ(m.field(kCounter), k.starts ? 0x14 : 0x59);
    }
}

// Home in the air: the height is cleared beside x and speed.
TEST(Carrier82, HomeMidHop) {
    Machine m;
    m.set_field(kEnabled, {0x01, 0x82, 0x00, 0x00, 0x01, 0x05});
    m.set_field(kY, {0x50, 0x00, 0x50, 0x00, 0xFE});
    m.set_field(kSpeed, {0x28});
    m.set_field(Field(kAngle), {0x08});
    m.set_field(Field(0x14), {0x00, 0xFF});
    m.set_field(Field(0x16), {0x00, 0xD2});
    m.set_field(Field(kLocal36), {0x51});
    m.ram(kOther, {0x01, 0x83});
    step(m);
    EXPECT_EQ(m.field(kSubState), 0x00);
    EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x0D), 4), (std::vector<uint8_t>{0x51, 0x00, 0x00, 0x28}));
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.byte(0xCCEB), 0x02);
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
    m.watch("func_25cb");
    m.frame("func_09_79b2");
    EXPECT_EQ(m.field(kState), 0x01);
    EXPECT_EQ(m.field(kCounter), 0x5A);
    EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x14), 2), (std::vector<uint8_t>{0x40, 0xFF}));
    for (int frame = 0; frame < 90; frame++) {
        step(m);
        ASSERT_EQ(height(m), 0) << frame;
    }
    step(m);
    EXPECT_LT(height(m), 0); // hopping now
    EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x14), 2), (std::vector<uint8_t>{0x60, 0xFF})); // gravity 0x20
    int hop = 1;
    while (height(m) != 0 && hop < 40) {
        step(m);
        hop++;
    }
    EXPECT_EQ(hop, 13);
    EXPECT_EQ(m.field(kSubState), 0x00);

    m.ram(uint16_t(kOther + kX), {0x30});
    EXPECT_EQ(step(m), 0x06);
    EXPECT_EQ(m.field(kSubState), 0x01);
    bool hopped = false;
    for (int frame = 1; frame < 20; frame++) {
        step(m);
        hopped = hopped || height(m) != 0;
    }
    EXPECT_TRUE(hopped);
    EXPECT_EQ(m.field(kSubState), 0x01);
    step(m);
    EXPECT_EQ(m.field(kSubState), 0x02);
    EXPECT_EQ(m.field(Field(kAngle)), 0x18);
    EXPECT_EQ(m.field(kSpeed), 0x28);
    int run = 0;
    while (m.field(kSubState) == 2 && run < 100) {
        step(m);
        run++;
    }
    EXPECT_EQ(m.field(kX), 0x34);
    EXPECT_EQ(run, 0x51 - 0x34 + 1);
    EXPECT_EQ(height(m), 0);
    EXPECT_EQ(m.wram(1, uint16_t(kOther + kY), 5), (std::vector<uint8_t>{0x4E, 0x00, 0x2F, 0xFF, 0x00}));
    std::vector<int> started;
    for (int frame = 0; frame < 12; frame++) {
        int animation = step(m);
        if (animation >= 0) started.push_back(animation);
        if (m.field(kSubState) == 3) { // in front of it, to the left
            EXPECT_EQ(m.field_of(kOther, kX), uint8_t(m.field(kX) - 5));
            EXPECT_EQ(m.field_of(kOther, kY), uint8_t(m.field(kY) - 2));
        }
    }
    EXPECT_EQ(m.field(kSubState), 0x04);
    EXPECT_EQ(started, std::vector<int>{0x05});
    EXPECT_EQ(m.field(kX), 0x34 - 11);
    EXPECT_EQ(m.field(Field(kAngle)), 0x08);
    EXPECT_EQ(m.field_of(kOther, kX), 0x34 - 11 + 7);
    for (int frame = 0; frame < 30; frame++) {
        m.ram(uint16_t(kOther + kX), {0x00});
        step(m);
        EXPECT_EQ(m.field_of(kOther, kX), uint8_t(m.field(kX) + 7));
    }
    EXPECT_EQ(m.field(kSubState), 0x05);
    int home = 0;
    while (m.field(kSubState) == 5 && home < 200) {
        step(m);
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
