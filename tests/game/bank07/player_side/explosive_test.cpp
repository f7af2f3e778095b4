// Id 3, the explosive: its fuse, the handler's order of flags, the bounds,
// and the blast it shares with the crawler.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "player_side_image.h"
#include "runtime/gb_context.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kPage = 0xD8;
constexpr uint16_t kPlayerHealth = 0xC6A2;
enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kState = 0x04, kSubState = 0x05, kCounter = 0x06, kY = 0x0B, kX = 0x0D,
    kZ = 0x0F, kDrawFlags = 0x1A, kAttributesBase = 0x1B, kAnimCounter = 0x20, kAnimParam = 0x21,
    kFlags = 0x24, kRadiusY = 0x26, kRadiusX = 0x27, kDamage = 0x28, kReactionFlags = 0x2F, kLocal37 = 0x37,
};

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t id = 0x03) : gbx::Machine(gbx_test_image()) {
        sp(0xCFF0);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        put_wram(1, uint16_t(kPage << 8), {0x03, id});
        put_wram(0, 0xC6C5, {0xFF});
        put_wram(0, 0xCC50, {0x00});
        put_wram(0, 0xCC4F, {0x00});
        put_wram(0, 0xCCA0, {0xA0, 0xF8});
        put_wram(0, 0xCF00, Bytes(0xC0, 0x00));
        put_wram(0, 0xCE00, Bytes(0xB0, 0x00));
        write(0xFFAC, {0x00, kPage});
        // Id 3's graphics set held in a slot: its load would wait a frame
        // while the LCD shows.
        write(0xCC07, {0x5C, 0x01});
        // Animations of ids 3 and 0x0D: 0 the fuse (0x50 frames, nine of 4,
        // then the parameter 1), 1 and 6 the blast.
        for (uint8_t i : {uint8_t(0x03), uint8_t(0x0D)}) put_rom(7, uint16_t(0x6401 + 2 * i), {0x00, 0x65});
        put_rom(7, 0x6500, {0x20, 0x65, 0x50, 0x65, 0, 0, 0, 0, 0, 0, 0, 0, 0x4D, 0x65});
        put_rom(7, 0x654D, {0x04, 0x00, 0x07});  // animation 6: radius 7 first
        Bytes fuse = {0x50, 0x00, 0x00};
        for (int n = 0; n < 9; n++) fuse.insert(fuse.end(), {0x04, 0x00, 0x00});
        fuse.insert(fuse.end(), {0x04, 0x00, 0x01});
        put_rom(7, 0x6520, fuse);
        put_rom(7, 0x6550, {0x04, 0x00, 0x06, 0x04, 0x00, 0x06, 0x03, 0x00, 0x06, 0x07, 0x00, 0x0A, 0x08, 0x00,
                            0x0F, 0x08, 0x00, 0x40, 0x01, 0x00, 0xFF});
        map_game_bank(7);
    }
    uint8_t field(uint8_t offset) const { return wram(1, uint16_t(kPage << 8 | offset), 1)[0]; }
    void set(uint8_t offset, const Bytes& b) { put_wram(1, uint16_t(kPage << 8 | offset), b); }
    bool run(const std::string& entry) {
        regs(0, 0, 0, kPage, 0x01, 0, 0);
        gbx::Result r = call(address(entry));
        EXPECT_TRUE(r.ok) << entry << ": " << r.failure;
        return r.ok;
    }
    bool gone() const { return wram(1, uint16_t(kPage << 8), 0x40) == Bytes(0x40, 0); }
};

