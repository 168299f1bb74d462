/*
 * Checks the path of a click from a Qt button through TButton to the OnClick handler. Real mouse
 * clicks are sent to the widget, and ClickCounter either keeps the sender it was given or throws.
 * The tests also cover an exception leaving the handler and a Qt button that lives longer than the
 * TButton wrapped around it.
 */
#include "controls/button.h"
#include "tests/support_qt/error_catcher.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvane {
namespace {

struct ClickCounter : TObject {
  void Count(TObject* sender) { senders.push_back(sender); }
  void Fail(TObject*) { throw std::runtime_error("handler failed"); }
  std::vector<TObject*> senders;
};

TEST(Button, ARealClickCallsOnClickWithTheButtonAsSender) {
  TButton button(nullptr);
  ClickCounter counter;
  button.SetOnClick(TNotifyEvent(&counter, &ClickCounter::Count));
  button.Widget()->show();
  QTest::mouseClick(button.Widget(), Qt::LeftButton);
  EXPECT_EQ(counter.senders, std::vector<TObject*>{&button});
  EXPECT_EQ(button.OnClick(), TNotifyEvent(&counter, &ClickCounter::Count));
}

TEST(Button, AnExceptionFromOnClickGoesToTheApplicationErrorHandler) {
  // Set up before the click, so that the handler's exception ends up in messages.
  ErrorCatcher errors;
  TButton button(nullptr);
  ClickCounter counter;
  button.SetOnClick(TNotifyEvent(&counter, &ClickCounter::Fail));
  button.Widget()->show();
  QTest::mouseClick(button.Widget(), Qt::LeftButton);
  EXPECT_EQ(errors.messages, std::vector<std::string>{"handler failed"});

  // The same button must still work after the exception, now with the new handler. Fail adds no
  // sender, so a size of 1 comes from this click alone.
  button.SetOnClick(TNotifyEvent(&counter, &ClickCounter::Count));
  QTest::mouseClick(button.Widget(), Qt::LeftButton);
  EXPECT_EQ(counter.senders.size(), 1u);
}

TEST(Button, AFormButtonThatOutlivesItsControlCallsNothing) {
  QPushButton formButton;
  formButton.show();
  ClickCounter counter;
  {
    // Wraps an existing button instead of making one. When the scope ends only the TButton is
    // gone, and the click below must no longer reach the counter.
    TButton button(nullptr, &formButton);
    button.SetOnClick(TNotifyEvent(&counter, &ClickCounter::Count));
    EXPECT_EQ(button.Widget(), &formButton);
  }
  QTest::mouseClick(&formButton, Qt::LeftButton);
  EXPECT_TRUE(counter.senders.empty());
}

}  // namespace
}  // namespace quorvane
