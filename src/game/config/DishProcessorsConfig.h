#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/config/DishProcessorData.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {

/// The kitchen device reader: one record per level of every device of every restaurant.
class IDishProcessorsConfig : public Modules::IAsyncInit {
 public:
  virtual const std::vector<std::string>& AllDishProcessorIds() const = 0;
  virtual bool TryGetDishProcessorData(const std::string& fullId,
                                       std::shared_ptr<IDishProcessorData>& data) const = 0;
  /// The record; null after an error when there is none.
  virtual std::shared_ptr<IDishProcessorData> GetDishProcessorData(
      const std::string& fullId) const = 0;
  /// The record of `id` at `level` (any level suffix replaced); null without a log line.
  virtual std::shared_ptr<IDishProcessorData> GetDishProcessorData(const std::string& id,
                                                                   std::int32_t level) const = 0;
  virtual std::vector<std::string> GetDishProcessorIdsForRestaurant(
      const std::string& restaurantId) const = 0;
  /// Unlocks in the save every device level that no price row sells.
  virtual void UnlockDefaultContent() = 0;
};

class DishProcessorsCoreConfig : public IDishProcessorsConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  /// Completes at once; the queue sees `IsInitialized`.
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override;

  const std::vector<std::string>& AllDishProcessorIds() const override {
    return allDishProcessorIds;
  }
  bool TryGetDishProcessorData(const std::string& fullId,
                               std::shared_ptr<IDishProcessorData>& data) const override;
  std::shared_ptr<IDishProcessorData> GetDishProcessorData(
      const std::string& fullId) const override;
  std::shared_ptr<IDishProcessorData> GetDishProcessorData(const std::string& id,
                                                           std::int32_t level) const override;
  std::vector<std::string> GetDishProcessorIdsForRestaurant(
      const std::string& restaurantId) const override;
  void UnlockDefaultContent() override;

 private:
  std::vector<std::string> allDishProcessorIds;
  std::map<std::string, std::shared_ptr<IDishProcessorData>> records;
  std::map<std::string, std::vector<std::string>> idsByRestaurant;
  bool isInitialized = false;
};

}  // namespace Simmerak::Data
