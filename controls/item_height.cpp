/*
 * Fixes row height through an item delegate that keeps the usual width hint and replaces only the
 * height.
 */
#include "controls/item_height.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace quorvane {
namespace {

class TFixedHeightDelegate : public QStyledItemDelegate {
 public:
  TFixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
  }

 private:
  int height_;
};

}  // namespace

void SetItemHeight(QAbstractItemView& view, int height) {
  // The view does not take ownership of a delegate set on it, so being its child is what frees
  // this one.
  view.setItemDelegate(new TFixedHeightDelegate(height, &view));
}

}  // namespace quorvane
