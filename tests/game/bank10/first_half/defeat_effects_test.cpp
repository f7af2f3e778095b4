// The defeat effects: when each one ends, what it counts off, whether it
// leaves an item (the record turning into a pick-up in place) and how the
// flashing effect alternates its palette.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD3C0;
constexpr uint16_t kFlash = 0x4499, kLong = 0x4524, kStartAnimation = 0x28CF;
constexpr uint16_t kFrameTick = 0xCC00, kEnemyCount = 0xCC30, kSoundIndex = 0xFFB3, kSoundRing = 0xC000;  // + the ring index

// The game's end marks: id 0x02's animation 0 and 1, id 0x04's animation 0.
const std::vector<uint8_t> kFlashShort = {2, 2, 2, 4, 4, 4, 2}, kFlashLong = {2, 2, 2, 8, 4, 4, 4, 2},
                           kLongEffect = {8, 8, 8, 8, 8, 8, 2, 6, 6, 4, 4, 4, 4};

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t id) : SecondaryMachine(gbx_test_image(), kPage) {
        put_animations(id);
        field(kEnabled, 0x15);
        field(kId, id);
        field(kY, 0x48);
        field(kX, 0x62);
        field(kZ, 0xFE);
        field(kYFraction, 0x80);
        field(kAttributes, 0x0A);
        // The first-frame set-up starts animation 0.
        regs(0, 0, 0, kPage, 0, 0, 0);
        const auto r = call(kStartAnimation);
        EXPECT_TRUE(r.ok) << r.failure;
    }
    bool alive(uint8_t id) const { return field(kEnabled) != 0 && field(kId) == id && field(kState) != 0; }
    void run(uint16_t entry) {
        regs(0, 0, 0, kPage, 0xC1, 0, 0);
        const auto r = call(entry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    // Runs until the record is no longer the effect; the number of runs.
    int run_to_end(uint16_t entry, uint8_t id) {
        int runs = 0;
        do {
            write(kFrameTick, {uint8_t(runs)});
            run(entry);
            runs++;
        } while (alive(id) && runs < 200);
        return runs;
    }

private:
    // Animations in bank 0x15: each entry duration, frame 0, param 0; the
    // last one param 0xFF, or for the flash 0x0E, non-zero without a bit of
    // the L its frame load leaves (0xF1).
    void put_animations(uint8_t id) {
        const uint16_t list = uint16_t(0x7A00 + id * 0x100);
        put_rom(0x15, uint16_t(0x718F + 2 * id), {uint8_t(list), uint8_t(list >> 8)});
        put_rom(0x15, uint16_t(0x7237 + 2 * id), {0xF0, uint8_t((list >> 8) + 0)});
        put_rom(0x15, uint16_t(list + 0xF0), {0x00, 0x50});
        const std::vector<uint8_t>* sequences[] = {id == 0x02 ? &kFlashShort : &kLongEffect, &kFlashLong};
        uint16_t at = uint16_t(list + 4);
        for (int n = 0; n < 2; n++) {
            put_rom(0x15, uint16_t(list + 2 * n), {uint8_t(at), uint8_t(at >> 8)});
            std::vector<uint8_t> bytes;
            for (uint8_t d : *sequences[n]) bytes.insert(bytes.end(), {d, 0x00, 0x00});
            bytes.insert(bytes.end(), {0x01, 0x00, uint8_t(id == 0x02 ? 0x0E : 0xFF)});
            put_rom(0x15, at, bytes);
            at = uint16_t(at + bytes.size());
        }
    }
};

void expect_pick_up(const Machine& m, uint8_t item, const std::string& at) {
    EXPECT_EQ(m.field(kEnabled), 0x01) << at;  // enabled AND 3
    EXPECT_EQ(m.field(kId), 0x01) << at;
    EXPECT_EQ(m.field(kSubId), item) << at;
    EXPECT_EQ(m.field(kState), 0x00) << at;
    EXPECT_EQ(m.field(kY), 0x48) << at;
    EXPECT_EQ(m.field(kX), 0x62) << at;
    EXPECT_EQ(m.field(kZ), 0xFE) << at;
    EXPECT_EQ(m.field(kYFraction), 0x00) << at;
    EXPECT_EQ(m.field(kDrawFlags), 0x00) << at;
}

void expect_deleted(const Machine& m, const std::string& at) {
    EXPECT_EQ(m.bytes(kRecord, 0x40), std::vector<uint8_t>(0x40, 0)) << at;
}

// The flashing effect: its length by animation, the count-off and drop
// bits of counter2, and what an empty drop table leaves.
TEST(DefeatEffects, FlashingEffectEnds) {
    struct Case {
        uint8_t counter2, knockback, item, enemies;
        int runs;
        uint8_t enemies_after;
        bool drops;
    } cases[] = {
        {0x01, 0x00, 0x0F, 2, 20, 1, true},   // counts off, may drop
        {0x00, 0x80, 0x0F, 2, 28, 2, true},   // knocked back: animation 1; nothing counted
        {0x81, 0x00, 0x0F, 2, 20, 1, false},  // counts off, never drops
        {0x80, 0x05, 0x0F, 2, 20, 2, false},  // the bank-0x0C maker's value
        {0x01, 0x00, 0xFF, 1, 20, 0, false},  // nothing to drop: deleted in the same run
        {0x01, 0x7F, 0x0F, 0, 20, 0, true},   // the count never goes below 0
    };
    for (const Case& k : cases) {
        Machine m(0x02);
        m.field(kSubId, 0x0C);
        m.field(kCounter2, k.counter2);
        m.field(kKnockback, k.knockback);
        gbx::drop_row_kind(m, 0x0C, k.item);
        m.write(0xC608, {0x01}); // kind 0x0F available
        m.watch("func_3f_4757");
        m.write(kEnemyCount, {k.enemies});
        const std::string at = "counter2 " + std::to_string(k.counter2) + " knockback " + std::to_string(k.knockback) +
                               " item " + std::to_string(k.item);
        EXPECT_EQ(m.run_to_end(kFlash, 0x02), k.runs) << at;
        // The drop is asked for class 0: the record's own sub_id.
        const auto drops = m.calls_of("func_3f_4757");
        EXPECT_EQ(drops.size(), k.counter2 & 0x80 ? 0u : 1u) << at;
        for (const auto& call : drops) EXPECT_EQ(call.c, 0x00) << at;
        EXPECT_EQ(m.read(kEnemyCount), k.enemies_after) << at;
        if (k.drops)
            expect_pick_up(m, k.item, at);
        else
            expect_deleted(m, at);
    }
}

// The count is lowered in the run that ends the effect, not before.
TEST(DefeatEffects, CountedOffOnlyAtTheEnd) {
    Machine m(0x02);
    m.field(kCounter2, 0x01);
    m.write(kEnemyCount, {1});
    gbx::drop_row_kind(m, m.field(kSubId), 0xFF);
    for (int run = 1; run < 20; run++) {
        m.run(kFlash);
        ASSERT_EQ(m.read(kEnemyCount), 1) << "run " << run;
    }
    m.run(kFlash);
    EXPECT_EQ(m.read(kEnemyCount), 0);
}

// Palette bit 0 flips in runs with an even frame_tick; draw priority 2
// from the first run; the effect queues no sound of its own.
TEST(DefeatEffects, FlashFollowsFrameParity) {
    Machine m(0x02);
    const uint8_t index = m.hram(kSoundIndex);
    const uint8_t ticks[] = {0x10, 0x11, 0x13, 0x14, 0x16, 0x17};
    const uint8_t want[] = {0x0B, 0x0B, 0x0B, 0x0A, 0x0B, 0x0B};
    for (int i = 0; i < 6; i++) {
        m.write(kFrameTick, {ticks[i]});
        m.run(kFlash);
        EXPECT_EQ(m.field(kAttributes), want[i]) << "tick " << int(ticks[i]);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kState), 0x01);
    }
    EXPECT_EQ(m.hram(kSoundIndex), index);
}

