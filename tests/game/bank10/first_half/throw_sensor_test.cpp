// The strike sensor on a scripted host: what it takes from the host, the
// strikes that throw it, the host signal of sub_id 1, the throw itself (the
// first arc over walls, the later arcs stopped by them, the end when the
// bounce dies out) and its end when the host goes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3, kHostPage = 0xD5;
constexpr uint16_t kSensor = 0xD3C0, kHost = 0xD540, kEntry = 0x4FBC, kCollisionMap = 0xCE00,
                   kPlayer = 0xD000, kCutscene = 0xCC02;

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t sub_id) : SecondaryMachine(gbx_test_image(), kPage) {
        field(kEnabled, 1);
        field(kId, 0x17);
        field(kSubId, sub_id);
        field(kParam, 0x20);  // not a row: the sub_id picks it
        field(kCollisionFlags, 0x80);
        write(uint16_t(kSensor + kRelated), {0x40, kHostPage});
        host(kEnabled, 1);
        host(kId, 0xB6);
        host(kY, 0x40);
        host(kX, 0x50);
        host(kZ, 0xFE);
        host(kRadiusY, 0x06);
        host(kRadiusX, 0x05);
        host(kDrawFlags, 0x82);
        // The first character stands to the right, free to act.
        write(uint16_t(kPlayer + kY), {0x40});
        write(uint16_t(kPlayer + kX), {0x80});
        write(uint16_t(kPlayer + kCollisionFlags), {0x80});
    }
    void host(Field f, uint8_t v) { write(uint16_t(kHost + f), {v}); }
    uint8_t host(Field f) const { return read(uint16_t(kHost + f)); }
    uint16_t speed_z() const { return uint16_t(field(kSpeedZ) | field(Field(kSpeedZ + 1)) << 8); }
    bool gone() const { return read(uint16_t(kSensor + kId)) == 0; }
    void run(uint8_t status = 0, uint8_t result = 0) {
        if (status) field(kCollisionResult, result);
        // HL = the handler, as the secondary loop's JP HL leaves it.
        regs(status, 0, status, kPage, 0xC1, uint8_t(kEntry >> 8), uint8_t(kEntry));
        flags(status == 0, false, false, false);
        const uint8_t enabled = translated()->ram_enabled;
        const auto r = call(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
        ASSERT_EQ(translated()->ram_bank, 0) << "no stray write to the RAM bank register";
        ASSERT_EQ(translated()->ram_enabled, enabled) << "no stray write to the RAM enable register";
    }
    void solid_row(uint8_t cell_row) {
        std::vector<uint8_t> row(16, 0x0F);
        write(uint16_t(kCollisionMap + cell_row * 16), row);
    }
};

// The first frame takes the host's size, position and id; armed it does
// not follow the host; a host replaced by another id ends it.
TEST(ThrowSensor, TakesTheHostAndGoesWithIt) {
    Machine m(0);
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kRadiusY), 0x06);
    EXPECT_EQ(m.field(kRadiusX), 0x05);
    EXPECT_EQ(m.field(kY), 0x40);
    EXPECT_EQ(m.field(kX), 0x50);
    EXPECT_EQ(m.field(kZ), 0xFE);
    EXPECT_EQ(m.field(kLocal30), 0xB6);
    EXPECT_EQ(m.field(kCollisionFlags), 0x80);
    m.host(kY, 0x30);
    m.run();
    EXPECT_EQ(m.field(kY), 0x40);
    EXPECT_FALSE(m.gone());
    m.host(kId, 0x60);
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.bytes(kSensor, 0x40), std::vector<uint8_t>(0x40, 0));
}

// Only types 4-9 throw, and only while the first character can act; the
// signal to the host belongs to sub_id 1. A type left in collision_result
// from an earlier frame (bit 7 clear, status 0) is not a strike.
TEST(ThrowSensor, StrikesThatThrow) {
    struct Case {
        uint8_t sub_id, status, result;
        uint16_t blocker;  // a byte that stops the first character acting
        bool thrown;
    } cases[] = {
        {0, 1, 0x84, 0, true},  {0, 2, 0x89, 0, true},  {1, 1, 0x84, 0, true},  {1, 1, 0x89, 0, true},
        {1, 1, 0x83, 0, false}, {0, 1, 0x83, 0, false}, {1, 1, 0x8A, 0, false}, {0, 1, 0x8A, 0, false},
        {0, 1, 0xA4, 0, true},  // bits 0-4 only
        {0, 1, 0x80, 0, false}, {1, 1, 0x80, 0, false}, {0, 1, 0x90, 0, false}, {1, 1, 0x90, 0, false},
        {0, 1, 0x98, 0, false}, {1, 1, 0x98, 0, false}, {0, 0, 0x05, 0, false}, {1, 0, 0x05, 0, false},
        {1, 1, 0x85, kCutscene, false}, {0, 1, 0x85, uint16_t(kPlayer + 0x2A), false},
    };
    for (const auto& c : cases) {
        Machine m(c.sub_id);
        m.run();
        if (c.blocker) m.write(c.blocker, {1});
        if (c.status)
            m.run(c.status, c.result);
        else {
            m.field(kCollisionResult, c.result);
            m.run();
        }
        const std::string what = "sub_id " + std::to_string(c.sub_id) + " result " + std::to_string(c.result);
        EXPECT_EQ(m.field(kState), c.thrown ? 2 : 1) << what;
        EXPECT_EQ(m.field(kCollisionFlags), c.thrown ? 0x00 : 0x80) << what;
        EXPECT_EQ(m.host(kCollisionResult), c.thrown && c.sub_id ? 0xFF : 0x00) << what;
        EXPECT_EQ(m.read(uint16_t(kPlayer + kKnockback)), 0x00) << what << ": the first character's record untouched";
        // The step of state 2 ran in the same frame: aimed and rising, not moved.
        if (c.thrown) {
            EXPECT_EQ(m.field(kSubState), 1) << what;
            EXPECT_EQ(m.field(kSpeed), 0x28) << what;
            EXPECT_EQ(m.field(kAngle), c.sub_id ? 0x08 : 0x10) << what;
            EXPECT_EQ(m.speed_z(), 0xFEC0) << what;
            EXPECT_EQ(m.host(kDrawFlags), 0xC2) << what;
            EXPECT_EQ(m.field(kY), 0x40) << what;
        }
    }
}

