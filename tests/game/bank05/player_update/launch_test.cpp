// State 9, the launch: the rise out of the picture to the floor above or
// back into the room, and the hop off tile 7 onto a free neighbour.
#include "player_update.h"

#include <cstdio>
#include <functional>
#include <utility>

namespace {

using pu::kD000;

constexpr uint16_t kArgs = 0xCC6B, kView = 0xCD00, kAirborne = 0xCC77, kFloor = 0xCC57, kGrid = 0xCC56;
constexpr uint16_t kDestGroup = 0xCC63, kDestRoom = 0xCC64, kTransition = 0xCC65, kDestPosition = 0xCC66;
constexpr uint16_t kPending = 0xCC67, kCopy = 0xCC3D;
constexpr uint8_t kCounter = 0x06;

// The routines the state hands its work to, each with the register that
// carries its argument ('-' for none), in the order a frame reached them.
const std::vector<std::pair<const char*, char>> kTraced = {
    {"func_1832", '-'}, {"func_2b57", '-'}, {"func_2358", 'b'}, {"func_1f04", 'c'}, {"func_2a36", '-'},
    {"func_2a51", 'a'}, {"func_2130", '-'}, {"func_2d65", '-'}, {"func_2054", '-'}, {"func_23aa", '-'},
    {"func_24a7", 'a'}, {"func_2391", '-'}, {"func_1432", '-'}, {"func_05_5ba7", '-'}, {"func_05_5d53", '-'},
    {"func_05_5c88", '-'}, {"func_1108", '-'},
};

std::string trace(const gbx::Machine& m) {
    std::string out;
    for (const gbx::Call& c : m.calls())
        for (const auto& t : kTraced) {
            if (c.name != t.first) continue;
            std::string n = c.name.substr(c.name.rfind('_') + 1);
            char buf[8] = "";
            if (t.second != '-') snprintf(buf, sizeof buf, "/%02x", t.second == 'a' ? c.a : t.second == 'b' ? c.b : c.c);
            out += (out.empty() ? "" : " ") + n + buf;
        }
    return out;
}

class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t args) {
        write(0xFFAC, {0x00});
        write(0xFFB3, {0xA0});
        write(0xFFA8, {0x00});                  // camera_y
        ram(kD000, {1, 0, 0, 0, 9, 0});
        ram(kD000 + pu::kYFraction, {0x00, 0x58, 0x00, 0x48});
        ram(kArgs, {args});
        ram(kView, {0x01});
        ram(0xCC89, {0x05});
        ram(0xCC48, {0xD0});                // controlled_object_page
        for (const auto& t : kTraced) watch(t.first);
    }
    // In sub-state `sub` at z and speed_z (whole words).
    void at(uint8_t sub, uint16_t z, uint16_t speed_z) {
        field(kD000, pu::kSubState, sub);
        ram(kD000 + 0x0E, {uint8_t(z), uint8_t(z >> 8)});
        ram(kD000 + 0x14, {uint8_t(speed_z), uint8_t(speed_z >> 8)});
    }
    void frame() { run("func_05_4fc4"); }
    uint8_t sub() const { return field(kD000, pu::kSubState); }
    int16_t z() const { return int16_t(word16(kD000 + 0x0E)); }
    int16_t speed_z() const { return int16_t(word16(kD000 + 0x14)); }
    // Frames until the sub-state changes (at most limit).
    int frames_in(uint8_t sub, int limit = 400) {
        int n = 0;
        while (this->sub() == sub && field(kD000, pu::kState) == 9 && n < limit) {
            frame();
            n++;
        }
        return n;
    }
};

TEST(PlayerLaunch, NothingWhileATextBoxIsOpen) {
    Machine m(0);
    m.ram(0xCBA0, {1});
    m.frame();
    EXPECT_EQ(m.sub(), 0);
    EXPECT_EQ(m.speed_z(), 0);
}

// To the floor above: the same cell one floor up, once the character has
// left the top of the picture; the pose changes after 10 frames.
TEST(PlayerLaunch, ToTheFloorAbove) {
    Machine m(0x02);                        // only bit 0 is read
    m.ram(kFloor, {2});
    m.ram(kGrid, {0x05});
    m.ram(0xCC49, {0x03});
    m.put_wram(2, 0xDC00 + 0x40 * 3 + 0x05, {0x2A});
    m.frame();
    EXPECT_EQ(m.sub(), 1);
    EXPECT_EQ(m.byte(kView), 0);
    EXPECT_EQ(m.byte(0xCC89), 0);
    EXPECT_EQ(m.byte(kAirborne), 0x81);
    EXPECT_EQ(m.speed_z(), -0x400);
    EXPECT_EQ(m.field(kD000, pu::Field(kCounter)), 0x0A);
    for (int i = 0; i < 9; i++) m.frame();
    EXPECT_NE(m.field(kD000, pu::kLocal30), 4);
    m.frame();
    EXPECT_EQ(m.field(kD000, pu::kLocal30), 4);
    while (m.byte(kPending) == 0 && m.z() > -0x8000) m.frame();
    // Out of the picture: 8 pixels above the view's top edge.
    EXPECT_LE(uint8_t(m.z() >> 8), uint8_t(0x00 - 0x58 - 8));
    EXPECT_EQ(m.byte(kFloor), 3);
    EXPECT_EQ(m.byte(kDestRoom), 0x2A);
    EXPECT_EQ(m.byte(kDestPosition), 0x54);
    EXPECT_EQ(m.byte(kDestGroup), 0x83);
    EXPECT_EQ(m.byte(kTransition), 6);
    EXPECT_EQ(m.byte(kPending), 3);
}

