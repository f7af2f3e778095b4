// The tile in front of the walking character: the list of the room type, the
// push count, and what each kind of tile does when the count runs out.
#include "item_subscreens.h"

namespace {

using is::Bytes;

constexpr uint16_t kCarry = 0xCC75, kPose = 0xCC80, kAngle = 0xCC47, kRoomType = 0xCC4F, kMapGroup = 0xCC49,
                   kRoomIndex = 0xCC4C, kSection = 0xCC55, kSecond = 0xCC3A, kCounts = 0xC66E, kKeyFlags = 0xC67A,
                   kRefresh = 0xCBEA, kRoomVars = 0xCFC0, kFreeze = 0xCCA4, kCutscene = 0xCC02,
                   kCounter = 0xCC84, kTiles = 0xCF00, kCollision = 0xCE00, kFlags = 0xC6CA, kOnce = 0xCCEE,
                   kRoomFlags = 0xC700, kEnemies = 0xCC30;
constexpr uint8_t kCell = 0x55;  // in front of a character at (0x58, 0x58) facing up

class Machine : public is::Machine {
public:
    Machine(uint8_t room_type, uint8_t tile) {
        ram(kRoomType, {room_type});
        ram(0xD008, {0x00, 0x00, 0x00, 0x58, 0x00, 0x58});  // facing up at (0x58, 0x58)
        ram(kPose, {0x00});
        ram(kAngle, {0x00});
        ram(kCounter, {0x01});  // acts this frame
        ram(uint16_t(kTiles + kCell), {tile});
        for (const char* name : {"func_06_410e", "func_06_4162", "func_06_4197", "func_06_42ae", "func_06_41e8",
                                 "func_06_4257", "func_06_4286", "func_06_42e6", "func_11ba", "func_06_402d",
                                 "func_06_40b4", "func_3a52"})
            watch(name);
    }
    void frame() { run("func_06_4000", 0xD0); }
    bool took() const { return t()->f_c != 0; }
    void own(uint8_t item) { gbx::own_item(*this, item); }
    // Against the wall in front: 0 not, 1 facing up, 2 facing right (the
    // same cell in front at this position).
    void contact(uint8_t setting) {
        ram(0xD008, {uint8_t(setting == 2 ? 0x01 : 0x00)});
        ram(0xD033, {Bytes{0x00, 0xC0, 0x03}[setting]});
    }
    void game_flag_0b() { ram(kFlags + 1, {0x08}); }
    std::vector<uint8_t> hints() const {
        std::vector<uint8_t> out;
        for (const gbx::Call& c : calls_of("func_06_42e6")) out.push_back(c.a);
        return out;
    }
};

// Which kind each room type's list gives a tile, with the action byte in B
// and the cell in C; a tile no list holds starts the count again.
TEST(TileInFront, ListsByRoomType) {
    struct Case {
        uint8_t room_type, tile;
        const char* kind;
        uint8_t action;
    } cases[] = {
        {0, 0xD6, "func_06_410e", 0x80}, {0, 0xC1, "func_06_42ae", 0x03}, {0, 0x96, "func_06_42ae", 0x43},
        {0, 0xF1, "func_06_402d", 0x04}, {0, 0xF2, "func_06_40b4", 0x05}, {0, 0xEC, "func_06_41e8", 0x06},
        {0, 0xD5, "func_06_4286", 0x08}, {0, 0x18, nullptr, 0},           {1, 0xEC, "func_06_4257", 0x07},
        {1, 0xF2, "func_06_40b4", 0x05}, {1, 0xD6, nullptr, 0},           {2, 0xF1, nullptr, 0},
        {3, 0x18, "func_06_410e", 0x00}, {3, 0x1B, "func_06_410e", 0x30}, {3, 0x13, "func_06_410e", 0xC0},
        {4, 0x1E, "func_06_4162", 0x01}, {4, 0x70, "func_06_4197", 0x02}, {3, 0x77, "func_06_4197", 0x72},
        {3, 0x1F, "func_06_42ae", 0x13}, {4, 0x33, "func_06_42ae", 0x23}, {3, 0x08, "func_06_42ae", 0x33},
        {4, 0xF1, "func_06_402d", 0x04}, {3, 0xEC, nullptr, 0},           {3, 0x00, nullptr, 0},
        {5, 0xF1, nullptr, 0},
        // the rest of the pairs
        {0, 0xC0, "func_06_42ae", 0x03}, {0, 0xC2, "func_06_42ae", 0x03}, {1, 0xF1, "func_06_402d", 0x04},
        {3, 0x19, "func_06_410e", 0x10}, {3, 0x1A, "func_06_410e", 0x20}, {3, 0x1C, "func_06_410e", 0x80},
        {3, 0x2A, "func_06_410e", 0x80}, {3, 0x2C, "func_06_410e", 0x80}, {3, 0x2D, "func_06_410e", 0x80},
        {3, 0x10, "func_06_410e", 0xC0}, {3, 0x11, "func_06_410e", 0xC0}, {3, 0x12, "func_06_410e", 0xC0},
        {3, 0x25, "func_06_410e", 0x80}, {3, 0x2F, "func_06_410e", 0x80}, {3, 0x71, "func_06_4197", 0x12},
        {3, 0x72, "func_06_4197", 0x22}, {3, 0x73, "func_06_4197", 0x32}, {3, 0x74, "func_06_4197", 0x42},
        {3, 0x75, "func_06_4197", 0x52}, {3, 0x76, "func_06_4197", 0x62}, {3, 0x30, "func_06_42ae", 0x23},
        {3, 0x31, "func_06_42ae", 0x23}, {3, 0x32, "func_06_42ae", 0x23}, {3, 0xF2, "func_06_40b4", 0x05},
        {2, 0x01, nullptr, 0},
        {5, 0x1E, nullptr, 0},
    };
    const char* kinds[] = {"func_06_410e", "func_06_4162", "func_06_4197", "func_06_42ae", "func_06_402d",
                           "func_06_40b4", "func_06_41e8", "func_06_4257", "func_06_4286"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.room_type) << " " << std::hex << int(c.tile));
        Machine m(c.room_type, c.tile);
        m.ram(kPose, {0xFF});  // no push pose: the kinds do nothing
        m.ram(kCounter, {0x07});
        m.frame();
        EXPECT_EQ(m.hram(0xFF8B), c.tile);
        EXPECT_EQ(m.hram(0xFF8D), kCell);
        for (const char* kind : kinds) {
            const auto calls = m.calls_of(kind);
            ASSERT_EQ(calls.size(), c.kind && std::string(kind) == c.kind ? 1u : 0u) << kind;
            if (!calls.empty()) {
                EXPECT_EQ(calls[0].b, c.action);
                EXPECT_EQ(calls[0].c, kCell);
            }
        }
        // Every kind but the opening and sign tiles fails the push check here.
        const bool button = c.kind && (std::string(c.kind) == "func_06_402d" || std::string(c.kind) == "func_06_40b4");
        EXPECT_EQ(m.byte(kCounter), button ? 0x07 : 0x14);
        if (!c.kind) {
            EXPECT_FALSE(m.took());
        }
    }
}

