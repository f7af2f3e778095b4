// The spilled pick-ups (secondary ids 0x14 and 0x15): the first frame's look
// and random hop, the clamp to the play area, the bounce that settles, the
// catch and the carry, the gathering by the second character at its three
// levels, and the collecting with its points and rewards.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/gb_context.h"
#include "spilled_pickups_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3, kCatcherPage = 0xD2;
constexpr uint16_t kEntry = 0x4D76, kClamp = 0x4F66, kRng = 0xFF94, kPlayer = 0xD000, kCollector = 0xD100,
                   kCatcher = 0xD200, kControlledPage = 0xCC48, kFreeze = 0xCCA4, kEquipped = 0xC6C5,
                   kEventFlags = 0xC641, kSoundIndex = 0xFFB3;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05, kAngle = 0x09,
    kY = 0x0B, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10, kSpeedZ = 0x14, kRelated = 0x16, kDrawFlags = 0x1A,
    kAttributesBase = 0x1B, kAttributes = 0x1C, kTileBase = 0x1D, kAnimParam = 0x21, kCollisionFlags = 0x24,
    kDamageTaken = 0x25, kRadiusY = 0x26, kRadiusX = 0x27, kDamage = 0x28, kHealth = 0x29, kTally = 0x2A,
    kLocal30 = 0x30,
};

constexpr uint8_t kHopSpeeds[8] = {0x14, 0x1E, 0x28, 0x32, 0x3C, 0x46, 0x50, 0x5A};
constexpr uint16_t kHopLifts[8] = {0xFE80, 0xFE40, 0xFE00, 0xFDC0, 0xFD80, 0xFD40, 0xFD00, 0xFCC0};
constexpr uint8_t kPoints[14] = {0x3C, 0x0F, 0x0A, 0x08, 0x06, 0x05, 0x05, 0x05, 0x05, 0x05, 0x04, 0x03, 0x02, 0x01};

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t kind, uint16_t seed = 0x1234) : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(0xFFAD, {kPage});
        write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
        // Animations 0-16 of ids 0x14 and 0x15, told apart by their params.
        for (uint8_t id : {0x14, 0x15}) {
            put_rom(0x15, uint16_t(0x718F + 2 * id), {0x00, 0x7C});
            put_rom(0x15, uint16_t(0x7237 + 2 * id), {0x80, 0x7C});
        }
        for (uint8_t n = 0; n < 17; n++) {
            const uint16_t entry = uint16_t(0x7C40 + 3 * n);
            put_rom(0x15, uint16_t(0x7C00 + 2 * n), {uint8_t(entry), uint8_t(entry >> 8)});
            put_rom(0x15, entry, {0x10, 0x00, uint8_t(0x50 + n)});
        }
        put_rom(0x15, 0x7C80, {0x00, 0x00});
        // Value lists 1 and 2 of item 0x2D.
        // Value lists 1-3 of item 0x2D, 0x31-0x33 throughout.
        for (uint8_t n = 1; n <= 3; n++) {
            put_rom(0x3F, uint16_t(0x47B1 + 2 * n), {uint8_t(0x10 * n), 0x7D});
            put_rom(0x3F, uint16_t(0x7D00 + 0x10 * n), std::vector<uint8_t>(8, uint8_t(0x30 + n)));
        }
        // param apart from the kind: only the second character reads it.
        write(at(kEnabled), {1, uint8_t(kind < 5 ? 0x15 : 0x14), kind, 0x40});
        write(at(kY), {0x40});
        write(at(kX), {0x50});
        write(at(kTileBase), {0x40});
        write(at(kCollisionFlags), {0x14});
        write(at(kHealth), {1});
        write(at(kRelated), {0x00, kCatcherPage});
        write(kEquipped, {0xFF});
        // The controlled character, far off; the collector at level 2.
        write(kControlledPage, {0xD0});
        write(uint16_t(kPlayer + kEnabled), {1, 0x01});
        write(uint16_t(kPlayer + kY), {0x70});
        write(uint16_t(kPlayer + kX), {0x10});
        write(uint16_t(kPlayer + kRadiusY), {6, 6});
        write(uint16_t(kCollector + kEnabled), {1, 0x0E});
        write(uint16_t(kCollector + kY), {0x40});
        write(uint16_t(kCollector + kX), {0x58});
        write(uint16_t(kCollector + kDamage), {2});
        write(uint16_t(kCatcher + kEnabled), {1, 0x07});
        write(uint16_t(kCatcher + kY), {0x30});
        write(uint16_t(kCatcher + kX), {0x60});
        write(uint16_t(kCatcher + kZ), {0xF8});
        watch("func_3f_44c8");
    }
    static uint16_t at(Field f) { return uint16_t(kPage << 8 | (0xC0 + f)); }
    void field(Field f, uint8_t v) { write(at(f), {v}); }
    uint8_t field(Field f) const { return read(at(f)); }
    bool gone() const { return field(kId) == 0; }
    void run(uint8_t status = 0) {
        // BC as the loop leaves it: nothing the routine may count on.
        regs(status, 0x5A, 0x5A, kPage, 0xC1, 0, 0);
        flags(status == 0, false, false, false);
        const auto r = call(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
        for (const auto& c : calls_of("func_3f_44c8")) gifts.push_back(uint16_t(c.b << 8 | c.c));
    }
    // Past the first frame, resting where it was put.
    void settle() {
        run();
        field(kState, 2);
        field(kZ, 0);
        field(kCollisionFlags, 0x94);
    }
    uint8_t tally() const { return read(uint16_t(kCollector + kTally)); }
    std::vector<uint16_t> gifts;
};

