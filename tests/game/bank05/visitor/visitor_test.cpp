// The visitor character: its flight routines, services and searches, its
// drops and toll when caught, and its hunt, stun, verdict and departure.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/items.h"
#include "visitor_character_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kD100 = 0xD100, kD000 = 0xD000;
constexpr uint16_t kEventFlags = 0xC641, kMoney = 0xC6A5, kHealthItem = 0xC6A2, kItem03 = 0xC6AA;
constexpr uint16_t kCounts = 0xC6B5, kHud = 0xCBEA, kTextBoxOpen = 0xCBA0, kFreeze = 0xCCA4;
constexpr uint16_t kMusic = 0xCC51, kRoomMusic = 0xCC62, kSpawned = 0xCC3A, kUseDelay = 0xCC85;
enum : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kCounter = 0x06, kCounter2 = 0x07, kDirection = 0x08, kAngle = 0x09, kY = 0x0B, kXFraction = 0x0C,
    kX = 0x0D, kZFraction = 0x0E, kZ = 0x0F, kSpeed = 0x10, kSpeedZ = 0x14, kRelated = 0x16,
    kRelated2 = 0x18, kDamageTaken = 0x25, kRadiusY = 0x26, kRadiusX = 0x27, kForm = 0x28, kHealth = 0x29,
    kCollected = 0x2A, kInvincible = 0x2B, kSpecialMask = 0x2C, kFreezeCounter = 0x2E, kReactionFlags = 0x2F,
    kLocal30 = 0x30, kLocal3a = 0x3A, kLocal3b = 0x3B, kLocal3c = 0x3C, kLocal3d = 0x3D, kLocal3e = 0x3E,
};

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        put_wram(0, 0xC000, Bytes(0x1000, 0));
        write(0xFFA8, {0x00, 0x00, 0x00});
        map_game_bank(5);
        ram(kD100, {0x01, 0x0E});
        field(kLocal30, 0xEE);
        ram(kD000, {0x01, 0x00});
        // Animations of id 0x0E: n is two entries of two frames.
        Bytes list, entries;
        for (int n = 0; n < 0x20; n++) {
            uint16_t at = uint16_t(0x7E80 + 8 * n);
            list.insert(list.end(), {uint8_t(at), uint8_t(at >> 8)});
            entries.insert(entries.end(), {0x02, uint8_t(n), 0x00, 0x02, uint8_t(0x80 | n), 0xFF, 0xFF, 0xF9});
        }
        put_rom(0x06, 0x446F + 2 * 0x0E, {0x00, 0x7E});
        put_rom(0x06, 0x7E00, list);
        put_rom(0x06, 0x7E80, entries);
        for (const char* name : {"func_0c74", "func_184b", "func_2a51", "func_24af"}) watch(name);
    }
    uint8_t byte(uint16_t address) const { return wram(address < 0xD000 ? 0 : 1, address, 1)[0]; }
    void ram(uint16_t address, const Bytes& bytes) { put_wram(address < 0xD000 ? 0 : 1, address, bytes); }
    uint8_t field(uint8_t f) const { return byte(uint16_t(kD100 + f)); }
    void field(uint8_t f, uint8_t value) { ram(uint16_t(kD100 + f), {value}); }
    uint16_t field16(uint8_t f) const { return uint16_t(field(f) | field(uint8_t(f + 1)) << 8); }
    // A visitor of this form hunting (state 7) at (0x50, 0x50).
    void hunting(uint8_t form) {
        field(kState, 7);
        field(kForm, form);
        field(kY, 0x50);
        field(kX, 0x50);
    }
    void field16(uint8_t f, uint16_t v) { ram(uint16_t(kD100 + f), {uint8_t(v), uint8_t(v >> 8)}); }
    // Of the items the visitor asks about (the drops' 0x02, 0x03 and
    // 0x20-0x24, the tolls' 0x05-0x0A, the scene's 0x41), those whose low
    // three bits are among `slots` owned; item 0x41 holds `value`.
    void own(std::initializer_list<int> slots, uint8_t value = 0) {
        const uint8_t asked[] = {0x02, 0x03, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
                                 0x20, 0x21, 0x22, 0x23, 0x24, 0x41};
        for (uint8_t item : asked)
            for (int s : slots)
                if ((item & 7) == s) gbx::own_item(*this, item);
        gbx::set_item_value(*this, 0x41, value);
    }
    // The controlled character at (0x60, 0x70), where the toll's pickups
    // go, with more of every payment than the toll can take.
    void toll_payable() {
        ram(kD000 + kY, {0x60});
        ram(kD000 + kX, {0x70});
        ram(kMoney, {0x99, 0x99});
        ram(kHealthItem, {0x60});
        ram(kItem03, {0x99});
        ram(kCounts, {0x99, 0x99, 0x99, 0x99, 0x99});
    }
    // A pickup on page p: class 0xC0, id, kind in sub_id and param.
    void pickup(uint8_t page, uint8_t id, uint8_t kind, uint8_t y, uint8_t x) {
        ram(uint16_t(page << 8 | 0xC0), {0x01, id, kind, kind});
        ram(uint16_t(page << 8 | 0xCB), {y, 0x00, x});
        ram(uint16_t(page << 8 | 0xE6), {0x06, 0x06});
    }

    gbx::Result routine(const char* name, uint8_t b = 0) {
        write(0xFFAC, {0x00, 0xD1});
        set([b](GBContext* x) {
            x->d = 0xD1;
            x->b = b;
        });
        gbx::Result r = call(address(name));
        EXPECT_TRUE(r.ok) << name << ": " << r.failure;
        return r;
    }
    bool z() const { return translated()->f_z != 0; }
    bool cy() const { return translated()->f_c != 0; }

    // One frame of the visitor through the test's state table; true when
    // the first record's update would have followed.
    bool frame() {
        write(0xFFAC, {0x00, 0xD1});
        set([](GBContext* x) { x->d = 0xD1; });
        gbx::Result r = call(address("visitor_frame"));
        EXPECT_TRUE(r.ok) << r.failure;
        for (const gbx::Call& c : calls()) seen.push_back(c);
        return !calls_of("probe").empty();
    }
    int frames_in(uint8_t state, int limit) {
        int n = 0;
        while (field(kState) == state && n < limit) {
            frame();
            n++;
        }
        return n;
    }
    std::vector<gbx::Call> seen_of(const std::string& name) const {
        std::vector<gbx::Call> out;
        for (const gbx::Call& c : seen)
            if (c.name == name) out.push_back(c);
        return out;
    }
    std::vector<gbx::Call> seen;
};

