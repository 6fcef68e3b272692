/*
 * Checks how a Registry names, finds, creates and casts the types described to it. Tests on the
 * RegistryTest fixture start from a fresh registry filled by Fixture::RegisterTypes, add local
 * types where they need them, and then look types up by C++ type or by stored name. Registration
 * comes before lookup, because the first lookup indexes what was added and is where faults in a
 * description surface as std::logic_error. Types are largely compared by address, since equal
 * lookups must lead to the same Type object. The Enum test works on the process-wide registry
 * instead, and the last test also listens to the console.
 */
#include "base/reflection/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "base/Console.h"
#include "base/reflection/Enum.h"
#include "base/reflection/Fixtures.h"
#include "base/reflection/TypeBuilder.h"

namespace Base {
namespace {

using namespace Fixture;

// One row of the name lookup table: a stored name and the Type it must lead to, or null where
// nothing may be found.
struct Case {
  std::string_view name;
  const Type* expected;
};

// Googletest builds a new fixture object for each test, so types and former names added in one
// test do not reach the next.
class RegistryTest : public ::testing::Test {
 protected:
  // Include makes two closed forms over Soup known to the registry, so that tests can ask for them
  // by C++ type and by a name such as "Fixture.Soup[]". This happens before the first lookup, like
  // the other registrations.
  RegistryTest() {
    Fixture::RegisterTypes(registry);
    registry.Include<Array<std::shared_ptr<Soup>>>();
    registry.Include<std::vector<std::shared_ptr<Soup>>>();
  }

  // Require hands back a reference, so tests can take its address and compare it with the pointers
  // that Find and Resolve return.
  template <typename T>
  const Type& Of() {
    return registry.Require(typeid(T));
  }

  // Keeps the order of the list, which the subtype test relies on, and makes a failed comparison
  // print readable names instead of addresses.
  static std::vector<std::string> Names(const std::vector<const Type*>& types) {
    std::vector<std::string> names;
    for (const Type* type : types) names.push_back(type->FullName());
    return names;
  }

