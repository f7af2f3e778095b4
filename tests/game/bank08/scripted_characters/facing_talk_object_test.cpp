// The facing talk object of id 0x32 and the animated sound object of id
// 0x34: the script by sub_id and the talk it sets up, the turn toward a
// near character, the cell it keeps clear, and the sound that the
// animation data asks for.
#include "scripted_characters.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace sch;

constexpr uint8_t kTalker = 0x32, kSounder = 0x34;
constexpr uint16_t kMapGroup = 0xCC49;

// An appearance row for the id (tile offset 0x15, attributes 5), and the
// fields the graphics set-up writes from it.
void appearance(Machine& m, uint8_t id) { put_marked_row(m, id); }
void expect_appearance(const Machine& m) {
    EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields);
}

// Each animation carries its number as its parameter.
void facing_animations(Machine& m) {
    m.animations(kTalker, {{0x40, 0x00, 0x00}, {0x40, 0x00, 0x01}, {0x40, 0x00, 0x02}, {0x40, 0x00, 0x03}});
}

// The scripts of the table, each a talk with a text of its own.
void talk_scripts(Machine& m) {
    for (uint16_t at : {0x5861, 0x5864, 0x586B, 0x5871, 0x5874, 0x5877})
        m.script(at, {0x97, uint8_t((at >> 8) ^ 0x80), uint8_t(at)});
}

TEST(FacingTalkObject, TalksWithTheTextOfItsSubId) {
    const std::vector<uint16_t> scripts = {0x5861, 0x5864, 0x586B, 0x5871, 0x5874, 0x5877, 0x5861, 0x5861};
    for (uint8_t sub_id = 0; sub_id < scripts.size(); sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.watch("func_184b");
        facing_animations(m);
        talk_scripts(m);
        appearance(m, kTalker);
        m.record(kTalker, sub_id);
        m.set_field(kY, {0x50, 0x00, 0x50});
        m.set_field(Field(0x2A), {0x11, 0x1D, 0x22}); // the invincible counter and its neighbours
        m.character(0x10, 0x10);
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        expect_appearance(m);
        EXPECT_EQ(m.wram(1, kRecord + 0x2A, 3), (std::vector<uint8_t>{0x11, 0x00, 0x22}));
        EXPECT_EQ(m.field(kRadiusY), 6);
        EXPECT_EQ(m.field(kRadiusX), 6);
        EXPECT_EQ(m.field(kLocal32) | m.field(kLocal33) << 8, scripts[sub_id] ^ 0x8000);
        m.frame();
        EXPECT_TRUE(m.calls_of("func_184b").empty());
        m.set_field(kLocal31, {0x01});
        m.frame();
        auto texts = m.calls_of("func_184b");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].bc(), scripts[sub_id] ^ 0x8000);
        EXPECT_EQ(m.field(kLocal31), 0x00);
    }
}

// A script that ends at once deletes in the creation frame, unless a text
// box keeps both runs from doing anything.
TEST(FacingTalkObject, EndsInItsCreationFrame) {
    for (uint8_t open : {0, 1}) {
        Machine m;
        facing_animations(m);
        m.script(0x5864, {0x00});
        m.ram(kTextBoxOpen, {open});
        m.record(kTalker, 0x01);
        m.character(0x10, 0x10);
        m.frame();
        EXPECT_EQ(m.record_free(), open == 0);
        if (open) {
            EXPECT_EQ(m.field(kState), 1);
        }
    }
}

