// Id 0x67, the route guide: its set-up, the touch that picks a route, the
// blinking walk, and the check of the player's steps to a win or a loss.
// The handler's dispatch runs in the interpreter.
#include "bank09_objects.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b09;

struct Guide : Machine {
    Guide() {
        set_field(kId, {0x67, 0x00});
        set_field(kY, {0x98, 0x00, 0xC8});
        allow_fallback(0x09, 0x56CC, 0x56CF);
        room_flag_byte(0x00);
    }
    void step() { frame("func_09_56cc"); }
    // The controlled character into cell c, its y 4 pixels short of the row.
    void walk_to(uint8_t c) { ram(0xD00B, {uint8_t((c & 0xF0) - 4), 0x00, uint8_t((c << 4) | 8)}); }
};

TEST(RouteGuide, SetUp) {
    Guide m;
    put_marked_row(m, 0x67);
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields) << "graphics set up";
    EXPECT_EQ(m.wram(1, kRecord + kRadiusY, 2), (std::vector<uint8_t>{0x0A, 0x0A}));
    EXPECT_EQ(m.field(kDrawFlags), 0) << "unseen before the touch";
    Guide done;
    done.room_flag_byte(0x20);
    done.step();
    EXPECT_TRUE(done.deleted());
}

// The route comes from a 16-byte table by the low four bits of a random
// byte (0, 1, 2, 3 four times over): one seed for each of them.
TEST(RouteGuide, TouchPicksARoute) {
    auto random_byte = [](uint16_t seed) {
        const uint16_t t = uint16_t(3 * seed);
        return uint8_t(uint8_t(t >> 8) + uint8_t(seed));
    };
    std::vector<uint16_t> seeds(16, 0);
    for (uint16_t seed = 0x0010, found = 0; found < 16; seed += 0x0101)
        if (!seeds[random_byte(seed) & 0x0F]) seeds[random_byte(seed) & 0x0F] = seed, found++;
    for (uint16_t seed : seeds) {
        SCOPED_TRACE(seed);
        Guide m;
        m.set_field(kState, {0x01});
        m.set_field(kRadiusY, {0x0A, 0x0A});
        m.step();
        EXPECT_EQ(m.field(kState), 1) << "no touch";
        m.ram(0xD00B, {0x98, 0x00, 0xD4});   // touching, in cell 0x9D
        m.write(0xFF94, {uint8_t(seed), uint8_t(seed >> 8)});
        m.step();
        const uint8_t route = random_byte(seed) & 3;
        const uint16_t scripts[] = {0x6571, 0x65A1, 0x65BE, 0x65E7};
        EXPECT_EQ(m.field(kParam), route);
        EXPECT_EQ(m.word(kRecord + 0x18), scripts[route]);
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.byte(0xCCA4), 0x81);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.wram(1, 0xCD16, 2), (std::vector<uint8_t>{0x40, kPage}));
        EXPECT_EQ(m.field(kLocal39), 0x9D);
        EXPECT_EQ(m.wram(1, 0xD240, 2), (std::vector<uint8_t>{0x01, 0x05}));
    }
}

TEST(RouteGuide, BlinksWhileTheScriptWalks) {
    Guide m;
    m.set_field(kState, {0x02});
    m.set_field(kDrawFlags, {0x82});
    m.set_field(Field(0x18), {0x00, 0x70});
    m.put_rom(0x0B, 0x7000, {0xF1, 0xF1, 0xF1, 0xF1});
    m.set_field(Field(0x20), {0x05}); // the animation's frame counter
    m.ram(0xCC00, {0x02});
    m.step();
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.field(Field(0x20)), 0x04) << "the animation ticks on an even frame";
    m.ram(0xCC00, {0x03});
    m.step();
    EXPECT_EQ(m.field(kDrawFlags), 0x02);
    EXPECT_EQ(m.field(Field(0x20)), 0x03);
    EXPECT_EQ(m.field(kState), 2);
    m.put_rom(0x0B, 0x7000, {0x80, 0x03, 0xF1});
    m.set_field(Field(0x18), {0x00, 0x70});
    m.set_field(kCounter, {0x00, 0x00});
    m.step();
    EXPECT_EQ(m.field(kState), 3) << "the script moves on";
}

