#include "ui/pages/clients/entreprise_list_page.h"

#include "models/json_reader.h"
#include "network/api_endpoints.h"
#include "providers/desktop_providers.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/pager.h"
#include "ui/controls/spinner.h"
#include "ui/pages/clients/client_pages_common.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/keyboard_focus.h"

#include <QAction>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QTimer>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(EntrepriseListPage);

using namespace clientui;

EntrepriseListPage::EntrepriseListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("EntrepriseListPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* header = new QHBoxLayout;
    _title = new QLabel(QStringLiteral("Entreprises"), this);
    _title->setObjectName(QStringLiteral("pageTitle"));
    header->addWidget(_title);
    header->addStretch();
    auto* refresh = iconButton(Glyph::refresh, QStringLiteral("Actualiser"), QStringLiteral("refreshButton"), this);
    header->addWidget(refresh);
    layout->addLayout(header);

    _search = makeSearchField(QStringLiteral("entrepriseSearch"), QStringLiteral("Rechercher par raison sociale ou RCCM…"), this);
    _clearAction = _search->addAction(glyphIcon(Glyph::clear, QColor(0x64, 0x74, 0x8B)), QLineEdit::TrailingPosition);
    _clearAction->setObjectName(QStringLiteral("clearSearch"));
    layout->addWidget(_search);

    _spinner = loadingSpinner(this);
    layout->addWidget(_spinner, 0, Qt::AlignCenter);
    _errorLabel = new QLabel(this);
    _errorLabel->setObjectName(QStringLiteral("errorText"));
    _errorLabel->setTextFormat(Qt::PlainText);
    _errorLabel->setAlignment(Qt::AlignCenter);
    _errorLabel->setWordWrap(true);
    _errorLabel->setStyleSheet(QStringLiteral("color: #E53935;"));
    layout->addWidget(_errorLabel);
    _emptyBox = new QWidget(this);
    {
        auto* box = new QVBoxLayout(_emptyBox);
        auto* icon = new QLabel(_emptyBox);
        icon->setPixmap(glyphIcon(Glyph::building, QColor(0x94, 0xA3, 0xB8), 48).pixmap(48, 48));
        icon->setAlignment(Qt::AlignCenter);
        _emptyText = new QLabel(_emptyBox);
        _emptyText->setObjectName(QStringLiteral("emptyText"));
        _emptyText->setTextFormat(Qt::PlainText);
        _emptyText->setAlignment(Qt::AlignCenter);
        _emptyText->setStyleSheet(QStringLiteral("color: #64748B; font-size: 12pt;"));
        box->addWidget(icon);
        box->addWidget(_emptyText);
    }
    layout->addWidget(_emptyBox);
    _table = makeTable({QStringLiteral("Code"), QStringLiteral("Raison Sociale"), QStringLiteral("RCCM"),
                        QStringLiteral("Activité")},
                       QStringLiteral("entrepriseTable"), this);
    layout->addWidget(_table, 1);
    _pager = new Pager(QStringLiteral("page"), this, {QString(), QString()});
    _pager->setObjectName(QStringLiteral("pager"));
    connect(_pager, &Pager::pageRequested, this, [this](qint64 page) { _goToPage(page); });
    layout->addWidget(_pager);

    _searchDelay.setSingleShot(true);
    _searchDelay.setInterval(kSearchDelayMs);
    connect(&_searchDelay, &QTimer::timeout, this, [this] {
        _currentPage = 1;
        _load();
    });
    connect(_search, &QLineEdit::textChanged, this, [this] { _onSearchChanged(); });
    connect(_clearAction, &QAction::triggered, this, [this] {
        const QSignalBlocker block(_search);
        _search->clear();
        _searchDelay.stop();
        _currentPage = 1;
        _load();
    });
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    openRowsWithReturn(_table);
    connect(_table, &QTableWidget::cellClicked, this, [this](int row, int) {
        if (row < 0 || row >= _rows.size()) return;
        const QString code = json::textOr(_rows[row], "CodeEntreprise");
        _container.read(routerProvider).go(QStringLiteral("/entreprises/") + QString::fromLatin1(QUrl::toPercentEncoding(code)));
    });

    _loader.setOnChanged([this] { _render(); });
    _loader.expectLoad();
    // Started from the event loop, once the page is placed, so that an immediate failure is still shown.
    QTimer::singleShot(0, this, [this] { _load(); });
}

