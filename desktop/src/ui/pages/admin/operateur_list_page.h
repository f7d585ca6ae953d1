/*
 * Declares a page widget that keeps one fetched list of operators with its total, a picked
 * operator and the groups as raw JSON. Whether a load is running and how it failed is not stored
 * here but asked of the loader. The asynchronous work is declared as coroutines that take their
 * arguments by value or as QPointer, since a plain reference could dangle once a coroutine is
 * suspended.
 */
#pragma once
// "Operateurs": the operators of the server's first page of results, with a search by login or
// name, the selected operator's details, and creation, edition, deletion and password reset.
// Server only.
#include "data_sources/remote/admin_remote_data_source.h"
#include "models/json.h"
#include "models/operateur.h"
#include "network/api_client.h"
#include "providers/container.h"
#include "ui/controls/page_loader.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace veltra {

class DataTable;
template <class Row>
class RecordTableModel;

namespace admin {
class OperateurFormDialog;
}

class OperateurListPage : public QWidget {
    Q_OBJECT
public:
    OperateurListPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    const QList<Operateur>& operateurs() const { return _operateurs; }
    qint64 total() const { return _total; }
    bool isLoading() const { return _loader.isLoading(); }
    const std::optional<QString>& error() const { return _loader.error(); }
    const std::optional<Operateur>& selected() const { return _selected; }
    const QList<Json>& groupes() const { return _groupes; }

private:
    QCoro::Task<> _load();
    QCoro::Task<> _loadGroupes();
    QCoro::Task<> _showFormDialog(std::optional<Operateur> operateur = std::nullopt);
    QCoro::Task<> _saveForm(QPointer<admin::OperateurFormDialog> dialog);
    QWidget* _buildDetailPanel(const Operateur& operateur);
    QWidget* _infoRow(const QString& label, const QString& value, QWidget* parent);
    QCoro::Task<> _showDeleteDialog(Operateur operateur);
    // The dialog may be destroyed while the coroutine is suspended, so test the QPointer after a
    // co_await before using it.
    QCoro::Task<> _deleteOperateur(QPointer<QDialog> dialog, QString login);
    QCoro::Task<> _showResetPasswordDialog(Operateur operateur);
    QCoro::Task<> _resetPassword(QPointer<QDialog> dialog, QString login);
    void _select(int row);
    void _render();
    void _renderHead();
    void _renderTable();
    void _renderDetail();

    // Plain references: the container and the two objects below must outlive the page.
    Container& _container;
    AdminRemoteDataSource& _admin;
    ApiClient& _api;
    QList<Operateur> _operateurs;
    qint64 _total = 0;
    // A copy, not a pointer into _operateurs, so replacing the list leaves it valid but possibly
    // out of date.
    std::optional<Operateur> _selected;
    QList<Json> _groupes;
    StateView* _body;
    PageLoader _loader;

    QLabel* _count;
    QPushButton* _create;
    QLineEdit* _search;
    DataTable* _table;
    RecordTableModel<Operateur>* _model;
    QWidget* _detailHost;
    QVBoxLayout* _detailLayout;
};

}  // namespace veltra
