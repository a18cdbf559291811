#include "app/autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <thread>

#include "app/frontend/banner_clearance.h"
#include "app/game_host.h"
#include "app/guide_driver.h"
#include "app/publisher_ad_caps.h"
#include "app/save_notice.h"
#include "app/scene_query.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/navigation/level_route.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_shape.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "gameplay/attached_tools_tractor.h"
#include "gameplay/field_cells.h"
#include "gameplay/field_ploughing_script.h"
#include "gameplay/game_manger.h"
#include "gameplay/growing_up_script.h"
#include "gameplay/objective_controller.h"
#include "menus/level_selection.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/device/simulated_device.h"
#include "progress/daily_reward.h"
#include "progress/in_app_purchase.h"
#include "progress/keys.h"
#include "progress/money_management.h"
#include "vehicle/autopilot.h"
#include "vehicle/vehicle_controller.h"

namespace furrow {

namespace {

// As the level label shows it: "01" to "15".
std::string LevelLabel(int index) {
  // The index counts from zero: 8 gives "09", while 9 gives "10" and needs no padding.
  std::string number = std::to_string(index + 1);
  return number.size() < 2 ? "0" + number : number;
}

// An unset reference counts as inactive, so callers can ask about a panel without a null test of
// their own.
bool Active(const Ref<GameObject>& ref) {
  GameObject* go = ref.Get();
  return go && go->activeInHierarchy();
}
template <class T>
bool Active(const Ref<T>& ref) {
  T* c = ref.Get();
  return c && c->gameObject().activeInHierarchy();
}

// The object a scene reference names (an object, or a component's object).
GameObject* ObjectOf(const RefBase& ref) {
  // An empty reference passes through both casts as null and ends in the null return.
  if (auto* go = dynamic_cast<GameObject*>(ref.object())) return go;
  if (auto* c = dynamic_cast<Component*>(ref.object())) return &c->gameObject();
  return nullptr;
}

// A reference field of a component, read through its type's field table.
GameObject* FieldObject(Component& c, std::string_view field) {
  const FieldInfo* f = c.type() ? c.type()->FindField(field) : nullptr;
  // The cast below is valid for these two kinds alone; an unknown name or a field of another kind
  // gives null.
  if (!f || (f->kind != FieldKind::ObjectRef && f->kind != FieldKind::ComponentRef)) return nullptr;
  return ObjectOf(*static_cast<RefBase*>(f->address(c.type()->ownerOf(c))));
}

using field_cells::IsCell;
using field_cells::Unworked;

class Autoplayer {
 public:
  // Building the host moves the preferences out of `options`, so they must not be read from there
  // afterwards. The ad and network settings are applied here, before Run loads the first scene, so
  // that scene's first ad requests already meet them. The Flaky mode has no setup; Watch drives
  // it.
  Autoplayer(AutoplayOptions& options, std::ostream& out)
      : options_(options), out_(out), host_(HostOptions(options)), rng_(options.seed) {
    if (options_.ads == AutoplayOptions::Ads::NoFill) {
      AdUnitScript none;
      none.fill = false;
      host_.ads().SetDefaultScript(none);
    }
    if (options_.ads == AutoplayOptions::Ads::Offline)
      host_.device().SetReachability(NetworkReachability::NotReachable);
    if (options_.ads == AutoplayOptions::Ads::Capped) ApplyPublisherAdCaps(host_.ads());
  }

  int Run() {
    if (!host_.LoadFirstScene()) return Stop(1, "the first scene cannot be loaded");
    if (options_.driver == AutoplayOptions::Driver::Guide)
      guide_.emplace(host_.world(), host_.ads());
    wallStart_ = std::chrono::steady_clock::now();
    while (!done_) {
      Watch();
      if (done_) break;
      Act();
      pilot_.Tick();
      host_.world().RunFrame();
      if (options_.checkBanners) LookAtBanners();
      Pace();
    }
    if (result_ == 0 && !clearance_.faults().empty()) result_ = 1;
    return result_;
  }

  double gameSeconds() { return now(); }

