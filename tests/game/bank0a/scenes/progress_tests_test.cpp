// The variant tests of 0x7A68 and 0x7A7B and the variant cast spawner of
// id 0xC4 that asks them.
#include "bank0a_scenes.h"

namespace {

using namespace b0s;

constexpr uint16_t kVariant = 0xCC01, kFlags = 0xC6CD; // flags 0x19 bit 1, 0x1E bit 6, 0x1F bit 7

// Every variant and flag combination: at most one test holds.
TEST(VariantTests, TruthTable) {
    for (uint8_t variant : {0, 1}) {
        for (int bits = 0; bits < 8; bits++) {
            bool f19 = bits & 1, f1e = bits & 2, f1f = bits & 4;
            uint8_t flags = uint8_t((f19 ? 0x02 : 0) | (f1e ? 0x40 : 0) | (f1f ? 0x80 : 0) | 0x3C);
            SCOPED_TRACE(testing::Message() << "variant " << int(variant) << " 19 " << f19 << " 1E " << f1e
                                            << " 1F " << f1f);
            bool first = variant && !f19 && f1e, second = variant && !f1f && f19;
            EXPECT_FALSE(first && second);
            for (const char* test : {"func_0a_7a68", "func_0a_7a7b"}) {
                Machine m;
                m.ram(kVariant, {variant});
                m.ram(kFlags, {flags});
                m.run(test);
                bool holds = std::string(test) == "func_0a_7a68" ? first : second;
                EXPECT_EQ(m.z(), !holds) << test;
                EXPECT_EQ(m.translated()->a, holds ? (std::string(test) == "func_0a_7a68" ? 0x40 : 0x02) : 0x00)
                    << test;
            }
        }
    }
}

// The cast of the variant that holds, in list order, as far as records
// are free; the spawner is gone in its first frame in every case.
TEST(VariantCastSpawner, CastByVariant) {
    using Obj = std::vector<uint8_t>; // id, sub_id, y, x
    const std::vector<Obj> list0 = {{0x44, 0x07, 0x28, 0x48}, {0x9D, 0x02, 0x30, 0x60}, {0xBC, 0x01, 0x48, 0x60},
                                    {0xBE, 0x01, 0x48, 0x30}, {0xBD, 0x01, 0x30, 0x30}};
    const std::vector<Obj> list1 = {{0xBC, 0x02, 0x48, 0x60}, {0xBE, 0x02, 0x48, 0x30}, {0xBD, 0x02, 0x30, 0x30}};
    struct Case { const char* name; uint8_t variant, flags; int free; std::vector<Obj> cast; };
    const std::vector<Case> cases = {
        {"first variant", 1, 0xC0, 14, list0},
        {"second variant", 1, 0x42, 14, list1},
        {"no save variant", 0, 0x40, 14, {}},
        {"flags 0x19 and 0x1F", 1, 0x82, 14, {}},
        {"first variant, two records free", 1, 0x40, 2, {list0[0], list0[1]}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Machine m;
        m.ram(kVariant, {k.variant});
        m.ram(kFlags, {k.flags});
        std::vector<uint8_t> spare = {kPage};
        for (int page = 0xD2; page <= 0xDF && int(spare.size()) <= k.free; page++)
            if (page != kPage) spare.push_back(uint8_t(page));
        if (k.free < 14) m.fill_records(spare);
        m.record(0xC4, 0);
        m.set_field(kParam, {0x00, 0x00, 0x00, 0x00});
        // A full search hands back 0xE040, the echo of 0xC040.
        const std::vector<uint8_t> echo = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,
                                           0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xF1, 0xF2};
        m.ram(0xC040, echo);
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.wram(1, 0xC040, 16), echo) << "nothing written once no record is free";
        std::vector<Obj> cast;
        for (int page = 0xD2; page <= 0xDF; page++) {
            if (page == kPage || m.record_free(uint8_t(page))) continue;
            if (m.field(kId, uint8_t(page)) == 0x0D && m.field(kEnabled, uint8_t(page)) == 1 && k.free < 14 &&
                m.field(kY, uint8_t(page)) == 0)
                continue; // the records that were in use
            cast.push_back({m.field(kId, uint8_t(page)), m.field(kSubId, uint8_t(page)), m.field(kY, uint8_t(page)),
                            m.field(kX, uint8_t(page))});
            EXPECT_EQ(m.field(kState, uint8_t(page)), 0);
        }
        EXPECT_EQ(cast, k.cast);
    }
}

} // namespace
