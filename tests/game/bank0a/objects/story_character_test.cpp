// The story character of id 0x9D: which appearance stays and with which
// script, the introduction's placing of the controlled character, the
// scene of sub_id 4 behind recorded input, and the upkeep of each sub_id.
#include "bank0a_objects.h"
#include "tests/game/fixture/copied_script.h"

namespace {

using namespace b0a;
using V = std::vector<uint8_t>;

constexpr uint16_t kGlobalFlags = 0xC6CA, kItem40Bits = 0xC6BB, kSaveVariant = 0xCC01,
                   kRoomIndex = 0xCC4C, kRoomByte = 0xC710, kRoomMusic = 0xCC62, kMusicPlaying = 0xCC51,
                   kPlaybackMode = 0xCBC3, kPlaybackPointer = 0xCBC6, kFreezeFlags = 0xCCA4,
                   kCutsceneActive = 0xCC02, kPlayerIdRequest = 0xCC72;
constexpr uint8_t kSpeedZ = 0x14, kRelated = 0x16, kDirection = 0x08;

const std::vector<uint16_t> kScripts = {0x74A9, 0x74F9, 0x7503, 0x7506, 0x7510, 0x7513, 0x7520,
                                        0x7523, 0x7526, 0x7529, 0x7537, 0x754C, 0x7550, 0x7553};

class Story : public Machine {
public:
    // Scripts that end at once stand in for the character's own, but for
    // the one the image is to give.
    explicit Story(uint8_t sub_id, uint16_t image_script = 0) {
        animations(0x9D, std::vector<std::vector<uint8_t>>(4, {0x10, 0x00, 0x00}));
        animations(0x2A, {{0x10, 0x00, 0x00}});
        ram(kRoomIndex, {0x10});
        for (uint16_t s : kScripts)
            if (s != image_script) put_rom(0x0B, s, {0x00});
        record(0x9D, sub_id);
        for (const char* w : {"func_24fe", "func_250c", "func_2686", "func_2646", "func_15e9", "func_2a16",
                              "func_25b8", "func_261d", "func_25cb", "func_0a_6710"})
            watch(w);
    }
    void flag(uint8_t n) {
        uint16_t at = uint16_t(kGlobalFlags + n / 8);
        ram(at, {uint8_t(byte(at) | 1 << (n % 8))});
    }
    // Item 0x40 with these bits, or not owned with what the query then leaves.
    void item_40(bool owned, uint8_t value) {
        gbx::own_item(*this, 0x40, owned);
        gbx::set_item_value(*this, 0x40, value);
        if (owned) ram(kItem40Bits, {value});
    }
    uint16_t script() const {
        auto c = calls_of("func_24fe");
        return c.empty() ? 0 : c.back().hl();
    }
    int count(const std::string& name) const { return int(calls_of(name).size()); }
};

struct Appearance {
    const char* what;
    uint8_t sub_id;
    V flags;
    bool variant;
    int bits;        // item 0x40's, -1 = not owned (the query leaves 0x92)
    uint16_t script; // 0 = deleted
};

TEST(StoryCharacter, AppearanceStaysWithItsScript) {
    const std::vector<Appearance> cases = {
        {"flag 0x28 ends every one", 0, {0x28}, false, -1, 0},
        {"", 1, {0x28}, false, 0x01, 0},
        {"", 4, {0x28}, true, 0x02, 0},
        {"", 5, {0x22, 0x28}, false, -1, 0},
        {"introduction", 0, {}, false, -1, 0x74A9},
        {"after item 0x40", 0, {}, false, 0x00, 0},
        {"highest bit 0", 1, {}, false, 0x00, 0x74F9},
        {"highest bit 0 of 0x01", 1, {}, false, 0x01, 0x74F9},
        {"highest bit 3", 1, {}, false, 0x08, 0x7510},
        {"highest bit 4", 1, {}, false, 0x17, 0x7513},
        {"highest bit 5", 1, {}, false, 0x21, 0x7520},
        {"highest bit 6", 1, {}, false, 0x40, 0x7523},
        {"highest bit 7", 1, {}, false, 0x80, 0x7526},
        {"not owned: 0x92", 1, {}, false, -1, 0x7526},
        {"variant, no phase flag", 1, {}, true, 0x08, 0x7510},
        {"variant, 0x1E", 1, {0x1E}, true, 0x01, 0},
        {"variant, 0x19", 1, {0x19}, true, 0x01, 0},
        {"variant, 0x19 0x1F", 1, {0x19, 0x1F}, true, 0x01, 0x7553},
        {"variant, 0x1F", 1, {0x1F}, true, 0x01, 0x7553},
        {"no variant, 0x1F", 1, {0x1F}, false, 0x04, 0x7506},
        {"no variant, 0x1E", 1, {0x1E}, false, 0x04, 0x7506},
        {"0x22 alone", 1, {0x22}, false, 0x02, 0},
        {"0x22 0x23", 1, {0x22, 0x23}, false, 0x02, 0x7503},
        {"sub_id 2 out of phase", 2, {0x1E}, false, -1, 0},
        {"", 2, {0x19, 0x1E}, true, -1, 0},
        {"sub_id 2", 2, {0x1E}, true, -1, 0x7529},
        {"sub_id 3 out of phase", 3, {0x19}, false, -1, 0},
        {"", 3, {0x19, 0x1F}, true, -1, 0},
        {"sub_id 3", 3, {0x19}, true, -1, 0x7537},
        {"sub_id 4 no variant", 4, {}, false, 0x02, 0},
        {"not owned", 4, {}, true, -1, 0},
        {"bit 1 clear", 4, {}, true, 0xFD, 0},
        {"played", 4, {0x22}, true, 0x02, 0},
        {"sub_id 4", 4, {}, true, 0x02, 0x754C},
        {"sub_id 5 alone", 5, {}, false, -1, 0},
        {"", 5, {0x23}, false, -1, 0},
        {"", 5, {0x22, 0x23}, false, -1, 0},
        {"sub_id 5", 5, {0x22}, false, -1, 0x7550},
    };
    for (const Appearance& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ": sub_id " << int(c.sub_id) << " bits " << c.bits);
        Story m(c.sub_id);
        for (uint8_t f : c.flags) m.flag(f);
        m.ram(kSaveVariant, {uint8_t(c.variant)});
        m.item_40(c.bits >= 0, c.bits >= 0 ? uint8_t(c.bits) : 0x92);
        m.frame();
        EXPECT_EQ(m.script(), c.script);
        EXPECT_EQ(m.record_free(), c.script == 0);
        bool flag28 = c.flags.size() && c.flags.back() == 0x28;
        EXPECT_EQ(m.count("func_15e9"), flag28 ? 0 : 1);
        if (c.script) {
            EXPECT_EQ(m.field(kState), 1);
            EXPECT_EQ(m.field(kDrawFlags), c.sub_id == 4 ? 0x02 : 0x82);
        }
        if (c.script == 0x7529) {
            EXPECT_EQ(m.field(Field(0x3B)), 3);
            ASSERT_FALSE(m.calls_of("func_25cb").empty());
            EXPECT_EQ(m.calls_of("func_25cb").back().a, 3);
        }
    }
}