EntrepriseListPage::~EntrepriseListPage() { _searchDelay.stop(); }

namespace {
struct EntreprisePage {
    QList<Json> rows;
    std::optional<qint64> currentPage;
    std::optional<qint64> lastPage;
    std::optional<qint64> total;
};

QCoro::Task<EntreprisePage> fetchEntreprises(ApiClient& api, QueryParams query) {
    HttpResponse response = co_await api.httpClient.get(ApiEndpoints::entreprises, std::move(query));
    const Json& answer = response.data;
    if (!answer.is_object()) throwTypeError("", "object");
    const Json* data = json::member(answer, "data");
    if (data && !data->is_array()) throwTypeError("data", "list");
    EntreprisePage page;
    if (data) {
        for (const Json& e : *data) page.rows.push_back(e);
    }
    page.currentPage = json::integer(answer, "current_page");
    page.lastPage = json::integer(answer, "last_page");
    page.total = json::integer(answer, "total");
    co_return page;
}
}  // namespace

QCoro::Task<> EntrepriseListPage::_load() {
    QueryParams query{{QStringLiteral("page"), _currentPage}, {QStringLiteral("per_page"), qint64(20)}};
    const QString search = _search->text().trimmed();
    if (!search.isEmpty()) query.emplace_back(QStringLiteral("search"), search);
    ApiClient& api = _container.read(desktopApiClientProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&api, query] { return fetchEntreprises(api, query); },
                                [this](EntreprisePage page) {
                                    _rows = std::move(page.rows);
                                    _currentPage = page.currentPage.value_or(1);
                                    _lastPage = page.lastPage.value_or(1);
                                    _total = page.total.value_or(_rows.size());
                                });
    co_await loading;
}

void EntrepriseListPage::_onSearchChanged() {
    _searchDelay.start();
    _render();
}

void EntrepriseListPage::_goToPage(qint64 page) {
    if (page < 1 || page > _lastPage) return;
    _currentPage = page;
    _load();
}

void EntrepriseListPage::_render() {
    _title->setText(_total >= 1 ? QStringLiteral("Entreprises (%1)").arg(_total) : QStringLiteral("Entreprises"));
    _clearAction->setVisible(!_search->text().isEmpty());
    const bool loading = _loader.isLoading();
    const std::optional<QString>& error = _loader.error();
    _spinner->setRunning(loading);
    _errorLabel->setVisible(!loading && error.has_value());
    _errorLabel->setText(error.value_or(QString()));
    const bool content = !loading && !error;
    _emptyBox->setVisible(content && _rows.isEmpty());
    const QString text = _search->text();
    _emptyText->setText(text.isEmpty() ? QStringLiteral("Aucune entreprise.")
                                       : QStringLiteral("Aucun résultat pour \"%1\".").arg(text));
    _table->setVisible(content && !_rows.isEmpty());
    _pager->setVisible(content && _lastPage > 1);
    _pager->setPages(_currentPage, _lastPage);

    _table->clearContents();
    _table->setRowCount(content ? int(_rows.size()) : 0);
    if (!content) return;
    for (int r = 0; r < _rows.size(); ++r) {
        const Json& e = _rows[r];
        setCell(_table, r, 0, json::textOr(e, "CodeEntreprise"));
        setCell(_table, r, 1, json::textOr(e, "RaisonSoc"));
        setCell(_table, r, 2, json::textOr(e, "RCCM"));
        setCell(_table, r, 3, json::textOr(e, "TypeActivite"));
    }
}

}  // namespace veltra
