#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/translation.h"
#include "engine/core/type_registry.h"

namespace furrow {
class Collider;
class LevelRoute;
class GameObject;
class Transform;
class Image;
class Text;
}  // namespace furrow

// The level's guide while driving: the current objective in one short line, an arrow at the
// top of the screen that points along the level's road to the current step's trigger (up is
// straight ahead of the vehicle), or inside the field at the nearest ground still to work,
// the distance left, and the field-work bar's goal: a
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
  std::string barCaption = furrow::TrLater("FIELD WORK");
  float lookAhead = 12;  // metres along the road the arrow aims at
  std::string toolUpLine = furrow::TrLater(
      "The tool lifted at the field's edge: drive out through the gate and back in to lower it");
  float behindPenalty = 6;  // the radius, in metres, of the loop that comes round to a cell

  void LateUpdate() override;

  // The task of an objective: its first sentence that says what to do (past those that tell
  // the story), up to a colon.
  static std::string ShortLine(const std::string& objective);
  // How far toward `target` a bar filled to `fill` is, in whole percent. The field counts one
  // more cell after the fill reaches the target before its work is `done`: 100 only then.
  static int PercentOfTarget(float fill, float target, bool done);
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

  // Gathers the cells and boundaries of the level `route` belongs to, once a level.
  void ReadField(furrow::LevelRoute& route);
  // The field whose boundary holds `p` at least `within` metres inside, or null.
  const furrow::Collider* FieldAround(furrow::Vector3 p, float within) const;
  // Whether the fitted tool is up while the field work goes on.
  static bool ToolRaised();
  // The way out of `field` by the road of leg `leg`: its last point inside (`gate`) and a
  // point on the road clear of the field (`beyond`); false when the road has none.
  bool WayOut(const furrow::LevelRoute& route, int leg, const furrow::Collider& field,
              furrow::Vector3& gate, furrow::Vector3& beyond) const;
  // The cell the arrow leads to inside a field's fence, or null when the vehicle is outside
  // every field or nothing is left to work there.
  furrow::GameObject* CellToWork(const furrow::Transform& vehicle);
  // Puts barMark over the bar where the fill reaches `target`.
  void PlaceMark(float target);

  std::string sourceText_;  // the objective source's text when last read
  bool panelWasUp_ = false;
  std::string objective_;
  std::string shortLine_;  // of objective_
  ShownNumber barShown_, distanceShown_;
  float markedTarget_ = -1;             // the target barMark was placed at
  std::vector<furrow::Vector3> ahead_;  // the road ahead, kept for its storage
  furrow::Ref<furrow::Object> cellsOf_{"DrivingGuide.cellsOf"};  // the route cells_ came from
  std::vector<furrow::Ref<furrow::GameObject>> cells_;
  std::vector<furrow::Ref<furrow::Collider>> boundaries_;      // the fields' fenced areas
  furrow::Ref<furrow::GameObject> cell_{"DrivingGuide.cell"};  // the one the arrow leads to
  double cellChosenAt_ = -1;
  double cellSince_ = 0;   // when the arrow was last led to a cell afresh
  double workedAt_ = 0;    // when the cell it led to was last worked
  furrow::Vector3 trail_;  // from the working tool to the vehicle, when last chosen
  std::map<const furrow::GameObject*, double> skipped_;  // cells left alone until then

  static constexpr double kGiveUpSeconds = 8;  // on one cell
  static constexpr double kSkipSeconds = 15;
  static constexpr float kSkipAround = 4;       // metres about a cell given up
  static constexpr float kClearOfTheField = 6;  // metres: the whole vehicle is out
  static constexpr float kAtTheGate = 4;
  bool leaving_ = false;                       // on the way out to lower a raised tool
  bool inField_ = false;                       // led to the field's ground on the last look
  bool showingOut_ = false;                    // the guide leads out through the gate
  bool guideWasUp_ = false;                    // on the last frame
  double outWantedSince_ = 0;                  // when the way out was last not wanted
  furrow::Vector3 gate_, beyond_;              // the way out, when last known
  static constexpr double kSettleSeconds = 1;  // the tool up this long before the guide leads out
  static constexpr float kWithin = 3;          // metres inside a field's boundary that count as in
  static constexpr float kTurnMargin = 1.3f;   // on the vehicle's tightest turn
  static constexpr float kQuarterTurn = 1.5708f;
  static constexpr float kRoom = 1.5f;  // metres about the vehicle with no fence in them
};
