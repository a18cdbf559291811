/*
 * Settles the scene's sample count from the request, the context's limit and the renderer's name,
 * and words the reason for the log. A request is answered before the renderer's name is looked at,
 * so asking for 4 on a software rasteriser still gives 4 if the context allows it.
 */
#include "app/render/antialiasing.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace furrow {

namespace {

constexpr int kAutoSamples = 4;

// The renderer's own spelling of the software rasteriser it names, or nothing.
std::optional<std::string> SoftwareRasteriser(std::string_view renderer) {
  static constexpr std::array<std::string_view, 5> kNames = {"llvmpipe", "softpipe", "swrast",
                                                             "swiftshader", "software"};
  // Only the copy is lowered, byte for byte, so a position found in it fits the original too:
  // "Mesa LLVMpipe" gives "LLVMpipe".
  std::string lower(renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::string_view name : kNames)
    if (std::size_t at = lower.find(name); at != std::string::npos)
      return std::string(renderer.substr(at, name.size()));
  return std::nullopt;
}

}  // namespace

AntiAliasing ChooseAntiAliasing(std::string_view glRenderer, std::optional<int> requested,
                                int mostSamples) {
  // A limit of 0 or 1 counts as no multisampling, so most is either 0 or at least 2.
  const int most = mostSamples >= 2 ? mostSamples : 0;
  if (requested) {
    if (*requested < 2) return {0, "asked for"};
    if (most == 0)
      return {0,
              "asked for " + std::to_string(*requested) + "; the context offers no multisampling"};
    if (*requested > most)
      return {most, "asked for " + std::to_string(*requested) + "; the context offers at most " +
                        std::to_string(most)};
    return {*requested, "asked for"};
  }
  if (std::optional<std::string> software = SoftwareRasteriser(glRenderer))
    return {0, "software rasteriser " + *software};
  if (most == 0) return {0, "the context offers no multisampling"};
  if (most < kAutoSamples) return {most, "the most the context offers"};
  // The plain case carries no reason, and Describe then leaves out the brackets.
  return {kAutoSamples, ""};
}

std::string Describe(const AntiAliasing& choice) {
  std::string text = "anti-aliasing: ";
  text += choice.samples == 0 ? "off" : std::to_string(choice.samples) + " samples";
  if (!choice.reason.empty()) text += " (" + choice.reason + ")";
  return text;
}

}  // namespace furrow
