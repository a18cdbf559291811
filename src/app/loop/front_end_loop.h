#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/frontend/desktop_notice.h"
#include "app/frontend/frame_stepper.h"
#include "app/frontend/number_ticker.h"
#include "app/frontend/screen_anchors.h"
#include "app/frontend/ui_quad.h"
#include "app/render/pose_interpolation.h"
#include "app/render/scaled_scene.h"
#include "app/render/scene_camera.h"
#include "app/save_notice.h"
#include "engine/core/time.h"

namespace furrow {

class InputRouter;
class Renderer;
class SimulatedAdNetwork;
class UiRenderer;
class World;

// The frame both front ends run, in this order:
//   1. Step: the game runs whole fixed steps of 0.02 s, as many as the wall clock has let
//      through since the last frame (an accumulator, at most a few), or exactly one when stepping
//      by frames; the player's driving inputs are applied before each step.
//   2. Draw: the interface is painted from the UI model, then the 3D scene is drawn with every
//      pose between the last two steps (by how far the wall clock is into the next one), so a
//      60 Hz display shows no repeated state; then the interface over it.
// What the game sees is exactly what a fixed-step headless run sees: the blend is a look only.
class FrontEndLoop {
 public:
  FrontEndLoop(World& world, SimulatedAdNetwork& ads, InputRouter& input);

  // Counts wall time from now on (after a load, which the first frame should not make up for).
  void RestartClock() { wallClock_ = WallClock(); }
  // Runs the steps the wall clock has let through.
  void StepByWallClock();
  // Runs exactly one step, drawn as it stands (golden screenshots, scripted pages).
  void StepOnce();

  // Paints and draws the frame; `overlay` may add quads over the interface (the F3 figures).
  // The 3D scene is drawn at `sceneScale` of the pixels (DrawScale), the interface at all.
  void Draw(Renderer& renderer, UiRenderer& ui, int width, int height,
            const std::function<void(std::vector<UiQuad>&)>& overlay = {}, double sceneScale = 1);

  // How much larger than normal the interface's text is drawn (the player's text size).
  void SetTextScale(float scale) { textScale_ = scale; }
  // The pixels at the screen's edges the interface keeps out of (a notch, rounded corners).
  void SetSafeArea(float left, float top, float right, float bottom) {
    safe_ = {0, 0, left, top, right, bottom};
  }

  // A line said at the bottom of the screen for a few seconds.
  void Say(std::string text);

 private:
  void BeforeStep();

  World& world_;
  SimulatedAdNetwork& ads_;
  InputRouter& input_;
  WallClock wallClock_;
  FrameStepper stepper_;
  PoseInterpolation poses_;
  SceneCamera camera_;
  NumberTicker ticker_;
  DesktopNotice notice_;
  SaveNotice saveNotice_;
  ScaledScene scaledScene_;
  float textScale_ = 1;
  ScreenShape safe_;  // its insets only
};

}  // namespace furrow
