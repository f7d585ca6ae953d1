/*
 * Declares a page that keeps one enterprise, its accounts and its documents as JSON, along with
 * the names of documents being downloaded. Rendering is split between a rebuild of the cards, when
 * the data is dirty, and an update of the download buttons alone.
 */
#pragma once
// One enterprise with its representatives, its documents (downloadable) and its accounts.
#include "models/json.h"
#include "providers/container.h"
#include "ui/controls/page_loader.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QWidget>

#include <optional>

class QToolButton;
class QVBoxLayout;

namespace veltra {

class Spinner;
class StateView;

class EntrepriseDetailPage : public QWidget {
    Q_OBJECT
public:
    EntrepriseDetailPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);
    ~EntrepriseDetailPage() override;

    static QString _documentLabel(const Json& type);
    // The name as one URI component: everything but letters, digits and - _ . ! ~ * ' ( ) encoded.
    static QString _encodeComponent(const QString& name);

    bool isLoading() const { return _loader.isLoading(); }
    // This and the accessors below return references into the page, whose contents change with the
    // next successful load.
    const std::optional<Json>& entreprise() const { return _entreprise; }
    const QList<Json>& comptes() const { return _comptes; }
    const QList<Json>& documents() const { return _documents; }
    const QSet<QString>& downloading() const { return _downloading; }

private:
    QCoro::Task<> _load();
    QCoro::Task<> _downloadDocument(Json document);
    void _go(const QString& path);
    void _render();
    void _renderContent();
    void _renderStates();

    Container& _container;
    qint64 _id = 0;
    std::optional<Json> _entreprise;
    QList<Json> _comptes;
    QList<Json> _documents;
    // Names of the documents now being fetched; each is added once and removed when its download
    // ends.
    QSet<QString> _downloading;
    bool _contentDirty = true;

    // Must stay declared before _loader, which is constructed with this pointer.
    StateView* _state;
    PageLoader _loader;
    QWidget* _content;
    QVBoxLayout* _contentLayout;
    // Ties a document name to its widgets. The pointers are not owned and are valid only until the
    // cards are rebuilt.
    struct DownloadButton {
        QString name;
        QToolButton* button;
        Spinner* spinner;
    };
    QList<DownloadButton> _downloadButtons;
};

}  // namespace veltra
