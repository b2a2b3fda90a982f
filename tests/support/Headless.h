// Makes Qt run without a display, for tests, benchmarks and fuzz targets alike.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace testing_support {

// The offscreen platform unless the environment names another, and a private runtime folder so that
// Qt does not warn about a missing one. Call before the QApplication is made.
inline void PrepareHeadlessQt() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (std::getenv("XDG_RUNTIME_DIR")) return;
  const auto dir = std::filesystem::temp_directory_path() / ("zelbran-xdg-" + std::to_string(getuid()));
  std::filesystem::create_directories(dir);
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

}  // namespace testing_support
