// The swimming companion (id 0x0C on D100): set-up with and without its
// event, water and land while waiting and ridden, the fall into a kind-2
// hazard, the mount distance and the pick-up offer, the dismount's wait,
// the blocked-cell test, the ledge jump's end, the event wait, the arrival,
// the resume, and the drift on water.
#include "player_update.h"

#include <cstdio>
#include <functional>
#include <utility>

namespace {

using pu::kD000;
using pu::kD100;

constexpr uint16_t kControlled = 0xCC48, kInputAngle = 0xCC47, kPressed = 0xCC46, kButtonLock = 0xCCB1;
constexpr uint16_t kEvent = 0xC644, kCarryList = 0xCC2A;

// The routines the states hand their work to, each with the register that
// carries its argument ('-' for none), in the order a frame reached them.
const std::vector<std::pair<const char*, char>> kTraced = {
    {"func_05_47b3", '-'}, {"func_05_48bb", '-'}, {"func_05_48ef", '-'}, {"func_05_4547", 'c'},
    {"func_05_453d", 'c'}, {"func_05_4525", 'c'}, {"func_05_47f1", 'c'}, {"func_0c74", 'a'},
    {"func_2a51", 'a'},    {"func_248d", 'a'},    {"func_1f04", 'c'},    {"func_1f60", 'c'},
    {"func_05_459f", '-'}, {"func_05_7703", '-'}, {"func_05_4552", '-'}, {"func_05_769e", '-'},
    {"func_05_4878", '-'}, {"func_05_4779", '-'}, {"func_05_4665", '-'}, {"func_05_495b", '-'},
    {"func_05_491f", '-'}, {"func_05_47e2", '-'}, {"func_05_754a", '-'}, {"func_05_4717", '-'},
    {"func_05_441e", '-'}, {"func_2a36", '-'},    {"func_05_45bf", '-'}, {"func_23aa", '-'},
    {"func_05_48f8", '-'}, {"func_05_4439", '-'}, {"func_05_44b9", '-'}, {"func_05_492c", '-'},
    {"func_05_493b", '-'}, {"func_05_485a", '-'}, {"func_05_4418", '-'}, {"func_05_4948", '-'},
    {"func_2b75", '-'},    {"func_05_766f", '-'}, {"func_05_72fe", '-'}, {"func_05_74a6", 'a'},
};

// Every routine has to be registered before the frame runs, since trace() can only report what the
// machine recorded in its call list.
void watch_traced(gbx::Machine& m) {
    for (const auto& t : kTraced) m.watch(t.first);
}

// Builds one string from the recorded calls, in call order: the part of the name after its last
// underscore, then a slash and the argument in two hex digits if the table names a register. A
// call of func_2a51 with A = 0x1D gives "2a51/1d", and func_05_47b3 gives just "47b3". A recorded
// call whose name is not in kTraced adds nothing.
std::string trace(const gbx::Machine& m) {
    std::string out;
    for (const gbx::Call& c : m.calls())
        for (const auto& t : kTraced) {
            if (c.name != t.first) continue;
            std::string n = c.name.substr(c.name.rfind('_') + 1);
            char buf[8] = "";
            if (t.second != '-') snprintf(buf, sizeof buf, "/%02x", t.second == 'a' ? c.a : c.c);
            out += (out.empty() ? "" : " ") + n + buf;
        }
    return out;
}

// A machine holding a companion and a character in a neutral scene, from which each test changes
// only what it needs. The companion stands at (0x58, 0x58) facing right on dry ground. The
// character is 56 pixels away on both axes, so by default it is too far to mount. Values written
// after construction replace these, so a test must finish its set-up before calling frame().
class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t state = 1) {
        // Read as a little-endian word, these two bytes are 0xD100, the address of the companion's
        // record.
        write(0xFFAC, {0x00, 0xD1});
        write(0xFFB3, {0xA0});
        // The bytes in order include the enabled byte at 0, the id at 1, the state at 4 and the
        // sub-state at 5. Tests that read two bytes from offset 4 therefore check state and
        // sub-state together.
        ram(kD100, {1, 0x0C, 0, 0, state, 0});
        field(kD100, pu::kY, 0x58);
        field(kD100, pu::kX, 0x58);
        field(kD100, pu::kDirection, 1);
        field(kD100, pu::kAngle, 0x08);
        ram(kD000, {1, 0, 0, 0, 1, 0});
        field(kD000, pu::kY, 0x20);
        field(kD000, pu::kX, 0x20);
        field(kD000, pu::kCollisionFlags, 0x80);
        ram(kControlled, {0xD0});
        // 0xFF stands for no steering, so a ridden companion stays put unless the test writes a
        // real angle here.
        ram(kInputAngle, {0xFF});
        ram(0xCC4F, {0});
        // The event counts as done by default. With 0 here, set-up goes to the waiting state 0x0A
        // instead of state 1.
        ram(kEvent, {0x80});
        allow_fallback(6, 0x4713, 0x4723);
        for (const char* name : {"func_2b75", "func_05_4552", "func_05_4948"}) watch(name);
        watch_traced(*this);
    }
    // Runs one whole update of the companion. 0xD1 is the high byte of its record's address.
    void frame() { run("func_05_72ce", 0xD1); }
    // Turns the neutral scene into a ride: state 5, the rider mark at offset 0x3C, and control
    // moved from page 0xD0 (the character) to page 0xD1 (the companion). The steering angle stays
    // 0xFF, so the companion does not step until a test writes kInputAngle. Call it before the
    // test's own writes, because it overwrites the state and the enabled byte.
    void ridden() {
        ram(kD100, {3});
        ram(kD100 + 0x3C, {0xFF});
        field(kD100, pu::kState, 5);
        ram(kControlled, {0xD1});
        field(kD000, pu::kId, 9);
    }
};

