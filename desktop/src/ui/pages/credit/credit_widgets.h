#pragma once
// Shared by the credit pages: the eight workflow steps, the page bar of the paged lists,
// badges, cards and the number texts of the forms.
#include <QColor>
#include <QDateTime>
#include <QFrame>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class QVBoxLayout;

namespace veltra {

inline constexpr int kWorkflowSteps = 8;

// The stepper's label of a workflow step ("\n" marks a line break); none outside 1..8.
std::optional<QString> workflowShortLabel(qint64 step);
// The list badge's label of a workflow step; none outside 1..8.
std::optional<QString> workflowLongLabel(qint64 step);

namespace CreditColors {
inline const QColor green{0x38, 0x8E, 0x3C};
inline const QColor red{0xD3, 0x2F, 0x2F};
inline const QColor orange{0xF5, 0x7C, 0x00};
inline const QColor blue{0x19, 0x76, 0xD2};
inline const QColor purple{0x7B, 0x1F, 0xA2};
inline const QColor grey{0x9E, 0x9E, 0x9E};
inline const QColor darkText{0x1A, 0x1C, 0x1E};
inline const QColor greyText{0x75, 0x75, 0x75};
}  // namespace CreditColors

// A rounded label in a tint of `color`, its text in `color`.
QLabel* makeBadge(const QString& text, const QColor& color, QWidget* parent = nullptr);

// A white card with rounded corners.
QFrame* makeCreditCard(QWidget* parent = nullptr);

// A read-only table without selection boxes, headings as given.
QTableWidget* makeTable(const QStringList& headings, QWidget* parent = nullptr);
// Widens every column to its heading, its texts and its cell widgets.
void fitColumns(QTableWidget* table);
// The same now and again once the table is shown.
void fitColumnsWhenShown(QTableWidget* table);
// A cell of text, aligned right when asked.
QTableWidgetItem* tableCell(const QString& text, bool alignRight = false);

// A flat button showing a symbol (back arrow, refresh).
QToolButton* makeSymbolButton(const QString& symbol, const QString& toolTip, const QString& name, QWidget* parent = nullptr);

// The page title and, after it, the count label named `countName`, added to `header`; returns the count label.
QLabel* addListHeading(QHBoxLayout* header, const QString& title, const QString& countName, QWidget* parent);

// A running spinner named "loadingIndicator", centred between two stretches of `layout`.
void addLoadingIndicator(QVBoxLayout* layout, QWidget* parent);
// A widget holding only the loading indicator.
QWidget* makeLoadingState(QWidget* parent);
// The load failure of a list with its retry button.
QWidget* makeListError(const QString& message, std::function<void()> retry, QWidget* parent);
// The "emptyState" of a list: a large symbol over a grey text.
QWidget* makeEmptyState(const QString& symbol, const QString& text, QWidget* parent);
// Drops `content`, then builds its successor and shows it at the end of `layout`.
void replaceContent(QVBoxLayout* layout, QWidget*& content, const std::function<QWidget*()>& build);

// The shortest decimal text of `value` with at least one decimal (12 reads "12.0").
QString shortestDecimal(double value);

// An ISO-8601 date and time ("2025-03-01", "2025-03-01 10:00:00", "...T10:00:00.000000Z", with an
// offset) as a point in time; none when it cannot be read. Without an offset the time is local.
std::optional<QDateTime> parseServerDateTime(const QString& text);

}  // namespace veltra