  Registry registry;
};

// Covers three views of a name. QualifiedName has the generic arguments and the module, Name has
// neither but keeps array brackets, and Namespace stops before an enclosing type:
// "Fixture.Desserts+Cake, Fixture.Core" gives "Cake" and "Fixture".
TEST_F(RegistryTest, NamesTypesAsStoredDataDoes) {
  // The type is held by reference because a Type is identified by its address. The three texts are
  // literals, so views of them stay valid.
  struct Named {
    const Type& type;
    std::string_view qualified;
    std::string_view name;
    std::string_view space;
  };
  for (const Named& c : std::initializer_list<Named>{
           {Of<Kitchen>(), "Fixture.Kitchen, Fixture.Core", "Kitchen", "Fixture"},
           {Of<Cake>(), "Fixture.Desserts+Cake, Fixture.Core", "Cake", "Fixture"},
           {Of<std::int32_t>(), "System.Int32, mscorlib", "Int32", "System"},
           {Of<std::optional<std::string>>(), "System.String, mscorlib", "String", "System"},
           {Of<Array<std::uint8_t>>(), "System.Byte[], mscorlib", "Byte[]", "System"},
           {Of<Array<std::int32_t>>(), "System.Int32[], mscorlib", "Int32[]", "System"},
           {Of<Array<std::int32_t, 2>>(), "System.Int32[,], mscorlib", "Int32[,]", "System"},
           {Of<std::optional<std::int32_t>>(),
            "System.Nullable`1[[System.Int32, mscorlib]], mscorlib", "Nullable`1", "System"},
           {Of<std::vector<std::shared_ptr<Dish>>>(),
            "System.Collections.Generic.List`1[[Fixture.Dish, Fixture.Core]], mscorlib", "List`1",
            "System.Collections.Generic"},
           {Of<OrderedMap<std::string, std::shared_ptr<Customer>>>(),
            "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[Fixture.Customer, "
            "Fixture.Core]], mscorlib",
            "Dictionary`2", "System.Collections.Generic"},
           {Of<std::vector<std::vector<std::string>>>(),
            "System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[System.String, "
            "mscorlib]], mscorlib]], mscorlib",
            "List`1", "System.Collections.Generic"},
           {Of<Cell<std::int32_t>>(), "Fixture.Cell`1[[System.Int32, mscorlib]], Fixture.Core",
            "Cell`1", "Fixture"},
           {Of<Array<std::shared_ptr<Soup>>>(), "Fixture.Soup[], Fixture.Core", "Soup[]",
            "Fixture"},
       }) {
    EXPECT_EQ(c.type.QualifiedName(), c.qualified);
    EXPECT_EQ(c.type.Name(), c.name) << c.qualified;
    EXPECT_EQ(c.type.Namespace(), c.space) << c.qualified;
  }
  // std::string and std::optional<std::string> are two Types that share the name System.String.
  // Canonical leads from the optional one to the plain one.
  EXPECT_EQ(&Of<std::optional<std::string>>().Canonical(), &Of<std::string>());
  EXPECT_EQ(Of<std::shared_ptr<Dish>>().FullName(), "Fixture.Dish");
  // A closed generic points to its open definition, which Find knows by the name with the argument
  // count but without arguments.
  EXPECT_EQ(Of<Cell<std::int32_t>>().GenericDefinition(), registry.Find("Fixture.Cell`1"));
}

// Different spellings must give the very same Type pointer. The module may be left out, and
// Version, Culture and PublicKeyToken are ignored, also inside a generic argument. A module that
// is given must match, so "Fixture.Kitchen, Elsewhere" finds nothing. A closed generic is found
// only if that form is registered: Cell`1 over System.Int32 is, over System.Double is not.
TEST_F(RegistryTest, ResolvesEveryFormOfStoredName) {
  const Type* soupList = &Of<std::vector<std::shared_ptr<Soup>>>();
  const Type* cell = &Of<Cell<std::int32_t>>();
  for (const Case& c : std::initializer_list<Case>{
           {"Fixture.Kitchen", &Of<Kitchen>()},
           {"Fixture.Kitchen, Fixture.Core", &Of<Kitchen>()},
           {"Fixture.Desserts+Cake, Fixture.Core", &Of<Cake>()},
           {"Fixture.Kitchen, Fixture.Core, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null",
            &Of<Kitchen>()},
           {"System.Int32, mscorlib", &Of<std::int32_t>()},
           {"System.Byte[], mscorlib", &Of<Array<std::uint8_t>>()},
           {"System.Int32[,], mscorlib", &Of<Array<std::int32_t, 2>>()},
           {"System.Int32[], mscorlib", &Of<Array<std::int32_t>>()},
           {"System.Object[], mscorlib", &Of<Array<AnyValue>>()},
           {"System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Object, "
            "mscorlib]], mscorlib",
            &Of<OrderedMap<std::string, AnyValue>>()},
           {"System.Collections.Generic.List`1[[Fixture.Soup, Fixture.Core, Version=0.0.0.0, "
            "Culture=neutral, PublicKeyToken=null]], mscorlib, Version=4.0.0.0",
            soupList},
           {"System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[System.String, "
            "mscorlib]], mscorlib]], mscorlib",
            &Of<std::vector<std::vector<std::string>>>()},
           // Former names: of the type, of an array's element, of a generic argument, of a
           // generic definition (declared without its argument count).
           {"Fixture.Broth, Fixture.Old", &Of<Soup>()},
           {"Fixture.Broth[], Fixture.Old", &Of<Array<std::shared_ptr<Soup>>>()},
           {"System.Collections.Generic.List`1[[Fixture.Broth, Fixture.Old]], mscorlib", soupList},
           {"Fixture.OldCell`1[[System.Int32, mscorlib]], Fixture.Old", cell},
           {"Fixture.Cell`1[[System.Int32, mscorlib]], Fixture.Core", cell},
           // Nothing to find.
           {"", nullptr},
           {"Fixture.Kitchen, Elsewhere", nullptr},
           {"Fixture.Nope, Fixture.Core", nullptr},
           {"Fixture.Nope[], Fixture.Core", nullptr},
           {"System.Collections.Generic.List`1[[Fixture.Nope, Fixture.Core]], mscorlib", nullptr},
           {"Fixture.Cell`1[[System.Double, mscorlib]], Fixture.Core", nullptr},
           {"Fixture.Cell`1[[System.Int32, mscorlib], Fixture.Core", nullptr},
           // Malformed names find nothing and harm nothing.
           {",", nullptr},
           {" , mscorlib", nullptr},
           {"[]", nullptr},
           {"]]", nullptr},
           {"`1[[", nullptr},
           {"A`1[[]], M", nullptr},
           {"Fixture.Cell`1[[System.Int32, mscorlib]]x, Fixture.Core", nullptr},
           {"Fixture.Cell`1[[System.Int32, mscorlib]][[System.Int32, mscorlib]], Fixture.Core",
            nullptr},
           {"System.Int32[][], mscorlib", nullptr},
           {"System.Int32[,,], mscorlib", nullptr},
           {"System.Collections.Generic.List`1[[System.Int32, mscorlib]]]], mscorlib", nullptr},
       }) {
    // Resolve reports failure by returning null, so malformed names go through the same comparison
    // as good ones, and an exception would fail the test.
    EXPECT_EQ(registry.Resolve(c.name), c.expected) << c.name;
  }
}

// A former name added at run time resolves like one declared at registration, with or without a
// version tail. It can belong to one type only: a second claim throws, whether the first came from
// AddFormerName or from a declaration.
TEST_F(RegistryTest, FormerNamesCanBeAddedOnceAtRunTime) {
  registry.AddFormerName(Of<Customer>(), "Legacy.Guest, Legacy");
  EXPECT_EQ(registry.Resolve("Legacy.Guest, Legacy"), &Of<Customer>());
  EXPECT_EQ(registry.Resolve("Legacy.Guest, Legacy, Version=1.0.0.0"), &Of<Customer>());
  EXPECT_EQ(Of<Customer>().FormerNames(), (std::vector<std::string>{"Legacy.Guest, Legacy"}));
  // The definition reports its former name as it was declared, without `1, although Resolve
  // accepts "Fixture.OldCell`1[[...]]" for it.
  EXPECT_EQ(registry.Find("Fixture.Cell`1")->FormerNames(),
            (std::vector<std::string>{"Fixture.OldCell, Fixture.Old"}));
  EXPECT_THROW(registry.AddFormerName(Of<Kitchen>(), "Legacy.Guest, Legacy"),
               std::invalid_argument);
  EXPECT_THROW(registry.AddFormerName(Of<Kitchen>(), "Fixture.Broth, Fixture.Old"),
               std::invalid_argument);
  // Reading the marker after the rejected claim shows that Soup still holds the former name.
  EXPECT_EQ(Of<Soup>().Markers().Find<FormerlyKnownAs>()->previousName,
            "Fixture.Broth, Fixture.Old");
}

// Filters combine, so a type must pass all that apply to it. Dish is abstract, which is why
// includeBaseType alone does not bring it into its own list, while adding includeAbstract does.
// IServable is an interface and needs includeInterfaces as well. A generic definition used as the
// base yields its closed forms and the classes derived from them, such as IntCell.
TEST_F(RegistryTest, ListsSubtypesInRegistrationOrder) {
  const Type& dish = Of<Dish>();
  const Type& servable = Of<IServable>();
  const Type& cellDefinition = *registry.Find("Fixture.Cell`1");
  // The expected names are in registration order, so the order in which RegisterTypes adds its
  // types is part of what is checked.
  struct Query {
    const Type& base;
    InheritingTypesQuery query;
    std::vector<std::string> expected;
  };
  for (const Query& c : std::initializer_list<Query>{
           {dish, {}, {"Fixture.Soup", "Fixture.Desserts+Cake"}},
           {dish, {.includeBaseType = true}, {"Fixture.Soup", "Fixture.Desserts+Cake"}},
           {dish,
            {.includeAbstract = true, .includeBaseType = true},
            {"Fixture.Dish", "Fixture.Soup", "Fixture.Desserts+Cake"}},
           {servable, {}, {"Fixture.Soup", "Fixture.Desserts+Cake"}},
           {servable, {.includeInterfaces = true}, {"Fixture.Soup", "Fixture.Desserts+Cake"}},
           {servable,
            {.includeAbstract = true, .includeInterfaces = true, .includeBaseType = true},
            {"Fixture.IServable", "Fixture.Dish", "Fixture.Soup", "Fixture.Desserts+Cake"}},
           {servable, {.module = "Elsewhere"}, {}},
           {cellDefinition,
            {},
            {"Fixture.Cell`1[[System.Int32, mscorlib]]",
             "Fixture.Cell`1[[System.String, mscorlib]]", "Fixture.IntCell"}},
       }) {
    EXPECT_EQ(Names(registry.InheritingTypes(c.base, c.query)), c.expected) << c.base.FullName();
  }
  // Excluding Cake from the subtypes of IServable leaves Soup, as both Dish and IServable are
  // already dropped by the default filters.
  InheritingTypesQuery notCakes;
  notCakes.excluding.push_back(&Of<Cake>());
  EXPECT_EQ(Names(registry.InheritingTypes(servable, notCakes)),
            (std::vector<std::string>{"Fixture.Soup"}));
  // Inheriting from a definition and being assignable to it are separate questions. IntCell
  // descends from a closed form of Cell`1, so the first holds, but the open definition is not
  // something its objects can be assigned to.
  EXPECT_TRUE(Of<IntCell>().InheritsOrImplements(cellDefinition));
  EXPECT_FALSE(Of<IntCell>().IsAssignableTo(cellDefinition));
  EXPECT_TRUE(Of<Soup>().IsAssignableTo(servable));
  // AnyValue stands for System.Object here, which is why a class that does not derive from it in
  // C++ is still assignable to it.
  EXPECT_TRUE(Of<Soup>().IsAssignableTo(Of<AnyValue>()));
  EXPECT_FALSE(Of<Dish>().IsAssignableTo(Of<Soup>()));
  EXPECT_TRUE(servable.IsInterface() && servable.IsAbstract() && dish.IsAbstract());
  EXPECT_FALSE(Of<Soup>().IsAbstract());
  EXPECT_TRUE(Of<Point>().IsValueType());
  EXPECT_FALSE(Of<Soup>().IsValueType());
  // Generic definitions come just before their first closed form.
  const auto all = registry.AllTypes();
  // Gives the position of a type in registration order. A type that is not in the list gets the
  // list's size.
  const auto at = [&](const Type* type) {
    return std::find(all.begin(), all.end(), type) - all.begin();
  };
  // Adding one to the definition's position must hit the first closed form exactly, so nothing may
  // be listed between them.
  EXPECT_EQ(at(&cellDefinition) + 1, at(&Of<Cell<std::int32_t>>()));
  EXPECT_LT(at(&Of<Dish>()), at(&Of<Soup>()));
}

// Soup declares spicy and garnish, and the other four names come from Dish. AllFields puts the
// derived class first, while Fields stops at the class itself, hence the count of 2.
TEST_F(RegistryTest, ListsOwnFieldsBeforeTheBasesWithTheirMarkers) {
  const Type& soup = Of<Soup>();
  std::vector<std::string> names;
  for (const FieldInfo* field : soup.AllFields()) names.push_back(field->name);
  EXPECT_EQ(names, (std::vector<std::string>{"spicy", "garnish", "name", "price", "heat",
                                             "secretRecipe"}));
  EXPECT_EQ(soup.Fields().size(), 2u);
  const FieldInfo& heat = *soup.FindField("heat");
  EXPECT_EQ(heat.visibility, Visibility::Protected);
  // An inherited field keeps the class that declared it as its owner, even when it is found
  // through the derived type.
  EXPECT_EQ(heat.owner, &Of<Dish>());
  EXPECT_EQ(heat.type, &Of<float>());
  EXPECT_TRUE(heat.markers.Has<SerializeField>());
  EXPECT_TRUE(soup.FindField("name")->IsPublic());
  EXPECT_EQ(soup.FindField("price")->markers.Find<SerializeToJsonAs>()->alias, "cost");
  EXPECT_EQ(soup.FindField("secretRecipe")->visibility, Visibility::Private);
  // FindField knows current names only. Code that reads old data must try FindFieldByFormerName as
  // a second step, as the text reader for these fixtures does.
  EXPECT_EQ(soup.FindFieldByFormerName("hot"), soup.FindField("spicy"));
  EXPECT_EQ(soup.FindField("hot"), nullptr);
  EXPECT_EQ(soup.FindField("garnish")->type, &Of<std::optional<std::string>>());
  // garnish has its own Type for optional text, and NullableText is what tells that apart from a
  // plain string of the same name.
  EXPECT_TRUE(soup.FindField("garnish")->type->NullableText());
  // Type markers are the type's own.
  EXPECT_TRUE(Of<Kitchen>().Markers().Has<EncodeInstanceTypeToJson>());
  EXPECT_TRUE(Of<Soup>().Markers().Has<FormerlyKnownAs>());
  EXPECT_FALSE(Of<Cake>().Markers().Has<FormerlyKnownAs>());
  // HasKind takes the marker's type as a run-time value, for callers that cannot name it as a
  // template argument.
  EXPECT_TRUE(Of<Customer>().FindField("order")->markers.HasKind(typeid(EncodeInstanceTypeToJson)));
}

// A marker with a value, as a layer above would declare one.
struct RequiredServices {
  // An empty list is a valid value and differs from having no marker at all.
  std::vector<std::string> services;
};
// The three classes below differ only in their markers: Needy has a filled list, Content an empty
// one and Loner none.
class Needy {
 public:
  virtual ~Needy() = default;
};
class Content : public Needy {};
class Loner : public Needy {};

// Find returns a pointer, so null means the marker is absent and a pointer to an empty list means
// it was given without services. Callers must test the pointer before they look at the list.
TEST_F(RegistryTest, MarkersWithValuesTellAbsentFromEmpty) {
  registry.Add<Needy>([](TypeBuilder<Needy> type) {
    // No Module call is needed here because RegisterTypes has already run on this registry. On a
    // registry without that step the same description is an error, as AnUnnamedModuleIsAnError
    // shows.
    type.Named("Test.Needy").Marker(RequiredServices{{"Audio", "Data"}}).Marker(Obsolete{"old"});
  });
  registry.Add<Content>([](TypeBuilder<Content> type) {
    type.Named("Test.Content").Inherits<Needy>().Marker(RequiredServices{});
  });
  registry.Add<Loner>([](TypeBuilder<Loner> type) { type.Named("Test.Loner").Inherits<Needy>(); });
  EXPECT_EQ(Of<Needy>().Markers().Find<RequiredServices>()->services,
            (std::vector<std::string>{"Audio", "Data"}));
  // The assertion ends the test on null, which keeps the next line from dereferencing it.
  ASSERT_NE(Of<Content>().Markers().Find<RequiredServices>(), nullptr);
  EXPECT_TRUE(Of<Content>().Markers().Find<RequiredServices>()->services.empty());
  // Loner derives from Needy but does not report its marker: a lookup covers the type itself and
  // leaves walking the bases to the caller.
  EXPECT_EQ(Of<Loner>().Markers().Find<RequiredServices>(), nullptr);
  // Kinds follow the order of the Marker calls.
  EXPECT_EQ(Of<Needy>().Markers().Kinds(),
            (std::vector<std::type_index>{typeid(RequiredServices), typeid(Obsolete)}));
}

// Two outcomes must stay apart. An unknown name gives a null pointer, since stored data may
// mention types that are gone. A known name that cannot give the requested object throws: Cake is
// not a Soup, Dish is abstract, IServable is an interface and Point is a struct.
TEST_F(RegistryTest, CreatesByNameOnlyWhatIsOfTheExpectedBase) {
  std::shared_ptr<IServable> made = registry.Create<IServable>("Fixture.Broth, Fixture.Old");
  ASSERT_TRUE(made);
  EXPECT_NE(dynamic_cast<Soup*>(made.get()), nullptr);
  // made is held as an IServable, so this lookup has to go by the object's dynamic type.
  EXPECT_EQ(registry.TypeOfObject(*made), &Of<Soup>());
  EXPECT_EQ(registry.Create<IServable>("Fixture.Nope"), nullptr);
  EXPECT_THROW(registry.Create<Soup>("Fixture.Desserts+Cake"), std::invalid_argument);
  EXPECT_THROW(registry.Create<Dish>("Fixture.Dish"), std::invalid_argument);
  EXPECT_THROW(registry.Create<IServable>("Fixture.IServable"), std::invalid_argument);
  EXPECT_THROW(registry.Create<Point>("Fixture.Point"), std::invalid_argument);
}

// An ObjectRef carries the object together with its registered dynamic type. This lets a slot of
// one base type be read and a slot of another be filled, with the pointer adjusted on the way.
TEST_F(RegistryTest, SeesAnObjectAsItsDynamicTypeAndCastsItToAnyBase) {
  auto cake = std::make_shared<Cake>();
  std::shared_ptr<IServable> asServable = cake;
  // LoadObject gets the address of the shared_ptr, not of the object. The slot must hold the
  // pointer type that belongs to the Type asked, here std::shared_ptr<IServable>.
  const ObjectRef loaded = Of<IServable>().LoadObject(&asServable);
  EXPECT_EQ(loaded.type, &Of<Cake>());
  // Identity is the address of the whole Cake, not of its IServable part. It is therefore the same
  // whichever base the object was loaded through, and can serve as a map key.
  EXPECT_EQ(loaded.Identity(), static_cast<const void*>(cake.get()));
  EXPECT_EQ(registry.Cast<Dish>(loaded), static_cast<Dish*>(cake.get()));
  EXPECT_EQ(registry.Cast<IServable>(loaded), asServable.get());
  EXPECT_EQ(registry.Cast<Soup>(loaded), nullptr);
  std::shared_ptr<Dish> slot;
  EXPECT_TRUE(Of<Dish>().StoreObject(&slot, loaded));
  EXPECT_EQ(slot, cake);
  std::shared_ptr<Soup> wrong;
  // A mismatch is reported by the return value and leaves the slot as it was.
  EXPECT_FALSE(Of<Soup>().StoreObject(&wrong, loaded));
  EXPECT_EQ(wrong, nullptr);
  // An empty reference fits a slot of this type and clears it, so null can be stored through the
  // same call.
  EXPECT_TRUE(Of<Dish>().StoreObject(&slot, ObjectRef{}));
  EXPECT_EQ(slot, nullptr);
  // Stranger is not registered. Loading it must throw, because treating it as a Cake would lose
  // its real type without a sign.
  struct Stranger : Cake {};
  std::shared_ptr<Dish> stranger = std::make_shared<Stranger>();
  EXPECT_THROW(Of<Dish>().LoadObject(&stranger), std::logic_error);
  const std::shared_ptr<Dish> shared = registry.CastShared<Dish>(loaded);
  EXPECT_EQ(shared.get(), cake.get());
  // Neither pointer orders before the other when both share one control block. Comparing get()
  // alone would not show that CastShared keeps joint ownership.
  EXPECT_FALSE(shared.owner_before(cake) || cake.owner_before(shared));
}

// Add<Service>() without a lambda picks up the static Describe. The factory's argument types are
// listed in its template arguments and become part of how Create selects it.
class Service {
 public:
  static void Describe(TypeBuilder<Service> type) {
    type.Named("Test.Service")
        .Module("Test.Services")
        .Factory<std::string, int>([](const std::string& config, int order) {
          auto made = std::make_shared<Service>();
          made->config = config;
          made->order = order;
          return made;
        });
  }
  std::string config;
  int order = 0;
};

// The arguments must match the factory in type and order. std::string and int reach it, while the
// same two swapped throw std::invalid_argument.
TEST_F(RegistryTest, FactoriesMayTakeArguments) {
  registry.Add<Service>();
  EXPECT_EQ(Of<Service>().QualifiedName(), "Test.Service, Test.Services");
  auto made = registry.Create<Service>("Test.Service, Test.Services", std::string("config"), 3);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->config, "config");
  EXPECT_EQ(made->order, 3);
  EXPECT_TRUE(registry.Create<Service>("Test.Service"));  // and still without arguments
  EXPECT_THROW(registry.Create<Service>("Test.Service", 3, std::string("config")),
               std::invalid_argument);
}

// Each instance method with a visible effect appends to log, so one string comparison checks which
// methods ran, in what order and with which values.
class Panel {
 public:
  static void Describe(TypeBuilder<Panel> type) {
    type.Named("Test.Panel")
        .Method("Press", &Panel::Press)
        .Method("Say", &Panel::Say)
        .Method("Scale", &Panel::Scale)
        .Method("Count", &Panel::Count)
        .Method("Toggle", &Panel::Toggle)
        .Method("Serve", &Panel::Serve)
        .Method("Reset", &Panel::Reset);
  }
  void Press() { log += "press;"; }
  void Say(const std::string& text) { log += "say " + text + ";"; }
  // Scaling to a whole number keeps float formatting out of the log: 1.5 times 10 gives "scale
  // 15;".
  void Scale(float factor) {
    log += "scale " + std::to_string(static_cast<int>(factor * 10)) + ";";
  }
  int Count(int n) const { return n; }
  void Toggle(bool on) { log += on ? "on;" : "off;"; }
  // The pointer is dereferenced at once, so callers must pass a dish.
  void Serve(Dish* dish) { log += "serve " + dish->name + ";"; }
  static void Reset() { ++resets; }

