// The drop spawners (their waits, the cycle index they share with the page's
// hittable record, a spawn with no free record), the drops they make (the
// first frame, the accelerating fall, the end at y 0xB0) and the landing
// object (its wait, its descent and landing, its throws and shake, its
// signal to the scene that dropped it, its end).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_drops_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD3C0, kDrops = 0x5541, kLanding = 0x55B6, kRoomSignal = 0xCFD2,
                   kShake = 0xCD18, kSoundQueue = 0xC0A0, kSoundWrite = 0xFFB3, kRng = 0xFF94,
                   kPlayerY = 0xFFAE, kPlayerX = 0xFFAF, kHostCounter2 = 0xD387;

constexpr Field kVelocityHigh = Field(0x11);

// The landing animation as the game's animation data has it (its first
// entry already loaded by the set-up), and for id 0x23 three frames that repeat.
const std::vector<uint8_t> kLandingAnimation = {
    0x01, 0x02, 0x10, 0x01, 0x04, 0x20, 0x01, 0x06, 0x30, 0x02, 0x08, 0x40, 0x02, 0x0A, 0x40,
    0x04, 0x0C, 0xC3, 0x04, 0x0E, 0xC4, 0x04, 0x10, 0x46, 0x7F, 0x10, 0xFF, 0x7F, 0x08, 0x00, 0xFF, 0xFD};
const std::vector<uint8_t> kDropAnimation = {0x03, 0x02, 0x00, 0x03, 0x04, 0x00, 0x03, 0x00, 0x00, 0xFF, 0xF7};

class Machine : public SecondaryMachine {
public:
    Machine(uint8_t id, uint8_t sub_id) : SecondaryMachine(gbx_test_image(), kPage) {
        // Placed so that the pointer bytes past the throw entries differ from
        // their anim_param in the bits a throw uses.
        const uint16_t animation = id == 0x27 ? 0x7C18 : 0x7C10;
        put_rom(0x15, animation, id == 0x27 ? kLandingAnimation : kDropAnimation);
        put_rom(0x15, uint16_t(0x7237 + 2 * id), {0x40, 0x7C});
        put_rom(0x15, 0x7C40, std::vector<uint8_t>(0x12, 0x12));
        field(kEnabled, 1);
        field(kId, id);
        field(kSubId, sub_id);
        field(kY, 0x18);
        field(kX, 0x28);
        field(kAnimCounter, 1);
        write(uint16_t(kRecord + kAnimPointer), {uint8_t(animation), 0x7C});
        entry_ = id == 0x27 ? kLanding : kDrops;
    }
    bool gone() const { return field(kId) == 0; }
    void run(uint8_t status = 0) {
        regs(status, 0x77, 0x66, kPage, 0xC1, 0x55, 0x44);
        flags(status == 0, false, false, false);
        const auto r = call(entry_);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    // Spawned drops, taken away as they come so that records stay free.
    int take_drops(uint8_t y, uint8_t x, uint8_t z, uint8_t local_30) {
        int n = 0;
        for (uint16_t page = 0xD0; page <= 0xDF; page++) {
            const uint16_t r = uint16_t(page << 8 | 0xC0);
            if (page == kPage || read(r) == 0) continue;
            EXPECT_EQ(read(uint16_t(r + kId)), 0x23);
            EXPECT_EQ(read(uint16_t(r + kSubId)), 2);
            EXPECT_EQ(read(uint16_t(r + kY)), y);
            EXPECT_EQ(read(uint16_t(r + kX)), x);
            EXPECT_EQ(read(uint16_t(r + kZ)), z);
            EXPECT_EQ(read(uint16_t(r + kLocal30)), local_30);
            EXPECT_EQ(read(uint16_t(r + kState)), 0);
            write(r, std::vector<uint8_t>(0x40, 0));
            n++;
        }
        return n;
    }

private:
    uint16_t entry_;
};

// Waits between drops: 0x3C for sub_id 0, the cycle 0x3C, 0x1E, 0x1E, 0x3C
// for sub_id 1, and the first drop at the second frame; each drop at the
// spawner's own place (map cell 0x12: y 0x18, x 0x28), the spawner unseen.
TEST(DropSpawner, WaitsAndPlace) {
    struct Case {
        uint8_t sub_id;
        std::vector<int> gaps;
    } cases[] = {{0, {0x3C, 0x3C, 0x3C, 0x3C, 0x3C}}, {1, {0x3C, 0x1E, 0x1E, 0x3C, 0x3C, 0x1E, 0x1E, 0x3C}}};
    for (const auto& c : cases) {
        Machine m(0x23, c.sub_id);
        m.field(kZ, 0xF8);
        m.field(kLocal30, 0x5A);
        std::vector<int> at;
        for (int frame = 1; at.size() <= c.gaps.size() && frame < 600; frame++) {
            m.run();
            const int n = m.take_drops(0x18, 0x28, 0xF8, 0x5A);
            ASSERT_LE(n, 1) << frame;
            if (n) at.push_back(frame);
        }
        ASSERT_EQ(at.size(), c.gaps.size() + 1) << int(c.sub_id);
        EXPECT_EQ(at[0], 2) << int(c.sub_id);
        for (size_t i = 0; i < c.gaps.size(); i++) EXPECT_EQ(at[i + 1] - at[i], c.gaps[i]) << int(c.sub_id) << " " << i;
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0);
        EXPECT_EQ(m.field(kCollisionFlags), 0);
        EXPECT_EQ(m.mapped_bank(), 0x10) << int(c.sub_id);
        EXPECT_EQ(m.read(kHostCounter2), c.sub_id ? (c.gaps.size() + 1) % 4 : 0) << int(c.sub_id);
    }
}

