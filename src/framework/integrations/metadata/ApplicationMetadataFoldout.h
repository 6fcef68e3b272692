#pragma once

#include <string>

#include "framework/tester/ITesterGUIService.h"

namespace Tarvello::TesterGUI {

/// The application's identifiers: its package, its store identifier and its store id.
class ApplicationMetadataFoldout : public ITesterGUIFoldout {
 public:
  std::string Name() const override { return "Application Metadata"; }
  void FillContent(IElementFactory& factory) override;
};

}  // namespace Tarvello::TesterGUI