// The hover: z by speed_z without gravity, reversed every 0x16 frames;
// form 2 keeps its height; on the ground a downward speed keeps z at 0.
TEST(VisitorFlight, Hover) {
    struct Case {
        const char* why;
        uint8_t form;
        uint16_t z, speed_z;
        uint8_t countdown;
        uint16_t z_after, speed_z_after;
        uint8_t countdown_after;
    } cases[] = {
        {"form 2 keeps its height", 2, 0xF800, 0x0040, 5, 0xF800, 0x0040, 5},
        {"sinks a quarter pixel", 0, 0xF800, 0x0040, 5, 0xF840, 0x0040, 4},
        {"rises a quarter pixel", 1, 0xF800, 0xFFC0, 5, 0xF7C0, 0xFFC0, 4},
        {"on the ground it stays", 0, 0x0000, 0x0040, 5, 0x0000, 0x0040, 4},
        {"reversed at the count's end", 0, 0xF800, 0x0040, 1, 0xF840, 0xFFC0, 0x16},
        {"and back", 1, 0xF800, 0xFFC0, 1, 0xF7C0, 0x0040, 0x16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        m.field(kForm, c.form);
        m.field16(kZFraction, c.z);
        m.field16(kSpeedZ, c.speed_z);
        m.field(kLocal3c, c.countdown);
        m.routine("func_05_659f");
        EXPECT_EQ(m.field16(kZFraction), c.z_after);
        EXPECT_EQ(m.field16(kSpeedZ), c.speed_z_after);
        EXPECT_EQ(m.field(kLocal3c), c.countdown_after);
    }
}

// The turn step: one step every local_3a calls, the countdown kept across
// a change of the wanted angle; an opposite angle is reached clockwise.
TEST(VisitorFlight, TurnStep) {
    Machine m;
    m.field(kAngle, 0x18);
    m.field(kLocal3d, 0x08);
    m.field(kLocal3a, 3);
    m.field(kLocal3b, 3);
    for (int i = 0; i < 2; i++) {
        m.routine("func_05_65be");
        EXPECT_EQ(m.field(kAngle), 0x18);
    }
    m.routine("func_05_65be");
    EXPECT_EQ(m.field(kAngle), 0x19);
    EXPECT_EQ(m.field(kLocal3b), 3);
    m.field(kLocal3a, 1);
    m.field(kLocal3b, 1);
    std::vector<int> path;
    while (m.field(kAngle) != 0x08 && path.size() < 40) {
        m.routine("func_05_65be");
        path.push_back(m.field(kAngle));
    }
    std::vector<int> expected = {0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(path, expected);
    // Counter-clockwise the short way.
    m.field(kLocal3d, 0x05);
    m.routine("func_05_65be");
    EXPECT_EQ(m.field(kAngle), 0x07);
}

// The flight animation: none during the entry route; by direction and
// form, and not started again while it runs; NZ whatever happens.
TEST(VisitorFlight, FlightAnimation) {
    struct Case {
        uint8_t catchable, form, angle, running;
        uint8_t animation;
    } cases[] = {
        {0, 1, 0x10, 0xEE, 0xEE}, {1, 0, 0x00, 0xEE, 0x04}, {1, 1, 0x10, 0xEE, 0x0A},
        {1, 2, 0x18, 0xEE, 0x0F}, {1, 0, 0x1C, 0xEE, 0x04}, {1, 0, 0x0B, 0xEE, 0x05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << int(c.angle) << " form " << int(c.form));
        Machine m;
        m.field(kLocal3e, c.catchable);
        m.field(kForm, c.form);
        m.field(kAngle, c.angle);
        m.routine("func_05_65d2");
        EXPECT_FALSE(m.z());
        EXPECT_EQ(m.field(kLocal30), c.animation);
        if (c.catchable) {
            m.routine("func_05_65d2");
            EXPECT_TRUE(m.calls_of("func_2a51").empty()) << "not started again";
            EXPECT_FALSE(m.z());
        }
    }
}

TEST(VisitorFlight, Clamp) {
    struct Case {
        uint8_t y, x, y_after, x_after;
    } cases[] = {
        {0xF5, 0xF5, 0x20, 0x08}, {0x79, 0x99, 0x78, 0x98}, {0x1F, 0x07, 0x20, 0x08},
        {0x20, 0x08, 0x20, 0x08}, {0x50, 0x60, 0x50, 0x60}, {0xF0, 0xF0, 0x20, 0x08}, {0xEF, 0xEF, 0x78, 0x98}, {0x77, 0x97, 0x77, 0x97},
    };
    for (const Case& c : cases) {
        Machine m;
        m.field(kY, c.y);
        m.field(kX, c.x);
        m.field(kXFraction, 0x5A);
        m.routine("func_05_68ae");
        EXPECT_EQ(m.field(kY), c.y_after) << int(c.y);
        EXPECT_EQ(m.field(kX), c.x_after) << int(c.x);
        EXPECT_EQ(m.field(kXFraction), 0x5A);
    }
}

// The small services: the quarter toward the controlled character, the
// visit count, the lift-off and the landing check.
TEST(VisitorServices, QuarterCountLiftOffAndLanding) {
    struct Quarter {
        uint8_t y, x, quarter;
    } quarters[] = {{0x20, 0x50, 0x00}, {0x50, 0x80, 0x08}, {0x80, 0x50, 0x10}, {0x50, 0x20, 0x18}, {0x20, 0x38, 0x18}};
    for (const Quarter& q : quarters) {
        Machine m;
        m.field(kY, 0x50);
        m.field(kX, 0x50);
        m.ram(kD000 + kY, {q.y});
        m.ram(kD000 + kX, {q.x});
        m.routine("func_05_6aca");
        EXPECT_EQ(m.translated()->a, q.quarter) << int(q.y) << "," << int(q.x);
    }
    for (auto [before, after] : {std::pair{0x00, 0x01}, {0xAE, 0xAF}, {0x0F, 0x0F}, {0xBF, 0xBF}, {0x17, 0x18}}) {
        Machine m;
        m.ram(kEventFlags, {uint8_t(before)});
        m.routine("func_05_6b8e");
        EXPECT_EQ(m.byte(kEventFlags), after) << before;
    }
    {
        Machine m;
        m.field16(kSpeedZ, 0x7755);
        m.field(kSpeedZ - 1, 0x5A);
        m.routine("func_05_6ab7");
        EXPECT_EQ(m.field(kZ), 0xF8);
        EXPECT_EQ(m.field16(kSpeedZ), 0x0040);
        EXPECT_EQ(m.field(kSpeedZ - 1), 0x5A);
        EXPECT_EQ(m.field(kLocal3c), 0x16);
        EXPECT_EQ(m.hl(), 0xD13D);
    }
    for (bool plain : {true, false}) {
        Machine m;
        m.field(kY, 0x50);
        m.field(kX, 0x50);
        m.field16(kZFraction, 0xF380);
        m.ram(0xCE55, {uint8_t(plain ? 0x00 : 0x0F)});
        m.ram(kEventFlags, {0x03});
        m.routine("func_05_6b73");
        EXPECT_EQ(m.byte(kEventFlags), 0x03) << "no visit counted";
        EXPECT_EQ(m.field(kCounter2), 0x30);
        EXPECT_EQ(m.field(kDirection), 0xF3) << "the height kept";
        EXPECT_EQ(m.z(), !plain);
        EXPECT_EQ(m.translated()->a, 0);
        EXPECT_EQ(m.field16(kZFraction), plain ? 0x0000 : 0xF380);
    }
}

// The toll of each kind: what it needs, what it takes, the kind it leaves.
TEST(VisitorServices, Toll) {
    struct Case {
        const char* why;
        uint8_t kind;
        std::initializer_list<int> owned;
        uint16_t address;
        Bytes before, after;
        bool taken;
        uint8_t taken_kind;
    } cases[] = {
        {"money: none", 13, {}, kMoney, {0x00, 0x00}, {0x00, 0x00}, false, 0},
        {"money: one unit", 13, {}, kMoney, {0x01, 0x00}, {0x00, 0x00}, true, 0x0C},
        {"money: 100", 13, {}, kMoney, {0x00, 0x01}, {0x99, 0x00}, true, 0x0C},
        {"health 0x0C", 11, {}, kHealthItem, {0x0C}, {0x08}, true, 0x0B},
        {"health 0x0B", 12, {}, kHealthItem, {0x0B}, {0x0B}, false, 0},
        {"bombs 4", 10, {2}, kItem03, {0x04}, {0x00}, true, 0x0A},
        {"bombs 12 (BCD)", 10, {2}, kItem03, {0x12}, {0x08}, true, 0x0A},
        {"bombs 3", 10, {2}, kItem03, {0x03}, {0x03}, false, 0x0A},
        {"bombs, item not owned", 10, {}, kItem03, {0x20}, {0x20}, false, 0x0A},
        // Kinds 5-9: the item whose id is the kind, the count of 0x20 + kind - 5.
        {"kind 5", 5, {5}, kCounts, {0x10}, {0x05}, true, 0x05},
        {"kind 5 below 5", 5, {5}, kCounts, {0x04}, {0x04}, false, 0x05},
        {"kind 9", 9, {1}, kCounts + 4, {0x25}, {0x20}, true, 0x09},
        {"kind 7 not owned", 7, {0, 1}, kCounts + 2, {0x50}, {0x50}, false, 0x07},
        {"kind 6", 6, {6}, kCounts + 1, {0x05}, {0x00}, true, 0x06},
        {"kind 8", 8, {0}, kCounts + 3, {0x31}, {0x26}, true, 0x08},
        {"kind 8 below 5", 8, {0}, kCounts + 3, {0x04}, {0x04}, false, 0x08},
        {"health 0x0C by kind 12", 12, {}, kHealthItem, {0x0C}, {0x08}, true, 0x0B},
        // Payments that leave exactly 1; money with both bytes alike.
        {"bombs 5", 10, {2}, kItem03, {0x05}, {0x01}, true, 0x0A},
        {"kind 5 at 6", 5, {5}, kCounts, {0x06}, {0x01}, true, 0x05},
        {"money: 101", 13, {}, kMoney, {0x01, 0x01}, {0x00, 0x01}, true, 0x0C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        m.own(c.owned);
        m.ram(c.address, c.before);
        m.routine("func_05_6b00", c.kind);
        EXPECT_EQ(m.wram(0, c.address, c.before.size()), c.after);
        EXPECT_EQ(!m.z(), c.taken);
        if (!c.taken) { EXPECT_EQ(m.translated()->a, 0); }
        EXPECT_EQ(m.hram(0xFF8B), c.taken_kind);
        if (c.kind == 11 || c.kind == 12) { EXPECT_EQ(m.byte(kHud) & 0x04, c.taken ? 0x04 : 0); }
        if (c.kind <= 10) { EXPECT_EQ(m.byte(kHud) & 0x02, c.taken ? 0x02 : 0) << "the counts shown again"; }
    }
}

// The toll's word table at 6B05 and the kind entries it names, each entered
// at its own address with a toll it can take.
TEST(VisitorServices, TollEntries) {
    struct Case {
        uint8_t kind;
        uint16_t entry;
        uint16_t address;
        Bytes after;
    } cases[] = {
        {5, 0x6B3E, kCounts, {0x94}},         {6, 0x6B3E, kCounts + 1, {0x94}},
        {7, 0x6B3E, kCounts + 2, {0x94}},     {8, 0x6B3E, kCounts + 3, {0x94}},
        {9, 0x6B3E, kCounts + 4, {0x94}},     {10, 0x6B26, kItem03, {0x95}},
        {11, 0x6B5B, kHealthItem, {0x5C}},    {12, 0x6B5B, kHealthItem, {0x5C}},
        {13, 0x6B17, kMoney, {0x98, 0x99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        Machine m;
        int word = 0x6B05 + 2 * (c.kind - 5);
        EXPECT_EQ(m.rom(5, uint16_t(word)) | m.rom(5, uint16_t(word + 1)) << 8, c.entry);
        m.own({0, 1, 2, 3, 4, 5, 6, 7});
        m.toll_payable();
        m.write(0xFFAC, {0x00, 0xD1});
        m.set([&](GBContext* x) {
            x->d = 0xD1;
            x->b = c.kind;
        });
        gbx::Result r = m.call(c.entry);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_FALSE(m.z());
        EXPECT_EQ(m.wram(0, c.address, c.after.size()), c.after);
    }
}

// The target: special pickups first, kind 0 before 1 ... before 4 wherever
// they are; then the nearest of the first ordinary kind in the order that
// has any (a tie to the higher page); unavailable or free records never.
TEST(VisitorSearches, Target) {
    struct Pickup {
        uint8_t page, id, kind, y, x;
        uint8_t enabled = 1;
    };
    struct Case {
        const char* why;
        std::vector<Pickup> pickups;
        uint8_t chosen; // 0: none
    } cases[] = {
        {"3 right and 3 left tie", {{0xD2, 0x14, 0x08, 0x50, 0x4D}, {0xD3, 0x14, 0x08, 0x50, 0x53}}, 0xD3},
        {"no record in the echo of page C0", {{0xC0, 0x14, 0x05, 0x50, 0x50}}, 0},
        {"no special one in the echo of page C0", {{0xC0, 0x15, 0x00, 0x50, 0x50}}, 0},
        {"none in page CF", {{0xCF, 0x14, 0x05, 0x50, 0x50}}, 0},
        {"no special one in page CF", {{0xCF, 0x15, 0x00, 0x50, 0x50}}, 0},
        {"special in page D0", {{0xD0, 0x15, 0x03, 0x50, 0x50}}, 0xD0},
        {"a freed special record is none", {{0xD3, 0x15, 0x00, 0x50, 0x50, 0}, {0xD6, 0x14, 0x0D, 0x20, 0x20}}, 0xD6},
        {"any enabled value, special", {{0xD3, 0x15, 0x01, 0x50, 0x50, 2}, {0xD6, 0x14, 0x05, 0x20, 0x20}}, 0xD3},
        {"any enabled value, ordinary", {{0xD3, 0x14, 0x0B, 0x50, 0x50, 2}}, 0xD3},
        {"nothing", {}, 0},
        {"special before ordinary", {{0xD3, 0x14, 0x05, 0x50, 0x52}, {0xD8, 0x15, 0x03, 0x20, 0x90}}, 0xD8},
        {"special kind 1 before kind 2", {{0xD5, 0x15, 0x02, 0x50, 0x52}, {0xD9, 0x15, 0x01, 0x20, 0x90}}, 0xD9},
        {"kind 5 before a nearer kind 0x0A", {{0xD3, 0x14, 0x0A, 0x50, 0x52}, {0xD8, 0x14, 0x05, 0x20, 0x90}}, 0xD8},
        {"the nearest of a kind", {{0xD2, 0x14, 0x0C, 0x20, 0x20}, {0xD6, 0x14, 0x0C, 0x58, 0x48}, {0xDB, 0x14, 0x0C, 0x70, 0x70}}, 0xD6},
        {"a tie: the higher page", {{0xD4, 0x14, 0x05, 0x50, 0x58}, {0xD7, 0x14, 0x05, 0x58, 0x50}}, 0xD7},
        {"being collected: never", {{0xD4, 0x14, 0x85, 0x50, 0x51}, {0xD7, 0x14, 0x05, 0x70, 0x70}}, 0xD7},
        {"only unavailable ones", {{0xD4, 0x15, 0x80, 0x50, 0x51}, {0xD7, 0x14, 0x8D, 0x70, 0x70}}, 0},
        {"kind 14 is no pickup of the hunt", {{0xD4, 0x14, 0x0E, 0x50, 0x51}}, 0},
        {"in page D0 too", {{0xD0, 0x14, 0x0D, 0x50, 0x51}}, 0xD0},
        {"an ordinary record of a special kind is none", {{0xD3, 0x14, 0x02, 0x50, 0x50}, {0xD9, 0x14, 0x06, 0x20, 0x20}}, 0xD9},
        {"y decides", {{0xD3, 0x14, 0x07, 0x58, 0x50}, {0xD5, 0x14, 0x07, 0x20, 0x50}}, 0xD3},
        {"special kind 0 in the last page", {{0xD2, 0x15, 0x04, 0x50, 0x50}, {0xDF, 0x15, 0x00, 0x20, 0x20}}, 0xDF},
        {"special kind 4", {{0xD2, 0x14, 0x05, 0x50, 0x50}, {0xD6, 0x15, 0x04, 0x20, 0x20}}, 0xD6},
        {"a special of no hunted kind", {{0xD2, 0x15, 0x05, 0x50, 0x50}, {0xD6, 0x14, 0x0D, 0x20, 0x20}}, 0xD6},
        {"an ordinary one in the last page", {{0xD2, 0x14, 0x0D, 0x50, 0x50}, {0xDF, 0x14, 0x0A, 0x20, 0x20}}, 0xDF},
        {"the last kind of the order", {{0xD9, 0x14, 0x0D, 0x20, 0x20}}, 0xD9},
        {"3 up and 3 down tie", {{0xD2, 0x14, 0x08, 0x53, 0x50}, {0xD3, 0x14, 0x08, 0x4D, 0x50}}, 0xD3},
        {"3 left and 3 right tie", {{0xD2, 0x14, 0x08, 0x50, 0x53}, {0xD3, 0x14, 0x08, 0x50, 0x4D}}, 0xD3},
        {"3 down and 4 up", {{0xD2, 0x14, 0x08, 0x4C, 0x50}, {0xD3, 0x14, 0x08, 0x53, 0x50}}, 0xD3},
        {"3 right and 4 left", {{0xD2, 0x14, 0x09, 0x50, 0x4C}, {0xD3, 0x14, 0x09, 0x50, 0x53}}, 0xD3},
        {"sums of 0x80 and 0x90", {{0xD2, 0x14, 0x06, 0x10, 0x10}, {0xD3, 0x14, 0x06, 0x98, 0x98}}, 0xD2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        m.field(kY, 0x50);
        m.field(kX, 0x50);
        for (const Pickup& p : c.pickups) {
            m.pickup(p.page, p.id, p.kind, p.y, p.x);
            m.ram(uint16_t(p.page << 8 | 0xC0), {p.enabled});
        }
        if (c.why == std::string("only unavailable ones")) m.ram(0xDAC0, {0x00, 0x14, 0x05});
        m.write(0xFF91, {0xD7});             // a best page left from before
        m.write(0xFFAC, {0x00, 0xD1});
        m.set([](GBContext* x) {
            x->d = 0xD1;
            x->c = 0x02;                     // nothing the search is handed
        });
        ASSERT_TRUE(m.call(m.address("func_05_69f5")).ok);
        EXPECT_EQ(m.z(), c.chosen != 0);
        if (c.chosen) { EXPECT_EQ(m.hl(), c.chosen << 8 | 0xC0); }
    }
    // The visitor's own y and x, each against the pickup's.
    Machine m;
    m.field(kY, 0x40);
    m.field(kX, 0x70);
    m.pickup(0xD3, 0x14, 0x06, 0x40, 0x20);
    m.pickup(0xD8, 0x14, 0x06, 0x70, 0x70);
    m.routine("func_05_69f5");
    EXPECT_EQ(m.hl(), 0xD8C0);
}

// The lift candidates: an id-3 record is taken when held already, or on
// the ground and neither removed nor picked up; the first search clears
// related_object, a refused record leaves it as it was.
TEST(VisitorSearches, LiftCandidates) {
    struct Case {
        uint8_t flags, z;
        bool accepted;
    } cases[] = {{0x00, 0x00, true}, {0x00, 0xF0, false}, {0x20, 0x00, false}, {0x40, 0x00, false},
                 {0x80, 0xF0, true}, {0xE0, 0xF0, true}, {0x1F, 0x7F, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << int(c.flags) << " z " << int(c.z));
        Machine m;
        m.ram(0xD700, {0x01, 0x03});
        m.ram(0xD70F, {c.z});
        m.ram(0xD72F, {c.flags});
        m.field(kRelated - 1, 0x5A);
        m.field(kRelated, 0x99);
        m.field(kRelated + 1, 0x77);
        m.routine("func_05_6a8c");
        EXPECT_EQ(m.z(), c.accepted);
        EXPECT_EQ(m.field(kRelated), c.accepted ? 0xD7 : 0x00);
        EXPECT_EQ(m.field(kRelated + 1), 0x00);
        EXPECT_EQ(m.field(kRelated - 1), 0x5A);
        // The next search after D7 finds the one on DC.
        m.ram(0xDC00, {0x01, 0x03});
        m.field(kRelated + 1, 0x77);
        m.write(0xFFAC, {0x00, 0xD1});
        m.set([](GBContext* x) { x->d = 0xD1; x->h = 0xD7; });
        ASSERT_TRUE(m.call(m.address("func_05_6a9a")).ok);
        EXPECT_TRUE(m.z());
        EXPECT_EQ(m.field(kRelated), 0xDC);
        EXPECT_EQ(m.field(kRelated + 1), 0x00);
    }
}

// One drop attempt by kind: a special kind 1-4 once a visit by its bit
// (2 and 3 share one), none for a kind whose item is not owned.
TEST(VisitorDrops, Attempt) {
    struct Case {
        uint8_t kind, mask;
        bool made;
        uint8_t mask_after;
        uint8_t once = 0;       // invincible_counter, kind 0's once-a-visit mark
    } cases[] = {{0, 0x00, true, 0x00}, {0, 0x00, false, 0x00, 0x02},{1, 0x00, true, 0x04}, {1, 0x02, true, 0x06}, {1, 0x04, false, 0x04}, {2, 0x05, true, 0x07},
                 {3, 0x02, false, 0x02}, {3, 0x04, true, 0x06}, {4, 0x06, true, 0x07}, {4, 0x01, false, 0x01},
                 {5, 0x00, false, 0x00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " mask " << int(c.mask));
        Machine m;
        m.own({2});                          // the item of kinds 0-4, not kind 5's 0x20
        m.field(kZ, 0xF0);
        m.field(kSpecialMask, c.mask);
        m.field(kInvincible, c.once);
        m.set([&c](GBContext* x) {
            x->d = 0xD1;
            x->a = c.kind;
            x->b = c.kind;                   // as the drops pass it
        });
        m.write(0xFFAC, {0x00, 0xD1});
        ASSERT_TRUE(m.call(m.address("func_05_6948")).ok);
        int made = 0;
        for (int page = 0xD0; page <= 0xDF; page++)
            if (m.byte(uint16_t(page << 8 | 0xC0))) made++;
        EXPECT_EQ(made, c.made ? 1 : 0);
        EXPECT_EQ(m.field(kSpecialMask), c.mask_after);
        EXPECT_FALSE(m.cy());
        if (!c.made) { EXPECT_FALSE(m.z()) << "not given"; }
    }
}

// The catch with item 0x41 at value 1: the scene's record and bit 4, no
// drops.
TEST(VisitorDrops, SceneInsteadOfDrops) {
    Machine m;
    m.own({1}, 1);
    m.field(kHealth, 7);
    m.routine("func_05_68df");
    ASSERT_EQ(m.calls_of("func_24af").size(), 1u);
    EXPECT_EQ(m.calls_of("func_24af")[0].b, 0x94);
    EXPECT_EQ(m.byte(0xD241), 0x94);
    EXPECT_EQ(m.byte(kEventFlags), 0x10);
    EXPECT_EQ(m.field(kHealth), 7);
    for (int page = 0xD0; page <= 0xDF; page++) EXPECT_EQ(m.byte(uint16_t(page << 8 | 0xC0)), 0);
    // Without a free scripted record: nothing at all.
    Machine n;
    n.own({1}, 1);
    for (int page = 0xD2; page <= 0xDF; page++) n.ram(uint16_t(page << 8 | 0x40), {0x01});
    n.routine("func_05_68df");
    EXPECT_EQ(n.byte(kEventFlags), 0x00);
    for (int page = 0xD0; page <= 0xDF; page++) EXPECT_EQ(n.byte(uint16_t(page << 8 | 0xC0)), 0);
}

// The catch: five ordinary drops at the visitor, the special ones on top
// (kind 0 once, kinds 2 and 3 not both), a toll of up to five payments at
// the controlled character; over several seeds.
TEST(VisitorDrops, DropsAndToll) {
    int short_tolls = 0;
    for (uint8_t height : {0xF0, 0x00})
    for (int seed = 0; seed < 48; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " height " << int(height));
        Machine m;
        m.own({2, 3}, 5);
        m.write(0xFF94, {uint8_t(seed * 37 + 1), uint8_t(seed * 11 + 5)});
        m.field(kParam, uint8_t((seed >> 1) & 1));
        m.field(kY, 0x40);
        m.field(kX, 0x30);
        m.field(kZ, height);
        m.field(kHealth, 9);
        m.field(kCollected, 9);
        m.ram(kD000 + kY, {0x60});
        m.ram(kD000 + kX, {0x70});
        m.ram(kMoney, {0x50, 0x00});
        if (seed & 1) m.ram(kEventFlags, {0x80});
        m.routine("func_05_68df", 0x5A);
        int ordinary = 0, toll = 0;
        std::multiset<int> special;
        for (int page = 0xD0; page <= 0xDF; page++) {
            Bytes r = m.wram(1, uint16_t(page << 8 | 0xC0), 0x10);
            if (!r[0]) continue;
            EXPECT_EQ(r[2], r[3]) << "kind in sub_id and param";
            if (r[0x0B] == 0x40 && r[0x0D] == 0x30) {
                EXPECT_EQ(r[0x0F], height) << "at the visitor's height";
                if (r[1] == 0x14) {
                    ordinary++;
                    EXPECT_TRUE(r[2] >= 10 && r[2] <= 13) << int(r[2]);
                } else {
                    EXPECT_EQ(r[1], 0x15);
                    special.insert(r[2]);
                }
            } else {
                EXPECT_EQ(r[0x0B], 0x60);
                EXPECT_EQ(r[0x0D], 0x70);
                EXPECT_EQ(r[1], 0x14);
                EXPECT_EQ(r[2], 0x0C) << "only money can be paid";
                toll++;
            }
        }
        // A special pickup counts as a drop only on the ground.
        EXPECT_EQ(ordinary + (height ? 0 : int(special.size())), 5);
        EXPECT_LE(toll, 5);
        if (toll > 0 && toll < 5) short_tolls++; // the passes ran out after a payment
        EXPECT_EQ(50 - toll, (m.byte(kMoney) >> 4) * 10 + (m.byte(kMoney) & 0x0F));
        for (int k : {0, 1, 2, 3, 4}) EXPECT_LE(special.count(k), 1u) << k;
        EXPECT_FALSE(special.count(2) && special.count(3));
        EXPECT_EQ(size_t(m.field(kInvincible)), special.count(0));
        if (seed & 1) { EXPECT_EQ(special.count(0), 0u) << "collected once: never again"; }
        if ((seed >> 1) & 1) { EXPECT_EQ(special.count(0), 0u) << "param 1 weighs kind 0 at nothing"; }
        uint8_t mask = 0;
        for (int k : special)
            if (k) mask |= Bytes{0x04, 0x02, 0x02, 0x01}[k - 1];
        EXPECT_EQ(m.field(kSpecialMask), mask);
        EXPECT_EQ(m.field(kHealth), 0);
        EXPECT_EQ(m.field(kCollected), 0);
    }
    EXPECT_GT(short_tolls, 0) << "31 passes do not always find five payments";
}

// Only item 0x03 owned: only kind 0x0A counts; nothing can be paid: 31
// passes of the toll.
TEST(VisitorDrops, OwnedItemsAndAnUnpaidToll) {
    Machine m;
    m.own({3});
    m.watch("func_05_6b00");
    m.write(0xFF94, {0x5A, 0x3C});          // a zero state would draw kind 0 for ever
    m.field(kZ, 0xF0);
    m.routine("func_05_68df");
    int drops = 0;
    for (int page = 0xD0; page <= 0xDF; page++) {
        Bytes r = m.wram(1, uint16_t(page << 8 | 0xC0), 3);
        if (!r[0]) continue;
        EXPECT_EQ(r[1], 0x14);
        EXPECT_EQ(r[2], 0x0A);
        drops++;
    }
    EXPECT_EQ(drops, 5);
    EXPECT_EQ(m.calls_of("func_05_6b00").size(), 31u);
}

// The drops need item 0x02 or 0x03: with neither no draw is made and the
// toll alone is taken; item 0x02 alone brings the five. Every toll can be
// paid, and the rest of the visitor is left as it was.
TEST(VisitorDrops, TheItemsTheDropsNeed) {
    struct Case {
        Bytes items;
        int drops;
    } cases[] = {{{0x0A, 0x20, 0x21, 0x22, 0x23, 0x24}, 0}, {{0x02, 0x0A, 0x20, 0x21, 0x22, 0x23, 0x24}, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drops " << c.drops);
        Machine m;
        for (uint8_t item : c.items) gbx::own_item(m, item);
        m.watch("func_05_6948");
        m.write(0xFF94, {0x5A, 0x3C});
        m.field(kY, 0x40);
        m.field(kX, 0x30);
        m.field(kZ, 0xF0);
        m.field(kHealth, 9);
        m.field(kCollected, 9);
        m.toll_payable();
        Bytes before = m.wram(1, kD100, 0x40);
        m.routine("func_05_68df");
        int drops = 0, toll = 0;
        for (int page = 0xD0; page <= 0xDF; page++) {
            Bytes r = m.wram(1, uint16_t(page << 8 | 0xC0), 0x0E);
            if (!r[0]) continue;
            if (r[0x0B] == 0x60 && r[0x0D] == 0x70) {
                toll++;
            } else if (r[1] == 0x14) {
                drops++;
                EXPECT_TRUE(r[2] >= 11 && r[2] <= 13) << "a kind of item 0x02: " << int(r[2]);
            }
        }
        EXPECT_EQ(drops, c.drops);
        if (!c.drops) { EXPECT_TRUE(m.calls_of("func_05_6948").empty()) << "nothing drawn"; }
        EXPECT_EQ(toll, 5);
        EXPECT_EQ(m.field(kHealth), 0);
        EXPECT_EQ(m.field(kCollected), 0);
        Bytes after = m.wram(1, kD100, 0x40);
        for (uint8_t f : {kCounter, kHealth, kCollected, kInvincible, kSpecialMask}) after[f] = before[f];
        EXPECT_EQ(after, before);
        EXPECT_EQ(m.field(kCounter), 0);
    }
}

// Everything can be paid: the toll stops at its fifth payment, each a
// pickup at the controlled character, and leaves the count at 0.
TEST(VisitorDrops, TollStopsAtFive) {
    for (int seed = 0; seed < 4; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Machine m;
        m.own({0, 1, 2, 3, 4, 5, 6, 7});
        m.watch("func_05_6b00");
        m.write(0xFF94, {uint8_t(seed * 29 + 3), uint8_t(seed * 13 + 7)});
        m.field(kZ, 0xF0);
        m.toll_payable();
        m.routine("func_05_68df");
        int toll = 0;
        for (int page = 0xD0; page <= 0xDF; page++) {
            Bytes r = m.wram(1, uint16_t(page << 8 | 0xC0), 0x0E);
            if (r[0] && r[0x0B] == 0x60 && r[0x0D] == 0x70) toll++;
        }
        EXPECT_EQ(toll, 5);
        EXPECT_EQ(m.field(kCounter), 0);
        EXPECT_LT(m.calls_of("func_05_6b00").size(), 31u) << "it stopped before its last pass";
    }
}

// No free secondary record: the drops count all the same and end; the
// toll takes its payments without pickups.
TEST(VisitorDrops, NoFreeRecord) {
    Machine m;
    m.own({2, 3});
    for (int page = 0xD0; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0xC0), {0x01, 0x77});
    m.ram(kMoney, {0x00, 0x01});
    m.write(0xFF94, {0x5A, 0xC3});
    m.field(kZ, 0xF0);
    m.ram(0xC0C0, Bytes(0x10, 0x5A));
    m.ram(0xC000, Bytes(0x10, 0x5A));
    m.routine("func_05_68df");
    for (int page = 0xD0; page <= 0xDF; page++) EXPECT_EQ(m.byte(uint16_t(page << 8 | 0xC1)), 0x77);
    EXPECT_EQ(m.wram(0, 0xC0C0, 0x10), Bytes(0x10, 0x5A)) << "nothing made past the last page";
    EXPECT_EQ(m.wram(0, 0xC000, 0x10), Bytes(0x10, 0x5A));
    const int left = m.byte(kMoney + 1) * 100 + (m.byte(kMoney) >> 4) * 10 + (m.byte(kMoney) & 0x0F);
    EXPECT_GE(left, 95) << "at most five payments";
    EXPECT_LT(left, 100) << "taken though no pickup could be made";
}

// The hunt of a form-0 visitor: to the pickup, landing on plain ground,
// waiting for the delivery, eating, the meal pause and back to its height.
TEST(VisitorHunt, FormZeroEatsAndRests) {
    Machine m;
    m.field(kState, 6);
    m.field(kY, 0x50);
    m.field(kX, 0x40);
    m.field(kZ, 0xF0);
    m.field(kAngle, 0x06);
    m.field(kLocal3d, 0x55);
    m.field(kSpeed, 0x28);
    m.field(kRadiusY, 2);
    m.field(kRadiusX, 2);
    m.field(kLocal3a, 1);
    m.field(kLocal3b, 1);
    m.field(kLocal3c, 0x16);
    m.field(kHealth, 3);
    m.pickup(0xD4, 0x14, 0x05, 0x50, 0x58);
    m.ram(0xD4E4, {0x81});                  // collision_flags
    m.ram(0xD4EB, {0x05});                  // invincible_counter
    m.ram(0xD120, {0x05});                  // anim_counter
    m.frame();
    EXPECT_EQ(m.field(kLocal3d), 0x08) << "aimed at the target";
    EXPECT_EQ(m.field(kAngle), 0x07) << "one turn step";
    EXPECT_EQ(m.byte(0xD120), 4) << "the animation ticks";
    m.frame();
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.seen_of("func_0c74").size(), 1u) << "the music once";
    EXPECT_EQ(m.byte(kMusic), 0x2C);
    ASSERT_FALSE(m.seen_of("func_0c74").empty());
    EXPECT_EQ(m.seen_of("func_0c74")[0].a, 0x2C);
    EXPECT_EQ(m.field(kRelated2), 0xD4);
    EXPECT_EQ(m.field(kRelated2 + 1), 0xC0);
    const int n = m.frames_in(6, 40);
    EXPECT_GT(n, 0);
    ASSERT_EQ(m.field(kState), 7);
    EXPECT_EQ(m.byte(0xD4C4), 4) << "the pickup delivers itself";
    EXPECT_EQ(m.field(kFreezeCounter), 5);
    EXPECT_EQ(m.field(kCounter2), 0x30);
    EXPECT_EQ(m.field(kZ), 0) << "landed on plain ground";
    EXPECT_EQ(m.field(kLocal30), 0x16);
    m.frame();
    m.frame();
    EXPECT_EQ(m.field(kState), 7) << "waits for the delivery";
    m.field(kDamageTaken, 1);
    m.frame();
    EXPECT_EQ(m.byte(0xD4C3), 0x80);
    EXPECT_EQ(m.byte(0xD4E4), 0x00);
    EXPECT_EQ(m.byte(0xD4EB), 0x00);
    EXPECT_EQ(m.field(kHealth), 3 + 5);
    EXPECT_EQ(m.field(kFreezeCounter), 0x0E);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.frames_in(10, 100), 0x30);
    EXPECT_EQ(m.field(kState), 6);
    EXPECT_EQ(m.field(kZ), 0xF0) << "the kept height again";
    EXPECT_EQ(m.field(kLocal30), 0x04);
}

// Forms 1 and 2 reach their target in the air with their own pose.
TEST(VisitorHunt, AirFormsAtTheTarget) {
    for (uint8_t form : {1, 2}) {
        Machine m;
        m.field(kState, 6);
        m.field(kForm, form);
        m.field(kY, 0x50);
        m.field(kX, 0x56);
        m.field(kZ, 0xF0);
        m.field(kSpeed, 0x28);
        m.field(kAngle, 0x08);
        m.field(kRadiusY, 2);
        m.field(kRadiusX, 2);
        m.field(kLocal3c, 0x16);
        m.pickup(0xD4, 0x14, 0x0C, 0x50, 0x58);
        m.frame();
        EXPECT_EQ(m.field(kState), 7);
        EXPECT_EQ(m.field(kLocal30), 0x16 + form);
        EXPECT_EQ(m.field(kZ), 0xF0) << "never lands";
        EXPECT_EQ(m.field(kFreezeCounter), 0x0C);
    }
}

// The turn step of the hunt only while local_3d differs from the angle:
// a frame with the music playing already, aimed or not, with each field
// beside the two holding another value.
TEST(VisitorHunt, TurnOnlyWhenNotAimed) {
    for (uint8_t wanted : {0x08, 0x0C}) {
        SCOPED_TRACE(testing::Message() << "wanted " << int(wanted));
        Machine m;
        m.ram(kMusic, {0x2C});
        m.field(kState, 6);
        m.field(kY, 0x50);
        m.field(kX, 0x40);
        m.field(kZ, 0xF0);
        m.field(kDirection, 0x11);
        m.field(kAngle, 0x08);
        m.field(kAngle + 1, 0x13);
        m.field(kLocal3a, 3);
        m.field(kLocal3b, 2);
        m.field(kLocal3c, 0x16);
        m.field(kLocal3d, wanted);
        m.field(kLocal3e, 0x1D);
        m.pickup(0xD4, 0x14, 0x05, 0x50, 0x70);
        m.frame();
        EXPECT_TRUE(m.seen_of("func_0c74").empty());
        EXPECT_EQ(m.field(kLocal3b), wanted == 0x08 ? 2 : 1);
        EXPECT_EQ(m.field(kAngle), 0x08);
        EXPECT_EQ(m.field(kLocal3d), 0x08) << "aimed again by the choice";
    }
}

// The hunt under a text box: hover and animation only; with nothing left
// the verdict follows at once.
TEST(VisitorHunt, TextBoxAndNothingLeft) {
    Machine m;
    m.field(kState, 6);
    m.field(kY, 0x50);
    m.field(kX, 0x40);
    m.field(kSpeed, 0x28);
    m.field(kAngle, 0x08);
    m.field(kLocal3c, 0x16);
    m.field16(kSpeedZ, 0x0040);
    m.field(kZ, 0xF0);
    m.pickup(0xD4, 0x14, 0x05, 0x50, 0x70);
    m.ram(kTextBoxOpen, {1});
    m.frame();
    EXPECT_EQ(m.field(kX), 0x40);
    EXPECT_EQ(m.field(kRelated2), 0x00) << "no target chosen";
    EXPECT_EQ(m.field(kZFraction), 0x40) << "but it hovers";
    m.ram(kTextBoxOpen, {0});
    m.ram(0xD4C0, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kSubState), 0);
}

// The verdict by what each side got, the hold while it leaves, and the
// departure: counted, released, removed, the first record not run.
TEST(VisitorVerdict, TextsAndDeparture) {
    struct Case {
        uint8_t eaten, collected;
        uint16_t text;
        uint8_t form = 1;   // form 2 skips the hover, so only the departure's own LD H,D finds our record
    } cases[] = {{0, 0, 0x070C}, {3, 3, 0x0708}, {5, 2, 0x0706}, {2, 5, 0x0707},
                 {4, 5, 0x0707}, {0, 1, 0x0707}, {3, 3, 0x0708, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.eaten) << " eaten, " << int(c.collected) << " collected, form "
                                        << int(c.form));
        Machine m;
        m.field(kState, 9);
        m.field(kForm, c.form);
        m.field(kHealth, c.eaten);
        m.field(kCollected, c.collected);
        m.field(kY, 0x50);
        m.field(kX, 0x50);
        m.field(kLocal3c, 0x16);
        m.ram(kD000 + kY, {0x50});
        m.ram(kD000 + kX, {0x80});
        m.ram(kTextBoxOpen, {1});
        EXPECT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), 0) << "waits for the box of state 5";
        m.ram(kTextBoxOpen, {0});
        EXPECT_TRUE(m.frame());
        ASSERT_EQ(m.seen_of("func_184b").size(), 1u);
        EXPECT_EQ(m.seen_of("func_184b")[0].bc(), c.text);
        EXPECT_EQ(m.byte(kUseDelay), 0x3C);
        EXPECT_EQ(m.field(kLocal30), 0x04 + 4 * c.form + 1) << "facing the character on the right";
        EXPECT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), 1) << "while its text is open";
        m.ram(kTextBoxOpen, {0});
        EXPECT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.byte(kTextBoxOpen), 0x80);
        EXPECT_EQ(m.byte(kFreeze), 0x1F);
        EXPECT_EQ(m.field(kAngle), 0x18);
        EXPECT_EQ(m.field(kSpeed), 0x78);
        EXPECT_EQ(m.field(kLocal30), 0x07 + 4 * c.form);
    }
    Machine m;
    m.field(kState, 9);
    m.field(kSubState, 2);
    m.field(kAngle, 0x18);
    m.field(kSpeed, 0x78);
    m.field(kY, 0x50);
    m.field(kX, 0x20);
    m.field(kLocal3c, 0x16);
    m.ram(kEventFlags, {0x93});
    m.ram(kTextBoxOpen, {0x80});
    m.ram(kFreeze, {0x1F});
    m.ram(kSpawned, {1});
    m.ram(0xCC02, {1});
    m.ram(0xCCAB, {1});
    m.ram(kRoomMusic, {0x21});
    int n = 0;
    while (m.field(kId) == 0x0E && n < 40) {
        const bool first_ran = m.frame();
        n++;
        if (m.field(kId) == 0x0E) EXPECT_TRUE(first_ran);
        else EXPECT_FALSE(first_ran) << "the first record is not run in the frame of the removal";
    }
    EXPECT_LT(n, 40);
    EXPECT_EQ(m.wram(1, kD100, 0x40), Bytes(0x40, 0));
    EXPECT_EQ(m.byte(kEventFlags), 0x94);
    EXPECT_EQ(m.byte(kTextBoxOpen), 0);
    EXPECT_EQ(m.byte(kFreeze), 0);
    EXPECT_EQ(m.byte(kSpawned), 0);
    EXPECT_EQ(m.byte(0xCC02), 0);
    EXPECT_EQ(m.byte(0xCCAB), 0);
    EXPECT_EQ(m.byte(kMusic), 0x21);
    EXPECT_EQ(m.seen_of("func_0c74").back().a, 0x21);
}