// Within 40 pixels (|dy| + |dx|) it faces the character by the larger
// distance, equal distances counting as a side; at 40 it faces down.
TEST(FacingTalkObject, FacesTheNearCharacter) {
    struct Case {
        uint8_t y, x, angle;
    };
    for (const Case& k : std::vector<Case>{{0x50, 0x78, 4}, {0x50, 0x77, 2}, {0x30, 0x4C, 0}, {0x30, 0x48, 4},
                                          {0x50, 0x38, 6}, {0x5A, 0x46, 6}, {0x5A, 0x5A, 2},
                                          {0x62, 0x50, 4}, {0x28, 0x50, 4}}) {
        SCOPED_TRACE(testing::Message() << int(k.y) << "," << int(k.x));
        Machine m;
        facing_animations(m);
        talk_scripts(m);
        m.record(kTalker, 0x00);
        m.set_field(kY, {0x50, 0x00, 0x50});
        m.character(k.y, k.x);
        m.frame();
        EXPECT_EQ(m.field(kAngle), 0xFF);
        m.frame();
        EXPECT_EQ(m.field(kAngle), k.angle);
        EXPECT_EQ(m.field(kAnimParam), k.angle / 2) << "the first running frame always starts one";
        EXPECT_EQ(m.field(kAnimCounter), 0x3F) << "started, then one tick";
        m.frame();
        EXPECT_EQ(m.field(kAnimCounter), 0x3E) << "the same facing does not restart it";
    }
}

// In map group 1 the cell under it is written every frame, 0 or not.
TEST(FacingTalkObject, KeepsItsCellClearInGroup1) {
    for (uint8_t group : {0, 1, 3}) {
        Machine m;
        facing_animations(m);
        talk_scripts(m);
        m.ram(kMapGroup, {group});
        m.ram(kRoomTileMap, std::vector<uint8_t>(0xB0, 0x09));
        m.record(kTalker, 0x00);
        m.set_field(kY, {0x50, 0x00, 0x50});
        m.character(0x10, 0x10);
        m.frame();
        EXPECT_EQ(m.byte(kRoomTileMap + 0x55), 0x09) << "not in the creation frame";
        m.frame();
        EXPECT_EQ(m.byte(kRoomTileMap + 0x55), group == 1 ? 0x00 : 0x09);
        m.ram(kRoomTileMap + 0x55, {0x09});
        m.set_field(kX, {0x62});
        m.frame();
        EXPECT_EQ(m.byte(kRoomTileMap + 0x56), group == 1 ? 0x00 : 0x09);
        EXPECT_EQ(m.byte(kRoomTileMap + 0x55), 0x09);
        EXPECT_EQ(m.translated()->ram_bank, 0) << "no write into the cartridge";
    }
}

// Sound 0x50 on every frame whose current entry carries 0xFF, the test
// following the tick; a request the queue ignores is not repeated.
TEST(AnimatedSoundObject, SoundFromTheAnimation) {
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked);
        Machine m;
        m.animations(kSounder, {{0x01, 0x00, 0x00, 0x02, 0x00, 0xFF, 0x03, 0x00, 0x00, 0x01, 0x00, 0xFF,
                                 0x40, 0x00, 0x00}});
        m.record(kSounder, 0x00);
        m.set_field(kY, {0x50, 0x00, 0x50});
        m.character(0x10, 0x10);
        if (blocked) m.write(0xFFB5, {0x08});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.sounds().size(), blocked ? 0u : 1u) << "the second entry in the creation frame";
        if (blocked) m.write(0xFFB5, {0x00});
        m.frames(5);
        std::vector<uint8_t> want = blocked ? std::vector<uint8_t>{0x50, 0x50} : std::vector<uint8_t>{0x50, 0x50, 0x50};
        EXPECT_EQ(m.sounds(), want);
        EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0);
    }
}

} // namespace

