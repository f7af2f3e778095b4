/*
 * Draws the two layers that sit over the game picture besides the settings menu. render_overlay
 * fills a small ImGui window with timing, audio and interpreter figures read from shared globals
 * and the registered context. render_port_frame scales the draw commands in g_port_frame from
 * panel coordinates to the display. Both must run between ImGui::NewFrame and ImGui::Render.
 */
#include <cstring>

#include "platform/audio_output.h"
#include "platform/audio_stats_log.h"
#include "platform/imgui_host.h"
#include "platform/menu.h"
#include "platform/port_module.h"
#include "platform/presentation.h"
#include "runtime/gb_context.h"

void render_overlay() {
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_Always, ImVec2(0, 0));
    ImGui::SetNextWindowBgAlpha(0.35f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("Overlay", nullptr, flags)) {
        update_audio_stats_from_ring();
        ImGui::Text("FPS: %.1f", ImGui::GetIO().Framerate);
        ImGui::Text("%s", "Press ESC for Menu");
        ImGui::Text("%s", "Use F1 or a shortcut binding for Overlay");
        // A mode outside 0-3 is shown under name 3, which keeps the array index in range.
        int mode = g_render_scaling_mode >= 0 && g_render_scaling_mode < 4 ? g_render_scaling_mode : 3;
        ImGui::Text("Viewport: %d x %d (%s)", g_game_viewport.w, g_game_viewport.h, g_render_scaling_mode_names[mode]);
        // Guards the divisions below. The audio and interpreter lines sit in the same block, so
        // they also wait for the first timed frame.
        if (g_timing_frame_count != 0) {
            const double n = g_timing_frame_count;
            ImGui::Text("Render: %.1fms, VSync: %.1fms", float(g_timing_render_total / n),
                        float(g_timing_vsync_total / n));
            ImGui::Text("Upload: %.2f Compose: %.2f Present: %.2f", float(g_last_timing.upload_ms),
                        float(g_last_timing.compose_ms), float(g_last_timing.present_ms));
            // The distance from read to write position, which is negative once the writer has
            // wrapped and the reader has not. Write 100 and read 300 give -200, and adding the
            // ring size yields the true fill. Relaxed loads will do, since the number is only
            // displayed.
            int64_t fill = int64_t(g_audio_ring.write_pos.load(std::memory_order_relaxed)) -
                           int64_t(g_audio_ring.read_pos.load(std::memory_order_relaxed));
            if (fill < 0) fill += GB_AUDIO_RING_FRAMES;
            uint64_t underruns = g_audio_ring.underruns.load(std::memory_order_relaxed);
            // The 64-bit underrun count is held at the 32-bit maximum instead of wrapping back to
            // a small number.
            ImGui::Text("AudioBuf: %u/%u, Underruns:%u", uint32_t(fill), GB_AUDIO_RING_FRAMES,
                        underruns > 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(underruns));
            ImGui::Text("Smooth Slow Frames: %s", g_smooth_lcd_transitions ? "On" : "Off");
            ImGui::TextUnformatted(audio_stats_get_summary());
            const GBContext* ctx = g_registered_ctx;
            if (ctx && (ctx->dispatch_fallbacks || ctx->interpreter_entries || ctx->coverage_gap)) {
                ImGui::Separator();
                ImGui::Text("Interp: frame %u total %llu entries %llu", ctx->frame_fallbacks,
                            (unsigned long long)ctx->dispatch_fallbacks, (unsigned long long)ctx->interpreter_entries);
                const GBInterpreterHotspot& top = ctx->hotspots[0];
                if (top.used && top.entries != 0)
                    ImGui::Text("Hotspot: %03X:%04X (%llu hits)", top.bank, top.address,
                                (unsigned long long)top.entries);
            }
        }
    }
    // ImGui requires End after each Begin, even when Begin returned false, so it stays outside the
    // if.
    ImGui::End();
}

void render_port_frame() {
    const GBPortFrame& f = g_port_frame;
    // The zero tests on width and height also protect the divisions below.
    if (!g_port_frame_valid || f.state != GB_PORT_FRAME_READY || f.width == 0 || f.height == 0 ||
        f.command_count == 0)
        return;
    // The foreground list is drawn above all ImGui windows, so the panel also covers an open menu
    // or overlay.
    ImDrawList* list = ImGui::GetForegroundDrawList();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Each axis has its own scale: a panel 160 wide on a display 640 wide gives sx = 4, so x = 10
    // lands at 40.
    const float sx = display.x / float(f.width), sy = display.y / float(f.height);
    const uint64_t n = f.command_count < GB_PORT_MAX_COMMANDS ? f.command_count : GB_PORT_MAX_COMMANDS;
    for (uint64_t i = 0; i < n; i++) {
        const GBPortDrawCommand& c = f.commands[i];
        // 0xRRGGBBAA byte-reversed is ImGui's packed 0xAABBGGRR.
        const ImU32 colour = __builtin_bswap32(c.color);
        const ImVec2 p(float(c.x) * sx, float(c.y) * sy);
        if (c.kind == 1) {
            // The text may fill its array with no terminator, so its length is bounded by the
            // array size.
            list->AddText(p, colour, c.text, c.text + strnlen(c.text, sizeof c.text));
        } else if (c.kind == 0) {
            // The sums in 64 bits: panel coordinates are the module's, not ours.
            const ImVec2 q(float(int64_t(c.x) + c.w) * sx, float(int64_t(c.y) + c.h) * sy);
            list->AddRectFilled(p, q, colour, 10.0f, 0);
        }
    }
}
