#include "app/web/web_app.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/frontend/canvas_fit.h"
#include "app/frontend/draw_scale.h"
#include "app/frontend/frame_stepper.h"
#include "app/frontend/glyph_atlas.h"
#include "app/frontend/language_choice.h"
#include "app/frontend/ui_painter.h"
#include "app/game_host.h"
#include "app/loop/front_end_loop.h"
#include "app/player_closes_ads.h"
#include "app/publisher_ad_caps.h"
#include "app/register_types.h"
#include "app/render/renderer.h"
#include "app/render/ui_renderer.h"
#include "app/web/browser.h"
#include "app/web/local_storage_analytics_sink.h"
#include "app/web/local_storage_prefs_store.h"
#include "app/web/local_storage_settings.h"
#include "app/web/web_audio_backend.h"
#include "app/web/web_input.h"
#include "app/web/web_share_targets.h"
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/controlled_vehicle.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_settings_home.h"
#include "engine/storage/prefs.h"
#include "engine/visual/render_settings.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/android/simulated_java_bridge.h"
#include "platform/device/simulated_device.h"

// The page's side (web/page_library.js): the frames drawn and their time, for tests and
// benchmarks; the frame the page lets a step-mode game run to.
extern "C" {
void furrow_tell_page(int drawn, int gameFrame, double nowMs, double frameMs, double sceneScale);
int furrow_page_until(int fromQuery);
}

namespace furrow {

namespace {

constexpr const char* kCanvas = "#canvas";

// The canvas's size on the page, in CSS pixels, and the pixel ratio of the screen.
struct PageSize {
  double cssWidth = 0, cssHeight = 0;
  int pixelWidth = 0, pixelHeight = 0;
};

// Pixels the canvas backs a CSS pixel with: the screen's, but at most two, which keeps the
// interface sharp on a phone while a 3x screen does not draw more than twice as many pixels.
double PixelRatio() { return std::min(emscripten_get_device_pixel_ratio(), 2.0); }

PageSize MeasureCanvas() {
  PageSize size;
  emscripten_get_element_css_size(kCanvas, &size.cssWidth, &size.cssHeight);
  const double ratio = PixelRatio();
  size.pixelWidth = static_cast<int>(size.cssWidth * ratio + 0.5);
  size.pixelHeight = static_cast<int>(size.cssHeight * ratio + 0.5);
  return size;
}

GameHostOptions HostOptions(const std::string& query,
                            const std::shared_ptr<LocalStorageAnalyticsSink>& analytics) {
  GameHostOptions host;
  host.contentDir = "/content";
  host.fixedStep = FrameStepper::kStep;
  // With `fresh` the local storage store is never opened, so its item is neither read nor written.
  // Analytics still go to the sink given here.
  if (Browser::QueryHas(query, "fresh"))
    host.prefs = std::make_unique<MemoryPrefsStore>();
  else
    host.prefs = LocalStoragePrefsStore::Open();
  // Shared with Game, which has to flush the same sink that the host sends to.
  host.analyticsSink = analytics;
  return host;
}

class Game {
 public:
  Game(const std::string& query, std::unique_ptr<Renderer> renderer)
      : renderer_(std::move(renderer)),
        analytics_(std::make_shared<LocalStorageAnalyticsSink>()),
        host_(HostOptions(query, analytics_)),
        world_(host_.world()),
        input_(world_, host_.ads(), kCanvas),
        loop_(world_, host_.ads(), input_.router()),
        stepMode_(Browser::QueryHas(query, "step")),
        until_(std::atoi(Browser::QueryValue(query, "until").c_str())),
        fresh_(Browser::QueryHas(query, "fresh")),
        autoplay_(Browser::QueryHas(query, "autoplay")),
        scene_(Browser::QueryValue(query, "scene")) {
    world_.renderSettings().SetParticlesDrawn(true);  // the renderer draws them
    LetThePlayerCloseFullScreenAds(host_.ads());
    ApplyPublisherAdCaps(host_.ads());
    TouchOrNot();
    world_.audio().SetBackend(std::make_unique<WebAudioBackend>());
    auto say = [this](std::string text) { loop_.Say(std::move(text)); };
    host_.java().SetClipboard(std::make_shared<WebShare>(say));
    host_.device().SetUrlOpener(std::make_shared<WebUrlOpener>(say));
    // A fresh game, as the desktop's, keeps to the defaults and writes nothing back.
    if (!fresh_) {
      ParsedSettings own = LocalStorageSettings::Load();
      for (const std::string& problem : own.problems) Log::Warning("settings: " + problem);
      world_.playerSettings().Change(own.settings);
    }
    ApplySettings();
  }

  bool Load() {
    const bool loaded = scene_.empty() ? host_.LoadFirstScene() : world_.scenes().LoadNow(scene_);
    loop_.RestartClock();  // the first frame should not make up for the load
    return loaded;
  }

