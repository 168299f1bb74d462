#pragma once
// Keeps controls glued to their parent's edges when the parent changes size, as a form designer's
// alignment and anchors do: panels stacked at the top or bottom or filling the rest, and controls
// that keep their distances to chosen edges.
class QWidget;

namespace quorvane {

enum class TAlign { alNone, alTop, alBottom, alClient };

enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;  // a set of TAnchorKind

// Places the control against its parent's edge at once and again after every resize of the parent.
// Top controls stack downwards and bottom controls upwards in the order they were aligned; a client
// control takes what is left. The control keeps its height (top, bottom) or takes the whole rest.
void SetAlign(QWidget* control, TAlign align);

// Records the control's present distances to its parent's edges; after every resize of the parent
// the distances to the anchored edges are restored. Anchored to both opposite edges, the control
// grows or shrinks with the parent; to the right (bottom) edge only, it moves with it. A control
// anchored to neither of two opposite edges keeps its place on that axis.
void SetAnchors(QWidget* control, TAnchors anchors);

}  // namespace quorvane
