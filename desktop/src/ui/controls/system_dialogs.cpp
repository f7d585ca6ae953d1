#include "ui/controls/system_dialogs.h"

#include "utils/file_names.h"
#include "utils/private_files.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace veltra {
namespace {

QString filterOf(const QStringList& extensions) {
    QStringList patterns;
    for (const QString& e : extensions) patterns << QStringLiteral("*.") + e;
    return QStringLiteral("Fichiers (%1)").arg(patterns.join(QLatin1Char(' ')));
}

}  // namespace

SystemDialogs::~SystemDialogs() = default;

std::optional<QString> SystemDialogs::saveFilePath(QWidget* parent, const QString& title, const QString& proposedName,
                                                   const QStringList& extensions) {
    const QString path =
        QFileDialog::getSaveFileName(parent, title, inDocumentsFolder(proposedName), filterOf(extensions));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<PickedFile> SystemDialogs::openFile(QWidget* parent, const QStringList& extensions) {
    const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(), filterOf(extensions));
    if (path.isEmpty()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw file.errorString();
    PickedFile picked;
    picked.name = QFileInfo(path).fileName();
    picked.size = file.size();
    picked.bytes = file.readAll();
    return picked;
}

std::optional<QDate> SystemDialogs::pickDate(QWidget* parent, const QDate& initial, const QDate& first,
                                             const QDate& last) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("datePickerDialog"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    calendar->setLocale(QLocale(QLocale::French, QLocale::France));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setDateRange(first, last);
    calendar->setSelectedDate(initial);
    calendar->setCurrentPage(initial.year(), initial.month());
    layout->addWidget(calendar);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole)->setProperty("secondaryButton", true);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return calendar->selectedDate();
}

void writeFileReplacing(const QString& path, const QByteArray& bytes) {
    try {
        savePrivateFile(path, bytes);
    } catch (const std::runtime_error& e) {
        throw QString::fromStdString(e.what());
    }
}

}  // namespace veltra
