// The collision pass of bank 7: which party touches a tested record first,
// the height and box windows, and what the reaction routine is handed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "player_side_image.h"
#include "runtime/gb_context.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kStack = 0xCFF0;
constexpr uint8_t kRow = 3;          // the tested record's reaction row
constexpr uint8_t kExpected = 0x21;  // the reaction id the tested cell holds

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        // Every reaction id but the expected one goes to other_reaction.
        Bytes routines;
        for (int id = 0; id < 64; id++) {
            uint16_t to = address(id == kExpected ? "reaction" : "other_reaction");
            routines.push_back(uint8_t(to)), routines.push_back(uint8_t(to >> 8));
        }
        put_rom(7, 0x435B, routines);
        // The controlled character, free to act, at (0x50, 0x50).
        player(0xD0, 0x50, 0x50, 0x00, 0x80, 6, 6);
        put_wram(0, 0xCC48, {0xD0});
        put_wram(0, 0xCC89, {0x00});
        for (uint16_t a : {0xCC34, 0xCBCA, 0xCC02, 0xCCAF, 0xCC77}) put_wram(0, a, {0x00});
    }

    void player(uint8_t page, uint8_t y, uint8_t x, uint8_t z, uint8_t flags, uint8_t ry, uint8_t rx) {
        uint16_t base = uint16_t(page << 8);
        put_wram(1, base + 0x0B, {y, 0, x, 0, z});
        put_wram(1, base + 0x24, {flags, 0, ry, rx});
    }
    // A tested record of class 0x80 or 0xC0 at (y, x, z), radii 6, type 0x05.
    void tested(uint8_t cls, uint8_t page, uint8_t y, uint8_t x, uint8_t z = 0, uint8_t type = 0x05) {
        uint16_t base = uint16_t(page << 8 | cls);
        put_wram(1, base + 0x0B, {y, 0, x, 0, z});
        put_wram(1, base + 0x24, {uint8_t(0x80 | type), kRow, 6, 6});
        // Its mask takes every touching type.
        put_rom(7, uint16_t((cls == 0x80 ? 0x6740 : 0x6940) + 4 * type), {0xFF, 0xFF, 0xFF, 0xFF});
    }
    // The tested cell of the row: touching type t reacts with the expected id.
    void cell(uint8_t t) {
        Bytes row(32, 0x01);
        row[t] = kExpected;
        put_rom(7, uint16_t(0x6A90 + 32 * kRow), row);
    }
    void field(uint8_t page, uint8_t offset, uint8_t value) { put_wram(1, uint16_t(page << 8 | offset), {value}); }

    void run() {
        map_game_bank(7);
        gbx::Result r = call(address("func_07_41b9"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(shadow_bank(), 7);
    }
    std::vector<gbx::Call> reactions() const { return calls_of("reaction"); }
    size_t any_reactions() const { return calls_of("reaction").size() + calls_of("other_reaction").size(); }
};

// A D6-DD record inside the windows reacts by the tested record's row and
// its type, with BC = it, D = the tested page and the scratch bytes filled.
TEST(CollisionPass, CandidateContactHandsOverBothRecords) {
    Machine m;
    m.tested(0x80, 0xD3, 0x60, 0x60, 0x02);
    m.player(0xD8, 0x58, 0x60, 0x00, 0x80 | 0x09, 6, 6); // above the tested record
    m.cell(0x09);
    m.run();
    std::vector<gbx::Call> r = m.reactions();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].bc(), 0xD800);
    EXPECT_EQ(r[0].d, 0xD3);
    EXPECT_EQ(r[0].e, 0x80 + 0x25);
    EXPECT_EQ(r[0].high(0xFFAC), 0x80);
    EXPECT_EQ(r[0].high(0xFFAD), 0xD3);
    EXPECT_EQ(r[0].high(0xFF90), 0x09);
    EXPECT_EQ(r[0].high(0xFF8F), 0x60);
    EXPECT_EQ(r[0].high(0xFF8E), 0x60);
    EXPECT_EQ(r[0].high(0xFF91), 0x02);
    EXPECT_EQ(r[0].high(0xFF8D), 0x58);
    EXPECT_EQ(r[0].high(0xFF8C), 0x60);
    EXPECT_EQ(r[0].high(0xFF8A), 0) << "straight up";
    EXPECT_EQ(r[0].high(0xFF92) | r[0].high(0xFF93) << 8, 0x6740 + 4 * 5);
    EXPECT_EQ(m.any_reactions(), 1u);
}

