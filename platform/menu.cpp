/*
 * Runs the life of the Dear ImGui context and draws one frame of it per menu_draw_frame call.
 * menu_init must succeed first: it sets g_imgui_ready, without which event handling, drawing and
 * shutdown do nothing.
 */
#include "platform/menu.h"

#include <algorithm>

#include "platform/imgui_host.h"
#include "platform/presentation.h"

namespace {
bool g_imgui_ready = false;
}

void menu_init(SDL_Window* window, SDL_Renderer* renderer) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
    // Window placement is the menu's own business, never a file beside the game.
    io.IniFilename = nullptr;
    ImGui::StyleColorsDark();
    g_imgui_ready = imgui_backends_init(window, renderer);
    // With the flag left false, menu_shutdown returns early, so the context has to be destroyed
    // here.
    if (!g_imgui_ready) ImGui::DestroyContext();
}

void menu_shutdown() {
    if (!g_imgui_ready) return;
    imgui_backends_shutdown();
    ImGui::DestroyContext();
    g_imgui_ready = false;
}

void menu_process_event(const SDL_Event& event) {
    if (g_imgui_ready) ImGui_ImplSDL2_ProcessEvent(&event);
}

// The smaller side decides: 1920x1080 gives 1.5, held to 1.25, and 800x600 gives 0.83, raised to
// 0.95. An empty display gets 1.0.
float menu_ui_scale(float w, float h) {
    float m = std::min(w, h);
    if (m <= 0) return 1.0f;
    return std::min(1.25f, std::max(0.95f, m / 720.0f));
}

void menu_build_frame(float ui_scale) {
    if (g_show_menu) render_settings_menu(ui_scale);
    else if (g_show_overlay) render_overlay();
    render_port_frame();
}

void menu_draw_frame(SDL_Renderer* renderer) {
    if (!g_imgui_ready) return;
    imgui_backends_new_frame();
    ImGui::NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    float scale = menu_ui_scale(io.DisplaySize.x, io.DisplaySize.y);
    io.FontGlobalScale = scale;
    menu_build_frame(scale);
    ImGui::Render();
    imgui_backends_render(renderer);
}
