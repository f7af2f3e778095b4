// The emitter of falling drops (id 0x5C): the release rhythm of both
// phases, the released record, a full secondary list, the statuses.
#include "emitters.h"

namespace {

using namespace emit;

constexpr uint16_t kEntry = 0x7642;
constexpr uint16_t kSecondary = 0xD0C0; // pages D0-DF
constexpr uint16_t kEcho = 0xC0C0;      // where a write through a full list's 0xE0C0 would land

uint16_t secondary(int i) { return uint16_t(kSecondary + 0x100 * i); }

// The frames (from 1) in which a record of id 0x26 was released, each
// release freed again before the next frame.
std::vector<int> releases(Machine& m, int frames, uint8_t status = kRun) {
    std::vector<int> out;
    for (int n = 1; n <= frames; n++) {
        EXPECT_TRUE(m.frame(kEntry, status).ok);
        if (m.read(secondary(0)) != 0) {
            EXPECT_EQ(m.read(secondary(0) + 1), 0x26);
            out.push_back(n);
            m.write(secondary(0), std::vector<uint8_t>(0x40, 0));
        }
    }
    return out;
}

TEST(FallingDropEmitter, RhythmByPhase) {
    const struct {
        uint8_t sub_id;
        std::vector<int> frames;
    } cases[] = {
        {0x00, {2, 18, 34}},
        {0x02, {2, 18, 34}},
        {0x01, {9, 25}},
        {0xFF, {9, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(c.sub_id));
        Machine m(0x5C, c.sub_id);
        EXPECT_EQ(releases(m, 40), c.frames);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kZ), 0xFE);
        EXPECT_EQ(m.field(kDrawFlags), 0);
        EXPECT_EQ(m.field(kEnabled), 1);
    }
}

TEST(FallingDropEmitter, ReleasedRecordSixPixelsBelow) {
    // The 8-bit sum wraps: y 0xFA gives 0x00.
    for (uint8_t y : {0x60, 0xFA}) {
        SCOPED_TRACE(testing::Message() << "y " << int(y));
        Machine m(0x5C);
        m.field(kY, y);
        m.field(kX, 0x3D);
        m.write(secondary(0) + 0x04, {0x77, 0x66}); // stale bytes stay
        ASSERT_TRUE(m.frame(kEntry).ok);
        ASSERT_TRUE(m.frame(kEntry).ok);
        std::vector<uint8_t> want(0x40, 0);
        want[0x00] = 1;
        want[0x01] = 0x26;
        want[0x04] = 0x77;
        want[0x05] = 0x66;
        want[kY] = uint8_t(y + 6);
        want[kX] = 0x3D;
        want[kZ] = 0xFE;
        EXPECT_EQ(m.bytes(secondary(0), 0x40), want);
        EXPECT_EQ(m.field(kCounter2), 0x10);
    }
}

TEST(FallingDropEmitter, FullListDropsThatRelease) {
    Machine m(0x5C);
    for (int i = 0; i < 16; i++) m.write(secondary(i), {1, 0x11});
    const auto echo = m.bytes(kEcho, 0x40);
    ASSERT_TRUE(m.frame(kEntry).ok);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kCounter2), 0x10);
    EXPECT_EQ(m.bytes(kEcho, 0x40), echo);
    for (int i = 0; i < 16; i++) EXPECT_EQ(m.read(secondary(i) + 1), 0x11);
    m.write(secondary(0), std::vector<uint8_t>(0x40, 0));
    // Freed at once, but the next try comes a period later.
    EXPECT_EQ(releases(m, 17), std::vector<int>{16});
}

TEST(FallingDropEmitter, FrozenStatusesWaitOthersRun) {
    for (uint8_t status : {uint8_t(1), uint8_t(kFrozen)}) {
        SCOPED_TRACE(testing::Message() << "status " << int(status));
        Machine m(0x5C, 1);
        EXPECT_TRUE(releases(m, 12, status).empty());
        EXPECT_EQ(m.field(kState), 0);
        EXPECT_EQ(m.field(kZ), 0);
    }
    for (uint8_t status : {kDefeated, kHit, kKnockedBack}) {
        SCOPED_TRACE(testing::Message() << "status " << int(status));
        Machine m(0x5C, 1);
        EXPECT_EQ(releases(m, 30, status), (std::vector<int>{9, 25}));
        EXPECT_EQ(m.field(kEnabled), 1);
    }
}

} // namespace
