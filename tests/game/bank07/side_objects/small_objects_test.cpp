// The small player-side objects: their set-up frames, the palettes of the
// companions, the box that follows the second character, id 0x07's
// scripted object, the tile probe's life, and id 0x1E's interpreted entry.
#include "side_objects.h"

namespace {

using namespace so;

constexpr uint8_t kCounter = 0x06, kDrawFlags = 0x1A;
// The sound index holds the low byte of the queue slot to fill next. With 0xA0 in it the first
// sound lands at 0xC0A0 and a second would land at 0xC0A1, so reading those two bytes tells which
// sound was played and whether there was another.
constexpr uint16_t kSoundQueue = 0xC0A0, kSoundIndex = 0xFFB3;
constexpr uint16_t kItem13Level = 0xC6B3, kPullItemState = 0xCC79, kGroundType = 0xCCB6;

// Gives a handler what the pass would give it, so that a test can also call the handler's own
// address: the record's page in D, 0x01 in E and the active class 0x00. It also points the sound
// index at the start of the queue, which the tests that go through the pass need as well. The
// active page is not set here.
void prepare(Machine& m, uint8_t page) {
    m.set([](GBContext* c) {
        c->hram[kActiveClass - 0xFF80] = 0x00;
        c->hram[kSoundIndex - 0xFF80] = 0xA0;
    });
    m.regs(0, 0, 0, page, 0x01, 0, 0);
}

struct SetUpCase {
    const char* what;
    // Names the handler in the failure message only; the record reaches it through the update
    // pass, by its id.
    const char* entry;
    uint8_t id;
    uint8_t enabled, flags, draw_flags;
    // An int, because -1 has to stand apart from every pack number a byte can hold.
    int pack;  // extra graphics pack, -1 = none
    uint8_t sound; // 0 = none
    uint8_t attributes;
};

TEST(SmallObjects, SetUpFrames) {
    const SetUpCase cases[] = {
        {"id 0x0C", "func_07_5bfb", 0x0C, 3, 0x87, 0x82, 0x1B, 0xB1, 0x00},
        {"id 0x13 takes the item's level", "func_07_5ba6", 0x13, 3, 0x12, 0x81, 0x1D, 0x00, 0x0A},
        {"id 0x08 goes on into its palette", "func_07_5bc1", 0x08, 3, 0x12, 0x81, 0x1E, 0x00, 0x0D},
        {"id 0x07", "func_07_5b49", 0x07, 3, 0x8C, 0x82, 0x1C, 0x74, 0x00},
        {"id 0x1D", "func_07_5b8a", 0x1D, 3, 0x84, 0x00, -1, 0x00, 0x00},
    };
    for (const SetUpCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        // Both bytes are put in for every case. Id 0x13 turns level 0x02 into 0x02 | 0x08 = 0x0A
        // and id 0x08 turns its state into 0x0D, while the rows that expect 0x00 show that the
        // other ids take neither.
        m.put_wram(0, kItem13Level, {0x02});
        m.put_wram(0, kPullItemState, {0x02});
        m.record(0xD6, k.id, 0);
        prepare(m, 0xD6);
        m.watch("func_3f_445b");
        ASSERT_TRUE(m.run("func_07_485a")) << k.entry;
        EXPECT_EQ(m.field(0xD6, kState), 1);
        EXPECT_EQ(m.field(0xD6, kEnabled), k.enabled);
        EXPECT_EQ(m.field(0xD6, kCollisionFlags), k.flags);
        EXPECT_EQ(m.field(0xD6, kLocal3C), 0xFF) << "the set-up ran";
        EXPECT_EQ(m.field(0xD6, kDrawFlags), k.draw_flags);
        // The base attributes and the current ones lie side by side at 0x1B and 0x1C, and the
        // set-up has to leave both alike.
        EXPECT_EQ(m.wram(1, 0xD61B, 2), (std::vector<uint8_t>{k.attributes, k.attributes}));
        const auto packs = m.calls_of("func_3f_445b");
        if (k.pack < 0) {
            EXPECT_TRUE(packs.empty());
        } else {
            ASSERT_EQ(packs.size(), 1u);
            // The pack number is passed in E.
            EXPECT_EQ(packs[0].e, k.pack);
        }
        EXPECT_EQ(m.read(kSoundQueue), k.sound);
        if (k.id == 0x07) {
            EXPECT_EQ(m.field(0xD6, kCounter), 0x10);
        }
    }
}

TEST(SmallObjects, StateOneOfTheCompanionsDoesNothing) {
    // These records start as the set-up frame leaves them, state 1 and enabled 3. The marker
    // values in the collision flags and attributes differ from what a set-up would write, so a
    // repeated set-up would show.
    for (uint8_t id : {0x0C, 0x13, 0x1D}) {
        SCOPED_TRACE(testing::Message() << "id " << int(id));
        Machine m;
        m.record(0xD6, id, 1, 3);
        m.field(0xD6, kCollisionFlags, {0x55});
        m.field(0xD6, kAttributesBase, {0x0B, 0x0B});
        prepare(m, 0xD6);
        const std::vector<uint8_t> before = m.wram(1, 0xD600, 0x40);
        // A write to a ROM address such as 0x4000-0x5FFF reaches the cartridge's mapper and
        // changes no memory, so comparing the record could not reveal it; the selected RAM bank
        // can.
        const uint8_t ram_bank = m.cpu().ram_bank;
        ASSERT_TRUE(m.run("func_07_485a"));
        EXPECT_EQ(m.wram(1, 0xD600, 0x40), before);
        EXPECT_EQ(m.cpu().ram_bank, ram_bank) << "nothing written to the mapper";
        EXPECT_EQ(m.field(0xD6, kState), 1);
        EXPECT_EQ(m.field(0xD6, kEnabled), 3);
        EXPECT_EQ(m.field(0xD6, kCollisionFlags), 0x55) << "no set-up again";
        EXPECT_TRUE(m.calls_of("func_3f_445b").empty());
        EXPECT_EQ(m.read(kSoundQueue), 0x00);
    }
}

TEST(SmallObjects, PullItemPaletteFollowsEveryFrame) {
    // Bit 1 of the state alone picks the palette, 0x0C when clear and 0x0D when set. 0xFD has
    // every bit but that one and still gives 0x0C; 0xFF adds it and gives 0x0D.
    const std::pair<uint8_t, uint8_t> cases[] = {{0x00, 0x0C}, {0x02, 0x0D}, {0xFD, 0x0C}, {0xFF, 0x0D}};
    for (const auto& [pull, palette] : cases) {
        SCOPED_TRACE(testing::Message() << "pull_item_state " << int(pull));
        Machine m;
        m.put_wram(0, kPullItemState, {pull});
        m.record(0xD6, 0x08, 1);
        prepare(m, 0xD6);
        m.watch("func_3f_445b");
        ASSERT_TRUE(m.run("func_07_5bc1"));
        EXPECT_EQ(m.field(0xD6, kState), 1) << "no set-up again";
        EXPECT_EQ(m.field(0xD6, kCollisionFlags), 0x00);
        EXPECT_EQ(m.wram(1, 0xD61B, 2), (std::vector<uint8_t>{palette, palette}));
        EXPECT_TRUE(m.calls_of("func_3f_445b").empty());
    }
}

TEST(SmallObjects, BoxFollowsTheSecondCharacterWhileItIsTheVehicle) {
    // Id 0x0A is the vehicle: the box takes over its position. With any other id there, 0x0B here,
    // the box deletes its own record.
    for (uint8_t id : {0x0A, 0x0B}) {
        SCOPED_TRACE(testing::Message() << "second character id " << int(id));
        Machine m;
        m.field(0xD1, kId, {id});
        // Five bytes from Y on: Y, X fraction, X, Z fraction, Z. The box starts at a different
        // place and height, so a match afterwards can only come from copying.
        m.field(0xD1, kY, {0x58, 0x00, 0x6C, 0x00, 0xFE});
        m.record(0xD8, 0x1D, 1, 3);
        m.field(0xD8, kY, {0x10, 0x00, 0x20, 0x00, 0x00});
        // A pause would hold this set-up record back in the update pass. The second pass runs it
        // regardless, so the box keeps up with the vehicle, or goes away, during a pause too.
        m.put_wram(0, kSidePause, {0x01});
        m.set([](GBContext* c) { c->hram[kActiveClass - 0xFF80] = 0x00; });
        ASSERT_TRUE(m.run("func_07_4902"));
        if (id == 0x0A) {
            EXPECT_EQ(m.wram(1, 0xD80B, 5), (std::vector<uint8_t>{0x58, 0x00, 0x6C, 0x00, 0xFE}));
        } else {
            EXPECT_EQ(m.field(0xD8, kEnabled), 0) << "deleted, paused or not";
        }
    }
}

struct ScriptedCase {
    const char* what;
    uint8_t counter, ground;
    bool full;  // every scripted record in use
    bool made;
    uint8_t counter_out;
};

TEST(SmallObjects, Id07MakesItsScriptedObjectOnGroundType8) {
    // The counter is decremented first and the ground type matters only in the frame it reaches 0.
    // From 0x01 it gets to 0x00 and tests; from 0x00 it wraps to 0xFF and does not, so the next
    // test comes 256 frames after the last.
    const ScriptedCase cases[] = {
        {"counting down", 0x02, 0x08, false, false, 0x01},
        {"run out on ground type 8", 0x01, 0x08, false, true, 0x00},
        {"run out elsewhere: 256 frames to the next test", 0x01, 0x03, false, false, 0x00},
        {"the wrap", 0x00, 0x08, false, false, 0xFF},
        {"no scripted record free", 0x01, 0x08, true, false, 0x00},
    };
    for (const ScriptedCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.put_wram(0, kGroundType, {k.ground});
        m.record(0xD6, 0x07, 1, 3);
        m.field(0xD6, kCounter, {k.counter});
        m.field(0xD6, 0x09, {0x14});
        m.field(0xD6, kY, {0x48, 0x00, 0x60, 0x00, 0xF8});
        // Scripted records occupy the upper half of each page, from offset 0x40. Filling D2 to DF
        // leaves the search nothing, and id 0x33 serves as a marker that shows whether the first
        // one was overwritten.
        if (k.full)
            for (int page = 0xD2; page <= 0xDF; page++) m.field(uint8_t(page), 0x40, {0x01, 0x33});
        // E040, the search's end, echoes C040
        m.put_wram(0, 0xC040, std::vector<uint8_t>(0x40, 0x5A));
        prepare(m, 0xD6);
        ASSERT_TRUE(m.run("func_07_5b49"));
        EXPECT_EQ(m.field(0xD6, kCounter), k.counter_out);
        EXPECT_EQ(m.field(0xD2, 0x41), k.made ? 0x15 : k.full ? 0x33 : 0x00);
        // If the search ran off page DF and its end were taken for a free record, the new object
        // would be written at 0xE040 and show up here as bytes other than 0x5A.
        EXPECT_EQ(m.wram(0, 0xC040, 0x40), std::vector<uint8_t>(0x40, 0x5A));
        // Fields of the scripted record sit 0x40 above those of its maker: angle 0x09 goes to
        // 0x49, and Y, X and Z at 0x0B, 0x0D and 0x0F go to 0x4B, 0x4D and 0x4F.
        if (k.made) {
            EXPECT_EQ(m.field(0xD2, 0x49), 0x14) << "its angle";
            EXPECT_EQ(m.field(0xD2, 0x4B), 0x48);
            EXPECT_EQ(m.field(0xD2, 0x4D), 0x60);
            EXPECT_EQ(m.field(0xD2, 0x4F), 0xF8);
        }
    }
}

// Every frame, before its state, id 0x07 hands its knock-back on: the
// character takes the longer count and our angle, ours is cleared.
TEST(SmallObjects, Id07HandsItsKnockBackOn) {
    // Our count is 5. Against 2 the character ends with 5, against 7 it keeps 7; in both cases its
    // angle 0x04 gives way to our 0x1C, even where its own count was the longer.
    const std::pair<uint8_t, uint8_t> cases[] = {{0x02, 0x05}, {0x07, 0x07}};
    for (const auto& [theirs, after] : cases) {
        SCOPED_TRACE(int(theirs));
        Machine m;
        m.record(0xD6, 0x07, 1, 3);
        // Falls to 4 in the same call, which shows that the state still runs after the hand-over.
        m.field(0xD6, kCounter, {0x05});
        m.field(0xD6, kKnockbackAngle, {0x1C, 0x05});
        m.field(0xD0, kKnockbackAngle, {0x04, theirs});
        prepare(m, 0xD6);
        ASSERT_TRUE(m.run("func_07_5b49"));
        EXPECT_EQ(m.wram(1, 0xD02C, 2), (std::vector<uint8_t>{0x1C, after}));
        EXPECT_EQ(m.field(0xD6, kKnockbackCounter), 0x00);
        EXPECT_EQ(m.field(0xD6, kCounter), 0x04);
    }
}

// Id 0x13's palette is its item's level with bit 3 set (VRAM bank 1).
TEST(SmallObjects, Id13PaletteSetsTheBankBit) {
    Machine m;
    // Bit 3 is already set in this level, which tells setting the bit from adding 8 (0x13) or
    // toggling it (0x03).
    m.put_wram(0, kItem13Level, {0x0B});
    m.record(0xD6, 0x13, 0);
    prepare(m, 0xD6);
    ASSERT_TRUE(m.run("func_07_5ba6"));
    EXPECT_EQ(m.wram(1, 0xD61B, 2), (std::vector<uint8_t>{0x0B, 0x0B}));
}

TEST(SmallObjects, Id1EStartsInTheInterpreterAndGoesOnTranslated) {
    Machine m;
    // Animation 0 of id 0x1E: one entry of 5 frames, frame offset 2.
    m.put_rom(7, 0x6401 + 2 * 0x1E, {0x00, 0x65});
    m.put_rom(7, 0x6500, {0x10, 0x65});
    // Five frames, frame offset 2, parameter 7. The offset selects the word at 0x6600 + 2, which
    // is 0xD234.
    m.put_rom(7, 0x6510, {0x05, 0x02, 0x07});
    m.put_rom(7, 0x6461 + 2 * 0x1E, {0x00, 0x66});
    m.put_rom(7, 0x6600, {0x11, 0x22, 0x34, 0xD2});
    m.allow_fallback(7, 0x5BE4, 0x5BE7);
    m.record(0xD6, 0x1E, 0);
    m.set([](GBContext* c) { c->hram[kSoundIndex - 0xFF80] = 0xA0; });
    m.watch("func_3f_445b");
    // Called directly instead of through run(), which returns only success and would drop the list
    // of interpreted addresses needed below.
    gbx::Result r = m.call(m.address("func_07_485a"));
    ASSERT_TRUE(r.ok) << r.failure;
    bool entry_interpreted = false;
    for (const GBFallbackSite& f : r.fallbacks)
        if (f.bank == 7 && f.address == 0x5BE4) entry_interpreted = true;
    EXPECT_TRUE(entry_interpreted);
    EXPECT_EQ(m.field(0xD6, kState), 1);
    EXPECT_EQ(m.field(0xD6, kEnabled), 3);
    EXPECT_EQ(m.field(0xD6, kCollisionFlags), 0x84);
    EXPECT_EQ(m.field(0xD6, kRadiusY), 9);
    EXPECT_EQ(m.field(0xD6, kDrawFlags), 0x82);
    ASSERT_EQ(m.calls_of("func_3f_445b").size(), 1u);
    EXPECT_EQ(m.calls_of("func_3f_445b")[0].e, 0x1F);
    // From 0x1E on: the picture address, where 0xD234 has become 0x1234 without its top bits; the
    // 5 frames; the parameter 7; and 0x6513, the address just after the three-byte entry at
    // 0x6510.
    EXPECT_EQ(m.wram(1, 0xD61E, 6), (std::vector<uint8_t>{0x34, 0x12, 0x05, 0x07, 0x13, 0x65}));
    // State 1 is the lone return after id 0x13's handler.
    m.field(0xD6, kLocal30, {0x77});
    const std::vector<uint8_t> before = m.wram(1, 0xD600, 0x40);
    const uint8_t ram_bank = m.cpu().ram_bank;
    ASSERT_TRUE(m.run("func_07_485a"));
    EXPECT_EQ(m.wram(1, 0xD600, 0x40), before);
    EXPECT_EQ(m.cpu().ram_bank, ram_bank) << "nothing written to the mapper";
    EXPECT_EQ(m.read(kSoundQueue), 0x00) << "no sound";
    EXPECT_EQ(m.field(0xD6, kState), 1);
    EXPECT_EQ(m.field(0xD6, kEnabled), 3);
}

} // namespace

