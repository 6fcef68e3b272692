#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "engine/render/Color.h"
#include "framework/kernel/build/ModuleInfo.h"
#include "framework/tester/ITesterGUIService.h"

namespace Base {
template <typename T>
class TypeBuilder;
class Registry;
}  // namespace Base

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

namespace Tarvello::ModuleInfo::TesterGUI {

/// One module in the installer service's reply.
struct CoreModuleDataWithStatus {
  static void Describe(Base::TypeBuilder<CoreModuleDataWithStatus> type);
  std::string moduleId;
  std::string currentStream;
  std::string currentVersion;
  std::string currentVersionReleaseDate;
  std::string latestNewerPublicVersion;
  std::string latestNewerPublicVersionReleaseDate;
  std::int32_t newerPublicVersionsCount = 0;
  std::int32_t status = 0;
  std::optional<std::string> statusDetails;
};

struct VersionResponseDto {
  static void Describe(Base::TypeBuilder<VersionResponseDto> type);
  std::vector<CoreModuleDataWithStatus> entries;
};

/// Asks the installer service which of the game's modules are outdated. The service's address
/// is a setting; the game ships none, and without one no request is made and the answer is none.
class VersionChecker {
 public:
  static constexpr const char* APIRoute = "/api/v2/modules/version-report";
  static void SetServerUrl(std::string url) { serverUrl = std::move(url); }
  static const std::string& ServerUrl() { return serverUrl; }

  /// The request's body: `{"entries": [...]}` with one object per module, each value escaped.
  static std::string RequestBody(const std::vector<CoreModuleData>& modules);
  /// Reads a reply body; none when it is unreadable or holds no document.
  static std::optional<std::vector<CoreModuleDataWithStatus>> ReadReply(int status,
                                                                        const std::string& body);
  /// Sends the report; `done` gets the entries, or none, on the main thread.
  void CheckModules(const std::vector<CoreModuleData>& modules,
                    std::function<void(std::optional<std::vector<CoreModuleDataWithStatus>>)> done);

 private:
  static inline std::string serverUrl;
};

/// The page "Core Module Versions": the framework's modules and their versions, copied to the
/// clipboard on request, and marked from the installer service's report.
class ModuleInfoFoldout : public Tarvello::TesterGUI::ITesterGUIFoldout {
 public:
  std::string Name() const override { return "Core Module Versions"; }
  void FillContent(Tarvello::TesterGUI::IElementFactory& factory) override;
  /// Applies the reply's entries to the rows, one after another.
  void ProcessResponse(const std::vector<CoreModuleDataWithStatus>& response,
                       Tarvello::TesterGUI::IElementFactory& factory);
  static ::Engine::Color GetLabelColorFromStatus(int status);
  static void StylizeBoxFromStatus(::Engine::GameObject& box, int status);
  /// "Module is {0} versions behind", with the weeks when they are 5 or more.
  static std::string BehindText(int count, int weeks);
  static int WeeksBehind(const std::string& current, const std::string& latest);

 private:
  void CheckOnline();
  void ApplyEntry(const CoreModuleDataWithStatus& entry,
                  Tarvello::TesterGUI::IElementFactory& factory);

  std::map<std::string, Base::Handle<::Engine::GameObject>> moduleElementDict;
  Base::Handle<::Engine::Button> updateButton;
  std::vector<CoreModuleData> modules;
  Tarvello::TesterGUI::IElementFactory* filledWith = nullptr;
  std::string clipboardText;
  std::shared_ptr<VersionChecker> checker;
};

void RegisterTypes(Base::Registry& registry);

}  // namespace Tarvello::ModuleInfo::TesterGUI
