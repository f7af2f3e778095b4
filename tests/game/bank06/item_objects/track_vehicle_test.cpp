// The track-riding vehicle: its set-up, the ride between cell centres,
// the turns the track gives at a centre, the special tiles, the rolling
// sound and the exit that throws the character off.
#include "item_objects.h"

namespace {

using iob::Bytes;

// Tiles and collisions are two maps of 0xB0 bytes indexed by the same cell number, row in the high
// nibble and column in the low one.
constexpr uint16_t kTiles = 0xCF00, kCollision = 0xCE00, kFade = 0xC4AB, kTransition = 0xCD00, kFreeze = 0xCCA4,
                   kTextBox = 0xCBA0, kCountdown = 0xCC86;

// Starts each test in mid-ride, at the centre of cell 0x55 heading right over an empty room, so a
// test sets just what differs. func_1fdb stands for the move, func_1435 for the look at the track
// and func_2a51 for a new animation.
class Machine : public iob::Machine {
public:
    Machine() {
        for (const char* name : {"func_2a51", "func_12ae", "func_1fdb", "func_24af", "func_219e", "func_1435"})
            watch(name);
        ram(0xD100, {0x01, 0x0A, 0x00, 0x00, 0x01});  // riding
        // A 1 here means the attendant has been made; the tests of its making put back 0.
        field(0xD1, iob::kLocal36, 1);
        at(0x58, 0x58, 1);
        ram(kTiles, Bytes(0xB0, 0x00));
        ram(kCollision, Bytes(0xB0, 0x00));
        set([](GBContext* x) { x->hram[0xAC - 0x80] = 0x00; x->hram[0xAD - 0x80] = 0xD1; });
    }
    // Directions 0 to 3 are up, right, down and left, and the angle is the direction times 8, so
    // left is 0x18. The count of 5 in kLocal35 keeps the rolling sound quiet for a single frame,
    // which leaves 4.
    void at(uint8_t y, uint8_t x, uint8_t direction) {
        field(0xD1, iob::kY, y);
        field(0xD1, iob::kX, x);
        field(0xD1, iob::kDirection, direction);
        field(0xD1, iob::kAngle, uint8_t(direction * 8));
        field(0xD1, iob::Field(0x10), 0x28);
        field(0xD1, iob::kLocal35, 5);
    }
    // The collision defaults to 0, which does not block; 0xFF is the blocked case in TheWay.
    void tile(uint8_t cell, uint8_t tile, uint8_t collision = 0) {
        ram(uint16_t(kTiles + cell), {tile});
        ram(uint16_t(kCollision + cell), {collision});
    }
    void frame() { run(0x5588, 0xD1); }
};

// State 0 makes the first frame the set-up: the vehicle takes over control from D000, and what the
// character had under way is cleared.
TEST(TrackVehicle, SetUp) {
    Machine m;
    m.field(0xD1, iob::kState, 0);
    m.field(0xD1, iob::kLocal36, 0);
    m.field(0xD1, iob::kDirection, 2);
    // Non-zero values on D2 and D5 show that the clearing reaches both pages.
    m.ram(0xD200 + iob::kLocal3F, {0x0F});
    m.ram(0xD500 + iob::kLocal3F, {0x03});
    m.ram(kCountdown, {0x12, 0x34});
    // D00E and D00F are the character's height, low byte first; it must come down to 0 to sit in
    // the vehicle.
    m.ram(0xD00E, {0x80, 0xF8});
    // D700 is taken, so the attendant has to go to D800.
    m.ram(0xD700, {0x01, 0x03});
    // The bytes on both sides of the speed at 0x10 are marked, to show that setting the speed
    // spills onto neither.
    m.field(0xD1, iob::Field(0x0F), 0x33);
    m.field(0xD1, iob::Field(0x10), 0x00);
    m.field(0xD1, iob::Field(0x11), 0x44);
    m.watch("func_05_41b5");
    m.frame();
    EXPECT_EQ(m.calls_of("func_05_41b5").size(), 1u) << "the graphics bytes";
    // A write to 4000-5FFF reaches the cartridge's mapper and picks the RAM bank, so a stray write
    // through a pointer into the code or tables there would show here.
    EXPECT_EQ(m.translated()->ram_bank, 0);
    EXPECT_EQ(m.field(0xD1, iob::Field(0x0F)), 0x33);
    EXPECT_EQ(m.field(0xD1, iob::Field(0x11)), 0x44);
    EXPECT_EQ(m.field(0xD1, iob::kState), 1);
    EXPECT_EQ(m.field(0xD1, iob::Field(0x10)), 0x28);
    ASSERT_EQ(m.calls_of("func_2a51").size(), 1u);
    EXPECT_EQ(m.calls_of("func_2a51")[0].a, 2);
    EXPECT_EQ(m.byte(iob::kControlled), 0xD1);
    EXPECT_EQ(m.calls_of("func_12ae").size(), 1u);
    EXPECT_EQ(m.field(0xD2, iob::kLocal3F), 0);
    EXPECT_EQ(m.field(0xD5, iob::kLocal3F), 0);
    EXPECT_EQ(m.ram_bytes(kCountdown, 2), (Bytes{0, 0}));
    EXPECT_EQ(m.ram_bytes(0xD00E, 2), (Bytes{0, 0}));
    EXPECT_EQ(m.field(0xD1, iob::Field(0x1A)), 0xC2);
    // The attendant on the first free page, once.
    EXPECT_EQ(m.ram_bytes(0xD800, 3), (Bytes{0x01, 0x1D, 0x00}));
    EXPECT_EQ(m.field(0xD1, iob::kLocal36), 1);
    // With kLocal36 now 1 a second frame must not make another attendant; D900 would be the next
    // free page.
    m.frame();
    EXPECT_EQ(m.field(0xD9, iob::kEnabled), 0x00);
}

TEST(TrackVehicle, AttendantWaitsForAPage) {
    Machine m;
    m.field(0xD1, iob::kLocal36, 0);
    // The search covers D7 to DB: with those five taken nothing is made, although DC is free, and
    // kLocal36 stays 0 so that the next frame tries again.
    for (uint8_t page = 0xD7; page <= 0xDB; page++) m.ram(uint16_t(page << 8), {0x01});
    m.frame();
    EXPECT_EQ(m.field(0xD1, iob::kLocal36), 0);
    m.ram(0xDA00, {0x00});
    m.frame();
    EXPECT_EQ(m.field(0xD1, iob::kLocal36), 1);
    EXPECT_EQ(m.ram_bytes(0xDA00, 2), (Bytes{0x01, 0x1D}));
}

TEST(TrackVehicle, StandsStill) {
    struct Case {
        uint16_t address;
        uint8_t value;
        bool moves;
    } cases[] = {
        {kFade, 1, false}, {kTextBox, 1, false}, {kTransition, 0x02, false}, {kTransition, 0x01, true},
        {kFreeze, 0x80, false}, {kFreeze, 0x01, false}, {kFreeze, 0x7E, true},
    };
    // The freeze byte stops the vehicle by bit 0 or bit 7, since 0x7E, which has neither, lets it
    // ride.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address << " " << int(c.value));
        Machine m;
        // Off the centre the track is not consulted, so a move depends on the tested byte alone.
        m.at(0x50, 0x54, 1);
        m.ram(c.address, {c.value});
        // A frame that rides clears the character's collision flags; one that stands still must
        // return before that and leave 0x80.
        m.field(0xD0, iob::kCollisionFlags, 0x80);
        m.frame();
        EXPECT_EQ(m.calls_of("func_1fdb").size(), c.moves ? 1u : 0u);
        EXPECT_EQ(m.field(0xD0, iob::kCollisionFlags), c.moves ? 0x00 : 0x80);
    }
}