// A sub_id past the six appearances is deleted in its first frame, after
// the common set-up and before any appearance's, instead of jumping past
// the table. The jump drops bit 7, so 0x80 is appearance 0 to it: the
// introduction's sound and script.
TEST(StoryCharacter, SubIdPastTheAppearances) {
    for (uint8_t sub_id : {0x06, 0x86, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Story m(sub_id);
        m.item_40(false, 0x92);
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.count("func_15e9"), 1);
        EXPECT_EQ(m.script(), 0);
    }
    Story m(0x80);
    m.item_40(false, 0x92);
    m.frame();
    EXPECT_FALSE(m.record_free());
    EXPECT_EQ(m.sounds(), V{0x1F});
    EXPECT_EQ(m.script(), 0x74A9);
    EXPECT_EQ(m.field(kSubId), 0x80);
}

// The introduction turns the controlled character into id 8 and puts it
// in place; the record runs as sub_id 0 until the script marks the room.
TEST(StoryCharacter, IntroductionPlacesTheCharacterUntilTheRoomIsMarked) {
    Story m(0);
    m.item_40(false, 0x92);
    m.ram(kRoomMusic, {0x21});
    m.frame();
    EXPECT_EQ(m.sounds(), V{0x1F});
    V queue(16, 0x00);
    queue[0] = 0x1F;
    EXPECT_EQ(m.bytes(0xC0A0, 16), queue) << "the rest of the queue untouched";
    EXPECT_EQ(m.byte(kMusicPlaying), 0x21);
    EXPECT_EQ(m.field(kSubId), 0);
    m.ram(0xD000, V(0x10, 0x77));
    m.frame();
    EXPECT_EQ(m.count("func_2a16"), 1);
    EXPECT_EQ(m.byte(kPlayerIdRequest), 0x88);
    EXPECT_EQ(m.wram(1, 0xD002, 4), (V{0x02, 0x00, 0x00, 0x00}));
    EXPECT_EQ(m.byte(0xD000 + kY), 0x48);
    EXPECT_EQ(m.byte(0xD000 + kX), 0x58);
    EXPECT_EQ(m.byte(0xD000 + kDirection), 0);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.count("func_25b8"), 1);
    EXPECT_EQ(m.count("func_261d"), 1);
    m.frame();
    EXPECT_EQ(m.count("func_2a16"), 0);
    EXPECT_EQ(m.field(kSubId), 0);
    m.ram(kRoomByte, {0x40});
    m.frame();
    EXPECT_EQ(m.field(kSubId), 1);
    EXPECT_EQ(m.count("func_2646"), 0);
    m.frame();
    EXPECT_EQ(m.count("func_2646"), 1);
    EXPECT_EQ(m.translated()->ram_bank, 0) << "the placed frames write no mapper register";
}

