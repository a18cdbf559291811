/*
 * Builds a scene with two audio sources and a switch object holding four buttons and four images,
 * then presses each button and checks that its image appears while the opposite one disappears.
 * The same presses must leave both volumes and the stored preferences as they were.
 */
#include "menus/sound_setting.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "menus_support.h"

namespace {

using menus_test::Get;
using menus_test::Shown;

TEST(SoundSetting, ButtonsSwapTheirImagesAndLeaveVolumesAndStoreAlone) {
  menus_test::TempContent content;
  content.Build({"Sound"});
  // Each button followed by its image, as the component lists them.
  std::string objects = R"([
    {"name": "Music", "components": [{"type": "AudioSource", "volume": 0.25}]},
    {"name": "Click", "components": [{"type": "AudioSource", "volume": 0.75}]},
    {"name": "Switch", "components": [{"type": "SoundSetting")";
  // The component above is left open on purpose. The loops add its fields to objects and gather
  // the child objects here, because the children can only be written once the component is closed.
  std::string children;
  for (const char* name : {"MusicON", "MusicOff", "SoundON", "SoundOff"}) {
    objects += std::string(R"(, ")") + name + R"(": "/Switch/)" + name + R"(")";
    // Only the first child goes without a comma; the images added later can always start with one.
    children += std::string(children.empty() ? "" : ", ") + R"({"name": ")" + name +
                R"(", "rect": [0, 0, 10, 10], "components": [{"type": "Button"}]})";
  }
  for (auto [field, object] : {std::pair{"MusicOnImage", "MusicOnImage"},
                               {"MusicOffImage", "MusicOffImage"},
                               {"SoundOnImage", "SoundOnImage"},
                               {"SoundOffImage", "SoundOffImage"}}) {
    objects += std::string(R"(, ")") + field + R"(": "/Switch/)" + object + R"(")";
    children += std::string(R"(, {"name": ")") + object +
                R"(", "rect": [0, 0, 10, 10], "components": [{"type": "Image"}]})";
  }
  // Closes the component and its list, then adds the children and closes the switch object and the
  // scene's list.
  objects += "}], \"children\": [" + children + "]}]";
  content.Scene("Sound", objects);
  auto world = menus_test::MakeWorld(content.path());
  ASSERT_TRUE(world->scenes().LoadNow("Sound"));
  world->RunFrame();

  struct Press {
    const char* button;
    const char* shown;
    const char* hidden;
  };
  // Off comes before on in each pair, so the image that has to disappear is visible before each
  // press.
  for (const Press& p : {Press{"MusicOff", "MusicOffImage", "MusicOnImage"},
                         Press{"MusicON", "MusicOnImage", "MusicOffImage"},
                         Press{"SoundOff", "SoundOffImage", "SoundOnImage"},
                         Press{"SoundON", "SoundOnImage", "SoundOffImage"}}) {
    // Hidden first, so that only the press can make it visible.
    menus_test::Object(*world, std::string("/Switch/") + p.shown).SetActive(false);
    ASSERT_TRUE(Get<furrow::Button>(*world, std::string("/Switch/") + p.button).Click());
    EXPECT_TRUE(Shown(*world, std::string("/Switch/") + p.shown)) << p.button;
    EXPECT_FALSE(Shown(*world, std::string("/Switch/") + p.hidden)) << p.button;
  }
  // The two volumes differ and are neither 0 nor 1, so muting, full volume or a mix-up of the
  // sources would show.
  EXPECT_FLOAT_EQ(Get<furrow::AudioSource>(*world, "/Music").volume(), 0.25f);
  EXPECT_FLOAT_EQ(Get<furrow::AudioSource>(*world, "/Click").volume(), 0.75f);
  EXPECT_TRUE(world->prefs().All().empty());
}

}  // namespace
