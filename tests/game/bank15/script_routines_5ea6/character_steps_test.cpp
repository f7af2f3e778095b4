// The steps that walk the controlled character (D000) and the second
// character (D100) through a scene, the companion test and the caller's turn
// toward the controlled character.
#include "routines_fixture.h"

namespace scene_steps {
namespace {

// Each step writes exactly its bytes of the two records (and the input
// angle); everything else of D000-D1FF keeps its value.
TEST(CharacterSteps, WriteOnlyTheirFields) {
    struct Case {
        const char* entry;
        std::vector<std::pair<uint16_t, uint8_t>> changes;  // address in D000-D1FF, value
        uint8_t input_angle;
    };
    const std::vector<Case> cases = {
        {"func_15_5ea6", {{kSecond + kParam, 4}, {kSecond + kDrawFlags, 0xC0}, {kSecond + kLocal3f, 0x19}}, 0x55},
        {"func_15_5eb4", {{kPlayer + kAngle, 0x18}, {kPlayer + kSpeed, 0x32}, {kSecond + kLocal3f, 0x1D}}, 0x18},
        {"func_15_5ec7",
         {{kPlayer + kDirection, 2}, {kSecond + kDirection, 2}, {kSecond + kAngle, 0x10}, {kSecond + kParam, 6},
          {kSecond + kLocal3f, 3}},
         0x55},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry);
        Machine m;
        Bytes before(0x200);
        for (size_t i = 0; i < before.size(); i++) before[i] = uint8_t(0x55 + i * 7);
        m.put_wram(1, kPlayer, before);
        m.write(0xCC47, {0x55});
        m.put_caller(kLocal30, Bytes(0x10, 0x77));
        const Bytes caller = m.record(kCaller);
        m.run(k.entry);
        EXPECT_EQ(m.record(kCaller), caller);
        EXPECT_TRUE(m.animations().empty());
        Bytes want = before;
        for (const auto& [address, value] : k.changes) want[address - kPlayer] = value;
        EXPECT_EQ(m.wram(1, kPlayer, 0x200), want);
        EXPECT_EQ(m.read(0xCC47), k.input_angle);
    }
}

// local_3b = 1 for companion 0x0D only; 0 is written over what was there.
// Nothing else of the caller changes.
TEST(CharacterSteps, CompanionTest) {
    for (const auto& [companion, result] :
         std::vector<std::pair<uint8_t, uint8_t>>{{0x0D, 1}, {0x0B, 0}, {0x0C, 0}, {0x0E, 0}, {0x8D, 0}}) {
        SCOPED_TRACE(int(companion));
        Machine m;
        m.write(0xC610, {companion});
        m.put_caller(kLocal3b, {0x77});
        const Bytes before = m.record(kCaller);
        m.run("func_15_5ede");
        EXPECT_EQ(m.record(kCaller), with(before, {{kLocal3b, result}}));
        EXPECT_TRUE(m.animations().empty());
    }
}

// The caller takes the angle toward D000, the facing nearest to it, and that
// facing's animation. On the diagonals the angle is the angle routine's own;
// the facing follows from it, (angle + 4) >> 3 AND 3.
TEST(CharacterSteps, TurnTowardTheControlledCharacter) {
    struct Case {
        const char* what;
        uint8_t y, x;
        int angle;  // -1: whatever the angle routine gives
    };
    const std::vector<Case> cases = {
        {"straight right", 0x58, 0x90, 0x08}, {"straight below", 0x80, 0x68, 0x10},
        {"straight left", 0x58, 0x30, 0x18},  {"straight above", 0x20, 0x68, 0x00},
        {"up-left", 0x38, 0x48, -1},          {"down-right", 0x78, 0x88, -1},
        {"nearly up, to the left", 0x18, 0x60, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.put_wram(1, kPlayer + kY, {k.y, 0, k.x});
        m.put_caller(kDirection, {0x77, 0x77});
        m.run("func_15_5eec");
        const uint8_t angle = m.caller(kAngle);
        if (k.angle >= 0) { EXPECT_EQ(angle, k.angle); }
        const uint8_t facing = uint8_t(((angle + 4) >> 3) & 3);
        EXPECT_EQ(m.caller(kDirection), facing) << int(angle);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{facing});
    }
}

}  // namespace
}  // namespace scene_steps
