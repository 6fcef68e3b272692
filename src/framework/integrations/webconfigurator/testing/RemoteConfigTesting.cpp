/*
 * Provides tester tools around the remote configuration: a page that downloads and applies a diff,
 * an upload of the stored patch, a hidden menu opened by a corner drag, and a report on when a
 * diff was last changed. Remote switches read from Firebase start the one-time upload, add the
 * hidden menu to the scene and make the report follow later patches. The menu and the switch both
 * reach the upload through the registered service, and only when it is initialized. Asynchronous
 * callbacks carry a lifetime token and do nothing once their owner has ended.
 */
#include "framework/integrations/webconfigurator/testing/RemoteConfigTesting.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <fmt/format.h>

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/engine/Application.h"
#include "framework/engine/EngineContext.h"
#include "framework/engine/PointerDrag.h"
#include "framework/engine/ThreadUtility.h"
#include "framework/integrations/firebase/remoteconfig/IFirebaseRemoteConfig.h"
#include "framework/integrations/webconfigurator/ConfigDiffCache.h"
#include "framework/integrations/webconfigurator/WebConfiguratorConfigNode.h"
#include "framework/integrations/webconfigurator/WebConfiguratorService.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/json/Json.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"
#include "framework/web/JsonPayload.h"
#include "framework/web/WebRequest.h"

