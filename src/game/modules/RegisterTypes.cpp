#include "game/modules/RegisterTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "game/modules/LocalNotificationType.h"

namespace Simmerak::Modules {

void RegisterModuleTypes(Base::Registry& registry) {
  registry.Add<LocalNotificationType>([](Base::TypeBuilder<LocalNotificationType> type) {
    type.Named("Simmerak.Modules.LocalNotificationType")
        .Value("LifeRefill", LocalNotificationType::LifeRefill)
        .Value("FoodFestival", LocalNotificationType::FoodFestival)
        .Value("CumulativeEvent", LocalNotificationType::CumulativeEvent)
        .Value("DailyReward", LocalNotificationType::DailyReward)
        .Value("WelcomeBack", LocalNotificationType::WelcomeBack);
  });
}

}  // namespace Simmerak::Modules
