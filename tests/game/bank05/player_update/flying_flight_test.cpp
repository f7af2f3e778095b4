// The flying companion's flight: the take-off, the climb and hover without
// presses, wing beats, the hover over a kind-1 tile, the dive charged or
// not, and the charged landing's shake and shock record.
#include "player_update.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

using pu::kD000;
using pu::kD100;

// kPressed makes the wing beats and kHeld builds the charge. They are separate bytes that stay as
// written, so Dive can hold A over many frames with a single write and must clear it to let go.
constexpr uint16_t kInputAngle = 0xCC47, kPressed = 0xCC46, kHeld = 0xCC45;

// The routines the flight hands its work to, each with the register that
// carries its argument ('-' for none), in the order a frame reached them.
const std::vector<std::pair<const char*, char>> kTraced = {
    {"func_05_47b3", '-'}, {"func_05_48bb", '-'}, {"func_23aa", '-'},    {"func_2358", 'b'},
    {"func_05_4547", 'c'}, {"func_05_4525", 'c'}, {"func_05_47f1", 'c'}, {"func_05_441e", '-'},
    {"func_05_442a", '-'}, {"func_1f04", 'c'},    {"func_2a36", '-'},    {"func_0c74", 'a'},
    {"func_2a51", 'a'},    {"func_21d4", '-'},    {"func_24af", 'b'},    {"func_05_4865", 'c'},
    {"func_05_459f", '-'}, {"func_05_4917", '-'}, {"func_020e", 'a'},    {"func_05_4514", 'c'},
};

// Turns the recorded calls into one line of short names with their arguments. Besides A and C some
// entries here carry B, such as 2358, where it is the high byte of a vertical speed: 0xFE for the
// take-off speed 0xFEC0, 0x00 when the flight is stopped.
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

// Starts in the ride's flight: state 8, sub-state 0, with the companion controlled and the
// character's id 9. No direction is pressed, so any sideways movement has to come from the test's
// own input.
class Machine : public pu::Machine {
public:
    Machine() {
        write(0xFFAC, {0x00, 0xD1});
        write(0xFFB3, {0xA0});
        ram(kD100, {3, 0x0D, 0, 0, 8, 0});
        // (0x58, 0x58) is cell 0x55, which is why the tests put the tile below the companion at
        // 0xCF55.
        field(kD100, pu::kY, 0x58);
        field(kD100, pu::kX, 0x58);
        field(kD100, pu::kDirection, 1);
        field(kD100, pu::kAngle, 0x08);
        ram(kD100 + 0x3C, {0xFF});
        ram(kD000, {1, 9, 0, 0, 0, 0});
        ram(0xCC48, {0xD1});
        ram(0xCC47, {0xFF});
        ram(0xCC4F, {0});
        ram(0xC610, {0x0D});
        allow_fallback(6, 0x4713, 0x4723);
        for (const auto& t : kTraced) watch(t.first);
    }
    void frame() { run("func_05_772b", 0xD1); }
    // In sub-state `sub`, z and speed_z as given.
    void flying(uint8_t sub, uint8_t z, uint16_t speed_z) {
        field(kD100, pu::kSubState, sub);
        field(kD100, pu::kZ, z);
        // The speed is stored low byte first: 0xFEC0 becomes 0xC0, 0xFE. Negative speeds go up.
        ram(kD100 + 0x14, {uint8_t(speed_z), uint8_t(speed_z >> 8)});
    }
    // Frames until the flight ends (state 8 left), at most n.
    int fly(int n = 200) {
        int frames = 0;
        // Stops when the flight is over or after n frames, without telling which, so callers check
        // the state themselves.
        while (field(kD100, pu::kState) == 8 && frames < n) {
            frame();
            frames++;
        }
        return frames;
    }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        // Reads from 0xC0A0 up to the end byte in 0xFFB3, which only grows here, so sounds of
        // earlier frames are still in the result.
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (hram(0xFFB3) - 0xA0); a++) out.push_back(read(a));
        return out;
    }
};