namespace Tarvello::WebConfigurator {

namespace Ext = Tarvello::TesterGUI::ElementFactoryExtensions;
using Configuration::RemoteDiffConfigNode;
using Configuration::WebConfiguratorConfigNode;

namespace {

std::string LongTimeNow() { return Base::DateTime::Now().ToString("T"); }

std::string Upper(std::string text) {
  // The cast to unsigned char matters: toupper is undefined for the negative values a plain char
  // can hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A missing key counts as false. Case is ignored, so "true" and "True" pass, while "1" does not.
bool IsTrue(const Firebase::RemoteValues& values, const char* key) {
  auto found = values.find(key);
  return found != values.end() && Upper(found->second) == "TRUE";
}

std::shared_ptr<WebConfiguratorConfigNode> WebNode() {
  Config* config = Core::GetConfig();
  return config ? config->GetConfigNode<WebConfiguratorConfigNode>(
                      WebConfiguratorConfigNode::ConfigKey)
                : nullptr;
}

template <typename T>
bool Initialized() {
  T* service = Core::GetService<T>();
  return service && service->IsInitialized();
}

}  // namespace

// --- "Web Configurator" page ---

void RemoteConfigTesterGui::FillContent(Tarvello::TesterGUI::IElementFactory& factory) {
  // A download still under way when the page is laid out again, or when the menu hides,
  // reports to nothing.
  lifetime.Restart();
  // The connection belongs to the lifetime restarted just above, so laying the page out again
  // drops the previous one instead of adding to it.
  factory.Destroyed.Connect([this] { lifetime.Restart(); }, lifetime);
  webConfiguratorService = Core::GetService<WebConfiguratorService>();
  // The label has to exist before ShowTesterMode fills it in.
  testerModeStatusLabel = &Ext::AddLabel(factory, "");
  ShowTesterMode();
  Ext::AddButton(factory, "Toggle Tester Mode", [this] {
    TesterModeController::SetTesterModeEnabled(!TesterModeController::IsTesterModeEnabled());
    ShowTesterMode();
  });
  Ext::AddButton(factory, "Download remote config", [this] {
    // Looked up again on each press, since the service may have come or gone after the page was
    // laid out.
    webConfiguratorService = Core::GetService<WebConfiguratorService>();
    if (!webConfiguratorService) {
      SetStatus("Failure (no remote configuration service, " + LongTimeNow() + ")");
      return;
    }
    // Set before the call, because the callback runs at once when no handler can be made; in the
    // other order this text would cover the result.
    SetStatus("Downloading... (Started " + LongTimeNow() + ")");
    webConfiguratorService->DownloadAndApplyConfigDiff(
        [this, alive = lifetime.GetToken()](bool applied) {
          // The token was taken at the press, so a result that arrives after a new layout changes
          // neither the stored outcome nor the new label.
          if (!alive.Alive()) return;
          lastManualDownloadResult = applied;
          SetStatus(std::string(applied ? "Success" : "Failure") + " (" + LongTimeNow() + ")");
        });
  });
  lastDownloadResultLabel = &Ext::AddLabel(factory, "");
  // The outcome is kept by the page object and not by the layout, so it is shown again when the
  // page is rebuilt, without its time.
  if (lastManualDownloadResult)
    SetStatus(*lastManualDownloadResult ? "Success" : "Failure");
  else
    SetStatus("Unknown");
}

void RemoteConfigTesterGui::ShowTesterMode() {
  if (::Engine::Label* label = testerModeStatusLabel.Get())
    label->SetText(std::string("Tester Mode Status: ") +
                   (TesterModeController::IsTesterModeEnabled() ? "On" : "Off"));
}

void RemoteConfigTesterGui::SetStatus(const std::string& text) {
  if (::Engine::Label* label = lastDownloadResultLabel.Get())
    label->SetText(std::string(StatusLabel) + ": " + text);
}

namespace Testing {

// Nothing is put between `requestUrl` and `endpoint`, so the former must bring its own trailing
// slash. An id such as "a/b" becomes "a%2Fb" and stays one path segment.
std::string TestRouteUrl(const std::string& requestUrl, std::string_view endpoint,
                         std::string_view id) {
  // The id comes from the configuration or the server: it names one resource and no more.
  return requestUrl + std::string(endpoint) + "/" + Web::UrlEncodedPayload::EscapeDataString(id);
}

// --- Upload ---

void UploadConfigDiffService::Describe(Base::TypeBuilder<UploadConfigDiffService> type) {
  type.Named("Tarvello.WebConfigurator.Testing.UploadConfigDiffService").Inherits<CoreService>();
}

UploadConfigDiffService::UploadConfigDiffService() = default;
UploadConfigDiffService::~UploadConfigDiffService() = default;

void UploadConfigDiffService::OnDeinitialize() { webRequest.reset(); }

// Reads the last stored patch from the persistent data folder and posts it under this platform's
// version uuid. Without a uuid or a readable file it logs a warning, sends nothing and drops any
// earlier request, so Request() does not show an old one.
void UploadConfigDiffService::SendRequestUploadConfigDiff() {
  std::shared_ptr<WebConfiguratorConfigNode> node = WebNode();
  const std::optional<std::string> uuid =
      node ? node->GetVersionConfigUuid(node->PlatformName()) : std::nullopt;
  if (!uuid || uuid->empty()) {
    Log::Warning("Version Config Uuid is null or empty. Please check ConfigServiceConfigNode.");
    webRequest.reset();
    return;
  }
  const std::filesystem::path file =
      std::filesystem::path(Engine::Application::PersistentDataPath()) /
      ConfigTools::LastPatchFilename;
  // Binary mode keeps the bytes as they were stored, with no newline translation on Windows.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Warning("Resource \"" + file.string() + "\" is read as null, please check if file exist.");
    webRequest.reset();
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  const Configuration::WebRequestConfiguration& web = node->webRequestConfiguration;
  // Replaces an upload that may still be held; one request is kept at a time.
  webRequest = std::make_unique<Web::WebRequest>(
      TestRouteUrl(web.requestUrl, UploadConfigDiffEndpoint, *uuid),
      std::make_shared<UploadConfigDiffPayload>(text.str()));
  webRequest->Method = "POST";
  webRequest->ContentType = "application/octet-stream";
  // The setting is in seconds and the request takes milliseconds: 20 becomes 20000.
  webRequest->Timeout = web.timeoutSeconds * 1000;
  webRequest->DispatchEventsInMainThread = true;
  // The request is set up completely before it is sent. The token keeps the callback from touching
  // a service that has been destroyed.
  webRequest->Send([this, alive = lifetime.GetToken()](Web::WebRequest& request) {
    if (alive.Alive()) OnUploaded(request);
  });
}

void UploadConfigDiffService::OnUploaded(Web::WebRequest& request) {
  const std::optional<Web::WebResponse>& response = request.Response();
  // No response, or code 0, means that no server answered; any other failure came with an answer
  // and is logged with its message. A success logs nothing.
  if (!response || response->code == 0)
    Log::Error("Failed to get response from server ( upload config ).");
  else if (!response->success)
    Log::Error(fmt::format("Failure during uploading config from {0}.\nError: {1}", request.Url(),
                           response->message.value_or("")));
  // Forgotten after this callback, which runs inside the request itself.
  ThreadUtility::QueueForMainThread([this, alive = lifetime.GetToken(), done = &request] {
    // A new upload may have taken the place of this one before the queued call runs. `done` is
    // therefore only compared, not read through, and a newer request stays.
    if (alive.Alive() && webRequest.get() == done) webRequest.reset();
  });
}

// --- Hidden menu ---

std::vector<std::string> SecretTestMenu::ParseSequence(std::string text) {
  // Every code must end in a semicolon for the pattern below, so a missing last one is added. For
  // example, "ul;dr" becomes "UL;DR;", then "TL;BR;", and gives the codes TL and BR.
  if (text.empty() || text.back() != ';') text += ';';
  text = Upper(std::move(text));
  // U and D are accepted as other spellings of T and B. No replacement contains the text it
  // replaces, so searching again from the same position comes to an end.
  for (auto [from, to] :
       {std::pair{"UL", "TL"}, std::pair{"DL", "BL"}, std::pair{"DR", "BR"}, std::pair{"UR", "TR"}})
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at))
      text.replace(at, 2, to);
  static const std::regex corners("(TL;|TR;|BL;|BR;)+");
  std::smatch match;
  if (!std::regex_search(text, match, corners)) {
    Log::Error("Sequence is empty! You must enter a sequence!");
    return {};
  }
  // The search also finds a valid run inside a bad text, so the match must cover all of it.
  // "TL;XX;" matches 3 of its 6 characters and is refused.
  if (match.position(0) != 0 || static_cast<std::size_t>(match.length(0)) != text.size()) {
    Log::Error("Sequence is invalid. Not possible to unlock screen with this sequence.");
    return {};
  }
  text.pop_back();
  std::vector<std::string> codes;
  std::stringstream parts(text);
  for (std::string code; std::getline(parts, code, ';');) codes.push_back(code);
  return codes;
}

// Corners are a fifth of the width by a fifth of the height, edges included. On a 1000 by 500
// screen the top left one is x up to 200 and y from 400, so (150, 450) is TopLeft and (500, 450)
// is None.
SecretTestMenu::ScreenCorner SecretTestMenu::RegionOf(glm::vec2 p, glm::vec2 size) {
  const float left = CornerSize * size.x, right = (1 - CornerSize) * size.x;
  const float bottom = CornerSize * size.y, top = (1 - CornerSize) * size.y;
  if (p.x <= left && p.y >= top) return ScreenCorner::TopLeft;
  if (p.x <= left && p.y <= bottom) return ScreenCorner::BottomLeft;
  if (p.x >= right && p.y >= top) return ScreenCorner::TopRight;
  if (p.x >= right && p.y <= bottom) return ScreenCorner::BottomRight;
  return ScreenCorner::None;
}

void SecretTestMenu::Awake() {
  if (existing && existing != this) {
    // The flag keeps Start and Update idle should they still be called on this copy after Destroy.
    duplicate = true;
    Object().Destroy();
    return;
  }
  existing = this;
}

void SecretTestMenu::OnDestroy() {
  // Only the registered menu clears the pointer; a duplicate going away must leave the first one
  // in place.
  if (existing == this) existing = nullptr;
  // The overlay is a root object of its own and would otherwise outlive the menu.
  if (::Engine::GameObject* shown = buttons.Get()) shown->Destroy();
}

void SecretTestMenu::Start() {
  if (duplicate) return;
  // Parsed once, here: UploadConfig assigns `sequence` after adding the component, and a change
  // after this point has no effect.
  sequenceArray = ParseSequence(sequence);
  ShowButtons(!hidden);
}

void SecretTestMenu::ResetTracking() {
  inputSequence.clear();
  lastCorner = ScreenCorner::None;
}

// Turns pointer positions into a list of visited corners. Resting in a corner counts once, but
// leaving it resets `lastCorner`, so going from the top left to the middle and back records TL
// twice.
bool SecretTestMenu::Track(glm::vec2 point, glm::vec2 screen) {
  const ScreenCorner region = RegionOf(point, screen);
  if (region == lastCorner) return false;
  lastCorner = region;
  // Indexed by the value of ScreenCorner, so the order must follow that enum. None is 4, past the
  // end of the table, and has to return before the lookup.
  static constexpr const char* codes[] = {TopLeft, BottomLeft, TopRight, BottomRight};
  if (region == ScreenCorner::None) return false;
  inputSequence.push_back(codes[static_cast<int>(region)]);
  const bool wasHidden = hidden;
  const bool wasInitialized = initialized;
  CheckSequence();
  // A completed sequence shows up as a change of either flag; an ordinary new corner returns
  // false.
  return wasHidden != hidden || wasInitialized != initialized;
}

void SecretTestMenu::CheckSequence() {
  // An empty sequence would equal an empty input, so this check is what keeps the menu shut
  // without an access code.
  if (sequenceArray.empty() || inputSequence.size() < sequenceArray.size()) return;
  // Keeps only the newest corners, as many as the sequence has, so wrong ones before it do no
  // harm. With the sequence TL, BR the input TR, TL, BR is cut to TL, BR and matches.
  inputSequence.erase(inputSequence.begin(),
                      inputSequence.end() - static_cast<long>(sequenceArray.size()));
  if (inputSequence != sequenceArray) return;
  ResetTracking();
  if (hidden)
    ShowSecretMenu();
  else
    HideSecretMenu();
}

void SecretTestMenu::Update() {
  if (duplicate) return;
  const std::optional<Engine::PointerDrag> pointer = Engine::ReadPointerDrag();
  if (!pointer) return;
  // The frame of the press only clears the earlier corners; its position is not tracked. A corner
  // where the drag starts is recorded by the next frame that reports the pointer there.
  if (pointer->pressed) {
    ResetTracking();
    return;
  }
  Track(pointer->point, pointer->screen);
}

void SecretTestMenu::OnDisable() {
  // The overlay does not belong to this object and would stay on screen. Hiding also sets the
  // flag, so an enabled menu starts closed again.
  if (!hidden) HideSecretMenu();
}

void SecretTestMenu::ShowSecretMenu() {
  hidden = false;
  Initialize();
  ShowButtons(true);
}

void SecretTestMenu::HideSecretMenu() {
  hidden = true;
  ShowButtons(false);
}

// The overlay is built at the first showing and afterwards only switched on and off. Hiding before
// that does nothing.
void SecretTestMenu::ShowButtons(bool shown) {
  if (!shown) {
    if (::Engine::GameObject* overlay = buttons.Get()) overlay->SetActive(false);
    return;
  }
  if (::Engine::GameObject* overlay = buttons.Get()) {
    overlay->SetActive(true);
    return;
  }
  ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
  // Without a scene manager nothing is built and `buttons` stays unset, so the next showing tries
  // again.
  if (!scenes) return;
  ::Engine::GameObject& root =
      Engine::EngineContext::CreatePersistentObject(*scenes, "SecretMenuGui");
  root.AddComponent<::Engine::RectTransform>();
  auto& canvas = root.AddComponent<::Engine::Canvas>();
  // A high order puts the overlay above canvases with a lower one, so the game's own screens are
  // less likely to cover it.
  canvas.sortingOrder = 32000;
  root.AddComponent<::Engine::CanvasScaler>().scaleMode =
      ::Engine::CanvasScaler::ScaleMode::ConstantPixelSize;
  // The action is a plain function pointer, so its lambda can capture nothing and gets the menu as
  // an argument.
  struct Place {
    const char* caption;
    float left;
    void (*action)(SecretTestMenu&);
  };
  // The buttons sit on another object, so a click may come when the menu is gone; the handle lets
  // it be checked where a bare `this` could not.
  Base::Handle<SecretTestMenu> self(this);
  for (const Place& place :
       {Place{"Upload Config Diff File", 0.3f,
              [](SecretTestMenu&) {
                if (auto* upload = Core::GetService<UploadConfigDiffService>();
                    upload && upload->IsInitialized())
                  upload->SendRequestUploadConfigDiff();
              }},
        Place{"Exit Secret Menu", 0.5f, [](SecretTestMenu& menu) { menu.HideSecretMenu(); }}}) {
    ::Engine::GameObject& button = root.AddChild(place.caption);
    // The cast is unchecked: a child of this root has to carry a RectTransform as its transform.
    auto& rect = static_cast<::Engine::RectTransform&>(button.Transform());
    // Measured from the top left: 0.9 of the height down, a tenth of it high.
    rect.SetAnchors({place.left, 0.0f}, {place.left + 0.2f, 0.1f});
    // With no extra size the button fills exactly its anchors. At a width of 1000 pixels the two
    // buttons span 300 to 500 and 500 to 700, side by side.
    rect.SetSizeDelta({0, 0});
    button.AddComponent<::Engine::Image>().color = {0.2f, 0.2f, 0.2f, 0.9f};
    auto& clickable = button.AddComponent<::Engine::Button>();
    clickable.Clicked.Connect(
        [self, action = place.action] {
          if (SecretTestMenu* menu = self.Get()) action(*menu);
        },
        clickable.Life());
    ::Engine::GameObject& text = button.AddChild("Text");
    auto& textRect = static_cast<::Engine::RectTransform&>(text.Transform());
    textRect.SetAnchors({0, 0}, {1, 1});
    textRect.SetSizeDelta({0, 0});
    auto& label = text.AddComponent<::Engine::Label>();
    // Keeps the caption, which covers the whole button, from taking the clicks meant for it.
    label.raycastTarget = false;
    label.settings.size = 20;
    label.settings.align = ::Engine::TextAlign::Center;
    label.settings.verticalAlign = ::Engine::TextVerticalAlign::Middle;
    label.SetText(place.caption);
  }
  buttons = &root;
}

// --- Remote switches ---

void UploadConfig::Initialize() {
  // When the core is already up, waiting for its success signal could mean waiting forever, so the
  // work starts directly.
  if (Core::IsInitialized()) {
    OnCoreInitialized();
    return;
  }
  Core::InitializationSucceeded().Connect(this, &UploadConfig::OnCoreInitialized, lifetime);
}

void UploadConfig::OnCoreInitialized() {
  auto* remote = Core::GetService<Firebase::IFirebaseRemoteConfigService>();
  if (!remote) return;
  // The callback uses only static members and no `this`. A failed fetch runs the empty second
  // callback and changes nothing.
  remote->FetchRemoteConfig(
      [alive = lifetime.GetToken()](const Firebase::RemoteValues& values) {
        if (!alive.Alive()) return;
        if (IsTrue(values, FirebaseRemoteConfigParameterSendConfig)) {
          ::Engine::Preferences* store = Data::KeyValueStoreDataProvider::Store();
          // Only the presence of the key counts; its value is not read here.
          if (store && !store->Has(ParameterName)) {
            // Written first, so the upload is tried once per install whatever becomes of it.
            store->SetString(ParameterName, "UPLOADED");
            if (::Engine::Status saved = store->Flush(); !saved)
              Log::Warning("[UploadConfig] the upload mark was not saved: " + saved.Error());
            // The mark is already set at this point, so an upload skipped because the service is
            // not initialized is not tried again later.
            if (auto* upload = Core::GetService<UploadConfigDiffService>();
                upload && upload->IsInitialized())
              upload->SendRequestUploadConfigDiff();
          }
        }
        if (IsTrue(values, FirebaseRemoteConfigParameterSecretMenu)) {
          ::Engine::SceneManager* scenes = Engine::EngineContext::Scenes();
          if (!scenes) return;
          ::Engine::GameObject& object =
              Engine::EngineContext::CreatePersistentObject(*scenes, "SecretMenu");
          // If a menu already exists, the new component finds it in Awake and destroys its own
          // object, so running the switch twice leaves one menu.
          auto& menu = object.AddComponent<SecretTestMenu>();
          std::shared_ptr<WebConfiguratorConfigNode> node = WebNode();
          menu.sequence = node ? node->uploadMenuSequence : std::string();
        }
      },
      [] {});
}

// --- Diff arrival report ---

void TimeDiffPayload::Describe(Base::TypeBuilder<TimeDiffPayload> type) {
  type.Named("Tarvello.WebConfigurator.Testing.TimeDiffPayload")
      .Field("modificationTimeStamp", &TimeDiffPayload::modificationTimeStamp);
}

std::optional<Base::DateTime> DiffDownloadDurationTestHandler::ParseModificationTime(
    std::string_view header) {
  // Splits at the first space. The rest must fit a 24-hour format, so a time with an AM or PM mark
  // is not covered by the formats below.
  const auto space = header.find(' ');
  if (header.empty() || space == std::string_view::npos) return std::nullopt;
  const std::string date(header.substr(0, space));
  const std::string time(header.substr(space + 1));
  std::vector<std::string> fields;
  std::stringstream parts(date);
  for (std::string field; std::getline(parts, field, '/');) fields.push_back(field);
  if (fields.size() != 3) return std::nullopt;
  // The header puts the month first and the parser is given the day first: fields 3, 25 and a year
  // y become 25.3.y.
  const std::string swapped = fields[1] + "." + fields[0] + "." + fields[2];
  Base::DateTime day, clock;
  bool dateRead = false;
  // The formats are tried in order and the first that reads wins; the last one takes two-digit
  // years.
  for (const char* format : {"d.M.yyyy", "dd.MM.yyyy", "d.M.yy"})
    if (Base::DateTime::TryParseExact(swapped, format, day)) {
      dateRead = true;
      break;
    }
  bool timeRead = false;
  for (const char* format : {"H:m:s", "HH:mm:ss"})
    if (Base::DateTime::TryParseExact("01.01.2000 " + time, std::string("dd.MM.yyyy ") + format,
                                      clock)) {
      timeRead = true;
      break;
    }
  if (!dateRead || !timeRead) return std::nullopt;
  return Base::DateTime(day.Year(), day.Month(), day.Day(), clock.Hour(), clock.Minute(),
                        clock.Second());
}

void DiffDownloadDurationTestHandler::TrySendDiffDownloadReport(Web::WebRequest& webRequest) {
  auto* remote = Core::GetService<Firebase::IFirebaseRemoteConfigService>();
  if (!remote) return;
  // Copied before the fetch, since the request may be gone when the remote values arrive.
  modificationTimeStampHeader = webRequest.GetResponseHeader("ModificationTimeStamp").value_or("");
  remote->FetchRemoteConfig(
      [this, alive = lifetime.GetToken()](const Firebase::RemoteValues& values) {
        if (!alive.Alive()) return;
        // Followed once per handler, not once per report.
        if (IsTrue(values, FirebaseRemoteConfigParameterSendTimeDiff) && !followedDiff) {
          Config* config = Core::GetConfig();
          // Without a configuration this stays null, and a later report tries again to follow the
          // section.
          followedDiff =
              config ? config->GetConfigNode<RemoteDiffConfigNode>(RemoteDiffConfigNode::ConfigKey)
                     : nullptr;
          if (followedDiff)
            followedDiff->UpdatedExternally.Connect(
                this, &DiffDownloadDurationTestHandler::SendReport, lifetime);
        }
        // Sent after every successful fetch; the switch above decides only whether later patches
        // send a report too.
        SendReport();
      },
      [] {});
}

// Runs after a fetch and again on each external update of the followed section. The timestamp is
// the one from the last request given to TrySendDiffDownloadReport, while the diff's uuid is read
// anew each time.
void DiffDownloadDurationTestHandler::SendReport() {
  if (modificationTimeStampHeader.empty()) return;
  // A header that is missing or does not read as a time ends the report quietly, with no log.
  const std::optional<Base::DateTime> when = ParseModificationTime(modificationTimeStampHeader);
  if (!when) return;
  modificationTimeDate = *when;
  std::shared_ptr<WebConfiguratorConfigNode> node = WebNode();
  Config* config = Core::GetConfig();
  auto diff = config ? config->GetConfigNode<RemoteDiffConfigNode>(RemoteDiffConfigNode::ConfigKey)
                     : nullptr;
  if (!node || !diff) return;
  // A registered class: the serializer takes it as the shared pointer that holds it.
  auto payload = std::make_shared<TimeDiffPayload>(TimeDiffPayload{modificationTimeDate});
  auto json = std::make_shared<Web::JsonPayload>(Web::JsonPayload::CreatePostFromObject(payload));
  Log::Info("Payload " + json->Payload());
  // Replaces the previous report's request. This one stays held after it completes, until the next
  // report or the end of the handler.
  webRequestDiff = std::make_unique<Web::WebRequest>(
      TestRouteUrl(node->webRequestConfiguration.requestUrl, TimeDiffEndpoint, diff->diffUuid),
      json);
  webRequestDiff->Method = "POST";
  webRequestDiff->ContentType = "application/json";
  webRequestDiff->DispatchEventsInMainThread = true;
  // The callback only logs, so it needs the token but no `this`; a successful report leaves no
  // trace beyond the payload logged above.
  webRequestDiff->Send([alive = lifetime.GetToken()](Web::WebRequest& request) {
    if (!alive.Alive()) return;
    const std::optional<Web::WebResponse>& response = request.Response();
    if (!response || response->code == 0)
      Log::Error("TIME DIFF Failed to get response from server");
    else if (!response->success)
      Log::Error(fmt::format("TIME DIFF Failure during fetching config from {0}.\nError: {1}",
                             request.Url(), response->message.value_or("")));
  });
}

}  // namespace Testing

}  // namespace Tarvello::WebConfigurator