TEST(StoryCharacter, MarkedRoomGivesTheTalkerInTheCorner) {
    Story m(0);
    m.item_40(false, 0x92);
    m.ram(kRoomByte, {0x40});
    m.ram(kRoomMusic, {0x21});
    m.frame();
    EXPECT_EQ(m.script(), 0x74A9);
    EXPECT_EQ(m.field(kSubId), 1);
    EXPECT_EQ(m.field(kY), 0x28);
    EXPECT_EQ(m.field(kX), 0x18);
    EXPECT_TRUE(m.sounds().empty());
    EXPECT_EQ(m.byte(kMusicPlaying), 0);
    m.frame();
    EXPECT_EQ(m.count("func_2a16"), 0);
    EXPECT_EQ(m.count("func_2646"), 1);
    EXPECT_EQ(m.byte(kPlayerIdRequest), 0);
}

// The upkeep after the script's frame, by sub_id.
TEST(StoryCharacter, UpkeepBySubId) {
    struct Case {
        uint8_t sub_id;
        bool flag26;
        int turns;
        uint8_t box; // text_box_open: only sub_id 4 hops
    };
    for (const Case& c : std::vector<Case>{{1, false, 1, 0}, {5, false, 1, 0}, {2, false, 0, 0}, {3, false, 0, 0},
                                           {3, true, 1, 0}, {2, false, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(c.sub_id) << " flag 0x26 " << c.flag26 << " box "
                                        << int(c.box));
        Story m(c.sub_id);
        m.set_field(kState, {1});
        if (c.flag26) m.flag(0x26);
        m.ram(kTextBoxOpen, {c.box});
        m.frame();
        EXPECT_EQ(m.count("func_250c"), 1);
        EXPECT_EQ(m.count("func_2646"), c.turns);
        EXPECT_EQ(m.count("func_2686"), 1); // turning ends in it too
        EXPECT_EQ(m.count("func_0a_6710"), 0);
    }
}

class Scene : public Story {
public:
    explicit Scene(uint16_t image_script = 0) : Story(4, image_script) {
        ram(kSaveVariant, {1});
        item_40(true, 0x02);
        set_field(kZ, {0x05});
        ram(0xD000, V(0x10, 0x00));
    }
};

TEST(StoryCharacter, SceneWalksTheCharacterInWithACompanion) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "no free record" : "companion");
        Scene m;
        if (full) m.fill_records({kPage});
        m.frame();
        EXPECT_EQ(m.script(), 0x754C);
        EXPECT_EQ(m.byte(0xD000 + kY), 0x76);
        EXPECT_EQ(m.byte(0xD000 + kX), 0x56);
        EXPECT_EQ(m.byte(kPlaybackMode), 1);
        EXPECT_EQ(m.wram(1, kPlaybackPointer, 3), (V{0x0A, 0xC3, 0x5E}));
        EXPECT_EQ(m.field(Field(kSpeedZ + 1)), 0xFF);
        EXPECT_EQ(m.field(Field(kSpeedZ)), 0x00);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.field(kDrawFlags), 0x02);
        EXPECT_EQ(m.byte(kCutsceneActive), 0x0A);
        if (!full) {
            EXPECT_EQ(m.wram(1, 0xD241, 2), (V{0x2A, 0x0A}));
            EXPECT_EQ(m.wram(1, 0xD240 + kRelated, 2), (V{0x40, kPage}));
            EXPECT_EQ(m.field(kZ, 0xD2), 0x05);
        } else {
            EXPECT_EQ(m.field(kId, 0xD2), 0x0D);
            EXPECT_EQ(m.bytes(0xC040, 0x20), V(0x20, 0x00)) << "nothing through the echo area";
        }
        EXPECT_EQ(m.bytes(0x5EC3, 5), (V{0x20, 0x00, 0x40, 0xFF, 0xFF}));
    }
}

