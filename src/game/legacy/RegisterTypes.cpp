/*
 * Fills the reflection registry with the names, bases and fields by which data can describe the
 * legacy kitchen's types. RegisterTypes at the bottom is the entry point and runs the helpers
 * above it in order: references, enums and records first, then the components whose fields use
 * them, and last the level configuration and the state. The small templates build one entry per
 * call and agree on names through a shared prefix. The helpers hold no state of their own; what
 * they produce lives in the registry passed to them. The quoted strings are matched against data
 * such as scene files, so renaming a C++ member does not call for renaming its key.
 */
#include "game/legacy/RegisterTypes.h"

#include "base/reflection/Registry.h"
#include "base/reflection/TypeBuilder.h"
#include "engine/input/Collider2D.h"
#include "engine/scene/SceneComponentTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/Effect.h"
#include "game/legacy/DataClearHelper.h"
#include "game/legacy/LegacyKitchenState.h"
#include "game/legacy/SimmerakGameServicesAliasingService.h"
#include "game/legacy/VersionCheck.h"
#include "game/legacy/config/ConfigManager.h"
#include "game/legacy/config/LegacyConfig.h"
#include "game/legacy/customers/Customer.h"
#include "game/legacy/customers/CustomerAnimator.h"
#include "game/legacy/customers/CustomersManager.h"
#include "game/legacy/customers/SimpleSkelarSkeletonLoader.h"
#include "game/legacy/customers/SpecialCustomerSkillExecutor.h"
#include "game/legacy/kitchen/Chef.h"
#include "game/legacy/kitchen/Dish.h"
#include "game/legacy/kitchen/DishEffects.h"
#include "game/legacy/kitchen/Generator.h"
#include "game/legacy/kitchen/ProgressViews.h"
#include "game/legacy/kitchen/RestaurantAudio.h"
#include "game/legacy/kitchen/Transformer.h"
#include "game/legacy/kitchen/UpgradeEffect.h"
#include "game/legacy/kitchen/UpgradeObject.h"
#include "game/legacy/level/LevelProgress.h"
#include "game/legacy/scene/SceneHelpers.h"
#include "game/legacy/scene/SmallScripts.h"
#include "game/legacy/tracking/DataTrackingHandler.h"
#include "game/legacy/tracking/PluginManagerInitialization.h"
#include "game/legacy/tutorials/KitchenTutorials.h"
#include "game/legacy/tutorials/MapTutorials.h"
#include "game/legacy/tutorials/TutorialManager.h"
#include "game/legacy/ui/GUIManager.h"
#include "game/legacy/ui/LegacyHudFeed.h"

