// Arithmetic, BCD counters, bit sets and game flags, counters, fills and
// copies: each row gives all seven registers in and out, so a register the
// routine should keep is checked as well as its results.
#include "kernel_graphics.h"

namespace {

using namespace kg;

// The order is that of Machine::regs and of the comparison in run(), so a row reads A B C D E H L
// across both its register lists. F is left out; the two flags that matter are given by z and c in
// Case.
struct Regs {
    uint8_t a, b, c, d, e, h, l;
};

// Used both ways: written to memory before the call, and compared with memory after it. Rows whose
// address lies below D000 give bank 0.
struct Bytes {
    uint8_t bank; // WRAM bank for D000-DFFF
    uint16_t address;
    std::vector<uint8_t> bytes;
};

// -1 can stand for "not given" because real flag values are 0 or 1 and WRAM bank numbers are not
// negative. It skips a check, or for svbk_in leaves the bank mapping alone.
constexpr int8_t kAny = -1;

// One call of one routine. Rows are filled in by position, so a new field belongs at the end with
// a default; put anywhere else it would shift the values of the existing rows.
struct Case {
    const char* what;
    uint16_t entry;
    Regs in;
    std::vector<Bytes> before;
    Regs out;
    int8_t z = kAny, c = kAny;
    // Memory not listed here is not checked, so a row that cares about stray writes has to include
    // the neighbouring bytes in both before and after.
    std::vector<Bytes> after = {};
    int8_t svbk_in = kAny, svbk_out = kAny; // WRAM bank mapped at D000
};

// Every row gets its own Machine, so no row sees memory or registers left by another and their
// order is free. A failed comparison lets the loop go on, but a call that does not complete leaves
// this function and skips the rows after it.
void run(const std::vector<Case>& cases) {
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        if (k.svbk_in != kAny) m.map_wram_bank(uint8_t(k.svbk_in));
        for (const Bytes& b : k.before) m.put_wram(b.bank, b.address, b.bytes);
        m.regs(k.in.a, k.in.b, k.in.c, k.in.d, k.in.e, k.in.h, k.in.l);
        // A routine that never touches a flag would otherwise pass by luck. A row expecting Z 0
        // and carry 1 starts with Z set and carry clear; kAny is not 0, so a flag without an
        // expectation starts clear.
        m.flags(k.z == 0, false, false, k.c == 0); // the opposite of what is expected
        ASSERT_TRUE(m.run(k.entry));
        const GBContext& x = m.cpu();
        // Widened to int so that a failure prints numbers rather than characters, and compared as
        // one list so that it shows all seven registers together.
        EXPECT_EQ((std::vector<int>{x.a, x.b, x.c, x.d, x.e, x.h, x.l}),
                  (std::vector<int>{k.out.a, k.out.b, k.out.c, k.out.d, k.out.e, k.out.h, k.out.l}))
            << "A B C D E H L";
        if (k.z != kAny) {
            EXPECT_EQ(x.f_z, k.z) << "Z";
        }
        if (k.c != kAny) {
            EXPECT_EQ(x.f_c, k.c) << "carry";
        }
        // The length compared is that of the expected bytes, which may differ from the length
        // written in before.
        for (const Bytes& b : k.after)
            EXPECT_EQ(m.wram(b.bank, b.address, b.bytes.size()), b.bytes) << "at " << std::hex << b.address;
        if (k.svbk_out != kAny) {
            EXPECT_EQ(m.wram_bank(), k.svbk_out);
        }
        // Checked for every row without being listed: the routine must have popped all it pushed.
        EXPECT_EQ(x.sp, kStack);
    }
}