// No presses: 20 frames up, 4 of hover, then down with gravity 0x10.
TEST(PlayerFlyingFlight, PlainFlight) {
    Machine m;
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kSubState), 1);
    // 0xFEC0 is -0x140. Gravity takes off 0x10 a frame, so the climb lasts 0x140 / 0x10 = 20
    // frames.
    EXPECT_EQ(m.word16(kD100 + 0x14), 0xFEC0);
    EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x28);
    EXPECT_EQ(m.byte(kD100 + 0x39), 4);
    int top = 0, landed = 0;
    int highest = 0;
    for (int i = 1; i <= 60 && !landed; i++) {
        m.frame();
        // Heights are signed, so the byte has to be read as such: 0xF0 is -16, higher than 0.
        int z = int8_t(m.field(kD100, pu::kZ));
        // A strict comparison keeps the first frame at the highest pixel. The last step of the
        // climb is a small fraction of a pixel and may not change this byte, hence 19 or 20 below.
        if (z < highest) {
            highest = z;
            top = i;
        }
        if (m.field(kD100, pu::kState) == 5) landed = i;
    }
    EXPECT_TRUE(top == 19 || top == 20) << "the climb lasts 20 frames: " << top;
    // 45 frames in all, counted after the take-off frame.
    EXPECT_EQ(landed, 20 + 4 + 20 + 1) << "up, hover, the same way down";
    EXPECT_EQ(m.byte(kD100 + 0x39), 0);
    EXPECT_EQ(m.byte(0xCC77), 0);
}

// A wing beat after the climb adds 8 hover frames, at most 16 of them.
TEST(PlayerFlyingFlight, WingBeats) {
    // The hover frames fall by one in the same frame in which a beat adds its 8: 4 + 8 - 1 = 11
    // and 0 + 8 - 1 = 7. With 0x10 beats used the press does nothing, and 2 simply becomes 1.
    struct Case {
        uint8_t beats, hover;
        uint8_t beats_after, hover_after;
    } cases[] = {{0, 4, 1, 11}, {0x0F, 0, 0x10, 7}, {0x10, 2, 0x10, 1}};
    for (const Case& c : cases) {
        Machine m;
        m.field(kD100, pu::kSubState, 1);
        m.field(kD100, pu::kZ, 0xE0);
        // Three counters side by side: hover frames left at offset 0x39, beats used at 0x3A,
        // frames held at 0x3B.
        m.ram(kD100 + 0x39, {c.hover, c.beats, 0});
        m.ram(0xCC46, {0x01});
        m.ram(0xCC45, {0x01});
        m.frame();
        EXPECT_EQ(m.byte(kD100 + 0x3A), c.beats_after) << int(c.beats);
        EXPECT_EQ(m.byte(kD100 + 0x39), c.hover_after) << int(c.beats);
        auto sounds = m.sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0x53), c.beats < 0x10 ? 1 : 0);
    }
}

// A kind-1 tile below stops the flight: 60 frames of hover with object
// 0x9F 0x20 pixels up, then the fall onto the tile.
TEST(PlayerFlyingFlight, OverKind1) {
    Machine m;
    m.field(kD100, pu::kSubState, 1);
    m.field(kD100, pu::kZ, 0xE0);
    // Kind 1 is what matters: a tile of another kind, as in a row further down, lets the flight go
    // on.
    m.ram(0xCF55, {0xFD});
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kSubState), 5);
    EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 0x3C);
    EXPECT_EQ(m.word16(kD100 + 0x14), 0);
    EXPECT_EQ(m.byte(0xD241), 0x9F);
    // The new object hangs above the companion: 0xE0 is 32 pixels up, and 0x20 less gives 0xC0, 64
    // up. It gets the same 60 frames as the hover.
    EXPECT_EQ(m.byte(0xD24F), 0xE0 - 0x20);
    EXPECT_EQ(m.byte(0xD246), 0x3C);
    // Gravity sets in on the last of these frames, but from speed zero, so the height is still the
    // same.
    for (int i = 0; i < 60; i++) m.frame();
    EXPECT_EQ(m.field(kD100, pu::kZ), 0xE0) << "in place";
    m.fly();
    EXPECT_EQ(m.field(kD100, pu::kState), 4) << "down into the hazard";
    EXPECT_EQ(m.byte(kD100 + 0x37), 0x0D);
}

