#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class GameObject;
class Image;
class Text;
}  // namespace furrow

// The level's guide while driving: the current objective in one short line, an arrow at the
// top of the screen that points along the level's road to the current step's trigger (up is
// straight ahead of the vehicle), the distance left by road, and the field-work bar's goal: a
// mark on the bar at the level's target and a percentage that reaches 100 there. It reads the
// objective from the objective panel's text, which the next objective empties.
class DrivingGuide : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<DrivingGuide>& type);

  furrow::Ref<furrow::Text> objectiveSource{"DrivingGuide.objectiveSource"};
  furrow::Ref<furrow::GameObject> objectivePanel{"DrivingGuide.objectivePanel"};
  furrow::Ref<furrow::GameObject> guide{"DrivingGuide.guide"};  // shown while driving
  furrow::Ref<furrow::Text> objectiveLine{"DrivingGuide.objectiveLine"};
  furrow::Ref<furrow::Image> arrow{"DrivingGuide.arrow"};
  furrow::Ref<furrow::Text> distance{"DrivingGuide.distance"};
  furrow::Ref<furrow::Image> barFill{"DrivingGuide.barFill"};
  furrow::Ref<furrow::Text> barLabel{"DrivingGuide.barLabel"};
  furrow::Ref<furrow::GameObject> barMark{"DrivingGuide.barMark"};  // centred on the target
  std::string barCaption = "FIELD WORK";
  float lookAhead = 12;  // metres along the road the arrow aims at

  void LateUpdate() override;

  // The first clause of an objective: up to its first ':' or '.'.
  static std::string ShortLine(const std::string& objective);
  // How far toward `target` a bar filled to `fill` is, in whole percent: 100 only once the
  // fill has reached it.
  static int PercentOfTarget(float fill, float target);
  // Degrees to turn from `forward` to `toward` on the ground plane, clockwise seen from above.
  static float TurnDegrees(furrow::Vector3 forward, furrow::Vector3 toward);

 private:
  // A label's text made from a number and words: most frames show what the last one did, so
  // the text is put together again only when either changes.
  struct ShownNumber {
    bool known = false;
    int number = 0;
    std::string words;
    std::string text;
    // Records them; false when they are the ones the text was made from.
    bool Changed(int newNumber, const std::string& newWords);
  };

  // Puts barMark over the bar where the fill reaches `target`.
  void PlaceMark(float target);

  std::string sourceText_;  // the objective source's text when last read
  bool panelWasUp_ = false;
  std::string objective_;
  std::string shortLine_;  // of objective_
  ShownNumber barShown_, distanceShown_;
  float markedTarget_ = -1;             // the target barMark was placed at
  std::vector<furrow::Vector3> ahead_;  // the road ahead, kept for its storage
};
