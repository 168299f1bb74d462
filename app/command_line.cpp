/*
 * Passes the arguments after the first to the drop component, and nothing when none follow.
 */
#include "app/command_line.h"

#include "app/form1.h"
#include "controls/form_drop_files.h"

namespace quorvane {

void AddCommandLineDocuments(TForm1& form, const QStringList& arguments) {
  const QStringList paths = arguments.mid(1);
  if (!paths.isEmpty()) form.pDropFiles->DropFiles(paths);
}

}  // namespace quorvane
