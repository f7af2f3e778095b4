// The spiral shot ring: the boss's record making its healthy or weakened
// ring, the two fans of sub_id 1, the retries while too few records are
// free, the widening spiral, and the ends: low collision types, a 0xFF
// collision byte under the shot, and the fan's animation end marker.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_b_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3, kMakerPage = 0xD6;
constexpr uint16_t kRecord = 0xD3C0, kMaker = 0xD680, kHandler = 0x70F7, kCollisionMap = 0xCE00;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kState = 0x04, kCounter = 0x06, kCounter2 = 0x07,
    kAngle = 0x09, kY = 0x0B, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10, kRelated = 0x16, kRelatedPage = 0x17,
    kDrawFlags = 0x1A, kLayout = 0x1E, kAnimCounter = 0x20, kAnimParam = 0x21, kAnimPointer = 0x22,
    kCollisionResult = 0x2A, kLocal30 = 0x30,
};

uint16_t page_record(int page) { return uint16_t(page << 8 | 0xC0); }

// The i-th record made besides the one on trial.
uint16_t made_record(int i) { return page_record(0xD0 + i + (0xD0 + i >= kPage)); }

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t sub_id) : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        // Animation 0: 8, 8, 28, 14 and 8 frames, then the end marker;
        // animation 1: one picture for good.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x42), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x30, 0x7C});
        put_rom(0x15, 0x7C10, {8, 0, 0, 8, 0, 0, 28, 0, 0, 14, 0, 0, 8, 0, 0, 0x40, 0, 0xFF, 0xFF, 0xFC});
        put_rom(0x15, 0x7C30, {0x40, 2, 0, 0xFF, 0xFC});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x42), {0xA0, 0x7C});
        put_rom(0x15, 0x7CA0, {0x00, 0x50, 0x10, 0x50});
        at(kPage);
        field(kEnabled, 1);
        field(kId, 0x42);
        field(kSubId, sub_id);
        field(kY, 0x50);
        field(kX, 0x60);
        field(kZ, 0xF0);
        field(kRelated, 0x80);
        field(kRelatedPage, kMakerPage);
        // As the first-frame set-up leaves it: animation 0 started.
        field(kAnimCounter, 8);
        field(kAnimPointer, 0x13);
        field(uint8_t(kAnimPointer + 1), 0x7C);
    }
    void at(uint8_t page) {
        page_ = page;
        write(0xFFAD, {page});
    }
    void field(uint8_t f, uint8_t v) { write(uint16_t(page_ << 8 | 0xC0 | f), {v}); }
    uint8_t field(uint8_t f) const { return read(uint16_t(page_ << 8 | 0xC0 | f)); }
    void run(uint8_t status = 0) {
        regs(status, 0, status, page_, 0xC1, 0x70, 0xF7);
        flags(status == 0, false, false, false);
        const auto r = call(kHandler);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    bool gone() const { return bytes(page_record(page_), 0x40) == std::vector<uint8_t>(0x40, 0); }
    // Every record but this one and the first `free` others in use.
    void fill(int free) {
        for (int page = 0xD0; page <= 0xDF; page++)
            if (page != kPage && free-- <= 0) write(page_record(page), {1});
    }
    // The shots made besides this record: their angles in page order.
    std::vector<uint8_t> made_angles() const {
        std::vector<uint8_t> angles;
        for (int page = 0xD0; page <= 0xDF; page++)
            if (page != kPage && read(page_record(page)) == 1 && read(uint16_t(page_record(page) + kId)) == 0x42)
                angles.push_back(read(uint16_t(page_record(page) + kAngle)));
        return angles;
    }
    uint8_t page_ = kPage;
};

void expect_spiral_setup(Machine& m, uint8_t y, uint8_t z) {
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kSubId), 0);
    EXPECT_EQ(m.field(kY), uint8_t(y + z + 6));
    EXPECT_EQ(m.field(kZ), 0xFA);
    EXPECT_EQ(m.field(kSpeed), 0x78);
    EXPECT_EQ(m.field(kCounter), 2);
    EXPECT_EQ(m.field(kCounter2), 2);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.field(kLayout), 0x10);
}

