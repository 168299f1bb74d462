#include "tests/listlink/linked_lists.h"
#include "tests/support_qt/error_catcher.h"

#include <stdexcept>

namespace quorvane {
namespace {

using Lines = std::vector<std::string>;

class ChainedHandler : public LinkedLists {
 protected:
  // A handler the button had of its own; it records the lists as it found them.
  TNotifyEvent Earlier(bool fail = false) {
    return TNotifyEvent::FromFunction([this, fail](TObject* sender) {
      seen.push_back({sender, Texts(right)});
      if (fail) throw std::runtime_error("the earlier handler failed");
    });
  }

  struct Seen {
    TObject* sender;
    Lines right;
  };
  std::vector<Seen> seen;
};

TEST_F(ChainedHandler, TheButtonsOwnHandlerRunsFirstAndItsErrorIsDropped) {
  for (const bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "raising" : "quiet");
    ErrorCatcher errors;
    seen.clear();
    right.Items().Clear();
    Fill(left, {"A"});
    TButton& button = *buttons[0];
    button.SetOnClick(Earlier(fail));
    link.SetMoveLR(&button);

    Click(button);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].sender, &button);
    EXPECT_TRUE(seen[0].right.empty());  // before the action
    EXPECT_EQ(Texts(right), Lines{"A"});
    EXPECT_TRUE(errors.messages.empty());
  }
}

TEST_F(ChainedHandler, TheSameButtonGivenTwiceRunsTheActionOnceAndKeepsItsOwnHandler) {
  Fill(left, {"A", "B"});
  TButton& button = *buttons[0];
  button.SetOnClick(Earlier());
  link.SetCopyLR(&button);
  link.SetCopyLR(&button);

  Click(button);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(Texts(right), (Lines{"A", "B"}));
  EXPECT_EQ(modifications.size(), 1u);
}

TEST_F(ChainedHandler, AButtonGivenBackAfterAnotherChainsNothingOfItsOwn) {
  Fill(left, {"A"});
  TButton& button = *buttons[0];
  link.SetCopyLR(&button);
  link.SetCopyLR(buttons[1]);
  link.SetCopyLR(&button);  // the button still carries this property's handler

  Click(button);
  EXPECT_EQ(Texts(right), Lines{"A"});
}

TEST_F(ChainedHandler, OneButtonForTwoPropertiesRunsTheEarlierHandlerThenBothActionsInOrder) {
  Fill(left, {"A", "B", "C"});
  Select(left, {1});
  TButton& button = *buttons[0];
  button.SetOnClick(Earlier());
  link.SetMoveSelLR(&button);
  link.SetCopyLR(&button);

  Click(button);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].right.empty());
  // B moved first, then everything left over was copied after it.
  EXPECT_EQ(Texts(right), (Lines{"B", "A", "C"}));
  EXPECT_EQ(Texts(left), (Lines{"A", "C"}));

  // Given back to the first property, the two handlers chain to each other; a click still ends,
  // running each action once.
  link.SetMoveSelLR(&button);
  right.Items().Clear();
  Select(left, {0});
  Click(button);
  EXPECT_EQ(Texts(right), (Lines{"A", "C", "A"}));
  EXPECT_EQ(Texts(left), Lines{"C"});
}

TEST_F(ChainedHandler, AButtonTakenAwayStillRunsItsPropertysActionAfterItsChain) {
  Fill(left, {"A"});
  TButton& button = *buttons[0];
  button.SetOnClick(Earlier());
  link.SetCopyLR(&button);
  link.SetCopyLR(nullptr);
  EXPECT_EQ(link.CopyLR(), nullptr);

  Click(button);
  EXPECT_EQ(Texts(right), Lines{"A"});
  EXPECT_TRUE(seen.empty());  // writing none cleared the chain
}

}  // namespace
}  // namespace quorvane
