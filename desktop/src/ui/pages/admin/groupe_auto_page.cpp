#include "ui/pages/admin/groupe_auto_page.h"

#include "providers/desktop_providers.h"
#include "ui/controls/confirm_dialog.h"
#include "ui/controls/error_block.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/pages/admin/admin_widgets.h"
#include "ui/pages/admin/groupe_detail_panel.h"
#include "ui/pages/admin/groupe_dialog.h"
#include "ui/pages/admin/groupe_map.h"
#include "ui/router/page_registry.h"

#include <QCoroSignal>
#include <QDebug>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(GroupeAutoPage);

namespace {

// Takes a widget out of the page at once (tests and redraws no longer see it) and frees it once
// the event that may be running inside it has ended.
void discard(QWidget* widget) {
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

// Added to a page already shown, a widget would only appear at the next turn of the event loop.
void addShown(QVBoxLayout* layout, QWidget* widget) {
    layout->addWidget(widget);
    widget->show();
}

void clearLayout(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) discard(w);
        delete item;
    }
}

}  // namespace

GroupeAutoPage::GroupeAutoPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _admin(container.read(adminRemoteDataSourceProvider)) {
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
    create->setIcon(admin::adminIcon(admin::AdminIcon::add, Qt::white, 18));
    create->setCursor(Qt::PointingHandCursor);
    create->setStyleSheet(QStringLiteral("QPushButton { font-size: 11pt; padding: 10px 18px; }"));
    head->addWidget(create);
    col->addLayout(head);
    connect(create, &QPushButton::clicked, this, [this] { _openDialog(); });

    _body = new QStackedWidget(background);
    auto* loading = new QWidget(_body);
    auto* loadingLayout = new QVBoxLayout(loading);
    auto* spinner = new Spinner(loading, 36, QColor(0x14, 0xC5, 0x07));
    spinner->setObjectName(QStringLiteral("groupeLoading"));
    spinner->setRunning(true);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    _body->addWidget(loading);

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
    _listHost = listCard;
    row->addWidget(listCard);
    _detailHost = new QWidget(columns);
    _detailLayout = new QVBoxLayout(_detailHost);
    _detailLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_detailHost, 1);
    _body->addWidget(columns);
    col->addWidget(_body, 1);

    _render();
    _load();
}

QCoro::Task<> GroupeAutoPage::_load() {
    QPointer self(this);
    AdminRemoteDataSource& admin = _admin;
    const quint64 seq = ++_loadSeq;
    _isLoading = true;
    _error.reset();
    _render();

    std::exception_ptr error;
    QList<Json> list;
    try {
        list = co_await admin.getGroupes();
        qDebug().noquote() << QStringLiteral("GroupeAutoPage: reçu %1 groupes").arg(list.size());
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        qDebug().noquote() << "GroupeAutoPage ERROR: " + errorLogText(error);
        if (!self || seq != _loadSeq) co_return;
        _isLoading = false;
        _error = errorText(error);
        _render();
        showError(this, error);
        co_return;
    }
    if (!self || seq != _loadSeq) co_return;
    _groupes.clear();
    for (const Json& entry : list) _groupes << Json(entry);
    if (_selected) {
        const QString code = admin::groupeCode(*_selected);
        std::optional<Json> same;
        for (const Json& g : _groupes) {
            if (admin::groupeCode(g) == code) {
                same = g;
                break;
            }
        }
        if (same) _selected = same;
        else if (!_groupes.isEmpty()) _selected = _groupes.front();
        else _selected.reset();
    }
    _isLoading = false;
    _render();
}

QCoro::Task<> GroupeAutoPage::_openDialog(std::optional<Json> groupe) {
    QPointer self(this);
    AdminRemoteDataSource& admin = _admin;
    const bool isNew = !groupe.has_value();
    QPointer<admin::GroupeDialog> dialog = new admin::GroupeDialog(groupe, window());
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<Json> map;
    if (dialog) {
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
            saved = co_await admin.updateGroupe(admin::groupeCode(*groupe), *map);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        showError(self.data(), error);
        co_return;
    }
    if (!self) co_return;
    co_await _load();
    if (!self) co_return;
    _selected = saved;
    _render();
    if (isVisible())
        showMessage(this, isNew ? QStringLiteral("Groupe créé.") : QStringLiteral("Groupe mis à jour."),
                    MessageStyle{MessageColors::success, 4000});
}

QCoro::Task<> GroupeAutoPage::_delete(Json groupe) {
    QPointer self(this);
    AdminRemoteDataSource& admin = _admin;
    const QString code = admin::groupeCode(groupe);
    ConfirmOptions options;
    options.title = QStringLiteral("Supprimer le groupe ?");
    options.text = QStringLiteral("Le groupe \"") + code + QStringLiteral("\" sera définitivement supprimé.");
    options.cancelLabel = QStringLiteral("Annuler");
    options.confirmLabel = QStringLiteral("Supprimer");
    options.destructive = true;
    const bool yes = co_await askConfirmation(this, options);
    if (!yes) co_return;

    std::exception_ptr error;
    try {
        co_await admin.deleteGroupe(code);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        showError(self.data(), error);
        co_return;
    }
    if (!self) co_return;
    _selected.reset();
    co_await _load();
    if (!self) co_return;
    if (isVisible()) showMessage(this, QStringLiteral("Groupe supprimé."), MessageStyle{MessageColors::success, 4000});
}

