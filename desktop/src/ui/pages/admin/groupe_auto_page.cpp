/*
 * Shows the groups in a fixed-width list beside the detail of the selected one, and lets the user
 * create, edit and delete them. The state is _groupes and _selected, with loading and failure kept
 * by the loader; _render rebuilds both columns from these instead of patching widgets. A load
 * stores its list through _take, which carries the selection over by code. The dialog and delete
 * coroutines send their change first, then reload, and only then settle what is selected. They can
 * outlive the page, so they check a guarded pointer after waiting before they touch its members.
 */
#include "ui/pages/admin/groupe_auto_page.h"

#include "providers/desktop_providers.h"
#include "ui/controls/system_dialogs.h"
#include "ui/controls/error_block.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/controls/spinner.h"
#include "ui/controls/state_view.h"
#include "ui/pages/admin/admin_widgets.h"
#include "ui/pages/admin/groupe_detail_panel.h"
#include "ui/pages/admin/groupe_dialog.h"
#include "ui/pages/admin/groupe_map.h"
#include "ui/router/page_registry.h"
#include "ui/theme/style_properties.h"

#include <QCoroSignal>
#include <QDebug>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(GroupeAutoPage);

namespace {

// Takes a widget out of the page at once (tests and redraws no longer see it) and frees it once
// the event that may be running inside it has ended.
void discard(QWidget* widget) {
    // Hidden before it loses its parent, since a visible widget without one would be a window of
    // its own.
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

// Added to a page already shown, a widget would only appear at the next turn of the event loop.
void addShown(QVBoxLayout* layout, QWidget* widget) {
    layout->addWidget(widget);
    widget->show();
}

// takeAt hands the item over, and deleting it does not delete its widget, so the two are disposed
// of separately. A stretch has no widget and is simply deleted.
void clearLayout(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) discard(w);
        delete item;
    }
}

}  // namespace

GroupeAutoPage::GroupeAutoPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent),
      _admin(container.read(adminRemoteDataSourceProvider)),
      _dialogs(container.readShared(systemDialogsProvider)) {
    setObjectName(QStringLiteral("groupeAutoPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pageBackground"));
    outer->addWidget(page);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // Direct children of the page background take its colour, buttons included: hold them one level down.
    auto* background = new QWidget(page);
    pageLayout->addWidget(background);
    auto* col = new QVBoxLayout(background);
    col->setContentsMargins(24, 24, 24, 24);
    col->setSpacing(16);

    auto* head = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Rôles & Permissions"), background);
    title->setObjectName(QStringLiteral("pageTitle"));
    head->addWidget(title);
    head->addStretch();
    auto* create = new QPushButton(QStringLiteral("Nouveau groupe"), background);
    create->setObjectName(QStringLiteral("groupeNewButton"));
    create->setProperty("buttonSize", QStringLiteral("medium"));
    setButtonIcon(create, ButtonKind::primaryMedium, IconId::plus);
    create->setCursor(Qt::PointingHandCursor);
    head->addWidget(create);
    col->addLayout(head);
    connect(create, &QPushButton::clicked, this, [this] { _openDialog(); });

    // Loading, or the list (a failure shows in the list's card) with the detail.
    _body = new StateView(background);
    _body->spinner()->setObjectName(QStringLiteral("groupeLoading"));

    auto* columns = new QWidget(_body);
    auto* row = new QHBoxLayout(columns);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto* listCard = new QFrame(columns);
    listCard->setObjectName(QStringLiteral("groupeListCard"));
    listCard->setProperty("card", true);
    listCard->setFixedWidth(280);
    _listLayout = new QVBoxLayout(listCard);
    _listLayout->setContentsMargins(0, 8, 0, 8);
    // Kept as the parent for whatever _renderList builds.
    _listHost = listCard;
    row->addWidget(listCard);
    _detailHost = new QWidget(columns);
    _detailLayout = new QVBoxLayout(_detailHost);
    _detailLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_detailHost, 1);
    _body->setContent(columns);
    col->addWidget(_body, 1);

    // The callback is set before the load so that its progress gets drawn, and after the layouts
    // exist because _render fills them. The direct call draws the first state.
    _loader.setOnChanged([this] { _render(); });
    _render();
    _load();
}

// Fetches the groups and hands them to _take. A failure is only logged here; _renderList shows it
// from the loader's error.
QCoro::Task<> GroupeAutoPage::_load() {
    AdminRemoteDataSource& admin = _admin;
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load(
        [&admin] { return admin.getGroupes(); }, [this](QList<Json> list) { _take(std::move(list)); },
        [](const std::exception_ptr& error) { qDebug().noquote() << "GroupeAutoPage ERROR: " + errorLogText(error); });
    co_await loading;
}