namespace {

using namespace sch;

// Id 0x42: variant 0 only while game flag 0x13 is clear, variant 1 only
// once it is set, decided in the creation frame, which already runs the
// script and faces the character.
TEST(FlagSelectedTalker, VariantByFlag13) {
    struct Case {
        uint8_t sub_id;
        bool flag, stays;
        uint16_t text;
    };
    for (const Case& k : std::vector<Case>{{0, false, true, 0x3A10}, {1, false, false, 0},
                                          {0, true, false, 0}, {1, true, true, 0x3A11}}) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << " " << k.flag);
        Machine m;
        m.animations(0x42, {{0x40, 0x00, 0x00}, {0x40, 0x00, 0x01}, {0x40, 0x00, 0x02}, {0x40, 0x00, 0x03}});
        m.script(0x5F1C, {0x97, 0x3A, 0x10, 0xD7, 0x40, 0x00});
        m.script(0x5F1F, {0x97, 0x3A, 0x11, 0xD7, 0x40, 0x00});
        m.ram(0xC6CA + 2, {uint8_t(k.flag ? 0x08 : 0x00)});
        appearance(m, 0x42);
        m.record(0x42, k.sub_id);
        m.set_field(kY, {0x50, 0x00, 0x50});
        m.character(0x50, 0x60);
        m.frame();
        EXPECT_EQ(m.record_free(), !k.stays);
        if (!k.stays) continue;
        EXPECT_EQ(m.field(kLocal32) | m.field(kLocal33) << 8, k.text);
        EXPECT_EQ(m.field(kAngle), 0x08) << "faced right in the creation frame";
        EXPECT_EQ(m.field(kAnimParam), 0x01) << "animation 2 replaced at once";
        EXPECT_EQ(m.field(Field(0x2B)), 0x1D);
        expect_appearance(m);
        // Talked to in a later frame: its script opens the text.
        m.watch("func_184b");
        m.frame(); // the talk command takes hold
        m.set_field(kLocal31, {0x01});
        m.frame();
        EXPECT_EQ(m.calls_of("func_184b").size(), 1u) << "the script runs in later frames";
        m.ram(kTextBoxOpen, {0x00});
        m.ram(0xC6CA + 2, {uint8_t(k.flag ? 0x00 : 0x08)});
        m.character(0x40, 0x50);
        m.frames(0x1B);
        EXPECT_FALSE(m.record_free()) << "kept when the flag changes";
        EXPECT_EQ(m.field(kAngle), 0x08) << "no turn for 0x1D frames";
        m.frame();
        EXPECT_EQ(m.field(kAngle), 0x00);
    }
    // The character straight above, the way it starts facing: the facing
    // starts nothing and animation 2 stays.
    Machine m;
    m.animations(0x42, {{0x40, 0x00, 0x00}, {0x40, 0x00, 0x01}, {0x40, 0x00, 0x02}, {0x40, 0x00, 0x03}});
    m.script(0x5F1C, {0x97, 0x3A, 0x10});
    m.record(0x42, 0);
    m.set_field(kY, {0x50, 0x00, 0x50});
    m.character(0x40, 0x50);
    m.frame();
    EXPECT_EQ(m.field(kAnimParam), 0x02);
}

} // namespace

namespace {

using namespace sch;

// Id 0x52: set up with message group 0x0B and its script, which starts in
// the next frame; it keeps animating while a text box is open, its script
// waiting; every sub_id alike.
TEST(ConversationObject, RunsItsScriptWithGroup0B) {
    for (uint8_t sub_id : {0x00, 0x07}) {
        Machine m;
        m.animations(0x52, {{0x40, 0x00, 0x00}});
        m.script(0x6176, {0xD7, 0x10, 0x00});
        m.record(0x52, sub_id);
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kLocal33), 0x0B);
        EXPECT_EQ(m.field(kLocal30), 0x8B);
        EXPECT_EQ(m.word_field(kPointer), 0x6176);
        m.loop();
        EXPECT_EQ(m.word_field(kPointer), 0x6178) << "the first command in the second frame";
        EXPECT_EQ(m.field(kAnimCounter), 0x3F);
        m.ram(kTextBoxOpen, {0x01});
        m.loop();
        EXPECT_EQ(m.field(kAnimCounter), 0x3E) << "runs while the loop is restricted";
        EXPECT_EQ(m.field(kCounter), 0x10) << "the script waits for the box";
        m.ram(kTextBoxOpen, {0x00});
        m.loop();
        EXPECT_EQ(m.field(kCounter), 0x0F);
    }
}

} // namespace