TEST(PlayerSwimmingCompanion, SetUp) {
    for (uint8_t event : {0x80, 0x00}) {
        Machine m(0);
        m.ram(kEvent, {event});
        m.frame();
        SCOPED_TRACE(int(event));
        EXPECT_EQ(m.field(kD100, pu::kState), event ? 1 : 0x0A);
        EXPECT_EQ(m.field(kD100, pu::kDirection), 2);
        EXPECT_EQ(m.field(kD100, pu::kAngle), 2);
        // With the event done, the animation is the standing base 0x1C plus the direction just
        // set, 2, which makes 0x1E. While the event is pending it is the fixed 0x24, which is also
        // kept at offset 0x3F.
        EXPECT_EQ(m.field(kD100, pu::kLocal30), event ? 0x1C + 2 : 0x24);
        EXPECT_EQ(m.byte(kD100 + 0x3F), event ? 0 : 0x24);
        EXPECT_EQ(m.field(kD100, pu::kRadiusY), event ? 0 : 4);
        EXPECT_EQ(m.field(kD100, pu::kRadiusX), event ? 0 : 8);
        // The mask 0xBF leaves bit 6 out of the comparison, so that bit may have either value.
        EXPECT_EQ(m.field(kD100, pu::kDrawFlags) & 0xBF, 0x81);
        // High byte first, the two bytes are 0xD13D, an address inside the companion's own record.
        // They stay zero when the event is done.
        EXPECT_EQ(m.wram(1, 0xCCCA, 2), event ? pu::zeros(2) : (std::vector<uint8_t>{0xD1, 0x3D}));
    }
}

// Waiting: water (kinds 1 and 4) gives offset 4 and restarts the standing
// animation; kind 2 falls in; within 9 pixels the mount, else the pick-up
// offer.
TEST(PlayerSwimmingCompanion, Waiting) {
    // The character shares the companion's column, so dy is the whole distance: 4 mounts, while 9
    // is already too far. The rows with 40 keep the mount out of the way, so that only the tile
    // decides. On 0xF3 the state turns to 4 and the frame makes no offer.
    struct Case {
        uint8_t tile;
        uint8_t dy;
        uint8_t state, offset;
        bool mount, offer;
    } cases[] = {
        {0x00, 4, 3, 0, true, false}, {0x00, 9, 1, 0, false, true}, {0xFD, 40, 1, 4, false, true},
        {0x7B, 40, 1, 4, false, true}, {0xF3, 40, 4, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.tile) << " " << int(c.dy));
        Machine m(1);
        m.field(kD000, pu::kY, uint8_t(0x58 + c.dy));
        m.field(kD000, pu::kX, 0x58);
        // The cell index is the high nibble of Y, then the high nibble of X: Y 0x5D and X 0x58
        // give 0x55.
        m.ram(0xCF55, {c.tile}); // 5 pixels below (0x58, 0x58)
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), c.state);
        EXPECT_EQ(m.byte(kD100 + 0x38), c.offset);
        EXPECT_EQ(m.calls_of("func_05_4552").size(), c.mount ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_2b75").size(), c.offer ? 1u : 0u);
        // On dry ground the offset was 0 before and stays 0, so no animation is restarted and
        // there is nothing to compare. In water the number is the base 0x1C, plus direction 1,
        // plus the water offset 4, which is 0x21.
        if (c.offset) {
            EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x1C + 1 + 4);
        }
    }
}

// No offer while the character faces up, toward a blocked cell, or stands
// on a blocking collision byte; after a dismount no mount until the
// character has been 9 pixels away.
TEST(PlayerSwimmingCompanion, PickUpOffer) {
    // The first row is accepted, and the others change one value at a time. The refused collision
    // bytes 0x0C, 0x0F, 0x11 and 0x19 are tested along with their accepted neighbours, such as
    // 0x0B, 0x0D, 0x0E and 0x10. This pins them as single values, so a range check in their place
    // would fail here.
    struct Case {
        uint8_t face_up, cell_tile, under;
        bool offer;
    } cases[] = {{0, 0x00, 0x00, true},  {1, 0x00, 0x00, false},    {0x80, 0x00, 0x00, false}, {0, 0xDE, 0x00, false},
                 {0, 0x00, 0x11, false}, {0, 0x00, 0x0C, false},    {0, 0x00, 0x0F, false},    {0, 0x00, 0x19, false},
                 {0, 0x00, 0x0E, true},  {0, 0x00, 0x0B, true},     {0, 0x00, 0x0D, true},     {0, 0x00, 0x10, true},
                 {0, 0x00, 0x18, true},  {0, 0x00, 0x1A, true},     {0, 0x00, 0x2A, true}};
    for (const Case& c : cases) {
        Machine m(1);
        m.ram(0xCC83, {c.face_up});
        // The cell is looked up from the companion's position but in the character's direction, so
        // facing right selects cell 0x56.
        m.field(kD000, pu::kDirection, 1);
        m.ram(0xCF56, {c.cell_tile}); // right of (0x58, 0x58): (0x58, 0x60)
        m.ram(0xCE24, {c.under});     // under the character at (0x20, 0x40)
        m.field(kD000, pu::kY, 0x20);
        m.field(kD000, pu::kX, 0x40);
        m.frame();
        EXPECT_EQ(m.calls_of("func_2b75").size(), c.offer ? 1u : 0u)
            << int(c.face_up) << " " << std::hex << int(c.cell_tile) << " " << int(c.under);
    }
    // With the mark at offset 0x3B set, a character only 4 pixels away neither mounts nor clears
    // it. The same machine then runs a second frame with the character 24 pixels away, which
    // clears the mark and leaves state 1. A later approach could then mount.
    Machine m(1);
    m.ram(kD100 + 0x3B, {1});
    m.field(kD000, pu::kY, 0x5C);
    m.field(kD000, pu::kX, 0x58);
    m.frame();
    EXPECT_TRUE(m.calls_of("func_05_4552").empty());
    EXPECT_EQ(m.byte(kD100 + 0x3B), 1);
    m.field(kD000, pu::kY, 0x70);
    m.frame();
    EXPECT_EQ(m.byte(kD100 + 0x3B), 0);
    EXPECT_EQ(m.field(kD100, pu::kState), 1);
}

