// The hopping companion (id 0x0B on D100): the handler's order, the set-up
// with and without the first meeting, waiting and the mount distance, the
// hop cues, being mounted, sinking into hazards of each value, the rider
// getting off, and the landing with the screen-edge test.
#include "player_update.h"

#include <algorithm>

namespace {

using pu::kD000;
using pu::kD100;

constexpr uint16_t kEvents0B = 0xC643, kBlockList = 0xCCCA, kControlled = 0xCC48, kAirborne = 0xCC77;
constexpr uint16_t kExitLock = 0xCCAB, kMountState = 0xCC88, kCompanionId = 0xC610;

class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t state = 1) {
        write(0xFFAC, {0x00, 0xD1});
        write(0xFFB3, {0xA0});
        ram(kD100, {1, 0x0B, 0, 0, state, 0});
        field(kD100, pu::kY, 0x50);
        field(kD100, pu::kX, 0x60);
        field(kD100, pu::kDirection, 1);
        ram(kD000, {1, 0, 0, 0, 1, 0});
        field(kD000, pu::kY, 0x20);
        field(kD000, pu::kX, 0x20);
        field(kD000, pu::kCollisionFlags, 0x80);
        ram(kControlled, {0xD0});
        ram(0xCC4F, {0});
        ram(kEvents0B, {0x80});
        ram(kCompanionId, {0x0B});
        allow_fallback(6, 0x4713, 0x4723);
        for (const char* name : {"func_05_4552", "func_05_459f", "func_05_48bb", "func_05_45bf", "func_1f04"})
            watch(name);
    }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (hram(0xFFB3) - 0xA0); a++) out.push_back(read(a));
        return out;
    }
    void frame() { run("func_05_6c6a", 0xD1); }
};

// A fresh record: state param + 1 with animation 0x17 once the first
// meeting has been played, else the scripted sequence with animation 0,
// listed for the A button.
TEST(PlayerHoppingCompanion, SetUp) {
    for (uint8_t met : {0x80, 0x00}) {
        Machine m(0);
        m.ram(kEvents0B, {met});
        m.ram(kD100 + 0x3D, {0x55});
        m.field(kD100, pu::kLocal30, 0x30);
        m.frame();
        SCOPED_TRACE(int(met));
        EXPECT_EQ(m.field(kD100, pu::kState), met ? 1 : 0x0A);
        EXPECT_EQ(m.field(kD100, pu::kLocal30), met ? 0x17 : 0x00);
        EXPECT_EQ(m.field(kD100, pu::kRadiusY), 6);
        EXPECT_EQ(m.field(kD100, pu::kRadiusX), 6);
        EXPECT_EQ(m.field(kD100, pu::kDirection), 2);
        EXPECT_EQ(m.field(kD100, pu::kAngle), 2);
        EXPECT_EQ(m.byte(kD100 + 0x39), 0x10);
        EXPECT_EQ(m.field(kD100, pu::kCollisionFlags), 0x80);
        EXPECT_EQ(m.field(kD100, pu::kDrawFlags) & 0xBF, 0x81);
        EXPECT_EQ(m.wram(1, kBlockList, 2), met ? pu::zeros(2) : (std::vector<uint8_t>{0xD1, 0x3D}));
        EXPECT_EQ(m.byte(kD100 + 0x3D), met ? 0x55 : 0x00);
        EXPECT_EQ(m.calls_of("func_05_48bb").size(), 1u) << "the frame tail runs";
    }
}

// Frozen under a text box: neither the state nor the tail runs; state 0 is
// set up all the same. A defeated rider is dropped before the state runs.
TEST(PlayerHoppingCompanion, FrameOrder) {
    Machine m(1);
    m.ram(0xCBA0, {1});
    m.field(kD100, pu::kAnimParam, 0x80);
    m.frame();
    EXPECT_TRUE(m.calls_of("func_05_48bb").empty());
    EXPECT_EQ(m.word16(kD100 + 0x14), 0);

    Machine d(5);
    d.ram(kD100 + 0x3C, {0xFF});
    d.ram(0xCC34, {1});
    d.ram(kControlled, {0xD1});
    d.field(kD000, pu::kId, 9);
    d.frame();
    EXPECT_EQ(d.field(kD100, pu::kState), 9);
    EXPECT_EQ(d.field(kD000, pu::kId), 0);
    EXPECT_EQ(d.byte(kMountState), 0);
}

