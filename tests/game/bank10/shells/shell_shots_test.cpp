// The five kinds of id 0x43: the shell's drop and burst with the fragments
// that a full table of records leaves out, the fragment's arc, the trap's
// hidden and shown spans, the downward shot that waits for two free
// records and its side shots, and the straight flight that a 0xFF cell
// ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_b_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0, kHandler = 0x7204, kSoundIndex = 0xFFB3, kCollisionMap = 0xCE00;
constexpr uint8_t kPage = 0xD5;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kCounter = 0x06, kAngle = 0x09,
    kYFraction = 0x0A, kY = 0x0B, kXFraction = 0x0C, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10, kVelocityYHigh = 0x11, kVelocityX = 0x12,
    kSpeedZ = 0x14, kRelated = 0x16, kDrawFlags = 0x1A, kAttributesBase = 0x1B, kAttributes = 0x1C,
    kTileBase = 0x1D, kAnimParam = 0x21, kAnimPointer = 0x22, kCollisionFlags = 0x24, kRadiusY = 0x26,
    kRadiusX = 0x27, kReactionRow = 0x25, kDamage = 0x28,
};

uint16_t record(uint8_t page) { return uint16_t(page << 8 | 0xC0); }

class Machine : public gbx::Machine {
public:
    // A record as the first-frame set-up of its id leaves it.
    Machine(uint8_t sub_id, uint8_t y, uint8_t x, uint8_t z, uint8_t angle) : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(0xFFAD, {kPage});
        // Animation n: two entries of one frame with anim_param 0x10 + n,
        // in a loop.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x43), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x18, 0x7C, 0x20, 0x7C, 0x28, 0x7C});
        for (uint8_t n = 0; n < 4; n++)
            put_rom(0x15, uint16_t(0x7C10 + 8 * n), {1, 0, uint8_t(0x10 + n), 1, 2, uint8_t(0x10 + n), 0xFF, 0xF9});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x43), {0xA0, 0x7C});
        put_rom(0x15, 0x7CA0, {0x00, 0x50, 0x10, 0x50});
        field(kEnabled, 1);
        field(kId, 0x43);
        field(kSubId, sub_id);
        field(kY, y);
        field(kX, x);
        field(kZ, z);
        field(kAngle, angle);
        field(kCollisionFlags, 0xC3);
        // The set-up's radii are 5 and 5; other values show which kinds
        // write them again.
        field(kRadiusY, 7);
        field(kRadiusX, 7);
        field(kReactionRow, 0x06);
        field(kDamage, 0xFC);
        field(kTileBase, 0x12);
        field(kAttributesBase, 0x02);
        field(kAttributes, 0x02);
        regs(0, 0, 0, kPage, 0, 0, 0);
        const auto r = call(0x28CF);
        EXPECT_TRUE(r.ok) << r.failure;
    }
    void field(Field f, uint8_t v) { write(uint16_t(record(kPage) + f), {v}); }
    uint8_t field(Field f) const { return at(f, kPage); }
    uint8_t at(Field f, uint8_t page) const { return read(uint16_t(record(page) + f)); }
    uint16_t field16(Field f, uint8_t page = kPage) const { return word(uint16_t(record(page) + f)); }
    void run(uint8_t status = 0) {
        regs(status, 0, 0, kPage, 0xC1, uint8_t(kHandler >> 8), uint8_t(kHandler));
        flags(status == 0, false, false, false);
        const uint8_t sound = hram(kSoundIndex);
        const auto r = call(kHandler);
        ASSERT_TRUE(r.ok) << r.failure;
        if (hram(kSoundIndex) != sound) sounds.push_back(read(uint16_t(0xC000 | sound)));
    }
    bool gone(uint8_t page = kPage) const { return bytes(record(page), 0x40) == std::vector<uint8_t>(0x40, 0); }
    // Every secondary record but this one and the first `free` others in
    // use; the same for the scripted records when `scripted` is false.
    void occupy(int free, bool scripted = true) {
        for (int page = 0xD0; page <= 0xDF; page++) {
            if (page == kPage) continue;
            if (free > 0) {
                free--;
                continue;
            }
            write(record(uint8_t(page)), {1});
        }
        if (!scripted)
            for (int page = 0xD2; page <= 0xDF; page++) write(uint16_t(page << 8 | 0x40), {1});
    }
    // The pages other than this one that hold a record of id 0x43.
    std::vector<uint8_t> made() const {
        std::vector<uint8_t> pages;
        for (int page = 0xD0; page <= 0xDF; page++)
            if (page != kPage && at(kId, uint8_t(page)) == 0x43) pages.push_back(uint8_t(page));
        return pages;
    }
    std::vector<uint8_t> sounds;
};

