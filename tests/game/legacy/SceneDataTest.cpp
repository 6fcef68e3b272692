/*
 * Checks that data from bundles, scene JSON and templates arrives in the right component fields.
 * The fixture installs a data module whose one asset is a small figure, which the loader tests
 * fetch through the same module the game code asks. The hand-built objects are kept inactive while
 * their components and fields are filled in, then activated, and frames are stepped where the
 * result takes time. The later tests cover references: those named in a scene, those copied from
 * one device to another and those inside a cloned hierarchy.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Figure.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFigure.h"
#include "framework/effects/Effect.h"
#include "game/legacy/LegacyFixture.h"
#include "game/legacy/customers/Customer.h"
#include "game/legacy/customers/SimpleSkelarSkeletonLoader.h"
#include "game/legacy/kitchen/ProgressViews.h"
#include "game/legacy/scene/SmallScripts.h"
#include "game/support/FakeAssets.h"

namespace Simmerak::Legacy {
namespace {

/// A figure with one bone and two clips.
constexpr const char* FigureJson = R"({"bones": [{"name": "root", "parent": -1, "rest":
    {"position": [0, 0], "rotation": 0, "scale": [1, 1]}, "slot": "root", "attachment": "",
    "drawOrder": 0}], "clips": [{"name": "idle", "duration": 1, "tracks": []},
    {"name": "wave", "duration": 2, "tracks": []}], "skins": [{"name": "nia", "entries": []}]})";

/// Bundles holding one figure file, "figures/wave".
class FigureAssets : public Simmerak::Testing::FakeAssets {
 public:
  // Answers only when the bundle is in the loaded set and the path is the one known figure; any
  // other request gets nullopt, just as an absent asset would.
  std::optional<std::vector<std::uint8_t>> LoadAsset(const std::string& bundle,
                                                     const std::string& path) override {
    if (!loaded.count(bundle) || path != "figures/wave") return std::nullopt;
    const std::string json = FigureJson;
    // Built from the string's own range, so the bytes are exactly the JSON text without a
    // terminating zero.
    return std::vector<std::uint8_t>(json.begin(), json.end());
  }
};

class DataWithAssets : public Simmerak::Testing::FakeDataModule {
 public:
  // Null until the fixture fills it in. The pointer is not owned, so the assets object has to
  // outlive every use of the module.
  Data::AssetBundles::IAssets* Assets() const override { return assets; }
  FigureAssets* assets = nullptr;
};

class LegacySceneDataTest : public Testing::LegacyTest {
 protected:
  // The bundle is marked as loaded and the assets are attached before the module is published, so
  // code that asks the module afterwards finds the figure straight away.
  LegacySceneDataTest() {
    assets.loaded.insert("skelar_0");
    module->assets = &assets;
    Modules::ModulesTestAccess::SetData(module);
  }

  // Splices the text into the scene envelope unchecked, so the argument must be a complete JSON
  // array, brackets included.
  std::string SceneJson(const std::string& objects) {
    return R"({"format": 1, "name": "legacy", "source": "scenes/legacy.yaml", "objects": )" +
           objects + "}";
  }

  // Declared before the module that points at it: members are destroyed in reverse order, so the
  // fixture lets go of its module reference first.
  FigureAssets assets;
  std::shared_ptr<DataWithAssets> module = std::make_shared<DataWithAssets>();
};

TEST_F(LegacySceneDataTest, TheLoaderDressesAWorldOrAUiFigureAndStartsItsClipAFrameLater) {
  struct Case {
    const char* name;
    bool ui;
    std::string clip;
    bool loop;
  };
  // The cases cover a looping clip on a world figure, a clip played once on a UI figure, and an
  // empty clip name, which still loads the figure but must start nothing.
  for (const Case& c : {Case{"world", false, "wave", true}, Case{"canvas", true, "wave", false},
                        Case{"no clip", false, "", false}}) {
    SCOPED_TRACE(c.name);
    Engine::GameObject& object = c.ui ? scene.CreateUiObject(c.name) : scene.CreateObject(c.name);
    // Keeps the loader from starting until its skeleton and clip names are set below.
    object.SetActive(false);
    // Exactly one of the two figure pointers is non-null in each case, and the later choices
    // between them rely on that.
    Engine::Figure* world = c.ui ? nullptr : &object.AddComponent<Engine::Figure>();
    Engine::UiFigure* ui = c.ui ? &object.AddComponent<Engine::UiFigure>() : nullptr;
    auto& loader = object.AddComponent<SimpleSkelarSkeletonLoader>();
    loader.skeletonName = "figures/wave";
    loader.animationToSet = c.clip;
    loader.animationToSetLoop = c.loop;
    object.SetActive(true);
    Step(0.02);
    // The figure has its data after the first step, but the clip is looked for only after a second
    // one, because the loader starts it a frame later.
    Engine::FigureTrack& track = world ? world->Track() : ui->Track();
    EXPECT_TRUE(world ? world->HasData() : ui->HasData());
    Step(0.02);
    auto entry = track.Current();
    if (c.clip.empty()) {
      EXPECT_FALSE(entry) << "loaded, and nothing plays";
      continue;
    }
    // Stops the test here on a missing entry, since the next lines read through it.
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->ClipName(), c.clip);
    EXPECT_EQ(entry->Loop(), c.loop);
  }
}

TEST_F(LegacySceneDataTest, ALoaderWhoseObjectGoesBeforeItsClipStartsEndsQuietly) {
  Engine::GameObject& object = Dormant("Short-lived");
  object.AddComponent<Engine::Figure>();
  auto& loader = object.AddComponent<SimpleSkelarSkeletonLoader>();
  loader.skeletonName = "figures/wave";
  loader.animationToSet = "wave";
  object.SetActive(true);
  // One step is enough to load the figure but not to start the clip, as the test above shows, so
  // the destruction below falls exactly between the two.
  Step(0.02);
  object.Destroy();
  // The load's routine outlives the object on the host; under the sanitizers a step into the
  // freed loader or figure fails here.
  Step(0.02);
  Step(0.02);
  EXPECT_TRUE(scenes.FindComponents<SimpleSkelarSkeletonLoader>(true).empty());
}

TEST_F(LegacySceneDataTest, AScenesPatienceGradientShadeAndParticleLayerReachTheirComponents) {
  // The gradient lists its key for time 1 before the one for time 0, so an unsorted gradient would
  // give the wrong ends. Shade names Dim by object name and is itself inactive, which covers
  // references held by objects that have not started.
  Engine::SceneFile::Parse(SceneJson(R"([
      {"name": "Bar", "components": [{"type": "Simmerak.Legacy.ProgressBar", "fields": [
        {"name": "color", "value": {"colorKeys": [
          {"time": 1, "color": "#00FF00"}, {"time": 0, "color": "#FF0000"}]}}]}]},
      {"name": "Glow", "components": [{"type": "Engine.ParticleEmitter", "fields": [
        {"name": "sortingLayerName", "value": "OrderFrames"}]}]},
      {"name": "Dim", "ui": true, "components": [{"type": "Tarvello.Effects.Effect"}]},
      {"name": "Shade", "ui": true, "active": false, "components": [
        {"type": "Simmerak.Legacy.UIShade", "fields": [
          {"name": "shade", "value": {"ref": "Dim"}}]}]}])"),
                           "legacy")
      .Build(scene, {});
  auto* bar = scenes.Find("Bar")->GetComponent<ProgressBar>();
  ASSERT_NE(bar, nullptr);
  // A six-digit colour has no alpha part and comes out opaque: #FF0000 becomes 1, 0, 0, 1.
  EXPECT_EQ(bar->color.Evaluate(0), (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(bar->color.Evaluate(1), (Engine::Color{0, 1, 0, 1})) << "keys sorted by time";
  EXPECT_EQ(scenes.Find("Glow")->GetComponent<Engine::ParticleEmitter>()->sortingLayerName,
            "OrderFrames");
  Engine::GameObject* shadeObject = nullptr;
  // Shade is built inactive, so it is picked out of the scene's roots by name instead of through
  // the lookup used for the active objects.
  for (Engine::GameObject* root : scene.RootObjects())
    if (root->Name() == "Shade") shadeObject = root;
  ASSERT_NE(shadeObject, nullptr);
  auto* shade = shadeObject->GetComponent<UIShade>();
  ASSERT_NE(shade, nullptr);
  // The scene refers to an object, yet the field holds that object's Effect component: the
  // reference is resolved to the type the field declares.
  EXPECT_EQ(shade->shade.Get(), scenes.Find("Dim")->GetComponent<Tarvello::Effects::Effect>());
}

TEST_F(LegacySceneDataTest, CopiedVisualsTakeTheSortingLayerOfTheDeviceTheyJoin) {
  Engine::GameObject& source = Dormant("Fryer");
  auto& from = source.AddComponent<ProgressVisuals>();
  Engine::GameObject& smoke = source.AddChild("Smoke");
  smoke.AddComponent<Engine::ParticleEmitter>();
  Engine::GameObject& glow = source.AddChild("Glow");
  glow.AddComponent<Engine::SpriteRenderer>();
  // The word in the name is what excludes this visual; in every other respect it is like Glow.
  Engine::GameObject& keep = source.AddChild("Glow dontcopy");
  keep.AddComponent<Engine::SpriteRenderer>();
  from.doneGfx = {&smoke, &glow, &keep};
  source.SetActive(true);

  Engine::GameObject& device = Dormant("SecondFryer");
  // The device's layer is read from a renderer on its child, so the copies must end up on
  // UnderCounter whatever layer their originals have.
  device.AddChild("Body").AddComponent<Engine::SpriteRenderer>().sortingLayerName = "UnderCounter";
  auto& copy = device.AddComponent<ProgressVisuals>();
  // Set while the device is still dormant, because the copying is done by the time activation
  // returns.
  copy.copyFrom = &from;
  device.SetActive(true);

  // Three visuals minus the marked one leaves two, in the source's order. The assertion guards the
  // indexing below.
  ASSERT_EQ(copy.doneGfx.size(), 2u) << "a visual marked dontcopy stays behind";
  EXPECT_EQ(copy.doneGfx[0]->Name(), "Smoke");
  EXPECT_EQ(copy.doneGfx[0]->GetComponent<Engine::ParticleEmitter>()->sortingLayerName,
            "UnderCounter");
  EXPECT_EQ(copy.doneGfx[1]->GetComponent<Engine::SpriteRenderer>()->sortingLayerName,
            "UnderCounter");
}

TEST_F(LegacySceneDataTest, CopiesOfTemplatesHoldTheirOwnParts) {
  // The template stays dormant and only its copy is activated, so whatever changes on the template
  // could only come from a shared part.
  Engine::GameObject& bar = Dormant("PatienceBar");
  auto& template_ = bar.AddComponent<ProgressBar>();
  template_.fill = &bar.AddChild("Fill").AddComponent<Engine::Image>();
  template_.likeIcon = &bar.AddChild("Like");
  template_.color = Engine::Gradient::Between({1, 0, 0, 1}, {0, 1, 0, 1});
  Engine::GameObject& copy = scenes.Clone(bar, nullptr);
  copy.SetActive(true);
  auto* own = copy.GetComponent<ProgressBar>();
  ASSERT_NE(own, nullptr);
  // Were the copy still pointing at the template's image, the progress set below would show on the
  // template instead.
  ASSERT_NE(own->fill.Get(), template_.fill.Get());
  own->SetProgress(0.25f);
  EXPECT_FLOAT_EQ(own->fill->FillAmount(), 0.25f);
  // A quarter of the way from red to green is 1 - 0.25 = 0.75 red and 0.25 green.
  EXPECT_EQ(own->fill->color, (Engine::Color{0.75f, 0.25f, 0, 1}));
  EXPECT_FLOAT_EQ(template_.fill->FillAmount(), 1) << "the template stays as it was";
  // The icon is a direct child of the copied bar, which shows the reference was redirected into
  // the new hierarchy.
  EXPECT_EQ(own->likeIcon->Parent(), &copy);

  // So does a guest with its figure, and an order frame with its marks.
  Engine::GameObject& guest = Dormant("Guest");
  Engine::GameObject& figure = guest.AddChild("Figure");
  auto& frame = guest.AddChild("Frame").AddComponent<CustomOrderPositioner>();
  // A reference held in a list must be redirected on cloning just like one held in a plain field.
  frame.dishPositions = {&guest.AddChild("Dish")};
  guest.AddComponent<Customer>().skelarObject = &figure;
  Engine::GameObject& second = scenes.Clone(guest, nullptr);
  EXPECT_EQ(second.GetComponent<Customer>()->skelarObject->Parent(), &second);
  EXPECT_EQ(second.GetComponentInChildren<CustomOrderPositioner>(true)->dishPositions[0]->Parent(),
            &second);
}

}  // namespace
}  // namespace Simmerak::Legacy
