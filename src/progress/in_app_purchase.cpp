/*
 * Runs a vehicle showroom in which ID, the index shared by vehicles, point, CamraPosition and
 * Values, picks what is shown, priced and bought. Start brings ID into range and looks up the
 * wallet before anything is displayed. NextCar and PrevCar then move ID and go through
 * StoreAndShow, which saves it, replaces the model and refreshes price and buttons. Update eases
 * the camera towards the station of the current ID. Ownership lives in the preferences, where
 * BuyCar writes it and the button updates read it.
 */
#include "progress/in_app_purchase.h"

#include <algorithm>
#include <string>

#include "ads/ads_manger.h"
#include "ads/rewards.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/translation.h"
#include "engine/core/world.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/visual/render_settings.h"
#include "progress/keys.h"
#include "progress/money_management.h"

namespace {

// Marks a vehicle as owned and the first run as done; any other stored value counts as not owned.
// Saved data holds this number, so changing it would lock vehicles already bought.
constexpr int kOwned = 3;
constexpr float kSkyDegreesPerSecond = 0.5f;

bool IsOwned(int vehicle) { return furrow::Prefs::GetInt(CarOwnershipKey(vehicle)) == kOwned; }

// A holder without a button is logged and skipped, so a scene mistake does not stop the rest of
// the navigation.
void SetInteractable(furrow::GameObject& holder, bool value) {
  if (auto* button = holder.GetComponent<furrow::Button>())
    button->interactable = value;
  else
    furrow::Log::Error("InAppPurchase: '" + holder.Path() + "' has no button to switch");
}

// The lists come from the scene and may differ in length, so ID is tested against the very list
// about to be indexed.
template <class T>
bool HasEntry(const std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size());
}

// Searches depth first, the object before its children, so the first wallet in hierarchy order
// wins. An inactive object cuts off its whole branch.
MoneyManagement* FindWalletUnder(const furrow::GameObject& object) {
  if (!object.activeInHierarchy()) return nullptr;
  if (auto* wallet = object.GetComponent<MoneyManagement>()) return wallet;
  for (furrow::Transform* child : object.transform().children())
    if (auto* wallet = FindWalletUnder(child->gameObject())) return wallet;
  return nullptr;
}
}  // namespace

void InAppPurchase::Describe(furrow::TypeBuilder<InAppPurchase>& type) {
  type.Field("loadingScreen", &InAppPurchase::loadingScreen)
      .Field("loadingScreenForBackButton", &InAppPurchase::loadingScreenForBackButton)
      .Field("clickAudioSource", &InAppPurchase::clickAudioSource)
      .Field("clickClip", &InAppPurchase::clickClip)
      .Field("forPlayButtonInAppPanel", &InAppPurchase::forPlayButtonInAppPanel)
      .Field("vehicles", &InAppPurchase::vehicles)
      .Field("nextButton", &InAppPurchase::nextButton)
      .Field("BackButton", &InAppPurchase::BackButton)
      .Field("MainCamera", &InAppPurchase::MainCamera)
      .Field("CamraPosition", &InAppPurchase::CamraPosition)
      .Field("Speed", &InAppPurchase::Speed)
      .Field("point", &InAppPurchase::point)
      .Field("Values", &InAppPurchase::Values)
      .Field("Lock", &InAppPurchase::Lock)
      .Field("Buy", &InAppPurchase::Buy)
      .Field("pricepanel", &InAppPurchase::pricepanel)
      .Field("vehiclePriceText", &InAppPurchase::vehiclePriceText)
      .Field("notEnoughCoinsPanel", &InAppPurchase::notEnoughCoinsPanel)
      .Field("coinsWonPanel", &InAppPurchase::coinsWonPanel)
      .Field("selectButtons", &InAppPurchase::selectButtons)
      .Method("NextCar", &InAppPurchase::NextCar)
      .Method("PrevCar", &InAppPurchase::PrevCar)
      .Method("SelectCar", &InAppPurchase::SelectCar)
      .Method("BuyCar", &InAppPurchase::BuyCar)
      .Method("OnBackButton", &InAppPurchase::OnBackButton)
      .Method("OnWatchVideoForCoins", &InAppPurchase::OnWatchVideoForCoins)
      .Method("OnWatchVideoForHundredCoins", &InAppPurchase::OnWatchVideoForHundredCoins)
      .Method("NotEnoughCoinsPanelOff", &InAppPurchase::NotEnoughCoinsPanelOff)
      .Method("CoinsWonPanelOff", &InAppPurchase::CoinsWonPanelOff)
      .Method("ShowPanels", &InAppPurchase::ShowPanels)
      .Method("PlayAudioClip", &InAppPurchase::PlayAudioClip)
      .Method("SetVolume", &InAppPurchase::SetVolume)
      .Method("SetSound", &InAppPurchase::SetSound)
      .Method("UpdateVehiclePrice", &InAppPurchase::UpdateVehiclePrice)
      .Method("UpdateGuiButtons", &InAppPurchase::UpdateGuiButtons);
}

