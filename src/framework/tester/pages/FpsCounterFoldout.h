#pragma once

#include <string>

#include "base/Handle.h"
#include "framework/tester/ITesterGUIService.h"

namespace Engine {
class Slider;
}

namespace Tarvello::TesterGUI::FpsCounter {

/// The page "FPS Counter": shows and places the frame-time graph and sets the frame-rate target.
class FpsCounterFoldout : public ITesterGUIFoldout {
 public:
  std::string Name() const override { return "FPS Counter"; }
  void FillContent(IElementFactory& factory) override;
  void SetFrameRate(int t);

 private:
  Base::Handle<::Engine::Slider> rate;
};

}  // namespace Tarvello::TesterGUI::FpsCounter