// The game's random step, as the first frame draws it.
uint8_t random_byte(uint16_t& state) {
    const uint16_t t = uint16_t(3 * state);
    const uint8_t high = uint8_t(t >> 8), low = uint8_t(uint8_t(state) + high);
    state = uint16_t(high << 8 | low);
    return low;
}

// The look of each kind, and a hop drawn from two random bytes.
TEST(SpilledPickups, FirstFrameLookAndRandomHop) {
    const uint8_t looks[14][3] = {{0x10, 2, 0x10}, {0x0A, 1, 0}, {0x08, 0, 0}, {0x08, 0, 0}, {0x00, 2, 0x0F},
                                  {0x12, 2, 5},    {0x14, 3, 6}, {0x16, 1, 7}, {0x18, 1, 8}, {0x1A, 0, 8},
                                  {0x10, 4, 4},    {0x02, 5, 1}, {0x06, 5, 3}, {0x04, 0, 2}};
    for (uint8_t kind = 0; kind < 14; kind++) {
        uint16_t seed = uint16_t(0x1234 + 0x0F31 * kind);
        Machine m(kind, seed);
        m.run();
        const uint8_t r = random_byte(seed), angle = random_byte(seed) & 0x1F;
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kRadiusY), 6);
        EXPECT_EQ(m.field(kRadiusX), 6);
        EXPECT_EQ(m.field(kTileBase), 0x40 + looks[kind][0]) << int(kind);
        EXPECT_EQ(m.field(kAttributesBase), looks[kind][1]) << int(kind);
        EXPECT_EQ(m.field(kAttributes), looks[kind][1]) << int(kind);
        EXPECT_EQ(m.field(kAnimParam), 0x50 + looks[kind][2]) << int(kind);
        EXPECT_EQ(m.field(kDrawFlags), 0xC3);
        EXPECT_EQ(m.field(kSpeed), kHopSpeeds[(r >> 4) & 7]) << int(kind);
        EXPECT_EQ(m.word(Machine::at(kSpeedZ)), kHopLifts[(r >> 1) & 7]) << int(kind);
        EXPECT_EQ(m.field(kAngle), angle) << int(kind);
        EXPECT_EQ(m.field(kCollisionFlags), 0x14);
        EXPECT_EQ(m.field(kY), 0x40);  // no move in the first frame
    }
}

TEST(SpilledPickups, ClampToThePlayArea) {
    struct Case { uint8_t y, x, want_y, want_x; };
    const Case cases[] = {
        {0x40, 0xF8, 0x40, 0x08}, {0x7C, 0x50, 0x78, 0x50}, {0x1F, 0x97, 0x20, 0x97}, {0x78, 0x98, 0x78, 0x98},
        {0x20, 0x08, 0x20, 0x08}, {0xF0, 0xEF, 0x20, 0x98}, {0xEF, 0x07, 0x78, 0x08}, {0x77, 0xFF, 0x77, 0x08},
    };
    for (const auto& c : cases) {
        Machine m(5);
        m.field(kY, c.y);
        m.field(kX, c.x);
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        const auto r = m.call(kClamp);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kY), c.want_y) << int(c.y);
        EXPECT_EQ(m.field(kX), c.want_x) << int(c.x);
    }
}

