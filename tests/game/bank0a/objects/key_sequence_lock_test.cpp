// The four-key sequence lock of id 0x9E: the spots and the push and
// release of a key, the sequence with its resets, and the opening scene
// with its tile groups, up to the room's bit 7.
#include "bank0a_objects.h"

namespace {

using namespace b0a;
using V = std::vector<uint8_t>;

constexpr uint16_t kRoomByte = 0xC710, kRoomIndex = 0xCC4C, kPressed = 0xCC46, kHeld = 0xCC45,
                   kFreezeFlags = 0xCCA4, kCutscene = 0xCC02, kShake = 0xCD18;
constexpr uint8_t kLocal38 = 0x38, kLocal39 = 0x39, kLocal3a = 0x3A, kLocal3d = 0x3D;
const V kSequence = {2, 0, 3, 1, 1, 2, 0, 3};

class Lock : public Machine {
public:
    Lock() {
        ram(kRoomIndex, {0x10});
        ram(0xD024, {0x80}); // the controlled character free to act
        put_rom(0x0A, 0x6024, kSequence);
        put_rom(0x0B, 0x7556, {0x00});
        record(0x9E, 0);
        watch("func_3a52");
        frame();
        at(0x40, 0x20);
    }
    uint8_t f(uint8_t offset) const { return byte(uint16_t(kPage << 8 | (0x40 + offset))); }
    void at(uint8_t y, uint8_t x) {
        ram(0xD00B, {y});
        ram(0xD00D, {x});
    }
    std::vector<V> changes() const {
        std::vector<V> out;
        for (const gbx::Call& c : calls_of("func_3a52")) out.push_back({c.c, c.a});
        return out;
    }
    // Up pressed on key k's spot, then let go.
    void press(uint8_t key) {
        at(0x20, uint8_t(0x38 + 0x10 * key));
        ram(kPressed, {0x40});
        ram(kHeld, {0x40});
        frame();
        ram(kPressed, {0x00});
        ram(kHeld, {0x00});
        frame();
    }
};

TEST(KeySequenceLock, OpenRoomDeletesIt) {
    Machine m;
    m.ram(kRoomIndex, {0x10});
    m.ram(kRoomByte, {0x80});
    m.record(0x9E, 0);
    m.watch("func_3a52");
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_TRUE(m.calls_of("func_3a52").empty());
    // The set-up frame does nothing else, even on a spot with Up pressed.
    Machine n;
    n.ram(kRoomIndex, {0x10});
    n.ram(0xD024, {0x80});
    n.ram(0xD00B, {0x20});
    n.ram(0xD00D, {0x38});
    n.ram(kPressed, {0x40});
    n.record(0x9E, 0);
    n.watch("func_3a52");
    n.watch("func_15e9");
    n.frame();
    EXPECT_EQ(n.calls_of("func_15e9").size(), 1u) << "the graphics set";
    EXPECT_TRUE(n.calls_of("func_3a52").empty());
    EXPECT_EQ(n.byte(uint16_t(kPage << 8 | 0x78)), 0);
    Lock l;
    EXPECT_EQ(l.field(kState), 1);
    EXPECT_EQ(l.f(0x3B), 0x60);
    EXPECT_EQ(l.f(0x3C), 0x4D);
    EXPECT_EQ(l.field(kDrawFlags), 0x00);
}

struct Stand {
    uint8_t y, x;
    int key; // -1 = off every spot
};

// Within 4 pixels in y and 3 in x of a spot; Up newly pressed pushes the
// key in, a held Up on arrival does not.
TEST(KeySequenceLock, SpotsAndPush) {
    const std::vector<Stand> cases = {
        {0x20, 0x38, 0}, {0x1C, 0x35, 0}, {0x24, 0x3B, 0}, {0x20, 0x48, 1}, {0x23, 0x56, 2},
        {0x20, 0x6B, 3}, {0x1D, 0x45, 1}, {0x1B, 0x38, -1}, {0x25, 0x38, -1}, {0x20, 0x3C, -1}, {0x20, 0x34, -1},
        {0x20, 0x50, -1},
        // Both corners of every spot.
        {0x1C, 0x45, 1}, {0x24, 0x4B, 1}, {0x1C, 0x55, 2}, {0x24, 0x5B, 2}, {0x1C, 0x65, 3}, {0x24, 0x6B, 3},
        // where a table walk out of step, or past its end, would find a spot
        {0x38, 0x00, -1}, {0x00, 0x1E, -1},
    };
    for (const Stand& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << int(c.y) << " x " << int(c.x));
        Lock m;
        m.at(c.y, c.x);
        m.ram(kHeld, {0x40});
        m.frame();
        EXPECT_TRUE(m.changes().empty());
        m.ram(kPressed, {0x40});
        m.ram(uint16_t(kPage << 8 | 0xF8), {0xFF, 0xFF}); // E after the tile change: the SVBK read
        m.frame();
        EXPECT_EQ(m.field(kSubState), 0);
        if (c.key < 0) {
            EXPECT_TRUE(m.changes().empty());
            EXPECT_EQ(m.f(kLocal38), 0);
            continue;
        }
        EXPECT_EQ(m.changes(), (std::vector<V>{{uint8_t(0x13 + c.key), 0xB0}}));
        EXPECT_EQ(m.f(kLocal38), 1);
        EXPECT_EQ(m.f(kLocal39), c.key);
        EXPECT_EQ(m.sounds(), V{0x70});
        m.ram(kPressed, {0x00});
        m.ram(kHeld, {0xFF}); // every button: the held byte is no finished sequence
        m.frame();
        EXPECT_TRUE(m.changes().empty()); // held in
        EXPECT_EQ(m.field(kSubState), 0);
        m.ram(kHeld, {0x40}); // Up alone
        m.frame();
        EXPECT_TRUE(m.changes().empty());
        m.at(0x40, 0x20); // walking off lets it out
        m.frame();
        EXPECT_EQ(m.changes(), (std::vector<V>{{uint8_t(0x13 + c.key), 0xB1}}));
        EXPECT_EQ(m.f(kLocal38), 0);
        EXPECT_EQ(m.f(kLocal3a), c.key == 2 ? 1 : 0);
    }
}

