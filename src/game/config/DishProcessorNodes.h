/*
 * Declares the configuration nodes that hold a restaurant's devices, one node class per device
 * family, and the interface that lets a reader walk them without knowing the family. A node keeps
 * its devices by value in a typed vector and builds its key from restaurantId and a fixed family
 * suffix. Containers() presents that vector as pointers to the common container interface through
 * ShareContainers, so that each pointer co-owns the node and no device is copied. This works only
 * for a node that is itself held by a std::shared_ptr, which is what enable_shared_from_this
 * relies on.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/reflection/Reflection.h"
#include "game/config/ConfigNodeBases.h"
#include "game/config/DishProcessorData.h"

namespace Simmerak::Data::ConfigNodes {

/// A node of one device family of one restaurant.
class IDishProcessorsConfigNode {
 public:
  // Virtual, so that deleting a node through this interface also runs the destructor of its
  // concrete class, which frees the device vector.
  virtual ~IDishProcessorsConfigNode() = default;
  // The reference points into the node, so a caller that may outlive the node has to copy the
  // string.
  virtual const std::string& RestaurantId() const = 0;
  /// The node's containers in configuration order, each shared with the node.
  virtual std::vector<std::shared_ptr<const IDishProcessorDataContainer>> Containers() const = 0;
};

/// The containers of `list` shared with `owner`.
template <typename C>
std::vector<std::shared_ptr<const IDishProcessorDataContainer>> ShareContainers(
    const std::shared_ptr<const void>& owner, const std::vector<C>& list) {
  // Each pointer built here uses the reference count of `owner` but points at one element of
  // `list`. The list must therefore be part of the object that `owner` keeps alive. An empty
  // `owner` still produces non-null pointers, but they keep nothing alive.
  std::vector<std::shared_ptr<const IDishProcessorDataContainer>> shared;
  shared.reserve(list.size());
  // The loop variable has to be a reference: with a by-value variable, &container would be the
  // address of a copy that is gone after the iteration.
  for (const C& container : list)
    shared.push_back(std::shared_ptr<const IDishProcessorDataContainer>(owner, &container));
  return shared;
}

/// `restaurantId` + ".Processors.Generators".
class GeneratorsConfigNode : public TypeEncodedConfigNode<GeneratorsConfigNode>,
                             public IDishProcessorsConfigNode,
                             public std::enable_shared_from_this<GeneratorsConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<GeneratorsConfigNode> type);
  // Built anew on each call, so it follows a later change of restaurantId. For "diner" the key is
  // "diner.Processors.Generators"; an empty ID leaves just ".Processors.Generators".
  std::string Key() const override { return restaurantId + ".Processors.Generators"; }
  const std::string& RestaurantId() const override { return restaurantId; }
  std::vector<std::shared_ptr<const IDishProcessorDataContainer>> Containers() const override;

  std::string restaurantId;
  // Containers() hands out addresses of these elements. Adding or removing elements afterwards can
  // leave such pointers dangling, so the vector has to be complete before the first call.
  std::vector<GeneratorDataContainer> generators;
};

/// `restaurantId` + ".Processors.MultiGenerators".
class MultiGeneratorsConfigNode : public TypeEncodedConfigNode<MultiGeneratorsConfigNode>,
                                  public IDishProcessorsConfigNode,
                                  public std::enable_shared_from_this<MultiGeneratorsConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<MultiGeneratorsConfigNode> type);
  std::string Key() const override { return restaurantId + ".Processors.MultiGenerators"; }
  const std::string& RestaurantId() const override { return restaurantId; }
  std::vector<std::shared_ptr<const IDishProcessorDataContainer>> Containers() const override;

  std::string restaurantId;
  // An element here carries a list of generated dishes, where a GeneratorDataContainer carries a
  // single one.
  std::vector<MultiGeneratorDataContainer> multiGenerators;
};

/// `restaurantId` + ".Processors.RefillGenerators".
class RefillGeneratorsConfigNode : public TypeEncodedConfigNode<RefillGeneratorsConfigNode>,
                                   public IDishProcessorsConfigNode,
                                   public std::enable_shared_from_this<RefillGeneratorsConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<RefillGeneratorsConfigNode> type);
  std::string Key() const override { return restaurantId + ".Processors.RefillGenerators"; }
  const std::string& RestaurantId() const override { return restaurantId; }
  std::vector<std::shared_ptr<const IDishProcessorDataContainer>> Containers() const override;

  std::string restaurantId;
  std::vector<RefillGeneratorDataContainer> refillGenerators;
};

/// `restaurantId` + ".Processors.AssemblerGenerators".
class AssemblerGeneratorsConfigNode
    : public TypeEncodedConfigNode<AssemblerGeneratorsConfigNode>,
      public IDishProcessorsConfigNode,
      public std::enable_shared_from_this<AssemblerGeneratorsConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<AssemblerGeneratorsConfigNode> type);
  std::string Key() const override { return restaurantId + ".Processors.AssemblerGenerators"; }
  const std::string& RestaurantId() const override { return restaurantId; }
  std::vector<std::shared_ptr<const IDishProcessorDataContainer>> Containers() const override;

  std::string restaurantId;
  std::vector<AssemblerGeneratorDataContainer> assemblerGenerators;
};

/// `restaurantId` + ".Processors.Transformers".
class TransformersConfigNode : public TypeEncodedConfigNode<TransformersConfigNode>,
                               public IDishProcessorsConfigNode,
                               public std::enable_shared_from_this<TransformersConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<TransformersConfigNode> type);
  // For the same restaurant this key is a prefix of the TransformersRefillableConfigNode key, so
  // keys must be compared whole. A search for keys starting with "diner.Processors.Transformers"
  // would match both nodes.
  std::string Key() const override { return restaurantId + ".Processors.Transformers"; }
  const std::string& RestaurantId() const override { return restaurantId; }
  std::vector<std::shared_ptr<const IDishProcessorDataContainer>> Containers() const override;

  std::string restaurantId;
  std::vector<TransformerDataContainer> transformers;
};

/// `restaurantId` + ".Processors.TransformersRefillable".
class TransformersRefillableConfigNode
    : public TypeEncodedConfigNode<TransformersRefillableConfigNode>,
      public IDishProcessorsConfigNode,
      public std::enable_shared_from_this<TransformersRefillableConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<TransformersRefillableConfigNode> type);
  std::string Key() const override { return restaurantId + ".Processors.TransformersRefillable"; }
  const std::string& RestaurantId() const override { return restaurantId; }
  std::vector<std::shared_ptr<const IDishProcessorDataContainer>> Containers() const override;

  std::string restaurantId;
  // Has the same name as the vector in TransformersConfigNode but another element type, whose
  // CreateRecord produces a different record class.
  std::vector<TransformerRefillableDataContainer> transformers;
};

/// `restaurantId` + ".Processors.TemporalTransformers".
class TemporalTransformersConfigNode
    : public TypeEncodedConfigNode<TemporalTransformersConfigNode>,
      public IDishProcessorsConfigNode,
      public std::enable_shared_from_this<TemporalTransformersConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<TemporalTransformersConfigNode> type);
  std::string Key() const override { return restaurantId + ".Processors.TemporalTransformers"; }
  const std::string& RestaurantId() const override { return restaurantId; }
  std::vector<std::shared_ptr<const IDishProcessorDataContainer>> Containers() const override;

  std::string restaurantId;
  // Fuel settings and valid inputs belong to the elements, not to the node, so two devices of one
  // restaurant can differ in them.
  std::vector<TemporalTransformerDataContainer> temporalTransformers;
};

/// `restaurantId` + ".Processors.DelayedTransformers".
class DelayedTransformersConfigNode
    : public TypeEncodedConfigNode<DelayedTransformersConfigNode>,
      public IDishProcessorsConfigNode,
      public std::enable_shared_from_this<DelayedTransformersConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<DelayedTransformersConfigNode> type);
  std::string Key() const override { return restaurantId + ".Processors.DelayedTransformers"; }
  const std::string& RestaurantId() const override { return restaurantId; }
  std::vector<std::shared_ptr<const IDishProcessorDataContainer>> Containers() const override;

  std::string restaurantId;
  std::vector<DelayedTransformerDataContainer> delayedTransformers;
};

/// `restaurantId` + ".Processors.Containers".
class ContainersConfigNode : public TypeEncodedConfigNode<ContainersConfigNode>,
                             public IDishProcessorsConfigNode,
                             public std::enable_shared_from_this<ContainersConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<ContainersConfigNode> type);
  std::string Key() const override { return restaurantId + ".Processors.Containers"; }
  const std::string& RestaurantId() const override { return restaurantId; }
  std::vector<std::shared_ptr<const IDishProcessorDataContainer>> Containers() const override;

  std::string restaurantId;
  // Not to be confused with the Containers() method: this vector holds the stored
  // ContainerDataContainer values, while the method returns shared pointers to them as
  // IDishProcessorDataContainer.
  std::vector<ContainerDataContainer> containers;
};

/// `restaurantId` + ".Processors.AssemblySpots".
class AssemblySpotsConfigNode : public TypeEncodedConfigNode<AssemblySpotsConfigNode>,
                                public IDishProcessorsConfigNode,
                                public std::enable_shared_from_this<AssemblySpotsConfigNode> {
 public:
  static void Describe(Base::TypeBuilder<AssemblySpotsConfigNode> type);
  std::string Key() const override { return restaurantId + ".Processors.AssemblySpots"; }
  const std::string& RestaurantId() const override { return restaurantId; }
  std::vector<std::shared_ptr<const IDishProcessorDataContainer>> Containers() const override;

  std::string restaurantId;
  // The order of this vector is the order of Containers(), and it decides which of two devices
  // with the same ID is kept when the reader registers them.
  std::vector<AssemblySpotDataContainer> assemblySpots;
};

}  // namespace Simmerak::Data::ConfigNodes
