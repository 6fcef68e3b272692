#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "framework/kernel/CoreService.h"
#include "framework/tester/ITesterGUIService.h"

namespace Base {
template <typename T>
class TypeBuilder;
class Type;
}  // namespace Base

namespace Tarvello::TesterGUI {

namespace Configuration {
struct TesterGUIConfigNode;
struct FoldoutVisibility;
}  // namespace Configuration
namespace Output {
class OutputPanel;
class StatusDisplayer;
}  // namespace Output

/// The tester menu: a hidden overlay for quality assurance over the game, with one section per
/// page. Pages are the registered types that implement `ITesterGUIFoldout`, made at the first
/// opening and kept for the life of the service; each opening lays them out anew. The menu is
/// shown by the document host (`TesterGUIDocumentHandler`) and bound here a frame later; the
/// console panel lives from the service's start to its end, capturing the log while the menu is
/// closed. Everything it subscribes to outside itself ends with the service.
class TesterGUIService : public CoreService, public ITesterGUIService {
 public:
  static void Describe(Base::TypeBuilder<TesterGUIService> type);

  TesterGUIService();
  ~TesterGUIService() override;

  void AttachToDocument(::Engine::GameObject& document) override;
  void Show() override;
  void Hide() override { Hide(true); }
  void Hide(bool savePreference);
  bool IsVisible() const override { return visible; }
  bool IsCoreReady() const { return coreReady; }
  void ShowFPSCounter() override;
  void HideFPSCounter() override;
  void PlaceFPSMarker(std::optional<std::string> description = std::nullopt) override;
  void SetFPSPosition(ScreenFraction normalizedRect) override;

  /// Shows `message` in the status line while the menu is visible.
  void DisplayStatus(const std::string& message);
  std::shared_ptr<Configuration::TesterGUIConfigNode> ConfigNode();
  Output::OutputPanel* Console() const { return console.get(); }
  const std::vector<std::shared_ptr<ITesterGUIFoldout>>& ToolFoldouts() const {
    return toolFoldouts;
  }
  bool FoldoutsCreated() const { return foldoutsCreated; }

  /// Whether a page type is shown: its entry in the visibility list, else its class's default.
  static bool ShouldDisplayFoldout(const Configuration::FoldoutVisibility& visibility,
                                   const Base::Type& type);

 protected:
  void OnInitialize() override;
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override { return "Tarvello.TesterGUI.TesterGUIService"; }

 private:
  void OnCoreInitialized();
  void OnCoreDeinitialized() { Hide(false); }
  void BindDocument();
  void CreateToolInstances();

  std::unique_ptr<Output::OutputPanel> console;
  std::vector<std::shared_ptr<ITesterGUIFoldout>> toolFoldouts;
  bool foldoutsCreated = false;
  std::shared_ptr<Configuration::TesterGUIConfigNode> configNode;
  std::unique_ptr<Output::StatusDisplayer> statusDisplayHandler;
  Base::Handle<::Engine::GameObject> pendingDocument;
  bool visible = false;
  bool coreReady = false;
  Base::Lifetime bindLife;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::TesterGUI
