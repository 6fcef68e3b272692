#pragma once

#include "framework/kernel/plugins/IGameServices.h"

namespace Tarvello::GameServices::Apple {

/// The Apple build's hand-back of the player's identity verification data (public key address,
/// signature, salt, time stamp, error description); the desktop and Android builds never call it.
using GameCenterVerificationCallback = Plugins::Leaderboards::GameCenterVerificationCallback;
using VerificationCallback = Plugins::Leaderboards::GameCenterVerificationCallback;

}  // namespace Tarvello::GameServices::Apple
