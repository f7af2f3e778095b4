// The room-change state (0x0A): the kinds on the ground with their facing
// rule, the walks over the screen edge, and the airborne kinds.
#include "player_update.h"

namespace {

using pu::kD000;

constexpr uint16_t kTransition = 0xCC65, kDest = 0xCC66, kPending = 0xCC67, kGroup = 0xCC49, kRoomType = 0xCC4F;
constexpr uint16_t kScreenTransition = 0xCD00, kCutscene = 0xCC02, kArgs = 0xCC6B, kRequest = 0xCC6A;
constexpr uint16_t kRespawn = 0xC62B, kPositionCopy = 0xCC3D, kFreeze = 0xCCA4, kTick = 0xCC00;
constexpr uint8_t kZ = 0x0F, kSpeedZ = 0x14, kCounter = 0x06, kAnimCounter = 0x20, kAnimParam = 0x21, kLocal33 = 0x33;

class Machine : public pu::Machine {
public:
    // In state 0x0A with the kind given, at (0x38, 0x48) over cell 0x34.
    explicit Machine(uint8_t transition, uint8_t tile = 0x00) {
        write(0xFFAC, {0x00});
        write(0xFFB3, {0xA0});
        ram(kD000, {1, 0, 0, 0, 0x0A, 0});
        ram(kD000 + pu::kYFraction, {0x00, 0x38, 0x00, 0x48});
        field(kD000, pu::kDirection, 1);
        field(kD000, pu::kDrawFlags, 0xC1);
        ram(0xCF34, {tile});
        ram(kTransition, {transition});
        ram(kRespawn, {0xEE});
        ram(kPositionCopy, {0xEE});
        ram(0xCC48, {0xD0});                // controlled_object_page
        watch("func_05_5c88");
        watch("func_05_5ba7");
    }
    void frame() { run("func_05_49df"); }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (hram(0xFFB3) - 0xA0); a++) out.push_back(read(a));
        return out;
    }
    uint8_t state() const { return field(kD000, pu::kState); }
    uint8_t sub() const { return field(kD000, pu::kSubState); }
    uint8_t f(uint8_t offset) const { return byte(uint16_t(kD000 + offset)); }
    int16_t z() const { return int16_t(word16(kD000 + 0x0E)); }
};

// The kinds that end at once: facing by the tile underfoot in the room
// type's list (down when unlisted), by the request, or not at all.
TEST(PlayerRoomChange, KindsThatEndAtOnce) {
    struct Case {
        uint8_t kind, room_type, tile, args, direction;
    } cases[] = {
        {0x00, 3, 0x36, 0, 0}, {0x00, 3, 0x44, 0, 3}, {0x00, 3, 0x45, 0, 1}, {0x00, 3, 0x37, 0, 2},
        {0x00, 4, 0x36, 0, 2}, {0x00, 5, 0x44, 0, 3}, {0x00, 0, 0x36, 0, 2}, {0x00, 2, 0x45, 0, 2},
        {0x01, 4, 0x45, 0, 1}, {0x0E, 3, 0x36, 0, 0}, {0x0C, 3, 0x36, 0x07, 3}, {0x0A, 3, 0x36, 0, 1},
        {0x0D, 3, 0x36, 0, 1}, {0x04 | 0x80, 3, 0x44, 0, 3},
    };
    for (const Case& c : cases) {
        Machine m(c.kind, c.tile);
        m.ram(kRoomType, {c.room_type});
        m.ram(kArgs, {c.args});
        m.frame();
        EXPECT_EQ(m.field(kD000, pu::kDirection), c.direction) << std::hex << int(c.kind) << " " << int(c.tile);
        EXPECT_EQ(m.state(), 1);
        EXPECT_EQ(m.calls_of("func_05_5ba7").size(), 1u);
        EXPECT_TRUE(m.sounds().empty());
    }
}

