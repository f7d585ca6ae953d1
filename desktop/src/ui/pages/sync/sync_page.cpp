/*
 * Builds the synchronisation page and runs the push, pull or full pass behind its three buttons.
 * The constructor creates the widgets, then subscribes to the connectivity state and the pending
 * count, whose changes lead back to _render. A click goes through _run, which hides the buttons,
 * awaits the service, turns its answer into one French message with a severity, and has _render
 * paint it. The page can be destroyed while a pass is awaited, so _run keeps its outcome in locals
 * and touches members again after checking that the page still exists.
 */
#include "ui/pages/sync/sync_page.h"

#include "providers/desktop_providers.h"
#include "ui/controls/card.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/controls/spinner.h"
#include "ui/router/page_registry.h"
#include "ui/theme/style_properties.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(SyncPage);

namespace {

// Yields two results: the frame is returned, and the column inside it comes back through layout,
// overwriting the caller's pointer. A title is already in the column, so widgets added by the
// caller land below it.
QFrame* card(QWidget* parent, QVBoxLayout*& layout, const QString& title = {}) {
    auto* frame = new Card(parent);
    layout = frame->column(20, 12);
    if (!title.isEmpty()) layout->addWidget(makeLabel(title, frame, {.title = "h5"}));
    return frame;
}

QPushButton* outlined(const QString& text, const QString& name, QWidget* parent, IconId icon) {
    return makeButton(text, ButtonKind::secondary, name, parent, icon);
}

// The plural starts above one, as French wants: 0 gives "0 opération", 1 gives "1 opération" and 3
// gives "3 opérations".
QString operationsText(int count) {
    return QString::number(count) + (count > 1 ? QStringLiteral(" opérations") : QStringLiteral(" opération"));
}

// The line of a push that did not settle every entry: refusals with the server's texts, and
// entries left without an answer.
QString partialPushLine(const QString& lead, const SyncPushResult& push) {
    // With 2 refused and 1 unanswered after the lead "Push terminé : ", the line reads "Push
    // terminé : 2 opérations refusées par le serveur. 1 opération sans réponse du serveur,
    // toujours en attente." A count of zero adds no sentence.
    QStringList parts;
    if (push.refused > 0)
        parts << operationsText(push.refused) + (push.refused > 1 ? QStringLiteral(" refusées par le serveur.")
                                                                  : QStringLiteral(" refusée par le serveur."));
    if (push.unanswered > 0)
        parts << operationsText(push.unanswered) + QStringLiteral(" sans réponse du serveur, toujours en attente.");
    QString line = lead + parts.join(u' ');
    for (const QString& error : push.errors) line += u'\n' + error;
    return line;
}

const QString offlinePush = QStringLiteral("Hors ligne : aucune opération n’a été envoyée.");
const QString offlinePull = QStringLiteral("Hors ligne : aucune donnée n’a été reçue.");
const QString offlineFull = QStringLiteral("Hors ligne : rien n’a été envoyé ni reçu.");
const QString busyLine = QStringLiteral("Une synchronisation est déjà en cours : rien n’a été fait.");

}  // namespace