// A strike after the host has gone sends no signal into its page: neither
// into the freed record nor into one of another id that took the page; the
// sensor then ends at its host test in the same run.
TEST(ThrowSensor, NoSignalOnceTheHostIsGone) {
    for (bool freed : {true, false}) {
        SCOPED_TRACE(freed);
        Machine m(1);
        m.run();
        if (freed) {
            m.write(kHost, std::vector<uint8_t>(0x40, 0));
        } else {
            m.host(kId, 0x60);
        }
        const std::vector<uint8_t> page = m.bytes(kHost, 0x40);
        const std::vector<uint8_t> own = m.bytes(uint16_t(kPage << 8), 0xC0);
        const std::vector<uint8_t> next = m.bytes(uint16_t((kPage + 1) << 8), 0x100);
        m.run(1, 0x84);
        EXPECT_EQ(m.bytes(kHost, 0x40), page);
        EXPECT_TRUE(m.gone());
        EXPECT_EQ(m.bytes(uint16_t(kPage << 8), 0xC0), own);
        EXPECT_EQ(m.bytes(uint16_t((kPage + 1) << 8), 0x100), next);
    }
}

// The throw down: the first arc carries the host over a wall a pixel a
// frame; the later arcs stop at walls but still put the host where the
// sensor is; when the bounce dies out it is gone and the host stays.
TEST(ThrowSensor, ThrowCarriesTheHost) {
    for (bool wall : {false, true}) {
        Machine m(0);
        m.run();
        m.run(2, 0x86);
        if (wall) m.solid_row(5);  // y 0x50-0x5F
        int frame = 0, first_arc = 0, landings = 0;
        uint8_t last_y = 0x40, landing_y = 0;
        while (!m.gone() && frame < 400) {
            const uint8_t sub_state = m.field(kSubState);
            m.run();
            frame++;
            if (m.gone()) break;
            if (m.field(kSubState) == 1) {
                first_arc++;
                EXPECT_EQ(m.field(kY), uint8_t(last_y + 1)) << "frame " << frame;
            } else if (sub_state == 1) {
                landings++;
                landing_y = last_y;
                EXPECT_EQ(m.field(kSubState), 2);
                // Gravity 0x18 from -1.25 pixels a frame, starting 2 pixels up.
                EXPECT_EQ(frame, 30);
                EXPECT_EQ(m.speed_z(), 0xFF5C);
            }
            EXPECT_EQ(m.host(kY), m.field(kY)) << "frame " << frame;
            EXPECT_EQ(m.host(kX), 0x50) << "frame " << frame;
            EXPECT_EQ(m.host(kZ), m.field(kZ)) << "frame " << frame;
            last_y = m.field(kY);
        }
        ASSERT_TRUE(m.gone());
        EXPECT_EQ(frame, 46);  // one later arc, and the next rebound is too weak
        EXPECT_EQ(landings, 1);
        EXPECT_EQ(first_arc, 29);
        EXPECT_GE(landing_y, 0x50);  // the first arc crossed the wall row
        EXPECT_EQ(m.host(kZ), 0x00);
        EXPECT_EQ(m.host(kDrawFlags), 0xC2);
        EXPECT_EQ(m.host(kId), 0xB6);
        if (wall)
            EXPECT_EQ(m.host(kY), landing_y);
        else
            EXPECT_GT(m.host(kY), uint8_t(landing_y + 4));
    }
}

// A host gone in mid-throw ends the sensor before it moves again.
TEST(ThrowSensor, HostGoneMidThrow) {
    Machine m(1);
    m.run();
    m.run(1, 0x87);
    m.run();
    const uint8_t x = m.host(kX);
    m.host(kId, 0);
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.host(kX), x);
}

}  // namespace