// The windows: with S = 12 the touching y and x lie in -12 ... +11 of the
// tested record's, z in -7 ... +6 (type 0x17: by its radius_y).
TEST(CollisionPass, OverlapAndHeightWindows) {
    struct Case {
        const char* why;
        int dy, dx, dz;
        uint8_t type, ry;
        bool contact;
    } cases[] = {
        {"y -12", -12, 0, 0, 0x09, 6, true},  {"y +11", 11, 0, 0, 0x09, 6, true},
        {"y +12", 12, 0, 0, 0x09, 6, false},  {"y -13", -13, 0, 0, 0x09, 6, false},
        {"x -12", 0, -12, 0, 0x09, 6, true},  {"x +12", 0, 12, 0, 0x09, 6, false},
        {"x +11", 0, 11, 0, 0x09, 6, true},   {"x -13", 0, -13, 0, 0x09, 6, false},
        // dz is tested z - touching z.
        {"z -7", 0, 0, -7, 0x09, 6, true},    {"z +6", 0, 0, 6, 0x09, 6, true},
        {"z +7", 0, 0, 7, 0x09, 6, false},    {"z -8", 0, 0, -8, 0x09, 6, false},
        {"type 17 z -4", 0, 0, -4, 0x17, 4, true}, {"type 17 z +3", 0, 0, 3, 0x17, 4, true},
        {"type 17 z +4", 0, 0, 4, 0x17, 4, false}, {"type 17 z -5", 0, 0, -5, 0x17, 4, false},
        {"type 17 z -6 with radius 6", 0, 0, -6, 0x17, 6, true},
    };
    for (const Case& c : cases) {
        Machine m;
        m.tested(0xC0, 0xD5, 0x80, 0x80, 0x20);
        m.player(0xDA, uint8_t(0x80 + c.dy), uint8_t(0x80 + c.dx), uint8_t(0x20 - c.dz), 0x80 | c.type, c.ry,
                 uint8_t(12 - 6));
        // Radius y counts in the y window: keep S = 12 there.
        if (c.ry != 6) m.field(0xD5, 0xC0 + 0x26, uint8_t(12 - c.ry));
        m.player(0xD0, 0x10, 0x10, 0x00, 0x80, 6, 6); // the controlled character far away
        m.cell(c.type);
        m.run();
        EXPECT_EQ(m.reactions().size(), c.contact ? 1u : 0u) << c.why;
        EXPECT_EQ(m.any_reactions(), c.contact ? 1u : 0u) << c.why;
    }
}

