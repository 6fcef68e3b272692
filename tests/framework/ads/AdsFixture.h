/*
 * Runs the ads service inside the kernel fixture with providers that the test itself operates.
 * AdsTest registers the types and installs a virtual clock; Start ships the configuration, starts
 * the framework and returns the service. The controller creates the providers, so tests reach them
 * through static members: made for the rewarded ones and last for the banner. From there a test
 * reports states as an SDK would, calls Pump to run queued callbacks and Advance to let time pass.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/MainThread.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/ads/AdsTypes.h"
#include "framework/ads/AdvertisementsExtensions.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/KernelFixture.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Advertisements::Testing {

/// A rewarded provider whose SDK is the test: it does what the knobs say and reports states
/// when told.
class ScriptedProvider : public StateEventBase, public IAdUnitProvider<IRewardedAdResult> {
 public:
  /// The instances made by the controller, newest last.
  static inline std::vector<ScriptedProvider*> made;
  // Static, because a test has to choose the behaviour before the controller has made an instance.
  // The values would carry over to the next test, which is why the fixture calls Reset.
  static inline bool readyOnPrepare = false;
  static inline bool failOnPrepare = false;
  static inline bool throwOnShow = false;

  // The list does not own its entries. The destructor takes the instance out again, so made holds
  // living providers.
  ScriptedProvider() { made.push_back(this); }
  ~ScriptedProvider() override { std::erase(made, this); }
  static void Reset() {
    readyOnPrepare = false;
    failOnPrepare = false;
    throwOnShow = false;
  }

  void Initialize() override {}
  void Deinitialize() override {}
  void Prepare(const std::string& placement) override {
    ++prepares;
    prepared = placement;
    // Preparing comes first in each case. With neither knob set the provider stays there until the
    // test calls BecomeReady or Report; with both set it ends in PrepareFailed.
    SetState(AdState::Preparing);
    if (readyOnPrepare) BecomeReady();
    if (failOnPrepare) SetState(AdState::PrepareFailed);
  }
  void Show(const std::string& placement) override {
    ++shows;
    // Thrown after the call is counted but before a result is made, so a failed show leaves result
    // and state as they were.
    if (throwOnShow) throw std::runtime_error("the SDK is gone");
    result = std::make_shared<RewardedAdResult>(placement);
    SetState(AdState::WillShow);
  }
  bool IsReady() const override { return ready; }
  double ExpectedRevenue() const override { return 0; }
  std::shared_ptr<IRewardedAdResult> CurrentResult() override {
    // Made once and kept, so that the flags set later by Open and Close reach the object already
    // handed out.
    if (!result) result = std::make_shared<RewardedAdResult>(prepared);
    return result;
  }

  void BecomeReady() {
    // Set before the state is reported, so IsReady agrees with the state from the moment it is
    // announced.
    ready = true;
    SetState(AdState::Ready);
  }
  void Open() {
    // An opened ad is used up and needs a new prepare. A result must exist by now, from Show or
    // from CurrentResult.
    ready = false;
    result->SetWasSuccess(true);
    SetState(AdState::Showing);
  }
  void Close(bool rewarded) {
    result->SetWasRewarded(rewarded);
    SetState(AdState::Finished);
  }
  // Reports the state alone: ready and the result keep their values, so a test can send states
  // that do not fit them.
  void Report(AdState state) { SetState(state); }

  int prepares = 0;
  int shows = 0;
  bool ready = false;
  std::string prepared;
  std::shared_ptr<RewardedAdResult> result;
};

/// A banner that is always ready and counts what it is asked.
class ScriptedBanner : public StateEventBase,
                       public IAdUnitProvider<IBannerAdResult>,
                       public IHideableAdProvider {
 public:
  static inline ScriptedBanner* last = nullptr;
  ScriptedBanner() { last = this; }
  ~ScriptedBanner() override {
    // Cleared for the newest banner only; the end of an older one must not lose the pointer to its
    // successor.
    if (last == this) last = nullptr;
  }
  void Initialize() override {}
  void Deinitialize() override {}
  void Prepare(const std::string&) override {}
  void Show(const std::string& placement) override {
    shown.push_back(placement);
    SetState(AdState::Showing);
  }
  void Hide() override {
    ++hides;
    SetState(AdState::Hidden);
  }
  bool IsReady() const override { return true; }
  double ExpectedRevenue() const override { return 0; }
  std::shared_ptr<IBannerAdResult> CurrentResult() override {
    return std::make_shared<BannerAdResult>("banner");
  }
  std::vector<std::string> shown;
  int hides = 0;
};

/// The framework with the ads service on a virtual clock, and scripted rewarded providers.
class AdsTest : public Tarvello::Testing::KernelTest {
 protected:
  AdsTest() {
    RegisterCoreTypes(registry);
    // Registered under both interfaces before Start, so the provider is known by its ad type and
    // as a provider in general.
    registry.Add<ScriptedProvider>([](Base::TypeBuilder<ScriptedProvider> type) {
      type.Named("Tests.Ads.ScriptedProvider")
          .Implements<IAdUnitProvider<IRewardedAdResult>>()
          .Implements<IAdUnitProviderBase>();
    });
    ScriptedProvider::Reset();
    // The node is kept outside the fixture, so it is reset both before and after a test.
    AdvertisementsExtensions::ResetConfigNode();
  }
  ~AdsTest() override {
    // Some tests stop the framework themselves or do not start it. Pumping after the stop runs
    // what is still queued while the clock and the registry exist.
    if (Core::IsInitialized()) Core::Deinitialize();
    Pump();
    AdvertisementsExtensions::ResetConfigNode();
  }

  /// Starts the framework with `document` (every ad unit on the first-ready selector when it
  /// names none).
  AdvertisementsService& Start(const std::string& document = "{}") {
    ShipConfig(document);
    bool started = false;
    // The callback writes to a local variable and is checked right after the call, so the start
    // has to finish within Initialize.
    Core::Initialize([&](bool success) { started = success; });
    EXPECT_TRUE(started);
    auto* service = Core::GetService<AdvertisementsService>();
    // There is no service to return a reference to, so the captured console lines are added as
    // failures to show the cause, and the exception ends the test.
    if (!service) {
      for (const std::string& line : console) ADD_FAILURE() << line;
      throw std::runtime_error("the ads service did not start");
    }
    return *service;
  }

  static void Pump() {
    // A callback from one queue may put work into the other, so both are emptied in three rounds
    // and not in one.
    for (int i = 0; i < 3; ++i) {
      ThreadUtility::InvokeAwaitingCallbacks();
      Base::MainThread::Pump();
    }
  }
  /// Moves the clock on in steps of 100 ms, pumping after each.
  void Advance(int milliseconds) {
    // Whole steps, rounded up: 250 makes three steps and moves the clock by 300 ms. Pumping after
    // each lets a timer that fires start the next one at the right time.
    for (int done = 0; done < milliseconds; done += 100) {
      clock.AdvanceTicks(100 * Base::Clock::TicksPerMillisecond);
      Pump();
    }
  }
  // Needs a provider to exist, so call it once the controller has made one.
  static ScriptedProvider& Provider() { return *ScriptedProvider::made.back(); }
  // Left out of the constructor, so that tests which do not call this have no banner provider.
  void AddScriptedBanner() {
    registry.Add<ScriptedBanner>([](Base::TypeBuilder<ScriptedBanner> type) {
      type.Named("Tests.Ads.ScriptedBanner")
          .Implements<IAdUnitProvider<IBannerAdResult>>()
          .Implements<IAdUnitProviderBase>();
    });
  }
  /// Installs `Double` as the service of interface `I`, named `interfaceName`.
  template <typename I, typename Double>
  void AddServiceDouble(const char* interfaceName, const char* doubleName) {
    // The interface is registered as well as the double, with the marker that names it as the type
    // a service is looked up by.
    registry.Add<I>([interfaceName](Base::TypeBuilder<I> type) {
      type.Named(interfaceName)
          .Interface()
          .template Implements<ICoreService>()
          .Marker(ServiceIdentifyingType{});
    });
    registry.Add<Double>([doubleName](Base::TypeBuilder<Double> type) {
      type.Named(doubleName).template Inherits<CoreService>().template Implements<I>();
    });
  }

  Base::VirtualClock clock;
  // Refers to clock and is therefore declared after it, which also ends its use before clock is
  // destroyed.
  Base::ScopedClock useClock{clock};
};

}  // namespace Tarvello::Advertisements::Testing
