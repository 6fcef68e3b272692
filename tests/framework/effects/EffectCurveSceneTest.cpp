/*
 * Loads effects from scene text and checks how curve fields are read. Load parses a one-object
 * scene, builds it into the fixture's scene and returns the effect found on it. Good input is
 * judged by evaluating the resulting curves, bad input by the field name in the error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "framework/effects/EffectFixture.h"

namespace Tarvello::Effects {
namespace {

/// A scene file with one object whose effect has the given `data`.
std::string EffectScene(const std::string& data) {
  // `data` is spliced in as raw JSON, so callers pass a complete JSON value and quote their own
  // strings.
  return R"({"format": 1, "name": "test", "source": "scenes/test.yaml", "objects": [
      {"name": "Fade", "ui": true, "components": [{"type": "Tarvello.Effects.Effect",
       "fields": [{"name": "data", "value": )" +
         data + "}]}]}]}";
}

class EffectCurveSceneTest : public Testing::EffectFixture {
 protected:
  Effect& Load(const std::string& data) {
    ::Engine::SceneFile::Parse(EffectScene(data), "test").Build(scene, {});
    return *scenes.Find("Fade")->GetComponent<Effect>();
  }
};

TEST_F(EffectCurveSceneTest, AnEffectAndItsEffectorsTakeCurvesByNameOrByKeys) {
  Effect& effect = Load(R"({"mainEffectCurve": "EaseOut", "effectorData": [
      {"instanceTypeClass": "AlphaEffectorData", "overrideAnimationCurve": true,
       "animationCurve": [[0, 0], [0.5, 1, 0, 0], [1, 0]], "floatValues": [0, 1]}]})");
  const EffectData& data = effect.Data();
  // 0.75 at half time is 1 - 0.5 * 0.5; the default curve checked below gives 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(data.mainEffectCurve.Evaluate(0.5f), 0.75f) << "ends flat";
  ASSERT_EQ(data.effectorData.size(), 1u);
  const ::Engine::AnimationCurve& own = data.effectorData[0]->animationCurve;
  ASSERT_EQ(own.Length(), 3);
  EXPECT_FLOAT_EQ(own.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(own.Evaluate(1), 0);

  // Left out, the curves keep their defaults.
  Effect& plain = scene.CreateUiObject("Plain").AddComponent<Effect>();
  EXPECT_FLOAT_EQ(plain.Data().mainEffectCurve.Evaluate(0.5f), 0.25f);
}

TEST_F(EffectCurveSceneTest, AnUnknownNameOrMalformedKeysFailNamingTheField) {
  // The rejected values are an unknown name, an empty list, keys of one or three numbers, a key
  // with text for a number, and a bare number.
  for (const char* curve :
       {R"("Bouncy")", R"([])", R"([[0]])", R"([[0, 0, 1]])", R"([[0, "a"]])", R"(3)"}) {
    // Each case builds into a manager of its own, so nothing left by a failed build reaches the
    // next case.
    try {
      ::Engine::SceneManager manager;
      ::Engine::Scene& other = manager.CreateScene("other");
      ::Engine::SceneFile::Parse(EffectScene(std::string(R"({"mainEffectCurve": )") + curve + "}"),
                                 "test")
          .Build(other, {});
      ADD_FAILURE() << "read: " << curve;
    } catch (const ::Engine::SceneFileError& error) {
      EXPECT_NE(std::string(error.what()).find("mainEffectCurve"), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace Tarvello::Effects
