// The one behaviour the mutation runner's sample listing has a test for.
#include <gtest/gtest.h>

#include "sm83mutate_sample_image.h"

TEST(Sm83MutateSample, AddsThreeToTheByteAtC001) {
    gbx::Machine m(gbx_test_image());
    m.regs(0, 0, 0, 0, 0, 0, 0);
    m.flags(false, false, false, false);
    m.sp(0xD000);
    m.write(0xC000, {0, 0x10, 0});
    // No step limit to speak of: a mutant that loops hangs the test, and
    // the runner must end it.
    gbx::Result r = m.call(0x0200, UINT64_MAX);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.read(0xC000), 0x13);
}
