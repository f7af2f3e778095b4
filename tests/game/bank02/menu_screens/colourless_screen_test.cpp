// The screen for hardware without colour support, on colour hardware: it
// returns at once and changes nothing. (Without colour support it never
// returns, so no scenario runs it there.)
#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Machine;

TEST(NoColourScreen, ColourHardwareReturnsAtOnce) {
    for (uint8_t type : {0x01, 0xFF}) {
        SCOPED_TRACE(int(type));
        Machine m;
        m.watch("func_02c1");
        m.watch("func_0c61");
        m.regs(0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFE); // L has no bit of type 01
        m.write(0xFF96, {type});
        m.write(0xFFBB, {0x01, 0x02, 0x03});
        m.ram(0xC485, {0x91, 1, 2, 3, 4, 5});
        m.ram(0xC497, {0x81, 6, 7, 8, 9, 10});
        const uint8_t lcdc = m.io(0xFF40);
        m.run("func_02_4000");
        EXPECT_EQ(m.call_names(), std::vector<std::string>{});
        EXPECT_EQ(m.io(0xFF40), lcdc);
        EXPECT_EQ(m.bytes(0xC497, 6), Bytes({0x81, 6, 7, 8, 9, 10}));
        EXPECT_EQ(m.bytes(0xFFBB, 3), Bytes({0x01, 0x02, 0x03}));
    }
}

} // namespace

namespace {

using ms::Bytes;
using ms::Machine;

// Without colour support: the screen set up once, then one pass a frame for
// good, each after a finished frame (frame_ready FF taken by VBlank), the link
// stepped when active and otherwise kept idle. The run is cut off after a few
// frames; a timer wakes the HALT between VBlanks. link_active 02 has no bit of
// L (9D) or of the B the copy leaves, and the bytes beside it differ from it.
TEST(NoColourScreen, WithoutColourRunsOnePassAFrame) {
    for (uint8_t link : {0x00, 0x02}) {
        SCOPED_TRACE(int(link));
        Machine m;
        for (const char* name : {"func_02c1", "func_0602", "func_02ea", "vblank_handler",
                                 "func_0ae3", "func_0c61", "func_0c69"})
            m.watch(name);
        // The OAM DMA routine that VBlank calls, in HRAM as the boot leaves it.
        const gbx::Label& dma = m.label("oam_dma_routine");
        const gbx::Image image = gbx_test_image();
        const uint8_t* at = image.rom + size_t(dma.bank) * 0x4000 + (dma.address - 0x4000);
        m.write(0xFF80, Bytes(at, at + dma.size));
        m.regs(0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01);
        m.write(0xFF96, {0x00});
        m.write(0xFFB7, {uint8_t(link ^ 0x02), uint8_t(link), uint8_t(link ^ 0x02)});
        m.write(0xFFBB, {0x11, 0x22, 0x33, 0x44});
        m.ram(0xC497, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0x5A});
        // What follows frame_ready, but for the split set VBlank writes.
        m.ram(0xC49E, Bytes(7, 0x5A));
        m.ram(0xC4A8, Bytes(0xF8, 0x5A));
        m.write(0xFFA3, {0x00}); // vblank_job_end: no VRAM jobs
        m.write(0xFFB2, {0xA0}); // the sound queue empty
        m.write(0xFFB6, {0x07});
        m.write(0xFF06, {0xC0}); // a sound tick about once a frame
        m.write(0xFF07, {0x04});
        m.write(0xFF0F, {0x00});
        m.write(0xFFFF, {0x05});
        m.set([](GBContext* x) { x->ime = 1; });
        const gbx::Result r = m.call(m.address("func_02_4000"), 150'000);
        ASSERT_FALSE(r.ok);
        ASSERT_TRUE(r.out_of_steps) << r.failure;

        // The sound tick's calls aside.
        std::vector<std::string> names;
        for (const std::string& n : m.call_names())
            if (n.rfind("func_39_", 0) != 0 && n.rfind("func_15_", 0) != 0) names.push_back(n);
        ASSERT_GE(names.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
                  (std::vector<std::string>{"func_02c1", "func_0602", "func_02ea"}));
        const std::vector<gbx::Call> loads = m.calls_of("func_0602"), presets = m.calls_of("func_02ea");
        EXPECT_EQ(loads.at(0).a, 0x00);
        EXPECT_EQ(presets.at(0).a, 0x00);

        // Then VBlank, the finished frame's uploads, the link step, over and over.
        const std::string step = link ? "func_0c69" : "func_0c61";
        size_t passes = 0;
        for (size_t i = 3; i < names.size(); i++) {
            const char* want[] = {"vblank_handler", "func_0ae3", step.c_str()};
            EXPECT_EQ(names[i], want[(i - 3) % 3]) << i;
            if (names[i] == step) passes++;
        }
        EXPECT_GE(passes, 2u);
        EXPECT_EQ(m.calls_of(link ? "func_0c61" : "func_0c69").size(), 0u);
        for (const gbx::Call& c : m.calls_of("vblank_handler")) EXPECT_EQ(c.high(0xFF40) & 0x80, 0x80);
        if (!link) {
            for (const gbx::Call& c : m.calls_of("func_0c61")) EXPECT_EQ(c.sp, ms::kStack - 4);
            EXPECT_EQ(m.bytes(0xFFBB, 4), Bytes({0x00, 0x03, 0x00, 0x44}));
        } else {
            EXPECT_EQ(m.bytes(0xFFBB, 4), Bytes({0x11, 0x22, 0x33, 0x44}));
        }
        EXPECT_EQ(m.bytes(0xC49E, 7), Bytes(7, 0x5A));
        EXPECT_EQ(m.bytes(0xC4A8, 0xF8), Bytes(0xF8, 0x5A));
        EXPECT_EQ(m.bytes(0xC497, 6), m.bytes(0xC485, 6));
    }
}

} // namespace

