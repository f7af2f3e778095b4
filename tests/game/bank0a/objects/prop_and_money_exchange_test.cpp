// The host's prop of id 0x97 (its state dispatch interpreted): in place,
// sticking to the partner, flung and gone; and the money-exchange
// character of id 0x99, its script by sub_id and its fixed place.
#include "bank0a_objects.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b0a;
using V = std::vector<uint8_t>;

constexpr uint16_t kRoomVars = 0xCFC0, kSceneState = 0xCFD0;
constexpr uint8_t kPartner = 0xD6, kAngle = 0x09, kSpeed = 0x10, kSpeedZ = 0x14, kAttributesBase = 0x1B;

class Prop : public Machine {
public:
    Prop() {
        allow_fallback(0x0A, 0x57E4, 0x57E7);
        animations(0x97, {{0x10, 0x00, 0x00}});
        record(0x97, 0);
        set_field(kY, {0x30});
        set_field(kX, {0x40});
        ram(uint16_t(kPage << 8 | 0x57), {kPartner});
        set_field(kY, {0x50}, kPartner);
        set_field(kX, {0x60}, kPartner);
        set_field(kZ, {0xFC}, kPartner);
        watch("func_25b8");
    }
    uint8_t f(uint8_t offset) const { return byte(uint16_t(kPage << 8 | (0x40 + offset))); }
    V speed_z() const { return wram(1, uint16_t(kPage << 8 | (0x40 + kSpeedZ)), 2); }
};

TEST(HostProp, WaitsFollowsAndIsFlung) {
    Prop m;
    put_marked_row(m, 0x97);
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
    EXPECT_EQ(appearance_fields(m, uint16_t(kPage << 8 | 0x40)), gbx::kMarkedFields);
    m.frame();
    EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
    EXPECT_EQ(m.field(kY), 0x30);
    // While the way out is open it stands still, not even animating.
    m.ram(kSceneState, {0x02});
    m.ram(kRoomVars, {0x02});
    m.frame();
    EXPECT_TRUE(m.calls_of("func_25b8").empty());
    EXPECT_EQ(m.field(kSubState), 0);
    m.ram(kSceneState, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.field(kY), 0x53);
    EXPECT_EQ(m.field(kX), 0x61);
    EXPECT_EQ(m.field(kZ), 0xFC);
    m.set_field(kX, {0x70}, kPartner);
    m.ram(kSceneState, {0x02});
    m.frame();
    EXPECT_TRUE(m.calls_of("func_25b8").empty()); // it keeps its frame
    EXPECT_EQ(m.field(kX), 0x71);
    EXPECT_EQ(m.speed_z(), (V{0x00, 0x00})) << "following sets no vertical speed";
    m.ram(kRoomVars, {0x08});
    m.set_field(kZ, {0x00}, kPartner);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.f(kAngle), 0x10);
    EXPECT_EQ(m.f(kSpeed), 0x14);
    EXPECT_EQ(m.f(kSpeedZ), 0x80);
    EXPECT_EQ(m.f(kSpeedZ + 1), 0xFE);
    EXPECT_EQ(m.field(kY), 0x53);
    int frames = 0;
    while (!m.record_free() && frames < 100) {
        m.frame();
        frames++;
        if (frames == 1) { EXPECT_EQ(m.speed_z(), (V{0xA0, 0xFE})) << "gravity 0x20"; }
    }
    EXPECT_EQ(frames, 25); // rising 1.5 pixels a frame under gravity 0x20
    EXPECT_EQ(m.field(kY, kPartner), 0x50);
}

// Both signs at once while in place: it starts following and waits a frame
// for the fling.
TEST(HostProp, BothSignsAtOnceOnlyFollow) {
    Prop m;
    m.frame();
    m.ram(kRoomVars, {0x0A});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.f(kAngle), 0x00);
    EXPECT_EQ(m.speed_z(), (V{0x00, 0x00}));
    EXPECT_EQ(m.field(kY), 0x53);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.speed_z(), (V{0x80, 0xFE}));
}

TEST(HostProp, CollapseRemovesItInAnyStep) {
    for (uint8_t sub_state : {0, 1, 2}) {
        Prop m;
        m.frame();
        m.set_field(kSubState, {sub_state});
        m.ram(kSceneState, {0xFF});
        m.frame();
        EXPECT_TRUE(m.record_free()) << int(sub_state);
    }
}

TEST(MoneyExchange, ScriptBySubIdAtItsPlace) {
    for (uint8_t sub_id = 0; sub_id < 8; sub_id++) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Machine m;
        m.animations(0x99, {{0x10, 0x00, 0x00}});
        put_marked_row(m, 0x99);
        m.record(0x99, sub_id);
        m.set_field(kY, {0x46});
        m.set_field(kX, {0x18});
        m.put_rom(0x0B, 0x7472, {0x00});
        m.put_rom(0x0B, 0x7488, {0x00});
        m.watch("func_24fe");
        m.watch("func_250c");
        m.watch("func_2646");
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        ASSERT_EQ(m.calls_of("func_24fe").size(), 1u);
        EXPECT_EQ(m.calls_of("func_24fe")[0].hl(), sub_id < 5 ? 0x7472 : 0x7488);
        EXPECT_EQ(m.byte(uint16_t(kPage << 8 | 0x73)), 0x1F);
        EXPECT_EQ(m.byte(uint16_t(kPage << 8 | 0x70)), 0x9F);
        EXPECT_EQ(m.field(kY), 0x38);
        EXPECT_EQ(m.field(kX), 0x80);
        EXPECT_EQ(appearance_fields(m, uint16_t(kPage << 8 | 0x40)), gbx::kMarkedFields);
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_EQ(m.calls_of("func_2646").size(), 1u);
        // A RAM bank left selected by an earlier stray store stays selected.
        m.set([](GBContext* x) { x->ram_bank = 3; });
        m.frame();
        EXPECT_TRUE(m.calls_of("func_24fe").empty());
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u) << "the script steps on every frame";
        EXPECT_EQ(m.translated()->ram_bank, 3) << "no store through the handler's address";
        EXPECT_FALSE(m.record_free()); // an ended script changes nothing
    }
}

// A sub_id past the eight scripts (no placement makes one) is deleted in
// its first frame, no script started from the bytes after the table and no
// other record touched.
TEST(MoneyExchange, SubIdPastTheScripts) {
    for (uint8_t sub_id : {8, 9, 0x80, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.animations(0x99, {{0x10, 0x00, 0x00}});
        m.record(0x99, sub_id);
        m.watch("func_24fe");
        const auto others = m.other_records();
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.other_records(), others);
        EXPECT_TRUE(m.calls_of("func_24fe").empty());
    }
}

} // namespace
