/*
 * Opens an SDL window with its OpenGL context and then answers for its size, mode and refresh
 * rate. Open runs in a fixed order: environment check, SDL_Init, driver check, GL attributes,
 * window, context, swap interval. A failure on the way sets `error` and returns null, so a Window
 * exists only with both handles valid. Its destructor then takes them down and shuts SDL down with
 * them.
 */
#include "app/desktop/window.h"

#include <SDL.h>

namespace furrow {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string& error) {
  // Asked nowhere to draw, SDL would try each driver in turn, and Wayland's says so on stderr.
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to drawing nowhere; that is no window, unless asked for.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "SDL has only its " + driver + " video driver";
    SDL_Quit();
    return nullptr;
  }
  // SDL reads these attributes while creating the window and context, so they must be set after
  // SDL_Init and before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // One sample a pixel: the renderer smooths the scene's edges in a buffer of its own.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // A null window leaves the context null too, so the one `!context` test below covers both
  // failures. No Window owns the handles yet, so a window left without a context is destroyed by
  // hand.
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (window && !context) SDL_DestroyWindow(window);
  if (!context) {
    error = std::string("a window with an OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  // Acts on the current context, which SDL_GL_CreateContext has just made current; 1 ties Swap to
  // the display's refresh.
  SDL_GL_SetSwapInterval(1);
  return std::unique_ptr<Window>(new Window(window, context));
}

Window::~Window() {
  // The context goes before the window it was made for, and SDL_Quit comes last.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

void Window::SetFullScreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullScreen() const {
  // The desktop flag contains SDL_WINDOW_FULLSCREEN's bit, so either kind of full screen answers
  // true.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::WindowSize(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace furrow