namespace Simmerak::Legacy {

namespace {

using Engine::SceneTypes::Component;
using Engine::SceneTypes::Reference;

// Puts the namespace in front of a short name, so "Dish" becomes "Simmerak.Legacy.Dish". The
// prefix is plain text and does not follow a rename of the C++ namespace, while changing it here
// renames nearly everything this code registers.
std::string Named(const char* type) { return std::string("Simmerak.Legacy.") + type; }

// Starts the entry of a plain value type: named, marked as a struct and given no base. The builder
// goes back to the caller, which chains the fields onto it. The name must be the short one,
// because the prefix is added here; passing a name that already has it would double the prefix.
template <typename T>
Base::TypeBuilder<T> Record(Base::Registry& registry, const char* name) {
  // Two functions called Named meet below: the outer one is the builder's method, the inner one
  // the prefixing function above.
  Base::TypeBuilder<T> type(registry);
  type.Named(Named(name)).Struct();
  return type;
}

// Registers how a field can point at a T that lives elsewhere in a scene. For "Dish" it pairs
// "Simmerak.Legacy.DishReference" with the target "Simmerak.Legacy.Dish". The target has to equal
// the name the component itself is registered under, and since both are strings the compiler
// cannot notice when they drift apart.
template <typename T>
void Handle(Base::Registry& registry, const char* target) {
  Reference<T>(registry, Named(target) + "Reference", Named(target));
}

// Registers the building blocks that the later helpers rely on, which is why it runs ahead of
// them. TutorialBase.Step, for instance, is described here, and TutorialBase with its steps field
// follows in RegisterLessons.
void RegisterRecords(Base::Registry& registry) {
  // The references scene files write before the components whose fields hold them.
  Handle<UpgradeObject>(registry, "UpgradeObject");
  // A handle may name a component that has no entry yet, since it passes the target as a string.
  // Six of these targets get their entries in RegisterKitchen, and Customer gets its own in
  // RegisterGuests.
  Handle<RoundTimer>(registry, "RoundTimer");
  Handle<ProgressVisuals>(registry, "ProgressVisuals");
  Handle<Dish>(registry, "Dish");
  Handle<Transformer>(registry, "Transformer");
  Handle<Generator>(registry, "Generator");
  Handle<Customer>(registry, "Customer");
  // The names of the enum's values are written out by hand, so a value added to eGeneratorType
  // stays unknown to the registry until it gets a line here.
  Base::TypeBuilder<eGeneratorType>(registry)
      .Named(Named("eGeneratorType"))
      .Value("Tap", eGeneratorType::Tap)
      .Value("Auto", eGeneratorType::Auto);
  {
    // The builder needs a name because its values are added in a loop instead of one chain, and
    // the block ends its life before the next type is begun.
    Base::TypeBuilder<TutorialKind> kind(registry);
    kind.Named(Named("TutorialKind"));
    // The names come from NameOf, so a new kind needs no line here as long as the enum runs from 0
    // without gaps and TutorialKindCount covers it. A count of 3 would register the values 0, 1
    // and 2.
    for (int value = 0; value < TutorialKindCount; ++value)
      kind.Value(NameOf(static_cast<TutorialKind>(value)), static_cast<TutorialKind>(value));
  }
  // Goes in ahead of TutorialStateData, which has a TutorialState field. Unlike the kinds above,
  // the states are spelled out, so a new one has to be added by hand.
  Base::TypeBuilder<TutorialState>(registry)
      .Named(Named("TutorialState"))
      .Value("None", TutorialState::None)
      .Value("Planned", TutorialState::Planned)
      .Value("Triggered", TutorialState::Triggered)
      .Value("Finished", TutorialState::Finished);

  // Each line pairs a key with the member that holds its value. The pairing is done by hand: a
  // member left out of the chain is not part of the type as the registry sees it, and a key tied
  // to the wrong member of the same type would still compile.
  Record<CustomerAppearance>(registry, "CustomerAppearance")
      .Field("Name", &CustomerAppearance::Name)
      .Field("AssetBundleName", &CustomerAppearance::AssetBundleName)
      .Field("SkeletonName", &CustomerAppearance::SkeletonName)
      .Field("PhotoName", &CustomerAppearance::PhotoName)
      .Field("Offset", &CustomerAppearance::Offset)
      .Field("SetFixedEntrance", &CustomerAppearance::SetFixedEntrance)
      .Field("FixedEntranceX", &CustomerAppearance::FixedEntranceX)
      .Field("HasWalkingAnimation", &CustomerAppearance::HasWalkingAnimation)
      .Field("SkinToSet", &CustomerAppearance::SkinToSet)
      .Field("WalkInWithoutLoopAndWithDishAtAnimationEnd",
             &CustomerAppearance::WalkInWithoutLoopAndWithDishAtAnimationEnd)
      .Field("WalkInAnimationEndingTime", &CustomerAppearance::WalkInAnimationEndingTime)
      .Field("WalkOutWithoutWalkingAnimation", &CustomerAppearance::WalkOutWithoutWalkingAnimation);
  // A record and not a component, so it has no place of its own in a scene.
  // RestaurantAudioManager, registered in RegisterKitchen, carries it in its restaurantAudio
  // field.
  Record<RestaurantAudio>(registry, "RestaurantAudio")
      .Field("comboSoundByComboLevel", &RestaurantAudio::comboSoundByComboLevel)
      .Field("levelMusic", &RestaurantAudio::levelMusic)
      .Field("orderPopUp", &RestaurantAudio::orderPopUp)
      .Field("customerCash", &RestaurantAudio::customerCash)
      .Field("trashSfx", &RestaurantAudio::trashSfx)
      .Field("servingSfx", &RestaurantAudio::servingSfx);
  // Described before Transformer, whose transformerSfx field takes these sounds.
  Record<TransformerSfx>(registry, "TransformerSfx")
      .Field("inProgress", &TransformerSfx::inProgress)
      .Field("burned", &TransformerSfx::burned)
      .Field("onPlateSound", &TransformerSfx::onPlateSound);
  // The tutorial progress is described from the inside out: first the state of one tutorial, next
  // the container with its list, and later TutorialManager with its tutorialStateContainer field.
  // Keep that order when adding another layer.
  Record<TutorialStateData>(registry, "TutorialStateData")
      .Field("TutorialKind", &TutorialStateData::TutorialKind)
      .Field("TutorialState", &TutorialStateData::TutorialState)
      .Field("Variant", &TutorialStateData::Variant);
  Record<TutorialStateContainer>(registry, "TutorialStateContainer")
      .Field("TutorialStates", &TutorialStateContainer::TutorialStates);
  // The step is a type nested in TutorialBase. Its registered name joins the two with a dot,
  // giving "Simmerak.Legacy.TutorialBase.Step", where C++ writes a double colon.
  Record<TutorialBase::Step>(registry, "TutorialBase.Step")
      .Field("Collider", &TutorialBase::Step::Collider)
      .Field("Visuals", &TutorialBase::Step::Visuals)
      .Field("Outline", &TutorialBase::Step::Outline);
}

// Describes the objects of the kitchen itself. Bases come before the types built on them:
// UpgradeObject precedes Dish, Transformer and Generator. Component expects the full name, so the
// calls wrap it in Named, whereas Record adds the prefix by itself.
void RegisterKitchen(Base::Registry& registry) {
  // One switch is open to data. The skills and special customers the manager also holds are
  // missing from the chain because its Build method makes them from the configuration.
  Component<ConfigManager, Engine::Component>(registry, Named("ConfigManager"))
      .Field("UseDynamicDifficultyAdjustment", &ConfigManager::UseDynamicDifficultyAdjustment);
  // The second template argument is the base class. These five fields are listed once, on the
  // base, and Dish, Transformer and Generator below add just their own.
  Component<UpgradeObject, Engine::Component>(registry, Named("UpgradeObject"))
      .Field("id", &UpgradeObject::id)
      .Field("level", &UpgradeObject::level)
      .Field("showAtHigherLevels", &UpgradeObject::showAtHigherLevels)
      .Field("showIfLocked", &UpgradeObject::showIfLocked)
      .Field("copyObject", &UpgradeObject::copyObject);
  Component<UpgradeEffect, Engine::Component>(registry, Named("UpgradeEffect"))
      .Field("prototype", &UpgradeEffect::prototype)
      .Field("particles", &UpgradeEffect::particles)
      .Field("particlesPerSecond", &UpgradeEffect::particlesPerSecond);
  // This record sits among the components because IngredientOffseter, right after it, has the
  // offsets field made of such cells.
  Record<OffsetCell>(registry, "OffsetCell")
      .Field("Objects", &OffsetCell::Objects)
      .Field("yOffset", &OffsetCell::yOffset);
  Component<IngredientOffseter, Engine::Component>(registry, Named("IngredientOffseter"))
      .Field("offsets", &IngredientOffseter::offsets);
  Component<DishPositionOverride, Engine::Component>(registry, Named("DishPositionOverride"))
      .Field("OverrideLevel", &DishPositionOverride::OverrideLevel)
      .Field("Positioner", &DishPositionOverride::Positioner);
  // The target of the RoundTimer handle in RegisterRecords. Renaming it here means renaming it
  // there too; the same holds for ProgressVisuals, UpgradeObject, Dish, Transformer and Generator.
  Component<RoundTimer, Engine::Component>(registry, Named("RoundTimer"))
      .Field("background", &RoundTimer::background)
      .Field("fillBar", &RoundTimer::fillBar)
      .Field("secondBackground", &RoundTimer::secondBackground)
      .Field("secondFillBar", &RoundTimer::secondFillBar)
      .Field("switchPoint", &RoundTimer::switchPoint)
      .Field("scale", &RoundTimer::scale);
  Component<ProgressBar, Engine::Component>(registry, Named("ProgressBar"))
      .Field("fill", &ProgressBar::fill)
      .Field("color", &ProgressBar::color)
      .Field("likeIcon", &ProgressBar::likeIcon);
  Component<ProgressVisuals, Engine::Component>(registry, Named("ProgressVisuals"))
      .Field("normalGfx", &ProgressVisuals::normalGfx)
      .Field("inProgressGfx", &ProgressVisuals::inProgressGfx)
      .Field("doneGfx", &ProgressVisuals::doneGfx)
      .Field("burnedGfx", &ProgressVisuals::burnedGfx)
      .Field("copyFrom", &ProgressVisuals::copyFrom);
  // Built on UpgradeObject and not directly on Engine::Component, so a dish also has an id, a
  // level and the other fields described there. The keys repeat the members letter for letter,
  // including the m_ of the last one.
  Component<Dish, UpgradeObject>(registry, Named("Dish"))
      .Field("OrderScaleOverride", &Dish::OrderScaleOverride)
      .Field("baseIngredientsOverride", &Dish::baseIngredientsOverride)
      .Field("onlyAcceptDishCopy", &Dish::onlyAcceptDishCopy)
      .Field("ingredientsRequiredBeforeCanBeServed", &Dish::ingredientsRequiredBeforeCanBeServed)
      .Field("numberOfIngredientsRequiredBeforeCanBeServed",
             &Dish::numberOfIngredientsRequiredBeforeCanBeServed)
      .Field("cantBeThrashed", &Dish::cantBeThrashed)
      .Field("m_orderOnCustomerOrderFrame", &Dish::m_orderOnCustomerOrderFrame);
  // Shares the UpgradeObject base with Dish and Generator. The sounds in transformerSfx are the
  // TransformerSfx record from RegisterRecords.
  Component<Transformer, UpgradeObject>(registry, Named("Transformer"))
      .Field("transformerSfx", &Transformer::transformerSfx)
      .Field("acceptDishesOnly", &Transformer::acceptDishesOnly);
  Component<Generator, UpgradeObject>(registry, Named("Generator"))
      .Field("doneSfx", &Generator::doneSfx)
      .Field("serveOnlyTheseDishes", &Generator::serveOnlyTheseDishes)
      .Field("serveOnlyTheseTransformers", &Generator::serveOnlyTheseTransformers)
      .Field("animationOffset", &Generator::animationOffset)
      .Field("disableAnimations", &Generator::disableAnimations);
  // Described just before HeatersManager, which lists heaters in its own field. A heater is a
  // plain record, so it exists as part of that component and not as a component of its own.
  Record<Heater>(registry, "Heater")
      .Field("transformers", &Heater::transformers)
      .Field("roundTimer", &Heater::roundTimer)
      .Field("decreaseTimeTemperature", &Heater::decreaseTimeTemperature)
      .Field("temperatureChangerValue", &Heater::temperatureChangerValue)
      .Field("stateVisual", &Heater::stateVisual)
      .Field("visualCurve", &Heater::visualCurve);
  Component<HeatersManager, Engine::Component>(registry, Named("HeatersManager"))
      .Field("heaters", &HeatersManager::heaters);
  // EffectMove and TransformEffects offer no fields to data, yet they still need an entry to be
  // known by name.
  Component<EffectMove, Engine::Component>(registry, Named("EffectMove"));
  Component<TransformEffects, Engine::Component>(registry, Named("TransformEffects"));
  // The key thrashCan, like cantBeThrashed on Dish, is compared as text, so its spelling is part
  // of the data format and must stay in step with the data.
  Component<Chef, Engine::Component>(registry, Named("Chef"))
      .Field("dishVisuals", &Chef::dishVisuals)
      .Field("thrashCan", &Chef::thrashCan);
  Component<RestaurantAudioManager, Engine::Component>(registry, Named("RestaurantAudioManager"))
      .Field("restaurantAudio", &RestaurantAudioManager::restaurantAudio);
}

// Describes the guests, how they look and move, and the progress of the level they are served in.
// It relies on RegisterRecords for the Customer reference and the CustomerAppearance record.
void RegisterGuests(Base::Registry& registry) {
  Component<CustomOrderPositioner, Engine::Component>(registry, Named("CustomOrderPositioner"))
      .Field("progressBar", &CustomOrderPositioner::progressBar)
      .Field("dishPositions", &CustomOrderPositioner::dishPositions);
  // The target of the Customer handle, so this name and the one in RegisterRecords have to change
  // together.
  Component<Customer, Engine::Component>(registry, Named("Customer"))
      .Field("defaultMovementSpeed", &Customer::defaultMovementSpeed)
      .Field("movementSpeedRandomizer", &Customer::movementSpeedRandomizer)
      .Field("progressBar", &Customer::progressBar)
      .Field("orderBackground", &Customer::orderBackground)
      .Field("skelarObject", &Customer::skelarObject);
  Component<CustomerAnimator, Engine::Component>(registry, Named("CustomerAnimator"))
      .Field("pauseBetweenIdles", &CustomerAnimator::pauseBetweenIdles);
  // The keys here begin in lower case, while CustomerAppearance has AssetBundleName and
  // SkeletonName in upper case. Both follow the spelling of their own members, so a key cannot
  // simply be copied from one type to the other.
  Component<SimpleSkelarSkeletonLoader, Engine::Component>(registry,
                                                           Named("SimpleSkelarSkeletonLoader"))
      .Field("assetBundleName", &SimpleSkelarSkeletonLoader::assetBundleName)
      .Field("skeletonName", &SimpleSkelarSkeletonLoader::skeletonName)
      .Field("animationToSet", &SimpleSkelarSkeletonLoader::animationToSet)
      .Field("animationToSetLoop", &SimpleSkelarSkeletonLoader::animationToSetLoop);
  // The looks in customerAppearances are the records described in RegisterRecords; a new property
  // of a guest's look is added there and not here.
  Component<CustomersAppearanceManager, Engine::Component>(registry,
                                                           Named("CustomersAppearanceManager"))
      .Field("customerAppearances", &CustomersAppearanceManager::customerAppearances)
      .Field("customerTemplate", &CustomersAppearanceManager::customerTemplate);
  Component<CustomersManager, Engine::Component>(registry, Named("CustomersManager"))
      .Field("customerPositions", &CustomersManager::customerPositions)
      .Field("entrancePosition", &CustomersManager::entrancePosition);
  // The difficulty adjuster and the skill executor have no fields for data to set, so a name and a
  // base are their whole entry.
  Component<DynamicDifficultyAdjuster, Engine::Component>(registry,
                                                          Named("DynamicDifficultyAdjuster"));
  Component<SpecialCustomerSkillExecutor, Engine::Component>(registry,
                                                             Named("SpecialCustomerSkillExecutor"));
  // Next to the outcome and the delay, three boost flags are exposed, so data can give them a
  // starting value as well as code.
  Component<LevelProgress, Engine::Component>(registry, Named("LevelProgress"))
      .Field("levelPassed", &LevelProgress::levelPassed)
      .Field("levelFailed", &LevelProgress::levelFailed)
      .Field("prefailDelay", &LevelProgress::prefailDelay)
      .Field("DontBurnBoostActive", &LevelProgress::DontBurnBoostActive)
      .Field("InstantCookBoostActive", &LevelProgress::InstantCookBoostActive)
      .Field("DoubleCashBoostActive", &LevelProgress::DoubleCashBoostActive);
}

// Describes the helpers around the play: interface, tracking, start-up, music and small scene
// scripts. Many have no fields and are registered just so that their names resolve.
void RegisterGlue(Base::Registry& registry) {
  Component<GUIManager, Engine::Component>(registry, Named("GUIManager"));
  Component<PluginManagerInitialization, Engine::Component>(registry,
                                                            Named("PluginManagerInitialization"));
  Component<DataTrackingHandler, Engine::Component>(registry, Named("DataTrackingHandler"));
  // ShowGDPR has an empty body, but the entry is still needed for data that names the component.
  Component<GDPRHandler, Engine::Component>(registry, Named("GDPRHandler"));
  Component<LegacyHudFeed, Engine::Component>(registry, Named("LegacyHudFeed"));
  Component<Background_AR_20_9, Engine::Component>(registry, Named("Background_AR_20_9"));
  Component<DoNotUnload, Engine::Component>(registry, Named("DoNotUnload"));
  Component<CenterHelper, Engine::Component>(registry, Named("CenterHelper"));
  Component<ContentPositionHelper, Engine::Component>(registry, Named("ContentPositionHelper"));
  Component<CurrentBackgroundMusic, Engine::Component>(registry, Named("CurrentBackgroundMusic"))
      .Field("backgroundMusic", &CurrentBackgroundMusic::backgroundMusic);
  // Effect is a framework type, so its full name is given directly; Named would wrongly put the
  // legacy prefix in front. Only a reference is added here, not a component entry.
  Engine::SceneTypes::AddReference<Tarvello::Effects::Effect>(registry, "Tarvello.Effects.Effect");
  // The one type in this function whose base is a HUD panel instead of Engine::Component.
  // LosingDishGoalTutorial in RegisterLessons has a uiShade field.
  Component<UIShade, UI::UIBaseHUDPanel>(registry, Named("UIShade"))
      .Field("shade", &UIShade::shade);
  Component<FPSCounter, Engine::Component>(registry, Named("FPSCounter"))
      .Field("refreshingDelayInSeconds", &FPSCounter::refreshingDelayInSeconds);
  Component<CreditsScroller, Engine::Component>(registry, Named("CreditsScroller"))
      .Field("scrollingSpeed", &CreditsScroller::scrollingSpeed);
  Component<DynamicLanguageChanger, Engine::Component>(registry, Named("DynamicLanguageChanger"));
  Component<Rotate, Engine::Component>(registry, Named("Rotate"));
  Component<SetObjectActiveByInternetAccessStatus, Engine::Component>(
      registry, Named("SetObjectActiveByInternetAccessStatus"))
      .Field("sceneObjectToActivateByNoInternetAccess",
             &SetObjectActiveByInternetAccessStatus::sceneObjectToActivateByNoInternetAccess);
}

// Shortens the entry of a tutorial that derives directly from TutorialBase, and adds the name
// prefix itself. A tutorial with another base has to call Component with that base, or the
// registry would be told the wrong parent.
template <typename T>
Base::TypeBuilder<T> Lesson(Base::Registry& registry, const char* name) {
  return Component<T, TutorialBase>(registry, Named(name));
}

// Describes the tutorials after their manager. TutorialBase precedes the types built on it, and
// OneStepIconTutorial precedes the four that extend it, so a base has its entry before a derived
// type names it.
void RegisterLessons(Base::Registry& registry) {
  // Its tutorialStateContainer field uses the record registered in RegisterRecords, which must
  // therefore have run before.
  Component<TutorialManager, Engine::Component>(registry, Named("TutorialManager"))
      .Field("resetTutorialsButton", &TutorialManager::resetTutorialsButton)
      .Field("shadeScreenBlocker", &TutorialManager::shadeScreenBlocker)
      .Field("mask1", &TutorialManager::mask1)
      .Field("mask2", &TutorialManager::mask2)
      .Field("NonBlockedCanvas", &TutorialManager::NonBlockedCanvas)
      .Field("shadeColor", &TutorialManager::shadeColor)
      .Field("tutorialStateContainer", &TutorialManager::tutorialStateContainer);
  // Kind and steps are described once for the whole family. They rest on the TutorialKind enum and
  // the TutorialBase.Step record from RegisterRecords, and the tutorials below list just what they
  // add.
  Component<TutorialBase, Engine::Component>(registry, Named("TutorialBase"))
      .Field("Kind", &TutorialBase::Kind)
      .Field("steps", &TutorialBase::steps);
  // Lesson would give the same entry, since the base is TutorialBase. The long form matches the
  // four entries that follow, which have this type as their base and so cannot use Lesson.
  Component<OneStepIconTutorial, TutorialBase>(registry, Named("OneStepIconTutorial"))
      .Field("iconToHighlight", &OneStepIconTutorial::iconToHighlight);
  // This tutorial and the next three add no fields; the icon they highlight comes from
  // iconToHighlight on their base.
  Component<DontBurnTutorial, OneStepIconTutorial>(registry, Named("DontBurnTutorial"));
  Component<DontTrashTutorial, OneStepIconTutorial>(registry, Named("DontTrashTutorial"));
  Component<NoLosingCustomersTutorial, OneStepIconTutorial>(registry,
                                                            Named("NoLosingCustomersTutorial"));
  Component<TimerTutorial, OneStepIconTutorial>(registry, Named("TimerTutorial"));
  Lesson<FirstTutorial>(registry, "FirstTutorial")
      .Field("firstCustomerOutline", &FirstTutorial::firstCustomerOutline)
      .Field("secondCustomerOutline", &FirstTutorial::secondCustomerOutline)
      .Field("firstDonutFryer", &FirstTutorial::firstDonutFryer);
  Lesson<ComboTutorial>(registry, "ComboTutorial")
      .Field("dishesToBeReadyAtStart", &ComboTutorial::dishesToBeReadyAtStart);
  // A tutorial without a chain of fields, here and further down, is set up in data through the
  // inherited Kind and steps alone.
  Lesson<DishAdditionTutorial>(registry, "DishAdditionTutorial");
  Lesson<BurgerAdditionTutorial>(registry, "BurgerAdditionTutorial")
      .Field("cheeseStackOutline", &BurgerAdditionTutorial::cheeseStackOutline);
  Lesson<SecondRestaurantTutorial>(registry, "SecondRestaurantTutorial")
      .Field("customerOutline", &SecondRestaurantTutorial::customerOutline)
      .Field("grill", &SecondRestaurantTutorial::grill);
  Lesson<FoodFestivalGameTutorial>(registry, "FoodFestivalGameTutorial")
      .Field("pepper", &FoodFestivalGameTutorial::pepper);
  Lesson<BurnedFoodTutorial>(registry, "BurnedFoodTutorial");
  Lesson<LikeMechanicTutorial>(registry, "LikeMechanicTutorial");
  Lesson<LosingDishGoalTutorial>(registry, "LosingDishGoalTutorial")
      .Field("uiShade", &LosingDishGoalTutorial::uiShade);
  Lesson<LifeLosingTutorial>(registry, "LifeLosingTutorial");
  Lesson<PauseTutorial>(registry, "PauseTutorial");
  Lesson<SecondChanceTutorial>(registry, "SecondChanceTutorial")
      .Field("useBoostButton", &SecondChanceTutorial::useBoostButton);
  Lesson<SpecialCustomerTutorial>(registry, "SpecialCustomerTutorial");
  // Derives from TutorialBase and not from SpecialCustomerTutorial, despite the shared name.
  // Fields added to the first phase would not appear here.
  Lesson<SpecialCustomerTutorialSecondPhase>(registry, "SpecialCustomerTutorialSecondPhase")
      .Field("CustomerIsGameplayHelper",
             &SpecialCustomerTutorialSecondPhase::CustomerIsGameplayHelper);
  Lesson<UpgradeTutorial>(registry, "UpgradeTutorial")
      .Field("openUpgradeScreenButton", &UpgradeTutorial::openUpgradeScreenButton)
      .Field("confirmUpgradeButton", &UpgradeTutorial::confirmUpgradeButton)
      .Field("restaurantProgressBar", &UpgradeTutorial::restaurantProgressBar);
  Lesson<MapTutorial>(registry, "MapTutorial");
  // The base is TutorialBase, not MapTutorial, and the same is true of SecondRestaurantMapTutorial
  // below. A field added to MapTutorial would reach neither of them.
  Lesson<UnlockingRestaurantMapTutorial>(registry, "UnlockingRestaurantMapTutorial");
  Lesson<LandmarkTutorial>(registry, "LandmarkTutorial")
      .Field("customerButton", &LandmarkTutorial::customerButton);
  Lesson<SpecialCustomerAlbumTutorial>(registry, "SpecialCustomerAlbumTutorial")
      .Field("albumButton", &SpecialCustomerAlbumTutorial::albumButton);
  Lesson<SecondRestaurantMapTutorial>(registry, "SecondRestaurantMapTutorial");
  Lesson<DailyMissionsTutorial>(registry, "DailyMissionsTutorial")
      .Field("popup", &DailyMissionsTutorial::popup);
  Lesson<BoosterTutorial>(registry, "BoosterTutorial")
      .Field("shopButton", &BoosterTutorial::shopButton)
      .Field("buyCustomersButton", &BoosterTutorial::buyCustomersButton)
      .Field("gemsButton", &BoosterTutorial::gemsButton);
  Lesson<FoodFestivalButtonTutorial>(registry, "FoodFestivalButtonTutorial")
      .Field("foodFestivalButton", &FoodFestivalButtonTutorial::foodFestivalButton)
      .Field("foodFestivalButtonPosition", &FoodFestivalButtonTutorial::foodFestivalButtonPosition);
  // Separate from FoodFestivalButtonTutorial above: the two are siblings under TutorialBase, and
  // neither sees the fields of the other.
  Lesson<FoodFestivalWindowTutorial>(registry, "FoodFestivalWindowTutorial")
      .Field("foodFestivalLastStageButton",
             &FoodFestivalWindowTutorial::foodFestivalLastStageButton);
  // The two city buttons are separate fields and not a list, so pointing at a further city takes a
  // new member and a new line here.
  Lesson<WorldMapTutorial>(registry, "WorldMapTutorial")
      .Field("buttonOK", &WorldMapTutorial::buttonOK)
      .Field("buttonTravel", &WorldMapTutorial::buttonTravel)
      .Field("scrollbar", &WorldMapTutorial::scrollbar)
      .Field("scrollRect", &WorldMapTutorial::scrollRect)
      .Field("sanFranciscoButton", &WorldMapTutorial::sanFranciscoButton)
      .Field("naplesButton", &WorldMapTutorial::naplesButton)
      .Field("cityButtonTransform", &WorldMapTutorial::cityButtonTransform);
}

}  // namespace

// Calls the helpers so that a type is described before others build on it. A new helper belongs
// after RegisterRecords if its fields use the references, enums or records from there.
void RegisterTypes(Base::Registry& registry) {
  // No description is passed here, because the class brings its own static Describe.
  // LegacyLevelConfig below is added in the same way.
  registry.Add<Tarvello::DataPoints::Aliasing::SimmerakGameServicesAliasingService>();
  RegisterConfigTypes(registry);
  RegisterRecords(registry);
  RegisterKitchen(registry);
  RegisterGuests(registry);
  RegisterGlue(registry);
  RegisterLessons(registry);
  registry.Add<LegacyLevelConfig>();
  // The state has no Describe of its own, so its description is passed in as a lambda. The name is
  // written out in full, and Inherits records State as the base.
  registry.Add<LegacyKitchenState>([](Base::TypeBuilder<LegacyKitchenState> type) {
    type.Named("Simmerak.Legacy.LegacyKitchenState").Inherits<Tarvello::States::State>();
  });
}

}  // namespace Simmerak::Legacy
