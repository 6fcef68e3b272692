/*
 * Converts the older per-field texts of a message dialog into DialogText values, and registers the
 * fields of both structs by name for reflection. OnValidate empties each old field it moves, so a
 * second run leaves the converted content alone.
 */
#include "framework/ui/predefined/MessageDialogContent.h"

#include "base/reflection/TypeBuilder.h"

namespace Tarvello::UI {

namespace {
constexpr const char* kModule = "Tarvello.Core";

void FillLabelContent(DialogText& content, std::string& text, std::vector<std::string>& params) {
  // Text and parameters move independently, so an empty old text keeps an entry already stored in
  // the new form.
  if (!text.empty()) {
    content.entry = text;
    content.raw = false;
    text.clear();
  }
  if (!params.empty()) {
    content.parameters = params;
    params = {};
  }
}
}  // namespace

void DialogText::Describe(Base::TypeBuilder<DialogText> type) {
  type.Named("Tarvello.UI.DialogText")
      .Module(kModule)
      .Struct()
      .Field("entry", &DialogText::entry)
      .Field("raw", &DialogText::raw)
      .Field("parameters", &DialogText::parameters);
}

void MessageDialogContent::Describe(Base::TypeBuilder<MessageDialogContent> type) {
  using C = MessageDialogContent;
  type.Named("Tarvello.UI.MessageDialogContent")
      .Module(kModule)
      .Struct()
      .Field("titleContent", &C::titleContent)
      .Field("textContent", &C::textContent)
      .Field("buttonsContent", &C::buttonsContent)
      .Field("buttonToPressWhenHiding", &C::buttonToPressWhenHiding)
      .Field("title", &C::title)
      .Field("text", &C::text)
      .Field("titleParams", &C::titleParams)
      .Field("textParams", &C::textParams)
      .Field("buttons", &C::buttons)
      .Field("buttonParams", &C::buttonParams);
}

void MessageDialogContent::OnValidate() {
  FillLabelContent(titleContent, title, titleParams);
  FillLabelContent(textContent, text, textParams);
  // Stops before the assign below, which would otherwise replace stored button texts with an empty
  // list.
  if (buttons.empty()) return;
  buttonsContent.assign(buttons.size(), DialogText{});
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    std::vector<std::string> none;
    // With buttons {"yes", "no"} and buttonParams {{"3"}}, the first button gets the parameter "3"
    // and the second none.
    FillLabelContent(buttonsContent[i], buttons[i],
                     i < buttonParams.size() ? buttonParams[i] : none);
  }
  buttons = {};
  buttonParams = {};
}

}  // namespace Tarvello::UI