// The stun of a form-1 visitor: 0x20 frames, a fall with gravity 0x40, a
// rest of 0x40 frames, a rise to z 0xE8; then the hunt again, one more
// point eaten.
TEST(VisitorStun, Sequence) {
    Machine m;
    m.field(kState, 8);
    m.field(kForm, 1);
    m.field(kCounter2, 0x20);
    m.field(kZ, 0xF0);
    m.field(kHealth, 4);
    m.field16(kSpeedZ, 0xFFC0);
    m.pickup(0xD6, 0x14, 0x0B, 0x30, 0x30);
    int pause = 0;
    while (m.field(kSubState) == 0 && pause < 100) {
        m.frame();
        pause++;
    }
    EXPECT_EQ(pause, 0x20);
    EXPECT_EQ(m.field(kLocal30), 0x13);
    EXPECT_EQ(m.field16(kSpeedZ), 0x0000);
    int fall = 0;
    while (m.field(kSubState) == 1 && fall < 100) {
        m.frame();
        fall++;
    }
    EXPECT_GT(fall, 2);
    EXPECT_EQ(m.field(kZ), 0);
    int rest = 0;
    while (m.field(kSubState) == 2 && rest < 200) {
        m.frame();
        rest++;
    }
    EXPECT_EQ(rest, 0x40);
    EXPECT_EQ(m.field(kLocal30), 0x08);
    int rise = 0;
    while (m.field(kState) == 8 && rise < 100) {
        m.frame();
        rise++;
    }
    EXPECT_EQ(rise, 0x18) << "z from 0 to 0xE8";
    EXPECT_EQ(m.field(kZ), 0xE8);
    EXPECT_EQ(m.field(kState), 6);
    EXPECT_EQ(m.field(kHealth), 5);
    EXPECT_EQ(m.field16(kSpeedZ), 0x0040);
    EXPECT_EQ(m.field(kRelated2), 0xD6) << "the target choice ran at once";
}