// The facing lists, the walk's directions and the edge positions, byte for
// byte: three empty lists on one 0 byte, the stairs' list with the sides'
// list two bytes into it.
TEST(PlayerRoomChange, Tables) {
    Machine m(0x00);
    auto rom = [&](uint16_t at, size_t n) {
        std::vector<uint8_t> out;
        for (size_t i = 0; i < n; i++) out.push_back(m.rom(5, uint16_t(at + i)));
        return out;
    };
    EXPECT_EQ(rom(0x4A41, 19), (std::vector<uint8_t>{0x53, 0x4A, 0x53, 0x4A, 0x53, 0x4A, 0x4D, 0x4A, 0x4F, 0x4A,
                                                     0x4F, 0x4A, 0x36, 0x00, 0x44, 0x03, 0x45, 0x01, 0x00}));
    EXPECT_EQ(rom(0x4A91, 4), (std::vector<uint8_t>{0x00, 0x00, 0x02, 0x10}));
    EXPECT_EQ(rom(0x4B19, 8), (std::vector<uint8_t>{0x80, 0x50, 0xB0, 0x78, 0xF0, 0x50, 0xF0, 0x78}));
}

// Kinds 1 and 0x0E save the respawn point only in the groups below 6;
// 0x0E first puts the character on its cell's left edge.
TEST(PlayerRoomChange, RespawnPointAndSnap) {
    struct Case {
        uint8_t kind, group;
        bool saved;
        uint8_t y, x;
    } cases[] = {
        {0x01, 5, true, 0x38, 0x48}, {0x01, 6, false, 0x38, 0x48}, {0x01, 7, false, 0x38, 0x48},
        {0x0E, 0, true, 0x28, 0x30}, {0x0E, 6, false, 0x28, 0x30}, {0x00, 0, false, 0x38, 0x48},
    };
    for (const Case& c : cases) {
        Machine m(c.kind);
        m.ram(kD000 + pu::kYFraction, {0x80, 0x2B, 0x80, 0x37});
        if (c.kind != 0x0E) m.ram(kD000 + pu::kYFraction, {0x00, 0x38, 0x00, 0x48});
        m.ram(kGroup, {c.group});
        m.frame();
        EXPECT_EQ(m.f(pu::kY), c.y);
        EXPECT_EQ(m.f(pu::kX), c.x);
        if (c.kind == 0x0E) {
            EXPECT_EQ(m.f(pu::kYFraction), 0);
            EXPECT_EQ(m.f(pu::kXFraction), 0);
        }
        EXPECT_EQ(m.byte(kRespawn), c.saved ? c.group : 0xEE) << int(c.kind) << " " << int(c.group);
        EXPECT_EQ(m.byte(kPositionCopy), c.saved ? c.y : 0xEE);
        EXPECT_EQ(m.state(), 1);
        EXPECT_EQ(m.field(kD000, pu::kDirection), 2);
    }
}

// Kinds 2 and 4 (before the change) ask the play loop for the room change
// and stay in the state.
TEST(PlayerRoomChange, RoomChangeAskedFor) {
    for (auto [kind, pending] : {std::pair<uint8_t, uint8_t>{0x02, 3}, {0x04, 1}, {0x82, 3}}) {
        Machine m(kind);
        m.frame();
        EXPECT_EQ(m.byte(kPending), pending);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x6E});
        EXPECT_EQ(m.state(), 0x0A);
        EXPECT_EQ(m.field(kD000, pu::kDirection), 1);
    }
}

// A walk out: the sound in the first frame, 15 moving frames, the request
// of bits 4-5 in the 16th; no counting while the screen transition runs.
// Bits 4-5 both 0 ask for nothing: the character is handed back instead of
// walking on.
TEST(PlayerRoomChange, WalkOut) {
    for (uint8_t transition : {0x33, 0x73, 0x13, 0x03, 0x43}) {
        SCOPED_TRACE(int(transition));
        Machine m(transition);
        m.ram(kScreenTransition, {0x0A});
        m.ram(kCutscene, {1});
        m.field(kD000, pu::kLocal30, 0x05);
        m.frame();
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x6E});
        EXPECT_EQ(m.f(pu::kSpeed), 0x28) << "the walking speed";
        EXPECT_EQ(m.f(pu::kLocal30), 0x10) << "the standing animation";
        EXPECT_EQ(m.f(kAnimCounter), 0x10);
        EXPECT_EQ(m.sub(), 1);
        EXPECT_EQ(m.f(kCounter), 0x10);
        bool down = transition & 0x40;
        EXPECT_EQ(m.field(kD000, pu::kDirection), down ? 2 : 0);
        EXPECT_EQ(m.field(kD000, pu::kAngle), down ? 0x10 : 0x00);
        EXPECT_TRUE(m.calls_of("func_05_5c88").empty());
        for (uint8_t held : {0x02, 0x08}) {
            m.ram(kScreenTransition, {held});
            m.frame();
            EXPECT_EQ(m.f(kCounter), 0x10) << "waits for the screen transition";
            EXPECT_TRUE(m.calls_of("func_05_5c88").empty());
        }
        m.ram(kScreenTransition, {0x05});
        for (int i = 0; i < 15; i++) {
            m.frame();
            ASSERT_EQ(m.calls_of("func_05_5c88").size(), 1u) << i;
            EXPECT_EQ(m.byte(kScreenTransition), 0);
            EXPECT_EQ(m.f(kAnimCounter), 0x0F - i) << "one animation frame a step";
        }
        m.ram(kPending, {0xEE});
        m.frame();
        EXPECT_TRUE(m.calls_of("func_05_5c88").empty());
        const bool asked = transition & 0x30;
        EXPECT_EQ(m.byte(kPending), (transition >> 4) & 3);
        EXPECT_EQ(m.byte(kScreenTransition), 1);
        EXPECT_EQ(m.byte(kCutscene), 0);
        EXPECT_EQ(m.state(), asked ? 0x0A : 1);
        EXPECT_EQ(m.calls_of("func_05_5ba7").size(), asked ? 0u : 1u);
    }
}

