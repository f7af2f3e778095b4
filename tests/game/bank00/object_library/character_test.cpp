// Services on the controlled character's record at 0xD000: landing, state
// and id requests, pending damage, the pushing test, turning toward the
// d-pad, the saved place, the collision reset and the countdown pulse.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

// Whether the landing happens hangs on bit 0 of the page at 0xCC48: 0xD0 and 0xD2 land, 0xD1 and
// 0xD3 must leave every byte as seeded. The id is varied on its own because it decides only
// whether func_2a51 is called.
TEST(Character, Landing) {
    for (uint8_t page : {0xD0, 0xD1, 0xD2, 0xD3}) {
        for (uint8_t id : {0x00, 0x05, 0x06}) {
            SCOPED_TRACE(testing::Message() << std::hex << int(page) << " id " << int(id));
            Machine m;
            m.watch("func_2a51");
            m.ram(0xCC48, {page});
            m.ram(0xCC77, {1});
            m.ram(0xD001, {id});
            m.ram(0xD00E, {0x80, 0xF4, 0x11, 0x22, 0x33, 0x44, 0x66, 0x77});
            // Nonzero filler, so that even a request of 0 written here would show.
            m.ram(0xCC6A, {0x99, 0x99});
            m.regs(0x77, 0x11, 0x22, 0xC5, 0x66, 0x44, 0x55);
            ASSERT_TRUE(m.run(0x29D3));
            EXPECT_EQ(m.bytes(0xCC6A, 2), (Bytes{0x99, 0x99})) << "no state request";
            const bool lands = !(page & 1);
            EXPECT_EQ(m.byte(0xCC77), lands ? 0 : 1) << "player_airborne";
            // Eight bytes from +0x0E: the first two and the last two are cleared, while the four
            // between them must survive, so the landing cannot be one run of zeros.
            EXPECT_EQ(m.bytes(0xD00E, 8),
                      lands ? (Bytes{0, 0, 0x11, 0x22, 0x33, 0x44, 0, 0})
                            : (Bytes{0x80, 0xF4, 0x11, 0x22, 0x33, 0x44, 0x66, 0x77}))
                << "z_fraction, z, speed_z";
            const std::vector<gbx::Call> starts = m.calls_of("func_2a51");
            ASSERT_EQ(starts.size(), lands && id == 0 ? 1u : 0u);
            if (!starts.empty()) {
                EXPECT_EQ(starts[0].a, 0x10);
                EXPECT_EQ(starts[0].d, 0xD0);
            }
            // The caller's D is 0xC5, yet func_2a51 saw 0xD0: the routine points D at the record
            // itself and has to give DE back.
            EXPECT_EQ(m.cpu().de, 0xC566);
        }
    }
}

