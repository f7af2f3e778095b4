// The row-watching emitter (its side and row tests, the draw, the 30-frame
// rest and the shot it makes) and its shot (the first frame, free flight
// through walls, the wall test after it, the palette cycle and what a hit
// does).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_b_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3, kShotPage = 0xD0;
constexpr uint16_t kHandler = 0x6523, kFrameTick = 0xCC00, kCollisionMap = 0xCE00, kRng = 0xFF94,
                   kPlayerY = 0xFFAE, kPlayerX = 0xFFAF;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kState = 0x04, kCounter = 0x06, kAngle = 0x09, kY = 0x0B,
    kXFraction = 0x0C, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10, kDrawFlags = 0x1A, kAttributes = 0x1C,
    kCollisionFlags = 0x24, kCollisionResult = 0x2A,
};

uint16_t record(uint8_t page, Field f) { return uint16_t(page << 8 | 0xC0 | f); }

// The game's random step, for choosing states that draw a wanted byte.
uint8_t next_random(uint16_t state) { return uint8_t((3 * state) >> 8) + uint8_t(state); }

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t sub_id, uint8_t y = 0x48, uint8_t x = 0x48) : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(kRng, {0, 0});  // draws 0 for ever: every try fires
        put(kPage, kEnabled, 1);
        put(kPage, kId, 0x24);
        put(kPage, kSubId, sub_id);
        put(kPage, kY, y);
        put(kPage, kX, x);
        put(kPage, kZ, 0xFE);
        put(kPage, kCollisionFlags, 0x24);
        player(0xA0, 0x00);
    }
    void put(uint8_t page, Field f, uint8_t v) { write(record(page, f), {v}); }
    uint8_t get(uint8_t page, Field f) const { return read(record(page, f)); }
    void player(uint8_t y, uint8_t x) { write(kPlayerY, {y, x}); }
    void run(uint8_t page = kPage, uint8_t status = 0) {
        write(kFrameTick, {tick++});
        write(0xFFAD, {page});
        regs(status, 0x76, status, page, 0xC1, 0x55, 0x44);
        flags(status == 0, false, false, false);
        const auto r = call(kHandler);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    bool shot() const { return get(kShotPage, kEnabled) != 0; }
    // The frames (from 1) of the first n on which a shot is made; each shot
    // is taken away at once.
    std::vector<int> shots(int n) {
        std::vector<int> at;
        for (int k = 1; k <= n; k++) {
            run();
            if (shot()) {
                at.push_back(k);
                write(record(kShotPage, kEnabled), std::vector<uint8_t>(0x40, 0));
            }
        }
        return at;
    }
    uint8_t tick = 1;
};

// A shot from the emitter's own place, flying to its facing side.
TEST(RowEmitter, MakesItsShot) {
    for (uint8_t sub_id : {0, 1}) {
        Machine m(sub_id);
        m.player(0x50, sub_id == 0 ? 0x60 : 0x30);
        m.run();
        EXPECT_EQ(m.get(kPage, kState), 1);
        EXPECT_EQ(m.get(kPage, kCounter), 1);
        EXPECT_FALSE(m.shot());
        m.run();
        ASSERT_TRUE(m.shot()) << int(sub_id);
        EXPECT_EQ(m.bytes(record(kShotPage, kEnabled), 3), (std::vector<uint8_t>{1, 0x24, 2}));
        EXPECT_EQ(m.get(kShotPage, kY), 0x48);
        EXPECT_EQ(m.get(kShotPage, kX), 0x48);
        EXPECT_EQ(m.get(kShotPage, kZ), 0xFE);
        EXPECT_EQ(m.get(kShotPage, kSpeed), 0x3C);
        EXPECT_EQ(m.get(kShotPage, kAngle), sub_id == 0 ? 8 : 0x18);
        EXPECT_EQ(m.get(kShotPage, kState), 0);
        EXPECT_EQ(m.get(kPage, kCounter), 30);
        EXPECT_EQ(m.get(kPage, kDrawFlags), 0);  // never drawn
    }
}

