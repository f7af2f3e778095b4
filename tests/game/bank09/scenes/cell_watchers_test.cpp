// Id 0x6B's watchers of one cell or of the room's entry (sub-ids 0x06,
// 0x07, 0x08, 0x09, 0x0B), entered through the sub-id table.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint8_t kAngle = 0x09;

uint16_t pointer(const Machine& m) {
    return uint16_t(m.field(kPointer) | m.field(Field(kPointer + 1)) << 8);
}

// Room 0x42 in group 0, in play, with area variant v.
void room_42(Machine& m, uint8_t flags, uint8_t variant) {
    m.ram(0xCC49, {0x00});
    m.ram(0xCC4C, {0x42});
    m.ram(m.room_flag_address(0, 0x42), {flags});
    m.ram(0xCC4E, {variant});
    m.ram(0xCD00, {0x01});
}

// Sub-id 0x06: the script is set at once but runs from the frame the tile
// is 0x04; a room that had the scene deletes it at once.
TEST(CellWatchers, TileStartsTheScene) {
    {
        Machine m;
        m.room_flag_byte(0x40);
        m.set_field(kId, {0x6B, 0x06});
        m.frame("func_09_60ee");
        EXPECT_TRUE(m.deleted());
    }
    Machine m;
    m.room_flag_byte(0xBF);
    m.put_script(0x66FD, {0xF0, 0xF0, 0xF0}); // one frame each
    m.set_field(kId, {0x6B, 0x06});
    m.set_field(kY, {0x58, 0x00, 0x38});
    m.ram(0xCF53, {0x05});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(pointer(m), 0x66FD);
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(pointer(m), 0x66FD);
    m.ram(0xCF53, {0x04});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(pointer(m), 0x66FE);
    m.ram(0xCF53, {0x05}); // from now on the script runs whatever the tile
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(pointer(m), 0x66FF);
}

// Sub-id 0x07's first frame: only room 0x42 in variant 3 with its own flag
// bits clear keeps it, made to survive the room's reload.
TEST(CellWatchers, VariantWatcherSetUp) {
    struct Case {
        const char* what;
        uint8_t room, flags, variant, mask;
        bool kept;
    } cases[] = {
        {"other room", 0x43, 0x00, 3, 0x80, false},
        {"other variant", 0x42, 0x00, 2, 0x80, false},
        {"its bit set", 0x42, 0x80, 3, 0x80, false},
        {"the other record's bit set", 0x42, 0x80, 3, 0x40, true},
        {"nothing set", 0x42, 0x3F, 3, 0x80, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        room_42(m, k.flags, k.variant);
        m.ram(0xCC4C, {k.room});
        m.ram(m.room_flag_address(0, k.room), {k.flags});
        m.set_field(kId, {0x6B, 0x07});
        m.set_field(kY, {k.mask, 0x00, 0x55});
        m.frame("func_09_60ee");
        EXPECT_EQ(m.deleted(), !k.kept);
        if (k.kept) {
            EXPECT_EQ(m.field(kEnabled), 0x03);
            EXPECT_EQ(m.field(kState), 1);
        }
    }
}

// Tile 0x9C in its cell, then the variant changing under a fade: the bits,
// tiles 0x09 and 0xBC in cells x-1 and x, sound 0x4D, gone. A change with
// no fade waits; leaving the room deletes it in any state.
TEST(CellWatchers, VariantWatcherChangesTheRoom) {
    Machine m;
    room_42(m, 0x01, 3);
    m.ram(0xC4AB, {0x00});
    m.ram(0xCF54, {0x11});
    m.ram(0xCF55, {0x22});
    m.set_field(kId, {0x6B, 0x07, 0x00, 0x01});
    m.set_field(kY, {0x40, 0x00, 0x55});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 1);
    m.ram(0xCF55, {0x9C});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 2);
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 2); // still variant 3
    m.ram(0xC4AB, {0x02});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 2); // a fade, but still variant 3
    m.ram(0xC4AB, {0x00});
    m.ram(0xCC4E, {0x00});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 2); // no fade yet
    EXPECT_EQ(m.byte(m.room_flag_address(0, 0x42)), 0x01);
    m.ram(0xC4AB, {0x80}); // any fade kind
    m.ram(0xCD02, {0x02}); // entered going down: the sound is this watcher's own
    m.set_field(kY, {0x41}); // a mask bit already set stays set, and so do the others
    m.ram(m.room_flag_address(0, 0x42), {0x05});
    m.frame("func_09_60ee");
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(m.room_flag_address(0, 0x42)), 0x45);
    EXPECT_EQ(m.byte(0xCF54), 0x09);
    EXPECT_EQ(m.byte(0xCF55), 0xBC);
    EXPECT_EQ(m.sounds_since(0xA0), (std::vector<uint8_t>{0x4D}));

    for (uint8_t state : {1, 2}) {
        SCOPED_TRACE(int(state));
        Machine left;
        room_42(left, 0x00, 3);
        left.ram(0xCC4C, {0x41});
        left.set_field(kId, {0x6B, 0x07, 0x00, state});
        left.frame("func_09_60ee");
        EXPECT_TRUE(left.deleted());
    }
    Machine changed;
    room_42(changed, 0x00, 1);
    changed.set_field(kId, {0x6B, 0x07, 0x00, 0x01});
    changed.frame("func_09_60ee");
    EXPECT_TRUE(changed.deleted());
}

