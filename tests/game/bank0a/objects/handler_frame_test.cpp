// The frame of bank 0x0A's first handlers: the home-bank table sends each
// id of the bank half to its handler, and the runner enters a handler with
// the bank mapped and the registers its handlers rely on.
#include "bank0a_objects.h"

namespace {

using namespace b0a;

TEST(HandlerFrame, TableSendsEachIdToItsHandler) {
    const std::vector<std::pair<uint8_t, uint16_t>> rows = {
        {0x89, 0x4000}, {0x8A, 0x4BDA}, {0x8B, 0x4BDA}, {0x8C, 0x4C6A}, {0x8D, 0x4BDA}, {0x8E, 0x4F29},
        {0x8F, 0x4F58}, {0x90, 0x4F91}, {0x91, 0x41E7}, {0x92, 0x523F}, {0x93, 0x525F}, {0x94, 0x5346},
        {0x95, 0x5421}, {0x96, 0x55C5}, {0x97, 0x57E4}, {0x98, 0x42A8}, {0x99, 0x5850}, {0x9A, 0x588B},
        {0x9B, 0x5B12}, {0x9C, 0x5BEC}, {0x9D, 0x5D2E}, {0x9E, 0x5EE2}, {0x9F, 0x42F0}, {0xA0, 0x433D},
        {0xAC, 0x43A0}, {0xB6, 0x469D}, {0xB7, 0x4B24}, {0xC0, 0x4B35}, {0xC7, 0x4B89},
    };
    Machine m;
    uint16_t table = m.address("object40_handler_table");
    for (auto [id, handler] : rows)
        EXPECT_EQ(m.word(uint16_t(table + 2 * id)), handler) << "id " << int(id);
}

// The marker's first frame needs D = its page and bank 0x0A; what it
// leaves shows the runner gave both, on any page, in the restricted pass
// as well (state 0 runs there without bit 7 of enabled).
TEST(HandlerFrame, RunnerEntersWithPageAndBank) {
    for (bool restricted : {false, true}) {
        for (uint8_t page : {0xD2, 0xDF}) {
            SCOPED_TRACE(testing::Message() << "page " << int(page) << (restricted ? " restricted" : ""));
            Machine m;
            m.animations(0x98, {{0x04, 0x00, 0x00}, {0x04, 0x00, 0x00}});
            if (restricted) m.ram(kTextBoxOpen, {0x01});
            m.record(0x98, 0x01, page);
            m.loop();
            EXPECT_EQ(m.field(kState, page), 1);
            EXPECT_EQ(m.field(kRadiusY, page), 7);
            EXPECT_EQ(m.field(kDrawFlags, page), 0x81);
            EXPECT_EQ(m.shadow_bank(), 0x0A);
        }
    }
}

// Every id of the bank half runs its first frame through the runner's
// dispatch, translated, with the one interpreted handler (id 0x97) the
// only fallback; a second frame runs too.
TEST(HandlerFrame, EveryIdRunsItsFirstFrames) {
    const std::vector<uint8_t> ids = {0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x91, 0x92,
                                      0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F,
                                      0xA0, 0xAC, 0xB6, 0xB7, 0xC0, 0xC7};
    for (uint8_t id : ids) {
        SCOPED_TRACE(testing::Message() << "id " << int(id));
        Machine m;
        m.allow_fallback(0x0A, 0x57E4, 0x57E7);
        m.animations(id, std::vector<std::vector<uint8_t>>(16, {0x10, 0x00, 0x00}));
        m.ram(0xC6CC, {0x40}); // game flag 0x16
        m.ram(kTextBoxOpen, {0x01}); // scripts hold
        m.record(id, 0x01);
        m.frame();
        m.frame();
    }
}

} // namespace