// The boss's record makes three or five companions at its own place (before
// it moves its height into y) from the angle table, and becomes the first
// shot of the ring; each companion then sets itself up alike and makes
// none.
TEST(SpiralRing, Rings) {
    // Low in the air the height plus 6 carries out of the byte.
    struct Case {
        uint8_t sub_id, z, angle;
        std::vector<uint8_t> companions;
    } cases[] = {{0x80, 0xFC, 0x04, {0x0C, 0x14, 0x1C}}, {0x81, 0xF0, 0x03, {0x08, 0x0D, 0x13, 0x18, 0x1D}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m(k.sub_id);
        m.field(kZ, k.z);
        m.run();
        expect_spiral_setup(m, 0x50, k.z);
        EXPECT_EQ(m.field(kAngle), k.angle);
        EXPECT_EQ(m.made_angles(), k.companions);
        for (size_t i = 0; i < k.companions.size(); i++) {
            const uint16_t c = made_record(int(i));
            EXPECT_EQ(m.bytes(c, 5), (std::vector<uint8_t>{1, 0x42, 0, 0, 0}));
            EXPECT_EQ(m.read(uint16_t(c + kY)), 0x50);
            EXPECT_EQ(m.read(uint16_t(c + kX)), 0x60);
            EXPECT_EQ(m.read(uint16_t(c + kZ)), k.z);
        }
        m.at(0xD1);
        m.run();
        expect_spiral_setup(m, 0x50, k.z);
        EXPECT_EQ(m.field(kX), 0x60);
        m.at(kPage);
        EXPECT_EQ(m.made_angles().size(), k.companions.size());
    }
}

// Too few free records: the boss's record waits a run with sub_id already
// 0, then goes alone; sub_id 1 waits unseen until five are free.
TEST(SpiralRing, TooFewRecords) {
    for (uint8_t sub_id : {0x80, 0x81}) {
        Machine m(sub_id);
        m.fill(sub_id == 0x80 ? 2 : 4);
        m.run();
        EXPECT_EQ(m.field(kState), 0);
        EXPECT_EQ(m.field(kSubId), 0);
        EXPECT_EQ(m.field(kDrawFlags), 0);
        EXPECT_EQ(m.field(kY), 0x50);
        EXPECT_TRUE(m.made_angles().empty());
        m.run();
        expect_spiral_setup(m, 0x50, 0xF0);
        EXPECT_EQ(m.field(kAngle), sub_id == 0x80 ? 4 : 3);
        EXPECT_TRUE(m.made_angles().empty());
    }
    Machine m(1);
    m.fill(4);
    for (int run = 0; run < 3; run++) {
        m.run();
        EXPECT_EQ(m.field(kState), 0);
        EXPECT_EQ(m.field(kSubId), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0);
        EXPECT_TRUE(m.made_angles().empty());
    }
    m.write(0xD5C0, {0});
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.made_angles().size(), 5u);
}

// Two fans of three across the boss's angle: this record takes a - 2, the
// others a, a + 2 and a + 16, a + 18, a + 20 (within 0-31), all straight
// shots at 1.25 pixels with their height in y.
TEST(SpiralRing, Fans) {
    for (uint8_t boss : {0x00, 0x0A, 0x17, 0x18, 0x1F}) {
        SCOPED_TRACE(int(boss));
        Machine m(1);
        m.write(uint16_t(kMaker + kAngle), {boss});
        m.run();
        const uint8_t a = uint8_t((boss + 8) & 0x1F);
        EXPECT_EQ(m.field(kAngle), uint8_t((a - 2) & 0x1F));
        EXPECT_EQ(m.field(kSubId), 2);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kY), 0x40);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_EQ(m.field(kSpeed), 0x32);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kCounter), 0);
        EXPECT_EQ(m.field(kAnimCounter), 8);
        std::vector<uint8_t> want;
        for (int step : {0, 2, 16, 18, 20}) want.push_back(uint8_t((a + step) & 0x1F));
        EXPECT_EQ(m.made_angles(), want);
        for (int i = 0; i < 5; i++) {
            const uint16_t c = made_record(i);
            EXPECT_EQ(m.bytes(c, 5), (std::vector<uint8_t>{1, 0x42, 2, 0, 0}));
            EXPECT_EQ(m.bytes(uint16_t(c + kY), 5), (std::vector<uint8_t>{0x50, 0, 0x60, 0, 0xF0}));
        }
        m.at(0xD2);
        m.run();
        EXPECT_EQ(m.field(kY), 0x40);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_EQ(m.field(kSpeed), 0x32);
        EXPECT_EQ(m.field(kAngle), uint8_t((a + 16) & 0x1F));
        m.at(kPage);
        EXPECT_EQ(m.made_angles().size(), 5u);
    }
}

