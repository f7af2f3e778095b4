// The fifteen-variant talk object of ids 0x40 and 0x41: presence by flag
// 0x13, 0x17 and the room bit, the set-up values, the idle holds and the
// walking mode of its tail, the end of its script and variant 8's buttons.
#include "scripted_characters.h"
#include "tests/game/fixture/copied_script.h"

namespace {

using namespace sch;

constexpr uint16_t kFlags = 0xC6CA, kHeld = 0xCC45, kPressed = 0xCC46;
const uint16_t kScripts[15] = {0x5CEC, 0x5D85, 0x5D85, 0x5D85, 0x5D85, 0x5DBC, 0x5DBC, 0x5DDD,
                               0x5E4B, 0x5E74, 0x5E76, 0x5E93, 0x5E97, 0x5EC9, 0x5EE5};
const uint8_t kHolds[32] = {0, 0, 4, 4, 0, 0, 8, 8, 0, 0, 0, 0, 4, 4, 0, 0,
                            0, 8, 8, 0, 0, 0, 16, 16, 0, 0, 0, 32, 32, 0, 0, 0};

void flags(Machine& m, std::initializer_list<uint8_t> set) {
    std::vector<uint8_t> bytes(0x10, 0);
    for (uint8_t f : set) bytes[f >> 3] |= uint8_t(1 << (f & 7));
    m.ram(kFlags, bytes);
}

void scripts(Machine& m) {
    for (uint16_t at : kScripts) m.script(at, {0xD7, 0x40, 0x00});
}

// A record of the id at y 0x50, x 0x30 (cell 0x53) with the map under it,
// the ids' graphics set held in a slot (its load would wait a frame while
// the LCD shows).
void place(Machine& m, uint8_t id, uint8_t sub_id) {
    m.write(0xCC07, {0x47, 0x01});
    m.record(id, sub_id);
    m.set_field(kY, {0x50, 0x00, 0x30});
    m.ram(kRoomTileMap, std::vector<uint8_t>(0xB0, 0x09));
    m.character(0xA0, 0xA0);
}

TEST(IdleTalkObject, PresenceBySubIdAndFlags) {
    for (uint8_t id : {0x40, 0x41}) {
        for (uint8_t sub_id = 0; sub_id < 15; sub_id++) {
            for (int world = 0; world < 4; world++) {
                // 0: no flags; 1: flag 0x13; 2: flags 0x13 and 0x17; 3: the room bit 6.
                SCOPED_TRACE(testing::Message() << "id " << int(id) << ", sub_id " << int(sub_id) << ", world "
                                                << world);
                const bool early = sub_id <= 6 || sub_id == 9, late = sub_id >= 11;
                bool kept = true;
                if (early) kept = world == 0 || world == 3;
                if (late) kept = world == 1;
                if (sub_id == 10) kept = world != 3;
                Machine m;
                m.watch("func_25cb");
                scripts(m);
                // Tile base 0x2A, default animation 3.
                m.put_rom(0x3F, uint16_t(0x6424 + 3 * id), {0x00, 0x2A, 0x03});
                if (world == 1) flags(m, {0x13});
                if (world == 2) flags(m, {0x13, 0x17});
                place(m, id, sub_id);
                if (world == 3) m.ram(m.room_flag_address(), {0x40});
                m.frame();
                if (!kept) {
                    EXPECT_TRUE(m.record_free());
                    EXPECT_EQ(m.byte(kRoomTileMap + 0x53), 0x09);
                    continue;
                }
                EXPECT_EQ(m.field(kState), 1);
                EXPECT_EQ(m.field(kTileBase), 0x2A);
                EXPECT_EQ(m.field(kLocal33), 0x3A);
                EXPECT_EQ(m.field(kLocal30), 0xBA);
                EXPECT_EQ(m.word_field(kPointer), kScripts[sub_id] + 2) << "its first frame ran";
                ASSERT_FALSE(m.calls_of("func_25cb").empty());
                EXPECT_EQ(m.calls_of("func_25cb").back().a, sub_id == 13 ? 0 : 4);
                EXPECT_EQ(m.byte(kRoomTileMap + 0x53), early ? 0x00 : 0x09) << "the map byte under it";
                EXPECT_EQ(m.byte(kRoomTileMap + 0x52), 0x09);
            }
        }
    }
}

// Sub_id 11's own script copies 14:4930 to 0xC300 and goes on there in the
// set-up frame.
TEST(IdleTalkObject, SceneGoesOnInItsCopy) {
    Machine m;
    const std::vector<uint8_t> copy = gbx::copied_script(0x30);
    m.put_rom(0x14, 0x4930, copy);
    flags(m, {0x13});
    place(m, 0x40, 11);
    m.frame();
    EXPECT_EQ(m.wram(0, gbx::kCopiedScript, 256), copy);
    EXPECT_EQ(m.word_field(kPointer), 0xC302) << "on after the copy's wait";
    EXPECT_EQ(m.field(kCounter), 0x30);
}

// local_3a by item 0x40's value; variant 0's local_3b by item 0x4A.
TEST(IdleTalkObject, ItemValues) {
    struct Case {
        uint8_t sub_id, owned, value;
        uint8_t local_3a, local_3b;
    } cases[] = {
        {1, 0x00, 0x30, 0, 0x77}, {1, 0x01, 0x1F, 0, 0x77}, {1, 0x01, 0x20, 1, 0x77}, {7, 0x01, 0xFF, 1, 0x77},
        {0, 0x00, 0x00, 0, 0},    {0, 0x04, 0x00, 0, 1},    {0, 0x04, 0x03, 0, 2},    {0, 0x05, 0x40, 1, 2},
        {0, 0x04, 0x08, 0, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << "/" << int(k.owned) << "/" << int(k.value));
        Machine m;
        scripts(m);
        place(m, 0x40, k.sub_id);
        m.set_field(kLocal3A, {0x77, 0x77});
        // Bit 0: item 0x40 owned, bit 2: item 0x4A; both hold the value.
        gbx::own_item(m, 0x40, k.owned & 1);
        gbx::own_item(m, 0x4A, k.owned >> 2);
        gbx::set_item_value(m, 0x40, k.value);
        gbx::set_item_value(m, 0x4A, k.value);
        m.frame();
        EXPECT_EQ(m.field(kLocal3A), k.local_3a);
        EXPECT_EQ(m.field(kLocal3B), k.local_3b);
        EXPECT_EQ(m.field(kLocal30), 0xBA);
    }
}

// A script that ends at once is seen in the frame after the set-up.
TEST(IdleTalkObject, EndOfScriptDeletes) {
    Machine m;
    place(m, 0x41, 7);
    m.script(0x5DDD, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    m.frame();
    EXPECT_TRUE(m.record_free());
}

uint8_t rng_step(uint8_t lo, uint8_t hi) {
    unsigned t = 3u * unsigned(hi << 8 | lo);
    return uint8_t((t >> 8) + lo);
}

// An entry in its last frame may be held longer: the random number picks
// the hold; any other counter is left.
TEST(IdleTalkObject, IdleHolds) {
    for (int index = 0; index < 32; index++) {
        SCOPED_TRACE(index);
        uint8_t lo = 0, hi = 0;
        for (unsigned s = 1; s < 0x10000; s++)
            if ((rng_step(uint8_t(s), uint8_t(s >> 8)) & 0x1F) == index) {
                lo = uint8_t(s);
                hi = uint8_t(s >> 8);
                break;
            }
        Machine m;
        m.watch("func_261d");
        m.watch("func_229b");
        scripts(m);
        place(m, 0x40, 7);
        m.frame();
        m.set_field(kAnimCounter, {2});
        m.write(0xFF94, {lo, hi});
        m.frame();
        EXPECT_EQ(m.field(kAnimCounter), kHolds[index] ? kHolds[index] : 1);
        EXPECT_EQ(m.calls_of("func_261d").size(), 1u);
        EXPECT_EQ(m.calls_of("func_229b").size(), 1u);
    }
    Machine m;
    m.watch("func_261d");
    scripts(m);
    place(m, 0x40, 7);
    m.frame();
    m.set_field(kAnimCounter, {3});
    m.write(0xFF94, {0x12, 0x34});
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 2);
    EXPECT_EQ(m.calls_of("func_261d").size(), 1u) << "solid all the same";
    EXPECT_EQ(m.hram(0xFF94), 0x12) << "no random number taken";
}

// Walking mode: only a counter of exactly 9 at speed 0x28 or 12 at 0x50
// after the tick is cut to 1; no contact, no draw update.
TEST(IdleTalkObject, WalkingMode) {
    struct Case {
        uint8_t speed, counter, after;
    } cases[] = {{0x28, 10, 1}, {0x28, 11, 10}, {0x28, 9, 8}, {0x50, 13, 1}, {0x50, 10, 9},
                 {0x3C, 10, 9}, {0x14, 13, 12}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.speed) << "/" << int(k.counter));
        Machine m;
        m.watch("func_261d");
        m.watch("func_229b");
        m.watch("func_042f");
        scripts(m);
        place(m, 0x40, 12);
        flags(m, {0x13});
        m.frame();
        m.set_field(kLocal3C, {1});
        m.set_field(kSpeed, {k.speed});
        m.set_field(kAnimCounter, {k.counter});
        m.set_field(kDrawFlags, {0x80});
        m.frame();
        EXPECT_EQ(m.field(kAnimCounter), k.after);
        EXPECT_TRUE(m.calls_of("func_261d").empty());
        EXPECT_TRUE(m.calls_of("func_229b").empty());
        EXPECT_TRUE(m.calls_of("func_042f").empty());
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
    }
}