// The lift of a form-1 visitor: the id-3 object is pulled a pixel per axis
// a frame, raised only after a frame that began with both equal, and at
// z 0xF8 it goes; the visitor is stunned and its target let go.
TEST(VisitorHunt, FormOneLifts) {
    Machine m;
    m.hunting(1);
    m.field(kZ, 0xF0);
    m.pickup(0xD4, 0x14, 0x0B, 0x30, 0x30);
    m.field(kRelated2, 0xD4);
    m.field(kRelated2 + 1, 0xC0);
    m.ram(0xD700, {0x01, 0x03});
    m.ram(0xD70B, {0x59, 0x00, 0x5B});     // 9 px down, 11 px right: only the lift test's radii reach it
    m.ram(0xD726, {0x04, 0x04});
    m.frame();
    EXPECT_EQ(m.field(kRelated), 0xD7);
    EXPECT_EQ(m.byte(0xD72F), 0x80) << "held";
    EXPECT_EQ(m.byte(0xD70B), 0x58);
    EXPECT_EQ(m.byte(0xD70D), 0x5A);
    EXPECT_EQ(m.field(kRadiusY), 2);
    EXPECT_EQ(m.field(kRadiusX), 2);
    m.frame();
    EXPECT_EQ(m.byte(0xD70B), 0x57);
    EXPECT_EQ(m.byte(0xD70F), 0x00) << "not raised in a frame that moved it";
    int frames = 2;
    while (m.field(kState) == 7 && frames < 80) {
        m.frame();
        frames++;
    }
    EXPECT_EQ(frames, 11 + 29) << "pulled 11 frames, then 0x40 a frame until the pixel byte of z is 0xF8";
    EXPECT_EQ(m.byte(0xD70F), 0xF8);
    EXPECT_EQ(m.byte(0xD72F), 0xA0) << "it removes itself";
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kCounter2), 0x20);
    EXPECT_EQ(m.field(kLocal30), 0x1A);
    EXPECT_EQ(m.byte(0xD4C4), 1) << "the target let go";
    EXPECT_EQ(m.byte(0xD4C9), 0x80);
    EXPECT_EQ(m.field(kRelated2), 0);

    // An accepted object that does not overlap keeps the visitor waiting,
    // even with its target gone.
    Machine n;
    n.field(kState, 7);
    n.field(kForm, 1);
    n.field(kY, 0x50);
    n.field(kX, 0x50);
    n.field(kRelated2, 0xD4);
    n.field(kRelated2 + 1, 0xC0);
    n.ram(0xD700, {0x01, 0x03});
    n.ram(0xD70B, {0x20, 0x00, 0x20});
    n.frame();
    EXPECT_EQ(n.field(kRelated), 0xD7);
    EXPECT_EQ(n.byte(0xD70B), 0x20) << "not pulled";
    EXPECT_EQ(n.field(kState), 7);
}