 private:
  static GameHostOptions HostOptions(AutoplayOptions& options) {
    GameHostOptions h;
    h.contentDir = options.contentDir;
    // Moved, not copied, which is why the options arrive as a non-const reference.
    h.prefs = std::move(options.prefs);
    h.fixedStep = options.step;
    h.analyticsFile = options.analyticsFile;
    return h;
  }

  World& world() { return host_.world(); }
  double now() { return world().time().time; }

  // The stamp is game time, not wall time, so the pace chosen for a run does not alter it.
  void Say(const std::string& text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%8.2f] ", now());
    out_ << stamp << text << "\n";
    if (options_.flushEachLine) out_.flush();
  }

  // Only records the end; the loop leaves at its next test of done_, so a caller must return by
  // itself to avoid further actions. An empty reason ends the run without a line.
  int Stop(int result, const std::string& why) {
    if (!why.empty()) Say(why);
    result_ = result;
    done_ = true;
    return result;
  }

  // Each due time is measured from the start of the run, so small sleeping errors do not add up.
  // At speed 2, the frame at 10 s of unscaled time is due 5 s after the start. A late frame finds
  // its due time already past and does not sleep. Zero or a negative speed means no pacing.
  void Pace() {
    if (options_.speed <= 0) return;
    auto due =
        wallStart_ + std::chrono::duration<double>(world().time().unscaledTime / options_.speed);
    std::this_thread::sleep_until(
        std::chrono::time_point_cast<std::chrono::steady_clock::duration>(due));
  }

  // A control a finger cannot reach without touching an ad fails the road.
  void LookAtBanners() {
    const std::size_t known = clearance_.faults().size();
    clearance_.Look(world(), host_.ads());
    for (std::size_t i = known; i < clearance_.faults().size(); ++i)
      Say("too near a banner: " + clearance_.faults()[i]);
  }

  // What a player notices without acting: scene changes, ads, quitting.
  void Watch() {
    const std::string& scene = world().scenes().activeScene();
    // Scenes are compared by name, so loading the same scene again goes unnoticed here; Level
    // detects that by the changed controller.
    if (scene != scene_) {
      scene_ = scene;
      sceneSince_ = now();
      nextActionAt_ = now() + 0.5;
      pilot_.Stop();
      levelAnnounced_ = false;
      completeSeen_ = false;
      panelText_.clear();
      Say("scene " + scene);
    }
    auto showing = host_.ads().Showing();
    std::string shown =
        showing ? std::string(AdFormatName(showing->format)) + " " + showing->unitId : "";
    // The time of showing is compared as well as the unit, so two ads of one unit in direct
    // succession are reported as two.
    if (showing && (shown != adShown_ || showing->shownAt != adShownAt_)) {
      Say("ad: " + std::string(AdFormatName(showing->format)) + " on screen");
      adShownAt_ = showing->shownAt;
    }
    adShown_ = shown;
    if (std::optional<std::string> notice = saveNotice_.Check(world().prefs()))
      Say("notice: " + *notice);
    if (host_.device().quitRequested()) Stop(1, "the game quit");
    // nextFlip_ starts at 0, so the first flip is due at once and the following ones at least 5 s
    // of game time apart.
    if (options_.ads == AutoplayOptions::Ads::Flaky && now() >= nextFlip_) FlipAds();
  }

  // The set drops repeated units and fixes their order, so for the same units a given seed hands
  // out the same draws. Each unit gets one draw, and an even number means its ads fill. Changing a
  // copy of the present script keeps its other settings. A unit first requested between two flips
  // is not drawn until the next one.
  void FlipAds() {
    nextFlip_ = now() + 5;
    std::set<std::string> units;
    for (const AdRecord& r : host_.ads().Records()) units.insert(r.unitId);
    for (const std::string& unit : units) {
      AdUnitScript script = host_.ads().ScriptFor(unit);
      script.fill = (rng_() % 2) == 0;
      host_.ads().SetScript(unit, script);
    }
  }

