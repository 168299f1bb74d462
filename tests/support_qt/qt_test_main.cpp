#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // ctest's test discovery runs the program without the tests' environment, and there may be
  // no display at all: the widgets are drawn off screen unless told otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