void GroupeAutoPage::_select(const Json& groupe) {
    _selected = groupe;
    _render();
}

void GroupeAutoPage::_render() {
    _body->setCurrentIndex(_isLoading ? 0 : 1);
    _renderList();
    _renderDetail();
}

void GroupeAutoPage::_renderList() {
    clearLayout(_listLayout);
    if (_error) {
        auto* block = new ErrorBlock(*_error, QStringLiteral("Réessayer"), [this] { _load(); }, _listHost);
        block->setObjectName(QStringLiteral("groupeError"));
        if (auto* message = block->findChild<QLabel*>(QStringLiteral("errorBlockMessage")))
            message->setStyleSheet(QStringLiteral("color: #757575; font-size: 9pt;"));
        addShown(_listLayout, block);
        return;
    }
    if (_groupes.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("Aucun groupe"), _listHost);
        empty->setObjectName(QStringLiteral("groupeEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setStyleSheet(QStringLiteral("color: #9E9E9E; border: none;"));
        addShown(_listLayout, empty);
        return;
    }
    auto* scroll = new QScrollArea(_listHost);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("groupeRows"));
    rows->setStyleSheet(QStringLiteral("QWidget#groupeRows { background: transparent; }"));
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    const QString selectedCode = _selected ? admin::groupeCode(*_selected) : QString();
    for (int i = 0; i < _groupes.size(); ++i) {
        const Json& g = _groupes[i];
        const QString code = admin::groupeCode(g);
        const bool isSelected = _selected && code == selectedCode;
        if (i > 0) {
            auto* line = new QFrame(rows);
            line->setFixedHeight(1);
            line->setStyleSheet(QStringLiteral("background: #EDF2F7; border: none;"));
            rowsLayout->addWidget(line);
        }
        auto* row = new admin::ClickableFrame(rows);
        row->setObjectName(QStringLiteral("groupeRow_") + code);
        row->setProperty("selected", isSelected);
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: none; }")
                               .arg(row->objectName(), isSelected ? QStringLiteral("#E8F5E9") : QStringLiteral("transparent")));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(14, 10, 14, 10);
        line->setSpacing(10);
        auto* badge = new QLabel(code.isEmpty() ? QStringLiteral("?") : code.left(1), row);
        badge->setObjectName(QStringLiteral("groupeBadge"));
        badge->setFixedSize(34, 34);
        badge->setAlignment(Qt::AlignCenter);
        badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 17px; font-weight: bold; border: none; }")
                                 .arg(isSelected ? QStringLiteral("#388E3C") : QStringLiteral("#E0E0E0"),
                                      isSelected ? QStringLiteral("white") : QStringLiteral("#424242")));
        line->addWidget(badge);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto* codeLabel = new QLabel(code, row);
        codeLabel->setStyleSheet(QStringLiteral("font-weight: bold; background: transparent; border: none;"));
        auto* description = new QLabel(row);
        description->setObjectName(QStringLiteral("groupeRowDescription"));
        const QString text = admin::groupeDescription(g).value_or(QString());
        description->setText(QFontMetrics(description->font()).elidedText(text, Qt::ElideRight, 140));
        description->setToolTip(text);
        description->setStyleSheet(QStringLiteral("color: #64748B; font-size: 9pt; background: transparent; border: none;"));
        texts->addWidget(codeLabel);
        texts->addWidget(description);
        line->addLayout(texts, 1);
        auto* count = new QLabel(admin::operateursCountAsSent(g) + QStringLiteral(" op."), row);
        count->setObjectName(QStringLiteral("groupeRowCount"));
        count->setStyleSheet(QStringLiteral("color: #64748B; font-size: 9pt; background: transparent; border: none;"));
        line->addWidget(count);
        connect(row, &admin::ClickableFrame::clicked, this, [this, g] { _select(g); });
        rowsLayout->addWidget(row);
    }
    rowsLayout->addStretch();
    scroll->setWidget(rows);
    addShown(_listLayout, scroll);
}

void GroupeAutoPage::_renderDetail() {
    clearLayout(_detailLayout);
    if (!_selected) {
        auto* card = new QFrame(_detailHost);
        card->setObjectName(QStringLiteral("groupePlaceholder"));
        card->setProperty("card", true);
        auto* layout = new QVBoxLayout(card);
        layout->setAlignment(Qt::AlignCenter);
        layout->setSpacing(12);
        layout->addWidget(admin::iconLabel(admin::AdminIcon::people, QColor(0xBD, 0xBD, 0xBD), 56, card), 0, Qt::AlignCenter);
        auto* text = new QLabel(QStringLiteral("Sélectionnez un groupe pour voir ses permissions"), card);
        text->setObjectName(QStringLiteral("groupePlaceholderText"));
        text->setAlignment(Qt::AlignCenter);
        text->setStyleSheet(QStringLiteral("color: #9E9E9E; border: none;"));
        layout->addWidget(text);
        addShown(_detailLayout, card);
        return;
    }
    const Json groupe = *_selected;
    auto* panel = new admin::GroupeDetailPanel(
        groupe, [this, groupe] { _openDialog(groupe); }, [this, groupe] { _delete(groupe); }, [this] { _load(); },
        _detailHost);
    addShown(_detailLayout, panel);
}

}  // namespace veltra