// Covers bit counts, products, sign extension, the comparison of HL with BC, bit searches and
// decimal digits. In the searches carry means a bit was found: 00 and 01 both give A = 0, and
// carry alone tells them apart. 5A is 01011010, so its highest bit is 6 and its lowest 1.
TEST(Utilities, ArithmeticAndConversion) {
    // The products differ in what A ends with. AB x 16 = 0AB0 and AB x 8 = 0558 leave the high
    // byte in A and B, while AB x 4 = 02AC leaves the low byte in A and C. The comparison of 1300
    // with 12FF has the smaller low byte on the larger number, so the high bytes must decide. The
    // digits come back with ones in A, hundreds in B and tens in C.
    run({
        {"bit count of B5", 0x0176, {0xB5, 0x77, 0x11, 0x22, 0x33, 0x44, 0x55}, {}, {5, 5, 0x11, 0x22, 0x33, 0x44, 0x55}},
        {"bit count of 0", 0x0176, {0x00, 0x77, 1, 2, 3, 4, 5}, {}, {0, 0, 1, 2, 3, 4, 5}},
        {"bit count of FF", 0x0176, {0xFF, 0x77, 1, 2, 3, 4, 5}, {}, {8, 8, 1, 2, 3, 4, 5}},
        {"FF x FF", 0x019D, {0xFF, 0x77, 0xFF, 2, 3, 4, 5}, {}, {0, 0, 0xFF, 2, 0, 0xFE, 0x01}},
        {"12 x 34", 0x019D, {0x12, 0x77, 0x34, 2, 3, 4, 5}, {}, {0, 0, 0x34, 2, 0, 0x03, 0xA8}},
        {"0 x 77", 0x019D, {0x00, 0x77, 0x77, 2, 3, 4, 5}, {}, {0, 0, 0x77, 2, 0, 0, 0}},
        {"AB x 16", 0x01AC, {0xAB, 0x77, 0x66, 2, 3, 4, 5}, {}, {0x0A, 0x0A, 0xB0, 2, 3, 4, 5}},
        {"AB x 8", 0x01B7, {0xAB, 0x77, 0x66, 2, 3, 4, 5}, {}, {0x05, 0x05, 0x58, 2, 3, 4, 5}},
        {"AB x 4", 0x01C3, {0xAB, 0x77, 0x66, 2, 3, 4, 5}, {}, {0xAC, 0x02, 0xAC, 2, 3, 4, 5}},
        // run() sets carry in for a row that expects none out: the shifts must not take it in.
        {"AB x 4, carry in", 0x01C3, {0xAB, 0x77, 0x66, 2, 3, 4, 5}, {}, {0xAC, 0x02, 0xAC, 2, 3, 4, 5}, kAny, 0},
        {"sign of 80", 0x01CD, {0x80, 0x77, 0x66, 2, 3, 4, 5}, {}, {0x80, 0xFF, 0x80, 2, 3, 4, 5}},
        {"sign of 7F", 0x01CD, {0x7F, 0x77, 0x66, 2, 3, 4, 5}, {}, {0x7F, 0x00, 0x7F, 2, 3, 4, 5}},
        {"1234 below 1235", 0x01D6, {9, 0x12, 0x35, 2, 3, 0x12, 0x34}, {}, {0xFF, 0x12, 0x35, 2, 3, 0x12, 0x34}, 0, 1},
        {"1300 above 12FF", 0x01D6, {9, 0x12, 0xFF, 2, 3, 0x13, 0x00}, {}, {0x01, 0x12, 0xFF, 2, 3, 0x13, 0x00}, 0, 0},
        {"1236 above 1235", 0x01D6, {9, 0x12, 0x35, 2, 3, 0x12, 0x36}, {}, {0x01, 0x12, 0x35, 2, 3, 0x12, 0x36}, 0, 0},
        {"4567 equal", 0x01D6, {9, 0x45, 0x67, 2, 3, 0x45, 0x67}, {}, {0x00, 0x45, 0x67, 2, 3, 0x45, 0x67}, 1, 0},
        {"highest bit of 0", 0x01EA, {0, 0x77, 0x66, 2, 3, 4, 5}, {}, {0, 0x77, 0x66, 2, 3, 4, 5}, 1, 0},
        {"highest bit of 80", 0x01EA, {0x80, 0x77, 0x66, 2, 3, 4, 5}, {}, {7, 0x77, 0x66, 2, 3, 4, 5}, kAny, 1},
        {"highest bit of 01", 0x01EA, {0x01, 0x77, 0x66, 2, 3, 4, 5}, {}, {0, 0x77, 0x66, 2, 3, 4, 5}, kAny, 1},
        {"highest bit of 5A", 0x01EA, {0x5A, 0x77, 0x66, 2, 3, 4, 5}, {}, {6, 0x77, 0x66, 2, 3, 4, 5}, kAny, 1},
        {"lowest bit of 0", 0x01F8, {0, 0x77, 0x66, 2, 3, 4, 5}, {}, {0, 0x77, 0x66, 2, 3, 4, 5}, 1, 0},
        {"lowest bit of 80", 0x01F8, {0x80, 0x77, 0x66, 2, 3, 4, 5}, {}, {7, 0x77, 0x66, 2, 3, 4, 5}, kAny, 1},
        {"lowest bit of 01", 0x01F8, {0x01, 0x77, 0x66, 2, 3, 4, 5}, {}, {0, 0x77, 0x66, 2, 3, 4, 5}, kAny, 1},
        {"lowest bit of 5A", 0x01F8, {0x5A, 0x77, 0x66, 2, 3, 4, 5}, {}, {1, 0x77, 0x66, 2, 3, 4, 5}, kAny, 1},
        {"digits of 255", 0x0259, {255, 0x77, 0x66, 2, 3, 4, 5}, {}, {5, 2, 5, 2, 3, 4, 5}},
        {"digits of 100", 0x0259, {100, 0x77, 0x66, 2, 3, 4, 5}, {}, {0, 1, 0, 2, 3, 4, 5}},
        {"digits of 9", 0x0259, {9, 0x77, 0x66, 2, 3, 4, 5}, {}, {9, 0, 0, 2, 3, 4, 5}},
    });
}