// Between centres the vehicle goes on without looking at the track.
TEST(TrackVehicle, TurnsOnlyAtCentres) {
    // In turn x alone, y alone and both coordinates are off the 8 that marks a centre. The empty
    // room would turn the vehicle back if it looked.
    for (auto [y, x] : std::vector<std::pair<uint8_t, uint8_t>>{{0x58, 0x5C}, {0x5C, 0x58}, {0x54, 0x54}}) {
        Machine m;
        m.at(y, x, 1);
        m.field(0xD0, iob::kKnockback, 5);
        m.frame();
        EXPECT_EQ(m.calls_of("func_1435").size(), 0u);
        EXPECT_EQ(m.calls_of("func_1fdb").size(), 1u);
        EXPECT_EQ(m.field(0xD0, iob::kKnockback), 0);
    }
}

// At a centre the direction and the tile underfoot choose the way out, and the tile in the cell
// that way must accept it. Otherwise the vehicle goes back against the direction it came in: going
// up on 0x5C leads left, but a dead end there gives 2, down, and not right.
TEST(TrackVehicle, TheWay) {
    struct Case {
        const char* what;
        uint8_t direction, here;
        uint8_t next_cell, next, collision;
        uint8_t direction_out;
        bool special;
    } cases[] = {
        {"straight on", 1, 0x5D, 0x56, 0x5D, 0, 1, false},
        {"straight up", 0, 0x5E, 0x45, 0x5E, 0, 0, false},
        {"into a bend", 1, 0x5D, 0x56, 0x5A, 0, 1, false},
        {"out of a bend up to the right", 0, 0x59, 0x56, 0x5D, 0, 1, false},
        {"out of a bend up to the left", 0, 0x5C, 0x54, 0x5B, 0, 3, false},
        {"down and on", 2, 0x5E, 0x65, 0x5A, 0, 2, false},
        {"a bend down to the left", 2, 0x5A, 0x54, 0x59, 0, 3, false},
        {"left, then up", 3, 0x5B, 0x45, 0x5C, 0, 0, false},
        {"blocked ahead: kept", 0, 0x5E, 0x45, 0x00, 0xFF, 0, false},
        {"no way on: back", 1, 0x5D, 0x56, 0x00, 0, 3, false},
        {"a bend the wrong way", 1, 0x5D, 0x56, 0x5E, 0, 3, false},
        {"a special tile", 1, 0x5D, 0x56, 0x7E, 0, 1, true},
        {"past the special tiles", 1, 0x5D, 0x56, 0x80, 0, 3, false},
        {"not a way for this direction", 2, 0x59, 0x65, 0x5E, 0, 0, false},
        {"a dead end after a bend", 0, 0x5C, 0x54, 0x00, 0, 2, false},
        {"right into a bend up", 1, 0x5A, 0x45, 0x5E, 0, 0, false},
        {"left and on", 3, 0x5D, 0x54, 0x5D, 0, 3, false},
        {"the last special tile", 1, 0x5D, 0x56, 0x7F, 0, 1, true},
        // Three rows are searched, no further, and the terminator is no row.
        {"a tile of no row of this direction", 0, 0x5D, 0xB0, 0x5F, 0, 2, false},
        {"a tile of no row at all", 0, 0x00, 0xB2, 0x5F, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.at(0x58, 0x58, c.direction);
        m.tile(0x55, c.here);
        // The last two cases put 0x5F, the tile that ends the ride, in cells past the room map, so
        // a search that ran on into other bytes and landed there would throw the character off
        // instead of turning back.
        m.tile(c.next_cell, c.next, c.collision);
        m.frame();
        EXPECT_EQ(m.field(0xD1, iob::kDirection), c.direction_out);
        EXPECT_EQ(m.field(0xD1, iob::kAngle), c.direction_out * 8);
        // The animation is started again only when the direction changes, and its number is the
        // new direction.
        EXPECT_EQ(m.calls_of("func_2a51").size(), c.direction_out != c.direction ? 1u : 0u);
        if (!m.calls_of("func_2a51").empty()) {
            EXPECT_EQ(m.calls_of("func_2a51")[0].a, c.direction_out);
        }
        // A turn, a reversal or a blocked cell does not cost the frame its move.
        EXPECT_EQ(m.calls_of("func_1fdb").size(), 1u);
        // A special tile's record: id 0x1E, its angle by the tile, the next cell in y.
        bool made = false;
        for (int page = 0xD2; page <= 0xDF; page++)
            if (m.byte(uint16_t(page << 8 | 0x41)) == 0x1E) {
                made = true;
                // Tile 0x7E gives (2 + 0x0C) * 2 = 0x1C, and 0x7F gives 0x1E.
                EXPECT_EQ(m.byte(uint16_t(page << 8 | 0x49)), (c.next - 0x7C + 0x0C) * 2);
                EXPECT_EQ(m.byte(uint16_t(page << 8 | 0x4B)), c.next_cell);
            }
        EXPECT_EQ(made, c.special);
        EXPECT_EQ(m.field(0xD1, iob::kLocal35), 4) << "the rolling count goes on";
        EXPECT_EQ(m.field(0xD1, iob::kLocal36), 1);
        EXPECT_EQ(m.translated()->ram_bank, 0);
    }
}

// A special tile read with the current cell (no way on from here) and no
// free class-0x40 record: back the way it came.
TEST(TrackVehicle, SpecialTileWithoutARecord) {
    Machine m;
    m.at(0x58, 0x58, 1);
    m.tile(0x55, 0x5D);
    m.tile(0x56, 0x7C);
    // With each record from D2 to DF in use the special tile cannot be handed on, so it counts as
    // no way ahead.
    for (int page = 0xD2; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0x40), {0x01});
    m.frame();
    EXPECT_EQ(m.field(0xD1, iob::kDirection), 3);
}

