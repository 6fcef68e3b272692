/*
 * Exercises type lookup by name, the search for derived types, instance creation and the questions
 * asked about lists, dictionaries and defaults. Each test starts from the types registered by the
 * fixture, and most results are compared as type names or as pointers to the registered type.
 * Former names are the shared thread: once a type has one, lookup and creation by name both accept
 * it. They are added to state outside the fixture object, so a name given in one test is not
 * undone by a teardown here.
 */
#include "framework/kernel/reflection/ReflectionUtility.h"

#include <gtest/gtest.h>

#include "../serialization/SerialFixtures.h"
#include "framework/kernel/Errors.h"

namespace Tarvello::SerialTest {
namespace {

class ReflectionUtilityTest : public ::testing::Test {
 protected:
  // Runs before each test, so within one process the registration is repeated and has to tolerate
  // that.
  void SetUp() override { RegisterTypes(); }
  // Pass names that are registered: the result is returned as a reference and so must exist.
  const Base::Type& TypeOf(std::string_view name) {
    const Base::Type* type = ReflectionUtility::GetType(name);
    EXPECT_NE(type, nullptr) << name;
    return *type;
  }
};

TEST_F(ReflectionUtilityTest, ResolvesNamesIncludingFormerOnes) {
  struct Case {
    const char* name;
    const char* resolved;  // full name, or null
  };
  // A name resolves alone, with its assembly, or with version, culture and key token as well. Dish
  // in Tests.Old is a former name and yields Plate. Unknown and empty names give null, not an
  // exception.
  for (const Case& c : {
           Case{"Tests.Serial.Plate", "Tests.Serial.Plate"},
           Case{"Tests.Serial.Plate, Tests.Serial", "Tests.Serial.Plate"},
           Case{"Tests.Serial.Plate, Tests.Serial, Version=1.0.0.0, Culture=neutral, "
                "PublicKeyToken=null",
                "Tests.Serial.Plate"},
           Case{"Tests.Serial.Dish, Tests.Old", "Tests.Serial.Plate"},
           Case{"Tests.Serial.Nothing, Tests.Serial", nullptr},
           Case{"", nullptr},
       }) {
    const Base::Type* type = ReflectionUtility::GetTypeIncludingFormerNames(c.name);
    if (c.resolved) {
      ASSERT_NE(type, nullptr) << c.name;
      EXPECT_EQ(type->FullName(), c.resolved) << c.name;
    } else {
      EXPECT_EQ(type, nullptr) << c.name;
    }
  }
  EXPECT_EQ(ReflectionUtility::StripAssemblyFullyQualifiedTypeName(
                "A.B, M, Version=1.2.3.4, Culture=neutral, PublicKeyToken=abc"),
            "A.B, M");
}

TEST_F(ReflectionUtilityTest, AcceptsAKnownFormerNameAgainButNotForAnotherType) {
  const Base::Type& bowl = TypeOf("Tests.Serial.Bowl");
  // Giving the same type the same former name again is accepted, whether the type is passed as an
  // object or, as below, by its name.
  for (int i = 0; i < 2; ++i)
    ReflectionUtility::AddFormerTypeName(bowl, "Tests.Serial.Basin, Tests.Old");
  ReflectionUtility::AddFormerTypeName("Tests.Serial.Bowl", "Tests.Serial.Basin, Tests.Old");
  EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames("Tests.Serial.Basin, Tests.Old"), &bowl);
  // Basin already leads to Bowl. Letting Tray claim it too would leave stored data with two
  // possible types, so the second claim throws.
  EXPECT_THROW(ReflectionUtility::AddFormerTypeName(TypeOf("Tests.Serial.Tray"),
                                                    "Tests.Serial.Basin, Tests.Old"),
               std::invalid_argument);
}

TEST_F(ReflectionUtilityTest, FindsInheritingTypesAndCreatesThem) {
  const Base::Type& plate = TypeOf("Tests.Serial.IPlate");
  auto names = [](const std::vector<const Base::Type*>& types) {
    std::vector<std::string> found;
    for (const Base::Type* type : types) found.push_back(type->Name());
    return found;
  };
  // By default the base type itself is left out; the last argument of the next call adds it at the
  // front.
  EXPECT_EQ(names(ReflectionUtility::GetInheritingTypes(plate)),
            (std::vector<std::string>{"Plate", "Bowl", "Tray"}));
  EXPECT_EQ(names(ReflectionUtility::GetInheritingTypes(plate, true, true, {}, {}, true)),
            (std::vector<std::string>{"IPlate", "Plate", "Bowl", "Tray"}));
  // Excluding Plate also removes Bowl, which derives from it, and leaves Tray.
  EXPECT_EQ(names(ReflectionUtility::GetInheritingTypes(plate, false, false, {},
                                                        {&TypeOf("Tests.Serial.Plate")})),
            (std::vector<std::string>{"Tray"}));
  EXPECT_TRUE(ReflectionUtility::InheritsOrImplements(TypeOf("Tests.Serial.Bowl"), plate));

  // The cast selects the overload that takes a type pointer, for which null means an empty result.
  EXPECT_FALSE(ReflectionUtility::CreateInstance(static_cast<const Base::Type*>(nullptr)));
  const Base::ObjectRef made = ReflectionUtility::CreateInstance("Tests.Serial.Dish, Tests.Old");
  ASSERT_TRUE(made);
  EXPECT_EQ(made.type->FullName(), "Tests.Serial.Plate");
  EXPECT_NE(ReflectionUtility::CreateInstance<IPlate>(TypeOf("Tests.Serial.Tray")), nullptr);
  // IPlate can be looked up and searched for, but asking for an instance of it throws.
  EXPECT_ANY_THROW(ReflectionUtility::CreateInstance(&plate));
}

TEST_F(ReflectionUtilityTest, ListsArraysDictionariesAndDefaults) {
  const Base::Registry& registry = Base::Registry::Global();
  const Base::Type& words = *registry.Of<std::vector<std::string>>();
  EXPECT_TRUE(ReflectionUtility::IsListOrArray(words));
  EXPECT_EQ(&ReflectionUtility::GetArrayTypeElementType(words), registry.Of<std::string>());
  // Written as try and catch because the message is checked too; ADD_FAILURE reports the case
  // where nothing is thrown.
  try {
    ReflectionUtility::GetArrayTypeElementType(*registry.Of<std::int32_t>());
    ADD_FAILURE();
  } catch (const ArgumentException& error) {
    EXPECT_STREQ(error.what(), "Give type is not an array type");
  }
  const Base::Type& tips = *registry.Of<Base::OrderedMap<std::string, std::int32_t>>();
  EXPECT_TRUE(ReflectionUtility::IsDictionary(tips));
  EXPECT_EQ(ReflectionUtility::GetDictionaryValueFieldInfo(tips).type, registry.Of<std::int32_t>());
  // A list is refused here although it has an element type, since it has no separate value type.
  EXPECT_THROW(ReflectionUtility::GetDictionaryValueFieldInfo(words), ArgumentException);

  EXPECT_TRUE(ReflectionUtility::GetDefaultValue(nullptr).IsNull());
  // Plate defaults to null, while Spot below defaults to a real value equal to Spot{}.
  EXPECT_TRUE(ReflectionUtility::GetDefaultValue(registry.Of<Plate>()).IsNull());
  const Base::AnyValue spot = ReflectionUtility::GetDefaultValue(registry.Of<Spot>());
  ASSERT_NE(spot.As<Spot>(), nullptr);
  EXPECT_EQ(*spot.As<Spot>(), Spot{});
  EXPECT_EQ(ReflectionUtility::GetAllFieldsForType(registry.Of<Bowl>()).size(), 3u);
  EXPECT_TRUE(ReflectionUtility::GetAllFieldsForType(nullptr).empty());
}

}  // namespace
}  // namespace Tarvello::SerialTest
