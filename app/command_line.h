#pragma once
// The documents named on the program's command line, as a file manager's "Open With" passes them.
#include <QStringList>

namespace quorvane {

class TForm1;

// Adds the paths after the program's name (arguments as QCoreApplication::arguments() gives them)
// to the rename list, as dropping them on the window would: documents join the list, other paths
// are passed over, a document that cannot be read is reported in the error box.
void AddCommandLineDocuments(TForm1& form, const QStringList& arguments);

}  // namespace quorvane
