// The floor under the controlled character: the ground-type lists, the tile
// tracking and the handler of each ground type, the side-view sampling and
// the damage entries.
#include <utility>

#include "player_update.h"

namespace {

using pu::kD000;

constexpr uint16_t kTilePosition = 0xCCB3, kTile = 0xCCB4, kFrames = 0xCCB5, kType = 0xCCB6, kTypeBelow = 0xCCB7;
constexpr uint16_t kGroundFlags = 0xCCB8, kEffect = 0xCC78, kExitMode = 0xCCAC, kAttached = 0xCCB0;
constexpr uint16_t kEquipped = 0xC6C5, kPullItem = 0xCC79, kAirborne = 0xCC77, kRoomType = 0xCC4F;
constexpr uint8_t kCell = 0x34; // under (y 0x38 + 5, x 0x48)

class Machine : public pu::Machine {
public:
    // The character at (0x38, 0x48) on tile `tile` in a room of type `room`,
    // where it has stood for `frames` frames.
    Machine(uint8_t room, uint8_t tile, uint8_t frames = 5) {
        write(0xFFAC, {0x00});
        write(0xFFB3, {0xA0});            // sound_queue_write_index
        ram(kRoomType, {room});
        ram(uint16_t(0xCF00 + kCell), {tile});
        ram(kD000 + pu::kYFraction, {0x00, 0x38, 0x00, 0x48});
        ram(kTilePosition, {kCell, tile, frames});
        ram(0xC2E0, {0});                 // the tile-change ring's indices (WRAM bank 0 side)
        field(kD000, pu::kHealth, 0x20);
        ram(kEffect, {0});
    }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (hram(0xFFB3) - 0xA0); a++) out.push_back(read(a));
        return out;
    }
    uint16_t x16() const { return word16(kD000 + pu::kXFraction); }
    uint16_t y16() const { return word16(kD000 + pu::kYFraction); }
};

