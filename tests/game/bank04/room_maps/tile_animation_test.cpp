// The tile animation: the start of a room's set with its first frames, the
// frame step and its guards, the channels' countdowns and links, the ring
// of jobs (31 at most, wrapping) and the copy jobs it runs.
#include "room_maps.h"

namespace {

using rm::Machine;

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kSequenceA = 0x5C94, kSequenceB = 0x5CA0;

// Set 3: flags 0x83, channel 0 on sequence A, channel 1 on B. Sequence A
// [0x0F][00 0F][01 0F][02 0F][03 FF F7] cycles jobs 0-3; B [0x02][05 02][06 FF FB].
// Sequence C at 5CFB links from 5D02 back into the page before. Job n
// copies n + 1 tiles from 18:6420 + 0x100 n to 8881 + 0x100 n (VRAM bank 1).
void tables(Machine& m) {
    m.word(0x59B0 + 2 * 3, 0x59F0);
    m.rom(0x59F0, {0x83, uint8_t(kSequenceA), uint8_t(kSequenceA >> 8), uint8_t(kSequenceB),
                   uint8_t(kSequenceB >> 8), 0x11, 0x22, 0x33, 0x44});
    m.rom(kSequenceA, {0x0F, 0x00, 0x0F, 0x01, 0x0F, 0x02, 0x0F, 0x03, 0xFF, 0xF7});
    m.rom(kSequenceB, {0x02, 0x05, 0x02, 0x06, 0xFF, 0xFB});
    m.rom(0x5CFB, {0x0E, 0x05, 0x0D, 0x06, 0x0C, 0x07, 0xFF, 0xF9});
    for (int n = 0; n < 8; n++)
        m.rom(uint16_t(0x5A48 + 6 * n), {0x18, uint8_t(0x64 + n), 0x20, uint8_t(0x88 + n), 0x81, uint8_t(n)});
}

// The HDMA job that the copy service appends for job n with the LCD on.
Bytes hdma_job(int n) { return {0x5D, 0x18, uint8_t(0x64 + n), 0x20, 0x81, uint8_t(0x88 + n), 0x81, uint8_t(n)}; }

Bytes channel(uint8_t countdown, uint16_t pointer) { return {countdown, uint8_t(pointer), uint8_t(pointer >> 8)}; }

TEST(TileAnimation, StartRunsEveryFirstFrame) {
    Machine m;
    tables(m);
    m.ram(0xCD25, {3});
    m.ram(0xCCFA, {5, 9}); // jobs pending from before: dropped
    m.write(0xFFA3, {0});
    m.map_wram_bank(1);
    ASSERT_TRUE(m.run(m.address("func_04_574c")));
    EXPECT_EQ(m.ram_byte(0xCD30), 0x43) << "bit 7 consumed, bit 6 set by the runs";
    EXPECT_EQ(m.ram_bytes(0xCD31, 6), (Bytes{0x0F, 0x97, 0x5C, 0x02, 0xA3, 0x5C}));
    EXPECT_EQ(m.ram_bytes(0xCCFA, 2), (Bytes{2, 2})) << "both jobs taken";
    Bytes queue = hdma_job(0);
    const Bytes second = hdma_job(5);
    queue.insert(queue.end(), second.begin(), second.end());
    EXPECT_EQ(m.bytes(0xC400, 16), queue) << "channel 0's job, then channel 1's";
    EXPECT_EQ(m.read(0xFFA3), 16);
    EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
    EXPECT_EQ(m.mapped_bank(), 4);
}

// With the LCD off the first frame is copied at once, into VRAM bank 1.
TEST(TileAnimation, StartWithTheLcdOffCopiesAtOnce) {
    Machine m;
    tables(m);
    m.word(0x59B0 + 2 * 3, 0x5A00);
    m.rom(0x5A00, {0x81, uint8_t(kSequenceB), uint8_t(kSequenceB >> 8), 0, 0, 0, 0, 0, 0});
    Bytes tiles(6 * 16);
    for (size_t i = 0; i < tiles.size(); i++) tiles[i] = uint8_t(0xA0 + i);
    m.put_rom(0x18, 0x6920, tiles);
    m.ram(0xCD25, {3});
    m.write(0xFF40, {0x11});
    ASSERT_TRUE(m.run(m.address("func_04_574c")));
    EXPECT_EQ(m.vram(1, 0x8D80, tiles.size()), tiles) << "job 5: six tiles";
    EXPECT_EQ(m.vram(0, 0x8D80, tiles.size()), Bytes(tiles.size(), 0));
    EXPECT_EQ(m.io(0xFF4F) & 1, 1) << "VBK left on bank 1";
    EXPECT_EQ(m.read(0xFFA3), 0) << "nothing queued";
}

TEST(TileAnimation, NoSetDoesNothing) {
    Machine m;
    tables(m);
    m.ram(0xCD24, {0x03, 0xFF, 0x03}); // the set alone says none
    m.ram(0xCD00, {0x01});             // shown normally: only the set stops the step
    m.ram(0xCD30, {0xC3, 0x01, 0x97, 0x5C, 0x01, 0xA3, 0x5C});
    m.ram(0xCCFA, {0, 1});
    m.put_wram(2, 0xDB91, {0x02});
    ASSERT_TRUE(m.run(m.address("func_04_574c")));
    EXPECT_EQ(m.ram_bytes(0xCD30, 7), (Bytes{0xC3, 0x01, 0x97, 0x5C, 0x01, 0xA3, 0x5C}));
    m.regs(0, 0, 0, 0, 0, 0, 0); // not the 0xFF the set-up left in A
    ASSERT_TRUE(m.run(m.address("func_04_575e")));
    EXPECT_EQ(m.ram_bytes(0xCD30, 7), (Bytes{0x83, 0x01, 0x97, 0x5C, 0x01, 0xA3, 0x5C})) << "bit 6 only";
    EXPECT_EQ(m.ram_bytes(0xCCFA, 2), (Bytes{0, 1}));
    EXPECT_EQ(m.read(0xFFA3), 0);
}

// The frame step: one queued job, then the channels; frozen, with bit 6
// still cleared, unless bit 0 of screen_transition is set.
TEST(TileAnimation, FrameStep) {
    struct Case {
        uint8_t transition;
        bool runs;
    } cases[] = {{1, true}, {0, false}, {4, false}, {8, false}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.transition));
        Machine m;
        tables(m);
        m.ram(0xCD25, {3});
        m.ram(0xCD00, {c.transition});
        // Channel 0 fires now (countdown 1, at job 3), channel 1 in two passes.
        m.ram(0xCD30, {0x43, 0x01, 0x9B, 0x5C, 0x02, 0xA3, 0x5C});
        m.ram(0xCCFA, {7, 8});
        m.put_wram(2, 0xDB98, {0x04});
        m.map_wram_bank(1);
        ASSERT_TRUE(m.run(m.address("func_04_575e")));
        if (c.runs) {
            EXPECT_EQ(m.bytes(0xC400, 8), hdma_job(4)) << "the queued job";
            EXPECT_EQ(m.ram_bytes(0xCD30, 7), (Bytes{0x43, 0x0F, 0x95, 0x5C, 0x01, 0xA3, 0x5C}))
                << "job 3 taken, linked back to the sequence's start";
            EXPECT_EQ(m.ram_bytes(0xCCFA, 2), (Bytes{8, 9}));
            EXPECT_EQ(m.wram(2, 0xDB99, 1)[0], 0x03);
        } else {
            EXPECT_EQ(m.read(0xFFA3), 0);
            EXPECT_EQ(m.ram_bytes(0xCD30, 7), (Bytes{0x03, 0x01, 0x9B, 0x5C, 0x02, 0xA3, 0x5C}));
            EXPECT_EQ(m.ram_bytes(0xCCFA, 2), (Bytes{7, 8}));
        }
        EXPECT_EQ(m.wram_bank(), 1);
    }
}