// The side test is exact (the emitter's own x counts as its right), the row
// band is 16 pixels either way, modulo 256.
TEST(RowEmitter, SideAndRow) {
    struct Case {
        uint8_t sub_id, y, py, px;
        bool fires;
    } cases[] = {
        {0, 0x48, 0x48, 0x48, true},  {0, 0x48, 0x48, 0x47, false}, {1, 0x48, 0x48, 0x48, false},
        {1, 0x48, 0x48, 0x47, true},  {1, 0x48, 0x48, 0x00, true},  {0, 0x48, 0x48, 0xFF, true},
        {0, 0x48, 0x58, 0x60, true},  {0, 0x48, 0x59, 0x60, false}, {0, 0x48, 0x38, 0x60, true},
        {0, 0x48, 0x37, 0x60, false}, {0, 0x08, 0xF8, 0x60, true},  {0, 0xF8, 0x08, 0x60, true},
        {0, 0x08, 0xF7, 0x60, false}, {1, 0x48, 0x58, 0x40, true},  {1, 0x48, 0x38, 0x40, true},
        {1, 0x48, 0x37, 0x40, false}, {1, 0x48, 0x59, 0x40, false},
    };
    for (const Case& c : cases) {
        Machine m(c.sub_id, c.y);
        m.player(c.py, c.px);
        m.run();
        m.run();
        const auto what = ::testing::Message() << int(c.sub_id) << " " << std::hex << int(c.y) << " "
                                               << int(c.py) << " " << int(c.px);
        EXPECT_EQ(m.shot(), c.fires) << what;
        // A failed test leaves the count at 0, to be tried again next frame.
        EXPECT_EQ(m.get(kPage, kCounter), c.fires ? 30 : 0) << what;
    }
}

// In line, a try every 30 frames; out of line the test repeats every frame,
// so the emitter fires the frame the character steps in.
TEST(RowEmitter, TriesEveryThirtyFrames) {
    Machine m(0);
    m.player(0x48, 0x80);
    EXPECT_EQ(m.shots(95), (std::vector<int>{2, 32, 62, 92}));
    Machine late(0);
    for (int k = 0; k < 40; k++) late.run();
    late.player(0x48, 0x80);
    EXPECT_EQ(late.shots(35), (std::vector<int>{1, 31}));
}

// A failed draw (80 in 256 succeed) or a full record list costs the 30
// frames as well.
TEST(RowEmitter, FailedTriesCostTheRest) {
    struct Case {
        uint16_t state;
        bool full;
    } cases[] = {{0x0000, true}, {0x0050, false}, {0x00F0, false}};
    for (const Case& c : cases) {
        Machine m(0);
        m.player(0x48, 0x80);
        m.run();
        m.write(kRng, {uint8_t(c.state), uint8_t(c.state >> 8)});
        if (c.full)
            for (int p = 0xD0; p <= 0xDF; p++) m.write(uint16_t(p << 8 | 0xC0), {1});
        m.run();
        EXPECT_EQ(m.get(kShotPage, kId), 0) << c.state;
        EXPECT_EQ(m.get(kPage, kCounter), 30) << c.state;
        // A full list leaves nothing written where the search ended.
        EXPECT_EQ(m.bytes(0xE0C0, 0x40), std::vector<uint8_t>(0x40, 0)) << c.state;
    }
    // The draws the cases rely on, and the edge of the chance.
    EXPECT_GE(next_random(0x0050), 0x50);
    EXPECT_GE(next_random(0x00F0), 0x50);
    Machine edge(0);
    edge.player(0x48, 0x80);
    edge.run();
    edge.write(kRng, {0x4F, 0x00});
    ASSERT_EQ(next_random(0x004F), 0x4F);
    edge.run();
    EXPECT_TRUE(edge.shot());
}

class Shot : public Machine {
public:
    Shot(uint8_t sub_id = 0) : Machine(sub_id) {
        player(0x48, sub_id == 0 ? 0x80 : 0x10);
        run();
        run();
        write(record(kPage, kEnabled), std::vector<uint8_t>(0x40, 0));
        put(kShotPage, kCollisionFlags, 0x24);
        put(kShotPage, kAttributes, 2);
    }
    void fly() { run(kShotPage); }
    bool gone() const { return bytes(record(kShotPage, kEnabled), 0x40) == std::vector<uint8_t>(0x40, 0); }
    uint16_t x() const { return uint16_t(get(kShotPage, kX) << 8 | get(kShotPage, kXFraction)); }
};

