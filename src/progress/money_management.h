#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace furrow {
class Text;
}  // namespace furrow

// The coin wallet of a menu scene: a copy of the stored balance for the screen's decisions, the
// coin label, and the one road by which the garage and the ad manager change the balance.
class MoneyManagement : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<MoneyManagement>& type);

  // The first wallet created while none is live.
  static inline furrow::Ref<MoneyManagement> instance{"MoneyManagement.instance"};

  int totalMoney = 0;
  std::string totalMoneyKey;  // set by the scene; "TotalCoins" everywhere
  furrow::Ref<furrow::Text> totalMoneyText;

  void Awake() override;
  // The first enable loads the stored balance and shows it.
  void OnEnable() override;

  // Adds `value` (negative spends), stores the balance under totalMoneyKey and refreshes the
  // label. The copy is reloaded from the store first, so coins credited directly in the store
  // since the last change are kept.
  void ChangeMoney(int value);
  // Adds as well: the same steps as ChangeMoney.
  void SetMoney(int value);
  int GetMoney() const;
  // The label shows the stored "TotalCoins", not the copy.
  void UpdateDisplay();

 private:
  bool loaded_ = false;
};