// Every pair of each room type's list, first match winning; a tile not
// listed has type 0.
TEST(PlayerGround, TypesByRoomType) {
    using Pairs = std::vector<std::pair<uint8_t, uint8_t>>;
    const Pairs lists[6] = {
        {{0x20, 0x08}, {0xF3, 0x01}, {0xF4, 0x01}, {0xDD, 0x04}, {0xDE, 0x04}, {0xDF, 0x04}, {0xF8, 0x05},
         {0xF9, 0x05}, {0xD0, 0x06}, {0xDB, 0x0E}, {0xDC, 0x0F}, {0xFD, 0x07}, {0xFA, 0x11}, {0xFB, 0x11},
         {0xFC, 0x11}, {0xD1, 0x12}, {0xD4, 0x13}, {0xD2, 0x14}, {0xD3, 0x15}, {0xC9, 0x03}, {0x7B, 0x10},
         {0x7C, 0x10}, {0x7D, 0x10}, {0x7E, 0x10}, {0x7F, 0x10}, {0x01, 0x00}, {0xC0, 0x00}}, // C0: of the next list
        {{0xF3, 0x01}, {0xF4, 0x01}, {0xF8, 0x05}, {0xF9, 0x05}, {0xD0, 0x06}, {0xD1, 0x06}, {0xFA, 0x11},
         {0xFB, 0x11}, {0xFC, 0x11}, {0x7B, 0x10}, {0x7C, 0x10}, {0x7D, 0x10}, {0x7E, 0x10}, {0x7F, 0x10},
         {0xC0, 0x10}, {0xC1, 0x10}, {0xC2, 0x10}, {0xC3, 0x10}, {0xC4, 0x10}, {0xC5, 0x10}, {0xC6, 0x10},
         {0xC7, 0x10}, {0xC8, 0x10}, {0xC9, 0x10}, {0xCA, 0x10}, {0xCB, 0x10}, {0xCC, 0x10}, {0xCD, 0x10},
         {0xCE, 0x10}, {0xCF, 0x10}, {0x20, 0x00}, {0xDD, 0x00}, {0x01, 0x00}},
        {{0xD0, 0x04}, {0xDD, 0x04}, {0xDE, 0x04}, {0xDF, 0x04}, {0xF3, 0x00}, {0x01, 0x00}},
        {{0xF3, 0x01}, {0xF4, 0x01}, {0xF5, 0x01}, {0xF6, 0x01}, {0xF7, 0x01}, {0xFD, 0x07}, {0xFA, 0x11},
         {0xFB, 0x11}, {0xFC, 0x11}, {0xD0, 0x01}, {0x61, 0x10}, {0x62, 0x10}, {0x63, 0x10}, {0x64, 0x10},
         {0x65, 0x10}, {0x50, 0x06}, {0x51, 0x06}, {0x52, 0x06}, {0x53, 0x06}, {0x48, 0x02}, {0x49, 0x02},
         {0x4A, 0x02}, {0x4B, 0x02}, {0x4D, 0x03}, {0x54, 0x09}, {0x55, 0x0A}, {0x56, 0x0B}, {0x57, 0x0C},
         {0x60, 0x0D}, {0x8C, 0x0F}, {0x8D, 0x0F}, {0x3F, 0x01}, {0x4C, 0x00}, {0x20, 0x00}}, // 20: a key past the end
        {},
        {{0x16, 0x10}, {0x18, 0x10}, {0x17, 0x90}, {0x19, 0x90}, {0xF4, 0x01}, {0x0F, 0x01}, {0x0C, 0x01},
         {0x1A, 0x30}, {0x1B, 0x20}, {0x1C, 0x20}, {0x1D, 0x20}, {0x1E, 0x20}, {0x1F, 0x20}, {0x20, 0x40},
         {0x22, 0x40}, {0x0D, 0x04}, {0x0E, 0x04}, {0x02, 0x00}, {0x21, 0x00}, {0x01, 0x00}},
    };
    for (uint8_t room = 0; room < 6; room++) {
        const Pairs& pairs = lists[room == 4 ? 3 : room];
        for (const auto& [tile, type] : pairs) {
            Machine m(room, tile);
            m.run("func_05_43b9");
            EXPECT_EQ(m.t()->a, type) << "room type " << int(room) << " tile " << std::hex << int(tile);
        }
    }
}

// Frames count on one cell and tile; a new cell or tile starts again at 1
// and B names the cell of the last frame.
TEST(PlayerGround, TileTracking) {
    struct Case {
        uint8_t old_cell, old_tile, old_frames, frames, previous;
    } cases[] = {{kCell, 0xF8, 9, 10, kCell}, {0x33, 0xF8, 9, 1, 0x33}, {kCell, 0xF9, 9, 1, kCell}, {kCell, 0xF8, 0xFF, 0, kCell}};
    for (const Case& c : cases) {
        Machine m(0, 0xF8);
        m.ram(kTilePosition, {c.old_cell, c.old_tile, c.old_frames, 0x07, 0x00});
        m.run("func_05_43b9");
        EXPECT_EQ(m.bytes(kTilePosition, 5), (std::vector<uint8_t>{kCell, 0xF8, c.frames, 0x07, 0x07}))
            << std::hex << int(c.old_cell) << " " << int(c.old_tile);
        EXPECT_EQ(m.t()->b, c.previous);
        EXPECT_EQ(m.t()->a, 0x05);
    }
    // The point is 5 pixels straight below the position.
    Machine m(0, 0x00);
    m.ram(kD000 + pu::kY, {0x3B, 0x00, 0x4F});
    m.ram(0xCF44, {0xF8});
    m.run("func_05_43b9");
    EXPECT_EQ(m.bytes(kTilePosition, 2), (std::vector<uint8_t>{0x44, 0xF8}));
}

TEST(PlayerGround, InTheAirOnlyTheReset) {
    Machine m(0, 0xD3, 7);
    m.ram(kAirborne, {0x02});
    m.ram(kType, {0x15});
    m.ram(kEffect, {0x41});
    m.ram(kGroundFlags, {0x40});
    m.run("func_05_4275");
    EXPECT_EQ(m.bytes(kTilePosition, 4), (std::vector<uint8_t>{kCell, 0xD3, 0, 0}));
    EXPECT_EQ(m.byte(kEffect), 0);
    EXPECT_EQ(m.byte(kGroundFlags), 0);
    EXPECT_EQ(m.x16(), 0x4800);
}