namespace {

using namespace sch;

// Id 0x5C: its script's first step runs in the set-up frame; while the
// script marks its walk in local_3f it neither turns nor pushes.
TEST(WalkingExchange, WalkMarkStopsTurningAndContact) {
    for (uint8_t walking : {0, 1}) {
        SCOPED_TRACE(int(walking));
        Machine m;
        m.watch("func_261d");
        m.animations(0x5C, {{0x40, 0x00, 0x00}, {0x40, 0x00, 0x01}, {0x40, 0x00, 0x02}, {0x40, 0x00, 0x03}});
        m.script(0x654A, {0xD7, 0x20, 0x00});
        m.record(0x5C, 0x09);
        m.set_field(kY, {0x50, 0x00, 0x50});
        m.character(0x50, 0x60);
        m.set_field(kLocal3F, {walking});
        m.frame();
        EXPECT_EQ(m.field(kLocal33), 0x0B);
        EXPECT_EQ(m.field(kLocal30), 0x8B);
        EXPECT_EQ(m.word_field(kPointer), 0x654C) << "the first step in the set-up frame";
        EXPECT_EQ(m.field(kAngle), walking ? 0x04 : 0x08);
        EXPECT_EQ(m.calls_of("func_261d").size(), walking ? 0u : 1u);
        EXPECT_EQ(m.field(kAnimCounter), 0x3F) << "ticked either way";
        EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0);
        m.set_field(kLocal3F, {0x00});
        put_marked_row(m, 0x5C);
        m.frame();
        EXPECT_EQ(m.calls_of("func_261d").size(), 1u) << "solid again at once";
        EXPECT_EQ(m.field(kCounter), 0x1F) << "the script runs on, no second set-up";
        EXPECT_EQ(m.field(kTileBase), 0x00);
    }
}

} // namespace

namespace {

using namespace sch;

// Id 0x5B: palette 0x86 and the script's first step in the set-up frame;
// sound 0x3D the first time local_37 is 4, never again.
TEST(ApproachReaction, SoundOnceAtProgress4) {
    Machine m;
    m.watch("func_04e7");
    m.animations(0x5B, {{0x40, 0x00, 0x00}});
    m.script(0x6506, {0xD7, 0x40, 0x00});
    m.record(0x5B, 0x03);
    m.set_field(kY, {0x50, 0x00, 0x50});
    m.character(0x10, 0x10);
    m.frame();
    ASSERT_EQ(m.calls_of("func_04e7").size(), 1u);
    EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x86);
    EXPECT_EQ(m.field(kEnabled), 0x81);
    EXPECT_EQ(m.field(kAngle), 0x04);
    EXPECT_EQ(m.field(kLocal30), 0x8B);
    EXPECT_EQ(m.word_field(kPointer), 0x6508) << "the first step in the set-up frame";
    EXPECT_EQ(m.field(kAnimCounter), 0x3F);
    const uint8_t wait = m.field(kCounter);
    for (uint8_t progress : {1, 2, 3, 0}) {
        m.set_field(kLocal37, {progress});
        m.frame();
        EXPECT_TRUE(m.calls_of("func_04e7").empty()) << "set up once";
    }
    EXPECT_EQ(m.field(kCounter), uint8_t(wait - 4)) << "a script step a frame";
    EXPECT_TRUE(m.sounds().empty());
    m.set_field(kLocal37, {0x04});
    m.frame();
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x3D});
    EXPECT_EQ(m.field(kLocal39), 0x01);
    m.frames(3);
    m.set_field(kLocal37, {0x00});
    m.frame();
    m.set_field(kLocal37, {0x04});
    m.frame();
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x3D}) << "latched";
    EXPECT_EQ(m.field(kCounter), uint8_t(wait - 10)) << "still a step a frame once latched";
}

} // namespace

