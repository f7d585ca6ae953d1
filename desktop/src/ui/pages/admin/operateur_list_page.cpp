/*
 * Shows the operators in a searchable table with a detail panel beside it, and runs the dialogs
 * that create, edit, delete and reset the password of one. A load goes through _loader into
 * _operateurs and _total, and the loader's callback then calls _render(), which rebuilds the head,
 * the table and the panel from those fields and from _selected. A click on a row sets _selected,
 * and the panel's buttons start the dialogs with a copy of that operator. Dialogs and requests are
 * coroutines that can outlast the page or the dialog, so they hold both in QPointers and test them
 * after a co_await. A successful save or deletion drops the selection and reloads; a failed one
 * shows the error and leaves the dialog open for another try.
 */
#include "ui/pages/admin/operateur_list_page.h"

#include "network/api_endpoints.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/card.h"
#include "ui/controls/data_table.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/controls/list_page_header.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/controls/state_view.h"
#include "ui/pages/admin/admin_widgets.h"
#include "ui/pages/admin/operateur_form_dialog.h"
#include "ui/router/page_registry.h"
#include "utils/formatters.h"
#include "utils/permissions.h"
#include "ui/theme/style_properties.h"

#include <QAction>
#include <QCoroSignal>
#include <QDebug>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(OperateurListPage);

namespace {

// An absent value and an empty one look the same after orEmpty(). orDash() replaces the absent
// value alone: nullopt gives "-", but a present empty string stays empty.
QString orEmpty(const std::optional<QString>& v) { return v.value_or(QString()); }
QString orDash(const std::optional<QString>& v) { return v.value_or(QStringLiteral("-")); }

QPushButton* smallButton(const QString& text, const QString& name, QWidget* parent,
                         ButtonKind kind = ButtonKind::primaryCompact) {
    auto* button = makeButton(text, kind, name, parent);
    // In a QDialog a push button is auto-default unless told otherwise, and Enter could then press
    // it. Dialogs built from this helper must name their Enter button themselves, as the password
    // dialog does.
    button->setAutoDefault(false);
    return button;
}

// Shows or hides an action of a line edit and the button the edit made for it (the button is
// shown when added, whatever the action says).
void setActionShown(QAction* action, bool shown) {
    action->setVisible(shown);
    // The line edit is in this list too, but fails the cast and is left alone. The list holds the
    // button only once the action has been added to the edit, so call this after addAction().
    for (QObject* object : action->associatedObjects())
        if (auto* button = qobject_cast<QToolButton*>(object)) button->setVisible(shown);
}

QList<TableColumn<Operateur>> operateurColumns() {
    return {
        {QStringLiteral("Login"), [](const Operateur& op) { return TableCell(op.LoginOp, std::nullopt, true); }},
        {QStringLiteral("Nom"), [](const Operateur& op) { return TableCell(orEmpty(op.NomOperateur)); }},
        {QStringLiteral("Prenoms"), [](const Operateur& op) { return TableCell(orEmpty(op.PrenOperateur)); }},
        {QStringLiteral("Fonction"), [](const Operateur& op) { return TableCell(orEmpty(op.FonctOperateur)); }},
        {QStringLiteral("Groupe"), [](const Operateur& op) { return TableCell(orEmpty(op.CodeGroupe)); }},
    };
}

// The first letter of the first names, else of the last name, else "?", in capitals.
QString badgeLetter(const Operateur& op) {
    // The isEmpty() test matters: left(1) of an empty string would give a blank badge instead of
    // falling through. With empty first names and the last name "abc" the badge shows "A".
    if (op.PrenOperateur && !op.PrenOperateur->isEmpty()) return op.PrenOperateur->left(1).toUpper();
    if (op.NomOperateur && !op.NomOperateur->isEmpty()) return op.NomOperateur->left(1).toUpper();
    return QStringLiteral("?");
}

}  // namespace

