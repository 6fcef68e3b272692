/*
 * Holds the list of awaiting grants in memory and mirrors it as text under one preference key. The
 * constructor reads that text once; afterwards each change that alters a record rewrites the whole
 * text and flushes it, while lookups use memory alone. Records are matched by token, so a token
 * has at most one record added through Add.
 */
#include "framework/purchases/PendingGrants.h"

#include <algorithm>

#include "base/Text.h"
#include "engine/storage/Preferences.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/Log.h"

namespace Tarvello::InAppPurchases {

namespace {

// One record a line: fields separated by a unit separator, which no token, id or saved text
// holds (their own separators are ':', ';' and '|').
constexpr char FieldSeparator = '\x1f';
// Four text fields, each followed by the separator, and then the finalized flag as "1" or "0".
// Adding a field means changing this count, Load and Store together.
constexpr std::size_t FieldCount = 5;

::Engine::Preferences* Preferences() { return Data::KeyValueStoreDataProvider::Store(); }

}  // namespace

PendingGrants::PendingGrants() { Load(); }

void PendingGrants::Load() {
  ::Engine::Preferences* preferences = Preferences();
  if (!preferences) return;
  const std::string text = preferences->GetString(PreferenceKey);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line may lack a newline; it then runs to the end of the text.
    if (end == std::string::npos) end = text.size();
    const std::vector<std::string> fields =
        Base::Split(text.substr(start, end - start), FieldSeparator);
    // Moved on before the checks below, so that a skipped record cannot make the loop read the
    // same line again.
    start = end + 1;
    if (fields.size() != FieldCount || fields[2].empty()) {
      Log::Warning("InAppPurchases PendingGrants: an unreadable record was skipped");
      continue;
    }
    records.push_back({fields[0], fields[1], fields[2], fields[3], fields[4] == "1"});
  }
}

void PendingGrants::Store() const {
  ::Engine::Preferences* preferences = Preferences();
  if (!preferences) return;
  std::string text;
  for (const Record& record : records) {
    for (const std::string* field :
         {&record.providerId, &record.productId, &record.token, &record.saveData}) {
      text += *field;
      text += FieldSeparator;
    }
    text += record.finalized ? "1\n" : "0\n";
  }
  // Each record writes at least its separators, so empty text means no records are left and the
  // key is removed.
  if (text.empty())
    preferences->Delete(PreferenceKey);
  else
    preferences->SetString(PreferenceKey, text);
  // The record must be on disk before the store is told to consume the purchase.
  if (!preferences->Flush())
    Log::Error("InAppPurchases PendingGrants: the awaiting grants could not be written");
}

void PendingGrants::Add(const Record& record) {
  if (record.token.empty()) return;
  auto found = std::find_if(records.begin(), records.end(),
                            [&](const Record& held) { return held.token == record.token; });
  if (found != records.end()) {
    // Read before the assignment overwrites it. A finalized record stays finalized: held true and
    // incoming false gives true.
    const bool finalized = found->finalized || record.finalized;
    *found = record;
    found->finalized = finalized;
  } else {
    records.push_back(record);
  }
  Store();
}

void PendingGrants::MarkFinalized(const std::string& token) {
  for (Record& record : records)
    if (record.token == token && !record.finalized) {
      record.finalized = true;
      Store();
    }
}

void PendingGrants::Remove(const std::string& token) {
  const auto before = records.size();
  std::erase_if(records, [&](const Record& record) { return record.token == token; });
  // An unknown token changes nothing and costs no disk write.
  if (records.size() != before) Store();
}

bool PendingGrants::Has(const std::string& token) const {
  return std::any_of(records.begin(), records.end(),
                     [&](const Record& record) { return record.token == token; });
}

}  // namespace Tarvello::InAppPurchases