TEST(TileInFront, HandsFullDoNothing) {
    Machine m(3, 0x1C);
    m.ram(kCarry, {0x80});
    m.ram(kCounter, {0x07});
    m.frame();
    EXPECT_FALSE(m.took());
    EXPECT_EQ(m.byte(kCounter), 0x07);
    EXPECT_TRUE(m.calls_of("func_06_410e").empty());
    EXPECT_EQ(m.hram(0xFF8D), 0x00);
}

// The cell in front by direction; nothing keeps it inside the room.
TEST(TileInFront, CellInFront) {
    struct Case {
        uint8_t direction, y, x, cell;
    } cases[] = {
        {0, 0x58, 0x58, 0x55}, {0, 0x54, 0x58, 0x55}, {0, 0x53, 0x58, 0x45}, {1, 0x58, 0x58, 0x55},
        {1, 0x58, 0x59, 0x56}, {2, 0x58, 0x58, 0x65}, {2, 0x57, 0x58, 0x55}, {3, 0x58, 0x58, 0x55},
        {3, 0x58, 0x57, 0x54}, {0, 0x02, 0x58, 0xF5}, {3, 0x58, 0x04, 0x5F}, {3, 0x5F, 0x58, 0x55},
        {1, 0x5F, 0x58, 0x55}, {0, 0x58, 0x5F, 0x55}, {2, 0x58, 0x5F, 0x65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << " " << std::hex << int(c.y) << " " << int(c.x));
        Machine m(2, 0x00);
        m.ram(0xD008, {c.direction, 0, 0, c.y, 0, c.x});
        m.ram(uint16_t(kTiles + c.cell), {0xA7});
        m.frame();
        EXPECT_EQ(m.hram(0xFF8D), c.cell);
        EXPECT_EQ(m.hram(0xFF8B), 0xA7);
    }
}

