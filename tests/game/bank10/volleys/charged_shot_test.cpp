// The charged shot: its set-up 26 pixels up, the 32 runs of charge with
// the second picture on the ninth and the shot fired on the last, the
// flight at the player flickering by frame_tick until a wall ahead; the
// maker's cancel mark and its hiding, which end the shot only where they
// are looked at.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_b_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3, kMakerPage = 0xD5;
constexpr uint16_t kRecord = 0xD3C0, kHandler = 0x69E9, kAngleToPlayer = 0x1E52;
constexpr uint16_t kMakerDrawFlags = 0xD59A, kFrameTick = 0xCC00, kCollisionMap = 0xCE00, kSoundIndex = 0xFFB3;

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t y = 0x60) : SecondaryMachine(gbx_test_image(), kPage) {
        // Pictures 0, 1 and 2: one frame each, in a loop.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x39), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x20, 0x7C, 0x30, 0x7C});
        put_rom(0x15, 0x7C10, {4, 0, 0, 0xFF, 0xFC});
        put_rom(0x15, 0x7C20, {4, 2, 0, 0xFF, 0xFC});
        put_rom(0x15, 0x7C30, {4, 4, 0, 0xFF, 0xFC});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x39), {0xA0, 0x7C});
        put_rom(0x15, 0x7CA0, {0x00, 0x50, 0x10, 0x50, 0x20, 0x50});
        field(kEnabled, 1);
        field(kId, 0x39);
        field(kY, y);
        field(kX, 0x58);
        field(kZ, 0xF0);
        field(kAttributes, 0x05);
        field(kCollisionFlags, 0x39);
        field(kRelated, 0x80);
        field(kRelatedPage, kMakerPage);
        write(kMakerDrawFlags, {0x80});
        write(0xFFAE, {0x98});
        write(0xFFAF, {0x58});
        // A queue index that no picture number equals.
        write(kSoundIndex, {0x20});
        set_up_graphics();
        watch("func_28cf");
    }
    // The pictures started by this run (-1: none).
    int run(uint8_t status = 0) {
        regs(status, 0, status, kPage, 0xC1, 0x69, 0xE9);
        flags(status == 0, false, false, false);
        const uint8_t sound = hram(kSoundIndex);
        const auto r = call(kHandler);
        EXPECT_TRUE(r.ok) << r.failure;
        if (hram(kSoundIndex) != sound) sounds.push_back(read(uint16_t(0xC000 | sound)));
        const auto started = calls_of("func_28cf");
        return started.empty() ? -1 : started.back().a;
    }
    uint8_t angle_to_player() {
        regs(0, 0, 0, kPage, 0, 0, 0);
        const auto r = call(kAngleToPlayer);
        EXPECT_TRUE(r.ok) << r.failure;
        return translated()->a;
    }
};

// Set-up: 26 pixels up (wrapping), z kept, 32 runs of charge at speed
// 0x3C, shown, sound 0xBF. Picture 1 on run 9, the shot fired on run 32
// (type bit on, aimed, sound 0xBE, picture 2), nothing moving before.
// Hits change nothing.
TEST(ChargedShot, SetUpAndCharge) {
    for (uint8_t y : {0x60, 0x10}) {
        SCOPED_TRACE(int(y));
        Machine m(y);
        EXPECT_EQ(m.run(), -1);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kY), uint8_t(y - 0x1A));
        EXPECT_EQ(m.field(kZ), 0xF0);
        EXPECT_EQ(m.field(kCounter), 0x20);
        EXPECT_EQ(m.field(kSpeed), 0x3C);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        EXPECT_EQ(m.field(kCollisionFlags), 0x39);
        EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0xBF}));
    }
    Machine m;
    m.run();
    const uint8_t want = m.angle_to_player();
    m.field(kAngle, uint8_t(want ^ 8));
    for (int run = 1; run <= 32; run++) {
        SCOPED_TRACE(run);
        const int picture = m.run(uint8_t(run % 3));
        EXPECT_EQ(picture, run == 9 ? 1 : run == 32 ? 2 : -1);
        EXPECT_EQ(m.field(kCounter), 32 - run);
        EXPECT_EQ(m.field(kY), 0x46);
        EXPECT_EQ(m.field(kX), 0x58);
        EXPECT_EQ(m.field(kCollisionFlags), run == 32 ? 0xB9 : 0x39);
        EXPECT_EQ(m.field(kAngle), run == 32 ? want : uint8_t(want ^ 8));
        EXPECT_EQ(m.sounds.size(), run == 32 ? 2u : 1u);
    }
    EXPECT_EQ(m.sounds.back(), 0xBE);
}

// In flight: the palette flips by 7 on even frame_tick values only, the
// shot moves along its fixed angle without animating, goes on when the
// maker is hidden or hit, and ends on the run whose cell ahead holds 0xFF,
// without moving.
TEST(ChargedShot, FlightToTheWall) {
    Machine m;
    m.write(uint16_t(kCollisionMap + 0x85), {0xFF});
    for (int run = 0; run <= 32; run++) m.run();
    const uint8_t angle = m.field(kAngle);
    EXPECT_EQ(angle, 16);
    m.write(kMakerDrawFlags, {0x00});
    int moves = 0;
    for (int run = 0; run < 40 && !m.gone(); run++) {
        SCOPED_TRACE(run);
        m.write(kFrameTick, {uint8_t(run * 3)});
        const uint8_t y = m.field(kY), attributes = m.field(kAttributes);
        const std::vector<uint8_t> record = m.bytes(uint16_t(kPage << 8), 0x100);
        const int picture = m.run(uint8_t(run % 3));
        if (uint8_t(y + 4) >= 0x80) {
            EXPECT_TRUE(m.gone());
            break;
        }
        moves++;
        EXPECT_EQ(picture, -1);
        EXPECT_EQ(m.field(kAttributes), (run * 3) % 2 ? attributes : attributes ^ 7);
        // Nothing else of the page changes: no animation either.
        std::vector<uint8_t> now = m.bytes(uint16_t(kPage << 8), 0x100);
        for (int f : {0x0A, 0x0B, 0x0C, 0x0D, int(kAttributes)}) now[0xC0 + f] = record[0xC0 + f];
        EXPECT_EQ(now, record);
        EXPECT_GT(m.field(kY), y);
        EXPECT_LE(m.field(kY), y + 2);
        EXPECT_EQ(m.field(kX), 0x58);
        EXPECT_EQ(m.field(kAngle), angle);
    }
    EXPECT_TRUE(m.gone());
    EXPECT_GE(moves, 20);
}

// The cancel mark ends the shot charging or flying; a hidden (or gone)
// maker only while charging, also on the run it would fire.
TEST(ChargedShot, EndedByTheMaker) {
    struct Case {
        int run;            // the run the maker acts before (1-32 charge)
        uint8_t page, draw; // its related_object page and draw_flags
        bool ends;
    } cases[] = {{5, 0xFF, 0x80, true}, {40, 0xFF, 0x80, true}, {5, kMakerPage, 0x00, true},
                 {32, kMakerPage, 0x7F, true}, {33, kMakerPage, 0x00, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.run);
        Machine m;
        m.run();
        for (int run = 1; run < k.run; run++) m.run();
        m.field(kRelatedPage, k.page);
        m.write(kMakerDrawFlags, {k.draw});
        m.run();
        EXPECT_EQ(m.gone(), k.ends);
        EXPECT_EQ(m.sounds.size(), 1u + (k.run > 32));
    }
}

}  // namespace