// Ridden: on land 0x1E, in water 0x28 with animations 4 higher; in water B
// and the lock only clear the lock; a new steering angle only turns.
TEST(PlayerSwimmingCompanion, Ridden) {
    // Speed 0 in a row means the speed is not checked. The last two rows differ in their tile and
    // give opposite results for the same lock: in water the ride goes on and the lock is cleared,
    // while on land the companion goes to state 6 and the lock stays set.
    struct Case {
        uint8_t tile, input, pressed, lock;
        uint8_t state, speed, offset, lock_after;
        bool moved;
    } cases[] = {
        {0x00, 0x08, 0, 0, 5, 0x1E, 0, 0, true},  {0xFD, 0x08, 0, 0, 5, 0x28, 4, 0, true},
        {0x00, 0x10, 0, 0, 5, 0x00, 0, 0, false}, {0x00, 0xFF, 0x02, 0, 6, 0x00, 0, 0, false},
        {0xFD, 0xFF, 0, 1, 5, 0x00, 4, 0, false}, {0x00, 0xFF, 0, 1, 6, 0x00, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.tile) << " " << int(c.input) << " " << int(c.lock));
        Machine m;
        m.ridden();
        m.ram(kInputAngle, {c.input});
        m.ram(kPressed, {c.pressed});
        m.ram(kButtonLock, {c.lock});
        // The offset already matches the tile, so this is a frame spent in water or on land and
        // not the one that crosses between them. StateFrames covers the crossings.
        m.ram(kD100 + 0x38, {c.offset});
        m.ram(0xCF55, {c.tile});
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), c.state);
        EXPECT_EQ(m.byte(kD100 + 0x38), c.offset);
        EXPECT_EQ(m.byte(kButtonLock), c.lock_after);
        if (c.speed) {
            EXPECT_EQ(m.field(kD100, pu::kSpeed), c.speed);
        }
        // The word holds the fraction in its low byte and the pixel in its high byte, so a step of
        // less than one pixel still counts as movement.
        EXPECT_EQ(m.word16(kD100 + 0x0C) != 0x5800, c.moved);
        // The companion faced angle 0x08, so 0x10 is a new angle. It is stored at once, with
        // direction 0x10 / 8 = 2, but the step has to wait for a later frame.
        if (c.input == 0x10) {
            EXPECT_EQ(m.field(kD100, pu::kAngle), 0x10);
            EXPECT_EQ(m.field(kD100, pu::kDirection), 2);
        }
    }
}

// The blocked-cell test by direction, and for the character's diagonal the
// other direction of the diagonal.
TEST(PlayerSwimmingCompanion, BlockedCell) {
    // From (0x58, 0x58), 8 pixels right is cell 0x56 and 8 down is 0x65. 8 up or left gives 0x50,
    // still in the companion's own cell 0x55, which is why directions 0 and 3 use it here. Tile
    // 0xDF blocks and 0xE0 does not. Angle 0x0D acts like the diagonal 0x0C, so the two lowest
    // bits of the angle play no part.
    struct Case {
        uint8_t direction, angle;
        uint16_t cell;
        uint8_t tile, collision;
        bool blocked;
    } cases[] = {
        {1, 0xFF, 0x56, 0xDD, 0, true}, {1, 0xFF, 0x56, 0xDF, 0, true}, {1, 0xFF, 0x56, 0xE0, 0, false},
        {1, 0xFF, 0x56, 0x00, 0x19, true}, {0, 0xFF, 0x55, 0x00, 0x0C, true}, {2, 0xFF, 0x65, 0xDE, 0, true},
        {3, 0xFF, 0x55, 0x00, 0x11, true}, {1, 0x0C, 0x65, 0xDD, 0, true}, {1, 0x08, 0x65, 0xDD, 0, false},
        {2, 0x0C, 0x56, 0xDD, 0, true}, {1, 0xFF, 0x55, 0x00, 0x19, false}, {0, 0x04, 0x56, 0x00, 0x19, true},
        {1, 0x0D, 0x65, 0xDD, 0, true},
    };
    for (const Case& c : cases) {
        Machine m(1);
        m.field(kD000, pu::kDirection, c.direction); // as both callers pass it
        m.field(kD000, pu::kAngle, c.angle);
        m.ram(uint16_t(0xCF00 + c.cell), {c.tile});
        m.ram(uint16_t(0xCE00 + c.cell), {c.collision});
        // The routine takes the direction in A and answers in the zero flag: set means blocked.
        m.set([&](GBContext* x) { x->a = c.direction; });
        m.run("func_05_76c6", 0xD1);
        EXPECT_EQ(m.t()->f_z, c.blocked) << int(c.direction) << " " << std::hex << int(c.angle) << " " << c.cell;
    }
    // Up-left of a character going left: the direction after left wraps to up.
    Machine m(1);
    // At Y 0x60 the cell above is 0x55 and the cell to the left is 0x65, so blocking 0x55 tests
    // the second cell alone. At Y 0x58 both would be 0x55, and the first cell would already
    // answer.
    m.field(kD100, pu::kY, 0x60);
    m.field(kD000, pu::kDirection, 3);
    m.field(kD000, pu::kAngle, 0x1C);
    m.ram(0xCE55, {0x19});
    m.set([](GBContext* x) { x->a = 3; });
    m.run("func_05_76c6", 0xD1);
    EXPECT_TRUE(m.t()->f_z);
}