  void Frame() {
    const double started = emscripten_get_now();
    const PageSize size = MeasureCanvas();
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    if (width != size.pixelWidth || height != size.pixelHeight) {
      emscripten_set_canvas_element_size(kCanvas, size.pixelWidth, size.pixelHeight);
      width = size.pixelWidth;
      height = size.pixelHeight;
    }
    input_.SetFit(CanvasFit(static_cast<int>(size.cssWidth), static_cast<int>(size.cssHeight)));
    input_.ReadGamepads();
    TouchOrNot();
    const Browser::SafeInsets safe = Browser::SafeArea();
    const double ratio = PixelRatio();
    loop_.SetSafeArea(static_cast<float>(safe.left * ratio), static_cast<float>(safe.top * ratio),
                      static_cast<float>(safe.right * ratio),
                      static_cast<float>(safe.bottom * ratio));
    // Step mode's pictures are compared with kept ones: drawn at the scale they start at.
    if (lastFrameStart_ > 0 && !stepMode_) drawScale_.FrameTook((started - lastFrameStart_) / 1000);
    lastFrameStart_ = started;
    Reachability();
    if (host_.device().quitRequested()) {
      Browser::ReturnToStart();
      emscripten_cancel_main_loop();
      return;
    }
    if (stepMode_) {
      const int until = furrow_page_until(until_);
      if (until <= 0 || frame_ < until) {
        loop_.StepOnce();
        ++frame_;
      }
    } else {
      loop_.StepByWallClock();
      ++frame_;
    }
    if (world_.playerSettings().changeCount() != settingsSeen_) {
      ApplySettings();
      std::string why;
      if (!fresh_ && !LocalStorageSettings::Save(world_.playerSettings().settings(), why))
        Log::Warning("settings: " + why);
    }
    const bool awake = host_.device().sleepTimeout() == SleepTimeout::NeverSleep;
    if (awake != awake_) Browser::KeepAwake(awake_ = awake);
    analytics_->Flush();
    loop_.Draw(*renderer_, ui_, width, height, {}, drawScale_.scale());
    ++drawn_;
    furrow_tell_page(drawn_, frame_, emscripten_get_now(), emscripten_get_now() - started,
                     drawScale_.scale());
  }

  // Where the active UI object at `path` is on the page, in CSS pixels from the canvas's top
  // left.
  std::string RectOnPage(const std::string& path) {
    GameObject* object = world_.Find(path);
    // An empty string stands for an object that is missing, inactive or without a rectangle.
    if (!object || !object->activeInHierarchy() || !object->rect) return "";
    const PageSize size = MeasureCanvas();
    CanvasFit fit(static_cast<int>(size.cssWidth), static_cast<int>(size.cssHeight));
    const UiRect& r = *object->rect;
    char text[96];
    // Positions are scaled and then shifted, sizes only scaled: with an offset of 20 and a scale
    // of 0.5, x = 100 lands at 70.0 and a width of 100 becomes 50.0.
    std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f", fit.offsetX() + r.x * fit.scale(),
                  fit.offsetY() + r.y * fit.scale(), r.width * fit.scale(), r.height * fit.scale());
    return text;
  }

  World& world() { return world_; }
  const SimulatedAdNetwork& ads() { return host_.ads(); }
  bool touchScreen() { return host_.device().touchScreen(); }

 private:
  // The settings screen's changes take effect at once.
  void ApplySettings() {
    const PlayerSettings& own = world_.playerSettings().settings();
    loop_.SetTextScale(own.TextScale());
    renderer_->UseColourBlindSafeField(own.colours == PlayerSettings::Colours::ColourBlindSafe);
    // The road played in the page prints what the headless runner prints: in English.
    if (!autoplay_ && own.language != languageShown_) {
      languageShown_ = own.language;
      UseLanguage(ChooseLanguage(own.language, Browser::Languages()), CatalogueFolders("/content"));
    }
    settingsSeen_ = world_.playerSettings().changeCount();
  }

  // The hints and controls follow the input the player uses, so a desktop browser is not taken
  // for a phone.
  void TouchOrNot() {
    const bool touch = Browser::TouchInput();
    if (touch == host_.device().touchScreen()) return;
    host_.device().SetTouchScreen(touch);
    Log::Debug(std::string("web: the player plays by ") + (touch ? "touch" : "mouse and keys"));
  }

  void Reachability() {
    const bool online = Browser::Online();
    // Only a change is passed on and logged. online_ starts true, so a game that starts online
    // does nothing here.
    if (online == online_) return;
    online_ = online;
    // The browser's flag does not tell the kind of connection, so being online is reported as a
    // local network.
    host_.device().SetReachability(online ? NetworkReachability::ViaLocalAreaNetwork
                                          : NetworkReachability::NotReachable);
    Log::Info(std::string("web: the browser is ") + (online ? "online" : "offline"));
  }

