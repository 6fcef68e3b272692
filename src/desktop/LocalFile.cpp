#include "desktop/LocalFile.h"

#include "engine/platform/TextFile.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/Json.h"

namespace Desktop {

LocalFile::LocalFile(std::filesystem::path given) : path(std::move(given)) {
  if (path.empty()) return;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return;
  auto text = Engine::ReadTextFile(path);
  if (!text) {
    Tarvello::Log::Warning("Desktop :: LocalFile " + text.Error());
    return;
  }
  auto tree = Tarvello::Json::GetPropertyTreeFromJson(*text);
  if (!tree) {
    Tarvello::Log::Warning("Desktop :: LocalFile " + path.string() + " is not JSON; starting over");
    return;
  }
  tree->Properties().ForEach(
      [this](const std::string& key, const auto& leaf) { values[key] = leaf->Value(); });
}

std::string LocalFile::Get(const std::string& key) const {
  auto found = values.find(key);
  return found == values.end() ? std::string() : found->second;
}

void LocalFile::Set(const std::string& key, const std::string& value) {
  values[key] = value;
  Save();
}

void LocalFile::Save() const {
  if (path.empty()) return;
  Tarvello::PropertyTree tree;
  for (const auto& [key, value] : values) tree.AddProperty(key, value);
  if (auto written = Engine::WriteTextFile(path, Tarvello::Json::GetJsonFromPropertyTree(tree));
      !written)
    Tarvello::Log::Error("Desktop :: LocalFile " + written.Error());
}

}  // namespace Desktop
