/*
 * Declares the manager that ties aliases to data containers, together with the small records it
 * works with. Callers get services, alias strings and checks as direct results, while clearing and
 * assigning report back through callbacks. An assignment keeps its state in the single request
 * pointer and runs through the private steps from WaitForRunningResolutions to Finalize. The
 * success and restart flags that end it travel through the closing steps together.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Lifetime.h"
#include "base/OrderedMap.h"
#include "base/reflection/Reflection.h"
#include "framework/cloud/datapoints/DataPointClient.h"
#include "framework/cloud/datapoints/aliasing/AliasingService.h"
#include "framework/data/DataOperationResult.h"
#include "framework/data/storage/IDataProvider.h"

namespace Tarvello::DataPoints {
class DataPointAuthorization;
class DataPointConfigNode;
class DataPointDataProvider;
class CachedDataPointDataProvider;
}  // namespace Tarvello::DataPoints

namespace Tarvello::DataPoints::Aliasing {

/// One data container taking part in an alias request.
struct AliasArgs {
  std::string dataContainerKey;
  // Shared ownership keeps the provider alive for as long as these args are held, which matters
  // because the clear and assign calls answer through callbacks.
  std::shared_ptr<DataPointDataProvider> dataPointDataProvider;
  bool dataConflict = false;
};

/// A pending removal of a container's alias, retried at every start.
struct AssignAliasData {
  static void Describe(Base::TypeBuilder<AssignAliasData> type);
  std::string dataContainerKey;
  std::string aliasingServiceKey;
};

// These are C strings, so == between two of them compares addresses; compare by content, for
// instance through std::string.
struct ManageAliasUpdateMode {
  static constexpr const char* Add = "Add";
  static constexpr const char* Remove = "Remove";
  static constexpr const char* Replace = "Replace";
};

using AssignAliasCallback = std::function<void(bool isSuccessful, bool requiresCoreRestart)>;

/// The alias manager of the data-point service: it creates the configured aliasing services,
/// builds the alias strings (the profile in the type, the container in the id), answers whether
/// a container's document carries an alias, removes aliases (keeping failed removals to retry at
/// the next start), and assigns aliases, putting a conflict between the local document and the
/// account's to the game through the data service's conflict flow.
class DataPointAliasing {
 public:
  static constexpr const char* DataPointAliasIdFormat = "alias_{0}_{1}";
  static constexpr const char* PendingClearAliasRequestsDataKey = "pendingClearRequests";
  static constexpr const char* LegacyPendingClearAliasRequestsDataKey = "pendingClearAliasRequests";

  // The client and the authorization come as raw pointers, and the members hold them the same way,
  // so both must outlive this object; configNode is shared.
  DataPointAliasing(DataPointClient* dataPointClient, DataPointAuthorization* authorization,
                    std::shared_ptr<DataPointConfigNode> configNode);
  // Has to be defined where AssignAliasRequest is a complete type, because destroying the
  // unique_ptr member deletes the request there.
  ~DataPointAliasing();

  void Initialize();
  void Deinitialize();

  // The service comes back as a raw pointer while the map holds it by shared_ptr, so don't keep
  // the pointer beyond the map's entry. Read it only after a true result.
  bool TryGetAliasingService(const std::string& key, AliasingService*& service) const;
  AliasingService* GetAliasingService(const DataPointResponseData* data,
                                      const std::string& profileIdentifier) const;
  bool IsDefaultAliasingServiceValid() const;
  const std::string& DefaultKey() const;

  // An empty optional means there is no type string, which differs from an empty string; test it
  // before use.
  std::optional<std::string> CreateProfileAliasTypeString(
      const std::string& serviceIdentifier, const std::string& profileIdentifier) const;
  static std::string CreateProviderAliasIdString(const std::string& dataIdentifier,
                                                 const std::string& aliasId);
  DataPointAliasParameters CreateDataPointAliasParameters(const DataPointDataProvider& provider,
                                                          const std::string& profileIdentifier,
                                                          const AliasingService& service) const;
  DataPointAliasParameters CreateDataPointAliasParameters(const std::string& dataPointId,
                                                          const std::string& dataIdentifier,
                                                          const std::string& profileIdentifier,
                                                          const std::string& accessToken,
                                                          const AliasingService& service) const;
  bool ContainsAlias(const std::string& serviceIdentifier, const std::string& uniqueIdentifier,
                     const std::string& dataIdentifier, const std::string& profileIdentifier,
                     const std::vector<AliasParameters>* aliasList) const;
  static std::vector<AliasParameters>* GetAliasList(DataPointDataProvider* provider);

  bool HasDataPointAlias(DataPointDataProvider& provider,
                         const std::optional<std::string>& key = std::nullopt,
                         const std::string& uniqueServiceIdentifier = {});

  void ClearDataPointAlias(const std::shared_ptr<DataPointDataProvider>& provider,
                           const std::string& dataContainerKey,
                           const std::optional<std::string>& key, Data::BoolCallback callback);
  void ClearDataPointsAliases(std::vector<AliasArgs> aliasArgs, const std::string& key,
                              Data::BoolCallback callback);

  void AssignDataPointsAliases(std::vector<AliasArgs> aliasArgs,
                               const std::optional<std::string>& key,
                               AssignAliasCallback callbackLegacy, Data::BoolCallback callback);
  // The pointer doubles as the busy flag, so it has to be reset when an assignment ends, or
  // IsAssigning would go on answering true.
  bool IsAssigning() const { return request != nullptr; }

 private:
  struct AssignAliasArgs;
  struct AssignAliasRequest;

  std::shared_ptr<std::vector<AssignAliasData>> PendingList();
  void RetryPendingClears();

  // The steps of an assignment, in order.
  void WaitForRunningResolutions();
  void SignIn();
  void Query();
  void Analyze(const std::vector<DataPointAliasParameters>& serverAliases);
  void AfterAnalysis(bool success);
  void ResolveConflicts();
  void KeepLocalData(const std::shared_ptr<DataPointDataProvider>& provider,
                     const std::shared_ptr<const Data::ConflictingDataProvidersMap>& pairs,
                     std::function<void(bool)> done);
  void PrepareReplacement(const std::shared_ptr<DataPointDataProvider>& provider,
                          const std::shared_ptr<const Data::ConflictingDataProvidersMap>& pairs);
  void TakeAccountData(const std::shared_ptr<const Data::ConflictingDataProvidersMap>& pairs);
  void OnFinishedConflictResolution();
  void AddAliases();
  // From here to Finalize the steps hand on both flags, since AssignAliasCallback reports success
  // and the need for a core restart.
  void Complete(bool result, bool restart);
  void StoreAccountIds(bool result, bool restart);
  void TakeAccountContent(bool result, bool restart);
  void UpdateCurrentContainersAliases(bool result, bool restart);
  void Finalize(bool result, bool restart);
  void RestoreProviders(AssignAliasRequest& failed);
  // select is a plain function pointer, so a lambda passed here can't capture anything. It returns
  // a reference, which must name a signal that outlives the call and not a temporary.
  void RaiseOnProviders(Base::Signal<>& (*select)(DataPointDataProvider&));

  DataPointClient* dataPointClient;
  DataPointAuthorization* dataPointAuthorization;
  std::shared_ptr<DataPointConfigNode> configNode;
  std::unique_ptr<Base::OrderedMap<std::string, std::shared_ptr<AliasingService>>> aliasingServices;
  std::unique_ptr<AssignAliasRequest> request;
  Base::Lifetime requestLifetime;  // ends with the request in progress
  // Members are destroyed in reverse order: this lifetime, then requestLifetime, then request and
  // the services. Put new members above these two, so callbacks holding tokens see them expired
  // before the data they use is gone.
  Base::Lifetime lifetime;         // last member, so it ends first
};

}  // namespace Tarvello::DataPoints::Aliasing
