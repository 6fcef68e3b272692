/*
 * Turns three kinds of CSV text into records: level stages, upgrade recommendations and upgrade
 * prices. CsvData first cuts the text into non-blank rows and finds the header; each deserializer
 * then pulls whole columns by name and walks them row by row. In the level and recommendation
 * tables, a row whose lvl reads as 0 sets the restaurant and the item ids for the rows below it,
 * so row order matters. Numbers that cannot be read become 0, while a missing header or column
 * throws CsvImportError.
 */
#include "game/config/CsvImporters.h"

#include <cctype>
#include <cstdlib>

#include "base/Text.h"
#include "framework/kernel/Log.h"
#include "game/config/IdUtility.h"

namespace Simmerak::Data {

namespace {

constexpr const char* CannotParse = "Given CSV cannot be parsed.";
constexpr std::size_t ThroughputSlots = 6;

// Strips the whole run of quotes at each end, so a cell made of quotes alone becomes empty. Quotes
// inside the text stay.
std::string TrimQuotes(std::string_view cell) {
  while (!cell.empty() && cell.front() == '"') cell.remove_prefix(1);
  while (!cell.empty() && cell.back() == '"') cell.remove_suffix(1);
  return std::string(cell);
}

/// A number in invariant notation: sign, digits with a point, exponent; thousands separators
/// and a currency sign are passed over.
bool ParseInvariant(std::string_view text, double& value) {
  // Collects just what strtod should see: "$1,250.5" becomes "1250.5".
  std::string cleaned;
  for (char c : Base::Trim(text, Base::AsciiWhiteSpace))
    if (c != ',' && c != '$' && c != ' ') cleaned += c;
  // Without this an empty cell would pass the last check as 0, because strtod would consume
  // nothing and leave nothing over.
  if (cleaned.empty()) return false;
  char* end = nullptr;
  value = std::strtod(cleaned.c_str(), &end);
  // strtod stops at the first character it cannot read, so "12abc" would pass as 12 without the
  // end check. It also accepts "inf" and "nan", which isfinite turns away.
  return end == cleaned.c_str() + cleaned.size() && std::isfinite(value);
}

}  // namespace

std::vector<std::string> CsvData::SplitCells(std::string_view line) {
  // A comma splits only when an even number of quotes follows it to the end of the line.
  std::vector<std::size_t> quotesAfter(line.size() + 1, 0);
  // Counted from the back in one pass; the extra last slot lets the final character look up i + 1.
  for (std::size_t i = line.size(); i-- > 0;)
    quotesAfter[i] = quotesAfter[i + 1] + (line[i] == '"' ? 1 : 0);
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // In a,"b,c",d the commas have 2, 1 and 0 quotes after them, so the middle one does not split
    // and three cells result. The quotes stay in the cell until GetPropertyValues trims them.
    if (line[i] != ',' || quotesAfter[i + 1] % 2 != 0) continue;
    cells.emplace_back(line.substr(start, i - start));
    start = i + 1;
  }
  // What follows the last split is a cell too, even when empty: "a," gives two cells.
  cells.emplace_back(line.substr(start));
  return cells;
}

// A cell that ParseNumber refuses looks the same as a written 0. The level and recommendation
// readers treat such an lvl as the start of a restaurant.
std::int32_t CsvData::ParseInt(const std::string& cell) {
  std::int32_t value = 0;
  return IdUtility::ParseNumber(cell, value) ? value : 0;
}

// The match is exact: "true" or a cell with a stray space counts as false.
bool CsvData::ParseBool(const std::string& cell) { return cell == "TRUE"; }

// The sign is optional: "25%" and "25" both give 0.25, and unreadable text gives 0.
float CsvData::ParsePercentage(const std::string& cell) {
  std::string_view text = cell;
  while (!text.empty() && (text.back() == '%' || text.back() == ' ')) text.remove_suffix(1);
  double value = 0;
  return ParseInvariant(text, value) ? static_cast<float>(value / 100.0) : 0.0f;
}

float CsvData::ParseFloat(const std::string& cell) {
  double value = 0;
  if (ParseInvariant(cell, value)) return static_cast<float>(value);
  // Reached when the text is not a plain number: "25%" fails above because of its sign and gives
  // 0.25 here, whereas "25" has already returned 25.
  return ParsePercentage(cell);
}

