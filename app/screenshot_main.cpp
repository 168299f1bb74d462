// Shows the window with the given documents dropped on it, "Title | Heading" chosen, numbers only on
// names that are taken and the new names generated, and saves a picture of it:
// quorvane-screenshot OUT.png DOCUMENT...
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "app/form1.h"
#include "app/start_up.h"
#include "controls/button.h"
#include "controls/form_drop_files.h"
#include "controls/list_box.h"
#include "controls/message_box.h"

namespace {

int ChooseField(quorvane::TListBox& fields, const char* label) {
  for (int i = 0; i < fields.Items().Count(); ++i) {
    if (fields.Items().Strings(i) == label) return i;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  quorvane::InitialiseApplication();
  if (argc < 2) {
    std::fputs("usage: quorvane-screenshot OUT.png DOCUMENT...\n", stderr);
    return 2;
  }
  // Nobody is there to dismiss a message box.
  quorvane::SetMessageBoxFunction([](const quorvane::TMessageBoxRequest& request) {
    std::fprintf(stderr, "%s\n", request.text.toStdString().c_str());
    return 0;
  });

  quorvane::TForm1 form;
  form.show();
  QStringList documents;
  for (int i = 2; i < argc; ++i) documents.append(QString::fromLocal8Bit(argv[i]));
  form.pDropFiles->DropFiles(documents);
  if (const int title = ChooseField(*form.lbFields, "Title"); title >= 0) form.lbFields->SetSelected(title, true);
  form.btMovelr->Click();
  form.lbFilenameFields->List().setCurrentRow(0);
  form.miAlternativeClick("Heading");
  form.cbNumberWhenTaken->setChecked(true);
  form.Button3->Click();

  const QString out = QString::fromLocal8Bit(argv[1]);
  int status = 0;
  QTimer::singleShot(500, &form, [&] {
    if (!form.grab().save(out)) {
      std::fprintf(stderr, "could not save %s\n", argv[1]);
      status = 1;
    }
    application.quit();
  });
  application.exec();
  return status;
}
