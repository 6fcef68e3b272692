#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/LevelData.h"
#include "game/config/UpgradeData.h"

namespace Simmerak::Data {

/// A table that cannot be imported. `Line()` is the row of the table's text the fault lies on
/// (from 1, blank lines counted as the file has them), 0 when it concerns the whole table.
class CsvImportError : public std::invalid_argument {
 public:
  CsvImportError(const std::string& message, std::size_t line = 0)
      : std::invalid_argument(message), line(line) {}
  std::size_t Line() const { return line; }

 private:
  std::size_t line;
};

/// Faults of a table that the import repairs with a neutral value (a missing data version),
/// with the text line they lie on. Without a
/// collector they are logged as warnings.
struct CsvDiagnostics {
  struct Problem {
    std::string message;
    std::size_t line = 0;
  };
  std::vector<Problem> problems;
};

/// A table in CSV text: lines without the blank ones, cells split at commas outside quotes,
/// columns found by their exact header name.
class CsvData {
 public:
  /// `headerLine` is the (non-blank) line that holds the column names; fewer lines than that
  /// is the error "Given CSV cannot be parsed.".
  CsvData(std::string_view text, std::size_t headerLine, CsvDiagnostics* diagnostics = nullptr);

  const std::vector<std::vector<std::string>>& Lines() const { return lines; }
  const std::vector<std::string>& HeaderNames() const { return headerNames; }
  /// The values of the named column, quotes trimmed, ending at its last non-empty cell;
  /// "Property with name X not found in csv data." when the header lacks it.
  std::vector<std::string> GetPropertyValues(const std::string& name) const;
  std::vector<std::string> GetPropertyValues(std::size_t column) const;
  /// The first header name starting with `prefix`, or "".
  std::string FindPropertyInsidePath(const std::string& prefix) const;
  /// The line of the text (from 1) that data row `row` came from.
  std::size_t SourceLine(std::size_t row) const;
  /// Cell `row` of a column's values; "" past the column's end (its trailing empty cells).
  std::string Cell(const std::vector<std::string>& values, std::size_t row,
                   const std::string& column) const;
  /// Records a fault the import repaired.
  void Note(const std::string& message, std::size_t line) const;
  /// Checks that the table has its header; the error of the constructor otherwise.
  void Validate() const;

  static std::vector<std::string> SplitCells(std::string_view line);
  static std::int32_t ParseInt(const std::string& cell);
  static bool ParseBool(const std::string& cell);
  static float ParseFloat(const std::string& cell);
  static float ParsePercentage(const std::string& cell);

 private:
  std::vector<std::vector<std::string>> lines;
  std::vector<std::size_t> sourceLines;
  std::vector<std::string> headerNames;
  std::map<std::string, std::size_t> columnByName;
  std::size_t headerLine;
  CsvDiagnostics* diagnostics;
};

class LevelsCsvDeserializer {
 public:
  /// The stages of the level table, in table order; `version` gets the data version.
  static std::vector<LevelDataExternal> DeserializeLevelsData(std::string_view csv,
                                                              std::string& version);
  /// The same, with the text line each record came from (from 1).
  static std::vector<LevelDataExternal> DeserializeLevelsData(std::string_view csv,
                                                              std::string& version,
                                                              std::vector<std::size_t>& lines,
                                                              CsvDiagnostics* diagnostics);
};

class UpgradeRecommendationsCsvDeserializer {
 public:
  static std::vector<UpgradeRecommendationsDataExternal> DeserializeRecommendationsData(
      std::string_view csv);
  static std::vector<UpgradeRecommendationsDataExternal> DeserializeRecommendationsData(
      std::string_view csv, std::vector<std::size_t>& lines, CsvDiagnostics* diagnostics);
};

class UpgradeExternalCsvDeserializer {
 public:
  static std::vector<UpgradeDataExternal> DeserializeUpgradesData(std::string_view csv);
  static std::vector<UpgradeDataExternal> DeserializeUpgradesData(std::string_view csv,
                                                                  std::vector<std::size_t>& lines,
                                                                  CsvDiagnostics* diagnostics);
};

}  // namespace Simmerak::Data
