// The LCD unit record. Its byte image is the LCD block of a savestate, so
// every offset below is part of a file format.
#pragma once

#include <cstddef>
#include <cstdint>

struct GBContext;

constexpr int GB_LCD_WIDTH = 160;
constexpr int GB_LCD_HEIGHT = 144;
constexpr int GB_LCD_PIXELS = GB_LCD_WIDTH * GB_LCD_HEIGHT;

struct GBPpu {
    uint8_t lcdc;             // 0x00
    uint8_t stat;             // 0x01
    uint8_t scy;              // 0x02
    uint8_t scx;              // 0x03
    uint8_t ly;               // 0x04
    uint8_t scanline;         // 0x05
    uint8_t lyc;              // 0x06
    uint8_t dma;              // 0x07
    uint8_t bgp;              // 0x08
    uint8_t obp0;             // 0x09
    uint8_t obp1;             // 0x0A
    uint8_t wy;               // 0x0B
    uint8_t wx;               // 0x0C
    uint8_t bgpi;             // 0x0D
    uint8_t obpi;             // 0x0E
    uint8_t opri;             // 0x0F
    uint8_t mode3_latch[8];   // 0x10
    uint8_t stat_irq_state;   // 0x18
    uint8_t reserved_19[3];
    uint32_t mode;            // 0x1C
    uint8_t visible_mode;     // 0x20
    uint8_t irq_mode;         // 0x21
    uint8_t vblank_oam_pulse; // 0x22
    uint8_t startup;          // 0x23
    uint32_t mode_cycles;     // 0x24
    uint16_t mode3_dots;      // 0x28: while drawing, pixels passed but not yet drawn (ppu_flush_pixels)
    uint16_t hblank_dots;     // 0x2A
    uint16_t pixel_x;         // 0x2C
    uint8_t mode3_delay;      // 0x2E
    uint8_t fetch_delay;      // 0x2F
    uint8_t sprites;          // 0x30
    uint8_t sprite_oam_index[10]; // 0x31
    uint8_t sprite_x[10];     // 0x3B
    uint8_t sprite_y[10];     // 0x45
    uint8_t sprite_height;    // 0x4F
    uint16_t sprite_fetched;  // 0x50
    uint8_t reserved_52[6];
    uint64_t penalty_tiles;   // 0x58
    uint8_t window_line;      // 0x60
    uint8_t window_triggered; // 0x61
    uint8_t window_y_matched; // 0x62
    uint8_t window_active;    // 0x63
    uint8_t window_on_line;   // 0x64
    uint8_t window_x;         // 0x65
    uint8_t framebuffer[GB_LCD_PIXELS];         // 0x66
    uint16_t color_framebuffer[GB_LCD_PIXELS];  // 0x5A66
    uint8_t reserved_10e66[2];
    uint32_t rgb_framebuffer[GB_LCD_PIXELS];    // 0x10E68
    uint8_t bg_palette_ram[64];  // 0x27668
    uint8_t obj_palette_ram[64]; // 0x276A8
    uint8_t frame_ready;         // 0x276E8
    uint8_t reserved_276e9[7];
};

static_assert(sizeof(GBPpu) == 161520, "the LCD image is 161,520 bytes");
static_assert(offsetof(GBPpu, mode) == 0x1C);
static_assert(offsetof(GBPpu, mode_cycles) == 0x24);
static_assert(offsetof(GBPpu, penalty_tiles) == 0x58);
static_assert(offsetof(GBPpu, framebuffer) == 0x66);
static_assert(offsetof(GBPpu, color_framebuffer) == 0x5A66);
static_assert(offsetof(GBPpu, rgb_framebuffer) == 0x10E68);
static_assert(offsetof(GBPpu, bg_palette_ram) == 0x27668);
static_assert(offsetof(GBPpu, frame_ready) == 0x276E8);

// Set to 0 to skip the once-per-frame ARGB conversion (benchmark runs).
extern uint8_t zorv_rgb_framebuffer_enabled;