// The counters are two BCD bytes, low byte first, so {0x98, 0x09} is 0998. Carry reports that the
// result was cut off at a limit: 0005 - 0010 stores 0 with carry set, while 0010 - 0010 reaches 0
// exactly with carry clear. A returns the high byte stored.
TEST(Utilities, BcdCounters) {
    // In the two money rows A is an index, and the routine leaves the amount it looked up in BC
    // and the counter's address in HL. The last row expects four bytes from C6A5, to show that
    // emptying the second counter at C6A7 leaves the first at 0050.
    run({
        {"9999 + 1 stops at 6363", 0x0181, {9, 0x00, 0x01, 2, 3, 0xC1, 0x00}, {{0, 0xC100, {0x99, 0x99}}},
         {0x63, 0x00, 0x01, 2, 3, 0xC1, 0x00}, kAny, 1, {{0, 0xC100, {0x63, 0x63}}}},
        {"0998 + 1", 0x0181, {9, 0x00, 0x01, 2, 3, 0xC1, 0x00}, {{0, 0xC100, {0x98, 0x09}}},
         {0x09, 0x00, 0x01, 2, 3, 0xC1, 0x00}, kAny, 0, {{0, 0xC100, {0x99, 0x09}}}},
        {"0050 + 0050 carries into the high byte", 0x0181, {9, 0x00, 0x50, 2, 3, 0xC1, 0x00},
         {{0, 0xC100, {0x50, 0x00}}}, {0x01, 0x00, 0x50, 2, 3, 0xC1, 0x00}, kAny, 0, {{0, 0xC100, {0x00, 0x01}}}},
        {"0005 - 0010 stops at 0", 0x018F, {9, 0x00, 0x10, 2, 3, 0xC1, 0x00}, {{0, 0xC100, {0x05, 0x00}}},
         {0x00, 0x00, 0x10, 2, 3, 0xC1, 0x00}, kAny, 1, {{0, 0xC100, {0x00, 0x00}}}},
        {"0010 - 0010", 0x018F, {9, 0x00, 0x10, 2, 3, 0xC1, 0x00}, {{0, 0xC100, {0x10, 0x00}}},
         {0x00, 0x00, 0x10, 2, 3, 0xC1, 0x00}, kAny, 0, {{0, 0xC100, {0x00, 0x00}}}},
        {"0100 - 0001 borrows", 0x018F, {9, 0x00, 0x01, 2, 3, 0xC1, 0x00}, {{0, 0xC100, {0x00, 0x01}}},
         {0x00, 0x00, 0x01, 2, 3, 0xC1, 0x00}, kAny, 0, {{0, 0xC100, {0x99, 0x00}}}},
        // Index 0x20 is capped to the table's last amount, 999.
        {"money 1000 - amount 20", 0x1751, {0x20, 7, 7, 2, 3, 4, 5}, {{0, 0xC6A5, {0x00, 0x10}}},
         {0x00, 0x09, 0x99, 2, 3, 0xC6, 0xA5}, kAny, 0, {{0, 0xC6A5, {0x01, 0x00}}}},
        {"second amount 3 - amount 3 (5)", 0x174C, {0x03, 7, 7, 2, 3, 4, 5},
         {{0, 0xC6A5, {0x50, 0x00}}, {0, 0xC6A7, {0x03, 0x00}}}, {0x00, 0x00, 0x05, 2, 3, 0xC6, 0xA7}, kAny, 1,
         {{0, 0xC6A5, {0x50, 0x00, 0x00, 0x00}}}},
    });
}