// State 7 by what became of the target: none, freed, being collected, not
// yet delivered, eaten by each form (a value that differs from the next
// kind's), and a stored lift candidate that keeps the visitor waiting.
// Only the eaten record's param, invincible_counter and collision_flags
// change.
TEST(VisitorHunt, AtTheTargetOutcomes) {
    struct Case {
        const char* why;
        uint8_t form, page, enabled, sub_id, kind, delivered, related;
        uint8_t state;
        bool aimed, eaten;
        uint8_t id = 0x14;  // of the block at the target's page
    } cases[] = {
        {"no target", 0, 0x00, 1, 0x14, 0x0A, 1, 0x00, 7, false, false},
        {"target freed", 0, 0xD4, 0, 0x14, 0x0A, 1, 0x00, 6, true, false},
        {"being collected", 0, 0xD4, 1, 0x85, 0x05, 1, 0x00, 6, true, false},
        {"not delivered", 0, 0xD4, 1, 0x0A, 0x0A, 0, 0x00, 7, false, false},
        {"form 0 eats", 0, 0xD4, 1, 0x0A, 0x0A, 1, 0x00, 10, true, true},
        {"form 1 eats", 1, 0xD4, 1, 0x00, 0x00, 1, 0x00, 6, true, true},
        {"form 2 eats", 2, 0xD4, 1, 0x0C, 0x0C, 1, 0x00, 6, true, true},
        {"form 2 eats, a candidate stored", 2, 0xD4, 1, 0x0C, 0x0C, 1, 0xD7, 7, false, true},
        {"freed, a candidate stored", 0, 0xD4, 0, 0x0C, 0x0C, 1, 0xD7, 7, false, false},
        {"a special pickup eaten", 0, 0xD4, 1, 0x0A, 0x0A, 1, 0x00, 10, true, true, 0x15},
        // Collected after its delivery and its page taken by another object
        // in the same frame: the visitor eats as before, and writes nothing
        // into that object.
        {"form 0, the page taken", 0, 0xD4, 1, 0x0A, 0x0A, 1, 0x00, 10, true, true, 0x41},
        {"form 2, the page taken", 2, 0xD4, 1, 0x0C, 0x0C, 1, 0x00, 6, true, true, 0x04},
    };
    const uint8_t values[15] = {0x3C, 0x0F, 0x0A, 0x08, 0x06, 0x05, 0x05, 0x05, 0x05, 0x05, 0x04, 0x03, 0x02, 0x01, 0x00};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        m.hunting(c.form);
        m.field(kAngle, 0x05);
        m.field(kLocal3d, 0x12);
        m.field(kHealth, 0x10);
        m.field(kFreezeCounter, c.kind);
        m.field(kDamageTaken, c.delivered);
        m.field(kRelated, c.related);
        m.field(kRelated2, c.page);
        m.field(kRelated2 + 1, 0xC0);
        Bytes block(0x40);
        for (int i = 0; i < 0x40; i++) block[i] = uint8_t(0x40 + i);
        block[0x00] = c.enabled;
        block[0x01] = c.id;
        block[0x02] = c.sub_id;
        block[0x03] = c.kind;
        m.ram(0xD4C0, block);
        m.ram(0xD120, {0x05});
        m.write(0xFF8C, {0x11, 0x22, 0x33, 0x44});
        m.frame();
        EXPECT_EQ(m.byte(0xD120), 0x04) << "only the animation's count";
        if (c.form != 1) {
            EXPECT_EQ(m.hram(0xFF8C) << 24 | m.hram(0xFF8D) << 16 | m.hram(0xFF8E) << 8 | m.hram(0xFF8F), 0x11223344)
                << "no overlap test without a lift test";
        }
        EXPECT_EQ(m.field(kState), c.state);
        EXPECT_EQ(m.field(kAngle), c.aimed ? 0x12 : 0x05);
        EXPECT_EQ(m.field(kHealth), c.eaten ? 0x10 + values[c.kind] : 0x10);
        EXPECT_EQ(m.field(kFreezeCounter), c.eaten ? 0x0E : c.kind);
        if (c.eaten && (c.id & 0xFE) == 0x14) {
            block[0x03] = 0x80;
            block[0x24] = 0x00;
            block[0x2B] = 0x00;
        }
        EXPECT_EQ(m.wram(1, 0xD4C0, 0x40), block);
    }
}