TEST(TrackVehicle, RollingSound) {
    for (uint8_t counter : {0, 1, 2, 5}) {
        Machine m;
        m.at(0x50, 0x54, 1);
        m.field(0xD1, iob::kLocal35, counter);
        m.frame();
        // The sound plays on the frame that finds 0, not on the one that counts 1 down to 0.
        // Reloading 0x1A therefore puts 27 riding frames between two sounds.
        EXPECT_EQ(m.field(0xD1, iob::kLocal35), counter ? counter - 1 : 0x1A);
        EXPECT_EQ(m.sounds(), counter ? Bytes{} : Bytes{0x80});
    }
}

// The tile 0x5F in the cell ahead ends the ride: control and camera go back to D000, the character
// is thrown the way the vehicle was heading, and the vehicle's record is freed without a move.
TEST(TrackVehicle, Exit) {
    Machine m;
    m.at(0x58, 0x58, 2);
    m.tile(0x55, 0x5E);
    m.tile(0x65, 0x5F);
    m.ram(iob::kControlled, {0xD1});
    m.ram(0xD200 + iob::kLocal3F, {0x0F});
    // The character's y of 0x40 differs from the vehicle's 0x58, which shows whose y the throw
    // starts from.
    m.ram(0xD008, {0x00, 0x00, 0x00, 0x40, 0x00, 0x58, 0x00, 0x00, 0x00});
    m.field(0xD0, iob::Field(0x1A), 0x80);
    m.ram(0xCD16, {0x55, 0x55});
    m.frame();
    EXPECT_EQ(m.translated()->ram_bank, 0);
    EXPECT_EQ(m.ram_bytes(0xCD16, 2), (Bytes{0x00, 0xD0})) << "the camera back on the character";
    EXPECT_EQ(m.byte(iob::kAirborne), 0x81);
    EXPECT_EQ(m.field(0xD0, iob::kAngle), 0x10);
    // y goes up by 6 while z becomes -6 (0xFA), so y + z is still 0x40 and the character does not
    // jump on the screen.
    EXPECT_EQ(m.field(0xD0, iob::kY), 0x46);
    EXPECT_EQ(m.field(0xD0, iob::kZ), 0xFA);
    EXPECT_EQ(m.field(0xD0, iob::Field(0x10)), 0x14);
    // Low byte first this is 0xFE40, or -0x1C0: a negative vertical speed, upwards.
    EXPECT_EQ(m.ram_bytes(0xD014, 2), (Bytes{0x40, 0xFE}));
    EXPECT_EQ(m.field(0xD0, iob::Field(0x1A)), 0xC0);
    EXPECT_EQ(m.field(0xD2, iob::kLocal3F), 0);
    EXPECT_EQ(m.byte(iob::kControlled), 0xD0);
    ASSERT_EQ(m.calls_of("func_24af").size(), 1u);
    EXPECT_EQ(m.calls_of("func_24af")[0].b, 0x16);
    EXPECT_EQ(m.calls_of("func_219e").size(), 1u);
    EXPECT_EQ(m.calls_of("func_1fdb").size(), 0u);
    EXPECT_EQ(m.field(0xD1, iob::kEnabled), 0x00);
}

