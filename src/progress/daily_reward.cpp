#include "progress/daily_reward.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "ads/ads_manger.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/translation.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/device/device.h"
#include "progress/money_management.h"
#include "progress/preffs_manager.h"

namespace {

struct DayReward {
  int coins;
  const char* text;
};

constexpr std::array<DayReward, 7> kRewards = {{
    {500, furrow::TrLater("Congratulation! You Got 500 Coins")},
    {1000, furrow::TrLater("Congratulation! You Got 1000 Coins")},
    {1500, furrow::TrLater("Congratulation! You Got 1500 Coins")},
    {2000, furrow::TrLater("Congratulation! You Got 2000 Coins")},
    {2500, furrow::TrLater("Congratulation! You Got 2500 Coins")},
    {3000, furrow::TrLater("Congratulation! You Got 3000 Coins")},
    {3500, furrow::TrLater(
               "You Got <color=yellow>M4 Flame</color>, <color=yellow>MP5 Electric </color> and "
               "3500 Coins")},
}};

// The stored next day as a real date gives it: a day number up to the one after the last day
// of a leap year (stores without the year hold today's number plus one), and a year of the
// calendar.
constexpr int kLastStoredDay = 367;
constexpr int kLastYear = 9999;

int DaysInYear(int year) { return furrow::LocalDate::IsLeapYear(year) ? 366 : 365; }

// Days from a fixed origin; a day number past the end of its year runs on into the next one.
long long Serial(long long year, long long dayOfYear) {
  const long long before = year - 1;
  return before * 365 + before / 4 - before / 100 + before / 400 + dayOfYear;
}

furrow::LocalDate DayAfter(const furrow::LocalDate& date) {
  if (date.dayOfYear >= DaysInYear(date.year))
    return *furrow::LocalDate::FromYmd(date.year + 1, 1, 1);
  furrow::LocalDate next = date;
  ++next.dayOfYear;
  return next;
}

int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void DailyReward::Describe(furrow::TypeBuilder<DailyReward>& type) {
  type.Field("RewardsPanel", &DailyReward::RewardsPanel)
      .Field("congrulation", &DailyReward::congrulation)
      .Field("CoinsText", &DailyReward::CoinsText)
      .Field("dayRewardButton", &DailyReward::dayRewardButton)
      .Method("CollectReward", &DailyReward::CollectReward)
      .Method("OKAY", &DailyReward::OKAY);
}

bool DailyReward::ShowReward() {
  const int dayCount = static_cast<int>(dayRewardButton.size());
  const int stored = furrow::Prefs::GetInt(kCollectedDayKey);
  if (stored < 0) {
    furrow::Log::Error("DailyReward on " + gameObject().Path() + ": stored \"CollectedDay\" " +
                       std::to_string(stored) + " is negative; starting again at the first day");
    furrow::Prefs::SetInt(kCollectedDayKey, 0);
  } else if (stored >= dayCount) {
    furrow::Prefs::SetInt(kCollectedDayKey, 0);
  }

  const furrow::LocalDate today = furrow::Device::Current()->Today();
  today_ = today;
  if (!furrow::Prefs::HasKey(kNextDayKey)) {
    furrow::Prefs::SetInt(kNextDayKey, today.dayOfYear);
    furrow::Prefs::SetInt(kNextDayYearKey, today.year);
  }
  _NextDay = furrow::Prefs::GetInt(kNextDayKey);
  _Today = today.dayOfYear;
  // Whole dates, so that the turn of the year neither locks the calendar nor opens it early. A
  // next day no date can reach would keep it closed for ever: it counts as due.
  if (StoredNextDayIsADate() && Serial(today.year, today.dayOfYear) < StoredNextDaySerial(today))
    return false;

  const int day = furrow::Prefs::GetInt(kCollectedDayKey);
  if (day >= dayCount) {
    furrow::Log::Error("DailyReward on " + gameObject().Path() +
                       ": no day buttons in dayRewardButton; the calendar stays closed");
    return false;
  }

  RewardsPanel->gameObject().SetActive(true);
  for (const furrow::Ref<furrow::Button>& button : dayRewardButton) button->interactable = false;
  furrow::Button& current = *dayRewardButton[static_cast<std::size_t>(day)];
  current.onClick.AddListener(
      [self = furrow::Ref<DailyReward>(this), day] { self->CollectReward(day); });
  current.interactable = true;
  return true;
}

bool DailyReward::StoredNextDayIsADate() const {
  auto check = [&](const char* key, int value, int last) {
    if (value >= 1 && value <= last) return true;
    furrow::Log::Error("DailyReward on " + gameObject().Path() + ": stored \"" + key + "\" " +
                       std::to_string(value) + " is outside any date; the reward counts as due");
    return false;
  };
  bool ok = check(kNextDayKey, _NextDay, kLastStoredDay);
  if (furrow::Prefs::HasKey(kNextDayYearKey))
    ok = check(kNextDayYearKey, furrow::Prefs::GetInt(kNextDayYearKey), kLastYear) && ok;
  return ok;
}

long long DailyReward::StoredNextDaySerial(const furrow::LocalDate& today) const {
  if (furrow::Prefs::HasKey(kNextDayYearKey))
    return Serial(furrow::Prefs::GetInt(kNextDayYearKey), _NextDay);
  // Only today or tomorrow was ever stored, so a day further on than tomorrow was written in
  // the year before.
  const int year = _NextDay <= _Today + 1 ? today.year : today.year - 1;
  return Serial(year, _NextDay);
}

void DailyReward::CollectReward(int dayToGet) {
  if (dayToGet >= 0 && dayToGet < static_cast<int>(kRewards.size())) {
    const DayReward& reward = kRewards[static_cast<std::size_t>(dayToGet)];
    GivePlayerCoins(reward.coins);
    CoinsText->text = reward.text;
  } else {
    furrow::Log::Error("Undefined Reward");
  }
  congrulation->gameObject().SetActive(true);

  // A binding may call this without the calendar having been asked in this visit.
  const furrow::LocalDate today = today_ ? *today_ : furrow::Device::Current()->Today();
  const furrow::LocalDate next = DayAfter(today);
  furrow::Prefs::SetInt(kNextDayKey, next.dayOfYear);
  furrow::Prefs::SetInt(kNextDayYearKey, next.year);
  furrow::Prefs::SetInt(kCollectedDayKey,
                        SaturatingAdd(furrow::Prefs::GetInt(kCollectedDayKey), 1));
}

void DailyReward::GivePlayerCoins(int amount) {
  const int total = SaturatingAdd(furrow::Prefs::GetInt(PreffsManager::totalCash), amount);
  furrow::Prefs::SetInt(PreffsManager::totalCash, total);
  // The menu's wallet shows the credited coins at once, and its copy stays in step.
  if (MoneyManagement::instance) {
    MoneyManagement::instance->totalMoney = total;
    MoneyManagement::instance->UpdateDisplay();
  }
}

void DailyReward::OKAY() {
  RewardsPanel->gameObject().SetActive(false);
  congrulation->gameObject().SetActive(false);
  if (AdsManger::Instance) AdsManger::Instance->ShowAdIfAvailable();
}
