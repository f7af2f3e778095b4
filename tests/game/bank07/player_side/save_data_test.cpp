// The save services of bank 7 on the cartridge RAM, entered through their
// home-bank selectors as the game enters them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "player_side_image.h"
#include "runtime/gb_context.h"
#include "runtime/persistence.h"

namespace {

// Drives the save, load, erase and new-game services on a machine built from the test image, then
// compares work RAM and cartridge RAM with bytes computed here. Most tests fill the block or the
// cartridge with a known pattern, run a service through Machine::service and look at what changed
// and what stayed. A slot holds two copies, A and B, of one block, whose first two bytes are the
// sum of the rest and whose next eight are the signature. The helpers pattern, word_sum and
// good_copy build such images independently of the game's code, so a test can place a valid or
// deliberately broken copy directly.
constexpr uint16_t kStack = 0xD000;
// The block runs from C5B0 up to but not including CB00. Byte i of a copy is work RAM address C5B0
// + i, which is how offsets in these tests turn into addresses: C611 is offset 0x61.
constexpr uint16_t kBlock = 0xC5B0;
constexpr size_t kSize = 0x550;
// The six copies lie end to end: A010 + 3 x 0x550 = B000, where the B copies start, and B000 + 3 x
// 0x550 = BFF0. That leaves 16 bytes at A000 and 16 at BFF0 that belong to no slot, and a clear or
// copy that runs one byte too far lands in a neighbour.
constexpr uint16_t kCopyA[3] = {0xA010, 0xA560, 0xAAB0};
constexpr uint16_t kCopyB[3] = {0xB000, 0xB550, 0xBAA0};
// Entry addresses, four bytes apart. The enum is unscoped so that a value converts to the address
// that call takes.
enum Service : uint16_t { kNewGame = 0x09B0, kSave = 0x09B4, kLoad = 0x09B8, kErase = 0x09BC };

class Machine : public gbx::Machine {
public:
    // The stack grows down from D000 and the block ends at CB00, so pushes have 0x500 bytes before
    // they would reach the saved data.
    Machine() : gbx::Machine(gbx_test_image()) { sp(kStack); }

    // Runs a service on a slot from bank 2, as the file screens do; A.
    uint8_t service(Service s, uint8_t slot) {
        // The slot number, 0 to 2, is passed in high RAM at FF98 and not in a register.
        write(0xFF98, {slot});
        map_game_bank(2);
        gbx::Result r = call(s);
        // EXPECT and not ASSERT: the fatal gtest macros return without a value, so they don't
        // compile in a function that returns one.
        EXPECT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(translated()->c, translated()->a) << "the result also in C";
        // The service has to switch to bank 7 and back. Both the game's own record of the bank and
        // the bank really mapped must be 2 again, or the caller would go on running in the wrong
        // bank.
        EXPECT_EQ(shadow_bank(), 2);
        EXPECT_EQ(mapped_bank(), 2);
        EXPECT_EQ(translated()->ram_enabled, 0) << "cartridge RAM left enabled";
        return translated()->a;
    }

