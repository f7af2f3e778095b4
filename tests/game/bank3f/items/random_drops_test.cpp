// The random drops (class, chance mask, kind list, remap for map group 1,
// availability) and the value pools, against the random sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bank3f_items.h"

using namespace items;

namespace {

constexpr uint8_t kMasks[8][8] = {
    {0x08, 0x00, 0x00, 0x20, 0x80, 0x00, 0x00, 0x10}, {0x08, 0x00, 0x00, 0x20, 0x80, 0x00, 0x00, 0x10},
    {0x08, 0x10, 0x08, 0x20, 0x80, 0x01, 0x80, 0x10}, {0x08, 0x50, 0x09, 0x24, 0x88, 0x81, 0xB0, 0x12},
    {0x49, 0x50, 0x49, 0x24, 0x88, 0x99, 0xB2, 0xD2}, {0xB2, 0xE3, 0xAA, 0xCC, 0x81, 0x8F, 0xC6, 0x6C},
    {0xBA, 0xFF, 0xEA, 0xDD, 0xBD, 0xBF, 0xD6, 0xED}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
};
constexpr uint8_t kRemap[16] = {0x01, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0D, 0x0C,
                                0x0C, 0x0D, 0x0D, 0x0D, 0x0C, 0x0D, 0x0E, 0x0F};
constexpr uint8_t kPools[5][8] = {
    {0x0B, 0x16, 0x2E, 0x30, 0x31, 0x32, 0x16, 0x32}, {0x02, 0x3B, 0x14, 0x24, 0x3A, 0x3B, 0x3E, 0x3F},
    {0x0F, 0x12, 0x1D, 0x39, 0x3C, 0x3D, 0x23, 0x22}, {0x0A, 0x2C, 0x1B, 0x1E, 0x1F, 0x20, 0x2A, 0x2B},
    {0x09, 0x29},
};

constexpr uint8_t kClasses[0x90] = {
    0xFF, 0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xA6, 0x8E, 0x86, 0xC1, 0xAC, 0x86, 0xFF, 0xFF,
    0x81, 0xFF, 0x8E, 0xEF, 0x8E, 0xC0, 0xFF, 0x60, 0xA5, 0xEE, 0x8E, 0xCB, 0x80, 0xC7, 0x8E, 0x8E,
    0xAC, 0x88, 0x47, 0xA4, 0x42, 0xC2, 0x47, 0xFF, 0xAE, 0xFF, 0xFF, 0xFF, 0x60, 0xFF, 0xFF, 0xFF,
    0x81, 0x8E, 0xAE, 0xFF, 0xFF, 0xAE, 0xFF, 0xFF, 0xFF, 0x61, 0xFF, 0xFF, 0xAE, 0xAA, 0xA2, 0xFF,
    0x8E, 0x6D, 0x44, 0x8E, 0xFF, 0x8D, 0x82, 0xA0, 0x87, 0x88, 0xAC, 0xA0, 0x64, 0xFF, 0x27, 0xCB,
    0xA5, 0x8C, 0x67, 0xFF, 0xFF, 0x8E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xA2, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xFF,
    0xFF, 0x41, 0x87, 0x65, 0x86, 0x8E, 0xA7, 0xAE, 0xA0, 0x63, 0x69, 0xA5, 0x6E, 0xFF, 0xFF, 0xFF,
};

// The kind lists the game data supplies: list n, entry i.
uint8_t list_kind(int n, int i) { return uint8_t((n * 5 + i * 3) & 0x0F); }

struct World {
    uint8_t item02, flags0, flags4, map;
};

bool available(const World& w, uint8_t kind) {
    if (kind <= 3 || kind == 0x0F) return w.item02 != 0;
    if (kind == 4) return w.flags0 & 0x08;
    if (kind <= 9) return w.flags4 >> (kind - 5) & 1;
    if (kind <= 0x0B) return false;
    return w.map & 1;
}

uint8_t adjust(const World& w, uint8_t kind) {
    if (w.map == 1) kind = kRemap[kind];
    return available(w, kind) ? kind : 0xFF;
}

class DropMachine : public Machine {
public:
    explicit DropMachine(const World& w, uint16_t seed) {
        std::vector<uint8_t> lists;
        for (int n = 0; n < 16; n++)
            for (int i = 0; i < 32; i++) lists.push_back(list_kind(n, i));
        put_rom(0x3F, 0x4875, lists);
        write(kItem02, {w.item02});
        write(kItemFlags, {w.flags0, 0, 0, 0, w.flags4});
        write(kLastMap, {w.map});
        write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
    }
    uint16_t rng() const { return word(kRng); }
};

const std::vector<World> kWorlds = {
    {0x01, 0x08, 0x1F, 0}, {0x00, 0x00, 0x00, 0}, {0x05, 0x00, 0x15, 3}, {0x01, 0x08, 0x0A, 1}, {0x00, 0x08, 0x1F, 1},
};

} // namespace