namespace {

using namespace sch;

void turning(Machine& m) {
    m.animations(0x58, {{0x40, 0x00, 0x00}, {0x40, 0x00, 0x01}, {0x40, 0x00, 0x02}, {0x40, 0x00, 0x03}});
    put_marked_row(m, 0x58);
    m.script(0x63AD, {0xD7, 0xF0, 0x00});
    m.record(0x58, 0x05);
    m.set_field(kY, {0x50, 0x00, 0x50});
    m.character(0x10, 0x10);
    m.frame();
}

// Id 0x58: facing left from set-up, the first turn (to the right) 120
// frames later, then every 120 frames.
TEST(TurningExchange, TurnsEvery120Frames) {
    Machine m;
    turning(m);
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(m.field(kAnimParam), 0x03);
    EXPECT_EQ(m.field(kSpeed), 0x0F);
    EXPECT_EQ(m.field(kLocal3B), 0x01);
    EXPECT_EQ(m.field(kLocal3C), 0x01);
    EXPECT_EQ(m.word_field(kPointer), 0x63AD) << "no script in the set-up frame";
    EXPECT_EQ(m.field(kLocal33), 0x0B) << "text group 0x0B";
    EXPECT_EQ(m.field(kLocal30), 0x8B);
    EXPECT_EQ(m.field(kLocal39), 0x01);
    EXPECT_EQ(m.field(kLocal37), 0x78);
    EXPECT_EQ(m.field(kLocal38), 0x00);
    EXPECT_EQ(m.field(kAnimCounter), 0x3F) << "animated in the set-up frame";
    EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields);
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 0x3E);
    EXPECT_EQ(m.word_field(kPointer), 0x63AF);
    m.frames(118);
    EXPECT_EQ(m.field(kAngle), 0x18);
    m.frame();
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kAnimParam), 0x01);
    EXPECT_EQ(m.field(kLocal3A), 0x01);
    EXPECT_EQ(m.field(kLocal3B), 0x01);
    EXPECT_EQ(m.field(kLocal39), 0x01);
    m.frames(119);
    EXPECT_EQ(m.field(kAngle), 0x08) << "a period of 120 frames";
    m.frame();
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(m.field(kLocal3A), 0x03);
}

// In a conversation it faces the character once (the same x counting as
// right), holds its animation and does not follow; released, it idles
// with a fresh period.
TEST(TurningExchange, AttendsTheCharacter) {
    for (uint8_t cx : {0x4F, 0x50, 0x51}) {
        SCOPED_TRACE(int(cx));
        Machine m;
        turning(m);
        m.frames(50);
        m.character(0x10, cx);
        m.set_field(kLocal3B, {0x00});
        m.frame();
        EXPECT_EQ(m.field(kLocal38), 0x01);
        EXPECT_EQ(m.field(kLocal39), 0x00);
        EXPECT_EQ(m.field(kAngle), cx >= 0x50 ? 0x08 : 0x18);
        EXPECT_EQ(m.field(kLocal3A), cx >= 0x50 ? 0x01 : 0x03);
        EXPECT_EQ(m.field(kAnimParam), cx >= 0x50 ? 0x01 : 0x03);
        uint8_t anim = m.field(kAnimCounter);
        m.character(0x10, cx >= 0x50 ? 0x20 : 0x80);
        m.frames(130);
        EXPECT_EQ(m.field(kAngle), cx >= 0x50 ? 0x08 : 0x18) << "keeps its facing";
        EXPECT_EQ(m.field(kAnimCounter), anim) << "the animation held";
        m.set_field(kLocal3B, {0x04}); // any value but 0 releases it
        m.frame();
        EXPECT_EQ(m.field(kLocal38), 0x00);
        EXPECT_EQ(m.field(kLocal39), 0x01);
        EXPECT_EQ(m.field(kLocal37), 0x78);
        m.frame();
        EXPECT_EQ(m.field(kLocal37), 0x77) << "idle again";
    }
}

// It is solid in both ways: the character standing in it is pushed out.
TEST(TurningExchange, PushesTheCharacterOut) {
    for (uint8_t talk : {0x01, 0x00}) {
        SCOPED_TRACE(int(talk));
        Machine m;
        turning(m);
        m.set_field(kRadiusY, {0x06, 0x06});
        m.set_field(kLocal3B, {talk});
        m.character(0x52, 0x50);
        m.frame();
        EXPECT_NE(m.wram(1, 0xD00B, 3), (std::vector<uint8_t>{0x52, 0x00, 0x50}));
    }
}

} // namespace