// After the change: a walk in from the edge (0xFF, or the column of
// 0xF0-0xFE), 27 moving frames and state 1 in the 28th; or a cell to stand
// on at once.
TEST(PlayerRoomChange, WalkInAndPlace) {
    struct Case {
        uint8_t transition, dest, group;
        uint8_t y, x;
        bool walk;
    } cases[] = {
        {0x83, 0xF3, 4, 0xB0, 0x38, true}, {0x83, 0xFF, 0, 0x80, 0x50, true}, {0x83, 0xFF, 5, 0xB0, 0x78, true},
        {0xC3, 0xFF, 0, 0xF0, 0x50, true}, {0x83, 0xF0, 6, 0xB0, 0x08, true}, {0xC3, 0xFE, 0, 0xF0, 0xE0, true},
        {0x83, 0xF1, 5, 0xB0, 0x18, true},  {0x83, 0x45, 0, 0x48, 0x58, false}, {0xC3, 0xEF, 0, 0xE8, 0xF8, false},
    };
    for (const Case& c : cases) {
        Machine m(c.transition);
        m.ram(kDest, {c.dest});
        m.ram(kGroup, {c.group});
        m.ram(kScreenTransition, {0x00});
        m.frame();
        EXPECT_EQ(m.f(pu::kY), c.y) << std::hex << int(c.dest) << " " << int(c.group);
        EXPECT_EQ(m.f(pu::kX), c.x);
        EXPECT_EQ(m.f(kCounter), 0x1C);
        EXPECT_TRUE(m.sounds().empty());
        if (!c.walk) {
            EXPECT_EQ(m.state(), 1);
            EXPECT_EQ(m.byte(kCutscene), 0);
            EXPECT_EQ(m.byte(kRespawn), 0xEE) << "no respawn point";
            continue;
        }
        EXPECT_EQ(m.byte(kCutscene), 1);
        int moves = 0;
        for (int i = 0; i < 28 && m.state() == 0x0A; i++) {
            m.frame();
            moves += int(m.calls_of("func_05_5c88").size());
        }
        EXPECT_EQ(moves, 27);
        EXPECT_EQ(m.state(), 1);
        EXPECT_EQ(m.byte(kCutscene), 0);
        EXPECT_EQ(m.byte(kScreenTransition), 1);
        EXPECT_EQ(m.byte(kRespawn), c.group < 6 ? c.group : 0xEE);
        if (c.group >= 6) {
            EXPECT_EQ(m.field(kD000, pu::kDirection), 2) << "turned by the tile, not the walk";
        }
    }
}

// Kind 0x0F hides the character until a state is asked for.
TEST(PlayerRoomChange, HiddenUntilAsked) {
    Machine m(0x0F);
    for (int i = 0; i < 3; i++) {
        m.frame();
        EXPECT_EQ(m.state(), 0x0A);
        EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0x41);
    }
    m.ram(kRequest, {0x08});
    m.frame();
    EXPECT_EQ(m.state(), 8);
    EXPECT_EQ(m.sub(), 0);
}