// The shell: set up falling at 2 pixels a frame whatever its maker's
// angle, it moves 11 times and bursts on the 12th run where it is, the
// fragments taken from the table's last angle to its first. Hits never
// end it.
TEST(ShellShots, ShellDropsAndBursts) {
    Machine m(0, 0x40, 0x60, 0xF0, 0x05);
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.field(kY), 0x46);
    EXPECT_EQ(m.field(kCounter), 0x0C);
    EXPECT_EQ(m.field(kTileBase), 0x06);
    EXPECT_EQ(m.field(kAttributes), 0x0A);
    EXPECT_EQ(m.field(kAttributesBase), 0x0A);
    EXPECT_EQ(m.field(kRadiusY), 5);
    EXPECT_EQ(m.field(kRadiusX), 5);
    EXPECT_EQ(m.field(kReactionRow), 0x06);
    EXPECT_EQ(m.field(kDamage), 0xFC);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.field(kSpeed), 0x00);
    EXPECT_EQ(m.field(kVelocityYHigh), 0x02);
    EXPECT_EQ(m.field16(kVelocityX), 0x0000);
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x72}));
    for (int n = 1; n <= 11; n++) {
        const uint16_t pointer = m.field16(kAnimPointer);
        m.run(uint8_t(n % 3));
        EXPECT_EQ(m.field(kY), 0x46 + 2 * n) << n;
        EXPECT_NE(m.field16(kAnimPointer), pointer) << n;
    }
    EXPECT_TRUE(m.made().empty());
    m.run();
    EXPECT_TRUE(m.gone());
    const std::vector<uint8_t> pages = m.made();
    ASSERT_EQ(pages, (std::vector<uint8_t>{0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD6}));
    const uint8_t angles[] = {0x1D, 0x18, 0x13, 0x0D, 0x08, 0x03};
    for (size_t i = 0; i < pages.size(); i++) {
        const uint8_t p = pages[i];
        EXPECT_EQ(m.at(kSubId, p), 3);
        EXPECT_EQ(m.at(kAngle, p), angles[i]);
        EXPECT_EQ(m.at(kY, p), 0x5C);
        EXPECT_EQ(m.at(kX, p), 0x60);
        EXPECT_EQ(m.at(kZ, p), 0xF0);
        EXPECT_EQ(m.at(kState, p), 0);
        EXPECT_EQ(m.field16(kRelated, p), 0);
    }
    // The burst effect at the shell's last place.
    EXPECT_EQ(m.bytes(0xD240, 3), (std::vector<uint8_t>{1, 0x05, 0}));
    EXPECT_EQ(m.read(0xD24B), 0x5C);
    EXPECT_EQ(m.read(0xD24D), 0x60);
    EXPECT_EQ(m.read(0xD24F), 0xF0);
    EXPECT_EQ(m.sounds.size(), 1u);
}

// Fragments without a free record are left out, the first angles taken
// first; the effect and the shell's end do not depend on them.
TEST(ShellShots, BurstWithFewRecords) {
    struct Case {
        int free;
        bool scripted;
        std::vector<uint8_t> angles;
    } cases[] = {{2, true, {0x1D, 0x18}}, {0, true, {}}, {6, false, {0x1D, 0x18, 0x13, 0x0D, 0x08, 0x03}}};
    for (const Case& k : cases) {
        Machine m(0, 0x40, 0x60, 0, 0x10);
        m.occupy(k.free, k.scripted);
        m.write(0xC0C0, std::vector<uint8_t>(0x10, 0xA5));  // what E0C0 echoes
        m.field(kState, 1);
        m.field(kCounter, 1);
        m.run();
        EXPECT_TRUE(m.gone()) << k.free;
        EXPECT_EQ(m.bytes(0xC0C0, 0x10), std::vector<uint8_t>(0x10, 0xA5)) << k.free << ": nothing written past the records";
        std::vector<uint8_t> angles;
        for (uint8_t p : m.made()) angles.push_back(m.at(kAngle, p));
        EXPECT_EQ(angles, k.angles) << k.free;
        EXPECT_EQ(m.read(0xD241), k.scripted ? 0x05 : 0x00) << k.free;
    }
}

