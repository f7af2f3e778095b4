// The objects of id 0x4D: the carriable one (its uniqueness and code at
// set-up, the script phase, the walk to a target point, and the carry
// protocol: pick-up, held with its code and sound, thrown, let go and
// landing) and the falling one (the drop onto the character, the bounces,
// the wait and the hand-over).
#include "scripted_characters.h"

namespace {

using namespace sch;

constexpr uint8_t kId = 0x4D;
constexpr uint16_t kGlobalFlags = 0xC6CA, kCarriedObject = 0xCC76, kCode = 0xCCC1,
                   kCandidates = 0xCC8E, kRoomBounds = 0xCCA0, kRoomVars = 0xCFC0,
                   kStateRequest = 0xCC6A;

void items(Machine& m, uint8_t item, bool owned) { gbx::own_item(m, item, owned); }

void animations(Machine& m) {
    m.animations(kId, {{0x40, 0x00, 0x00}, {0x40, 0x00, 0x01}});
    m.put_rom(0x3F, uint16_t(0x6424 + 3 * kId), {0x00, 0x2A, 0x00}); // tile base 0x2A
}

// A carriable record set up alone (game flag 0x1B set) at y 0x50, x 0x50,
// its script freeing it at once.
void carriable(Machine& m, uint8_t page = kPage) {
    animations(m);
    m.ram(kGlobalFlags + 3, {0x08});
    m.script(0x60AE, {0x81, 0x01, 0x00});
    m.ram(kRoomBounds, {0xFF, 0xFF});
    m.character(0x10, 0x10);
    m.record(kId, 0x00, page);
    m.set_field(kY, {0x50, 0x00, 0x50}, page);
    m.set_field(kRadiusY, {0x06, 0x06}, page);
    m.frame(page);
}

TEST(CarriableObject, SetUpAlone) {
    struct Case {
        const char* what;
        bool flag;
        int other;  // page of another id-0x4D record, 0 none
        bool stays;
    };
    for (const Case& k : std::vector<Case>{{"alone", true, 0, true},
                                          {"flag 0x1B clear", false, 0, false},
                                          {"another below", true, 0xD2, false},
                                          {"another above", true, 0xDE, false}}) {
        SCOPED_TRACE(k.what);
        Machine m;
        animations(m);
        m.ram(kGlobalFlags + 3, {uint8_t(k.flag ? 0x08 : 0x00)});
        if (k.other) m.ram(uint16_t(k.other << 8 | 0x40), {0x01, kId, 0x01, 0x01});
        m.record(kId, 0x00);
        m.frame();
        EXPECT_EQ(m.record_free(), !k.stays);
        if (!k.stays) continue;
        EXPECT_EQ(m.field(kLocal30), 0xCD);
        EXPECT_EQ(m.field(kLocal33), 0x4D);
        EXPECT_EQ(m.field(kTileBase), 0x2A);
        EXPECT_EQ(m.word_field(kPointer), 0x60AE);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    }
    // A record deleted earlier in the same frame no longer counts.
    Machine m;
    animations(m);
    m.ram(kGlobalFlags + 3, {0x08});
    m.record(kId, 0x00, 0xD2);
    m.record(kId, 0x00, 0xD4);
    m.frame(0xD2);
    m.frame(0xD4);
    EXPECT_TRUE(m.record_free(0xD2));
    EXPECT_FALSE(m.record_free(0xD4));
}

// The code: (random AND 3) + 1, or 0 with item 0x4A owned.
TEST(CarriableObject, Code) {
    for (auto [low, high, owned] : std::vector<std::tuple<uint8_t, uint8_t, bool>>{
             {0x00, 0x00, false}, {0x01, 0x00, false}, {0x55, 0x01, false}, {0x7F, 0x00, false}, {0x55, 0x01, true}}) {
        Machine m;
        items(m, 0x4A, owned);
        m.write(0xFF94, {low, high});
        carriable(m);
        unsigned t = 3u * unsigned(low | high << 8);
        uint8_t code = uint8_t(((t >> 8) + low) & 3) + 1;
        EXPECT_EQ(m.field(kLocal38), owned ? 0 : code);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal33), 0x4D);
    }
}

// Solid while its script runs.
TEST(CarriableObject, SolidWhileItsScriptRuns) {
    Machine m;
    m.watch("func_261d");
    carriable(m);
    m.script(0x60AE, {0xD7, 0x10, 0x00});
    m.set_field(kSubState, {0});
    m.set_field(kPointer, {0xAE, 0x60});
    m.frame();
    EXPECT_EQ(m.calls_of("func_261d").size(), 1u);
    EXPECT_EQ(m.field(kSubState), 0);
}