// Every diagonal with every direction of the character: the second cell is
// the direction XOR bits 2-3 of the angle, never the other side. The
// companion sits where the first cell is not its own.
TEST(PlayerSwimmingCompanion, DiagonalSecondCell) {
    // Bits 2-3 of these angles, shifted down, are 1, 3, 1, 3, and each row of the table is the
    // direction XOR that number. For angle 0x0C and direction 2 it is 2 XOR 3 = 1, right. The
    // table also covers directions that are not part of the diagonal, such as 2 with angle 0x04.
    const uint8_t angles[] = {0x04, 0x0C, 0x14, 0x1C};
    const uint8_t second[4][4] = {{1, 0, 3, 2}, {3, 2, 1, 0}, {1, 0, 3, 2}, {3, 2, 1, 0}};
    for (int a = 0; a < 4; a++)
        for (uint8_t direction = 0; direction < 4; direction++)
            for (uint8_t side : {uint8_t(direction ^ 1), uint8_t(direction ^ 3)}) {
                // From 0x57, 8 up or left reaches 0x4F, the next cell. From 0x58, 8 down or right
                // reaches 0x60, again the next cell. Either way the direction's own cell differs
                // from both side cells, so it stays clear and only the side cell can set the zero
                // flag.
                uint8_t at = direction == 0 || direction == 3 ? 0x57 : 0x58;
                int dy = side == 0 ? -8 : side == 2 ? 8 : 0, dx = side == 3 ? -8 : side == 1 ? 8 : 0;
                // For direction 0 and side 3 the position is (0x57, 0x4F), which gives cell 0x54.
                uint16_t cell = uint16_t(((at + dy) & 0xF0) | ((at + dx) >> 4));
                Machine m(1);
                m.field(kD100, pu::kY, at);
                m.field(kD100, pu::kX, at);
                m.field(kD000, pu::kDirection, direction);
                m.field(kD000, pu::kAngle, angles[a]);
                m.ram(uint16_t(0xCE00 + cell), {0x19});
                m.set([&](GBContext* x) { x->a = direction; });
                m.run("func_05_76c6", 0xD1);
                // Each pass blocks exactly one of the two side cells, so this checks both that the
                // right one is tested and that the opposite one is ignored.
                EXPECT_EQ(m.t()->f_z != 0, side == second[a][direction])
                    << "angle " << std::hex << int(angles[a]) << " direction " << int(direction) << " side "
                    << int(side);
            }
}

// Only a diagonal of the character tests a second cell: with its angle on
// an axis, or with bit 7 set (no movement), the direction's own cell alone
// answers, whatever carry the caller leaves.
TEST(PlayerSwimmingCompanion, SecondCellOnlyForADiagonal) {
    // 0x84 has the diagonal's bit 2 set, but bit 7 must win. Both carry values are tried on entry,
    // so a result that depended on a leftover flag would show up.
    for (uint8_t angle : {0x00, 0x08, 0x10, 0x18, 0x84, 0xFF})
        for (uint8_t direction = 0; direction < 4; direction++)
            for (bool own_blocked : {false, true})
                for (bool carry : {false, true}) {
                    // At 0x58 the cells above and to the left would coincide, and blocking one
                    // side would then block the tested cell too.
                    const uint8_t at = direction == 0 || direction == 3 ? 0x57 : 0x58;
                    Machine m(1);
                    m.field(kD100, pu::kY, at);
                    m.field(kD100, pu::kX, at);
                    // The direction stored in the character's record differs from the one in A, so
                    // the result has to follow A.
                    m.field(kD000, pu::kDirection, uint8_t(direction ^ 1));
                    m.field(kD000, pu::kAngle, angle);
                    for (uint8_t side = 0; side < 4; side++) {
                        // The other three sides are blocked in every pass. If the routine looked
                        // at a second cell by mistake, it would report blocked even where the
                        // direction's own cell is clear.
                        if (side == direction && !own_blocked) continue;
                        const int dy = side == 0 ? -8 : side == 2 ? 8 : 0, dx = side == 3 ? -8 : side == 1 ? 8 : 0;
                        m.ram(uint16_t(0xCE00 + (((at + dy) & 0xF0) | ((at + dx) >> 4))), {0x19});
                    }
                    m.set([&](GBContext* x) {
                        x->a = direction;
                        x->f_c = carry;
                    });
                    m.run("func_05_76c6", 0xD1);
                    EXPECT_EQ(m.t()->f_z != 0, own_blocked)
                        << "angle " << std::hex << int(angle) << " direction " << int(direction) << " carry " << carry;
                }
}