// NZ when the push pose shows, a straight direction is held and y or x lies
// 3..13 into the cell.
TEST(TileInFront, PushCheck) {
    struct Case {
        uint8_t pose, angle, y, x;
        bool passes;
    } cases[] = {
        {0x00, 0x00, 0x58, 0x58, true},  {0x03, 0x18, 0x58, 0x58, true},  {0x80, 0x00, 0x58, 0x58, false},
        {0xFF, 0x00, 0x58, 0x58, false}, {0x00, 0x08, 0x58, 0x58, true},  {0x00, 0x04, 0x58, 0x58, false},
        {0x00, 0x1F, 0x58, 0x58, false}, {0x00, 0xFF, 0x58, 0x58, false}, {0x00, 0x00, 0x52, 0x52, false},
        {0x00, 0x00, 0x5E, 0x51, false}, {0x00, 0x00, 0x5F, 0x5E, false}, {0x00, 0x00, 0x53, 0x50, true},
        {0x00, 0x00, 0x50, 0x5D, true},  {0x00, 0x00, 0x5E, 0x53, true},
        {0x00, 0x01, 0x58, 0x58, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.pose) << " " << int(c.angle) << " " << int(c.y) << " "
                                        << int(c.x));
        Machine m(3, 0x1C);
        m.ram(kPose, {c.pose});
        m.ram(kAngle, {c.angle});
        m.ram(0xD008, {0, 0, 0, c.y, 0, c.x});
        m.run("func_06_4314", 0xD0);
        EXPECT_EQ(m.t()->f_z == 0, c.passes);
        EXPECT_EQ(m.t()->f_c, 0);
    }
}

// Twenty frames of pushing after a reset move the block; a count of 0 at
// the start wraps.
TEST(TileInFront, PushBlockCount) {
    Machine m(3, 0x1C);
    m.ram(0xD008, {1});
    m.ram(kPose, {0xFF});
    m.frame();
    EXPECT_EQ(m.byte(kCounter), 0x14);
    m.ram(kPose, {1});
    for (int frame = 1; frame <= 20; frame++) {
        SCOPED_TRACE(frame);
        m.frame();
        EXPECT_FALSE(m.took());
        EXPECT_EQ(m.byte(0xD140), frame == 20 ? 1 : 0);
    }
    EXPECT_EQ(m.ram_bytes(0xD140, 2), (Bytes{0x01, 0x14}));
    EXPECT_EQ(m.byte(0xD149), 0x08);  // angle: the pushing direction x 8
    EXPECT_EQ(m.byte(0xD170), kCell);
    EXPECT_EQ(m.byte(0xD14B), 0x56);  // the cell's centre, 2 higher
    EXPECT_EQ(m.byte(0xD14D), 0x58);
    EXPECT_EQ(m.byte(kCounter), 0x14);
    EXPECT_TRUE(m.sounds().empty());

    Machine wraps(3, 0x1C);
    wraps.ram(kCounter, {0x00});
    wraps.frame();
    EXPECT_EQ(wraps.byte(kCounter), 0xFF);
    EXPECT_EQ(wraps.byte(0xD140), 0);
}

