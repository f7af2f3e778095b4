/*
 * Prints first, because SDL_ShowSimpleMessageBox blocks until the user dismisses it.
 */
#include "app/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "platform/presentation.h"

void gb_show_error_message(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    if (g_window) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", text, nullptr);
}
