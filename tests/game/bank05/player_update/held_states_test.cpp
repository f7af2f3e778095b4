// The short states: held for a scene (8), kept in place (0x0E), the
// scripted walk (0x0B), the held pose (4) and defeat (3).
#include "player_update.h"

namespace {

using pu::kD000;

constexpr uint16_t kArgs = 0xCC6B, kFreeze = 0xCCA4, kTextBox = 0xCBA0;

// The constructor takes the state number and each test runs that state's routine itself, one call
// standing for one frame.
class Machine : public pu::Machine {
public:
    // The record starts with sub-state 0, so the first frame takes a state's entry step. The odd
    // values are there to be recognised later: 0x5A in kLocal33 shows whether a step clears it,
    // and 0x07 in kLocal30 is the animation the held pose must save and start again. The sound
    // index 0xA0 puts the first queued sound at 0xC0A0.
    explicit Machine(uint8_t state) {
        write(0xFFAC, {0x00});
        write(0xFFB3, {0xA0});
        ram(kD000, {1, 0, 0, 0, state, 0});
        ram(kD000 + pu::kY, {0x48, 0x00, 0x48});
        field(kD000, pu::kLocal33, 0x5A);
        field(kD000, pu::kLocal30, 0x07);
        ram(0xC6A2, {0x10});
    }
    void frame(const char* state) { run(state); }
    // Lists the A register of each call that starts an animation, in order. The recorded calls
    // cover the last run only, so a second frame that starts nothing gives an empty list.
    std::vector<uint8_t> animations() const {
        std::vector<uint8_t> out;
        for (const gbx::Call& c : calls_of("func_2a51")) out.push_back(c.a);
        return out;
    }
};

TEST(PlayerHeldStates, HeldForAScene) {
    // Only argument 0x00 lets go of the carried object, clears kLocal33 and starts animation 0x10.
    // 0x04 is no animation request here, since the entry step drops it; the waiting step is the
    // one that starts an animation from this byte.
    struct Case {
        uint8_t argument;
        bool let_go;
    } cases[] = {{0xFF, false}, {0x00, true}, {0x04, false}};
    for (const Case& c : cases) {
        Machine m(8);
        m.ram(kArgs, {c.argument});
        // 0x02 lies outside the bits 0x81 that matter to the held pose, so it shows that this
        // state waits for the whole byte to be zero.
        m.ram(kFreeze, {0x02});
        m.ram(0xCC75, {0x02});          // carrying
        m.frame("func_05_4db4");
        EXPECT_EQ(m.field(kD000, pu::kSubState), 1);
        EXPECT_EQ(m.byte(0xCC75), c.let_go ? 0 : 2);
        EXPECT_EQ(m.byte(kArgs), 0);
        EXPECT_EQ(m.field(kD000, pu::kLocal33), c.let_go ? 0x00 : 0x5A);
        EXPECT_EQ(m.animations(), c.let_go ? std::vector<uint8_t>{0x10} : std::vector<uint8_t>{});
        // Waiting: nothing asked for, no animation.
        m.frame("func_05_4db4");
        EXPECT_TRUE(m.animations().empty());
        // The whole freeze byte holds it; a script's animation starts once.
        m.ram(kArgs, {0x14});
        m.watch("func_2b5f");
        m.ram(0xCC7E, {0x10});
        m.frame("func_05_4db4");
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0x14});
        EXPECT_EQ(m.byte(kArgs), 0);
        EXPECT_EQ(m.calls_of("func_2b5f").size(), 1u);
        EXPECT_EQ(m.field(kD000, pu::kState), 8);
        m.ram(kFreeze, {0x00});
        m.frame("func_05_4db4");
        EXPECT_EQ(m.calls_of("func_2b5f").size(), 1u) << "the upkeep with no animation asked for too";
        EXPECT_EQ(m.field(kD000, pu::kState), 1);
        EXPECT_EQ(m.field(kD000, pu::kSubState), 0);
    }
    // A pending request ends the waiting step before anything else.
    Machine m(8);
    // Starting in the waiting step with a request and an animation both pending shows their order:
    // the state changes to 0x0B and 0x14 stays unread in the argument byte.
    m.field(kD000, pu::kSubState, 1);
    m.ram(0xCC6A, {0x0B});
    m.ram(kArgs, {0x14});
    m.frame("func_05_4db4");
    EXPECT_EQ(m.field(kD000, pu::kState), 0x0B);
    EXPECT_EQ(m.field(kD000, pu::kSubState), 0);
    EXPECT_EQ(m.byte(kArgs), 0x14);
}

