/*
 * Runs one front-end frame in two halves: a step call moves the world and leaves a blend factor in
 * the pose record, and Draw then reads both. Draw settles the layout before painting, and paints
 * the quads before the 3D scene because the scene pass is given the area they cover. The input
 * router serves both halves, applying driving before a step and being refreshed once the layout is
 * in place.
 */
#include "app/loop/front_end_loop.h"

#include <algorithm>
#include <utility>

#include "app/frontend/ad_screen.h"
#include "app/frontend/banner_clearance.h"
#include "app/frontend/input_router.h"
#include "app/frontend/screen_edges.h"
#include "app/frontend/ui_cover.h"
#include "app/frontend/ui_painter.h"
#include "app/render/renderer.h"
#include "app/render/ui_renderer.h"
#include "engine/core/world.h"
#include "platform/ads/simulated_ad_network.h"

namespace furrow {

FrontEndLoop::FrontEndLoop(World& world, SimulatedAdNetwork& ads, InputRouter& input)
    : world_(world), ads_(ads), input_(input), stepper_(world) {}

void FrontEndLoop::BeforeStep() {
  input_.ApplyDriving();
  // Recorded before the step runs, so the drawn frame can blend from these poses to the ones the
  // step leaves.
  poses_.Record(world_);
}

void FrontEndLoop::StepByWallClock() {
  stepper_.Advance(wallClock_.NextFrameSeconds(), [this] { BeforeStep(); });
  poses_.SetBlend(stepper_.IntoNextStep());
}

void FrontEndLoop::StepOnce() {
  BeforeStep();
  world_.RunFrame();
  // A blend of 1 shows the state after the step, with nothing of the poses before it.
  poses_.SetBlend(1);
}

void FrontEndLoop::Draw(Renderer& renderer, UiRenderer& ui, int width, int height,
                        const std::function<void(std::vector<UiQuad>&)>& overlay,
                        double sceneScale) {
  // Banners are laid out on a screen of the window's shape.
  const AdScreen adScreen = AdScreen::OfWindow(width, height);
  ads_.SetScreenSize(adScreen.width, adScreen.height);
  // The interface anchors to the window's edges, clear of the banners, before anything looks
  // at where it is.
  ScreenShape shape = safe_;
  // Written to the copy, so safe_ keeps only its insets from frame to frame.
  shape.width = width;
  shape.height = height;
  AddBannerReach(shape, adScreen, ads_);
  ScreenAnchors::Apply(world_, shape);
  const double now = world_.time().unscaledTime;
  if (std::optional<std::string> problem = saveNotice_.Check(world_.prefs()))
    notice_.Show(*problem, now, SaveNotice::kShownSeconds);
  input_.Refresh();
  UiPaintExtras extras{&ticker_, notice_.Current(now), input_.focused(), input_.wheelDegrees(),
                       textScale_};
  std::vector<UiQuad> quads = UiPainter::Paint(world_, input_.pointer(), &ads_, extras);
  ReachScreenEdges(quads, width, height);
  if (overlay) overlay(quads);
  // Rounds to the nearest pixel but never below 1: 1001 wide at 0.5 gives 501, and 1 wide at 0.25
  // gives 1 instead of 0.
  const int sceneWidth = std::max(1, static_cast<int>(width * sceneScale + 0.5));
  const int sceneHeight = std::max(1, static_cast<int>(height * sceneScale + 0.5));
  scaledScene_.Begin(sceneWidth, sceneHeight, width, height);
  renderer.DrawScene(world_, camera_.Pick(world_, &poses_), sceneWidth, sceneHeight,
                     OpaqueCover(quads, sceneWidth, sceneHeight), &poses_);
  scaledScene_.End(width, height);
  ui.Draw(quads, width, height);
}

void FrontEndLoop::Say(std::string text) {
  notice_.Show(std::move(text), world_.time().unscaledTime);
}

}  // namespace furrow