// Frames of a hop from lift v until the bounce dies out: gravity 0x20 in the
// air, each landing reverses and halves the speed, and a reversed speed
// weaker than 0x80 a frame (or 0) ends it.
int hop_frames(int16_t v) {
    int32_t z = 0;
    for (int frame = 1; frame < 1000; frame++) {
        z += v;
        if (int16_t(z) < 0) {
            v = int16_t(v + 0x20);
            continue;
        }
        z = 0;
        const int16_t w = int16_t(int16_t(-v) >> 1);
        if (w >= -0x7F && w <= 0) return frame;
        v = w;
    }
    return -1;
}

// Out of the collision pass while it hops and bounces; in it, resting and
// still, once the bounce has died out.
TEST(SpilledPickups, HopSettlesIntoTheCollisionPass) {
    for (uint16_t seed : {0x1234, 0x9876, 0x0101}) {
        Machine m(7, seed);
        m.run();
        const int want = hop_frames(int16_t(m.word(Machine::at(kSpeedZ))));
        int frames = 0, landings = 0;
        while (m.field(kState) == 1 && frames < 300) {
            EXPECT_EQ(m.field(kCollisionFlags), 0x14);
            const uint8_t z = m.field(kZ);
            m.run();
            frames++;
            if (z != 0 && m.field(kZ) == 0) landings++;
        }
        ASSERT_EQ(m.field(kState), 2) << seed;
        EXPECT_EQ(frames, want) << seed;
        EXPECT_GE(landings, 2) << seed;
        EXPECT_EQ(m.field(kCollisionFlags), 0x94);
        EXPECT_EQ(m.field(kZ), 0);
        const auto record = m.bytes(Machine::at(kEnabled), 0x40);
        m.run();
        EXPECT_EQ(m.bytes(Machine::at(kEnabled), 0x40), record);
    }
}

// A hop to the right at a pixel a frame is held at the right edge.
TEST(SpilledPickups, HopHeldAtTheEdge) {
    Machine m(7);
    m.run();
    m.field(kAngle, 0x08);
    m.field(kSpeed, 0x28);
    m.write(Machine::at(kSpeedZ), {0x00, 0xFE});
    m.field(kX, 0x90);
    for (int i = 0; i < 4; i++) m.run();
    EXPECT_EQ(m.field(kX), 0x94);
    EXPECT_EQ(m.field(kZ), 0xF8);  // 2 pixels a frame, less 1/8 after each
    while (m.field(kState) == 1) m.run();
    EXPECT_EQ(m.field(kX), 0x98);
    EXPECT_EQ(m.field(kY), 0x40);
}

// Resting on a ground-effect tile of the room type: taken over by its effect.
TEST(SpilledPickups, RestingOnAGroundEffectTile) {
    Machine m(10);
    m.settle();
    m.write(uint16_t(0xCF00 + (((0x40 + 5) & 0xF0) | 0x50 >> 4)), {0xFD});
    m.run();
    EXPECT_TRUE(m.gone());
    bool effect = false;
    for (int page = 0xD0; page <= 0xDF; page++)
        if (m.read(uint16_t(page << 8 | 0x41)) == 0x03) effect = true;
    EXPECT_TRUE(effect);
}

