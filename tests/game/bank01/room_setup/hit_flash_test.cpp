// The hit flash: 45 frames of two freeze bits, three flashes into palette
// header 0x0C with a shake each, the saved palettes between them and at the
// end.
#include "room_setup.h"

namespace {

using namespace rs;

TEST(HitFlash, Timeline) {
    Machine m;
    m.watch("func_04e7");
    m.watch("func_24a7");
    m.ram(0xCCF2, {1, 0x77});
    m.ram(0xCCA4, {0x62}); // bit 5 set, bit 0 clear: the start sets both bits, the end clears both
    m.ram(0xCBCA, {0x86});  // bits 1-2 set: the end must not read this byte as the timer
    m.hram_set(0xFFB3, 0xA0);
    std::string seen;
    for (int frame = 0; frame <= 46; frame++) {
        ASSERT_TRUE(m.run(0x4A1C)) << frame;
        std::string step;
        for (const std::string& name : m.names()) step += name + " ";
        if (!step.empty()) seen += std::to_string(frame) + ": " + step + "\n";
        bool running = frame < 45;
        EXPECT_EQ(m.byte(0xCCA4), running ? 0x63 : 0x42) << frame;
        EXPECT_EQ(m.byte(0xCBCA), running ? 0x87 : 0x86) << frame;
        EXPECT_EQ(m.byte(0xCCF2), frame == 0 ? 2 : running ? 2 : 0) << frame;
        if (frame < 45) {
            EXPECT_EQ(m.byte(0xCCF3), 45 - frame) << frame;
        }
        if (frame == 5) {
            EXPECT_EQ(m.bytes(0xCD18, 2), bytes({8, 8})) << "the shake";
            EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x0C);
        }
    }
    EXPECT_EQ(seen, "0: func_1a7a \n"
                    "5: func_24a7 func_04e7 \n"
                    "13: func_1a7e \n"
                    "21: func_24a7 func_04e7 \n"
                    "29: func_1a7e \n"
                    "37: func_24a7 func_04e7 \n"
                    "45: func_1a7e \n");
    EXPECT_EQ(m.byte(0xCCF3), 0) << "the timer stays 0";
    EXPECT_EQ(m.byte(0xC0A0), 0xAC) << "the sound at the start";
    EXPECT_EQ(m.hram(0xFFB3), 0xA1) << "queued once";
}

TEST(HitFlash, OnlyTheNormalPlayFrameSteps) {
    // A request in the idle sub-state waits for the next normal play frame.
    Machine m;
    m.ram(0xC2EE, {2, 2});
    m.ram(0xCC49, {1});
    m.ram(0xCC55, {0xFF});
    m.ram(0xCC48, {0xD0});
    m.ram(0xCCF2, {1});
    ASSERT_TRUE(m.run(0x57B1));
    EXPECT_EQ(m.byte(0xCCF2), 1);
    m.ram(0xC2EF, {1});
    ASSERT_TRUE(m.run(0x57B1));
    EXPECT_EQ(m.byte(0xCCF2), 2);
    EXPECT_EQ(m.byte(0xCCF3), 45);
}

} // namespace