// Builds every widget first, then connects the data. _renderHead(), _renderTable() and
// _renderDetail() use _count, _create, _model, _table and _detailLayout without a null test, so
// nothing may render before these are set.
OperateurListPage::OperateurListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent),
      _container(container),
      _admin(container.read(adminRemoteDataSourceProvider)),
      _api(container.read(desktopApiClientProvider)),
      _body(new StateView(this)),
      _loader(this, _body) {
    setObjectName(QStringLiteral("operateurListPage"));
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

    const ThemeColors& k = AppTheme::theme.colors;
    // Head line.
    auto* head = new ListPageHeader(QStringLiteral("Operateurs"), QStringLiteral("operateurCount"), background,
                                    ListPageHeader::CountPlacement::besideTitle);
    head->titleLabel()->setObjectName(QStringLiteral("pageTitle"));
    _count = head->countLabel();
    _create = smallButton(QStringLiteral("Nouveau"), QStringLiteral("operateurNewButton"), background);
    setButtonIcon(_create, ButtonKind::primaryCompact, IconId::plus);
    auto* refresh =
        makeIconButton(IconId::refresh, QStringLiteral("Actualiser"), QStringLiteral("operateurRefreshButton"), background, 22);
    refresh->setIcon(icon(IconId::refresh, k.fieldLabel, 22));
    head->addAction(_create);
    head->addAction(refresh);
    col->addWidget(head);
    // The returned task is dropped here and in the other handlers: a QCoro coroutine starts at
    // once and runs on without its task. What it throws would reach nobody, hence the try blocks
    // around the requests.
    connect(_create, &QPushButton::clicked, this, [this] { _showFormDialog(); });
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });

    // Search: Enter or the clear button reloads; typing only redraws.
    _search = new QLineEdit(background);
    _search->setObjectName(QStringLiteral("operateurSearchField"));
    _search->setPlaceholderText(QStringLiteral("Rechercher par login, nom ou prenoms..."));
    _search->setFixedHeight(42);
    _search->addAction(lineIcon(LineIcon::search, k.fieldLabel), QLineEdit::LeadingPosition);
    auto* clear = new QAction(icon(IconId::close, k.fieldLabel), QString(), _search);
    clear->setObjectName(QStringLiteral("operateurSearchClear"));
    _search->addAction(clear, QLineEdit::TrailingPosition);
    setActionShown(clear, false);
    // textChanged is also emitted when code sets the text, so the clear action's own setText()
    // hides the button again.
    connect(_search, &QLineEdit::textChanged, clear, [clear](const QString& text) { setActionShown(clear, !text.isEmpty()); });
    connect(_search, &QLineEdit::returnPressed, this, [this] { _load(); });
    connect(clear, &QAction::triggered, this, [this] {
        // The field is emptied before _load(), which reads the text as soon as it is called. The
        // other way round, the old search would be sent again.
        _search->setText(QString());
        _load();
    });
    col->addWidget(_search);

    // Body: progress, error text, or the table with the detail panel.
    _body->setParent(background);
    _body->spinner()->setObjectName(QStringLiteral("operateurLoading"));
    _body->errorText()->setObjectName(QStringLiteral("operateurError"));
    _body->setErrorIconShown(false);
    _body->setErrorDetailTone(Tone::danger);

    auto* content = new QWidget(_body);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto* tableCard = new Card(content);
    auto* tableLayout = new QVBoxLayout(tableCard);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    _model = new RecordTableModel<Operateur>(operateurColumns(), this);
    _table = new DataTable(QStringLiteral("operateurTable"), tableCard);
    _table->setTableModel(_model);
    _table->setColumns(DataTable::Columns::shareWidth);
    _table->setRowHeight(44);
    _table->setRowsActivatable(true);
    // The selection only shows the selected operator's row; the page sets it at every redraw.
    _table->setSelectionMode(QAbstractItemView::SingleSelection);
    tableLayout->addWidget(_table);
    connect(_table, &DataTable::rowActivated, this, [this](int r) { _select(r); });
    // The table and the panel share the width 3 to 2. While _detailHost is hidden the layout
    // ignores it and the table takes the whole row.
    row->addWidget(tableCard, 3);
    _detailHost = new QWidget(content);
    _detailLayout = new QVBoxLayout(_detailHost);
    _detailLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_detailHost, 2);
    _body->setContent(content);
    col->addWidget(_body, 1);

    // A change of the user's abilities redraws the head alone, which shows or hides the "Nouveau"
    // button without a reload.
    container.state(currentAbilitiesProvider).watch(this, [this] { _renderHead(); });
    // The callback is set before the first _load(), so no change of that load is missed. The
    // _render() in between draws the empty state: "0 operateur" if _total starts at 0, and no
    // panel.
    _loader.setOnChanged([this] { _render(); });
    _render();
    _load();
    // Runs beside the list load, and neither waits for the other. A form opened before the groups
    // arrive gets the list as it stands at that moment.
    _loadGroupes();
}

