#include "app/desktop/desktop_app.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>

#include "app/data_dir.h"
#include "app/desktop/png_writer.h"
#include "app/desktop/sdl_audio_backend.h"
#include "app/desktop/sdl_input.h"
#include "app/desktop/sdl_share_targets.h"
#include "app/desktop/settings_file.h"
#include "app/desktop/window.h"
#include "app/frontend/banner_clearance.h"
#include "app/frontend/canvas_fit.h"
#include "app/frontend/frame_stats.h"
#include "app/frontend/frame_stepper.h"
#include "app/frontend/glyph_atlas.h"
#include "app/frontend/input_router.h"
#include "app/frontend/language_choice.h"
#include "app/frontend/ui_painter.h"
#include "app/frontend/ui_text.h"
#include "app/game_host.h"
#include "app/loop/front_end_loop.h"
#include "app/player_closes_ads.h"
#include "app/publisher_ad_caps.h"
#include "app/render/renderer.h"
#include "app/render/ui_renderer.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/method_info.h"
#include "engine/core/type_registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_settings_home.h"
#include "engine/storage/prefs.h"
#include "engine/storage/sqlite_prefs_store.h"
#include "engine/ui/button.h"
#include "engine/visual/render_settings.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/android/simulated_java_bridge.h"
#include "platform/device/simulated_device.h"