// The lift test of a form-1 visitor in state 7 (radii 8 and 0x0A against
// the object's 4 and 4, reaching the far side short of the sum and the
// near side at it): the first candidate, else the next one
// after it; the one held is pulled toward the visitor, related_object
// names it, a second that is accepted but apart clears it; forms 0 and 2
// lift nothing. The radii are 2 again after it; the frame's animation
// step may leave any H behind it.
TEST(VisitorHunt, LiftTest) {
    struct Object {
        uint8_t page, y, x, z, flags;
    };
    struct Case {
        const char* why;
        uint8_t form;
        std::vector<Object> objects;
        uint8_t related, held;
    } cases[] = {
        {"11 px down reaches", 1, {{0xD7, 0x5B, 0x50, 0, 0}}, 0xD7, 0xD7},
        {"on the spot: raised", 1, {{0xD7, 0x50, 0x50, 0, 0}}, 0xD7, 0xD7},
        {"12 px down does not", 1, {{0xD7, 0x5C, 0x50, 0, 0}}, 0xD7, 0},
        {"14 px left reaches (the low side counts)", 1, {{0xD7, 0x50, 0x42, 0, 0}}, 0xD7, 0xD7},
        {"15 px left does not", 1, {{0xD7, 0x50, 0x41, 0, 0}}, 0xD7, 0},
        {"form 0 lifts nothing", 0, {{0xD7, 0x52, 0x52, 0, 0}}, 0x99, 0},
        {"form 2 lifts nothing", 2, {{0xD7, 0x52, 0x52, 0, 0}}, 0x99, 0},
        {"the first refused, the second", 1, {{0xD7, 0x52, 0x52, 0xF0, 0}, {0xDC, 0x52, 0x52, 0, 0}}, 0xDC, 0xDC},
        {"the first apart, the second", 1, {{0xD7, 0x20, 0x20, 0, 0}, {0xDC, 0x52, 0x4E, 0, 0}}, 0xDC, 0xDC},
        {"both apart", 1, {{0xD7, 0x20, 0x20, 0, 0}, {0xDC, 0x20, 0x80, 0, 0}}, 0x00, 0},
        {"both refused", 1, {{0xD7, 0x52, 0x52, 0, 0x20}, {0xDC, 0x52, 0x52, 0, 0x40}}, 0x00, 0},
        {"the first refused, the second apart", 1, {{0xD7, 0x52, 0x52, 0, 0x20}, {0xDC, 0x20, 0x80, 0x00, 0x00}}, 0x00, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        m.hunting(c.form);
        m.field(kRadiusY, 2);
        m.field(kRadiusX, 2);
        m.field(kRelated, 0x99);
        m.ram(0xD120, {0x01});              // an animation step this frame
        for (const Object& o : c.objects) {
            m.ram(uint16_t(o.page << 8), {0x01, 0x03});
            m.ram(uint16_t(o.page << 8 | 0x0B), {o.y, 0x00, o.x, 0x00, o.z});
            m.ram(uint16_t(o.page << 8 | 0x26), {0x04, 0x04});
            m.ram(uint16_t(o.page << 8 | 0x2F), {o.flags});
        }
        // Cartridge RAM left enabled: no write reaches the mapper.
        m.write(0xFFAC, {0x00, 0xD1});
        m.set([](GBContext* x) {
            x->d = 0xD1;
            x->ram_enabled = 1;
        });
        ASSERT_TRUE(m.call(m.address("visitor_frame")).ok);
        EXPECT_EQ(m.translated()->ram_enabled, 1);
        EXPECT_NE(m.byte(0xD120), 0x01) << "the animation ticked";
        EXPECT_EQ(m.field(kState), 7);
        EXPECT_EQ(m.field(kRelated), c.related);
        EXPECT_EQ(m.field(kRadiusY), 2);
        EXPECT_EQ(m.field(kRadiusX), 2);
        for (const Object& o : c.objects) {
            const uint16_t at = uint16_t(o.page << 8);
            const bool held = o.page == c.held;
            EXPECT_EQ(m.byte(at | 0x2F), held ? (o.flags | 0x80) : o.flags) << std::hex << o.page;
            EXPECT_EQ(m.byte(at | 0x0B), held ? o.y + (o.y < 0x50 ? 1 : o.y > 0x50 ? -1 : 0) : o.y);
            EXPECT_EQ(m.byte(at | 0x0D), held ? o.x + (o.x < 0x50 ? 1 : o.x > 0x50 ? -1 : 0) : o.x);
            const bool raised = held && o.y == 0x50 && o.x == 0x50;
            const Bytes z = raised ? Bytes{0xC0, uint8_t(o.z - 1)} : Bytes{0x00, o.z};
            EXPECT_EQ(m.wram(1, uint16_t(at | 0x0E), 2), z);
        }
    }
}

// The last raise of a lift: the object lets itself go, the visitor is
// stunned (sub_state 0, its param kept) and drops its target, which is
// told to leave only while its record is in use and still a pickup.
TEST(VisitorHunt, LiftEnds) {
    // Any non-zero enabled is in use; a page another object took after the
    // target's end is not written.
    for (auto [enabled, id] : {std::pair<uint8_t, uint8_t>{1, 0x14}, {6, 0x15}, {0, 0x14}, {1, 0x41}, {1, 0x16}}) {
        SCOPED_TRACE(testing::Message() << "target enabled " << int(enabled) << " id " << int(id));
        Machine m;
        m.hunting(1);
        m.field(kSubState, 5);
        m.field(kParam, 1);
        m.field(kRelated2, 0xD4);
        m.field(kRelated2 + 1, 0xC0);
        Bytes block(0x40);
        for (int i = 0; i < 0x40; i++) block[i] = uint8_t(0x40 + i);
        block[0] = enabled;
        block[1] = id;
        m.ram(0xD4C0, block);
        m.ram(0xD700, {0x01, 0x03});
        m.ram(0xD70B, {0x50, 0x00, 0x50, 0x40, 0xF8});
        m.ram(0xD72F, {0x80});              // held since it left the ground
        m.frame();
        EXPECT_EQ(m.wram(1, 0xD70E, 2), (Bytes{0x00, 0xF8}));
        EXPECT_EQ(m.byte(0xD72F), 0xA0);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kParam), 1);
        EXPECT_EQ(m.field(kCounter2), 0x20);
        EXPECT_EQ(m.field(kLocal30), 0x1A);
        EXPECT_EQ(m.field(kRelated2), 0);
        EXPECT_EQ(m.field(kRelated2 + 1), 0xC0);
        if (enabled && (id & 0xFE) == 0x14) {
            block[0x04] = 0x01;
            block[0x09] = 0x80;
        }
        EXPECT_EQ(m.wram(1, 0xD4C0, 0x40), block);
    }
}