// Waiting for its event: solid with animation 0x24; once the event is done
// the mount is tried at any distance.
TEST(PlayerSwimmingCompanion, EventWait) {
    for (uint8_t event : {0x00, 0x80}) {
        Machine m(0x0A);
        m.ram(kEvent, {event});
        // This is the animation number that set-up leaves at this offset while the event is
        // pending. It is written by hand because the test starts in state 0x0A without running
        // set-up.
        m.ram(kD100 + 0x3F, {0x24});
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kDrawFlags) & 0xBF, event ? 0x81 : 0x87);
        EXPECT_EQ(m.calls_of("func_05_4948").size(), event ? 1u : 0u);
        EXPECT_EQ(m.field(kD100, pu::kState), event ? 3 : 0x0A) << "the mount from 56 pixels";
        EXPECT_EQ(m.byte(0xCBEA), event ? 0xFF : 0);
    }
}

// The arrival walks in until the cell ahead is blocked, then sets up.
TEST(PlayerSwimmingCompanion, Arrival) {
    Machine m(0x0C);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kParam), 1);
    // The first frame only prepares the walk: it sets the parameter to 1 and loads a count of
    // 0x3C, or 60, frames.
    EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 0x3C);
    int frames = 0;
    m.ram(0xCE57, {0x19}); // a cell further right
    // The limit of 80 keeps a companion that does not leave state 0x0C from hanging the test.
    while (m.field(kD100, pu::kState) == 0x0C && frames < 80) {
        m.frame();
        frames++;
    }
    EXPECT_GT(frames, 1) << "it walks in state 0x0C";
    // Ending before the 60-frame count runs out shows that the blocked cell stopped the walk, not
    // the count.
    EXPECT_LT(frames, 0x3C);
    EXPECT_EQ(m.field(kD100, pu::kState), 1);
    EXPECT_EQ(m.field(kD100, pu::kParam), 0);
}

// Resume: without a rider waiting (no mount until 9 pixels away), with one
// back to the ride.
TEST(PlayerSwimmingCompanion, Resume) {
    // Offset 0x3C decides. With 0xFF the ride resumes in state 5, the enabled byte stays 3 and
    // 0xCC77 is cleared. With 0 the enabled byte drops to 1, the mark against an immediate mount
    // is set and 0xCC77 is left alone.
    for (uint8_t rider : {0x00, 0xFF}) {
        Machine m(0x0D);
        m.ram(kD100, {3});
        m.ram(kD100 + 0x3C, {rider});
        m.ram(0xCC77, {0x81});
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), rider ? 5 : 1);
        EXPECT_EQ(m.byte(kD100 + 0x3B), rider ? 0 : 1);
        EXPECT_EQ(m.field(kD100, pu::kEnabled), rider ? 3 : 1);
        EXPECT_EQ(m.byte(0xCC77), rider ? 0 : 0x81);
    }
}

// On tiles 0xFE and 0xFF the water carries the companion down 0.75 pixel a
// frame; past the room's bottom edge the transition starts.
TEST(PlayerSwimmingCompanion, Drift) {
    // 0.75 pixel is 0xC0 in the fraction byte, so 0x5800 becomes 0x58C0, and 0x5840 becomes 0x5900
    // with the carry into the pixel. Ending on pixel 0x80 with the edge at 0x80 starts nothing,
    // while 0x81 does. 0xFD is water too but does not drift.
    struct Case {
        uint8_t tile, fraction, y, edge;
        uint16_t y_after;
        uint8_t transition;
    } cases[] = {{0xFE, 0x00, 0x58, 0x80, 0x58C0, 0}, {0xFD, 0x00, 0x58, 0x80, 0x5800, 0},
                 {0xFF, 0x00, 0x80, 0x80, 0x80C0, 0}, {0xFF, 0x00, 0x81, 0x80, 0x81C0, 0x82},
                 {0xFE, 0x40, 0x58, 0x80, 0x5900, 0}};
    for (const Case& c : cases) {
        Machine m(1);
        m.field(kD100, pu::kYFraction, c.fraction);
        m.field(kD100, pu::kY, c.y);
        m.ram(uint16_t(0xCF00 + ((c.y & 0xF0) | 5)), {c.tile});
        m.ram(0xCD0D, {c.edge});
        m.run("func_05_7703", 0xD1);
        EXPECT_EQ(m.word16(kD100 + 0x0A), c.y_after);
        EXPECT_EQ(m.byte(0xCD02), c.transition);
    }
}