// And back: 30 frames above with the shake, the fall with gravity 0x20,
// 30 frames of recovery.
TEST(PlayerLaunch, RiseAndFallBack) {
    Machine m(0x01);
    m.frame();
    EXPECT_EQ(m.sub(), 2);
    m.frames_in(2);
    EXPECT_EQ(m.sub(), 3);
    EXPECT_EQ(m.byte(kView), 1);
    EXPECT_EQ(m.byte(0xCD18), 8);
    EXPECT_EQ(m.field(kD000, pu::kLocal30), 2);
    EXPECT_EQ(m.frames_in(3), 30);
    EXPECT_EQ(m.speed_z(), -0x100);
    m.frames_in(4);
    EXPECT_EQ(m.sub(), 5);
    EXPECT_EQ(m.z(), 0);
    EXPECT_EQ(m.frames_in(5), 30);
    EXPECT_EQ(m.field(kD000, pu::kState), 1);
    EXPECT_EQ(m.byte(kAirborne), 0);
}

// Falling back onto tile 7: a hop toward the first free neighbour, down,
// left, up, right; its landing place becomes the respawn place.
TEST(PlayerLaunch, HopOffTile7) {
    struct Case {
        std::vector<uint8_t> blocked;
        uint8_t direction;
        uint8_t collision = 0x0F; // a byte sharing no bit with the cell 0x64 blocks as well
    } cases[] = {{{}, 2},
                 {{0x64}, 3},
                 {{0x64}, 3, 0x08},
                 {{0x64, 0x53}, 0},
                 {{0x64, 0x53, 0x44}, 1},
                 {{0x64, 0x53, 0x44, 0x56}, 1},
                 {{0x44, 0x55}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blocked.size() << " " << int(c.collision));
        Machine m(0x01);
        m.ram(0xCF54, {0x07});
        for (uint8_t cell : c.blocked) m.ram(uint16_t(0xCE00 + cell), {c.collision});
        m.ram(kD000 + pu::kState, {9, 4});
        m.ram(kD000 + 0x0E, {0x00, 0xFF});
        m.ram(kD000 + 0x14, {0x00, 0x02});
        m.frame();
        EXPECT_EQ(m.sub(), 6);
        EXPECT_EQ(m.field(kD000, pu::kDirection), c.direction);
        EXPECT_EQ(m.field(kD000, pu::kAngle), c.direction * 8);
        EXPECT_EQ(m.field(kD000, pu::kSpeed), 0x14);
        EXPECT_EQ(m.speed_z(), -0x300);
        EXPECT_EQ(m.z(), -0x100);
        EXPECT_EQ(m.field(kD000, pu::kLocal30), 4);
        m.frames_in(6);
        EXPECT_EQ(m.field(kD000, pu::kState), 1);
        EXPECT_EQ(m.byte(kAirborne), 0);
        EXPECT_EQ(m.byte(kCopy), m.field(kD000, pu::kY));
        EXPECT_EQ(m.byte(kCopy + 1), m.field(kD000, pu::kX));
        EXPECT_EQ(m.byte(kCopy + 2), c.direction);
        if (c.direction == 2) {
            EXPECT_GT(m.field(kD000, pu::kY), 0x58);
        }
        if (c.direction == 3) {
            EXPECT_LT(m.field(kD000, pu::kX), 0x48);
        }
    }
}

// With all four neighbours of tile 7 blocked the character stays where it
// landed, back in normal control, and no new respawn place is kept.
TEST(PlayerLaunch, HopWithNoFreeNeighbour) {
    Machine m(0x01);
    m.ram(0xCF54, {0x07});
    for (uint8_t cell : {0x64, 0x53, 0x44, 0x55}) m.ram(uint16_t(0xCE00 + cell), {0x0F});
    m.ram(kD000 + pu::kState, {9, 4});
    m.ram(kD000 + pu::kDirection, {1});
    m.ram(kD000 + 0x0E, {0x00, 0xFF});
    m.ram(kD000 + 0x14, {0x00, 0x02});
    m.ram(kAirborne, {0x80});
    m.ram(kCopy, {0x11, 0x22, 0x03});
    m.frame();
    EXPECT_EQ(m.field(kD000, pu::kState), 1);
    EXPECT_EQ(m.sub(), 0);
    EXPECT_EQ(m.byte(kAirborne), 0);
    EXPECT_EQ(m.field(kD000, pu::kDirection), 1);
    EXPECT_EQ(m.word16(kD000 + pu::kYFraction), 0x5800);
    EXPECT_EQ(m.word16(kD000 + pu::kXFraction), 0x4800);
    EXPECT_EQ(m.bytes(kCopy, 3), (std::vector<uint8_t>{0x11, 0x22, 0x03}));
    EXPECT_TRUE(m.calls_of("func_1108").empty());
}

