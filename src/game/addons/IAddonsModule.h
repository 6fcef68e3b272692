#pragma once

#include <string>

#include "base/Signal.h"
#include "game/modules/IAsyncInit.h"

namespace Simmerak::City {
class DragData;
}

namespace Simmerak::Addons {

class InternetAccessWatcher;
class Timers;
class Adverts;

/// A server-id stub.
class IServer : public Modules::IAsyncInit {
 public:
  virtual std::string CumulativeQuestId() const = 0;
  virtual std::string FoodFestivalId() const = 0;
};

/// The city map's drag input: one finger followed frame by frame.
class IInputSubmodule : public Modules::IAsyncInit {
 public:
  Base::Signal<const City::DragData&> DragChanged;
};

/// The addons module (`Modules::Addons()`): the city map's internet watcher, the timer factory,
/// the rewarded-video wrapper, a server stub and the drag input. Each start builds them anew.
class IAddonsModule : public Modules::IAsyncInit {
 public:
  virtual Addons::InternetAccessWatcher* InternetAccessWatcher() const = 0;
  virtual Addons::Timers* Timers() const = 0;
  virtual Addons::Adverts* Adverts() const = 0;
  virtual IServer* Server() const = 0;
  virtual IInputSubmodule* InputSubmodule() const = 0;
};

}  // namespace Simmerak::Addons