namespace furrow {

namespace {

GameHostOptions HostOptions(DesktopOptions& options) {
  GameHostOptions host;
  host.contentDir = options.contentDir;
  // Scripted pictures step the game by their own fixed frames; a player's window adds up the
  // wall time into frames of FrameStepper::kStep.
  host.fixedStep = options.step > 0 ? options.step : FrameStepper::kStep;
  // A fresh run keeps its preferences in memory and gets no analytics path; the data directory is
  // not even resolved.
  if (options.fresh) {
    host.prefs = std::make_unique<MemoryPrefsStore>();
  } else {
    std::string dataDir = ResolveDataDir(options.dataDir);
    host.prefs = SqlitePrefsStore::Open(PrefsPath(dataDir));
    host.analyticsFile = dataDir + "/analytics.jsonl";
  }
  return host;
}

// A method of a component by name, with a number for the methods that take one.
bool CallMethod(GameObject& object, const std::string& call) {
  // The call reads type.method or type.method:number. In "Shop.Buy:3" the dot is at 4 and the
  // colon at 8, so the type is "Shop", the name is the 8 - 4 - 1 = 3 characters "Buy" and the
  // number is read from "3".
  std::size_t dot = call.find('.'), colon = call.find(':');
  if (dot == std::string::npos) return false;
  std::string type = call.substr(0, dot);
  std::string name = call.substr(dot + 1, colon == std::string::npos ? colon : colon - dot - 1);
  for (auto& component : object.components()) {
    // The first component of the named type decides the result; a second one of the same type is
    // not tried.
    if (component->TypeName() != type || !component->type()) continue;
    const MethodInfo* method = component->type()->FindMethod(name);
    // A number must be given exactly when the method takes an argument: a missing or a surplus one
    // refuses the call.
    if (!method || (method->arg != ArgKind::None) != (colon != std::string::npos)) return false;
    MethodArg arg;
    // stoi and stof throw when no number can be read or it is out of range; either way the call is
    // refused and the loop goes on.
    try {
      if (method->arg == ArgKind::Int) arg.intValue = std::stoi(call.substr(colon + 1));
      if (method->arg == ArgKind::Float) arg.floatValue = std::stof(call.substr(colon + 1));
    } catch (const std::exception&) {
      return false;
    }
    if (method->arg == ArgKind::String || method->arg == ArgKind::Object) return false;
    method->call(*component, arg);
    return true;
  }
  return false;
}

// A scripted press: the button must be there and clickable, as it would be for a player.
void Press(const DesktopOptions::Press& press, World& world, SimulatedAdNetwork& ads,
           std::ostream& out) {
  if (press.target == "ad-close") {
    if (!ads.Close()) out << "frame " << press.frame << ": no full-screen ad to close\n";
    return;
  }
  // Tested before the general colon form below, which would otherwise look for an object named
  // "load".
  if (press.target.rfind("load:", 0) == 0) {
    SceneManager::LoadScene(press.target.substr(5));
    return;
  }
  // The first colon ends the object's name, so a second one stays with the call:
  // "Car:Engine.SetGear:2" finds Car and calls "Engine.SetGear:2". Without a colon the whole
  // target is the name of a button's object.
  std::size_t colon = press.target.find(':');
  GameObject* object = world.Find(press.target.substr(0, colon));
  if (colon != std::string::npos) {
    if (!object || !CallMethod(*object, press.target.substr(colon + 1)))
      out << "frame " << press.frame << ": " << press.target << " cannot be called\n";
    return;
  }
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  if (!button || !button->IsClickable()) {
    out << "frame " << press.frame << ": " << press.target << " is not a clickable button\n";
    return;
  }
  button->Click();
}

// The frame timer's line at the bottom centre, over a dark band: between the driving controls,
// below the notices, clear of the level and coin labels at the top.
void PaintStats(const std::string& summary, std::vector<UiQuad>& quads) {
  if (summary.empty()) return;
  UiQuad band;
  band.x = 640;
  band.y = 1016;
  band.width = 640;
  band.height = 52;
  band.color = {0, 0, 0, 0.6f};
  quads.push_back(band);
  UiText::Paint(summary, UiRect{652, 1020, 616, 44}, 32, {1, 1, 1, 1}, TextAlign::Left, quads);
}

// The steady clock's zero is arbitrary, so these values serve for differences and not as a time of
// day.
double Seconds(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// The window's side of the host: its sounds, clipboard and browser, the drawn particles and
// the ads' caps.
void WireToWindow(GameHost& host, FrontEndLoop& loop, const DesktopOptions& options) {
  World& world = host.world();
  world.renderSettings().SetParticlesDrawn(true);  // the renderer draws them
  LetThePlayerCloseFullScreenAds(host.ads());
  if (!options.uncappedAds) ApplyPublisherAdCaps(host.ads());
  world.audio().SetBackend(std::make_unique<SdlAudioBackend>());
  auto say = [&loop](std::string text) { loop.Say(std::move(text)); };
  host.java().SetClipboard(std::make_shared<SdlClipboard>(say));
  host.device().SetUrlOpener(std::make_shared<SdlUrlOpener>(say));
  host.device().SetTouchScreen(false);
}

// The player's own settings: read at start into the world's home for them (a line it does not
// understand is logged and ignored); each change there, from the settings screen, F11 or the
// window's size, is applied to the window, the interface and the scene at once and written back.
// A fresh game neither reads nor writes the file.
class WindowSettings {
 public:
  // A scripted picture keeps its window as it is.
  WindowSettings(bool fresh, bool scripted)
      : file_(SettingsFile::DefaultPath()), fresh_(fresh), scripted_(scripted) {
    if (fresh_) return;
    ParsedSettings parsed = file_.Load();
    for (const std::string& problem : parsed.problems) Log::Warning("settings: " + problem);
    loaded_ = parsed.settings;
  }
  // What was read, before the game (and its home for them) exists.
  const PlayerSettings& loaded() const { return loaded_; }
  void Fill(PlayerSettingsHome& home) {
    home_ = &home;
    home.OfferFullScreen(true);
    home.Change(loaded_);
    seen_ = home.changeCount();
    languageShown_ = loaded_.language;
  }

  // The window as the player left it: full screen or not, and its size.
  void Remember(const Window& window) {
    if (!home_ || scripted_) return;
    PlayerSettings now = home_->settings();
    now.fullScreen = window.fullScreen();
    if (!now.fullScreen) window.WindowSize(now.windowWidth, now.windowHeight);
    if (WritePlayerSettings(now) != WritePlayerSettings(home_->settings())) home_->Change(now);
  }

  // Once a frame: whatever changed since the last look takes effect and is saved.
  void Follow(Window& window, FrontEndLoop& loop, Renderer& renderer,
              const std::string& contentDir) {
    if (!home_ || home_->changeCount() == seen_) return;
    seen_ = home_->changeCount();
    const PlayerSettings& now = home_->settings();
    if (now.language != languageShown_) {
      languageShown_ = now.language;
      UseLanguage(ChooseLanguage(now.language, SystemLanguages(std::getenv)),
                  CatalogueFolders(contentDir));
    }
    if (!scripted_ && window.fullScreen() != now.fullScreen) window.SetFullScreen(now.fullScreen);
    loop.SetTextScale(now.TextScale());
    renderer.UseColourBlindSafeField(now.colours == PlayerSettings::Colours::ColourBlindSafe);
    if (fresh_) return;
    std::string why;
    if (!file_.Save(now, why)) Log::Warning("settings: " + why);
  }

 private:
  SettingsFile file_;
  bool fresh_, scripted_;
  PlayerSettings loaded_;
  PlayerSettingsHome* home_ = nullptr;
  std::uint64_t seen_ = 0;
  std::string languageShown_;  // the setting the texts are shown by (--language may differ)
};

// Hands SDL's events to the input; F3 turns the frame figures on screen on and off, F11 full
// screen (remembered, as is the window's size).
void PollEvents(SdlInput& input, int width, int height, Window& window, WindowSettings& settings,
                bool& statsOnScreen) {
  const CanvasFit fit(width, height);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    const bool pressed = event.type == SDL_KEYDOWN && !event.key.repeat;
    if (pressed && event.key.keysym.sym == SDLK_F3) statsOnScreen = !statsOnScreen;
    if (pressed && event.key.keysym.sym == SDLK_F11) {
      window.SetFullScreen(!window.fullScreen());
      settings.Remember(window);
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      settings.Remember(window);
    input.Handle(event, fit, width, height);
  }
}

bool WriteScreenshot(const std::string& path, Renderer& renderer, int width, int height,
                     World& world, std::ostream& out) {
  if (!PngWriter::Write(path, width, height, renderer.ReadPixels(width, height))) {
    out << "furrow desktop: cannot write " << path << "\n";
    return false;
  }
  out << "screenshot " << path << " (" << width << "x" << height << ", scene "
      << world.scenes().activeScene() << ")\n";
  return true;
}

// Keeps frames to the display's rate where the swap does not wait for it (Xvfb).
class FramePacer {
 public:
  explicit FramePacer(double refreshRate)
      : period_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / refreshRate))) {}