TEST(RouteGuide, WalkingTheRouteWins) {
  const std::vector<uint8_t> routes[] = {
      {0x9C, 0x8C, 0x7C, 0x7D, 0x6D, 0x6C, 0x6B, 0x6A, 0x5A, 0x4A, 0x3A, 0x2A, 0x1A, 0x1B, 0x2B, 0x2C, 0x1C},
      {0x9C, 0x8C, 0x7C, 0x7D, 0x6D, 0x5D, 0x4D, 0x4C, 0x4B, 0x4A, 0x3A, 0x2A, 0x1A, 0x1B, 0x1C},
      {0x9C, 0x9B, 0x9A, 0x8A, 0x8B, 0x8C, 0x8D, 0x7D, 0x7C, 0x7B, 0x7A, 0x6A, 0x5A, 0x4A, 0x3A, 0x2A,
       0x2B, 0x2C, 0x2D, 0x1D, 0x1C},
      {0x9C, 0x8C, 0x7C, 0x6C, 0x5C, 0x5B, 0x6B, 0x7B, 0x7C, 0x7D, 0x6D,
       0x6C, 0x6B, 0x6A, 0x5A, 0x4A, 0x3A, 0x2A, 0x1A, 0x1B, 0x1C}};
  for (uint8_t route = 0; route < 4; route++) {
    SCOPED_TRACE(int(route));
    const std::vector<uint8_t>& route3 = routes[route];
    Guide m;
    m.set_field(kParam, {route, 0x03});
    m.set_field(kLocal38, {0x00, 0x9D});
    m.set_field(kDrawFlags, {0x82});
    m.put_rom(0x0B, 0x660C, {0xF1, 0x00});
    m.walk_to(0x9D);
    m.watch("func_0c74");
    m.step();
    EXPECT_TRUE(m.sounds().empty()) << "still in the cell of the touch";
    EXPECT_EQ(m.field(kDrawFlags), 0);
    for (size_t i = 0; i < route3.size(); i++) {
        SCOPED_TRACE(i);
        m.walk_to(route3[i]);
        m.step();
        EXPECT_EQ(m.byte(uint16_t(0xCF00 + route3[i])), 0xA2);
        if (i + 1 < route3.size()) {
            EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x62});
            EXPECT_EQ(m.field(kLocal38), i + 1);
            EXPECT_EQ(m.field(kLocal39), route3[i]);
            m.step();
            EXPECT_TRUE(m.sounds().empty()) << "standing still";
        }
    }
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x62, 0x4D}));
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kLocal38), route3.size() - 1) << "not advanced for the last cell";
    EXPECT_EQ(m.word(kRecord + 0x18), 0x660C);
    m.step();
    EXPECT_FALSE(m.deleted());
    for (int i = 0; i < 8 && !m.deleted(); i++) m.step();
    EXPECT_TRUE(m.deleted()) << "at the script's end";
  }
}

TEST(RouteGuide, AWrongCellLoses) {
    struct Case {
        uint8_t route, step, cell;
    } cases[] = {{0, 0, 0x9B}, {1, 5, 0x6C}, {3, 8, 0x7D}, {2, 1, 0x8C}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.route));
        Guide m;
        m.set_field(kParam, {k.route, 0x03});
        m.set_field(kLocal38, {k.step, 0x00});
        m.walk_to(k.cell);
        m.watch("func_0c74");
        m.step();
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x5A});
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(uint16_t(0xCF00 + k.cell)), 0x00);
    }
}

// A y 5 short of a row is still the row above, one 4 short is in it: y
// 0x9B (0x9F with the 4, low bits set) and x 0xC8 are cell 0x9C, the first
// of every route.
TEST(RouteGuide, CellTakenFourPixelsBelowY) {
    Guide m;
    m.set_field(kParam, {0x00, 0x03});
    m.set_field(kLocal38, {0x00, 0x9D});
    m.ram(0xD00B, {0x9B, 0x00, 0xC8});
    m.watch("func_0c74");
    m.step();
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x62});
    EXPECT_EQ(m.field(kLocal38), 1);
    EXPECT_EQ(m.field(kLocal39), 0x9C);
    EXPECT_EQ(m.byte(0xCF9C), 0xA2);
}

} // namespace
