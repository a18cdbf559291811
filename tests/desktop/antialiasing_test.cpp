/*
 * Runs a table of renderer names, requested sample counts and context limits through
 * ChooseAntiAliasing, then checks the chosen count and the line Describe makes of it.
 */
#include "app/render/antialiasing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace furrow {
namespace {

TEST(AntiAliasing, SamplesByRendererRequestAndWhatTheContextOffers) {
  // An empty `requested` leaves the choice to the renderer's name and the limit, while 0 asks for
  // none; both can end in 0 samples but log different reasons.
  struct Case {
    const char* renderer;
    std::optional<int> requested;
    int most;
    int samples;
    const char* log;
  };
  // Unasked, a hardware renderer gets 4 samples cut to `most`, so a limit of 2 gives 2, and a
  // limit of 1 gives 0 because one sample is no multisampling. A software rasteriser gets 0 even
  // where 8 are offered.
  const Case cases[] = {
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", std::nullopt, 32, 4, "anti-aliasing: 4 samples"},
      {"Mali-G78", std::nullopt, 2, 2, "anti-aliasing: 2 samples (the most the context offers)"},
      {"AMD Radeon", std::nullopt, 1, 0,
       "anti-aliasing: off (the context offers no multisampling)"},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", std::nullopt, 8, 0,
       "anti-aliasing: off (software rasteriser llvmpipe)"},
      {"softpipe", std::nullopt, 4, 0, "anti-aliasing: off (software rasteriser softpipe)"},
      {"Mesa X11 SWRAST", std::nullopt, 4, 0, "anti-aliasing: off (software rasteriser SWRAST)"},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)))", std::nullopt, 4, 0,
       "anti-aliasing: off (software rasteriser SwiftShader)"},
      {"Microsoft Basic Render Driver (Software)", std::nullopt, 8, 0,
       "anti-aliasing: off (software rasteriser Software)"},
      // A number asked for is honoured on any renderer, within what the context offers.
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, 8, 4, "anti-aliasing: 4 samples (asked for)"},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 0, 32, 0, "anti-aliasing: off (asked for)"},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 2, 32, 2, "anti-aliasing: 2 samples (asked for)"},
      {"Mali-G78", 8, 4, 4, "anti-aliasing: 4 samples (asked for 8; the context offers at most 4)"},
      {"AMD Radeon", 4, 0, 0,
       "anti-aliasing: off (asked for 4; the context offers no multisampling)"},
  };
  for (const Case& c : cases) {
    const AntiAliasing choice = ChooseAntiAliasing(c.renderer, c.requested, c.most);
    EXPECT_EQ(choice.samples, c.samples) << c.renderer << ", most " << c.most;
    EXPECT_EQ(Describe(choice), c.log) << c.renderer << ", most " << c.most;
  }
}

}  // namespace
}  // namespace furrow
