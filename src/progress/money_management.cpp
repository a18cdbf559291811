#include "progress/money_management.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text.h"
#include "progress/keys.h"

void MoneyManagement::Describe(furrow::TypeBuilder<MoneyManagement>& type) {
  type.Field("totalMoney", &MoneyManagement::totalMoney)
      .Field("totalMoneyKey", &MoneyManagement::totalMoneyKey)
      .Field("totalMoneyText", &MoneyManagement::totalMoneyText)
      .Method("ChangeMoney", &MoneyManagement::ChangeMoney)
      .Method("SetMoney", &MoneyManagement::SetMoney)
      .Method("UpdateDisplay", &MoneyManagement::UpdateDisplay);
}

void MoneyManagement::Awake() {
  if (!instance) instance = this;
}

void MoneyManagement::OnEnable() {
  if (loaded_) return;
  loaded_ = true;
  totalMoney = furrow::Prefs::GetInt(PreffsManager::totalCash);
  // Kept as it is: the wallet's rules decide what a balance below zero allows.
  if (totalMoney < 0) {
    furrow::Log::Error("MoneyManagement on " + gameObject().Path() + ": stored \"" +
                       PreffsManager::totalCash + "\" is " + std::to_string(totalMoney) +
                       ", below zero");
  }
  UpdateDisplay();
}

void MoneyManagement::ChangeMoney(int value) {
  // The daily reward credits the store directly; start from what is stored so those coins
  // are not written over.
  const std::int64_t sum = std::int64_t{furrow::Prefs::GetInt(PreffsManager::totalCash)} + value;
  // Stored values are 32-bit: a balance past the range stops at its edge.
  totalMoney = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
  furrow::Prefs::SetInt(totalMoneyKey, totalMoney);
  UpdateDisplay();
}

void MoneyManagement::SetMoney(int value) { ChangeMoney(value); }

int MoneyManagement::GetMoney() const { return totalMoney; }

void MoneyManagement::UpdateDisplay() {
  totalMoneyText->text = std::to_string(furrow::Prefs::GetInt(PreffsManager::totalCash));
}
