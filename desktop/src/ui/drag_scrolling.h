#pragma once
class QWidget;

namespace veltra {

// Lets every list and scrolling area shown under `root` also be dragged with the mouse (touch and
// pen drag as the toolkit does by default). Text editors keep their mouse selection.
void installDragScrolling(QWidget* root);

}  // namespace veltra