// Kind 5: from 8 pixels above the screen edge (at most 128 up); the
// landing tile picks the hop, normal control or the landing pause.
TEST(PlayerRoomChange, DropInFromAbove) {
    struct Case {
        uint8_t camera_y, tile, group, room_type;
        int8_t z;
        const char* end;    // "hop", "now", "pause"
    } cases[] = {
        {0x00, 0x07, 4, 0, -0x40, "hop"},   {0x00, 0x07, 5, 0, -0x40, "hop"},
        {0x00, 0x07, 2, 0, -0x40, "pause"}, {0x00, 0xF3, 0, 0, -0x40, "now"},
        {0x00, 0xF3, 0, 2, -0x40, "pause"}, {0xF0, 0x01, 0, 0, -0x50, "pause"},
        {0x80, 0x01, 0, 0, -0x80, "pause"},  // the edge is too far up: 128 pixels
    };
    for (const Case& c : cases) {
        Machine m(0x05, c.tile);
        m.write(0xFFA8, {c.camera_y});
        m.ram(kGroup, {c.group});
        m.ram(kRoomType, {c.room_type});
        m.frame();
        EXPECT_EQ(m.f(pu::kY), 0x34);
        EXPECT_EQ(int8_t(m.f(kZ)), c.z) << int(c.camera_y);
        EXPECT_EQ(m.word16(kD000 + kSpeedZ), 0x0020);
        EXPECT_EQ(m.field(kD000, pu::kDirection), 2);
        EXPECT_EQ(m.f(pu::kLocal30), 4);
        m.frame();
        EXPECT_EQ(m.word16(kD000 + kSpeedZ), 0x0040) << "gravity 0x20";
        EXPECT_EQ(m.f(kAnimCounter), 0x0F);
        int frames = 2;
        while (m.sub() == 1 && frames < 200) {
            m.frame();
            frames++;
        }
        std::string end = c.end;
        if (end == "hop") {
            EXPECT_EQ(m.state(), 9);
            EXPECT_EQ(m.sub(), 6);
            EXPECT_EQ(m.z(), -0x100) << "the hop starts a pixel up";
            EXPECT_EQ(m.field(kD000, pu::kDirection), 2) << "down, the first free cell";
        } else if (end == "now") {
            EXPECT_EQ(m.state(), 1);
            EXPECT_EQ(m.z(), 0);
            EXPECT_TRUE(m.sounds().empty());
        } else {
            EXPECT_EQ(m.z(), 0);
            EXPECT_EQ(m.sub(), 2);
            EXPECT_EQ(m.f(kCounter), 0x1E);
            EXPECT_EQ(m.f(pu::kLocal30), 2);
            EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x87});
            for (int i = 0; i < 0x1D; i++) m.frame();
            EXPECT_EQ(m.state(), 0x0A);
            m.frame();
            EXPECT_EQ(m.state(), 1);
        }
    }
}

// Kind 6: argument bit 7 hands over to state 9 at once; otherwise a
// steered rise and fall, ending on tile 7 with the hop.
TEST(PlayerRoomChange, JumpUpFromBelow) {
    {
        Machine m(0x06);
        m.ram(kArgs, {0x86});
        m.frame();
        EXPECT_EQ(m.state(), 9);
        EXPECT_EQ(m.sub(), 0);
        EXPECT_EQ(m.byte(kArgs), 0x03);
        EXPECT_TRUE(m.calls_of("func_05_5c88").empty());
    }
    for (auto [angle, tile] : {std::pair<uint8_t, uint8_t>{0xFF, 0x00}, {0x08, 0x07}, {0x18, 0x00}}) {
        Machine m(0x06);
        m.ram(0xCC47, {angle});
        m.ram(0xCF30, std::vector<uint8_t>(16, tile));
        m.field(kD000, pu::Field(kLocal33), 0xFF);
        m.frame();
        EXPECT_EQ(m.f(kLocal33), 0x00) << "the wall probe ran";
        EXPECT_EQ(m.field(kD000, pu::kDirection), angle == 0x18 ? 3 : 1) << "turned toward the input";
        EXPECT_EQ(m.f(kAnimCounter), 0x0F);
        EXPECT_EQ(m.f(pu::kY), 0x34);
        EXPECT_EQ(m.f(kCounter), 0x78);
        EXPECT_EQ(m.field(kD000, pu::kAngle), angle);
        EXPECT_EQ(m.f(pu::kSpeed), 0x14);
        EXPECT_EQ(m.f(pu::kLocal30), 4);
        EXPECT_EQ(m.z(), -0x300);
        EXPECT_EQ(m.word16(kD000 + kSpeedZ), 0xFD18) << "gravity 0x18 from the first frame";
        int frames = 1;
        while (m.state() == 0x0A && frames < 100) {
            m.frame();
            frames++;
        }
        if (tile == 7) {
            EXPECT_EQ(m.state(), 9);
            EXPECT_EQ(m.sub(), 6);
            EXPECT_EQ(m.z(), -0x100);
        } else {
            EXPECT_EQ(m.z(), 0);
            EXPECT_EQ(m.state(), 1);
            if (angle == 0xFF) { EXPECT_EQ(m.f(pu::kX), 0x48) << "no direction held: no sideways motion"; }
        }
    }
}

