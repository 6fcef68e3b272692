/*
 * Keeps the one slot that Current() reads and Install() swaps. The slot fills itself with the
 * empty player on first use, and handing the pointer from Install() back to a later Install()
 * restores the earlier state.
 */
#include "game/config/ContentState.h"

#include <utility>

namespace Simmerak::Data {

namespace {

/// A player with nothing unlocked or won, outside any level.
class EmptyContentState : public IContentState {
 public:
  bool IsUnlocked(const std::string&) const override { return false; }
  std::int32_t HighestUnlockedLevel(const std::string&) const override { return 0; }
  bool TryUnlock(const std::string&) override { return false; }
  bool IsLevelCompleted(const std::string&, std::int32_t, bool) const override { return false; }
  bool IsLevelUnlocked(const std::string&, std::int32_t levelIndex) const override {
    return levelIndex == 0;
  }
  bool IsStageCompleted(const std::string&, std::int32_t, std::int32_t) const override {
    return false;
  }
  std::int32_t GetHighestCompletedLevelInRestaurant(const std::string&) const override {
    // Index 0 is a real level, so -1 is what says that none is completed.
    return -1;
  }
  std::int32_t GetSuggestedLevelIndexInRestaurant(const std::string&) const override { return 0; }
  std::string CurrentRestaurantId() const override { return {}; }
  std::string CurrentCityId() const override { return {}; }
  Base::DateTime ServerDate() const override { return Base::DateTime::UtcNow(); }
  std::int64_t SoftCurrencyCount() const override { return 0; }
  std::int64_t HardCurrencyCount() const override { return 0; }
};

// A function-local static is built on the first call, so even code running during static
// initialization finds a filled slot.
std::shared_ptr<IContentState>& Installed() {
  static std::shared_ptr<IContentState> state = std::make_shared<EmptyContentState>();
  return state;
}

}  // namespace

// The reference owns nothing: after an Install() the old state lives only as long as its returned
// pointer or another owner.
IContentState& ContentState::Current() { return *Installed(); }

std::shared_ptr<IContentState> ContentState::Install(std::shared_ptr<IContentState> state) {
  // Keeps the slot from holding null, which Current() would dereference.
  if (!state) state = std::make_shared<EmptyContentState>();
  return std::exchange(Installed(), std::move(state));
}

}  // namespace Simmerak::Data
