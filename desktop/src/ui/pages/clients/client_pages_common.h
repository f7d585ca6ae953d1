#pragma once
// Pieces shared by the customer, enterprise and group pages: the search field, the scrolled
// content of a detail page and the saving of a downloaded document.
#include <QByteArray>
#include <QString>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace veltra {
class Container;
}

namespace veltra::clientui {

// A bold card title.
QLabel* cardTitle(const QString& text, QWidget* parent);

// The search field with its leading magnifier.
QLineEdit* makeSearchField(const QString& objectName, const QString& placeholder, QWidget* parent);

// The scrolling content view of a detail page; hands back its widget and layout.
QScrollArea* makeScrollContent(QWidget* parent, QWidget*& content, QVBoxLayout*& layout);

// Asks where to save a downloaded PDF or image proposed as `name` (cleaned: the server chooses it), writes
// `bytes` there readable by the owner only and shows `done`. `mime` gives the extension when the name has
// none allowed. Nothing happens when the dialog is cancelled; a failed write throws its text.
void saveDownload(Container& container, QWidget* page, const QString& title, const QString& name, const QByteArray& bytes,
                  const QString& done, const QString& mime = {});

}  // namespace veltra::clientui