namespace {

using ms::Bytes;
using ms::Machine;

// A VBlank that lands between the wake-up's test of frame_ready and the FF
// stored back is lost: that pass waits for the next frame. The timer is set
// so that one wake-up (timer 0xBC, started at 0xFD) ends just before VBlank.
TEST(NoColourScreen, VBlankRightAfterAWakeUpIsLost) {
    Machine m;
    for (const char* name : {"vblank_handler", "func_0c61", "func_0c69"}) m.watch(name);
    const gbx::Label& dma = m.label("oam_dma_routine");
    const gbx::Image image = gbx_test_image();
    const uint8_t* at = image.rom + size_t(dma.bank) * 0x4000 + (dma.address - 0x4000);
    m.write(0xFF80, Bytes(at, at + dma.size));
    m.regs(0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01);
    // The boot's stack, clear of the sound driver's high RAM, and the driver
    // started: a VBlank landing in its tick maps the driver's bank back.
    m.sp(0xC110);
    m.write(0xFFD8, {0x39, 0x39});
    m.write(0xFF96, {0x00});
    m.write(0xFFB7, {0x02, 0x00, 0x02}); // the link idle
    m.write(0xFFBB, {0x11, 0x22, 0x33, 0x44});
    m.ram(0xC497, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0x5A});
    m.ram(0xC49E, Bytes(7, 0x5A));
    m.ram(0xC4A8, Bytes(0xF8, 0x5A));
    m.write(0xFFA3, {0x00});
    m.write(0xFFB2, {0xA0});
    m.write(0xFFB6, {0x07});
    m.write(0xFF05, {0xFD});
    m.write(0xFF06, {0xBC});
    m.write(0xFF07, {0x04});
    m.write(0xFF0F, {0x00});
    m.write(0xFFFF, {0x05});
    m.set([](GBContext* x) { x->ime = 1; });
    const gbx::Result r = m.call(m.address("func_02_4000"), 300'000);
    ASSERT_TRUE(r.out_of_steps) << r.failure;
    std::string passes; // V: a VBlank, P: a pass
    for (const std::string& n : m.call_names()) {
        if (n == "vblank_handler") passes += 'V';
        if (n == "func_0c61") passes += 'P';
    }
    EXPECT_EQ(passes, "VPVPVPVPVPVPVVPVPVPVPVPVPVPVPVPVP");
}

} // namespace
