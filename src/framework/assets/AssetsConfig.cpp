/*
 * Builds the assets configuration from the "CoreAssets" property tree and answers lookups on it.
 * FromPropertyTree fills the top-level fields and goes down through ReadResource, ReadVariant and
 * ReadServer to the leaves, which the Read overloads parse by field type. A missing key leaves its
 * field alone, so the defaults are those of the member initialisers. Lookups compare identifiers
 * exactly, in list order, and throw when nothing matches. The Describe methods give the reflection
 * builder the same names that the readers use as keys.
 */
#include "framework/assets/AssetsConfig.h"

#include <algorithm>
#include <stdexcept>

#include "base/Number.h"
#include "base/reflection/TypeBuilder.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/PropertyTree.h"

namespace Tarvello::Assets::Config {

namespace {

// Reports a value that is present but unreadable and returns, so one bad number does not stop the
// rest of the section from being read.
void Bad(const char* key, const std::string& value) {
  Log::Error("Assets Config Node: the value '" + value + "' of '" + key + "' cannot be read.");
}

// A key that is present with an empty value still overwrites the field; just a missing key keeps
// the default.
void Read(const PropertyTree& tree, const char* key, std::string& field) {
  if (auto leaf = tree.GetProperty(key)) field = leaf->Value();
}

void Read(const PropertyTree& tree, const char* key, std::int32_t& field) {
  if (auto leaf = tree.GetProperty(key))
    if (!Base::TryParseInt32(leaf->Value(), field)) Bad(key, leaf->Value());
}

void Read(const PropertyTree& tree, const char* key, std::uint32_t& field) {
  auto leaf = tree.GetProperty(key);
  if (!leaf) return;
  // Parsed in 64 bits so that the range can be checked before narrowing: "4294967295" is stored,
  // while "4294967296" and "-1" are reported and the field keeps its earlier value.
  std::int64_t value = 0;
  if (Base::TryParseInt64(leaf->Value(), value) && value >= 0 && value <= UINT32_MAX) {
    field = static_cast<std::uint32_t>(value);
    return;
  }
  Bad(key, leaf->Value());
}

/// A server entry; always an object, so the server choice can read its address.
std::shared_ptr<AssetsServerConfig> ReadServer(const PropertyTree& tree, const char* key) {
  auto server = std::make_shared<AssetsServerConfig>();
  // Without the subtree, or without its "url", the address stays an empty string.
  if (auto subtree = tree.GetPropertyTree(key)) Read(*subtree, "url", server->url);
  return server;
}

VariantPtr ReadVariant(const PropertyTree& tree) {
  auto variant = std::make_shared<AssetsResourceVariant>();
  Read(tree, "identifier", variant->identifier);
  Read(tree, "resourceName", variant->resourceName);
  Read(tree, "requiredVersion", variant->requiredVersion);
  Read(tree, "serverRelativePath", variant->serverRelativePath);
  variant->customServerConfig = ReadServer(tree, "customServerConfig");
  Read(tree, "streamingAssetsPath", variant->streamingAssetsPath);
  Read(tree, "versionInStreamingAssets", variant->versionInStreamingAssets);
  return variant;
}

ResourcePtr ReadResource(const PropertyTree& tree) {
  auto resource = std::make_shared<AssetsResource>();
  Read(tree, "identifier", resource->identifier);
  // Without this subtree the resource keeps the blank variant from its initialiser, with required
  // version 1 and empty paths, so the pointer is still not null.
  if (auto defaultVariant = tree.GetPropertyTree("defaultVariant"))
    resource->defaultVariant = ReadVariant(*defaultVariant);
  // The entry's key is not used, but the order is kept, because GetVariant returns the first
  // match.
  if (auto variants = tree.GetPropertyTree("variants"))
    for (const auto& [position, entry] : variants->PropertyTrees().Entries())
      resource->variants.push_back(ReadVariant(*entry));
  return resource;
}

}  // namespace

// Named variants hide the default one. The vector is a copy but its pointers are shared, so a
// change made through them reaches the configuration.
std::vector<VariantPtr> AssetsResource::GetVariants() const {
  if (!variants.empty()) return variants;
  return {defaultVariant};
}

// The order of the resource's own variants decides, not that of the argument: with variants "hd",
// "sd" and defaults {"sd", "hd"} the result is "hd".
VariantPtr AssetsResource::GetVariant(const std::vector<std::string>& defaultVariants) const {
  if (variants.empty()) return defaultVariant;
  for (const auto& variant : variants)
    if (std::find(defaultVariants.begin(), defaultVariants.end(), variant->identifier) !=
        defaultVariants.end())
      return variant;
  throw std::invalid_argument("Resource with identifier \"" + identifier +
                              "\" contains at least one variant. None from default variants were "
                              "found. Use GetVariant with variantName instead.");
}

// Looks through the named variants alone, so a resource that has just a default variant throws
// here even for that variant's own identifier.
VariantPtr AssetsResource::GetVariant(const std::string& variantIdentifier) const {
  for (const auto& variant : variants)
    if (variant->identifier == variantIdentifier) return variant;
  throw std::invalid_argument("Variant with identifier \"" + variantIdentifier +
                              "\" does not exist in \"" + identifier + "\" resource.");
}

Base::TimeSpan AssetsConfigNode::TemporaryResourcesRetentionTimeSpan() {
  // MinValue marks a span not worked out yet. Once it is replaced, a later change of
  // temporaryResourcesRetention no longer shows in the result.
  if (temporaryResourcesRetentionTimeSpan == Base::TimeSpan::MinValue())
    temporaryResourcesRetentionTimeSpan = Base::TimeSpan::FromDays(temporaryResourcesRetention);
  return temporaryResourcesRetentionTimeSpan;
}

ResourcePtr AssetsConfigNode::FindResource(const std::string& resourceName) const {
  for (const auto& resource : resources)
    if (resource->identifier == resourceName) return resource;
  throw std::invalid_argument("Could not find resource named \"" + resourceName +
                              "\" in Assets config.");
}

std::shared_ptr<AssetsConfigNode> AssetsConfigNode::FromPropertyTree(const PropertyTree* tree) {
  auto node = std::make_shared<AssetsConfigNode>();
  if (!tree) {
    Log::Info(
        "There is no 'CoreAssets' node in the configuration; the assets service uses its "
        "defaults.");
    return node;
  }
  Read(*tree, "timeout", node->timeout);
  Read(*tree, "temporaryResourcesRetention", node->temporaryResourcesRetention);
  // Unlike a variant's customServerConfig, this pointer stays null when the section is absent, so
  // its users must allow for null.
  if (tree->GetPropertyTree("serverConfig")) node->serverConfig = ReadServer(*tree, "serverConfig");
  if (auto resources = tree->GetPropertyTree("resources"))
    for (const auto& [position, entry] : resources->PropertyTrees().Entries())
      node->resources.push_back(ReadResource(*entry));
  return node;
}

void AssetsServerConfig::Describe(Base::TypeBuilder<AssetsServerConfig> type) {
  type.Named("Tarvello.Assets.Config.AssetsServerConfig")
      .Module("Tarvello.Core")
      .Field("url", &AssetsServerConfig::url);
}

// DownloadRequest is left out because it is run-time state and not configuration.
void AssetsResourceVariant::Describe(Base::TypeBuilder<AssetsResourceVariant> type) {
  type.Named("Tarvello.Assets.Config.AssetsResourceVariant")
      .Module("Tarvello.Core")
      .Field("identifier", &AssetsResourceVariant::identifier)
      .Field("resourceName", &AssetsResourceVariant::resourceName)
      .Field("requiredVersion", &AssetsResourceVariant::requiredVersion)
      .Field("serverRelativePath", &AssetsResourceVariant::serverRelativePath)
      .Field("customServerConfig", &AssetsResourceVariant::customServerConfig)
      .Field("streamingAssetsPath", &AssetsResourceVariant::streamingAssetsPath)
      .Field("versionInStreamingAssets", &AssetsResourceVariant::versionInStreamingAssets);
}

void AssetsResource::Describe(Base::TypeBuilder<AssetsResource> type) {
  type.Named("Tarvello.Assets.Config.AssetsResource")
      .Module("Tarvello.Core")
      .Field("identifier", &AssetsResource::identifier)
      .Field("defaultVariant", &AssetsResource::defaultVariant)
      .Field("variants", &AssetsResource::variants);
}

// The cached time span is left out, since it is derived from temporaryResourcesRetention.
void AssetsConfigNode::Describe(Base::TypeBuilder<AssetsConfigNode> type) {
  type.Named("Tarvello.Assets.Config.AssetsConfigNode")
      .Module("Tarvello.Core")
      .Field("timeout", &AssetsConfigNode::timeout)
      .Field("temporaryResourcesRetention", &AssetsConfigNode::temporaryResourcesRetention)
      .Field("serverConfig", &AssetsConfigNode::serverConfig)
      .Field("resources", &AssetsConfigNode::resources);
}

}  // namespace Tarvello::Assets::Config
