/*
 * Describes the tester menu's configuration types to the reflection registry and decides whether
 * the menu opens at start. Each `Describe` pairs a field's text name with a member pointer, and
 * `RegisterConfigurationTypes` hands the types to the registry, with the two enums described in
 * place. Default values come from the structs themselves, except the console's colour rules, which
 * a constructor fills in. The start decision combines the general settings with a visibility flag
 * kept in the preferences store.
 */
#include "framework/tester/configuration/TesterGUIConfigNode.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/storage/Preferences.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"

namespace Tarvello::TesterGUI::Configuration {

namespace {
// Shared by every description below, so the types are all filed under one module.
constexpr const char* kModule = "Tarvello.TesterGUI";
}

// The text names are independent of the C++ names: renaming a member leaves its described name as
// it was, and a new member stays undescribed until it gets a `Field` line here.
void GeneralConfiguration::Describe(Base::TypeBuilder<GeneralConfiguration> type) {
  using C = GeneralConfiguration;
  type.Named("Tarvello.TesterGUI.Configuration.GeneralConfiguration")
      .Module(kModule)
      .Struct()
      .Field("showOnStartup", &C::showOnStartup)
      .Field("disableTesterGUI", &C::disableTesterGUI)
      .Field("rememberStateBetweenSessions", &C::rememberStateBetweenSessions)
      .Field("fillContentMoment", &C::fillContentMoment);
}

// `sequence` is a list of `ScreenCorner`, an enum that has no `Describe` of its own and is
// described during registration.
void LauncherConfiguration::Describe(Base::TypeBuilder<LauncherConfiguration> type) {
  type.Named("Tarvello.TesterGUI.Configuration.LauncherConfiguration")
      .Module(kModule)
      .Struct()
      .Field("sequence", &LauncherConfiguration::sequence)
      .Field("cornerSize", &LauncherConfiguration::cornerSize);
}

void DisplayConfiguration::Describe(Base::TypeBuilder<DisplayConfiguration> type) {
  using C = DisplayConfiguration;
  type.Named("Tarvello.TesterGUI.Configuration.DisplayConfiguration")
      .Module(kModule)
      .Struct()
      .Field("sortingOrder", &C::sortingOrder)
      .Field("panelSettingsFileName", &C::panelSettingsFileName)
      .Field("layoutFileName", &C::layoutFileName)
      .Field("showAutoScrollOnMain", &C::showAutoScrollOnMain)
      .Field("backgroundOpacity", &C::backgroundOpacity);
}

// Only the text and the colour are described; `enabled` is left out on purpose, so it keeps
// whatever value the code gave it.
void ColorFilterConfiguration::Describe(Base::TypeBuilder<ColorFilterConfiguration> type) {
  type.Named("Tarvello.TesterGUI.Configuration.ColorFilterConfiguration")
      .Module(kModule)
      .Struct()
      .Field("filterString", &ColorFilterConfiguration::filterString)
      .Field("color", &ColorFilterConfiguration::color);
}

// Fills the colour rules when a configuration is constructed, so even one that nothing else has
// touched has five of them.
ConsoleConfiguration::ConsoleConfiguration() {
  // The braces fill the members in declaration order: text, colour, enabled. Reordering the struct
  // would break this. Rules made here start disabled, whereas a default-constructed rule starts
  // enabled.
  auto rule = [](const char* text, ::Engine::Color color) {
    return ColorFilterConfiguration{text, color, false};
  };
  colorFilters = {
      rule("ZelkitSelector", {0.2f, 0.7f, 0.2f, 1}), rule("Advertisements", {0.6f, 0.4f, 0.8f, 1}),
      rule("Engine", {0.8f, 0.2f, 0.7f, 1}), rule("CrossPromotion", {0.6f, 0.4f, 0.4f, 1}),
      rule("the", {0.6f, 0.7f, 0.4f, 1})};
}

// `predefinedFilters` is a plain list of texts, separate from `colorFilters`: "error" is in the
// first without a colour rule, and "the" has a colour rule without being in the first.
void ConsoleConfiguration::Describe(Base::TypeBuilder<ConsoleConfiguration> type) {
  using C = ConsoleConfiguration;
  type.Named("Tarvello.TesterGUI.Configuration.ConsoleConfiguration")
      .Module(kModule)
      .Struct()
      .Field("showConsole", &C::showConsole)
      .Field("bufferLength", &C::bufferLength)
      .Field("bufferRemoveChunk", &C::bufferRemoveChunk)
      .Field("maxMessageLen", &C::maxMessageLen)
      .Field("colorFilters", &C::colorFilters)
      .Field("predefinedFilters", &C::predefinedFilters);
}

// Fractions keep the rectangle independent of resolution. The counter's default of 0.01, 0.01,
// 0.98, 0.2 on a 1000 by 2000 screen starts at 10, 20 and measures 980 by 400.
void NormalizedRect::Describe(Base::TypeBuilder<NormalizedRect> type) {
  type.Named("Tarvello.TesterGUI.Configuration.NormalizedRect")
      .Module(kModule)
      .Struct()
      .Field("x", &NormalizedRect::x)
      .Field("y", &NormalizedRect::y)
      .Field("width", &NormalizedRect::width)
      .Field("height", &NormalizedRect::height);
}

// `initialRectNormalized` is a nested described type, so its four numbers are reached through the
// description of `NormalizedRect`.
void FPSCounterSettings::Describe(Base::TypeBuilder<FPSCounterSettings> type) {
  using C = FPSCounterSettings;
  type.Named("Tarvello.TesterGUI.Configuration.FPSCounterSettings")
      .Module(kModule)
      .Struct()
      .Field("captureInTheBackground", &C::captureInTheBackground)
      .Field("sampleCount", &C::sampleCount)
      .Field("textureHeight", &C::textureHeight)
      .Field("plotColor", &C::plotColor)
      .Field("guidesColor", &C::guidesColor)
      .Field("bgColor", &C::bgColor)
      .Field("bgColorAlt", &C::bgColorAlt)
      .Field("markerColor", &C::markerColor)
      .Field("initialRectNormalized", &C::initialRectNormalized)
      .Field("fontSize", &C::fontSize)
      .Field("opacity", &C::opacity)
      .Field("textureRefreshInterval", &C::textureRefreshInterval);
}

void FoldoutVisibilityPreference::Describe(Base::TypeBuilder<FoldoutVisibilityPreference> type) {
  using C = FoldoutVisibilityPreference;
  type.Named("Tarvello.TesterGUI.Configuration.FoldoutVisibilityPreference")
      .Module(kModule)
      .Struct()
      .Field("foldoutType", &C::foldoutType)
      .Field("foldoutName", &C::foldoutName)
      .Field("enabled", &C::enabled)
      .Field("enabledByDefault", &C::enabledByDefault);
}

// A wrapper around a single list, whose entries are described by `FoldoutVisibilityPreference`.
void FoldoutVisibility::Describe(Base::TypeBuilder<FoldoutVisibility> type) {
  type.Named("Tarvello.TesterGUI.Configuration.FoldoutVisibility")
      .Module(kModule)
      .Struct()
      .Field("foldoutStatus", &FoldoutVisibility::foldoutStatus);
}

// Ties the sections together. This is the one class description here without a `Struct()` call.
// The key constants are static and are not described as fields.
void TesterGUIConfigNode::Describe(Base::TypeBuilder<TesterGUIConfigNode> type) {
  using C = TesterGUIConfigNode;
  type.Named("Tarvello.TesterGUI.Configuration.TesterGUIConfigNode")
      .Module(kModule)
      .Field("generalConfiguration", &C::generalConfiguration)
      .Field("launcherConfiguration", &C::launcherConfiguration)
      .Field("displayConfiguration", &C::displayConfiguration)
      .Field("console", &C::console)
      .Field("fpsCounterSettings", &C::fpsCounterSettings)
      .Field("enabledStatusConfiguration", &C::enabledStatusConfiguration);
}

// The checks run in order of precedence. With both `disableTesterGUI` and `showOnStartup` set, the
// first return wins and the menu stays closed. With the default settings neither early return is
// taken, and the stored flag decides.
bool TesterGUIConfigNode::ShouldShowOnStart() const {
  if (generalConfiguration.disableTesterGUI) return false;
  if (generalConfiguration.showOnStartup) return true;
  const ::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store();
  // The order matters: the store is tested for null before it is used, and the key for presence
  // before it is read. Only a stored 1 counts as open; 0, any other number or a missing key gives
  // false.
  return store && store->Has(VisibilityPrefsKey) && store->GetInt(VisibilityPrefsKey) == 1 &&
         generalConfiguration.rememberStateBetweenSessions;
}

// Every type described above must also be added here, since a `Describe` by itself registers
// nothing.
void RegisterConfigurationTypes(Base::Registry& registry) {
  // An enum cannot carry a static `Describe`, so its description is passed in as a lambda. A new
  // enumerator needs its own `Value` line.
  registry.Add<FillContentMoment>([](Base::TypeBuilder<FillContentMoment> type) {
    type.Named("Tarvello.TesterGUI.Configuration.FillContentMoment")
        .Module(kModule)
        .Value("OnFoldoutFirstExpanded", FillContentMoment::OnFoldoutFirstExpanded)
        .Value("OnTesterGUIOpened", FillContentMoment::OnTesterGUIOpened);
  });
  registry.Add<ScreenCorner>([](Base::TypeBuilder<ScreenCorner> type) {
    type.Named("Tarvello.TesterGUI.Configuration.ScreenCorner")
        .Module(kModule)
        .Value("TopLeft", ScreenCorner::TopLeft)
        .Value("BottomLeft", ScreenCorner::BottomLeft)
        .Value("TopRight", ScreenCorner::TopRight)
        .Value("BottomRight", ScreenCorner::BottomRight)
        .Value("None", ScreenCorner::None);
  });
  // Parts come before the types that hold them: the colour rule before the console, the rectangle
  // before the counter settings, and the whole node last.
  registry.Add<GeneralConfiguration>();
  registry.Add<LauncherConfiguration>();
  registry.Add<DisplayConfiguration>();
  registry.Add<ColorFilterConfiguration>();
  registry.Add<ConsoleConfiguration>();
  registry.Add<NormalizedRect>();
  registry.Add<FPSCounterSettings>();
  registry.Add<FoldoutVisibilityPreference>();
  registry.Add<FoldoutVisibility>();
  registry.Add<TesterGUIConfigNode>();
}

}  // namespace Tarvello::TesterGUI::Configuration
