#pragma once

#include <string>
#include <vector>

namespace Tarvello::InAppPurchases {

/// Paid purchases whose goods are not yet granted and saved, kept on disk from before the store
/// is told to consume them: a quit at any step between payment and grant leaves the record, and
/// the next start reports the purchase again. Records live in the preference store (committed at
/// once); without one they last for the run only.
class PendingGrants {
 public:
  struct Record {
    std::string providerId;
    std::string productId;
    std::string token;
    /// The purchase's saved text.
    std::string saveData;
    bool finalized = false;
  };

  static constexpr const char* PreferenceKey = "Tarvello.InAppPurchases.PendingGrants";

  PendingGrants();

  /// Adds or replaces the record of `record.token`; an empty token is not kept.
  void Add(const Record& record);
  void MarkFinalized(const std::string& token);
  void Remove(const std::string& token);
  bool Has(const std::string& token) const;
  const std::vector<Record>& Records() const { return records; }

 private:
  void Load();
  void Store() const;

  std::vector<Record> records;
};

}  // namespace Tarvello::InAppPurchases
