#include "framework/data/RegisterTypes.h"

#include "base/reflection/TypeBuilder.h"
#include "framework/data/DataService.h"
#include "framework/data/configuration/DataConfigTypes.h"
#include "framework/data/controllers/DataContainerController.h"
#include "framework/data/properties/PropertyTypes.h"
#include "framework/data/saving/SaveRequestBatcher.h"
#include "framework/data/storage/DataSerializers.h"
#include "framework/data/storage/KeyValueStoreDataProvider.h"
#include "framework/kernel/services/ServiceMarkers.h"

namespace Tarvello::Data {

void RegisterTypes(Base::Registry& registry) {
  registry.Add<IFormatter>([](Base::TypeBuilder<IFormatter> type) {
    type.Named("Tarvello.Data.IFormatter").Interface();
  });
  registry.Add<IDictionaryProviderFormatter>([](Base::TypeBuilder<IDictionaryProviderFormatter>
                                                    type) {
    type.Named("Tarvello.Data.IDictionaryProviderFormatter").Interface().Implements<IFormatter>();
  });
  registry.Add<IDictionaryContainerFormatter>(
      [](Base::TypeBuilder<IDictionaryContainerFormatter> type) {
        type.Named("Tarvello.Data.IDictionaryContainerFormatter").Interface();
      });
  registry.Add<IStringContainerFormatter>([](Base::TypeBuilder<IStringContainerFormatter> type) {
    type.Named("Tarvello.Data.IStringContainerFormatter").Interface();
  });
  registry.Add<IDataProvider>([](Base::TypeBuilder<IDataProvider> type) {
    type.Named("Tarvello.Data.IDataProvider").Interface();
  });
  registry.Add<IDataSerializer>([](Base::TypeBuilder<IDataSerializer> type) {
    type.Named("Tarvello.Data.IDataSerializer").Interface();
  });
  registry.Add<ISmartPropertyConverter>([](Base::TypeBuilder<ISmartPropertyConverter> type) {
    type.Named("Tarvello.Data.ISmartPropertyConverter").Interface();
  });
  RegisterPropertyTypes(registry);
  RegisterDataConfigTypes(registry);
  registry.Add<Serialization::BinaryDataSerializer>();
  registry.Add<Serialization::JsonDataSerializer>();
  registry.Add<DictionaryProviderFormatter>();
  registry.Add<DictionaryContainerFormatter>();
  registry.Add<StringContainerToDictionaryProviderFormatter>();
  registry.Add<DictionaryDataProvider>();
  registry.Add<KeysStoringDictionaryDataProvider>();
  registry.Add<KeyValueStoreDataProvider>();
  registry.Add<SaveRequestBatcher>([](Base::TypeBuilder<SaveRequestBatcher> type) {
    type.Named("Tarvello.Data.SaveRequestBatcher").Abstract();
  });
  registry.Add<TaskSaveRequestBatcher>();
  registry.Add<RoutineSaveRequestBatcher>();
  registry.Add<IDataService>([](Base::TypeBuilder<IDataService> type) {
    type.Named("Tarvello.Data.IDataService")
        .Module("Tarvello.Core")
        .Interface()
        .Implements<ICoreServiceBase>()
        .Marker(ServiceTypeKey{"servicesFacade/servicesConfig/dataServiceType",
                               "Tarvello.Data.DataService"})
        .Marker(ServiceIdentifyingType{});
  });
  registry.Add<DataService>();
}

}  // namespace Tarvello::Data