// The spot search: within 4 pixels up or down and 3 across, both bounds
// included.
TEST(IdleTalkObject, ButtonSpots) {
    struct Case {
        uint8_t y, x;
        int spot;
    } cases[] = {{0x18, 0x58, 0}, {0x14, 0x55, 0}, {0x1C, 0x5B, 0}, {0x13, 0x58, -1}, {0x1D, 0x58, -1},
                 {0x18, 0x54, -1}, {0x18, 0x5C, -1}, {0x18, 0x68, 1}, {0x16, 0x7A, 2}, {0x1A, 0x86, 3},
                 {0x18, 0x60, -1}, {0x28, 0x88, -1}, {0x18, 0x75, 2}, {0x18, 0x85, 3},
                 {0x14, 0x68, 1},  {0x18, 0x65, 1},  {0x14, 0x78, 2}, {0x14, 0x88, 3}, {0x01, 0xEC, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.y) << "," << int(k.x));
        Machine m;
        scripts(m);
        place(m, 0x40, 8);
        m.frame();
        m.set_field(kLocal3F, {0x77});
        m.character(k.y, k.x);
        m.ram(kPressed, {0x40});
        m.ram(kHeld, {0x40});
        m.frame();
        EXPECT_EQ(m.field(kLocal3E), k.spot < 0 ? 0 : 1);
        EXPECT_EQ(m.field(kLocal3F), k.spot < 0 ? 0x77 : k.spot);
        if (k.spot >= 0) { EXPECT_EQ(m.byte(kRoomTileMap + 5 + k.spot), 0xDB); }
        EXPECT_EQ(m.sounds().size(), k.spot < 0 ? 0u : 1u);
    }
}