  // One decision a frame at most, at a player's pace.
  void Act() {
    double limit = scene_ == "GamePlay" ? options_.levelTimeLimit : options_.menuTimeLimit;
    // Level restarts sceneSince_ for each new controller, so in the level scene the limit applies
    // to one level and not to the whole series.
    if (now() - sceneSince_ > limit) {
      Stop(1,
           "stuck in " + scene_ + " for " + std::to_string(static_cast<int>(limit)) +
               " s of game time" +
               (scene_ == "GamePlay" ? ": level " + LevelLabel(level_) + ", " + StepName() : ""));
      return;
    }
    if (scene_ == "GamePlay") {
      Level();  // driving needs every frame
      return;
    }
    if (now() < nextActionAt_) return;
    // Set before the menu is looked at, so a look that presses nothing is repeated after a quarter
    // second. A successful Press overrides it: at 10.00 the next look comes at 10.25 without a
    // press, at 10.50 with one.
    nextActionAt_ = now() + 0.25;
    if (scene_ == "MainMenu") MainMenu();
    if (scene_ == "Inappurchase") Garage();
    if (scene_ == "LevelSelection") LevelSelect();
  }

  bool Press(Button* button, const std::string& what) {
    if (!button || !button->IsClickable()) return false;
    // The guide driver clicks where the button shows, as a player does, in every scene.
    if (guide_) {
      if (!guide_->Click(button)) return false;
      Say("press " + what);
    } else {
      Say("press " + what);
      button->Click();
    }
    nextActionAt_ = now() + 0.5;
    return true;
  }

  // Screens are checked from the one in front to the one behind: reward message, reward days,
  // loading screen, mode choice, main menu. An open one ends the decision even if nothing could be
  // pressed, so buttons behind it are left alone.
  void MainMenu() {
    if (levelsFinished_) {
      Stop(0, "back in MainMenu after level " + LevelLabel(options_.lastLevel));
      return;
    }
    Component* menu = FindComponent(world(), "MenuManager");
    if (!menu) return;
    if (auto* reward = dynamic_cast<DailyReward*>(FindComponent(world(), "DailyReward"))) {
      if (Active(reward->congrulation)) {
        if (reward->CoinsText) Say("daily reward: " + reward->CoinsText->text);
        Press(BoundButton(world(), "DailyReward", "OKAY"), "OK");
        return;
      }
      if (Active(reward->RewardsPanel)) {
        // The first day whose button is clickable is taken; Press refuses the others without a
        // line in the log.
        for (std::size_t day = 0; day < reward->dayRewardButton.size(); ++day)
          if (Press(reward->dayRewardButton[day].Get(),
                    "daily reward day " + std::to_string(day + 1)))
            return;
        return;
      }
    }
    GameObject* loading = FieldObject(*menu, "loadingScreen");
    if (loading && loading->activeInHierarchy()) return;
    GameObject* modes = FieldObject(*menu, "ModeCanvas");
    if (modes && modes->activeInHierarchy()) {
      GameObject* play = FieldObject(*menu, "playButtonModeSelection");
      // Play is tried before the mode, so once it is visible and clickable the mode is not chosen
      // again.
      if (play && play->activeInHierarchy() && Press(play->GetComponent<Button>(), "play")) return;
      Press(BoundButton(world(), "MenuManager", "SelectMode", options_.mode),
            "mode " + std::to_string(options_.mode + 1));
      return;
    }
    Press(BoundButton(world(), "MenuManager", "play"), "play");
  }

  // Moves one vehicle per decision until the displayed id is the wanted one, then selects it, buys
  // it, or settles for vehicle 0. With vehicle 2 wanted and 0 displayed, two presses of "next"
  // come first. Selecting is tried before buying, so no price is looked at while the select
  // buttons are showing.
  void Garage() {
    InAppPurchase* garage = InAppPurchase::instace.Get();
    if (!garage || Active(garage->loadingScreen)) return;
    int id = InAppPurchase::ID;
    if (id < vehicle()) {
      Press(garage->nextButton ? garage->nextButton->GetComponent<Button>() : nullptr,
            "next vehicle");
      return;
    }
    if (id > vehicle()) {
      Press(garage->BackButton ? garage->BackButton->GetComponent<Button>() : nullptr,
            "previous vehicle");
      return;
    }
    if (Active(garage->selectButtons)) {
      Press(BoundButton(world(), "InAppPurchase", "SelectCar"),
            "select vehicle " + std::to_string(id));
      return;
    }
    // An id without an entry in Values is priced at 0; the purchase then still depends on a wallet
    // and a visible Buy button.
    int price =
        id >= 0 && static_cast<std::size_t>(id) < garage->Values.size() ? garage->Values[id] : 0;
    MoneyManagement* wallet = garage->moneyManagement.Get();
    if (wallet && wallet->GetMoney() >= price && Active(garage->Buy)) {
      Press(garage->Buy->GetComponent<Button>(),
            "buy vehicle " + std::to_string(id) + " for " + std::to_string(price));
      return;
    }
    Say("vehicle " + std::to_string(id) + " costs " + std::to_string(price) +
        " coins; taking vehicle 0");
    // Stays set for the rest of the run, so vehicle() answers 0 from here on and the following
    // decisions page back to it.
    vehicleFallback_ = true;
  }