// Sub-id 0x08: nothing until the room is in play, then sound 0x4D only for
// an entry going up; gone either way.
TEST(CellWatchers, EntrySound) {
    struct Case {
        uint8_t transition, direction;
        bool deleted;
        std::vector<uint8_t> sounds;
    } cases[] = {
        {0x08, 0x00, false, {}},
        {0x02, 0x00, false, {}},
        {0x01, 0x00, true, {0x4D}},
        {0x01, 0x02, true, {}},
        {0x01, 0x03, true, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.transition) * 16 + k.direction);
        Machine m;
        m.ram(0xCD00, {k.transition});
        m.ram(0xCD02, {k.direction});
        m.set_field(kId, {0x6B, 0x08});
        m.regs(0x5A, 0x09, 0x5C, kPage, 0x41, 0x5D, 0x5E); // B = the bank, as the $40 loop leaves it
        gbx::Result r = m.call(m.address("func_09_60ee"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.deleted(), k.deleted);
        EXPECT_EQ(m.sounds_since(0xA0), k.sounds);
    }
}

// Sub-id 0x09: marks its cell; once the mark is cleared, a secondary object
// 0x01 at its place with the character's facing as angle.
TEST(CellWatchers, MarkedCellSendsAnObject) {
    for (uint8_t direction : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(direction));
        Machine m;
        m.room_flag_byte(0x00);
        m.ram(0xD008, {direction});
        m.ram(0xCCC5, {0xFF});
        m.set_field(kId, {0x6B, 0x09});
        m.set_field(kY, {0x38, 0x00, 0x88, 0x00, 0x00});
        m.frame("func_09_60ee");
        EXPECT_EQ(m.byte(0xCCC5), 0x38);
        EXPECT_EQ(m.field(kState), 1);
        m.frame("func_09_60ee");
        EXPECT_FALSE(m.deleted());
        m.ram(0xCCC5, {0xFF});
        m.frame("func_09_60ee");
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.wram(1, 0xD0C0, 4), (std::vector<uint8_t>{0x01, 0x01, 0x0E, 0x01}));
        EXPECT_EQ(m.field_of(0xD0C0, kAngle), direction * 8);
        EXPECT_EQ(m.field_of(0xD0C0, kY), 0x38);
        EXPECT_EQ(m.field_of(0xD0C0, kX), 0x88);
        EXPECT_TRUE(m.empty(0xD240)); // nothing else made
    }
}

// Sub-id 0x09's first frame: param 0 stays away from a room whose item was
// taken, param 1 does not; with no secondary record free it keeps trying.
TEST(CellWatchers, MarkedCellItemBitAndFullRecords) {
    for (uint8_t param : {0, 1, 4}) {
        SCOPED_TRACE(int(param));
        Machine m;
        m.room_flag_byte(0x20);
        m.ram(0xCCC5, {0x00});
        m.set_field(kId, {0x6B, 0x09, param});
        m.set_field(kY, {0x48, 0x00, 0x28});
        m.frame("func_09_60ee");
        EXPECT_EQ(m.deleted(), param == 0);
        if (param) { EXPECT_EQ(m.byte(0xCCC5), 0x42); }
    }
    Machine m;
    for (int page = 0xD0; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0xC0), {0x01});
    m.ram(0xCCC5, {0xFF});
    m.set_field(kId, {0x6B, 0x09, 0x00, 0x01});
    m.frame("func_09_60ee");
    EXPECT_FALSE(m.deleted());
    m.ram(0xDAC0, {0x00});
    m.frame("func_09_60ee");
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.field_of(0xDAC0, 0x01), 0x01);
}

// Sub-id 0x0B: the tile the cell has when the room is first in play is the
// one watched; a change sets the mask's bits, a scroll ends the watch.
TEST(CellWatchers, TileChangeSetsRoomBits) {
    Machine m;
    m.room_flag_byte(0x10);
    m.ram(0xCD00, {0x02});
    m.ram(0xCF57, {0x30});
    m.set_field(kId, {0x6B, 0x0B, 0x00});
    m.set_field(kY, {0x57, 0x00, 0x01});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 0);
    m.ram(0xCF57, {0x31}); // changed during the scroll
    m.ram(0xCD00, {0x01});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kParam), 0x31);
    m.frame("func_09_60ee");
    EXPECT_FALSE(m.deleted());
    EXPECT_EQ(m.field(kState), 1);
    m.ram(0xCF57, {0x32});
    m.set_field(kX, {0x11}); // a mask bit already set stays set, and so do the others
    m.ram(m.room_flag_address(0, 0x21), {0x14});
    m.frame("func_09_60ee");
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(m.room_flag_address(0, 0x21)), 0x15);

    Machine scroll;
    scroll.room_flag_byte(0x00);
    scroll.ram(0xCD00, {0x04});
    scroll.set_field(kId, {0x6B, 0x0B, 0x33, 0x01});
    scroll.set_field(kY, {0x57, 0x00, 0x02});
    scroll.frame("func_09_60ee");
    EXPECT_TRUE(scroll.deleted());
    EXPECT_EQ(scroll.byte(scroll.room_flag_address(0, 0x21)), 0x00);

    Machine done;
    done.room_flag_byte(0x02);
    done.ram(0xCD00, {0x01});
    done.set_field(kId, {0x6B, 0x0B});
    done.set_field(kY, {0x57, 0x00, 0x02});
    done.frame("func_09_60ee");
    EXPECT_TRUE(done.deleted());
}

} // namespace