// Thrown off upwards: the way's end in the cell above, and the writes
// stay on the vehicle's record.
TEST(TrackVehicle, ExitUpwards) {
    Machine m;
    m.at(0x58, 0x58, 0);
    m.tile(0x55, 0x5E);
    m.tile(0x45, 0x5F);
    // These are the last 0x33 bytes of page D1, up to D1FF; freeing the record must not run on
    // into them.
    m.ram(0xD1CD, Bytes(0x33, 0x99));
    // A stray write to 0000-1FFF would reach the mapper's RAM enable and most values would switch
    // it off, so it starts switched on.
    m.set([](GBContext* x) { x->ram_enabled = 1; });
    m.frame();
    EXPECT_EQ(m.byte(iob::kAirborne), 0x81);
    EXPECT_EQ(m.field(0xD1, iob::kEnabled), 0x00);
    EXPECT_EQ(m.ram_bytes(0xD1CD, 0x33), Bytes(0x33, 0x99));
    EXPECT_EQ(m.translated()->ram_bank, 0);
    EXPECT_EQ(m.translated()->ram_enabled, 1);
}

// The cell centre needs y and x both at 8 in their cell, not alike; the
// registers the runner leaves are not taken for the knockback's zero, and
// the attendant is made only once whatever L holds.
TEST(TrackVehicle, CentreTest) {
    struct Case {
        uint8_t y, x;
        bool centre;
    } cases[] = {{0x58, 0x59, false}, {0x59, 0x59, false}, {0x48, 0x68, true}, {0x68, 0x48, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.y) << " " << int(c.x));
        Machine m;
        m.at(c.y, c.x, 1);
        m.field(0xD0, iob::kKnockback, 5);
        m.set([](GBContext* x) { x->b = 0x77; x->c = 0x66; x->l = 0x00; x->h = 0xC0; });
        m.frame();
        EXPECT_EQ(m.calls_of("func_1435").size(), c.centre ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_2a51").size(), c.centre ? 1u : 0u) << "no track: back the way it came";
        EXPECT_EQ(m.field(0xD1, iob::kDirection), c.centre ? 3 : 1);
        EXPECT_EQ(m.field(0xD0, iob::kKnockback), 0);
        // D700 is the first page the attendant's search would take, so it must stay empty while
        // kLocal36 is 1.
        EXPECT_EQ(m.byte(0xD700), 0x00);
        EXPECT_EQ(m.field(0xD1, iob::kLocal35), 4);
    }
}

} // namespace