QCoro::Task<> OperateurListPage::_load() {
    AdminRemoteDataSource& admin = _admin;
    // The search text is read once, at the start, so later typing does not change a request
    // already under way. Blanks alone count as no search: "  ab " searches for "ab", "   " gives
    // nullopt and asks for the full list.
    const QString text = _search->text().trimmed();
    const std::optional<QString> search = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&admin, search] { return admin.getOperateurs(search); },
                                [this](PaginatedResponse<Operateur> page) {
                                    _operateurs = page.data;
                                    // The total comes from the response and not from the number of
                                    // rows, so the count in the head can be larger than what the
                                    // table shows.
                                    _total = page.total;
                                });
    co_await loading;
}

QCoro::Task<> OperateurListPage::_loadGroupes() {
    QPointer self(this);
    AdminRemoteDataSource& admin = _admin;
    try {
        // The result goes into a local first. Assigning to _groupes directly from the co_await
        // would write into a destroyed page if it closed during the request.
        QList<Json> groupes = co_await admin.getGroupes();
        if (self) _groupes = std::move(groupes);
    } catch (...) {
        // The form then offers "-- Aucun --" alone.
    }
}

// Opens the form and waits until it closes. The form's submitted signal does not close it:
// _saveForm() does that after the server has accepted, so a refused save keeps what was typed.
QCoro::Task<> OperateurListPage::_showFormDialog(std::optional<Operateur> operateur) {
    // The parent is the window and not the page, so the form can outlive the page. The connection
    // below uses the page as its context and goes away with it.
    QPointer<admin::OperateurFormDialog> dialog = new admin::OperateurFormDialog(std::move(operateur), _groupes, window());
    // A tap beside the form closes it unsaved.
    new admin::DismissBarrier(window(), dialog);
    connect(dialog, &admin::OperateurFormDialog::submitted, this, [this, dialog] { _saveForm(dialog); });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    co_await qCoro(dialog.data(), &QDialog::finished);
    // Closing a dialog only hides it. Without this, each form would stay in memory until the
    // window itself is destroyed. The other two dialogs end the same way.
    if (dialog) dialog->deleteLater();
}

QCoro::Task<> OperateurListPage::_saveForm(QPointer<admin::OperateurFormDialog> dialog) {
    QPointer self(this);
    // Taken before the first co_await, so that the second request of an edit does not go through
    // this, which may be gone by then.
    AdminRemoteDataSource& admin = _admin;
    if (!dialog) co_return;
    const bool isNew = dialog->isNew();
    // An edited operator keeps its login: it comes from the record the form was opened with, not
    // from a field.
    const QString login = isNew ? dialog->login() : dialog->operateur()->LoginOp;
    // The fields and the password are copied out before the request, because the form may be
    // closed, wiped or deleted while it runs.
    Json body = dialog->body();
    QString password = dialog->password();
    dialog->setBusy(true);

    std::exception_ptr error;
    try {
        if (isNew) {
            body["LoginOp"] = toJson(login);
            body["MotPasseOp"] = toJson(password);
            co_await admin.createOperateur(std::move(body));
        } else {
            // An edit takes up to two requests, the fields first and then the password. An empty
            // password field skips the second one and leaves the password unchanged; a failed
            // update skips it too, since the exception leaves the block.
            co_await admin.updateOperateur(login, std::move(body));
            if (!password.isEmpty()) co_await admin.resetPassword(login, password);
        }
    } catch (...) {
        // The error is kept and not shown here, so that success and failure both pass through the
        // clean-up below.
        error = std::current_exception();
    }
    password.clear();
    body = nullptr;
    // Comes before the error branch: after a failure the buttons must work again for a new try.
    if (dialog) dialog->setBusy(false);
    if (error) {
        showError(self.data(), error);
        co_return;
    }
    // The form may have been closed during the request. It is then hidden or gone, and accepting
    // it would emit finished a second time.
    if (dialog && dialog->isVisible()) dialog->accept();
    // self must be tested first, since isVisible() already reads this. The save itself has
    // succeeded at this point; a hidden page just skips the refresh.
    if (!self || !isVisible()) co_return;
    _load();
    // The selected copy predates the save, so the panel is closed instead of showing old values.
    // _render() does this at once, without waiting for the reload.
    _selected.reset();
    _render();
}

