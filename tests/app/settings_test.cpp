// The window keeps its naming settings, chosen fields and place between runs, in a settings file
// that the tests point at a folder of their own.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

#include "controls/button.h"
#include "controls/list_box.h"
#include "tests/app/window_fixture.h"

namespace quorvane::test {
namespace {

// Opens the settings under the same two names as the window, so a test can look at or prepare what
// the window reads. QSettings can't be copied; returning it works because the object is built
// directly in the caller.
QSettings UserSettings() { return QSettings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane")); }

TEST_F(WindowTest, SettingsAreSavedOnCloseAndRestoredAtStart) {
  // Author is moved over in a call of its own, ahead of Title, so the check after reopening shows
  // that the order of choosing is kept.
  ChooseFields({"Author"});
  ChooseFields({"Title", "Last Save DateTime"});
  form->edPrefix->setText(QStringLiteral("P-"));
  form->edSuffix->setText(QStringLiteral(" (old)"));
  form->edDelimiter->setText(QStringLiteral(" - "));
  form->cbAuto->setChecked(false);
  form->cbIsoDates->setChecked(true);
  // The start values are checked before they are flipped. A restored value that equals the default
  // would prove nothing.
  EXPECT_FALSE(form->cbKeepUnnamed->isChecked()) << "the fallback name is the default";
  EXPECT_FALSE(form->cbFolders->isChecked()) << "folders are passed over by default";
  form->cbKeepUnnamed->setChecked(true);
  form->cbFolders->setChecked(true);
  EXPECT_FALSE(form->cbReadScans->isChecked()) << "scanned pages are not read by default";
  form->cbReadScans->setChecked(true);
  form->resize(812, 634);
  form->move(40, 30);
  // Taken after the resize and the move, so it is the place that must come back.
  const QRect place = form->geometry();

  ReopenWindow();
  EXPECT_EQ(Labels(*form->lbFilenameFields), (std::vector<std::string>{"Author", "Title", "Last Save DateTime"}));
  // Three of the 19 fields are chosen, so 16 are left. A restored field must leave the list of
  // free ones.
  EXPECT_EQ(form->lbFields->Items().Count(), 16);
  EXPECT_EQ(Labels(*form->lbFields)[0], "Heading");
  EXPECT_EQ(form->edPrefix->text(), QStringLiteral("P-"));
  EXPECT_EQ(form->edSuffix->text(), QStringLiteral(" (old)"));
  EXPECT_EQ(form->edDelimiter->text(), QStringLiteral(" - "));
  EXPECT_FALSE(form->cbAuto->isChecked());
  EXPECT_TRUE(form->cbIsoDates->isChecked());
  EXPECT_TRUE(form->cbKeepUnnamed->isChecked());
  EXPECT_TRUE(form->cbFolders->isChecked());
  EXPECT_TRUE(form->cbReadScans->isChecked());
  EXPECT_EQ(form->geometry(), place);

  // An empty delimiter and no chosen fields are settings too.
  for (int i = 0; i < 3; ++i) form->lbFilenameFields->SetSelected(i, true);
  QTest::mouseClick(form->btMoverl->Button(), Qt::LeftButton);
  // An empty delimiter that was saved must be told from one that was never saved, since the latter
  // gives "_".
  form->edDelimiter->clear();
  ReopenWindow();
  EXPECT_TRUE(Labels(*form->lbFilenameFields).empty());
  EXPECT_EQ(form->lbFields->Items().Count(), 19);
  EXPECT_EQ(form->edDelimiter->text(), QString());

  EXPECT_TRUE(UserSettings().fileName().startsWith(SettingsFolder())) << "the user's own settings were touched";
}

TEST_F(WindowTest, ItemsOfAlternativesAndTheNamingOptionsAreKept) {
  EXPECT_TRUE(form->cbPlaceholders->isChecked());
  EXPECT_FALSE(form->cbNumberWhenTaken->isChecked());
  ChooseFields({"Title", "Author"});
  // The alternatives menu works on the current item, here Title.
  form->lbFilenameFields->List().setCurrentRow(0);
  // The menu is never shown. Sending its signal by hand prepares its actions as opening it would,
  // and Heading can then be triggered directly.
  emit form->pmAlternatives->aboutToShow();
  for (QAction* action : form->pmAlternatives->actions()) {
    if (action->text() == QStringLiteral("Heading")) action->trigger();
  }
  form->cbPlaceholders->setChecked(false);
  form->cbNumberWhenTaken->setChecked(true);
  form->seMaxLength->setValue(80);
  ReopenWindow();
  EXPECT_EQ(Labels(*form->lbFilenameFields), (std::vector<std::string>{"Title | Heading", "Author"}));
  // Title, Heading and Author are all in use, so 16 of 19 fields remain. An alternative leaves the
  // free list just as a field of its own does.
  EXPECT_EQ(form->lbFields->Items().Count(), 16);
  EXPECT_FALSE(form->cbPlaceholders->isChecked());
  EXPECT_TRUE(form->cbNumberWhenTaken->isChecked());
  EXPECT_EQ(form->seMaxLength->value(), 80);

  // Closing saves the settings, so it has to come before the edits or it would write over them.
  // The block ends the QSettings object, which writes its values out before the window opens
  // again.
  CloseWindow();
  {
    QSettings settings = UserSettings();
    // The first entry loses its unknown label and its second Subject and becomes "Subject |
    // Heading". The lone Heading is then already in use, "Colour | Hue" has no known label, and
    // Title stays.
    settings.setValue(QStringLiteral("naming/fields"),
                      QStringList{"Subject|No Such Field | Subject|Heading", "Heading", "Colour | Hue", "Title"});
    // Far above what the spin box allows, so it is cut down to its maximum.
    settings.setValue(QStringLiteral("naming/maxLength"), 100000);
    settings.setValue(QStringLiteral("naming/autoIncrement"), false);
  }
  OpenWindow();
  EXPECT_EQ(Labels(*form->lbFilenameFields), (std::vector<std::string>{"Subject | Heading", "Title"}))
      << "unknown and repeated labels are passed over";
  EXPECT_EQ(form->lbFields->Items().Count(), 16);
  EXPECT_EQ(form->seMaxLength->value(), form->seMaxLength->maximum());
  EXPECT_FALSE(form->cbNumberWhenTaken->isEnabled()) << "numbering is off";
}

TEST_F(WindowTest, SettingsFileTakenOnlyWhereItFits) {
  CloseWindow();
  {
    QSettings settings = UserSettings();
    // Of the five entries two survive: the unknown label, the second "Word Count" and the empty
    // one are dropped, leaving 17 free fields.
    settings.setValue(QStringLiteral("naming/fields"),
                      QStringList{"Word Count", "No Such Field", "Title", "Word Count", ""});
    // These bytes are not a saved geometry, so Qt refuses them and the window keeps its start
    // size.
    settings.setValue(QStringLiteral("window/geometry"), QByteArray("not a geometry"));
  }
  OpenWindow();
  EXPECT_EQ(Labels(*form->lbFilenameFields), (std::vector<std::string>{"Word Count", "Title"}));
  EXPECT_EQ(form->lbFields->Items().Count(), 17);
  EXPECT_EQ(form->size(), QSize(601, 537));
  EXPECT_EQ(form->edDelimiter->text(), QStringLiteral("_")) << "what the file does not name keeps its start value";
  EXPECT_TRUE(form->cbAuto->isChecked());
}

}  // namespace
}  // namespace quorvane::test