// Who may touch: the first of D6 ... DD, then the front box, then the
// controlled character; a record marked hit, one whose type is not in its
// mask, invincible, frozen, or a character not free to act change that.
TEST(CollisionPass, WhoTouchesFirst) {
    enum Setup { kTwoCandidates, kHitAlready, kMaskClear, kInvincible80, kInvincibleC0, kFrozen,
                 kFrozenCandidate, kNotFree, kInvincibleNotFree, kPageDE, kBoxTypeZero, kHitOdd, kNotTakingPart,
                 kFrozen10, kPageD5, kPageDD, kCandidateOut, kCandidateMasked, kHeightThenNext };
    struct Case {
        const char* why;
        Setup setup;
        uint8_t cls;
        int reactions;
        uint16_t bc;
    } cases[] = {
        {"lowest page first", kTwoCandidates, 0x80, 1, 0xD700},
        {"hit this frame already", kHitAlready, 0x80, 0, 0},
        {"a secondary hit this frame already", kHitAlready, 0xC0, 0, 0},
        {"the touching type not in the mask", kMaskClear, 0xC0, 0, 0},
        {"an invincible hittable meets the controlled character only", kInvincible80, 0x80, 1, 0xD000},
        {"an invincible secondary is not tested", kInvincibleC0, 0xC0, 0, 0},
        {"a frozen record is not touched by the character", kFrozen, 0x80, 0, 0},
        {"but by a D6-DD record", kFrozenCandidate, 0x80, 1, 0xD900},
        {"a character not free to act touches nothing", kNotFree, 0x80, 0, 0},
        {"nor an invincible hittable, D000 being no candidate", kInvincibleNotFree, 0x80, 0, 0},
        {"page DE is no candidate", kPageDE, 0xC0, 1, 0xD000},
        {"no front box with type 0", kBoxTypeZero, 0xC0, 1, 0xD000},
        {"any result with bit 7 is a hit already", kHitOdd, 0x80, 0, 0},
        {"a hittable out of the pass, odd type", kNotTakingPart, 0x80, 0, 0},
        {"a secondary out of the pass, odd type", kNotTakingPart, 0xC0, 0, 0},
        {"frozen at 0x10", kFrozen10, 0x80, 0, 0},
        {"page D5 is no candidate", kPageD5, 0x80, 1, 0xD000},
        {"page DD is the last candidate", kPageDD, 0xC0, 1, 0xDD00},
        {"a candidate out of the pass", kCandidateOut, 0x80, 1, 0xD000},
        {"a candidate whose type is not in the mask", kCandidateMasked, 0x80, 1, 0xD000},
        {"a candidate out of height, then one in reach", kHeightThenNext, 0x80, 1, 0xD900},
    };
    for (const Case& c : cases) {
        Machine m;
        const uint8_t page = 0xD4;
        m.tested(c.cls, page, 0x50, 0x52);   // on the controlled character
        m.cell(0x00);                         // the character's type
        const uint8_t f = 0x80 | 0x00;
        switch (c.setup) {
        case kTwoCandidates:
            m.player(0xD9, 0x50, 0x52, 0, f, 6, 6);
            m.player(0xD7, 0x50, 0x52, 0, f, 6, 6);
            break;
        case kHitAlready: m.field(page, c.cls + 0x2A, 0x80); break;
        case kMaskClear:
            m.put_rom(7, 0x6940 + 4 * 5, {0xFE, 0xFF, 0xFF, 0xFF}); // type 0 left out
            break;
        case kInvincible80:
        case kInvincibleC0:
            m.field(page, c.cls + 0x2B, 0x03);
            m.player(0xD8, 0x50, 0x52, 0, f, 6, 6);
            break;
        case kFrozen: m.field(page, c.cls + 0x2E, 0x05); break;
        case kFrozenCandidate:
            m.field(page, c.cls + 0x2E, 0x05);
            m.player(0xD9, 0x50, 0x52, 0, f, 6, 6);
            break;
        case kNotFree: m.field(0xD0, 0x2A, 0x01); break;
        case kInvincibleNotFree:
            m.field(page, c.cls + 0x2B, 0x03);
            m.put_wram(0, 0xCC02, {0x01}); // a cutscene runs
            break;
        case kPageDE: m.player(0xDE, 0x50, 0x52, 0, f, 6, 6); break;
        case kHitOdd: m.field(page, c.cls + 0x2A, 0x81); break;
        case kNotTakingPart: m.field(page, c.cls + 0x24, 0x05); break;
        case kFrozen10: m.field(page, c.cls + 0x2E, 0x10); break;
        case kPageD5: m.player(0xD5, 0x50, 0x52, 0, f, 6, 6); break;
        case kPageDD: m.player(0xDD, 0x50, 0x52, 0, f, 6, 6); break;
        case kCandidateOut: m.player(0xD8, 0x50, 0x52, 0, 0x00, 6, 6); break;
        case kCandidateMasked:
            m.put_rom(7, 0x6740 + 4 * 5, {0xFD, 0xFF, 0xFF, 0xFF}); // type 1 left out
            m.player(0xD8, 0x50, 0x52, 0, 0x81, 6, 6);
            break;
        case kHeightThenNext:
            m.player(0xD8, 0x50, 0x52, 0x40, f, 6, 6);
            m.player(0xD9, 0x50, 0x52, 0, f, 6, 6);
            break;
        case kBoxTypeZero:
            // The box would be on the record but has no type.
            m.field(0xD0, 0x08, 1);
            break;
        }
        m.run();
        EXPECT_EQ(m.any_reactions(), size_t(c.reactions)) << c.why;
        if (c.reactions) {
            ASSERT_EQ(m.reactions().size(), 1u) << c.why;
        }
        if (c.reactions) {
            EXPECT_EQ(m.reactions()[0].bc(), c.bc) << c.why;
            // The character's own point, not the box's.
            if (c.setup == kBoxTypeZero) {
                EXPECT_EQ(m.reactions()[0].high(0xFF8C), 0x50) << c.why;
            }
        }
    }
}