// Three kinds of request share one table. 0x29F4 and 0x29F5 differ only in the argument: the first
// puts 0 in A, the second stores A as it came. 0x2A16 leaves the id in 0xCC72 with bit 7 set, so
// id 0 becomes 0x80 and can be told from an empty byte; 0x2A20 writes it straight to 0xD001 and
// leaves 0xCC72 alone. 0x2A2A stores 2 in both 0xCC6A and 0xCC6C and skips the argument between
// them.
TEST(Character, Requests) {
    struct Case {
        const char* what;
        uint16_t entry;
        uint8_t a, d;
        Bytes requests;    // 0xCC6A-0xCC6C
        uint8_t id_request; // 0xCC72
        Bytes record;      // 0xD001-0xD005
        uint8_t a_after;
    } cases[] = {
        {"state 8 with argument 0", 0x29F4, 0x33, 0xC0, {0x08, 0x00, 0x99}, 0x99, {0x5A, 0x5A, 0x5A, 0x5A, 0x5A}, 0x00},
        {"state 8 with argument A", 0x29F5, 0x33, 0xC0, {0x08, 0x33, 0x99}, 0x99, {0x5A, 0x5A, 0x5A, 0x5A, 0x5A}, 0x33},
        {"id 0 is still a request", 0x2A16, 0x00, 0xC0, {0x99, 0x99, 0x99}, 0x80, {0x5A, 0, 0, 0, 0}, 0x00},
        {"id 5 later", 0x2A16, 0x05, 0xC0, {0x99, 0x99, 0x99}, 0x85, {0x5A, 0, 0, 0, 0}, 0x00},
        {"bit 7 of the id stays set", 0x2A16, 0x85, 0xC0, {0x99, 0x99, 0x99}, 0x85, {0x5A, 0, 0, 0, 0}, 0x00},
        {"id 7 at once", 0x2A20, 0x07, 0xC0, {0x99, 0x99, 0x99}, 0x99, {0x07, 0, 0, 0, 0}, 0x00},
        {"state 2, variant 2", 0x2A2A, 0x33, 0x40, {0x02, 0x99, 0x02}, 0x99, {0x5A, 0x5A, 0x5A, 0x5A, 0x5A}, 0x42},
        {"state 2: A has the bits of D and 2", 0x2A2A, 0x33, 0xD2, {0x02, 0x99, 0x02}, 0x99, {0x5A, 0x5A, 0x5A, 0x5A, 0x5A}, 0xD2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(0xCC6A, {0x99, 0x99, 0x99});
        m.ram(0xCC72, {0x99});
        // Six bytes are seeded though only five are compared with the table: the sixth, 0xD006,
        // shows that the clearing of 0xD002-0xD005 stops in time.
        m.ram(0xD001, {0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A});
        m.regs(k.a, 0x11, 0x22, k.d, 0x33, 0x44, 0x55);
        // With every flag set beforehand, a nonzero A of 0x33 at 0x29F5 would lose Z if anything
        // on the way tested it.
        m.flags(true, true, true, true);
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_EQ(m.bytes(0xCC6A, 3), k.requests);
        EXPECT_EQ(m.byte(0xCC72), k.id_request);
        EXPECT_EQ(m.bytes(0xD001, 5), k.record);
        EXPECT_EQ(m.byte(0xD006), 0x5A) << "counter stays";
        EXPECT_EQ(m.cpu().a, k.a_after);
        if (k.entry == 0x29F5) {
            EXPECT_TRUE(m.zf() && m.cf()) << "flags kept";
        } else {
            // Z follows the A that is returned: set after the entries that end with 0, clear after
            // 0x2A2A, where A is D with bit 1 set (0x40 gives 0x42, and 0xD2 has the bit already).
            EXPECT_EQ(m.zf(), k.a_after == 0);
        }
        if (k.entry == 0x29F4 || k.entry == 0x29F5) {
            EXPECT_EQ(m.cpu().hl, 0x4455);
        }
        if (k.entry == 0x2A16 || k.entry == 0x2A20) {
            // One past the last byte cleared.
            EXPECT_EQ(m.cpu().hl, 0xD006);
        }
        if (k.entry == 0x2A2A) {
            EXPECT_EQ(m.cpu().bc, 0x1122);
            EXPECT_EQ(m.cpu().hl, 0x4455);
        }
    }
}

// The call needs two things in place, D naming page 0xD0 and bank 0x05 mapped with its shadow in
// step, and both the caller's DE and its bank must be restored afterwards.
TEST(Character, PendingDamageThroughBankFive) {
    Machine m;
    m.regs(0x77, 0x11, 0x22, 0xC5, 0x66, 0x44, 0x55);
    ASSERT_TRUE(m.run(0x29FE));
    const std::vector<gbx::Call> runs = m.calls_of("func_05_422e");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].d, 0xD0);
    EXPECT_EQ(runs[0].rom_bank, 0x05);
    EXPECT_EQ(runs[0].shadow, 0x05);
    EXPECT_EQ(m.cpu().de, 0xC566);
    EXPECT_TRUE(m.caller_bank_back());
}

