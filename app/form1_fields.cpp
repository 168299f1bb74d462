// The items of Fields used in Filename that are alternatives ("Title | Heading"): made through the
// list's context menu, taken apart there, and given back as labels when moved to Available Fields.
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/form1.h"
#include "controls/dispatch.h"
#include "controls/list_box.h"
#include "naming/field_values.h"
#include "naming/name_sources.h"

namespace quorvane {
namespace {

// Puts lines with these texts in place of line `index`.
void ReplaceLine(TListBox& list, int index, const std::vector<std::string>& texts) {
  QListWidget& widget = list.List();
  delete widget.takeItem(index);
  for (std::size_t i = 0; i < texts.size(); ++i)
    widget.insertItem(index + static_cast<int>(i), QString::fromStdString(texts[i]));
}

}  // namespace

void TForm1::CreateFieldMenu() {
  QListWidget& list = lbFilenameFields->List();
  pmAlternatives = new QMenu(&list);
  miOrWhenEmpty = new QAction(QStringLiteral("Or, when empty"), &list);
  miOrWhenEmpty->setMenu(pmAlternatives);
  miTakeApart = new QAction(QStringLiteral("Take apart"), &list);
  list.addAction(miOrWhenEmpty);
  list.addAction(miTakeApart);
  // The context-menu key opens the same menu, for the current item.
  list.setContextMenuPolicy(Qt::ActionsContextMenu);
  QObject::connect(pmAlternatives, &QMenu::aboutToShow, this, [this] { FillAlternatives(); });
  QObject::connect(miTakeApart, &QAction::triggered, this,
                   [this] { Dispatch([this] { miTakeApartClick(lbFilenameFields); }); });
  QObject::connect(&list, &QListWidget::currentRowChanged, this, [this] { UpdateFieldMenu(); });
  QObject::connect(list.model(), &QAbstractItemModel::rowsRemoved, this, [this] { UpdateFieldMenu(); });
  UpdateFieldMenu();
}

void TForm1::UpdateFieldMenu() {
  const int current = lbFilenameFields->List().currentRow();
  miOrWhenEmpty->setEnabled(current >= 0);
  miTakeApart->setEnabled(current >= 0 && ItemLabels(lbFilenameFields->Items().Strings(current)).size() > 1);
}

void TForm1::FillAlternatives() {
  pmAlternatives->clear();
  const int current = lbFilenameFields->List().currentRow();
  if (current < 0) return;
  const std::vector<std::string> held = ItemLabels(lbFilenameFields->Items().Strings(current));
  for (const std::string_view label : FieldLabels()) {
    if (std::find(held.begin(), held.end(), label) != held.end()) continue;
    const std::string text(label);
    QAction* action = pmAlternatives->addAction(QString::fromStdString(text));
    QObject::connect(action, &QAction::triggered, this,
                     [this, text] { Dispatch([this, text] { miAlternativeClick(text); }); });
  }
}

void TForm1::miAlternativeClick(const std::string& label) {
  const int current = lbFilenameFields->List().currentRow();
  if (current < 0) return;
  std::vector<std::string> labels = ItemLabels(lbFilenameFields->Items().Strings(current));
  if (std::find(labels.begin(), labels.end(), label) != labels.end()) return;
  labels.push_back(label);
  ReplaceLine(*lbFilenameFields, current, {JoinedItem(labels)});
  lbFilenameFields->List().setCurrentRow(current);
  // The label is in use now, so it leaves Available Fields.
  if (const int available = lbFields->Items().IndexOf(label); available >= 0) lbFields->Items().Delete(available);
  UpdateFieldMenu();
}

void TForm1::miTakeApartClick(TObject* /*Sender*/) {
  const int current = lbFilenameFields->List().currentRow();
  if (current < 0) return;
  std::vector<std::string> labels = ItemLabels(lbFilenameFields->Items().Strings(current));
  // A label that stands alone elsewhere in the list is there already.
  std::erase_if(labels, [&](const std::string& label) {
    const int index = lbFilenameFields->Items().IndexOf(label);
    return index >= 0 && index != current;
  });
  ReplaceLine(*lbFilenameFields, current, labels);
  if (!labels.empty()) lbFilenameFields->List().setCurrentRow(current);
  UpdateFieldMenu();
}

void TForm1::ListLink1Modified(TObject* /*Sender*/) {
  // Each label once: of one that came back twice (alone and in alternatives) the first stays.
  std::set<std::string> seen;
  for (int i = 0; i < lbFields->Items().Count();) {
    std::vector<std::string> labels = ItemLabels(lbFields->Items().Strings(i));
    std::erase_if(labels, [&](const std::string& label) { return !seen.insert(label).second; });
    if (labels.size() == 1 && labels.front() == lbFields->Items().Strings(i)) {
      ++i;
      continue;
    }
    ReplaceLine(*lbFields, i, labels);
    i += static_cast<int>(labels.size());
  }
  UpdateFieldMenu();
}

}  // namespace quorvane
