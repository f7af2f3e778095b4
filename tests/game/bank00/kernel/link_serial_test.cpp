// The serial handler entered through its vector, the transfer routines, the
// far calls into the link protocol, and a connection attempt with nobody on
// the other end through the real serial port.
#include "kernel_core.h"

namespace {

using kc::Machine;

TEST(KernelLinkSerial, HandlerHandshakeAndBytes) {
    struct Case {
        const char* what;
        uint8_t active, sb;
        uint8_t active_out, sb_out, sc_out, received_flag, received;
        uint8_t sc = 0x00; // before: the clock bit of our own transfer stays
    } cases[] = {
        {"idle, E0 arrives", 0x00, 0xE0, 0xE0, 0x00, 0x00, 0, 0},
        {"idle, E1 arrives", 0x00, 0xE1, 0xE1, 0x00, 0x00, 0, 0},
        {"idle, E1 answers our clock", 0x00, 0xE1, 0xE1, 0x00, 0x01, 0, 0, 0x01},
        {"idle, nobody answered", 0x00, 0xFF, 0x00, 0xE1, 0x80, 0, 0},
        {"idle, a stray byte", 0x00, 0x42, 0x00, 0xE1, 0x80, 0, 0},
        {"connected, a byte", 0xE1, 0x42, 0xE1, 0x00, 0x00, 1, 0x42},
        {"connected, a handshake byte is data", 0xE0, 0xE1, 0xE0, 0x00, 0x00, 1, 0xE1},
    };
    for (const Case& c : cases) {
        Machine m;
        m.write(0xFF02, {c.sc});
        m.write(0xFF01, {c.sb});
        m.write(0xFFB8, {c.active, 0, 0});
        m.regs(0x9C, 0x11, 0x22, 0x33, 0x44, 0x55, 0x1E); // L shares no bit with E0 or E1
        m.flags(false, true, false, true);
        gbx::Result r = m.call(0x0058);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.failure;
        const GBContext* x = m.t();
        EXPECT_EQ(m.read(0xFFB8), c.active_out) << c.what;
        EXPECT_EQ(x->io[0x01], c.sb_out) << c.what;
        EXPECT_EQ(x->io[0x02] & 0x81, c.sc_out) << c.what;
        EXPECT_EQ(m.read(0xFFB9), c.received_flag) << c.what;
        EXPECT_EQ(m.read(0xFFBA), c.received) << c.what;
        EXPECT_EQ(x->a, 0x9C) << c.what;
        EXPECT_TRUE(!x->f_z && x->f_n && !x->f_h && x->f_c) << c.what;
        EXPECT_EQ(m.bc(), 0x1122) << c.what;
        EXPECT_EQ(m.de(), 0x3344) << c.what;
        EXPECT_EQ(m.hl(), 0x551E) << c.what;
        EXPECT_EQ(x->ime, 1) << c.what;
    }
}

TEST(KernelLinkSerial, TransferRoutines) {
    struct Case {
        const char* what;
        uint16_t entry;
        uint8_t a;
        uint8_t sb_out, sc_out, active_out, state_out;
    } cases[] = {
        {"start on our clock", 0x0C46, 0x81, 0x55, 0x81, 0xE1, 0x07},
        {"wait on theirs", 0x0C46, 0x80, 0x55, 0x80, 0xE1, 0x07},
        {"connect", 0x0C4F, 0x5A, 0xE0, 0x81, 0xE1, 0x00},
        {"drop the connection", 0x0C5A, 0x00, 0x00, 0x00, 0x00, 0x07},
    };
    for (const Case& c : cases) {
        Machine m;
        m.write(0xFF01, {0x55});
        m.write(0xFFB8, {0xE1});
        m.write(0xFFBB, {0x07});
        m.regs(c.a, 0, 0, 0, 0, 0, 0);
        m.flags(true, false, false, true);
        gbx::Result r = m.call(c.entry);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.failure;
        const GBContext* x = m.t();
        EXPECT_EQ(x->io[0x01], c.sb_out) << c.what;
        EXPECT_EQ(x->io[0x02] & 0x81, c.sc_out) << c.what;
        EXPECT_EQ(m.read(0xFFB8), c.active_out) << c.what;
        EXPECT_EQ(m.read(0xFFBB), c.state_out) << c.what;
        EXPECT_EQ(x->serial_active, c.sc_out == 0x81) << c.what;
        if (c.entry == 0x0C46) {
            EXPECT_EQ(x->a, c.a) << c.what;
            EXPECT_TRUE(x->f_z && !x->f_n && !x->f_h && x->f_c) << c.what;
        }
    }
}

// Both far calls run their step in bank 15 and come back to the caller's
// bank; the protocol step's wrapper gives DE back, and returns rather than
// run on into the sound queue (A holds the caller's bank, a sound id).
TEST(KernelLinkSerial, ProtocolSteps) {
    struct Case {
        uint16_t entry;
        const char* step;
        uint16_t de;
    } cases[] = {{0x0C61, "func_15_44ac", 0}, {0x0C69, "func_15_4000", 0x1234}};
    for (const Case& c : cases) {
        Machine m;
        m.watch(c.step);
        m.map_game_bank(2);
        m.write(0xFFB8, {0xE1});
        m.regs(0, 0, 0, 0x12, 0x34, 0, 0);
        m.write(0xFFB2, {0xA0, 0xA0}); // an empty sound queue
        gbx::Result r = m.call(c.entry);
        ASSERT_TRUE(r.ok) << std::hex << c.entry << ": " << r.failure;
        ASSERT_EQ(m.call_names(), std::vector<std::string>{c.step}) << std::hex << c.entry;
        EXPECT_EQ(m.calls()[0].shadow, 0x15) << std::hex << c.entry;
        EXPECT_EQ(m.calls()[0].rom_bank, 0x15) << std::hex << c.entry;
        EXPECT_EQ(m.t()->rom_bank, 2) << std::hex << c.entry;
        EXPECT_EQ(m.read(0xFF97), 2) << std::hex << c.entry;
        EXPECT_EQ(m.read(0xFFB3), 0xA0) << std::hex << c.entry << ": nothing queued";
        if (c.entry == 0x0C69) {
            EXPECT_EQ(m.de(), c.de);
        }
    }
}

// Connecting alone: our E0 goes out on our clock, nothing answers (the port
// shifts in FF), and the handler turns us into the waiting side.
TEST(KernelLinkSerial, ConnectingWithNobodyThereWaits) {
    Machine m;
    m.write(0xFF0F, {0});
    gbx::Result r = m.call_test("connect_alone", 2'000'000);
    ASSERT_TRUE(r.ok) << r.failure;
    const GBContext* x = m.t();
    EXPECT_EQ(m.read(0xFFB8), 0);
    EXPECT_EQ(x->io[0x01], 0xE1);
    EXPECT_EQ(x->io[0x02] & 0x81, 0x80);
    EXPECT_EQ(m.read(0xFFB9), 0);
    EXPECT_EQ(x->io[0x0F] & 0x08, 0);
}

} // namespace
