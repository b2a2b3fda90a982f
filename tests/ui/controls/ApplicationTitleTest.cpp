// The application's title, which captions the report of an error that escapes an event handler.
#include "Zelbran.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

TEST(ApplicationTitle, DefaultsToTheProgramName) {
  // On Linux this link points to the running binary, so the expected name follows the executable
  // even when it is renamed.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  std::string caption;
  // Answers IDOK itself and captures the local caption by reference, so it must not stay installed
  // after the test returns.
  auto previous = ui::SetMessageBoxHandler([&](ui::TWinControl*, const std::string&, const std::string& c, unsigned) {
    caption = c;
    return ui::IDOK;
  });
  ui::Application.HandleException(std::runtime_error("broken"));
  EXPECT_EQ(caption, program);
  EXPECT_EQ(ui::Application.Title(), program);

  ui::Application.SetTitle("Names");
  ui::Application.HandleException(std::runtime_error("broken"));
  EXPECT_EQ(caption, "Names");
  ui::Application.SetTitle("");
  // Puts back the earlier handler before caption goes out of scope.
  ui::SetMessageBoxHandler(previous);
}
