#include "app/SaveNotices.h"

#include <fmt/format.h>

#include "base/Console.h"
#include "engine/storage/Preferences.h"
#include "framework/data/controllers/UnreadableData.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Log.h"
#include "framework/states/IStateService.h"
#include "framework/states/State.h"
#include "framework/ui/predefined/PredefinedWindows.h"
#include "framework/ui/service/IUIService.h"
#include "game/config/TutorialsConfig.h"
#include "game/flow/InitState.h"
#include "game/modules/Modules.h"
#include "game/tutorial/ITutorialModule.h"

namespace App {

namespace {

/// The map: where a dialog neither hides a running kitchen nor costs the player a level.
constexpr const char* MapState = "CityState";

}  // namespace

SaveNotices::SaveNotices(Engine::Preferences& store, std::filesystem::path aside)
    : store(store), setAside(std::move(aside)), damagedToTell(!setAside.empty()) {
  store.Flushed.Connect(this, &SaveNotices::OnFlushed, lifetime);
  Simmerak::Flow::InitState::SetBeforePlay(
      [this](std::function<void()> enterCity) { return TellBeforePlay(std::move(enterCity)); });
  Tarvello::Data::UnreadableData::SetKeeper([this] { return KeepUnreadable(); });
}

SaveNotices::~SaveNotices() {
  Tarvello::Data::UnreadableData::SetKeeper({});
  Simmerak::Flow::InitState::SetBeforePlay({});
}

std::string SaveNotices::KeepUnreadable() {
  if (!keptCopyCurrent) {
    Engine::Result<std::filesystem::path> copy = store.KeepCopyAside();
    if (!copy) {
      Tarvello::Log::Error("Saved data that cannot be read stays unwritten: " + copy.Error());
      return {};
    }
    unreadableKept = copy.Take();
    keptCopyCurrent = true;
    Base::Console::Error(fmt::format(
        "Part of the save could not be read and starts anew; the save as it was is kept at {}",
        unreadableKept.string()));
  }
  unreadableToTell = true;
  return unreadableKept.string();
}

bool SaveNotices::TellBeforePlay(std::function<void()> enterCity) {
  // A file moved aside whole at the start says all there is to say: the new one was empty.
  const bool damaged = damagedToTell;
  if (!damaged && !unreadableToTell) return false;
  // Told once the player has closed it: a start-up begun again meanwhile tells it again.
  return Show(DamagedTitle, damaged ? DamagedMessage : UnreadableMessage,
              (damaged ? setAside : unreadableKept).string(),
              [this, alive = lifetime.GetToken(), enterCity = std::move(enterCity)](int) {
                if (alive.Alive()) damagedToTell = unreadableToTell = false;
                enterCity();
              });
}

void SaveNotices::OnFlushed(Engine::Status status) {
  if (status) {
    keptCopyCurrent = false;
    failureTold = false;
    failureToTell = nullptr;
    return;
  }
  Tarvello::Log::Error("The game could not be saved: " + status.Error());
  if (failureTold) return;
  failureToTell = status.Fault() == Engine::IoFault::DiskFull ? DiskFullMessage : FailedMessage;
  failureReason = status.Error();
}

bool SaveNotices::CanShow() const {
  Tarvello::States::IStateService* states = Tarvello::Core::States();
  Tarvello::States::IState* current = states ? states->CurrentState() : nullptr;
  if (!current) return false;
  // Not while the map gives way to a level, whose stage would run on under the dialog.
  if (states->IsSwitchingState()) return false;
  if (current->Identifier() != MapState || !Simmerak::Modules::Modules::Initialized()) return false;
  // A lesson's overlay lies above every window and would hide the dialog: wait for its end.
  Simmerak::Tutorial::ITutorialModule* tutorials = Simmerak::Modules::Modules::Tutorial();
  return !tutorials || tutorials->GetCurrentTutorialType() == Simmerak::Data::TutorialType::None;
}

void SaveNotices::Update() {
  if (!failureToTell || !CanShow()) return;
  failureTold = true;
  Show(FailedTitle, std::exchange(failureToTell, nullptr), failureReason);
}

bool SaveNotices::Show(const char* title, const char* message, const std::string& parameter,
                       std::function<void(int)> closed) {
  Tarvello::UI::IUIService* ui = Tarvello::Core::UI();
  Tarvello::UI::IMessageDialog* dialog =
      ui && ui->PredefinedWindows() ? ui->PredefinedWindows()->MessageDialog() : nullptr;
  if (!dialog) {
    Tarvello::Log::Error(std::string("No message dialog to tell the player: ") + message);
    return false;
  }
  Tarvello::UI::MessageDialogContent content;
  content.titleContent = Tarvello::UI::DialogText::Key(title);
  content.textContent = Tarvello::UI::DialogText::Key(message);
  content.textContent.parameters = {parameter};
  content.buttonsContent = {Tarvello::UI::DialogText::Key(Button)};
  if (closed)
    dialog->Show(content, std::move(closed));
  else
    dialog->Show(content);
  return true;
}

}  // namespace App