// Bit numbers are hexadecimal: the number divided by 8 picks the byte and its low three bits pick
// the bit. Bit 1B is byte 3, bit 3, hence mask 08 at C103; bit FF from C1F0 is byte 1F, which
// carries into H and gives C20F.
TEST(Utilities, BitSetsAndGameFlags) {
    // The address routine changes BC and moves HL to the byte, whereas test, set and clear keep BC
    // and HL. The game flag routines load HL with their base C6CA and return it unmoved: flag 61
    // is byte 0C, bit 1, so C6D6 becomes 02 while HL stays C6CA.
    run({
        {"address of bit 1B", 0x0223, {0x1B, 7, 7, 2, 3, 0xC1, 0x00}, {}, {0x08, 0x00, 0xFB, 2, 3, 0xC1, 0x03}},
        {"address of bit FF", 0x0223, {0xFF, 7, 7, 2, 3, 0xC1, 0xF0}, {}, {0x80, 0x00, 0xFF, 2, 3, 0xC2, 0x0F}},
        {"bit 15 set", 0x0205, {0x15, 7, 7, 2, 3, 0xC1, 0x00}, {{0, 0xC102, {0x20}}}, {0x20, 7, 7, 2, 3, 0xC1, 0x00}, 0},
        {"bit 14 clear", 0x0205, {0x14, 7, 7, 2, 3, 0xC1, 0x00}, {{0, 0xC102, {0x20}}}, {0x00, 7, 7, 2, 3, 0xC1, 0x00}, 1},
        {"set bit 15", 0x020E, {0x15, 7, 7, 2, 3, 0xC1, 0x00}, {{0, 0xC102, {0x01}}}, {0x21, 7, 7, 2, 3, 0xC1, 0x00},
         kAny, kAny, {{0, 0xC102, {0x21}}}},
        {"clear bit 10", 0x0218, {0x10, 7, 7, 2, 3, 0xC1, 0x00}, {{0, 0xC102, {0xFF}}}, {0xFE, 7, 7, 2, 3, 0xC1, 0x00},
         kAny, kAny, {{0, 0xC102, {0xFE}}}},
        {"game flag 15 is bit 5 of C6CC", 0x30C7, {0x15, 7, 7, 2, 3, 4, 5}, {{0, 0xC6CC, {0x20}}},
         {0x20, 7, 7, 2, 3, 0xC6, 0xCA}, 0},
        {"game flag 15 clear", 0x30C7, {0x15, 7, 7, 2, 3, 4, 5}, {{0, 0xC6CC, {0xDF}}}, {0x00, 7, 7, 2, 3, 0xC6, 0xCA}, 1},
        {"set game flag 61", 0x30CD, {0x61, 7, 7, 2, 3, 4, 5}, {{0, 0xC6D6, {0x00}}}, {0x02, 7, 7, 2, 3, 0xC6, 0xCA},
         kAny, kAny, {{0, 0xC6D6, {0x02}}}},
        {"clear game flag 0", 0x30D3, {0x00, 7, 7, 2, 3, 4, 5}, {{0, 0xC6CA, {0x81}}}, {0x80, 7, 7, 2, 3, 0xC6, 0xCA},
         kAny, kAny, {{0, 0xC6CA, {0x80}}}},
    });
}