namespace {

using namespace so;

struct ProbeCase {
    const char* what;
    bool reacts;
    // Two bytes at 0xC65C, low byte first: a reaction takes 0x0010 to 0x0011, and 0xFFFF stays put
    // instead of wrapping to 0.
    std::vector<uint8_t> points_in, points_out;
    uint8_t sound;
};

// The update pass enters id 0x15 with the flags of rst_00's last add,
// 2 x 0x15 + 0xAA: nonzero, half carry.
void enter_probe(Machine& m) {
    prepare(m, 0xD9);
    // 0x2A + 0xAA = 0xD4: the low digits carry into the high ones but the sum stays under 0x100,
    // so half carry is set and carry is not. A direct call skips that add, hence the flags are put
    // in by hand.
    m.flags(false, false, true, false);
}

TEST(SmallObjects, TileProbeScoresOnceAndLivesFourFrames) {
    const ProbeCase cases[] = {
        {"the tile reacts", true, {0x10, 0x00}, {0x11, 0x00}, 0xA9},
        {"the points saturate", true, {0xFF, 0xFF}, {0xFF, 0xFF}, 0xA9},
        {"no reaction", false, {0x10, 0x00}, {0x10, 0x00}, 0x50},
    };
    for (const ProbeCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        if (k.reacts) {
            // The whole room is filled with the reacting tile, so the outcome does not depend on
            // which cell the probe covers. Without this the machine's default holds, in which tile
            // 0 is not listed and nothing reacts.
            m.reacting_tile(0x21);
            m.room_tiles(0x21);
        }
        m.allow_fallback(6, 0x4713, 0x4720);
        m.put_wram(0, 0xC65C, k.points_in);
        m.record(0xD9, 0x15, 0);
        enter_probe(m);
        ASSERT_TRUE(m.run("func_07_5b1f"));
        EXPECT_EQ(m.wram(0, 0xC65C, 2), k.points_out);
        EXPECT_EQ(m.read(kSoundQueue), k.sound);
        EXPECT_EQ(m.read(kSoundQueue + 1), 0x00) << "one sound";
        const auto actions = m.calls_of("apply_tile_action");
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].high(0xFF8F), 0x06) << "tile action 6";
        // B is the Y and C the X of the action in pixels, and tiles are 16 pixels wide and high:
        // the row goes in the high digit, the column in the low one. Y 0x48 and X 0x60 would give
        // cell 0x46.
        const uint8_t cell = uint8_t((actions[0].b & 0xF0) | actions[0].c >> 4);
        EXPECT_EQ(m.room_tile(cell), k.reacts ? Machine::kReactedTile : 0x00) << "the tile under it";
        EXPECT_EQ(m.field(0xD9, kState), 1);
        EXPECT_EQ(m.field(0xD9, kCollisionFlags), 0x8D);
        // The set-up call above is not counted. The record must still be enabled at the start of
        // each of the four calls, and the registers and flags are put back each time because the
        // previous call may have changed them.
        for (int frame = 1; frame <= 4; ++frame) {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            EXPECT_EQ(m.field(0xD9, kEnabled), 1);
            enter_probe(m);
            ASSERT_TRUE(m.run("func_07_5b1f"));
        }
        EXPECT_EQ(m.field(0xD9, kEnabled), 0) << "deleted in its fourth frame";
        EXPECT_EQ(m.wram(0, 0xC65C, 2), k.points_out) << "scored only once";
    }
}

} // namespace
