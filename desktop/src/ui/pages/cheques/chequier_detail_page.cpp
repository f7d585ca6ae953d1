#include "ui/pages/cheques/chequier_detail_page.h"

#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/error_block.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/pages/cheques/cheque_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/app_theme.h"
#include "utils/formatters.h"
#include "utils/permissions.h"
#include "ui/theme/keyboard_focus.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

namespace veltra {

VELTRA_REGISTER_PAGE(ChequierDetailPage);

namespace {

enum StackIndex { kLoading, kError, kLoaded };

struct StatutChoice {
    const char* label;
    const char* value;  // null: every status
};
const StatutChoice kStatutChoices[] = {
    {"Tous", nullptr}, {"Émis", "EMIS"}, {"Encaissés", "ENCAISSE"}, {"Rejetés", "REJETE"}, {"Annulés", "ANNULE"}};

struct ReasonDialogTexts {
    QString objectName;
    QString title;
    QString label;
    QString closeLabel;
    QString confirmLabel;
    bool destructive;
};

// Opens the reason dialog; `done` gets the typed text when it is confirmed, none otherwise. The
// answer comes through a plain callback: nothing waits on the dialog's signal.
void openReasonDialog(QWidget* parent, const ReasonDialogTexts& texts, std::function<void(std::optional<QString>)> done) {
    auto* dialog = new QDialog(parent ? parent->window() : nullptr);
    dialog->setObjectName(texts.objectName);
    dialog->setWindowTitle(texts.title);
    dialog->setModal(true);
    dialog->setMinimumWidth(420);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(14);
    auto* title = new QLabel(texts.title, dialog);
    title->setObjectName(QStringLiteral("reasonTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    layout->addWidget(title);
    auto* field = new cheque::TextField(texts.label, QStringLiteral("reasonField"), 100, dialog);
    layout->addWidget(field);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(texts.closeLabel, dialog);
    close->setObjectName(QStringLiteral("reasonClose"));
    close->setProperty("secondaryButton", true);
    auto* confirm = new QPushButton(texts.confirmLabel, dialog);
    confirm->setObjectName(QStringLiteral("reasonConfirm"));
    if (texts.destructive) confirm->setProperty("danger", true);
    buttons->addWidget(close);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, field, done = std::move(done)](int result) {
        const std::optional<QString> reason =
            result == QDialog::Accepted ? std::optional<QString>(field->text()) : std::nullopt;
        dialog->deleteLater();
        if (done) done(reason);
    });
    dialog->open();
}

}  // namespace

ChequierDetailPage::ChequierDetailPage(Container& container, const RouteParams& params, QWidget* parent)
    : QWidget(parent), _container(container), _id(params.intParam(QStringLiteral("id")).value_or(0)) {
    setObjectName(QStringLiteral("chequierDetailPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _stack = new QStackedWidget(this);
    outer->addWidget(_stack);

    auto* loading = new QWidget(_stack);
    auto* loadingLayout = new QVBoxLayout(loading);
    _spinner = new Spinner(loading, 32, cheque::kAccent);
    _spinner->setObjectName(QStringLiteral("chequierDetailSpinner"));
    loadingLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    _stack->addWidget(loading);

    _errorBlock = new ErrorBlock(QString(), QStringLiteral("⟳  Réessayer"), [this] { _load(); }, _stack);
    _stack->addWidget(_errorBlock);

    auto* scroll = new QScrollArea(_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _loaded = new QWidget(scroll);
    _loaded->setObjectName(QStringLiteral("chequierDetailContent"));
    _loadedLayout = new QVBoxLayout(_loaded);
    _loadedLayout->setContentsMargins(24, 24, 24, 24);
    _loadedLayout->setSpacing(16);
    scroll->setWidget(_loaded);
    _stack->addWidget(scroll);

    _container.state(currentAbilitiesProvider).watch(this, [this] { _render(); });
    _render();
    _load();
}

bool ChequierDetailPage::isEmis(const Cheque& cheque) { return !cheque.Statut || *cheque.Statut == QLatin1String("EMIS"); }

std::pair<QString, QColor> ChequierDetailPage::statutBadge(const std::optional<QString>& statut) {
    const QString text = statut && !statut->isEmpty() ? *statut : QStringLiteral("EMIS");
    const QString upper = text.toUpper();
    if (upper == QLatin1String("ENCAISSE")) return {text, cheque::kGreen};
    if (upper == QLatin1String("REJETE") || upper == QLatin1String("ANNULE")) return {text, cheque::kRed};
    return {text, cheque::kOrange};
}

bool ChequierDetailPage::_mayUpdate() const {
    return hasPermission(_container.read(currentAbilitiesProvider), QStringLiteral("cheques:update"));
}

void ChequierDetailPage::_goEncaisser(const std::optional<QString>& num) {
    QString location = QStringLiteral("/cheques/encaisser");
    // The number goes as one query value: characters such as "&" or "#" cannot end it.
    if (num) location += QStringLiteral("?num=") + QString::fromLatin1(QUrl::toPercentEncoding(*num));
    _container.read(routerProvider).go(location);
}

QCoro::Task<> ChequierDetailPage::_load() {
    QPointer self(this);
    Container& container = _container;
    const int seq = ++_loadSeq;
    _isLoading = true;
    _error.reset();
    _render();
    const qint64 id = _id;
    const qint64 page = _currentPage;
    const std::optional<QString> statut = _statutFilter;
    try {
        auto& repository = container.read(desktopChequeRepositoryProvider);
        Chequier chequier = co_await repository.getChequier(id);
        if (!self || seq != _loadSeq) co_return;
        auto cheques = co_await repository.getChequierCheques(id, page, statut);
        if (!self || seq != _loadSeq) co_return;
        _chequier = std::move(chequier);
        _cheques = cheques.data;
        _lastPage = cheques.last_page;
        _isLoading = false;
        _render();
    } catch (...) {
        const auto error = std::current_exception();
        if (!self || seq != _loadSeq) {
            showError(nullptr, error);
            co_return;
        }
        cheque::presentLoadError(this, error);
        _error = errorText(error);
        _isLoading = false;
        _render();
    }
}

void ChequierDetailPage::_rejeterDialog(const Cheque& cheque) {
    QPointer self(this);
    const QString num = cheque.NumCheque;
    openReasonDialog(this,
                     {QStringLiteral("rejeterDialog"), QStringLiteral("Rejeter le chèque ") + num,
                      QStringLiteral("Motif du rejet *"), QStringLiteral("Annuler"), QStringLiteral("Confirmer le rejet"), true},
                     [self, num](std::optional<QString> reason) {
                         if (!reason || !self) return;
                         const QString motif = reason->trimmed();
                         if (motif.isEmpty()) return;
                         self->_decide(num, motif, true);
                     });
}

void ChequierDetailPage::_annulerDialog(const Cheque& cheque) {
    QPointer self(this);
    const QString num = cheque.NumCheque;
    openReasonDialog(this,
                     {QStringLiteral("annulerDialog"), QStringLiteral("Annuler le chèque ") + num,
                      QStringLiteral("Motif d'annulation *"), QStringLiteral("Fermer"), QStringLiteral("Confirmer l'annulation"), false},
                     [self, num](std::optional<QString> reason) {
                         if (!reason || !self) return;
                         const QString motif = reason->trimmed();
                         if (motif.isEmpty()) return;
                         self->_decide(num, motif, false);
                     });
}

QCoro::Task<> ChequierDetailPage::_decide(QString num, QString motif, bool reject) {
    QPointer self(this);
    Container& container = _container;
    try {
        auto& repository = container.read(desktopChequeRepositoryProvider);
        if (reject)
            co_await repository.rejeterCheque(num, motif);
        else
            co_await repository.annulerCheque(num, motif);
        if (!self) co_return;
        showMessage(this, reject ? QStringLiteral("Chèque rejeté.") : QStringLiteral("Chèque annulé."),
                    MessageStyle(MessageColors::success, 4000));
        _load();
    } catch (...) {
        showError(self.data(), std::current_exception());
    }
}

QWidget* ChequierDetailPage::_statutBadge(const std::optional<QString>& statut, QWidget* parent) {
    const auto [text, color] = statutBadge(statut);
    return cheque::pill(text, color, parent);
}

QWidget* ChequierDetailPage::_infoItem(const QString& label, const QString& value, QWidget* parent) {
    auto* item = new QWidget(parent);
    auto* layout = new QVBoxLayout(item);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* l = new QLabel(label, item);
    l->setStyleSheet(QStringLiteral("color: #64748B; font-size: 9pt;"));
    auto* v = new QLabel(value, item);
    v->setObjectName(QStringLiteral("infoValue"));
    v->setProperty("infoLabel", label);
    v->setStyleSheet(QStringLiteral("font-weight: 600;"));
    v->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(l);
    layout->addWidget(v);
    return item;
}

void ChequierDetailPage::_render() {
    _spinner->setRunning(_isLoading);
    if (_isLoading) {
        _stack->setCurrentIndex(kLoading);
        return;
    }
    if (_error) {
        _errorBlock->setMessage(QStringLiteral("Erreur : ") + *_error);
        _stack->setCurrentIndex(kError);
        return;
    }
    _buildLoaded();
    _stack->setCurrentIndex(kLoaded);
}

void ChequierDetailPage::_buildLoaded() {
    cheque::clearLayout(_loadedLayout);
    if (!_chequier) return;
    const Chequier& book = *_chequier;
    const bool mayUpdate = _mayUpdate();
    auto orDash = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("—"); };

    // Breadcrumb.
    auto* crumbs = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("←  Chéquiers"), _loaded);
    back->setObjectName(QStringLiteral("chequierDetailBack"));
    back->setProperty("flat", true);
    back->setCursor(Qt::PointingHandCursor);
    auto* slash = new QLabel(QStringLiteral(" / "), _loaded);
    auto* current = new QLabel(QStringLiteral("Chéquier #") + QString::number(book.CodeChequier), _loaded);
    current->setObjectName(QStringLiteral("chequierDetailCrumb"));
    current->setStyleSheet(QStringLiteral("font-weight: bold;"));
    crumbs->addWidget(back);
    crumbs->addWidget(slash);
    crumbs->addWidget(current);
    crumbs->addStretch();
    _loadedLayout->addLayout(crumbs);
    connect(back, &QPushButton::clicked, this, [this] { _container.read(routerProvider).go(QStringLiteral("/chequiers")); });

    // The book card.
    auto* bookCard = cheque::card(_loaded, QStringLiteral("chequierBookCard"));
    auto* bookLayout = new QVBoxLayout(bookCard);
    bookLayout->setContentsMargins(20, 16, 20, 16);
    bookLayout->setSpacing(12);
    auto* holderRow = new QHBoxLayout;
    auto* person = new QLabel(bookCard);
    person->setPixmap(cheque::drawnPixmap(cheque::DrawnIcon::person, cheque::kGrey, 22));
    auto* holder = new QLabel(orDash(book.nomTitulaire), bookCard);
    holder->setObjectName(QStringLiteral("chequierHolder"));
    holder->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt;"));
    holderRow->addWidget(person);
    holderRow->addWidget(holder);
    if (book.nomProduit) holderRow->addWidget(cheque::pill(*book.nomProduit, cheque::kBlue, bookCard, QStringLiteral("chequierProduit")));
    holderRow->addStretch();
    bookLayout->addLayout(holderRow);
    auto* items = new QHBoxLayout;
    items->setSpacing(32);
    items->addWidget(_infoItem(QStringLiteral("Compte"), orDash(book.CodeCompte), bookCard));
    items->addWidget(_infoItem(QStringLiteral("N° Début"), orDash(book.NumDebut), bookCard));
    items->addWidget(_infoItem(QStringLiteral("N° Fin"), orDash(book.NumFin), bookCard));
    if (book.solde) items->addWidget(_infoItem(QStringLiteral("Solde"), formatMoney(book.solde), bookCard));
    items->addWidget(_infoItem(QStringLiteral("Date saisie"), formatDate(book.DateSaisie), bookCard));
    items->addWidget(_infoItem(QStringLiteral("Opérateur"), orDash(book.Operateur), bookCard));
    items->addStretch();
    bookLayout->addLayout(items);
    _loadedLayout->addWidget(bookCard);

    // Cheque toolbar.
    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(10);
    auto* heading = new QLabel(QStringLiteral("Chèques"), _loaded);
    heading->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold;"));
    toolbar->addWidget(heading);
    toolbar->addStretch();
    auto* filter = new QComboBox(_loaded);
    filter->setObjectName(QStringLiteral("chequeStatutFilter"));
    filter->setPlaceholderText(QStringLiteral("Tous statuts"));
    filter->setMinimumWidth(160);
    int currentIndex = -1;
    for (int i = 0; i < int(std::size(kStatutChoices)); ++i) {
        const auto& choice = kStatutChoices[i];
        filter->addItem(QString::fromUtf8(choice.label), choice.value ? QVariant(QString::fromLatin1(choice.value)) : QVariant());
        if (choice.value && _statutFilter == QString::fromLatin1(choice.value)) currentIndex = i;
    }
    filter->setCurrentIndex(currentIndex);
    connect(filter, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= int(std::size(kStatutChoices))) return;
        const char* value = kStatutChoices[index].value;
        _statutFilter = value ? std::optional<QString>(QString::fromLatin1(value)) : std::nullopt;
        _currentPage = 1;
        _load();
    });
    toolbar->addWidget(filter);
    if (mayUpdate) {
        auto* encaisser = new QPushButton(cheque::drawnIcon(cheque::DrawnIcon::payments, Qt::white), QStringLiteral("Encaisser un chèque"), _loaded);
        encaisser->setObjectName(QStringLiteral("chequierEncaisserButton"));
        encaisser->setCursor(Qt::PointingHandCursor);
        connect(encaisser, &QPushButton::clicked, this, [this] { _goEncaisser(std::nullopt); });
        toolbar->addWidget(encaisser);
    }
    auto* refresh = cheque::glyphButton(QStringLiteral("⟳"), QStringLiteral("Actualiser"), QStringLiteral("chequierDetailRefresh"), _loaded);
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    toolbar->addWidget(refresh);
    _loadedLayout->addLayout(toolbar);