  std::string log;
  // Shared by all panels, as Reset is static and has no object to write to.
  static inline int resets = 0;
};

// Lookup and call follow different rules. FindMethod wants the parameter exactly as declared, so
// asking for Serve with Soup finds nothing. Invoke then accepts a Soup for the Dish parameter, but
// throws for a Customer or for an argument of another kind.
TEST_F(RegistryTest, FindsMethodsByNameAndExactParameter) {
  registry.Add<Panel>();
  const Type& panel = Of<Panel>();
  Panel object;
  // Looks up by the declared type Dish whenever the argument is a component, although the argument
  // itself may be a Soup. ASSERT_NE needs a function returning void and leaves just this lambda,
  // not the test.
  auto call = [&](std::string_view name, MethodArgument argument) {
    const MethodInfo* method =
        panel.FindMethod(name, argument.kind, argument.componentType ? &Of<Dish>() : nullptr);
    ASSERT_NE(method, nullptr) << name;
    method->Invoke(&object, argument);
  };
  Soup soup;
  soup.name = "miso";
  call("Press", {});
  call("Say", {.kind = ParameterKind::String, .text = "hi"});
  call("Scale", {.kind = ParameterKind::Float, .number = 1.5f});
  call("Toggle", {.kind = ParameterKind::Bool, .flag = true});
  call("Serve",
       {.kind = ParameterKind::Component, .component = &soup, .componentType = &Of<Soup>()});
  EXPECT_EQ(object.log, "press;say hi;scale 15;on;serve miso;");
  // The counter lives as long as the process, so the test compares with its earlier value instead
  // of with 1.
  const int before = Panel::resets;
  call("Reset", {});
  EXPECT_EQ(Panel::resets, before + 1);
  // Count is const and returns a value. Neither takes part in the lookup, which goes by name and
  // parameter.
  EXPECT_TRUE(panel.FindMethod("Count", ParameterKind::Int));
  EXPECT_TRUE(panel.FindMethod("Reset", ParameterKind::None)->isStatic);
  EXPECT_EQ(panel.FindMethod("Say", ParameterKind::None), nullptr);
  EXPECT_EQ(panel.FindMethod("Serve", ParameterKind::Component, &Of<Soup>()), nullptr);
  EXPECT_EQ(panel.FindMethod("Missing", ParameterKind::None), nullptr);
  Customer stranger;
  EXPECT_THROW(panel.FindMethod("Serve", ParameterKind::Component, &Of<Dish>())
                   ->Invoke(&object, {.kind = ParameterKind::Component,
                                      .component = &stranger,
                                      .componentType = &Of<Customer>()}),
               std::invalid_argument);
  EXPECT_THROW(panel.FindMethod("Press", ParameterKind::None)
                   ->Invoke(&object, {.kind = ParameterKind::Int, .integer = 1}),
               std::invalid_argument);
}

// Keeps its data private, so reflection can reach it solely through the getter and setter pairs.
class Speaker {
 public:
  static void Describe(TypeBuilder<Speaker> type) {
    type.Named("Test.Speaker")
        .Property("Volume", &Speaker::Volume, &Speaker::SetVolume)
        .Property("Label", &Speaker::Label, &Speaker::SetLabel);
  }
  int Volume() const { return volume; }
  // Negative values become 0, which gives the test a way to see that the setter ran: a direct
  // write would leave -4.
  void SetVolume(int value) { volume = value < 0 ? 0 : value; }
  const std::string& Label() const { return label; }
  void SetLabel(const std::string& value) { label = value; }

