/*
 * Draws the rows in which inputs are assigned to actions, and names a stored binding for display.
 * A click on a slot only arms a capture in the shared g_binding_capture_ variables; the event
 * handling later commits or cancels it, and until then the slot shows a prompt. Clearing a slot
 * takes effect at once.
 */
#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/imgui_host.h"
#include "platform/menu.h"

namespace {

// Columns: generic, Xbox-style, PlayStation-style, A-right/B-bottom layout.
const char* const kButtonLabels[15][4] = {
    {"South / Bottom", "A (Bottom)", "Cross (Bottom)", "B (Bottom)"},
    {"East / Right", "B (Right)", "Circle (Right)", "A (Right)"},
    {"West Face", "West Face", "West Face", "West Face"},
    {"North Face", "North Face", "North Face", "North Face"},
    {"Back / Select", "View / Back", "Create / Share", "-"},
    {"Guide / Home", "Xbox / Guide", "PS", "Home"},
    {"Start", "Menu / Start", "Options", "+"},
    {"Left Stick Click", "Left Stick Click", "Left Stick Click", "Left Stick Click"},
    {"Right Stick Click", "Right Stick Click", "Right Stick Click", "Right Stick Click"},
    {"Left Shoulder", "LB", "L1", "L"},
    {"Right Shoulder", "RB", "R1", "R"},
    {"D-Pad Up", "D-Pad Up", "D-Pad Up", "D-Pad Up"},
    {"D-Pad Down", "D-Pad Down", "D-Pad Down", "D-Pad Down"},
    {"D-Pad Left", "D-Pad Left", "D-Pad Left", "D-Pad Left"},
    {"D-Pad Right", "D-Pad Right", "D-Pad Right", "D-Pad Right"},
};

// Positive, then negative direction.
const char* const kAxisLabels[6][2] = {
    {"Left Stick Right", "Left Stick Left"},   {"Left Stick Down", "Left Stick Up"},
    {"Right Stick Right", "Right Stick Left"}, {"Right Stick Down", "Right Stick Up"},
    {"Left Trigger", "Left Trigger"},          {"Right Trigger", "Right Trigger"},
};

} // namespace

std::string binding_display_label(const GBInputBinding& b) {
    switch (b.kind) {
    case GB_BINDING_KEY: {
        const char* name = SDL_GetScancodeName(SDL_Scancode(b.code));
        // SDL gives an empty name for scancodes it has no name for; those are shown by number.
        if (name && name[0]) return name;
        return "Scancode " + std::to_string(b.code);
    }
    case GB_BINDING_BUTTON: {
        if (b.code < 0 || b.code >= 15) return "Controller Button";
        // A profile outside 1 to 3 falls back to column 0, the generic names.
        int profile = g_controller_label_profile >= 1 && g_controller_label_profile <= 3 ? g_controller_label_profile : 0;
        return kButtonLabels[b.code][profile];
    }
    case GB_BINDING_AXIS_POSITIVE:
    case GB_BINDING_AXIS_NEGATIVE: {
        bool negative = b.kind == GB_BINDING_AXIS_NEGATIVE;
        if (b.code < 0 || b.code >= 6) return negative ? "Axis -" : "Axis +";
        // Code 1 in the negative direction, for example, reads "Left Stick Up".
        return kAxisLabels[b.code][negative ? 1 : 0];
    }
    default: return "Unbound";
    }
}

// Draws the actions from `first` up to but not including `end`. `bindings` is indexed by the
// action itself, not from `first`, so it has to be the whole table.
void render_binding_editor(const char* title, GBBindingCaptureDevice device,
                           GBInputBinding (*bindings)[GB_BINDING_SLOTS], int first, int end) {
    ImGui::TextDisabled("%s", title);
    const float avail = ImGui::GetContentRegionAvail().x;
    const ImGuiStyle& style = ImGui::GetStyle();
    const float pad = style.FramePadding.x, spacing = style.ItemSpacing.x;
    if (first >= end) return;
    // Clamped because the action indexes both the bindings and the name table.
    first = std::max(first, 0);
    end = std::min(end, int(GB_ACTION_COUNT));
    for (int a = first; a < end; a++) {
        // ImGui tells widgets apart by label and ID stack. Title, action and slot together keep
        // the repeated "Clear" buttons and equal binding labels distinct.
        ImGui::PushID(title);
        ImGui::PushID(a);
        ImGui::Text("%s", g_input_action_names[a]);
        const float clear_w = 2 * pad + ImGui::CalcTextSize("Clear").x + 12;
        const bool wide = avail >= 720;
        float slot_w;
        if (wide) {
            float label_w = 0.26f * avail;
            // Label and both slots share one row. With 1000 available, a label of 260, clear
            // buttons of 60 and a spacing of 8, each slot gets (740 - 120 - 32) / 2 = 294.
            slot_w = std::max(120.0f, ((avail - label_w) - 2 * clear_w - 4 * spacing) * 0.5f);
            ImGui::SameLine(label_w);
        } else {
            slot_w = std::max(120.0f, avail - clear_w - spacing);
        }
        for (int k = 0; k < GB_BINDING_SLOTS; k++) {
            bool capturing = g_binding_capture_active && g_binding_capture_device == device &&
                             g_binding_capture_action == a && g_binding_capture_slot == k;
            std::string label = capturing ? "Press Input..." : binding_display_label(bindings[a][k]);
            ImGui::PushID(k);
            // In the narrow layout the second slot starts a row of its own.
            if (wide && k == 1) ImGui::SameLine();
            // Clicking another slot during a capture moves the capture there, and the first slot
            // keeps its binding.
            if (ImGui::Button(label.c_str(), ImVec2(slot_w, 0))) {
                g_binding_capture_active = true;
                g_binding_capture_device = device;
                g_binding_capture_action = GBInputAction(a);
                g_binding_capture_slot = k;
            }
            ImGui::SameLine();
            if (ImGui::Button("Clear", ImVec2(clear_w, 0)))
                assign_binding_slot(device, GBInputAction(a), k, GBInputBinding{GB_BINDING_NONE, 0});
            ImGui::PopID();
        }
        ImGui::PopID();
        ImGui::PopID();
    }
}