  int vehicle() const { return vehicleFallback_ ? 0 : options_.vehicle; }

  void LevelSelect() {
    auto* selection = dynamic_cast<LevelSelection*>(FindComponent(world(), "LevelSelection"));
    if (!selection || Active(selection->loadingScreen)) return;
    int wanted = options_.firstLevel;
    Button* button =
        wanted >= 0 && static_cast<std::size_t>(wanted) < selection->allLevelsCottonMode.size()
            ? selection->allLevelsCottonMode[wanted].Get()
            : nullptr;
    if (guide_ && PageToward(button)) return;
    if (!Press(button, "level " + LevelLabel(wanted)))
      Stop(1, "level " + LevelLabel(wanted) + " is not unlocked");
  }

  // A level's button scrolled out of the list's view: the guide driver pages toward it with
  // the list's arrows, as a player does. False when the button is in view, or not there.
  bool PageToward(const Button* button) {
    auto* list = dynamic_cast<ScrollRect*>(FindComponent(world(), "ScrollRect"));
    if (!button || !button->IsClickable() || !list) return false;
    const std::optional<UiRect>& view = list->gameObject().rect;
    const std::optional<UiRect>& place = button->gameObject().rect;
    if (!view || !place) return false;
    const float middle = place->x + place->width / 2;
    const int direction = middle > view->x + view->width ? 1 : middle < view->x ? -1 : 0;
    if (direction == 0) return false;
    // The arrows wake a moment after the list: until then there is nothing to do but wait.
    Press(BoundButton(world(), "ScrollRect", "ScrollPage", direction),
          direction > 0 ? "next page" : "previous page");
    return true;
  }

  std::string StepName() {
    ObjectiveController* step = CurrentStep();
    if (!step) return "no objective step active";
    std::string text = step->objectiveofThisLevel.value_or("");
    return "step " + step->gameObject().Path() + (text.empty() ? "" : " (\"" + text + "\")");
  }

  // The objective step now enabled: the chain enables one at a time.
  ObjectiveController* CurrentStep() {
    // The list is gathered once per level and its entries are tested on each call, since the
    // enabled step changes during play. Level clears stepsRead_ to have it gathered again. Without
    // a controller or a valid level index the whole world is searched.
    if (!stepsRead_) {
      stepsRead_ = true;
      steps_.clear();
      auto gather = [&](GameObject& go) {
        if (auto* step = go.GetComponent<ObjectiveController>())
          steps_.push_back(Ref<ObjectiveController>(step));
      };
      // Only the level played can enable a step; walking the others would build every level
      // the scene keeps as shells.
      GameManger* gm = GameManger::instance.Get();
      if (GameObject* level = gm ? PlayedLevel(*gm) : nullptr)
        ForEachObject(*level, gather);
      else
        ForEachObject(world(), gather);
    }
    for (const Ref<ObjectiveController>& ref : steps_)
      if (ObjectiveController* step = ref.Get(); step && step->isActiveAndEnabled()) return step;
    return nullptr;
  }