TEST(TileInFront, PushBlockRefusals) {
    struct Case {
        uint8_t tile, pose;
        bool owned;
        uint8_t target_collision, d140;
        bool moves, hint;
    } cases[] = {
        {0x18, 1, false, 0x00, 0, false, false}, {0x19, 1, false, 0x00, 0, true, false},
        {0x1B, 3, false, 0x00, 0, true, false},  {0x10, 1, false, 0x00, 0, false, true},
        {0x10, 1, true, 0x00, 0, true, false},   {0x1C, 1, false, 0x01, 0, false, false},
        {0x1C, 1, false, 0x10, 0, true, false},  {0x1C, 1, false, 0x00, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.tile) << " " << int(c.pose) << " " << c.owned << " "
                                        << int(c.target_collision) << " " << int(c.d140));
        Machine m(3, c.tile);
        m.ram(kPose, {c.pose});
        m.ram(kAngle, {uint8_t(c.pose * 8)});
        if (c.owned) m.own(0x16);
        // 20 right, 21 left, 20 up or 24 down of a character at (0x57, 0x5B)
        const uint8_t targets[4] = {0x45, 0x56, 0x65, 0x54};
        m.ram(0xD00B, {0x57, 0x00, 0x5B});
        m.ram(uint16_t(kCollision + 0x75), {0x00});
        m.ram(uint16_t(kCollision + targets[c.pose]), {c.target_collision});
        m.ram(0xD140, {c.d140});
        m.frame();
        EXPECT_EQ(m.byte(0xD141) == 0x14, c.moves);
        EXPECT_EQ(m.byte(0xD140), c.moves || c.d140 ? 1 : 0);
        EXPECT_EQ(m.hints(), c.hint ? Bytes{3} : Bytes{});
        EXPECT_EQ(m.took(), c.hint) << "a hint shown takes the frame";
        EXPECT_EQ(m.byte(kCounter), 0x14);
        EXPECT_EQ(m.byte(kPose), c.pose);
    }
}

// The cell a block is pushed to, at positions where one more pixel either
// way would be the next cell: only that cell is free.
TEST(TileInFront, PushTargetAtCellEdges) {
    struct Case {
        uint8_t pose, y, x, front, target;
    } cases[] = {
        {0, 0x53, 0x5F, 0x45, 0x35}, {1, 0x5F, 0x5B, 0x55, 0x56},
        {2, 0x57, 0x5F, 0x55, 0x65}, {3, 0x5F, 0x64, 0x56, 0x54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.pose));
        Machine m(3, 0x00);
        m.ram(uint16_t(kTiles + c.front), {0x1C});
        m.ram(kPose, {c.pose});
        m.ram(kAngle, {uint8_t(c.pose * 8)});
        m.ram(0xD00B, {c.y, 0x00, c.x});
        m.ram(kCollision, Bytes(0xB0, 0x01));
        m.ram(uint16_t(kCollision + c.target), {0x00});
        m.frame();
        EXPECT_EQ(m.ram_bytes(0xD140, 2), (Bytes{0x01, 0x14}));
        EXPECT_EQ(m.byte(0xD170), c.front);
    }
}

// A count not yet run out does nothing but count; the gates count two a
// frame.
TEST(TileInFront, CountsStillRunning) {
    Machine key(4, 0x1E);
    key.game_flag_0b();
    key.ram(kCounter, {0x05});
    key.frame();
    EXPECT_TRUE(key.calls_of("func_3a52").empty());
    EXPECT_EQ(key.byte(kCounter), 0x04);

    Machine spawn(0, 0xD5);
    spawn.ram(kCounter, {0x05});
    spawn.frame();
    EXPECT_EQ(spawn.byte(kTiles + kCell), 0xD5);
    EXPECT_EQ(spawn.byte(0xD080), 0x00);
    EXPECT_EQ(spawn.byte(kCounter), 0x04);

    for (uint8_t counter : {0x02, 0x03}) {
        SCOPED_TRACE(int(counter));
        Machine gate(0, 0xEC);
        gate.ram(kRoomIndex, {0x81});
        gate.contact(1);
        gate.own(0x43);
        gate.ram(kCounter, {counter});
        gate.frame();
        EXPECT_EQ(gate.took(), counter == 0x02);
        EXPECT_EQ(gate.byte(kFreeze), counter == 0x02 ? 0x81 : 0x00);
        EXPECT_EQ(gate.byte(kCounter), counter - 2);
    }
}

// The room list ends after its three pairs: a room past them has no item.
TEST(TileInFront, ItemGateListEnds) {
    Machine m(0, 0xEC);
    m.ram(kRoomIndex, {0x01});
    m.contact(1);
    m.own(0x3E);
    m.frame();
    EXPECT_EQ(m.hints(), Bytes{8});
    EXPECT_EQ(m.byte(kFreeze), 0x00);
}