// The contact in state 6, standing still at the target: its state 4 and
// sub_state 0, freeze_counter its param (not its sub_id), then the eating
// pose by form; form 0 over a cell that is not plain eats in the air and
// starts no pose.
TEST(VisitorHunt, Contact) {
    struct Case {
        uint8_t form, cell;
        uint8_t pose;
    } cases[] = {{0, 0x00, 0x16}, {0, 0x0F, 0xEE}, {1, 0x00, 0x17}, {2, 0x0F, 0x18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "form " << int(c.form) << " cell " << int(c.cell));
        Machine m;
        m.field(kState, 6);
        m.field(kForm, c.form);
        m.field(kY, 0x50);
        m.field(kX, 0x50);
        m.field(kZ, 0xF0);
        m.field(kAngle, 0x08);
        m.field(kLocal3d, 0x08);
        m.field(kLocal3c, 0x16);
        m.pickup(0xD4, 0x14, 0x0C, 0x50, 0x50);
        m.ram(0xD4C3, {0x0B});
        m.ram(0xD4C5, {0x07});
        m.ram(0xCE55, {c.cell});
        m.frame();
        EXPECT_EQ(m.field(kState), 7);
        EXPECT_EQ(m.byte(0xD4C4), 4);
        EXPECT_EQ(m.byte(0xD4C5), 0);
        EXPECT_EQ(m.field(kFreezeCounter), 0x0B);
        EXPECT_EQ(m.field(kLocal30), c.pose);
        EXPECT_EQ(m.field(kZ), c.form == 0 && c.cell == 0 ? 0x00 : 0xF0);
    }
}

// A hunt frame whose target choice found nothing: the verdict state, the
// clamp, and the stale target of an earlier frame left alone though the
// visitor overlaps it.
TEST(VisitorHunt, NoTargetLeavesTheStaleOne) {
    Machine m;
    m.field(kState, 6);
    m.field(kY, 0x50);
    m.field(kX, 0x05);
    m.field(kAngle, 0x08);
    m.field(kSpeed, 0x28);
    m.field(kLocal3d, 0x08);
    m.field(kLocal3c, 0x16);
    m.field(kFreezeCounter, 0x33);
    m.field(kRelated2, 0xD4);
    m.field(kRelated2 + 1, 0xC0);
    m.pickup(0xD4, 0x14, 0x85, 0x50, 0x06);
    m.frame();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kX), 0x08) << "clamped";
    EXPECT_EQ(m.byte(0xD4C4), 0x00);
    EXPECT_EQ(m.field(kFreezeCounter), 0x33);
}

// The scene: facing the controlled character (the pose restarted only on
// a change), bit 5 once no box is open, moving only on the scene record's
// angle; sub_state 2 counts down into state 12, which waits for its text,
// clears bit 4 once and leaves.
TEST(VisitorScene, WaitAndLeave) {
    Machine m;
    m.field(kState, 11);
    m.field(kForm, 1);
    m.field(kDirection, 0x0B);
    m.field(kAngle, 0xFF);
    m.field(kSpeed, 0x28);
    m.field(kY, 0x50);
    m.field(kX, 0x50);
    m.field(kLocal3c, 0x16);
    m.ram(kD000 + kY, {0x50});
    m.ram(kD000 + kX, {0x80});
    m.ram(kEventFlags, {0x12});
    m.ram(kTextBoxOpen, {1});
    m.frame();
    EXPECT_EQ(m.field(kDirection), 1);
    EXPECT_EQ(m.field(kLocal30), 0x04 + 4 + 1);
    EXPECT_EQ(m.byte(kEventFlags), 0x12) << "not while a box is open";
    m.ram(kTextBoxOpen, {0});
    m.seen.clear();
    m.frame();
    EXPECT_TRUE(m.seen_of("func_2a51").empty()) << "the same facing";
    EXPECT_EQ(m.byte(kEventFlags), 0x32);
    EXPECT_EQ(m.field(kX), 0x50) << "angle 0xFF: no move";
    m.field(kAngle, 0x08);
    m.frame();
    EXPECT_EQ(m.field(kX), 0x51);
    m.field(kSubState, 2);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kState), 11);
    m.frame();
    EXPECT_EQ(m.field(kState), 12);
    ASSERT_FALSE(m.seen_of("func_184b").empty());
    EXPECT_EQ(m.seen_of("func_184b").back().bc(), 0x070B);
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(m.field(kSpeed), 0x78);
    EXPECT_EQ(m.field(kX), 0x51) << "held by its text";
    m.field16(kZFraction, 0xF000);
    m.field16(kSpeedZ, 0x0040);
    m.frame();
    EXPECT_EQ(m.field16(kZFraction), 0xF040) << "it hovers while held";
    EXPECT_EQ(m.byte(kEventFlags) & 0x10, 0x10);
    m.ram(kTextBoxOpen, {0});
    m.frame();
    EXPECT_EQ(m.field(kX), 0x51 - 3);
    EXPECT_EQ(m.byte(kEventFlags) & 0x10, 0x00);
    EXPECT_EQ(m.field(kLocal30), 0x07 + 4);
    m.seen.clear();
    m.frame();
    EXPECT_TRUE(m.seen_of("func_2a51").empty()) << "once";
    int n = 0;
    while (m.field(kId) == 0x0E && n < 60) {
        m.frame();
        n++;
    }
    EXPECT_EQ(n, 28) << "from x 0x4B at 3 pixels a frame, removed in the frame it reaches 0xF7, off the screen";
    EXPECT_EQ(m.byte(kEventFlags), 0x23) << "counted";
}