// A held 10 frames after the climb charges; released early the dive lands
// back in the ride; charged to 0x28 it flashes the rider, at the landing
// shakes the screen and makes the shock record.
TEST(PlayerFlyingFlight, Dive) {
    // The 10 frames before the charge count too. Holding 20 more gives 30, below 0x28 (40); 0x40
    // more gives 74, above it but short of the 0x78 at which the dive starts without a release.
    for (int held : {20, 0x40}) {
        Machine m;
        m.field(kD100, pu::kSubState, 1);
        m.field(kD100, pu::kZ, 0xE0);
        m.ram(kD100 + 0x14, {0x00, 0x00});
        m.ram(0xCC45, {0x01});
        int frames = 0;
        while (m.field(kD100, pu::kSubState) == 1 && frames < 20) {
            m.frame();
            frames++;
        }
        EXPECT_EQ(frames, 10) << held;
        // Set only now, so that both bits are known to be on before the charge can clear them.
        m.field(kD000, pu::kCollisionFlags, 0x80);
        m.field(kD100, pu::kCollisionFlags, 0x80);
        for (int i = 0; i < held; i++) m.frame();
        bool charged = 10 + held >= 0x28;
        // Charged past 0x28 neither takes part in collisions.
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags) & 0x80, charged ? 0 : 0x80) << held;
        EXPECT_EQ(m.field(kD100, pu::kCollisionFlags) & 0x80, charged ? 0 : 0x80) << held;
        m.ram(0xCC45, {0x00});
        m.frame();
        // Fatal, because the landing checks below mean nothing if the dive never began.
        ASSERT_EQ(m.field(kD100, pu::kSubState), 3) << held;
        if (charged) {
            // Base 0x17 plus direction 1. An uncharged dive keeps its animation, so there is
            // nothing to check for it.
            EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x17 + 1);
        }
        auto sounds = m.sounds();
        // The sound comes once, as the count gets to 0x28, though A stays held long after that.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0x4F), charged ? 1 : 0) << held;
        m.fly();
        m.frame();
        // The uncharged dive must leave all three places at zero; they belong to the charged
        // landing alone.
        EXPECT_EQ(m.byte(0xCD18), charged ? 0x0F : 0);
        EXPECT_EQ(m.byte(0xD601), charged ? 0x28 : 0);
        EXPECT_EQ(m.byte(0xC646) & 0x20, charged ? 0x20 : 0);
        // The landing animation's end cue ended the dive: both take part in
        // collisions again.
        EXPECT_EQ(m.field(kD100, pu::kState), 5);
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags) & 0x80, 0x80);
        EXPECT_EQ(m.field(kD100, pu::kCollisionFlags) & 0x80, 0x80);
    }
}