// Kind 7: hidden 0x78 frames, then shown with the shake and thrown down
// for 0x30 frames, the landing pause with the respawn point saved.
TEST(PlayerRoomChange, ThrownIn) {
    Machine m(0x07);
    m.frame();
    EXPECT_EQ(m.field(kD000, pu::kDirection), 2);
    EXPECT_EQ(m.f(pu::kLocal30), 4);
    EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0x41);
    EXPECT_EQ(m.f(pu::kSpeed), 0x28);
    EXPECT_EQ(m.field(kD000, pu::kAngle), 0x10);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x65});
    for (int i = 0; i < 0x77; i++) m.frame();
    EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0x41);
    m.frame();
    EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0xC1);
    EXPECT_EQ(m.byte(0xCD18), 0x10);
    EXPECT_EQ(m.byte(0xCD19), 0x10);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x65, 0x85}));
    int moves = 0;
    for (int i = 0; i < 0x30; i++) {
        m.frame();
        moves += int(m.calls_of("func_05_5c88").size());
        if (i < 0x0F) { EXPECT_EQ(m.f(kAnimCounter), 0x0F - i); }
    }
    EXPECT_EQ(moves, 0x2F);
    EXPECT_EQ(m.sub(), 3);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x65, 0x85, 0x87}));
    m.frame();
    EXPECT_EQ(m.byte(kRespawn), 0x00);
    for (int i = 0; i < 0x1D; i++) m.frame();
    EXPECT_EQ(m.state(), 1);
}

// Kind 8: the spinning rise, the cutscene's wait and the descent; the end
// faces down, restarts the room's music and clears the collision bytes.
TEST(PlayerRoomChange, SpinningRiseAndDescent) {
    Machine m(0x08);
    m.field(kD000, pu::kCollisionFlags, 0x80);
    m.ram(0xCC62, {0x21});
    m.frame();
    EXPECT_EQ(m.byte(kFreeze), 0xFF);
    EXPECT_EQ(m.byte(kCutscene), 0x80);
    EXPECT_EQ(m.byte(0xCC04), 0x15);
    EXPECT_EQ(m.f(pu::kY), 0x38);
    EXPECT_EQ(m.f(pu::kX), 0x48);
    uint8_t tick = 0;
    auto frame = [&] {
        m.ram(kTick, {tick++});
        m.frame();
    };
    for (int i = 0; i < 0x30; i++) frame();
    EXPECT_EQ(m.sub(), 2);
    EXPECT_EQ(m.byte(0xCBBC), 12) << "counted up every fourth frame";
    int frames = 0;
    while (m.sub() == 2 && frames++ < 200) frame();
    EXPECT_GE(int16_t(m.word16(kD000 + kSpeedZ)), 0);
    EXPECT_EQ(m.byte(0xC4AB), 9);
    for (int i = 0; i < 0x28; i++) frame();
    EXPECT_EQ(m.sub(), 4);
    EXPECT_EQ(m.byte(0xCBB3), 1);
    // It waits for cutscene_state 2 whatever the spin leaves in A (2 at tick 4).
    for (uint8_t t = 0; t < 8; t++) {
        m.ram(kTick, {t});
        m.frame();
        EXPECT_EQ(m.sub(), 4) << int(t);
    }
    m.ram(0xCC03, {2});
    frame();
    EXPECT_EQ(m.sub(), 5);
    for (int i = 0; i < 0x28; i++) frame();
    EXPECT_EQ(m.sub(), 6);
    frames = 0;
    while (m.sub() == 6 && frames++ < 200) frame();
    EXPECT_EQ(m.byte(0xCBBC), 0);
    EXPECT_EQ(m.byte(0xCBB3), 2);
    // Still frozen: a spin every eighth frame only.
    m.field(kD000, pu::kDirection, 3);
    for (uint8_t t : {1, 8}) {
        m.ram(kTick, {t});
        m.frame();
    }
    EXPECT_EQ(m.field(kD000, pu::kDirection), 0);
    m.ram(kFreeze, {0x7E});
    for (uint8_t want : {1, 2}) {
        m.frame();
        EXPECT_EQ(m.field(kD000, pu::kDirection), want);
        EXPECT_EQ(m.state(), 0x0A);
    }
    m.frame();
    EXPECT_EQ(m.state(), 1);
    EXPECT_EQ(m.byte(0xCC51), 0x21);
    EXPECT_EQ(m.sounds().back(), 0x21);
    EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), 0);
    EXPECT_EQ(m.byte(kRespawn + 3), 2);
}