// A fragment from the ground rises to 5.9 pixels and lands on its 26th
// run, 1.5 pixels a frame along its angle.
TEST(ShellShots, FragmentArc) {
    Machine m(3, 0x50, 0x40, 0, 0x08);
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field16(kSpeedZ), 0xFF20);
    EXPECT_EQ(m.field(kRadiusY), 5);
    EXPECT_EQ(m.field(kRadiusX), 2);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.field(kAnimParam), 0x11);
    EXPECT_EQ(m.field16(kSpeed), 0x0000);
    EXPECT_EQ(m.field16(kVelocityX), 0x0180);
    EXPECT_TRUE(m.sounds.empty());
    int runs = 0;
    uint8_t highest = 0;
    while (!m.gone() && runs < 40) {
        const uint16_t pointer = m.field16(kAnimPointer);
        m.run(2);
        runs++;
        if (m.gone()) break;
        EXPECT_NE(m.field16(kAnimPointer), pointer) << runs;
        if (uint8_t(-m.field(kZ)) > highest) highest = uint8_t(-m.field(kZ));
        if (runs == 25) {
            EXPECT_EQ(m.field(kX), 0x40 + 37);
            EXPECT_EQ(m.field(kXFraction), 0x80);
            EXPECT_EQ(m.field(kY), 0x50);
        }
    }
    EXPECT_EQ(runs, 26);
    EXPECT_EQ(highest, 6);
    EXPECT_TRUE(m.sounds.empty());
}

// The trap: hidden and out of the collision pass for 4 runs, then shown
// and in it for 180, never moving; hits change nothing.
TEST(ShellShots, TrapTimeline) {
    Machine m(1, 0x48, 0x70, 0, 0);
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 4);
    EXPECT_EQ(m.field(kCollisionFlags), 0x43);
    EXPECT_EQ(m.field(kDrawFlags), 0);
    EXPECT_EQ(m.field(kTileBase), 0x06);
    EXPECT_EQ(m.field(kAttributes), 0x0A);
    EXPECT_EQ(m.field(kAttributesBase), 0x0A);
    EXPECT_EQ(m.field(kRadiusY), 7);
    EXPECT_TRUE(m.sounds.empty());
    int shown = 0, run = 1;
    for (; run <= 200 && !m.gone(); run++) {
        const uint16_t pointer = m.field16(kAnimPointer);
        m.run(uint8_t(run % 3));
        if (m.gone()) break;
        EXPECT_EQ(m.field(kY), 0x48);
        EXPECT_EQ(m.field(kX), 0x70);
        if (!shown && m.field(kState) == 2) {
            shown = run;
            EXPECT_EQ(m.field(kCounter), 0xB4);
            EXPECT_EQ(m.field(kCollisionFlags), 0xC3);
            EXPECT_EQ(m.field(kDrawFlags), 0x81);
            EXPECT_EQ(m.field16(kSpeed), 0xFE80);
            EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x72}));
        } else if (shown) {
            EXPECT_NE(m.field16(kAnimPointer), pointer) << run;
        } else {
            EXPECT_EQ(m.field(kState), 1);
            EXPECT_EQ(m.field(kCollisionFlags), 0x43);
            EXPECT_EQ(m.field16(kAnimPointer), pointer);
        }
    }
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(run - shown, 180);
    EXPECT_EQ(m.sounds.size(), 1u);
}

// The downward shot waits, unseen and in place, until two records are
// free; then it falls at 1.5 pixels a frame and its side shots start
// where it is shown.
TEST(ShellShots, DownwardShotAndSideShots) {
    Machine m(2, 0x40, 0x50, 0xF8, 0x07);
    m.occupy(1);
    m.run();
    m.run();
    EXPECT_EQ(m.field(kState), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0);
    EXPECT_EQ(m.field(kY), 0x40);
    EXPECT_TRUE(m.sounds.empty());
    EXPECT_TRUE(m.made().empty());
    m.write(uint16_t(record(0xD7) + kEnabled), {0});
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.field(kY), 0x46);
    EXPECT_EQ(m.field(kTileBase), 0x06);
    EXPECT_EQ(m.field(kAttributes), 0x0A);
    EXPECT_EQ(m.field(kAttributesBase), 0x0A);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.field16(kSpeed), 0x0180);
    EXPECT_EQ(m.field16(kVelocityX), 0x0000);
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x72}));
    ASSERT_EQ(m.made(), (std::vector<uint8_t>{0xD0, 0xD7}));
    const uint8_t params[] = {2, 3}, angles[] = {0x13, 0x0D};
    for (int i = 0; i < 2; i++) {
        const uint8_t p = m.made()[i];
        EXPECT_EQ(m.at(kSubId, p), 4);
        EXPECT_EQ(m.at(kParam, p), params[i]);
        EXPECT_EQ(m.at(kAngle, p), angles[i]);
        EXPECT_EQ(m.bytes(uint16_t(record(p) + kY), 5), (std::vector<uint8_t>{0x46, 0, 0x50, 0, 0xF8}));
        EXPECT_EQ(m.at(kState, p), 0);
    }
    const uint16_t pointer = m.field16(kAnimPointer);
    m.run(1);
    EXPECT_EQ(m.field(kY), 0x47);
    EXPECT_NE(m.field16(kAnimPointer), pointer);
}

