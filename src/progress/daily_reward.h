#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "platform/device/local_date.h"

namespace furrow {
class Button;
class Image;
class Text;
}  // namespace furrow

// The seven-day coin calendar over the main menu: one collection per calendar day, the
// calendar index advancing by one per collection and starting over after the last day.
//
// Stored: "NextDay" (day of the year from which the next reward is due), "NextDayYear" (its
// year) and "CollectedDay" (index of the next day button).
class DailyReward : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<DailyReward>& type);

  static constexpr const char* kNextDayKey = "NextDay";
  static constexpr const char* kNextDayYearKey = "NextDayYear";
  static constexpr const char* kCollectedDayKey = "CollectedDay";

  furrow::Ref<furrow::Image> RewardsPanel;
  furrow::Ref<furrow::Image> congrulation;
  furrow::Ref<furrow::Text> CoinsText;
  std::vector<furrow::Ref<furrow::Button>> dayRewardButton;
  // Taken when the calendar is asked.
  int _Today = 0;
  int _NextDay = 0;

  // Opens the calendar with only the current day's button usable when a reward is due.
  bool ShowReward();
  // Credits day `dayToGet`, shows the congratulation and moves the calendar on.
  void CollectReward(int dayToGet);
  void OKAY();

 private:
  void GivePlayerCoins(int amount);
  // False (and logged with the key and value) when a stored next day or year is outside what a
  // date gives.
  bool StoredNextDayIsADate() const;
  // The stored next day's date; a store written before the year was kept has only the day.
  long long StoredNextDaySerial(const furrow::LocalDate& today) const;

  std::optional<furrow::LocalDate> today_;
};
