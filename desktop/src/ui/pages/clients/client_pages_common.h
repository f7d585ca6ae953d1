#pragma once
// Pieces shared by the customer, enterprise and group pages: drawn icons, JSON values as text,
// cards, tables, the load-failure view and the pager.
#include "models/json.h"

#include <QFrame>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace veltra {
class Container;
class Spinner;
}

namespace veltra::clientui {

enum class Glyph {
    plus, search, eye, pen, chevronLeft, chevronRight, refresh, back, bin, download, save, camera, error,
    wallet, person, page, building, calendar, clear
};

QIcon glyphIcon(Glyph glyph, const QColor& color = QColor(0x1A, 0x1C, 0x1E), int size = 20);

// A white rounded card.
QFrame* makeCard(QWidget* parent);
// A bold card title.
QLabel* cardTitle(const QString& text, QWidget* parent);

QToolButton* iconButton(Glyph glyph, const QString& tooltip, const QString& objectName, QWidget* parent);

// A read-only table without selection boxes: rows are clicked, not selected.
QTableWidget* makeTable(const QStringList& headers, const QString& objectName, QWidget* parent);
// Sets a plain text cell.
void setCell(QTableWidget* table, int row, int column, const QString& text, Qt::Alignment align = Qt::AlignLeft);
// Height that shows every row without an inner scroll bar.
void fitTableHeight(QTableWidget* table);

// The green loading spinner named "loadingIndicator".
Spinner* loadingSpinner(QWidget* parent);

// The search field with its leading magnifier.
QLineEdit* makeSearchField(const QString& objectName, const QString& placeholder, QWidget* parent);

// The stack filling a detail page, holding the running loading view at index 0.
QStackedWidget* makeDetailStack(QWidget* page);
// Adds the scrolling content view to `stack` and hands back its widget and layout.
void addScrollContent(QStackedWidget* stack, QWidget*& content, QVBoxLayout*& layout);

// Asks where to save a downloaded PDF or image proposed as `name` (cleaned: the server chooses it), writes
// `bytes` there readable by the owner only and shows `done`. `mime` gives the extension when the name has
// none allowed. Nothing happens when the dialog is cancelled; a failed write throws its text.
void saveDownload(Container& container, QWidget* page, const QString& title, const QString& name,
                  const QByteArray& bytes, const QString& done, const QString& mime = {});

// The failure view of a load: an error icon, the page's title text, the error text in grey and the
// retry button.
class LoadErrorView : public QWidget {
    Q_OBJECT
public:
    LoadErrorView(const QString& title, const QString& retryLabel, std::function<void()> onRetry, QWidget* parent);
    void setError(const QString& text);

private:
    QLabel* _text;
};

}  // namespace veltra::clientui