// Drawing by explicit class and by the active object's sub_id: the result
// and how many random numbers were drawn (none for a class that never
// drops, one for a failed chance, two for a drop).
TEST(RandomDrops, DrawByClass) {
    struct Case {
        uint8_t c;        // 0: the object's sub_id
        uint8_t sub_id;
        uint8_t class_byte;
    };
    const std::vector<Case> cases = {
        {0x00, 0x01, 0xEF}, {0x00, 0x00, 0xFF}, {0x00, 0x0B, 0xC1}, {0x00, 0x17, 0x60}, {0x00, 0x4E, 0x27},
        {0x00, 0x5E, 0xA2}, {0x00, 0x7E, 0xEF}, {0x00, 0x7F, 0xFF}, {0x00, 0x1C, 0x80}, {0x00, 0x41, 0x6D},
        {0x01, 0, 0x41},    {0x04, 0, 0x86},    {0x0A, 0, 0x69},    {0x0C, 0, 0x6E},    {0x0D, 0, 0xFF},
        {0x0F, 0, 0xFF},    {0x08, 0, 0xA0},
    };
    for (const Case& c : cases)
        for (const World& w : kWorlds)
            for (uint16_t seed : {uint16_t(0x1234), uint16_t(0xBEEF), uint16_t(0x0007), uint16_t(0x8A51)}) {
                SCOPED_TRACE(testing::Message() << std::hex << "class " << int(c.c) << " sub_id " << int(c.sub_id)
                                                << " seed " << seed << " map " << int(w.map));
                DropMachine m(w, seed);
                m.put_wram(1, 0xD142, {c.sub_id}); // the record at D140, class offset 0x40
                m.write(0xFFAC, {0x40});
                m.map_game_bank(0x10);
                m.regs(c.c, 0, 0, 0xD1, 0, 0, 0);
                ASSERT_TRUE(m.run("func_16ba").ok);
                uint16_t s = seed;
                uint8_t want = 0xFF;
                if (c.class_byte != 0xFF) {
                    uint8_t r = random_step(s) & 0x3F;
                    if (kMasks[c.class_byte >> 5][r >> 3] >> (r & 7) & 1)
                        want = adjust(w, list_kind(c.class_byte & 0x1F, random_step(s) & 0x1F));
                }
                EXPECT_EQ(m.a(), want);
                EXPECT_EQ(m.zero(), want == 0xFF);
                EXPECT_EQ(m.rng(), s);
                EXPECT_EQ(m.mapped_bank(), 0x10);
            }
}

// Every kind with and without what it needs, in map groups 0-3.
TEST(RandomDrops, AdjustAndCheck) {
    for (const World& w : kWorlds)
        for (uint8_t map = 0; map < 4; map++)
            for (uint8_t kind = 0; kind < 16; kind++) {
                World v = w;
                v.map = map;
                DropMachine m(v, 0x4321);
                m.map_game_bank(0x0D);
                m.regs(kind, 0, 0, 0, 0, 0, 0);
                ASSERT_TRUE(m.run("func_16d2").ok);
                EXPECT_EQ(m.a(), adjust(v, kind)) << std::hex << int(kind) << " map " << int(map);
                EXPECT_EQ(m.rng(), 0x4321);
            }
}

// The value pools: eight values chosen by the random low three bits, two
// for pool 4 by bit 0.
TEST(ValuePools, Draw) {
    for (uint8_t pool = 0; pool < 5; pool++)
        for (uint16_t seed = 0x0101; seed < 0x0101 + 0x40 * 7; seed += 7) {
            Machine m;
            m.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
            m.map_game_bank(0x09);
            m.regs(0, 0, pool, 0, 0, 0, 0);
            ASSERT_TRUE(m.run("func_17b9").ok);
            uint16_t s = seed;
            uint8_t r = random_step(s);
            EXPECT_EQ(m.translated()->c, kPools[pool][r & (pool == 4 ? 1 : 7)]) << int(pool) << " " << seed;
            EXPECT_EQ(m.a(), 0x2D);
            EXPECT_EQ(m.translated()->b, 0);
            EXPECT_EQ(m.mapped_bank(), 0x09);
        }
}

