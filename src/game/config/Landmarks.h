/*
 * Declares how a city's landmarks are stored in configuration and how the game reads them. A node
 * per city holds plain definition records, `LandmarkData` wraps one record and adds the level and
 * points that `IBuildingData` asks for, and `LandmarksCoreConfig` keeps these wrappers for lookup
 * by id or by city. The definitions hold no progress: the level is computed on request.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "game/config/ConfigNodeBases.h"
#include "game/config/DataOperator.h"
#include "game/config/IBuildingData.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::Data {

// A forward declaration is enough, since this header only names `CityData` inside a `shared_ptr`.
// Code that uses the city's members needs the full type.
class CityData;

/// The definition of one landmark of a city.
struct LandmarkDataContainer {
  static void Describe(Base::TypeBuilder<LandmarkDataContainer> type);

  // Starts with the city's token, as in "sf.<landmark>", because `GetCityData` finds the city
  // through it.
  std::string id;
  std::string name;
  std::string specialCustomerId;
};

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

/// A city's landmarks, under the key `cityId` + ".Landmarks".
class LandmarksConfigNode : public TypeEncodedConfigNode<LandmarksConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<LandmarksConfigNode> type);
  // The key follows `cityId`, so that field has to be filled before the key is used: "sf" gives
  // "sf.Landmarks". Two nodes with the same city would share one key.
  std::string Key() const override { return cityId + ".Landmarks"; }

  std::string cityId;
  std::vector<LandmarkDataContainer> landmarksData;
};

}  // namespace Simmerak::Data::ConfigNodes

namespace Simmerak::Data {

/// A landmark of the city map, which brings one special customer.
class LandmarkData : public DataOperator<LandmarkDataContainer>, public IBuildingData {
 public:
  using DataOperator::DataOperator;

  // Refers to the string inside the definition record and not to a copy, so it must not outlive
  // that record.
  const std::string& Id() const override { return data->id; }
  std::string Name() const override;
  // Compares for equality, which is enough because levels run from 0 to 3. The 3 has to match
  // `MaximumLandmarkLevel` below, so change both together. The level is fetched anew at each call,
  // so the answer can change between two calls.
  bool IsAtMaximumLevel() const override { return CurrentLevel() == 3; }
  // Fixed, because landmarks share the interface with other buildings but are never food
  // festivals.
  bool IsFoodFestival() const override { return false; }
  std::int32_t CurrentLevel() const override;
  std::int32_t ProgressPointsRequiredForLevel(std::int32_t level) const override;
  const std::string& SpecialCustomerID() const { return data->specialCustomerId; }
  /// The city of the landmark's first id token; null when there is none.
  std::shared_ptr<CityData> GetCityData() const;
};

// The lookups hand out shared pointers, so a caller may keep a landmark after the config has
// dropped it.
class ILandmarksConfig : public Modules::IAsyncInit {
 public:
  virtual const std::vector<std::string>& AllLandmarkIds() const = 0;
  virtual std::int32_t MaximumLandmarkLevel() const = 0;
  virtual std::shared_ptr<LandmarkData> GetLandmarkData(const std::string& id) const = 0;
  virtual std::vector<std::shared_ptr<LandmarkData>> GetLandmarksDataForCity(
      const std::string& cityId) const = 0;
  virtual bool TryGetLandmarkData(const std::string& id,
                                  std::shared_ptr<LandmarkData>& data) const = 0;
};

class LandmarksCoreConfig : public ILandmarksConfig {
 public:
  bool IsInitialized() const override { return isInitialized; }
  void Initialize(std::function<void(bool)> callback) override;
  void Deinitialize() override;

  // Returns the member itself and not a copy, so the reference is valid only as long as this
  // config object.
  const std::vector<std::string>& AllLandmarkIds() const override { return allLandmarkIds; }
  // A constant for all landmarks, independent of the loaded configuration.
  std::int32_t MaximumLandmarkLevel() const override { return 3; }
  std::shared_ptr<LandmarkData> GetLandmarkData(const std::string& id) const override;
  std::vector<std::shared_ptr<LandmarkData>> GetLandmarksDataForCity(
      const std::string& cityId) const override;
  bool TryGetLandmarkData(const std::string& id,
                          std::shared_ptr<LandmarkData>& data) const override;

 private:
  std::map<std::string, std::shared_ptr<LandmarkData>> landmarksData;
  // Holds ids and not the landmarks themselves, so going from a city to its `LandmarkData` objects
  // takes a further lookup in `landmarksData`. The ids in both maps have to agree.
  std::map<std::string, std::vector<std::string>> landmarkIdsByCity;
  std::vector<std::string> allLandmarkIds;
  bool isInitialized = false;
};

}  // namespace Simmerak::Data
