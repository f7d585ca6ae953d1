/*
 * Lays out one row of title, count and actions. The stretch added in the constructor takes the
 * spare width, and later actions are appended after it, which keeps them at the right in the order
 * of the calls.
 */
#include "ui/controls/list_page_header.h"

#include "ui/controls/labels.h"

#include <QHBoxLayout>
#include <QLabel>

namespace veltra {

ListPageHeader::ListPageHeader(const QString& title, const QString& countName, QWidget* parent, CountPlacement placement)
    : QWidget(parent) {
    setObjectName(QStringLiteral("listPageHeader"));
    _row = new QHBoxLayout(this);
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(12);
    _title = makeLabel(title, this, {.title = "h1"});
    _title->setObjectName(QStringLiteral("listPageTitle"));
    _count = makeLabel(QString(), this, {.size = "large", .tone = Tone::caption});
    _count->setObjectName(countName);
    _row->addWidget(_title);
    // Beside the title, the count comes before the stretch and is aligned to the bottom; otherwise
    // it follows the stretch and sits next to the actions.
    if (placement == CountPlacement::besideTitle) {
        _row->addWidget(_count, 0, Qt::AlignBottom);
        _row->addStretch();
    } else {
        _row->addStretch();
        _row->addWidget(_count);
    }
}

void ListPageHeader::setCount(const QString& text) { _count->setText(text); }

void ListPageHeader::addAction(QWidget* action) {
    action->setParent(this);
    _row->addWidget(action);
}

}  // namespace veltra