// The route tables as the states 0 and 2 read them: the entry routes by
// param, the route choice, and the random routes with their start, turn
// interval and (angle, frames) pairs up to (0xFF, 0xFF); then the kinds'
// values and drop items.
TEST(VisitorRoutes, Tables) {
    Machine m;
    m.map_game_bank(5);
    const uint16_t entry = m.address("visitor_entry_routes");
    EXPECT_EQ(entry, 0x6B9E);
    const Bytes entry_routes[2] = {
        {0x02, 0x18, 0x64, 0x10, 0x02, 0x08, 0x1E, 0x10, 0x02, 0x18, 0x7A, 0xFF, 0xFF},
        {0x04, 0x18, 0x64, 0x10, 0x04, 0x08, 0x64, 0xFF, 0xFF},
    };
    for (int p = 0; p < 2; p++) {
        const uint16_t at = m.word(uint16_t(entry + 2 * p));
        EXPECT_EQ(m.bytes(at, entry_routes[p].size()), entry_routes[p]) << p;
    }
    EXPECT_EQ(m.bytes(0x6BB8, 16), (Bytes{0, 1, 2, 0, 3, 4, 5, 3, 6, 7, 1, 2, 4, 5, 6, 7}));
    const Bytes random_routes[8] = {
        {0x18, 0xB8, 0x02, 0x18, 0x4B, 0x10, 0x01, 0x08, 0x32, 0x10, 0x01, 0x18, 0x46},
        {0x70, 0xB8, 0x02, 0x18, 0x4B, 0x00, 0x01, 0x08, 0x32, 0x00, 0x01, 0x18, 0x46},
        {0x18, 0xF0, 0x02, 0x08, 0x46, 0x10, 0x19, 0x18, 0x28, 0x00, 0x14, 0x08, 0x19, 0x10, 0x0F,
         0x18, 0x14, 0x00, 0x0A, 0x08, 0x0F, 0x10, 0x32},
        {0xA0, 0x90, 0x02, 0x00, 0x37, 0x18, 0x01, 0x10, 0x19, 0x18, 0x01, 0x00, 0x19, 0x18, 0x01, 0x10, 0x3C},
        {0xA0, 0x10, 0x02, 0x00, 0x37, 0x08, 0x01, 0x10, 0x19, 0x08, 0x01, 0x00, 0x19, 0x08, 0x01, 0x10, 0x3C},
        {0x18, 0xF0, 0x01, 0x08, 0x28, 0x16, 0x0F, 0x08, 0x2D, 0x16, 0x0A, 0x08, 0x37},
        {0xF0, 0x30, 0x02, 0x14, 0x19, 0x05, 0x11, 0x14, 0x0A, 0x17, 0x05, 0x10, 0x01, 0x05, 0x1E, 0x14, 0x1E},
        {0xF0, 0x70, 0x02, 0x0C, 0x19, 0x1B, 0x11, 0x0C, 0x08, 0x0A, 0x02, 0x10, 0x01, 0x1B, 0x0F, 0x0C, 0x1E},
    };
    const uint16_t starts[8] = {0x6BD8, 0x6BE7, 0x6BF6, 0x6C0F, 0x6C22, 0x6C35, 0x6C44, 0x6C57};
    for (int r = 0; r < 8; r++) {
        const uint16_t at = m.word(uint16_t(0x6BC8 + 2 * r));
        EXPECT_EQ(at, starts[r]) << r;
        Bytes want = random_routes[r];
        want.insert(want.end(), {0xFF, 0xFF});
        EXPECT_EQ(m.bytes(at, want.size()), want) << r;
    }
    // The order of the ordinary kinds the hunt goes by.
    EXPECT_EQ(m.bytes(0x6A83, 9), (Bytes{0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D}));
    // The greetings of visit counts 1-4 and the hunt's radii by form.
    EXPECT_EQ(m.address("visitor_greetings"), 0x6595);
    EXPECT_EQ(m.bytes(0x6595, 10), (Bytes{0x01, 0x02, 0x03, 0x04, 0x02, 0x02, 0x02, 0x02, 0x04, 0x04}));
    // Each kind's value when eaten, and the item a drop of it needs: the
    // scenarios eat and drop a few kinds only.
    EXPECT_EQ(m.address("visitor_kind_values"), 0x69B2);
    EXPECT_EQ(m.bytes(0x69B2, 15), (Bytes{0x3C, 0x0F, 0x0A, 0x08, 0x06, 0x05, 0x05, 0x05, 0x05, 0x05, 0x04, 0x03,
                                          0x02, 0x01, 0x00}));
    EXPECT_EQ(m.bytes(0x69C1, 14),
              (Bytes{0x02, 0x02, 0x02, 0x02, 0x02, 0x20, 0x21, 0x22, 0x23, 0x24, 0x03, 0x02, 0x02, 0x02}));
    // The drops' weights by param, and the toll's.
    EXPECT_EQ(m.word(0x6984), 0x6988);
    EXPECT_EQ(m.word(0x6986), 0x6996);
    EXPECT_EQ(m.bytes(0x6988, 14),
              (Bytes{0x14, 0x0E, 0x0E, 0x1E, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x28, 0x2E, 0x28, 0x14}));
    EXPECT_EQ(m.bytes(0x6996, 14),
              (Bytes{0x00, 0x02, 0x04, 0x08, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x32, 0x34, 0x3C, 0x46}));
    EXPECT_EQ(m.bytes(0x69A4, 14),
              (Bytes{0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x00, 0x20}));
    // Each adds up to 256.
    for (uint16_t table : {0x6988, 0x6996, 0x69A4}) {
        int sum = 0;
        for (uint8_t w : m.bytes(table, 14)) sum += w;
        EXPECT_EQ(sum, 256) << std::hex << table;
    }
}

// With every record in use each attempt that would have made a drop counts
// as one, the special kinds' too: five in all, the last one counted.
TEST(VisitorDrops, FullRecordsCountEveryAttempt) {
    for (int seed = 0; seed < 24; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Machine m;
        m.own({2, 3});
        for (int page = 0xD0; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0xC0), {0x01, 0x77});
        m.write(0xFF94, {uint8_t(seed * 37 + 1), uint8_t(seed * 11 + 5)});
        m.field(kParam, uint8_t(seed & 1));
        m.field(kZ, 0xF0);
        m.watch("func_05_6948");
        m.routine("func_05_68df");
        uint8_t mask = 0;
        bool kind0 = false;
        int counted = 0;
        bool last_counted = false;
        for (const gbx::Call& c : m.calls_of("func_05_6948")) {
            const uint8_t kind = c.a;
            bool counts;
            if (kind == 0) {
                counts = !kind0;
                kind0 = true;
            } else if (kind <= 4) {
                const uint8_t bit = Bytes{0x04, 0x02, 0x02, 0x01}[kind - 1];
                counts = !(mask & bit);
                mask |= bit;
            } else {
                counts = kind >= 10 || kind == 7 || kind == 8; // the items owned
            }
            counted += counts;
            last_counted = counts;
        }
        EXPECT_EQ(counted, 5);
        EXPECT_TRUE(last_counted);
    }
}

// The target choice's fields: the delivery cleared beside its neighbours,
// the wanted angle toward the target's own x; none: the verdict from
// sub-state 0.
TEST(VisitorSearches, TargetChoiceFields) {
    Machine m;
    m.field(kY, 0x50);
    m.field(kX, 0x50);
    m.pickup(0xD4, 0x14, 0x05, 0x50, 0x70);
    m.ram(uint16_t(kD100 + kDamageTaken - 1), {0x5A, 0x77, 0x5A});
    m.routine("func_05_6ad0");
    EXPECT_EQ(m.field(kRelated2), 0xD4);
    EXPECT_EQ(m.field(kDamageTaken), 0x00);
    EXPECT_EQ(m.field(kDamageTaken - 1), 0x5A);
    EXPECT_EQ(m.field(kDamageTaken + 1), 0x5A);
    EXPECT_EQ(m.field(kLocal3d), 0x08) << "straight right";
    Machine n;
    n.field(kState, 6);
    n.field(kSubState, 3);
    n.field(kParam, 0x5A);
    n.routine("func_05_6ad0");
    EXPECT_EQ(n.field(kState), 9);
    EXPECT_EQ(n.field(kSubState), 0);
    EXPECT_EQ(n.field(kParam), 0x5A);
}

// A pose started only when it is not the running one: local_30 alone
// decides, and a carry coming in adds nothing.
TEST(VisitorFlight, PoseIfNew) {
    for (uint8_t running : {0x06, 0x00}) {
        Machine m;
        m.field(kForm, 1);
        m.field(kLocal30, running);
        m.field(kLocal30 + 1, 0x00);
        m.write(0xFFAC, {0x00, 0xD1});
        m.set([](GBContext* x) {
            x->d = 0xD1;
            x->a = 2;
            x->c = 0x5A;
            x->f_c = true;
        });
        ASSERT_TRUE(m.call(m.address("visitor_pose_if_new")).ok);
        EXPECT_EQ(m.calls_of("func_2a51").size(), running ? 0u : 1u) << int(running);
        EXPECT_EQ(m.field(kLocal30), 0x06);
    }
}

// Every frame of the states 8, 9 and 10 ticks the animation; the stun's
// fall has gravity 0x40, its pause clears speed_z whatever B holds.
TEST(VisitorStun, TicksAndFall) {
    struct Case {
        uint8_t state, sub;
    } cases[] = {{8, 0}, {9, 0}, {10, 0}};
    for (const Case& c : cases) {
        Machine m;
        m.field(kState, c.state);
        m.field(kSubState, c.sub);
        m.field(kForm, 1);
        m.field(kCounter2, 5);
        m.field(kLocal3c, 0x16);
        m.ram(kTextBoxOpen, {1});
        m.watch("func_2a36");
        m.frame();
        EXPECT_EQ(m.seen_of("func_2a36").size(), 1u) << int(c.state);
    }
    Machine f;
    f.field(kState, 8);
    f.field(kSubState, 1);
    f.field(kForm, 1);
    f.field(kZ, 0xF0);
    f.frame();
    EXPECT_EQ(f.field16(kSpeedZ), 0x0040);
    Machine p;
    p.field(kCounter2, 1);
    p.field16(kSpeedZ, 0xFFC0);
    p.routine("visitor_stun_pause", 0x5A);
    EXPECT_EQ(p.field16(kSpeedZ), 0x0000);
    EXPECT_EQ(p.field(kSubState), 1);
}

// The hover runs in the leaving states and in the scene's wait; the wait
// checks the text box also when the facing stays, adds the new facing's
// pose without a carry, and moves by any angle but 0xFF.
TEST(VisitorScene, HoverTextBoxAndFacing) {
    struct Case {
        uint8_t state, sub;
    } cases[] = {{9, 1}, {9, 2}, {11, 0}};
    for (const Case& c : cases) {
        Machine m;
        m.field(kState, c.state);
        m.field(kSubState, c.sub);
        m.field(kForm, 1);
        m.field(kY, 0x50);
        m.field(kX, 0x50);
        m.field(kAngle, 0xFF);
        m.field(kLocal3c, 0x16);
        m.field16(kZFraction, 0xF000);
        m.field16(kSpeedZ, 0x0040);
        m.ram(kD000 + kY, {0x50});
        m.ram(kD000 + kX, {0x80});
        m.frame();
        EXPECT_EQ(m.field16(kZFraction), 0xF040) << int(c.state) << " " << int(c.sub);
    }
    // The same facing under a text box: nothing of the scene's wait.
    Machine m;
    m.field(kState, 11);
    m.field(kForm, 1);
    m.field(kDirection, 1);
    m.field(kAngle, 0x08);
    m.field(kSpeed, 0x28);
    m.field(kY, 0x50);
    m.field(kX, 0x50);
    m.field(kLocal3c, 0x16);
    m.ram(kD000 + kY, {0x50});
    m.ram(kD000 + kX, {0x80});
    m.ram(kEventFlags, {0x12});
    m.ram(kTextBoxOpen, {1});
    m.frame();
    EXPECT_EQ(m.byte(kEventFlags), 0x12);
    EXPECT_EQ(m.field(kX), 0x50);
    // From facing up to the right: the pose of the right.
    m.ram(kTextBoxOpen, {0});
    m.field(kDirection, 0);
    m.frame();
    EXPECT_EQ(m.field(kLocal30), 0x04 + 4 + 1);
    EXPECT_EQ(m.field(kX), 0x51) << "and moves in the same frame";
    // Odd angles move; a y fraction with bit 7 is no angle.
    m.field(kAngle, 0x01);
    m.field(kY - 1, 0x80);
    const uint16_t y = uint16_t(m.field(kY) << 8 | m.field(kY - 1));
    m.frame();
    EXPECT_NE(uint16_t(m.field(kY) << 8 | m.field(kY - 1)), y) << "angle 0x01 moves up";
    // The frame the scene ends in goes on as state 12 at once, hovering.
    m.field(kSubState, 1);
    m.field16(kZFraction, 0xF000);
    m.field16(kSpeedZ, 0x0040);
    m.frame();
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field16(kZFraction), 0xF040);
}

} // namespace
