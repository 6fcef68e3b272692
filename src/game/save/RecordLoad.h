#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/data/IDataService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"

namespace Simmerak::Save {

/// Loads the record kept under `key`: the stored one, or a new one with its defaults put into
/// the property without saving. The section then changes that very object, so the property
/// always serializes the current state. Without a data service (or with a property of another
/// type, which the service reports) the section works on a record of its own that is not kept.
template <typename R>
std::shared_ptr<R> LoadRecord(const std::string& key,
                              std::optional<std::string> containerKey = std::nullopt) {
  Tarvello::Data::IDataService* data = Tarvello::Core::Data();
  if (!data) {
    Tarvello::Log::Error("Save record '" + key + "' has no data service to live in.");
    return std::make_shared<R>();
  }
  auto property = data->GetProperty<std::shared_ptr<R>>(key, nullptr, std::move(containerKey));
  if (!property) return std::make_shared<R>();
  if (!property->Value()) property->Update(std::make_shared<R>());
  return property->Value();
}

}  // namespace Simmerak::Save
