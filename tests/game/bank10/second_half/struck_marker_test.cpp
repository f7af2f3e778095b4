// The struck marker: hidden until struck, then drawn with its bit of the
// room's event bits set for 44 frames after the last strike, or for good
// with sub_id bit 7.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_b_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD5;
constexpr uint16_t kMarker = 0xD5C0, kHandler = 0x641A, kEventBits = 0xCCBA;

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t sub_id, uint8_t bits = 0) : SecondaryMachine(gbx_test_image(), kPage) {
        write(kEventBits, {bits, 0x5A});
        field(kEnabled, 1);
        field(kId, 0x0D);
        field(kSubId, sub_id);
    }
    void run(uint8_t status = 0) {
        regs(status, 0x77, status, kPage, 0xC1, 0x55, 0x44);
        flags(status == 0, false, false, false);
        const auto r = call(kHandler);
        ASSERT_TRUE(r.ok) << r.failure;
        // Only the first byte of the set is ever touched, and no other field.
        EXPECT_EQ(read(uint16_t(kEventBits + 1)), 0x5A);
        EXPECT_EQ(field(kId), 0x0D);
    }
    bool lit() const { return (field(kDrawFlags) & 0x80) != 0; }
    uint8_t bits() const { return read(kEventBits); }
};

// Struck on frame S: lit and its bit set from S on; on S + 44 hidden and
// the bit cleared, the other bits kept. The bit is sub_id AND 7.
TEST(StruckMarker, LitFortyFourFrames) {
    for (uint8_t sub_id : {0, 2, 0x07, 0x0D}) {
        const uint8_t bit = uint8_t(1 << (sub_id & 7)), others = uint8_t(0xA5 & ~bit);
        Machine m(sub_id, others);
        m.run();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_FALSE(m.lit());
        m.run(1);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        EXPECT_EQ(m.field(kCounter), 44);
        for (int k = 1; k <= 44; k++) {
            EXPECT_EQ(m.bits(), uint8_t(others | bit)) << int(sub_id) << " " << k;
            EXPECT_TRUE(m.lit()) << int(sub_id) << " " << k;
            m.run();
        }
        EXPECT_EQ(m.bits(), others) << int(sub_id);
        EXPECT_FALSE(m.lit());
        EXPECT_EQ(m.field(kDrawFlags), 0x03);
        EXPECT_EQ(m.field(kState), 1);
    }
}

// A strike while lit, also in the frame the count would run out, starts
// the 45 again without a gap; an unlit marker keeps its bit clear every
// frame and can still be struck.
TEST(StruckMarker, StrikesAgain) {
    Machine m(1);
    m.run();
    m.run(1);
    for (int k = 0; k < 43; k++) m.run();
    EXPECT_EQ(m.field(kCounter), 1);
    m.run(1);
    EXPECT_EQ(m.field(kCounter), 44);
    EXPECT_EQ(m.bits(), 2);
    EXPECT_TRUE(m.lit());
    for (int k = 0; k < 44; k++) m.run();
    EXPECT_FALSE(m.lit());
    m.write(kEventBits, {0xFF});
    m.run();
    EXPECT_EQ(m.bits(), 0xFD);
    m.run(1);
    EXPECT_EQ(m.bits(), 0xFF);
    EXPECT_TRUE(m.lit());
}

// With sub_id bit 7 the bit (sub_id AND 7) is cleared every frame before
// the first strike; from it on, set and drawn for good.
TEST(StruckMarker, LitForGood) {
    for (uint8_t sub_id : {0x80, 0x83}) {
        const uint8_t bit = uint8_t(1 << (sub_id & 7));
        Machine m(sub_id, 0xFF);
        m.run();
        EXPECT_EQ(m.bits(), 0xFF);  // the first frame only sets the state
        m.run();
        EXPECT_EQ(m.bits(), uint8_t(0xFF & ~bit));
        EXPECT_FALSE(m.lit());
        m.run(1);
        EXPECT_EQ(m.field(kState), 2);
        for (int k = 0; k < 100; k++) {
            m.field(kDrawFlags, 0);
            m.run();
            EXPECT_EQ(m.field(kDrawFlags), 0x83);
        }
        EXPECT_EQ(m.bits(), 0xFF);
        // A later strike sets the bit and the count again; state 2 ignores it.
        m.write(kEventBits, {0});
        m.run(1);
        EXPECT_EQ(m.bits(), bit);
        EXPECT_EQ(m.field(kCounter), 0x2D);
        EXPECT_EQ(m.field(kState), 2);
    }
}

}  // namespace