namespace {

// One draw: the kind and the random state after it, as the tables say.
uint8_t model_draw(const World& w, uint8_t class_byte, uint16_t& s) {
    if (class_byte == 0xFF) return 0xFF;
    uint8_t r = random_step(s) & 0x3F;
    if (!(kMasks[class_byte >> 5][r >> 3] >> (r & 7) & 1)) return 0xFF;
    return adjust(w, list_kind(class_byte & 0x1F, random_step(s) & 0x1F));
}

void expect_draw(uint8_t c, uint8_t sub_id, uint16_t seed, const World& w) {
    DropMachine m(w, seed);
    m.put_wram(1, 0xD102, {sub_id}); // the record at D100, class offset 0x00
    m.write(0xFFAC, {0x00});
    m.map_game_bank(0x3F);
    m.regs(0, 0, c, 0xD1, 0, 0, 0);
    ASSERT_TRUE(m.run("func_3f_4757").ok);
    uint16_t s = seed;
    uint8_t want = model_draw(w, kClasses[c ? 0x80 | c : sub_id], s);
    EXPECT_EQ(m.translated()->c, want);
    EXPECT_EQ(m.rng(), s);
}

} // namespace

// Every sub_id and explicit class with everything available.
TEST(RandomDrops, EveryClass) {
    const World all = {0x01, 0x08, 0x1F, 0};
    for (int sub_id = 0; sub_id < 0x80; sub_id++)
        for (uint16_t seed : {uint16_t(0x2961), uint16_t(0x70C3), uint16_t(0x0A0A)}) {
            SCOPED_TRACE(testing::Message() << std::hex << "sub_id " << sub_id << " seed " << seed);
            expect_draw(0, uint8_t(sub_id), seed, all);
        }
    for (int c = 1; c < 0x10; c++)
        for (uint16_t seed : {uint16_t(0x2961), uint16_t(0x70C3), uint16_t(0x0A0A)}) {
            SCOPED_TRACE(testing::Message() << std::hex << "class " << c << " seed " << seed);
            expect_draw(uint8_t(c), 0, seed, all);
        }
}

// The class table as laid out, index 0x80, which no draw reaches, among the
// rest.
TEST(RandomDrops, ClassTableWhole) {
    Machine m;
    ASSERT_EQ(m.address("drop_class_table"), 0x4A75);
    for (int i = 0; i < 0x90; i++) EXPECT_EQ(m.rom(0x3F, uint16_t(0x4A75 + i)), kClasses[i]) << std::hex << i;
}

// Each chance group's mask bit by bit: a class of each group over enough
// random states to meet all 64 bits.
TEST(RandomDrops, ChanceMasks) {
    const World all = {0x01, 0x08, 0x1F, 0};
    for (uint8_t c : {0x01, 0x03, 0x04, 0x06, 0x08, 0x0A}) {
        std::vector<bool> seen(64);
        for (uint16_t seed = 1; seed < 0x2000; seed += 19) {
            uint16_t s = seed;
            uint8_t r = random_step(s) & 0x3F;
            if (seen[r]) continue;
            seen[r] = true;
            SCOPED_TRACE(testing::Message() << std::hex << "class " << int(c) << " bit " << int(r));
            expect_draw(c, 0, seed, all);
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 64) << int(c);
    }
    std::vector<bool> seen(64);
    for (uint16_t seed = 1; seed < 0x2000; seed += 19) {
        uint16_t s = seed;
        uint8_t r = random_step(s) & 0x3F;
        if (seen[r]) continue;
        seen[r] = true;
        expect_draw(0, 0x0B, seed, all);  // group 6
        expect_draw(0, 0x4E, seed, all);  // group 1
    }
}

// The availability pairs and the chance groups' mask pointers and masks,
// byte for byte: pairs a draw only meets with its own kind, and groups
// 0 and 1 sharing one mask.
TEST(RandomDrops, AvailabilityAndMasksWhole) {
    const std::vector<uint8_t> availability = {
        0x08, 0xFF, 0x08, 0xFF, 0x08, 0xFF, 0x08, 0xFF, 0x92, 0x08, 0x96, 0x01, 0x96, 0x02, 0x96, 0x04,
        0x96, 0x08, 0x96, 0x10, 0x07, 0x00, 0x07, 0x00, 0x3A, 0x01, 0x3A, 0x01, 0x3A, 0x01, 0x08, 0xFF,
    };
    std::vector<uint8_t> masks = {0x2D, 0x48, 0x2D, 0x48, 0x35, 0x48, 0x3D, 0x48,
                                  0x45, 0x48, 0x4D, 0x48, 0x55, 0x48, 0x5D, 0x48};
    for (int g = 1; g < 8; g++) masks.insert(masks.end(), kMasks[g], kMasks[g] + 8);
    Machine m;
    auto rom = [&](uint16_t at, size_t n) {
        std::vector<uint8_t> out;
        for (size_t i = 0; i < n; i++) out.push_back(m.rom(0x3F, uint16_t(at + i)));
        return out;
    };
    EXPECT_EQ(rom(0x47FD, availability.size()), availability);
    EXPECT_EQ(rom(0x481D, masks.size()), masks);
}