// The cycle index is the page's hittable counter2: one left there by the
// hittable record picks the wait, and the advanced index is written back.
TEST(DropSpawner, CycleIndexSharedWithHost) {
    const uint8_t waits[4] = {0x3C, 0x3C, 0x1E, 0x1E};
    for (uint8_t index : {0, 1, 2, 3, 7}) {
        Machine m(0x23, 1);
        m.write(kHostCounter2, {index});
        m.run();
        m.run();
        EXPECT_EQ(m.take_drops(0x18, 0x28, 0, 0), 1);
        const uint8_t next = (index + 1) & 3;
        EXPECT_EQ(m.read(kHostCounter2), next) << int(index);
        EXPECT_EQ(m.field(kCounter), waits[next]) << int(index);
    }
}

// With every record taken the drop is lost, the wait already loaded, and
// nothing is written elsewhere.
TEST(DropSpawner, NoFreeRecord) {
    for (uint8_t sub_id : {0, 1}) {
        Machine m(0x23, sub_id);
        for (uint16_t page = 0xD0; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0xC0), {1});
        m.run();
        const auto below = m.bytes(0xC0C0, 0x40);  // where a failed search leaves HL, seen through echo RAM
        m.run();
        EXPECT_EQ(m.bytes(0xC0C0, 0x40), below) << int(sub_id);
        EXPECT_EQ(m.field(kCounter), 0x3C) << int(sub_id);
        for (uint16_t page = 0xD0; page <= 0xDF; page++)
            if (page != kPage) {
                EXPECT_EQ(m.read(uint16_t(page << 8 | 0xC1)), 0) << int(sub_id) << " " << page;
            }
    }
}

// The first frame turns collision on and shows it; then the velocity is
// added before it grows by 0x10, carrying into its high byte; the
// animation ticks in every falling frame.
TEST(Drop, Falls) {
    Machine m(0x23, 2);
    m.field(kCollisionFlags, 0x23);
    m.field(kAnimCounter, 0x40);
    m.run(3);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCollisionFlags), 0xA3);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.field(kY), 0x18);
    EXPECT_EQ(m.field(kAnimCounter), 0x40);
    uint32_t position = 0x1800, velocity = 0;
    for (int frame = 1; frame <= 0x30; frame++) {
        m.run();
        position += velocity;
        velocity += 0x10;
        ASSERT_EQ(m.word(uint16_t(kRecord + kYFraction)), position) << frame;
        ASSERT_EQ(m.word(uint16_t(kRecord + kSpeed)), velocity) << frame;
        ASSERT_EQ(m.field(kAnimCounter), 0x40 - frame) << frame;
    }
    EXPECT_EQ(m.field(kX), 0x28);
}

// At y 0xAF it moves once more; at 0xB0 or beyond it is gone before moving.
TEST(Drop, EndsAtTheBottom) {
    struct Case {
        uint8_t y;
        bool gone;
    } cases[] = {{0xAF, false}, {0xB0, true}, {0xB1, true}, {0xFF, true}, {0x00, false}};
    for (const auto& c : cases) {
        Machine m(0x23, 2);
        m.run();
        m.field(kY, c.y);
        m.field(kYFraction, 0xF8);
        m.field(kSpeed, 0x10);
        m.run();
        EXPECT_EQ(m.gone(), c.gone) << int(c.y);
        if (c.gone) {
            EXPECT_EQ(m.bytes(kRecord, 0x40), std::vector<uint8_t>(0x40, 0)) << int(c.y);
        } else {
            EXPECT_EQ(m.word(uint16_t(kRecord + kYFraction)), uint16_t((c.y << 8 | 0xF8) + 0x10)) << int(c.y);
        }
    }
}