// The key block: a counted key is used up, the key flag is only looked at,
// game flag 0x0B opens every lock.
TEST(TileInFront, KeyBlock) {
    struct Case {
        bool flag_0b;
        uint8_t section, count, key_flags;
        bool opens;
        uint8_t count_after;
    } cases[] = {
        {false, 2, 1, 0x00, true, 0},     {false, 2, 0, 0xFF, false, 0}, {false, 0xFF, 1, 0xFF, false, 1},
        {true, 0xFF, 0, 0x00, true, 0},   {true, 2, 3, 0x00, true, 3},
        {false, 2, 2, 0x00, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flag_0b << " " << std::hex << int(c.section) << " " << int(c.count));
        Machine m(4, 0x1E);
        m.ram(kRoomIndex, {0x21});
        if (c.flag_0b) m.game_flag_0b();
        m.ram(kSection, {c.section});
        m.ram(uint16_t(kCounts + c.section), {c.count});
        m.ram(kKeyFlags, {c.key_flags});
        m.frame();
        EXPECT_EQ(m.took(), !c.opens) << "a hint shown takes the frame";
        EXPECT_EQ(m.byte(uint16_t(kCounts + c.section)), c.count_after);
        EXPECT_EQ(m.byte(kRefresh), c.count != c.count_after ? 0x10 : 0x00);
        EXPECT_EQ(m.byte(kCounter), 0x14);
        if (!c.opens) {
            EXPECT_EQ(m.hints(), Bytes{2});
            EXPECT_TRUE(m.calls_of("func_3a52").empty());
            continue;
        }
        ASSERT_EQ(m.calls_of("func_3a52").size(), 1u);
        EXPECT_EQ(m.calls_of("func_3a52")[0].a, 0xA0);
        EXPECT_EQ(m.calls_of("func_3a52")[0].c, kCell);
        EXPECT_EQ(m.sounds(), Bytes{0x6C});
        EXPECT_EQ(m.byte(kRoomFlags + 0x21), 0x80);
        EXPECT_EQ(m.ram_bytes(0xD240, 3), (Bytes{0x01, 0x17, 0x1E}));
        EXPECT_EQ(m.byte(0xD24B), 0x58);
        EXPECT_EQ(m.byte(0xD24D), 0x58);
        EXPECT_EQ(m.ram_bytes(0xD340, 3), (Bytes{0x01, 0x05, 0x00}));
        EXPECT_EQ(m.byte(0xD34B), 0x58);
        EXPECT_EQ(m.byte(0xD34D), 0x58);
    }
}

// Without a free record the tile still changes and nothing is made.
TEST(TileInFront, KeyBlockWithoutRecords) {
    Machine m(4, 0x1E);
    m.game_flag_0b();
    for (uint16_t page = 0xD2; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0x40), {0x01});
    m.frame();
    ASSERT_EQ(m.calls_of("func_3a52").size(), 1u);
    EXPECT_EQ(m.calls_of("func_3a52")[0].c, kCell);
    EXPECT_EQ(m.byte(0xD241), 0x00);
    EXPECT_EQ(m.byte(kRoomFlags), 0x80);
    EXPECT_EQ(m.ram_bytes(0xC041, 16), Bytes(16, 0x00)) << "nothing through page E0";
    EXPECT_EQ(m.byte(kCounter), 0x14);
    EXPECT_FALSE(m.took());
}

// The effect record alone: Z, HL at its id, C the cell.
TEST(TileInFront, EffectRecord) {
    Machine m(3, 0x1E);
    m.write(0xFF8B, {0x1E, 0x00, 0x37});
    m.run("func_06_4246", 0xD0);
    EXPECT_TRUE(m.t()->f_z);
    EXPECT_EQ(m.t()->a, 0x00);
    EXPECT_EQ(m.hl(), 0xD241);
    EXPECT_EQ(m.t()->c, 0x37);
    EXPECT_EQ(m.ram_bytes(0xD240, 3), (Bytes{0x01, 0x17, 0x1E}));
    EXPECT_EQ(m.byte(0xD24B), 0x38);
    EXPECT_EQ(m.byte(0xD24D), 0x78);
}