// A pass right after a set-up (bit 7 pending) takes every channel's next
// entry at once, without counting down, and clears bit 7 alone.
TEST(TileAnimation, PassAtOnceAfterSetUp) {
    Machine m;
    tables(m);
    m.ram(0xCD30, {0xB3, 0x09, 0x95, 0x5C, 0x09, 0xA1, 0x5C, 0x55, 0x55, 0x55});
    m.ram(0xCCFA, {0, 0});
    ASSERT_TRUE(m.run(m.address("func_04_579a")));
    EXPECT_EQ(m.ram_bytes(0xCD30, 10), (Bytes{0x33, 0x0F, 0x97, 0x5C, 0x02, 0xA3, 0x5C, 0x55, 0x55, 0x55}));
    EXPECT_EQ(m.ram_bytes(0xCCFA, 2), (Bytes{0, 2}));
    EXPECT_EQ(m.wram(2, 0xDB91, 2), (Bytes{0x00, 0x05}));
    // All four channels, in channel order.
    Machine four;
    tables(four);
    four.ram(0xCD30, {0x8F, 0x09, 0x95, 0x5C, 0x09, 0xA1, 0x5C, 0x09, 0x97, 0x5C, 0x09, 0x9B, 0x5C});
    four.ram(0xCCFA, {0, 0});
    ASSERT_TRUE(four.run(four.address("func_04_579a")));
    EXPECT_EQ(four.ram_bytes(0xCD30, 13),
              (Bytes{0x0F, 0x0F, 0x97, 0x5C, 0x02, 0xA3, 0x5C, 0x0F, 0x99, 0x5C, 0x0F, 0x95, 0x5C}));
    EXPECT_EQ(four.wram(2, 0xDB91, 4), (Bytes{0x00, 0x05, 0x01, 0x03}));
    // Channels 0 and 2 alone: the flags of each channel, not the countdown
    // channel 0 just took nor the bit beside.
    Machine two;
    tables(two);
    two.ram(0xCD30, {0x85, 0x09, 0x95, 0x5C, 0x09, 0xA1, 0x5C, 0x09, 0x97, 0x5C, 0x09, 0x9B, 0x5C});
    two.ram(0xCCFA, {0, 0});
    ASSERT_TRUE(two.run(two.address("func_04_579a")));
    EXPECT_EQ(two.ram_bytes(0xCD30, 13),
              (Bytes{0x05, 0x0F, 0x97, 0x5C, 0x09, 0xA1, 0x5C, 0x0F, 0x99, 0x5C, 0x09, 0x9B, 0x5C}));
    EXPECT_EQ(two.ram_bytes(0xCCFA, 2), (Bytes{0, 2}));
    EXPECT_EQ(two.wram(2, 0xDB91, 2), (Bytes{0x00, 0x01}));
}

