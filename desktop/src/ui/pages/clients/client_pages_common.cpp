/*
 * Builds small widgets for the customer and enterprise pages and saves downloaded bytes to a file
 * the user picks. The builders give each widget a parent, so Qt frees it with that parent. Saving
 * goes in a fixed order: derive an extension, ask for a target, write, then report.
 */
#include "ui/pages/clients/client_pages_common.h"

#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/system_dialogs.h"
#include "utils/file_names.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veltra::clientui {

QLabel* cardTitle(const QString& text, QWidget* parent) {
    auto* label = makeLabel(text, parent, {.size = "xl", .emphasis = "bold"});
    // Text is shown literally, so a title containing something like <b> is not turned into
    // formatting.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* makeSearchField(const QString& objectName, const QString& placeholder, QWidget* parent) {
    auto* search = new QLineEdit(parent);
    search->setObjectName(objectName);
    search->setPlaceholderText(placeholder);
    search->addAction(icon(IconId::search, Tone::muted), QLineEdit::LeadingPosition);
    return search;
}

QScrollArea* makeScrollContent(QWidget* parent, QWidget*& content, QVBoxLayout*& layout) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("pageBackground"));
    scroll->setWidget(content);
    layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    return scroll;
}

void saveDownload(Container& container, QWidget* page, const QString& title, const QString& name, const QByteArray& bytes,
                  const QString& done, const QString& mime) {
    // The page may be gone by the time the dialog returns, so it is tracked here and checked
    // before the message is shown on it.
    QPointer<QWidget> self(page);
    const QStringList extensions{QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    // Parameters after the semicolon are dropped: "Image/PNG; q=1" becomes "image/png" and gives
    // png. An empty or unlisted type falls back to pdf.
    const QString kind = mime.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    const QString expected = kind == QStringLiteral("image/png")    ? QStringLiteral("png")
                             : kind == QStringLiteral("image/jpeg") ? QStringLiteral("jpg")
                                                                    : QStringLiteral("pdf");
    const auto target =
        container.read(systemDialogsProvider).saveFilePath(page, title, cleanFileName(name, extensions, expected), extensions);
    if (!target) return;
    writeFileReplacing(*target, bytes);
    if (self) showMessage(page, done, MessageStyle{MessageColors::success, 4000});
}

}  // namespace veltra::clientui
