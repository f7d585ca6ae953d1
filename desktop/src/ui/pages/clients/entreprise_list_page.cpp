#include "ui/pages/clients/entreprise_list_page.h"

#include "network/api_endpoints.h"
#include "providers/desktop_providers.h"
#include "ui/controls/error_presentation.h"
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

namespace {

// The paging numbers at the top level of the answer, or the fallback when missing.
std::optional<qint64> topLevelNumber(const Json& answer, const char* key) {
    const Json* v = member(answer, key);
    if (!v || !v->is_number()) return std::nullopt;
    if (v->is_number_float()) return truncateToInt64(v->get<double>());
    return v->get<qint64>();
}

}  // namespace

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
    _pager = new PagerBar(QString(), QString(), [this](qint64 page) { _goToPage(page); }, this);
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
        const QString code = memberText(_rows[row], "CodeEntreprise");
        _container.read(routerProvider).go(QStringLiteral("/entreprises/") + QString::fromLatin1(QUrl::toPercentEncoding(code)));
    });

    _isLoading = true;
    _render();
    // Started from the event loop, once the page is placed, so that an immediate failure is still shown.
    QTimer::singleShot(0, this, [this] { _load(); });
}

EntrepriseListPage::~EntrepriseListPage() { _searchDelay.stop(); }

QCoro::Task<> EntrepriseListPage::_load() {
    QPointer self(this);
    const int seq = ++_loadSeq;
    _isLoading = true;
    _error.reset();
    _render();
    QueryParams query{{QStringLiteral("page"), _currentPage}, {QStringLiteral("per_page"), qint64(20)}};
    const QString search = _search->text().trimmed();
    if (!search.isEmpty()) query.emplace_back(QStringLiteral("search"), search);
    try {
        HttpResponse response =
            co_await _container.read(desktopApiClientProvider).httpClient.get(ApiEndpoints::entreprises, std::move(query));
        const Json& answer = response.data;
        if (!answer.is_object()) throwTypeError("", "object");
        const Json* data = member(answer, "data");
        if (data && !data->is_array()) throwTypeError("data", "list");
        QList<Json> rows;
        if (data) {
            for (const Json& e : *data) rows.push_back(e);
        }
        if (!self || seq != _loadSeq) co_return;
        _rows = std::move(rows);
        _currentPage = topLevelNumber(answer, "current_page").value_or(1);
        _lastPage = topLevelNumber(answer, "last_page").value_or(1);
        _total = topLevelNumber(answer, "total").value_or(_rows.size());
        _isLoading = false;
        _render();
    } catch (...) {
        const auto error = std::current_exception();
        qDebug().noquote() << "ERROR: " + errorText(error);
        if (!self || seq != _loadSeq) co_return;
        showError(this, error);
        _error = errorText(error);
        _isLoading = false;
        _render();
    }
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
    _spinner->setRunning(_isLoading);
    _errorLabel->setVisible(!_isLoading && _error.has_value());
    _errorLabel->setText(_error.value_or(QString()));
    const bool content = !_isLoading && !_error;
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
        setCell(_table, r, 0, memberText(e, "CodeEntreprise"));
        setCell(_table, r, 1, memberText(e, "RaisonSoc"));
        setCell(_table, r, 2, memberText(e, "RCCM"));
        setCell(_table, r, 3, memberText(e, "TypeActivite"));
    }
}

}  // namespace veltra
