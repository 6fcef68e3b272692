#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Handle.h"
#include "framework/ui/predefined/MessageDialogContent.h"
#include "framework/ui/service/IUIService.h"
#include "framework/ui/windows/Window.h"

namespace Engine {
class Button;
class Label;
class Slider;
}  // namespace Engine

namespace Tarvello::UI {

class ILoadingWindow {
 public:
  virtual ~ILoadingWindow() = default;
  virtual float LoadingProgress() const = 0;
  virtual void SetLoadingProgress(float value) = 0;
};

class IActivityWindow {
 public:
  virtual ~IActivityWindow() = default;
};

/// The window shown while the state machine switches states; its progress feeds its visuals.
class LoadingWindow : public ModalWindow, public ILoadingWindow {
 public:
  LoadingWindow() = default;
  LoadingWindow(const LoadingWindow& other) : ModalWindow(other), bar(other.bar) {}

  /// The bar that shows the progress, when the template has one; it fills from the end its
  /// direction gives, so a reading-direction row over it fills it from the reader's side.
  Base::Handle<::Engine::Slider> bar;

  float LoadingProgress() const override { return loadingProgress; }
  void SetLoadingProgress(float value) override;
  void RemapReferences(const ::Engine::CloneMap& map) override;

 private:
  float loadingProgress = 0;
};

/// The full-screen window of a blocking activity: above everything, never queued, and deaf to
/// the back key.
class ActivityWindow : public ModalWindow, public IActivityWindow, public IBackRequestHandler {
 public:
  ActivityWindow() = default;
  ActivityWindow(const ActivityWindow& other) : ModalWindow(other) {}

  static constexpr int kRenderLayer = 1073741823;
  int RenderLayer() const override { return kRenderLayer; }
  using ModalWindow::Show;
  void Show(ShowArgsPtr args) override;
  void ProcessBackRequest() override;
};

/// One button of a message dialog and its text.
struct WindowButton {
  Base::Handle<::Engine::Button> button;
  Base::Handle<::Engine::Label> label;
};

class IMessageDialogWindow {
 public:
  virtual ~IMessageDialogWindow() = default;
  virtual std::string Show(const MessageDialogContent& content,
                           std::function<void(int)> callback) = 0;
  virtual std::string Show(const MessageDialogContent& content) = 0;
  virtual std::string Show(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons,
                           std::function<void(int)> callback = {}) = 0;
};
using IMessageDialog = IMessageDialogWindow;

/// A modal dialog with a title, a message and up to as many buttons as its template has. Each
/// show reports at most once which button closed it (or `buttonToPressWhenHiding` when it was
/// closed otherwise), and only to a show that was given a callback. Usually a pool origin, so
/// that several dialogs can be open at once: each copy answers for itself.
class MessageDialogWindow : public ModalWindow, public IMessageDialogWindow {
 public:
  MessageDialogWindow() = default;
  MessageDialogWindow(const MessageDialogWindow& other);

  /// Turns a dialog text into what its label shows; unset, keys are looked up in the
  /// localization service (and show as they stand without one).
  using Translator = std::function<std::string(const DialogText&)>;
  static inline Translator Translate;

  Base::Handle<::Engine::Label> title;
  Base::Handle<::Engine::Label> message;
  std::vector<WindowButton> buttons;
  int backButtonIndex = 0;
  Base::Signal<int> ButtonWasPressed;
  Base::Signal<int>& ButtonPressedEvent() { return ButtonWasPressed; }

  using ModalWindow::Hide;
  using ModalWindow::Show;
  std::string Show(const MessageDialogContent& content, std::function<void(int)> callback) override;
  std::string Show(const MessageDialogContent& content) override;
  std::string Show(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons,
                   std::function<void(int)> callback = {}) override;
  /// What the dialog's buttons call with their index.
  void ButtonPressed(int buttonIndex);
  void Hide(HideArgsPtr args) override;
  void RemapReferences(const ::Engine::CloneMap& map) override;

 protected:
  void Initialize() override;
  void Deinitialize() override;

 private:
  MessageDialogWindow& Target();
  void ProcessButtonAction(int index);
  void MirrorButtonsForLanguage();
  static void FeedContentToLabel(const DialogText& content, ::Engine::Label* label);
  static std::string Localize(const DialogText& content);

  std::function<void(int)> showCallback;
  std::vector<std::pair<Base::Handle<::Engine::Button>, Base::Connection>> wired;
};

/// Reaches the predefined windows through the window service.
class IPredefinedWindows {
 public:
  virtual ~IPredefinedWindows() = default;
  virtual ILoadingWindow* LoadingWindow() = 0;
  virtual IMessageDialog* MessageDialog() = 0;
  virtual IMessageDialogWindow* MessageDialogWindow() = 0;
  virtual Window* ActivityWindow() = 0;
};

class PredefinedWindows : public IPredefinedWindows {
 public:
  explicit PredefinedWindows(IUIService& service) : service(service) {}
  ILoadingWindow* LoadingWindow() override;
  IMessageDialog* MessageDialog() override { return MessageDialogWindow(); }
  IMessageDialogWindow* MessageDialogWindow() override;
  Window* ActivityWindow() override;

 private:
  IUIService& service;
};

}  // namespace Tarvello::UI