// A side shot sets up with its param as the animation and 1.5 pixels a
// frame along its angle; it and the downward shot move by their velocity
// until the cell 4 pixels below them holds 0xFF, and go there without a
// last move.
TEST(ShellShots, StraightFlightEndsAtAWall) {
    struct Case {
        uint8_t sub_id, param, angle;
        uint16_t dy, dx;
    } cases[] = {
        {4, 2, 0x13, 0x013F, 0xFF2B},  // down-left
        {4, 3, 0x0D, 0x013F, 0x00D5},  // down-right
        {2, 0, 0x10, 0x0180, 0x0000},  // straight down
    };
    for (const Case& k : cases) {
        Machine m(k.sub_id, 0x48, 0x78, 0, k.angle);
        m.field(kParam, k.param);
        m.run();
        ASSERT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field16(kSpeed), k.dy);
        EXPECT_EQ(m.field16(kVelocityX), k.dx);
        if (k.sub_id == 4) {
            EXPECT_EQ(m.field(kDrawFlags), 0x82);
            EXPECT_EQ(m.field(kAnimParam), 0x10 + k.param);
            EXPECT_TRUE(m.sounds.empty());
        }
        // A wall across row 6.
        for (int cell = 0x60; cell < 0x70; cell++) m.write(uint16_t(kCollisionMap + cell), {0xFF});
        int runs = 0;
        uint16_t y = 0, x = 0;
        while (runs < 40) {
            y = uint16_t(m.field(kY) << 8 | m.field(kYFraction));
            x = uint16_t(m.field(kX) << 8 | m.field(kXFraction));
            m.run(uint8_t(runs % 3));
            runs++;
            if (m.gone()) break;
            EXPECT_EQ(uint16_t(m.field(kY) << 8 | m.field(kYFraction)), uint16_t(y + k.dy)) << runs;
            EXPECT_EQ(uint16_t(m.field(kX) << 8 | m.field(kXFraction)), uint16_t(x + k.dx)) << runs;
        }
        ASSERT_TRUE(m.gone()) << int(k.sub_id);
        EXPECT_EQ(((y >> 8) + 4) >> 4, 6) << int(k.sub_id);
        EXPECT_EQ(((y - k.dy) >> 8) + 4 < 0x60, true) << int(k.sub_id);
    }
}

// A sub_id past the five kinds (none is ever made) runs nothing and ends
// the frame at once, with the page the loop goes on from; the words after
// the table are never taken for a kind. The kind is counted without bit 7,
// which the jump drops: 0x85 is past the table as 5 is.
TEST(ShellShots, KindPastTheTableRunsNothing) {
    for (uint8_t sub_id : {5, 6, 0x85, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Machine m(sub_id, 0x40, 0x50, 0x00, 0x10);
        const auto before = m.bytes(0xC000, 0x2000);
        m.run();
        EXPECT_EQ(m.bytes(0xC000, 0x2000), before);
        EXPECT_EQ(m.translated()->sp, kStack);
        EXPECT_EQ(m.translated()->d, kPage);
    }
}

// A sub_id with bit 7 runs the kind of its low bits, as the game's jump
// does: frame by frame the same sounds and memory, the sub_id byte aside.
TEST(ShellShots, SubIdWithBitSevenRunsItsKind) {
    const uint16_t sub_id_at = uint16_t(record(kPage) + kSubId - 0xC000);
    for (uint8_t kind = 0; kind < 5; kind++) {
        SCOPED_TRACE(int(kind));
        Machine plain(kind, 0x40, 0x50, 0xF8, 0x10), marked(uint8_t(kind | 0x80), 0x40, 0x50, 0xF8, 0x10);
        for (int frame = 0; frame < 4; frame++) {
            plain.run();
            marked.run();
            EXPECT_EQ(marked.field(kState), plain.field(kState)) << frame;
            auto bytes = marked.bytes(0xC000, 0x2000);
            EXPECT_EQ(bytes[sub_id_at], kind | 0x80);
            bytes[sub_id_at] = kind;
            EXPECT_EQ(bytes, plain.bytes(0xC000, 0x2000)) << frame;
        }
        EXPECT_EQ(marked.sounds, plain.sounds);
        EXPECT_NE(plain.field(kState), 0);
    }
}

}  // namespace
