/*
 * Binds configured event actions to registered methods by name and runs them. Each test fills an
 * event's action list, calls Initialize to resolve the names and then Execute to make the calls,
 * and the Recorder component notes what reached it. The last test goes through a static command
 * instead and checks that it switches the state of a running state service.
 */
#include "framework/states/events/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/states/StateCommands.h"
#include "framework/states/StateFixture.h"

namespace Tarvello::Events {
namespace {

/// A target of event actions that records its calls.
class Recorder : public ::Engine::Component {
 public:
  void Ping() { calls.push_back("ping"); }
  void Say(std::string text) { calls.push_back("say " + text); }
  void Count(int value) { calls.push_back("count " + std::to_string(value)); }
  void Fail() { throw std::runtime_error("burnt"); }
  std::vector<std::string> calls;
};

// The registry is global and the fixture is built anew for each test, so the static flag keeps the
// type from being added twice.
void RegisterRecorder() {
  static const bool registered = [] {
    Base::Registry::Global().Add<Recorder>([](Base::TypeBuilder<Recorder> type) {
      // Actions find the class by this name, so it has to match the classType set in Action.
      type.Named("Tests.Recorder")
          .Module("Tests")
          .Method("Ping", &Recorder::Ping)
          .Method("Say", &Recorder::Say)
          .Method("Count", &Recorder::Count)
          .Method("Fail", &Recorder::Fail);
    });
    return true;
  }();
  (void)registered;
}

class EventTest : public States::Testing::StateFixture {
 protected:
  EventTest() { RegisterRecorder(); }

  // Builds an action on this test's recorder. The method is given by name only, so a mistake in it
  // shows up when the event is initialized, not here.
  EventAction<> Action(const char* method, ParameterType parameter = ParameterType::Void) {
    EventAction<> action;
    action.classType = "Tests.Recorder";
    action.classMethod = method;
    action.parameterType = parameter;
    action.actionComponent = recorder;
    return action;
  }

  Recorder* recorder = &scene.CreateObject("Target").AddComponent<Recorder>();
};

TEST_F(EventTest, ActionsRunInOrderAndOnlyMethodsOfTheRightParameterBind) {
  Event<> event;
  EventAction<> say = Action("Say", ParameterType::String);
  say.parameters.stringParameter = "hello";
  EventAction<> wrong = Action("Ping", ParameterType::Int);  // Ping takes nothing
  EventAction<> missing = Action("Nowhere");
  // The last two cannot bind, one for its parameter type and one for its name. They are dropped
  // without stopping the two before them.
  event.actions = {Action("Ping"), say, wrong, missing};
  event.Initialize();
  event.Execute();
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"ping", "say hello"}));
}

TEST_F(EventTest, AFixedArgumentWinsOverTheEventsAndRebindingKeepsOneCopy) {
  Event<int> event;
  EventAction<> fixed = Action("Say", ParameterType::String);
  fixed.parameters.stringParameter = "fixed";
  // EventDefined passes on the argument of Execute, so 7 arrives as "count 7", while the String
  // action ignores it and says "fixed".
  event.actions = {fixed, Action("Count", ParameterType::EventDefined)};
  event.Initialize();
  event.Initialize();
  // Two actions bound twice still give two entries, not four: binding replaces the earlier result.
  EXPECT_EQ(event.genericActions.size(), 2u);
  event.Execute(7);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"say fixed", "count 7"}));
}

TEST_F(EventTest, AFailingActionStopsTheRest) {
  Event<> event;
  event.actions = {Action("Fail"), Action("Ping")};
  event.Initialize();
  // The exception leaves Execute, so Ping, which comes later in the list, is never reached.
  EXPECT_THROW(event.Execute(), std::runtime_error);
  EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(EventTest, StateCommandsSwitchTheStateFromAnEvent) {
  StartWith(DefaultNode());
  // The command has no target component and finds the service through this slot. The slot is
  // emptied at the end because the service belongs to the fixture and goes with it.
  Core::SetSlot("Tarvello.States.IStateService", static_cast<States::IStateService*>(&service));
  auto& param = scene.CreateObject("Param").AddComponent<States::StateParam>();
  param.state = "Game";
  Event<> event;
  EventAction<> action;
  action.actionType = ActionType::Static;
  action.classType = "Tarvello.States.StateCommands";
  action.classMethod = "SwitchState";
  action.parameterType = ParameterType::Component;
  action.parameters.parametersComponent = &param;
  event.actions = {action};
  event.Initialize();
  event.Execute();
  // Execute only begins the switch; it needs frames to complete.
  Settle();
  EXPECT_EQ(service.Active()->Identifier(), "Game");
  Core::SetSlot("Tarvello.States.IStateService", nullptr);
}

}  // namespace
}  // namespace Tarvello::Events
