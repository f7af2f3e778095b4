// The advice speaker's steps: the hint entries of text group 0x17 and the
// save variant's shift, the speaker's animations with their attachment, the
// placed object, the cutscene request, the end of the freeze and the
// controlled character placed in front of the speaker.
#include "routines_fixture.h"

namespace scene_steps {
namespace {

constexpr uint16_t kVariant = 0xCC01, kTopic = 0xCC39, kHint = 0xC6E5, kPlacedX = 0xC6E0;

// Entries the routines store and show; the variant adds 0x1B where the entry
// is adjusted. The three interpreted ones reach the translated text opening.
TEST(AdviceSpeaker, HintEntries) {
    struct Case {
        const char* entry;
        uint8_t a, variant, topic;
        int hint;  // -1: left as it was (0x42)
        int text;  // -1: none opened
        int c;     // -1: not looked at
    };
    const std::vector<Case> cases = {
        {"func_15_60e2", 0x18, 1, 0, 0x18, -1, -1},
        {"func_15_60e2", 0x03, 0, 0, 0x03, -1, -1},
        {"script_routines_5ea6_text_as_given", 0x17, 1, 0, -1, 0x17, -1},
        {"script_routines_5ea6_topic_text", 0, 0, 5, 0x11, 0x11, -1},
        {"script_routines_5ea6_topic_text", 0, 1, 12, 0x33, 0x33, -1},
        {"script_routines_5ea6_topic_text", 0, 1, 14, 0x1B, 0x1B, -1},
        {"script_routines_5ea6_keep_and_show", 0x18, 1, 0, 0x33, 0x33, -1},
        {"script_routines_5ea6_keep_and_show", 0x03, 0, 0, 0x03, 0x03, -1},
        {"script_routines_5ea6_adjusted_text", 2, 1, 0, -1, 0x1D, -1},
        {"script_routines_5ea6_adjusted_text", 2, 0, 0, -1, 0x02, -1},
        {"func_15_6104", 0xF0, 1, 0, 0x0B, -1, 0x0B},
        {"func_15_6104", 0x39, 0, 0, 0x39, -1, 0x39},
        {"func_15_610c", 0x05, 1, 0, -1, -1, 0x20},
        {"func_15_610c", 0x05, 0, 0, -1, -1, 0x05},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.entry << " " << std::hex << int(k.a) << " variant " << int(k.variant));
        Machine m;
        m.allow_fallback(0x15, 0x60E7, 0x60F3);
        m.write(kVariant, {k.variant});
        m.write(kTopic, {k.topic});
        m.write(kHint, {0x42});
        m.run(k.entry, k.a);
        EXPECT_EQ(m.read(kHint), k.hint < 0 ? 0x42 : k.hint);
        const auto texts = m.calls_of("func_184b");
        if (k.text < 0) {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0].b, 0x17);
            EXPECT_EQ(texts[0].c, k.text);
        }
        if (k.c >= 0) { EXPECT_EQ(m.bc() & 0xFF, k.c); }
    }
}

// The remembered hint of every topic, in both variants; topics 13 and 14
// read the two bytes after the table (the speaker's next routine, FE 00),
// which the variant shifts as any entry.
TEST(AdviceSpeaker, HintOfTheTopic) {
    const Bytes table = {0x03, 0x05, 0x08, 0x0A, 0x0C, 0x11, 0x13, 0x15, 0x17, 0x06, 0x0E, 0x11, 0x18, 0xFE, 0x00};
    for (uint8_t variant : {0, 1}) {
        for (uint8_t topic = 0; topic < table.size(); topic++) {
            SCOPED_TRACE(testing::Message() << "variant " << int(variant) << " topic " << int(topic));
            Machine m;
            m.write(kVariant, {variant});
            m.write(kTopic, {topic});
            m.write(kHint, {0x42});
            m.run("func_15_60fc");
            const uint8_t want = uint8_t(table[topic] + (variant ? 0x1B : 0));
            EXPECT_EQ(m.read(kHint), want);
            EXPECT_EQ(m.bc() & 0xFF, want);
        }
    }
}

// Animation A becomes local_37 and starts; 0 first makes the attachment, a
// counted creature 0x56 of the speaker's sub_id, each record pointing at the
// other, and clears room_vars bit 7. Without a free record the animation
// still starts. Each call with 0 makes one more, and the speaker points at
// the newest.
TEST(AdviceSpeaker, SpeakerAnimation) {
    struct Case {
        const char* what;
        std::vector<uint8_t> animations;
        bool full;
        std::vector<uint16_t> made;
    };
    const std::vector<Case> cases = {
        {"animation 3", {3}, false, {}},
        {"animation 0", {0}, false, {0xD080}},
        {"animation 0, every record taken", {0}, true, {}},
        {"twice 0, then 4", {0, 0, 4}, false, {0xD080, 0xD180}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.allow_fallback(0x15, 0x6123, 0x6129);
        if (k.full) m.fill_class(0x80);
        m.write(kRoomVars, {0xFF});
        for (uint8_t a : k.animations) m.run("script_routines_5ea6_speaker_animation", a);
        EXPECT_EQ(m.caller(kLocal37), k.animations.back());
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{k.animations.back()});  // the last call's
        EXPECT_EQ(m.read(kEnemyCount), k.made.size());
        EXPECT_EQ(m.read(kRoomVars), k.made.empty() ? 0xFF : 0x7F);
        for (uint16_t at : k.made) {
            Bytes want(0x40, 0);
            want[kEnabled] = 1, want[kId] = 0x56, want[kSubId] = 0x02, want[kRelated2] = 0x40,
            want[kRelated2 + 1] = kPage;
            EXPECT_EQ(m.record(at), want) << std::hex << at;
        }
        const uint16_t newest = k.made.empty() ? 0 : k.made.back();
        EXPECT_EQ(m.wram(1, kCaller + kRelated, 2),
                  (newest ? Bytes{0x80, uint8_t(newest >> 8)} : Bytes{0, 0}));
        EXPECT_EQ(m.record(0xD240), Bytes(0x40, 0));  // no scripted object
        EXPECT_EQ(m.echo(), Bytes(0x100, 0));
    }
}