  void Wait() {
    next_ += period_;
    const auto now = std::chrono::steady_clock::now();
    if (next_ > now)
      std::this_thread::sleep_until(next_);
    else
      next_ = now;
  }

 private:
  std::chrono::steady_clock::duration period_;
  std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

}  // namespace

std::optional<int> DesktopApp::Run(DesktopOptions options, std::ostream& out, std::string& why) {
  // A scripted picture keeps its own size, whatever the player's window was.
  const bool scripted = options.frames > 0;
  WindowSettings settings(options.fresh, scripted);
  const PlayerSettings& own = settings.loaded();
  std::unique_ptr<Window> window =
      Window::Open("Furrow", scripted ? options.width : own.windowWidth,
                   scripted ? options.height : own.windowHeight, why);
  if (!window) return std::nullopt;
  if (own.fullScreen && !scripted) window->SetFullScreen(true);
  // Declared after the window: the game, its sounds and GL objects go before SDL does.
  Renderer renderer(true, Renderer::Shadows::On, options.msaa);
  renderer.UseColourBlindSafeField(own.colours == PlayerSettings::Colours::ColourBlindSafe);
  GlyphAtlas::UseFontFolder(options.contentDir + "/fonts");
  UseLanguage(ChooseLanguage(options.language.value_or(own.language), SystemLanguages(std::getenv)),
              CatalogueFolders(options.contentDir));
  UiRenderer ui(GlyphAtlas::Shared());
  GameHost host(HostOptions(options));
  World& world = host.world();
  settings.Fill(world.playerSettings());
  InputRouter input(world, host.ads());
  SdlInput sdlInput(input);
  FrontEndLoop loop(world, host.ads(), input);
  loop.SetTextScale(own.TextScale());
  WireToWindow(host, loop, options);

  bool loaded =
      options.scene.empty() ? host.LoadFirstScene() : world.scenes().LoadNow(options.scene);
  if (!loaded) {
    out << "furrow desktop: the first scene cannot be loaded\n";
    return 1;
  }
  loop.RestartClock();  // the first frame should not make up for the load
  FramePacer pacer(window->refreshRate());
  FrameStats stats(Seconds(std::chrono::steady_clock::now()));
  bool statsOnScreen = false;
  BannerClearance clearance;  // a scripted picture fails when a control comes near a banner
  for (int frame = 1;; ++frame) {
    const int width = window->width(), height = window->height();
    const auto frameStart = std::chrono::steady_clock::now();
    PollEvents(sdlInput, width, height, *window, settings, statsOnScreen);
    settings.Follow(*window, loop, renderer, options.contentDir);
    if (input.quitRequested() || host.device().quitRequested()) break;
    for (const DesktopOptions::Press& press : options.presses)
      if (press.frame == frame) Press(press, world, host.ads(), out);
    if (options.step > 0)
      loop.StepOnce();
    else
      loop.StepByWallClock();
    if (options.frames > 0) clearance.Look(world, host.ads());
    loop.Draw(renderer, ui, width, height, [&](std::vector<UiQuad>& quads) {
      if (statsOnScreen) PaintStats(stats.summary(), quads);
    });
    if (options.frames > 0 && frame >= options.frames) {
      for (const std::string& fault : clearance.faults())
        out << "too near a banner: " << fault << "\n";
      if (!options.screenshot.empty() &&
          !WriteScreenshot(options.screenshot, renderer, width, height, world, out))
        return 1;
      return clearance.faults().empty() ? 0 : 1;
    }
    window->Swap();
    const auto frameEnd = std::chrono::steady_clock::now();
    if (stats.Add(Seconds(frameEnd), std::chrono::duration<double>(frameEnd - frameStart).count(),
                  renderer.lastDrawCalls()) &&
        options.stats)
      out << stats.summary() << std::endl;
    if (options.step <= 0) pacer.Wait();  // game time is not the wall's when stepping by frames
  }
  return 0;
}

}  // namespace furrow
