#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "framework/kernel/SmartProperty.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/localization/LocalizedStrings.h"

namespace Base {
template <typename T>
class TypeBuilder;
}

namespace Tarvello::Localization {

/// The framework's localization: it knows the configured languages, chooses the starting one
/// (forced, the device's, or the default, with a stored choice winning), remembers the choice in
/// the data service as "localeLang", looks texts up by key with fallbacks and formatting, checks
/// whether a font can show a language, and tells its observers when the language changes.
class LocalizationService : public AsyncCoreService, public ILocalizationService {
  /// What localized text records read: this service's texts, while it is up.
  class StringSource : public ILocalizedStringSource {
   public:
    explicit StringSource(LocalizationService& service) : service(service) {}
    bool TryGetString(std::string_view key, std::string& text) const override;
    std::string GetString(std::string_view key) const override;
    std::string GetStringFormat(std::string_view key,
                                const std::vector<std::string>& parameters) const override;
    void SetActiveLanguage(std::string_view language) override;

   private:
    LocalizationService& service;
  };

 public:
  static void Describe(Base::TypeBuilder<LocalizationService> type);
  static constexpr const char* LanguagePropertyKey = "localeLang";
  static constexpr const char* RightToLeftMark = "\u200F";

  LocalizationService();
  ~LocalizationService() override;

  /// The "localization" node and its translations subtree, read at `Initialize`.
  void SetConfig(std::shared_ptr<LocalizationConfigNode> node,
                 std::shared_ptr<PropertyTree> translations);
  /// Names the device's language; the system culture's language by default.
  void SetDeviceLanguage(std::function<DeviceLanguage()> device) { deviceLanguage = device; }

  const LocalizationConfigNode* ConfigNode() const { return controller.ConfigNode().get(); }
  const std::shared_ptr<SmartProperty<std::string>>& ActiveLanguageProperty() const {
    return activeLanguageProperty;
  }

  const ILanguage* ActiveLanguage() const override { return activeLanguage; }
  const ILanguage* GetLanguage(const std::string& languageName) override;
  std::string GetString(const std::string& key) override;
  std::string GetString(const std::string& key, const std::string& languageName) override;
  std::string GetString(const std::string& key, const ILanguage* language) override;
  std::string GetStringFormat(const std::string& key,
                              const std::vector<std::string>& values) override;
  bool TryGetString(const std::string& key, std::string& value) override;
  bool TryGetString(const std::string& key, const std::string& languageName,
                    std::string& value) override;
  bool TryGetString(const std::string& key, const ILanguage* language, std::string& value) override;
  bool TryGetStringFormat(const std::string& key, std::string& value,
                          const std::vector<std::string>& values) override;
  std::string ApplyBiDi(const std::string& text) override;
  void SetActiveLanguage(const ILanguage* language) override;
  void SetActiveLanguage(const std::string& languageName) override;
  void SetActiveLanguage(const DeviceLanguage& language) override;
  std::vector<std::string> GetAllLanguageNames() const override;
  std::vector<const ILanguage*> GetAllLanguages() const override;
  std::vector<std::string> GetAllLocales(const std::string& languageName) override;
  std::vector<std::string> GetAllLocales() override;
  std::vector<std::string> GetAllStrings(const ILanguage* language) override;
  std::vector<std::string> GetAllStrings() override;
  bool ValidateFont(const IFont* font, const std::string& languageName) override;
  bool FontSupportsLanguage(const IFont* font, const ILanguage* language) override;
  const IFont* ValidateFontForCurrentLanguage(const IFont* sourceFont) override;
  void RegisterILanguageChangeObserver(ILanguageChangeObserver* observer) override;
  void UnregisterILanguageChangeObserver(ILanguageChangeObserver* observer) override;

  /// The device language's name for a culture ("de-DE" gives "German"), or "".
  static std::string LanguageNameForCulture(const Base::Culture& culture);

 protected:
  void OnInitialize(std::function<void(bool)> finished) override;
  void OnDeinitialize(std::function<void()> finished) override;
  std::string ServiceTypeName() const override;

 private:
  struct FontValidationData {
    std::vector<std::string> supportedLanguage;
    std::vector<std::string> checkedLanguages;
  };

  bool Lookup(const std::string& key, const ILanguage* language, std::string& value,
              const char* caller);
  std::string ResolveStartingLanguage() const;
  void ApplyFallback();
  bool ScanTextForFont(const IFont& font, const std::string& text);

  std::shared_ptr<LocalizationConfigNode> pendingNode;
  std::shared_ptr<PropertyTree> pendingTranslations;
  std::function<DeviceLanguage()> deviceLanguage;
  std::map<std::string, FontValidationData> fontSupport;
  std::vector<ILanguageChangeObserver*> languageChangeObservers;
  LocalizationConfigNodeController controller;
  std::shared_ptr<SmartProperty<std::string>> activeLanguageProperty;
  std::string dataContainerKey;
  std::recursive_mutex observersLock;
  const ILanguage* activeLanguage = nullptr;
  StringSource stringSource{*this};
};

}  // namespace Tarvello::Localization
