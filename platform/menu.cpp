#include "platform/menu.h"

// The menu and overlay are not part of this build yet; these keep their
// places in the event and render paths.
void menu_init(SDL_Window*, SDL_Renderer*) {}
void menu_shutdown() {}
void menu_process_event(const SDL_Event&) {}
void menu_draw_frame(SDL_Renderer*) {}