// A type past the 22 handlers (the side-view list's 0x90, 0x30 and 0x40,
// should the step run there; 0x16 from a list made so) is kept and has no
// handler.
TEST(PlayerGround, TypePastTheHandlers) {
    struct Case {
        uint8_t room, tile, type;
    } cases[] = {{5, 0x1A, 0x30}, {5, 0x20, 0x40}, {2, 0xD0, 0x16}, {2, 0xD0, 0x96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        Machine m(c.room, c.tile, 7);
        if (c.room == 2) m.put_rom(5, uint16_t(m.address("ground_type_lists.type_2") + 1), {c.type});
        m.ram(kEffect, {0x41});
        const std::vector<uint8_t> record = m.wram(1, kD000, 0x40);
        m.run("func_05_4275");
        // Back to the step's caller with the type as the RST would read it
        // and what the lookup left.
        EXPECT_EQ(m.t()->a, c.type & 0x7F);
        EXPECT_EQ(m.bc(), kCell << 8 | kCell);
        EXPECT_EQ(m.de(), 0xD000 | c.tile);
        EXPECT_EQ(m.bytes(kTilePosition, 4), (std::vector<uint8_t>{kCell, c.tile, 8, c.type}));
        EXPECT_EQ(m.byte(kEffect), 0x41);
        EXPECT_EQ(m.wram(1, kD000, 0x40), record);
    }
}

// A type with bit 7 runs the handler of its low seven bits, as the RST
// reads it: room type 5 gives its tiles 0x17 and 0x19 type 0x90, and they
// start the ground effect as tiles 0x16 and 0x18 of type 0x10 do; the type
// is kept whole.
TEST(PlayerGround, TypeWithBitSevenRunsItsHandler) {
    for (auto [tile, like] : {std::pair<uint8_t, uint8_t>{0x17, 0x16}, {0x19, 0x18}}) {
        SCOPED_TRACE(int(tile));
        Machine plain(5, like), high(5, tile);
        for (Machine* m : {&plain, &high}) {
            m->field(kD000, pu::kLocal35, 5);
            m->run("func_05_4275");
        }
        EXPECT_EQ(high.byte(kExitMode), 0x80);
        EXPECT_EQ(high.byte(kEffect), plain.byte(kEffect));
        EXPECT_EQ(high.wram(1, kD000, 0x40), plain.wram(1, kD000, 0x40));
        EXPECT_EQ(high.byte(kType), 0x90);
    }
}

// A crumbling floor gives way in the 32nd frame, into a hole that pulls at
// once; item 0x22 keeps it whole.
TEST(PlayerGround, CrumblingFloor) {
    struct Case {
        uint8_t frames, item;
        bool crumbles;
        uint8_t type;
        uint8_t attached = 0;
    } cases[] = {{0x1E, 0x00, false, 0x03}, {0x1F, 0x00, true, 0x03}, {0x40, 0x00, true, 0x03}, {0x1F, 0x22, false, 0x00},
                 {0x1F, 0x00, true, 0x00, 0xD0}}; // crumbles, but no pull on a platform
    for (const Case& c : cases) {
        Machine m(0, 0xC9, c.frames);
        m.ram(kAttached, {c.attached});
        m.ram(kEquipped, {c.item});
        m.ram(kEffect, {0x01});
        m.field(kD000, pu::kKnockbackCounter, 3);
        m.run("func_05_4275");
        bool pulled = c.crumbles && !c.attached;
        EXPECT_EQ(m.byte(0xCF00 + kCell), c.crumbles ? 0xF3 : 0xC9) << std::hex << int(c.frames) << " " << int(c.item);
        EXPECT_EQ(m.byte(kTile), 0xC9) << "the tile as it was found";
        EXPECT_EQ(m.field(kD000, pu::kKnockbackCounter), pulled ? 0 : 3) << "the pull of this record";
        EXPECT_EQ(m.byte(kFrames), c.crumbles ? 0 : c.item ? 0 : c.frames + 1);
        EXPECT_EQ(m.byte(kType), c.type);
        EXPECT_EQ(m.calls_of("func_05_5dd9").size(), pulled ? 1u : 0u);
        EXPECT_EQ(m.sounds(), c.crumbles ? std::vector<uint8_t>{0xB3} : std::vector<uint8_t>{});
        EXPECT_EQ(m.byte(kExitMode), pulled ? 0x80 : 0x00);
        EXPECT_EQ(m.byte(kEffect), 0);
    }
}

// A hole pulls; from one hole cell onto the next of the same type the time
// on it starts at 0x0E.
TEST(PlayerGround, Holes) {
    struct Case {
        uint8_t old_cell, old_type, attached, pull_item;
        bool pulled;
        uint8_t frames;
    } cases[] = {
        {0x33, 0x01, 0, 0x00, true, 0x0E}, {0x33, 0x00, 0, 0x00, true, 0x01}, {kCell, 0x01, 0, 0x00, true, 0x06},
        {0x33, 0x01, 0xD7, 0x00, false, 0x00}, {0x33, 0x01, 0, 0x40, false, 0x00}, {0x33, 0x01, 0, 0xBF, true, 0x0E},
        {0x00, 0x01, 0xFF, 0x00, false, 0x00}, // held by an item, coming from cell 0
    };
    for (const Case& c : cases) {
        Machine m(0, 0xF3);
        m.ram(kTilePosition, {c.old_cell, 0xF3, 5, c.old_type});
        m.ram(kAttached, {c.attached});
        m.ram(kPullItem, {c.pull_item});
        m.ram(kEffect, {0x41});
        m.run("func_05_4275");
        EXPECT_EQ(m.calls_of("func_05_5dd9").size(), c.pulled ? 1u : 0u) << std::hex << int(c.old_cell) << " "
                                                                          << int(c.old_type) << " " << int(c.attached);
        EXPECT_EQ(m.byte(kFrames), c.frames);
        EXPECT_EQ(m.byte(kType), c.pulled ? 0x01 : 0x00);
        EXPECT_EQ(m.byte(kExitMode), c.pulled ? 0x80 : 0x00);
        EXPECT_EQ(m.byte(kEffect), 0);
        EXPECT_EQ(m.byte(kTilePosition), kCell);
        EXPECT_EQ(m.byte(kTypeBelow), c.old_type) << "the last frame's type";
    }
    // The second hole type pulls alike.
    Machine m(3, 0x48);
    m.ram(kEffect, {0x41});
    m.run("func_05_4275");
    EXPECT_EQ(m.calls_of("func_05_5dd9").size(), 1u);
    EXPECT_EQ(m.byte(kType), 0x02);
    EXPECT_EQ(m.byte(kEffect), 0);
}

// Pushing floors and currents move the character by the wall-tested push;
// a current then starts the ground effect 0x01.
TEST(PlayerGround, PushingFloorsAndCurrents) {
    struct Case {
        uint8_t room, tile, item, attached, effect_before;
        int dy, dx;
        uint8_t type, effect, exit_mode;
    } cases[] = {
        {3, 0x55, 0x00, 0, 0x41, 0, 128, 0x0A, 0x41, 0x01},  // right at 0.5 pixel, the effect left alone
        {3, 0x54, 0x00, 0, 0x00, -128, 0, 0x09, 0x00, 0x01},
        {3, 0x56, 0x00, 0, 0x00, 128, 0, 0x0B, 0x00, 0x01},
        {3, 0x57, 0x00, 0, 0x00, 0, -128, 0x0C, 0x00, 0x01},
        {3, 0x55, 0x23, 0, 0x41, 0, 0, 0x00, 0x00, 0x00},
        {4, 0x55, 0x00, 0xD7, 0x00, 0, 0, 0x00, 0x00, 0x00},
        {0, 0xD3, 0x00, 0, 0x00, 0, -192, 0x15, 0x01, 0x80}, // left at 0.75 pixel, then the effect
        {0, 0xD1, 0x00, 0, 0x41, -192, 0, 0x12, 0x41, 0x01}, // an effect running: left as it is
        {0, 0xD2, 0x00, 0xD7, 0x00, 192, 0, 0x00, 0x00, 0x01}, // pushed down, then the reset
        {0, 0xD4, 0x00, 0, 0x00, 0, 192, 0x13, 0x01, 0x80},
        {0, 0xD4, 0x00, 0xD2, 0x00, 0, 192, 0x00, 0x00, 0x01}, // on a platform of page D2
    };
    for (const Case& c : cases) {
        Machine m(c.room, c.tile);
        m.ram(kEquipped, {c.item});
        m.ram(kAttached, {c.attached});
        m.ram(kEffect, {c.effect_before});
        m.field(kD000, pu::kLocal35, 5);
        m.run("func_05_4275");
        EXPECT_EQ(int16_t(m.y16() - 0x3800), c.dy) << int(c.room) << " " << std::hex << int(c.tile);
        EXPECT_EQ(int16_t(m.x16() - 0x4800), c.dx) << int(c.room) << " " << std::hex << int(c.tile);
        EXPECT_EQ(m.byte(kType), c.type);
        EXPECT_EQ(m.byte(kEffect), c.effect);
        EXPECT_EQ(m.byte(kExitMode), c.exit_mode);
        EXPECT_EQ(m.field(kD000, pu::kLocal35), c.effect == 0x01 && c.effect_before == 0 ? 0 : 5);
    }
    // Held by an item, coming from cell 0: no push.
    Machine m(3, 0x55);
    m.ram(kTilePosition, {0x00});
    m.ram(kAttached, {0xFF});
    m.run("func_05_4275");
    EXPECT_EQ(m.x16(), 0x4800);
    EXPECT_EQ(m.byte(kType), 0);
}

TEST(PlayerGround, DamagingFloor) {
    struct Case {
        uint8_t item, invincible, attached, angle;
        bool hurts;
        uint8_t health, knockback_angle;
        uint8_t pending = 0, old_cell = kCell;
    } cases[] = {
        {0x00, 0, 0, 0x04, true, 0x1C, 0x14}, {0x1D, 0, 0, 0x18, true, 0x1E, 0x08}, {0x00, 0, 0, 0xFF, true, 0x1C, 0xEF},
        {0x00, 3, 0, 0x04, false, 0x20, 0x00}, {0x00, 0, 0xD7, 0x04, false, 0x20, 0x00},
        {0x00, 4, 0, 0x04, false, 0x20, 0x00},
        {0x08, 0, 0, 0x04, true, 0x1C, 0x14},           // applied as it stands: no item change
        {0x00, 0, 0, 0x04, true, 0x1A, 0x14, 0xFE},     // added to damage pending
        {0x00, 0, 0xFF, 0x04, false, 0x20, 0x00, 0, 0x00}, // held by an item, coming from cell 0
    };
    for (const Case& c : cases) {
        Machine m(3, 0x60);
        m.field(kD000, pu::kDamageTaken, c.pending);
        m.ram(kTilePosition, {c.old_cell});
        m.ram(kEquipped, {c.item});
        m.ram(kAttached, {c.attached});
        m.field(kD000, pu::kInvincible, c.invincible);
        m.field(kD000, pu::kAngle, c.angle);
        m.field(kD000, pu::kKnockbackCounter, 2);
        m.ram(kEffect, {0x41});
        m.run("func_05_4275");
        EXPECT_EQ(m.field(kD000, pu::kHealth), c.health) << std::hex << int(c.item) << " " << int(c.invincible);
        EXPECT_EQ(m.field(kD000, pu::kDamageTaken), 0) << "applied at once";
        EXPECT_EQ(m.field(kD000, pu::kInvincible), c.hurts ? 0x28 : c.invincible);
        EXPECT_EQ(m.field(kD000, pu::kCollisionResult), c.hurts ? 0x80 : 0x00);
        EXPECT_EQ(m.field(kD000, pu::kKnockbackCounter), c.hurts ? 0x0C : 0x02);
        EXPECT_EQ(m.field(kD000, pu::kKnockbackAngle), c.knockback_angle);
        EXPECT_EQ(m.sounds(), c.hurts ? std::vector<uint8_t>{0x5F} : std::vector<uint8_t>{});
        EXPECT_EQ(m.byte(kEffect), 0x41) << "the floor leaves the effect alone";
        EXPECT_EQ(m.byte(kType), 0x0D);
    }
}

// The floors that start a ground effect only while none runs.
TEST(PlayerGround, GroundEffectStarts) {
    struct Case {
        uint8_t room, tile, effect_before, attached, pull_item, frames;
        uint8_t effect, exit_mode, knockback, local_35, type;
    } cases[] = {
        {0, 0xFD, 0x00, 0, 0, 5, 0x01, 0x80, 0, 0, 0x07},
        {0, 0xFD, 0x41, 0, 0, 5, 0x41, 0x00, 3, 5, 0x07},
        {0, 0xFD, 0x00, 0xD7, 0, 5, 0x00, 0x00, 3, 5, 0x00},
        {0, 0x7B, 0x00, 0, 0, 5, 0x41, 0x80, 0, 0, 0x10},
        {1, 0xC5, 0x01, 0, 0, 5, 0x01, 0x80, 0, 5, 0x10},  // runs: only the exit and the knock-back stop
        {0, 0x7F, 0x00, 0, 0x40, 5, 0x00, 0x00, 3, 5, 0x00},
        {0, 0xDB, 0x00, 0, 0, 0x1F, 0x01, 0x80, 0, 0, 0x0E}, // a breaking floor breaks
        {0, 0xFD, 0x02, 0, 0, 5, 0x02, 0x00, 3, 5, 0x07},
        {0, 0x7B, 0x02, 0, 0, 5, 0x02, 0x80, 0, 5, 0x10},
        {0, 0xFD, 0x00, 0, 0x40, 5, 0x01, 0x80, 0, 0, 0x07}, // the pull item's bit is not this floor's
        {0, 0xDB, 0x41, 0, 0, 0x1F, 0x41, 0x00, 3, 5, 0x0E},   // breaks, the effect running
        {0, 0xDB, 0x00, 0xD0, 0, 0x1F, 0x00, 0x00, 3, 5, 0x00}, // breaks on a platform of page D0
    };
    for (const Case& c : cases) {
        Machine m(c.room, c.tile, c.frames);
        m.ram(kEffect, {c.effect_before});
        m.ram(kAttached, {c.attached});
        m.ram(kPullItem, {c.pull_item});
        m.field(kD000, pu::kKnockbackCounter, 3);
        m.field(kD000, pu::kLocal35, 5);
        m.run("func_05_4275");
        EXPECT_EQ(m.byte(kEffect), c.effect) << int(c.room) << " " << std::hex << int(c.tile);
        EXPECT_EQ(m.byte(kExitMode), c.exit_mode);
        EXPECT_EQ(m.field(kD000, pu::kKnockbackCounter), c.knockback);
        EXPECT_EQ(m.field(kD000, pu::kLocal35), c.local_35);
        EXPECT_EQ(m.byte(kType), c.type);
        EXPECT_EQ(m.byte(0xCF00 + kCell), c.tile == 0xDB ? 0xFD : c.tile);
        EXPECT_EQ(m.y16(), 0x3800);
        EXPECT_EQ(m.x16(), 0x4800);
    }
}

// The floors that act on the record or the signals and end any ground
// effect.
TEST(PlayerGround, OtherFloors) {
    struct Case {
        uint8_t room, tile, item, frames;
        uint8_t type, ground_flags, local_33, collision_flags, face_up;
    } cases[] = {
        {0, 0x20, 0x00, 5, 0x08, 0x00, 0xFF, 0x05, 0x00},   // held fast
        {0, 0xDD, 0x00, 5, 0x04, 0x00, 0x12, 0x85, 0xFF},   // let go, no item use
        {0, 0xDC, 0x00, 5, 0x0F, 0x40, 0x12, 0x85, 0x00},   // knock-back floor
        {0, 0xDC, 0x21, 5, 0x0F, 0x00, 0x12, 0x85, 0x00},
        {0, 0xDB, 0x00, 5, 0x0E, 0x40, 0x12, 0x85, 0x00},   // breaking floor before it breaks
        {0, 0xF8, 0x00, 5, 0x05, 0x00, 0x12, 0x85, 0x00},
        {0, 0xD0, 0x00, 5, 0x06, 0x00, 0x12, 0x85, 0x00},
        {0, 0x00, 0x00, 5, 0x00, 0x00, 0x12, 0x85, 0x00},
        {0, 0xDC, 0x05, 5, 0x0F, 0x40, 0x12, 0x85, 0x00},
        {0, 0xDB, 0x21, 5, 0x0E, 0x00, 0x12, 0x85, 0x00},
        {0, 0xDB, 0x00, 0x1E, 0x0E, 0x40, 0x12, 0x85, 0x00}, // one frame before it breaks
    };
    for (const Case& c : cases) {
        Machine m(c.room, c.tile, c.frames);
        m.ram(kEquipped, {c.item});
        m.ram(kEffect, {0x41});
        m.ram(0xCC75, {2});
        m.field(kD000, pu::kLocal33, 0x12);
        m.field(kD000, pu::kCollisionFlags, 0x85);
        m.run("func_05_4275");
        EXPECT_EQ(m.byte(kType), c.type) << std::hex << int(c.tile);
        EXPECT_EQ(m.byte(kGroundFlags), c.ground_flags);
        EXPECT_EQ(m.field(kD000, pu::kLocal33), c.local_33);
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), c.collision_flags);
        EXPECT_EQ(m.byte(0xCC83), c.face_up);
        EXPECT_EQ(m.bytes(0xCC75, 2), (std::vector<uint8_t>{uint8_t(c.tile == 0xDD ? 0 : 2), 0}));
        EXPECT_EQ(m.byte(kTile), c.tile);
        EXPECT_EQ(m.byte(kEffect), 0);
        EXPECT_EQ(m.byte(kFrames), c.type == 0 ? 0 : c.frames + 1);
    }
}

