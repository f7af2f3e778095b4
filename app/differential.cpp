#include "app/differential.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/differential_compare.h"
#include "runtime/cartridge.h"
#include "runtime/data_mod.h"
#include "runtime/dispatch.h"
#include "runtime/gb_context.h"
#include "runtime/run_loop.h"
#include "runtime/switches.h"
#include "runtime/time_base.h"

namespace {

constexpr uint64_t kDefaultSteps = 10000;
constexpr GBDiffOptions kDefaultOptions = {kDefaultSteps, 0, 1000, true, false, false, 0, nullptr, false};
// A wait loop passes at most 256 times; more catch-up steps mean the two
// machines went apart, which the comparison then reports.
constexpr uint32_t kMaxAlignSteps = 1024;
constexpr uint32_t kFrameCycles = 70224; // one frame: 154 lines of 456 dots
constexpr uint32_t kDarkGrace = 60;      // a second of frames' times without a frame, as the frame loops allow

// The HRAM wait loops the dispatcher's executor runs as one step: the tails
// of the OAM DMA routine from its LDH, its LD A and its DEC A.
uint16_t wait_loop_length(GBContext* ctx, uint16_t pc) {
    if (pc < 0xFF80 || pc > 0xFFFE) return 0;
    for (int from : {2, 4, 6}) {
        uint16_t length = (uint16_t)(sizeof GB_CANONICAL_OAM_DMA_ROUTINE - from);
        if ((uint32_t)pc + length > 0xFFFF) continue;
        bool match = true;
        for (uint16_t i = 0; i < length && match; i++)
            match = gb_diff_peek8(ctx, (uint16_t)(pc + i)) == GB_CANONICAL_OAM_DMA_ROUTINE[from + i];
        if (match) return length;
    }
    return 0;
}

// The three bytes from `pc` as gb_diff_peek8 reads them, resolving the bank
// once when they lie in one ROM window.
void opcode_bytes(GBContext* ctx, uint16_t pc, uint8_t out[3]) {
    uint64_t offset;
    if (pc < 0x8000 && (pc & 0x3FFF) <= 0x3FFD && gb_resolve_rom_offset(ctx, pc, &offset)) {
        for (int k = 0; k < 3; k++) out[k] = zorv_data_mod_read_rom(ctx, offset + k, false);
        return;
    }
    for (int k = 0; k < 3; k++) out[k] = gb_diff_peek8(ctx, (uint16_t)(pc + k));
}

// Both machines as of their own `cycles`: the LCD unit caught up and its
// passed pixels drawn, the sound unit given its deferred cycles. When each
// happened is not machine state, so neither may decide the comparison.
void settle(GBContext* ctx) {
    gb_sync(ctx);
    zorv_audio_sync(ctx);
}

// Everything the run changes outside its own locals, put back on every return.
struct Saved {
    GBContext* generated;
    GBContext* interpreter;
    const uint8_t* generated_joypad;
    const uint8_t* interpreter_joypad;
    uint64_t instruction_count = zorv_instruction_count;
    uint64_t instruction_limit = zorv_instruction_limit;
    uint8_t tracking = zorv_dispatch_fallback_tracking_enabled;
    uint8_t breakpoint = zorv_test_breakpoint_enabled;
    uint8_t generated_spans, interpreter_spans;

    Saved(GBContext* g, GBContext* i)
        : generated(g), interpreter(i), generated_joypad(g->joypad_source), interpreter_joypad(i->joypad_source),
          generated_spans(g->write_spans_on), interpreter_spans(i->write_spans_on) {}
    ~Saved() {
        generated->joypad_source = generated_joypad;
        interpreter->joypad_source = interpreter_joypad;
        generated->write_spans_on = generated_spans;
        interpreter->write_spans_on = interpreter_spans;
        zorv_instruction_count = instruction_count;
        zorv_instruction_limit = instruction_limit;
        zorv_dispatch_fallback_tracking_enabled = tracking;
        zorv_test_breakpoint_enabled = breakpoint;
    }
};

void fill_result(GBDiffResult* result, bool success, uint64_t steps, uint64_t frames, uint64_t failed_step,
                 uint16_t address, uint16_t bank, const char* message) {
    if (!result) return;
    result->success = success;
    result->steps = steps;
    result->frames = frames;
    result->failed_step = failed_step;
    result->address = address;
    result->bank = bank;
    std::snprintf(result->message, sizeof result->message, "%s", message);
}

} // namespace

