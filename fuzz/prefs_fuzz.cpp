// The preference store opened on a file of arbitrary bytes, and read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/storage/sqlite_prefs_store.h"
#include "support/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  static const ScratchFolder folder("prefs");
  // A damaged file is moved aside beside the store: each input starts in an empty folder.
  const fs::path dir = folder.path() / "data";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.sqlite";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::unique_ptr<furrow::PrefsStore> store = furrow::SqlitePrefsStore::Open(file.string());
  for (const auto& [key, value] : store->All()) {
    store->HasKey(key);
    store->GetInt(key);
  }
  store->GetInt("TotalCoins");
  return 0;
}
