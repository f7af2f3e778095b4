// The strike-activated message object: its blocked cell, the one strike
// value it answers, the six effects, the second animation and the text box
// of its sub_id, and its return to rest.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3, kCell = 0x46;
constexpr uint16_t kStone = 0xD3C0, kEntry = 0x4CF4, kCollisionMap = 0xCE00, kTileMap = 0xCF00;

class Machine : public SecondaryMachine {
public:
    Machine() : SecondaryMachine(gbx_test_image(), kPage) {
        // Animations 0 and 1 of id 0x13, told apart by their params.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x13), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x13, 0x7C});
        put_rom(0x15, 0x7C10, {0x40, 0x00, 0x50, 0x40, 0x00, 0x51});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x13), {0x20, 0x7C});
        put_rom(0x15, 0x7C20, {0x34, 0x12});
        field(kEnabled, 1);
        field(kId, 0x13);
        field(kSubId, 0x17);
        field(kY, 0x48);
        field(kX, 0x68);
        field(kZ, 0xFC);
        write(uint16_t(kCollisionMap + kCell), {0x03});
        write(uint16_t(kTileMap + kCell), {0x2C});
        watch("func_184b");
    }
    void run(uint8_t status = 0, uint8_t result = 0) {
        if (status) field(kCollisionResult, result);
        // HL = the handler, as the loop's JP HL leaves it.
        regs(status, 0, status, kPage, 0xC1, uint8_t(kEntry >> 8), uint8_t(kEntry));
        flags(status == 0, false, false, false);
        const auto r = call(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
        ASSERT_EQ(translated()->ram_bank, 0) << "no stray write to the RAM bank register";
        if (status) { ASSERT_EQ(field(kCollisionResult), result) << "the strike's result is read, not written"; }
        text_boxes_ += int(calls_of("func_184b").size());
        for (const auto& c : calls_of("func_184b")) text_ = uint16_t(c.b << 8 | c.c);
    }
    // The effect records made so far (scripted pages D2 on).
    std::vector<std::vector<uint8_t>> effects() const {
        std::vector<std::vector<uint8_t>> found;
        for (int page = 0xD2; page <= 0xDF; page++)
            if (read(uint16_t(page << 8 | 0x41)) == 0x84) found.push_back(bytes(uint16_t(page << 8 | 0x40), 0x10));
        return found;
    }
    int text_boxes_ = 0;
    uint16_t text_ = 0;
};

// First frame: the cell solid and its tile byte 0, visible, strike armed.
TEST(MessageStone, FirstFrame) {
    Machine m;
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kLocal3F), 0x20);
    EXPECT_EQ(m.read(uint16_t(kCollisionMap + kCell)), 0x0F);
    EXPECT_EQ(m.read(uint16_t(kTileMap + kCell)), 0x00);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
    auto rest = m.bytes(kStone, 0x40);
    m.run();
    m.run(1, 0x9B);  // type 27 of another id: nothing
    m.run(1, 0x80);
    rest[kCollisionResult] = 0x80;
    EXPECT_EQ(m.bytes(kStone, 0x40), rest);
}