struct Throw {
    uint16_t record;
    uint8_t y, x, z;
};

std::vector<Throw> scripted_records(const Machine& m) {
    std::vector<Throw> out;
    for (uint16_t page = 0xD2; page <= 0xDF; page++) {
        const uint16_t r = uint16_t(page << 8 | 0x40);
        if (m.read(r) == 0) continue;
        EXPECT_EQ(m.read(uint16_t(r + kId)), 0x08);
        out.push_back({r, m.read(uint16_t(r + kY)), m.read(uint16_t(r + kX)), m.read(uint16_t(r + kZ))});
    }
    return out;
}

// Frame by frame from creation with no wait: unseen, then shown 64 up with
// sound 0xD2, down in four frames, the throws with local_30 6 at (-3, -4)
// and (0, +5), the shake once at the first, radii by the animation, gone at
// the twenty-second frame; the param bit ORed in every visible frame but
// the last.
TEST(LandingObject, Landing) {
    Machine m(0x27, 1);
    m.field(kY, 0x58);
    m.field(kX, 0x38);
    m.field(kParam, 0x04);
    m.write(kRoomSignal, {0x11});
    m.write(kRng, {0x34, 0x12});
    m.write(kSoundWrite, {0xA3});
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kLocal30), m.hram(kRng) & 6);
    EXPECT_EQ(m.field(kZ), 0xC0);
    EXPECT_EQ(m.field(kCounter), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0);
    EXPECT_EQ(m.read(kRoomSignal), 0x11);
    m.field(kLocal30, 6);
    m.write(uint16_t(kSoundQueue + 4), {0x00});
    m.run();
    EXPECT_EQ(m.read(uint16_t(kSoundQueue + 4)), 0x00);  // nothing past the sound it queued
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.read(kSoundQueue + 3), 0xD2);
    EXPECT_EQ(m.hram(kSoundWrite), 0xA4);
    EXPECT_EQ(m.read(kRoomSignal), 0x11);
    struct Row {
        uint8_t z, radius_y, radius_x;
        int throws;
    };
    const Row rows[] = {
        {0xD0, 2, 2, 0}, {0xE0, 2, 2, 0}, {0xF0, 2, 2, 0}, {0x00, 2, 2, 0},  // frames 3-6
        {0x00, 2, 2, 0}, {0x00, 2, 2, 0}, {0x00, 2, 2, 0},                    // 7-9
        {0x00, 4, 6, 1}, {0x00, 4, 6, 1}, {0x00, 4, 6, 1}, {0x00, 4, 6, 1},  // 10-13
        {0x00, 5, 9, 2}, {0x00, 5, 9, 2}, {0x00, 5, 9, 2}, {0x00, 5, 9, 2},  // 14-17
        {0x00, 4, 5, 2}, {0x00, 4, 5, 2}, {0x00, 4, 5, 2}, {0x00, 4, 5, 2},  // 18-21
    };
    int frame = 3;
    for (const auto& row : rows) {
        m.write(kRoomSignal, {uint8_t(frame & 1 ? 0x11 : 0x15)});
        m.write(kShake, {0, 0});
        m.run();
        const std::string at = "frame " + std::to_string(frame);
        ASSERT_FALSE(m.gone()) << at;
        EXPECT_EQ(m.field(kZ), row.z) << at;
        EXPECT_EQ(m.field(kRadiusY), row.radius_y) << at;
        EXPECT_EQ(m.field(kRadiusX), row.radius_x) << at;
        EXPECT_EQ(m.read(kRoomSignal), 0x15) << at;
        const auto thrown = scripted_records(m);
        EXPECT_EQ(int(thrown.size()), row.throws) << at;
        EXPECT_EQ(m.word(kShake), frame == 10 ? 0x0606 : 0) << at;
        EXPECT_EQ(m.field(kAnimParam) & 0x81, 0) << at;
        frame++;
    }
    const auto thrown = scripted_records(m);
    ASSERT_EQ(thrown.size(), 2u);
    EXPECT_EQ(thrown[0].y, 0x58 - 3);
    EXPECT_EQ(thrown[0].x, 0x38 - 4);
    EXPECT_EQ(thrown[1].y, 0x58);
    EXPECT_EQ(thrown[1].x, 0x38 + 5);
    EXPECT_EQ(thrown[0].z, 0x00);
    m.write(kRoomSignal, {0x11});
    m.run();
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.bytes(kRecord, 0x40), std::vector<uint8_t>(0x40, 0));
    EXPECT_EQ(m.read(kRoomSignal), 0x11);
}

