#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // ctest's test discovery runs the program without the tests' environment, and there may be
  // no display at all: the widgets are drawn off screen unless told otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Whatever a test saves goes to a folder of this run, never to the user's own settings.
  QTemporaryDir settings;
  if (!settings.isValid()) return 2;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    for (const auto scope : {QSettings::UserScope, QSettings::SystemScope})
      QSettings::setPath(format, scope, settings.path());
  }
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