// The locked door: ten frames, the key, then D040 and the opened side. A
// counted key is spent before D040 is looked at.
TEST(TileInFront, LockedDoor) {
    struct Case {
        uint8_t tile, counter, key_flags, d040;
        bool flag_0b, opens;
        int hint;
        uint8_t keys, keys_left;  // counted keys of section 0 before and after
    } cases[] = {
        {0x71, 2, 0x00, 0, true, true, -1, 1, 1},   {0x76, 1, 0x01, 0, false, true, -1, 1, 1},
        {0x74, 1, 0x00, 0, false, false, 1, 1, 1},  {0x72, 1, 0xFF, 0, false, false, 0, 0, 0},
        {0x73, 3, 0x00, 0, true, false, -1, 1, 1},  {0x70, 1, 0x00, 1, true, false, -1, 1, 1},
        {0x73, 1, 0x00, 0, false, true, -1, 2, 1},  {0x70, 1, 0x00, 1, false, false, -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.tile) << " " << int(c.counter) << " " << int(c.d040));
        Machine m(3, c.tile);
        if (c.flag_0b) m.game_flag_0b();
        m.ram(kSection, {c.flag_0b ? uint8_t(0xFF) : uint8_t(0x00)});
        m.ram(kCounter, {c.counter});
        m.ram(kKeyFlags, {c.key_flags});
        m.ram(kCounts, {c.keys});
        m.ram(0xD040, {c.d040});
        m.frame();
        EXPECT_EQ(m.byte(kCounts), c.keys_left);
        EXPECT_EQ(m.byte(kRefresh), c.keys == c.keys_left ? 0x00 : 0x10) << "the key count shown again";
        EXPECT_EQ(m.hints(), c.hint < 0 ? Bytes{} : Bytes{uint8_t(c.hint)});
        EXPECT_EQ(m.took(), c.hint >= 0);
        EXPECT_EQ(m.byte(kCounter), c.counter == 3 ? 0x01 : 0x14);
        if (!c.opens) {
            EXPECT_EQ(m.byte(0xD041), 0x00);
            EXPECT_TRUE(m.calls_of("func_11ba").empty());
            continue;
        }
        const uint8_t p = c.tile & 7;
        EXPECT_EQ(m.ram_bytes(0xD040, 2), (Bytes{0x01, 0x1E}));
        EXPECT_EQ(m.byte(0xD049), 2 * p);
        EXPECT_EQ(m.byte(0xD04B), kCell) << "y holds the cell itself";
        ASSERT_EQ(m.calls_of("func_11ba").size(), 1u);
        EXPECT_EQ(m.calls_of("func_11ba")[0].a, 4 * p);
        EXPECT_EQ(m.ram_bytes(0xD240, 3), (Bytes{0x01, 0x17, c.tile}));
        EXPECT_TRUE(m.calls_of("func_3a52").empty()) << "the door changes no tile";
    }
}

// A hint tile's parameter picks the hint; what shows is its text of group
// 0x51.
TEST(TileInFront, HintTiles) {
    struct Case {
        uint8_t room_type, tile;
        bool owned;
        int text;
    } cases[] = {
        {0, 0xC0, false, 0x03}, {0, 0xC2, true, -1}, {0, 0x96, false, 0x04}, {3, 0x1F, false, 0x05},
        {3, 0x31, false, 0x06}, {4, 0x08, false, 0x08},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.tile) << " " << c.owned);
        Machine m(c.room_type, c.tile);
        m.watch("func_184b");
        if (c.owned) m.own(0x16);
        m.frame();
        const auto texts = m.calls_of("func_184b");
        ASSERT_EQ(texts.size(), c.text < 0 ? 0u : 1u);
        if (c.text >= 0) {
            EXPECT_EQ(texts[0].bc(), 0x5100 | c.text);
        }
        EXPECT_EQ(m.took(), c.text >= 0);
        EXPECT_EQ(m.byte(kCounter), 0x14);
    }
    Machine m(0, 0xC0);
    m.ram(kOnce, {0x08});
    m.frame();
    EXPECT_EQ(m.hints(), Bytes{3});
    EXPECT_FALSE(m.took()) << "a hint shown before";
    Machine waits(3, 0x1F);
    waits.ram(kCounter, {0x05});
    waits.frame();
    EXPECT_TRUE(waits.hints().empty());
    EXPECT_EQ(waits.byte(kCounter), 0x04);
}

