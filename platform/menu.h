// Where the settings menu and the overlay join the host: they see every
// event first and draw over each presented picture.
#pragma once

#include <SDL.h>

void menu_init(SDL_Window* window, SDL_Renderer* renderer);
void menu_shutdown();
void menu_process_event(const SDL_Event& event);
void menu_draw_frame(SDL_Renderer* renderer);