// The fuse: started at the pick-up, the blast in the 116th frame counting
// the set-up frame; held with item 0x3B it starts over every frame; a second
// pick-up takes nothing more from the count and keeps the fuse going.
TEST(Explosive, FuseOf116Frames) {
    Machine m;
    m.set(kState, {0x02, 0x00});
    m.put_wram(0, 0xC6AA, {0x05});
    m.watch("func_2b8a");
    int frame = 0;
    while (m.field(kState) != 0xFF && frame < 200) {
        frame++;
        ASSERT_TRUE(m.run("func_07_533d"));
        EXPECT_EQ(m.calls_of("func_2b8a").size(), m.field(kState) == 0xFF ? 1u : 0u) << "let go at the blast";
        if (frame == 50) {
            // A second pick-up.
            m.set(kSubState, {0x00});
        }
    }
    EXPECT_EQ(frame, 116);
    EXPECT_EQ(m.wram(0, 0xC6AA, 1)[0], 0x04) << "one taken from the count, once";
    EXPECT_EQ(m.field(kCounter), 0x08);

    Machine held;
    held.set(kState, {0x02, 0x01});
    held.put_wram(0, 0xC6C5, {0x3B});
    for (int i = 0; i < 130; i++) ASSERT_TRUE(held.run("func_07_533d"));
    EXPECT_EQ(held.field(kState), 0x02);
    EXPECT_EQ(held.field(kAnimCounter), 0x50) << "the fuse at its start";
    EXPECT_EQ(held.field(kDrawFlags), 0xC1);
}

// The flags in their order: removal (letting go first while held), being
// moved by another record, the blast.
TEST(Explosive, ReactionFlagsInOrder) {
    struct Case {
        const char* what;
        uint8_t flags, state, sub_state;
        bool gone, let_go;
        uint8_t state_after;
    } cases[] = {
        {"removed while held", 0x30, 0x02, 0x01, true, true, 0},
        {"removed in flight", 0x20, 0x02, 0x03, true, false, 0},
        {"removed at rest", 0x20, 0x01, 0x00, true, false, 0},
        {"moved by another: the fuse held at its start", 0x90, 0x01, 0x00, false, false, 0x01},
        {"told to blow up", 0x10, 0x01, 0x00, false, false, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.set(kState, {c.state, c.sub_state});
        m.set(kReactionFlags, {c.flags});
        m.set(kY, {0x50, 0, 0x50});
        m.watch("func_2b8a");
        ASSERT_TRUE(m.run("func_07_533d"));
        EXPECT_EQ(m.gone(), c.gone);
        EXPECT_EQ(m.calls_of("func_2b8a").size(), c.let_go ? 1u : 0u);
        if (!c.gone) {
            EXPECT_EQ(m.field(kState), c.state_after);
        }
        if (c.flags & 0x80) {
            EXPECT_EQ(m.field(kAnimCounter), 0x50);
            EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        }
    }
}

// The blast's start: its look, in the collision pass, state 0xFF, nine
// points to come, picked up no more, animation 1 (6 for the crawler),
// sound 0x6F; two more points of damage with item 0x0C.
TEST(Explosive, BlastStart) {
    for (uint8_t id : {uint8_t(0x03), uint8_t(0x0D)}) {
        for (uint8_t item : {uint8_t(0xFF), uint8_t(0x0C)}) {
            SCOPED_TRACE(int(id) * 256 + item);
            Machine m(id);
            m.put_wram(0, 0xC6C5, {item});
            m.set(kFlags, {0x17});
            m.set(kDamage, {0xFC});
            m.set(kReactionFlags, {0x42});
            m.watch("func_0c74");
            ASSERT_TRUE(m.run("func_07_543c"));
            EXPECT_FALSE(m.translated()->f_z);
            EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kAttributesBase), 3), (Bytes{0x0A, 0x0A, 0x0C}));
            EXPECT_EQ(m.field(kFlags), 0x97);
            EXPECT_EQ(m.field(kDamage), item == 0x0C ? 0xFA : 0xFC);
            EXPECT_EQ(m.field(kState), 0xFF);
            EXPECT_EQ(m.field(kCounter), 0x08);
            EXPECT_EQ(m.field(kReactionFlags), 0x52);
            EXPECT_EQ(m.field(kEnabled), 0x01);
            EXPECT_EQ(m.field(kDrawFlags), 0x80);
            EXPECT_EQ(m.field(kAnimParam), id == 0x03 ? 0x06 : 0x07) << "animation 1, or 6 for the crawler";
            ASSERT_EQ(m.calls_of("func_0c74").size(), 1u);
            EXPECT_EQ(m.calls_of("func_0c74")[0].a, 0x6F);
        }
    }
}

