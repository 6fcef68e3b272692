/*
 * Lists the core modules with their versions and, on request, asks a server which of them are
 * outdated. Filling the page records each row under its module id; the check posts ids, versions
 * and streams as JSON, and the reply's entries are matched to rows by that id. A failed check
 * travels back as an empty optional and ends up as the update button's caption. FillContent must
 * have run before a check, because it supplies both the module list and the rows to change.
 */
#include "framework/tester/pages/ModuleInfoFoldout.h"

#include <cmath>

#include <fmt/format.h>

#include "base/Console.h"
#include "base/DateTime.h"
#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/plugins/IPluginsService.h"
#include "framework/tester/elements/ElementFactory.h"
#include "framework/tester/elements/ElementFactoryExtensions.h"
#include "framework/tester/elements/UIStyles.h"
#include "framework/web/JsonPayload.h"
#include "framework/web/WebRequest.h"

namespace Tarvello::ModuleInfo::TesterGUI {

using Tarvello::TesterGUI::IElementFactory;
using Tarvello::TesterGUI::UIStyles;
namespace Ext = Tarvello::TesterGUI::ElementFactoryExtensions;

// Marked as a struct because entries are held by value in the reply's list, whereas the reply
// itself is read through a shared pointer.
void CoreModuleDataWithStatus::Describe(Base::TypeBuilder<CoreModuleDataWithStatus> type) {
  using C = CoreModuleDataWithStatus;
  type.Named("Tarvello.ModuleInfo.TesterGUI.CoreModuleDataWithStatus")
      .Module("Tarvello.TesterGUI")
      .Struct()
      .Field("moduleId", &C::moduleId)
      .Field("currentStream", &C::currentStream)
      .Field("currentVersion", &C::currentVersion)
      .Field("currentVersionReleaseDate", &C::currentVersionReleaseDate)
      .Field("latestNewerPublicVersion", &C::latestNewerPublicVersion)
      .Field("latestNewerPublicVersionReleaseDate", &C::latestNewerPublicVersionReleaseDate)
      .Field("newerPublicVersionsCount", &C::newerPublicVersionsCount)
      .Field("status", &C::status)
      .Field("statusDetails", &C::statusDetails);
}

void VersionResponseDto::Describe(Base::TypeBuilder<VersionResponseDto> type) {
  type.Named("Tarvello.ModuleInfo.TesterGUI.VersionResponseDto")
      .Module("Tarvello.TesterGUI")
      .Field("entries", &VersionResponseDto::entries);
}

// Writes the JSON by hand, so each text goes through Json::Escape; a quote in an id would
// otherwise end the string early. An empty list still gives a valid object with an empty array.
std::string VersionChecker::RequestBody(const std::vector<CoreModuleData>& list) {
  std::string body = "{\"entries\": [\n";
  for (std::size_t i = 0; i < list.size(); ++i) {
    const CoreModuleData& module = list[i];
    body += "{\n";
    body += "\t\"moduleId\": \"" + Json::Escape(module.id) + "\",\n";
    body += "\t\"version\": \"" + Json::Escape(module.Version().ToString()) + "\",\n";
    // A module without a stream sends an empty text, so the key is always present.
    body += "\t\"stream\": \"" + Json::Escape(module.Stream().value_or("")) + "\"\n";
    // JSON allows no comma after the last element. With two modules, index 0 tests 1 < 2 and gets
    // the comma, while index 1 tests 2 < 2 and does not.
    body += i + 1 < list.size() ? "},\n" : "}\n";
  }
  return body + "]}";
}

// An empty optional means the check failed; an empty list is a valid answer without entries.
// Callers rely on that difference.
std::optional<std::vector<CoreModuleDataWithStatus>> VersionChecker::ReadReply(
    int status, const std::string& body) {
  if (status != 200) {
    Log::ErrorFormat("Installer api returned a response with status : {0}", status);
    return std::nullopt;
  }
  try {
    auto reply = Json::DeserializeFromString<std::shared_ptr<VersionResponseDto>>(body);
    // The JSON text "null" parses without an error but gives no object, so it counts as a failure.
    if (!reply) return std::nullopt;
    return reply->entries;
  } catch (const std::exception& error) {
    Log::Error(error.what());
    return std::nullopt;
  }
}

// Each path reports through done. Without a server address it is called at once, before this
// method returns; otherwise it is called when the request finishes.
void VersionChecker::CheckModules(
    const std::vector<CoreModuleData>& list,
    std::function<void(std::optional<std::vector<CoreModuleDataWithStatus>>)> done) {
  Log::Info("Checking modules...");
  if (serverUrl.empty()) {
    done(std::nullopt);
    return;
  }
  auto request = std::make_shared<Web::WebRequest>(
      serverUrl + APIRoute, std::make_shared<Web::JsonPayload>(RequestBody(list)));
  // The page's callback changes labels and buttons, so the answer has to arrive on the main
  // thread.
  request->DispatchEventsInMainThread = true;
  // The callback holds the request itself, which keeps it alive after this method's own pointer is
  // gone.
  request->Send([request, done = std::move(done)](Web::WebRequest& sent) {
    const auto& response = sent.Response();
    if (!response) {
      done(std::nullopt);
      return;
    }
    done(ReadReply(response->code, response->Text.value_or("")));
  });
}

::Engine::Color ModuleInfoFoldout::GetLabelColorFromStatus(int status) {
  if (status == 1 || status == 2) return UIStyles::warningColor;
  if (status == 3) return UIStyles::errorColor;
  return ::Engine::Color::White();
}

// Shrinks and fades the row of a module with status 0, so that rows needing attention stand out.
// Other statuses leave the box untouched.
void ModuleInfoFoldout::StylizeBoxFromStatus(::Engine::GameObject& box, int status) {
  if (status != 0) return;
  auto* group = box.GetComponent<::Engine::CanvasGroup>();
  if (!group) group = &box.AddComponent<::Engine::CanvasGroup>();
  group->alpha = 0.4f;
  if (auto* layout = box.GetComponent<::Engine::VerticalLayoutGroup>())
    layout->padding.top = layout->padding.bottom = layout->padding.left = 0;
  for (::Engine::Label* label : box.GetComponentsInChildren<::Engine::Label>(true))
    label->settings.size = 8;
}

// The age is mentioned only from five weeks on: 4 gives "Module is 3 versions behind", while 6
// adds "(6 weeks older than newest)".
std::string ModuleInfoFoldout::BehindText(int count, int weeks) {
  if (weeks < 5) return fmt::format("Module is {0} versions behind", count);
  return fmt::format("Module is {0} versions behind ({1} weeks older than newest) ", count, weeks);
}

// Counts full weeks: 45 days divided by 7 is 6.43, which becomes 6. If either date cannot be
// parsed the result is 0, and BehindText then leaves the age out.
int ModuleInfoFoldout::WeeksBehind(const std::string& current, const std::string& latest) {
  Base::DateTime from, to;
  if (!Base::DateTime::TryParse(current, from) || !Base::DateTime::TryParse(latest, to)) return 0;
  const float days = static_cast<float>((to - from).TotalDays());
  return static_cast<int>(std::floor(days / 7));
}

void ModuleInfoFoldout::FillContent(IElementFactory& factory) {
  modules = CoreModuleInfo::ModulesSorted();
  filledWith = &factory;
  // The rows recorded by an earlier fill belong to the old content and must not be matched against
  // a new reply.
  moduleElementDict.clear();
  clipboardText = "Core Module Versions:\n";
  Ext::AddButton(factory, "Copy versions to clipboard", [this] {
    Tarvello::TesterGUI::CopyToClipboard(clipboardText);
    Base::Console::Log("Module versions Copied to clipboard:\n");
  });
  updateButton = &Ext::AddButton(factory, "Check online for updates", [this] { CheckOnline(); });
  for (const CoreModuleData& module : modules) {
    std::string value = fmt::format("{0} {1}", module.id, module.Version().ToString());
    clipboardText += fmt::format("{0} : {1}", module.displayName, module.Version().ToString());
    const std::optional<std::string> stream = module.Stream();
    // The stream is written out unless it is "beta": "1.2.0 / dev" as against a plain "1.2.0". The
    // clipboard text follows the same rule.
    if (stream.value_or("") != "beta") {
      value += " / " + stream.value_or("");
      clipboardText += " / " + stream.value_or("") + "\n";
    } else {
      clipboardText += "\n";
    }
    ::Engine::GameObject& row = Ext::AddCopiableValue(factory, module.displayName, value);
    // ApplyEntry finds the row again by this id. If two modules shared one, the later row would
    // take the place of the earlier.
    moduleElementDict[module.id] = &row;
  }
}

void ModuleInfoFoldout::CheckOnline() {
  // Holds a copy of the button's handle, so it can be called after the reply arrives even if the
  // button no longer exists.
  auto setCaption = [button = updateButton](const std::string& text) {
    if (::Engine::Button* shown = button.Get())
      if (auto* label = shown->Object().GetComponentInChildren<::Engine::Label>())
        label->SetText(text);
  };
  setCaption("Awaiting response....");
  checker = std::make_shared<VersionChecker>();
  checker->CheckModules(modules, [this, setCaption](auto entries) {
    // The button stays visible with its new caption, so the check can be tried again.
    if (!entries) {
      setCaption("No response");
      Log::Error("No response from installer backend.");
      return;
    }
    try {
      if (filledWith) ProcessResponse(*entries, *filledWith);
    } catch (...) {
      setCaption("Exception while getting response.");
    }
  });
}

// Rewrites one row in place: status 0 gets a short confirmation, any other status the service's
// explanation in a matching colour. An entry for an unknown module is ignored.
void ModuleInfoFoldout::ApplyEntry(const CoreModuleDataWithStatus& entry,
                                   IElementFactory& factory) {
  auto found = moduleElementDict.find(entry.moduleId);
  if (found == moduleElementDict.end() || !found->second) return;
  ::Engine::GameObject& row = *found->second;
  std::vector<::Engine::Label*> labels = row.GetComponentsInChildren<::Engine::Label>();
  std::vector<::Engine::Button*> buttons = row.GetComponentsInChildren<::Engine::Button>();
  // The copy button's caption is a label too: keep to the row's own texts.
  std::erase_if(labels, [&](::Engine::Label* label) {
    for (::Engine::Button* button : buttons)
      if (label->Object().IsChildOf(button->Object())) return true;
    return false;
  });
  const int weeks =
      WeeksBehind(entry.currentVersionReleaseDate, entry.latestNewerPublicVersionReleaseDate);
  // These positions hold only after the button captions have been removed above; the first label
  // is kept and the second hidden.
  if (labels.size() > 1) labels[1]->Object().SetActive(false);
  if (entry.status == 0) {
    if (!buttons.empty()) buttons.front()->Object().SetActive(false);
    // A row labelled "Kernel" at version 1.2.0 becomes "Kernel [1.2.0] (No known major issues)".
    if (!labels.empty())
      labels[0]->SetText(labels[0]->Text() + " [" + entry.currentVersion +
                         "] (No known major issues)");
    StylizeBoxFromStatus(row, 0);
  } else {
    // What the service explains is shown as plain text, never as markup.
    ::Engine::Label& details = factory.GetLabel(entry.statusDetails.value_or(""));
    details.richText = false;
    details.color = GetLabelColorFromStatus(entry.status);
    details.Object().SetParent(&row, false);
    auto* group = row.GetComponent<::Engine::CanvasGroup>();
    if (!group) group = &row.AddComponent<::Engine::CanvasGroup>();
    group->alpha = 1;
  }
  // Checked apart from the status, so a module without known issues can still be shown as behind.
  if (entry.newerPublicVersionsCount >= 1)
    factory.GetLabel(BehindText(entry.newerPublicVersionsCount, weeks))
        .Object()
        .SetParent(&row, false);
}

void ModuleInfoFoldout::ProcessResponse(const std::vector<CoreModuleDataWithStatus>& response,
                                        IElementFactory& factory) {
  for (const CoreModuleDataWithStatus& entry : response) {
    // Caught per entry, so one that throws a standard exception does not keep the remaining rows
    // from being updated. Anything else thrown ends the loop and reaches the handler in
    // CheckOnline.
    try {
      ApplyEntry(entry, factory);
    } catch (const std::exception& error) {
      Log::ErrorFormat("[TesterGUI:ModuleInfoFoldout] Exception when processing module status {0}",
                       error.what());
    }
  }
  // ApplyEntry adds to texts already in the row, so another check would append them again. The
  // button is therefore hidden once a reply has been worked through.
  if (::Engine::Button* button = updateButton.Get()) button->Object().SetActive(false);
}

void RegisterTypes(Base::Registry& registry) {
  registry.Add<CoreModuleDataWithStatus>();
  registry.Add<VersionResponseDto>();
}

}  // namespace Tarvello::ModuleInfo::TesterGUI