QCoro::Task<> OperateurListPage::_showDeleteDialog(Operateur operateur) {
    QPointer<QDialog> dialog = new QDialog(window());
    dialog->setObjectName(QStringLiteral("operateurDeleteDialog"));
    dialog->setWindowTitle(QStringLiteral("Supprimer l'operateur"));
    dialog->setModal(true);
    dialog->setMinimumWidth(420);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    auto* title = makeLabel(dialog->windowTitle(), dialog, {.title = "h4"});
    // The last name comes before the first names here, unlike in the detail panel. With the last
    // name "A", the first names "B" and the login "ab1", the question ends in "supprimer A B (ab1)
    // ?".
    auto* text =
        new QLabel(QStringLiteral("Voulez-vous vraiment supprimer ") + orEmpty(operateur.NomOperateur) + QStringLiteral(" ") +
                       orEmpty(operateur.PrenOperateur) + QStringLiteral(" (") + operateur.LoginOp + QStringLiteral(") ?"),
                   dialog);
    text->setObjectName(QStringLiteral("operateurDeleteText"));
    text->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), dialog);
    cancel->setObjectName(QStringLiteral("operateurDeleteCancel"));
    cancel->setProperty("secondaryButton", true);
    // With auto-default off on both buttons and no default set, Enter confirms nothing in this
    // dialog, so a deletion needs a deliberate click or the space bar.
    cancel->setAutoDefault(false);
    auto* confirm =
        smallButton(QStringLiteral("Supprimer"), QStringLiteral("operateurDeleteConfirm"), dialog, ButtonKind::danger);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    const QString login = operateur.LoginOp;
    // The click only starts the request. The dialog stays open until _deleteOperateur() accepts
    // it, which emits finished and lets this coroutine go on to delete it.
    connect(confirm, &QPushButton::clicked, this, [this, dialog, login] { _deleteOperateur(dialog, login); });
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog) dialog->deleteLater();
}

// The login is taken by value: the lambda that holds the caller's copy is destroyed with the
// dialog, possibly while the request still runs.
QCoro::Task<> OperateurListPage::_deleteOperateur(QPointer<QDialog> dialog, QString login) {
    QPointer self(this);
    ApiClient& api = _api;
    // The button is found by the object name given in _showDeleteDialog(). If the two names
    // differ, nothing disables the button during the request.
    auto* confirm = dialog ? dialog->findChild<QPushButton*>(QStringLiteral("operateurDeleteConfirm")) : nullptr;
    // Stops a second click from sending the same deletion twice.
    if (confirm) confirm->setEnabled(false);
    std::exception_ptr error;
    try {
        co_await api.httpClient.del(ApiEndpoints::adminOperateur(login));
    } catch (...) {
        error = std::current_exception();
    }
    // confirm is a plain pointer to a child of the dialog, so it is valid only while the dialog
    // lives. That is why dialog is tested first.
    if (dialog && confirm) confirm->setEnabled(true);
    if (error) {
        showError(self.data(), error);
        co_return;
    }
    if (dialog) dialog->accept();
    if (!self || !isVisible()) co_return;
    // Reset before the reload, so that the redraws it triggers no longer highlight the operator or
    // show its panel.
    _selected.reset();
    _load();
}

QCoro::Task<> OperateurListPage::_showResetPasswordDialog(Operateur operateur) {
    QPointer<QDialog> dialog = new QDialog(window());
    dialog->setObjectName(QStringLiteral("operateurResetDialog"));
    dialog->setWindowTitle(QStringLiteral("Reinitialiser le mot de passe de ") + operateur.LoginOp);
    dialog->setModal(true);
    dialog->setMinimumWidth(420);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);
    auto* title = new QLabel(dialog->windowTitle(), dialog);
    title->setObjectName(QStringLiteral("operateurResetTitle"));
    title->setProperty("title", QStringLiteral("h4"));
    layout->addWidget(title);
    auto* caption = new QLabel(QStringLiteral("Nouveau mot de passe *"), dialog);
    caption->setProperty("fieldLabel", true);
    auto* field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("operateurResetField"));
    // Besides masking the text, the hints ask input methods not to store or predict it, and the
    // context menu is turned off.
    field->setEchoMode(QLineEdit::Password);
    field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(caption);
    layout->addWidget(field);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), dialog);
    cancel->setObjectName(QStringLiteral("operateurResetCancel"));
    cancel->setProperty("secondaryButton", true);
    cancel->setAutoDefault(false);
    auto* confirm = smallButton(QStringLiteral("Reinitialiser"), QStringLiteral("operateurResetConfirm"), dialog);
    // Unlike in the delete dialog, Enter in the field submits here.
    confirm->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    const QString login = operateur.LoginOp;
    connect(confirm, &QPushButton::clicked, this, [this, dialog, login] { _resetPassword(dialog, login); });
    // The password leaves the field however the dialog closes (setText also drops its undo history).
    connect(dialog, &QDialog::finished, field, [field] { field->setText(QString()); });
    dialog->open();
    field->setFocus();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog) dialog->deleteLater();
}

