// The settings menu, the overlay, the binding editor and the game panel
// draw list: one Dear ImGui frame drawn over each presented picture.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/input.h"

void menu_init(SDL_Window* window, SDL_Renderer* renderer);
void menu_shutdown();
// Hands an event to ImGui first (when its context exists).
void menu_process_event(const SDL_Event& event);
// Opens, fills and renders one ImGui frame.
void menu_draw_frame(SDL_Renderer* renderer);

// 1.0 for a window whose smaller side is 720, held to 0.95-1.25.
float menu_ui_scale(float display_w, float display_h);
// The windows of one frame, between ImGui::NewFrame and ImGui::Render:
// the settings menu or the overlay, then the game panel.
void menu_build_frame(float ui_scale);

void render_settings_menu(float ui_scale);
// What the menu's "Delete Slot", "Reset Display" and latency slider do.
void menu_delete_savestate_slot(int slot);
void menu_reset_display();
void menu_set_audio_latency(int latency_ms);
void render_overlay();
void render_port_frame();
void render_binding_editor(const char* title, GBBindingCaptureDevice device,
                           GBInputBinding (*bindings)[GB_BINDING_SLOTS], int first, int end);
std::string binding_display_label(const GBInputBinding& binding);
