// The bank-0x02 menu services: the cursor step with auto-repeat, the equip
// slot count, the rectangle fill and the 2x2-tile pictures of the things.
#include "item_subscreens.h"

namespace {

using is::Bytes;

// kPressed must stay the byte right after kHeld, because step() writes both with a single ram call
// at kHeld.
constexpr uint16_t kHeld = 0xC481, kPressed = 0xC482, kRepeat = 0xC483, kLevel2C = 0xC6C6;

class Machine : public is::Machine {
public:
    Machine() {
        map_game_bank(2);
        map_wram_bank(4);
        // One entry per direction bit, lowest bit first, so 0x20 (Left) reads 02:7F81. Up's entry
        // is 0, which lets a real step return A = 0 with Z set.
        put_rom(0x02, 0x7F80, {0x11, 0xFF, 0x00, 0x44});  // Right, Left, Up, Down
    }
    // ASSERT_TRUE needs a void function and this one returns the result, so a failed call is
    // recorded by name and the test runs on.
    gbx::Result go(const std::string& name) {
        gbx::Result r = call(address(name));
        EXPECT_TRUE(r.ok) << name << ": " << r.failure;
        return r;
    }
    bool carry() const { return translated()->f_c != 0; }
    bool zero() const { return translated()->f_z != 0; }
    // One call of the step reader on table 02:7F80.
    void step(uint8_t held, uint8_t pressed) {
        // Only the key bytes are written here, so a repeat wait under way survives from one call
        // to the next on the same Machine. BC and DE get patterns that the caller can check for
        // being preserved.
        ram(kHeld, {held, pressed});
        set([](GBContext* x) { x->h = 0x7F; x->l = 0x80; x->b = 0x12; x->c = 0x34; x->d = 0x56; x->e = 0x78; });
        go("func_02_582f");
    }
};

TEST(MenuHelpers, CursorStepTakesTheFirstDirection) {
    struct Case {
        uint8_t pressed;
        bool given;
        uint8_t entry;
        uint16_t at;
    } cases[] = {
        {0x00, false, 0x00, 0}, {0x0F, false, 0x00, 0},      // buttons only
        {0x10, true, 0x11, 0x7F80}, {0x50, true, 0x11, 0x7F80},  // Right before Up
        {0x60, true, 0xFF, 0x7F81}, {0x40, true, 0x00, 0x7F82},  // an entry of 0: Z
        {0x89, true, 0x44, 0x7F83},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.pressed));
        Machine m;
        // Held is 0 here, so a step can come only from the pressed byte.
        m.step(0x00, c.pressed);
        // Carry tells a step from no step, since A cannot: 0x40 gives A = 0 with carry set, 0x0F
        // gives A = 0 with carry clear.
        EXPECT_EQ(m.carry(), c.given);
        EXPECT_EQ(m.t()->a, c.entry);
        if (c.given) {
            EXPECT_EQ(m.zero(), c.entry == 0);
            EXPECT_EQ(m.hl(), c.at);
        }
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.de(), 0x5678);
    }
}

TEST(MenuHelpers, CursorStepRepeats) {
    // Down held from call 1: a step then, at call 41, then every 4th; a call
    // without it starts the wait again.
    Machine m;
    std::vector<int> steps;
    // The step after 49 would fall on call 53, so the loop stops just before it.
    for (int n = 1; n <= 52; n++) {
        // The key counts as pressed on call 1 only; the steps at 41, 45 and 49 must come from the
        // held byte.
        m.step(0x80, n == 1 ? 0x80 : 0x00);
        if (m.carry()) steps.push_back(n);
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 41, 45, 49}));
    // One call with no key held. Without the restart it causes, the second run would step again
    // well before call 41.
    m.step(0x00, 0x00);
    EXPECT_FALSE(m.carry());
    steps.clear();
    for (int n = 1; n <= 41; n++) {
        m.step(0x80, n == 1 ? 0x80 : 0x00);
        if (m.carry()) steps.push_back(n);
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 41}));
}

// A level above 3 (a save's byte) counts as 3; levels 0-3 read the table
// alike.
TEST(MenuHelpers, EquipSlotCount) {
    const struct {
        uint8_t level, slots;
    } cases[] = {{0, 0}, {1, 1}, {2, 3}, {3, 5}, {4, 5}, {0x80, 5}, {0xFF, 5}};
    // Taken from level 0, so that case has to stay first in the list. Levels 1 to 3 must then cost
    // the same cycles, and a level above 3 a different number.
    uint32_t table_read = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.level));
        Machine m;
        m.ram(kLevel2C, {c.level});
        m.set([](GBContext* x) { x->h = 0xAB; x->l = 0xCD; });
        const gbx::Result r = m.go("func_02_5ca8");
        if (c.level == 0) table_read = r.cycles;
        EXPECT_EQ(r.cycles == table_read, c.level < 4);
        EXPECT_EQ(m.t()->a, c.slots);
        EXPECT_EQ(m.zero(), c.level == 0);
        EXPECT_EQ(m.hl(), 0xABCD);
    }
}