 private:
  int volume = 3;
  std::string label;
};

// Get copies the value into a slot of the property's type, and Set takes one from such a slot.
// Label returns a const reference, yet its property type is plain std::string, so the slot is an
// ordinary string.
TEST_F(RegistryTest, ReadWritePropertiesGoThroughTheirAccessors) {
  registry.Add<Speaker>();
  const Type& speaker = Of<Speaker>();
  const auto properties = speaker.AllProperties();
  ASSERT_EQ(properties.size(), 2u);
  EXPECT_EQ(properties[0]->name, "Volume");
  EXPECT_EQ(properties[0]->type, &Of<std::int32_t>());
  EXPECT_EQ(properties[1]->type, &Of<std::string>());
  Speaker object;
  std::int32_t volume = 0;
  properties[0]->Get(&object, &volume);
  EXPECT_EQ(volume, 3);
  volume = -4;
  properties[0]->Set(&object, &volume);
  EXPECT_EQ(object.Volume(), 0);  // the setter's own rule applies
  const std::string label = "left";
  properties[1]->Set(&object, &label);
  EXPECT_EQ(object.Label(), "left");
  // Registering accessors must not make the members behind them appear as fields.
  EXPECT_TRUE(speaker.AllFields().empty());
}

// Each member has a shape that a field registration must refuse: a class held by value, alone or
// in a vector, a struct behind a pointer, an element type that was not added, and an optional
// around a pointer.
struct Plain {
  Customer byValue;
  std::vector<Customer> listByValue;
  std::shared_ptr<Point> pointByPointer;
  std::vector<Service> unregistered;
  std::optional<std::shared_ptr<Customer>> maybeCustomer;
};

// Add itself must accept these descriptions. The fault is found when AllTypes makes the registry
// index, once types may refer to each other regardless of the order they were added in. The last
// row gives no name at all.
TEST(RegistryErrors, RegistrationFaultsAreReportedWhenTheRegistryIndexes) {
  using Describe = void (*)(TypeBuilder<Plain>);
  // Lambdas without captures convert to one function pointer type, which lets different ones share
  // a list.
  for (Describe describe : std::initializer_list<Describe>{
           [](TypeBuilder<Plain> type) { type.Named("Test.Plain").Field("c", &Plain::byValue); },
           [](TypeBuilder<Plain> type) {
             type.Named("Test.Plain").Field("c", &Plain::listByValue);
           },
           [](TypeBuilder<Plain> type) {
             type.Named("Test.Plain").Field("p", &Plain::pointByPointer);
           },
           [](TypeBuilder<Plain> type) {
             type.Named("Test.Plain").Field("u", &Plain::unregistered);
           },
           [](TypeBuilder<Plain> type) {
             type.Named("Test.Plain").Field("c", &Plain::byValue).Field("c", &Plain::byValue);
           },
           [](TypeBuilder<Plain> type) {
             type.Named("Test.Plain").Field("m", &Plain::maybeCustomer);
           },
           [](TypeBuilder<Plain>) {},
       }) {
    // A new registry for each description ensures that the exception comes from this one and not
    // from an earlier row.
    Registry registry;
    Fixture::RegisterTypes(registry);
    registry.Add<Plain>(describe);
    EXPECT_THROW(registry.AllTypes(), std::logic_error);
  }
  Registry registry;
  Fixture::RegisterTypes(registry);
  // Adding a type twice is noticed by Add at once, without waiting for the index.
  EXPECT_THROW(registry.Add<Kitchen>(), std::logic_error);
}

TEST(RegistryErrors, ASharedTypeIsRegisteredOnceWhoeverAsksAgain) {
  // A second folder that needs the kitchen finds it registered by the first.
  Registry registry;
  Fixture::RegisterTypes(registry);
  registry.AddShared<Kitchen>();
  registry.AddShared<Kitchen>();
  const std::vector<const Type*> all = registry.AllTypes();
  // Of returns a pointer here, which can be compared with the entries directly. A count of 1 shows
  // that the two AddShared calls added no copy.
  EXPECT_EQ(std::count(all.begin(), all.end(), registry.Of(typeid(Kitchen))), 1);
  EXPECT_EQ(registry.Find("Fixture.Kitchen"), registry.Of(typeid(Kitchen)));
  EXPECT_THROW(registry.Add<Kitchen>(), std::logic_error) << "only the shared form skips";
}

// Nothing looks a type up before the threads start, so the index is built while they compete.
// Whichever thread gets there first, the others must see the finished index and the same Type.
TEST(RegistryThreads, TheFirstLookupsFromSeveralThreadsIndexOnce) {
  Registry registry;
  Fixture::RegisterTypes(registry);
  // The vector has its final size before the threads start, and each thread writes to its own
  // element, so the results need no lock.
  std::vector<const Type*> found(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < found.size(); ++i)
    threads.emplace_back([&, i] {
      // i is captured by value because the loop goes on changing it. Odd threads use the name with
      // its module and even ones the short form.
      found[i] = registry.Resolve(i % 2 ? "Fixture.Kitchen, Fixture.Core" : "Fixture.Kitchen");
    });
  // The joins must come before found is read, since they make the threads' writes visible here.
  for (std::thread& thread : threads) thread.join();
  const Type* kitchen = registry.Of(typeid(Kitchen));
  for (const Type* type : found) EXPECT_EQ(type, kitchen);
  const std::vector<const Type*> all = registry.AllTypes();
  EXPECT_EQ(std::count(all.begin(), all.end(), kitchen), 1);
}

// RegisterTypes has not run on this registry, so no module is available for Test.Point. The error
// appears at the first lookup, not in Add.
TEST(RegistryErrors, AnUnnamedModuleIsAnError) {
  Registry registry;
  registry.Add<Point>([](TypeBuilder<Point> type) { type.Named("Test.Point").Struct(); });
  EXPECT_THROW(registry.Find("Test.Point"), std::logic_error);
}

TEST(Enum, GivesNamesAndValuesBothWaysCaseSensitively) {
  // Enum<T> reads the process-wide registry. The static makes the registration happen once even if
  // the test is repeated in one process, as adding the types a second time would throw.
  static const bool registered = (Fixture::RegisterTypes(Registry::Global()), true);
  ASSERT_TRUE(registered);
  EXPECT_EQ(Enum<Mood>::Name(Mood::Hungry), "Hungry");
  // A value without a name is written as its number, so it is not lost in text.
  EXPECT_EQ(Enum<Mood>::Name(static_cast<Mood>(3)), "3");
  EXPECT_EQ(Enum<Mood>::Parse("Angry"), Mood::Angry);
  // Text that matches no name gives nullopt. Parsing an enum that is not registered is a
  // programming error and throws instead, whereas Name still falls back to the number.
  EXPECT_EQ(Enum<Mood>::Parse("angry"), std::nullopt);
  EXPECT_EQ(Enum<Mood>::Parse(""), std::nullopt);
  enum class Unregistered { First };
  EXPECT_EQ(Enum<Unregistered>::Name(Unregistered::First), "0");
  EXPECT_THROW(Enum<Unregistered>::Parse("First"), std::logic_error);
  const EnumTable& table = *Registry::Global().Require(typeid(Mood)).Enumeration();
  ASSERT_EQ(table.Entries().size(), 3u);
  EXPECT_EQ(table.Entries()[1].value, 5);
  Mood slot = Mood::Calm;
  table.Write(&slot, 6);
  EXPECT_EQ(slot, Mood::Angry);
  EXPECT_EQ(table.Read(&slot), 6);
  Registry local;
  // A signed one-byte enum tests width and sign. The byte for -2 is 0xFE, which would read as 254
  // if it were not sign-extended, and a wider write would touch memory next to the slot.
  enum class Small : std::int8_t { Minus = -2 };
  local.Add<Small>([](TypeBuilder<Small> type) {
    type.Named("Test.Small").Module("Test").Value("Minus", Small::Minus);
  });
  Small small = Small::Minus;
  const EnumTable& smallTable = *local.Require(typeid(Small)).Enumeration();
  EXPECT_EQ(smallTable.Read(&small), -2);
  // -1 has no name in the table, and Write stores it all the same.
  smallTable.Write(&small, -1);
  EXPECT_EQ(static_cast<int>(small), -1);
}

}  // namespace
}  // namespace Base