  void Level() {
    GameManger* gm = GameManger::instance.Get();
    if (!gm) return;
    if (!levelAnnounced_ || gm != levelController_.Get()) {
      // "Next" and "restart" load the level scene again: a new controller is a new level.
      levelAnnounced_ = true;
      levelController_ = gm;
      completeSeen_ = false;
      panelText_.clear();
      targetCell_.Reset();
      skipped_.clear();
      stepsRead_ = false;
      sceneSince_ = now();
      pilot_.Stop();
      level_ = world().prefs().GetInt(PreffsManager::levelNumberCottonMode);
      levelStartedAt_ = now();
      if (guide_) guide_->LetGo();
      cells_.clear();
      cellsRead_ = false;
      leavingField_ = enteringField_ = false;
      Say("level " + LevelLabel(level_) + " starts");
    }
    if (Active(gm->loadingScreen)) return;
    if (Active(gm->gameCompletePanel)) {
      pilot_.Stop();
      if (!completeSeen_) {
        completeSeen_ = true;
        std::string coins =
            gm->coinsTextOnLevelCompletion ? gm->coinsTextOnLevelCompletion->text : "?";
        Say("level " + LevelLabel(level_) + " complete: " + coins + " coins, total " +
            std::to_string(world().prefs().GetInt(PreffsManager::totalCash)));
        if (guide_) TellLevelTime();
        nextActionAt_ = now() + 1;
      }
      if (now() < nextActionAt_) return;
      if (level_ >= options_.lastLevel) {
        levelsFinished_ = true;
        if (level_ >= 14)
          Press(gm->nextButton.Get(), "next");
        else
          Press(gm->homeButtonCompletePanel.Get(), "home");
      } else {
        Press(gm->nextButton.Get(), "next");
      }
      return;
    }
    if (guide_) {
      DriveByTheGuide(*gm);
      return;
    }
    if (Active(gm->objectivePanel)) {
      pilot_.Stop();
      Button* okay = gm->okayButtonObjectivePanel.Get();
      if (okay && okay->IsClickable() && now() >= nextActionAt_) {
        std::string text = gm->objectiveText ? gm->objectiveText->text : "";
        if (text != panelText_) Say("objective: " + text);
        panelText_ = text;
        Press(okay, "OK");
      }
      return;
    }
    auto* vehicle =
        gm->currentPlayer ? gm->currentPlayer->GetComponent<VehicleController>() : nullptr;
    if (!vehicle) return;
    pilot_.SetVehicle(vehicle);
    ObjectiveController* step = CurrentStep();
    Collider* trigger = step ? step->gameObject().GetComponent<Collider>() : nullptr;
    if (trigger && trigger->isTrigger) {
      Vector3 target = trigger->WorldShape().centre;
      if (pilot_.status() != Autopilot::Status::Driving ||
          Vector3::Distance(pilot_.target(), target) > 0.01f)
        pilot_.DriveTo(target, 0.5f);
      return;
    }
    WorkField(*gm, *vehicle);
  }

  // The guide driver sees the screen and presses keys; the objective it confirms is printed
  // as the autopilot prints it.
  void DriveByTheGuide(GameManger& gm) {
    const std::string text = gm.objectiveText ? gm.objectiveText->text : "";
    const bool panel = Active(gm.objectivePanel);
    const std::string said = guide_->Tick(now());
    if (said.empty()) return;
    if (panel && text != panelText_) Say("objective: " + text);
    panelText_ = text;
    Say(said);
  }

  void TellLevelTime() {
    const double took = now() - levelStartedAt_;
    levelTimes_ += took;
    char line[96];
    std::snprintf(line, sizeof line, "level %s took %.1f s; %.1f s in all",
                  LevelLabel(level_).c_str(), took, levelTimes_);
    Say(line);
  }

  GameObject* PlayedLevel(GameManger& gm) const {
    // The index comes from stored data, so it is checked against the scene's list before use.
    if (level_ < 0 || static_cast<std::size_t>(level_) >= gm.gameplayLevels.size()) return nullptr;
    return gm.gameplayLevels[level_].Get();
  }

  void ReadCells(GameManger& gm) {
    // Set before the early return, so a missing level is not searched for again in each frame.
    cellsRead_ = true;
    boundaries_.clear();
    GameObject* levelObject = PlayedLevel(gm);
    if (!levelObject) return;
    // The corners start inside out, so the first cell sets both: cells at x 3 and 7 end as low 3
    // and high 7. Without cells they stay inside out, and OverTheCells rejects every place.
    cellsLow_ = {std::numeric_limits<float>::max(), 0, std::numeric_limits<float>::max()};
    cellsHigh_ = cellsLow_ * -1;
    ForEachObject(*levelObject, [&](GameObject& go) {
      if (IsCell(go)) {
        cells_.push_back(Ref<GameObject>(&go));
        Vector3 p = go.transform().position();
        cellsLow_ = {std::min(cellsLow_.x, p.x), 0, std::min(cellsLow_.z, p.z)};
        cellsHigh_ = {std::max(cellsHigh_.x, p.x), 0, std::max(cellsHigh_.z, p.z)};
      }
      if (go.CompareTag("PloughFieldBoundary"))
        if (auto* c = go.GetComponent<Collider>()) boundaries_.push_back(Ref<Collider>(c));
    });
  }