// The character 9 pixels away (|dy| + |dx|) is too far to mount; at 8 the
// mount starts and the frame ends. Without a mount the cues of the hop
// animation: bit 7 starts a hop, bit 6 is a frame in the air.
TEST(PlayerHoppingCompanion, Waiting) {
    struct Case {
        uint8_t dy, dx, cue;
        bool mounts;
        uint16_t speed_z;
        bool gravity, hazard_check;
    } cases[] = {
        {5, 4, 0x00, false, 0x0000, false, true}, {4, 4, 0x00, true, 0x0000, false, false},
        {0, 8, 0x00, true, 0x0000, false, false}, {9, 0, 0x00, false, 0x0000, false, true},
        {30, 0, 0x80, false, 0xFF00, false, true}, {30, 0, 0x40, false, 0x0100, true, false},
        {30, 0, 0xC0, false, 0xFF00, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.dy) << " " << int(c.dx) << " " << std::hex << int(c.cue));
        Machine m(1);
        m.field(kD000, pu::kY, uint8_t(0x50 + c.dy));
        m.field(kD000, pu::kX, uint8_t(0x60 - c.dx));
        m.field(kD100, pu::kAnimParam, c.cue);
        m.field(kD100, pu::Field(0x20), 5); // the animation entry does not change
        m.ram(kD100 + 0x14, {0x00, 0x01});
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), c.mounts ? 3 : 1);
        if (c.mounts) {
            EXPECT_EQ(m.byte(kMountState), 0) << "the tail copies local_3c";
            EXPECT_EQ(m.byte(kAirborne), 0x81);
            continue;
        }
        EXPECT_EQ(m.word16(kD100 + 0x14), c.speed_z ? c.speed_z : 0x0100) << "on the ground gravity adds nothing";
        EXPECT_EQ(m.calls_of("func_1f04").size(), c.gravity ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_05_459f").size(), c.hazard_check ? 1u : 0u);
    }
}

// The rider lands: control passes, sound 0xC3, the standing animation.
TEST(PlayerHoppingCompanion, Mounted) {
    for (uint8_t z : {0x00, 0xFC}) {
        Machine m(3);
        m.field(kD000, pu::kY, 0x50);
        m.field(kD000, pu::kX, 0x60);
        m.field(kD000, pu::kZ, z);
        m.frame();
        bool done = z == 0xFC;
        EXPECT_EQ(m.field(kD100, pu::kState), done ? 5 : 3);
        EXPECT_EQ(m.field(kD000, pu::kId), done ? 9 : 0);
        EXPECT_EQ(m.byte(kMountState), done ? 0xFF : 0);
        EXPECT_EQ(m.sounds(), done ? std::vector<uint8_t>{0xC3} : std::vector<uint8_t>{});
        if (done) {
            EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x21);
        }
    }
}

// Value 1 sinks at once with animation 0x0E and no sound 0x65; other
// values slide to the cell's centre first, then 0x0D with sound 0x65. The
// end of the animation puts the companion back facing left.
TEST(PlayerHoppingCompanion, Hazards) {
    struct Case {
        uint8_t tile;
        uint8_t anim;
        int slide_frames;
    } cases[] = {{0xFD, 0x0E, 0}, {0xF3, 0x0D, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.tile));
        Machine m(1);
        // Under the feet: cell 0x56, centre (0x58, 0x68), a quarter pixel a
        // frame on each axis.
        m.field(kD100, pu::kY, 0x57);
        m.field(kD100, pu::kX, 0x67);
        m.ram(0xCF56, {c.tile});
        m.frame();
        ASSERT_EQ(m.field(kD100, pu::kState), 4);
        EXPECT_EQ(m.byte(kD100 + 0x37), c.anim);
        int frames = 0;
        while (m.field(kD100, pu::kLocal30) != c.anim && frames < 10) {
            m.frame();
            frames++;
        }
        EXPECT_EQ(frames, c.slide_frames + 1);
        EXPECT_EQ(m.field(kD100, pu::kX), c.anim == 0x0D ? 0x68 : 0x67);
        EXPECT_EQ(m.field(kD100, pu::kY), c.anim == 0x0D ? 0x58 : 0x57);
        auto sounds = m.sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0x65), c.anim == 0x0D ? 1 : 0);
    }
    for (uint8_t page : {0xD0, 0xD1}) {
        Machine m(4);
        m.ram(kD100 + 0x37, {0x0E});
        m.field(kD100, pu::Field(0x06), 1);
        m.field(kD100, pu::kAnimParam, 0x80);
        m.field(kD100, pu::Field(0x20), 5);
        m.ram(kControlled, {page});
        m.ram(0xCC3D, {0x48, 0x48, 0x01});
        if (page == 0xD1) {
            m.ram(kD100 + 0x3C, {0xFF});
        }
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), page == 0xD1 ? 5 : 1);
        EXPECT_EQ(m.field(kD100, pu::kDirection), 3);
        EXPECT_EQ(m.field(kD100, pu::kLocal30), (page == 0xD1 ? 0x05 : 0x01) + 3);
    }
}