// Caught: taken off the ground, known by its catcher's id, carried; a new
// catch takes the new catcher; a catcher gone or reused lets it vanish.
TEST(SpilledPickups, CaughtFollowsItsCatcher) {
    Machine m(6);
    m.settle();
    m.field(kZ, 0xFC);
    m.run(1);
    EXPECT_EQ(m.field(kSubId), 0x86);
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kLocal30), 0x07);
    EXPECT_EQ(m.field(kDrawFlags), 0x80);
    EXPECT_EQ(m.field(kY), 0x30);
    EXPECT_EQ(m.field(kX), 0x60);
    EXPECT_EQ(m.field(kZ), 0xF8);
    m.write(uint16_t(kCatcher + kX), {0x64});
    m.run();
    EXPECT_EQ(m.field(kX), 0x64);
    // Another catcher, in the block after the first.
    m.write(uint16_t(kCatcher + 0x40 + kEnabled), {1, 0x09});
    m.write(uint16_t(kCatcher + 0x40 + kX), {0x22});
    m.field(kRelated, 0x40);
    m.run(1);
    EXPECT_EQ(m.field(kLocal30), 0x09);
    EXPECT_EQ(m.field(kX), 0x22);
    EXPECT_TRUE(m.gifts.empty());

    // Gone, or reused by a later or an earlier id.
    const std::pair<Field, uint8_t> ends[] = {{kEnabled, 0}, {kId, 0x08}, {kId, 0x05}};
    for (const auto& [end, value] : ends) {
        const int reused = end == kId ? value : 0;
        Machine g(6);
        g.settle();
        g.run(1);
        g.write(uint16_t(kCatcher + end), {value});
        g.run();
        EXPECT_TRUE(g.gone()) << reused;
        EXPECT_EQ(g.bytes(Machine::at(kEnabled), 0x40), std::vector<uint8_t>(0x40, 0));
        EXPECT_TRUE(g.gifts.empty());
        EXPECT_EQ(g.tally(), 0);
        EXPECT_EQ(g.read(kEventFlags), 0);
    }
}

// Caught high up by a catcher and touched on the ground in the same frame:
// it is taken off to the ground first, so the touch counts.
TEST(SpilledPickups, CaughtAndTouchedAtOnce) {
    Machine m(13);
    m.settle();
    m.field(kZ, 0xF0);
    m.write(uint16_t(kPlayer + kY), {0x40});
    m.write(uint16_t(kPlayer + kX), {0x50});
    m.run(1);
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.gifts, std::vector<uint16_t>{0x2801});
}

// The controlled character's touch collects a carried pick-up, by its kind
// without the caught bit; frozen, it neither is collected nor follows.
TEST(SpilledPickups, CarriedAndTouched) {
    Machine m(9);
    m.settle();
    m.run(1);
    m.write(uint16_t(kPlayer + kY), {0x30});
    m.write(uint16_t(kPlayer + kX), {0x68});
    m.write(uint16_t(kPlayer + kZ), {0xF8});
    m.write(uint16_t(kCatcher + kX), {0x64});
    m.write(kFreeze, {1});
    m.run();
    EXPECT_FALSE(m.gone());
    EXPECT_EQ(m.field(kX), 0x60);
    EXPECT_EQ(m.tally(), 0);
    m.write(kFreeze, {0});
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.gifts, std::vector<uint16_t>{0x2405});
    EXPECT_EQ(m.tally(), 5);
}

// Gathered at level 0: handed over where it lies, still in the collision
// pass. Levels 1 and 2 fly 8 pixels at a half and a whole pixel a frame,
// leave the pass, rise a quarter pixel a frame and hand over in the 37th
// frame of the rise; it is then held until let go.
TEST(SpilledPickups, GatheredByLevel) {
    for (uint8_t level = 0; level < 3; level++) {
        Machine m(8);
        m.settle();
        m.write(uint16_t(kCollector + kDamage), {level});
        m.field(kState, 4);
        m.field(kSubState, 0);
        m.run();
        if (level == 0) {
            EXPECT_EQ(m.field(kSubState), 3);
            EXPECT_EQ(m.field(kX), 0x50);
            EXPECT_EQ(m.field(kCollisionFlags), 0x94);
        } else {
            EXPECT_EQ(m.field(kSpeed), level == 1 ? 0x14 : 0x28);
            int frames = 1;
            while (m.field(kSubState) == 1 && frames < 100) {
                m.run();
                frames++;
            }
            EXPECT_EQ(frames, level == 1 ? 16 : 8) << int(level);
            EXPECT_EQ(m.field(kX), 0x58);
            EXPECT_EQ(m.field(kY), 0x40);
            EXPECT_EQ(m.field(kSubState), 2);
            EXPECT_EQ(m.word(Machine::at(kSpeedZ)), 0xFFC0);
            EXPECT_EQ(m.field(kCollisionFlags), 0x14);
            EXPECT_EQ(m.read(uint16_t(kCollector + kDamageTaken)), 0);
            int rise = 0;
            while (m.field(kSubState) == 2 && rise < 100) {
                m.run();
                rise++;
            }
            EXPECT_EQ(rise, 37) << int(level);
            EXPECT_EQ(m.field(kZ), 0xF6);
        }
        EXPECT_EQ(m.read(uint16_t(kCollector + kDamageTaken)), 1);
        EXPECT_EQ(m.field(kParam), 0);
        for (int i = 0; i < 3; i++) m.run();
        EXPECT_FALSE(m.gone());
        m.field(kParam, 0x80);
        m.run();
        EXPECT_TRUE(m.gone());
        EXPECT_TRUE(m.gifts.empty());
        EXPECT_EQ(m.tally(), 0);
    }
}

