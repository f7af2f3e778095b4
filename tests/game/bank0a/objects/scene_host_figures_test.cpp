// The scene figures of id 0x95: the host's set-up of its scene, its props
// paced by the animation, its way out; the flying and standing figures of
// the impact scene; the two scripted figures and their sounds.
#include "bank0a_objects.h"
#include "tests/game/fixture/appearance_row.h"
#include "tests/game/fixture/copied_script.h"

namespace {

using namespace b0a;
using V = std::vector<uint8_t>;

constexpr uint16_t kFlag16 = 0xC6CC, kFlag2d = 0xC6CF, kRoomByte = 0xC810, kRoomIndex = 0xCC4C,
                   kMapGroup = 0xCC49, kRoomVars = 0xCFC0, kSceneState = 0xCFD0, kDepartures = 0xCFD1,
                   kGfxLoadRequest = 0xCC17, kGfxRequest = 0xCC1D;
constexpr uint8_t kTileBase = 0x1D, kRelatedHigh = 0x17, kLocal36 = 0x36, kLocal37 = 0x37, kSpeed = 0x10,
                  kAngle = 0x09;

class Figure : public Machine {
public:
    // Scripts that end at once stand in for the figures' own, but for the
    // one the image is to give.
    explicit Figure(uint8_t sub_id, uint16_t image_script = 0) {
        // Entries 1 and 3 of the host's animation are its 0xFF cue, three
        // frames long; the
        // entries between have parameters with bits of their own.
        animations(0x95, {{0x02, 0x00, 0x05, 0x03, 0x00, 0xFF, 0x02, 0x00, 0x0C, 0x03, 0x00, 0xFF, 0x02, 0x00,
                           0x00, 0x10, 0x00, 0x00},
                          {0x10, 0x00, 0x00}, {0x10, 0x00, 0x00}});
        ram(kMapGroup, {0x01});
        ram(kRoomIndex, {0x10});
        record(0x95, sub_id);
        set_field(kY, {0x28});
        set_field(kX, {0x78});
        for (uint16_t s : {0x73AB, 0x73B5, 0x73BF, 0x73C9, 0x73CD, 0x73D8})
            if (s != image_script) put_rom(0x0B, s, {0x00});
        watch("func_24fe");
        watch("func_3048");
    }
    uint8_t f(uint8_t offset, uint8_t page = kPage) const { return byte(uint16_t(page << 8 | (0x40 + offset))); }
    void set_f(uint8_t offset, const V& bytes) { ram(uint16_t(kPage << 8 | (0x40 + offset)), bytes); }
    uint16_t script() const {
        auto c = calls_of("func_24fe");
        return c.empty() ? 0 : c.back().hl();
    }
    // The records on the pages other than this one: id, sub_id, y, x.
    std::vector<V> others() const {
        std::vector<V> out;
        for (int page = 0xD2; page <= 0xDF; page++) {
            if (page == kPage) continue;
            uint16_t r = uint16_t(page << 8 | 0x40);
            if (byte(r)) out.push_back({uint8_t(page), byte(r + 1), byte(r + 2), byte(r + 0x0B), byte(r + 0x0D)});
        }
        return out;
    }
};

TEST(SceneHostFigures, HostNeedsFlag16) {
    Figure m(0);
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.byte(kFlag2d), 0);
    EXPECT_TRUE(m.others().empty());
    EXPECT_TRUE(m.calls_of("func_3048").empty());
}