// The blast's frames: radius 6, 10, 15, collision off, deletion in the 35th
// frame; the nine points on frames 1-9, centre, sides, corners; the tile
// action 4 at each point that is low enough and on the map.
TEST(Explosive, BlastFramesAndTilePoints) {
    struct Case {
        const char* what;
        uint8_t z, y;
        bool side_view;
        Bytes points;  // y, x of the points worked, in order
        uint8_t x = 0x50;
    } cases[] = {
        {"on the ground", 0x00, 0x50, false,
         {0x50, 0x50, 0x43, 0x50, 0x50, 0x5C, 0x5C, 0x50, 0x50, 0x43, 0x43, 0x5C, 0x5C, 0x5C, 0x5C, 0x43, 0x43,
          0x43}},
        {"8 up: centre and sides", 0xF8, 0x50, false,
         {0x50, 0x50, 0x43, 0x50, 0x50, 0x5C, 0x5C, 0x50, 0x50, 0x43}},
        {"10 up: still centre and sides", 0xF6, 0x50, false,
         {0x50, 0x50, 0x43, 0x50, 0x50, 0x5C, 0x5C, 0x50, 0x50, 0x43}},
        {"11 up: the centre alone", 0xF5, 0x50, false, {0x50, 0x50}},
        {"13 up: nothing", 0xF3, 0x50, false, {}},
        {"near the top: the points above are off the map", 0x00, 0x08, false,
         {0x08, 0x50, 0x08, 0x5C, 0x14, 0x50, 0x08, 0x43, 0x14, 0x5C, 0x14, 0x43}},
        {"height in y: the height shifts the points", 0x04, 0x50, true,
         {0x54, 0x50, 0x47, 0x50, 0x54, 0x5C, 0x60, 0x50, 0x54, 0x43, 0x47, 0x5C, 0x60, 0x5C, 0x60, 0x43, 0x47,
          0x43}},
        {"height in y: the height and the step as one signed step", 0x10, 0x40, true,
         {0x50, 0x50, 0x43, 0x50, 0x50, 0x5C, 0x5C, 0x50, 0x50, 0x43, 0x43, 0x5C, 0x5C, 0x5C, 0x5C, 0x43, 0x43,
          0x43}},
        {"near the left: the points to the left are off the map", 0x00, 0x50, false,
         {0x50, 0x08, 0x43, 0x08, 0x50, 0x14, 0x5C, 0x08, 0x43, 0x14, 0x5C, 0x14}, 0x08},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.put_wram(0, 0xCC50, {uint8_t(c.side_view ? 0x20 : 0x00)});
        m.set(kY, {c.y, 0, c.x, 0, c.z});
        m.set(kFlags, {0x17});
        ASSERT_TRUE(m.run("func_07_543c"));
        m.allow_fallback(6, 0x4713, 0x4723);
        m.watch("apply_tile_action");
        Bytes points, radii;
        int frame = 0;
        while (!m.gone() && frame < 60) {
            frame++;
            ASSERT_TRUE(m.run("func_07_5402"));
            for (const gbx::Call& t : m.calls_of("apply_tile_action")) {
                EXPECT_EQ(t.high(0xFF8F), 0x04);
                points.push_back(t.b), points.push_back(t.c);
            }
            if (!m.gone()) {
                radii.push_back(m.field(kRadiusY));
                EXPECT_EQ(m.field(kRadiusX), m.field(kRadiusY));
                EXPECT_EQ(m.field(0x25), 0x00);
            }
            if (frame == 27) {
                EXPECT_EQ(m.field(kFlags), 0x00) << "the collision off";
            }
        }
        EXPECT_EQ(frame, 35);
        EXPECT_EQ(points, c.points);
        ASSERT_EQ(radii.size(), 34u);
        EXPECT_EQ(radii[0], 6);
        EXPECT_EQ(radii[10], 6);
        EXPECT_EQ(radii[11], 10);
        EXPECT_EQ(radii[18], 15);
        EXPECT_EQ(radii[26], 0);
    }
}

