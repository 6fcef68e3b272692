#pragma once

#include <string>

#include "framework/tester/ITesterGUIService.h"

namespace Tarvello::Firebase {

/// The analytics page: one button that sends a test event with a parameter of each kind.
class FirebaseSDKFoldout : public Tarvello::TesterGUI::ITesterGUIFoldout {
 public:
  std::string Name() const override { return "FirebaseSDK"; }
  void FillContent(Tarvello::TesterGUI::IElementFactory& factory) override;
};

}  // namespace Tarvello::Firebase