// Free: a target point inside the box ends it with text 0x4D0A at once;
// otherwise one step toward it at speed 0x14; the point is used up; it is
// a carry candidate in every free frame.
TEST(CarriableObject, WalksToTheTarget) {
    struct Case {
        uint8_t ty, tx;
        bool ends;
        uint8_t angle;
        bool moving = false;  // speed and angle left from an earlier step
    };
    for (const Case& k : std::vector<Case>{{0x55, 0x4B, true, 0}, {0x56, 0x50, false, 0x10},
                                          {0x50, 0x40, false, 0x18}, {0x00, 0x00, false, 0},
                                          {0x00, 0x00, false, 0, true}}) {
        SCOPED_TRACE(testing::Message() << int(k.ty) << "," << int(k.tx));
        Machine m;
        m.watch("func_184b");
        carriable(m);
        m.frame();
        ASSERT_EQ(m.field(kSubState), 1) << "the script freed it";
        m.set_field(kLocal3A, {k.ty, k.tx});
        if (k.moving) m.set_field(kAngle, {0x10, 0x00, 0x50, 0x00, 0x50, 0x00, 0x00, 0x14});
        m.frame();
        EXPECT_EQ(m.record_free(), k.ends);
        if (k.ends) {
            ASSERT_EQ(m.calls_of("func_184b").size(), 1u);
            EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x4D0A);
            continue;
        }
        EXPECT_TRUE(m.calls_of("func_184b").empty());
        EXPECT_EQ(m.field(kLocal3A), 0x00);
        EXPECT_EQ(m.field(kLocal3B), 0x00);
        EXPECT_EQ(m.byte(kCandidates), 0x40);
        EXPECT_EQ(m.byte(kCandidates + 1), kPage);
        EXPECT_EQ(m.field(kSubState), 1) << "still free";
        if (k.moving) {
            EXPECT_EQ(m.field(kY), 0x50);
            EXPECT_EQ(m.field(kX), 0x50);
            EXPECT_EQ(m.field(kYFraction), 0x00) << "no target, no step";
        } else if (k.ty) {
            EXPECT_EQ(m.field(kAngle), k.angle);
            EXPECT_EQ(m.field(kSpeed), 0x14);
            EXPECT_EQ(m.field(k.angle == 0x10 ? kYFraction : kXFraction), 0x80) << "half a pixel";
        } else {
            EXPECT_EQ(m.field(kSpeed), 0x00) << "no target, no step";
        }
    }
}

// Picked up and held: the code goes out every frame; sound 0x7E on the
// 0x14th frame in a row with the match bit seen, then every 0x14 frames;
// one frame without it starts the count again.
TEST(CarriableObject, HeldShowsItsCode) {
    Machine m;
    m.watch("func_25b8");
    m.watch("func_25cb");
    carriable(m);
    m.frame();
    m.ram(kCarriedObject, {0x77});
    m.set_field(kLocal39, {kPage});
    m.set_field(kState, {0x02, 0x00});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.byte(kCarriedObject), 0x00);
    EXPECT_EQ(m.field(kLocal39), 0x00);
    EXPECT_EQ(m.field(kAnimParam), 0x01);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    m.set_field(kLocal38, {0x03});
    m.frame();
    EXPECT_EQ(m.byte(kCode), 0x03);
    EXPECT_EQ(m.field(kCounter), 0x14);
    ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_25cb")[0].a, 1) << "held, animation 1 from its start";
    EXPECT_TRUE(m.calls_of("func_25b8").empty());
    auto matched = [&](int n) {
        for (int i = 0; i < n; i++) {
            m.ram(kCode, {0x83});
            m.frame();
            EXPECT_EQ(m.calls_of("func_25b8").size(), 1u) << "matched, it animates";
        }
    };
    matched(10);
    m.frame();
    EXPECT_EQ(m.field(kCounter), 0x14) << "reset by a frame without the bit";
    matched(0x13);
    EXPECT_TRUE(m.sounds().empty());
    matched(1);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x7E});
    matched(0x13);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x7E});
    matched(1);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x7E, 0x7E}));
    EXPECT_EQ(m.byte(kCode), 0x03);
}

