// States 1-7 imposed from outside: each of these behaviours leaves the
// record as it is (the launched state 5 of the ids that have one apart).
#include "hittables_0c_rest.h"

namespace {

using namespace h0c;

TEST(Bank0cRest, StatesFromOutsideDoNothing) {
    const struct {
        uint8_t id, sub_id;
        uint16_t entry;
        bool launched;   // state 5 is the launched state
    } cases[] = {{0x2C, 0, 0x6517, true},  {0x2D, 0, 0x65A4, false}, {0x2E, 0, 0x6699, false},
                 {0x2F, 0, 0x6726, false}, {0x1C, 0, 0x6C61, true},  {0x0F, 8, 0x681C, false},
                 {0x0F, 9, 0x681C, false}, {0x11, 1, 0x6A14, false}};
    for (const auto& c : cases) {
        for (uint8_t state = 1; state <= 7; state++) {
            if (c.launched && state == 5) continue;
            if (c.id == 0x0F && state == 1) continue;   // the placer's wait
            SCOPED_TRACE(testing::Message() << std::hex << int(c.id) << " state " << int(state));
            Machine m(c.id, c.sub_id);
            m.field(kState, state);
            m.field(kY, 0x48);
            m.field(kX, 0x48);
            m.field(kCounter, 3);
            m.field(kSpeed, 0x28);
            m.field(kAngle, 8);
            m.field(kParam, 1);
            m.field(kRelatedPage, kPage);
            m.field(kRelated, 0x80);
            m.field(kLocal33, kPage);
            m.field(kLocal31, kPage);              // a listed segment: this record
            const std::vector<uint8_t> before = m.bytes(0xD200, 0x100);   // the whole page
            H0C_FRAME(m, c.entry);
            EXPECT_EQ(m.bytes(0xD200, 0x100), before);
        }
    }
    // The controller and the segment in state 1 run the placer's wait,
    // which the records-needed table past its end never lets through.
    for (uint8_t sub_id : {8, 9}) {
        Machine m(0x0F, sub_id);
        m.field(kState, 1);
        const std::vector<uint8_t> before = m.bytes(kRecord, 0x40);
        H0C_FRAME(m, 0x681C);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before);
        EXPECT_EQ(m.get(0xD0, kEnabled), 0);
    }
}

} // namespace