// The first frame puts it in the collision pass and draws it, unmoved; then
// 1.5 pixels a frame along its row.
TEST(RowShot, FirstFrameAndFlight) {
    for (uint8_t sub_id : {0, 1}) {
        Shot m(sub_id);
        m.fly();
        EXPECT_EQ(m.get(kShotPage, kState), 1);
        EXPECT_EQ(m.get(kShotPage, kCounter), 0x10);
        EXPECT_EQ(m.get(kShotPage, kCollisionFlags), 0xA4);
        EXPECT_EQ(m.get(kShotPage, kDrawFlags), 0x81);
        EXPECT_EQ(m.x(), 0x4800);
        for (int k = 1; k <= 20; k++) {
            m.fly();
            EXPECT_EQ(m.x(), uint16_t(sub_id == 0 ? 0x4800 + k * 0x180 : 0x4800 - k * 0x180)) << k;
            EXPECT_EQ(m.get(kShotPage, kY), 0x48);
            EXPECT_EQ(m.get(kShotPage, kState), k < 16 ? 1 : 2) << k;
        }
    }
}

// Walls are passed for 15 moving frames and end it on the 16th, unmoved;
// after that the first solid or border cell under it ends it.
TEST(RowShot, Walls) {
    {
        Shot m;
        m.write(kCollisionMap, std::vector<uint8_t>(0x100, 0x0F));
        m.fly();
        for (int k = 1; k <= 15; k++) m.fly();
        EXPECT_EQ(m.x(), 0x4800 + 15 * 0x180);
        EXPECT_FALSE(m.gone());
        m.fly();
        EXPECT_TRUE(m.gone());
    }
    for (uint8_t cell : {0x0F, 0xFF}) {
        Shot m;
        m.write(uint16_t(kCollisionMap + 0x47), {cell});  // x 0x70-0x7F
        int frames = 0;
        while (!m.gone() && frames < 60) {
            m.fly();
            frames++;
        }
        // x reaches 0x70 on moving frame 27; the next frame's test ends it.
        EXPECT_EQ(frames, 1 + 28) << int(cell);
    }
}

// The palette steps once every fourth frame tick, free flight included,
// and the other attribute bits go.
TEST(RowShot, PaletteCycle) {
    Shot m;
    m.put(kShotPage, kAttributes, 0xF6);
    m.tick = 0;
    m.fly();  // the first frame does not cycle
    EXPECT_EQ(m.get(kShotPage, kAttributes), 0xF6);
    std::vector<uint8_t> seen;
    for (int k = 1; k <= 12; k++) {
        m.fly();
        seen.push_back(m.get(kShotPage, kAttributes));
    }
    EXPECT_EQ(seen, (std::vector<uint8_t>{0xF6, 0xF6, 0xF6, 7, 7, 7, 7, 0, 0, 0, 0, 1}));
    // The shot makes no records of its own.
    for (int p = 0xD1; p <= 0xDF; p++) EXPECT_EQ(m.read(uint16_t(p << 8 | 0xC0)), 0) << p;
}

// Only a type-0 touch is survived; any other hit ends it, in any state.
TEST(RowShot, Hits) {
    struct Case {
        uint8_t status, result;
        bool survives;
    } cases[] = {{1, 0x80, true}, {1, 0x81, false}, {1, 0x82, false}, {1, 0x83, false}, {2, 0x80, true},
                 {0, 0x83, true}};
    for (const Case& c : cases) {
        Shot m;
        m.fly();
        m.fly();
        m.put(kShotPage, kCollisionResult, c.result);
        const uint16_t before = m.x();
        m.run(kShotPage, c.status);
        EXPECT_EQ(!m.gone(), c.survives) << int(c.status) << " " << int(c.result);
        if (c.survives) {
            EXPECT_EQ(m.x(), before + 0x180);
        }
    }
}

}  // namespace