// Hidden once off screen; shown again only on screen in its first room.
TEST(PlayerHeldStates, KeptInPlace) {
    Machine m(0x0E);
    // The entry step copies this room number into field 0x37, and the later comparison uses that
    // copy.
    m.ram(0xCC4C, {0x21});
    m.field(kD000, pu::kDrawFlags, 0xC1);
    m.frame("func_05_4df7");
    EXPECT_EQ(m.field(kD000, pu::kSubState), 1);
    EXPECT_EQ(m.field(kD000, pu::Field(0x37)), 0x21);
    EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0xC1);
    m.field(kD000, pu::kY, 0x90);          // below the screen: 0x90 + 7 >= 0x8F
    m.frame("func_05_4df7");
    EXPECT_EQ(m.field(kD000, pu::kSubState), 2);
    EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0x41);
    m.ram(0xCC4C, {0x22});
    // Back on screen but in room 0x22, so only the room keeps it hidden.
    m.field(kD000, pu::kY, 0x48);
    m.frame("func_05_4df7");
    EXPECT_EQ(m.field(kD000, pu::kSubState), 2) << "another room";
    m.ram(0xCC4C, {0x21});
    m.field(kD000, pu::kX, 0xA8);          // beside it: 0xA8 + 7 >= 0xAF
    m.frame("func_05_4df7");
    EXPECT_EQ(m.field(kD000, pu::kSubState), 2);
    // The last column that counts as on screen: 0xA7 + 7 = 0xAE, one below the limit 0xAF.
    m.field(kD000, pu::kX, 0xA7);
    m.frame("func_05_4df7");
    EXPECT_EQ(m.field(kD000, pu::kSubState), 1);
    // Showing it does more than set bit 7 again: the flags were 0xC1 before hiding and 0x41 while
    // hidden, and the low bits now read 2.
    EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0xC2);
    EXPECT_EQ(m.field(kD000, pu::kState), 0x0E);
}

// N frames: moves in the first N - 1, state 1 in the N-th.
TEST(PlayerHeldStates, ScriptedWalk) {
    // A length of 1 is the edge case: the entry frame is also the last, so nothing moves. With
    // 0x1A there are 26 frames and 25 moves, from x 0x48 to 0x61.
    for (uint8_t frames : {0x1A, 0x01, 0x02}) {
        Machine m(0x0B);
        m.ram(kArgs, {0x00, frames});
        m.ram(0xCC86, {0x34, 0x12});
        m.ram(0xCC75, {0x02});
        m.field(kD000, pu::kAngle, 0x08);
        int n = 0;
        // The bound of 300 stops the loop if the state never ends; the check of n below then
        // fails.
        while (m.field(kD000, pu::kState) == 0x0B && n < 300) {
            m.field(kD000, pu::kLocal33, 0xFF);  // the walls of another probe: none count here
            // Read before the frame, because the check below wants the counter changed by that
            // very frame.
            uint8_t anim = m.field(kD000, pu::Field(0x20));
            m.frame("func_05_4e28");
            if (n == 0) {
                EXPECT_EQ(m.field(kD000, pu::kLocal30), 0x10) << "the walk's animation";
                EXPECT_EQ(m.byte(0xCC75), 0) << "let go";
            } else if (m.field(kD000, pu::kState) == 0x0B) {
                EXPECT_NE(m.field(kD000, pu::Field(0x20)), anim) << "ticked, " << n;
            }
            n++;
        }
        EXPECT_EQ(n, frames) << int(frames);
        EXPECT_EQ(m.field(kD000, pu::kX), 0x48 + frames - 1) << "a pixel a frame";
        EXPECT_EQ(m.word16(0xCC86), 0);
        EXPECT_EQ(m.field(kD000, pu::kSpeed), 0x28);
    }
}