// Sinking starts its count afresh, whatever a hop left there; counter2
// beside it is not the sink's.
TEST(PlayerHoppingCompanion, SinkingClearsTheCounterOnly) {
    for (uint8_t kind : {1, 2}) {
        SCOPED_TRACE(int(kind));
        Machine m(4);
        m.ram(kD100 + 0x06, {0x33, 0x44});
        m.set([kind](GBContext* x) { x->a = kind; });
        m.run("func_05_700d", 0xD1);
        EXPECT_EQ(m.byte(kD100 + 0x37), kind == 1 ? 0x0E : 0x0D);
        EXPECT_EQ(m.byte(kD100 + 0x06), 0x00);
        EXPECT_EQ(m.byte(kD100 + 0x07), 0x44);
    }
}

// The rider gets off once the companion is on the ground, then the
// companion waits for the landing and for the character to be 9 pixels
// away before it can be ridden again.
TEST(PlayerHoppingCompanion, RiderGetsOff) {
    Machine m(6);
    m.ram(kD100, {3});
    m.ram(kD100 + 0x3C, {0xFF});
    m.field(kD100, pu::kZ, 0xFF);
    m.ram(kD100 + 0x14, {0x00, 0xFF});
    m.ram(kControlled, {0xD1});
    m.field(kD000, pu::kId, 9);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kSubState), 0) << "still in the air";
    EXPECT_EQ(m.word16(kD100 + 0x14), 0xFF40) << "gravity 0x40";
    EXPECT_TRUE(m.calls_of("func_05_45bf").empty());
    m.ram(kD100 + 0x14, {0x00, 0x04});
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kSubState), 1);
    EXPECT_EQ(m.calls_of("func_05_45bf").size(), 1u);
    EXPECT_EQ(m.field(kD000, pu::kId), 0);
    EXPECT_EQ(m.byte(kControlled), 0xD0);
    EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x17);
    EXPECT_EQ(m.byte(0xCC40), 0x0B) << "parked";
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kSubState), 1) << "the character is still in the air";
    m.ram(kAirborne, {0});
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kSubState), 2);
    m.field(kD000, pu::kY, 0x54);
    m.field(kD000, pu::kX, 0x64);
    m.field(kD100, pu::kDrawFlags, 0x00);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kState), 6) << "8 pixels away";
    EXPECT_EQ(m.field(kD100, pu::kDrawFlags), 0xC1) << "in front of the character";
    m.field(kD000, pu::kX, 0x65);
    m.field(kD100, pu::Field(0x06), 2);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kState), 1);
    EXPECT_EQ(m.field(kD100, pu::kSubState), 0);
    EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 2) << "the frame ends there";
}

// A jump's end: landing with the flags of the controlled object cleared;
// beyond the edge limits the walk countdown restarts.
TEST(PlayerHoppingCompanion, JumpEnd) {
    struct Case {
        uint8_t page, y;
        bool edge;
    } cases[] = {{0xD1, 0x50, false}, {0xD0, 0x50, false}, {0xD1, 0x06, true}, {0xD1, 0x80, true}};
    for (const Case& c : cases) {
        Machine m(2);
        m.ram(kControlled, {c.page});
        m.ram(kAirborne, {0x81});
        m.ram(kExitLock, {0x81});
        m.ram(0xCD0A, {0x00, 0x00, 0xA0, 0x80});
        m.field(kD100, pu::kY, c.y);
        m.ram(kD100 + 0x39, {3});
        m.run("func_05_6fe4", 0xD1);
        SCOPED_TRACE(testing::Message() << std::hex << int(c.page) << " " << int(c.y));
        EXPECT_EQ(m.field(kD100, pu::kState), 5);
        EXPECT_EQ(m.field(kD100, pu::kSubState), 3);
        EXPECT_EQ(m.byte(kAirborne), c.page == 0xD1 ? 0 : 0x81);
        EXPECT_EQ(m.byte(kExitLock), c.page == 0xD1 ? 0 : 0x81);
        EXPECT_EQ(m.byte(kD100 + 0x39), c.edge ? 0x10 : 3);
        EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x21);
    }
}