// The blast hurts the controlled character once, within its radius in
// height and box, and not for the second character of id 0x0A or with item
// 0x30 equipped.
TEST(Explosive, HurtsTheControlledCharacterOnce) {
    struct Case {
        const char* what;
        uint8_t second_id, item, d000_z, d000_x;
        bool hurt;
        uint8_t z = 0x00;  // the blast's
        uint8_t flags = 0x96;
        uint8_t result = 0x00;  // the character's collision result: not free to be hit when set
    } cases[] = {
        {"beside it", 0x00, 0xFF, 0x00, 0x54, true},
        {"second character 0x0A", 0x0A, 0xFF, 0x00, 0x54, false},
        {"item 0x30", 0x00, 0x30, 0x00, 0x54, false},
        {"6 up: still within", 0x00, 0xFF, 0xFA, 0x54, true},
        {"7 up: above it", 0x00, 0xFF, 0xF9, 0x54, false},
        {"5 below: within", 0x00, 0xFF, 0x05, 0x54, true},
        {"6 below: under it", 0x00, 0xFF, 0x06, 0x54, false},
        {"both up, 5 above the blast: within", 0x00, 0xFF, 0xF0, 0x54, true, 0xF5},
        {"both up, 7 above the blast: out", 0x00, 0xFF, 0xF0, 0x54, false, 0xF7},
        {"too far aside", 0x00, 0xFF, 0x00, 0x70, false},
        {"the blast out of the collision pass", 0x00, 0xFF, 0x00, 0x54, false, 0x00, 0x17},
        {"the character not free to be hit", 0x00, 0xFF, 0x00, 0x54, false, 0x00, 0x96, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.put_wram(1, 0xD101, {c.second_id});
        m.put_wram(0, 0xC6C5, {c.item});
        m.put_wram(0, 0xCC48, {0xD0});
        m.put_wram(0, kPlayerHealth, {0x0C});
        for (uint16_t a : {0xCC34, 0xCBCA, 0xCC02, 0xCCAF, 0xCC77}) m.put_wram(0, a, {0x00});
        m.put_wram(1, 0xD000, {0x01});
        m.put_wram(1, 0xD00B, {0x50, 0, c.d000_x, 0, c.d000_z});
        m.put_wram(1, 0xD024, {0x80, 0x00, 0x06, 0x06});  // in the collision pass
        m.put_wram(1, 0xD02A, {c.result});
        m.set(kY, {0x50, 0, 0x50, 0, c.z});
        m.set(kFlags, {c.flags});
        m.set(kDamage, {0xFA});
        m.set(kRadiusY, {0x06, 0x06});
        m.set(kAnimParam, {0x26});  // radius 6 in the low five bits
        m.set(kCounter, {0xFF});
        m.set(kState, {0xFF});
        m.put_rom(7, 0x6590, {0x10, 0x00, 0x06});
        m.set(0x22, {0x90, 0x65});
        m.set(kAnimCounter, {0x10});
        m.watch("func_29fe");
        ASSERT_TRUE(m.run("func_07_5402"));
        Bytes d = m.wram(1, 0xD025, 9);
        EXPECT_EQ(m.calls_of("func_29fe").size(), c.hurt ? 1u : 0u);
        if (c.hurt) {
            // The damage of 6 half units taken at once: three units off.
            EXPECT_EQ(d[0], 0x00) << "damage applied";
            EXPECT_EQ(d[4], 0x00) << "no half unit left";
            EXPECT_EQ(m.wram(0, kPlayerHealth, 1)[0], 0x09);
            EXPECT_EQ(d[5], 0x01) << "collision result";
            EXPECT_EQ(d[6], 0x10) << "invincible";
            EXPECT_EQ(d[7], 0x08) << "knocked back to the right";
            EXPECT_EQ(d[8], 0x0C);
            EXPECT_NE(m.field(kLocal37) & 0x40, 0);
            m.put_wram(1, 0xD025, Bytes(9, 0));
            ASSERT_TRUE(m.run("func_07_5402"));
            EXPECT_EQ(m.calls_of("func_29fe").size(), 0u) << "only once";
            EXPECT_EQ(m.wram(0, kPlayerHealth, 1)[0], 0x09);
        } else {
            EXPECT_EQ(d[0], 0x00);
            EXPECT_EQ(m.wram(0, kPlayerHealth, 1)[0], 0x0C);
        }
    }
}

// Out of the room it goes; where height lies in y, above the top edge
// counts as inside; vanishing on landing in room 0xEF of group 4 tells the
// room.
// Told to blow up while held, it is not let go: the follow step keeps the
// blast at the character until it is deleted, and then writes nothing into
// its block.
TEST(Explosive, BlownUpWhileHeld) {
    Machine m;
    m.set(kState, {0x02, 0x01});
    m.set(kReactionFlags, {0x10});
    m.put_wram(1, 0xD008, {0x00});
    m.put_wram(1, 0xD018, {0x00, kPage});
    m.put_wram(0, 0xCC75, {0x83, 0x00});
    m.put_wram(0, 0xCC38, {0x03});
    m.allow_fallback(6, 0x4713, 0x4723); // the tile action's first instructions
    int frames = 0;
    while (!m.gone() && frames < 60) {
        m.put_wram(1, 0xD00B, {uint8_t(0x40 + frames), 0, 0x50, 0, 0});
        m.map_game_bank(6);
        ASSERT_TRUE(m.run("func_06_5429"));
        EXPECT_EQ(m.field(kY), uint8_t(0x40 + frames)) << "frame " << frames;
        m.map_game_bank(7);
        m.write(0xFFAC, {0x00, kPage});
        ASSERT_TRUE(m.run("func_07_533d"));
        EXPECT_EQ(m.field(kState), m.gone() ? 0x00 : 0xFF);
        frames++;
    }
    EXPECT_EQ(frames, 36) << "the blast's start, then its 35 frames";
    EXPECT_EQ(m.wram(0, 0xCC75, 1)[0], 0x83) << "still held";
    m.map_game_bank(6);
    ASSERT_TRUE(m.run("func_06_5429"));
    EXPECT_TRUE(m.gone()) << "nothing written into the freed block";
}

TEST(Explosive, BoundsAndVanishing) {
    struct Case {
        const char* what;
        uint8_t y, x, tile, group, room;
        bool side_view, gone;
        uint8_t room_var;
    } cases[] = {
        {"inside", 0x50, 0x50, 0x00, 0x04, 0xEF, false, false, 0},
        {"below the room", 0xA0, 0x50, 0x00, 0x04, 0xEF, false, true, 0},
        {"above the top where height lies in y", 0xFA, 0x50, 0x00, 0x04, 0xEF, true, false, 0},
        {"vanishing elsewhere", 0x50, 0x50, 0xFD, 0x04, 0xEE, false, true, 0},
        {"vanishing in room 0xEF of group 4", 0x50, 0x50, 0xFD, 0x04, 0xEF, false, true, 1},
        {"vanishing in room 0xEF of group 3", 0x50, 0x50, 0xFD, 0x03, 0xEF, false, true, 0},
        {"above the top where height is separate", 0xFA, 0x50, 0x00, 0x04, 0xEF, false, true, 0},
        {"the highest y above the top", 0xF8, 0x50, 0x00, 0x04, 0xEF, true, false, 0},
        {"one higher is out", 0xF7, 0x50, 0x00, 0x04, 0xEF, true, true, 0},
        {"the lowest y above the top", 0x07, 0x50, 0x00, 0x04, 0xEF, true, false, 0},
        {"below the room where height lies in y", 0xA0, 0x50, 0x00, 0x04, 0xEF, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.put_wram(0, 0xCC50, {uint8_t(c.side_view ? 0x20 : 0x00)});
        m.put_wram(0, 0xCC49, {c.group});
        m.put_wram(0, 0xCC4C, {c.room});
        m.put_wram(0, 0xCFC0, {0x00});
        m.put_wram(0, 0xCF00 + ((c.y + 5) & 0xF0) + (c.x >> 4), {c.tile});
        m.set(kState, {0x01});
        m.set(kY, {c.y, 0, c.x, 0, 0x00});
        m.set(kAnimCounter, {0x10});
        m.set(0x22, {0x23, 0x65});
        m.regs(0, 0, 0x20, kPage, 0x01, 0, 0);
        gbx::Result r = m.call(m.address("func_07_53cd"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.translated()->f_c, c.gone);
        EXPECT_EQ(m.gone(), c.gone);
        EXPECT_EQ(m.wram(0, 0xCFC0, 1)[0], c.room_var);
        if (!c.gone) {
            EXPECT_EQ(m.field(0x14), c.side_view ? 0x20 : 0x00) << "falls with the gravity given where height lies in y";
        }
    }
}

// The tile points in full: height limit, dy, dx by counter.
TEST(Explosive, BlastPointTable) {
    Machine m;
    const Bytes table = {0xF8, 0xF3, 0xF3, 0xF8, 0x0C, 0xF3, 0xF8, 0x0C, 0x0C, 0xF8, 0xF3, 0x0C, 0xF4, 0x00,
                         0xF3, 0xF4, 0x0C, 0x00, 0xF4, 0x00, 0x0C, 0xF4, 0xF3, 0x00, 0xF2, 0x00, 0x00};
    Bytes rom;
    for (uint16_t i = 0; i < table.size(); i++) rom.push_back(m.rom(7, uint16_t(m.address("blast_point_table") + i)));
    EXPECT_EQ(rom, table);
}

// A pick-up marks the record and asks the next flight to set up anew; the
// flight lands, bounces, comes to rest; at rest it is pulled and pushed;
// told to blow up while blowing up it goes on with the blast.
TEST(Explosive, PickUpFlightAndRest) {
    {
        Machine m;
        m.set(kState, {0x02, 0x00});
        m.set(kLocal37, {0x81});
        ASSERT_TRUE(m.run("func_07_533d"));
        EXPECT_EQ(m.field(kSubState), 0x01);
        EXPECT_EQ(m.field(kReactionFlags), 0x40);
        EXPECT_EQ(m.field(kLocal37), 0x80);
        EXPECT_EQ(m.field(kDrawFlags), 0x00) << "no set-up the second time";
    }
    {
        // The first pick-up where height lies in y: the height goes into y.
        Machine m;
        m.put_wram(0, 0xCC50, {0x20});
        m.set(kState, {0x02, 0x00});
        m.set(kY, {0x50, 0, 0x50, 0x80, 0x04});
        ASSERT_TRUE(m.run("func_07_533d"));
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kY), 5), (Bytes{0x54, 0x00, 0x50, 0x00, 0x00}));
    }
    // The flight is under way (local_37 bit 0); landing at 2 pixels a frame
    // it bounces, at under half a pixel the bounce is over.
    struct Case {
        const char* what;
        uint8_t z;
        uint16_t speed_z;
        uint8_t state_before, sub_state_before, state, flags;
    } cases[] = {
        {"in the air", 0xF0, 0x0000, 0x02, 0x02, 0x02, 0x40},
        {"landed, still bouncing, state 0", 0x00, 0x0200, 0x00, 0x02, 0x00, 0x40},
        {"landed, at rest, let go", 0x00, 0x00FE, 0x02, 0x03, 0x01, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.set(kState, {c.state_before, c.sub_state_before});
        m.set(kY, {0x50, 0, 0x50, 0, c.z});
        m.set(kReactionFlags, {0x40});
        m.set(0x39, {0x10});  // the flight's gravity
        m.set(kAnimCounter, {0x10});
        m.set(0x22, {0x23, 0x65});
        m.set(kLocal37, {0x01});
        m.set(0x14, {uint8_t(c.speed_z), uint8_t(c.speed_z >> 8)});
        m.set(0x31, {0x30, 0x70});  // a pull's point, which only a bounce uses up
        m.put_wram(0, 0xCC4F, {0x04});
        m.put_wram(0, 0xCF55, {0x56});  // a push tile, which only a record at rest feels
        m.watch("func_07_6220");
        const uint8_t ram_bank = m.translated()->ram_bank;
        ASSERT_TRUE(m.run("func_07_533d"));
        EXPECT_EQ(m.translated()->ram_bank, ram_bank) << "no write to the cartridge's registers";
        EXPECT_EQ(m.field(kSubState), 0x03);
        const bool bounced = c.z == 0 && c.state != 0x01;
        if (c.z == 0) {
            EXPECT_EQ(m.field(kZ), 0x00) << "one flight step a frame: still on the ground";
        }
        if (bounced) {
            EXPECT_EQ(m.field(kY), 0x4F) << "pulled up, not pushed down";
        } else {
            EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x0A), 2), (Bytes{0x00, 0x50})) << "not pushed";
        }
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x31), 2), bounced ? (Bytes{0, 0}) : (Bytes{0x30, 0x70}));
        EXPECT_EQ(m.field(kState), c.state);
        EXPECT_EQ(m.field(kReactionFlags), c.flags);
        EXPECT_EQ(m.field(kAnimCounter), 0x0F) << "the fuse burns";
        EXPECT_EQ(m.calls_of("func_07_6220").size(), c.z ? 0u : 1u);
        if (c.z) {
            EXPECT_EQ(m.field(0x14), 0x10) << "the flight's gravity";
        }
    }
    {
        // At rest in the air: gravity 0x20; on a push tile: pushed down.
        Machine m;
        m.set(kState, {0x01});
        m.set(kY, {0x50, 0, 0x50, 0, 0xF0});
        m.set(kAnimCounter, {0x10});
        m.set(0x22, {0x23, 0x65});
        ASSERT_TRUE(m.run("func_07_533d"));
        EXPECT_EQ(m.field(0x14), 0x20);
        Machine p;
        p.put_wram(0, 0xCC4F, {0x04});
        p.put_wram(0, 0xCF55, {0x56});
        p.set(kState, {0x01});
        p.set(kY, {0x50, 0, 0x50, 0, 0x00});
        p.set(kAnimCounter, {0x10});
        p.set(0x22, {0x23, 0x65});
        ASSERT_TRUE(p.run("func_07_533d"));
        EXPECT_EQ(p.wram(1, uint16_t(kPage << 8 | 0x0A), 2), (Bytes{0x80, 0x50})) << "pushed half a pixel down";
        EXPECT_FALSE(p.gone());
    }
    {
        // Out of the room, or pulled onto its own place: gone, without
        // letting anything go, at rest and in flight alike.
        struct Gone {
            const char* what;
            uint8_t state, sub_state, y, point_y, point_x;
        } gone[] = {
            {"at rest, out of the room", 0x01, 0x00, 0xA0, 0x00, 0x00},
            {"in flight, out of the room", 0x02, 0x02, 0xA0, 0x00, 0x00},
            {"at rest, pulled onto itself", 0x01, 0x00, 0x50, 0x50, 0x50},
            {"bouncing, pulled onto itself", 0x02, 0x02, 0x50, 0x50, 0x50},
        };
        for (const Gone& g : gone) {
            SCOPED_TRACE(g.what);
            Machine m;
            m.set(kState, {g.state, g.sub_state});
            m.set(kY, {g.y, 0, 0x50, 0, 0x00});
            m.set(kReactionFlags, {0x40});
            m.set(0x39, {0x10});
            m.set(kAnimCounter, {0x10});
            m.set(0x22, {0x23, 0x65});
            m.set(kLocal37, {0x01});
            m.set(0x14, {0x00, 0x02});
            m.set(0x31, {g.point_y, g.point_x});
            m.set(kRadiusY, {0x04, 0x04});
            m.watch("func_2b8a");
            ASSERT_TRUE(m.run("func_07_533d"));
            EXPECT_TRUE(m.gone());
            EXPECT_EQ(m.calls_of("func_2b8a").size(), 0u);
        }
    }
    {
        Machine m;
        m.set(kState, {0xFF, 0x00, 0x05});
        m.set(kReactionFlags, {0x50});
        m.set(kAnimParam, {0x06});
        m.set(kAnimCounter, {0x10});
        m.set(0x22, {0x23, 0x65});
        m.set(kY, {0x50, 0, 0x50});
        m.allow_fallback(6, 0x4713, 0x4723);
        ASSERT_TRUE(m.run("func_07_533d"));
        EXPECT_EQ(m.field(kCounter), 0x04) << "the blast goes on, not anew";
        EXPECT_EQ(m.field(kAnimCounter), 0x0F);
    }
}

} // namespace


