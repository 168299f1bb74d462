// What the window keeps between runs: the chosen fields in their order, the prefix, suffix and
// delimiter, numbering, the other options, and the window's place and size. Saved when the window closes, read back
// when it is made. The settings file is the user's to edit, so what it holds is taken only where it
// fits: unknown or repeated field labels are passed over, a bad geometry leaves the window's own.
#include <QCheckBox>
#include <QLineEdit>
#include <QSettings>
#include <QStringList>

#include "app/form1.h"
#include "controls/list_box.h"

namespace quorvane {
namespace {

constexpr const char* kOrganisation = "Quorvane";
constexpr const char* kApplication = "Quorvane";

constexpr const char* kFieldsKey = "naming/fields";
constexpr const char* kPrefixKey = "naming/prefix";
constexpr const char* kSuffixKey = "naming/suffix";
constexpr const char* kDelimiterKey = "naming/delimiter";
constexpr const char* kAutoIncrementKey = "naming/autoIncrement";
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

// Moves the line with this text, if the source has it, to the end of the target.
void MoveLine(TListBox& source, TListBox& target, const QString& text) {
  const std::string label = text.toStdString();
  for (int i = 0; i < source.Items().Count(); ++i) {
    if (source.Items().Strings(i) != label) continue;
    const std::intptr_t data = source.ItemData(i);
    target.SetItemData(target.Items().Add(label), data);
    source.Items().Delete(i);
    return;
  }
}

}  // namespace

void TForm1::RestoreSettings() {
  const TUserSettings settings;
  for (const QString& label : settings.value(Key(kFieldsKey)).toStringList())
    MoveLine(*lbFields, *lbFilenameFields, label);
  edPrefix->setText(settings.value(Key(kPrefixKey), edPrefix->text()).toString());
  edSuffix->setText(settings.value(Key(kSuffixKey), edSuffix->text()).toString());
  edDelimiter->setText(settings.value(Key(kDelimiterKey), edDelimiter->text()).toString());
  cbAuto->setChecked(settings.value(Key(kAutoIncrementKey), cbAuto->isChecked()).toBool());
  cbIsoDates->setChecked(settings.value(Key(kIsoDatesKey), cbIsoDates->isChecked()).toBool());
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
  settings.setValue(Key(kIsoDatesKey), cbIsoDates->isChecked());
  settings.setValue(Key(kReadScansKey), cbReadScans->isChecked());
  settings.setValue(Key(kKeepUnnamedKey), cbKeepUnnamed->isChecked());
  settings.setValue(Key(kFoldersKey), cbFolders->isChecked());
  settings.setValue(Key(kGeometryKey), saveGeometry());
}

}  // namespace quorvane