// One frame of each sub-state: the routines it hands its work to, with
// their arguments, and what it leaves.
TEST(PlayerLaunch, StateFrames) {
    constexpr uint16_t kInView = 0xF000, kAboveView = 0x9000;
    struct Case {
        const char* name;
        std::function<void(Machine&)> setup;
        const char* calls;
        std::function<void(Machine&)> check;
    } cases[] = {
        {"the launch", [](Machine& m) { m.ram(0xCC88, {0x11, 0x05, 0x22}); }, "1832 2b57 2358/fc",
         [](Machine& m) { EXPECT_EQ(m.bytes(0xCC88, 3), (std::vector<uint8_t>{0x11, 0, 0x22})); }},
        {"rising, counting",
         [](Machine& m) {
             m.at(1, kInView, 0xFC00);
             m.field(kD000, pu::Field(kCounter), 5);
             m.field(kD000, pu::Field(0x20), 5);
         },
         "1832 1f04/0c 2a36 2130",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD000, pu::Field(kCounter)), 4);
             EXPECT_EQ(m.speed_z(), -0x400 + 0x0C);
             EXPECT_EQ(m.field(kD000, pu::Field(0x20)), 4);
         }},
        {"rising, the pose", [](Machine& m) {
             m.at(1, kInView, 0xFC00);
             m.field(kD000, pu::Field(kCounter), 1);
         }, "1832 1f04/0c 2a36 2a51/04 2130", [](Machine& m) { EXPECT_EQ(m.field(kD000, pu::Field(kCounter)), 0); }},
        {"rising, counted out",
         [](Machine& m) {
             m.at(1, kInView, 0xFC00);
             m.field(kD000, pu::kLocal30, 4);
         },
         "1832 1f04/0c 2a36 2130",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD000, pu::Field(kCounter)), 0);
             EXPECT_EQ(m.field(kD000, pu::kLocal30), 4);
         }},
        {"out of the picture to the floor above",
         [](Machine& m) {
             m.at(1, kAboveView, 0xFC00);
             m.ram(0xCC49, {0x02});
         },
         "1832 1f04/0c 2a36 2130 2d65 2054", [](Machine& m) { EXPECT_EQ(m.byte(kDestGroup), 0x82); }},
        {"and back, rising", [](Machine& m) { m.at(2, kInView, 0xFC00); }, "1832 1f04/0c 2a36 2130",
         [](Machine& m) { EXPECT_EQ(m.sub(), 2); }},
        {"and back, out of the picture", [](Machine& m) { m.at(2, kAboveView, 0xFC00); }, "1832 1f04/0c 2a36 2130 23aa 24a7/08 2a51/02",
         [](Machine& m) {
             EXPECT_EQ(m.sub(), 3);
             EXPECT_EQ(m.field(kD000, pu::Field(kCounter)), 0x1E);
         }},
        {"falling back", [](Machine& m) { m.at(4, kAboveView, 0x0100); }, "1832 1f04/20", nullptr},
        {"falling back lands", [](Machine& m) { m.at(4, 0xFF00, 0x0200); }, "1832 1f04/20 1432 23aa 2a51/02",
         [](Machine& m) {
             EXPECT_EQ(m.sub(), 5);
             EXPECT_EQ(m.field(kD000, pu::Field(kCounter)), 0x1E);
         }},
        {"falling back lands on tile 7",
         [](Machine& m) {
             m.at(4, 0xFF00, 0x0200);
             m.ram(0xCF54, {0x07});
         },
         "1832 1f04/20 1432 2054 2358/fd 2a51/04", [](Machine& m) { EXPECT_EQ(m.sub(), 6); }},
        {"the hop",
         [](Machine& m) {
             m.at(6, 0xF000, 0xFD00);
             m.field(kD000, pu::Field(0x20), 5);
         },
         "1832 2a36 5d53 1f04/20 5c88", [](Machine& m) { EXPECT_EQ(m.field(kD000, pu::Field(0x20)), 4); }},
        {"the hop lands", [](Machine& m) { m.at(6, 0xFF00, 0x0200); }, "1832 2a36 5d53 1f04/20 1108 5ba7 2a51/10",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD000, pu::kState), 1);
             EXPECT_EQ(m.byte(kAirborne), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m(0);
        if (c.setup) c.setup(m);
        m.frame();
        EXPECT_EQ(trace(m), c.calls);
        if (c.check) c.check(m);
    }
}

} // namespace