  // Drives the tool over the nearest cell not yet worked, until the bar ends the level.
  void WorkField(GameManger& gm, VehicleController& vehicle) {
    if (!cellsRead_) ReadCells(gm);
    // The order matters: a raised tool works nothing, so leaving the field to lower it comes
    // first, then getting into the field, then choosing a cell. A true answer means that manoeuvre
    // has the pilot for this frame.
    if (LeaveFieldToLowerTheTool(vehicle)) return;
    if (DriveIntoTheField(vehicle)) return;
    GameObject* current = targetCell_.Get();
    // A cell inside the turning circle can keep the vehicle circling it: give up on it for a
    // while and take another.
    bool circling = current && now() - targetSince_ > kCellTimeout;
    bool retarget = !current || !Unworked(*current) ||
                    pilot_.status() != Autopilot::Status::Driving || circling;
    if (!retarget) return;
    // Arriving does not prove that the cell was worked, so it is passed over for 8 s, as after a
    // timeout; otherwise the nearest cell could be picked again at once. Skipped at 20 s, it may
    // be chosen again from 28 s.
    if (current && (circling || pilot_.status() == Autopilot::Status::Arrived))
      skipped_[current] = now() + 8;
    Vector3 vehiclePos = vehicle.transform().position();
    Vector3 heading = vehicle.transform().forward();
    Vector3 worker = vehiclePos;
    if (auto* tool = gm.currentPlayer->GetComponentInChildren<FieldPloughingScript>())
      worker = tool->transform().position();
    // The tool has to pass over the cell, not the vehicle, so the vehicle's goal is shifted by
    // this distance. With the vehicle at z 10 and the tool at z 7, a cell at z 20 sends the
    // vehicle to z 23. Without a tool script the shift is zero.
    Vector3 offset = vehiclePos - worker;
    GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Ref<GameObject>& ref : cells_) {
      GameObject* cell = ref.Get();
      if (!cell || !cell->activeInHierarchy() || !Unworked(*cell)) continue;
      auto skip = skipped_.find(cell);
      if (skip != skipped_.end() && skip->second > now()) continue;
      Vector3 place = cell->transform().position() + offset;
      if (!OverTheCells(place)) continue;
      Vector3 to = cell->transform().position() - worker;
      // Cells behind the vehicle need a turn: prefer those ahead.
      float score = to.Length() + (Vector3::Dot(to, heading) < 0 ? kBehindPenalty : 0.0f);
      // The room is asked last: a physics query for each cell would cost more than the rest.
      if (score < bestScore && RoomFor(place, vehicle)) {
        bestScore = score;
        best = cell;
      }
    }
    // With no candidate the target is empty, the pilot keeps its last order, and the search runs
    // again in the next frame.
    targetCell_ = best;
    targetSince_ = now();
    if (best) pilot_.DriveStraightTo(best->transform().position() + offset, 0.6f);
  }

  // Over the field's cells, where no gate or fence is: a cell by the edge is worked driving
  // away from the edge, the tool trailing over it.
  bool OverTheCells(Vector3 place) const {
    // With cells from x 3 to 7 and an allowance of 1, places from x 2 to 8 pass. The height is not
    // looked at.
    return place.x >= cellsLow_.x - kOverTheEdge && place.x <= cellsHigh_.x + kOverTheEdge &&
           place.z >= cellsLow_.z - kOverTheEdge && place.z <= cellsHigh_.z + kOverTheEdge;
  }