// The counters stop at their limits instead of wrapping. Z after the countdown means the count is
// now 0, whether it just got there from 0001 or was there already. Z after a count-up means it was
// already full. The rows at 0100 and 00FF cross between the low and the high byte.
TEST(Utilities, Counters) {
    run({
        {"countdown at 0", 0x0237, {9, 7, 7, 2, 3, 0xC1, 0x00}, {{0, 0xC100, {0x00, 0x00}}}, {0, 7, 7, 2, 3, 0xC1, 0x00},
         1, kAny, {{0, 0xC100, {0x00, 0x00}}}},
        {"countdown at 0100", 0x0237, {9, 7, 7, 2, 3, 0xC1, 0x00}, {{0, 0xC100, {0x00, 0x01}}},
         {0xFF, 7, 7, 2, 3, 0xC1, 0x00}, 0, kAny, {{0, 0xC100, {0xFF, 0x00}}}},
        {"countdown at 0001", 0x0237, {9, 7, 7, 2, 3, 0xC1, 0x00}, {{0, 0xC100, {0x01, 0x00}}}, {0, 7, 7, 2, 3, 0xC1, 0x00},
         1, kAny, {{0, 0xC100, {0x00, 0x00}}}},
        {"byte count-up at FF", 0x0245, {9, 7, 7, 2, 3, 0xC1, 0x00}, {{0, 0xC100, {0xFF}}}, {9, 7, 7, 2, 3, 0xC1, 0x00},
         1, kAny, {{0, 0xC100, {0xFF}}}},
        {"byte count-up at 41", 0x0245, {9, 7, 7, 2, 3, 0xC1, 0x00}, {{0, 0xC100, {0x41}}}, {9, 7, 7, 2, 3, 0xC1, 0x00},
         0, kAny, {{0, 0xC100, {0x42}}}},
        {"word count-up at FFFF", 0x024A, {9, 7, 7, 2, 3, 0xC1, 0x00}, {{0, 0xC100, {0xFF, 0xFF}}},
         {9, 7, 7, 2, 3, 0xC1, 0x00}, 1, kAny, {{0, 0xC100, {0xFF, 0xFF}}}},
        {"word count-up at 00FF", 0x024A, {9, 7, 7, 2, 3, 0xC1, 0x00}, {{0, 0xC100, {0xFF, 0x00}}},
         {9, 7, 7, 2, 3, 0xC1, 0x00}, 0, kAny, {{0, 0xC100, {0x00, 0x01}}}},
        {"word count-up at 1234", 0x024A, {9, 7, 7, 2, 3, 0xC1, 0x00}, {{0, 0xC100, {0x34, 0x12}}},
         {9, 7, 7, 2, 3, 0xC1, 0x00}, 0, kAny, {{0, 0xC100, {0x35, 0x12}}}},
    });
}

// The step of 7 is odd, so any 256 neighbouring bytes all differ, and a copy that is shifted or
// skips a byte shows up. Longer patterns repeat after 256 bytes.
std::vector<uint8_t> pattern(size_t n, uint8_t start) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; i++) v[i] = uint8_t(start + i * 7);
    return v;
}

// A byte count of 0 in B means 256, as HL moving from C100 to C200 shows. The word counts in BC
// include 0101 and 0102, where both bytes are nonzero and a loop that mishandles either one would
// miss the end.
TEST(Utilities, FillAndCopy) {
    // Each fill or copy is bordered by bytes it must not touch.
    const auto frame = [](size_t n) { return Bytes{0, 0xC0FF, repeat(n + 2, 0xAA)}; };
    // Pointers finish one past the last byte. The copies counted in B leave the last byte copied
    // in A, such as 3 + 4 * 7 = 1F, and keep C; those counted in BC end with A, B and C all 0. The
    // word fill leaves its fill value in E.
    run({
        {"clear 256 bytes", 0x044B, {9, 0, 7, 2, 3, 0xC1, 0x00}, {frame(256)}, {0, 0, 7, 2, 3, 0xC2, 0x00}, kAny, kAny,
         {{0, 0xC0FF, std::vector<uint8_t>{0xAA} + repeat(256, 0) + std::vector<uint8_t>{0xAA}}}},
        {"fill 3 bytes with 5A", 0x044C, {0x5A, 3, 7, 2, 3, 0xC1, 0x00}, {frame(3)}, {0x5A, 0, 7, 2, 3, 0xC1, 0x03},
         kAny, kAny, {{0, 0xC0FF, {0xAA, 0x5A, 0x5A, 0x5A, 0xAA}}}},
        {"clear 0101 bytes", 0x0451, {9, 0x01, 0x01, 2, 3, 0xC1, 0x00}, {frame(0x101)}, {0, 0, 0, 2, 0, 0xC2, 0x01},
         kAny, kAny, {{0, 0xC0FF, std::vector<uint8_t>{0xAA} + repeat(0x101, 0) + std::vector<uint8_t>{0xAA}}}},
        {"fill 2 bytes with 77", 0x0452, {0x77, 0x00, 0x02, 2, 3, 0xC1, 0x00}, {frame(2)},
         {0, 0, 0, 2, 0x77, 0xC1, 0x02}, kAny, kAny, {{0, 0xC0FF, {0xAA, 0x77, 0x77, 0xAA}}}},
        {"copy 256 bytes from DE to HL", 0x045B, {9, 0, 7, 0xC3, 0x00, 0xC1, 0x00},
         {frame(256), {0, 0xC300, pattern(256, 1)}}, {uint8_t(1 + 255 * 7), 0, 7, 0xC4, 0x00, 0xC2, 0x00}, kAny, kAny,
         {{0, 0xC0FF, std::vector<uint8_t>{0xAA} + pattern(256, 1) + std::vector<uint8_t>{0xAA}}}},
        {"copy 5 bytes from HL to DE", 0x0462, {9, 5, 7, 0xC1, 0x00, 0xC3, 0x00},
         {frame(5), {0, 0xC300, pattern(5, 3)}}, {uint8_t(3 + 4 * 7), 0, 7, 0xC1, 0x05, 0xC3, 0x05}, kAny, kAny,
         {{0, 0xC0FF, std::vector<uint8_t>{0xAA} + pattern(5, 3) + std::vector<uint8_t>{0xAA}}}},
        {"copy 0102 bytes from DE to HL", 0x0469, {9, 0x01, 0x02, 0xC3, 0x00, 0xC1, 0x00},
         {frame(0x102), {0, 0xC300, pattern(0x102, 5)}}, {0, 0, 0, 0xC4, 0x02, 0xC2, 0x02}, kAny, kAny,
         {{0, 0xC0FF, std::vector<uint8_t>{0xAA} + pattern(0x102, 5) + std::vector<uint8_t>{0xAA}}}},
        {"copy 3 bytes from HL to DE", 0x0472, {9, 0x00, 0x03, 0xC1, 0x00, 0xC3, 0x00},
         {frame(3), {0, 0xC300, pattern(3, 9)}}, {0, 0, 0, 0xC1, 0x03, 0xC3, 0x03}, kAny, kAny,
         {{0, 0xC0FF, std::vector<uint8_t>{0xAA} + pattern(3, 9) + std::vector<uint8_t>{0xAA}}}},
    });
}

