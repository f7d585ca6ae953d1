#pragma once
// Keyboard reach for the whole application, installed once with the theme:
// - a high-contrast ring around the focused widget while focus moves by keyboard;
// - Return (or Enter) on a focused button presses it;
// - scroll areas that only hold a page take no Tab stop.
#include <QColor>
#include <QList>

class QApplication;
class QAbstractButton;
class QTableWidget;
class QWidget;

namespace veltra {

// The ring's colour: dark blue, readable on white, on the green buttons and on the sidebar.
QColor focusRingColor();

void installKeyboardFocus(QApplication& app);

// The widgets under `root` that Tab stops on, in the window's focus-chain order: shown, enabled,
// taking Tab focus.
QList<QWidget*> tabStops(QWidget* root);
bool isTabStop(QWidget* widget);

// The first input field under `root` (line edit, combo, spin or text box), else its first Tab stop.
QWidget* firstField(QWidget* root);

// A table whose rows open on a click: the rows take the keyboard and Return opens the current one
// as a click on its first cell would (its cellClicked handler runs).
void openRowsWithReturn(QTableWidget* table);

// Return in any line edit of `form` (a page; dialogs use their default button) presses `submit`,
// unless the field has a result list (Return chooses there).
void setFormSubmit(QWidget* form, QAbstractButton* submit);

}  // namespace veltra
