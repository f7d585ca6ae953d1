#include "ui/pages/clients/groupe_list_page.h"

#include "network/api_endpoints.h"
#include "providers/desktop_providers.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/spinner.h"
#include "ui/pages/clients/client_pages_common.h"
#include "ui/router/page_registry.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(GroupeListPage);

using namespace clientui;

GroupeListPage::GroupeListPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("GroupeListPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Groupes"), this);
    title->setObjectName(QStringLiteral("pageTitle"));
    header->addWidget(title);
    header->addStretch();
    auto* refresh = iconButton(Glyph::refresh, QString(), QStringLiteral("refreshButton"), this);
    header->addWidget(refresh);
    layout->addLayout(header);

    _spinner = new Spinner(this, 36, QColor(0x14, 0xC5, 0x07));
    _spinner->setObjectName(QStringLiteral("loadingIndicator"));
    layout->addWidget(_spinner, 0, Qt::AlignCenter);
    _errorLabel = new QLabel(this);
    _errorLabel->setObjectName(QStringLiteral("errorText"));
    _errorLabel->setTextFormat(Qt::PlainText);
    _errorLabel->setWordWrap(true);
    _errorLabel->setAlignment(Qt::AlignCenter);
    _errorLabel->setStyleSheet(QStringLiteral("color: #E53935;"));
    layout->addWidget(_errorLabel);
    _empty = new QLabel(QStringLiteral("Aucun groupe."), this);
    _empty->setObjectName(QStringLiteral("emptyText"));
    _empty->setAlignment(Qt::AlignCenter);
    _empty->setStyleSheet(QStringLiteral("color: #64748B; font-size: 12pt;"));
    layout->addWidget(_empty);
    _table = makeTable({QStringLiteral("Code"), QStringLiteral("Denomination"), QStringLiteral("Nature")},
                       QStringLiteral("groupeTable"), this);
    _table->setCursor(Qt::ArrowCursor);
    layout->addWidget(_table, 1);
    layout->addStretch(0);

    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    _isLoading = true;
    _render();
    // Started from the event loop, once the page is placed, so that an immediate failure is still shown.
    QTimer::singleShot(0, this, [this] { _load(); });
}

QCoro::Task<> GroupeListPage::_load() {
    QPointer self(this);
    _isLoading = true;
    _error.reset();
    _render();
    try {
        HttpResponse response = co_await _container.read(desktopApiClientProvider).httpClient.get(ApiEndpoints::groupes);
        if (!self) co_return;
        if (!response.data.is_object()) throwTypeError("", "object");
        const Json* data = member(response.data, "data");
        if (data && !data->is_array()) throwTypeError("data", "list");
        QList<Json> rows;
        if (data) {
            for (const Json& g : *data) rows.push_back(g);
        }
        _rows = std::move(rows);
        _isLoading = false;
        _render();
    } catch (...) {
        const auto error = std::current_exception();
        qDebug().noquote() << "ERROR: " + errorLogText(error);
        if (!self) co_return;
        showError(this, error);
        _error = errorText(error);
        _isLoading = false;
        _render();
    }
}

void GroupeListPage::_render() {
    _spinner->setRunning(_isLoading);
    _errorLabel->setVisible(!_isLoading && _error.has_value());
    _errorLabel->setText(_error.value_or(QString()));
    const bool content = !_isLoading && !_error;
    _empty->setVisible(content && _rows.isEmpty());
    _table->setVisible(content && !_rows.isEmpty());
    _table->clearContents();
    _table->setRowCount(content ? int(_rows.size()) : 0);
    if (!content) return;
    for (int r = 0; r < _rows.size(); ++r) {
        setCell(_table, r, 0, memberText(_rows[r], "CodeGroupe"));
        setCell(_table, r, 1, memberText(_rows[r], "Denomination"));
        setCell(_table, r, 2, memberText(_rows[r], "NatureGroupe"));
    }
}

}  // namespace veltra
