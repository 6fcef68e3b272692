/*
 * Gives the localization tests a font with fixed measures and a fixture holding a real
 * LocalizationService fed with made-up languages and texts. Start hands the service its config,
 * texts and device language, initializes it, and only then publishes it in a Core slot where other
 * code can find it. A test that skips Start therefore runs with no service published by the
 * fixture. The destructor empties the slot again, so one test's service does not reach the next.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/kernel/Core.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/localization/Font.h"
#include "framework/localization/LocalizationService.h"
#include "framework/support/EngineFixture.h"

namespace Tarvello::Localization::Testing {

/// A font whose characters are all `advance` wide, lacking the listed ones.
class FakeFont : public IFont {
 public:
  explicit FakeFont(std::string name, int advance = 10, std::u32string missing = U"")
      : name(std::move(name)), advance(advance), missing(std::move(missing)) {}
  std::string Name() const override { return name; }
  bool HasCharacter(char32_t c) const override { return missing.find(c) == std::u32string::npos; }
  int NativeSize() const override { return 10; }
  int Advance(char32_t, int, int) const override { return advance; }
  int Height(char32_t, int, int) const override { return 10; }
  float LineHeight() const override { return 9; }
  /// A character the font lacks comes from a fallback face with lines `fallbackLineHeight` tall.
  float LineHeightFor(char32_t c) const override {
    // Zero or less turns the fallback height off. With U"س" missing and a fallback height of 19,
    // 'a' still gives 9 while 'س' gives 19.
    return HasCharacter(c) || fallbackLineHeight <= 0 ? LineHeight() : fallbackLineHeight;
  }

  std::string name;
  int advance;
  std::u32string missing;
  float fallbackLineHeight = 0;
};

/// English, German and Arabic (right to left), with the texts of each.
class LocalizationFixture : public ::testing::Test {
 protected:
  static std::shared_ptr<Language> MakeLanguage(std::string name, std::string culture,
                                                bool rightToLeft = false, bool supported = true) {
    auto language = std::make_shared<Language>();
    language->name = std::move(name);
    language->translatedName = language->name;
    language->cultureInfoName = std::move(culture);
    language->rightToLeft = rightToLeft;
    language->isSupported = supported;
    return language;
  }

  // Builds a new node on each call, so a test may change its copy before passing it to Start. The
  // last language is listed but not supported, for the tests that expect it to be refused.
  static std::shared_ptr<LocalizationConfigNode> Node() {
    auto node = std::make_shared<LocalizationConfigNode>();
    node->languages = {MakeLanguage("English", "en-US"), MakeLanguage("German", "de-DE"),
                       MakeLanguage("Arabic", "ar-SA", true),
                       MakeLanguage("Klingon", "", false, false)};
    return node;
  }

  static std::shared_ptr<PropertyTree> Texts(
      const std::map<std::string, std::vector<std::pair<std::string, std::string>>>& byLanguage) {
    auto tree = std::make_shared<PropertyTree>();
    for (const auto& [language, texts] : byLanguage) {
      auto subtree = std::make_shared<PropertyTree>();
      for (const auto& [key, value] : texts) subtree->AddProperty(key, value);
      tree->AddPropertyTree(language, subtree);
    }
    return tree;
  }

  // The tables are named in lower case while the languages are capitalized. "odd" uses index 1, so
  // a single parameter cannot fill it.
  static std::shared_ptr<PropertyTree> DefaultTexts() {
    return Texts({{"english", {{"play", "Play"}, {"coins", "{0} coins"}, {"odd", "{1} left"}}},
                  {"german", {{"play", "Spielen"}, {"coins", "{0} Münzen"}}},
                  {"arabic", {{"play", "العب"}}}});
  }

  void Start(std::shared_ptr<LocalizationConfigNode> node = Node(),
             std::string deviceLanguage = "German") {
    service.SetConfig(std::move(node), DefaultTexts());
    // The name is captured by copy because the service keeps the callback beyond this call.
    service.SetDeviceLanguage([deviceLanguage] { return DeviceLanguage{deviceLanguage}; });
    service.Initialize();
    Core::SetSlot("Tarvello.Localization.ILocalizationService",
                  static_cast<ILocalizationService*>(&service));
  }

  ~LocalizationFixture() override {
    // This body runs before the members are destroyed, so the slot is cleared while the service
    // still exists.
    Core::SetSlot("Tarvello.Localization.ILocalizationService", nullptr);
  }

  Tarvello::Testing::ConsoleCapture console;
  LocalizationService service;
  // Declared last and so destroyed first: the connections tests tie to it are released before the
  // service that holds the signals.
  Base::Lifetime owner;
};

}  // namespace Tarvello::Localization::Testing
