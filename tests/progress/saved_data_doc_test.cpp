// docs/saved-data.md lists the stored keys as the game's own table does, row for row.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "progress/stored_keys.h"

namespace {

// The comparison is on whole strings, so spacing and quotes must equal the document's. A numbered
// key K becomes `"K" + vehicle number ("K0")` in the first column.
std::string Row(const StoredKey& k) {
  std::string key = "\"" + std::string(k.key) + "\"";
  if (k.numbered) key += " + vehicle number (\"" + std::string(k.key) + "0\")";
  return "| " + key + " | " + std::to_string(k.absent) + " | " + std::string(k.meaning) + " |\n";
}

// The lines between the table's markers in the document.
std::string DocumentedRows() {
  // A file that cannot be opened yields no lines, so the rows come back empty and the comparison
  // fails.
  std::ifstream file(std::string(FURROW_TEST_DIR) + "/../docs/saved-data.md");
  std::string line, rows;
  bool inside = false;
  while (std::getline(file, line)) {
    if (line == "<!-- stored keys: end -->") inside = false;
    // The quote after the bar keeps out the table's heading and rule lines, which are not keys.
    if (inside && line.starts_with("| \"")) rows += line + "\n";
    if (line == "<!-- stored keys: from src/progress/stored_keys.cpp -->") inside = true;
  }
  return rows;
}

TEST(SavedDataDoc, ListsEveryStoredKeyAsTheTableDoes) {
  std::string expected;
  for (const StoredKey& k : StoredKeys()) expected += Row(k);
  EXPECT_EQ(DocumentedRows(), expected) << "docs/saved-data.md should list:\n" << expected;
}

TEST(StoredKeys, FindsExactKeysAndOwnershipKeysByTheirNumber) {
  // The assertion ends the test before the next line would dereference null.
  ASSERT_NE(FindStoredKey("TotalCoins"), nullptr);
  EXPECT_EQ(FindStoredKey("TotalCoins")->key, "TotalCoins");
  for (const char* owned : {"Car0", "Car9", "Car10"}) {
    ASSERT_NE(FindStoredKey(owned), nullptr) << owned;
    EXPECT_TRUE(FindStoredKey(owned)->numbered) << owned;
  }
  // A number must follow the prefix and end the key, and case counts.
  for (const char* unknown : {"Car", "CarX", "Car1x", "TotalCoinsX", "totalcoins", ""})
    EXPECT_EQ(FindStoredKey(unknown), nullptr) << unknown;
}

}  // namespace
