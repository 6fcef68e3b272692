/*
 * Works out which item levels can be bought, what they cost and which ones a player should own
 * before a stage. `Initialize` turns two config nodes into tables: prices by leveled id,
 * upgradeable ids by restaurant, and recommendations by restaurant and checkpoint. Offers are
 * built on request from a price row plus the device and dish configs, and the recommendation
 * queries walk checkpoints and compare them with the levels unlocked in `ContentState` at that
 * moment. The device config must be ready before `Initialize`, because recommended ingredients are
 * translated into devices while the rows are read.
 */
#include "game/config/UpgradesConfig.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "game/config/Configuration.h"
#include "game/config/ContentState.h"
#include "game/config/DishProcessorData.h"
#include "game/config/DishProcessorsConfig.h"
#include "game/config/DishesConfig.h"
#include "game/config/GlobalConfig.h"
#include "game/config/IdCache.h"
#include "game/config/LevelData.h"
#include "game/config/Restaurants.h"

namespace Simmerak::Data {

using Tarvello::Log;

// --- Offers --------------------------------------------------------------------------------

void UpgradeDataExternal::Describe(Base::TypeBuilder<UpgradeDataExternal> type) {
  type.Named("Simmerak.Data.UpgradeDataExternal")
      .Struct()
      .Field("itemId", &UpgradeDataExternal::itemId,
             IdSelectorAttribute{IdAttributeType::Upgradeable, true})
      .Field("softCurrencyPrice", &UpgradeDataExternal::softCurrencyPrice);
}

void UpgradeRecommendationsDataExternal::Describe(
    Base::TypeBuilder<UpgradeRecommendationsDataExternal> type) {
  // Restaurant, level and stage together identify a row; `Initialize` keeps the first row for such
  // a triple.
  type.Named("Simmerak.Data.UpgradeRecommendationsDataExternal")
      .Struct()
      .Field("restaurantId", &UpgradeRecommendationsDataExternal::restaurantId)
      .Field("levelIndex", &UpgradeRecommendationsDataExternal::levelIndex)
      .Field("stageIndex", &UpgradeRecommendationsDataExternal::stageIndex)
      .Field("itemLevels", &UpgradeRecommendationsDataExternal::itemLevels);
}

// The part paid in coins: for a price of 500, a player with 320 coins pays 320 and one with 900
// pays 500. The minimum is taken in 64 bits, so a balance beyond the int32 range is cut to the
// price before the cast.
std::int32_t UpgradePrices::AlternativeSoftCurrencyPrice(std::int32_t price, std::int64_t coins) {
  return static_cast<std::int32_t>(std::min<std::int64_t>(coins, price));
}

// The gems for the coins that are missing. With a price of 500, 310 coins and a conversion of 20,
// 190 coins are missing; 190 / 20 is 9.5, so the result is 10 gems.
std::int32_t UpgradePrices::AlternativeHardCurrencyPrice(std::int32_t price, std::int64_t coins,
                                                         std::int32_t conversion) {
  // Besides answering the simple case, this keeps the difference below positive.
  if (coins >= price) return 0;
  // A conversion of 0 would divide by zero and a negative one would give a negative price.
  if (conversion <= 0) {
    Log::Error("The soft to hard currency conversion is " + std::to_string(conversion) +
               "; counting one coin per gem.");
    conversion = 1;
  }
  // The division is done in double because an integer division would drop the remainder before
  // `ceil` could round it up.
  const double missing = static_cast<double>(price - coins);
  return static_cast<std::int32_t>(std::ceil(missing / static_cast<double>(conversion)));
}

namespace {

// Falls back to 20 coins per gem while no configuration or global config is present, so prices can
// still be computed.
std::int32_t Conversion() {
  Configuration* configuration = Configuration::Current();
  if (!configuration || !configuration->Global()) return 20;
  return configuration->Global()->SoftToHardCurrencyConversion();
}

// Looked up at each use rather than stored, so a replaced configuration is picked up. Null without
// one, which callers have to check; `Devices` works the same way.
IDishesConfig* Dishes() {
  Configuration* configuration = Configuration::Current();
  return configuration ? configuration->Dishes() : nullptr;
}

IDishProcessorsConfig* Devices() {
  Configuration* configuration = Configuration::Current();
  return configuration ? configuration->DishProcessors() : nullptr;
}

}  // namespace

// The price comes from the virtual `SoftCurrencyPrice`, so this base serves device and ingredient
// offers without knowing which it is.
std::int32_t UpgradeOfferBase::AlternativeSoftCurrencyPrice() const {
  return UpgradePrices::AlternativeSoftCurrencyPrice(SoftCurrencyPrice(),
                                                     ContentState::Current().SoftCurrencyCount());
}

std::int32_t UpgradeOfferBase::AlternativeHardCurrencyPrice() const {
  return UpgradePrices::AlternativeHardCurrencyPrice(
      SoftCurrencyPrice(), ContentState::Current().SoftCurrencyCount(), Conversion());
}

bool UpgradeOfferBase::CanAffordDefaultPurchase() const {
  return ContentState::Current().SoftCurrencyCount() >= SoftCurrencyPrice();
}

// The coin part is capped at the player's balance, so its check holds by construction and the gems
// decide. When the coins alone reach the price, the gem part is 0.
bool UpgradeOfferBase::CanAffordAlternativePurchase() const {
  const IContentState& state = ContentState::Current();
  return state.SoftCurrencyCount() >= AlternativeSoftCurrencyPrice() &&
         state.HardCurrencyCount() >= AlternativeHardCurrencyPrice();
}

namespace {

// What an offer compares between two levels. A value that a device does not have stays 0.
struct DeviceValues {
  std::int32_t income = 0, capacity = 0, bulkSize = 0, time = 0;
};

// Collects the values by probing the record's interfaces. The probes for income, time, capacity
// and bulk size are independent, so one record can fill several of them. A null record, as for a
// level without a predecessor, gives zeros.
DeviceValues ValuesOf(const IDishProcessorData* record) {
  DeviceValues values;
  if (!record) return values;
  if (auto* generator = dynamic_cast<const IIngredientGeneratorData*>(record)) {
    // Income is the price of the ingredient made at this device level. An ingredient at level 0 is
    // skipped and leaves the income at 0.
    auto ingredient = generator->GeneratedIngredient();
    if (ingredient && ingredient->level != 0 && Dishes())
      values.income = Dishes()->GetPriceForIngredient(ingredient->id, ingredient->level);
  }
  // Assemblers have their own `Time`, read just when the record is not a temporal processor. The
  // two kinds of generator below are told apart in the same way.
  if (auto* temporal = dynamic_cast<const ITemporalProcessorData*>(record))
    values.time = temporal->Time();
  else if (auto* assembler = dynamic_cast<const AssemblerGeneratorData*>(record))
    values.time = assembler->Time();
  if (auto* holder = dynamic_cast<const IDishHolderData*>(record))
    values.capacity = holder->Capacity();
  if (auto* generator = dynamic_cast<const GeneratorData*>(record))
    values.bulkSize = generator->BulkSize();
  else if (auto* refill = dynamic_cast<const RefillGeneratorData*>(record))
    values.bulkSize = refill->BulkSize();
  return values;
}

}  // namespace

// The target must not be null, since its id is read at once. The body uses `postUpgradeData`
// because the parameter has been moved from by then.
DishProcessorUpgradeData::DishProcessorUpgradeData(
    std::shared_ptr<IDishProcessorData> targetProcessor, const UpgradeDataExternal& externalData)
    : postUpgradeData(std::move(targetProcessor)),
      softCurrencyPrice(externalData.softCurrencyPrice) {
  // This call is needed for the level; the id it writes is replaced on the next line by the id
  // without its level suffix.
  IdUtility::TryGetItemLevel(postUpgradeData->Id(), itemLevel, itemId);
  itemId = IdUtility::StripItemLevel(postUpgradeData->Id());
  // An offer for level 3 is compared with level 2. Level 1 has nothing below it, so its before
  // values stay 0 and any positive value counts as an increase.
  if (itemLevel >= 2 && Devices())
    preUpgradeData = Devices()->GetDishProcessorData(itemId, itemLevel - 1);
  // The numbers are copied here, so the offer keeps showing the same comparison even if the
  // configs are loaded again.
  const DeviceValues pre = ValuesOf(preUpgradeData.get());
  const DeviceValues post = ValuesOf(postUpgradeData.get());
  preIncome = pre.income;
  postIncome = post.income;
  preCapacity = pre.capacity;
  postCapacity = post.capacity;
  preBulkSize = pre.bulkSize;
  postBulkSize = post.bulkSize;
  preTime = pre.time;
  postTime = post.time;
}

std::string DishProcessorUpgradeData::ItemName() const { return postUpgradeData->Name(); }

void DishProcessorUpgradeData::GetBulkSizeData(std::int32_t& before, std::int32_t& after) const {
  before = preBulkSize;
  after = postBulkSize;
}

void DishProcessorUpgradeData::GetCapacityData(std::int32_t& before, std::int32_t& after) const {
  before = preCapacity;
  after = postCapacity;
}

void DishProcessorUpgradeData::GetIncomeData(std::int32_t& before, std::int32_t& after) const {
  before = preIncome;
  after = postIncome;
}

void DishProcessorUpgradeData::GetTimeData(std::int32_t& before, std::int32_t& after) const {
  before = preTime;
  after = postTime;
}

// Takes both income values from another offer. `TryGetUpgradeDataForItem` uses it when an id is a
// device and a priced ingredient at once.
void DishProcessorUpgradeData::SetIncomeData(const IUpgradeData& otherData) {
  otherData.GetIncomeData(preIncome, postIncome);
}

IngredientUpgradeData::IngredientUpgradeData(std::string ingredientId, std::int32_t ingredientLevel,
                                             const UpgradeDataExternal& externalData)
    : itemId(std::move(ingredientId)),
      itemLevel(ingredientLevel),
      softCurrencyPrice(externalData.softCurrencyPrice) {
  // Compares the ingredient's price at this level with the one below, so level 3 is set against
  // level 2. Without a dishes config both incomes stay 0 and the offer shows no gain.
  if (IDishesConfig* dishes = Dishes()) {
    dishes->TryGetPriceForIngredient(itemId, itemLevel, postIncome);
    dishes->TryGetPriceForIngredient(itemId, itemLevel - 1, preIncome);
  }
}

// An empty id gives an empty name; "Unknown" stands for a missing dishes config.
std::string IngredientUpgradeData::ItemName() const {
  if (itemId.empty()) return {};
  IDishesConfig* dishes = Dishes();
  return dishes ? dishes->GetIngredientName(itemId) : "Unknown";
}

void IngredientUpgradeData::GetBulkSizeData(std::int32_t& before, std::int32_t& after) const {
  // Ingredients have no bulk size, capacity or time. The outputs are still written, so a caller's
  // old values cannot be mistaken for real ones.
  before = after = 0;
}

void IngredientUpgradeData::GetCapacityData(std::int32_t& before, std::int32_t& after) const {
  before = after = 0;
}

void IngredientUpgradeData::GetIncomeData(std::int32_t& before, std::int32_t& after) const {
  before = preIncome;
  after = postIncome;
}

void IngredientUpgradeData::GetTimeData(std::int32_t& before, std::int32_t& after) const {
  before = after = 0;
}

// --- Reader --------------------------------------------------------------------------------

std::string UpgradesCoreConfig::GetRecommendedUpgradeKey(std::int32_t levelIndex,
                                                         std::int32_t stageIndex) {
  // Level 3, stage 1 gives "3|1". The separator keeps pairs such as (1, 11) and (11, 1) apart.
  return std::to_string(levelIndex) + "|" + std::to_string(stageIndex);
}

// Rebuilds the tables in two passes, prices first, since the recommendation pass checks ids
// against them. The callback runs before this method returns.
void UpgradesCoreConfig::Initialize(std::function<void(bool)> callback) {
  auto priceNode = ConfigNodes::ReadNode<ConfigNodes::UpgradesExternalConfigNode>(
      ConfigNodes::UpgradesExternalConfigNode::ConfigKey);
  auto recommendationNode = ConfigNodes::ReadNode<ConfigNodes::UpgradeRecommendationsConfigNode>(
      ConfigNodes::UpgradeRecommendationsConfigNode::ConfigKey);
  prices.clear();
  recommendations.clear();
  upgradeableByRestaurant.clear();
  upgradeableWithoutLevels.clear();

  for (const UpgradeDataExternal& row : priceNode->upgradesData) {
    // For a repeated id the first price stays, as `emplace` does not overwrite.
    prices.emplace(row.itemId, row);
    const std::string restaurantId = IdUtility::GetRestaurantId(row.itemId);
    upgradeableByRestaurant[restaurantId].push_back(row.itemId);
    auto& withoutLevels = upgradeableWithoutLevels[restaurantId];
    const std::string stripped = IdUtility::StripItemLevel(row.itemId);
    // Levels 2 and 3 of one item give a single entry. The linear search keeps the order of the
    // price table, which a set would lose.
    if (std::find(withoutLevels.begin(), withoutLevels.end(), stripped) == withoutLevels.end())
      withoutLevels.push_back(stripped);
  }

  IDishProcessorsConfig* devices = Devices();
  for (const UpgradeRecommendationsDataExternal& row : recommendationNode->data) {
    // Fetched once per row and reused for its entries. Without a device config the list is empty,
    // and entries that need a device are left out.
    const std::vector<std::string> deviceIds =
        devices ? devices->GetDishProcessorIdsForRestaurant(row.restaurantId)
                : std::vector<std::string>();
    Checkpoints& checkpoints = recommendations[row.restaurantId];
    const std::string key = GetRecommendedUpgradeKey(row.levelIndex, row.stageIndex);
    // The first row for a checkpoint wins; later ones are reported and skipped.
    if (checkpoints.contains(key)) {
      Log::Warning("Duplicate upgrade recommendations data for restaurant " + row.restaurantId +
                   ", level " + std::to_string(row.levelIndex) + ", stage " +
                   std::to_string(row.stageIndex) + ".");
      continue;
    }
    auto list = std::make_shared<std::vector<LeveledItemData>>();
    for (const LeveledItemData& entry : row.itemLevels) {
      const std::string fullId = IdUtility::GetFullRestaurantItemId(row.restaurantId, entry.itemId);
      // A price for level 2 shows that the item itself can be upgraded, so the entry is kept under
      // its own id. Level 1 would be a poor test, because an item unlocked by default has no price
      // there.
      if (prices.contains(IdUtility::AppendItemLevel(fullId, 2))) {
        list->emplace_back(fullId, entry.itemLevel);
        continue;
      }
      // An ingredient that a device makes stands for that device at the matching level.
      bool matched = false;
      // Each device is walked upwards from level 1 until a record is missing or makes something
      // else. If the entry asks for ingredient level 2 and the device makes that at its level 3,
      // the device is listed at level 3. Entry level 0 is taken over as device level 0 at the
      // first device that makes the ingredient. The first match ends the search, and an entry
      // without a match is dropped.
      for (const std::string& deviceId : deviceIds) {
        for (std::int32_t level = 1; devices && !matched; ++level) {
          auto record = devices->GetDishProcessorData(deviceId, level);
          if (!record) break;
          auto* generator = dynamic_cast<const IIngredientGeneratorData*>(record.get());
          auto ingredient = generator ? generator->GeneratedIngredient() : std::nullopt;
          // Also ends the walk for devices that are not generators, as `ingredient` is then empty.
          if (!ingredient || ingredient->id != fullId) break;
          if (entry.itemLevel == 0) {
            list->emplace_back(deviceId, 0);
            matched = true;
          } else if (ingredient->level == entry.itemLevel) {
            list->emplace_back(deviceId, level);
            matched = true;
          }
        }
        if (matched) break;
      }
    }
    // Stored even when empty: the checkpoint then counts as known and asks for nothing, without
    // the warning for a missing row.
    checkpoints[key] = std::move(list);
  }
  isInitialized = true;
  if (callback) callback(true);
}

void UpgradesCoreConfig::Deinitialize() {
  // New offers can no longer be found after this, but offers already handed out stay usable
  // because they copied their price.
  prices.clear();
  isInitialized = false;
}

// An item is free from the start when its level 1 has no price row. Levels above 1 have to be
// bought, whether or not they have a price.
bool UpgradesCoreConfig::IsUnlockedByDefault(const std::string& fullItemId) const {
  std::int32_t level = 0;
  std::string id;
  // An id without a level suffix is treated as level 1, so "x" and "x" at level 1 get the same
  // answer.
  if (!IdUtility::TryGetItemLevel(fullItemId, level, id)) {
    id = fullItemId;
    level = 1;
  }
  if (level > 1) return false;
  return !prices.contains(IdUtility::AppendItemLevel(id, level));
}

// Needs a price row and a matching device or ingredient; a priced id that is neither gives false.
// `data` is reset first, so it is null whenever the result is false.
bool UpgradesCoreConfig::TryGetUpgradeDataForItem(const std::string& fullItemId,
                                                  std::shared_ptr<IUpgradeData>& data) const {
  data = nullptr;
  auto row = prices.find(fullItemId);
  if (row == prices.end()) return false;
  std::int32_t level = 0;
  std::string id;
  IdUtility::TryGetItemLevel(fullItemId, level, id);
  const std::string bare = IdUtility::StripItemLevel(fullItemId);
  IDishesConfig* dishes = Dishes();
  std::int32_t price = 0;
  // Determined before the device lookup because both branches below depend on it.
  const bool isIngredient = dishes && dishes->TryGetPriceForIngredient(bare, level, price);
  std::shared_ptr<IDishProcessorData> record;
  // A device takes precedence when the id is known as both, since its offer also carries capacity,
  // time and bulk size.
  if (IDishProcessorsConfig* devices = Devices();
      devices && devices->TryGetDishProcessorData(fullItemId, record)) {
    auto offer = std::make_shared<DishProcessorUpgradeData>(record, row->second);
    // Replaces the income derived from the device with the ingredient's own prices. The temporary
    // offer may go right after the call, as its numbers are copied.
    if (isIngredient) offer->SetIncomeData(IngredientUpgradeData(bare, level, row->second));
    data = offer;
    return true;
  }
  if (isIngredient) {
    data = std::make_shared<IngredientUpgradeData>(bare, level, row->second);
    return true;
  }
  return false;
}

bool UpgradesCoreConfig::TryGetUpgradeDataForItem(const std::string& itemId, std::int32_t itemLevel,
                                                  std::shared_ptr<IUpgradeData>& data) const {
  return TryGetUpgradeDataForItem(IdUtility::AppendItemLevel(itemId, itemLevel), data);
}

std::vector<std::shared_ptr<IUpgradeData>> UpgradesCoreConfig::GetUpgradesForItem(
    const std::string& itemId) const {
  std::vector<std::shared_ptr<IUpgradeData>> offers;
  // Level 1 often has no price, so a gap there is passed over; from level 2 on the first gap ends
  // the list. With rows for levels 2, 3 and 5 the result holds 2 and 3.
  for (std::int32_t level = 1;; ++level) {
    std::shared_ptr<IUpgradeData> offer;
    if (TryGetUpgradeDataForItem(itemId, level, offer))
      offers.push_back(std::move(offer));
    else if (level >= 2)
      break;
  }
  return offers;
}

namespace {

/// Walks checkpoints of a stage and collects missing levels, warning once per walk about
/// checkpoints without a row.
class CheckpointWalk {
 public:
  // Borrows the checkpoint map, so it must not outlive or overlap a reload of the recommendations.
  // Null stands for a restaurant without any.
  CheckpointWalk(
      const std::map<std::string, std::shared_ptr<const std::vector<LeveledItemData>>>* checkpoints,
      std::string restaurantId)
      : checkpoints(checkpoints), restaurantId(std::move(restaurantId)) {}