  // Whether the vehicle could stand at `place`: no solid collider (a fence) is there. A cell
  // by the fence is worked with the vehicle facing away from it.
  bool RoomFor(Vector3 place, VehicleController& vehicle) {
    Rigidbody* own = vehicle.GetComponent<Rigidbody>();
    return !world().physics().AnySolidInSphere({place.x, 1.3f, place.z}, kRoom, own);
  }

  // The field in play: the last boundary enabled.
  Collider* Boundary() {
    Collider* boundary = nullptr;
    // The loop goes on after a match, so a later active boundary replaces an earlier one; with
    // none active the result is null.
    for (const Ref<Collider>& ref : boundaries_)
      if (Collider* c = ref.Get(); c && c->gameObject().activeInHierarchy()) boundary = c;
    return boundary;
  }

  // Compares on the ground plane and ignores height. A positive margin widens the box and a
  // negative one narrows it: for bounds 0 to 10, a margin of 5 accepts values between -5 and 15,
  // and -2 accepts those between 2 and 8.
  static bool Within(const PhysicsShape& shape, Vector3 p, float margin) {
    return p.x > shape.boundsMin.x - margin && p.x < shape.boundsMax.x + margin &&
           p.z > shape.boundsMin.z - margin && p.z < shape.boundsMax.z + margin;
  }

  // The way into the field is the road's leg that ends in it: by road to just outside its
  // gate, then through the gate. Once out of the field it drives in until well inside.
  bool DriveIntoTheField(VehicleController& vehicle) {
    LevelRoute* route = LevelRoute::Active();
    Collider* boundary = Boundary();
    if (!route || !boundary) return false;
    Vector3 p = vehicle.transform().position();
    PhysicsShape field = boundary->WorldShape();
    // Working in the field: the leg (a copy of the route's points) is not needed.
    if (!enteringField_ && Within(field, p, 0)) return false;
    std::vector<Vector3> leg = FieldLeg();
    if (!enteringField_ && leg.empty()) return false;
    if (enteringField_ && (leg.empty() || Within(field, p, -kInside) ||
                           pilot_.status() == Autopilot::Status::Arrived)) {
      enteringField_ = false;
      return false;
    }
    // The path is planned once and kept while the pilot drives. A panel stops the pilot, so
    // afterwards the path is planned anew from the present position.
    if (!enteringField_ || pilot_.status() != Autopilot::Status::Driving) {
      enteringField_ = true;
      targetCell_.Reset();
      std::optional<Gate> gate = WayOut(leg, field, 1);
      if (!gate) {
        pilot_.DriveTo(leg.back(), 1.0f);
        return true;
      }
      std::vector<Vector3> path = route->RoadBetween(p, gate->outside);
      // The road leads to the point outside the gate, then the leg's own points take over. With
      // five points and the gate between points 2 and 3, `inner` is 3, so points 3 and 4 are
      // added.
      path.insert(path.end(), leg.begin() + static_cast<std::ptrdiff_t>(gate->inner), leg.end());
      pilot_.DriveAlong(std::move(path), 1.0f);
    }
    return true;
  }

  // Where the road out of the field is `clear` beyond its boundary, walking the field's leg
  // back from its end; `inner` is the index of the leg's point on the field's side of it.
  struct Gate {
    Vector3 outside;
    std::size_t inner = 0;
  };
  std::optional<Gate> WayOut(const std::vector<Vector3>& leg, const PhysicsShape& field,
                             float clear) {
    // Runs from the last index down to 1, so `i - 1` stays valid; a leg of no points or one point
    // skips the loop.
    for (std::size_t i = leg.size(); i-- > 1;) {
      Vector3 inner = leg[i], outer = leg[i - 1];
      if (Within(field, outer, clear)) continue;
      constexpr int kSamples = 64;
      // Takes the first of 64 equal steps that is far enough out; on a stretch 32 long they are
      // half a unit apart. The last step is the outer point itself, already known to be outside.
      for (int k = 1; k <= kSamples; ++k) {
        Vector3 p = Vector3::Lerp(inner, outer, static_cast<float>(k) / kSamples);
        if (!Within(field, p, clear)) return Gate{p, i};
      }
    }
    return std::nullopt;
  }

  std::vector<Vector3> FieldLeg() {
    LevelRoute* route = LevelRoute::Active();
    // Without an active route the leg is empty, for which WayOut finds no gate.
    return route ? route->Leg(route->CurrentLeg()) : std::vector<Vector3>{};
  }

