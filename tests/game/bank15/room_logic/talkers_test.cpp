// Ids 0xD8 and 0xDB, the conditional talkers: who survives the first frame
// (the variant game, then a flag, a room's bit or an item's value), the
// selector and script each gets, and what runs every frame after.
#include "tests/game/bank15/room_logic/room_fixture.h"
#include "tests/game/fixture/items.h"

namespace {

using namespace room_logic;

constexpr uint16_t kFlags = 0xC6CA;           // game flags, a bit each
constexpr uint16_t kScriptMark = 0xCFC5;      // where the test script writes

// The shared script at 0B:5779 as a test brings it: one store, then a wait.
void talker_script(Room& m) {
    m.put_rom(0x0B, 0x5779, {0x91, uint8_t(kScriptMark), uint8_t(kScriptMark >> 8), 0x5A, 0xF0, 0x00});
}

void game_flag(Room& m, uint8_t n) {
    const uint16_t at = uint16_t(kFlags + (n >> 3));
    m.put_wram(0, at, {uint8_t(m.wram(0, at, 1)[0] | 1 << (n & 7))});
}

uint16_t script_pointer(const Room& m) { return uint16_t(m.field(kScript) | m.field(Field(kScript + 1)) << 8); }

// D8: the variant game and game flag 0x18, whatever else is set. Set up, it
// runs its script in the same frame and draws through the per-frame service
// alone.
TEST(ConditionalTalkers, D8FirstFrame) {
    struct Case {
        uint8_t variant;
        bool flag;
        bool present;
    } cases[] = {{0, false, false}, {0, true, false}, {1, false, false}, {1, true, true}, {0x80, true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << int(k.variant) << " flag " << k.flag);
        Room m;
        talker_script(m);
        m.ram(kVariant, {k.variant});
        if (k.flag) game_flag(m, 0x18);
        game_flag(m, 0x2D);
        m.object(0xD8, 0);
        m.set_field(kY, {0x48, 0x00, 0x58});
        m.watch("func_15e9");
        m.watch("func_1e03");
        m.frame();
        if (!k.present) {
            EXPECT_TRUE(m.deleted());
            EXPECT_EQ(m.wram(0, kScriptMark, 1)[0], 0x00);
            EXPECT_TRUE(m.calls_of("func_15e9").empty());
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal3e), 1);
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        EXPECT_EQ(m.wram(0, kScriptMark, 1)[0], 0x5A) << "the script runs in the frame of the set-up";
        EXPECT_EQ(script_pointer(m), 0x577E) << "past the store and the wait";
        EXPECT_TRUE(m.calls_of("func_1e03").empty());
        EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0);
    }
}

// DB: the variant game, then the condition of its sub_id; the selector by
// sub_id; the script is started but runs from the next frame on.
TEST(ConditionalTalkers, DBFirstFrame) {
    enum Setup { kNone, kFlag2D, kRoomBit, kItem, kUnowned };
    struct Case {
        const char* what;
        uint8_t variant, sub_id;
        Setup setup;
        uint8_t value;     // room byte or item value
        bool present;
    } cases[] = {
        {"no variant game", 0, 0, kFlag2D, 0, false},
        {"flag 0x2D clear", 1, 0, kNone, 0, false},
        {"flag 0x2D set", 1, 0, kFlag2D, 0, true},
        {"room 0x81 without bit 7", 1, 1, kRoomBit, 0x7F, false},
        {"room 0x81 with bit 7", 1, 1, kRoomBit, 0x80, true},
        {"no variant game, room bit set", 0, 1, kRoomBit, 0x80, false},
        {"item not owned", 1, 2, kNone, 0, false},
        {"item not owned, its variable at 3", 1, 2, kUnowned, 3, false},
        {"item at 0", 1, 2, kItem, 0, false},
        {"item at 1", 1, 2, kItem, 1, false},
        {"item at 2", 1, 2, kItem, 2, true},
        {"item at 3", 1, 2, kItem, 3, true},
        {"item at 4", 1, 2, kItem, 4, true},
        {"item at 0x80", 1, 2, kItem, 0x80, true},
    };
    const uint8_t selector[3] = {0x05, 0x06, 0x09};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Room m;
        talker_script(m);
        m.ram(kVariant, {k.variant});
        // the current room is another group's, so room 0x81 is asked for by group
        m.room_flag(0xFF, 4, 0x81);
        switch (k.setup) {
        case kFlag2D: game_flag(m, 0x2D); break;
        case kRoomBit: m.ram(0xC781, {k.value}); break;
        case kItem:
        case kUnowned:
            gbx::own_item(m, 0x40, k.setup == kItem);
            gbx::set_item_value(m, 0x40, k.value);
            break;
        case kNone: break;
        }
        m.object(0xDB, k.sub_id);
        m.set_field(kCounter, {0x07, 0x09});
        m.watch("func_15e9");
        m.frame();
        if (!k.present) {
            EXPECT_TRUE(m.deleted());
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal3e), selector[k.sub_id]);
        EXPECT_EQ(script_pointer(m), 0x5779);
        EXPECT_EQ(m.field(kCounter), 0);
        EXPECT_EQ(m.field(kCounter2), 0);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        EXPECT_EQ(m.wram(0, kScriptMark, 1)[0], 0x00) << "no script in the first frame";
    }
}

// Every later frame: the script, then the per-frame service; only DB's
// first sub_id turns to the character standing close by on its left.
TEST(ConditionalTalkers, LaterFrames) {
    struct Case {
        uint8_t id, sub_id;
        bool turns;
    } cases[] = {{0xD8, 0, false}, {0xDB, 0, true}, {0xDB, 1, false}, {0xDB, 2, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.id) << " sub_id " << int(k.sub_id));
        Room m;
        talker_script(m);
        m.object(k.id, k.sub_id, 1);
        m.set_field(kY, {0x48, 0x00, 0x58});
        m.set_field(kScript, {0x79, 0x57});
        m.ram(0xD00B, {0x48, 0x00, 0x48});
        m.watch("func_2646");
        m.watch("func_2686");
        m.frame();
        EXPECT_EQ(m.wram(0, kScriptMark, 1)[0], 0x5A);
        EXPECT_EQ(m.calls_of("func_2646").size(), k.turns ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
        EXPECT_EQ(m.field(Field(0x09)), k.turns ? 0x18 : 0x00) << "angle";
        EXPECT_EQ(m.field(kState), 1);
    }
}

}  // namespace
