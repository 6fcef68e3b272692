/*
 * Binds a freshly shown tester document to the service, all within one constructor. It looks up
 * the document's parts by name and skips optional ones that are absent, then builds the console
 * and one foldout section per page. The slider positions and the last opened page live in stored
 * parameters, so the next binding picks them up again. The object keeps no state of its own:
 * whatever must last is captured by the signal handlers, which are connected with the life of the
 * widget they serve.
 */
#include "framework/tester/DocumentBinding.h"

#include <chrono>

#include <fmt/format.h>

#include "base/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Foldout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "framework/kernel/Log.h"
#include "framework/kernel/build/ModuleInfo.h"
#include "framework/tester/ApplicationInfo.h"
#include "framework/tester/TesterGUIDocumentHandler.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/configuration/PrefsParam.h"
#include "framework/tester/elements/ElementFactory.h"
#include "framework/tester/elements/ElementKit.h"
#include "framework/tester/elements/UIStyles.h"
#include "framework/tester/output/ConsoleFoldout.h"
#include "framework/tester/output/OutputPanel.h"

namespace Tarvello::TesterGUI {

using Configuration::FillContentMoment;
using Configuration::FloatParam;
using Configuration::StringParam;
using ::Engine::GameObject;

namespace {

constexpr const char* Tag = "[TesterGUI:FillContent]";

/// The number a document slider shows in its "Value" label.
void ShowValue(::Engine::Slider& slider, float value) {
  // A slider without a "Value" child, or whose child has no label, simply shows no number.
  if (GameObject* shown = slider.Object().FindChild("Value"))
    if (auto* label = shown->GetComponent<::Engine::Label>()) label->SetText(RoundTrip(value));
}

// Runs the page's own content code, timed and guarded. A std::exception is logged and ends here,
// so one failing page does not stop the sections after it; elements the page had already made
// stay. Timing is reported by whole milliseconds: up to 5 is silent, 6 to 750 goes to the log, and
// 751 or more becomes a console warning. A page that throws gets no timing line.
void FillPage(ITesterGUIFoldout& page, IElementFactory& factory) {
  const auto started = std::chrono::steady_clock::now();
  try {
    page.FillContent(factory);
  } catch (const std::exception& error) {
    Log::ErrorFormat("{0} Exception while getting foldout content for {1}: {2}", Tag, page.Name(),
                     error.what());
    return;
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - started)
                      .count();
  const std::string took = std::to_string(ms) + "ms";
  if (ms > 750)
    Base::Console::Warning(
        fmt::format("{0} Warning : Foldout '{1}' took {2} to populate", Tag, page.Name(), took));
  else if (ms > 5)
    Log::InfoFormat("{0} Foldout '{1}' took {2} to populate", Tag, page.Name(), took);
}

/// Splits the document between the page area (x percent) and the console.
void ApplySplit(GameObject* pages, GameObject* console, float x) {
  // Moves only the horizontal anchors and keeps each area's vertical ones. The two areas share the
  // edge at x / 100, so they never overlap: the default 34 gives the pages 0 to 0.34 and the
  // console 0.34 to 1. A null area is skipped.
  auto place = [](GameObject* area, float from, float to) {
    if (!area) return;
    auto& rect = static_cast<::Engine::RectTransform&>(area->Transform());
    rect.SetAnchorMin({from, rect.AnchorMin().y});
    rect.SetAnchorMax({to, rect.AnchorMax().y});
  };
  place(pages, 0, x / 100);
  place(console, x / 100, 1);
}

}  // namespace

// The configuration node is used without a null check, so the service must have one by now. The
// handlers hold the service by reference, which means it has to outlive the document's widgets.
DocumentBinding::DocumentBinding(GameObject& document, TesterGUIService& service) {
  std::shared_ptr<Configuration::TesterGUIConfigNode> node = service.ConfigNode();
  GameObject* outputArea = document.FindChild(UIObjectNames::OutputPanelName);

  if (GameObject* header = document.FindChild(UIObjectNames::AppHeaderLabel))
    if (auto* label = header->GetComponent<::Engine::Label>())
      label->SetText(ApplicationInfo::ProductName() + " " + ApplicationInfo::Version() + " \n" +
                     ApplicationInfo::Identifier() + "  ");

  GameObject* toolbar = document.FindChild(UIObjectNames::ToolbarPanelName);

  if (GameObject* background = document.FindChild(UIObjectNames::Background))
    if (auto* image = background->GetComponent<::Engine::Image>())
      image->color =
          ::Engine::Color{UIStyles::baseBgLuma, UIStyles::baseBgLuma, UIStyles::baseBgLuma,
                          node->displayConfiguration.backgroundOpacity};

  if (GameObject* close = document.FindChild(UIObjectNames::CloseButtonName))
    if (auto* button = close->GetComponent<::Engine::Button>()) {
      // Binding is repeated on the same document at each opening; without the Clear, every opening
      // would add another handler and one click would hide the menu several times. The sliders
      // below are cleared for the same reason.
      button->Clicked.Clear();
      button->Clicked.Connect([&service] { service.Hide(); }, button->Life());
    }

  if (GameObject* split = document.FindChild(UIObjectNames::ConsolePosSliderName))
    if (auto* slider = split->GetComponentInChildren<::Engine::Slider>(true)) {
      auto layout = std::make_shared<FloatParam>(LayoutScaleKey, DefaultLayout);
      slider->ValueChanged.Clear();
      slider->maxValue = LayoutScaleMax;
      slider->minValue = LayoutScaleMin;
      // Handles are resolved anew at each move instead of keeping raw pointers in the handler;
      // ApplySplit ignores whichever area resolves to null.
      Base::Handle<GameObject> pages(toolbar), console(outputArea);
      slider->ValueChanged.Connect(
          [layout, pages, console, &service,
           self = Base::Handle<::Engine::Slider>(slider)](float value) {
            if (self) ShowValue(*self, value);
            layout->SetValue(value);
            ApplySplit(pages.Get(), console.Get(), value);
            service.DisplayStatus(fmt::format("Layout split {0}", RoundTrip(value)));
          },
          slider->Life());
      // The stored value is put in silently, so opening the menu neither writes it back nor posts
      // a status message. The label and the split therefore have to be brought up to date by hand.
      slider->SetValueWithoutNotify(layout->Value());
      ShowValue(*slider, layout->Value());
      ApplySplit(toolbar, outputArea, layout->Value());
    }

  if (GameObject* scale = document.FindChild(UIObjectNames::ScreenScaleSliderName))
    if (auto* slider = scale->GetComponentInChildren<::Engine::Slider>(true)) {
      slider->ValueChanged.Clear();
      slider->minValue = DPIScaleMin;
      slider->maxValue = DPIScaleMax;
      auto dpi = std::make_shared<FloatParam>(DPIKey, DefaultDPI);
      // Each move stores the value and rescales the menu at once. The document handler is looked
      // up through Existing at that moment, and with none present the value is still stored for
      // the next opening.
      slider->ValueChanged.Connect(
          [dpi, &service, self = Base::Handle<::Engine::Slider>(slider)](float value) {
            if (self) ShowValue(*self, value);
            dpi->SetValue(value);
            if (TesterGUIDocumentHandler* host = TesterGUIDocumentHandler::Existing())
              host->SetReferenceDpi(value);
            service.DisplayStatus(fmt::format("Setting dpi: {0}", RoundTrip(value)));
          },
          slider->Life());
      // Applied whatever the slider showed before, so a stored scale always holds.
      slider->SetValueWithoutNotify(dpi->Value());
      ShowValue(*slider, dpi->Value());
      if (TesterGUIDocumentHandler* host = TesterGUIDocumentHandler::Existing())
        host->SetReferenceDpi(dpi->Value());
    }

  // Without the toolbar there is nowhere to put pages, and the console is not built either;
  // header, close button and sliders are already bound.
  if (!toolbar) return;
  Output::OutputPanel* panel = service.Console();
  if (outputArea && panel) {
    // This factory ends with the block, so Build must be done with it on return, unlike the page
    // factories below, which their handlers keep alive.
    ElementFactory consoleFactory;
    panel->Build(consoleFactory, *outputArea);
    panel->SetIsVisible(node->console.showConsole);
  } else {
    Log::InfoFormat("[{0}] No output element found.", "TesterGUIService");
  }

  GameObject* scrollContent = toolbar;
  if (auto* scroll = toolbar->GetComponentInChildren<::Engine::ScrollRect>(true)) {
    // Sections go into the scroll view's content object if there is one, otherwise straight into
    // the toolbar.
    if (scroll->content) scrollContent = &scroll->content->Object();
    if (scroll->horizontalScrollbar) scroll->horizontalScrollbar->Object().SetActive(false);
    scroll->horizontal = false;
  }
  // Removes the sections left by the previous opening, which would otherwise appear twice.
  for (GameObject* child : scrollContent->Children()) child->Destroy();
  // One parameter is shared by all section handlers, so the page opened last wins. Closing a
  // section does not clear it, and that page is expanded again next time.
  auto remembered = std::make_shared<StringParam>("FoldoutPref", std::string());
  const FillContentMoment moment = node->generalConfiguration.fillContentMoment;
  for (const std::shared_ptr<ITesterGUIFoldout>& page : service.ToolFoldouts()) {
    if (!page) continue;
    auto factory = std::make_shared<FoldoutFactory>(*page);
    ::Engine::Foldout* section = factory->Foldout();
    if (!section) continue;
    auto filled = std::make_shared<bool>(false);
    // The handler holds the page weakly, so a section never keeps a page alive; once the page is
    // gone, expanding its section does nothing.
    std::weak_ptr<ITesterGUIFoldout> weakPage = page;
    section->ExpandedChanged.Connect(
        [factory, weakPage, remembered, filled, moment](bool open) {
          std::shared_ptr<ITesterGUIFoldout> owner = weakPage.lock();
          if (!open || !owner) return;
          remembered->SetValue(owner->Name());
          // The flag is raised before filling, so a page that throws is not tried again until the
          // next binding. It is shared with the immediate fill below.
          if (moment == FillContentMoment::OnFoldoutFirstExpanded && !*filled) {
            *filled = true;
            FillPage(*owner, *factory);
          }
        },
        section->Life());
    // The console's own page is recognised by its type, and the output panel is told which section
    // belongs to it.
    if (auto* consolePage = dynamic_cast<Output::ConsoleFoldout*>(page.get()); consolePage && panel)
      panel->SetConsoleFoldout(section);
    section->Object().SetParent(scrollContent, false);
    if (moment == FillContentMoment::OnTesterGUIOpened) {
      *filled = true;
      FillPage(*page, *factory);
    }
    // Comes last in the loop, when the handler is connected and the section has its parent, so a
    // remembered page can be filled on first expansion like one opened by hand.
    if (page->Name() == remembered->Value()) section->SetExpanded(true);
  }
}

}  // namespace Tarvello::TesterGUI