// The long effect: 80 runs (a first run without a tick, 78 ticks, the end
// test); one creature counted off whatever its sub_id; a drop only for a
// non-zero sub_id with no counted creature left; sound 0x79 with a sub_id.
TEST(DefeatEffects, LongEffectEnds) {
    struct Case {
        uint8_t sub_id, enemies, item;
        uint8_t enemies_after;
        bool drops, sound;
    } cases[] = {
        {0x70, 1, 0x0F, 0, true, true},
        {0x70, 2, 0x0F, 1, false, true},   // another creature is left
        {0x00, 1, 0x0F, 0, false, false},  // made by a script: never drops
        {0x70, 1, 0xFF, 0, false, true},   // nothing to drop
        {0x05, 0, 0x0F, 0, true, true},    // nothing counted: drops
    };
    for (const Case& k : cases) {
        Machine m(0x04);
        m.field(kSubId, k.sub_id);
        gbx::drop_row_kind(m, k.sub_id, k.item);
        m.write(0xC608, {0x01}); // kind 0x0F available
        m.watch("func_3f_4757");
        m.write(kEnemyCount, {k.enemies});
        const uint8_t index = m.hram(kSoundIndex);
        const std::string at = "sub_id " + std::to_string(k.sub_id) + " enemies " + std::to_string(k.enemies) +
                               " item " + std::to_string(k.item);
        m.write(kFrameTick, {0});
        m.run(kLong);
        EXPECT_EQ(m.field(kDrawFlags), 0x80) << at;
        EXPECT_EQ(m.field(kState), 0x01) << at;
        EXPECT_EQ(m.field(kAnimParam), 0x00) << at;
        EXPECT_EQ(m.field(kAttributes), 0x0A) << at;  // no flashing, even at an even frame_tick
        if (k.sound) {
            EXPECT_EQ(m.hram(kSoundIndex), ((index + 1) & 0xAF)) << at;
            EXPECT_EQ(m.read(uint16_t(kSoundRing | index)), 0x79) << at;
        } else {
            EXPECT_EQ(m.hram(kSoundIndex), index) << at;
        }
        EXPECT_EQ(m.run_to_end(kLong, 0x04) + 1, 80) << at;
        for (const auto& call : m.calls_of("func_3f_4757")) EXPECT_EQ(call.c, 0x00) << at;
        EXPECT_EQ(m.read(kEnemyCount), k.enemies_after) << at;
        if (k.drops)
            expect_pick_up(m, k.item, at);
        else
            expect_deleted(m, at);
    }
}

}  // namespace