// Kind 9: sinks in; once its animation reaches the 0xFF entry it only asks
// for the room change, every frame.
TEST(PlayerRoomChange, SinkIntoTheFloor) {
    Machine m(0x09);
    m.field(kD000, pu::kY, 0x37);
    m.frame();
    EXPECT_EQ(m.f(pu::kY), 0x38) << "8 down, then the cell's centre";
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x65});
    EXPECT_EQ(m.f(pu::kLocal30), 0x0D);
    EXPECT_EQ(m.calls_of("func_2b57").size(), 1u) << "the item records ended";
    {
        Machine low(0x09);
        low.frame();
        EXPECT_EQ(low.f(pu::kY), 0x48) << "8 down from 0x38 is the next cell";
    }
    m.watch("func_2a36");
    m.frame();
    EXPECT_EQ(m.calls_of("func_2a36").size(), 1u);
    EXPECT_EQ(m.byte(kPending), 0);
    for (int i = 0; i < 2; i++) {
        m.field(kD000, pu::Field(kAnimParam), 0xFF);
        m.ram(kPending, {0});
        m.frame();
        EXPECT_TRUE(m.calls_of("func_2a36").empty());
        EXPECT_EQ(m.byte(kPending), 3);
        EXPECT_EQ(m.state(), 0x0A);
    }
}

// Kind 0x0B: falls from its own speed_z, and on landing asks for id 8 with
// scene 2; its step 2 runs only when other code writes it.
TEST(PlayerRoomChange, DropInForAScene) {
    Machine m(0x0B);
    m.ram(kD000 + kSpeedZ, {0x00, 0x01});
    m.ram(kFreeze, {0x81});
    m.frame();
    EXPECT_EQ(int8_t(m.f(kZ)), -0x40);
    EXPECT_EQ(m.word16(kD000 + kSpeedZ), 0x0100);
    EXPECT_EQ(m.field(kD000, pu::kDirection), 2);
    EXPECT_EQ(m.f(pu::kLocal30), 4);
    m.frame();
    EXPECT_EQ(m.word16(kD000 + kSpeedZ), 0x010C) << "gravity 0x0C";
    EXPECT_EQ(m.f(kAnimCounter), 0x0F);
    EXPECT_EQ(m.state(), 0x0A);
    EXPECT_EQ(m.byte(kFreeze), 0x81) << "still in the air";
    int frames = 0;
    while (m.sub() == 1 && frames++ < 100) m.frame();
    EXPECT_EQ(m.byte(0xCC72), 0x88);
    EXPECT_EQ(m.f(pu::kSubId), 2);
    EXPECT_EQ(m.state(), 0);
    EXPECT_EQ(m.sub(), 0);
    EXPECT_EQ(m.byte(kFreeze), 0);
    // Step 2 waits for the freeze to end.
    m.ram(kD000 + pu::kState, {0x0A, 2});
    m.field(kD000, pu::kDrawFlags, 0x00);
    m.ram(kFreeze, {0x01});
    m.frame();
    EXPECT_EQ(m.state(), 0x0A);
    m.ram(kFreeze, {0x7E});
    m.frame();
    EXPECT_EQ(m.state(), 1);
    EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0xC2);
}

