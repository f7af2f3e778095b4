// A second binary on the sample image that checks only what the first
// leaves unchecked: the value the routine leaves in B.
#include <gtest/gtest.h>

#include "sm83mutate_sample_image.h"

TEST(Sm83MutateRegister, LeavesSevenInB) {
    gbx::Machine m(gbx_test_image());
    m.regs(0, 0, 0, 0, 0, 0, 0);
    m.flags(false, false, false, false);
    m.sp(0xD000);
    m.write(0xC000, {0, 0x10, 0});
    gbx::Result r = m.call(0x0200, UINT64_MAX);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.bc() >> 8, 7);
}

// A second test on other bytes of the image, so that a mutant of either
// routine reaches one test of this binary and not the other.
TEST(Sm83MutateRegister, MapperStoresKeepA) {
    gbx::Machine m(gbx_test_image());
    m.regs(0x01, 0, 0, 0, 0, 0, 0);
    m.flags(false, false, false, false);
    m.sp(0xD000);
    m.write(0xC000, {0});
    m.allow_fallback(0, 0x0300, 0x03FF); // not translated: the manifest names the sum alone
    gbx::Result r = m.call(0x0300, 1000);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.read(0xC000), 0x01);
    EXPECT_EQ(m.hl(), 0x2222);
}