// Against the controlled character: its height window (-7 ... +6 of the
// tested z less its z), its box with both radii, and the page
// controlled_object_page names with that record's own type.
TEST(CollisionPass, ControlledCharacterWindows) {
    struct Case {
        const char* why;
        int dy, dz;
        uint8_t page, type;
        bool contact;
    } cases[] = {
        {"z -7", 0, -7, 0xD0, 0x00, true},   {"z +6", 0, 6, 0xD0, 0x00, true},
        {"z +7", 0, 7, 0xD0, 0x00, false},   {"z -8", 0, -8, 0xD0, 0x00, false},
        {"y -12", -12, 0, 0xD0, 0x00, true}, {"y +12", 12, 0, 0xD0, 0x00, false},
        {"the character on D1, type 3", 0, 0, 0xD1, 0x03, true},
    };
    for (const Case& c : cases) {
        Machine m;
        m.player(0xD0, 0x50, 0x50, 0x30, 0x80, 6, 6);
        if (c.page != 0xD0) {
            m.player(c.page, 0x50, 0x50, 0x30, uint8_t(0x80 | c.type), 6, 6);
            m.put_wram(0, 0xCC48, {c.page});
        }
        // dy is the character's y less the tested y; dz the tested z less the character's.
        m.tested(0x80, 0xD4, uint8_t(0x50 - c.dy), 0x50, uint8_t(0x30 + c.dz));
        m.cell(c.type);
        m.run();
        ASSERT_EQ(m.reactions().size(), c.contact ? 1u : 0u) << c.why;
        EXPECT_EQ(m.any_reactions(), c.contact ? 1u : 0u) << c.why;
        if (c.contact) {
            EXPECT_EQ(m.reactions()[0].bc(), c.page << 8) << c.why;
        }
    }
}

// The controlled character's own x and radius_x: 11 to the right of the
// tested record is still in reach.
TEST(CollisionPass, ControlledCharacterXWindow) {
    Machine m;
    m.player(0xD0, 0x50, 0x70, 0x00, 0x80, 6, 6);
    m.tested(0x80, 0xD4, 0x50, 0x65);
    m.cell(0x00);
    m.run();
    ASSERT_EQ(m.reactions().size(), 1u);
    EXPECT_EQ(m.reactions()[0].bc(), 0xD000);
}

// Large radii: the record handed over is still the page's record 0.
TEST(CollisionPass, LargeRadiiHandTheRecordStart) {
    Machine m;
    m.tested(0x80, 0xD4, 0x50, 0x52);
    m.field(0xD4, 0x80 + 0x26, 0x20), m.field(0xD4, 0x80 + 0x27, 0x20);
    m.player(0xD8, 0x50, 0x52, 0, 0x80, 0x20, 0x20);
    m.cell(0x00);
    m.run();
    ASSERT_EQ(m.reactions().size(), 1u);
    EXPECT_EQ(m.reactions()[0].bc(), 0xD800);
}

// The angle toward a candidate off the tested record's axis, and from a D6
// contact toward D000 up and left, wherever the D6 record is.
TEST(CollisionPass, AnglesOffTheAxis) {
    {
        Machine m;
        m.tested(0xC0, 0xD3, 0x60, 0x60);
        m.player(0xD8, 0x58, 0x68, 0x00, 0x80 | 0x09, 6, 6);
        m.cell(0x09);
        m.run();
        ASSERT_EQ(m.reactions().size(), 1u);
        EXPECT_EQ(m.reactions()[0].high(0xFF8A), 0x05) << "up and right, as the angle service grades 8 up and 8 right";
    }
    {
        Machine m;
        m.player(0xD0, 0x30, 0x30, 0x00, 0x80, 6, 6);
        m.tested(0xC0, 0xD1, 0x60, 0x60);
        m.player(0xD6, 0x60, 0x68, 0x00, 0x80 | 0x04, 6, 6);
        m.cell(0x04);
        m.run();
        ASSERT_EQ(m.reactions().size(), 1u);
        EXPECT_EQ(m.reactions()[0].high(0xFF8A), 0x1B) << "up and left, toward D000, as the angle service grades it";
    }
}