void InAppPurchase::Awake() {
  // The first instance to wake is kept; a later one does not replace it.
  if (!instace) instace = this;
}

void InAppPurchase::Start() {
  if (furrow::Prefs::GetInt(PreffsManager::firstTimeOnBoarding) == 0)
    forPlayButtonInAppPanel->SetActive(true);
  // SetVolume writes to this source, so it has to be fetched first.
  mainAudioSource = GetComponent<furrow::AudioSource>();
  SetVolume();
  SetSound();
  world().audio().SetPaused(false);
  CheckScene();
  // Has to precede the back button test and ShowVehicle, which both rely on the corrected ID.
  KeepIdInRange();
  if (ID == 0) SetInteractable(*BackButton, false);
  notEnoughCoinsPanel->SetActive(false);
  moneyManagement = FindWallet();
  // Grants vehicle 0 once. This comes before UpdateGuiButtons so that the very first start already
  // shows that vehicle as owned.
  if (furrow::Prefs::GetInt(kFirstRunKey) != kOwned) {
    furrow::Prefs::SetInt(CarOwnershipKey(0), kOwned);
    furrow::Prefs::SetInt(kFirstRunKey, kOwned);
  }
  ShowVehicle();
  moneyManagement->UpdateDisplay();
  UpdateVehiclePrice();
  UpdateGuiButtons();
  if (AdsManger::Instance) {
    AdsManger::Instance->Small_Banner_Show_Center_Top();
    AdsManger::Instance->Large_Banner_Hide_Right_Bottom();
  }
}

void InAppPurchase::Update() {
  // Both the range and the reference are checked: a vehicle without a station leaves the camera
  // where it is.
  if (HasEntry(CamraPosition, ID) && CamraPosition[static_cast<std::size_t>(ID)])
    StepCamera(*CamraPosition[static_cast<std::size_t>(ID)]);
  // The angle follows from the total time instead of being summed up per frame: 90 seconds give 45
  // degrees, and a full turn takes 720 seconds.
  if (furrow::Material* sky = world().renderSettings().skybox())
    sky->SetFloat("_Rotation", kSkyDegreesPerSecond * furrow::Time::time());
}

// The vehicle lists are scene data: say once at start which of them do not match.
void InAppPurchase::CheckScene() const {
  const std::size_t count = vehicles.size();
  // A mismatch is only logged; code that indexes these lists by ID checks the range itself.
  auto check = [&](const char* name, std::size_t size) {
    if (size != count)
      furrow::Log::Error("InAppPurchase on '" + gameObject().Path() + "': " + name + " has " +
                         std::to_string(size) + " entries for " + std::to_string(count) +
                         " vehicles");
  };
  check("point", point.size());
  check("CamraPosition", CamraPosition.size());
  check("Values", Values.size());
}

// ID outlives the scene that set it; keep it inside this garage's vehicles.
void InAppPurchase::KeepIdInRange() {
  if (HasEntry(vehicles, ID)) return;
  // With 5 vehicles an ID of 7 becomes 4 and -2 becomes 0. The inner max keeps the upper bound at
  // 0 for an empty list, since clamp needs bounds in order.
  const int kept = std::clamp(ID, 0, std::max(static_cast<int>(vehicles.size()) - 1, 0));
  furrow::Log::Error("InAppPurchase on '" + gameObject().Path() + "': ID " + std::to_string(ID) +
                     " is outside the " + std::to_string(vehicles.size()) +
                     " vehicles; showing vehicle " + std::to_string(kept));
  ID = kept;
}