QCoro::Task<> OperateurListPage::_resetPassword(QPointer<QDialog> dialog, QString login) {
    QPointer self(this);
    AdminRemoteDataSource& admin = _admin;
    if (!dialog) co_return;
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("operateurResetField"));
    auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("operateurResetConfirm"));
    QString password = field ? field->text() : QString();
    // A shorter password sends nothing and leaves the dialog open as it was: "abc" has 3
    // characters and stops here, "abcd" goes on. A field that was not found reads as empty and
    // stops here too. The test stands before the button is disabled, so there is nothing to undo
    // on this exit.
    if (password.size() < 4) co_return;
    if (confirm) confirm->setEnabled(false);
    std::exception_ptr error;
    try {
        co_await admin.resetPassword(login, password);
    } catch (...) {
        error = std::current_exception();
    }
    password.clear();
    if (dialog && confirm) confirm->setEnabled(true);
    if (error) {
        showError(self.data(), error);
        co_return;
    }
    if (dialog) dialog->accept();
    // The message is shown on the page, so the page must still exist and be visible. No reload is
    // needed, since neither the table nor the panel shows anything of the password.
    if (self && isVisible())
        showMessage(this, QStringLiteral("Mot de passe reinitialise"), MessageStyle{MessageColors::success, 4000});
}

void OperateurListPage::_select(int row) {
    if (row < 0 || row >= _operateurs.size()) return;
    // A copy, not an index: a reload may move or drop the row. The panel therefore keeps showing
    // this operator even when a new search no longer lists it.
    _selected = _operateurs[row];
    _render();
}

void OperateurListPage::_render() {
    _renderHead();
    _renderTable();
    _renderDetail();
}

void OperateurListPage::_renderHead() {
    // The plural starts at two: "0 operateur", "1 operateur", "2 operateurs".
    _count->setText(QString::number(_total) + QStringLiteral(" operateur") + (_total >= 2 ? QStringLiteral("s") : QString()));
    _create->setVisible(hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("admin:operateurs")));
}

void OperateurListPage::_renderTable() {
    // The new rows go in first, so that the selection below is made on them and not on the old
    // ones.
    _model->setRows(_operateurs);
    int highlighted = -1;
    // The selected operator is looked up again by login, as its position can change between loads:
    // the one at row 5 may be at row 0 after a search. With no selection the loop does not run,
    // and -1 clears the highlight.
    for (int r = 0; _selected && r < _operateurs.size() && highlighted < 0; ++r)
        if (_operateurs[r].LoginOp == _selected->LoginOp) highlighted = r;
    if (highlighted >= 0) {
        _table->selectRow(highlighted);
    } else {
        _table->clearSelection();
    }
}