  // Declared first: the GL objects need the context made in Start.
  std::unique_ptr<Renderer> renderer_;
  UiRenderer ui_{GlyphAtlas::Shared()};
  std::shared_ptr<LocalStorageAnalyticsSink> analytics_;
  GameHost host_;
  World& world_;
  WebInput input_;
  FrontEndLoop loop_;
  DrawScale drawScale_{PixelRatio()};
  double lastFrameStart_ = 0;
  bool stepMode_;
  int until_;
  bool fresh_;
  bool autoplay_;
  std::uint64_t settingsSeen_ = 0;
  std::string languageShown_;  // the setting the texts are shown by
  std::string scene_;
  int frame_ = 0;
  int drawn_ = 0;
  bool online_ = true;
  bool awake_ = false;
};

// Null until Start has a context, so the exported functions test it; RunFrame need not, as the
// loop is set only after the Game exists.
Game* theGame = nullptr;

void RunFrame(void*) { theGame->Frame(); }

// The start goes in steps, each a task of the page's own, so that the page answers between
// them and no one task holds its main thread long. The types are registered and the atlas baked
// on threads meanwhile; the game is made once both are done, looked at every few milliseconds.
struct Starting {
  std::string query;
  std::unique_ptr<Renderer> renderer;
  std::atomic<bool> registered{false};
};
Starting* starting = nullptr;

constexpr int kLookAgainMs = 5;

void Then(void (*step)(void*), int afterMs = 0) { emscripten_async_call(step, nullptr, afterMs); }

void LoadTheFirstScene(void*) {
  if (!theGame->Load()) {
    Log::Error("web: the first scene cannot be loaded");
    return;
  }
  emscripten_set_main_loop_arg(RunFrame, nullptr, 0, false);
}

void MakeTheGame(void*) {
  if (!starting->registered || !GlyphAtlas::SharedReady()) return Then(MakeTheGame, kLookAgainMs);
  std::unique_ptr<Starting> done(starting);
  starting = nullptr;
  theGame = new Game(done->query, std::move(done->renderer));  // lives as long as the page
  Then(LoadTheFirstScene);
}

void MakeTheRenderer(void*) {
  starting->renderer = std::make_unique<Renderer>();
  Then(MakeTheGame);
}

}  // namespace

bool WebApp::Start(const std::string& query) {
  // The atlas bakes on threads of its own while the context, the renderer and the game are made.
  GlyphAtlas::BakeSharedAhead();
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;
  attributes.depth = true;
  attributes.antialias = false;  // the renderer smooths the scene in a buffer of its own
  // The renderer uses WebGL 2 alone; turning on every extension the browser has costs a tenth
  // of a second on a software GPU.
  attributes.enableExtensionsByDefault = false;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    Log::Error("web: this browser gives no WebGL 2 context; the game cannot be drawn");
    return false;
  }
  emscripten_webgl_make_context_current(context);
  starting = new Starting{query, nullptr};
  std::thread([registered = &starting->registered] {
    RegisterAllTypes();
    *registered = true;
  }).detach();
  Then(MakeTheRenderer);
  return true;
}

}  // namespace furrow

// For the page's tests: where a UI object is, as "x y width height" in CSS pixels ("" when it
// is not there).
extern "C" EMSCRIPTEN_KEEPALIVE const char* furrow_rect_on_page(const char* path) {
  // Static, so the pointer stays valid after the return; the next call overwrites the text.
  static std::string text;
  text = furrow::theGame ? furrow::theGame->RectOnPage(path) : "";
  return text.c_str();
}

// For the page's tests: a stored value as the game reads it.
extern "C" EMSCRIPTEN_KEEPALIVE int furrow_stored_int(const char* key) {
  return furrow::theGame ? furrow::theGame->world().prefs().GetInt(key) : 0;
}

// For the page's tests: a value stored as the game stores it (the control scheme, say).
extern "C" EMSCRIPTEN_KEEPALIVE void furrow_store_int(const char* key, int value) {
  if (furrow::theGame) furrow::theGame->world().prefs().SetInt(key, value);
}

// For the page's tests: the scene `name` loaded now; 0 when it cannot be.
extern "C" EMSCRIPTEN_KEEPALIVE int furrow_load_scene(const char* name) {
  return furrow::theGame && furrow::theGame->world().scenes().LoadNow(name) ? 1 : 0;
}

// For the page's tests: where the controlled vehicle heads, in degrees clockwise seen from
// above (0 along +z), and how far it is from the origin, as "heading distance"; "" with none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* furrow_vehicle_pose() {
  static std::string text;
  text.clear();
  furrow::Component* vehicle =
      furrow::theGame ? furrow::theGame->world().controlledVehicle().Get<furrow::Component>()
                      : nullptr;
  if (!vehicle) return "";
  const furrow::Transform& transform = vehicle->gameObject().transform();
  const furrow::Vector3 forward = transform.forward(), at = transform.position();
  char line[64];
  std::snprintf(line, sizeof line, "%.3f %.3f",
                std::atan2(forward.x, forward.z) / furrow::kDegToRad,
                std::sqrt(at.x * at.x + at.z * at.z));
  text = line;
  return text.c_str();
}

// For the page's tests: 1 while a full-screen ad covers the game.
extern "C" EMSCRIPTEN_KEEPALIVE int furrow_ad_showing() {
  return furrow::theGame && furrow::theGame->ads().Showing() ? 1 : 0;
}

// For the page's tests: 1 while the game takes the player for one playing by touch.
extern "C" EMSCRIPTEN_KEEPALIVE int furrow_touch_input() {
  return furrow::theGame && furrow::theGame->touchScreen() ? 1 : 0;
}