  // The tool rises when any part of the vehicle crosses out of the field (the tool trails
  // behind), and comes down again only when the vehicle enters anew: a player who sees the
  // tool up drives out of the field by its gate and back in.
  bool LeaveFieldToLowerTheTool(VehicleController& vehicle) {
    auto* tools = AttachedToolsTractor::instance.Get();
    GameObject* tool = tools ? tools->currentlyAttachedTool.Get() : nullptr;
    // The tool's first child being inactive is taken as the tool being up. No tool, or one without
    // children, leaves nothing to lower.
    if (!tool || tool->transform().childCount() == 0 ||
        tool->transform().children()[0]->gameObject().activeSelf())
      return false;
    Collider* boundary = Boundary();
    if (!boundary) return false;
    PhysicsShape shape = boundary->WorldShape();
    Vector3 p = vehicle.transform().position();
    // Out until the whole vehicle is clear of the field, then back in.
    const float clear = 5;
    // Once clear, false lets DriveIntoTheField take over in the same frame and plan the way back.
    if (leavingField_ && !Within(shape, p, clear)) {
      leavingField_ = false;
      return false;
    }
    if (!leavingField_ && !Within(shape, p, 0))
      return false;  // already out: the way back lowers it
    if (!leavingField_ || pilot_.status() != Autopilot::Status::Driving) {
      // The goal lies 6 beyond the boundary, one more than the 5 that ends the exit, so the
      // vehicle crosses that line before reaching it.
      std::optional<Gate> out = WayOut(FieldLeg(), shape, clear + 1);
      if (!out) return false;
      leavingField_ = true;
      targetCell_.Reset();
      pilot_.DriveTo(out->outside, 0.5f);
    }
    return true;
  }

  static constexpr double kCellTimeout = 6;      // seconds of game time on one cell
  static constexpr float kBehindPenalty = 6.0f;  // world units, about a turning circle
  static constexpr float kOverTheEdge = 1;       // metres past the outermost cells
  static constexpr float kRoom = 1.5f;           // half a vehicle's width, and a little
  static constexpr float kInside = 2;            // this far within the boundary is in the field

  AutoplayOptions& options_;
  std::ostream& out_;
  GameHost host_;
  std::mt19937 rng_;
  Autopilot pilot_;
  std::optional<GuideDriver> guide_;
  double levelStartedAt_ = 0;
  double levelTimes_ = 0;  // the levels' times added up
  std::chrono::steady_clock::time_point wallStart_;
  bool done_ = false;
  int result_ = 0;
  std::string scene_;
  double sceneSince_ = 0;
  double nextActionAt_ = 0;
  double nextFlip_ = 0;
  std::string adShown_;
  double adShownAt_ = -1;
  SaveNotice saveNotice_;
  BannerClearance clearance_;
  bool vehicleFallback_ = false;
  bool levelAnnounced_ = false;
  bool completeSeen_ = false;
  bool levelsFinished_ = false;
  int level_ = 0;
  Ref<GameManger> levelController_;
  std::string panelText_;
  bool cellsRead_ = false;
  bool stepsRead_ = false;
  std::vector<Ref<ObjectiveController>> steps_;
  std::vector<Ref<GameObject>> cells_;
  Vector3 cellsLow_, cellsHigh_;  // the cells' corners on the ground
  Ref<GameObject> targetCell_;
  double targetSince_ = 0;
  std::vector<Ref<Collider>> boundaries_;
  bool leavingField_ = false;
  bool enteringField_ = false;
  // The game time until which each cell is passed over. The keys are compared but not
  // dereferenced, so an entry may outlast its object.
  std::map<GameObject*, double> skipped_;
};

}  // namespace

// The options are taken by value because the player keeps a reference to them and empties their
// preferences. The game time is written after a failed run too, and has to be read while the
// player, which owns the world's clock, still exists. Pass null to go without it.
int RunAutoplay(AutoplayOptions options, std::ostream& out, double* gameSeconds) {
  Autoplayer player(options, out);
  int result = player.Run();
  if (gameSeconds) *gameSeconds = player.gameSeconds();
  return result;
}

}  // namespace furrow
