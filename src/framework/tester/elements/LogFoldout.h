#pragma once

#include <memory>
#include <string>

#include "base/Handle.h"
#include "base/Lifetime.h"
#include "framework/tester/elements/IElementFactory.h"

namespace Engine {
class Foldout;
class Label;
}  // namespace Engine

namespace Tarvello::TesterGUI {

/// A collapsible log of a page's activity: the last `Capacity` lines, a grey count of the lines
/// it dropped, the count of lines since the last clear in its caption, and a brief brightening
/// when a line arrives while it is in view.
class LogFoldout : public ILogFoldout {
 public:
  static constexpr float MinimumLogOpacity = 0.7f;
  static constexpr float LogFadeSpeed = 0.6f;
  static constexpr const char* LeftArrow = "\xE2\x86\x90 ";
  static constexpr const char* RightArrow = "\xE2\x86\x92 ";

  LogFoldout(IElementFactory& fact, const std::string& name = {}, bool startOpen = false);

  bool LogTimes() const override { return logTimes; }
  void SetLogTimes(bool value) override { logTimes = value; }
  int Capacity() const override { return capacity; }
  void SetCapacity(int value) override { capacity = value; }
  void Log(const std::string& message) override;
  void Clear() override;
  void LogIncoming(const std::string& message) override { Log(LeftArrow + message); }
  void LogSent(const std::string& message) override { Log(RightArrow + message); }
  ::Engine::GameObject& GetVisualElement() override;

  int LogCount() const { return logCount; }
  int RemovedCount() const { return removedCount; }

 private:
  void SetCaption();
  void StartFade();
  ::Engine::GameObject* Body() const;

  std::shared_ptr<IElementFactory> factory;
  std::string headerFormat = "Logs ({0})";
  Base::Handle<::Engine::Foldout> root;
  int logCount = 0;
  int removedCount = 0;
  Base::Handle<::Engine::Label> statusLabel;
  std::shared_ptr<int> fade = std::make_shared<int>(0);
  bool logTimes = true;
  int capacity = 10;
  Base::Handle<::Engine::GameObject> clearButton;
  Base::Lifetime lifetime;  // last member, so it ends first
};

}  // namespace Tarvello::TesterGUI