TEST(MenuHelpers, RectangleFill) {
    struct Case {
        const char* entry;
        uint8_t tile, attribute;
    } cases[] = {{"func_02_5cbb", 0x3C, 0x05}, {"func_02_5cb8", 0xE7, 0x01}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Machine m;
        // Three rows of 0x20 bytes, one more than is filled, so a write past the rectangle would
        // show among the 0x77s. The attributes lie 0x400 above the tiles.
        m.put_wram(4, 0xD080, Bytes(0x60, 0x77));
        m.put_wram(4, 0xD480, Bytes(0x40, 0x77));
        m.set([&c](GBContext* x) { x->h = 0xD0; x->l = 0x84; x->b = 2; x->c = 2; x->d = c.tile; x->e = c.attribute; });
        m.go(c.entry);
        for (uint16_t row : {0xD080, 0xD0A0}) {
            EXPECT_EQ(m.wram(4, row, 8), (Bytes{0x77, 0x77, 0x77, 0x77, c.tile, c.tile, 0x77, 0x77}));
            EXPECT_EQ(m.wram(4, uint16_t(row + 0x400), 8),
                      (Bytes{0x77, 0x77, 0x77, 0x77, c.attribute, c.attribute, 0x77, 0x77}));
        }
        EXPECT_EQ(m.wram(4, 0xD0C0, 8), Bytes(8, 0x77));
        // HL ends one row below the last one filled, in the same column: 0xD084 + 2 * 0x20 =
        // 0xD0C4.
        EXPECT_EQ(m.hl(), 0xD0C4);
        EXPECT_EQ(m.t()->b, 0);
        EXPECT_EQ(m.t()->c, 2);
        EXPECT_EQ(m.de(), uint16_t(c.tile << 8 | c.attribute));
    }
}

TEST(MenuHelpers, ThingPictures) {
    struct Case {
        uint8_t code, level;
        int block;  // -1: nothing drawn
        bool carry = false; // as the caller left it, which nothing here may add
    } cases[] = {{0x05, 0, 0x05}, {0x3F, 0, 0x3F}, {0x45, 0, 0x40}, {0xFD, 0, 0x40},
                 {0xFE, 3, 0x43}, {0xFE, 0, 0x40}, {0xFF, 2, -1},
                 {0x45, 3, 0x40, true}, {0xFE, 2, 0x42, true}, {0x05, 1, 0x05, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        Machine m;
        // Each block is 8 bytes of tile and attribute pairs: top left, top right, bottom left,
        // bottom right. Block 0x43, for code 0xFE at level 3, is the highest needed and lies at
        // 0x57A0 + 8 * 0x43 = 0x59B8. From block 0x40 on, 0xC0 + b wraps past 0xFF, and the
        // expected bytes wrap alike.
        for (int b = 0; b < 0x44; b++) {
            m.put_rom(0x1C, uint16_t(0x57A0 + 8 * b),
                      {uint8_t(b), 1, uint8_t(0x80 + b), 2, uint8_t(0x40 + b), 3, uint8_t(0xC0 + b), 4});
        }
        m.ram(kLevel2C, {c.level});
        m.put_wram(4, 0xD120, Bytes(0x40, 0x77));
        m.put_wram(4, 0xD520, Bytes(0x40, 0x77));
        m.set([&c](GBContext* x) { x->a = c.code; x->d = 0xD1; x->e = 0x26; x->f_c = c.carry; });
        m.go("func_02_722f");
        const uint8_t b = uint8_t(c.block);
        const bool drawn = c.block >= 0;
        // Reading starts one byte left of DE = 0xD126, so the untouched neighbour on each side is
        // compared too.
        EXPECT_EQ(m.wram(4, 0xD125, 4), drawn ? (Bytes{0x77, b, uint8_t(0x80 + b), 0x77}) : Bytes(4, 0x77));
        EXPECT_EQ(m.wram(4, 0xD145, 4),
                  drawn ? (Bytes{0x77, uint8_t(0x40 + b), uint8_t(0xC0 + b), 0x77}) : Bytes(4, 0x77));
        EXPECT_EQ(m.wram(4, 0xD525, 4), drawn ? (Bytes{0x77, 1, 2, 0x77}) : Bytes(4, 0x77));
        EXPECT_EQ(m.wram(4, 0xD545, 4), drawn ? (Bytes{0x77, 3, 4, 0x77}) : Bytes(4, 0x77));
        // The pictures come from bank 0x1C, so bank 2 has to be mapped again on return.
        EXPECT_EQ(m.mapped_bank(), 2);
    }
}

} // namespace
