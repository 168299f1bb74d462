// The program: the application object, its title, the one window with the documents named on the
// command line, the message loop.
#include <QApplication>

#include "app/command_line.h"
#include "app/form1.h"
#include "app/start_up.h"
#include "platform/local_time_zone.h"

int main(int argc, char** argv) {
  quorvane::SettleLocalTimeZone();
  QApplication application(argc, argv);
  quorvane::InitialiseApplication();
  quorvane::TForm1 Form1;  // runs FormCreate; leaving main destroys it and runs FormDestroy
  Form1.show();
  quorvane::AddCommandLineDocuments(Form1, QApplication::arguments());
  return application.exec();
}
