// The coupling of the rider (D000) to the controlled second character
// (D100) by its id, and the mount trigger.
#include "player_update.h"

namespace {

using pu::kD000;
using pu::kD100;

class Machine : public pu::Machine {
public:
    // D100 with `id` facing `direction` at (0x50, 0x40, z 0xF8); D000
    // elsewhere. The steps of ids 0x0C and 0x0D run in the interpreter.
    Machine(uint8_t id, uint8_t direction) {
        ram(kD100, {1, id});
        ram(kD100 + pu::kDirection, {direction});
        ram(kD100 + pu::kY, {0x50, 0x00, 0x40, 0x00, 0xF8});
        ram(kD000 + pu::kYFraction, {0x11, 0x20, 0x22, 0x30, 0x33, 0x00});
        ram(0xCC48, {0xD1});
        allow_fallback(5, 0x4118, 0x4134);
    }
    std::vector<uint8_t> place() const { return {field(kD000, pu::kY), field(kD000, pu::kX), field(kD000, pu::Field(0x0F))}; }
};

TEST(PlayerCoupling, RiderPlacedByIdAndDirection) {
    struct Case {
        uint8_t id, direction;
        int dy, dx;
    } cases[] = {
        {0x0B, 0, 0, 0},   {0x0B, 3, 0, 0},   {0x0C, 0, -10, 0},  {0x0C, 1, -10, -5}, {0x0C, 2, -10, 0},
        {0x0C, 3, -10, 5}, {0x0D, 0, -14, 0}, {0x0D, 1, -16, 0},  {0x0D, 2, -14, 0},  {0x0D, 3, -16, 0},
        // The step is read without bit 7, as the RST reads it.
        {0x8C, 1, -10, -5}, {0x8D, 1, -16, 0},
    };
    for (const Case& c : cases) {
        Machine m(c.id, c.direction);
        m.write(0xFFAC, {0x80});
        m.set([](GBContext* x) { x->b = x->c = 0x30; });
        m.run("func_05_40f1", 0x00);
        EXPECT_EQ(m.place(), (std::vector<uint8_t>{uint8_t(0x50 + c.dy), uint8_t(0x40 + c.dx), 0xF8}))
            << std::hex << int(c.id) << " " << int(c.direction);
        EXPECT_EQ(m.wram(1, kD000 + pu::kYFraction, 1)[0], 0x11) << "fractions untouched";
        EXPECT_EQ(m.field(kD000, pu::kDirection), c.direction);
        EXPECT_EQ(m.byte(0xCCAA), 1);
        EXPECT_EQ(m.hram(0xFFAD), 0xD1);
        EXPECT_EQ(m.hram(0xFFAC), 0x00);
    }
}

// A hit on the companion goes to a rider that is free; a rider that is hit,
// invincible or knocked back shows its state on the companion.
TEST(PlayerCoupling, HitStateShared) {
    const std::vector<uint8_t> rider = {0x01, 0x00, 0x00, 0x00, 0x00, 0x07}, companion = {0x09, 0x80, 0x28, 0x10, 0x05, 0x00};
    struct Case {
        uint8_t rider_field, value, companion_damage;
        bool to_rider;
        uint8_t rider_field2 = 0;
    } cases[] = {{0, 0, 0xFC, true}, {0x2A, 0x80, 0xFC, false}, {0x2B, 0x10, 0xFC, false},
                 {0x2D, 0x03, 0xFC, false}, {0, 0, 0x00, false}, {0x2C, 0x10, 0xFC, true},
                 {0, 0, 0xC0, true},
                 // Two of the rider's states at once, the same value.
                 {0x2A, 0x10, 0xFC, false, 0x2B}, {0x2B, 0x10, 0xFC, false, 0x2D}};
    for (const Case& c : cases) {
        Machine m(0x0B, 0);
        m.ram(kD000 + pu::kHealth, rider);
        m.ram(kD100 + pu::kHealth, companion);
        m.ram(kD000 + 0x2F, {0xA1});
        m.ram(kD100 + 0x2F, {0xB2});
        if (c.rider_field) m.field(kD000, pu::Field(c.rider_field), c.value);
        if (c.rider_field2) m.field(kD000, pu::Field(c.rider_field2), c.value);
        m.field(kD000, pu::kDamageTaken, 0xFE);
        m.field(kD100, pu::kDamageTaken, c.companion_damage);
        m.run("func_05_40f1", 0x00);
        std::vector<uint8_t> expected_rider = rider;
        if (c.rider_field) expected_rider[c.rider_field - 0x29] = c.value;
        if (c.rider_field2) expected_rider[c.rider_field2 - 0x29] = c.value;
        const std::vector<uint8_t>& shared = c.to_rider ? companion : expected_rider;
        EXPECT_EQ(m.wram(1, kD000 + pu::kHealth, 6), shared) << std::hex << int(c.rider_field);
        EXPECT_EQ(m.wram(1, kD100 + pu::kHealth, 6), shared);
        uint8_t damage = c.to_rider ? c.companion_damage : 0xFE;
        EXPECT_EQ(m.field(kD000, pu::kDamageTaken), damage);
        EXPECT_EQ(m.field(kD100, pu::kDamageTaken), damage);
        EXPECT_EQ(m.byte(kD000 + 0x2F), 0xA1) << "six bytes from health";
        EXPECT_EQ(m.byte(kD100 + 0x2F), 0xB2);
    }
}

TEST(PlayerCoupling, FlashingAndDrawFlags) {
    for (uint8_t rider_attributes : {0x0D, 0x08}) {
        Machine m(0x0C, 2);
        m.ram(kD000 + pu::kAttributesBase, {0x08, rider_attributes});
        m.ram(kD100 + pu::kAttributesBase, {0x0A, 0x55});
        m.field(kD100, pu::kDrawFlags, 0xC3);
        m.field(kD000, pu::kDrawFlags, 0x40);
        m.run("func_05_40f1", 0x00);
        EXPECT_EQ(m.field(kD100, pu::kAttributes), rider_attributes == 0x0D ? 0x0D : 0x0A);
        EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0x83);
    }
}

