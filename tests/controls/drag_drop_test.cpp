/*
 * Plays drags between list controls and checks which handlers are called and with which source.
 * The target's drag-over handler decides through its accept argument whether the drop handler runs
 * at all, and a DropJudge bound to both records each call. The dragged control travels as an id
 * inside the MIME data, which DragSourceOf turns back into a live control or null. Most tests use
 * helpers in place of a mouse; the last one runs a real drag and needs a platform that supports
 * it.
 */
#include "tests/support_qt/drag_drop.h"
#include "controls/drag_mime.h"
#include "controls/list_box.h"
#include "controls/list_view.h"
#include "tests/support_qt/error_catcher.h"
#include "tests/support_qt/list_contents.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace quorvane {
namespace {

// A drop target that accepts drags from one chosen control and records what reached it.
struct DropJudge : TObject {
  void Over(TObject* sender, TObject* source, int, int, TDragState, bool& accept) {
    // The call is recorded before the throw, so a handler that fails still leaves a trace in
    // overs.
    overs.push_back({sender, source});
    if (refuseByThrowing) throw std::runtime_error("drag-over failed");
    accept = source == welcome;
  }
  void Drop(TObject* sender, TObject* source, int, int) { drops.push_back({sender, source}); }

  // While this is null, a call without a source would be accepted, so a foreign drag that slipped
  // through would show up in both lists.
  TObject* welcome = nullptr;
  bool refuseByThrowing = false;
  std::vector<std::pair<TObject*, TObject*>> overs;
  std::vector<std::pair<TObject*, TObject*>> drops;
};

template <typename Control>
void Listen(Control& target, DropJudge& judge) {
  target.SetOnDragOver(TDragOverEvent(&judge, &DropJudge::Over));
  target.SetOnDragDrop(TDragDropEvent(&judge, &DropJudge::Drop));
}

TEST(DragDrop, ADragOfOneListOntoAnotherArrivesWithTheDraggedControlAsSource) {
  TListBox source(nullptr);
  TListBox target(nullptr);
  TListView view(nullptr);
  DropJudge judge;
  judge.welcome = &source;
  Listen(target, judge);
  Listen(view, judge);

  EXPECT_TRUE(DragAndDrop(source, target));
  EXPECT_TRUE(DragAndDrop(source, view));
  using Pair = std::pair<TObject*, TObject*>;
  // Each pair is the control dropped on, then the control dragged; one drag onto each target gives
  // exactly two, in that order.
  EXPECT_EQ(judge.drops, (std::vector<Pair>{{&target, &source}, {&view, &source}}));
  EXPECT_FALSE(judge.overs.empty());
  // One drag may ask the handler several times, so the source of each call is checked and not
  // their number.
  for (const auto& [sender, dragged] : judge.overs) EXPECT_EQ(dragged, &source);
}

TEST(DragDrop, ARefusedDragIsNotDropped) {
  ErrorCatcher errors;
  TListBox source(nullptr);
  TListBox other(nullptr);
  TListBox target(nullptr);
  DropJudge judge;
  judge.welcome = &other;
  Listen(target, judge);

  EXPECT_FALSE(DragAndDrop(source, target));
  judge.refuseByThrowing = true;
  // The source is welcome now, so only the exception can be the reason for the refusal.
  judge.welcome = &source;
  EXPECT_FALSE(DragAndDrop(source, target));
  EXPECT_TRUE(judge.drops.empty());
  // One message for two drags: a plain refusal reports nothing, and the exception is reported once
  // instead of leaving the event handling.
  EXPECT_EQ(errors.messages.size(), 1u);

  TListBox deaf(nullptr);  // no drag-over handler: nothing is welcome
  deaf.SetOnDragDrop(TDragDropEvent(&judge, &DropJudge::Drop));
  EXPECT_FALSE(DragAndDrop(source, deaf));
  EXPECT_TRUE(judge.drops.empty());
}

TEST(DragDrop, DragsThatNameNoLiveControlOfOursAreLeftToTheWidget) {
  TListBox target(nullptr);
  DropJudge judge;
  Listen(target, judge);

  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.doc"))});
  EXPECT_EQ(DragSourceOf(&files), nullptr);
  SendDragOver(target, files);
  SendDrop(target, files);

  auto gone = std::make_unique<TListBox>(nullptr);
  // The MIME data carries the id and not a pointer. Once the box is gone the lookup finds nothing,
  // where a stored pointer would lead into freed memory.
  const auto stale = MakeDragMimeData(gone->DragId());
  EXPECT_EQ(DragSourceOf(stale.get()), gone.get());
  gone.reset();
  EXPECT_EQ(DragSourceOf(stale.get()), nullptr);
  SendDragOver(target, *stale);
  SendDrop(target, *stale);

  QMimeData fromAnotherProcess;  // names a live control, but of another process
  // Format and id are those of a genuine drag onto a live control, so only the part before the
  // colon can make the lookup fail. Without that check a drag from a second running instance could
  // be taken for one of our own controls with the same id.
  fromAnotherProcess.setData(stale->formats().first(), "1:" + QByteArray::number(target.DragId()));
  EXPECT_EQ(DragSourceOf(&fromAnotherProcess), nullptr);

  EXPECT_TRUE(judge.overs.empty());
  EXPECT_TRUE(judge.drops.empty());
}

TEST(DragDrop, UnderAutomaticDragAPressOnOneOfSeveralSelectedItemsKeepsThemAllForTheDrag) {
  using Indexes = std::vector<int>;
  // Both modes are held to the same result, so the drag mode must not change what a press and a
  // click do to the selection.
  for (const TDragMode mode : {dmManual, dmAutomatic}) {
    SCOPED_TRACE(mode == dmAutomatic ? "automatic" : "manual");
    TListBox box(nullptr);
    box.SetMultiSelect(true);
    Fill(box, {"A", "B", "C"});
    Select(box, {0, 2});
    box.SetDragMode(mode);
    box.Widget()->show();
    const QPoint onC = box.List().visualItemRect(box.List().item(2)).center();

    // The press may start a drag of every selected item, so it must not narrow the selection.
    QTest::mousePress(box.EventWidget(), Qt::LeftButton, Qt::NoModifier, onC);
    EXPECT_EQ(SelectedIndexes(box), (Indexes{0, 2}));
    // Released without a drag, it was a click after all.
    QTest::mouseRelease(box.EventWidget(), Qt::LeftButton, Qt::NoModifier, onC);
    // The click falls on C, at index 2, so the selection shrinks from {0, 2} to {2} only on
    // release.
    EXPECT_EQ(SelectedIndexes(box), Indexes{2});
    EXPECT_EQ(box.ItemIndex(), 2);
  }
}

TEST(DragDrop, ARealMouseDragUnderAutomaticDragModeDeliversTheDrop) {
  if (QGuiApplication::platformName() == QStringLiteral("offscreen"))
    GTEST_SKIP() << "the offscreen platform runs no drags; ctest runs this test again on the minimal one";
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  auto* sourceList = new QListWidget;
  auto* targetList = new QListWidget;
  layout->addWidget(sourceList);
  layout->addWidget(targetList);
  TListBox source(nullptr, sourceList);
  TListBox target(nullptr, targetList);
  Fill(source, {"A", "B"});
  source.SetDragMode(dmAutomatic);
  DropJudge judge;
  judge.welcome = &source;
  Listen(target, judge);
  window.resize(400, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // The drag runs an event loop of its own until the button is released over the target.
  const QPoint to = targetList->viewport()->rect().center();
  // Has to be queued before the press: the mouse move that starts the drag does not return until
  // the drag is over, so the release must come from a timer that fires inside the drag's own loop.
  QTimer::singleShot(0, targetList, [&] {
    QTest::mouseMove(targetList->viewport(), to);
    QTest::mouseRelease(targetList->viewport(), Qt::LeftButton, Qt::NoModifier, to);
  });
  // If the release misses the target, Escape ends the drag after five seconds and the test fails
  // instead of hanging. Both timers are tied to a widget, so none of them can fire after this
  // function's locals are gone.
  QTimer::singleShot(5000, &window, [&] { QTest::keyClick(&window, Qt::Key_Escape); });
  const QPoint from = sourceList->visualItemRect(sourceList->item(0)).center();
  QTest::mousePress(sourceList->viewport(), Qt::LeftButton, Qt::NoModifier, from);
  // The drag starts only once the pointer has gone the start distance; with a distance of 10 this
  // moves it 11 pixels.
  QTest::mouseMove(sourceList->viewport(), from + QPoint(QApplication::startDragDistance() + 1, 0));

  using Pair = std::pair<TObject*, TObject*>;
  EXPECT_EQ(judge.drops, (std::vector<Pair>{{&target, &source}}));
}

}  // namespace
}  // namespace quorvane
