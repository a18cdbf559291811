#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace furrow {

// How many samples a pixel the scene is drawn with, and why, for the start-up log.
struct AntiAliasing {
  int samples = 0;  // 0: off
  std::string reason;
};

// `requested` is --msaa's number, or nothing for auto: 4 samples (or the most the context
// offers, if fewer) on a GPU, none on a software rasteriser, named by `glRenderer`, which
// emulates every sample and would spend most of a frame on it. A number is honoured, clamped
// to `mostSamples`; fewer than 2 samples is no multisampling.
AntiAliasing ChooseAntiAliasing(std::string_view glRenderer, std::optional<int> requested,
                                int mostSamples);

// "anti-aliasing: 4 samples", "anti-aliasing: off (software rasteriser llvmpipe)".
std::string Describe(const AntiAliasing& choice);

}  // namespace furrow