// Two steps clockwise on the 2nd, 5th, 8th, 12th, 16th, 21st and 26th
// runs after the set-up, the spiral's own animation never ending it; a fan
// shot flies straight until its animation's marker, 66 runs on.
TEST(SpiralRing, Flight) {
    Machine m(0);
    m.field(kY, 0x80);
    m.field(kZ, 0);
    m.run();
    uint8_t angle = 0, turns = 0;
    std::vector<int> turned;
    for (int run = 1; run <= 26; run++) {
        m.run();
        ASSERT_FALSE(m.gone()) << run;
        if (m.field(kAngle) != angle) {
            turns++;
            turned.push_back(run);
            EXPECT_EQ(m.field(kAngle), uint8_t(2 * turns));
            EXPECT_EQ(m.field(kLocal30), turns & 1);
            angle = m.field(kAngle);
        }
    }
    EXPECT_EQ(turned, (std::vector<int>{2, 5, 8, 12, 16, 21, 26}));
    EXPECT_EQ(m.field(kCounter2), 6);
    EXPECT_EQ(m.field(kCounter), 6);
    for (int run = 0; run < 200; run++) m.run();
    EXPECT_FALSE(m.gone());

    // 3 pixels a run between turns; a turn past 31 wraps.
    Machine step(0);
    step.field(kState, 1);
    step.field(kSpeed, 0x78);
    step.field(kAngle, 0x08);
    step.field(kCounter, 2);
    step.field(kCounter2, 2);
    step.run();
    EXPECT_EQ(step.field(kX), 0x63);
    EXPECT_EQ(step.field(kAngle), 0x08);
    step.field(kAngle, 0x1F);
    step.run();
    EXPECT_EQ(step.field(kAngle), 0x01);

    Machine fan(2);
    fan.field(kAngle, 0x08);
    fan.run();
    for (int run = 1; run < 66; run++) {
        fan.run();
        ASSERT_FALSE(fan.gone()) << run;
        EXPECT_EQ(fan.field(kAngle), 0x08);
    }
    EXPECT_EQ(fan.field(kX), uint8_t(0x60 + 65 * 5 / 4));
    EXPECT_EQ(fan.bytes(kCollisionMap, 0xB0), std::vector<uint8_t>(0xB0, 0));
    fan.run();
    EXPECT_TRUE(fan.gone());
}

// Hit or health 0: collision types 0-3 end it (bit 7 aside), higher ones
// let it fly on; a 0xFF collision byte under it ends it, flying or hit.
TEST(SpiralRing, Ends) {
    struct Case {
        uint8_t status, result;
        bool ends;
    } cases[] = {{1, 0x00, true}, {2, 0x00, true}, {1, 0x03, true}, {1, 0x83, true},
                 {1, 0x04, false}, {2, 0x84, false}, {1, 0x7F, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.result));
        Machine m(2);
        m.field(kState, 1);
        m.field(kAngle, 0x08);
        m.field(kSpeed, 0x78);
        m.field(kCollisionResult, k.result);
        m.run(k.status);
        EXPECT_EQ(m.gone(), k.ends);
        if (!k.ends) { EXPECT_EQ(m.field(kX), 0x63); }
    }
    for (uint8_t status : {0, 4}) {
        Machine m(0);
        m.field(kState, 1);
        m.field(kCounter, 9);
        m.field(kCollisionResult, status);
        m.write(uint16_t(kCollisionMap + 0x56), {0xFF});
        m.run(status ? 1 : 0);
        EXPECT_TRUE(m.gone());
    }
    // A state-0 record is not tested against the map.
    Machine m(0);
    m.write(uint16_t(kCollisionMap + 0x56), {0xFF});
    m.run();
    EXPECT_EQ(m.field(kState), 1);
}

}  // namespace
