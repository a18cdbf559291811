#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace furrow {

// The SDL window with its OpenGL 3.3 core context. SDL's video and audio are initialised for
// the window's lifetime.
class Window {
 public:
  // Null, with `error` set, when no display can be opened or the GL context fails.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                      std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drawable size in pixels.
  int width() const;
  int height() const;
  // The display's refresh rate in frames a second (60 when it does not say).
  int refreshRate() const;
  // Filling the screen it is on (at the desktop's own resolution), or a window again.
  void SetFullScreen(bool on);
  bool fullScreen() const;
  // The window's size on the desktop, in screen units (not the drawable's pixels).
  void WindowSize(int& width, int& height) const;
  void Swap();

 private:
  Window(SDL_Window* window, void* context) : window_(window), context_(context) {}
  SDL_Window* window_;
  void* context_;  // SDL_GLContext
};

}  // namespace furrow