// Blocked on every probe of the side it faces and holding that direction.
TEST(Character, PushingAgainstAWall) {
    // Both probe bits of the side are required, not either one: facing 0 has mask 0xC0, so probes
    // 0x80 or 0x40 alone fail even with all of the d-pad held. The answer comes twice, as the
    // d-pad bit in A and as the carry.
    struct Case {
        uint8_t direction, probes, held;
        uint8_t bit; // 0: not pushing
    } cases[] = {
        {0, 0xC0, 0x40, 0x40}, {0, 0x80, 0x40, 0},    {0, 0x40, 0xFF, 0},    {0, 0xFF, 0xBF, 0},
        {1, 0x03, 0x10, 0x10}, {1, 0x02, 0x10, 0},    {2, 0x30, 0x80, 0x80}, {2, 0x30, 0x7F, 0},
        {3, 0x0C, 0xF0, 0x20}, {3, 0xF3, 0x20, 0},
        {0, 0xFF, 0x40, 0x40}, // probes of other sides set too
        {1, 0x03, 0x11, 0x10}, {3, 0x0C, 0x21, 0x20}, // only the side's own d-pad bit
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.direction) << " " << std::hex << int(k.probes) << " " << int(k.held));
        Machine m;
        m.ram(0xD008, {k.direction});
        m.ram(0xD033, {k.probes});
        m.ram(0xCC45, {k.held});
        m.regs(0x77, 0x11, 0x22, 0xC5, 0x66, 0x44, 0x55);
        ASSERT_TRUE(m.run(0x2A80));
        EXPECT_EQ(m.cpu().a, k.bit);
        EXPECT_EQ(m.cf(), k.bit != 0);
        EXPECT_EQ(m.zf(), k.bit == 0);
        EXPECT_EQ(m.cpu().hl, 0x4455);
    }
    // The table whole: per direction the probe mask, the d-pad bit.
    Machine m;
    // Two bytes per direction, so direction 3 reads offsets 6 and 7: mask 0x0C and d-pad bit 0x20.
    const Bytes masks = {0xC0, 0x40, 0x03, 0x10, 0x30, 0x80, 0x0C, 0x20};
    const uint16_t table = m.address("push_direction_masks");
    for (uint16_t i = 0; i < masks.size(); i++) EXPECT_EQ(m.rom(0, uint16_t(table + i)), masks[i]) << i;
}

// The rule as written: a straight direction is taken; a diagonal keeps a
// facing that is one of its two parts, else takes its counter-clockwise
// part.
int turned(int facing, int input_angle) {
    // This has to come first: 0xFF masked with 0x1C is 0x1C, which would pass for up-left.
    if (input_angle == 0xFF) return facing;
    // k counts eighths of a turn and m is the straight direction at or just before it. Angle 0x14
    // gives k 5 and m 2.
    const int k = (input_angle & 0x1C) / 4, m = k / 2;
    // Odd k is a diagonal between m and m + 1 (mod 4), and the bit test is 0 for just those two
    // facings. For 0x1C, m is 3: facing 3 gives 1 and facing 0 gives 4, both kept; facing 1 gives
    // 3 and facing 2 gives 2, both turned to 3.
    if ((k & 1) && (((m - facing + 1) & 2) == 0)) return facing;
    return m;
}