// The item-gated tile of room type 0: facing up, once per room, with the
// item the room's pair names.
TEST(TileInFront, ItemGate) {
    struct Case {
        uint8_t room, flags, contact;
        bool owned, acts;
        int hint;
        uint8_t counter_after;
    } cases[] = {
        {0x81, 0x00, 1, true, true, -1, 0x00},  {0x81, 0x00, 1, false, false, 8, 0x14},
        {0x50, 0x00, 1, true, false, 8, 0x14},  {0x81, 0x80, 1, true, false, -1, 0x01},
        {0x81, 0x00, 0, true, false, -1, 0x01}, {0x81, 0x00, 2, true, false, -1, 0x01},
        {0x0D, 0x40, 1, true, true, -1, 0x00},  {0x81, 0x0F, 1, true, true, -1, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.room) << " " << int(c.flags) << " " << int(c.contact)
                                        << " " << c.owned);
        Machine m(0, 0xEC);
        m.ram(kRoomIndex, {c.room});
        m.ram(uint16_t(kRoomFlags + c.room), {c.flags});
        m.contact(c.contact);
        const uint8_t item = c.room == 0x81 ? 0x43 : 0x44;
        if (c.owned) m.own(item);
        m.frame();
        EXPECT_EQ(m.took(), c.acts || c.hint >= 0);
        EXPECT_EQ(m.hints(), c.hint < 0 ? Bytes{} : Bytes{uint8_t(c.hint)});
        EXPECT_EQ(m.byte(kCounter), c.counter_after);
        if (!c.acts) {
            EXPECT_EQ(m.byte(0xD241), 0x00);
            EXPECT_EQ(m.byte(kFreeze), 0x00);
            continue;
        }
        EXPECT_EQ(m.sounds(), Bytes{0x6C});
        EXPECT_EQ(m.byte(uint16_t(kRoomFlags + c.room)), c.flags | 0x80);
        EXPECT_EQ(m.byte(kRoomVars), 0x01);
        const uint8_t n = item - 0x42;
        EXPECT_EQ(m.ram_bytes(0xD240, 4), (Bytes{0x01, 0x18, n, n}));
        EXPECT_EQ(m.byte(0xD24B), 0x58);
        EXPECT_EQ(m.byte(kFreeze), 0x81);
        EXPECT_EQ(m.byte(kCutscene), 0x81);
        EXPECT_TRUE(m.calls_of("func_3a52").empty());
    }
}

// With every class-0x40 record in use nothing is written where a record
// would be (page E0 echoes the sound driver's C041-C043); flags, sound and
// freeze still hold.
TEST(TileInFront, ItemGateWithoutRecords) {
    Machine m(0, 0xEC);
    m.ram(kRoomIndex, {0x96});
    m.contact(1);
    m.own(0x42);
    for (uint16_t page = 0xD2; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0x40), {0x01});
    m.ram(0xC040, {0x2F, 0x30, 0x31, 0x32});
    m.frame();
    EXPECT_TRUE(m.took());
    EXPECT_EQ(m.ram_bytes(0xC040, 4), (Bytes{0x2F, 0x30, 0x31, 0x32}));
    EXPECT_EQ(m.sounds(), Bytes{0x6C});
    EXPECT_EQ(m.byte(kFreeze), 0x81);
    EXPECT_EQ(m.byte(kCutscene), 0x81);
    EXPECT_EQ(m.byte(kRoomVars), 0x01);
    EXPECT_EQ(m.byte(kRoomFlags + 0x96), 0x80);
}

TEST(TileInFront, FlagGate) {
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        Machine m(1, 0xEC);
        m.ram(kRoomIndex, {0x10});
        m.contact(1);
        if (flag) m.game_flag_0b();
        m.frame();
        EXPECT_TRUE(m.took());
        EXPECT_EQ(m.hints(), flag ? Bytes{} : Bytes{8});
        if (!flag) continue;
        ASSERT_EQ(m.calls_of("func_3a52").size(), 1u);
        EXPECT_EQ(m.calls_of("func_3a52")[0].a, 0xE8);
        EXPECT_EQ(m.calls_of("func_3a52")[0].c, kCell);
        EXPECT_EQ(m.byte(kRoomFlags + 0x10), 0x40);
        EXPECT_EQ(m.ram_bytes(0xD240, 3), (Bytes{0x01, 0x17, 0xEC}));
        EXPECT_EQ(m.sounds(), Bytes{0x6C});
        EXPECT_EQ(m.byte(kCounter), 0x00);
    }
    Machine m(1, 0xEC);
    m.game_flag_0b();
    m.contact(2);
    m.frame();
    EXPECT_FALSE(m.took()) << "facing elsewhere";
    EXPECT_EQ(m.byte(kCounter), 0x01);
    Machine waits(1, 0xEC);
    waits.game_flag_0b();
    waits.contact(1);
    waits.ram(kCounter, {0x03});
    waits.frame();
    EXPECT_FALSE(waits.took());
    EXPECT_EQ(waits.byte(kCounter), 0x01);
    EXPECT_TRUE(waits.calls_of("func_3a52").empty());
}