// Creates the widgets before reading any provider, because _render uses the widget pointers
// without checking them and the subscriptions can call it. A connectivity or count provider that
// throws when read is logged, and the page still opens with that part shown as unknown.
SyncPage::SyncPage(Container& container, const RouteParams&, QWidget* parent) : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("syncPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pageBackground"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    // Created without a parent because setWidget below hands ownership to the scroll area.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("pageBackground"));
    scroll->setWidget(body);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(24, 24, 24, 24);
    col->setSpacing(16);

    auto* title = new QLabel(QStringLiteral("Synchronisation"), body);
    title->setObjectName(QStringLiteral("syncTitle"));
    col->addWidget(title);

    // Connection state.
    QVBoxLayout* stateLayout = nullptr;
    QFrame* stateCard = card(body, stateLayout, QStringLiteral("Etat de la connexion"));
    auto* stateRow = new QHBoxLayout;
    _stateIcon = new QLabel(stateCard);
    _stateIcon->setObjectName(QStringLiteral("syncStateIcon"));
    _stateLine = new QLabel(stateCard);
    _stateLine->setObjectName(QStringLiteral("syncStateLine"));
    stateRow->addWidget(_stateIcon);
    stateRow->addSpacing(12);
    stateRow->addWidget(_stateLine, 1);
    stateLayout->addLayout(stateRow);
    col->addWidget(stateCard);

    // Pending count and last synchronisation, side by side.
    auto* pair = new QHBoxLayout;
    pair->setSpacing(16);
    QVBoxLayout* pendingLayout = nullptr;
    QFrame* pendingCard = card(body, pendingLayout, QStringLiteral("Operations en attente"));
    _pendingValue = new QLabel(pendingCard);
    _pendingValue->setObjectName(QStringLiteral("syncPendingCount"));
    _pendingSpinner = new Spinner(pendingCard, 28, AppTheme::theme.colors.primary);
    _pendingSpinner->setObjectName(QStringLiteral("syncPendingSpinner"));
    pendingLayout->addWidget(_pendingValue);
    pendingLayout->addWidget(_pendingSpinner);
    pendingLayout->addStretch();
    QVBoxLayout* lastLayout = nullptr;
    QFrame* lastCard = card(body, lastLayout, QStringLiteral("Dernière synchronisation"));
    _lastTime = new QLabel(lastCard);
    _lastTime->setObjectName(QStringLiteral("syncLastTime"));
    lastLayout->addWidget(_lastTime);
    lastLayout->addStretch();
    pair->addWidget(pendingCard, 1);
    pair->addWidget(lastCard, 1);
    col->addLayout(pair);

    // Actions.
    QVBoxLayout* actionsLayout = nullptr;
    QFrame* actionsCard = card(body, actionsLayout, QStringLiteral("Actions de synchronisation"));
    _progress = new QWidget(actionsCard);
    _progress->setObjectName(QStringLiteral("syncProgress"));
    auto* progressRow = new QHBoxLayout(_progress);
    progressRow->setContentsMargins(0, 0, 0, 0);
    _progressSpinner = new Spinner(_progress, 22, AppTheme::theme.colors.primary);
    _progressText = new QLabel(QStringLiteral("Synchronisation en cours..."), _progress);
    _progressText->setObjectName(QStringLiteral("syncProgressText"));
    progressRow->addWidget(_progressSpinner);
    progressRow->addWidget(_progressText, 1);
    actionsLayout->addWidget(_progress);

    _buttons = new QWidget(actionsCard);
    auto* buttonRow = new QHBoxLayout(_buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(12);
    _full = makeButton(QStringLiteral("Synchronisation complete"), ButtonKind::primaryMedium, QStringLiteral("syncFullButton"),
                       _buttons, IconId::sync);
    _push = outlined(QStringLiteral("Envoyer (Push)"), QStringLiteral("syncPushButton"), _buttons, IconId::upload);
    _pull = outlined(QStringLiteral("Recevoir (Pull)"), QStringLiteral("syncPullButton"), _buttons, IconId::download);
    buttonRow->addWidget(_full);
    buttonRow->addWidget(_push);
    buttonRow->addWidget(_pull);
    buttonRow->addStretch();
    actionsLayout->addWidget(_buttons);

    _resultBox = new QFrame(actionsCard);
    _resultBox->setObjectName(QStringLiteral("syncResultBox"));
    auto* resultRow = new QHBoxLayout(_resultBox);
    resultRow->setContentsMargins(12, 10, 12, 10);
    _resultIcon = new QLabel(_resultBox);
    _resultText = new QLabel(_resultBox);
    _resultText->setObjectName(QStringLiteral("syncResult"));
    _resultText->setWordWrap(true);
    _resultText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Top alignment keeps the icon beside the first line when a partial push produces several.
    resultRow->addWidget(_resultIcon, 0, Qt::AlignTop);
    resultRow->addWidget(_resultText, 1);
    actionsLayout->addWidget(_resultBox);
    col->addWidget(actionsCard);
    col->addStretch();

    // The returned tasks are dropped here: a QCoro task starts running when called and goes on
    // after its task object is destroyed. No caller awaits an exception either, so _run catches
    // those of the service itself.
    connect(_full, &QPushButton::clicked, this, [this] { _fullSync(); });
    connect(_push, &QPushButton::clicked, this, [this] { _pushSync(); });
    connect(_pull, &QPushButton::clicked, this, [this] { _pullSync(); });

    try {
        _connectivity = container.readShared(connectivityStateProvider);
        _connectivity->watch(this, [this] { _render(); });
    } catch (const std::exception& e) {
        qDebug().noquote() << "ERROR: " << e.what();
    }
    // Counted anew from the queue: entries were queued since the count was last read.
    container.invalidate(syncPendingCountProvider);
    // Subscribing after the invalidation makes the page follow the new count rather than the
    // earlier one. The explicit _render then paints the starting state without waiting for a
    // change.
    _watchPendingCount();
    _loadLastSyncTime();
    _render();
}

// Binds the page to the current holder of the pending count. It is called at construction and
// again after a push or full pass, once the provider has been invalidated.
void SyncPage::_watchPendingCount() {
    // Drops the earlier subscription first; otherwise repeated calls could stack connections and a
    // single change would render the page several times.
    if (_pendingCount) QObject::disconnect(&_pendingCount->notifier, nullptr, this, nullptr);
    try {
        _pendingCount = _container.readShared(syncPendingCountProvider);
        _pendingCount->watch(this, [this] { _render(); });
    } catch (const std::exception& e) {
        // Without a holder, _render shows "?" instead of a number the page no longer follows.
        _pendingCount.reset();
        qDebug().noquote() << "ERROR: " << e.what();
    }
}

void SyncPage::_loadLastSyncTime() {
    try {
        _lastSyncTime = _container.read(databaseProvider).syncDao().getMetadata();
    } catch (...) {
        // Left as it was.
    }
}

// Runs one action from start to painted result. It has no check of its own for a run in progress:
// the hidden button row keeps the page from starting a second one, and a SyncSkip::busy answer
// from the service becomes a warning.
QCoro::Task<> SyncPage::_run(Action action) {
    // The guard turns null when the page is destroyed during an await. The container is taken by
    // reference now because reading _container through a destroyed page would be invalid; the
    // container itself must outlive the pass.
    QPointer self(this);
    Container& container = _container;
    _isSyncing = true;
    _lastResult.reset();
    _progressText->setText(QStringLiteral("Synchronisation en cours..."));
    _render();

    // The outcome stays in coroutine locals until the page is known to exist, so the code after an
    // await can fill them without touching a member.
    QString line;
    ResultKind kind = ResultKind::success;
    std::exception_ptr error;
    try {
        SyncService& service = container.read(syncServiceProvider);
        // The pull's rows as they are written.
        service.setPullProgress([self](qint64 written, qint64 total) {
            // Progress may still arrive after the page is gone; the captured QPointer is a copy,
            // so it can be tested even then.
            if (!self) return;
            const QLocale french(QLocale::French);
            // French grouping separates thousands with a space: 12000 of 48000 shows as "12 000 /
            // 48 000 enregistrements".
            self->_progressText->setText(QStringLiteral("Synchronisation en cours... %1 / %2 enregistrements")
                                             .arg(french.toString(written), french.toString(total)));
        });
        // Removes the callback when the try block is left, by a normal end or by an exception, so
        // the service does not keep reporting to a finished run. The error or result is therefore
        // shown after the callback is gone.
        const struct ProgressEnd {
            SyncService& service;
            ~ProgressEnd() { service.setPullProgress(nullptr); }
        } progressEnd{service};
        switch (action) {
        case Action::push: {
            QCoro::Task<SyncPushResult> pass = service.pushPendingOperations();
            const SyncPushResult push = co_await std::move(pass);
            if (push.skipped != SyncSkip::none) {
                kind = ResultKind::warning;
                line = push.skipped == SyncSkip::offline ? offlinePush : busyLine;
            } else if (!push.allSynced()) {
                kind = ResultKind::warning;
                line = partialPushLine(QStringLiteral("Push terminé : "), push);
            } else {
                line = QStringLiteral("Push terminé avec succès.");
            }
            break;
        }
        case Action::pull: {
            QCoro::Task<SyncSkip> pass = service.pullServerUpdates();
            const SyncSkip skipped = co_await std::move(pass);
            if (skipped != SyncSkip::none) {
                kind = ResultKind::warning;
                line = skipped == SyncSkip::offline ? offlinePull : busyLine;
            } else {
                line = QStringLiteral("Pull terminé avec succès.");
            }
            break;
        }
        case Action::full: {
            QCoro::Task<SyncFullResult> pass = service.fullSync();
            const SyncFullResult full = co_await std::move(pass);
            // Order matters: both halves offline means nothing moved, which has its own line. If
            // the push ran and the pull was then skipped as offline, the next branch picks
            // offlinePull. A partial push is reported when neither of these branches applies.
            if (full.push.skipped == SyncSkip::offline && full.pullSkipped == SyncSkip::offline) {
                kind = ResultKind::warning;
                line = offlineFull;
            } else if (full.push.skipped == SyncSkip::busy || full.pullSkipped != SyncSkip::none) {
                kind = ResultKind::warning;
                line = full.pullSkipped == SyncSkip::offline ? offlinePull : busyLine;
            } else if (!full.push.allSynced()) {
                kind = ResultKind::warning;
                line = partialPushLine(QStringLiteral("Synchronisation terminée : "), full.push);
            } else {
                line = QStringLiteral("Synchronisation complete terminee.");
            }
            break;
        }
        }
    } catch (...) {
        error = std::current_exception();
    }

    if (error) {
        if (!self) {
            qDebug().noquote() << "ERROR: " + errorLogText(error);
            co_return;
        }
        showError(this, error);
        const QString prefix = action == Action::push   ? QStringLiteral("Erreur push: ")
                               : action == Action::pull ? QStringLiteral("Erreur pull: ")
                                                        : QStringLiteral("Erreur sync: ");
        _isSyncing = false;
        _lastResult = prefix + errorText(error);
        _lastResultKind = ResultKind::error;
        _render();
        co_return;
    }

    // The count is worked out again even when the page has gone, so the dashboard never shows a stale one.
    if (action != Action::pull) container.invalidate(syncPendingCountProvider);
    if (!self) co_return;
    _isSyncing = false;
    _lastResult = line;
    _lastResultKind = kind;
    // A pull neither recounts nor resubscribes; for the other two actions the invalidation above
    // must come first, so that the new count is picked up.
    if (action != Action::pull) _watchPendingCount();
    _loadLastSyncTime();
    _render();
}

// Repaints the whole page from the members and changes none of them, so it can be called again at
// will once the widgets exist.
void SyncPage::_render() {
    // Connection state.
    const ThemeColors& k = AppTheme::theme.colors;
    // These defaults hold while _connectivity is null or has neither a value nor an error.
    IconId icon = IconId::cloud;
    QString text = QStringLiteral("Verification..."), state = QStringLiteral("unknown");
    QColor colour = k.faint;
    if (_connectivity) {
        const auto& value = _connectivity->value();
        if (value.hasValue()) {
            switch (*value.value) {
            case ConnectivityState::online:
                icon = IconId::cloudCheck;
                text = QStringLiteral("Connecte au serveur");
                state = QStringLiteral("online");
                colour = k.success;
                break;
            case ConnectivityState::syncing:
                icon = IconId::sync;
                text = QStringLiteral("Synchronisation en cours...");
                state = QStringLiteral("syncing");
                colour = k.warning;
                break;
            case ConnectivityState::offline:
                icon = IconId::cloudOff;
                text = QStringLiteral("Hors ligne - mode local");
                state = QStringLiteral("offline");
                colour = k.dangerDeep;
                break;
            }
        } else if (value.hasError()) {
            // A failed connectivity check is presented like being offline, with a shorter text but
            // the same state value.
            icon = IconId::cloudOff;
            text = QStringLiteral("Hors ligne");
            state = QStringLiteral("offline");
            colour = k.dangerDeep;
        }
    }
    _stateIcon->setPixmap(iconPixmap(icon, colour, 40));
    _stateIcon->setProperty("iconId", int(icon));
    _stateLine->setText(text);
    setStyleProperty(_stateLine, "syncState", state);

    // Pending count.
    const bool loading = _pendingCount && _pendingCount->value().isLoading();
    // A null holder counts as not loading, so a failed subscription ends at "?" and not at an
    // endless spinner.
    _pendingSpinner->setRunning(loading);
    _pendingValue->setVisible(!loading);
    // A value is shown as a number, with 0 styled "none" and, say, 5 styled "pending". Loading
    // without a value leaves the hidden label as it was. A null holder or an error gives "?".
    if (_pendingCount && _pendingCount->value().hasValue()) {
        const qint64 count = *_pendingCount->value().value;
        _pendingValue->setText(QString::number(count));
        setStyleProperty(_pendingValue, "syncState", count == 0 ? QStringLiteral("none") : QStringLiteral("pending"));
    } else if (!loading) {
        _pendingValue->setText(QStringLiteral("?"));
        setStyleProperty(_pendingValue, "syncState", QStringLiteral("unknown"));
    }

    // Last synchronisation.
    if (_lastSyncTime) {
        _lastTime->setText(*_lastSyncTime);
        setStyleProperty(_lastTime, "syncState", QStringLiteral("done"));
    } else {
        _lastTime->setText(QStringLiteral("Jamais"));
        setStyleProperty(_lastTime, "syncState", QStringLiteral("never"));
    }

    // Actions and result.
    _progress->setVisible(_isSyncing);
    _progressSpinner->setRunning(_isSyncing);
    _buttons->setVisible(!_isSyncing);
    _resultBox->setVisible(!_isSyncing && _lastResult.has_value());
    if (_lastResult) {
        ResultKind kind = _lastResultKind;
        // The prefix wins over the stored kind: the three error lines set by _run start with
        // "Erreur", as in "Erreur push: ", and the text alone is enough to paint them in the
        // danger tone.
        if (_lastResult->startsWith(QLatin1String("Erreur"))) kind = ResultKind::error;
        Tone tone = Tone::success;
        IconId glyph = IconId::check;
        QColor foreground = k.successDark;
        switch (kind) {
        case ResultKind::success: break;
        case ResultKind::warning:
            tone = Tone::warning;
            glyph = IconId::warning;
            foreground = k.warningDark;
            break;
        case ResultKind::error:
            tone = Tone::danger;
            glyph = IconId::error;
            foreground = k.dangerDark;
            break;
        }
        setStyleProperty(_resultBox, "notice", QString::fromLatin1(toneName(tone)));
        _resultIcon->setPixmap(iconPixmap(glyph, foreground, 20));
        _resultIcon->setProperty("iconId", int(glyph));
        _resultText->setText(*_lastResult);
    }
}

}  // namespace veltra