// These routines take no arguments: address and length are built in, so the input registers are
// filler. The row for the room load records clears CD80-CDFF and borders it with one byte at each
// end, which makes 82 bytes in hexadecimal.
TEST(Utilities, FixedClears) {
    Case records{"room load records", 0x3076, {9, 7, 7, 2, 3, 4, 5}, {{0, 0xCD7F, repeat(0x82, 0xAA)}},
                 {0, 0, 7, 2, 3, 0xCE, 0x00}, kAny, kAny,
                 {{0, 0xCD7F, std::vector<uint8_t>{0xAA} + repeat(0x80, 0) + std::vector<uint8_t>{0xAA}}}};
    // All of bank 1 goes, whatever bank was mapped; bank 3 stays.
    Case objects{"object records", 0x3519, {9, 7, 7, 2, 3, 4, 5},
                 {{1, 0xD000, repeat(0x1000, 0xAA)}, {3, 0xD000, repeat(0x1000, 0xBB)}},
                 {0, 0, 0, 2, 0, 0xE0, 0x00}, kAny, kAny,
                 {{1, 0xD000, repeat(0x1000, 0)}, {3, 0xD000, repeat(0x1000, 0xBB)}}, 3, 1};  // SVBK 0: bank 1
    // The area starts at D000, the bottom of the switchable bank, so just the byte after it, at
    // D040, serves as a border.
    Case player{"controlled character", 0x353C, {9, 7, 7, 2, 3, 4, 5}, {{1, 0xD000, repeat(0x41, 0xAA)}},
                {0, 0, 7, 2, 3, 0xD0, 0x40}, kAny, kAny,
                {{1, 0xD000, repeat(0x40, 0) + std::vector<uint8_t>{0xAA}}}};
    // Two separate areas are cleared, D040-D07F and D140-D17F, and the C0 bytes between them must
    // survive. With one border byte at each end that is 1 + 40 + C0 + 40 + 1 = 142 bytes from
    // D03F, in hexadecimal.
    Case scripted{"fixed scripted objects", 0x3544, {9, 7, 7, 2, 3, 4, 5}, {{1, 0xD03F, repeat(0x142, 0xAA)}},
                  {0, 0, 7, 2, 3, 0xD1, 0x80}, kAny, kAny,
                  {{1, 0xD03F, std::vector<uint8_t>{0xAA} + repeat(0x40, 0) + repeat(0xC0, 0xAA) + repeat(0x40, 0) +
                                   std::vector<uint8_t>{0xAA}}}};
    run({records, objects, player, scripted});
}

} // namespace