// How the unit spends the dots before its next event (GBContext::lcd_quiet_kind):
// the time base counts them in the same way without calling ppu_tick.
enum GBLcdQuiet : uint8_t {
    GB_LCD_QUIET_NONE,   // not known: every catch-up runs the unit
    GB_LCD_QUIET_OFF,    // the LCD is off: dots are dropped
    GB_LCD_QUIET_COUNT,  // only `mode_cycles` counts
    GB_LCD_QUIET_DELAY,  // the delay before the first pixel counts down too
    GB_LCD_QUIET_PIXELS, // plain background pixels, counted now and drawn late
};

// Dots from now on which nothing the unit does can be seen outside it (no
// interrupt condition evaluated, no frame finished, no HDMA block, no trace
// line) unless its registers, VRAM or OAM are touched first, which catches it
// up: the next such dot lies at least this far ahead. 0: not known.
uint32_t ppu_loud_dots(const GBPpu* ppu, const GBContext* ctx);
// For a halted CPU: dots from now on in which the unit raises no interrupt
// that IE enables and finishes no frame (registers, VRAM and OAM untouched):
// the next such dot lies at least this far ahead. 0: not known; 0xFFFFFFFF
// while the LCD is off.
uint32_t ppu_wake_dots(const GBPpu* ppu, const GBContext* ctx);

void ppu_init(GBPpu* ppu);
void ppu_reset(GBPpu* ppu, GBContext* ctx);
// Advance by `dots` machine T-cycles; callers keep ctx->last_sync_cycles.
// Leaves the quiet span that follows in the context.
void ppu_tick(GBPpu* ppu, GBContext* ctx, uint32_t dots);
// Drops the quiet span: due whenever the unit's state changes other than by
// ppu_tick (register writes, reset, a loaded image).
void ppu_forget_quiet(GBContext* ctx);
uint8_t ppu_read_register(GBPpu* ppu, uint16_t address);
void ppu_write_register(GBPpu* ppu, GBContext* ctx, uint16_t address, uint8_t value);
void ppu_clear_frame_ready(GBPpu* ppu);
// Puts into the frame buffers the pixels drawing has passed but not yet
// drawn. Due before anything but the unit's own registers changes what they
// show (VRAM by HDMA, OAM by the bus) and before the record is copied out
// (savestates). While a line with sprites is drawn it drops the quiet span
// too, so that an OAM DMA started next is seen.
void ppu_flush_pixels(GBPpu* ppu, GBContext* ctx);
uint32_t* ppu_get_framebuffer(GBPpu* ppu);

// True when a loaded image is a state this unit can run from without
// indexing outside its buffers; the savestate loader refuses any other.
bool ppu_state_valid(const GBPpu* ppu);

// STAT line evaluation at a named point of the line, and the STAT update that
// holds back a coincidence which has just begun.
void check_stat_interrupt(GBPpu* ppu, GBContext* ctx, const char* reason);
void update_stat_deferring_lyc_rise(GBPpu* ppu, GBContext* ctx);

// RGB555 colour of a background/window or sprite pixel of colour index
// `index` (0-3) under the machine's flavour.
uint16_t resolve_bg_color(GBPpu* ppu, GBContext* ctx, uint8_t cgb_palette, uint8_t index, uint8_t palette_register);
uint16_t resolve_obj_color(GBPpu* ppu, GBContext* ctx, uint8_t cgb_palette, uint8_t index, uint8_t palette_register);

// Draws `count` background/window pixels of the current line from `pixel_x`
// on; advances no counter.
void ppu_render_background_span(GBPpu* ppu, GBContext* ctx, int count);

// The ARGB picture from the RGB555 one, all 23,040 pixels; sixteen at a time
// where the CPU has AVX2, else as convert_to_rgb_narrow.
void convert_to_rgb(GBPpu* ppu);
void convert_to_rgb_narrow(GBPpu* ppu);
uint32_t ppu_rgb555_to_argb(uint16_t color);