// One frame of each state: the routines it hands its work to, with their
// arguments, and what it leaves in the record.
TEST(PlayerSwimmingCompanion, StateFrames) {
    // The calls string is what trace() must return, and a null setup or check means there is
    // nothing to add. Each string begins with 47b3 and ends with 48bb, so the inert state's "47b3
    // 48bb" is the bare frame and everything between them belongs to the state.
    struct Case {
        const char* name;
        uint8_t state;
        std::function<void(Machine&)> setup;
        const char* calls;
        std::function<void(Machine&)> check;
    } cases[] = {
        {"waiting, dry after water", 1,
         [](Machine& m) {
             // An offset of 4 on a dry tile means the companion has just left the water: the
             // offset returns to 0 and the standing animation restarts as 0x1C + 1 = 0x1D.
             m.ram(kD100 + 0x38, {4});
             m.ram(0xCC37, {0xFF});
         },
         "47b3 48ef 1f04/40 459f 4547/1c 2a51/1d 248d/06 1f60/09 769e 2b75 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.byte(kD100 + 0x38), 0);
             EXPECT_EQ(m.byte(0xCC37), 0);
             EXPECT_EQ(m.field(kD100, pu::kRadiusY), 6);
             EXPECT_EQ(m.field(kD100, pu::kRadiusX), 6);
         }},
        {"waiting in water", 1, [](Machine& m) { m.ram(0xCF55, {0xFE}); }, "47b3 48ef 1f04/40 459f 7703 74a6/04 4547/1c 2a51/21 248d/06 1f60/09 769e 2b75 48bb",
         [](Machine& m) { EXPECT_EQ(m.word16(kD100 + 0x0A), 0x58C0); }},
        {"waiting in the air", 1,
         [](Machine& m) {
             // 0xF0 is -16 as a signed height. Off the ground, the tile check 459f and all that
             // follows it, mount and offer included, are skipped, yet 0xCC37 is still cleared.
             m.field(kD100, pu::kZ, 0xF0);
             m.ram(0xCC37, {0xFF});
         },
         "47b3 48ef 1f04/40 48bb", [](Machine& m) { EXPECT_EQ(m.byte(0xCC37), 0); }},
        {"waiting, dry after water, a row higher", 1,
         [](Machine& m) {
             m.field(kD100, pu::kY, 0x53);
             m.ram(kD100 + 0x38, {4});
         },
         "47b3 48ef 1f04/40 459f 4547/1c 2a51/1d 248d/06 1f60/09 769e 2b75 48bb",
         [](Machine& m) { EXPECT_EQ(m.byte(kD100 + 0x38), 0); }},
        {"waiting dry", 1, nullptr, "47b3 48ef 1f04/40 459f 248d/06 1f60/09 769e 2b75 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kRadiusX), 6); }},
        {"waiting in water after a dismount", 1,
         [](Machine& m) {
             // The character is 4 pixels away, but the mark at offset 0x3B suppresses both the
             // mount and the offer. Entering water also resets the sub-state from 2 to 0.
             m.ram(0xCF55, {0xFE});
             m.ram(kD100 + 0x3B, {1});
             m.field(kD100, pu::kSubState, 2);
             m.field(kD000, pu::kY, 0x5C);
             m.field(kD000, pu::kX, 0x58);
         },
         "47b3 48ef 1f04/40 459f 7703 74a6/04 4547/1c 2a51/21 248d/06 1f60/09 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.byte(kD100 + 0x3B), 1);
             EXPECT_EQ(m.wram(1, kD100 + 4, 2), (std::vector<uint8_t>{1, 0}));
         }},
        {"being mounted, rider high", 3, [](Machine& m) { m.field(kD000, pu::kZ, 0xF0); }, "47b3 4878 48bb", nullptr},
        {"being mounted, rider down", 3,
         [](Machine& m) {
             m.field(kD000, pu::kY, 0x58);
             m.field(kD000, pu::kX, 0x58);
             // At height -2 the mount goes through, whereas at -16 in the case before the frame
             // stops after 4878.
             m.field(kD000, pu::kZ, 0xFE);
             // The leftover 0x5A in C must not reach 4547. The expected "4547/00" shows that the
             // state loads the argument itself. Other cases below preset C for the same reason.
             m.set([](GBContext* x) { x->c = 0x5A; });
         },
         "47b3 4878 4779 4547/00 2a51/01 48bb", nullptr},
        {"falling in, sliding", 4, [](Machine& m) { m.field(kD100, pu::kY, 0x54); }, "47b3 4665 48bb", nullptr},
        {"falling in, first frame", 4, [](Machine& m) { m.ram(kD100 + 0x3D, {1}); }, "47b3 4665 495b 0c74/65 2a51/25 48bb",
         [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 1); }},
        {"falling in, sinking", 4,
         [](Machine& m) {
             m.ram(kD100 + 0x3D, {1});
             m.field(kD100, pu::Field(0x06), 1);
         },
         "47b3 4665 495b 491f 2a36 48bb", nullptr},
        {"falling in, sunk", 4,
         [](Machine& m) {
             // This is the sinking case plus an animation parameter of 0x80, which ends the
             // sinking, so the trace goes on past 2a36 to a new animation.
             m.ram(kD100 + 0x3D, {1});
             m.field(kD100, pu::Field(0x06), 1);
             m.field(kD100, pu::kAnimParam, 0x80);
             m.field(kD100, pu::Field(0x20), 1);
             m.set([](GBContext* x) { x->c = 0x5A; });
             m.ram(0xCC3D, {0x48, 0x68}); // the place it is put back at
         },
         "47b3 4665 495b 491f 2a36 453d/00 2a51/03 48bb", nullptr},
        {"inert", 9, nullptr, "47b3 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 9); }},
        {"getting off", 6, nullptr, "47b3 23aa 45bf 4547/1c 2a51/1d 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kSubState), 1); }},
        {"getting off, rider in the air", 6,
         [](Machine& m) {
             m.field(kD100, pu::kSubState, 1);
             m.ram(0xCC77, {0x80});
         },
         "47b3 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kSubState), 1); }},
        {"getting off, rider in the air by another value", 6,
         [](Machine& m) {
             // 0x04 has bit 7 clear and still holds the sub-state at 1, so it is not bit 7 alone
             // that keeps the companion waiting.
             m.field(kD100, pu::kSubState, 1);
             m.ram(0xCC77, {0x04});
         },
         "47b3 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kSubState), 1); }},
        {"getting off, rider down", 6, [](Machine& m) { m.field(kD100, pu::kSubState, 1); }, "47b3 23aa 48bb",
         [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kSubState), 2); }},
        {"got off, rider near", 6,
         [](Machine& m) {
             // The traces for a near and a distant rider are the same, so only the record tells
             // them apart: near keeps state 6, away returns to state 1 with sub-state 0.
             m.field(kD100, pu::kSubState, 2);
             m.field(kD000, pu::kY, 0x5C);
             m.field(kD000, pu::kX, 0x58);
         },
         "47b3 769e 2b75 1f60/09 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 6); }},
        {"got off, rider away", 6,
         [](Machine& m) {
             m.field(kD100, pu::kSubState, 2);
             m.ram(kD100 + 0x3B, {1});
         },
         "47b3 769e 2b75 1f60/09 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.wram(1, kD100 + 4, 2), (std::vector<uint8_t>{1, 0}));
             EXPECT_EQ(m.byte(kD100 + 0x3B), 0);
         }},
        {"got off, rider away sideways", 6,
         [](Machine& m) {
             m.field(kD100, pu::kSubState, 2);
             m.ram(kD100 + 0x3B, {1});
             // Only 2 pixels apart vertically but 24 horizontally: distance on one axis is enough.
             m.field(kD000, pu::kY, 0x5A);
             m.field(kD000, pu::kX, 0x70);
         },
         "47b3 769e 2b75 1f60/09 48bb",
         [](Machine& m) {
             EXPECT_EQ(m.wram(1, kD100 + 4, 2), (std::vector<uint8_t>{1, 0}));
             EXPECT_EQ(m.byte(kD100 + 0x3B), 0);
         }},
        {"ledge jump, crouching", 7, [](Machine& m) { m.field(kD100, pu::Field(0x06), 5); }, "47b3 48f8 48bb", nullptr},
        {"ledge jump, wall behind", 7,
         [](Machine& m) {
             m.field(kD100, pu::kAngle, 0x10);
             // Fills rows 3 to 7 of the collision map, so the companion meets a wall wherever the
             // jump looks. The frame records this as 0xC0 at offset 0x07.
             for (uint16_t a = 0xCE30; a < 0xCE80; a++) m.ram(a, {0x0F});
         },
         "47b3 48f8 2a36 1f04/40 4439 44b9 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 0xC0); }},
        {"ledge jump, clear after a wall", 7,
         [](Machine& m) {
             m.field(kD100, pu::kAngle, 0x10);
             // The 0xC0 is the memory of a wall already met. With it, clear cells end the jump and
             // the ride resumes. Without it, as in the next case, clear cells alone let the jump
             // go on.
             m.field(kD100, pu::Field(0x07), 0xC0);
             m.ram(0xCC77, {0x80});
         },
         "47b3 48f8 2a36 1f04/40 4439 44b9 766f 47f1/00 4547/00 2a51/01 48bb", [](Machine& m) { EXPECT_EQ(m.byte(0xCC77), 0); }},
        {"ledge jump, nothing seen", 7, [](Machine& m) { m.field(kD100, pu::kAngle, 0x10); }, "47b3 48f8 2a36 1f04/40 4439 44b9 48bb",
         [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 0); }},
        {"arrival", 0x0C, [](Machine& m) { m.set([](GBContext* x) { x->c = 0x5A; }); }, "47b3 492c 0c74/c4 4547/00 2a51/01 48bb", nullptr},
        {"arrival, walking", 0x0C,
         [](Machine& m) {
             m.field(kD100, pu::kParam, 1);
             m.field(kD100, pu::Field(0x07), 5);
         },
         "47b3 441e 4439 2a36 459f 493b 48bb", nullptr},
        {"arrival, walked in", 0x0C,
         [](Machine& m) {
             m.field(kD100, pu::kParam, 1);
             // A count of 1 runs out in this frame, and set-up (72fe) follows at once, giving
             // animation 0x1C + 2 = 0x1E.
             m.field(kD100, pu::Field(0x07), 1);
             m.field(kD100, pu::kAnimParam, 0x80);
             m.field(kD100, pu::Field(0x20), 1);
         },
         "47b3 0c74/88 441e 4439 2a36 459f 493b 72fe 4547/1c 2a51/1e 48bb", nullptr},
        {"arrival through water", 0x0C,
         [](Machine& m) {
             m.field(kD100, pu::kParam, 1);
             m.field(kD100, pu::Field(0x07), 5);
             m.ram(0xCF55, {0xFD});
         },
         "47b3 441e 4439 2a36 459f 7703 453d/00 2a51/05 493b 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 0x0C); }},
        {"arrival at a blocked cell", 0x0C,
         [](Machine& m) {
             m.field(kD100, pu::kParam, 1);
             m.field(kD100, pu::Field(0x07), 5);
             // The count still stands at 5, so here the blocked cell alone ends the walk.
             m.ram(0xCE56, {0x19});
         },
         "47b3 441e 4439 2a36 459f 493b 72fe 4547/1c 2a51/1e 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kParam), 0); }},
        {"ridden, the lock", 5,
         [](Machine& m) {
             m.ridden();
             m.ram(kButtonLock, {0x80});
         },
         "47b3 1f04/40 47e2 48bb", nullptr},
        {"ridden onto a kind-2 hazard", 5,
         [](Machine& m) {
             m.ridden();
             m.ram(0xCF55, {0xF3});
         },
         "47b3 1f04/40 459f 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 4); }},
        {"ridden out of water", 5,
         [](Machine& m) {
             m.ridden();
             m.ram(kD100 + 0x38, {4});
         },
         "47b3 1f04/40 459f 453d/00 2a51/01 48bb", [](Machine& m) { EXPECT_EQ(m.byte(kD100 + 0x38), 0); }},
        {"ridden toward a ledge", 5,
         [](Machine& m) {
             m.ridden();
             // Input, angle and direction already agree. Otherwise the frame would only turn, as
             // in the next case, and would not reach the ledge check 4717.
             m.ram(kInputAngle, {0x10});
             m.field(kD100, pu::kAngle, 0x10);
             m.field(kD100, pu::kDirection, 2);
             m.ram(kD100 + 0x33, {0x30});
             m.ram(0xCF65, {0xDD});
             m.ram(0xCF75, {0xDD});
         },
         "47b3 1f04/40 4717 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 7); }},
        {"ridden, a new angle", 5,
         [](Machine& m) {
             m.ridden();
             m.ram(kInputAngle, {0x10});
         },
         "47b3 1f04/40 4525/00 2a51/02 48bb", nullptr},
        {"ridden, a step with its sound", 5,
         [](Machine& m) {
             m.ridden();
             m.ram(kInputAngle, {0x08});
             m.field(kD100, pu::kAnimParam, 0x80);
             m.field(kD100, pu::Field(0x20), 1);
         },
         "47b3 1f04/40 4717 0c74/88 441e 4439 2a36 459f 48bb", nullptr},
        {"ridden into water", 5,
         [](Machine& m) {
             m.ridden();
             m.ram(0xCF55, {0xFD});
         },
         "47b3 1f04/40 459f 7703 453d/00 2a51/05 48bb", nullptr},
        {"ridden, A", 5,
         [](Machine& m) {
             m.ridden();
             // The animation is base 8 plus direction 1, hence 4547/08 and 2a51/09.
             m.ram(kPressed, {0x01});
         },
         "47b3 1f04/40 754a 4547/08 2a51/09 0c74/c4 48bb", nullptr},
        {"ridden, B", 5,
         [](Machine& m) {
             m.ridden();
             m.ram(kPressed, {0x02});
         },
         "47b3 1f04/40 47e2 48bb", nullptr},
        {"ridden, in the air", 5,
         [](Machine& m) {
             m.ridden();
             m.field(kD100, pu::kZ, 0xF0);
             // The same press of A as above does nothing here, because a companion at height -16
             // stops before its buttons are read.
             m.ram(kPressed, {0x01});
         },
         "47b3 1f04/40 48bb", nullptr},
        {"resume with a rider", 0x0D, [](Machine& m) { m.ram(kD100 + 0x3C, {0xFF}); }, "47b3 766f 47f1/00 4547/00 2a51/01 48bb", nullptr},
        {"resume without a rider", 0x0D,
         [](Machine& m) {
             m.field(kD100, pu::kSubState, 3);
             m.set([](GBContext* x) { x->b = 0x5A; });
         }, "47b3 4547/1c 2a51/1d 48bb",
         [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kSubState), 0); }},
        {"event wait", 0x0A, [](Machine& m) { m.ram(kEvent, {0}); }, "47b3 485a 4418 2a36 48bb", nullptr},
        {"event wait, the animation's next entry", 0x0A,
         [](Machine& m) {
             m.ram(kEvent, {0});
             // The trace matches the plain event wait, so the check is what matters: moving to the
             // animation's next entry must leave the draw flags at 0x87.
             m.field(kD100, pu::Field(0x20), 1);
         },
         "47b3 485a 4418 2a36 48bb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kDrawFlags) & 0xBF, 0x87); }},
        {"event done", 0x0A, nullptr, "47b3 485a 4418 2a36 4547/1c 2a51/1d 4948 4552 48bb", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Machine m(c.state);
        // A case written with nullptr holds an empty std::function, and calling that would throw.
        if (c.setup) c.setup(m);
        m.frame();
        // The whole string is compared, so an extra call, a changed order or a different argument
        // fails the case.
        EXPECT_EQ(trace(m), c.calls);
        if (c.check) c.check(m);
    }
}

// One step by direction, (dy, dx): up, right, down, left.
TEST(PlayerSwimmingCompanion, StepOffsets) {
    Machine m;
    std::vector<uint8_t> table;
    // Read straight from bank 5 of the ROM. 0xF8 is -8 as a signed byte, so every step is 8
    // pixels, the same offsets the diagonal tests compute by hand as dy and dx.
    for (uint16_t i = 0; i < 8; i++) table.push_back(m.rom(5, uint16_t(m.address("swim_step_offsets") + i)));
    EXPECT_EQ(table, (std::vector<uint8_t>{0xF8, 0x00, 0x00, 0x08, 0x08, 0x00, 0x00, 0xF8}));
}

} // namespace