TEST(PlayerHeldStates, HeldPose) {
    struct Case {
        // Bits 0 and 7 of the freeze byte hold the pose: 0x80 and 0x01 do, 0x7E does not. Bit 7 of
        // the argument overrides this, so 0x81 ends even under freeze 0x81.
        uint8_t argument, freeze;
        bool ends;
    } cases[] = {{0x81, 0x81, true}, {0x01, 0x80, false}, {0x01, 0x7E, true}, {0x03, 0x00, true}, {0x01, 0x01, false}};
    for (const Case& c : cases) {
        Machine m(4);
        m.ram(kArgs, {c.argument});
        m.ram(kTextBox, {1});
        m.ram(0xCC75, {0x02});
        m.frame("func_05_4e57");
        EXPECT_EQ(m.byte(0xCC75), 0) << "let go";
        // The low four bits pick the pose, so 0x81 gives 0x0F and 0x03 gives 0x11.
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(0x0E + (c.argument & 0x0F))});
        // The entry step saves the animation that was running, 0x07 from the constructor, for the
        // end of the pose.
        EXPECT_EQ(m.byte(0xCC6D), 0x07);
        m.ram(kFreeze, {c.freeze});
        m.frame("func_05_4e57");
        EXPECT_EQ(m.field(kD000, pu::kState), 4) << "the text box holds it";
        EXPECT_EQ(m.t()->ram_bank, 0) << "no mapper write on the way";
        m.ram(kTextBox, {0});
        m.frame("func_05_4e57");
        EXPECT_EQ(m.field(kD000, pu::kState), c.ends ? 1 : 4) << std::hex << int(c.argument) << " " << int(c.freeze);
        // The sub-state stays 1 even when the pose ends, unlike the scene state, which returns to
        // state 1 with sub-state 0.
        EXPECT_EQ(m.field(kD000, pu::kSubState), 1);
        if (c.ends) {
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{0x07}) << "the saved animation again";
        }
    }
}

// Defeat: the knock-back first with no health; animation 1 and sound 0x64;
// animation 2 on the 4th mark 0x80; the end for the play loop on another
// mark.
TEST(PlayerHeldStates, Defeat) {
    {
        // Any knock-back left runs out first.
        Machine m(1);
        m.field(kD000, pu::kKnockbackCounter, 4);
        m.run("func_05_4e8f");
        EXPECT_EQ(m.field(kD000, pu::kKnockbackCounter), 3);
        EXPECT_EQ(m.field(kD000, pu::kSubState), 0);
    }
    Machine m(1);
    m.ram(0xCC75, {0x02});
    m.field(kD000, pu::kKnockbackCounter, 2);
    m.field(kD000, pu::kKnockbackAngle, 0x10);
    // This routine switches to state 3 and already runs the first knock-back frame: the counter
    // drops from 2 to 1 and y moves one pixel down, along angle 0x10.
    m.run("func_05_4e8f");
    EXPECT_EQ(m.field(kD000, pu::kState), 3);
    EXPECT_EQ(m.field(kD000, pu::kSubState), 0);
    EXPECT_EQ(m.byte(0xC6A2), 0);
    EXPECT_EQ(m.field(kD000, pu::kKnockbackCounter), 1);
    EXPECT_EQ(m.field(kD000, pu::kY), 0x49);
    // Health given back between frames is cleared again while the knock-back lasts.
    m.ram(0xC6A2, {0x05});
    m.frame("func_05_4e94");
    // The counter reaches 0 in this frame, but the defeat animation waits for the next one.
    EXPECT_EQ(m.field(kD000, pu::kKnockbackCounter), 0);
    EXPECT_EQ(m.byte(0xC6A2), 0);
    EXPECT_TRUE(m.animations().empty());
    m.frame("func_05_4e94");
    EXPECT_EQ(m.field(kD000, pu::kSubState), 1);
    // Counts the marks still to come before animation 2.
    EXPECT_EQ(m.field(kD000, pu::Field(0x06)), 4);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0x01});
    EXPECT_EQ(m.read(0xC0A0), 0x64);
    EXPECT_EQ(m.byte(0xCC75), 0) << "let go";
    m.field(kD000, pu::Field(0x20), 0x40); // the entry lasts
    m.field(kD000, pu::Field(0x21), 0x00);
    m.frame("func_05_4e94");
    EXPECT_EQ(m.field(kD000, pu::Field(0x20)), 0x3F) << "ticked";
    EXPECT_EQ(m.byte(0xCC35), 0) << "no mark: nothing";
    EXPECT_EQ(m.field(kD000, pu::Field(0x06)), 4);
    // A nonzero value, so that the reset on the fourth mark can be seen.
    m.field(kD000, pu::kInvincible, 0x10);
    for (int i = 1; i <= 4; i++) {
        // The mark is written anew before each frame, with the entry's counter still well above
        // zero, so each pass presents exactly one mark.
        m.field(kD000, pu::Field(0x21), 0x80);
        m.frame("func_05_4e94");
        EXPECT_EQ(m.animations().size(), i == 4 ? 1u : 0u) << i;
    }
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0x02});
    EXPECT_EQ(m.field(kD000, pu::kInvincible), 0) << "the collision bytes reset";
    EXPECT_EQ(m.byte(0xCC35), 0);
    m.field(kD000, pu::Field(0x20), 0x40);
    // Any value other than 0 and 0x80 would do by the rule above; 0x01 is the one tried.
    m.field(kD000, pu::Field(0x21), 0x01);
    m.frame("func_05_4e94");
    EXPECT_EQ(m.byte(0xCC35), 0xFF);
}

} // namespace
