// The guide's line in German: the translation's task, past the sentences that tell the story,
// as in English.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/text_catalogue.h"
#include "menus/driving_guide.h"

namespace {

// Walks the whole tree depth first and appends to `out`, so one vector can gather several files.
// Repeated objectives are kept.
void CollectObjectives(const nlohmann::json& node, std::vector<std::string>& out) {
  if (node.is_object()) {
    if (auto it = node.find("objectiveofThisLevel"); it != node.end() && it->is_string())
      out.push_back(*it);
    for (const auto& [key, value] : node.items()) CollectObjectives(value, out);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectObjectives(value, out);
  }
}

// The number of the sentence (from 0) of `objective` that `line` starts.
std::size_t SentenceOf(const std::string& objective, const std::string& line) {
  // Counts the ". " breaks that lie before the line. In "The field is levelled. Sow it: drive."
  // the break is at 21 and "Sow it" at 23, so the answer is 1. A line that is not found counts
  // every break.
  std::size_t sentence = 0;
  for (std::size_t at = objective.find(". "); at != std::string::npos && at < objective.find(line);
       at = objective.find(". ", at + 2))
    ++sentence;
  return sentence;
}

TEST(DrivingGuideLanguage, TheGermanLineIsTheTaskOfTheSameSentenceAsTheEnglish) {
  std::string problem;
  std::optional<furrow::TextCatalogue> german =
      furrow::TextCatalogue::Read(std::string(FURROW_LOCALE_DIR) + "/de.mo", problem);
  ASSERT_TRUE(german) << problem;
  std::vector<std::string> objectives;
  for (const auto& file : std::filesystem::recursive_directory_iterator(
           std::string(FURROW_CONTENT_DIR) + "/parts/gameplay"))
    if (file.path().extension() == ".json")
      CollectObjectives(nlohmann::json::parse(std::ifstream(file.path())), objectives);
  // With no objectives found the loop below would pass without checking anything.
  ASSERT_GT(objectives.size(), 15u);
  for (const std::string& english : objectives) {
    const std::string* shown = german->Find(english);
    ASSERT_TRUE(shown) << english;
    const std::string line = DrivingGuide::ShortLine(*shown);
    // The wording differs between the languages, so only the sentence numbers can be compared.
    EXPECT_EQ(SentenceOf(*shown, line), SentenceOf(english, DrivingGuide::ShortLine(english)))
        << english << "\n"
        << *shown << "\n-> " << line;
    // An empty line is found at position 0 and so counts as sentence 0, which would match an
    // English task in the first sentence.
    EXPECT_FALSE(line.empty()) << *shown;
  }
}

}  // namespace