  // Returns the list stored for a checkpoint, or null when it has no row. An empty list is a valid
  // result and causes no warning.
  const std::vector<LeveledItemData>* At(std::int32_t level, std::int32_t stage) {
    if (checkpoints) {
      auto found = checkpoints->find(UpgradesCoreConfig::GetRecommendedUpgradeKey(level, stage));
      if (found != checkpoints->end()) return found->second.get();
    }
    if (!warned) Log::Warning("Incomplete upgrade data for restaurant " + restaurantId + ".");
    warned = true;
    return nullptr;
  }

  static void AddMissing(const LeveledItemData& entry, std::vector<LeveledItemData>& out) {
    // With level 1 owned and level 3 recommended this adds levels 2 and 3. If the owned level
    // already reaches the recommended one, the loop adds nothing.
    const std::int32_t owned = ContentState::Current().HighestUnlockedLevel(entry.itemId);
    for (std::int32_t level = owned + 1; level <= entry.itemLevel; ++level)
      out.emplace_back(entry.itemId, level);
  }

  /// The checkpoints (0,0) ... (L,0), then (L,1) ... (L,last).
  static std::vector<std::pair<std::int32_t, std::int32_t>> Path(std::int32_t level,
                                                                 std::int32_t lastStage) {
    // For level 2 and last stage 2 this is (0,0), (1,0), (2,0), (2,1), (2,2). A last stage of 0 or
    // -1 skips the second loop, so (level, 0) is still included.
    std::vector<std::pair<std::int32_t, std::int32_t>> path;
    for (std::int32_t l = 0; l <= level; ++l) path.emplace_back(l, 0);
    for (std::int32_t s = 1; s <= lastStage; ++s) path.emplace_back(level, s);
    return path;
  }