void OperateurListPage::_renderDetail() {
    // takeAt() hands the item over, so it is deleted here, but its widget is not part of it and
    // goes separately. The widget needs deleteLater(): the panel's close button gets here from its
    // own click, and deleting the panel directly would destroy the button while it is still
    // emitting. Hiding and detaching it makes it vanish at once all the same.
    while (QLayoutItem* item = _detailLayout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    _detailHost->setVisible(_selected.has_value());
    if (_selected) {
        QWidget* panel = _buildDetailPanel(*_selected);
        _detailLayout->addWidget(panel);
        panel->show();
    }
}

QWidget* OperateurListPage::_buildDetailPanel(const Operateur& op) {
    auto* card = new QFrame(_detailHost);
    card->setObjectName(QStringLiteral("operateurDetailPanel"));
    card->setProperty("card", true);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);

    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    auto* badge = new QLabel(badgeLetter(op), card);
    badge->setObjectName(QStringLiteral("operateurBadge"));
    badge->setFixedSize(48, 48);
    badge->setAlignment(Qt::AlignCenter);

    head->addWidget(badge);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    // Title, first names, last name. trimmed() removes the blank that a missing title or last name
    // leaves at either end: no title, "B" and "A" give "B A".
    const QString fullName =
        QStringList{orEmpty(op.TitreOperateur), orEmpty(op.PrenOperateur), orEmpty(op.NomOperateur)}.join(u' ').trimmed();
    auto* name = new QLabel(fullName, card);
    name->setObjectName(QStringLiteral("operateurFullName"));
    name->setWordWrap(true);
    name->setProperty("title", QStringLiteral("h5"));
    auto* job = new QLabel(orEmpty(op.FonctOperateur), card);
    job->setObjectName(QStringLiteral("operateurJobTitle"));
    setTone(job, Tone::neutral);
    names->addWidget(name);
    names->addWidget(job);
    head->addLayout(names, 1);
    auto* close = makeIconButton(IconId::close, QStringLiteral("Fermer"), QStringLiteral("operateurDetailClose"), card);
    close->setIcon(icon(IconId::close, AppTheme::theme.colors.fieldLabel));
    connect(close, &QToolButton::clicked, this, [this] {
        _selected.reset();
        _render();
    });
    head->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(head);

    layout->addWidget(makeDivider(card));

    layout->addWidget(_infoRow(QStringLiteral("Login"), op.LoginOp, card));
    layout->addWidget(_infoRow(QStringLiteral("Groupe"), orDash(op.CodeGroupe), card));
    layout->addWidget(_infoRow(QStringLiteral("Telephone"), orDash(op.TelOperateur), card));
    layout->addWidget(_infoRow(QStringLiteral("Lieu de naissance"), orDash(op.LieuNaisOp), card));
    // Only the exact value "O" reads as "Oui"; any other value reads as "Non". The Mobile Money
    // row follows the same rule.
    layout->addWidget(_infoRow(QStringLiteral("Respo. coffre"),
                               op.RespoCoffre == QStringLiteral("O") ? QStringLiteral("Oui") : QStringLiteral("Non"), card));
    layout->addWidget(_infoRow(QStringLiteral("Respo. Mobile Money"),
                               op.RespoMobileMoney == QStringLiteral("O") ? QStringLiteral("Oui") : QStringLiteral("Non"), card));
    layout->addWidget(_infoRow(QStringLiteral("Dernière connexion"),
                               op.DernAuthentif ? formatDateTime(op.DernAuthentif) : QStringLiteral("-"), card));
    layout->addWidget(_infoRow(QStringLiteral("Dernier poste"), orDash(op.DernPoste), card));
    layout->addWidget(_infoRow(QStringLiteral("Date creation"), formatDate(op.DateSaisie), card));
    layout->addStretch();

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    auto* edit = smallButton(QStringLiteral("Modifier"), QStringLiteral("operateurEditButton"), card);
    setButtonIcon(edit, ButtonKind::primaryCompact, IconId::edit);
    auto* password =
        smallButton(QStringLiteral("Mot de passe"), QStringLiteral("operateurPasswordButton"), card, ButtonKind::secondary);
    password->setProperty("buttonSize", QStringLiteral("compact"));
    actions->addWidget(edit, 1);
    actions->addWidget(password, 1);
    layout->addLayout(actions);
    auto* remove = smallButton(QStringLiteral("Supprimer"), QStringLiteral("operateurDeleteButton"), card, ButtonKind::danger);
    setButtonIcon(remove, ButtonKind::danger, IconId::trash);
    layout->addWidget(remove);
    // op refers to the content of _selected, which is reset or replaced while the buttons or their
    // dialogs are in use. The lambdas capture this copy instead.
    const Operateur shown = op;
    connect(edit, &QPushButton::clicked, this, [this, shown] { _showFormDialog(shown); });
    connect(password, &QPushButton::clicked, this, [this, shown] { _showResetPasswordDialog(shown); });
    connect(remove, &QPushButton::clicked, this, [this, shown] { _showDeleteDialog(shown); });
    return card;
}

QWidget* OperateurListPage::_infoRow(const QString& label, const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    auto* caption = new QLabel(label, row);
    // The same fixed width in every row lines the values up in one column.
    caption->setFixedWidth(150);
    setTone(caption, Tone::muted);
    auto* text = new QLabel(value, row);
    // The object name contains the label as displayed, spaces included, as in
    // "operateurInfo_Dernier poste". Rewording a label therefore renames the widget.
    text->setObjectName(QStringLiteral("operateurInfo_") + label);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setProperty("emphasis", QStringLiteral("semibold"));
    line->addWidget(caption);
    line->addWidget(text, 1);
    return row;
}

}  // namespace veltra