namespace Base {
namespace {

// Heat stays pure, and the registration below says so with Abstract().
struct Cooker {
  virtual ~Cooker() = default;
  virtual int Heat() const = 0;
};
// Overrides Heat, so it is the one class of the three that can be created.
struct Stove : Cooker {
  int Heat() const override { return 3; }
};
struct HalfDone : Cooker {};  // lost its override

// HalfDone derives from Cooker without an override and is not declared abstract. Leaving it out of
// a subtype list in silence would hide the mistake, so the registry has to name it.
TEST(RegistryAbstract, AClassThatLostAnOverrideIsReportedNotSkippedUnseen) {
  std::vector<std::string> errors;
  // Collects errors alone, so messages of other levels do not disturb the count.
  auto previous = Console::SetSink([&](Console::Level level, std::string_view text) {
    if (level == Console::Level::Error) errors.emplace_back(text);
  });
  Registry registry;
  registry.Add<Cooker>(
      [](TypeBuilder<Cooker> type) { type.Named("Test.Cooker").Module("Test").Abstract(); });
  registry.Add<Stove>(
      [](TypeBuilder<Stove> type) { type.Named("Test.Stove").Module("Test").Inherits<Cooker>(); });
  registry.Add<HalfDone>([](TypeBuilder<HalfDone> type) {
    type.Named("Test.HalfDone").Module("Test").Inherits<Cooker>();
  });
  const auto undeclared = registry.UndeclaredAbstractTypes();
  ASSERT_EQ(undeclared.size(), 1u) << "a declared abstract base is meant";
  EXPECT_EQ(undeclared[0]->FullName(), "Test.HalfDone");

  // The default query leaves out the abstract Cooker and also HalfDone, which cannot be
  // constructed.
  const auto made = registry.InheritingTypes(*registry.Of<Cooker>());
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->FullName(), "Test.Stove");
  // One error is expected over both calls above, and it must name the class.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Test.HalfDone cannot be made"), std::string::npos) << errors[0];
  EXPECT_THROW(registry.Create<Cooker>("Test.HalfDone"), std::invalid_argument);
  // Puts the earlier sink back, as the one set above writes into a local vector.
  Console::SetSink(previous);
}

}  // namespace
}  // namespace Base