 private:
  const std::map<std::string, std::shared_ptr<const std::vector<LeveledItemData>>>* checkpoints;
  std::string restaurantId;
  bool warned = false;
};

}  // namespace

// Returns what is missing at the earliest checkpoint with a gap, not the sum over the path, so
// older gaps are shown first. The path stops one stage before the current one; at stage 0 it still
// ends with (level, 0).
std::vector<LeveledItemData> UpgradesCoreConfig::GetMissingRecommendedUpgrades(
    const LevelData& levelData) const {
  auto restaurant = recommendations.find(levelData.RestaurantId());
  CheckpointWalk walk(restaurant == recommendations.end() ? nullptr : &restaurant->second,
                      levelData.RestaurantId());
  std::vector<LeveledItemData> missing;
  for (auto [level, stage] :
       CheckpointWalk::Path(levelData.LevelIndex(), levelData.StageIndex() - 1)) {
    if (const auto* entries = walk.At(level, stage))
      for (const LeveledItemData& entry : *entries) CheckpointWalk::AddMissing(entry, missing);
    // Checked after a whole checkpoint, so its missing levels are returned together.
    if (!missing.empty()) return missing;
  }
  return missing;
}

// Prefers what is new at this checkpoint compared with the same stage one level earlier. If
// nothing new is missing, it falls back to the earliest gap on the path.
std::vector<LeveledItemData> UpgradesCoreConfig::GetCurrentExpectedOrMissingUpgradesAll(
    const LevelData& levelData) const {
  auto restaurant = recommendations.find(levelData.RestaurantId());
  CheckpointWalk walk(restaurant == recommendations.end() ? nullptr : &restaurant->second,
                      levelData.RestaurantId());
  const std::int32_t level = levelData.LevelIndex();
  const std::int32_t stage = levelData.StageIndex();
  std::vector<LeveledItemData> result;
  // Both rows are needed to tell what is new; if either is missing, the path below decides.
  const auto* current = walk.At(level, stage);
  const auto* previous = walk.At(level - 1, stage);
  if (current && previous) {
    std::set<std::string> earlier;
    for (const LeveledItemData& entry : *previous) earlier.insert(entry.FullId());
    for (const LeveledItemData& entry : *current)
      if (!earlier.contains(entry.FullId())) CheckpointWalk::AddMissing(entry, result);
  }
  if (!result.empty()) return result;
  // This path includes the current stage, while `GetMissingRecommendedUpgrades` stops one before
  // it.
  for (auto [l, s] : CheckpointWalk::Path(level, stage)) {
    if (const auto* entries = walk.At(l, s))
      for (const LeveledItemData& entry : *entries) CheckpointWalk::AddMissing(entry, result);
    if (!result.empty()) return result;
  }
  return result;
}

// Counts over the whole path instead of stopping at the first gap: the result is the number of
// expected upgrades, `missing` the number not yet unlocked. Sets are used because later
// checkpoints may repeat earlier levels, and each should count once.
std::int32_t UpgradesCoreConfig::GetExpectedRecommendedUpgradesAll(const LevelData& levelData,
                                                                   std::int32_t& missing) const {
  auto restaurant = recommendations.find(levelData.RestaurantId());
  CheckpointWalk walk(restaurant == recommendations.end() ? nullptr : &restaurant->second,
                      levelData.RestaurantId());
  std::set<std::string> expected;
  std::set<std::string> lacking;
  for (auto [level, stage] :
       CheckpointWalk::Path(levelData.LevelIndex(), levelData.StageIndex() - 1)) {
    const auto* entries = walk.At(level, stage);
    if (!entries) continue;
    for (const LeveledItemData& entry : *entries) {
      // Starts at 2 because level 1 is not counted as an upgrade. An item recommended at level 2
      // and later at level 3 adds two ids in total, not three.
      for (std::int32_t n = 2; n <= entry.itemLevel; ++n)
        expected.insert(IdUtility::AppendItemLevel(entry.itemId, n));
      std::vector<LeveledItemData> missingLevels;
      CheckpointWalk::AddMissing(entry, missingLevels);
      for (const LeveledItemData& item : missingLevels) lacking.insert(item.FullId());
    }
  }
  missing = static_cast<std::int32_t>(lacking.size());
  return static_cast<std::int32_t>(expected.size());
}

// Silent when there is no row, so callers can use it as a test. The result shares the stored list,
// which therefore stays valid across a reload. True with an empty list means the checkpoint exists
// and asks for nothing.
bool UpgradesCoreConfig::TryGetRecommendedUpgradesData(
    const std::string& restaurantId, std::int32_t levelIndex, std::int32_t levelStage,
    std::shared_ptr<const std::vector<LeveledItemData>>& result) const {
  result = nullptr;
  auto restaurant = recommendations.find(restaurantId);
  if (restaurant == recommendations.end()) return false;
  auto found = restaurant->second.find(GetRecommendedUpgradeKey(levelIndex, levelStage));
  if (found == restaurant->second.end()) return false;
  result = found->second;
  return true;
}

// Returns the recommended items of the checkpoint as a copy. Without a row it falls back to level
// 1 of the restaurant's devices and of its upgradeable ingredients, so the level does not start
// with nothing unlocked.
std::vector<LeveledItemData> UpgradesCoreConfig::GetProcessorsAndIngredientsForLevel(
    const std::string& restaurantId, std::int32_t levelIndex, std::int32_t levelStage) const {
  std::shared_ptr<const std::vector<LeveledItemData>> stored;
  if (TryGetRecommendedUpgradesData(restaurantId, levelIndex, levelStage, stored)) return *stored;
  Log::Warning("No upgrade data for restaurant " + restaurantId + " level " +
               std::to_string(levelIndex) + " stage " + std::to_string(levelStage) +
               ". All processors will be unlocked.");
  std::vector<LeveledItemData> all;
  Configuration* configuration = Configuration::Current();
  if (!configuration) return all;
  std::shared_ptr<RestaurantData> restaurant;
  // Devices are taken without a price check, whereas ingredients are added just when their level 2
  // has a price.
  if (configuration->Restaurants() &&
      configuration->Restaurants()->TryGetRestaurantData(restaurantId, restaurant))
    for (const std::string& device : restaurant->DishProcessorIds()) all.emplace_back(device, 1);
  if (configuration->Dishes())
    for (const std::string& ingredient :
         configuration->Dishes()->GetIngredientIdsForRestaurant(restaurantId))
      if (prices.contains(IdUtility::AppendItemLevel(ingredient, 2)))
        all.emplace_back(ingredient, 1);
  return all;
}

// The ids include their level and keep the order of the price table. An unknown restaurant gives
// an empty list.
std::vector<std::string> UpgradesCoreConfig::GetPossibleUpgradesForRestaurantId(
    const std::string& restaurantId) const {
  auto found = upgradeableByRestaurant.find(restaurantId);
  return found == upgradeableByRestaurant.end() ? std::vector<std::string>() : found->second;
}

// As above, but with one entry per item however many levels are sold.
std::vector<std::string> UpgradesCoreConfig::GetPossibleUpgradesWithoutLevelsForRestaurantId(
    const std::string& restaurantId) const {
  auto found = upgradeableWithoutLevels.find(restaurantId);
  return found == upgradeableWithoutLevels.end() ? std::vector<std::string>() : found->second;
}

}  // namespace Simmerak::Data

namespace Simmerak::Data::ConfigNodes {

void UpgradesExternalConfigNode::Describe(Base::TypeBuilder<UpgradesExternalConfigNode> type) {
  // The order of these rows matters: the first price for an id wins and the restaurant lists
  // follow it.
  type.Named("Simmerak.Data.ConfigNodes.UpgradesExternalConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("upgradesData", &UpgradesExternalConfigNode::upgradesData);
}

void UpgradeRecommendationsConfigNode::Describe(
    Base::TypeBuilder<UpgradeRecommendationsConfigNode> type) {
  type.Named("Simmerak.Data.ConfigNodes.UpgradeRecommendationsConfigNode")
      .Inherits<Tarvello::ConfigNode>()
      .Field("data", &UpgradeRecommendationsConfigNode::data);
}

}  // namespace Simmerak::Data::ConfigNodes
