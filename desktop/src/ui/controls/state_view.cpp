/*
 * Stacks four fixed panes (idle, loading, error, empty) and one content widget handed in later,
 * and shows one of them at a time. The show methods fill in their pane's text and pass through
 * _show(), which keeps _state, the spinner and the visible pane in step. The error title, retry
 * button and empty icon are set apart from showing and last until they are set again, so a page
 * can configure them once.
 */
#include "ui/controls/state_view.h"

#include "ui/controls/labels.h"
#include "ui/controls/spinner.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltra {

namespace {
QVBoxLayout* centredColumn(QWidget* pane) {
    auto* column = new QVBoxLayout(pane);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(12);
    return column;
}
}  // namespace

StateView::StateView(QWidget* parent) : QStackedWidget(parent) {
    setObjectName(QStringLiteral("stateView"));
    _idle = new QWidget(this);
    addWidget(_idle);

    _loading = new QWidget(this);
    auto* loadingColumn = centredColumn(_loading);
    _spinner = new Spinner(_loading, 36, AppTheme::theme.colors.primary);
    _spinner->setObjectName(QStringLiteral("loadingIndicator"));
    _spinner->setRunning(false);
    loadingColumn->addWidget(_spinner, 0, Qt::AlignCenter);
    addWidget(_loading);

    _error = new QWidget(this);
    auto* errorColumn = centredColumn(_error);
    _errorIcon = makeIconLabel(IconId::error, AppTheme::theme.colors.danger, 44, _error);
    _errorTitle = makeLabel(QString(), _error, {.title = "h5"});
    _errorTitle->setAlignment(Qt::AlignCenter);
    _errorTitle->hide();
    _errorText = makeLabel(QString(), _error, {.tone = Tone::caption});
    _errorText->setWordWrap(true);
    _errorText->setAlignment(Qt::AlignCenter);
    _retry = makeButton(QString(), ButtonKind::primaryCompact, QStringLiteral("retryButton"), _error, IconId::refresh);
    _retry->hide();
    errorColumn->addWidget(_errorIcon, 0, Qt::AlignCenter);
    errorColumn->addWidget(_errorTitle, 0, Qt::AlignCenter);
    errorColumn->addWidget(_errorText, 0, Qt::AlignCenter);
    errorColumn->addWidget(_retry, 0, Qt::AlignCenter);
    addWidget(_error);
    // _onRetry is looked up at each click, so setRetry() can replace the callback without
    // connecting again.
    connect(_retry, &QPushButton::clicked, this, [this] {
        if (_onRetry) _onRetry();
    });

    _empty = new QWidget(this);
    _empty->setObjectName(QStringLiteral("emptyState"));
    auto* emptyColumn = centredColumn(_empty);
    _emptyIcon = new QLabel(_empty);
    _emptyIcon->hide();
    _emptyText = makeLabel(QString(), _empty, {.size = "large", .tone = Tone::caption});
    _emptyText->setAlignment(Qt::AlignCenter);
    _emptyText->setWordWrap(true);
    emptyColumn->addWidget(_emptyIcon, 0, Qt::AlignCenter);
    emptyColumn->addWidget(_emptyText, 0, Qt::AlignCenter);
    addWidget(_empty);

    setCurrentWidget(_idle);
}

void StateView::setErrorTitle(const QString& title) {
    _errorTitle->setText(title);
    _errorTitle->setVisible(!title.isEmpty());
}

void StateView::setErrorIconShown(bool shown) { _errorIcon->setVisible(shown); }

void StateView::setErrorDetailTone(Tone tone) { setTextStyle(_errorText, {.tone = tone}); }

void StateView::setRetry(const QString& label, std::function<void()> onRetry, bool withIcon) {
    _retry->setText(label);
    if (!withIcon) _retry->setIcon(QIcon());
    _onRetry = std::move(onRetry);
    _retry->setVisible(!label.isEmpty());
}

void StateView::setEmptyIcon(std::optional<IconId> icon) {
    // Without an icon the old pixmap stays in the label, which is merely hidden.
    if (icon) _emptyIcon->setPixmap(iconPixmap(*icon, AppTheme::theme.colors.faint, 44));
    _emptyIcon->setVisible(icon.has_value());
}

// The stack becomes the parent of `content` and so owns it. The widget it replaces leaves the
// stack at once but is deleted later, which lets one of its own signals trigger the change. Pass a
// widget other than the current content, since that one is scheduled for deletion.
void StateView::setContent(QWidget* content) {
    if (_content) {
        removeWidget(_content);
        _content->deleteLater();
    }
    _content = content;
    addWidget(content);
    // Removing the old content made the stack turn to another pane, so the new one is brought up
    // here. In any other state it waits for showContent().
    if (_state == State::content) setCurrentWidget(content);
}

void StateView::setMinimumStateHeight(int height) {
    // The content is left out and keeps its own minimum height.
    for (QWidget* pane : {_idle, _loading, _error, _empty}) pane->setMinimumHeight(height);
}

void StateView::_show(State state, QWidget* pane) {
    _state = state;
    // Each change of face passes here, so the timer runs only while the loading face is the
    // current one.
    _spinner->setRunning(state == State::loading);
    setCurrentWidget(pane);
}

void StateView::showIdle() { _show(State::idle, _idle); }
void StateView::showLoading() { _show(State::loading, _loading); }

void StateView::showError(const QString& detail) {
    _errorText->setText(detail);
    // Hiding the empty label also spares the column its spacing.
    _errorText->setVisible(!detail.isEmpty());
    _show(State::error, _error);
}

void StateView::showEmpty(const QString& text) {
    _emptyText->setText(text);
    _show(State::empty, _empty);
}

void StateView::showContent() {
    // With no content yet the state becomes idle, not content, so a later setContent() does not
    // show its widget until showContent() is called again.
    if (!_content) return showIdle();
    _show(State::content, _content);
}

}  // namespace veltra
