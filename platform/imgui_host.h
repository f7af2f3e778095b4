// Dear ImGui with its SDL2 platform backend and SDL_Renderer backend. The
// backends' names changed between releases; these wrappers take either.
#pragma once

#include <SDL.h>
#include <imgui.h>

#if __has_include(<imgui_impl_sdl2.h>)
#include <imgui_impl_sdl2.h>
#else
#include <imgui_impl_sdl.h>
#endif

#if __has_include(<imgui_impl_sdlrenderer2.h>)
#include <imgui_impl_sdlrenderer2.h>
// Pastes a function name onto the backend's prefix: Init becomes ImGui_ImplSDLRenderer2_Init.
#define QUENVALE_IMGUI_RENDERER(name) ImGui_ImplSDLRenderer2_##name
#else
#include <imgui_impl_sdlrenderer.h>
#define QUENVALE_IMGUI_RENDERER(name) ImGui_ImplSDLRenderer_##name
#endif

// Needs an ImGui context. If the renderer backend fails, the platform backend is shut down again,
// so false leaves neither running.
inline bool imgui_backends_init(SDL_Window* window, SDL_Renderer* renderer) {
#if IMGUI_VERSION_NUM >= 18700
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window, renderer)) return false;
#else
    if (!ImGui_ImplSDL2_InitForSDLRenderer(window)) return false;
#endif
    if (QUENVALE_IMGUI_RENDERER(Init)(renderer)) return true;
    ImGui_ImplSDL2_Shutdown();
    return false;
}

// Takes the backends down in the reverse of their start order, while the ImGui context still
// exists.
inline void imgui_backends_shutdown() {
    QUENVALE_IMGUI_RENDERER(Shutdown)();
    ImGui_ImplSDL2_Shutdown();
}

// Call before ImGui::NewFrame, which uses the display size and input set here.
inline void imgui_backends_new_frame() {
    QUENVALE_IMGUI_RENDERER(NewFrame)();
    ImGui_ImplSDL2_NewFrame();
}

// Call after ImGui::Render, which produces the draw data.
inline void imgui_backends_render(SDL_Renderer* renderer) {
#if IMGUI_VERSION_NUM >= 19000
    QUENVALE_IMGUI_RENDERER(RenderDrawData)(ImGui::GetDrawData(), renderer);
#else
    (void)renderer;
    QUENVALE_IMGUI_RENDERER(RenderDrawData)(ImGui::GetDrawData());
#endif
}
