// Whole frames of the arena's split screen drawn by the LCD unit, in double
// speed as the game runs: the display step's values go through the VBlank
// handler and the STAT handler's effect, and every row of the picture must
// be one band's map at that band's scroll, from its first pixel to its last.
// The background is noise, so a scroll off by one line or pixel, or a row
// torn between two sets, shows.
#include "special_mode.h"

#include "lcd/ppu.h"

#include <random>

namespace {

using namespace special_mode;

// Test code in bank 0x20, run by the interpreter: the speed switch, and a
// wait through one finished frame to the horizontal blank of line 143 of
// the next.
constexpr uint16_t kCodeBank = 0x20, kSwitchSpeed = 0x4000, kWaitFrame = 0x4010;
const std::vector<uint8_t> kSwitchSpeedCode = {0x3E, 0x01, 0xE0, 0x4D, 0x10, 0x00, 0xC9};
const std::vector<uint8_t> kWaitFrameCode = {
    0xFB,                   // ei
    0x76,                   // halt
    0xFA, 0x9D, 0xC4,       // ld a, [frame_ready]
    0xA7,                   // and a
    0x20, 0xF9,             // jr nz, halt: until a VBlank took the frame
    0xF0, 0x44,             // ldh a, [LY]
    0xFE, 0x8F,             // cp 143
    0x20, 0xFA,             // jr nz
    0xF0, 0x41,             // ldh a, [STAT]
    0xE6, 0x03,             // and 3
    0x20, 0xFA,             // jr nz
    0xF3,                   // di
    0xC9,                   // ret
};

struct Band {
    uint16_t map;
    uint8_t scy, scx;
};

// The colour index of the background at screen (x, ly), tiles from 8800.
int pixel(const std::vector<uint8_t>& vram, const Band& b, int x, int ly) {
    const int yy = (ly + b.scy) & 0xFF, xx = (x + b.scx) & 0xFF;
    const int8_t tile = int8_t(vram[b.map - 0x8000 + (yy >> 3) * 32 + (xx >> 3)]);
    const size_t row = size_t(0x1000 + tile * 16 + (yy & 7) * 2);
    const int bit = 7 - (xx & 7);
    return ((vram[row + 1] >> bit) & 1) << 1 | ((vram[row] >> bit) & 1);
}

class FrameMachine : public Machine {
public:
    FrameMachine() {
        put_rom(kCodeBank, kSwitchSpeed, kSwitchSpeedCode);
        put_rom(kCodeBank, kWaitFrame, kWaitFrameCode);
        allow_fallback(kCodeBank, kSwitchSpeed, uint16_t(kWaitFrame + kWaitFrameCode.size()));
    }
    gbx::Result test_code(uint16_t entry) {
        sp(kStack);
        map_game_bank(kCodeBank);
        return call(entry, 20'000'000);
    }
};

struct Case {
    uint8_t camera, giant_y, giant_x, shake;
    int offset_index; // the drawn shake offset, -1 without a shake
};

TEST(SpecialModeFrame, ThreeBandsCleanOnEveryRow) {
    const int8_t offsets[] = {-1, -2, 1, 2};
    const Case cases[] = {
        {0x30, 0x00, 0x00, 0, -1},  // the start: strip from line 0x81
        {0x28, 0x13, 0xF5, 0, -1},
        {0x21, 0x78, 0x10, 0, -1},  // the lowest strip line, 0x8F
        {0x20, 0x40, 0x08, 0, -1},  // no strip: the middle band to the bottom
        {0x30, 0x22, 0x04, 4, 3},   // shaken down two lines
        {0x2C, 0x05, 0x00, 4, 1},   // shaken up two lines
    };
    std::mt19937 noise(0x0F71);
    std::vector<uint8_t> vram(0x2000);
    for (auto& b : vram) b = uint8_t(noise());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "camera " << int(c.camera) << " offset " << c.offset_index);
        FrameMachine m;
        ASSERT_TRUE(m.test_code(kSwitchSpeed).ok);
        m.write(0xFF40, {0x00});
        m.put_vram(0, 0x8000, vram);
        m.put_vram(1, 0x8000, std::vector<uint8_t>(0x2000, 0)); // attributes: palette 0, no flips, bank 0
        m.write(0xFE00, std::vector<uint8_t>(0xA0, 0));
        m.write(0xC100, std::vector<uint8_t>(0xA0, 0)); // the OAM buffer: no sprites
        const gbx::Label& dma = m.label("oam_dma_routine");
        m.write(0xFF80, std::vector<uint8_t>(gbx_test_image().rom + size_t(dma.bank) * 0x4000 + (dma.address - 0x4000),
                                             gbx_test_image().rom + size_t(dma.bank) * 0x4000 + (dma.address - 0x4000) + dma.size));

        // As the mode leaves the display: preset 2, its floor line, effect 6.
        m.write(kCameraY, {c.camera});
        m.write(kGiantY, {c.giant_y, c.giant_x});
        m.write(kShake, {c.shake, 0});
        if (c.offset_index >= 0)
            m.rng(gbx::Rng::find([&](gbx::Rng& r) { return (r.next() & 3) == c.offset_index; }));
        m.sp(kStack);
        m.map_game_bank(0x0F);
        m.regs(2, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.call(0x02EA).ok); // func_02ea: the LCD on with preset 2
        m.write(kSplit2Next, {0x8F});
        m.write(kEffectNext, {6});
        m.run(kDisplayStep);
        m.write(0xC497, m.bytes(kNext, 6)); // the frame loop's copy of the main set
        m.write(0xC49D, {0xFF});             // a finished frame: the next VBlank takes the splits
        m.write(0xFF0F, {0});
        m.write(0xFFFF, {0x03});
        m.write(0xFF41, {0x40});
        m.set([](GBContext* x) { x->ime = 1; });
        gbx::Result r = m.test_code(kWaitFrame);
        ASSERT_TRUE(r.ok) << r.failure;

        const int o = c.offset_index >= 0 ? offsets[c.offset_index] : 0;
        const int strip = c.camera > 0x20 ? 0xB0 - c.camera + o : 0xC7;
        const Band top{0x9C00, 0xF0, 0x00};
        const Band middle{0x9800, uint8_t(c.camera - c.giant_y), uint8_t(-c.giant_x)};
        const Band bottom{0x9C00, uint8_t(c.camera + 0x28 - o), 0x00};
        const uint8_t* fb = m.translated()->ppu->framebuffer;
        for (int ly = 0; ly < 144; ly++) {
            const Band& b = ly <= 0x0F ? top : ly <= strip ? middle : bottom;
            std::string row;
            bool same = true;
            for (int x = 0; x < 160; x++) {
                same = same && fb[ly * 160 + x] == pixel(vram, b, x, ly);
                row += char('0' + fb[ly * 160 + x]);
            }
            ASSERT_TRUE(same) << "line " << ly << ": " << row;
        }
    }
}

} // namespace
