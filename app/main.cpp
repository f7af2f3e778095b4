// On Windows SDL.h renames main to SDL_main, which SDL2main's WinMain enters
// with the command line as UTF-8 arguments; elsewhere this is the plain main.
#include <SDL.h>

#include "app/launcher.h"

int main(int argc, char* argv[]) { return Quenvale__USA__main(argc, argv); }
