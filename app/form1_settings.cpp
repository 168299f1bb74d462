// What the window keeps between runs: the chosen fields in their order, the prefix, suffix and
// delimiter, numbering, the other options, and the window's place and size. Saved when the window closes, read back
// when it is made. The settings file is the user's to edit, so what it holds is taken only where it
// fits: unknown or repeated field labels are passed over (an item of alternatives is saved as its
// text, "Title | Heading"), a bad geometry leaves the window's own.
#include <QCheckBox>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "app/form1.h"
#include "controls/list_box.h"
#include "naming/field_values.h"
#include "naming/name_sources.h"

namespace quorvane {
namespace {

constexpr const char* kOrganisation = "Quorvane";
constexpr const char* kApplication = "Quorvane";

constexpr const char* kFieldsKey = "naming/fields";
constexpr const char* kPrefixKey = "naming/prefix";
constexpr const char* kSuffixKey = "naming/suffix";
constexpr const char* kDelimiterKey = "naming/delimiter";
constexpr const char* kAutoIncrementKey = "naming/autoIncrement";
constexpr const char* kNumberWhenTakenKey = "naming/numberWhenTaken";
constexpr const char* kPlaceholdersKey = "naming/passOverPlaceholders";
constexpr const char* kMaxLengthKey = "naming/maxLength";
constexpr const char* kIsoDatesKey = "naming/isoDates";
constexpr const char* kKeepUnnamedKey = "naming/keepUnnamed";
constexpr const char* kFoldersKey = "adding/folders";
constexpr const char* kReadScansKey = "heading/readScannedPages";
constexpr const char* kGeometryKey = "window/geometry";

// The user's settings, wherever the platform keeps them.
class TUserSettings : public QSettings {
 public:
  TUserSettings()
      : QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(kOrganisation),
                  QString::fromLatin1(kApplication)) {}
};

QString Key(const char* key) { return QString::fromLatin1(key); }

// Adds an item saved as `text` to the end of the chosen fields, taking its labels out of the
// available ones. A label alone must be available (so an unknown or repeated one is passed over);
// of alternatives, the labels the window knows are kept, each once.
void RestoreItem(TListBox& available, TListBox& chosen, const QString& text) {
  const std::vector<std::string> labels = ItemLabels(text.toStdString());
  if (labels.size() == 1) {
    const int index = available.Items().IndexOf(labels.front());
    if (index < 0) return;
    chosen.SetItemData(chosen.Items().Add(labels.front()), available.ItemData(index));
    available.Items().Delete(index);
    return;
  }
  const std::vector<std::string_view> known = FieldLabels();
  std::vector<std::string> kept;
  for (const std::string& label : labels) {
    if (std::find(known.begin(), known.end(), label) == known.end()) continue;
    if (std::find(kept.begin(), kept.end(), label) != kept.end()) continue;
    kept.push_back(label);
    if (const int index = available.Items().IndexOf(label); index >= 0) available.Items().Delete(index);
  }
  if (!kept.empty()) chosen.Items().Add(JoinedItem(kept));
}

}  // namespace

void TForm1::RestoreSettings() {
  const TUserSettings settings;
  for (const QString& label : settings.value(Key(kFieldsKey)).toStringList())
    RestoreItem(*lbFields, *lbFilenameFields, label);
  edPrefix->setText(settings.value(Key(kPrefixKey), edPrefix->text()).toString());
  edSuffix->setText(settings.value(Key(kSuffixKey), edSuffix->text()).toString());
  edDelimiter->setText(settings.value(Key(kDelimiterKey), edDelimiter->text()).toString());
  cbAuto->setChecked(settings.value(Key(kAutoIncrementKey), cbAuto->isChecked()).toBool());
  cbNumberWhenTaken->setChecked(settings.value(Key(kNumberWhenTakenKey), cbNumberWhenTaken->isChecked()).toBool());
  cbIsoDates->setChecked(settings.value(Key(kIsoDatesKey), cbIsoDates->isChecked()).toBool());
  cbPlaceholders->setChecked(settings.value(Key(kPlaceholdersKey), cbPlaceholders->isChecked()).toBool());
  // A spin box keeps a value out of its range within it.
  seMaxLength->setValue(settings.value(Key(kMaxLengthKey), seMaxLength->value()).toInt());
  cbReadScans->setChecked(settings.value(Key(kReadScansKey), cbReadScans->isChecked()).toBool());
  cbKeepUnnamed->setChecked(settings.value(Key(kKeepUnnamedKey), cbKeepUnnamed->isChecked()).toBool());
  cbFolders->setChecked(settings.value(Key(kFoldersKey), cbFolders->isChecked()).toBool());
  restoreGeometry(settings.value(Key(kGeometryKey)).toByteArray());
}

void TForm1::SaveSettings() const {
  TUserSettings settings;
  QStringList fields;
  for (int i = 0; i < lbFilenameFields->Items().Count(); ++i)
    fields.append(QString::fromStdString(lbFilenameFields->Items().Strings(i)));
  settings.setValue(Key(kFieldsKey), fields);
  settings.setValue(Key(kPrefixKey), edPrefix->text());
  settings.setValue(Key(kSuffixKey), edSuffix->text());
  settings.setValue(Key(kDelimiterKey), edDelimiter->text());
  settings.setValue(Key(kAutoIncrementKey), cbAuto->isChecked());
  settings.setValue(Key(kNumberWhenTakenKey), cbNumberWhenTaken->isChecked());
  settings.setValue(Key(kIsoDatesKey), cbIsoDates->isChecked());
  settings.setValue(Key(kPlaceholdersKey), cbPlaceholders->isChecked());
  settings.setValue(Key(kMaxLengthKey), seMaxLength->value());
  settings.setValue(Key(kReadScansKey), cbReadScans->isChecked());
  settings.setValue(Key(kKeepUnnamedKey), cbKeepUnnamed->isChecked());
  settings.setValue(Key(kFoldersKey), cbFolders->isChecked());
  settings.setValue(Key(kGeometryKey), saveGeometry());
}

}  // namespace quorvane
