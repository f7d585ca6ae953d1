/*
 * Implements a labelled line edit that limits what is typed, counts its characters and shows a
 * message under itself. Typing passes through one handler that cuts the text, remembers it in
 * _lastText, updates the counter and then emits edited; setText does the same bookkeeping without
 * the cut or the signal.
 */
#include "ui/pages/cheques/cheque_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace veltra::cheque {

TextField::TextField(const QString& label, const QString& objectName, std::optional<int> maxLength, QWidget* parent)
    : QWidget(parent), _maxLength(maxLength) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* title = new QLabel(label, this);
    title->setProperty("fieldLabel", true);
    layout->addWidget(title);
    _edit = new QLineEdit(this);
    _edit->setObjectName(objectName);
    layout->addWidget(_edit);
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(0, 0, 0, 0);
    _error = new QLabel(this);
    _error->setObjectName(objectName + QStringLiteral("Error"));
    _error->setProperty("fieldError", true);
    _error->setWordWrap(true);
    _error->hide();
    foot->addWidget(_error, 1);
    if (_maxLength) {
        _counter = new QLabel(this);
        _counter->setObjectName(objectName + QStringLiteral("Counter"));
        _counter->setProperty("helpText", true);
        foot->addStretch();
        foot->addWidget(_counter, 0, Qt::AlignRight);
    }
    layout->addLayout(foot);
    connect(_edit, &QLineEdit::textEdited, this, [this](const QString& typed) {
        QString text = typed;
        // Only an edit that lengthens the text is cut, so a longer text set by the program can
        // still be shortened. With a limit of 7 and a text of 10, deleting down to 9 is accepted,
        // while typing an 11th character cuts back to max(7, 10) = 10.
        if (_maxLength && text.size() > *_maxLength && text.size() > _lastText.size()) {
            // Characters beyond the limit are refused: the text is cut back to the limit.
            const int caret = _edit->cursorPosition();
            text = text.left(std::max<int>(*_maxLength, int(_lastText.size())));
            // setText does not emit textEdited, so the handler is not re-entered and edited goes
            // out once.
            _edit->setText(text);
            _edit->setCursorPosition(std::min<int>(caret, int(text.size())));
        }
        _lastText = _edit->text();
        _updateCounter();
        emit edited(_lastText);
    });
    _updateCounter();
}

QString TextField::text() const { return _edit->text(); }

void TextField::setText(const QString& text) {
    _edit->setText(text);
    _lastText = text;
    _updateCounter();
}

bool TextField::setError(const std::optional<QString>& message) {
    _errorText = message;
    _error->setText(message.value_or(QString()));
    _error->setVisible(message.has_value());
    return !message;
}

void TextField::_updateCounter() {
    // The counter exists only when a maximum was given, which makes reading _maxLength valid here.
    if (_counter) _counter->setText(QString::number(_edit->text().size()) + QLatin1Char('/') + QString::number(*_maxLength));
}

}  // namespace veltra::cheque