TEST(Character, TurningTowardTheDpad) {
    struct Case {
        const char* what;
        uint8_t facing, input;
        uint8_t after;
    } cases[] = {
        {"left with up-left keeps left", 3, 0x1C, 3},
        {"up with up-left keeps up", 0, 0x1C, 0},
        {"down with up-right turns up", 2, 0x04, 0},
        {"right with down-left turns down", 1, 0x14, 2},
        {"left with down-right turns right", 3, 0x0C, 1},
        {"straight ahead stays", 1, 0x08, 1},
        {"straight back turns", 1, 0x18, 3},
        {"no d-pad", 2, 0xFF, 2},
        {"the low angle bits do not matter", 0, 0x0B, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(0xD008, {k.facing});
        m.ram(0xCC47, {k.input});
        m.regs(0x77, 0x11, 0x22, 0xC5, 0x66, 0x44, 0x55);
        ASSERT_TRUE(m.run(0x2AAB));
        EXPECT_EQ(m.cpu().a, k.after);
        EXPECT_EQ(m.byte(0xD008), k.after);
        // Carry reports a change of facing, not that a direction is held.
        EXPECT_EQ(m.cf(), k.after != k.facing);
        EXPECT_EQ(m.cpu().bc, 0x1122);
        EXPECT_EQ(m.cpu().hl, 0x4455);
    }
    // Every facing against every angle, on both records.
    Machine m;
    for (int facing = 0; facing < 4; facing++) {
        for (int input = 0; input < 0x20; input++) {
            // The two entries do the same work on different records, 0xD008 and 0xD108, whatever D
            // the caller brings.
            for (auto [entry, field] : {std::pair<uint16_t, uint16_t>{0x2AAB, 0xD008}, {0x2AA4, 0xD108}}) {
                // Both facings are set again on every pass, since the run before may have turned
                // one of them.
                m.ram(0xD008, {uint8_t(facing)});
                m.ram(0xD108, {uint8_t(facing)});
                m.ram(0xCC47, {uint8_t(input)});
                m.regs(0x77, 0x11, 0x22, 0xC5, 0x66, 0x44, 0x55);
                ASSERT_TRUE(m.run(entry));
                const int want = turned(facing, input);
                ASSERT_EQ(m.cpu().a, want) << facing << " " << input << " " << entry;
                ASSERT_EQ(m.byte(field), want);
                // Flipping bit 8 of the address goes from 0xD008 to 0xD108 and back.
                ASSERT_EQ(m.byte(uint16_t(field ^ 0x0100)), facing) << "the other record stays";
                ASSERT_EQ(m.cf(), want != facing);
                ASSERT_EQ(m.cpu().bc, 0x1122);
                ASSERT_EQ(m.cpu().hl, 0x4455);
            }
        }
    }
}

// The saved bytes are y, x and direction in that order, but the record keeps direction first and a
// fraction before each coordinate. Here D picks the record, so the test passes 0xD1 and checks
// that page 0xD0 is untouched.
TEST(Character, BackAtTheSavedPlace) {
    Machine m;
    m.ram(0xCC3D, {0x48, 0x66, 0x02});
    m.ram(0xCCFC, {0x07});
    m.ram(0xD108, {0x00, 0x09, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});
    m.ram(0xD12D, {0x05});
    Bytes other(0x40);
    for (int i = 0; i < 0x40; i++) other[size_t(i)] = uint8_t(0x60 + i);
    m.ram(0xD000, other);
    m.regs(0x77, 0x11, 0x22, 0xD1, 0x33, 0x44, 0x55);
    ASSERT_TRUE(m.run(0x2AD1));
    EXPECT_EQ(m.bytes(0xD000, 0x40), other) << "the record of page D0 stays";
    EXPECT_EQ(m.bytes(0xD108, 8), (Bytes{0x02, 0xFF, 0x12, 0x48, 0x56, 0x66, 0x00, 0x00}))
        << "direction, angle, y and x (their fractions kept), z_fraction, z";
    EXPECT_EQ(m.byte(0xD12D), 0) << "knockback_counter";
    EXPECT_EQ(m.byte(0xCCFC), 0xFF) << "trail_ring_index";
    EXPECT_EQ(m.cpu().a, 0);
}

TEST(Character, CollisionReset) {
    Machine m;
    Bytes record(0x40);
    // Values 0xA0 to 0xDF, all different and none of them 0, so a stray clear or copy anywhere in
    // the record shows.
    for (int i = 0; i < 0x40; i++) record[size_t(i)] = uint8_t(0xA0 + i);
    m.ram(0xD000, record);
    // Were the routine to run on into the countdown, 0x35 would come out as 0x33.
    m.ram(0xCC86, {0x35, 0x00}); // event_countdown, the next routine's
    m.regs(0x77, 0x11, 0x22, 0xC5, 0x66, 0x44, 0x55);
    ASSERT_TRUE(m.run(0x2AF0));
    EXPECT_EQ(m.word(0xCC86), 0x0035);
    Bytes want = record;
    // The one copy among the clears: +0x1C takes 0xBB from +0x1B.
    want[0x1C] = want[0x1B];
    for (int i : {0x24, 0x25, 0x28, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E}) want[size_t(i)] = 0;
    EXPECT_EQ(m.bytes(0xD000, 0x40), want) << "health (+0x29) and reaction flags (+0x2F) stay";
    EXPECT_EQ(m.cpu().a, 0);
}

// Bit 15 of the word is the pulse and the rest is the count. A call drops the old pulse, then
// counts down two, or one with item 0x11, testing after each decrement for a multiple of 16, or of
// 8 with the item. So 0x0011 passes 0x0010 and ends as 0x800F. Reaching 0 ends the count without a
// pulse, though 0 is a multiple too.
TEST(Character, CountdownAndPulse) {
    struct Case {
        const char* what;
        uint16_t before;
        uint8_t item;
        uint16_t after;
    } cases[] = {
        {"two down onto a multiple of 16 pulses", 0x0012, 0, 0x8010},
        {"passing it on the first decrement pulses", 0x0011, 0, 0x800F},
        {"no multiple passed", 0x0015, 0, 0x0013},
        {"onto one past a multiple", 0x0013, 0, 0x0011},
        {"the old pulse is cleared", 0x8015, 0, 0x0013},
        {"across the high byte", 0x0101, 0, 0x80FF},
        {"1 ends on the first decrement", 0x0001, 0, 0x0000},
        {"2 ends without a pulse", 0x0002, 0, 0x0000},
        {"0 stays", 0x8000, 0, 0x0000},
        {"item 0x11: one down onto a multiple of 8", 0x0009, 0x11, 0x8008},
        {"item 0x11: not a multiple", 0x000A, 0x11, 0x0009},
        {"item 0x11: 1 ends", 0x8001, 0x11, 0x0000},
        {"another item counts two", 0x0009, 0x12, 0x0007},
        {"the high byte does not hide a multiple", 0x0112, 0, 0x8110},
        {"equal bytes are not 0", 0x0103, 0, 0x0101},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(0xCC86, {uint8_t(k.before), uint8_t(k.before >> 8)});
        m.ram(0xC6C5, {k.item});
        ASSERT_TRUE(m.run(0x2B04));
        EXPECT_EQ(m.word(0xCC86), k.after);
        EXPECT_EQ(m.cpu().hl, 0xCC86);
        // The companion query reads the word just stored. Z covers both bytes while A holds the
        // high one alone: after 0x0013 A is 0 but Z is clear, so a caller must go by Z to learn
        // that the count is over.
        ASSERT_TRUE(m.run(0x2B2F));
        EXPECT_EQ(m.zf(), k.after == 0);
        EXPECT_EQ(m.cpu().a, k.after >> 8);
        EXPECT_EQ(m.cpu().hl, 0xCC86);
    }
    // Eight calls in a row pulse once.
    Machine m;
    // The start is itself a multiple of 16 but does not pulse, because the test follows the
    // decrement: 0x20 goes to 0x1E, and 0x10 is reached on the eighth call.
    m.ram(0xCC86, {0x20, 0x00});
    int pulses = 0;
    for (int i = 0; i < 8; i++) {
        ASSERT_TRUE(m.run(0x2B04));
        // 0xCC87 is the high byte, so its top bit adds 1 on a call that pulsed and 0 otherwise.
        pulses += m.byte(0xCC87) >> 7;
    }
    EXPECT_EQ(pulses, 1);
    EXPECT_EQ(m.word(0xCC86), 0x8010) << "the eighth call pulses";
}

} // namespace
