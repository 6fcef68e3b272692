/*
 * Checks that data commands named in a serialized event reach the properties of a running data
 * service. RunFromEvent builds an event with one static action, and the command finds its service
 * through the Core slot that the fixture fills. The tests then read the property from the service
 * itself.
 */
#include "framework/kernel/facade/DataCommands.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "framework/data/DataFixture.h"
#include "framework/data/DataService.h"
#include "framework/data/properties/Properties.h"
#include "framework/kernel/Core.h"
#include "framework/states/events/Event.h"

namespace Tarvello::Testing {
namespace {

class DataCommandsTest : public DataTest {
 protected:
  DataCommandsTest() {
    service = StartService();
    Core::SetSlot("Tarvello.Data.IDataService", static_cast<Data::IDataService*>(service.get()));
  }
  // This runs before the DataTest destructor, so the service stops while the store is still open.
  ~DataCommandsTest() override {
    Core::SetSlot("Tarvello.Data.IDataService", nullptr);
    StopService(service);
  }

  /// Runs `method` of the data commands from a serialized event, with `param` as its argument.
  void RunFromEvent(const char* method, Events::EventParameterComponent& param) {
    Events::Event<> event;
    Events::EventAction<> action;
    action.actionType = Events::ActionType::Static;
    action.classType = "Tarvello.Data.DataCommands";
    action.classMethod = method;
    action.parameterType = Events::ParameterType::Component;
    action.parameters.parametersComponent = &param;
    // The action only points at param, so the component must live until Execute has returned.
    event.actions = {action};
    event.Initialize();
    event.Execute();
  }

  std::unique_ptr<Data::DataService> service;
};

TEST_F(DataCommandsTest, EventsSetBoolAndStringPropertiesMakingThemWhenNew) {
  ASSERT_TRUE(service);
  auto& flag = scene.CreateObject("Flag").AddComponent<Data::SetBoolPropertyParam>();
  flag.propertyKey = "tutorialSeen";
  flag.propertyValue = true;
  RunFromEvent("SetBoolProperty", flag);
  // The default passed here is false, so true can only come from the command.
  EXPECT_TRUE(service->GetProperty<bool>("tutorialSeen", false)->Value());

  service->GetProperty<std::string>("city", "Harbor");
  auto& city = scene.CreateObject("City").AddComponent<Data::SetStringPropertyParam>();
  city.propertyKey = "city";
  city.propertyValue = "Summit";
  RunFromEvent("SetStringProperty", city);
  EXPECT_EQ(service->GetProperty<std::string>("city", "")->Value(), "Summit");
}

TEST_F(DataCommandsTest, WithoutAParameterOrADataServiceNothingHappens) {
  Data::DataCommands::SetBoolProperty(nullptr);
  // Only the slot is emptied; the service keeps running, so the test can ask it directly whether
  // the command got through.
  Core::SetSlot("Tarvello.Data.IDataService", nullptr);
  auto& flag = scene.CreateObject("Flag").AddComponent<Data::SetBoolPropertyParam>();
  flag.propertyKey = "orphan";
  flag.propertyValue = true;
  Data::DataCommands::SetBoolProperty(&flag);
  EXPECT_FALSE(service->GetProperty<bool>("orphan", false)->Value());
}

}  // namespace
}  // namespace Tarvello::Testing
