#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"

namespace Simmerak::Save {

/// The shared part of a save section: the data-service key of its property, and the save that
/// every changing operation makes before it returns.
class SaveSection {
 public:
  SaveSection(const SaveSection&) = delete;
  SaveSection& operator=(const SaveSection&) = delete;
  const std::string& Key() const { return key; }

 protected:
  explicit SaveSection(std::string key) : key(std::move(key)) {}
  ~SaveSection() = default;
  /// Asks the data service to save the section's property.
  void Save() const;
  /// The game's server clock (the tracking module's); the device's UTC clock before the
  /// tracking module exists.
  static Base::DateTime ServerNow();

  std::string key;
};

}  // namespace Simmerak::Save