// The host's set-up: talk script by the room byte, its partner, the first
// prop, the placement list and the scene's bytes cleared.
TEST(SceneHostFigures, HostBuildsItsScene) {
    const std::vector<std::pair<uint8_t, uint16_t>> talks = {
        {0x00, 0x73AB}, {0x40, 0x73B5}, {0x80, 0x73B5}, {0xC0, 0x73BF}, {0x3F, 0x73AB}};
    for (auto [room, talk] : talks) {
        SCOPED_TRACE(testing::Message() << "room byte " << int(room));
        Figure m(0);
        m.ram(kFlag16, {0x40});
        m.ram(kRoomByte, {room});
        m.ram(kSceneState, {0x07, 0x07});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.byte(kFlag2d) & 0x20, 0x20);
        EXPECT_EQ(m.calls_of("func_24fe")[0].hl(), talk);
        EXPECT_EQ(m.f(kTileBase), 0x80);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        EXPECT_EQ(m.others(), (std::vector<V>{{0xD2, 0x96, 0x01, 0x00, 0x00}, {0xD4, 0x97, 0x00, 0x34, 0x7A}}));
        EXPECT_EQ(m.f(kRelatedHigh), 0xD2);
        EXPECT_EQ(m.f(kRelatedHigh, 0xD4), 0xD2);
        ASSERT_EQ(m.calls_of("func_3048").size(), 1u);
        EXPECT_EQ(m.calls_of("func_3048")[0].hl(), 0x7EA0);
        EXPECT_EQ(m.wram(1, kSceneState, 2), (V{0x00, 0x00}));
    }
    // No record for the partner: the props get page 0.
    Figure m(0);
    m.ram(kFlag16, {0x40});
    m.fill_records({kPage});
    m.frame();
    EXPECT_EQ(m.f(kRelatedHigh), 0x00);
    EXPECT_EQ(m.f(0x19), 0x73) << "its script kept";
    EXPECT_EQ(m.bytes(0xE040, 3), (V{0x00, 0x00, 0x00})) << "nothing written past the records";
    m.ram(0xD940, {0x00, 0x00});
    m.frames(4);
    EXPECT_EQ(m.byte(0xD941), 0x97);
    EXPECT_EQ(m.f(kRelatedHigh, 0xD9), 0x00);
}