// Kind 8 frame by frame against its steps: the vertical step with gravity
// 2 (none once z is back at 0), the spins (every fourth frame rising and
// descending, every odd frame between), the counters and the signals.
TEST(PlayerRoomChange, SpinningRiseStepByStep) {
    Machine m(0x08);
    m.watch("func_0c8e");
    m.frame();
    EXPECT_EQ(m.sub(), 1);
    EXPECT_EQ(m.word16(kD000 + kSpeedZ), 0xFF60);
    EXPECT_EQ(m.f(kCounter), 0x30);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xB4});
    EXPECT_EQ(m.calls_of("func_0c8e").size(), 1u);
    EXPECT_EQ(m.calls_of("func_2b8a").size(), 1u);
    EXPECT_EQ(m.calls_of("func_2b57").size(), 1u);
    uint8_t sub = 1, counter = 0x30, dir = 1, up = 0, signals = 0;
    uint16_t speed = 0xFF60;
    int16_t z = 0;
    auto vstep = [&] {
        int16_t next = int16_t(z + int16_t(speed));
        if (next < 0) {
            z = next;
            speed = uint16_t(speed + 2);
        } else {
            z = 0;
        }
    };
    auto spin = [&] { dir = uint8_t((dir + 1) & 3); };
    for (int frame = 0; frame < 600 && sub != 7; frame++) {
        uint8_t tick = uint8_t(frame * 7 + 3);
        if (sub == 4 && frame % 9 == 0) m.ram(0xCC03, {2});
        bool cutscene = m.byte(0xCC03) == 2;
        m.ram(kTick, {tick});
        // The frame code before the state leaves B and C as it likes.
        m.set([frame](GBContext* x) { x->b = x->c = uint8_t(0x35 + frame); });
        m.frame();
        switch (sub) {
        case 1:
            vstep();
            if ((tick & 3) == 0) up++, spin();
            if (--counter == 0) sub = 2;
            break;
        case 2:
            vstep();
            if (tick & 1) spin();
            if (!(speed & 0x8000)) counter = 0x28, sub = 3;
            break;
        case 3:
            if (tick & 1) spin();
            if (--counter == 0) signals++, sub = 4;
            break;
        case 4:
            if (tick & 1) spin();
            if (cutscene) sub = 5, counter = 0x28;
            break;
        case 5:
            vstep();
            if (tick & 1) spin();
            if (--counter == 0) sub = 6;
            break;
        case 6:
            vstep();
            if ((tick & 3) == 0) {
                spin();
                if (--up == 0) signals++, sub = 7;
            }
            break;
        }
        SCOPED_TRACE(testing::Message() << "frame " << frame << " tick " << int(tick));
        ASSERT_EQ(m.sub(), sub);
        ASSERT_EQ(m.field(kD000, pu::kDirection), dir);
        ASSERT_EQ(m.word16(kD000 + kSpeedZ), speed);
        ASSERT_EQ(m.z(), z);
        ASSERT_EQ(m.byte(0xCBBC), up);
        ASSERT_EQ(m.byte(0xCBB3), signals);
        if (sub == 3 && counter == 0x28) {
            EXPECT_EQ(m.byte(0xC4AB), 9);
            EXPECT_EQ(m.byte(0xC4B0), 2) << "the fade's parameter";
        }
        if (sub <= 6 && sub != 4) { ASSERT_EQ(m.f(kCounter), counter); }
    }
    ASSERT_EQ(sub, 7);
    // Step 7, still frozen (bit 0 alone is enough): a spin on every eighth tick.
    m.ram(kFreeze, {0x01});
    for (uint8_t t : {1, 2, 4, 8, 9, 16}) {
        m.ram(kTick, {t});
        m.frame();
        if ((t & 7) == 0) spin();
        EXPECT_EQ(m.field(kD000, pu::kDirection), dir) << int(t);
        EXPECT_EQ(m.state(), 0x0A);
    }
    m.ram(kFreeze, {0x7E});
    while (dir != 2) {
        m.frame();
        spin();
        EXPECT_EQ(m.field(kD000, pu::kDirection), dir);
        EXPECT_EQ(m.state(), 0x0A);
    }
    m.field(kD000, pu::kY, 0x58);
    m.frame();
    EXPECT_EQ(m.state(), 1);
    EXPECT_EQ(m.bytes(kPositionCopy, 3), (std::vector<uint8_t>{0x58, 0x48, 0x02}));
}

} // namespace
