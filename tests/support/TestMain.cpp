// Test entry point: widget tests run on the offscreen platform inside one QApplication.
#include "support/Headless.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Listing and running tests must never need a display.
  testing_support::PrepareHeadlessQt();
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
