// The height marker: it follows its linked record on the ground, flickers
// while that record is airborne, picks its picture by sub_id and height,
// and goes when the linked record's id changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3, kLinkedPage = 0xD4;
constexpr uint16_t kMarker = 0xD3C0, kLinked = 0xD480;
constexpr uint16_t kEntry = 0x469A;
constexpr uint8_t kId = 0x07, kLinkedId = 0x31;

enum Field : uint8_t {
    kEnabled = 0x00, kIdField = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kYFraction = 0x0A, kY = 0x0B,
    kX = 0x0D, kZ = 0x0F, kRelated = 0x16, kDrawFlags = 0x1A, kAnimParam = 0x21, kLocal30 = 0x30,
};

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t sub_id = 0, uint8_t param = 0x0C) : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(0xFFAD, {kPage});
        // Animations 0-3 of id 0x07: one entry each, param 0x10 + the number.
        const uint16_t list = 0x7C00;
        put_rom(0x15, uint16_t(0x718F + 2 * kId), {uint8_t(list), uint8_t(list >> 8)});
        put_rom(0x15, uint16_t(0x7237 + 2 * kId), {0xF0, 0x7C});
        put_rom(0x15, 0x7CF0, {0x00, 0x50, 0x02, 0x50, 0x04, 0x50, 0x06, 0x50});
        for (uint8_t n = 0; n < 4; n++) {
            const uint16_t at = uint16_t(list + 0x10 + 3 * n);
            put_rom(0x15, uint16_t(list + 2 * n), {uint8_t(at), uint8_t(at >> 8)});
            put_rom(0x15, at, {0x08, uint8_t(2 * n), uint8_t(0x10 + n)});
        }
        write(uint16_t(kMarker + kEnabled), {1});
        write(uint16_t(kMarker + kIdField), {kId});
        write(uint16_t(kMarker + kSubId), {sub_id});
        write(uint16_t(kMarker + kParam), {param});
        write(uint16_t(kMarker + kRelated), {0x80, kLinkedPage});
        write(uint16_t(kMarker + kAnimParam), {0xEE});
        linked(kIdField, kLinkedId);
        linked(kY, 0x50);
        linked(kX, 0x64);
    }
    void linked(Field f, uint8_t v) { write(uint16_t(kLinked + f), {v}); }
    uint8_t field(Field f) const { return read(uint16_t(kMarker + f)); }
    void run() {
        // Status 0 with the flags of OR A; B and C are not the routine's.
        regs(0, 0xA4, 0x5A, kPage, 0xC1, 0, 0);  // B as the last handler left it
        flags(true, false, false, false);
        const auto r = call(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
};

// Position every run, hidden on the ground, flickering in the air; a
// landing hides it and the next airborne run shows it.
TEST(HeightMarker, FollowsAndFlickers) {
    Machine m(0, 0x0C);
    m.linked(kYFraction, 0x80);
    struct Step {
        uint8_t z, y, visible;
    } steps[] = {
        {0x00, 0x50, 0}, {0xF0, 0x51, 1}, {0xF0, 0x52, 0}, {0xE8, 0x53, 1},
        {0x00, 0x54, 0}, {0xF8, 0x55, 1}, {0xF8, 0x56, 0},
    };
    int run = 0;
    for (const Step& s : steps) {
        m.linked(kZ, s.z);
        m.linked(kY, s.y);
        m.linked(kX, uint8_t(0x60 + run));
        m.run();
        const std::string at = "run " + std::to_string(++run);
        EXPECT_EQ(m.field(kY), uint8_t(s.y + 0x0C)) << at;
        EXPECT_EQ(m.field(kX), uint8_t(0x60 + run - 1)) << at;
        EXPECT_EQ(m.field(kZ), 0x00) << at;
        EXPECT_EQ(m.field(kYFraction), 0x00) << at;
        EXPECT_EQ(m.field(kDrawFlags), s.visible ? 0x83 : 0x03) << at;
        EXPECT_EQ(m.field(kState), 1) << at;
        EXPECT_EQ(m.field(kLocal30), kLinkedId) << at;
        if (run == 1) { EXPECT_EQ(m.field(kAnimParam), 0xEE) << at; }  // no picture started on the ground
    }
}

// The picture by sub_id and the linked record's height.
TEST(HeightMarker, PictureByHeight) {
    const uint8_t heights[] = {0xFF, 0xE0, 0xDF, 0xC0, 0xBF, 0xA0, 0x9F, 0x80, 0x05};
    const uint8_t column[] = {0, 0, 1, 1, 2, 2, 3, 3, 3};
    const uint8_t table[3][4] = {{1, 1, 0, 0}, {2, 1, 1, 0}, {3, 2, 1, 0}};
    for (uint8_t sub_id = 0; sub_id < 3; sub_id++) {
        for (int i = 0; i < 9; i++) {
            Machine m(sub_id);
            m.linked(kZ, heights[i]);
            m.run();
            EXPECT_EQ(m.field(kDrawFlags), 0x03);  // a first run in the air is hidden too
            EXPECT_EQ(m.field(kAnimParam), 0x10 + table[sub_id][column[i]])
                << "sub_id " << int(sub_id) << " z " << int(heights[i]);
        }
    }
}

// The link is guarded by the id alone.
TEST(HeightMarker, EndsWhenTheLinkedIdChanges) {
    for (uint8_t later : {uint8_t(0x00), uint8_t(0x32), kLinkedId}) {
        Machine m;
        m.run();
        if (later == 0) {
            m.write(kLinked, std::vector<uint8_t>(0x40, 0));  // deleted
        } else {
            m.linked(kIdField, later);
            m.linked(kEnabled, 1);
        }
        m.run();
        if (later == kLinkedId)
            EXPECT_EQ(m.field(kIdField), kId);
        else
            EXPECT_EQ(m.bytes(kMarker, 0x40), std::vector<uint8_t>(0x40, 0)) << "id " << int(later);
    }
}

}  // namespace
