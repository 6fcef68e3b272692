/*
 * Generates a schema from the registered type Order and looks its definitions up by type, by
 * reference name and by owning field. It then tries two validation attributes against field types.
 * RegisterTypes must run before the registry is asked for Order.
 */
#include "framework/kernel/json/JsonSchema.h"

#include <gtest/gtest.h>

#include "SerialFixtures.h"
#include "base/reflection/Registry.h"

namespace Tarvello::SerialTest {
namespace {

TEST(JsonSchema, DescribesFieldsTypesAndPolymorphicChoices) {
  RegisterTypes();
  const Base::Registry& registry = Base::Registry::Global();
  JsonSchemaGenerator generator;
  auto schema = generator.Generate(*registry.Of<Order>());
  ASSERT_EQ(schema, generator.currentSchema);
  // The root is filed under its full type name with no owning type, while its title is just the
  // short name.
  const SchemaFieldDefinition* root = schema->GetFieldDefinition("Tests.Serial.Order", nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->title, "Order");

  const auto* order = dynamic_cast<const ComplexSchemaTypeDefinition*>(
      schema->GetTypeDefinition(*registry.Of<Order>()));
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->assemblyType, "Tests.Serial.Order");
  EXPECT_FALSE(order->properties.Contains("hidden"));
  struct Case {
    const char* ref;
    std::string_view type;
  };
  // Bowl is found although no field of Order is declared as Bowl; it is reached as a possible
  // IPlate.
  for (auto [ref, type] :
       {Case{"int", SchemaTypes::Integer}, Case{"string", SchemaTypes::String},
        Case{"char", SchemaTypes::String}, Case{"decimal", SchemaTypes::Decimal},
        Case{"bool", SchemaTypes::Boolean}, Case{"Tests.Serial.Course", SchemaTypes::Enum},
        Case{"System.Int32[]", SchemaTypes::Array},
        Case{"List<Tests.Serial.IPlate>", SchemaTypes::Array},
        Case{"Tests.Serial.Bowl", SchemaTypes::Object}}) {
    const SchemaTypeDefinition* definition = schema->GetTypeDefinitionForRef(ref);
    ASSERT_NE(definition, nullptr) << ref;
    EXPECT_EQ(definition->type, type) << ref;
  }
  const auto* course = dynamic_cast<const EnumSchemaTypeDefinition*>(
      schema->GetTypeDefinitionForRef("Tests.Serial.Course"));
  // Values are kept as text: Dessert is the third name, counted from zero, hence "2".
  EXPECT_EQ(course->values.At("Dessert"), "2");

  const SchemaFieldDefinition* special =
      schema->GetFieldDefinition("special", registry.Of<Order>());
  ASSERT_NE(special, nullptr);
  EXPECT_TRUE(special->isGeneric);
  // Lists the concrete types that fit IPlate, including Bowl, which fits through Plate. The
  // interface itself is absent.
  EXPECT_EQ(
      special->possibleTypesId,
      (std::vector<std::string>{"Tests.Serial.Plate", "Tests.Serial.Bowl", "Tests.Serial.Tray"}));

  const JsonMinimumAttribute exclusive = [] {
    JsonMinimumAttribute minimum;
    minimum.Exclusive = true;
    return minimum;
  }();
  // Setting Exclusive changes the name of the schema property, not just its value.
  EXPECT_EQ(exclusive.SchemaPropertyName(), "exclusiveMinimum");
  EXPECT_TRUE(exclusive.Validate(*registry.Of<std::uint16_t>()));
  EXPECT_FALSE(exclusive.Validate(*registry.Of<std::string>()));
  // A step of 0 must be refused even on a numeric type.
  EXPECT_FALSE(JsonMultipleOfAttribute(0).Validate(*registry.Of<float>()));
}

}  // namespace
}  // namespace Tarvello::SerialTest