// A wrong key sets the progress back and is not compared again.
TEST(KeySequenceLock, SequenceResets) {
    Lock m;
    for (uint8_t k : {2, 0, 3}) m.press(k);
    EXPECT_EQ(m.f(kLocal3a), 3);
    m.press(2); // wrong, though it is the first key
    EXPECT_EQ(m.f(kLocal3a), 0);
    m.press(2);
    EXPECT_EQ(m.f(kLocal3a), 1);
    // Not free to act: a pushed key stays in while standing on it.
    m.at(0x20, 0x38);
    m.ram(kPressed, {0x40});
    m.frame();
    m.ram(kPressed, {0x00});
    m.ram(0xD024, {0x00});
    m.frame();
    EXPECT_EQ(m.f(kLocal38), 1);
    m.ram(0xD024, {0x80});
    m.frame();
    EXPECT_EQ(m.f(kLocal38), 0);
    EXPECT_EQ(m.f(kLocal3a), 2);
}

// The eighth correct release starts the scene; its groups change the two
// rows, and about 400 frames later the lock is open for good.
TEST(KeySequenceLock, OpeningScene) {
    Lock m;
    for (size_t i = 0; i + 1 < kSequence.size(); i++) m.press(kSequence[i]);
    EXPECT_EQ(m.field(kSubState), 0);
    m.watch("func_24fe");
    m.press(kSequence.back());
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.f(kLocal39), 0xFF);
    EXPECT_EQ(m.f(kLocal3a), 7);
    ASSERT_EQ(m.calls_of("func_24fe").size(), 1u);
    EXPECT_EQ(m.calls_of("func_24fe")[0].hl(), 0x7556);
    EXPECT_EQ(m.f(kLocal3d), 0x28);
    EXPECT_EQ(m.byte(kFreezeFlags), 0x81);
    EXPECT_EQ(m.byte(kCutscene), 0x80);
    m.frames(39);
    EXPECT_EQ(m.field(kSubState), 1);
    size_t sounds = m.sounds().size();
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.sounds().size(), sounds + 1);
    EXPECT_EQ(m.sounds().back(), 0xB8);
    int shakes = 0;
    for (int i = 0; i < 120; i++) {
        m.ram(kShake, {0x00});
        m.frame();
        if (m.byte(kShake) == 2) shakes++;
    }
    EXPECT_EQ(shakes, 15);
    EXPECT_EQ(m.field(kSubState), 3);
    m.set_field(kCounter, {0x05}); // a script wait, counted down by each step
    const std::vector<std::vector<V>> groups = {
        {{0x03, 0xAF}, {0x13, 0xA0}},
        {{0x13, 0xAF}, {0x04, 0xAF}, {0x14, 0xA0}},
        {{0x14, 0xAF}, {0x05, 0xAF}, {0x15, 0xA0}},
        {{0x15, 0xAF}, {0x06, 0xAF}, {0x16, 0xA0}},
        {{0x16, 0xAF}},
    };
    for (size_t g = 0; g < groups.size(); g++) {
        SCOPED_TRACE(testing::Message() << "group " << g + 1);
        if (g == 1) {
            shakes = 0;
            for (int i = 0; i < 49; i++) {
                m.ram(kShake, {0x00});
                m.frame();
                if (m.byte(kShake) == 2) shakes++;
            }
            EXPECT_EQ(shakes, 6) << "the shake goes on";
        } else if (g) {
            m.frames(49);
        }
        if (g) { EXPECT_TRUE(m.changes().empty()); }
        sounds = m.sounds().size();
        m.frame();
        // BC is left on the map cell of the group's last pair: the pointer's
        // high byte (0x60) goes to the record, not there
        if (g < 4) { EXPECT_NE(m.byte(uint16_t(kRoomCollisionMap + 0x13 + g)), 0x60); }
        if (g == 0) { EXPECT_EQ(m.field(kCounter), 0x04) << "the script runs"; }
        EXPECT_EQ(m.changes(), groups[g]);
        EXPECT_EQ(m.sounds().size() > sounds && m.sounds().back() == 0x6F, g < 4);
    }
    EXPECT_EQ(m.field(kSubState), 4);
    m.frames(39);
    EXPECT_FALSE(m.record_free());
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.byte(kRoomByte), 0x80);
    EXPECT_EQ(m.byte(kFreezeFlags), 0);
    EXPECT_EQ(m.byte(kCutscene), 0);
    EXPECT_EQ(m.sounds().back(), 0x4D);
}

} // namespace
