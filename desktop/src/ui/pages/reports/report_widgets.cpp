#include "ui/pages/reports/report_widgets.h"

#include "models/json_reader.h"
#include "utils/formatters.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace veltra::report_ui {

QToolButton* iconButton(const QString& glyph, const QString& tooltip, const QString& objectName, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(glyph);
    b->setToolTip(tooltip);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton { font-size: 14pt; padding: 4px 10px; border-radius: 8px; }"
                                    "QToolButton:hover { background: #EDF2F7; }"
                                    "QToolButton:disabled { color: #CBD5E1; }"));
    return b;
}

QPushButton* textButton(const QString& text, const QString& objectName, QWidget* parent, bool outlined) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(outlined ? QStringLiteral("QPushButton { background: transparent; color: #1B5E20; border: 1px solid #CBD5E1; "
                                               "border-radius: 10px; font-size: 10pt; font-weight: 600; padding: 8px 14px; }"
                                               "QPushButton:hover { background: #F1F5F9; }"
                                               "QPushButton:disabled { color: #94A3B8; }")
                              : QStringLiteral("QPushButton { background: transparent; color: #1B5E20; border: none; "
                                               "font-size: 10pt; font-weight: 600; padding: 8px 10px; }"
                                               "QPushButton:hover { background: #F1F5F9; border-radius: 10px; }"
                                               "QPushButton:disabled { color: #94A3B8; }"));
    return b;
}

QPushButton* actionButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { font-size: 10pt; padding: 8px 18px; border-radius: 10px; }"));
    return b;
}

QFrame* card(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setProperty("card", true);
    return f;
}

QLabel* title(const QString& text, int pointSize, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("font-size: %1pt; font-weight: bold;").arg(pointSize));
    return l;
}

QTableWidget* table(const QStringList& headers, const QString& objectName, QWidget* parent, int spacing) {
    auto* t = new QTableWidget(0, headers.size(), parent);
    t->setObjectName(objectName);
    t->setHorizontalHeaderLabels(headers);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->setShowGrid(false);
    t->setWordWrap(false);
    t->setTextElideMode(Qt::ElideRight);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    t->horizontalHeader()->setStretchLastSection(false);
    t->setStyleSheet(QStringLiteral("QTableWidget { border: none; } QTableView::item { padding: 0 %1px; "
                                    "border-bottom: 1px solid #EDF2F7; } QHeaderView::section { padding: 8px %1px; }")
                         .arg(spacing / 2));
    t->verticalHeader()->setDefaultSectionSize(40);
    return t;
}

QTableWidgetItem* cell(const QString& text, bool numeric, std::optional<QColor> color, bool semibold) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (color) item->setForeground(*color);
    if (semibold) {
        QFont f = item->font();
        f.setWeight(QFont::DemiBold);
        item->setFont(f);
    }
    return item;
}

QString money(const Json& object, const char* key) { return formatMoney(json::number(object, key)); }

}  // namespace veltra::report_ui
