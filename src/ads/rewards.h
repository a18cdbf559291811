#pragma once

// The kinds of reward a rewarded ad can grant. The ad manager holds the pending one in
// `rewardedVideo`; only _100Gems and _500Gems give anything. The numbers are fixed: reward
// buttons and the grant agree on them.
enum class Rewards : int {
  _100Gems = 0,
  _200Gems = 1,
  _500Gems = 2,
  _1000Gems = 3,
  skipLevel = 4,
  doubleReward = 5,
  unlockNextLevel = 6,
  continueGameplay = 7,
  unlockBuss = 8,
  unlockNextReward = 9,
  none = 10,
};
