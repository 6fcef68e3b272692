#pragma once

#include <string>

#include "framework/tester/ITesterGUIService.h"

namespace Tarvello::Facebook {

/// The social SDK's page: start the SDK, log in and out, ask whether a player is logged in, and
/// send a test app event.
class FacebookFoldout : public Tarvello::TesterGUI::ITesterGUIFoldout {
 public:
  std::string Name() const override { return "Facebook"; }
  void FillContent(Tarvello::TesterGUI::IElementFactory& factory) override;
};

}  // namespace Tarvello::Facebook