// Tries the roots in the order the world lists them and returns null when no active object carries
// a wallet.
MoneyManagement* InAppPurchase::FindWallet() const {
  for (furrow::GameObject* root : world().roots())
    if (MoneyManagement* wallet = FindWalletUnder(*root)) return wallet;
  return nullptr;
}

void InAppPurchase::ShowVehicle() {
  const auto index = static_cast<std::size_t>(ID);
  if (!HasEntry(vehicles, ID) || !HasEntry(point, ID) || !point[index]) {
    furrow::Log::Error("InAppPurchase on '" + gameObject().Path() +
                       "': no vehicle or display point for vehicle " + std::to_string(ID) +
                       "; nothing is shown");
    return;
  }
  activeVehicle =
      furrow::Instantiate(vehicles[index], point[index]->position(), point[index]->rotation());
}

void InAppPurchase::StoreAndShow() {
  // Saved first, because the value read back below decides which vehicle is shown.
  furrow::Prefs::SetInt(PreffsManager::tractorNumber, ID);
  // The old model has to go before ShowVehicle overwrites activeVehicle, or it would stay in the
  // scene beside the new one.
  if (activeVehicle) furrow::Destroy(*activeVehicle);
  const int stored = furrow::Prefs::GetInt(PreffsManager::tractorNumber);
  if (HasEntry(vehicles, stored))
    ID = stored;
  else
    furrow::Log::Error("InAppPurchase on '" + gameObject().Path() + "': stored CarID " +
                       std::to_string(stored) + " is outside the " +
                       std::to_string(vehicles.size()) + " vehicles; keeping vehicle " +
                       std::to_string(ID));
  ShowVehicle();
  UpdateGuiButtons();
  UpdateVehiclePrice();
}

// Closes a fixed share of the remaining distance and turn each frame.
void InAppPurchase::StepCamera(const furrow::Transform& station) {
  furrow::Transform& camera = MainCamera->transform();
  // With Speed 5 and a frame of 0.02 seconds the share is 0.1, so a distance of 10 shrinks to 9,
  // then 8.1. The clamp stops a long frame from carrying the camera past the station.
  const float f = std::clamp(Speed * furrow::Time::deltaTime(), 0.0f, 1.0f);
  camera.SetPositionAndRotation(furrow::Vector3::Lerp(camera.position(), station.position(), f),
                                furrow::Quaternion::Lerp(camera.rotation(), station.rotation(), f));
}

void InAppPurchase::NextCar() {
  PlayAudioClip();
  const int last = static_cast<int>(vehicles.size()) - 1;
  // With 3 vehicles last is 2: a step from 1 to 2 enables the back button, and the next button
  // then goes off. At the end ID stays put, yet the vehicle is still rebuilt.
  if (ID < last) {
    ++ID;
    SetInteractable(*BackButton, true);
  }
  if (ID == last) SetInteractable(*nextButton, false);
  StoreAndShow();
}

void InAppPurchase::PrevCar() {
  PlayAudioClip();
  if (ID > 0) {
    --ID;
    // After a step back there is a vehicle ahead again, so the next button becomes usable.
    SetInteractable(*nextButton, true);
  }
  if (ID == 0) SetInteractable(*BackButton, false);
  StoreAndShow();
  // Takes one camera step at once, in addition to those made by Update.
  if (HasEntry(CamraPosition, ID) && CamraPosition[static_cast<std::size_t>(ID)])
    StepCamera(*CamraPosition[static_cast<std::size_t>(ID)]);
}

void InAppPurchase::SelectCar() {
  // The panel closes even when the vehicle turns out not to be owned.
  if (forPlayButtonInAppPanel->activeSelf()) forPlayButtonInAppPanel->SetActive(false);
  // A vehicle not owned ends here, before the click sound, the save and the loading screen.
  if (!IsOwned(ID)) return;
  PlayAudioClip();
  furrow::Prefs::SetInt(PreffsManager::tractorNumber, ID);
  loadingScreen->SetActive(true);
}

