#pragma once

#include <vector>

#include "engine/core/assets.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "engine/core/type_registry.h"

namespace furrow {
class AudioSource;
class GameObject;
class Text;
class Transform;
}  // namespace furrow

class MoneyManagement;

// The garage of the "Inappurchase" scene: shows one vehicle at a time, browses, buys with
// coins and selects the vehicle the level spawns.
class InAppPurchase : public furrow::Behaviour {
 public:
  static void Describe(furrow::TypeBuilder<InAppPurchase>& type);

  static inline furrow::Ref<InAppPurchase> instace{"InAppPurchase.instace"};
  // 3 once the first start has granted vehicle 0.
  static constexpr const char* kFirstRunKey = "FirstRun";

  furrow::Ref<furrow::GameObject> loadingScreen;
  furrow::Ref<furrow::GameObject> loadingScreenForBackButton{
      "InAppPurchase.loadingScreenForBackButton"};
  furrow::Ref<furrow::AudioSource> mainAudioSource{"InAppPurchase.mainAudioSource"};
  furrow::Ref<furrow::AudioSource> clickAudioSource;
  furrow::AudioClip* clickClip = nullptr;
  furrow::Ref<furrow::GameObject> forPlayButtonInAppPanel;
  std::vector<furrow::Template> vehicles;
  furrow::Ref<furrow::GameObject> nextButton;
  furrow::Ref<furrow::GameObject> BackButton;
  furrow::Ref<furrow::GameObject> MainCamera;
  std::vector<furrow::Ref<furrow::Transform>> CamraPosition;
  float Speed = 1;
  std::vector<furrow::Ref<furrow::Transform>> point;
  std::vector<int> Values;
  furrow::Ref<furrow::GameObject> Lock;
  furrow::Ref<furrow::GameObject> Buy;
  furrow::Ref<furrow::GameObject> pricepanel;
  // The vehicle number shown; kept for the whole run, so re-entering shows the last one.
  static inline int ID = 0;
  furrow::Ref<furrow::Text> vehiclePriceText;
  furrow::Ref<furrow::GameObject> notEnoughCoinsPanel;
  furrow::Ref<furrow::GameObject> coinsWonPanel;
  furrow::Ref<furrow::GameObject> selectButtons;
  furrow::Ref<MoneyManagement> moneyManagement{"InAppPurchase.moneyManagement"};
  furrow::Ref<furrow::GameObject> activeVehicle{"InAppPurchase.activeVehicle"};

  void Awake() override;
  void Start() override;
  void Update() override;

  void NextCar();
  void PrevCar();
  void SelectCar();
  void BuyCar();
  void OnBackButton();
  void OnWatchVideoForCoins();
  void OnWatchVideoForHundredCoins();
  void NotEnoughCoinsPanelOff();
  // The coins-won panel's own close button; nothing else hides it.
  void CoinsWonPanelOff();
  // Called by the ad manager after a 500-coin reward.
  void ShowPanels();
  void PlayAudioClip();
  void SetVolume();
  void SetSound();
  void UpdateVehiclePrice();
  void UpdateGuiButtons();

 private:
  void CheckScene() const;
  void KeepIdInRange();
  MoneyManagement* FindWallet() const;
  void ShowVehicle();
  void StoreAndShow();
  void StepCamera(const furrow::Transform& station);
};