// Thrown: deleted outside the room's bounds, else marked as thrown; it
// then lands free, with text 0x4D06 only after a throw; a landing off
// screen deletes it.
TEST(CarriableObject, ThrownAndLetGo) {
    struct Case {
        const char* what;
        bool thrown;
        uint8_t bound_y, bound_x, camera_x;
        bool stays, text;
        bool ground = false;  // over a ground tile: lost, with text 0x4D09
    };
    for (const Case& k : std::vector<Case>{{"let go", false, 0xFF, 0xFF, 0x00, true, false},
                                          {"thrown", true, 0xFF, 0xFF, 0x00, true, true},
                                          {"thrown past the bottom", true, 0x50, 0xFF, 0x00, false, false},
                                          {"thrown past the right", true, 0xFF, 0x50, 0x00, false, false},
                                          {"lands off screen", false, 0xFF, 0xFF, 0xA0, false, false},
                                          {"thrown over a ground tile", true, 0xFF, 0xFF, 0x00, false, false, true},
                                          {"lands on a ground tile", false, 0xFF, 0xFF, 0x00, false, false, true}}) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.watch("func_184b");
        carriable(m);
        // The landing animation's frame 3: its frame lookup leaves L = 4.
        m.animations(kId, {{0x40, 0x03, 0x00}, {0x40, 0x00, 0x01}});
        auto lost = [&]() {
            auto texts = m.calls_of("func_184b");
            if (!k.ground) {
                EXPECT_TRUE(texts.empty());
                return;
            }
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].bc(), 0x4D09);
            EXPECT_EQ(m.field(Field(0x01), 0xD2), 0x03) << "the ground effect";
        };
        m.frame();
        m.set_field(kState, {0x02, 0x00});
        m.frame();
        m.set_field(kEnabled, {0x03});
        m.ram(kRoomBounds, {k.bound_y, k.bound_x});
        if (k.ground) m.ram(kRoomTileMap + 0x55, {0xFD});
        if (k.thrown) {
            m.set_field(kSubState, {0x02});
            m.frame();
            if (!k.stays) {
                EXPECT_TRUE(m.record_free());
                lost();
                continue;
            }
            EXPECT_EQ(m.field(kEnabled), 0x01);
            EXPECT_EQ(m.field(kLocal39), kPage);
        }
        m.set_field(kSubState, {0x03});
        m.set_field(kEnabled, {0x03});
        m.set_field(kZ, {0xF8});
        m.write(0xFFAA, {k.camera_x});
        m.frame();
        EXPECT_EQ(m.word_field(kSpeedZ), 0x0020) << "gravity 0x20";
        int frames = 1;
        while (!m.record_free() && m.field(kState) == 2 && frames < 60) {
            m.frame();
            frames++;
        }
        EXPECT_EQ(frames, 12) << "from 8 pixels up, the 12th frame lands";
        EXPECT_EQ(m.record_free(), !k.stays);
        if (!k.stays) {
            lost();
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kEnabled), 0x01);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kAnimParam), 0x00);
        auto texts = m.calls_of("func_184b");
        EXPECT_EQ(texts.size(), k.text ? 1u : 0u);
        if (k.text) {
            EXPECT_EQ(texts[0].bc(), 0x4D06);
        }
    }
}

