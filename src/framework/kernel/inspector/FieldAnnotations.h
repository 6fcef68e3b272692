#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace Base {
class Type;
}

namespace Tarvello {

// Field markers that configuration and component records carry for the editor's inspector. The
// running game only declares them; what an inspector draws with them lies outside it.

/// The field is picked from a list of texts.
struct SelectorAttribute {
  virtual ~SelectorAttribute() = default;
  bool DisplayLabel = true;
  bool AllowEmpty = false;
  bool AllowManualInput = false;
  bool AllowSearch = true;
  bool SearchCaseSensitive = false;
  std::string EmptyLabel = "<Empty>";
  std::string UndefinedItemsWarning = "No items found";
  virtual std::vector<std::string> Elements() const { return {}; }
  virtual std::vector<std::string> InsertElements() const { return Elements(); }
};

/// The field holds the full name of a type chosen among those derived from `BaseType`.
struct TypeSelectorAttribute : SelectorAttribute {
  explicit TypeSelectorAttribute(const Base::Type* baseType = nullptr) : BaseType(baseType) {
    AllowSearch = false;
  }
  const Base::Type* BaseType = nullptr;
  bool IncludeBaseType = false;
  const Base::Type* ExcludeDerivingFrom = nullptr;
  bool ShortenTypeNames = false;
  /// Filled by the first `InsertElements`.
  mutable std::optional<std::vector<std::string>> AllTypes;

  /// The full names of the concrete types deriving from `BaseType`, in registry order.
  std::vector<std::string> InsertElements() const override;
  /// `InsertElements`, or with `ShortenTypeNames` each name after its last "." with "`1" read as
  /// "<>".
  std::vector<std::string> Elements() const override;
};

struct SceneSelectorAttribute : SelectorAttribute {
  enum class SelectionMode : std::int32_t { Name = 0, Path = 1, Guid = 2 };
  SelectionMode Mode = SelectionMode::Name;
};

/// The field is picked from the entries of another field of the same record.
struct SelectFromContentAttribute {
  enum class SelectionMode : std::int32_t { Content = 0, Index = 1 };
  SelectionMode Mode = SelectionMode::Content;
  std::string FieldName;
};

struct LanguageSelectorAttribute : SelectorAttribute {};
struct LocalizedStringIdentifierSelectorAttribute : SelectorAttribute {
  LocalizedStringIdentifierSelectorAttribute() { AllowManualInput = true; }
};
struct LocaleSelectorAttribute : SelectorAttribute {
  LocaleSelectorAttribute() { AllowManualInput = true; }
};

/// The field holds the path of a project asset.
struct AssetPathAttribute {
  std::string ObjectType = "Engine.Object";
  bool ConsumeDragAndDropEvent = true;
  bool IncludeExtension = true;
  std::optional<std::string> StripFromPath;
  std::optional<std::vector<std::string>> SearchedDirectories;
  bool AllowEmpty = false;
  bool AllowSearch = true;
};
struct DirectoryPathAttribute : AssetPathAttribute {};
struct PrototypePathAttribute : AssetPathAttribute {
  PrototypePathAttribute() {
    ObjectType = "Engine.SceneObject";
    IncludeExtension = false;
  }
};
struct ResourceObjectPathAttribute : AssetPathAttribute {
  ResourceObjectPathAttribute() { IncludeExtension = false; }
};
struct StreamingAssetsPathAttribute : AssetPathAttribute {};

/// How a list field is drawn.
struct ListDrawerConfigurationAttribute {
  enum class ListButtons : std::int32_t { Swap = 0, Remove = 1, Both = 2, None = 3 };
  bool IncludeElementsCount = true;
  bool IncludeSearchBar = true;
  std::int32_t ItemsPerPage = 5;
  bool DrawAddButton = true;
  ListButtons FunctionalButtons = ListButtons::Both;
  bool EnableFoldout = true;
  const Base::Type* ModificationHandlerType = nullptr;
};

/// A coloured heading above the field.
struct ColoredHeaderAttribute {
  Engine::Color Color = Engine::Color::Black();
  std::string Label;

  /// `Color` as six hexadecimal digits, red, green, blue, without "#".
  std::string HexColor() const;
  /// Reads "#RRGGBB" or "RRGGBB" (also with alpha, or the short forms); anything else gives
  /// opaque black.
  void SetHexColor(const std::string& text);
};

struct HighlightIfNullOrEmptyAttribute {
  bool HighlightIfCorrect = false;
};
struct DateTimeFormatAttribute {};
struct TimeSpanFormatAttribute {};
struct DisableEditAttribute {};
struct DisplayAsLabelAttribute {};

}  // namespace Tarvello
