// Id 0x80: the talker of the game's stage.
#include "tests/game/bank09/scenes/bank09_scenes.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b09;

// In every stage exactly one variant stays (0xFF: save_variant_flag set, no
// flag), with the stage as its sub_id
// and the stage's script.
TEST(StageTalker, OneVariantPerStage) {
    // Several rows share their pieces and differ in one input, which pins down what decides the
    // stage. Stages 5 to 8 all have 0x80 and are told apart by the variant flag, while stages 3
    // and 9 differ only in the byte at 0xCC01.
    struct Case {
        const char* what;
        bool flag_28, flag_18, item;
        uint8_t bits, stage, variant;
        uint16_t script;
        uint8_t variant_flag = 0; // a game flag set with save_variant_flag non-zero
    } cases[] = {
        {"stage 0", false, false, false, 0x00, 0, 0, 0x7044},
        {"stage 1", false, true, false, 0x00, 1, 0, 0x7044},
        {"stage 2", false, false, true, 0x01, 2, 0, 0x7047},
        {"stage 3", false, false, true, 0x02, 3, 0, 0x7047},
        {"stage 4", false, false, true, 0x1F, 4, 1, 0x704A},
        {"stage 5", false, false, true, 0x80, 5, 2, 0x704D},
        {"stage 6", false, false, true, 0x80, 6, 2, 0x704D, 0x1E},
        {"stage 7", false, false, true, 0x80, 7, 2, 0x704D, 0x19},
        {"stage 8", false, false, true, 0x80, 8, 2, 0x7050, 0x1F},
        {"stage 9", false, false, true, 0x02, 9, 0, 0x7047, 0xFF},
        {"stage 10", true, true, true, 0x80, 10, 3, 0x7053},
    };
    for (const Case& k : cases) {
        // Each stage is tried with all four variants on a new machine, so a variant that wrongly
        // stays is caught as well as one that wrongly goes.
        for (uint8_t variant = 0; variant < 4; variant++) {
            SCOPED_TRACE(std::string(k.what) + " variant " + std::to_string(variant));
            Machine m;
            put_marked_row(m, 0x80);
            if (k.variant_flag) m.ram(0xCC01, {0x01});
            // 0xFF stands for no game flag, so that row sets only the byte at 0xCC01.
            if (k.variant_flag && k.variant_flag != 0xFF) m.flag(k.variant_flag);
            if (k.flag_28) m.flag(0x28);
            if (k.flag_18) m.flag(0x18);
            if (k.item) m.item(0x40, k.bits);
            m.ram(0xC6BB, {k.bits});
            m.set_field(kId, {0x80, variant});
            m.frame("func_09_76eb");
            if (variant != k.variant) {
                EXPECT_TRUE(m.deleted());
                continue;
            }
            EXPECT_EQ(m.field(kState), 0x01);
            // Set-up replaces the variant in sub_id with the stage, so the variant can't be read
            // back from it afterwards.
            EXPECT_EQ(m.field(kSubId), k.stage);
            EXPECT_EQ(m.field(Field(0x18)) | m.field(Field(0x19)) << 8, k.script);
            EXPECT_EQ(m.field(Field(0x1A)), 0x82);
            EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields);
        }
    }
}

// Afterwards: its script and the usual frame service, every frame.
TEST(StageTalker, Running) {
    Machine m;
    // State 1 skips set-up, so the script pointer and the animation counter are stored by hand
    // below.
    m.set_field(kEnabled, {0x01, 0x80, 0x04, 0x00, 0x01});
    m.put_script(0x7F00, {0xF0, 0x81, 0x06, 0xFC, 0x00});
    m.set_field(Field(0x18), {0x00, 0x7F});
    m.set_field(Field(0x20), {0x50});
    m.watch("func_2686");
    m.frame("func_09_76eb");
    m.frame("func_09_76eb");
    // This 0x06 is an operand in the script at 0x7F00, so finding it here shows the script ran
    // through the stored pointer.
    EXPECT_EQ(m.field(kSubState), 0x06);
    EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
    EXPECT_EQ(m.field(Field(0x1A)) & 0xC0, 0xC0);
}

} // namespace