// The ride places the rider by its direction and animation, clears the
// rider's ground effects and shares nothing.
TEST(PlayerCoupling, OnTheRide) {
    struct Case {
        uint8_t direction, anim_param;
        int dy, dx;
    } cases[] = {{0, 0, -9, 0}, {1, 0, -9, 0}, {2, 0, -9, 0}, {3, 0, -9, 0}, {1, 3, -9, -1}, {1, 4, -8, 0}, {3, 4, -8, 0}, {2, 4, -9, -1}};
    for (const Case& c : cases) {
        Machine m(0x0A, c.direction);
        m.field(kD100, pu::Field(0x21), c.anim_param);
        m.field(kD100, pu::kDamageTaken, 0xFC);
        m.field(kD000, pu::kDrawFlags, 0xC1);
        m.run("func_05_40f1", 0x00);
        EXPECT_EQ(m.place(), (std::vector<uint8_t>{uint8_t(0x50 + c.dy), uint8_t(0x40 + c.dx), 0xF8}))
            << int(c.direction) << " " << int(c.anim_param);
        EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0x81);
        EXPECT_EQ(m.field(kD000, pu::kDirection), 0);
        EXPECT_EQ(m.field(kD000, pu::kDamageTaken), 0);
        EXPECT_EQ(m.byte(0xCCAA), 0);
    }
}

// Ids 0x0E-0x12 have an empty step, 0x13 the graphics reset; ids below
// 0x0A and past 0x13 have none.
TEST(PlayerCoupling, OtherIds) {
    for (uint8_t id : {0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x00, 0x09, 0x14, 0xFF}) {
        Machine m(id, 1);
        std::vector<uint8_t> d000 = m.wram(1, kD000, 0x40), d100 = m.wram(1, kD100, 0x40);
        const uint8_t sounds = m.hram(0xFFB3);
        m.set([](GBContext* x) { x->b = 0x12, x->c = 0x34; });
        m.run("func_05_40f1", 0x00);
        if (id < 0x0A || id > 0x13) {
            // Returned at once: no step ran, so nothing but the id's read moved.
            EXPECT_EQ(m.bc(), 0x1234) << std::hex << int(id);
            EXPECT_EQ(m.de(), 0xD101) << std::hex << int(id);
            EXPECT_EQ(m.translated()->a, uint8_t(id - 0x0A) & 0x7F) << "the step as the RST would read it";
        }
        EXPECT_EQ(m.wram(1, kD000, 0x40), d000) << std::hex << int(id);
        EXPECT_EQ(m.hram(0xFFB3), sounds) << "no sound";
        if (id != 0x13) {
            EXPECT_EQ(m.wram(1, kD100, 0x40), d100) << std::hex << int(id);
        } else {
            EXPECT_EQ(m.field(kD100, pu::kTileBase), 0x60);
            EXPECT_EQ(m.field(kD100, pu::kAttributes), 0x0B);
            EXPECT_EQ(m.field(kD100, pu::kLocal32), 0xFF);
        }
    }
}

TEST(PlayerCoupling, MountTrigger) {
    for (uint8_t scene : {0x00, 0x80}) {
        // The character free to mount but for the scene.
        Machine m(0x0B, 0);
        m.ram(kD000, {1, 0, 0, 0, 1, 0});
        m.field(kD000, pu::kCollisionFlags, 0x80);
        m.ram(kD100 + pu::kState, {1});
        m.ram(0xCC02, {scene});
        m.field(kD000, pu::kInvincible, 0x20);
        m.watch("func_05_4552");
        m.run("func_05_4948", 0xD1);
        ASSERT_EQ(m.calls_of("func_05_4552").size(), 1u);
        EXPECT_EQ(m.calls_of("func_05_4552")[0].d, 0xD1);
        EXPECT_EQ(m.byte(0xCC02), scene) << "restored";
        EXPECT_EQ(m.field(kD000, pu::kInvincible), 0);
        EXPECT_EQ(m.field(kD100, pu::kState), 3) << "the mount starts";
    }
}

} // namespace