// The approach aims at the point and is there only when y and x both are.
TEST(SpilledPickups, ApproachArrivesOnBothAxes) {
    struct Case { uint8_t y, x, angle; bool there; };
    const Case cases[] = {
        {0x40, 0x50, 0x00, true}, {0x48, 0x50, 0x10, false}, {0x40, 0x58, 0x08, false},
        {0x38, 0x50, 0x00, false}, {0x40, 0x48, 0x18, false},
    };
    for (const auto& c : cases) {
        Machine m(5);
        m.field(kSpeed, 0);  // no move: the comparison alone
        m.write(uint16_t(kCollector + kY), {c.y});
        m.write(uint16_t(kCollector + kX), {c.x});
        m.regs(0, 0, 0, kPage, 0, 0xD1, 0);
        const auto r = m.call(0x4F92);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.translated()->f_z != 0, c.there) << int(c.y) << " " << int(c.x);
        if (!c.there) { EXPECT_EQ(m.field(kAngle), c.angle) << int(c.y) << " " << int(c.x); }
    }
}

// Caught on its way to the second character: a carried pick-up from then on.
TEST(SpilledPickups, GatheredThenCaught) {
    Machine m(5);
    m.settle();
    m.field(kState, 4);
    m.field(kSubState, 0);
    m.run();
    m.run(1);
    EXPECT_EQ(m.field(kSubId), 0x85);
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kLocal30), 0x07);
    EXPECT_EQ(m.field(kX), 0x60);
}

// The reward of each kind by the item equipped, and its points.
TEST(SpilledPickups, RewardsAndPoints) {
    struct Case { uint8_t kind, equipped; uint16_t gift; };
    const Case cases[] = {
        {1, 0x26, 0x3401}, {5, 0xFF, 0x2005}, {5, 0x25, 0x2005}, {5, 0x26, 0x200A}, {6, 0x00, 0x2105},
        {7, 0x26, 0x220A}, {8, 0xFF, 0x2305}, {9, 0x66, 0x2405}, {10, 0x26, 0x0308}, {10, 0xFF, 0x0304},
        {11, 0x25, 0x2908}, {11, 0x26, 0x2908}, {11, 0x24, 0x2904}, {12, 0x24, 0x2804}, {12, 0xFF, 0x2803},
        {13, 0x24, 0x2802}, {13, 0x25, 0x2801},
    };
    for (const auto& c : cases) {
        Machine m(c.kind);
        m.settle();
        m.write(kEquipped, {c.equipped});
        m.write(uint16_t(kCollector + kTally), {0x10});
        m.run(2);
        EXPECT_TRUE(m.gone()) << int(c.kind);
        EXPECT_EQ(m.gifts, std::vector<uint16_t>{c.gift}) << int(c.kind) << " " << int(c.equipped);
        EXPECT_EQ(m.tally(), 0x10 + kPoints[c.kind]) << int(c.kind);
    }
}

// Every kind against the items that raise a parameter or not: lists 1-3
// give 0x31-0x33 for item 0x2D.
TEST(SpilledPickups, RewardsOfEveryKind) {
    struct Row { uint8_t item, alternative, plain, raised; };
    const Row rows[14] = {{0x2B, 0xFF, 1, 1}, {0x34, 0xFF, 1, 1}, {0x2D, 0xFF, 1, 1}, {0x2D, 0xFF, 2, 2},
                          {0x2F, 0xFF, 1, 1}, {0x20, 0xFF, 5, 10}, {0x21, 0xFF, 5, 10}, {0x22, 0xFF, 5, 10},
                          {0x23, 0xFF, 5, 10}, {0x24, 0xFF, 5, 10}, {0x03, 0xFF, 4, 8}, {0x29, 0x25, 4, 8},
                          {0x28, 0x24, 3, 4}, {0x28, 0x24, 1, 2}};
    for (uint8_t kind = 1; kind < 14; kind++) {
        for (uint8_t equipped : {0x00, 0x24, 0x25, 0x26, 0xFF}) {
            const Row& r = rows[kind];
            const bool raised = equipped == 0x26 || (r.alternative != 0xFF && equipped == r.alternative);
            uint8_t parameter = raised ? r.raised : r.plain;
            if (r.item == 0x2D) parameter = uint8_t(0x30 + parameter);
            Machine m(kind);
            m.settle();
            m.write(kEquipped, {equipped});
            m.run(2);
            EXPECT_EQ(m.gifts, std::vector<uint16_t>{uint16_t(r.item << 8 | parameter)})
                << int(kind) << " " << int(equipped);
        }
    }
}

