/*
 * Enters the game's component classes in the engine's type registry, each under a string spelled
 * like its class. The calls form one flat list, grouped by area.
 */
#include "gameplay/register_game_types.h"

#include "ads/ads_manger.h"
#include "analytics/fire_base_analytics_manager.h"
#include "engine/core/type_registry.h"
#include "gameplay/attached_tools_tractor.h"
#include "gameplay/camera_look_at.h"
#include "gameplay/fence_gates.h"
#include "gameplay/field_ploughing_script.h"
#include "gameplay/final_cam_controller.h"
#include "gameplay/game_manger.h"
#include "gameplay/growing_up_script.h"
#include "gameplay/harvester_blades_rotation.h"
#include "gameplay/horses_sound.h"
#include "gameplay/level_controller.h"
#include "gameplay/objective_controller.h"
#include "gameplay/patrol.h"
#include "gameplay/player_checker.h"
#include "gameplay/way_point.h"
#include "menus/driving_guide.h"
#include "menus/input_hint_text.h"
#include "menus/level_selection.h"
#include "menus/loading_script.h"
#include "menus/locked_levels.h"
#include "menus/menu_manager.h"
#include "menus/player_settings_screen.h"
#include "menus/setting.h"
#include "menus/show_while_clickable.h"
#include "menus/sound_setting.h"
#include "menus/splash.h"
#include "menus/stored_choice_marks.h"
#include "menus/stored_number_text.h"
#include "menus/t_text.h"
#include "menus/ui_mask_effect.h"
#include "progress/daily_reward.h"
#include "progress/in_app_purchase.h"
#include "progress/inapp_camera_rotator.h"
#include "progress/money_management.h"
#include "progress/preffs_manager.h"

namespace furrow {

// Nothing at compile time ties a component to this list: a class left out still builds, and its
// name is simply not registered here. Adding one takes its include above and a call in the
// matching group.
void RegisterGameTypes() {
  // gameplay
  RegisterType<AttachedToolsTractor>("AttachedToolsTractor");
  RegisterType<CameraLookAt>("CameraLookAt");
  RegisterType<FenceGates>("FenceGates");
  RegisterType<FieldPloughingScript>("FieldPloughingScript");
  RegisterType<FinalCamController>("FinalCamController");
  // The string is what scene files refer to, so the spelling GameManger belongs to the data.
  // Renaming the class may change the template argument, but the string has to stay unless the
  // scenes change with it.
  RegisterType<GameManger>("GameManger");
  RegisterType<GrowingUpScript>("GrowingUpScript");
  RegisterType<HarvesterBladesRotation>("HarvesterBladesRotation");
  RegisterType<HorsesSound>("HorsesSound");
  RegisterType<LevelController>("LevelController");
  // This type's Describe lists methods as well as fields, because ObjectiveController schedules
  // its own steps by method name.
  RegisterType<ObjectiveController>("ObjectiveController");
  RegisterType<Patrol>("Patrol");
  // Needed for more than the arrow: DrivingGuide looks for this component to recognise a field.
  RegisterType<PlayerChecker>("PlayerChecker");
  RegisterType<WayPoint>("WayPoint");

  // menus
  RegisterType<DrivingGuide>("DrivingGuide");
  RegisterType<LevelSelection>("LevelSelection");
  RegisterType<InputHintText>("InputHintText");
  RegisterType<LoadingScript>("LoadingScript");
  RegisterType<LockedLevels>("LockedLevels");
  RegisterType<MenuManager>("MenuManager");
  RegisterType<PlayerSettingsScreen>("PlayerSettingsScreen");
  RegisterType<Setting>("Setting");
  RegisterType<ShowWhileClickable>("ShowWhileClickable");
  RegisterType<SoundSetting>("SoundSetting");
  RegisterType<StoredChoiceMarks>("StoredChoiceMarks");
  RegisterType<StoredNumberText>("StoredNumberText");
  RegisterType<Splash>("Splash");
  RegisterType<T_Text>("T_Text");
  RegisterType<UIMaskEffect>("UIMaskEffect");

  // progress
  RegisterType<DailyReward>("DailyReward");
  RegisterType<InAppPurchase>("InAppPurchase");
  // The strings follow the class spelling down to the capitals, hence Inapp here beside InApp in
  // the line before.
  RegisterType<InappCameraRotator>("InappCameraRotator");
  RegisterType<MoneyManagement>("MoneyManagement");
  RegisterType<PreffsManager>("PreffsManager");

  // ads
  RegisterType<AdsManger>("AdsManger");

  // analytics
  RegisterType<FireBaseAnalyticsManager>("FireBaseAnalyticsManager");
}

}  // namespace furrow