TEST(PlayerGround, FootstepFloor) {
    struct Case {
        uint8_t mark, lock;
        bool sound;
    } cases[] = {{0x20, 0x00, true}, {0x20, 0x01, false}, {0x20, 0x10, false}, {0xDF, 0x00, false}};
    for (const Case& c : cases) {
        Machine m(0, 0xFB);
        m.field(kD000, pu::Field(0x21), c.mark);
        m.ram(0xCC7C, {c.lock});
        m.run("func_05_4275");
        EXPECT_EQ(m.sounds(), c.sound ? std::vector<uint8_t>{0x87} : std::vector<uint8_t>{}) << std::hex << int(c.mark);
        EXPECT_EQ(m.field(kD000, pu::Field(0x21)), c.mark & 0xDF);
        EXPECT_EQ(m.byte(kType), 0);
        EXPECT_EQ(m.byte(kFrames), 0);
    }
}

// The side-view rooms look the types up at the position and 8 pixels below.
TEST(PlayerGround, SideViewSampling) {
    struct Case {
        uint8_t tile, below, type, type_below;
    } cases[] = {{0x17, 0x1A, 0x90, 0x30}, {0x02, 0x0C, 0x00, 0x01}, {0x0E, 0x55, 0x04, 0x00}};
    for (const Case& c : cases) {
        Machine m(5, 0x00, 9);
        m.ram(kD000 + pu::kY, {0x3A});        // y 0x3A: cell 0x34, and 8 below cell 0x44
        m.ram(0xCF34, {c.tile});
        m.ram(0xCF44, {c.below});
        m.run("func_05_4256");
        EXPECT_EQ(m.byte(kTile), c.tile);
        EXPECT_EQ(m.byte(kType), c.type) << std::hex << int(c.tile);
        EXPECT_EQ(m.byte(kTypeBelow), c.type_below);
        EXPECT_EQ(m.byte(kTilePosition), kCell);
        EXPECT_EQ(m.byte(kFrames), 9);
    }
    // 8 pixels straight below: from x 0x4F not into the next column.
    Machine m(5, 0x00, 9);
    m.ram(kD000 + pu::kY, {0x3A, 0x00, 0x4F});
    m.ram(0xCF44, {0x1A});
    m.run("func_05_4256");
    EXPECT_EQ(m.byte(kTypeBelow), 0x30);
}