// Item 0x2D takes its value from list 1 or 2; each queues sound 0x5E once:
// item 0x2D's grant does, and for item 0x2F, whose grant has no sound, the
// pickup itself.
TEST(SpilledPickups, ListValuesAndSound) {
    const uint16_t gifts[3] = {0x2D31, 0x2D32, 0x2F01};
    for (uint8_t kind = 2; kind <= 4; kind++) {
        Machine m(kind);
        m.settle();
        const uint8_t index = m.hram(kSoundIndex);
        m.run(2);
        EXPECT_EQ(m.gifts, std::vector<uint16_t>{gifts[kind - 2]});
        EXPECT_EQ(m.tally(), kPoints[kind]);
        std::vector<uint8_t> sounds;
        for (uint8_t i = index; i != m.hram(kSoundIndex); i++) sounds.push_back(m.read(uint16_t(0xC000 + i)));
        EXPECT_EQ(sounds, std::vector<uint8_t>{0x5E}) << int(kind);
    }
}

// Kind 0 makes its effect at the controlled character and marks the event;
// with no record free only its points are added, again on each try. The
// tally wraps.
TEST(SpilledPickups, KindZeroEffect) {
    Machine m(0);
    m.settle();
    m.write(uint16_t(kCollector + kTally), {0xF0});
    for (int page = 0xD2; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0x40), {1});
    m.run(2);
    m.run(2);
    EXPECT_FALSE(m.gone());
    EXPECT_EQ(m.tally(), 0x68);
    EXPECT_EQ(m.read(kEventFlags), 0);
    m.write(0xD740, {0});
    m.run(2);
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.tally(), 0xA4);
    EXPECT_EQ(m.bytes(0xD740, 4), (std::vector<uint8_t>{1, 0x60, 0x2B, 2}));
    EXPECT_EQ(m.read(0xD74B), 0x70);
    EXPECT_EQ(m.read(0xD74D), 0x10);
    EXPECT_EQ(m.read(kEventFlags), 0x80);
    EXPECT_TRUE(m.gifts.empty());

    Machine w(0);
    w.settle();
    w.write(uint16_t(kCollector + kTally), {0xF0});
    w.write(kFreeze, {0x01});
    w.run(2);
    EXPECT_FALSE(w.gone());
    EXPECT_EQ(w.tally(), 0xF0);
    w.write(kFreeze, {0xFE});
    w.run(2);
    EXPECT_TRUE(w.gone());
    EXPECT_EQ(w.tally(), 0x2C);
}

// Carried later on: the first frame's set-up is not done again (the look
// it was given stays), and a catcher whose enabled byte is any non-zero
// value is still followed.
TEST(SpilledPickups, CarriedLaterFrames) {
    Machine m(6);
    m.settle();
    m.run(1);
    m.field(kDrawFlags, 0x03);
    m.write(uint16_t(kCatcher + kEnabled), {0x02});
    m.write(uint16_t(kCatcher + kX), {0x64});
    m.run();
    EXPECT_FALSE(m.gone());
    EXPECT_EQ(m.field(kDrawFlags), 0x03);
    EXPECT_EQ(m.field(kX), 0x64);
}

// The level is read on every frame of the approach: dropped to 0 on the
// way, the pick-up is handed over where it is.
TEST(SpilledPickups, ApproachLevelDroppedToZero) {
    Machine m(8);
    m.settle();
    m.field(kState, 4);
    m.field(kSubState, 0);
    m.run();
    ASSERT_EQ(m.field(kSubState), 1);
    const uint8_t x = m.field(kX);
    m.write(uint16_t(kCollector + kDamage), {0});
    m.run();
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.field(kX), x);
    EXPECT_EQ(m.read(uint16_t(kCollector + kDamageTaken)), 1);
}

}  // namespace