    // The cheques.
    if (_cheques.isEmpty()) {
        auto* empty = new QWidget(_loaded);
        empty->setObjectName(QStringLiteral("chequesEmpty"));
        auto* emptyLayout = new QVBoxLayout(empty);
        emptyLayout->setAlignment(Qt::AlignCenter);
        auto* icon = new QLabel(empty);
        icon->setPixmap(cheque::drawnPixmap(cheque::DrawnIcon::receipt, QColor(0x94, 0xA3, 0xB8), 48));
        icon->setAlignment(Qt::AlignCenter);
        auto* text = new QLabel(QStringLiteral("Aucun chèque dans ce carnet."), empty);
        text->setObjectName(QStringLiteral("chequesEmptyText"));
        text->setAlignment(Qt::AlignCenter);
        text->setStyleSheet(QStringLiteral("color: #64748B; font-size: 12pt;"));
        emptyLayout->addWidget(icon);
        emptyLayout->addWidget(text);
        _loadedLayout->addWidget(empty);
    } else {
        auto* tableCard = cheque::card(_loaded, QStringLiteral("chequesTableCard"));
        auto* cardLayout = new QVBoxLayout(tableCard);
        cardLayout->setContentsMargins(0, 0, 0, 0);
        const int columns = mayUpdate ? 6 : 5;
        auto* table = new QTableWidget(int(_cheques.size()), columns, tableCard);
        table->setObjectName(QStringLiteral("chequesTable"));
        QStringList headers{QStringLiteral("N° Chèque"), QStringLiteral("Statut"), QStringLiteral("Montant"),
                            QStringLiteral("Date saisie"), QStringLiteral("Observation")};
        if (mayUpdate) headers << QStringLiteral("Actions");
        table->setHorizontalHeaderLabels(headers);
        table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        table->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        if (mayUpdate) {
            table->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Fixed);
            table->setColumnWidth(5, 260);
        }
        table->verticalHeader()->hide();
        table->verticalHeader()->setDefaultSectionSize(46);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionMode(QAbstractItemView::NoSelection);
        table->setFocusPolicy(Qt::NoFocus);
        table->setShowGrid(false);
        table->setStyleSheet(QStringLiteral("QTableWidget { border: none; border-radius: 16px; }"
                                            "QTableWidget::item { border-bottom: 1px solid #EDF2F7; padding-left: 8px; }"));
        table->setMinimumHeight(int(std::min<qsizetype>(_cheques.size(), 10)) * 46 + 40);
        auto item = [](const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
            auto* i = new QTableWidgetItem(text);
            i->setTextAlignment(align);
            return i;
        };
        for (int r = 0; r < _cheques.size(); ++r) {
            const Cheque& c = _cheques[r];
            // Number with its copy button.
            auto* numCell = new QWidget;
            auto* numLayout = new QHBoxLayout(numCell);
            numLayout->setContentsMargins(8, 0, 4, 0);
            numLayout->setSpacing(4);
            auto* num = new QLabel(c.NumCheque, numCell);
            num->setStyleSheet(QStringLiteral("font-weight: 600;"));
            auto* copy = cheque::glyphButton(QString(), QString(), QStringLiteral("chequeCopy"), numCell);
            copy->setIcon(cheque::drawnIcon(cheque::DrawnIcon::copy, cheque::kGrey, 14));
            copy->setIconSize(QSize(14, 14));
            copy->setStyleSheet(QStringLiteral("QToolButton { padding: 2px; border-radius: 6px; } QToolButton:hover { background: #EDF2F7; }"));
            const QString number = c.NumCheque;
            connect(copy, &QToolButton::clicked, this, [this, number] {
                QGuiApplication::clipboard()->setText(number);
                showMessage(this, number + QStringLiteral(" copié"), MessageStyle(MessageColors::plain, 1000));
            });
            numLayout->addWidget(num);
            numLayout->addWidget(copy);
            numLayout->addStretch();
            table->setItem(r, 0, item(QString()));
            table->setCellWidget(r, 0, numCell);

            auto* badgeCell = new QWidget;
            auto* badgeLayout = new QHBoxLayout(badgeCell);
            badgeLayout->setContentsMargins(8, 0, 4, 0);
            badgeLayout->addWidget(_statutBadge(c.Statut, badgeCell));
            badgeLayout->addStretch();
            table->setItem(r, 1, item(QString()));
            table->setCellWidget(r, 1, badgeCell);

            table->setItem(r, 2, item(c.montant ? formatMoney(c.montant) : QStringLiteral("—"), Qt::AlignRight | Qt::AlignVCenter));
            table->setItem(r, 3, item(formatDate(c.DateSaisie)));
            table->setItem(r, 4, item(c.Observation.value_or(QString())));
            if (mayUpdate) {
                table->setItem(r, 5, item(QString()));
                if (isEmis(c)) {
                    auto* actions = new QWidget;
                    actions->setObjectName(QStringLiteral("chequeActions"));
                    auto* actionsLayout = new QHBoxLayout(actions);
                    actionsLayout->setContentsMargins(4, 0, 4, 0);
                    actionsLayout->setSpacing(2);
                    auto textButton = [actions](const QString& text, const QString& name, const QString& color) {
                        auto* b = new QPushButton(text, actions);
                        b->setObjectName(name);
                        b->setProperty("flat", true);
                        b->setCursor(Qt::PointingHandCursor);
                        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 600; padding: 2px 6px; }").arg(color));
                        return b;
                    };
                    auto* encaisser = textButton(QStringLiteral("Encaisser"), QStringLiteral("chequeEncaisser"), QStringLiteral("#0B6B04"));
                    auto* rejeter = textButton(QStringLiteral("Rejeter"), QStringLiteral("chequeRejeter"), cssColor(cheque::kRed));
                    auto* annuler = textButton(QStringLiteral("Annuler"), QStringLiteral("chequeAnnuler"), cssColor(cheque::kGrey));
                    const Cheque target = c;
                    connect(encaisser, &QPushButton::clicked, this, [this, number] { _goEncaisser(number); });
                    connect(rejeter, &QPushButton::clicked, this, [this, target] { _rejeterDialog(target); });
                    connect(annuler, &QPushButton::clicked, this, [this, target] { _annulerDialog(target); });
                    actionsLayout->addWidget(encaisser);
                    actionsLayout->addWidget(rejeter);
                    actionsLayout->addWidget(annuler);
                    table->setCellWidget(r, 5, actions);
                }
            }
        }
        if (mayUpdate) {
            table->setCursor(Qt::PointingHandCursor);
            openRowsWithReturn(table);
            connect(table, &QTableWidget::cellClicked, this, [this](int row, int) {
                if (row < 0 || row >= _cheques.size() || !_mayUpdate() || !isEmis(_cheques[row])) return;
                _goEncaisser(_cheques[row].NumCheque);
            });
        }
        cardLayout->addWidget(table);
        _loadedLayout->addWidget(tableCard);
    }

    // Paging, when there is more than one page.
    if (_lastPage > 1) {
        auto* pager = new QWidget(_loaded);
        pager->setObjectName(QStringLiteral("chequesPager"));
        auto* pagerLayout = new QHBoxLayout(pager);
        pagerLayout->setContentsMargins(0, 0, 0, 0);
        pagerLayout->addStretch();
        auto* prev = cheque::glyphButton(QStringLiteral("‹"), QString(), QStringLiteral("chequesPrevPage"), pager);
        auto* label = new QLabel(QStringLiteral("Page ") + QString::number(_currentPage) + QStringLiteral(" / ") +
                                     QString::number(_lastPage),
                                 pager);
        label->setObjectName(QStringLiteral("chequesPageLabel"));
        auto* next = cheque::glyphButton(QStringLiteral("›"), QString(), QStringLiteral("chequesNextPage"), pager);
        prev->setEnabled(_currentPage > 1);
        next->setEnabled(_currentPage < _lastPage);
        connect(prev, &QToolButton::clicked, this, [this] {
            if (_currentPage <= 1) return;
            --_currentPage;
            _load();
        });
        connect(next, &QToolButton::clicked, this, [this] {
            if (_currentPage >= _lastPage) return;
            ++_currentPage;
            _load();
        });
        pagerLayout->addWidget(prev);
        pagerLayout->addWidget(label);
        pagerLayout->addWidget(next);
        pagerLayout->addStretch();
        _loadedLayout->addWidget(pager);
    }
    _loadedLayout->addStretch();
}

}  // namespace veltra