// Waiting in the air: one animation tick, drawn in front of the character,
// gravity 0x40 on the cue of bit 6; the mount that starts ends the frame,
// a refused one goes on to the cues.
TEST(PlayerHoppingCompanion, WaitingCuesAndMountEnd) {
    struct Case {
        const char* what;
        uint8_t d000_y, cue, airborne;
        uint8_t state;
        uint16_t speed_z;
    } cases[] = {
        {"bit 6 in the air", 0x80, 0x40, 0, 1, 0x0140},
        {"mounting", 0x54, 0x80, 0, 3, 0x0100},
        {"a refused mount", 0x54, 0x80, 0x81, 1, 0xFF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(1);
        m.field(kD000, pu::kY, c.d000_y);
        m.field(kD000, pu::kX, 0x60);
        m.ram(kAirborne, {c.airborne});
        m.field(kD100, pu::kAnimParam, c.cue);
        m.field(kD100, pu::Field(0x20), 5);
        m.field(kD100, pu::kDrawFlags, 0x00);
        m.ram(kD100 + 0x0E, {0x00, 0xF0});
        m.ram(kD100 + 0x14, {0x00, 0x01});
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), c.state);
        EXPECT_EQ(m.word16(kD100 + 0x14), c.speed_z);
        EXPECT_EQ(m.word16(kD100 + 0x0E), c.speed_z == 0x0140 ? 0xF100 : 0xF000);
        EXPECT_EQ(m.calls_of("func_05_459f").size(), c.cue == 0x80 && c.state == 1 ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_2a36").size(), 1u);
        EXPECT_EQ(m.field(kD100, pu::kDrawFlags), 0xC1) << "one level in front of the character";
    }
}

// Being mounted in the air: gravity 0x40 while the rider comes down.
TEST(PlayerHoppingCompanion, MountedInTheAir) {
    Machine m(3);
    m.ram(kD100 + 0x0E, {0x00, 0xF0});
    m.ram(kD100 + 0x14, {0x00, 0x01});
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kState), 3);
    EXPECT_EQ(m.word16(kD100 + 0x14), 0x0140);
    EXPECT_EQ(m.word16(kD100 + 0x0E), 0xF100);
}

// The sinking's first frame: the count starts at 1, the animation 0x0E
// starts and ticks at once, silently; the slide toward the cell's centre
// touches only the sinking animation beside it.
TEST(PlayerHoppingCompanion, SinkingFirstFrames) {
    Machine m(4);
    m.ram(kD100 + 0x05, {0x33, 0x00, 0x44});
    m.ram(kD100 + 0x36, {0x55, 0x0E, 0x00});
    m.frame();
    EXPECT_EQ(m.byte(kD100 + 0x06), 1);
    EXPECT_EQ(m.wram(1, kD100 + 0x05, 3), (std::vector<uint8_t>{0x33, 0x01, 0x44}));
    EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x0E);
    EXPECT_EQ(m.calls_of("func_2a36").size(), 1u);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{});

    Machine s(4);
    s.field(kD100, pu::kY, 0x57);
    s.field(kD100, pu::kX, 0x67);
    s.ram(kD100 + 0x36, {0x55, 0x0D, 0x00});
    s.frame();
    EXPECT_EQ(s.wram(1, kD100 + 0x36, 3), (std::vector<uint8_t>{0x55, 0x0D, 0x00}));
    EXPECT_EQ(s.byte(kD100 + 0x06), 0) << "still sliding";
}

// The rider off and the character still in the air (a long jump's 1, a
// ledge jump's 0x80): the companion waits.
TEST(PlayerHoppingCompanion, WaitsForTheLanding) {
    for (uint8_t airborne : {0x01, 0x80}) {
        Machine m(6);
        m.field(kD100, pu::kSubState, 1);
        m.ram(kAirborne, {airborne});
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kSubState), 1) << int(airborne);
    }
}

} // namespace
