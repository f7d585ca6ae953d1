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

// A report amount for display: the value read as a number, none when unreadable.
QString money(const Json& object, const char* key);

}  // namespace veltra::report_ui