namespace {

// More of the pick-up and the flight: the set-up row of id 3 at the first
// pick-up, a step along its angle in flight, no push tile in the air where
// height lies in y, and the pull taken whatever B holds.
TEST(Explosive, PickUpSetUpAndFlightSteps) {
    {
        Machine m;
        m.set(kState, {0x02, 0x00});
        ASSERT_TRUE(m.run("func_07_533d"));
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kFlags), 6), (Bytes{0x17, 0x00, 0x04, 0x04, 0xFC, 0x00}))
            << "the set-up row of id 3";
    }
    {
        SCOPED_TRACE("in flight a step along its angle");
        Machine m;
        m.set(kState, {0x02, 0x03});
        m.set(kY, {0x50, 0, 0x50, 0, 0xF0});
        m.set(0x09, {0x08});
        m.set(0x10, {0x28});
        m.set(kAnimCounter, {0x10});
        m.set(0x22, {0x23, 0x65});
        m.set(kLocal37, {0x01});
        m.set(0x39, {0x10});
        ASSERT_TRUE(m.run("func_07_533d"));
        EXPECT_EQ(m.field(kX), 0x51);
    }
    {
        SCOPED_TRACE("rising where height lies in y, over a push tile");
        Machine m;
        m.put_wram(0, 0xCC50, {0x20});
        m.put_wram(0, 0xCC4F, {0x04});
        m.put_wram(0, 0xCF55, {0x56});
        m.set(kState, {0x02, 0x03});
        m.set(kY, {0x50, 0, 0x50, 0, 0x00});
        m.set(0x14, {0x00, 0xFE});
        m.set(kAnimCounter, {0x10});
        m.set(0x22, {0x23, 0x65});
        m.set(kLocal37, {0x01});
        m.set(0x39, {0x10});
        ASSERT_TRUE(m.run("func_07_533d"));
        EXPECT_EQ(m.field(0x0A), 0x00) << "no half pixel of a push";
        EXPECT_FALSE(m.gone());
    }
    {
        SCOPED_TRACE("lying in the air, B high: the point in its box is taken");
        Machine m;
        m.set(kState, {0x01});
        m.set(kY, {0x50, 0, 0x50, 0, 0xF0});
        m.set(kRadiusY, {0x04, 0x04});
        m.set(kAnimCounter, {0x10});
        m.set(0x22, {0x23, 0x65});
        m.set(0x31, {0x51, 0x51});
        m.regs(0, 0x80, 0, kPage, 0x01, 0, 0);
        gbx::Result r = m.call(m.address("func_07_5368"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_TRUE(m.gone());
    }
}

} // namespace