uint32_t gb_diff_align_wait_loop(GBContext* generated, GBContext* interpreter, uint16_t start, uint16_t length) {
    uint32_t steps = 0;
    while (steps < kMaxAlignSteps && length && interpreter->pc >= start &&
           (uint32_t)interpreter->pc < (uint32_t)start + length && interpreter->total_cycles < generated->total_cycles) {
        gb_debug_step(interpreter, 1);
        steps++;
    }
    return steps;
}

bool gb_run_differential(GBContext* generated, GBContext* interpreter, const GBDiffOptions* options,
                         GBDiffResult* result) {
    const GBDiffOptions o = options ? *options : kDefaultOptions;
    const uint64_t step_limit = o.step_limit ? o.step_limit : (o.frame_limit ? 0 : kDefaultSteps);
    if (result) std::memset(result, 0, sizeof *result);

    char message[GB_DIFF_MESSAGE_SIZE] = "";
    const bool scripted = o.input_script && o.input_script[0];
    std::unique_ptr<GBDiffInputScript> script;
    if (scripted) {
        script = std::make_unique<GBDiffInputScript>();
        if (!gb_diff_read_input_script(o.input_script, script.get(), message)) {
            fill_result(result, false, 0, 0, 0, 0, 0, message);
            std::fprintf(stderr, "[DIFF] %s\n", message);
            return false;
        }
    }

    Saved saved(generated, interpreter);
    zorv_instruction_count = 0;
    zorv_instruction_limit = 0;
    if (o.log_fallbacks || o.fail_on_fallback) zorv_dispatch_fallback_tracking_enabled = 1;
    // Translated code stops at the breakpoint before its 4 T-cycles, the
    // interpreter after them; nothing here stops on it, so it is off.
    zorv_test_breakpoint_enabled = 0;

    uint8_t joypad[2][2] = {{0xFF, 0xFF}, {0xFF, 0xFF}};
    auto apply_script = [&] {
        gb_diff_apply_input_state(script.get(), generated, joypad[0]);
        gb_diff_apply_input_state(script.get(), interpreter, joypad[1]);
    };
    if (scripted) {
        generated->joypad_source = joypad[0];
        interpreter->joypad_source = joypad[1];
        apply_script();
    }

    // What was written since the last step is all that can differ from then:
    // the first step compares everything.
    for (GBContext* c : {generated, interpreter}) {
        c->write_spans_on = 1;
        zorv_note_everything_written(c);
    }
    auto compare = o.full_compare ? gb_diff_compare_state : gb_diff_compare_written;

    uint64_t frames = 0;
    uint32_t dark_run = 0; // frames' times without a frame since the last one
    uint16_t logged_bank = 0xFFFF, logged_address = 0xFFFF;
    uint64_t to_log = o.log_interval; // steps to the next progress line
    auto matched = [&](uint64_t n) {
        uint16_t pc = generated->pc;
        fill_result(result, true, n, frames, 0, pc, gb_resolve_rom_bank(generated, pc), "matched");
        std::fprintf(stderr, "[DIFF] Matched generated and interpreter execution for %llu steps / %llu frames\n",
                     (unsigned long long)n, (unsigned long long)frames);
        return true;
    };

    for (uint64_t n = 1;; n++) {
        if (scripted) apply_script();

        const uint16_t pc = generated->pc;
        const uint16_t bank = gb_resolve_rom_bank(generated, pc);
        uint8_t opcode[3];
        opcode_bytes(generated, pc, opcode);
        const uint16_t wait_loop = wait_loop_length(generated, pc);

        gb_debug_step(generated, 0);
        gb_debug_step(interpreter, 1);
        gb_diff_align_wait_loop(generated, interpreter, pc, wait_loop);
        settle(generated);
        settle(interpreter);

        if (n == o.inject_mismatch_step) {
            interpreter->a ^= 0x01;
            std::fprintf(stderr, "[DIFF] Injected mismatch at step %llu\n", (unsigned long long)n);
        }

        if (generated->fallback_in_step) {
            uint16_t fb_bank = generated->fallback_bank, fb_address = generated->fallback_address;
            if (o.log_fallbacks && (fb_bank != logged_bank || fb_address != logged_address)) {
                std::fprintf(stderr, "[DIFF] Generated fallback to interpreter at %03X:%04X\n", fb_bank, fb_address);
                if (fb_address >= 0x8000) gb_diff_print_code_bytes(stderr, "Generated fallback", generated, fb_address);
                logged_bank = fb_bank;
                logged_address = fb_address;
            }
            if (o.fail_on_fallback) {
                std::snprintf(message, sizeof message, "generated fallback to interpreter at %03X:%04X", fb_bank,
                              fb_address);
                fill_result(result, false, n - 1, frames, n, fb_address, fb_bank, message);
                std::fprintf(stderr, "[DIFF] %s\n", message);
                return false;
            }
        }

        if (!compare(generated, interpreter, o.compare_memory, message)) {
            std::fprintf(stderr, "[DIFF] Mismatch at step %llu before %03X:%04X opcode=%02X %02X %02X\n",
                         (unsigned long long)n, bank, pc, opcode[0], opcode[1], opcode[2]);
            std::fprintf(stderr, "[DIFF] %s\n", message);
            gb_diff_print_state(stderr, "Generated", generated);
            gb_diff_print_state(stderr, "Interpreter", interpreter);
            if (pc >= 0x8000) {
                gb_diff_print_code_bytes(stderr, "Generated", generated, pc);
                gb_diff_print_code_bytes(stderr, "Interpreter", interpreter, pc);
            }
            fill_result(result, false, n - 1, frames, n, pc, bank, message);
            return false;
        }
        zorv_clear_write_spans(generated);
        zorv_clear_write_spans(interpreter);

        if (generated->frame_done) {
            gb_reset_frame(generated);
            gb_reset_frame(interpreter);
            if (scripted) {
                script->frame++;
                apply_script();
            }
            frames++;
            dark_run = 0;
            if (o.frame_limit && frames >= o.frame_limit) return matched(n);
        } else if (o.frame_limit && generated->frame_cycles >= kFrameCycles) {
            // A program may keep the LCD off for good: as in the frame loops,
            // after a second without a frame each frame's time counts toward
            // the frame limit, so that a run with only that limit ends.
            gb_reset_frame(generated);
            gb_reset_frame(interpreter);
            if (++dark_run > kDarkGrace && ++frames >= o.frame_limit) return matched(n);
        }

        if (o.log_interval && --to_log == 0) {
            to_log = o.log_interval;
            uint16_t now = generated->pc;
            unsigned now_bank = gb_resolve_rom_bank(generated, now);
            if (step_limit)
                std::fprintf(stderr, "[DIFF] Matched %llu/%llu steps at %03X:%04X (frames=%llu)\n",
                             (unsigned long long)n, (unsigned long long)step_limit, now_bank, now,
                             (unsigned long long)frames);
            else
                std::fprintf(stderr, "[DIFF] Matched %llu steps at %03X:%04X (frames=%llu)\n", (unsigned long long)n,
                             now_bank, now, (unsigned long long)frames);
        }

        if (step_limit && n >= step_limit) return matched(n);
    }
}
