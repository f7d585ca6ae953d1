/*
 * Holds the state of one page: the list of groups, an optional copy of the chosen one, and a
 * PageLoader that answers for loading and error. The public accessors only read this state, by
 * const reference where it is more than a flag. The work that waits is declared as coroutines.
 */
#pragma once
// "Rôles & Permissions": the operator groups kept by the server, the permissions of the selected
// one, and their creation, edition and deletion. Server only.
#include "data_sources/remote/admin_remote_data_source.h"
#include "models/json.h"
#include "providers/container.h"
#include "ui/controls/page_loader.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace veltra {

class SystemDialogs;

class GroupeAutoPage : public QWidget {
    Q_OBJECT
public:
    GroupeAutoPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    const QList<Json>& groupes() const { return _groupes; }
    bool isLoading() const { return _loader.isLoading(); }
    const std::optional<QString>& error() const { return _loader.error(); }
    const std::optional<Json>& selected() const { return _selected; }

private:
    QCoro::Task<> _load();
    void _take(QList<Json> list);
    QCoro::Task<> _openDialog(std::optional<Json> groupe = std::nullopt);
    // The group is taken by value because a coroutine may be suspended after the caller's Json is
    // gone.
    QCoro::Task<> _delete(Json groupe);
    void _select(const Json& groupe);
    void _render();
    void _renderList();
    void _renderDetail();

    AdminRemoteDataSource& _admin;
    std::shared_ptr<SystemDialogs> _dialogs;
    QList<Json> _groupes;
    // A copy, not a pointer into _groupes, so replacing the list cannot leave it dangling.
    std::optional<Json> _selected;
    PageLoader _loader{this};

    StateView* _body;
    QWidget* _listHost;
    QVBoxLayout* _listLayout;
    QWidget* _detailHost;
    QVBoxLayout* _detailLayout;
};

}  // namespace veltra