// The throw pairs for every random choice (taken from the random byte).
TEST(LandingObject, ThrowOffsets) {
    const int8_t pairs[5][2] = {{2, 6}, {0, -5}, {-1, 7}, {-3, -4}, {0, 5}};
    for (uint8_t choice : {0, 2, 4, 6}) {
        Machine m(0x27, 1);
        m.field(kY, 0x18);
        m.field(kX, 0x50);
        m.write(kRng, {uint8_t(0x35 + 0x11 * choice), 0x12});
        m.run();
        EXPECT_EQ(m.field(kLocal30), m.hram(kRng) & 6) << int(choice);
        m.field(kLocal30, choice);
        for (int frame = 2; frame <= 14; frame++) m.run();
        const auto thrown = scripted_records(m);
        ASSERT_EQ(thrown.size(), 2u) << int(choice);
        for (int i = 0; i < 2; i++) {
            const auto& p = pairs[choice / 2 + i];
            EXPECT_EQ(thrown[i].y, uint8_t(0x18 + p[0])) << int(choice) << " " << i;
            EXPECT_EQ(thrown[i].x, uint8_t(0x50 + p[1])) << int(choice) << " " << i;
        }
    }
}

// With param 0 the room's byte is left alone; with no scripted record free
// nothing is thrown, nothing is written elsewhere, and the throw is not
// tried again.
TEST(LandingObject, NoSignalAndNoFreeRecord) {
    Machine m(0x27, 1);
    m.write(kRoomSignal, {0x5A});
    for (uint16_t page = 0xD2; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0x40), {1});
    for (int frame = 1; frame <= 9; frame++) m.run();
    const auto below = m.bytes(0xC040, 0x10);  // where a failed search leaves HL, seen through echo RAM
    m.run();
    EXPECT_EQ(m.bytes(0xC040, 0x10), below);
    EXPECT_EQ(m.field(kAnimParam), 0x42);
    EXPECT_EQ(m.word(kShake), 0x0606);
    for (uint16_t page = 0xD2; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0x40), {0});
    for (int frame = 11; frame <= 13; frame++) m.run();
    EXPECT_TRUE(scripted_records(m).empty());
    m.run();
    EXPECT_EQ(scripted_records(m).size(), 1u);
    EXPECT_EQ(m.read(kRoomSignal), 0x5A);
}

// A link at the first frame: over the controlled character, after a wait
// of 0x1E frames.
TEST(LandingObject, LinkedWaitsOverTheCharacter) {
    Machine m(0x27, 1);
    m.write(uint16_t(kRecord + kRelated), {0x00, 0xD5});
    m.write(kPlayerY, {0x48});
    m.write(kPlayerX, {0x64});
    m.run();
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kZ), 0xC0);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kY), 0x48);
    EXPECT_EQ(m.field(kX), 0x64);
    for (int frame = 2; frame <= 0x1E; frame++) {
        m.run();
        ASSERT_EQ(m.field(kState), 1) << frame;
        ASSERT_EQ(m.field(kDrawFlags), 0) << frame;
    }
    m.run();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
}

// The height by the stage in anim_param bits 4-6, stage 0 included.
TEST(LandingObject, HeightByStage) {
    const uint8_t heights[5] = {0xC0, 0xD0, 0xE0, 0xF0, 0x00};
    for (uint8_t stage = 0; stage < 5; stage++) {
        Machine m(0x27, 1);
        m.field(kAnimParam, uint8_t(stage << 4));
        m.regs(0, 0, 0, kPage, 0xE1, 0, 0);
        ASSERT_TRUE(m.call(0x560C).ok);
        EXPECT_EQ(m.field(kZ), heights[stage]) << int(stage);
    }
}

// A cycling spawner's drop with HL as the loop leaves it writes nothing
// to the cartridge.
TEST(DropSpawner, CyclingDropWritesNothingStray) {
    Machine m(0x23, 1);
    m.run();
    m.write(0x0000, {0x0A});
    m.write(0xA000, {0x5A});
    m.regs(0, 0x10, 0, kPage, 0xC1, 0x55, 0x41);
    m.flags(true, false, false, false);
    ASSERT_TRUE(m.call(kDrops).ok);
    EXPECT_EQ(m.take_drops(0x18, 0x28, 0, 0), 1);
    EXPECT_EQ(m.read(0xA000), 0x5A);
}

}  // namespace