TEST(PlayerGround, DamageEntries) {
    Machine m(0, 0x00);
    m.watch("func_06_4644.adjusted");
    m.watch("func_06_4691.applied");
    m.field(kD000, pu::kDamageTaken, 0xFD);
    m.run("func_05_4226");
    EXPECT_EQ(m.call_names(), (std::vector<std::string>{"func_06_4644.adjusted", "func_06_4691.applied"}));
    EXPECT_EQ(m.calls()[1].d, 0xD0);
    EXPECT_EQ(m.field(kD000, pu::kHealth), 0x1D);
    EXPECT_EQ(m.shadow_bank(), 5);

    Machine n(0, 0x00);
    n.watch("func_06_4644.adjusted");
    n.watch("func_06_4691.applied");
    n.run("func_05_422e", 0xD0);
    EXPECT_EQ(n.call_names(), (std::vector<std::string>{"func_06_4691.applied"}));
}

// The damage the entries apply, as far as the player's health: the equipped
// item changes it first, the record's health takes it, a record health
// below zero costs the player a unit per two points, and the last unit lost
// is the defeat unless the spare item refills it or the state is 0x0D.
TEST(PlayerGround, DamageReachesThePlayersHealth) {
    constexpr uint16_t kDefeated = 0xCC34;
    struct Case {
        const char* what;
        uint8_t item, record_health, damage, player, state;
        bool spare;
        uint8_t health_after, player_after, defeated;
    } cases[] = {
        {"the record's health takes it", 0xFF, 0x20, 0xFD, 0x10, 1, false, 0x1D, 0x10, 0x00},
        {"an item adds to it", 0x01, 0x20, 0xFD, 0x10, 1, false, 0x1B, 0x10, 0x00},
        {"item 0x08 halves it", 0x08, 0x20, 0xFC, 0x10, 1, false, 0x1E, 0x10, 0x00},
        {"below zero: two units", 0xFF, 0x01, 0xFC, 0x10, 1, false, 0x01, 0x0E, 0x00},
        {"the last unit: defeated", 0xFF, 0x00, 0xFF, 0x01, 1, false, 0x00, 0x00, 0xFF},
        {"the last unit in state 0x0D", 0xFF, 0x00, 0xFF, 0x01, 0x0D, false, 0x00, 0x00, 0x00},
        {"the spare item refills it", 0xFF, 0x00, 0xFF, 0x01, 1, true, 0x01, 0x0C, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(0, 0x00);
        m.ram(kEquipped, {c.item});
        m.ram(pu::kPlayerHealth, {c.player, 0x0C});
        m.field(kD000, pu::kState, c.state);
        m.field(kD000, pu::kHealth, c.record_health);
        m.field(kD000, pu::kDamageTaken, c.damage);
        if (c.spare) gbx::own_item(m, 0x2F);
        m.run("func_05_4226");
        EXPECT_EQ(m.field(kD000, pu::kHealth), c.health_after);
        EXPECT_EQ(m.field(kD000, pu::kDamageTaken), 0);
        EXPECT_EQ(m.byte(pu::kPlayerHealth), c.player_after);
        EXPECT_EQ(m.byte(kDefeated), c.defeated);
        if (c.spare) {
            EXPECT_FALSE(m.read(gbx::kItemFlags + 0x2F / 8) & 1 << (0x2F & 7)) << "the spare item is used up";
        }
    }
}

} // namespace