// The spawning tile leaves the tile map at once (the collision byte stays)
// and a hittable object stands at its cell.
TEST(TileInFront, SpawningTile) {
    struct Case {
        uint8_t second;
        bool free;
    } cases[] = {{0, true}, {0, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.second) << " " << c.free);
        Machine m(0, 0xD5);
        m.ram(kSecond, {c.second});
        m.ram(uint16_t(kCollision + kCell), {0x0F});
        if (!c.free) {
            for (uint16_t page = 0xD0; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0x80), {0x01});
        }
        m.ram(0xC080, Bytes(16, 0x00));
        m.frame();
        EXPECT_FALSE(m.took());
        EXPECT_EQ(m.byte(kTiles + kCell), c.second ? 0xD5 : 0x00);
        EXPECT_EQ(m.byte(kCollision + kCell), 0x0F);
        EXPECT_EQ(m.byte(kCounter), c.second ? 0x01 : 0x00);
        EXPECT_TRUE(m.calls_of("func_3a52").empty());
        const bool made = !c.second && c.free;
        EXPECT_EQ(m.ram_bytes(0xD080, 3), made ? (Bytes{0x01, 0x17, 0x01}) : (Bytes{uint8_t(c.free ? 0 : 1), 0, 0}));
        EXPECT_EQ(m.byte(kEnemies), made ? 1 : 0);
        EXPECT_EQ(m.ram_bytes(0xC080, 16), Bytes(16, 0x00));
        if (made) {
            EXPECT_EQ(m.byte(0xD08B), 0x58);
            EXPECT_EQ(m.byte(0xD08D), 0x58);
        }
    }
}

// A spawning tile read from past the map (the room variables after it, in
// front of a character at the top edge or low in the room) leaves that byte;
// the object stands at that cell all the same, counted, as at the map's last
// cell.
TEST(TileInFront, SpawningTilePastTheMap) {
    struct Case {
        uint8_t y, x, cell;
    } cases[] = {{0xA8, 0xF8, 0xAF}, {0xB8, 0x08, 0xB0}, {0x02, 0x58, 0xF5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.cell));
        Machine m(0, 0x00);
        m.ram(0xD008, {0x00, 0x00, 0x00, c.y, 0x00, c.x});
        m.ram(uint16_t(kTiles + c.cell), {0xD5});
        m.frame();
        EXPECT_EQ(m.hram(0xFF8D), c.cell);
        EXPECT_FALSE(m.took());
        const bool acts = c.cell < 0xB0;
        EXPECT_EQ(m.byte(uint16_t(kTiles + c.cell)), acts ? 0x00 : 0xD5);
        EXPECT_EQ(m.ram_bytes(0xD080, 3), (Bytes{0x01, 0x17, 0x01}));
        EXPECT_EQ(m.byte(0xD08B), (c.cell & 0xF0) | 0x08);
        EXPECT_EQ(m.byte(0xD08D), uint8_t(c.cell << 4 | 0x08));
        EXPECT_EQ(m.byte(kEnemies), 1);
        EXPECT_EQ(m.byte(kCounter), 0x00);
    }
}

// A block pushed against a wall leaves the mapper as it was (the offsets
// table lies where a write would pick the cartridge RAM bank).
TEST(TileInFront, BlockedPushLeavesTheMapper) {
    for (uint8_t pose : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(pose));
        Machine m(3, 0x1C);
        m.ram(kPose, {pose});
        m.ram(kAngle, {uint8_t(pose * 8)});
        m.ram(kCollision, Bytes(0xB0, 0x01));
        const uint8_t bank = m.t()->ram_bank;
        m.frame();
        EXPECT_EQ(m.byte(0xD140), 0x00);
        EXPECT_EQ(m.t()->ram_bank, bank);
    }
}

} // namespace
