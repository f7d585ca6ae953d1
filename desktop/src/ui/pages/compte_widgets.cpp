/*
 * Small building blocks for pages: a failure panel with a retry button, an icon drawn from a text
 * glyph, a card frame and a modal date picker. The first three are plain widget or icon
 * construction. The picker is a coroutine: it opens a dialog, suspends until the dialog finishes,
 * and gives back a date or nothing.
 */
#include "ui/pages/compte_widgets.h"

#include <QCalendarWidget>
#include <QCoroSignal>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltra {

// The detail text starts empty and is filled later through setDetail, so one block can show a new
// message after another failed attempt.
LoadFailureBlock::LoadFailureBlock(const QString& title, const QString& retryLabel, std::function<void()> onRetry,
                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("loadFailureBlock"));
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(12);
    auto* icon = new QLabel(QStringLiteral("⚠"), this);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("color: #E53935; font-size: 32pt;"));
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("loadFailureTitle"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold;"));
    _detail = new QLabel(this);
    _detail->setObjectName(QStringLiteral("loadFailureDetail"));
    _detail->setAlignment(Qt::AlignCenter);
    _detail->setWordWrap(true);
    // Plain text keeps a message that contains markup, such as "<b>", from being rendered as rich
    // text.
    _detail->setTextFormat(Qt::PlainText);
    _detail->setStyleSheet(QStringLiteral("color: #757575;"));
    auto* retry = new QPushButton(retryLabel, this);
    retry->setObjectName(QStringLiteral("loadFailureRetry"));
    retry->setProperty("secondaryButton", true);
    layout->addWidget(icon);
    layout->addWidget(heading);
    layout->addWidget(_detail);
    layout->addWidget(retry, 0, Qt::AlignCenter);
    connect(retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
        // An empty std::function throws when called, so a block built without a callback has a
        // button that does nothing.
        if (onRetry) onRetry();
    });
}

void LoadFailureBlock::setDetail(const QString& text) { _detail->setText(text); }

// The icon has one fixed size: a 20 px glyph centred in a 32 by 32 pixmap.
QIcon makeGlyphIcon(const QString& glyph, const QColor& color) {
    QPixmap pm(32, 32);
    // A new pixmap has undefined content, so it is cleared before the glyph is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f = p.font();
    f.setPixelSize(20);
    p.setFont(f);
    p.setPen(color);
    p.drawText(pm.rect(), Qt::AlignCenter, glyph);
    return QIcon(pm);
}

// The frame has no layout yet; the caller adds one. It belongs to the parent, or to the caller
// when the parent is null.
QFrame* makeCard(QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setProperty("card", true);
    return card;
}

// Cancelling or closing the dialog gives an empty optional. OK and activating a day in the
// calendar both accept.
QCoro::Task<std::optional<QDate>> pickDate(QWidget* parent, QDate first, QDate last, QDate initial) {
    // The dialog is a child of the window and can be deleted with it during the wait; the QPointer
    // then turns null.
    QPointer<QDialog> dialog = new QDialog(parent ? parent->window() : nullptr);
    dialog->setObjectName(QStringLiteral("datePickerDialog"));
    dialog->setModal(true);
    auto* layout = new QVBoxLayout(dialog);
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    calendar->setLocale(QLocale(QLocale::French, QLocale::France));
    calendar->setFirstDayOfWeek(Qt::Monday);
    // The range comes before the selection, so that initial is held against first and last and not
    // against the calendar's default range.
    calendar->setDateRange(first, last);
    calendar->setSelectedDate(initial);
    layout->addWidget(calendar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), dialog);
    cancel->setObjectName(QStringLiteral("datePickerCancel"));
    cancel->setProperty("secondaryButton", true);
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("datePickerOk"));
    ok->setProperty("secondaryButton", true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
    // open() returns at once, unlike exec(), so no nested event loop runs while the user chooses.
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<QDate> chosen;
    // The calendar is a child of the dialog, so its raw pointer is valid only while the dialog is
    // alive.
    if (dialog) {
        if (result == QDialog::Accepted) chosen = calendar->selectedDate();
        // Closing merely hides the dialog. It is deleted here, through the event loop, because
        // this code may be running inside its finished signal.
        dialog->deleteLater();
    }
    co_return chosen;
}

}  // namespace veltra