// One frame of each sub-state: the routines it hands its work to, with
// their arguments, and what it leaves.
TEST(PlayerFlyingFlight, StateFrames) {
    // The sign of the vertical speed picks the path. While rising, gravity runs each frame and the
    // hover count is not used; once sinking, the count is used up first and gravity waits for it.
    constexpr uint16_t kRising = 0xFF00, kSinking = 0x0040;
    struct Case {
        const char* name;
        std::function<void(Machine&)> setup;
        const char* calls;
        std::function<void(Machine&)> check;
    } cases[] = {
        {"take-off",
         [](Machine& m) {
             // Junk in all three counters, so the check proves that the take-off sets each of them
             // and does not rely on zeros.
             m.ram(kD100 + 0x39, {0x77, 0x77, 0x77});
             m.set([](GBContext* x) { x->b = 0x5A; x->l = 0x5A; });
         },
         "47b3 23aa 2358/fe 4547/09 2a51/0a 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kSubState), 1);
             EXPECT_EQ(m.bytes(kD100 + 0x39, 3), (std::vector<uint8_t>{4, 0, 0}));
         }},
        {"over a kind-1 tile at take-off",
         [](Machine& m) {
             // The companion is still on the ground here. 0x00 - 0x20 wraps to 0xE0, which as a
             // signed height is 32 pixels up, as it should be.
             m.flying(1, 0x00, 0xFEC0);
             m.ram(0xCF55, {0xFD});
         },
         "47b3 21d4 2358/00 24af/9f 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.byte(0xD24F), 0xE0) << "0x20 pixels up from the ground";
             EXPECT_EQ(m.byte(0xD246), 0x3C);
             EXPECT_EQ(m.byte(0xD245), 0x00);
         }},
        {"over a kind-1 tile, no record free",
         [](Machine& m) {
             m.flying(1, 0xE0, kRising);
             m.ram(0xCF55, {0xFD});
             // Marks the 0x40 record in every page from 0xD0 to 0xDF as used, so the search finds
             // no room. The hover must start all the same, just without the object.
             for (int page = 0xD0; page < 0xE0; page++) m.ram(uint16_t(page << 8 | 0x40), {1});
             // The search ends at E040, over C040: nothing is written there.
             std::vector<uint8_t> marks;
             // 0xE000 upwards mirrors 0xC000, so a store through the end of the search would land
             // at 0xC040. These differing bytes from 0xC030 to 0xC04F would show it.
             for (int i = 0; i < 0x20; i++) marks.push_back(uint8_t(0x80 + i));
             m.ram(0xC030, marks);
         },
         "47b3 21d4 2358/00 24af/9f 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kSubState), 5);
             EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 0x3C);
             for (int i = 0; i < 0x20; i++) EXPECT_EQ(m.byte(uint16_t(0xC030 + i)), 0x80 + i) << i;
             for (int page = 0xD2; page < 0xE0; page++)
                 EXPECT_EQ(m.bytes(uint16_t(page << 8), 0x100), [&] {
                     // The page as it was prepared: zeros, with the single 1 that marks the record
                     // as used.
                     std::vector<uint8_t> r(0x100, 0);
                     r[0x40] = 1;
                     return r;
                 }()) << std::hex << page;
         }},
        {"rising over a kind-2 tile",
         [](Machine& m) {
             m.flying(1, 0xE0, kRising);
             // The calls match those of the row without input below, so this tile has no effect on
             // a rising companion.
             m.ram(0xCF55, {0xF3});
         },
         "47b3 21d4 4525/09 2a36 1f04/10 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kAngle), 0x08); }},
        {"rising, steered",
         [](Machine& m) {
             m.flying(1, 0xE0, kRising);
             m.field(kD100, pu::kSpeed, 0x28);
             // Steering turns and moves in one frame, unlike the ride, where a new angle only
             // turns. 0x09 + 2 gives animation 0x0B.
             m.ram(kInputAngle, {0x10});
         },
         "47b3 21d4 441e 4525/09 2a51/0b 1f04/10 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kAngle), 0x10);
             EXPECT_NE(m.word16(kD100 + 0x0A), 0x5800) << "moved down";
         }},
        {"rising, no input",
         [](Machine& m) { m.flying(1, 0xE0, kRising); }, "47b3 21d4 4525/09 2a36 1f04/10 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kAngle), 0x08);
             EXPECT_EQ(m.word16(kD100 + 0x0A), 0x5800);
             EXPECT_EQ(m.word16(kD100 + 0x0C), 0x5800);
         }},
        {"rising, all four directions at once",
         [](Machine& m) {
             m.flying(1, 0xE0, kRising);
             m.ram(kInputAngle, {0xAF}); // the byte past the input's angle table
         },
         "47b3 21d4 4525/09 2a36 1f04/10 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kAngle), 0x08); }},
        {"hovering",
         [](Machine& m) {
             m.flying(1, 0xE0, kSinking);
             // Three hover frames left become two, and 1f04 is missing from the line: the height
             // is held by leaving gravity out.
             m.ram(kD100 + 0x39, {3, 0, 0});
             m.field(kD100, pu::Field(0x20), 5);
         },
         "47b3 21d4 4525/09 2a36 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.byte(kD100 + 0x39), 2);
             EXPECT_EQ(m.field(kD100, pu::Field(0x20)), 0x0F - 1) << "0x0F, then the tick";
         }},
        {"held, its first frame",
         [](Machine& m) {
             m.flying(1, 0xE0, kSinking);
             m.ram(kD100 + 0x39, {3, 0, 0});
             // The hold is counted while the hover runs on as usual.
             m.ram(kHeld, {0x01});
         },
         "47b3 21d4 4525/09 2a36 48bb", [](Machine& m) { EXPECT_EQ(m.bytes(kD100 + 0x39, 3), (std::vector<uint8_t>{2, 0, 1})); }},
        {"held, its tenth frame, pressed",
         [](Machine& m) {
             m.flying(1, 0xE0, kSinking);
             // The tenth frame held switches to the charge before anything else is looked at. The
             // press in the same frame makes no beat, and the hover count stays 3.
             m.ram(kD100 + 0x39, {3, 0, 9});
             m.ram(kHeld, {0x01});
             m.ram(kPressed, {0x01});
         },
         "47b3 21d4 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kSubState), 2);
             EXPECT_EQ(m.bytes(kD100 + 0x39, 3), (std::vector<uint8_t>{3, 0, 0x0A}));
         }},
        {"a wing beat",
         [](Machine& m) {
             m.flying(1, 0xE0, kSinking);
             m.ram(kD100 + 0x39, {3, 0, 0});
             m.ram(kPressed, {0x01});
             // The animation has 5 frames to go and its data is at 0x7E80. A beat forces the next
             // entry at once, moving on by 3 bytes to 0x7E83; the second 2a36 in the line is the
             // usual tick.
             m.ram(kD100 + 0x20, {5, 0, 0x80, 0x7E});
         },
         "47b3 21d4 2a36 0c74/53 4525/09 2a36 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.bytes(kD100 + 0x39, 2), (std::vector<uint8_t>{0x0A, 1}));
             EXPECT_EQ(m.word16(kD100 + 0x22), 0x7E83) << "the animation's next entry at once";
         }},
        {"B pressed",
         [](Machine& m) {
             m.flying(1, 0xE0, kSinking);
             m.ram(kD100 + 0x39, {3, 0, 0});
             // B gets the rider off in the ride but does nothing here; the hover just runs down.
             m.ram(kPressed, {0x02});
         },
         "47b3 21d4 4525/09 2a36 48bb", [](Machine& m) { EXPECT_EQ(m.bytes(kD100 + 0x39, 2), (std::vector<uint8_t>{2, 0})); }},
        {"a beat past the last",
         [](Machine& m) {
             m.flying(1, 0xE0, kSinking);
             // 0x10 is the last beat. No sound, no added frames, only the normal count from 3 to
             // 2.
             m.ram(kD100 + 0x39, {3, 0x10, 0});
             m.ram(kPressed, {0x01});
         },
         "47b3 21d4 4525/09 2a36 48bb", [](Machine& m) { EXPECT_EQ(m.bytes(kD100 + 0x39, 2), (std::vector<uint8_t>{2, 0x10})); }},
        {"sinking",
         [](Machine& m) { m.flying(1, 0xE0, kSinking); }, "47b3 21d4 1f04/10 48bb", nullptr},
        {"landing",
         [](Machine& m) { m.flying(1, 0xFF, 0x0200); }, "47b3 21d4 1f04/10 442a 47f1/13 4547/13 2a51/14 442a 459f 4525/13 2a36 48bb",
         [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 5); }},
        {"charging",
         [](Machine& m) {
             m.flying(2, 0xE0, 0);
             m.ram(kHeld, {0x01});
             m.ram(kD100 + 0x3B, {0x10});
             // The animation keeps its own pace while charging, 5 to 4. The hover above winds it
             // back to 0x0F.
             m.field(kD100, pu::Field(0x20), 5);
         },
         "47b3 2a36 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.byte(kD100 + 0x3B), 0x11);
             EXPECT_EQ(m.field(kD100, pu::Field(0x20)), 4);
         }},
        {"charging, the animation's next entry",
         [](Machine& m) {
             m.flying(2, 0xE0, 0);
             m.ram(kHeld, {0x01});
             m.ram(kD100 + 0x3B, {0x10});
             m.field(kD100, pu::Field(0x20), 1);
         },
         "47b3 2a36 48bb", [](Machine& m) { EXPECT_EQ(m.byte(kD100 + 0x3B), 0x11); }},
        {"charged to 0x28",
         [](Machine& m) {
             m.flying(2, 0xE0, 0);
             m.ram(kHeld, {0x01});
             // 0x27 becomes 0x28: the sound plays, but the flashing, 4865, starts only in the next
             // frame.
             m.ram(kD100 + 0x3B, {0x27});
         },
         "47b3 2a36 0c74/4f 48bb", [](Machine& m) { EXPECT_EQ(m.byte(kD100 + 0x3B), 0x28); }},
        {"charged past 0x28",
         [](Machine& m) {
             m.flying(2, 0xE0, 0);
             m.ram(kHeld, {0x01});
             m.ram(kD100 + 0x3B, {0x28});
             // Different low bits in the two records show that only bit 0x80 is cleared.
             m.field(kD000, pu::kCollisionFlags, 0x81);
             m.field(kD100, pu::kCollisionFlags, 0x82);
         },
         "47b3 2a36 4865/02 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.byte(kD100 + 0x3B), 0x29);
             EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), 0x01);
             EXPECT_EQ(m.field(kD100, pu::kCollisionFlags), 0x02);
             EXPECT_EQ(m.field(kD100, pu::kSubState), 2);
         }},
        {"charged to 0x77",
         [](Machine& m) {
             m.flying(2, 0xE0, 0);
             m.ram(kHeld, {0x01});
             m.ram(kD100 + 0x3B, {0x76});
         },
         "47b3 2a36 4865/02 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kSubState), 2); }},
        {"charged to 0x78: the dive",
         [](Machine& m) {
             m.flying(2, 0xE0, 0);
             m.ram(kHeld, {0x01});
             // 0x77 becomes 0x78 and the dive starts although A is still held. One less, in the
             // row above, keeps charging.
             m.ram(kD100 + 0x3B, {0x77});
             // The third byte has to end up equal to the second: 0x33 becomes 0x22, which takes
             // the flashing off the character.
             m.ram(0xD01A, {0x11, 0x22, 0x33});
         },
         "47b3 2a36 4865/02 4547/17 2a51/18 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kSubState), 3);
             EXPECT_EQ(m.bytes(0xD01A, 3), (std::vector<uint8_t>{0x11, 0x22, 0x22})) << "the rider's flashing ends";
         }},
        {"released at 0x27",
         [](Machine& m) {
             m.flying(2, 0xE0, 0);
             // Just short of a charge: the dive starts without 4547/17. At 0x28, in the next row,
             // that animation is set.
             m.ram(kD100 + 0x3B, {0x27});
             m.ram(0xD01A, {0x11, 0x22, 0x33});
         },
         "47b3 2a36 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kSubState), 3);
             EXPECT_EQ(m.bytes(0xD01A, 3), (std::vector<uint8_t>{0x11, 0x22, 0x22}));
         }},
        {"released at 0x28",
         [](Machine& m) {
             m.flying(2, 0xE0, 0);
             m.ram(kD100 + 0x3B, {0x28});
         },
         "47b3 2a36 4547/17 2a51/18 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kSubState), 3); }},
        {"diving", [](Machine& m) { m.flying(3, 0xE0, 0); }, "47b3 1f04/80 48bb", nullptr},
        {"a dive lands",
         [](Machine& m) {
             // One pixel up and falling 2 a frame, so the ground is reached in this frame. Gravity
             // is 0x80 in a dive, against 0x10 in the flight. Without a charge the ride's own
             // frame follows at once.
             m.flying(3, 0xFF, 0x0200);
             m.ram(kD100 + 0x3B, {0x27});
         },
         "47b3 1f04/80 47f1/13 4547/13 2a51/14 442a 459f 4525/13 2a36 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 5); }},
        {"a charged dive lands",
         [](Machine& m) {
             m.flying(3, 0xFF, 0x0200);
             // The charge count is kept through the dive and decides the landing. At 0x28 the
             // flight stays in state 8 and moves to sub-state 4 for the landing animation.
             m.ram(kD100 + 0x3B, {0x28});
         },
         "47b3 1f04/80 459f 23aa 0c74/f1 0c74/85 020e/05 4514/00 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kSubState), 4);
             EXPECT_EQ(m.byte(0xCD18), 0x0F);
         }},
        {"a charged dive lands in a hazard",
         [](Machine& m) {
             m.flying(3, 0xFF, 0x0200);
             m.ram(kD100 + 0x3B, {0x28});
             // The hazard test comes before the shake. The companion falls in, and 0xCD18 stays
             // zero.
             m.ram(0xCF55, {0xF3});
         },
         "47b3 1f04/80 459f 0c74/87 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kState), 4);
             EXPECT_EQ(m.byte(0xCD18), 0);
         }},
        {"the landing's animation",
         [](Machine& m) {
             m.flying(4, 0, 0);
             // A value of 0x01 in the second byte is not the end cue, so the landing goes on.
             m.ram(kD100 + 0x20, {5, 0x01, 0x80, 0x7E});
         },
         "47b3 2a36 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kSubState), 4); }},
        {"the landing's animation ends",
         [](Machine& m) {
             m.flying(4, 0, 0);
             // Bit 0x80 in the second byte ends the landing, and bit 0x80 comes back in both
             // records with their low bits kept.
             m.ram(kD100 + 0x20, {5, 0x80, 0x00, 0x7E});
             m.field(kD000, pu::kCollisionFlags, 0x01);
             m.field(kD100, pu::kCollisionFlags, 0x02);
         },
         "47b3 2a36 47f1/13 4547/13 2a51/14 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kState), 5);
             EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), 0x81);
             EXPECT_EQ(m.field(kD100, pu::kCollisionFlags), 0x82);
         }},
        {"over a kind-1 tile, waiting",
         [](Machine& m) {
             m.flying(5, 0xE0, 0);
             // With frames left there is no gravity call. In the row after, a count of 1 runs out
             // and 1f04 takes over in that same frame.
             m.field(kD100, pu::Field(0x06), 5);
         },
         "47b3 4917 2a36 48bb", nullptr},
        {"over a kind-1 tile, down onto it",
         [](Machine& m) {
             m.flying(5, 0xE0, 0);
             m.field(kD100, pu::Field(0x06), 1);
         },
         "47b3 4917 1f04/10 48bb", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh machine in sub-state 0, the take-off, so the other rows choose
        // their sub-state through flying().
        Machine m;
        if (c.setup) c.setup(m);
        m.frame();
        EXPECT_EQ(trace(m), c.calls);
        if (c.check) c.check(m);
    }
}

} // namespace