// The falling object: off once the room's flag bit 5 is set; else it
// freezes the character's input, takes its place, drops from above the
// screen once the character stands, slides down bouncing, then gives the
// input back with text 0x4D07 and hands over to an id-0x05 object.
TEST(FallingObject, DropsOntoTheCharacter) {
    {
        Machine m;
        m.ram(m.room_flag_address(), {0x20});
        m.record(kId, 0x01);
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.byte(kFreezeFlags), 0x00);
    }
    Machine m;
    m.watch("func_184b");
    animations(m);
    m.character(0x60, 0x58);
    m.ram(0xD00F, {0xFC});
    m.record(kId, 0x01);
    m.frame();
    EXPECT_EQ(m.byte(kFreezeFlags), 0x01);
    EXPECT_EQ(m.field(kTileBase), 0x2A);
    EXPECT_EQ(m.field(kY), 0x60);
    EXPECT_EQ(m.field(kX), 0x58);
    m.frames(2);
    EXPECT_EQ(m.field(kState), 1) << "the character is in the air";
    for (uint8_t z : {0xF4, 0x04}) {
        m.ram(0xD00F, {z});
        m.frame();
        EXPECT_EQ(m.field(kState), 1) << "at any z but 0: " << int(z);
    }
    m.ram(0xD00F, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kZ), 0x98) << "camera y - y - 8";
    EXPECT_EQ(m.byte(kStateRequest), 0x08);
    EXPECT_EQ(m.byte(kStateRequest + 1), 0x00);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    int frames = 0;
    while (m.field(kState) == 2 && frames < 200) {
        const uint16_t speed = m.word_field(kSpeedZ);
        m.frame();
        frames++;
        if (m.field(kState) == 2) { ASSERT_EQ(m.word_field(kSpeedZ), uint16_t(speed + 0x20)) << "gravity 0x20"; }
    }
    EXPECT_EQ(frames, 42) << "0x98 pixels from rest at 0x20 a frame";
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.byte(kStateRequest + 1), 0x02);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xCA});
    uint8_t y = m.field(kY);
    size_t heard = 0;
    while (m.field(kState) == 3 && frames < 400) {
        const uint16_t speed = m.word_field(kSpeedZ);
        heard = m.sounds().size();
        m.frame();
        frames++;
        if (m.sounds().size() != heard) {
            EXPECT_EQ(m.field(kZ), 0) << "a sound only on a landing";
            EXPECT_EQ(m.sounds().back(), 0xCA);
            if (m.field(kState) == 3) {
                EXPECT_LE(int16_t(m.word_field(kSpeedZ)), -0x80) << "a landing that bounces keeps the state";
                EXPECT_EQ(m.field(kDrawFlags), 0xC1);
            }
        } else {
            EXPECT_NE(m.field(kZ), 0) << "every landing sounds";
            EXPECT_EQ(m.word_field(kSpeedZ), uint16_t(speed + 0x20)) << "gravity 0x20";
        }
    }
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.sounds().size(), heard + 1) << "the landing where the bounce dies out sounds too";
    EXPECT_GT(int16_t(m.word_field(kSpeedZ)), -0x80) << "the last landing's bounce died out";
    EXPECT_GT(m.field(kY), y) << "slid down";
    EXPECT_GT(m.sounds().size(), 1u) << "a sound on the later landings";
    EXPECT_EQ(m.field(kCounter), 0x28);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    m.frames(0x27);
    EXPECT_EQ(m.field(kState), 4);
    m.frame();
    EXPECT_EQ(m.field(kState), 5);
    EXPECT_EQ(m.byte(kFreezeFlags), 0x00);
    ASSERT_EQ(m.calls_of("func_184b").size(), 1u);
    EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x4D07);
    m.ram(kTextBoxOpen, {0x00});
    m.frames(3);
    EXPECT_FALSE(m.record_free());
    m.ram(kRoomVars, {0x01});
    uint8_t x = m.field(kX);
    y = m.field(kY);
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.field(Field(0x01), 0xD2), 0x05);
    EXPECT_EQ(m.field(kY, 0xD2), y);
    EXPECT_EQ(m.field(kX, 0xD2), x);
}

// The hand-over waits for the room's scene byte to be anything but 0.
TEST(FallingObject, HandsOverOnAnyScene) {
    for (uint8_t scene : {0x01, 0x02, 0x80}) {
        SCOPED_TRACE(int(scene));
        Machine m;
        m.record(kId, 0x01);
        m.set_field(kState, {0x05});
        m.set_field(kY, {0x40, 0x00, 0x50});
        m.ram(kRoomVars, {scene});
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.field(Field(0x01), 0xD2), 0x05);
    }
}

// Code follows the two-entry sub_id table: a sub_id whose low seven bits
// lie past it leaves the record as it is (with flag 0x1B set, so variant 0
// would stay too). The RST 00 drops bit 7, so 0x80 and 0x81 run variants 0
// and 1.
TEST(CarriableObject, SubIdPastTheTableRunsNothing) {
    for (uint8_t sub_id : {2, 3, 0x82, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        animations(m);
        m.ram(kGlobalFlags + 3, {0x08});
        m.record(kId, sub_id);
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        m.frame();
        EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
    }
    Machine carriable;
    animations(carriable);
    carriable.record(kId, 0x80);
    carriable.frame();
    EXPECT_TRUE(carriable.record_free()) << "variant 0 does not stay without flag 0x1B";
    Machine falling;
    animations(falling);
    falling.character(0x34, 0x56);
    falling.record(kId, 0x81);
    falling.frame();
    EXPECT_EQ(falling.field(kState), 1) << "variant 1's set-up";
    EXPECT_EQ(falling.byte(kFreezeFlags), 0x01);
    EXPECT_EQ(falling.field(kY), 0x34);
    EXPECT_EQ(falling.field(kX), 0x56);
}

} // namespace
