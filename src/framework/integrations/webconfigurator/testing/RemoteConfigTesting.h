#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "base/DateTime.h"
#include "base/Handle.h"
#include "base/Lifetime.h"
#include "base/reflection/Reflection.h"
#include "engine/scene/Component.h"
#include "framework/kernel/CoreService.h"
#include "framework/tester/ITesterGUIService.h"
#include "framework/web/WebPayload.h"

namespace Engine {
class GameObject;
class Label;
}  // namespace Engine

namespace Tarvello::Web {
class WebRequest;
}

namespace Tarvello::WebConfigurator {

class WebConfiguratorService;
namespace Configuration {
class RemoteDiffConfigNode;
}

/// The "Web Configurator" page: the tester mode, which the next diff request carries, and a
/// download-and-apply of the diff on demand with its outcome.
class RemoteConfigTesterGui : public Tarvello::TesterGUI::ITesterGUIFoldout {
 public:
  static constexpr const char* StatusLabel = "Download status: ";

  std::string Name() const override { return "Web Configurator"; }
  void FillContent(Tarvello::TesterGUI::IElementFactory& factory) override;
  std::optional<bool> LastManualDownloadResult() const { return lastManualDownloadResult; }

 private:
  void ShowTesterMode();
  void SetStatus(const std::string& text);

  WebConfiguratorService* webConfiguratorService = nullptr;
  Base::Handle<::Engine::Label> testerModeStatusLabel;
  Base::Handle<::Engine::Label> lastDownloadResultLabel;
  std::optional<bool> lastManualDownloadResult;
  Base::Lifetime lifetime;  // this layout of the page; last member, so it ends first
};

namespace Testing {

/// The body of a stored-patch upload: the patch text as bytes.
class UploadConfigDiffPayload : public Web::IWebRequestPayload {
 public:
  explicit UploadConfigDiffPayload(std::string text) : text(std::move(text)) {}
  std::string Payload() const override { return text; }
  std::string ContentType() const override { return "application/octet-stream"; }
  std::string DefaultMethod() const override { return "POST"; }
  bool AttachToUri() const override { return false; }
  std::optional<std::string> BinaryData() const override { return text; }

 private:
  std::string text;
};

/// Uploads the stored configuration patch to the remote configuration backend's test route, for
/// the version configuration of this platform.
class UploadConfigDiffService : public CoreService {
 public:
  static void Describe(Base::TypeBuilder<UploadConfigDiffService> type);
  static constexpr const char* UploadConfigDiffEndpoint = "test/upload-config-diff";

  UploadConfigDiffService();
  ~UploadConfigDiffService() override;

  void SendRequestUploadConfigDiff();
  /// The upload in flight; null when there is none.
  Web::WebRequest* Request() const { return webRequest.get(); }

 protected:
  void OnInitialize() override {}
  void OnDeinitialize() override;
  std::string ServiceTypeName() const override {
    return "Tarvello.WebConfigurator.Testing.UploadConfigDiffService";
  }

 private:
  void OnUploaded(Web::WebRequest& request);

  std::unique_ptr<Web::WebRequest> webRequest;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The hidden upload menu: a drag through the screen's corners in the order of `sequence` opens
/// it, the same drag again closes it. It offers the upload of the stored patch and its own
/// exit. Corner regions follow the screen's size as it is at each move. One per process; the
/// access code comes from the configuration, and without one the menu never opens.
class SecretTestMenu : public ::Engine::Component {
 public:
  enum class ScreenCorner { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3, None = 4 };
  static constexpr float CornerSize = 0.2f;
  static constexpr const char* TopLeft = "TL";
  static constexpr const char* TopRight = "TR";
  static constexpr const char* BottomLeft = "BL";
  static constexpr const char* BottomRight = "BR";

  std::string sequence;

  /// The corner codes of `sequence`: normalised and checked; empty (with the error logged) for
  /// an empty or invalid one.
  static std::vector<std::string> ParseSequence(std::string sequence);
  /// The region of `point` (pixels, origin at the bottom left) on a screen of `size`.
  static ScreenCorner RegionOf(glm::vec2 point, glm::vec2 size);

  void ShowSecretMenu();
  void HideSecretMenu();
  void Initialize() { initialized = true; }
  bool Hidden() const { return hidden; }
  bool Initialized() const { return initialized; }
  /// Follows the pointer at `point`; true when that completed the sequence.
  bool Track(glm::vec2 point, glm::vec2 screen);
  /// Starts the tracking anew, as a new press does.
  void ResetTracking();
  const std::vector<std::string>& SequenceArray() const { return sequenceArray; }
  const std::vector<std::string>& InputSequence() const { return inputSequence; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void CheckSequence();
  void ShowButtons(bool shown);

  ScreenCorner lastCorner = ScreenCorner::None;
  bool hidden = true;
  std::vector<std::string> sequenceArray;
  std::vector<std::string> inputSequence;
  bool initialized = false;
  bool duplicate = false;
  Base::Handle<::Engine::GameObject> buttons;
  static inline SecretTestMenu* existing = nullptr;
};

/// Two remote switches: "SEND_CONFIG" uploads the stored patch once per install, and
/// "ENABLE_SEND_CONFIG_MENU" puts the hidden upload menu in the game. Made by a host; the game
/// itself makes none.
class UploadConfig {
 public:
  static constexpr const char* FirebaseRemoteConfigParameterSendConfig = "SEND_CONFIG";
  static constexpr const char* FirebaseRemoteConfigParameterSecretMenu = "ENABLE_SEND_CONFIG_MENU";
  static constexpr const char* ParameterName = "uploadConfig";

  void Initialize();

 private:
  void OnCoreInitialized();
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// What the diff-arrival report carries.
struct TimeDiffPayload {
  static void Describe(Base::TypeBuilder<TimeDiffPayload> type);
  Base::DateTime modificationTimeStamp;
};

/// Reports to the backend when the applied diff was last changed, to measure how long diffs take
/// to arrive. Made by a host; the game itself makes none.
class DiffDownloadDurationTestHandler {
 public:
  static constexpr const char* FirebaseRemoteConfigParameterSendTimeDiff = "SEND_TIME_DIFF";
  static constexpr const char* TimeDiffEndpoint = "test/upload-time-diff";

  void TrySendDiffDownloadReport(Web::WebRequest& webRequest);
  /// The time of a "ModificationTimeStamp" header ("a/b/c h:m:s", day and month swapped); none
  /// for a text that does not read so.
  static std::optional<Base::DateTime> ParseModificationTime(std::string_view header);
  Web::WebRequest* Request() const { return webRequestDiff.get(); }

 private:
  void SendReport();

  std::string modificationTimeStampHeader;
  std::unique_ptr<Web::WebRequest> webRequestDiff;
  Base::DateTime modificationTimeDate;
  // Held while followed: the configuration keeps a section's object only while someone holds it,
  // and a patch notifies the live object.
  std::shared_ptr<Configuration::RemoteDiffConfigNode> followedDiff;
  Base::Lifetime lifetime;  // last member, so it ends first
};

/// The URL of the backend's test route `endpoint` for `id`, the id percent-encoded.
std::string TestRouteUrl(const std::string& requestUrl, std::string_view endpoint,
                         std::string_view id);

}  // namespace Testing

}  // namespace Tarvello::WebConfigurator
