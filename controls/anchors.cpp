/*
 * Keeps child widgets docked to, or at a fixed distance from, their parent's edges as it resizes.
 * SetAlign and SetAnchors find or create one arranger per parent, which stores an entry per
 * control and watches the parent's resize events. On each resize, docked controls share out the
 * parent's area first, then undocked ones are placed from their recorded gaps.
 */
#include "controls/anchors.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace quorvane {
namespace {

// One per parent that has aligned or anchored children: rearranges them when the parent resizes.
class TChildArranger : public QObject {
 public:
  explicit TChildArranger(QWidget* parent) : QObject(parent), parent_(parent) {
    setObjectName(kName);
    parent->installEventFilter(this);
  }

  static TChildArranger* Of(QWidget* parent) {
    // The class has no Q_OBJECT of its own, so the name is what tells the arranger from the
    // parent's other child objects.
    if (auto* found = parent->findChild<TChildArranger*>(kName, Qt::FindDirectChildrenOnly)) return found;
    return new TChildArranger(parent);
  }

  void Align(QWidget* control, TAlign align) {
    Entry& entry = EntryFor(control);
    entry.align = align;
    Arrange();
  }

  // The gaps come from the geometry at this moment, so parent and control must already have their
  // intended sizes and positions. Nothing moves until the next Arrange.
  void Anchor(QWidget* control, TAnchors anchors) {
    Entry& entry = EntryFor(control);
    const QRect area = parent_->rect();
    const QRect place = control->geometry();
    entry.anchors = anchors;
    entry.rightGap = area.width() - (place.x() + place.width());
    entry.bottomGap = area.height() - (place.y() + place.height());
  }

  // Lays out every registered control against the parent's present size.
  void Arrange() {
    QRect rest = parent_->rect();
    // Top and bottom controls take their strips before the client gets what is left. Within a
    // pass, the one registered first lies nearest the edge.
    for (TAlign pass : {TAlign::alTop, TAlign::alBottom, TAlign::alClient}) {
      for (const Entry& entry : entries_) {
        if (entry.control && entry.align == pass) Place(*entry.control, pass, rest);
      }
    }
    for (const Entry& entry : entries_) {
      if (entry.control && entry.align == TAlign::alNone) KeepAnchored(entry);
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent_ && event->type() == QEvent::Resize) Arrange();
    // False lets the parent handle its own resize event as well.
    return false;
  }

 private:
  static constexpr const char* kName = "quorvane_child_arranger";

  struct Entry {
    // Becomes null when the widget is destroyed, and Arrange then skips the entry.
    QPointer<QWidget> control;
    TAlign align = TAlign::alNone;
    TAnchors anchors = akLeft | akTop;
    int rightGap = 0;
    int bottomGap = 0;
  };

  // The reference holds only until the next new entry, which may move the vector's storage.
  Entry& EntryFor(QWidget* control) {
    for (Entry& entry : entries_) {
      if (entry.control == control) return entry;
    }
    entries_.push_back(Entry{control});
    return entries_.back();
  }

  static void Place(QWidget& control, TAlign align, QRect& rest) {
    QRect place = rest;
    if (align == TAlign::alTop) {
      place.setHeight(control.height());
      // QRect's bottom() is the last row inside, hence the ones here and below. In 100 rows, a top
      // control of 20 takes 0 to 19 and a bottom one of 30 takes 70 to 99, leaving 20 to 69.
      rest.setTop(place.bottom() + 1);
    } else if (align == TAlign::alBottom) {
      place.setTop(rest.bottom() + 1 - control.height());
      rest.setBottom(place.top() - 1);
    }
    control.setGeometry(place);
  }

  // One axis of an anchored control: with the far edge anchored, the control ends `gap` before the
  // parent's far edge, growing (near edge anchored too) or moving (near edge free).
  static void KeepAxis(int& start, int& length, int area, int gap, bool nearEdge, bool farEdge) {
    if (!farEdge) return;
    // With start 10, length 50 and gap 140 in an area of 200, growth to 300 puts the end at 160:
    // the length becomes 150, or the start 110 if the near edge is free.
    const int end = area - gap;
    if (nearEdge) {
      length = end - start;
    } else {
      start = end - length;
    }
  }

  void KeepAnchored(const Entry& entry) const {
    const QRect place = entry.control->geometry();
    int x = place.x(), y = place.y(), width = place.width(), height = place.height();
    KeepAxis(x, width, parent_->width(), entry.rightGap, entry.anchors & akLeft, entry.anchors & akRight);
    KeepAxis(y, height, parent_->height(), entry.bottomGap, entry.anchors & akTop, entry.anchors & akBottom);
    entry.control->setGeometry(x, y, width, height);
  }

  QWidget* parent_;
  std::vector<Entry> entries_;
};

}  // namespace

// The control must already have a parent, here and in SetAnchors, because the arranger is attached
// to it.
void SetAlign(QWidget* control, TAlign align) { TChildArranger::Of(control->parentWidget())->Align(control, align); }

void SetAnchors(QWidget* control, TAnchors anchors) {
  TChildArranger::Of(control->parentWidget())->Anchor(control, anchors);
}

}  // namespace quorvane