// Object 0x60/0x42 at y 0x60, x by where the controlled character stands:
// 0x60 from x 0x3C to 0x4F, 0x40 from 0x50 to 0x63, 0x50 elsewhere. The x is
// also kept in placed_object_x. With no record free nothing is kept.
TEST(AdviceSpeaker, PlacedObject) {
    const std::vector<std::pair<uint8_t, uint8_t>> cases = {
        {0x3C, 0x60}, {0x4F, 0x60}, {0x50, 0x40}, {0x63, 0x40}, {0x64, 0x50}, {0x3B, 0x50}, {0x00, 0x50}, {0xFF, 0x50},
    };
    for (const auto& [player_x, x] : cases) {
        SCOPED_TRACE(int(player_x));
        Machine m;
        m.put_wram(1, kPlayer + kX, {player_x});
        m.put_wram(1, 0xD240, Bytes{0, 0, 0, 0x99});
        m.run("func_15_6132");
        Bytes want(0x40, 0);
        want[kEnabled] = 1, want[kId] = 0x60, want[kSubId] = 0x42, want[kY] = 0x60, want[kX] = x;
        EXPECT_EQ(m.record(0xD240), want);
        EXPECT_EQ(m.read(kPlacedX), x);
        EXPECT_EQ(m.record(0xD080), Bytes(0x40, 0));  // no attachment
        EXPECT_EQ(m.read(kEnemyCount), 0);
    }
    Machine m;
    m.fill_class(0x40, 0xD2);
    m.write(kPlacedX, {0x77});
    m.put_wram(1, kPlayer + kX, {0x40});
    m.run("func_15_6132");
    EXPECT_EQ(m.read(kPlacedX), 0x77);
    EXPECT_EQ(m.echo(), Bytes(0x100, 0));
}

// The interpreted step makes object 0x93/1 at the speaker; the next one
// asks for cutscene 0x0E and sets game flag 0x19.
TEST(AdviceSpeaker, ObjectAndCutscene) {
    Machine m;
    m.allow_fallback(0x15, 0x617E, 0x6183);
    m.run("script_routines_5ea6_speaker_object");
    Bytes want(0x10, 0);
    want[kEnabled] = 1, want[kId] = 0x93, want[kSubId] = 1, want[kY] = 0x58, want[kX] = 0x68, want[kZ] = 0xFC;
    EXPECT_EQ(m.record(0xD240, 0x10), want);

    Machine n;
    n.run("script_routines_5ea6_cutscene");
    EXPECT_EQ(n.read(0xCC04), 0x0E);
    EXPECT_TRUE(n.flag(0x19));
    EXPECT_EQ(n.bytes(kGlobalFlags, 16), with(Bytes(16, 0), {{3, 0x02}}));
}

// The freeze ends outside the save variant only.
TEST(AdviceSpeaker, FreezeEndsOutsideTheVariant) {
    for (uint8_t variant : {0, 1, 0x80}) {
        SCOPED_TRACE(int(variant));
        Machine m;
        m.write(kVariant, {variant});
        m.write(0xCC02, {0x80});
        m.write(0xCCA4, {0x81});
        const Bytes objects = m.objects();
        m.run("func_15_618e");
        EXPECT_EQ(m.objects(), objects);
        EXPECT_EQ(m.read(kStateRequest), 0);
        EXPECT_EQ(m.read(0xCC02), variant ? 0x80 : 0);
        EXPECT_EQ(m.read(0xCCA4), variant ? 0x81 : 0);
    }
}

// State 8 and the controlled character at (0x68, 0x50) on the ground,
// facing up; after a room change that set an arrival cell nothing changes.
TEST(AdviceSpeaker, ControlledCharacterInFront) {
    for (uint8_t arrival : {0, 0x14, 0x44}) {
        SCOPED_TRACE(int(arrival));
        Machine m;
        Bytes before(0x40);
        for (size_t i = 0; i < before.size(); i++) before[i] = uint8_t(0x30 + i);
        m.put_wram(1, kPlayer, before);
        m.write(0xCC66, {arrival});
        m.write(kStateRequest, {0x77, 0x77});
        m.run("func_15_619a");
        if (arrival) {
            EXPECT_EQ(m.record(kPlayer), before);
            EXPECT_EQ(m.bytes(kStateRequest, 2), (Bytes{0x77, 0x77}));
        } else {
            EXPECT_EQ(m.record(kPlayer), with(before, {{kDirection, 0}, {kY, 0x68}, {kX, 0x50}, {kZ, 0}}));
            EXPECT_EQ(m.bytes(kStateRequest, 2), (Bytes{8, 0}));
        }
        EXPECT_EQ(m.record(0xD240), Bytes(0x40, 0));
    }
}

}  // namespace
}  // namespace scene_steps