// The whole answer to a strike: effects on frames 2, 10, ... 42 at the
// table's offsets, the second animation from frame 50, the text box on the
// 8th frame of speaking, rest after its 30th; later strikes are ignored.
TEST(MessageStone, StrikeSequence) {
    for (uint8_t status : {1, 2}) {
        Machine m;
        m.run();
        struct Effect {
            int frame, dy, dx;
        } want[] = {{2, -1, 2}, {10, 0, -6}, {18, 2, 7}, {26, -4, -6}, {34, 6, -1}, {42, -7, 5}};
        size_t made = 0;
        for (int frame = 1; frame <= 80; frame++) {
            if (frame == 1)
                m.run(status, 0x9A);
            else if (frame == 3 || frame == 55)
                m.run(1, 0x9A);  // ignored in states 2 and 3
            else
                m.run();
            const auto effects = m.effects();
            if (made < 6 && frame == want[made].frame) {
                ASSERT_EQ(effects.size(), made + 1) << "frame " << frame;
                const auto& e = effects.back();
                EXPECT_EQ(e[0x02], 5);
                EXPECT_EQ(e[0x0B], uint8_t(0x48 + want[made].dy)) << "frame " << frame;
                EXPECT_EQ(e[0x0D], uint8_t(0x68 + want[made].dx)) << "frame " << frame;
                EXPECT_EQ(e[0x0F], 0xFC);
                made++;
            } else {
                EXPECT_EQ(effects.size(), made) << "frame " << frame;
            }
            if (frame == 49) { EXPECT_EQ(m.field(kState), 2); }
            if (frame == 50) {
                EXPECT_EQ(m.field(kState), 3);
                EXPECT_EQ(m.field(kCounter), 0x1E);
                EXPECT_EQ(m.field(kAnimParam), 0x51);
            }
            if (frame == 57) { EXPECT_EQ(m.text_boxes_, 0); }
            if (frame == 58) {
                EXPECT_EQ(m.text_boxes_, 1);
                EXPECT_EQ(m.text_, 0x3917);
            }
            if (frame == 79) { EXPECT_EQ(m.field(kState), 3); }
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kAnimParam), 0x50);
        EXPECT_EQ(m.text_boxes_, 1);
        // Struck again, it answers again with the same text.
        m.run(1, 0x9A);
        for (int frame = 2; frame <= 58; frame++) m.run();
        EXPECT_EQ(m.text_boxes_, 2);
        EXPECT_EQ(m.text_, 0x3917);
    }
}

// A record on a cell from 0xB0 gets no tile byte, which would land in
// room_vars; its collision byte is func_2070's (rows 12-14, loader_scratch
// and cell_claim_table, are left alone). The rest of the first frame is
// alike.
TEST(MessageStone, CellOutsideTheMapsWritesNothing) {
    struct Case {
        uint8_t cell;
        bool collision, tile;
    } cases[] = {{0xAF, true, true},   {0xB0, true, false},  {0xBF, true, false},
                 {0xC0, false, false}, {0xD6, false, false}, {0xEF, false, false}, {0xF0, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.cell));
        Machine m;
        m.field(kY, uint8_t((k.cell & 0xF0) | 8));
        m.field(kX, uint8_t((k.cell & 0x0F) << 4 | 8));
        m.write(uint16_t(kCollisionMap + 0xA0), std::vector<uint8_t>(0x60, 0xA5));
        m.write(uint16_t(kTileMap + 0xA0), std::vector<uint8_t>(0x60, 0xA5));
        m.run();
        std::vector<uint8_t> collision(0x60, 0xA5), tiles(0x60, 0xA5);
        if (k.collision) collision[size_t(k.cell - 0xA0)] = 0x0F;
        if (k.tile) tiles[size_t(k.cell - 0xA0)] = 0x00;
        EXPECT_EQ(m.bytes(uint16_t(kCollisionMap + 0xA0), 0x60), collision);
        EXPECT_EQ(m.bytes(uint16_t(kTileMap + 0xA0), 0x60), tiles);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal3F), 0x20);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
    }
}

// No free scripted record: that effect is lost, the next one still comes.
TEST(MessageStone, EffectsWithoutRoom) {
    Machine m;
    m.run();
    for (int page = 0xD2; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0x40), {0x01});
    m.write(0xC040, std::vector<uint8_t>(0x10, 0x5C));
    m.run(1, 0x9A);
    m.run();  // the first effect's frame
    EXPECT_TRUE(m.effects().empty());
    EXPECT_EQ(m.bytes(0xC040, 0x10), std::vector<uint8_t>(0x10, 0x5C));  // nothing written past the pages
    m.write(0xD540, {0x00});
    for (int frame = 3; frame <= 10; frame++) m.run();
    ASSERT_EQ(m.effects().size(), 1u);
    EXPECT_EQ(m.read(0xD54B), 0x48);
    EXPECT_EQ(m.read(0xD54D), 0x62);
}

}  // namespace
