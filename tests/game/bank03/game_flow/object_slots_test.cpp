// Taking scripted and secondary object records and freeing secondary ones:
// the ranges scanned, the first free record, what success and failure
// return, and that a freed record is the next one taken.
#include "flow.h"

namespace {

using gf::Machine;
using gf::V;

struct Case {
    const char* what;
    // A record left out of the list is expected to read 0, that is, free.
    std::vector<std::pair<uint16_t, uint8_t>> enabled; // records in use (address, enabled)
    bool found;
    // On success this is the byte after the enabled byte, so D241 means record D240. On failure it
    // is the class offset in page E0, with no 1 added.
    uint16_t hl;
};

// Runs the allocator at entry once for each case on a fresh machine. BC and DE hold marker values
// that must survive the call, and Z alone tells success from failure.
void allocate(uint16_t entry, uint8_t cls, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        for (auto [address, enabled] : c.enabled) m.put_wram(1, address, {enabled, 0x77});
        m.regs(0x55, 0x12, 0x34, 0x56, 0x78, 0, 0);
        ASSERT_TRUE(m.run(entry));
        EXPECT_EQ(m.hl(), c.hl);
        EXPECT_EQ(m.t()->f_z, c.found);
        // On failure A holds the page where the scan stopped, the first one past DF.
        EXPECT_EQ(m.t()->a, c.found ? 0x00 : 0xE0);
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.de(), 0x5678);
        if (c.found) {
            EXPECT_EQ(m.wram(1, uint16_t(c.hl - 1), 2), (V{0x01, 0x00})) << "enabled = 1, nothing else written";
        }
        // No other record of the class changed.
        for (uint16_t page = 0xD0; page <= 0xDF; page++) {
            // All 16 pages are checked, including those the scan must skip, so a write to D040 or
            // D140 would show up here.
            const uint16_t r = uint16_t(page << 8 | cls);
            if (c.found && r == c.hl - 1) continue;
            uint8_t before = 0;
            for (auto [address, enabled] : c.enabled)
                if (address == r) before = enabled;
            EXPECT_EQ(m.wram(1, r, 1)[0], before) << std::hex << r;
        }
    }
}

// One record on each page from first's page up to DF: 14 entries from D240, 16 from D0C0.
std::vector<std::pair<uint16_t, uint8_t>> all_in_use(uint16_t first, uint8_t cls) {
    std::vector<std::pair<uint16_t, uint8_t>> out;
    for (uint16_t r = first; r < 0xE000; r += 0x100) out.push_back({r, 0x01});
    (void)cls;
    return out;
}

TEST(ObjectSlots, ScriptedRecordsFromPageD2) {
    auto full = all_in_use(0xD240, 0x40);
    allocate(0x3AC6, 0x40,
             {{"all free: D240", {}, true, 0xD241},
              {"D040 and D140 are never handed out", {{0xD240, 1}}, true, 0xD341},
              {"bit 7 alone is in use", {{0xD240, 0x80}, {0xD340, 0x02}}, true, 0xD441},
              {"the last", std::vector<std::pair<uint16_t, uint8_t>>(full.begin(), full.end() - 1), true, 0xDF41},
              {"all 14 in use, D040 free", full, false, 0xE040}});
}

TEST(ObjectSlots, SecondaryRecordsFromPageD0) {
    auto full = all_in_use(0xD0C0, 0xC0);
    allocate(0x3EA7, 0xC0,
             {{"all free: D0C0", {}, true, 0xD0C1},
              {"a hole", {{0xD0C0, 1}, {0xD1C0, 0x80}, {0xD3C0, 1}}, true, 0xD2C1},
              {"all 16 in use", full, false, 0xE0C0}});
}

TEST(ObjectSlots, FreedSecondaryRecordIsTakenNext) {
    // One page from the middle and the last one, where HL runs on out of the record area to E000.
    for (uint8_t page : {0xD3, 0xDF}) {
        Machine m;
        // Fills offsets 0x80-0xFF, the hittable and the secondary record of each page, so that a
        // clear starting too early is seen.
        for (uint16_t p = 0xD0; p <= 0xDF; p++) m.put_wram(1, uint16_t(p << 8 | 0x80), V(0x80, 0x11));
        // With every secondary record in use, the allocation further down can succeed only with
        // the freed one.
        for (uint16_t p = 0xD0; p <= 0xDF; p++) m.put_wram(1, uint16_t(p << 8 | 0xC0), {0x01});
        m.regs(0x55, 0x12, 0x34, page, 0x78, 0, 0);
        ASSERT_TRUE(m.run(0x3EBA));
        EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0xC0), 0x40), V(0x40, 0));
        EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x80), 0x40), V(0x40, 0x11)) << "the hittable record before it";
        EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x80), 0x40), V(0x40, 0x11));
        // Page DF has no following page of records to look at.
        if (page < 0xDF) {
            EXPECT_EQ(m.wram(1, uint16_t((page + 1) << 8), 1)[0], 0x00);
            EXPECT_EQ(m.wram(1, uint16_t((page + 1) << 8 | 0x80), 1)[0], 0x11);
        }
        // The clear starts at offset 0xC0 and runs 0x40 bytes, which ends at offset 0x00 of the
        // next page: D400 for page D3.
        EXPECT_EQ(m.hl(), uint16_t((page + 1) << 8)) << "HL = the next page (E000 after DF)";
        EXPECT_EQ(m.t()->a, 0);
        EXPECT_EQ(m.t()->b, 0);
        EXPECT_TRUE(m.t()->f_z);
        EXPECT_EQ(m.t()->c, 0x34);
        EXPECT_EQ(m.de(), uint16_t(page << 8 | 0x78));
        // Registers are zeroed so that the allocator can't find the record through the page still
        // held in D or HL.
        m.regs(0, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.run(0x3EA7));
        EXPECT_EQ(m.hl(), uint16_t(page << 8 | 0xC1)) << "the one just freed";
    }
}

} // namespace
