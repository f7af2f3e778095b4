// Hittable objects: the status rules in their order, the freeze step, the
// animation player with its backward jumps, the defeat with everything it
// counts, the defeat object, and deleting a record.
#include "kernel_rooms.h"

namespace {

using namespace kr;

// The object block is bytes 0x80-0xBF of this page, at 0xD680. The page's 0xC0 half is a separate
// slot for a secondary record, so a test can mark 0xD6C0 taken without touching the object under
// test.
constexpr uint8_t kPage = 0xD6;

// A field of the class-0x80 record on kPage, by page offset.
struct Field {
    // The same pair serves as a value to set before the run and as a value to expect after it.
    uint8_t offset, value;
};

// A view of the machine's RAM that keeps no copy, so an index after a run reads the result. It
// holds a reference, so the machine must outlive it. The bytes written stay when the view goes,
// which Defeat's constructor relies on.
struct Record {
    Machine& m;
    // 0xFFAC and 0xFFAD receive the block offset 0x80 and the page before the fields are set.
    // Fields are written in order, so a later one with the same offset wins.
    explicit Record(Machine& machine, const std::vector<Field>& fields = {}) : m(machine) {
        m.write(0xFFAC, {0x80});
        m.write(0xFFAD, {kPage});
        for (const Field& f : fields) m.ram(uint16_t(kPage << 8 | f.offset), {f.value});
    }
    uint8_t operator[](uint8_t offset) const { return m.byte(uint16_t(kPage << 8 | offset)); }
};

// One run of the status routine: the record and frame tick that go in, and the status in C, the
// page changes and the watched calls that come out.
struct StatusCase {
    const char* what;
    std::vector<Field> fields;
    uint8_t frame_tick;
    uint8_t status;
    // Laid over a snapshot of the page taken before the run. A field left out is therefore
    // expected to be unchanged, and one listed with its old value, such as 0xAE at 0x20 on an even
    // frame, only spells that out.
    std::vector<Field> after;
    // Watched routines in call order, named as bank:address. An empty list means that none of them
    // may run.
    std::vector<std::string> calls;
};

// Declared early because the state 0 case below also starts animation 0 and needs these tables.
void animation_data(Machine& m);

// Id 0x21's appearance row: set 0, collisions on with reaction row 5, stats
// row 1 (radii 6 and 7, damage 0xFC, health 5), tiles 2 x 3 on with palette 2.
void appearance_row(Machine& m) {
    // Rows are four bytes long, so id 0x21 has its row at 0x5D71 + 0x84 = 0x5DF5. The low bits of
    // 0x85 are the reaction row 5 that the state 0 case expects in field 0xA5.
    m.rom(0x3F, 0x5D71 + 4 * 0x21, {0x00, 0x85, 0x01, 0x23});
    // These four bytes end up in fields 0xA6-0xA9 in the same order, which is why health at 0xA9
    // becomes 5 when state 0 is set up.
    m.rom(0x3F, 0x5FF3 + 4 * 1, {6, 7, 0xFC, 5});
}

// The rules are exclusive and ordered: set-up, hit, knock-back, health 0, freeze. Several cases
// satisfy more than one rule at once, and the status and untouched counters show which rule won
// and that the later ones did not run.
TEST(HittableObjects, StatusRulesInOrder) {
    const std::vector<StatusCase> cases = {
        {"state 0 is set up first, even when hit", {{0x81, 0x21}, {0x84, 0}, {0xAA, 0x80}}, 0, 0,
         {{0xBD, 0x5C}, {0xBE, 1}, {0xAA, 0x80},
          // the appearance set-up: its row, then animation 0's first entry
          {0x9B, 2}, {0x9C, 2}, {0x9D, 6}, {0x9E, 0x23}, {0x9F, 0x01}, {0xA0, 3}, {0xA1, 0x0A}, {0xA2, 0x03},
          {0xA3, 0x51}, {0xA4, 0xA1}, {0xA5, 5}, {0xA6, 6}, {0xA7, 7}, {0xA8, 0xFC}, {0xA9, 5}},
         {"3F:4368"}},
        {"a hit wins over knock-back, health 0 and freeze",
         {{0x84, 8}, {0xAA, 0x80}, {0xAD, 3}, {0xA9, 0}, {0xAE, 0x10}}, 1, 4, {{0xAD, 3}, {0xAE, 0x10}}, {}},
        {"knock-back counts down and wins over health 0", {{0x84, 8}, {0xAD, 0x81}, {0xA9, 0}}, 0, 5,
         {{0xAD, 0x80}}, {}},
        {"knock-back 0x80 is none", {{0x84, 8}, {0xAD, 0x80}, {0xA9, 5}}, 0, 0, {{0xAD, 0x80}}, {}},
        {"health 0 is a defeat, before any freeze step", {{0x84, 8}, {0xA9, 0}, {0xAE, 5}}, 1, 3, {{0xAE, 5}}, {}},
        {"health 0 with local_3f bit 1 runs on, without a freeze step",
         {{0x84, 8}, {0xA9, 0}, {0xBF, 0x02}, {0xAE, 5}, {0x94, 0x12}}, 1, 0, {{0xAE, 5}, {0x94, 0x12}}, {}},
        {"nothing the matter", {{0x84, 8}, {0xAA, 0x7F}, {0xA9, 2}, {0xBF, 0xFD}}, 1, 0, {}, {}},
        // The freeze step, standing (state below 8): speed_z is cleared.
        {"freeze 0x20 waits on even frames", {{0x84, 4}, {0xA9, 1}, {0xAE, 0x20}, {0x8D, 0x40}, {0x94, 0x12}, {0x95, 0x34}},
         0, 2, {{0xAE, 0x20}, {0x8D, 0x40}, {0x94, 0}, {0x95, 0}}, {}},
        {"freeze 0x20 counts on odd frames", {{0x84, 4}, {0xA9, 1}, {0xAE, 0x20}, {0x8D, 0x40}}, 1, 2,
         {{0xAE, 0x1F}, {0x8D, 0x40}}, {}},
        {"0x1E is not yet shaking", {{0x84, 4}, {0xA9, 1}, {0xAE, 0x1F}, {0x8D, 0x40}}, 3, 2,
         {{0xAE, 0x1E}, {0x8D, 0x40}}, {}},
        {"odd counts below 0x1E shake x", {{0x84, 4}, {0xA9, 1}, {0xAE, 0x1E}, {0x8D, 0x41}}, 1, 2,
         {{0xAE, 0x1D}, {0x8D, 0x40}}, {}},
        {"even counts do not", {{0x84, 4}, {0xA9, 1}, {0xAE, 0x1D}, {0x8D, 0x41}}, 1, 2,
         {{0xAE, 0x1C}, {0x8D, 0x41}}, {}},
        {"the last freeze frame is still frozen", {{0x84, 4}, {0xA9, 1}, {0xAE, 1}, {0x8D, 0x41}}, 1, 2,
         {{0xAE, 0}, {0x8D, 0x41}}, {}},
        // From state 8 a record off the ground falls and bounces.
        {"state 7 stands", {{0x84, 7}, {0xA9, 1}, {0xAE, 5}, {0x8F, 0xF0}, {0x94, 0x12}, {0x95, 0x34}}, 0, 2,
         {{0x94, 0}, {0x95, 0}}, {}},
        {"z 1-8 stands", {{0x84, 8}, {0xA9, 1}, {0xAE, 5}, {0x8F, 8}, {0x94, 0x12}, {0x95, 0x34}}, 0, 2,
         {{0x94, 0}, {0x95, 0}}, {}},
        {"in the air it falls", {{0x84, 8}, {0xA9, 1}, {0xAE, 5}, {0x8F, 0xF0}, {0x94, 0x12}, {0x95, 0x00}}, 0, 2,
         {{0x8E, 0x12}, {0x8F, 0xF0}, {0x94, 0x32}, {0x95, 0x00}}, {"00:232B"}},
        {"z 0 falls too, and lands in a bounce", {{0x84, 9}, {0xA9, 1}, {0xAE, 5}, {0x8F, 0}, {0x94, 0x00}, {0x95, 0x03}},
         0, 2, {{0x8E, 0}, {0x8F, 0}, {0x94, 0x80}, {0x95, 0xFE}}, {"00:232B"}},
        {"once the bounce is over speed_z stops", {{0x84, 8}, {0xA9, 1}, {0xAE, 5}, {0x8F, 9}, {0x94, 0x12}, {0x95, 0x00}},
         0, 2, {{0x8E, 0}, {0x8F, 0}, {0x94, 0}, {0x95, 0}}, {"00:232B"}},
    };
    // A new machine for each case keeps counters and RAM from carrying over into the next.
    for (const StatusCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.watch("func_232b");
        m.watch("func_3f_4368");
        appearance_row(m);
        animation_data(m);
        Record r(m, k.fields);
        m.ram(uint16_t(kPage << 8 | 0x33), {0xE5}); // the byte at D:E, to show a stray store through DE
        // The snapshot has to come after the record and the byte at 0xD633 are in place and before
        // the run, or the setup itself would count as a change.
        const std::vector<uint8_t> page = m.bytes(uint16_t(kPage << 8), 256);
        // The freeze counter moves on odd ticks only. Tick 1 takes 0x1E to 0x1D, which is odd and
        // below 0x1E, so x goes from 0x41 to 0x40; tick 0 leaves the count alone.
        m.ram(0xCC00, {k.frame_tick});
        m.write(0xFF94, {0x5B, 0x00}); // the next random byte is 0x5C
        // C starts at 0x99, which no case expects as a status, so a path that forgets to set C
        // fails even where the answer is 0.
        m.regs(0x77, 0x11, 0x99, kPage, 0x33, 0x44, 0x55);
        ASSERT_TRUE(m.run(0x2844));
        EXPECT_EQ(m.cpu().c, k.status) << "status";
        EXPECT_EQ(m.cpu().d, kPage);
        std::vector<uint8_t> want = page;
        for (const Field& f : k.after) want[f.offset] = f.value;
        EXPECT_EQ(m.bytes(uint16_t(kPage << 8), 256), want) << "the fields named, and nothing else of the page";
        EXPECT_EQ(m.call_names(), k.calls);
        for (const Call& c : m.calls()) {
            EXPECT_EQ(c.d, kPage);
            // Position moves by the old speed before gravity is added: z 0xF000 with speed 0x0012
            // gives z 0xF012 and speed 0x0032. On landing the speed turns round at half its size,
            // 0x0300 becoming 0xFE80, which is -0x0180.
            if (c.address == 0x232B) {
                EXPECT_EQ(c.c, 0x20) << "gravity";
            }
            if (c.address == 0x4368) {
                EXPECT_EQ(c.shadow, 0x3F);
            }
        }
        EXPECT_EQ(m.shadow_bank(), kCallerBank);
        EXPECT_EQ(m.mapped_bank(), kCallerBank);
    }
}

// Animation data of id 0x21 in bank 0x0C. Animation 0 runs three entries and
// jumps back to its start; animation 1 jumps onto an 0xFF entry, which is read
// as an entry like any other.
void animation_data(Machine& m) {
    // Both lists hold one little-endian address per id, so the entry for 0x21 lies 0x42 bytes in.
    // These bytes point to the animation list at 0x5000 and the frame list at 0x5210.
    m.rom(0x0C, 0x6DF7 + 2 * 0x21, {0x00, 0x50});       // animation list of id 0x21
    m.rom(0x0C, 0x5000, {0x00, 0x51, 0x10, 0x51});      // animations 0 and 1
    m.rom(0x0C, 0x6EF7 + 2 * 0x21, {0x10, 0x52});       // frame list of id 0x21
    // The top two bits of a frame's second byte do not reach the layout pointer: 0x23 0xC1 gives
    // 0x0123 and 0x55 0x7F gives 0x3F55.
    m.rom(0x0C, 0x5210, {0x23, 0xC1, 0x55, 0x7F});      // frames 0 and 2
    // An entry is a duration, a byte offset into the frame list and a parameter. The jump distance
    // counts from its own byte: 0xF9 is -7, and 0x5107 - 7 = 0x5100. The last three bytes, at
    // 0x5108, are the entry that animation 1 reaches.
    m.rom(0x0C, 0x5100, {3, 0, 0x0A, 5, 2, 0x0B, 0xFF, 0xF9, 0xFF, 2, 0x0D});
    // 0xF7 is -9, so the jump goes from 0x5111 to 0x5108. The 0xFF found there is taken as a
    // duration of 255, with frame offset 2 and parameter 0x0D.
    m.rom(0x0C, 0x5110, {0xFF, 0xF7});
}

// Entry 0x2772 starts the animation numbered in A, while 0x275F advances the running one by a
// frame. The stored pointer names the entry to read next, so after a read it is three bytes past
// the entry used.
struct AnimationCase {
    const char* what;
    uint16_t entry;
    uint8_t a;
    uint8_t counter;
    uint16_t pointer;
    uint8_t counter_after, param_after;
    uint16_t pointer_after, layout_after;
};

TEST(HittableObjects, Animation) {
    const std::vector<AnimationCase> cases = {
        {"start animation 0", 0x2772, 0, 0x33, 0x1234, 3, 0x0A, 0x5103, 0x0123},
        {"a step before the count runs out only counts", 0x275F, 0, 3, 0x5103, 2, 0x99, 0x5103, 0x4444},
        {"the next entry when it runs out", 0x275F, 0, 1, 0x5103, 5, 0x0B, 0x5106, 0x3F55},
        {"0xFF 0xF9, 7 bytes in, jumps back to the start", 0x275F, 0, 1, 0x5106, 3, 0x0A, 0x5103, 0x0123},
        {"a jump onto another jump does not follow it", 0x2772, 1, 0, 0, 0xFF, 0x0D, 0x510B, 0x3F55},
    };
    for (const AnimationCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        animation_data(m);
        // 0x99 and 0x4444 appear in none of the tables. If they survive, no entry was read, which
        // is what the case that only counts expects.
        Record r(m, {{0x81, 0x21}, {0xA0, k.counter}, {0xA1, 0x99}, {0xA2, uint8_t(k.pointer)},
                     {0xA3, uint8_t(k.pointer >> 8)}, {0x9E, 0x44}, {0x9F, 0x44}});
        m.regs(k.a, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
        // Carry is set on purpose: if the table index picked it up, the wrong animation address
        // would be read.
        m.flags(false, false, false, true); // no carry into the animation number
        m.watch("rst_18");
        ASSERT_TRUE(m.run(k.entry));
        for (const Call& c : m.calls_of("rst_18")) {
            EXPECT_EQ(c.shadow, 0x0C) << "the tables read with bank 0x0C mapped the game's way";
            EXPECT_EQ(c.rom_bank, 0x0C);
        }
        EXPECT_EQ(r[0xA0], k.counter_after) << "anim_counter";
        EXPECT_EQ(r[0xA1], k.param_after) << "anim_param";
        EXPECT_EQ(r[0xA2] | r[0xA3] << 8, k.pointer_after) << "anim_pointer";
        EXPECT_EQ(r[0x9E] | r[0x9F] << 8, k.layout_after) << "sprite_layout_pointer";
        EXPECT_EQ(m.cpu().d, kPage);
        EXPECT_EQ(m.shadow_bank(), kCallerBank);
        EXPECT_EQ(m.mapped_bank(), kCallerBank);
    }
}

// Behaviours go on from an animation's start with what it leaves: HL at the
// frame's second byte, D the page.
TEST(HittableObjects, AnimationStartLeavesHL) {
    Machine m;
    animation_data(m);
    Record r(m, {{0x81, 0x21}, {0xA0, 0}, {0xA1, 0x99}, {0xA2, 0}, {0xA3, 0}, {0x9E, 0x44}, {0x9F, 0x44}});
    m.regs(1, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
    m.flags(false, false, false, true);
    ASSERT_TRUE(m.run(0x2772));
    EXPECT_EQ(r[0xA0], 0xFF) << "anim_counter";
    EXPECT_EQ(r[0xA1], 0x0D) << "anim_param";
    EXPECT_EQ(r[0xA2] | r[0xA3] << 8, 0x510B) << "anim_pointer";
    EXPECT_EQ(r[0x9E] | r[0x9F] << 8, 0x3F55) << "sprite_layout_pointer";
    // Animation 1 ends on frame offset 2, so its frame is at 0x5212 and the second byte at 0x5213.
    EXPECT_EQ(m.cpu().hl, 0x5213) << "the frame's second byte";
    EXPECT_EQ(m.cpu().d, kPage);
}

// The count stops at 0 and does not wrap to 0xFF. Z tells the caller that no enemies are left, and
// BC and DE must survive the call.
TEST(HittableObjects, EnemyCount) {
    struct Case {
        uint8_t before, after;
        bool z;
    };
    for (const Case& k : std::vector<Case>{{0, 0, true}, {1, 0, true}, {5, 4, false}}) {
        SCOPED_TRACE(int(k.before));
        Machine m;
        m.ram(0xCC30, {k.before});
        m.regs(0x77, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
        // Z goes in as the opposite of the expected result, so a routine that leaves the flag
        // alone fails.
        m.flags(!k.z, false, false, false);
        ASSERT_TRUE(m.run(0x249F));
        EXPECT_EQ(m.byte(0xCC30), k.after);
        EXPECT_EQ(m.cpu().f_z, k.z);
        EXPECT_EQ(m.cpu().hl, 0xCC30);
        EXPECT_EQ(m.cpu().bc, 0x1122);
        EXPECT_EQ(m.cpu().de, kPage << 8 | 0x33);
    }
}

// A defeated record on kPage with its place in object_block_list, and the
// secondary records of pages D0-D2 taken, so that the defeat object lands on
// page D3. Its enabled byte has both low bits set, which the allocator does
// not write.
struct Defeat {
    Machine m;
    Defeat(const std::vector<Field>& fields = {}) {
        m.watch("func_30e3");
        m.watch("room_object_service");
        m.allow_fallback(0x10, 0x5FBC, 0x5FC1); // room_object_service's dispatch runs in the interpreter
        Record r(m, {{0x80, 0x37}, {0x81, 0x21}, {0x84, 9}, {0x8B, 0x40}, {0x8D, 0x50}, {0x8F, 0xFC}, {0xAD, 0x07}});
        // Applied after the defaults, so a case can replace one of them or add a field such as
        // 0xBF.
        for (const Field& f : fields) m.ram(uint16_t(kPage << 8 | f.offset), {f.value});
        m.ram(0xD0C0, {1});
        m.ram(0xD1C0, {1});
        m.ram(0xD2C0, {1});
        // Pairs of page and offset. Deletion should clear the first and last, which lie in
        // 0x80-0xBF of this page; 0x40 is outside the block and 0xD2 is another page.
        m.ram(0xCCCA, {kPage, 0x80, kPage, 0x40, 0xD2, 0x80, kPage, 0x9F});
        m.ram(0xCC30, {3});
        // 0x03E6 is 998, so one defeat gives 999 and stays just short of the 1000 that sets game
        // flag 0.
        m.ram(0xC620, {0xE6, 0x03});
        m.ram(0xC63E, {0x10});
        // Sixteen separate byte tallies. 0xFE, 0xFF and 0xFD sit near the top to show that each
        // stops at 0xFF, by single or double counting, without carrying into its neighbour.
        m.ram(0xC64C, {0x00, 0xFE, 0xFF, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xFD});
        m.ram(0xC65C, {0x00, 0x01});
        // Equal read and write indices mean empty. One request therefore goes to 0xC0A0 and moves
        // the write index to 0xA1.
        m.write(0xFFB2, {0xA0, 0xA0}); // an empty sound request ring
        m.regs(0x77, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
    }
    // The defeat sound in the ring.
    void sound_queued() {
        EXPECT_EQ(m.byte(0xC0A0), 0x73) << "sound_request_queue";
        EXPECT_EQ(m.hram(0xFFB3), 0xA1) << "sound_queue_write_index";
    }
    ::testing::AssertionResult run(uint16_t entry) { return m.run(entry); }
    // Cleared list pairs become zeros where they stand; the pairs after them do not move up.
    void deleted() {
        EXPECT_EQ(m.bytes(uint16_t(kPage << 8 | 0x80), 64), std::vector<uint8_t>(64, 0)) << "the record";
        EXPECT_EQ(m.bytes(0xCCCA, 8), (std::vector<uint8_t>{0, 0, kPage, 0x40, 0xD2, 0x80, 0, 0})) << "object_block_list";
    }
};

// The four entry points differ in the kind they hand to the defeat object. Bit 0 of the kind also
// decides whether the two further calls are made, the second of which marks the record in the
// defeat memory.
TEST(HittableObjects, DefeatKinds) {
    struct Case {
        uint16_t entry;
        uint8_t kind;
    };
    for (const Case& k : std::vector<Case>{{0x27C2, 0x80}, {0x27C6, 0x81}, {0x27CA, 0x00}, {0x27CE, 0x01}}) {
        SCOPED_TRACE(k.entry);
        Defeat t;
        Machine& m = t.m;
        ASSERT_TRUE(t.run(k.entry));
        // The defeat object on page D3.
        EXPECT_EQ(m.bytes(0xD3C0, 3), (std::vector<uint8_t>{0x03, 0x02, 0x21})) << "enabled (the record's AND 3), id, sub_id";
        EXPECT_EQ(m.byte(0xD3C7), k.kind) << "counter2";
        // Secondary record fields sit 0x40 above their object counterparts, so 0xAD is carried
        // over to 0xED and 0x8B, 0x8D and 0x8F to 0xCB, 0xCD and 0xCF.
        EXPECT_EQ(m.byte(0xD3ED), 0x07) << "knockback_counter";
        EXPECT_EQ(m.byte(0xD3CB), 0x40);
        EXPECT_EQ(m.byte(0xD3CD), 0x50);
        EXPECT_EQ(m.byte(0xD3CF), 0xFC);
        std::vector<std::string> calls = {"00:0C74"};
        if (k.kind & 1) calls.insert(calls.end(), {"00:30E3", "10:5FBC"});
        EXPECT_EQ(m.call_names(), calls);
        EXPECT_EQ(m.calls()[0].a, 0x73) << "the defeat sound";
        t.sound_queued();
        if (k.kind & 1) {
            EXPECT_EQ(m.calls()[1].d, kPage);
            EXPECT_EQ(m.calls()[2].h, 2) << "the defeat memory marks the record";
            EXPECT_EQ(m.calls()[2].d, kPage);
        }
        // What a defeat counts.
        EXPECT_EQ(m.word(0xC620), 0x03E7) << "defeat_total";
        EXPECT_EQ(m.bytes(0xC6CA, 32), std::vector<uint8_t>(32, 0)) << "no game flag, 0 or another";
        EXPECT_EQ(m.byte(0xC63E), 0x11) << "enemy_defeat_counter";
        EXPECT_EQ(m.bytes(0xC64C, 16), (std::vector<uint8_t>{0x01, 0xFF, 0xFF, 0x11, 0x21, 0x31, 0x41, 0x51, 0x61, 0x71,
                                                           0x81, 0x91, 0xA1, 0xB1, 0xC1, 0xFE}))
            << "defeat_tally";
        // One defeat adds 3, from 0x0100 to 0x0103. The word stops at 0xFFFF, as the case starting
        // from 0xFFFE shows.
        EXPECT_EQ(m.word(0xC65C), 0x0103) << "tile_points";
        EXPECT_EQ(m.byte(0xCC30), 3) << "enemy_count is the defeat object's to count";
        t.deleted();
        EXPECT_EQ(m.shadow_bank(), kCallerBank);
    }
}

TEST(HittableObjects, DefeatCountsAndObject) {
    struct Case {
        const char* what;
        std::vector<Field> fields;
        std::vector<std::pair<uint16_t, std::vector<uint8_t>>> ram;
        // Only the addresses listed here are compared, unlike the status test, which checks the
        // whole page.
        std::vector<std::pair<uint16_t, std::vector<uint8_t>>> after;
        // Whether a defeat object appears. The sound goes with it: without an object, no request
        // may be queued.
        bool object;
    };
    // Two ways to get no object differ in the count. With local_3f bit 7 enemy_count drops from 3
    // to 2 at once; with all sixteen secondary records taken it stays 3.
    const std::vector<Case> cases = {
        {"the 1000th defeat sets game flag 0", {}, {{0xC620, {0xE7, 0x03}}}, {{0xC620, {0xE8, 0x03}}, {0xC6CA, {0x01}}},
         true},
        {"after which defeat_total stays", {}, {{0xC620, {0x34, 0x12}}, {0xC6CA, {0x01}}},
         {{0xC620, {0x34, 0x12}}, {0xC6CA, {0x01}}}, true},
        {"above 1000 with the flag cleared the flag comes back", {}, {{0xC620, {0x00, 0x20}}},
         {{0xC620, {0x01, 0x20}}, {0xC6CA, {0x01}}}, true},
        {"defeat_total stays at 0xFFFF", {}, {{0xC620, {0xFF, 0xFF}}}, {{0xC620, {0xFF, 0xFF}}, {0xC6CA, {0x01}}}, true},
        {"other game flags do not stop the count", {}, {{0xC620, {0x10, 0x00}}, {0xC6CA, {0xFE, 0xFF, 0xFF, 0xFF}}},
         {{0xC620, {0x11, 0x00}}, {0xC6CA, {0xFE, 0xFF, 0xFF, 0xFF}}}, true},
        {"the counters stay at their top", {},
         {{0xC63E, {0xFF}}, {0xC65C, {0xFE, 0xFF}}}, {{0xC63E, {0xFF}}, {0xC65C, {0xFF, 0xFF}}}, true},
        {"equipped item 0x3A counts the tally twice", {}, {{0xC6C5, {0x3A}}},
         {{0xC64C, {0x02, 0xFF, 0xFF, 0x12, 0x22, 0x32, 0x42, 0x52, 0x62, 0x72, 0x82, 0x92, 0xA2, 0xB2, 0xC2, 0xFF}}},
         true},
        {"local_3f bit 7: no defeat object, enemy_count counted here", {{0xBF, 0x80}}, {}, {{0xCC30, {2}}}, false},
        // Without the defeat object, HL and A hold enemy_count's address and value when game flag 0 is asked.
        {"no defeat object, game flag 0 set: defeat_total stays", {{0xBF, 0x80}}, {{0xC620, {0x34, 0x12}}, {0xC6CA, {0x01}}},
         {{0xC620, {0x34, 0x12}}, {0xC6CA, {0x01}}, {0xCC30, {2}}}, false},
        {"no free secondary record: no defeat object", {},
         {{0xD3C0, {1}}, {0xD4C0, {1}}, {0xD5C0, {1}}, {0xD6C0, {1}}, {0xD7C0, {1}}, {0xD8C0, {1}}, {0xD9C0, {1}},
          {0xDAC0, {1}}, {0xDBC0, {1}}, {0xDCC0, {1}}, {0xDDC0, {1}}, {0xDEC0, {1}}, {0xDFC0, {1}}},
         {{0xCC30, {3}}, {0xD3C1, {0}}}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Defeat t(k.fields);
        Machine& m = t.m;
        // Written over the constructor's values and before the run, so a case names only what
        // differs from the usual defeat.
        for (const auto& [address, bytes] : k.ram) m.ram(address, bytes);
        ASSERT_TRUE(t.run(0x27CA));
        for (const auto& [address, bytes] : k.after) EXPECT_EQ(m.bytes(address, bytes.size()), bytes) << std::hex << address;
        EXPECT_EQ(m.call_names(), k.object ? std::vector<std::string>{"00:0C74"} : std::vector<std::string>{});
        if (k.object) {
            EXPECT_EQ(m.byte(0xD3C1), 0x02);
            t.sound_queued();
        } else {
            EXPECT_EQ(m.hram(0xFFB3), 0xA0) << "no sound";
        }
        // The record and its list entries go in each case, even when no defeat object could be
        // made.
        t.deleted();
    }
}

TEST(HittableObjects, DeleteRecord) {
    Machine m;
    std::vector<uint8_t> page(256);
    // Setting bit 0 leaves no byte of the page zero, so any byte cleared by the routine shows up.
    for (size_t i = 0; i < page.size(); i++) page[i] = uint8_t(i | 1);
    m.ram(uint16_t(kPage << 8), page);
    // The whole list in use, its last pair another page's.
    std::vector<uint8_t> list = {kPage, 0x80, kPage, 0x7F, kPage, 0xBF, 0xD7, 0x80};
    while (list.size() < 32) list.insert(list.end(), {0xD8, 0x40});
    // The offsets 0x7F and 0xBF test both edges of the block: the first is just below it and
    // stays, the second is its last byte and goes. With all sixteen pairs filled, a search that
    // stops early or runs wide would also show.
    m.ram(0xCCCA, list);
    m.regs(0x77, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
    ASSERT_TRUE(m.run(0x2E28));
    std::vector<uint8_t> want = page;
    std::fill(want.begin() + 0x80, want.begin() + 0xC0, 0);
    EXPECT_EQ(m.bytes(uint16_t(kPage << 8), 256), want) << "only the class-0x80 block";
    list[0] = list[1] = list[4] = list[5] = 0;
    EXPECT_EQ(m.bytes(0xCCCA, 32), list);
    EXPECT_EQ(m.cpu().a, 0);
    // HL is left one past the cleared block, at 0xD6C0.
    EXPECT_EQ(m.cpu().hl, kPage << 8 | 0xC0);
    EXPECT_EQ(m.cpu().bc, 0x1122);
    EXPECT_EQ(m.cpu().d, kPage);
}

} // namespace
