#pragma once
// Small widgets shared by the journal and report pages.
#include "models/json.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class QWidget;

namespace veltra::report_ui {

// What a tab hands to the table export (built outside the coroutine that awaits the export).
struct TableExport {
    QString fileName;
    QStringList headers;
    QList<QStringList> rows;
    QStringList info;
    QString title;
};

// A glyph button with a tooltip ("Actualiser", "Page precedente"...).
QToolButton* iconButton(const QString& glyph, const QString& tooltip, const QString& objectName, QWidget* parent);
// A light button: text, optional leading glyph, outlined or flat.
QPushButton* textButton(const QString& text, const QString& objectName, QWidget* parent, bool outlined = false);
// The page's primary action at a modest size.
QPushButton* actionButton(const QString& text, const QString& objectName, QWidget* parent);
QFrame* card(QWidget* parent);
QLabel* title(const QString& text, int pointSize, QWidget* parent);
// A read-only table without selection boxes; `spacing` between columns in pixels.
QTableWidget* table(const QStringList& headers, const QString& objectName, QWidget* parent, int spacing = 24);
QTableWidgetItem* cell(const QString& text, bool numeric = false, std::optional<QColor> color = std::nullopt,
                       bool semibold = false);

// The value as text: a text as is, null as "", anything else its JSON form.
QString jsonText(const Json* value);
QString jsonText(const Json& object, const char* key);
// The member, or null when missing or `object` is not an object.
const Json* member(const Json& object, const char* key);
// A list member as a list; empty when missing or not a list.
Json listOf(const Json& object, const char* key);
// Report amount: converted to text and read as a number; none when unreadable.
std::optional<double> amount(const Json* value);
QString money(const Json& object, const char* key);

}  // namespace veltra::report_ui
