// Id 0x75: the figures of the title screens.
#include "tests/game/bank09/scenes/bank09_scenes.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b09;

constexpr uint8_t kAngle = 0x09, kDrawFlags = 0x1A, kAnimCounter = 0x20, kAnimParam = 0x21, kAnimPointer = 0x22;

// Every load group and copy group: one harmless record.
void harmless_graphics(Machine& m) {
    for (uint16_t table : {0x6926, 0x66D0}) {
        std::vector<uint8_t> words;
        for (int i = 0; i < 256; i++) words.insert(words.end(), {0x00, 0x7F});
        m.put_rom(1, table, words);
    }
    m.put_rom(1, 0x7F00, {0x20, 0x7F, 0x00, 0x80, 0x00, 0x00});
}

void animation(Machine& m, const std::vector<uint8_t>& entries) {
    m.put_rom(0x14, 0x7E00, entries);
    m.set_field(Field(kAnimPointer), {0x00, 0x7E});
    m.set_field(Field(kAnimCounter), {0x01});
}

TEST(TitleFigures, SetUp) {
    struct Case {
        uint8_t sub, draw, counter, y, angle;
    } cases[] = {{0, 0x82, 0, 0x00, 0x00}, {1, 0x82, 5, 0x70, 0x18}, {2, 0x83, 0, 0x70, 0x18}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub));
        Machine m;
        m.set_field(kId, {0x75, k.sub});
        put_marked_row(m, 0x75);
        m.frame("func_09_7299");
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields) << "its graphics";
        EXPECT_EQ(m.field(Field(kDrawFlags)), k.draw);
        EXPECT_EQ(m.field(kCounter), k.counter);
        EXPECT_EQ(m.field(kY), k.y);
        EXPECT_EQ(m.field(kX), k.y ? 0x80 : 0x00);
        EXPECT_EQ(m.field(Field(kAngle)), k.angle);
        EXPECT_EQ(m.field(kSpeed), k.sub ? 5 : 0);
        if (!k.sub) { EXPECT_EQ(m.field(Field(0x18)) | m.field(Field(0x19)) << 8, 0x6F48); }
    }
}

// A marked entry loads graphics group 0x2F + its mark, then copy group
// 0x0C, once; the frame the script ends nothing loads.
TEST(TitleFigures, StreamsTiles) {
    Machine m;
    harmless_graphics(m);
    m.set_field(kEnabled, {0x01, 0x75, 0x00, 0x00, 0x01});
    m.put_script(0x7F00, {0xFC, 0x00});
    m.set_field(Field(0x18), {0x00, 0x7F});
    animation(m, {0x02, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x0A, 0x10, 0x00, 0x00});
    m.watch("func_0602");
    m.watch("func_05b6");
    // Bytes of the page's next record that would store A in 0xC100 if run
    // as code: the handler returns to its caller, never into its page.
    std::vector<uint8_t> stores;
    for (int i = 0; i < 20; i++) stores.insert(stores.end(), {0xEA, 0x00, 0xC1});
    m.ram(0xD380, stores);
    m.ram(0xC100, {0x5A});
    const int loads[] = {0x30, -1, -1, 0x39, -1};
    for (int expected : loads) {
        SCOPED_TRACE(expected);
        m.frame("func_09_7299");
        EXPECT_EQ(m.byte(0xC100), 0x5A);
        EXPECT_EQ(m.field(Field(kAnimParam)), 0x00);
        ASSERT_EQ(m.calls_of("func_0602").size(), expected < 0 ? 0u : 1u);
        ASSERT_EQ(m.calls_of("func_05b6").size(), expected < 0 ? 0u : 1u);
        if (expected < 0) continue;
        EXPECT_EQ(m.calls_of("func_0602")[0].a, expected);
        EXPECT_EQ(m.calls_of("func_05b6")[0].a, 0x0C);
    }
    animation(m, {0x01, 0x00, 0x02});
    m.set_field(kCounter, {0x00, 0x00});
    m.set_field(Field(0x18), {0x01, 0x7F});
    m.frame("func_09_7299");
    EXPECT_TRUE(m.deleted());
    EXPECT_TRUE(m.calls_of("func_0602").empty());
}

// Sub_id 1 counts five marked entries and then holds animation 4; both
// drifters move left only while the screen's count runs.
TEST(TitleFigures, Drifters) {
    Machine m;
    m.set_field(kEnabled, {0x01, 0x75, 0x01, 0x00, 0x01, 0x00, 0x05});
    m.set_field(kY, {0x70, 0x00, 0x80});
    m.set_field(Field(kAngle), {0x18});
    m.set_field(kSpeed, {0x05});
    std::vector<uint8_t> marked;
    for (int i = 0; i < 6; i++) marked.insert(marked.end(), {0x01, 0x00, 0x01, 0x01, 0x00, 0x00}); // every other one
    animation(m, marked);
    m.ram(0xCBB6, {0xB4});
    m.watch("func_25cb");
    for (int frame = 1; frame <= 9; frame++) { // marks on the odd frames
        SCOPED_TRACE(frame);
        m.frame("func_09_7299");
        EXPECT_EQ(m.field(kCounter), 5 - (frame + 1) / 2);
        if (frame < 9) { EXPECT_EQ(m.field(Field(kAnimParam)), 0x00) << "the mark taken"; }
        EXPECT_EQ(m.field(kSubState), frame < 9 ? 0 : 1);
        EXPECT_EQ(m.calls_of("func_25cb").size(), frame < 9 ? 0u : 1u);
    }
    EXPECT_EQ(m.calls_of("func_25cb")[0].a, 0x04);
    m.watch("func_25b8");
    for (int frame = 0; frame < 7; frame++) {
        m.frame("func_09_7299");
        EXPECT_TRUE(m.calls_of("func_25b8").empty());
    }
    EXPECT_EQ(m.field(kX), 0x80 - 2); // 16 frames at 0.125 pixels
    EXPECT_EQ(m.field(Field(0x0C)), 0x00);
    m.ram(0xCBB6, {0x00});
    uint8_t fraction = m.field(Field(0x0C));
    m.frame("func_09_7299");
    EXPECT_EQ(m.field(Field(0x0C)), fraction);

    Machine still;
    still.set_field(kEnabled, {0x01, 0x75, 0x02, 0x00, 0x01});
    still.set_field(kY, {0x70, 0x00, 0x80});
    still.set_field(Field(kAngle), {0x18});
    still.set_field(kSpeed, {0x05});
    still.ram(0xCBB6, {0x20}); // no bit in common with B or L
    still.watch("func_25b8");
    for (int frame = 0; frame < 8; frame++) {
        still.frame("func_09_7299");
        EXPECT_TRUE(still.calls_of("func_25b8").empty());
    }
    EXPECT_EQ(still.field(kX), 0x7F);
    still.ram(0xCBB6, {0x00});
    const uint8_t fraction_still = still.field(Field(0x0C));
    for (int frame = 0; frame < 8; frame++) still.frame("func_09_7299");
    EXPECT_EQ(still.field(kX), 0x7F) << "sub_id 2 stops with the count too";
    EXPECT_EQ(still.field(Field(0x0C)), fraction_still);
}

} // namespace