// Hidden and inert until the input list has ended; then shown, hopping
// while a text box holds the script, walking at twice the rate.
TEST(StoryCharacter, SceneShowsItselfAfterTheInputAndHops) {
    Scene m;
    m.frame();
    m.frames(3);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.count("func_2686"), 0);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0);
    m.ram(kPlaybackMode, {0xFF});
    m.frame();
    EXPECT_EQ(m.byte(kPlaybackMode), 0);
    EXPECT_EQ(m.byte(kFreezeFlags), 1);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.count("func_2686"), 0);

    m.set_field(kZ, {0x00});
    m.ram(kTextBoxOpen, {0x01});
    m.set_field(kCounter2, {0x00});
    std::vector<int> zs;
    for (int i = 0; i < 20; i++) {
        m.frame();
        EXPECT_EQ(m.count("func_0a_6710"), 1);
        EXPECT_EQ(m.count("func_25b8"), 1);
        zs.push_back(m.field(kZ));
        if (i == 16) { EXPECT_EQ(m.word(0xD300 + 0x40 + kSpeedZ), 0xFF00) << "landed"; }
    }
    // Up at a pixel a frame less gravity 0x20, down, landing, and up again.
    EXPECT_EQ(zs, (std::vector<int>{0xFF, 0xFE, 0xFD, 0xFC, 0xFC, 0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0xFB, 0xFC,
                                    0xFC, 0xFD, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFD}));
    EXPECT_EQ(m.field(kCounter), 0); // the script held

    m.ram(kTextBoxOpen, {0x00});
    m.set_field(kCounter2, {0x05});
    m.frame();
    EXPECT_EQ(m.count("func_0a_6710"), 0);
    EXPECT_EQ(m.count("func_25b8"), 2);
    m.ram(kTextBoxOpen, {0x02});
    m.frame();
    EXPECT_EQ(m.count("func_0a_6710"), 1) << "any box open";
}

} // namespace

// The scene's script copies 14:51C5 to 0xC300 and goes on there in the
// frame after the set-up, while the input list still runs.
TEST(StoryCharacter, SceneGoesOnInItsCopy) {
    Scene m(0x754C);
    const V copy = gbx::copied_script(0x30);
    m.put_rom(0x14, 0x51C5, copy);
    m.frame();
    m.frame();
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.wram(0, gbx::kCopiedScript, 256), copy);
    EXPECT_EQ(m.wram(1, 0xD358, 2), (V{0x02, 0xC3})) << "on after the copy's wait";
    EXPECT_EQ(m.field(kCounter), 0x30);
}

// The hop step: in the air speed_z gains the gravity 0x20; on the landing
// frame the record is put on the ground and rises again at one pixel a frame.
TEST(StoryCharacter, HopStep) {
    struct Case {
        const char* what;
        uint8_t z;
        uint16_t speed, after;
        uint8_t z_after;
    } cases[] = {
        {"in the air", 0xF0, 0x0040, 0x0060, 0xF0},
        {"still rising", 0xF8, 0xFF00, 0xFF20, 0xF7},
        {"lands", 0xFF, 0x0200, 0xFF00, 0x00},
        {"lands on the ground exactly", 0xFF, 0x0100, 0xFF00, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Story m(0);
        m.write(0xFFAC, {0x40}); // active_object_class
        m.set_field(Field(0x0E), {0x00, c.z});
        m.set_field(Field(kSpeedZ), {uint8_t(c.speed), uint8_t(c.speed >> 8)});
        m.map_game_bank(0x0A);
        m.regs(0x00, 0x00, 0x00, kPage, 0x00, 0x00, 0x00);
        gbx::Result r = m.call(0x6710);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(Field(0x0F)), c.z_after);
        EXPECT_EQ(m.field(Field(kSpeedZ)) | m.field(Field(kSpeedZ + 1)) << 8, c.after);
        if (c.z_after == 0) {
            EXPECT_EQ(m.field(Field(0x0E)), 0) << "the fraction too";
            EXPECT_EQ(m.hl() >> 8, kPage) << "H = D";
        }
    }
}