    // Writes straight into the cartridge RAM array, so neither the RAM enable state nor the mapped
    // bank matters. The address must be A000 or above and the bytes must fit before C000; nothing
    // checks this.
    void put_cart(uint16_t address, const std::vector<uint8_t>& bytes) {
        set([&](GBContext* c) { std::memcpy(c->eram + (address - 0xA000), bytes.data(), bytes.size()); });
    }
    void fill_cart(uint8_t value) {
        set([&](GBContext* c) { std::memset(c->eram, value, c->eram_size); });
    }
    std::vector<uint8_t> cart(uint16_t address, size_t n) const {
        const uint8_t* p = translated()->eram + (address - 0xA000);
        return {p, p + n};
    }
    std::vector<uint8_t> block() const { return wram(0, kBlock, kSize); }
    uint8_t at(uint16_t address) const { return wram(0, address, 1)[0]; }
};

// The signature as the image holds it, read through bank 7.
std::vector<uint8_t> image_signature(Machine& m) {
    // The mapping is left at bank 2 afterwards, whatever it was before. A test that calls a bank 7
    // routine directly must map bank 7 after using this or good_copy, as VerifyOneCopy does.
    m.map_game_bank(7);
    std::vector<uint8_t> s = m.bytes(m.address("save_signature"), 8);
    m.map_game_bank(2);
    return s;
}

// A block of varied bytes: every word sum carries.
std::vector<uint8_t> pattern(uint8_t seed) {
    std::vector<uint8_t> b(kSize);
    uint32_t x = 0x1234567u + seed;
    for (uint8_t& v : b) {
        // A fixed generator with 32-bit wraparound, so a seed gives the same bytes on each run and
        // different seeds tell two copies apart.
        x = x * 1103515245u + 12345u;
        // The set top bit makes each byte at least 0x80, so no byte is zero and a cleared one
        // stands out. Two words of at least 0x8080 add up to more than 0xFFFF, which exercises the
        // carry.
        v = uint8_t(x >> 16) | 0x80;
    }
    return b;
}

uint16_t word_sum(const std::vector<uint8_t>& image) {
    uint16_t sum = 0;
    // Starts at 2 because the sum doesn't cover itself. Words are little-endian, so bytes 0x34,
    // 0x12 add 0x1234, and the total wraps at 16 bits. kSize is even, so the last word ends
    // exactly at 0x54F.
    for (size_t i = 2; i < kSize; i += 2) sum = uint16_t(sum + (image[i] | image[i + 1] << 8));
    return sum;
}

// A good copy of the block's bytes: signature and sum in place.
std::vector<uint8_t> good_copy(Machine& m, uint8_t seed) {
    std::vector<uint8_t> b = pattern(seed);
    std::vector<uint8_t> sig = image_signature(m);
    // The signature must go in before the sum is taken, since bytes 2 to 9 are part of what is
    // summed.
    std::copy(sig.begin(), sig.end(), b.begin() + 2);
    uint16_t sum = word_sum(b);
    b[0] = uint8_t(sum);
    b[1] = uint8_t(sum >> 8);
    return b;
}

using Bytes = std::vector<uint8_t>;
const Bytes kZero(kSize, 0);

TEST(SaveData, FreshRamLoadsEmptyAndClearsOnlyTheSlot) {
    for (uint8_t slot = 0; slot < 3; slot++) {
        Machine m;
        m.fill_cart(0xFF);
        // A block full of nonzero bytes, so the zero block expected below can only come from the
        // load clearing it.
        m.put_wram(0, kBlock, pattern(1));
        EXPECT_EQ(m.service(kLoad, slot), 0xFF) << int(slot);
        EXPECT_EQ(m.cart(kCopyA[slot], kSize), kZero) << int(slot);
        EXPECT_EQ(m.cart(kCopyB[slot], kSize), kZero) << int(slot);
        EXPECT_EQ(m.block(), kZero) << int(slot);
        for (uint8_t other = 0; other < 3; other++)
            if (other != slot) {
                EXPECT_EQ(m.cart(kCopyA[other], 16), std::vector<uint8_t>(16, 0xFF)) << int(slot);
            }
        // The unowned 16 bytes on either side of the copies catch a clear that starts too early or
        // runs too long.
        EXPECT_EQ(m.cart(0xA000, 16), std::vector<uint8_t>(16, 0xFF));
        EXPECT_EQ(m.cart(0xBFF0, 16), std::vector<uint8_t>(16, 0xFF));
    }
}

// A save signs and sums the block, writes both copies, checks them; a load
// brings it back.
TEST(SaveData, SaveThenLoad) {
    for (uint8_t slot = 0; slot < 3; slot++) {
        Machine m;
        m.fill_cart(0x5A);
        std::vector<uint8_t> b = pattern(slot);
        m.put_wram(0, kBlock, b);
        EXPECT_EQ(m.service(kSave, slot), 0) << int(slot);
        std::vector<uint8_t> saved = m.block();
        EXPECT_EQ(saved[0x611 - 0x5B0], 0) << "C611 cleared";
        EXPECT_EQ(std::vector<uint8_t>(saved.begin() + 2, saved.begin() + 10), image_signature(m));
        EXPECT_EQ(std::string(saved.begin() + 2, saved.begin() + 10), "QUENVALE");
        EXPECT_EQ(saved[0] | saved[1] << 8, word_sum(saved));
        // Bytes 0 to 9 are the sum and signature, checked above; apart from C611 the rest must be
        // what the game had. ASSERT stops at the first wrong byte.
        for (size_t i = 10; i < kSize; i++)
            if (i != 0x611 - 0x5B0) {
                ASSERT_EQ(saved[i], b[i]) << i;
            }
        EXPECT_EQ(m.cart(kCopyA[slot], kSize), saved);
        EXPECT_EQ(m.cart(kCopyB[slot], kSize), saved);
        for (uint8_t other = 0; other < 3; other++) {
            if (other == slot) continue;
            EXPECT_EQ(m.cart(kCopyA[other], kSize), Bytes(kSize, 0x5A)) << int(slot) << " wrote into " << int(other);
            EXPECT_EQ(m.cart(kCopyB[other], kSize), Bytes(kSize, 0x5A)) << int(slot) << " wrote into " << int(other);
        }
        EXPECT_EQ(m.cart(0xBFF0, 16), Bytes(16, 0x5A));

        // Wiped first, so a match after the load proves the bytes came from the cartridge.
        m.put_wram(0, kBlock, kZero);
        EXPECT_EQ(m.service(kLoad, slot), 0) << int(slot);
        EXPECT_EQ(m.block(), saved);
    }
}

// A save over two good copies of an older game replaces both.
TEST(SaveData, SaveOverAnOlderGame) {
    for (uint8_t slot = 0; slot < 3; slot++) {
        Machine m;
        // Three different seeds: both old copies are valid, so a check of sum and signature alone
        // would accept a stale one. Only comparing with the new block shows that each was
        // overwritten.
        m.put_cart(kCopyA[slot], good_copy(m, 11));
        m.put_cart(kCopyB[slot], good_copy(m, 12));
        m.put_wram(0, kBlock, pattern(13));
        EXPECT_EQ(m.service(kSave, slot), 0) << int(slot);
        EXPECT_EQ(m.cart(kCopyA[slot], kSize), m.block()) << int(slot);
        EXPECT_EQ(m.cart(kCopyB[slot], kSize), m.block()) << int(slot);
    }
}

// The copy check by the state of the two copies: a copy that fails is
// cleared and then repaired from its twin.
TEST(SaveData, CopyCheckRepairs) {
    enum Damage { kNone, kData, kSignature, kChecksum };
    struct Case {
        const char* why;
        Damage a, b;
        uint8_t result;
        bool loads_a;
    } cases[] = {
        {"both good", kNone, kNone, 0, true},
        {"A's data damaged", kData, kNone, 1, false},
        {"A's signature damaged", kSignature, kNone, 1, false},
        {"B's data damaged", kNone, kData, 0, true},
        {"B's stored sum damaged", kNone, kChecksum, 0, true},
        {"B's signature damaged", kNone, kSignature, 0, true},
        {"both damaged", kData, kChecksum, 0xFF, false},
    };
    for (const Case& c : cases) {
        Machine m;
        // Both copies are valid but hold different data, so the block shows which one was loaded.
        std::vector<uint8_t> a = good_copy(m, 3), b = good_copy(m, 4);
        auto damage = [](std::vector<uint8_t>& v, Damage d) {
            if (d == kData) v[0x300] ^= 0x01;
            if (d == kChecksum) v[0] ^= 0x40;
            if (d == kSignature) {
                // A wrong signature with its sum made right again.
                v[9] ^= 0x10;
                // With the sum recomputed, only the signature comparison can reject this copy.
                uint16_t s = word_sum(v);
                v[0] = uint8_t(s), v[1] = uint8_t(s >> 8);
            }
        };
        damage(a, c.a);
        damage(b, c.b);
        m.put_cart(kCopyA[1], a);
        m.put_cart(kCopyB[1], b);
        // The result is 0 when A is good, 1 when A fails and B is used, and 0xFF when neither can
        // be used.
        EXPECT_EQ(m.service(kLoad, 1), c.result) << c.why;
        if (c.result == 0xFF) {
            EXPECT_EQ(m.block(), kZero) << c.why;
            EXPECT_EQ(m.cart(kCopyA[1], kSize), kZero) << c.why;
            EXPECT_EQ(m.cart(kCopyB[1], kSize), kZero) << c.why;
            continue;
        }
        const std::vector<uint8_t>& good = c.loads_a ? a : b;
        EXPECT_EQ(m.block(), good) << c.why;
        EXPECT_EQ(m.cart(kCopyA[1], kSize), good) << c.why;
        // A good B keeps its own bytes even where they differ from a good A: the check repairs
        // failed copies and doesn't bring two valid ones into line. A failed B ends up equal to A.
        EXPECT_EQ(m.cart(kCopyB[1], kSize), c.b == kNone ? b : a) << c.why;
    }
}

// Erased copies are all zero: their sum holds but the signature does not.
TEST(SaveData, EraseThenLoadGivesZeroBlock) {
    Machine m;
    m.put_wram(0, kBlock, pattern(7));
    ASSERT_EQ(m.service(kSave, 2), 0);
    m.put_cart(kCopyA[1], {0x77});
    // B000 is the byte right after slot 2's copy A (AAB0 + 0x550), so this marker catches an erase
    // that is one byte too long.
    m.put_cart(kCopyB[0], {0x66});
    // C000 follows cartridge RAM in the address space, so an overrun from slot 2's copy B would
    // end up here. The 0x550 bytes end at C550, below the block.
    m.put_wram(0, 0xC000, pattern(10));
    Bytes low_ram = m.wram(0, 0xC000, 0x550);
    EXPECT_EQ(m.service(kErase, 2), 0);
    EXPECT_EQ(m.wram(0, 0xC000, 0x550), low_ram) << "nothing cleared past the copies";
    EXPECT_EQ(m.cart(kCopyB[0], 1)[0], 0x66);
    EXPECT_EQ(m.cart(kCopyA[2], kSize), kZero);
    EXPECT_EQ(m.cart(kCopyB[2], kSize), kZero);
    EXPECT_EQ(m.cart(kCopyA[1], 1)[0], 0x77);
    m.put_wram(0, kBlock, pattern(8));
    EXPECT_EQ(m.service(kLoad, 2), 0xFF);
    EXPECT_EQ(m.block(), kZero);
}

// The new game: the fixed values, then the variant's list by
// 2 x C613 + C612, the empty lists, variant 2's extra item, the far-called
// adjustment, and the slot saved at once.
TEST(SaveData, NewGameVariants) {
    struct Case {
        uint8_t high, low, points;
        uint8_t health, level_01, level_05, item_2, flags_0, flags_5, first_value, companion, meeting;
        uint8_t cast_stage, cast_branch;
    } cases[] = {
        {0, 0, 0x00, 0x0C, 1, 0x99, 0x99, 0x04, 0x99, 0xFF, 0x0B, 0x00, 0x99, 0x99},
        {0, 1, 0x07, 0x10, 1, 0x01, 0x05, 0x24, 0x99, 0xFF, 0x99, 0x07, 0x05, 0x01},
        {1, 0, 0x33, 0x10, 1, 0x99, 0x99, 0x04, 0xB9, 0x76, 0x0B, 0x00, 0x99, 0x99},
        {1, 1, 0x0B, 0x10, 1, 0x01, 0x05, 0x24, 0x99, 0xFF, 0x99, 0x0B, 0x05, 0x00},
    };
    for (const Case& c : cases) {
        const int v = 2 * c.high + c.low;
        Machine m;
        // 0x99 marks bytes the service leaves alone, so 0x99 in the table means "not written".
        // 0xB9 is 0x99 with bit 5 added, which shows that the other bits are kept. This fill must
        // come before the two writes below, whose addresses lie inside the block.
        m.put_wram(0, kBlock, std::vector<uint8_t>(kSize, 0x99));
        m.put_wram(0, 0xC612, {c.low, c.high});
        m.put_wram(0, 0xC60F, {c.points});
        EXPECT_EQ(m.service(kNewGame, 0), 0) << v;
        EXPECT_EQ(m.at(0xC629), 0x02) << v;
        EXPECT_EQ(m.at(0xC608), 0x01) << v;
        EXPECT_EQ(m.at(0xC607), 0x00) << v;
        EXPECT_EQ(m.at(0xC60E), 0x00) << v;
        EXPECT_EQ(m.at(0xC6AB), 0x10) << v;
        EXPECT_EQ(m.wram(0, 0xC62B, 6), (std::vector<uint8_t>{0x00, 0xA7, 0x99, 0x02, 0x38, 0x48})) << v;
        EXPECT_EQ(m.at(0xC6A2), c.health) << v;
        EXPECT_EQ(m.at(0xC6A3), c.health) << v;
        EXPECT_EQ(m.at(0xC6A9), c.level_01) << v;
        EXPECT_EQ(m.at(0xC6AC), c.level_05) << v;
        EXPECT_EQ(m.at(0xC682), c.item_2) << v;
        EXPECT_EQ(m.at(0xC692), c.flags_0) << v;
        EXPECT_EQ(m.at(0xC697), c.flags_5) << v;
        EXPECT_EQ(m.at(0xC610), c.companion) << v;
        // With C612 at 1 the seeded value survives (0x07, 0x0B); with C612 at 0 it becomes 0, as
        // 0x33 does in variant 2.
        EXPECT_EQ(m.at(0xC60F), c.meeting) << v;
        EXPECT_EQ(m.at(0xC5C0), c.first_value) << v;
        EXPECT_EQ(m.wram(0, 0xC5C1, 63), std::vector<uint8_t>(63, 0xFF)) << v;
        // Six entries are emptied, and the 0x99 after them shows that the fill stops there.
        EXPECT_EQ(m.wram(0, 0xC6C0, 7), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x99})) << v;
        EXPECT_EQ(m.at(0xC6DA), c.cast_stage) << v;
        EXPECT_EQ(m.at(0xC6DB), c.cast_stage) << v;
        EXPECT_EQ(m.at(0xC6DE), c.cast_branch) << v;
        EXPECT_EQ(m.at(0xC611), 0x00) << v;
        EXPECT_EQ(m.cart(kCopyA[0], kSize), m.block()) << v;
        EXPECT_EQ(m.cart(kCopyB[0], kSize), m.block()) << v;
    }
}