// The front box lies by the character's direction; a contact names D000 but
// measures from the box; a D6 contact measures toward D000.
TEST(CollisionPass, FrontBoxAndTargetPoints) {
    const Bytes boxes[4] = {{0x49, 0x51, 1, 6}, {0x50, 0x56, 7, 1}, {0x56, 0x4F, 1, 6}, {0x50, 0x49, 7, 1}};
    for (uint8_t dir = 0; dir < 4; dir++) {
        Machine m;
        m.field(0xD0, 0x08, dir);
        m.set([](GBContext* c) { c->f_c = 1; }); // whatever carry the caller leaves
        m.run();
        EXPECT_EQ(m.wram(0, 0xCC8A, 4), boxes[dir]) << int(dir);
    }
    for (uint8_t type : {uint8_t(0x02), uint8_t(0x10)}) {
        Machine m;
        m.field(0xD0, 0x08, 0); // up: the box at (0x49, 0x51)
        m.put_wram(0, 0xCC89, {type});
        m.tested(0x80, 0xD2, 0x45, 0x51);
        m.field(0xD2, 0x80 + 0x26, 4); // the box's window in y: 1 + 4
        m.cell(type);
        m.run();
        std::vector<gbx::Call> r = m.reactions();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].bc(), 0xD000);
        EXPECT_EQ(r[0].high(0xFF90), type);
        EXPECT_EQ(r[0].high(0xFF8D), 0x49);
        EXPECT_EQ(r[0].high(0xFF8C), 0x51);
        EXPECT_EQ(r[0].high(0xFF8A), 16) << "down toward the box";
    }
    {
        // The box's type not in the tested record's mask.
        Machine m;
        m.field(0xD0, 0x08, 0);
        m.put_wram(0, 0xCC89, {0x02});
        m.tested(0x80, 0xD2, 0x45, 0x51);
        m.put_rom(7, 0x6740 + 4 * 5, {0xFB, 0xFF, 0xFF, 0xFF});
        m.field(0xD2, 0x80 + 0x26, 4);
        m.cell(0x02);
        m.run();
        EXPECT_EQ(m.any_reactions(), 0u);
    }
    {
        // The box's type not in the mask: the character's own contact is
        // tried, with the tested record's freeze counter, not that of the
        // page's class-00 record.
        Machine m;
        m.field(0xD0, 0x08, 0);
        m.put_wram(0, 0xCC89, {0x02});
        m.tested(0x80, 0xD2, 0x50, 0x52);
        m.put_rom(7, 0x6740 + 4 * 5, {0xFB, 0xFF, 0xFF, 0xFF});
        m.field(0xD2, 0x2E, 0x05);
        m.cell(0x00);
        m.run();
        std::vector<gbx::Call> r = m.reactions();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].bc(), 0xD000);
    }
    {
        // The box misses, the character touches: the freeze counter read is
        // the tested record's, whatever the rest of its page holds.
        Machine m;
        m.field(0xD0, 0x08, 0);
        m.put_wram(0, 0xCC89, {0x02});
        m.put_wram(1, 0xD400, Bytes(0x80, 0x01));
        m.tested(0x80, 0xD4, 0x58, 0x50);
        m.cell(0x00);
        m.run();
        ASSERT_EQ(m.reactions().size(), 1u);
        EXPECT_EQ(m.reactions()[0].bc(), 0xD000);
    }
    {
        // One pixel further up: out of the box by its own radii, out of the
        // character's reach too.
        Machine m;
        m.field(0xD0, 0x08, 0);
        m.put_wram(0, 0xCC89, {0x02});
        m.tested(0x80, 0xD2, 0x44, 0x51);
        m.field(0xD2, 0x80 + 0x26, 4);
        m.cell(0x02);
        m.run();
        EXPECT_EQ(m.any_reactions(), 0u);
    }
    {
        Machine m;
        m.player(0xD0, 0x20, 0x60, 0x00, 0x80, 6, 6);   // the character straight above
        m.tested(0xC0, 0xD1, 0x60, 0x60);
        m.player(0xD6, 0x60, 0x68, 0x00, 0x80 | 0x04, 6, 6); // the D6 record to the right
        m.cell(0x04);
        m.run();
        std::vector<gbx::Call> r = m.reactions();
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].bc(), 0xD600);
        EXPECT_EQ(r[0].high(0xFF8A), 0) << "toward D000, not the D6 record";
    }
}