// Replaces the list and finds the selected group again by its code, since the new list holds new
// objects. With "B" selected, a list of A and B selects the fresh B, a list of A and C falls back
// to A, and an empty list clears the selection. Without a selection, none is made.
void GroupeAutoPage::_take(QList<Json> list) {
    qDebug().noquote() << QStringLiteral("GroupeAutoPage: reçu %1 groupes").arg(list.size());
    _groupes = std::move(list);
    if (_selected) {
        const QString code = admin::groupeCode(*_selected);
        std::optional<Json> same;
        for (const Json& g : _groupes) {
            if (admin::groupeCode(g) == code) {
                same = g;
                break;
            }
        }
        if (same)
            _selected = same;
        else if (!_groupes.isEmpty())
            _selected = _groupes.front();
        else
            _selected.reset();
    }
}

// Without a group the dialog creates one, otherwise it edits the one given. The group is taken by
// value so that it stays alive in the coroutine while the dialog is open and the request runs.
QCoro::Task<> GroupeAutoPage::_openDialog(std::optional<Json> groupe) {
    // Turns null if the page is destroyed during a wait.
    QPointer self(this);
    // Taken from the member before the first wait, so the request after the dialog does not have
    // to reach through the page.
    AdminRemoteDataSource& admin = _admin;
    const bool isNew = !groupe.has_value();
    // The dialog is a child of the window and may be destroyed with it, so it too is held by a
    // guarded pointer.
    QPointer<admin::GroupeDialog> dialog = new admin::GroupeDialog(groupe, window());
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<Json> map;
    if (dialog) {
        // The result is copied out before the dialog is released. No result means that there is
        // nothing to save, and no request is sent.
        map = dialog->result();
        dialog->deleteLater();
    }
    if (!map) co_return;

    Json saved;
    std::exception_ptr error;
    try {
        if (isNew) {
            saved = co_await admin.createGroupe(*map);
        } else {
            // The group is addressed by the code it had when the dialog opened, whatever the new
            // data holds.
            saved = co_await admin.updateGroupe(admin::groupeCode(*groupe), *map);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        // Passes the guarded pointer's value and not this, as the page may have gone during the
        // request.
        showError(self.data(), error);
        co_return;
    }
    if (!self) co_return;
    co_await _load();
    if (!self) co_return;
    // Set after the reload, not before: _take knows only the earlier selection and would keep that
    // one, so a newly created group would not be shown. The reload has already drawn the page,
    // hence the second _render.
    _selected = saved;
    _render();
    // No message if the page was hidden in the meantime.
    if (isVisible())
        showMessage(this, isNew ? QStringLiteral("Groupe créé.") : QStringLiteral("Groupe mis à jour."),
                    MessageStyle{MessageColors::success, 4000});
}

// Asks first, then deletes, then reloads. The group comes by value because the panel that supplied
// it may be rebuilt during the waits.
QCoro::Task<> GroupeAutoPage::_delete(Json groupe) {
    QPointer self(this);
    AdminRemoteDataSource& admin = _admin;
    // Used for both the question and the request, so the group named to the user is the one
    // deleted.
    const QString code = admin::groupeCode(groupe);
    ConfirmOptions options;
    options.title = QStringLiteral("Supprimer le groupe ?");
    options.text = QStringLiteral("Le groupe \"") + code + QStringLiteral("\" sera définitivement supprimé.");
    options.cancelLabel = QStringLiteral("Annuler");
    options.confirmLabel = QStringLiteral("Supprimer");
    options.destructive = true;
    const bool yes = co_await _dialogs->confirm(this, options);
    if (!yes) co_return;

    std::exception_ptr error;
    try {
        // Works from local values only, so a confirmed deletion does not need the page to be still
        // there.
        co_await admin.deleteGroupe(code);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        showError(self.data(), error);
        co_return;
    }
    if (!self) co_return;
    // Cleared before the reload, otherwise _take would miss the deleted code and jump to the first
    // group. This way the placeholder comes back.
    _selected.reset();
    co_await _load();
    if (!self) co_return;
    if (isVisible()) showMessage(this, QStringLiteral("Groupe supprimé."), MessageStyle{MessageColors::success, 4000});
}

// Runs inside the mouse press of a row that _render then replaces; this works because discard
// delays the freeing until the event is over.
void GroupeAutoPage::_select(const Json& groupe) {
    _selected = groupe;
    _render();
}

// Both columns are rebuilt even during a load, so they are ready when the content is shown again.
void GroupeAutoPage::_render() {
    if (isLoading())
        _body->showLoading();
    else
        _body->showContent();
    _renderList();
    _renderDetail();
}

void GroupeAutoPage::_renderList() {
    clearLayout(_listLayout);
    // Checked before the list, since _groupes still holds the rows of an earlier load when a later
    // one fails.
    if (error()) {
        auto* block = new ErrorBlock(
            *error(), QStringLiteral("Réessayer"), [this] { _load(); }, _listHost);
        block->setObjectName(QStringLiteral("groupeError"));
        // The label is looked up by name, so the styling is skipped if the block has no such
        // child.
        if (auto* message = block->findChild<QLabel*>(QStringLiteral("errorBlockMessage")))
            setTextStyle(message, {.size = "small", .tone = Tone::caption});
        addShown(_listLayout, block);
        return;
    }
    if (_groupes.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("Aucun groupe"), _listHost);
        empty->setObjectName(QStringLiteral("groupeEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        setTone(empty, Tone::neutral);
        addShown(_listLayout, empty);
        return;
    }
    auto* scroll = new QScrollArea(_listHost);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setObjectName(QStringLiteral("groupeRowsScroll"));
    // Created without a parent: the scroll area takes ownership in setWidget below.
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("groupeRows"));
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    const QString selectedCode = _selected ? admin::groupeCode(*_selected) : QString();
    for (int i = 0; i < _groupes.size(); ++i) {
        const Json& g = _groupes[i];
        const QString code = admin::groupeCode(g);
        // Without a selection selectedCode is empty, so the test on _selected keeps a group with
        // an empty code from being marked.
        const bool isSelected = _selected && code == selectedCode;
        // Lines go between rows only: three groups get two.
        if (i > 0) {
            auto* line = new QFrame(rows);
            line->setFixedHeight(1);
            line->setProperty("divider", true);
            rowsLayout->addWidget(line);
        }
        auto* row = new admin::ClickableFrame(rows);
        row->setObjectName(QStringLiteral("groupeRow_") + code);
        row->setProperty("selected", isSelected);
        row->setCursor(Qt::PointingHandCursor);
        row->setProperty("groupeRow", true);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(14, 10, 14, 10);
        line->setSpacing(10);
        // The badge shows the first character of the code, so "ADMIN" gives "A", or a question
        // mark when the code is empty.
        auto* badge = new QLabel(code.isEmpty() ? QStringLiteral("?") : code.left(1), row);
        badge->setObjectName(QStringLiteral("groupeBadge"));
        badge->setFixedSize(34, 34);
        badge->setAlignment(Qt::AlignCenter);
        badge->setProperty("groupeBadge", true);
        line->addWidget(badge);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto* codeLabel = new QLabel(code, row);
        codeLabel->setProperty("emphasis", QStringLiteral("bold"));
        auto* description = new QLabel(row);
        description->setObjectName(QStringLiteral("groupeRowDescription"));
        const QString text = admin::groupeDescription(g).value_or(QString());
        // Cut to 140 pixels with an ellipsis; the tooltip below keeps the whole text.
        description->setText(QFontMetrics(description->font()).elidedText(text, Qt::ElideRight, 140));
        description->setToolTip(text);
        setTextStyle(description, {.size = "small", .tone = Tone::muted});
        texts->addWidget(codeLabel);
        texts->addWidget(description);
        line->addLayout(texts, 1);
        auto* count = new QLabel(admin::operateursCountAsSent(g) + QStringLiteral(" op."), row);
        count->setObjectName(QStringLiteral("groupeRowCount"));
        setTextStyle(count, {.size = "small", .tone = Tone::muted});
        line->addWidget(count);
        // The group is captured by copy, because a reload can replace _groupes while this row
        // still exists.
        connect(row, &admin::ClickableFrame::clicked, this, [this, g] { _select(g); });
        rowsLayout->addWidget(row);
    }
    // Keeps a short list at the top instead of spreading its rows over the height.
    rowsLayout->addStretch();
    scroll->setWidget(rows);
    addShown(_listLayout, scroll);
}

// Rebuilds the right column: a placeholder without a selection, otherwise a new panel for the
// selected group.
void GroupeAutoPage::_renderDetail() {
    clearLayout(_detailLayout);
    if (!_selected) {
        auto* card = new QFrame(_detailHost);
        card->setObjectName(QStringLiteral("groupePlaceholder"));
        card->setProperty("card", true);
        auto* layout = new QVBoxLayout(card);
        layout->setAlignment(Qt::AlignCenter);
        layout->setSpacing(12);
        layout->addWidget(makeIconLabel(IconId::people, AppTheme::theme.colors.inactive, 56, card), 0, Qt::AlignCenter);
        auto* text = new QLabel(QStringLiteral("Sélectionnez un groupe pour voir ses permissions"), card);
        text->setObjectName(QStringLiteral("groupePlaceholderText"));
        text->setAlignment(Qt::AlignCenter);
        setTone(text, Tone::neutral);
        layout->addWidget(text);
        addShown(_detailLayout, card);
        return;
    }
    // The panel's edit and delete callbacks hold this copy, so they act on the group the panel
    // shows even if _selected changes before they run.
    const Json groupe = *_selected;
    auto* panel = new admin::GroupeDetailPanel(
        groupe, [this, groupe] { _openDialog(groupe); }, [this, groupe] { _delete(groupe); }, [this] { _load(); }, _detailHost);
    addShown(_detailLayout, panel);
}

}  // namespace veltra