// Pressed on spot 0, held across to spot 1, let go there: the release
// goes to the cell of the last spot; a press while down presses again.
TEST(IdleTalkObject, ButtonPressHoldRelease) {
    Machine m;
    scripts(m);
    place(m, 0x40, 8);
    m.frame();
    auto step = [&](uint8_t y, uint8_t x, uint8_t pressed, uint8_t held) {
        m.character(y, x);
        m.ram(kPressed, {pressed});
        m.ram(kHeld, {held});
        m.frame();
        return m.sounds().size();
    };
    EXPECT_EQ(step(0x18, 0x58, 0x00, 0x00), 0u) << "standing without Up";
    EXPECT_EQ(step(0x18, 0x58, 0x40, 0x40), 1u);
    EXPECT_EQ(m.byte(kRoomTileMap + 5), 0xDB);
    EXPECT_EQ(m.field(kLocal3E), 1);
    EXPECT_EQ(step(0x18, 0x60, 0x00, 0x40), 2u) << "between the spots it lets go";
    EXPECT_EQ(m.field(kLocal3E), 0);
    EXPECT_EQ(m.byte(kRoomTileMap + 5), 0xD9);
    EXPECT_EQ(step(0x18, 0x58, 0x40, 0x40), 3u);
    EXPECT_EQ(step(0x18, 0x68, 0x00, 0x40), 3u) << "held onto spot 1";
    EXPECT_EQ(m.field(kLocal3F), 1);
    EXPECT_EQ(step(0x18, 0x68, 0x00, 0x00), 4u);
    EXPECT_EQ(m.byte(kRoomTileMap + 5), 0xDB) << "the first button stays down";
    EXPECT_EQ(m.byte(kRoomTileMap + 6), 0xD9);
    EXPECT_EQ(step(0x18, 0x68, 0x00, 0x00), 4u) << "up already";
    EXPECT_EQ(step(0x18, 0x68, 0x40, 0x40), 5u);
    EXPECT_EQ(step(0x18, 0x68, 0x40, 0x40), 6u) << "pressed again while down";
    EXPECT_EQ(m.byte(kRoomTileMap + 6), 0xDB);
    EXPECT_EQ(step(0x18, 0x58, 0x00, 0x40), 6u) << "held onto spot 0";
    EXPECT_EQ(step(0x18, 0x58, 0x00, 0x00), 7u) << "let go on spot 0";
    EXPECT_EQ(m.byte(kRoomTileMap + 5), 0xD9);
    EXPECT_EQ(m.byte(kRoomTileMap + 6), 0xDB);
    for (uint8_t s : m.sounds()) EXPECT_EQ(s, 0x70);
}

// The spots are variant 8's alone.
TEST(IdleTalkObject, OtherVariantsHaveNoButtons) {
    for (uint8_t sub_id : {0, 7}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        scripts(m);
        place(m, 0x40, sub_id);
        m.character(0x18, 0x58);
        m.ram(kPressed, {0x40});
        m.ram(kHeld, {0x40});
        m.frames(2);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal3E), 0);
        EXPECT_EQ(m.byte(kRoomTileMap + 5), 0x09);
        EXPECT_TRUE(m.sounds().empty());
    }
}

} // namespace
