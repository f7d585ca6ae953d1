/*
 * Builds the bar and turns arrow clicks into page requests. A click changes nothing shown: the
 * label and arrows move only when the owner calls setPages.
 */
#include "ui/controls/pager.h"

#include "ui/controls/labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace veltra {

Pager::Pager(const QString& prefix, QWidget* parent, Texts texts) : QWidget(parent) {
    setObjectName(prefix + QStringLiteral("Pager"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    _previous = makeIconButton(IconId::chevronLeft, texts.previous, prefix + QStringLiteral("Previous"), this);
    _label = makeLabel(QString(), this);
    _label->setObjectName(prefix + QStringLiteral("PageLabel"));
    _next = makeIconButton(IconId::chevronRight, texts.next, prefix + QStringLiteral("Next"), this);
    row->addStretch();
    row->addWidget(_previous);
    row->addWidget(_label);
    row->addWidget(_next);
    row->addStretch();
    connect(_previous, &QToolButton::clicked, this, [this] { emit pageRequested(_current - 1); });
    connect(_next, &QToolButton::clicked, this, [this] { emit pageRequested(_current + 1); });
    // Comes last because setPages writes to the label and both buttons.
    setPages(1, 1);
}

// Enabling the arrows here keeps requests between 1 and last: 1 of 3 enables only next, 2 of 3
// both, 1 of 1 neither.
void Pager::setPages(qint64 current, qint64 last) {
    _current = current;
    _last = last;
    _label->setText(QStringLiteral("Page ") + QString::number(current) + QStringLiteral(" / ") + QString::number(last));
    _previous->setEnabled(current > 1);
    _next->setEnabled(current < last);
}

}  // namespace veltra
