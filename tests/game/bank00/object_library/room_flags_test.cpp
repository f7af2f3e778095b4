// Each room's persistent flag byte, the save-variant test, the room change
// requested from a warp record, the start of screen transition 1 and the
// clean-up of the controlled side for a restart.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

// room_flags with a distinct byte at every address.
void flags_pages(Machine& m) {
    for (int page = 0xC7; page <= 0xCA; page++) {
        Bytes bytes(256);
        for (int i = 0; i < 256; i++) bytes[size_t(i)] = uint8_t(i ^ page);
        m.ram(uint16_t(page << 8), bytes);
    }
}

TEST(RoomFlags, ByteOfARoom) {
    const uint8_t pages[8] = {0xC7, 0xC8, 0xC8, 0xC8, 0xC9, 0xCA, 0xC9, 0xCA};
    for (uint8_t group = 0; group < 8; group++) {
        for (uint8_t room : {0x00, 0x3A, 0xFF}) {
            SCOPED_TRACE(testing::Message() << "group " << int(group) << " room " << int(room));
            const uint16_t address = uint16_t(pages[group] << 8 | room);
            const uint8_t value = uint8_t(room ^ pages[group]);
            // By group and room.
            Machine m;
            flags_pages(m);
            m.regs(group, room, 0x22, 0x33, 0x44, 0x55, 0x66);
            ASSERT_TRUE(m.run(0x1963));
            EXPECT_EQ(m.cpu().hl, address);
            EXPECT_EQ(m.cpu().a, value);
            EXPECT_EQ(m.cpu().bc, room << 8 | 0x22);
            EXPECT_EQ(m.cpu().de, 0x3344);
            // Room A of the current group.
            m.ram(0xCC49, {group});
            m.regs(room, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);
            ASSERT_TRUE(m.run(0x1959));
            EXPECT_EQ(m.cpu().hl, address);
            EXPECT_EQ(m.cpu().a, value);
            EXPECT_EQ(m.cpu().bc, 0x1122);
            EXPECT_EQ(m.cpu().de, 0x3344);
            // The current room.
            m.ram(0xCC4C, {room});
            m.regs(0x77, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);
            ASSERT_TRUE(m.run(0x1956));
            EXPECT_EQ(m.cpu().hl, address);
            EXPECT_EQ(m.cpu().a, value);
            EXPECT_EQ(m.cpu().bc, 0x1122);
            EXPECT_EQ(m.cpu().de, 0x3344);
        }
    }
}

TEST(RoomFlags, SaveVariant) {
    for (uint8_t flag : {0x00, 0x01, 0x80, 0xFF}) {
        Machine m;
        m.ram(0xCC01, {flag});
        m.flags(flag != 0, true, true, true);
        ASSERT_TRUE(m.run(0x196B));
        EXPECT_EQ(m.cpu().a, flag);
        EXPECT_EQ(m.zf(), flag == 0) << int(flag);
        EXPECT_FALSE(m.cf());
    }
}

// The five bytes whole, the request byte too, even when it is 0.
TEST(RoomFlags, RoomChangeRequest) {
    for (const Bytes& request : {Bytes{0x82, 0x14, 0x21, 0x57, 0x00}, Bytes{0xC3, 0x01, 0x0F, 0x99, 0x83}}) {
        SCOPED_TRACE(int(request[4]));
        Machine m;
        m.ram(0xCC62, {0xAA, 0x11, 0x11, 0x11, 0x11, 0x11, 0xBB});
        m.ram(0xC530, request);
        m.regs(0x77, 0x11, 0x22, 0x33, 0x44, 0xC5, 0x30);
        ASSERT_TRUE(m.run(0x1970));
        Bytes want = {0xAA};
        want.insert(want.end(), request.begin(), request.end());
        want.push_back(0xBB);
        EXPECT_EQ(m.bytes(0xCC62, 7), want);
        EXPECT_EQ(m.cpu().a, request[4]);
        EXPECT_EQ(m.cpu().hl, 0xC535);
        EXPECT_EQ(m.cpu().b, 0);
        EXPECT_EQ(m.cpu().de, 0x3344);
    }
}

TEST(RoomFlags, ScreenTransitionOne) {
    Machine m;
    ASSERT_TRUE(m.run(0x197B));
    EXPECT_EQ(m.byte(0xCC85), 8) << "item_use_delay";
    EXPECT_EQ(m.byte(0xCD00), 1) << "screen_transition";
    EXPECT_EQ(m.cpu().a, 1);
}

// Item-use records ended, the carried record let go, the player-side
// records of pages D6-DF zeroed and their count reset, the character
// landed; no other record is touched.
TEST(RoomFlags, RestartCleanUp) {
    for (uint8_t controlled : {0xD0, 0xD1}) {
        SCOPED_TRACE(int(controlled));
        Machine m;
        m.watch("func_06_4822");
        m.watch("func_2b8a");
        m.watch("func_29d3");
        for (int page = 0xD0; page <= 0xDF; page++) m.ram(uint16_t(page << 8), Bytes(256, uint8_t(page)));
        m.ram(0xC000, Bytes(0x40, 0x5C)); // what page 0xE0, its echo, would clear
        m.ram(0xD001, {0x05});            // no animation start on landing
        m.ram(0xCC48, {controlled});
        m.ram(0xCCF1, {3});
        m.ram(0xCC77, {1});
        m.regs(0x77, 0x11, 0x22, 0xC4, 0x56, 0x44, 0x55);
        ASSERT_TRUE(m.run(0x1986));
        std::vector<std::string> order;
        for (const gbx::Call& c : m.calls()) order.push_back(c.name);
        EXPECT_EQ(order, (std::vector<std::string>{"func_06_4822", "func_2b8a", "func_29d3"}));
        EXPECT_EQ(m.calls_of("func_06_4822")[0].c, 0) << "the item-use records ended";
        EXPECT_EQ(m.byte(0xCCF1), 0) << "side_object_count";
        for (int page = 0xD1; page <= 0xDF; page++) {
            Bytes want(256, uint8_t(page));
            // D2-D5 by the item service, the rest by the clean-up.
            if (page >= 0xD2) std::fill(want.begin(), want.begin() + 0x40, 0);
            EXPECT_EQ(m.bytes(uint16_t(page << 8), 256), want) << std::hex << page;
        }
        EXPECT_EQ(m.bytes(0xD00E, 2), controlled == 0xD0 ? (Bytes{0, 0}) : (Bytes{0xD0, 0xD0})) << "landed";
        EXPECT_EQ(m.byte(0xCC77), controlled == 0xD0 ? 0 : 1);
        EXPECT_EQ(m.cpu().de, 0xC456);
        EXPECT_EQ(m.bytes(0xC000, 0x40), Bytes(0x40, 0x5C)) << "the pages end at 0xDF";
    }
}

} // namespace