// Every tested record of both classes gets its own test in one pass.
TEST(CollisionPass, EveryRecordOfBothClasses) {
    Machine m;
    m.tested(0x80, 0xD0, 0x50, 0x50);
    m.tested(0x80, 0xDF, 0x50, 0x50);
    m.tested(0xC0, 0xD0, 0x50, 0x50);
    m.tested(0xC0, 0xDF, 0x50, 0x50);
    m.cell(0x00);
    // Record-like bytes on pages the pass does not visit (C0, and E0, the
    // echo of C0): on the character, of type 5, taking part.
    m.put_wram(0, 0xC08B, {0x50, 0, 0x50, 0, 0});
    m.put_wram(0, 0xC0A4, {0x85, kRow, 6, 6, 0, 0, 0, 0, 0, 0, 0});
    m.put_wram(0, 0xC0CB, {0x50, 0, 0x50, 0, 0});
    m.put_wram(0, 0xC0E4, {0x85, kRow, 6, 6, 0, 0, 0, 0, 0, 0, 0});
    // And on page CF, below D0, with the stack moved out of the way.
    m.sp(0xFFFC);
    m.put_wram(0, 0xCF8B, {0x50, 0, 0x50, 0, 0});
    m.put_wram(0, 0xCFA4, {0x85, kRow, 6, 6, 0, 0, 0, 0, 0, 0, 0});
    m.put_wram(0, 0xCFCB, {0x50, 0, 0x50, 0, 0});
    m.put_wram(0, 0xCFE4, {0x85, kRow, 6, 6, 0, 0, 0, 0, 0, 0, 0});
    m.run();
    std::vector<gbx::Call> r = m.reactions();
    ASSERT_EQ(r.size(), 4u);
    const uint8_t order[4][2] = {{0x80, 0xD0}, {0x80, 0xDF}, {0xC0, 0xD0}, {0xC0, 0xDF}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(r[i].high(0xFFAC), order[i][0]) << i;
        EXPECT_EQ(r[i].d, order[i][1]) << i;
        EXPECT_EQ(r[i].e, order[i][0] + 0x25) << i;
    }
}

