// Clearing whole object classes: exactly the records of the class (and of
// its pages), nothing else of D000-DFFF, and the registers left behind.
#include "flow.h"

namespace {

using gf::Machine;
using gf::V;

TEST(ObjectClearing, EachRoutineClearsItsClassAlone) {
    struct Case {
        uint16_t entry;
        // The class is the offset of its 0x40-byte record within each page, and first_page is the
        // lowest page whose record the routine may clear: pages D0-D5 keep their records at offset
        // 0x00.
        uint8_t cls, first_page;
    } cases[] = {{0x3566, 0x00, 0xD6}, {0x3578, 0x80, 0xD0}, {0x358A, 0xC0, 0xD0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Machine m;
        V records(0x1000);
        // No byte starts as zero, so a cleared byte can't be mistaken for an untouched one.
        for (size_t i = 0; i < records.size(); i++) records[i] = uint8_t(i % 0x40 ? 0x5A : 0x81);
        m.put_wram(1, 0xD000, records);
        m.regs(0, 0, 0x77, 0, 0, 0, 0);
        ASSERT_TRUE(m.run(c.entry));
        const V after = m.wram(1, 0xD000, 0x1000);
        for (size_t i = 0; i < after.size(); i++) {
            // Bits 6-7 of the offset pick the record in its page. With class 0x00, D600 (i =
            // 0x600) must be cleared, while D500 fails the page test and D640 the class test.
            const bool cleared = (i & 0xC0) == c.cls && (0xD0 + i / 0x100) >= c.first_page;
            ASSERT_EQ(after[i], cleared ? 0 : records[i]) << std::hex << 0xD000 + i;
        }
        EXPECT_EQ(m.t()->a, 0xE0);
        EXPECT_EQ(m.t()->d, 0xE0);
        EXPECT_EQ(m.t()->e, c.cls);
        EXPECT_EQ(m.t()->b, 0);
        EXPECT_EQ(m.t()->c, 0x77);
        EXPECT_EQ(m.hl(), 0xDF00 + c.cls + 0x40) << "just past the last record";
        EXPECT_TRUE(m.t()->f_z);
        EXPECT_FALSE(m.t()->f_c);
    }
}

} // namespace
