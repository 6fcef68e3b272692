#pragma once

#include <string>

#include "framework/tester/ITesterGUIService.h"

namespace Tarvello::BusinessLogic::TesterGUIFoldouts {

/// The revenue analytics page: the recent events of the ad, analytics and purchase trackers,
/// buttons that send test events through them, and the attribution data the build adds.
class BusinessLogicFoldout : public Tarvello::TesterGUI::ITesterGUIFoldout {
 public:
  std::string Name() const override { return "Business Logic"; }
  void FillContent(Tarvello::TesterGUI::IElementFactory& factory) override;
};

}  // namespace Tarvello::BusinessLogic::TesterGUIFoldouts