// The masks the image gives, through the pass: records of both classes,
// each of one type, on a candidate of each touching type in turn; a record
// reacts exactly when its entry holds the type's bit.
TEST(CollisionPass, TypeMasksOfTheImage) {
    struct Entry {
        uint8_t type;
        uint8_t mask[4];
    };
    std::vector<Entry> hittable = {
        {0x00, {0x00, 0x00, 0x00, 0x00}}, {0x01, {0xFF, 0x0F, 0xF0, 0xFE}}, {0x07, {0x00, 0x00, 0x60, 0x7C}},
        {0x16, {0x0F, 0x00, 0x00, 0x00}}, {0x28, {0xF0, 0xBF, 0xF0, 0x7F}}, {0x29, {0x01, 0x00, 0x00, 0x00}},
        {0x2A, {0xFF, 0x32, 0x70, 0x7E}}, {0x35, {0xF1, 0xBF, 0xF0, 0x7F}}, {0x53, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (uint8_t t = 0x60; t <= 0x6F; t++) hittable.push_back({t, {0, 0, 0, 0}});
    const std::vector<Entry> secondary = {
        {0x01, {0xF0, 0x3F, 0x60, 0x00}}, {0x02, {0x00, 0x00, 0x00, 0x00}}, {0x03, {0xF0, 0x3F, 0xF0, 0x7E}},
        {0x04, {0x00, 0x00, 0x00, 0x00}}, {0x05, {0xF0, 0x3F, 0x70, 0x7C}}, {0x06, {0x00, 0x00, 0x00, 0x08}},
        {0x07, {0x00, 0x00, 0x00, 0x00}}, {0x08, {0x00, 0x00, 0x00, 0x00}}, {0x09, {0x00, 0x00, 0x00, 0x00}},
        {0x0B, {0xF0, 0x3F, 0xF0, 0x7E}}, {0x0D, {0x00, 0x00, 0x00, 0xFC}}, {0x0F, {0xF0, 0x01, 0x80, 0x00}},
        {0x10, {0xF1, 0x3F, 0x60, 0x00}}, {0x13, {0x00, 0x00, 0x00, 0xFC}}, {0x14, {0xF1, 0x3F, 0x60, 0x00}},
        {0x15, {0xF1, 0x3F, 0x60, 0x00}}, {0x16, {0x00, 0x00, 0x80, 0x08}}, {0x18, {0xFF, 0x11, 0x00, 0x00}},
        {0x24, {0x0F, 0x00, 0x00, 0x00}}, {0x26, {0x09, 0x00, 0x00, 0x01}}, {0x28, {0xF1, 0x3F, 0x60, 0x00}},
        {0x40, {0x0D, 0x00, 0x00, 0x00}}, {0x41, {0x09, 0x00, 0x00, 0x00}}, {0x42, {0x0D, 0x00, 0x00, 0x00}},
        {0x43, {0x09, 0x00, 0x00, 0x00}}, {0x44, {0x09, 0x00, 0x00, 0x00}}, {0x45, {0x09, 0x00, 0x00, 0x00}},
    };
    // Sixteen records of each class at a time, one a page, all on the candidate.
    for (size_t first = 0; first < std::max(hittable.size(), secondary.size()); first += 16) {
        for (uint8_t t = 0; t < 32; t++) {
            Machine m;
            m.player(0xD0, 0x10, 0x10, 0x00, 0x80, 6, 6); // the controlled character far away
            m.player(0xD7, 0x50, 0x50, 0x00, uint8_t(0x80 | t), 6, 6);
            std::vector<std::pair<uint16_t, bool>> placed; // class and page, whether its entry holds t
            auto place = [&](uint8_t cls, const std::vector<Entry>& entries) {
                for (size_t i = first; i < entries.size() && i < first + 16; i++) {
                    const Entry& e = entries[i];
                    uint16_t base = uint16_t((0xD0 + i - first) << 8 | cls);
                    m.put_wram(1, base + 0x0B, {0x50, 0, 0x50, 0, 0});
                    m.put_wram(1, base + 0x24, {uint8_t(0x80 | e.type), kRow, 6, 6});
                    placed.push_back({base, (e.mask[t >> 3] >> (t & 7) & 1) != 0});
                }
            };
            place(0x80, hittable);
            place(0xC0, secondary);
            m.run();
            std::set<uint16_t> reacted;
            for (const gbx::Call& c : m.calls())
                if (c.name == "reaction" || c.name == "other_reaction") reacted.insert(uint16_t(c.d << 8 | c.high(0xFFAC)));
            std::string wrong;
            for (auto [base, holds] : placed) {
                if (reacted.count(base) != (holds ? 1u : 0u)) {
                    char name[32];
                    std::snprintf(name, sizeof name, " %s 0x%02X", (base & 0xFF) == 0x80 ? "hittable" : "secondary",
                                  m.wram(1, uint16_t(base + 0x24), 1)[0] & 0x7F);
                    wrong += name;
                }
            }
            EXPECT_EQ(wrong, "") << "the types whose reaction to touching type " << int(t) << " is not their entry's";
        }
    }
}

// The rows the image gives, through the pass: records of type 0x53, whose
// mask takes every type, each on a row of its own, touched by a candidate
// of each type in turn, hand the reaction dispatch the id of their cell.
TEST(CollisionPass, ReactionRowsOfTheImage) {
    // Cells as hex pairs by column; "--" a cell the listing leaves to tests.
    const std::string open = "-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --";
    const std::string none = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    const std::string shots = "1F 1F 1F 1F 1F 1F 1F 1F 1F 1C 1C 1F 1F 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 1C 20 20 20 20 20 20 20";
    struct Row {
        uint8_t row;
        std::string cells;
    } rows[] = {
        {4, "02 " + none.substr(3) + " " + none},
        {6, "02 " + shots},
        {7, "3C " + shots},
        {12, "-- -- -- -- 21 21 21 21 21 21 -- -- -- -- -- -- -- -- -- -- 1C 1B 1B -- -- 20 20 20 20 20 20 --"},
        {20, "-- -- -- -- 0B 0B 0B 0B 0B 0B -- 0B -- -- -- -- -- -- -- -- 0B -- -- 0B 0B 0B -- -- 0B -- -- --"},
        {29, "02 " + open.substr(3) + " " + open},
        {37, "3C " + open.substr(3) + " " + open},
        {81, "02 " + open.substr(3) + " " + open},
        {94, open + " -- -- -- -- -- -- -- -- -- 21 21 21 21 -- -- --"},
        {95, "-- -- -- -- 0B 0B 0B 0B 0B 0B -- -- -- -- -- -- " + open},
        {96, "3D -- -- -- 0B 0B 0B 0B 0B 0B -- -- -- -- -- -- " + open},
        {101, "03 06 06 06 16 16 16 16 16 16 00 00 00 00 00 00 00 00 00 00 1C 1B 1B 00 00 20 20 20 20 20 20 00"},
        {106, "03 00 00 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 1C 00 00 00 00 00 00 00"},
    };
    for (uint8_t t = 0; t < 32; t++) {
        Machine m;
        m.watch("rst_00");
        m.player(0xD0, 0x10, 0x10, 0x00, 0x80, 6, 6);
        m.player(0xD7, 0x50, 0x50, 0x00, uint8_t(0x80 | t), 6, 6);
        for (size_t i = 0; i < std::size(rows); i++) {
            uint16_t base = uint16_t((0xD0 + i) << 8 | 0x80);
            m.put_wram(1, base + 0x0B, {0x50, 0, 0x50, 0, 0});
            m.put_wram(1, base + 0x24, {0x80 | 0x53, rows[i].row, 6, 6});
        }
        m.run();
        size_t seen = 0;
        for (const gbx::Call& c : m.calls_of("rst_00")) {
            if (c.top != 0x435B) continue;
            seen++;
            const Row& r = rows[c.d - 0xD0];
            ASSERT_EQ(r.cells.size(), 32u * 3 - 1) << int(r.row);
            std::string cell = r.cells.substr(3 * t, 2);
            if (cell != "--") {
                EXPECT_EQ(int(c.a), std::stoi(cell, nullptr, 16)) << "row " << int(r.row) << " column " << int(t);
            }
        }
        EXPECT_EQ(seen, std::size(rows)) << "column " << int(t);
    }
}

// The type-mask test: bit t & 7 of byte t >> 3.
TEST(CollisionPass, TypeMaskTest) {
    struct Case {
        uint8_t t;
        Bytes mask;
        uint8_t a;
    } cases[] = {
        {0x00, {0x01, 0, 0, 0}, 0x01}, {0x07, {0x7F, 0, 0, 0}, 0x00}, {0x08, {0, 0x01, 0, 0}, 0x01},
        {0x13, {0, 0, 0x08, 0}, 0x08}, {0x1F, {0xFF, 0xFF, 0xFF, 0x7F}, 0x00}, {0x1F, {0, 0, 0, 0x80}, 0x80},
    };
    for (const Case& c : cases) {
        Machine m;
        m.put_wram(0, 0xC800, c.mask);
        m.map_game_bank(7);
        m.regs(c.t, 0x12, 0x34, 0x56, 0x78, 0xC8, 0x00);
        gbx::Result r = m.call(m.address("func_07_4313"));
        ASSERT_TRUE(r.ok) << r.failure;
        GBContext* t = m.translated();
        EXPECT_EQ(t->a, c.a) << int(c.t);
        EXPECT_EQ(t->f_z, c.a == 0) << int(c.t);
        EXPECT_EQ(t->b, 0) << int(c.t);
        EXPECT_EQ(t->c, c.mask[c.t >> 3]) << int(c.t);
        EXPECT_EQ(m.hl(), 0x00F8 + (c.t & 7)) << int(c.t);
        EXPECT_EQ(m.de(), 0x5678) << int(c.t);
    }
}

} // namespace