CsvData::CsvData(std::string_view text, std::size_t header, CsvDiagnostics* collector)
    : headerLine(header), diagnostics(collector) {
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // With Windows line ends the carriage return would otherwise stick to the last cell, and the
    // last column's name would no longer match.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber;
    if (!line.empty()) {
      lines.push_back(SplitCells(line));
      sourceLines.push_back(lineNumber);
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  // Must run before the next line, which indexes the header row unchecked.
  Validate();
  headerNames = lines[headerLine];
  // emplace keeps the entry already there, so of two columns with the same name the left one is
  // found.
  for (std::size_t column = 0; column < headerNames.size(); ++column)
    columnByName.emplace(headerNames[column], column);
}

void CsvData::Validate() const {
  if (lines.size() <= headerLine) throw CsvImportError(CannotParse);
}

std::vector<std::string> CsvData::GetPropertyValues(const std::string& name) const {
  auto found = columnByName.find(name);
  if (found == columnByName.end())
    throw CsvImportError("Property with name " + name + " not found in csv data.",
                         sourceLines[headerLine]);
  return GetPropertyValues(found->second);
}

std::vector<std::string> CsvData::GetPropertyValues(std::size_t column) const {
  std::vector<std::string> values;
  // A row too short for the column gives an empty string, so an index means the same data row in
  // all columns. Once the empty tail is dropped, the size is one past the last filled cell, which
  // the deserializers use as their row count.
  for (std::size_t row = headerLine + 1; row < lines.size(); ++row)
    values.push_back(column < lines[row].size() ? TrimQuotes(lines[row][column]) : std::string());
  while (!values.empty() && values.back().empty()) values.pop_back();
  return values;
}

// Searches in column order, so the leftmost match wins rather than the first in the map's sorted
// order.
std::string CsvData::FindPropertyInsidePath(const std::string& prefix) const {
  for (const std::string& name : headerNames)
    if (name.starts_with(prefix)) return name;
  return {};
}

std::size_t CsvData::SourceLine(std::size_t row) const {
  // Row 0 is the one after the header: with headerLine 1 it is entry 2. A row past the table gives
  // 0.
  const std::size_t index = headerLine + 1 + row;
  return index < sourceLines.size() ? sourceLines[index] : 0;
}

std::string CsvData::Cell(const std::vector<std::string>& values, std::size_t row,
                          const std::string&) const {
  // A column's values end at its last non-empty cell: what lies beyond is empty.
  return row < values.size() ? values[row] : std::string();
}

void CsvData::Note(const std::string& message, std::size_t line) const {
  if (diagnostics) {
    diagnostics->problems.push_back({message, line});
    return;
  }
  Tarvello::Log::Warning("Line " + std::to_string(line) + ": " + message);
}

// --- Level table ---------------------------------------------------------------------------

std::vector<LevelDataExternal> LevelsCsvDeserializer::DeserializeLevelsData(std::string_view csv,
                                                                            std::string& version) {
  // The source lines are dropped here, and with no collector a missing version goes to the log.
  std::vector<std::size_t> lines;
  return DeserializeLevelsData(csv, version, lines, nullptr);
}

std::vector<LevelDataExternal> LevelsCsvDeserializer::DeserializeLevelsData(
    std::string_view csv, std::string& version, std::vector<std::size_t>& lines,
    CsvDiagnostics* diagnostics) {
  CsvData table(csv, 1, diagnostics);
  version.clear();
  if (table.Lines()[0].size() >= 3)
    version = table.Lines()[0][2];
  else
    table.Note("The first line holds no data version in its third cell.", 1);

  struct Column {
    const char* name;
    std::vector<std::string> values;
  };
  auto read = [&](const char* name) { return Column{name, table.GetPropertyValues(name)}; };
  // All of these columns must be in the header, even if their cells are empty: a missing one
  // throws before a record is made.
  Column levelId = read("level id"), lvl = read("lvl"), stage = read("stage"),
         goalType = read("goal_type"), dontBurn = read("DontBurn"),
         noCanceled = read("NoCanceledOrders"), dontBin = read("DontBin"),
         timeLimit = read("time_limit"), hcReward = read("HC_reward"),
         ingredientRatio = read("ingredient_ratio"), ordersPlaced = read("orders_placed"),
         time = read("time (s)"), customerCount = read("customer_count"),
         likes = read("LikesToWin"), customers = read("CustomersToWin"),
         waiting = read("customer_waiting_time (s)"), dishes = read("DishesToWin"),
         cash = read("CashToWin"), goalRatio = read("goal_ratio");
  std::vector<Column> throughput;
  // Filled completely before the next loop takes c_str() pointers, because a later push_back could
  // move the strings and leave those pointers dangling.
  std::vector<std::string> throughputNames;
  for (std::size_t slot = 1; slot <= ThroughputSlots; ++slot)
    throughputNames.push_back("thput" + std::to_string(slot) + "_share");
  for (const std::string& name : throughputNames)
    throughput.push_back({name.c_str(), table.GetPropertyValues(name)});

  auto cell = [&](const Column& column, std::size_t row) {
    return table.Cell(column.values, row, column.name);
  };
  std::vector<LevelDataExternal> records;
  lines.clear();
  std::string restaurantId;
  std::vector<std::string> throughputIds(ThroughputSlots);
  // The last filled goal_type cell ends the walk; rows below it are not read, whatever other
  // columns hold.
  for (std::size_t row = 0; row < goalType.values.size(); ++row) {
    // Such a row names the restaurant, and its throughput cells hold item ids. In the stage rows
    // that follow, the same columns hold the shares of those items.
    if (CsvData::ParseInt(cell(lvl, row)) == 0) {
      const std::string id = cell(levelId, row);
      // A row with neither a level nor an id is a spacer and leaves the current restaurant in
      // force.
      if (id.empty()) continue;
      restaurantId = id;
      for (std::size_t slot = 0; slot < ThroughputSlots; ++slot) {
        std::string item = cell(throughput[slot], row);
        // "x" marks an unused slot, stored like an empty cell so that one test covers both.
        throughputIds[slot] = item == "x" ? std::string() : item;
      }
      continue;
    }
    LevelDataExternal record;
    record.restaurantId = restaurantId;
    // The table counts from 1 and the records from 0: lvl 3 with stage 2 becomes 2 and 1. A stage
    // that reads as 0 becomes -1.
    record.levelIndex = CsvData::ParseInt(cell(lvl, row)) - 1;
    record.stageIndex = CsvData::ParseInt(cell(stage, row)) - 1;
    record.useTimeLimit = CsvData::ParseBool(cell(timeLimit, row));
    record.playTime = CsvData::ParseInt(cell(time, row));
    record.customersCount = CsvData::ParseInt(cell(customerCount, row));
    record.goalType = cell(goalType, row);
    record.goalRatio = CsvData::ParseFloat(cell(goalRatio, row));
    record.ingredientRatio = CsvData::ParseFloat(cell(ingredientRatio, row));
    record.ordersPlaced = CsvData::ParseInt(cell(ordersPlaced, row));
    record.cashToWin = CsvData::ParseInt(cell(cash, row));
    record.likesToWin = CsvData::ParseInt(cell(likes, row));
    record.customersToWin = CsvData::ParseInt(cell(customers, row));
    record.dishesToWin = CsvData::ParseInt(cell(dishes, row));
    record.dontBurn = CsvData::ParseBool(cell(dontBurn, row));
    record.noCanceledOrders = CsvData::ParseBool(cell(noCanceled, row));
    record.dontBin = CsvData::ParseBool(cell(dontBin, row));
    record.customerWaitingTime = CsvData::ParseInt(cell(waiting, row));
    record.hardReward = CsvData::ParseInt(cell(hcReward, row));
    for (std::size_t slot = 0; slot < ThroughputSlots; ++slot) {
      // Skipping both pushes keeps ids and shares aligned: with just slots 1 and 3 named, the
      // share of slot 3 lands at index 1 beside its id.
      if (throughputIds[slot].empty()) continue;
      record.throughputIds.push_back(throughputIds[slot]);
      record.throughputShares.push_back(CsvData::ParsePercentage(cell(throughput[slot], row)));
    }
    records.push_back(std::move(record));
    // Pushed together with the record, so lines[i] is the text line of records[i]; skipped rows
    // add to neither.
    lines.push_back(table.SourceLine(row));
  }
  return records;
}

// --- Recommendation table ------------------------------------------------------------------

std::vector<UpgradeRecommendationsDataExternal>
UpgradeRecommendationsCsvDeserializer::DeserializeRecommendationsData(std::string_view csv) {
  std::vector<std::size_t> lines;
  return DeserializeRecommendationsData(csv, lines, nullptr);
}

std::vector<UpgradeRecommendationsDataExternal>
UpgradeRecommendationsCsvDeserializer::DeserializeRecommendationsData(
    std::string_view csv, std::vector<std::size_t>& lines, CsvDiagnostics* diagnostics) {
  // Two non-blank lines must stand before the column names in this table.
  CsvData table(csv, 2, diagnostics);
  const std::vector<std::string> levelId = table.GetPropertyValues("level_id");
  const std::vector<std::string> lvl = table.GetPropertyValues("lvl");
  const std::vector<std::string> stage = table.GetPropertyValues("stage");
  // Builds 28 names, storage1 to side10. The same index then addresses the name, its column and
  // its current item id.
  std::vector<std::string> itemNames;
  for (auto [prefix, count] : {std::pair{"storage", 6}, std::pair{"thrput", 6},
                               std::pair{"base", 6}, std::pair{"side", 10}})
    for (int i = 1; i <= count; ++i) itemNames.push_back(prefix + std::to_string(i));
  std::vector<std::vector<std::string>> items;
  for (const std::string& name : itemNames) items.push_back(table.GetPropertyValues(name));

  std::vector<UpgradeRecommendationsDataExternal> records;
  lines.clear();
  std::string restaurantId;
  std::vector<std::string> itemIds(itemNames.size());
  // The first item column, storage1, sets the number of rows read.
  for (std::size_t row = 0; row < items.front().size(); ++row) {
    if (CsvData::ParseInt(table.Cell(lvl, row, "lvl")) == 0) {
      const std::string id = table.Cell(levelId, row, "level_id");
      if (id.empty()) continue;
      restaurantId = id;
      std::vector<std::string> taken;
      for (std::size_t column = 0; column < itemNames.size(); ++column) {
        std::string item = table.Cell(items[column], row, itemNames[column]);
        // An item named twice in one restaurant row keeps its first column, so a stage record gets
        // one level per item. Empty cells never enter `taken` and so do not count as repeats.
        const bool repeated = std::find(taken.begin(), taken.end(), item) != taken.end();
        if (item == "x" || repeated) item.clear();
        if (!item.empty()) taken.push_back(item);
        // Overwritten for unused columns too, so no id of the previous restaurant carries over.
        itemIds[column] = item;
      }
      continue;
    }
    UpgradeRecommendationsDataExternal record;
    record.restaurantId = restaurantId;
    record.levelIndex = CsvData::ParseInt(table.Cell(lvl, row, "lvl")) - 1;
    record.stageIndex = CsvData::ParseInt(table.Cell(stage, row, "stage")) - 1;
    for (std::size_t column = 0; column < itemNames.size(); ++column) {
      if (itemIds[column].empty()) continue;
      // If the restaurant row named "pan" in this column, a cell of 3 here becomes the pair "pan"
      // and 3.
      record.itemLevels.emplace_back(
          itemIds[column], CsvData::ParseInt(table.Cell(items[column], row, itemNames[column])));
    }
    records.push_back(std::move(record));
    lines.push_back(table.SourceLine(row));
  }
  return records;
}

// --- Price table ---------------------------------------------------------------------------

std::vector<UpgradeDataExternal> UpgradeExternalCsvDeserializer::DeserializeUpgradesData(
    std::string_view csv) {
  std::vector<std::size_t> lines;
  return DeserializeUpgradesData(csv, lines, nullptr);
}

std::vector<UpgradeDataExternal> UpgradeExternalCsvDeserializer::DeserializeUpgradesData(
    std::string_view csv, std::vector<std::size_t>& lines, CsvDiagnostics* diagnostics) {
  // The first non-blank line is the header here, and each data row stands alone with its own id.
  CsvData table(csv, 0, diagnostics);
  const std::vector<std::string> ids = table.GetPropertyValues("ingame_id");
  const std::vector<std::string> levels = table.GetPropertyValues("level");
  const std::vector<std::string> prices = table.GetPropertyValues("upgrade_price");
  std::vector<UpgradeDataExternal> records;
  lines.clear();
  for (std::size_t row = 0; row < ids.size(); ++row) {
    const std::string& id = ids[row];
    const std::int32_t level = CsvData::ParseInt(table.Cell(levels, row, "level"));
    const std::int32_t price = CsvData::ParseInt(table.Cell(prices, row, "upgrade_price"));
    // The level is a filter and is not stored: a row at level 2 with price 150 is kept, while one
    // at level 1 or with price 0 is dropped. Records of one id therefore follow each other in
    // table order.
    if (id.empty() || level < 2 || price == 0) continue;
    records.emplace_back(id, price);
    lines.push_back(table.SourceLine(row));
  }
  return records;
}

}  // namespace Simmerak::Data
