/*
 * Puts shared text on the clipboard and opens links by running an external program. Open turns the
 * link into a web address, RunOpener starts the program and polls it, and the outcome decides
 * which message goes to say_. The caller is blocked during that wait.
 */
#include "app/desktop/sdl_share_targets.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "app/frontend/store_web_address.h"
#include "engine/core/log.h"
#include "engine/core/translation.h"

namespace furrow {

void SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) {
    say_(TrLater("Link copied"));
  } else {
    Log::Error(std::string("desktop: the clipboard refused the text: ") + SDL_GetError());
    say_(TrLater("Could not copy the link"));
  }
}

namespace {

enum class Opening { Opened, Refused, StillBusy };

// Runs `program url` and waits up to two seconds for its answer. A program still running is
// left to finish in the background, reaped by a thread of its own.
Opening RunOpener(const std::string& program, const std::string& url, std::string& why) {
  // The list must end with a null pointer. The address is a single argument and goes through no
  // shell, so characters such as & need no quoting.
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()),
                          nullptr};
  pid_t child = 0;
  // posix_spawnp returns the error number itself, so errno is not consulted here.
  if (int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ)) {
    why = program + " cannot be started: " + std::strerror(error);
    return Opening::Refused;
  }
  // 200 polls with 10 ms of sleep after each make the two seconds.
  for (int waited = 0; waited < 200; ++waited) {
    int status = 0;
    pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Opening::Opened;
      why = program + " refused it (" +
            (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                               : std::string("ended by a signal")) +
            ")";
      return Opening::Refused;
    }
    if (done < 0 && errno != EINTR) {
      why = program + " could not be waited for: " + std::strerror(errno);
      return Opening::Refused;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A finished child stays a zombie until someone waits for it. The thread outlives this call, so
  // it takes the pid by value.
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return Opening::StillBusy;
}

}  // namespace

void SdlUrlOpener::Open(const std::string& url) {
  const std::string address = StoreWebAddress(url);
  std::string why;
  switch (RunOpener(program_, address, why)) {
    case Opening::Opened:
      say_(TrLater("Opened in your browser"));
      return;
    case Opening::StillBusy:
      say_(TrLater("Opening in your browser"));
      return;
    case Opening::Refused:
      Log::Error("desktop: " + address + " cannot be opened: " + why);
      // Tested on the link as it was given, because address already holds the web form.
      say_(url.rfind("market://", 0) == 0 ? TrLater("Could not open the store page")
                                          : TrFormat("Could not open {0}", {address}));
      return;
  }
}

}  // namespace furrow