// One channel: countdowns, the link, and a full ring.
TEST(TileAnimation, ChannelStep) {
    struct Case {
        const char* what;
        Bytes record;
        uint8_t read, write;
        Bytes after;
        uint8_t write_after;
        int job; // queued at slot write_after, -1 none
    } cases[] = {
        {"countdown 2: one pass later", channel(2, 0x5C95), 0, 0, channel(1, 0x5C95), 0, -1},
        {"countdown 1 fires", channel(1, 0x5C95), 0, 0, channel(0x0F, 0x5C97), 1, 0x00},
        {"countdown 0 counts 256 passes", channel(0, 0x5C95), 0, 0, channel(0xFF, 0x5C95), 0, -1},
        {"the link back to byte 0", channel(1, 0x5C9B), 3, 3, channel(0x0F, 0x5C95), 4, 0x03},
        {"a link of 0xFB", channel(1, 0x5CA3), 3, 3, channel(0x02, 0x5CA1), 4, 0x06},
        {"a link back into the page before", channel(1, 0x5D00), 3, 3, channel(0x0E, 0x5CFC), 4, 0x07},
        {"30 pending: the 31st fits", channel(1, 0x5C95), 0, 30, channel(0x0F, 0x5C97), 31, 0x00},
        {"31 pending: dropped, the channel moves on", channel(1, 0x5C95), 0, 31, channel(0x0F, 0x5C97), 31, -1},
        {"after 31: slot 0", channel(1, 0x5C95), 31, 31, channel(0x0F, 0x5C97), 0, 0x00},
        {"full around the end", channel(1, 0x5C95), 5, 4, channel(0x0F, 0x5C97), 4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        tables(m);
        m.ram(0xCD30, {0x01});
        m.ram(0xCD34, c.record);
        m.ram(0xCCFA, {c.read, c.write});
        m.put_wram(2, 0xDB90, Bytes(32, 0xEE));
        m.regs(0, 0, 0, 0, 0, 0xCD, 0x34);
        ASSERT_TRUE(m.run(m.address("func_04_57cf")));
        EXPECT_EQ(m.ram_bytes(0xCD34, 3), c.after);
        EXPECT_EQ(m.ram_bytes(0xCCFA, 2), (Bytes{c.read, c.write_after}));
        Bytes ring(32, 0xEE);
        if (c.job >= 0) ring[c.write_after] = uint8_t(c.job);
        EXPECT_EQ(m.wram(2, 0xDB90, 32), ring);
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
    }
}

// Job numbers run 0x00-0x61, the table's 98 records: a job past them copies
// and queues nothing; 0x61, the last, is queued.
TEST(TileAnimation, JobsPastTheTable) {
    for (uint8_t job : {0x40, 0x61, 0x62, 0x80, 0xFF}) {
        SCOPED_TRACE(int(job));
        Machine m;
        tables(m);
        m.rom(uint16_t(0x5A48 + 6 * job), {0x18, 0x70, 0x00, 0x88, 0x81, 0x00});
        m.write(0xFFA3, {0});
        m.ram(0xC400, Bytes(16, 0xEE));
        m.regs(job, 0, 0, 0, 0, 0, 0);
        const gbx::Result r = m.call(m.address("func_04_580f"));
        ASSERT_TRUE(r.ok) << r.failure;
        const bool copied = job <= 0x61;
        if (job == 0x40) {
            EXPECT_EQ(r.cycles, 808u) << "a job below 0x56 takes one test of its bound";
        }
        EXPECT_EQ(m.read(0xFFA3), copied ? 8 : 0);
        const Bytes job_bytes = {0x5D, 0x18, 0x70, 0x00, 0x81, 0x88, 0x81, 0x00};
        EXPECT_EQ(m.bytes(0xC400, 8), copied ? job_bytes : Bytes(8, 0xEE));
    }
}

TEST(TileAnimation, TakeOneJob) {
    struct Case {
        uint8_t read, write;
        bool taken;
        bool lcd_off = false;
        uint8_t queue_end = 0; // the copy hands back its new end: 0xFF from 0xF7
    } cases[] = {{4, 4, false}, {4, 5, true}, {31, 0, true}, {31, 3, true}, {4, 5, true, true}, {4, 5, true, false, 0xF7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.read));
        Machine m;
        tables(m);
        m.ram(0xCD30, {0x01});
        m.ram(0xCCFA, {c.read, c.write});
        Bytes ring(32, 0x07);
        ring[(c.read + 1) & 0x1F] = 0x02;
        m.put_wram(2, 0xDB90, ring);
        m.map_wram_bank(1);
        if (c.lcd_off) m.write(0xFF40, {0x11}); // copied at once: the copy returns A = 0
        m.write(0xFFA3, {c.queue_end});
        m.flags(!c.taken, false, false, true);
        ASSERT_TRUE(m.run(m.address("func_04_5773")));
        EXPECT_EQ(m.cpu().f_z, !c.taken);
        EXPECT_EQ(m.ram_byte(0xCCFA), c.taken ? (c.read + 1) & 0x1F : c.read);
        EXPECT_EQ(m.ram_byte(0xCD30), c.taken ? 0x41 : 0x01);
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
        if (c.taken) {
            EXPECT_FALSE(m.cpu().f_c);
            if (!c.lcd_off) {
                EXPECT_EQ(m.bytes(uint16_t(0xC400 + c.queue_end), 8), hdma_job(2));
            }
        }
        EXPECT_EQ(m.read(0xFFA3), uint8_t(c.queue_end + (c.taken && !c.lcd_off ? 8 : 0)));
    }
}

} // namespace