void InAppPurchase::BuyCar() {
  PlayAudioClip();
  // A missing price refuses the purchase instead of counting as free.
  if (!HasEntry(Values, ID)) {
    furrow::Log::Error("InAppPurchase on '" + gameObject().Path() +
                       "': Values has no price for vehicle " + std::to_string(ID) +
                       "; it cannot be bought");
    return;
  }
  const int price = Values[static_cast<std::size_t>(ID)];
  // An exact amount is enough: 2000 coins pay a price of 2000 and leave 0.
  if (moneyManagement->totalMoney < price) {
    notEnoughCoinsPanel->SetActive(true);
    return;
  }
  furrow::Prefs::SetInt(CarOwnershipKey(ID), kOwned);
  // The wallet's copy is reduced first, because the balance saved next is taken from it.
  moneyManagement->totalMoney -= price;
  furrow::Prefs::SetInt(moneyManagement->totalMoneyKey, moneyManagement->totalMoney);
  Lock->SetActive(false);
  Buy->SetActive(false);
  selectButtons->SetActive(true);
  moneyManagement->UpdateDisplay();
  vehiclePriceText->text = furrow::TrLater("Free");
}

void InAppPurchase::OnBackButton() {
  PlayAudioClip();
  loadingScreenForBackButton->SetActive(true);
}

void InAppPurchase::OnWatchVideoForCoins() {
  if (!AdsManger::Instance) return;
  // Set before the ad is requested, since the show call has no argument saying which reward was
  // chosen.
  AdsManger::Instance->rewardedVideo = Rewards::_500Gems;
  AdsManger::Instance->ShowRewardedInterstitialAd();
}

void InAppPurchase::OnWatchVideoForHundredCoins() {
  if (!AdsManger::Instance) return;
  AdsManger::Instance->rewardedVideo = Rewards::_100Gems;
  AdsManger::Instance->ShowRewardedInterstitialAd();
}

void InAppPurchase::NotEnoughCoinsPanelOff() { notEnoughCoinsPanel->SetActive(false); }

void InAppPurchase::CoinsWonPanelOff() { coinsWonPanel->SetActive(false); }

void InAppPurchase::ShowPanels() {
  notEnoughCoinsPanel->SetActive(false);
  coinsWonPanel->SetActive(true);
}

void InAppPurchase::PlayAudioClip() { clickAudioSource->PlayOneShot(clickClip); }

// Needs mainAudioSource, which Start fetches; a call before that has no source to set.
void InAppPurchase::SetVolume() {
  mainAudioSource->SetVolume(StoredVolume(PreffsManager::currentVolumeSettings));
}

void InAppPurchase::SetSound() {
  clickAudioSource->SetVolume(StoredVolume(PreffsManager::currentSoundSettings));
}

void InAppPurchase::UpdateVehiclePrice() {
  // Vehicle 0 shows as free whatever its stored ownership. For the others a missing price gives an
  // empty text, while the panel still opens.
  if (ID != 0 && !IsOwned(ID)) {
    vehiclePriceText->SetEnabled(true);
    vehiclePriceText->text =
        HasEntry(Values, ID) ? std::to_string(Values[static_cast<std::size_t>(ID)]) : "";
    pricepanel->SetActive(true);
  } else {
    pricepanel->SetActive(false);
    vehiclePriceText->text = furrow::TrLater("Free");
  }
}

void InAppPurchase::UpdateGuiButtons() {
  // Lock and Buy appear together and selectButtons takes their place once the vehicle is owned.
  // The other branch leaves the text alone, so a price set by UpdateVehiclePrice stays.
  if (IsOwned(ID)) {
    Lock->SetActive(false);
    Buy->SetActive(false);
    selectButtons->SetActive(true);
    vehiclePriceText->text = furrow::TrLater("Free");
  } else {
    Lock->SetActive(true);
    Buy->SetActive(true);
    selectButtons->SetActive(false);
  }
}
