// The walking hooks: the hole pull into the fall, the push event and the
// hops onto a raised block and out of held floor.
#include "player_update.h"

namespace {

using pu::kD000;

class Machine : public pu::Machine {
public:
    Machine(uint8_t y, uint8_t x) {
        write(0xFFAC, {0x00});
        ram(kD000, {1, 0, 0, 0, 1, 0});
        field(kD000, pu::kY, y);
        field(kD000, pu::kX, x);
    }
};

// A pixel toward the cell centre on y in frames 0 mod 4, on x in frames 1;
// near the centre the fall, at once for the controlled character.
TEST(PlayerWalkingHooks, HolePull) {
    struct Case {
        uint8_t y, x, frames, state, id;
        uint8_t y_after, x_after, state_after, request, lock;
    } cases[] = {
        {0x31, 0x44, 0x04, 1, 0, 0x32, 0x44, 1, 0, 0x00},
        {0x3F, 0x44, 0x04, 1, 0, 0x40, 0x44, 1, 0, 0x00}, // toward the cell under the feet, 5 below
        {0x31, 0x44, 0x05, 1, 0, 0x31, 0x45, 1, 0, 0x00},
        {0x31, 0x4C, 0x05, 1, 0, 0x31, 0x4B, 1, 0, 0x00},
        {0x31, 0x48, 0x05, 1, 0, 0x31, 0x49, 1, 0, 0x00}, // on the centre: on by one
        {0x31, 0x44, 0x06, 1, 0, 0x31, 0x44, 1, 0, 0x00},
        {0x31, 0x44, 0x13, 1, 0, 0x31, 0x44, 1, 0, 0x10}, // the facing held
        {0x37, 0x48, 0x10, 1, 0, 0x38, 0x48, 2, 0, 0x10}, // near the centre: falls
        {0x37, 0x46, 0x01, 1, 0, 0x37, 0x47, 2, 0, 0x00},
        {0x37, 0x44, 0x00, 1, 0, 0x38, 0x44, 1, 0, 0x00}, // y at the centre, x not yet
        {0x37, 0x48, 0x00, 1, 2, 0x38, 0x48, 1, 2, 0x00}, // a form asks for the fall
        {0x37, 0x48, 0x00, 2, 0, 0x37, 0x48, 2, 0, 0x00}, // falling already
        {0x31, 0x44, 0x0F, 1, 0, 0x31, 0x44, 1, 0, 0x00}, // the facing free to the 15th frame
        {0x3B, 0x44, 0x04, 1, 0, 0x3C, 0x44, 1, 0, 0x00}, // feet in the cell below
        {0x3A, 0x48, 0x04, 1, 0, 0x39, 0x48, 2, 0, 0x00}, // feet in this cell; 9 is near
        {0x35, 0x48, 0x00, 1, 0, 0x36, 0x48, 1, 0, 0x00}, // 6 is not near
        {0x3A, 0x47, 0x01, 1, 0, 0x3A, 0x48, 1, 0, 0x00}, // nor 0x0A
        {0x38, 0x45, 0x01, 1, 0, 0x38, 0x46, 1, 0, 0x00},
        {0x38, 0x4A, 0x01, 1, 0, 0x38, 0x49, 2, 0, 0x00},
        {0x37, 0x4A, 0x00, 1, 0, 0x38, 0x4A, 1, 0, 0x00},
        {0x31, 0x49, 0x05, 1, 0, 0x31, 0x48, 1, 0, 0x00}, // odd x, past the centre
    };
    for (const Case& c : cases) {
        Machine m(c.y, c.x);
        m.field(kD000, pu::kState, c.state);
        m.field(kD000, pu::kSubState, 3);
        m.field(kD000, pu::kId, c.id);
        m.field(kD000, pu::kKnockbackCounter, 4);
        m.ram(0xCCB5, {c.frames});
        m.ram(0xCC6B, {0x07, 0x09});
        m.ram(0xCC89, {1});                 // front_attack_type: an item-use attack runs
        // Every other byte of page D0 set, to show a stray store.
        for (int i = 0x06; i < 0x100; i++)
            if (i != pu::kY && i != pu::kX && i != pu::kKnockbackCounter) m.field(kD000, pu::Field(i), uint8_t(0x40 + i));
        std::vector<uint8_t> page = m.wram(1, kD000, 0x100);
        m.run("func_05_5dd9");
        EXPECT_EQ(m.field(kD000, pu::kY), c.y_after) << std::hex << int(c.y) << " " << int(c.x) << " " << int(c.frames);
        EXPECT_EQ(m.field(kD000, pu::kX), c.x_after);
        EXPECT_EQ(m.field(kD000, pu::kState), c.state_after);
        EXPECT_EQ(m.byte(0xCC6A), c.request);
        EXPECT_EQ(m.byte(0xCC7C), c.lock);
        EXPECT_EQ(m.field(kD000, pu::kKnockbackCounter), 0);
        bool fell = (c.state_after == 2 && c.state != 2) || c.request;
        EXPECT_EQ(m.byte(0xCC6C), fell ? 0 : 0x09);
        EXPECT_EQ(m.field(kD000, pu::kSubState), c.state_after == 2 && c.state != 2 ? 0 : 3);
        EXPECT_EQ(m.byte(0xCC89), fell ? 0 : 1) << "the item-use objects end with the fall";
        page[pu::kY] = c.y_after, page[pu::kX] = c.x_after, page[pu::kState] = c.state_after;
        page[pu::kSubState] = m.field(kD000, pu::kSubState), page[pu::kKnockbackCounter] = 0;
        EXPECT_EQ(m.wram(1, kD000, 0x100), page);
    }
}

// 90 frames pushing left at cell 0x14 of room 0x82 of map group 3 start
// the healing jump, once, and end the walking step.
TEST(PlayerWalkingHooks, PushEvent) {
    struct Case {
        uint8_t flags, group, room, cell, direction, walls, counter;
        uint8_t counter_after;
        bool event;
    } cases[] = {
        {0x00, 3, 0x82, 0x14, 3, 0x0C, 0x10, 0x11, false}, {0x00, 3, 0x82, 0x14, 3, 0x0C, 0x59, 0x5A, true},
        {0x02, 3, 0x82, 0x14, 3, 0x0C, 0x59, 0x59, false}, {0x00, 2, 0x82, 0x14, 3, 0x0C, 0x59, 0x59, false},
        {0x00, 3, 0x83, 0x14, 3, 0x0C, 0x59, 0x59, false}, {0x00, 3, 0x82, 0x15, 3, 0x0C, 0x59, 0x59, false},
        {0x00, 3, 0x82, 0x14, 2, 0x3C, 0x59, 0x59, false}, {0x00, 3, 0x82, 0x14, 3, 0x04, 0x59, 0x59, false},
        {0x00, 3, 0x82, 0x14, 3, 0x0C, 0x58, 0x59, false},
    };
    for (const Case& c : cases) {
        Machine m(0x18, 0x48);
        m.ram(0xCCEE, {c.flags});
        m.ram(0xCC49, {c.group});
        m.ram(0xCC4C, {c.room});
        m.ram(0xCCB3, {c.cell});
        m.ram(0xCCEB, {c.counter});
        m.ram(0xCC45, {0xA0});          // Left and Down held
        m.field(kD000, pu::kDirection, c.direction);
        m.field(kD000, pu::kLocal33, c.walls);
        m.run("walks_with_push_event");
        EXPECT_EQ(m.byte(0xCCEB), c.counter_after) << std::hex << int(c.group) << " " << int(c.room) << " "
                                                   << int(c.cell) << " " << int(c.direction) << " " << int(c.walls);
        EXPECT_EQ(m.calls_of("probe").size(), c.event ? 0u : 1u);
        EXPECT_EQ(m.field(kD000, pu::kState), c.event ? 5 : 1);
        EXPECT_EQ(m.byte(0xCCEE), c.event ? 0x02 : c.flags);
    }
}

// A straight push against a raised block (tile 0x20) in map group 0 hops
// onto it, aimed at its cell.
TEST(PlayerWalkingHooks, RaisedBlockHop) {
    struct Case {
        uint8_t group, input, held, direction, walls, cell;
        bool hops;
        uint8_t speed;
        uint16_t speed_z;
    } cases[] = {
        {0, 0x08, 0x10, 1, 0x03, 0x35, true, 0x14, 0xFE60},  // right: 7 pixels beside
        {0, 0x00, 0x40, 0, 0xC0, 0x24, true, 0x23, 0xFE40},  // up: 12 pixels above
        {0, 0x10, 0x80, 2, 0x30, 0x44, true, 0x0F, 0xFE40},  // down: 8 pixels below
        {0, 0x18, 0x20, 3, 0x0C, 0x34, true, 0x14, 0xFE60},  // left: 8 pixels beside, in its own cell here
        {0, 0x08, 0x10, 1, 0x03, 0x34, false, 0, 0},         // the block elsewhere
        {0, 0x04, 0x50, 1, 0x03, 0x35, false, 0, 0},         // diagonal
        {1, 0x08, 0x10, 1, 0x03, 0x35, false, 0, 0},
        {0, 0x08, 0x10, 1, 0x01, 0x35, false, 0, 0},         // not pushing
        {0, 0x01, 0x10, 1, 0x03, 0x35, false, 0, 0},         // not quite straight
    };
    for (const Case& c : cases) {
        Machine m(0x38, 0x4A);
        m.ram(uint16_t(0xCF00 + c.cell), {0x20});
        m.ram(0xCC49, {c.group});
        m.ram(0xCC47, {c.input});
        m.ram(0xCC45, {c.held});
        m.ram(0xCC75, {2});
        m.field(kD000, pu::kDirection, c.direction);
        m.field(kD000, pu::kLocal33, c.walls);
        m.field(kD000, pu::kSpeed, 0x28);
        m.regs(0, 0, 0, 0xD0, 0, 0xCC, 0x7C);  // HL as the walking step leaves it
        m.run("func_05_5e74");
        EXPECT_EQ(m.byte(0xCC77), c.hops ? 0x81 : 0x00) << std::hex << int(c.input) << " " << int(c.cell);
        EXPECT_EQ(m.field(kD000, pu::kSpeed), c.hops ? c.speed : 0x28);
        EXPECT_EQ(m.field(kD000, pu::Field(0x11)), c.hops ? c.speed : 0);
        EXPECT_EQ(m.word16(kD000 + 0x14), c.speed_z);
        EXPECT_EQ(m.bytes(kD000 + 0x37, 2), c.hops ? (std::vector<uint8_t>{1, c.cell}) : (std::vector<uint8_t>{0, 0}));
        EXPECT_EQ(m.byte(0xCC75), c.hops ? 0 : 2) << "let go on the hop";
    }
    // Each offset lands on the last pixel row and column of the block's cell.
    struct Edge {
        uint8_t y, x, input, held, direction, walls;
    } edges[] = {
        {0x3B, 0x4F, 0x00, 0x40, 0, 0xC0}, {0x3F, 0x48, 0x08, 0x10, 1, 0x03},
        {0x37, 0x4F, 0x10, 0x80, 2, 0x30}, {0x3F, 0x57, 0x18, 0x20, 3, 0x0C},
    };
    for (const Edge& e : edges) {
        Machine m(e.y, e.x);
        uint8_t cell = e.direction == 0 ? 0x24 : 0x34;
        m.ram(uint16_t(0xCF00 + cell), {0x20});
        m.ram(0xCC47, {e.input});
        m.ram(0xCC45, {e.held});
        m.field(kD000, pu::kDirection, e.direction);
        m.field(kD000, pu::kLocal33, e.walls);
        m.run("func_05_5e74");
        EXPECT_EQ(m.byte(0xCC77), 0x81) << int(e.direction);
        EXPECT_EQ(m.bytes(kD000 + 0x37, 2), (std::vector<uint8_t>{1, cell}));
    }
}

// Out of held floor in a straight d-pad direction, unless it lands on solid
// ground: Z when it hops.
TEST(PlayerWalkingHooks, HopOutOfHeldFloor) {
    struct Case {
        uint8_t input, owner, solid_cell;
        bool hops;
        uint8_t direction, speed;
        uint16_t speed_z;
    } cases[] = {
        {0x10, 0, 0x00, true, 2, 0x1E, 0xFE40}, {0x18, 0, 0x00, true, 3, 0x14, 0xFE60},
        {0x08, 0, 0x00, true, 1, 0x14, 0xFE60},
        {0x00, 1, 0x00, true, 1, 0x0F, 0xFE60}, {0x10, 0, 0x54, false, 1, 0x28, 0x0000}, // 27 below: solid
        {0x0C, 0, 0x00, false, 1, 0x28, 0x0000}, {0xFF, 0, 0x00, false, 1, 0x28, 0x0000},
        {0x01, 0, 0x00, false, 1, 0x28, 0x0000},
        {0x00, 0x80, 0x00, true, 1, 0x0F, 0xFE60},  // any owner bit keeps the facing
    };
    for (const Case& c : cases) {
        Machine m(0x38, 0x48);
        m.ram(0xCCB6, {0x08});
        m.ram(0xCC47, {c.input});
        m.ram(0xCC7B, {c.owner});
        if (c.solid_cell) m.ram(uint16_t(0xCE00 + c.solid_cell), {0x0F});
        m.field(kD000, pu::kDirection, 1);
        m.field(kD000, pu::kSpeed, 0x28);
        m.field(kD000, pu::kAngle, 0x33);
        m.ram(kD000 + 0x37, {2, 0x13});
        m.run("func_05_5e74");
        EXPECT_EQ(m.t()->f_z, c.hops) << std::hex << int(c.input);
        EXPECT_EQ(m.byte(0xCC77), c.hops ? 0x81 : 0x00);
        EXPECT_EQ(m.field(kD000, pu::kAngle), c.hops ? c.input : 0x33);
        EXPECT_EQ(m.field(kD000, pu::kDirection), c.direction);
        EXPECT_EQ(m.field(kD000, pu::kSpeed), c.speed);
        EXPECT_EQ(m.field(kD000, pu::Field(0x11)), c.hops ? c.speed : 0) << "the top speed";
        EXPECT_EQ(m.word16(kD000 + 0x14), c.speed_z);
        EXPECT_EQ(m.bytes(kD000 + 0x37, 2), c.hops ? (std::vector<uint8_t>{0, 0}) : (std::vector<uint8_t>{2, 0x13}));
    }
    // Each landing point is the last pixel row and column of a solid cell.
    struct Edge {
        uint8_t y, x, input, cell;
    } edges[] = {{0x34, 0x4F, 0x00, 0x24}, {0x3F, 0x46, 0x08, 0x34}, {0x14, 0x4F, 0x10, 0x24}, {0x3F, 0x59, 0x18, 0x34}};
    for (const Edge& e : edges) {
        Machine m(e.y, e.x);
        m.ram(0xCCB6, {0x08});
        m.ram(0xCC47, {e.input});
        m.ram(uint16_t(0xCE00 + e.cell), {0x0F});
        m.run("func_05_5e74");
        EXPECT_EQ(m.byte(0xCC77), 0x00) << std::hex << int(e.input);
    }
    // The left landing point is 10 pixels beside: from x 0x49 in the cell to the left.
    Machine m(0x38, 0x49);
    m.ram(0xCCB6, {0x08});
    m.ram(0xCC47, {0x18});
    m.ram(0xCE33, {0x0F});
    m.run("func_05_5e74");
    EXPECT_FALSE(m.t()->f_z);
    EXPECT_EQ(m.byte(0xCC77), 0x00);
}

} // namespace
