/*
 * Holds the loaded data, the marks of work in progress and pointers to the widgets that show them.
 * The getters expose only state; changes go through the private coroutines, which finish by
 * rendering again.
 */
#pragma once
// One customer: the information grid, the four documents to download, the accounts, and the
// change and deletion actions.
#include "models/client.h"
#include "models/compte.h"
#include "providers/container.h"
#include "ui/controls/page_loader.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace veltra {

class Spinner;
class StateView;

class ClientDetailPage : public QWidget {
    Q_OBJECT
public:
    ClientDetailPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);
    ~ClientDetailPage() override;

    // The extension a document's kind gives: "pdf", "png", else "jpg".
    static QString _extensionForMime(const QString& mime);

    bool isLoading() const { return _loader.isLoading(); }
    bool isDeleting() const { return _isDeleting; }
    const QSet<QString>& downloading() const { return _downloading; }
    const std::optional<Client>& client() const { return _client; }

private:
    QCoro::Task<> _loadData();
    QCoro::Task<> _downloadClientDocument(Client client, QString type, QString label);
    QCoro::Task<> _deleteClient();
    void _go(const QString& path);
    void _render();
    void _renderContent();
    void _renderStates();

    Container& _container;
    qint64 _id = 0;
    // Empty until a load has succeeded; nothing is drawn before that.
    std::optional<Client> _client;
    QList<Compte> _comptes;
    bool _isDeleting = false;
    // The document types being fetched now; a set, as several may run at once.
    QSet<QString> _downloading;
    // Starts true, so that the first rendering builds the content.
    bool _contentDirty = true;

    // Must stay before _loader, which receives it in the constructor's initialisers.
    StateView* _state;
    PageLoader _loader;
    QWidget* _content = nullptr;
    QVBoxLayout* _contentLayout = nullptr;
    QLabel* _title = nullptr;
    QPushButton* _editButton = nullptr;
    // Null without the permission to delete, and replaced at each rebuild.
    QPushButton* _deleteButton = nullptr;
    Spinner* _deleteSpinner = nullptr;
    QHash<QString, QPushButton*> _documentButtons;
    QHash<QString, Spinner*> _documentSpinners;
};

}  // namespace veltra