// The 0xFF entry writes room_vars byte 0 once when it begins and makes one
// prop when it ends.
TEST(SceneHostFigures, AnimationPacesTheProps) {
    Figure m(0);
    m.ram(kFlag16, {0x40});
    m.frame();
    size_t props = m.others().size();
    V writes;
    std::vector<size_t> made;
    for (int i = 0; i < 14; i++) {
        m.ram(kRoomVars, {0x00});
        m.frame();
        writes.push_back(m.byte(kRoomVars));
        made.push_back(m.others().size() - props);
    }
    // Entries: 2 frames (begun in the set-up frame), the cue for 3, 2
    // frames, the cue again, 2 frames, then a long one.
    EXPECT_EQ(writes, (V{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(made, (std::vector<size_t>{0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(m.f(0x36), 0x00) << "out of the cue's entry";
}

// The way out: sound 0x39 once, then the effect at y + (y - 0x20), 2 x x
// and the leaving script; the collapse no longer removes it then.
TEST(SceneHostFigures, HostLeavesWhenTheWayOpens) {
    Figure m(0);
    m.ram(kFlag16, {0x40});
    m.frame();
    m.ram(kSceneState, {0x02});
    m.set_f(kLocal36, {0x01});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.f(kLocal36), 0);
    EXPECT_EQ(m.sounds(), V{0x39});
    size_t before = m.others().size();
    m.frame();
    EXPECT_EQ(m.sounds(), V{0x39});
    EXPECT_EQ(m.f(kLocal36), 1);
    EXPECT_EQ(m.script(), 0x73C9);
    auto all = m.others();
    ASSERT_EQ(all.size(), before + 1);
    EXPECT_EQ(all.back()[1], 0x9F);
    EXPECT_EQ(all.back()[3], 0x30);
    EXPECT_EQ(all.back()[4], 0xF0);
    EXPECT_EQ(m.f(0x06, all.back()[0]), 0x50);
    // The script holds the animation while local_37 is set (any bits); the
    // draw flags go by the character above it.
    m.ram(kTextBoxOpen, {0x01});
    m.ram(kSceneState, {0xFF});
    m.set_f(kLocal37, {0x04});
    m.ram(0xD00B, {0x60});
    m.set_field(kDrawFlags, {0x03});
    m.watch("func_25b8");
    m.frame();
    EXPECT_FALSE(m.record_free());
    EXPECT_TRUE(m.calls_of("func_25b8").empty());
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    m.set_f(kLocal37, {0x00});
    m.set_field(kAnimCounter, {0x10, 0x70});
    m.frame();
    EXPECT_EQ(m.calls_of("func_25b8").size(), 2u);
    EXPECT_EQ(m.sounds(), (V{0x39, 0x70}));
    EXPECT_EQ(m.field(kAnimParam), 0);
    m.frame();
    EXPECT_EQ(m.sounds(), (V{0x39, 0x70}));
    m.ram(kTextBoxOpen, {0x00});
    m.frame();
    EXPECT_TRUE(m.record_free());

    Figure c(0);
    c.ram(kFlag16, {0x40});
    c.frame();
    c.ram(kSceneState, {0xFF});
    c.frame();
    EXPECT_TRUE(c.record_free());
}

// Sub_id 1 stands its counter's 10 frames, then flies up two pixels a
// frame until off screen; sub_id 2 stands until the collapse.
TEST(SceneHostFigures, ImpactSceneFigures) {
    Figure m(1);
    m.set_field(kCounter, {10});
    m.set_field(kY, {0x40});
    m.frame();
    EXPECT_EQ(m.f(kTileBase), 0x80);
    EXPECT_EQ(m.field(kDrawFlags), 0x80);
    EXPECT_EQ(m.field(kCounter), 10);
    m.frames(10);
    EXPECT_EQ(m.field(kY), 0x40);
    EXPECT_EQ(m.f(kSpeed), 0x50);
    m.frame();
    EXPECT_EQ(m.field(kY), 0x3E);
    // Its animation's cue 0x70 sounds once in flight.
    m.set_field(kAnimCounter, {0x10, 0x70});
    m.frame();
    EXPECT_EQ(m.sounds(), V{0x70});
    EXPECT_EQ(m.field(kAnimParam), 0x00);
    int frames = 2;
    while (!m.record_free() && frames < 100) {
        m.frame();
        frames++;
    }
    EXPECT_EQ(frames, 36); // y 0x3E down to 0xF8 = -8, off screen
    Figure s(2);
    s.frame();
    EXPECT_EQ(s.f(kTileBase), 0x80);
    EXPECT_EQ(s.field(kDrawFlags), 0x80);
    EXPECT_TRUE(s.others().empty());
    s.frames(3);
    EXPECT_FALSE(s.record_free());
    s.ram(kSceneState, {0xFF});
    s.frame();
    EXPECT_TRUE(s.record_free());
}

// Sub_ids 4 and 5: their scripts; sub_id 4's sound every 16th frame once
// bit 0 of room_vars is set, sub_id 5's only while its script moves it.
TEST(SceneHostFigures, ScriptedFiguresAndTheirSounds) {
    Figure m(4);
    m.ram(kTextBoxOpen, {0x01}); // the script holds
    m.frame();
    EXPECT_EQ(m.script(), 0x73CD);
    m.frames(32);
    EXPECT_TRUE(m.sounds().empty());
    m.ram(kRoomVars, {0x01});
    m.frames(32);
    EXPECT_EQ(m.sounds(), (V{0x70, 0x70}));
    m.ram(kTextBoxOpen, {0x00});
    m.frame();
    EXPECT_TRUE(m.record_free());

    Figure f(5);
    f.ram(kTextBoxOpen, {0x01});
    f.watch("func_250c");
    f.frame();
    EXPECT_EQ(f.script(), 0x73D8);
    EXPECT_EQ(f.calls_of("func_250c").size(), 1u);
    EXPECT_EQ(f.byte(kGfxLoadRequest), 1);
    EXPECT_EQ(f.wram(1, kGfxRequest, 2), (V{0x95, 0x05}));
    EXPECT_EQ(f.field(kDrawFlags), 0x81);
    f.frames(32);
    EXPECT_TRUE(f.sounds().empty());
    f.set_field(kCounter2, {0x01}); // no bit in common with the entry B (0x0A) or L (0xA4)
    f.frames(32);
    EXPECT_EQ(f.sounds(), (V{0x70, 0x70}));
}

} // namespace

namespace {

// The standing figure (3), the walker (4) and the mover (5) set up their
// graphics from the id's appearance row.
TEST(SceneHostFigures, GraphicsSetUpOfTheScriptedFigures) {
    for (uint8_t sub_id : {3, 4, 5}) {
        SCOPED_TRACE(int(sub_id));
        Figure m(sub_id);
        put_marked_row(m, 0x95);
        m.ram(kTextBoxOpen, {0x01});
        m.frame();
        EXPECT_EQ(appearance_fields(m, uint16_t(kPage << 8 | 0x40)), gbx::kMarkedFields);
    }
}

} // namespace

namespace {

// A tick every frame: the standing figure (3, which runs no script), the
// one that stands by (2), the flier standing (1) and twice while it flies;
// the mover (5) goes with its script.
TEST(SceneHostFigures, TicksOfTheSmallFigures) {
    struct Case { uint8_t sub_id, sub_state, after; };
    for (Case k : {Case{3, 0, 0x04}, Case{2, 0, 0x04}, Case{1, 0, 0x04}, Case{1, 1, 0x03}}) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << "/" << int(k.sub_state));
        Figure m(k.sub_id);
        m.set_field(kCounter, {0x30});
        m.set_field(kY, {0x40});
        m.frame();
        m.set_field(kSubState, {k.sub_state});
        m.set_field(kAnimCounter, {0x05});
        m.watch("func_250c");
        m.frame();
        EXPECT_EQ(m.field(kAnimCounter), k.after);
        if (k.sub_id == 3) { EXPECT_TRUE(m.calls_of("func_250c").empty()); }
    }
    Figure f(5);
    f.frame();
    f.frame();
    EXPECT_TRUE(f.record_free()) << "its script ended";
}

} // namespace

namespace {

// In place the host's script runs (its wait counts down) and it holds the
// character off; with solid contact off the cue's end still makes a prop.
TEST(SceneHostFigures, HostInPlaceRunsItsScriptAndHoldsTheCharacterOff) {
    Figure m(0);
    m.ram(kFlag16, {0x40});
    m.frame();
    m.set_field(kCounter, {0x05});
    m.set_field(kRadiusY, {0x04, 0x04});
    m.ram(0xD00B, {0x28, 0x00, 0x7A});
    m.ram(0xD026, {0x04, 0x04});
    m.frame();
    EXPECT_EQ(m.field(kCounter), 0x04);
    EXPECT_NE(m.byte(0xD00D), 0x7A) << "the character pushed off";

    Figure c(0);
    c.ram(kFlag16, {0x40});
    c.frame();
    size_t props = c.others().size();
    c.ram(0xCCA6, {0x01}); // solid contact off
    c.set_f(kLocal36, {0x01});
    c.set_field(kAnimCounter, {0x05, 0x00});
    c.frame();
    EXPECT_EQ(c.f(kLocal36), 0x00);
    EXPECT_EQ(c.others().size(), props + 1);
}

// The leaving script copies 14:5190 to 0xC300 and goes on there in the
// frame after it is set.
TEST(SceneHostFigures, LeavingGoesOnInItsCopy) {
    Figure m(0, 0x73C9);
    const V copy = gbx::copied_script(0x30);
    m.put_rom(0x14, 0x5190, copy);
    m.ram(kFlag16, {0x40});
    m.frame();
    m.ram(kSceneState, {0x02});
    m.set_f(kLocal36, {0x01});
    m.frame();
    m.frame();
    ASSERT_EQ(m.script(), 0x73C9);
    m.frame();
    EXPECT_EQ(m.wram(0, gbx::kCopiedScript, 256), copy);
    EXPECT_EQ(m.field(Field(0x18)), 0x02);
    EXPECT_EQ(m.field(Field(0x19)), 0xC3) << "on after the copy's wait";
    EXPECT_EQ(m.field(kCounter), 0x30);
}

// Leaving with every record taken: no effect, nothing past the records.
TEST(SceneHostFigures, HostLeavesWithEveryRecordTaken) {
    Figure m(0);
    m.ram(kFlag16, {0x40});
    m.frame();
    m.ram(kSceneState, {0x02});
    m.set_f(kLocal36, {0x01});
    m.frame();
    m.fill_records({kPage});
    m.frame();
    EXPECT_EQ(m.f(kLocal36), 1);
    EXPECT_EQ(m.script(), 0x73C9);
    EXPECT_EQ(m.bytes(0xE040, 0x10), V(0x10, 0x00)) << "nothing written past the records";
}

// A sub_id without a row of the set-up's jump (rows 0-5; RST 00 drops bit
// 7, no maker uses another) is deleted in its first frame: no script, no
// other record touched. To the jump 0x83 is sub_id 3, a figure that stays.
// Game flag 0x16 is set, so the host's row, were it run, would stay too.
TEST(SceneHostFigures, SubIdPastTheSetUps) {
    for (uint8_t sub_id : {6, 7, 0x7F, 0x86, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Figure m(sub_id);
        m.ram(kFlag16, {0x40});
        const auto others = m.other_records();
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.other_records(), others);
        EXPECT_TRUE(m.calls_of("func_24fe").empty());
    }
    Figure kept(0x83);
    kept.frame();
    EXPECT_FALSE(kept.record_free());
    EXPECT_EQ(kept.field(kState), 1);
}

} // namespace
