// The one-time hints: each flag bit lets one text through, once.
#include "item_subscreens.h"

namespace {

using is::Bytes;

constexpr uint16_t kOnce = 0xCCEE, kPushCounter = 0xCC84;

TEST(OneTimeHints, ShownOncePerBit) {
    // Hints can share a bit: 0 and 2 use 0x04, and 4, 6, 7 and 8 use 0x20, so showing one silences
    // the others.
    const uint8_t masks[10] = {0x04, 0x02, 0x04, 0x08, 0x20, 0x10, 0x20, 0x20, 0x20, 0x40};
    // 0x07 is skipped, so hint 7 asks for 0x5108.
    const uint8_t entries[10] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x08, 0x09, 0x0A};
    for (uint8_t hint = 0; hint < 10; hint++) {
        // No bit set, every bit but the hint's own, and only its own; the second proves that other
        // bits do not block it.
        for (uint8_t once : {uint8_t(0x00), uint8_t(0xFF ^ masks[hint]), masks[hint]}) {
            SCOPED_TRACE(testing::Message() << int(hint) << " " << int(once));
            is::Machine m;
            m.watch("func_184b");
            m.ram(kOnce, {once});
            m.ram(kPushCounter, {0x00});
            m.set([hint](GBContext* x) { x->a = hint; });
            m.run("func_06_42e6");
            const bool shown = !(once & masks[hint]);
            EXPECT_EQ(m.t()->f_c != 0, shown);
            // The counter is set even when the hint is not shown.
            EXPECT_EQ(m.byte(kPushCounter), 0x14);
            EXPECT_EQ(m.byte(kOnce), uint8_t(once | masks[hint]));
            ASSERT_EQ(m.calls_of("func_184b").size(), shown ? 1u : 0u);
            if (shown) {
                EXPECT_EQ(m.calls_of("func_184b")[0].bc(), uint16_t(0x5100 | entries[hint]));
            }
        }
    }
}

} // namespace