// The check of one copy keeps HL: A = 0 without carry for a good copy,
// else the copy is cleared and A = 0xFF with carry.
TEST(SaveData, VerifyOneCopy) {
    for (bool good : {true, false}) {
        Machine m;
        Bytes copy = good_copy(m, 5);
        // The last byte of the copy, so a sum that stopped one word short would miss the damage.
        if (!good) copy[0x54F] ^= 0x80;
        m.put_cart(0xA560, copy);
        m.map_game_bank(7);
        m.regs(0x00, 0x11, 0x22, 0x33, 0x44, 0xA5, 0x60);
        // A carry taken into the first addition would make the sum one too high and reject a good
        // copy.
        m.set([](GBContext* c) { c->f_c = 1; }); // the sum starts from 0 whatever the carry
        gbx::Result r = m.call(m.address("func_07_4108"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.translated()->a, good ? 0x00 : 0xFF);
        EXPECT_EQ(m.translated()->f_c, !good);
        EXPECT_EQ(m.hl(), 0xA560);
        EXPECT_EQ(m.cart(0xA560, kSize), good ? copy : kZero);
        EXPECT_EQ(m.translated()->ram_enabled, 0);
    }
}

// The two copies of each slot, whatever carry the caller leaves; HL kept.
TEST(SaveData, CopyAddressesBySlot) {
    for (uint8_t slot = 0; slot < 3; slot++) {
        for (bool b : {false, true}) {
            Machine m;
            m.write(0xFF98, {slot});
            m.map_game_bank(7);
            m.regs(0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);
            // A stray carry would shift the address by one. For slot 2 the results should be A010
            // + 0xAA0 = AAB0 and B000 + 0xAA0 = BAA0.
            m.set([](GBContext* c) { c->f_c = 1; });
            gbx::Result r = m.call(m.address(b ? "func_07_4153" : "func_07_414f"));
            ASSERT_TRUE(r.ok) << r.failure;
            EXPECT_EQ(m.translated()->b << 8 | m.translated()->c, b ? kCopyB[slot] : kCopyA[slot]) << int(slot);
            EXPECT_EQ(m.hl(), 0x5566);
        }
    }
}

// A save written by the services reaches the battery file, and a machine
// made again from that file loads it.
std::vector<uint8_t> g_battery;
bool store_battery(GBContext*, const char*, const void* data, uint64_t size) {
    g_battery.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    return true;
}
bool fetch_battery(GBContext*, const char*, void* buffer, uint64_t size) {
    // On a size mismatch the buffer is left untouched and failure is reported.
    if (g_battery.size() != size) return false;
    std::memcpy(buffer, g_battery.data(), size);
    return true;
}

TEST(SaveData, SaveSurvivesTheBatteryFile) {
    g_battery.clear();
    std::vector<uint8_t> saved;
    {
        Machine m;
        m.put_wram(0, kBlock, pattern(9));
        ASSERT_EQ(m.service(kSave, 1), 0);
        saved = m.block();
        GBContext* t = m.translated();
        t->callbacks.save_battery_ram = store_battery;
        ASSERT_TRUE(gb_context_save_ram(t));
    }
    // The whole 8 KiB of cartridge RAM is stored, not just the saved slot.
    ASSERT_EQ(g_battery.size(), 0x2000u);
    Machine m;
    m.set([](GBContext* c) {
        c->callbacks.load_battery_ram = fetch_battery;
        gb_context_try_load_battery_ram(c);
    });
    m.put_wram(0, kBlock, kZero);
    EXPECT_EQ(m.service(kLoad, 1), 0);
    EXPECT_EQ(m.block(), saved);
    EXPECT_EQ(m.service(kLoad, 0), 0xFF) << "the other slots stay empty";
}

} // namespace