namespace {

using namespace sch;

void guard(Machine& m) {
    put_marked_row(m, 0x57);
    m.animations(0x57, {{0x40, 0x00, 0x00}, {0x40, 0x00, 0x01}, {0x40, 0x00, 0x02}, {0x40, 0x00, 0x03},
                        {0x40, 0x00, 0x04}, {0x0E, 0x00, 0x05, 0x40, 0x00, 0x05}});
    m.script(0x6325, {0xD7, 0xF0, 0x00});
    m.script(0x6362, {0xD7, 0x05, 0x00});
    m.record(0x57, 0x02);
    m.set_field(kY, {0x50, 0x00, 0x50});
    m.character(0x60, 0x50);
    m.frame();
}

// Id 0x57: y 0x20 is left alone, above it the character is put back to
// 0x22; on the ground that also starts the walk-away, skipping the rest
// of the frame; in the air only the put-back.
TEST(TopEdgeGuard, TurnsTheCharacterBack) {
    struct Case {
        uint8_t y, airborne, after_y, state;
    };
    for (const Case& k : std::vector<Case>{{0x20, 0, 0x20, 1}, {0x1F, 0, 0x22, 2}, {0x00, 0, 0x22, 2}, {0x1F, 1, 0x22, 1},
                                          {0x1F, 0x80, 0x22, 1}}) {
        SCOPED_TRACE(testing::Message() << int(k.y) << " " << int(k.airborne));
        Machine m;
        guard(m);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.word_field(kPointer), 0x6325);
        EXPECT_EQ(m.field(kAnimParam), 0x02);
        EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0);
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields);
        EXPECT_EQ(m.field(kLocal33), 0x0B);
        EXPECT_EQ(m.field(kLocal30), 0x8B);
        m.frame();
        EXPECT_EQ(m.field(kAngle), 0x10) << "faced the character while standing";
        EXPECT_EQ(m.word_field(kPointer), 0x6327) << "its wait began";
        uint16_t pointer = m.word_field(kPointer);
        m.set_field(kParam, {0x22, 1, 0x33}); // param and sub_state, which the trigger leaves and clears
        m.ram(0xD445, {0x44});
        uint8_t anim = m.field(kAnimCounter);
        m.ram(0xD00B, {k.y});
        m.ram(0xCC77, {k.airborne});
        m.frame();
        EXPECT_EQ(m.byte(0xD00B), k.after_y);
        EXPECT_EQ(m.field(kState), k.state);
        if (k.state == 2) {
            EXPECT_EQ(m.word_field(kPointer), 0x6362);
            EXPECT_EQ(m.byte(kFreezeFlags), 0x80);
            EXPECT_EQ(m.byte(0xCC02), 0x01);
            EXPECT_EQ(m.field(kAnimCounter), anim) << "the rest of the frame skipped";
            EXPECT_EQ(m.field(kParam), 0x22);
            EXPECT_EQ(m.field(kSubState), 0x00);
            EXPECT_EQ(m.byte(0xD445), 0x44);
        } else {
            EXPECT_EQ(m.word_field(kPointer), pointer);
        }
    }
}

// Only an entry left with 13 frames is cut; the guard is solid while it walks.
TEST(TopEdgeGuard, OnlyThirteenFramesAreCut) {
    Machine m;
    guard(m);
    m.set_field(kRadiusY, {0x06, 0x06});
    m.ram(0xD00B, {0x10});
    m.frame();
    ASSERT_EQ(m.field(kState), 2);
    m.set_field(kLocal3E, {1});
    m.set_field(kAnimCounter, {0x11});
    m.character(0x52, 0x50);
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 0x10);
    EXPECT_NE(m.wram(1, 0xD00B, 3), (std::vector<uint8_t>{0x52, 0x00, 0x50})) << "pushed out";
}

// The walk-away: no put-back meanwhile; an entry left with 13 frames is
// cut while local_3e is set; at the script's end the standing script
// starts again with animation 2.
TEST(TopEdgeGuard, WalkAway) {
    for (uint8_t walking : {0, 1}) {
        SCOPED_TRACE(int(walking));
        Machine m;
        guard(m);
        m.ram(0xD00B, {0x10});
        m.frame();
        ASSERT_EQ(m.field(kState), 2);
        m.set_field(kLocal3E, {walking});
        m.ram(0xD00B, {0x10});
        m.set_field(kAnimCounter, {0x0E});
        m.frame();
        EXPECT_EQ(m.byte(0xD00B), 0x10) << "not watched while walking away";
        EXPECT_EQ(m.field(kAnimCounter), walking ? 0x01 : 0x0D);
        m.frames(5);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.word_field(kPointer), 0x6325);
        EXPECT_EQ(m.field(kAnimParam), 0x02);
    }
}

} // namespace
