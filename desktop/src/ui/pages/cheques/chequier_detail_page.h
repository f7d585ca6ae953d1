#pragma once
// One cheque book: its holder and range, and its cheques page by page, filtered by status; an
// operator who may update cheques cashes, rejects or cancels the issued ones.
#include "models/cheque.h"
#include "models/chequier.h"
#include "providers/container.h"
#include "ui/controls/page_loader.h"
#include "ui/theme/app_theme.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QVBoxLayout;

namespace veltra {

class StateView;

class ChequierDetailPage : public QWidget {
    Q_OBJECT
public:
    ChequierDetailPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    // Exactly "EMIS", or no status at all.
    static bool isEmis(const Cheque& cheque);
    // The badge's text and tone for a status.
    static std::pair<QString, Tone> statutBadge(const std::optional<QString>& statut);

    qint64 id() const { return _id; }
    bool isLoading() const { return _loader.isLoading(); }
    std::optional<QString> error() const { return _loader.error(); }
    const std::optional<Chequier>& chequier() const { return _chequier; }
    const QList<Cheque>& cheques() const { return _cheques; }
    qint64 currentPage() const { return _currentPage; }
    qint64 lastPage() const { return _lastPage; }
    std::optional<QString> statutFilter() const { return _statutFilter; }

private:
    QCoro::Task<> _load();
    void _rejeterDialog(const Cheque& cheque);
    void _annulerDialog(const Cheque& cheque);
    // Rejects (or cancels) the cheque with the reason, then reloads.
    QCoro::Task<> _decide(QString num, QString motif, bool reject);
    QWidget* _statutBadge(const std::optional<QString>& statut, QWidget* parent);
    QWidget* _infoItem(const QString& label, const QString& value, QWidget* parent);
    bool _mayUpdate() const;
    void _goEncaisser(const std::optional<QString>& num);
    void _render();
    void _buildLoaded();

    Container& _container;
    qint64 _id;
    std::optional<Chequier> _chequier;
    QList<Cheque> _cheques;
    qint64 _currentPage = 1;
    qint64 _lastPage = 1;
    std::optional<QString> _statutFilter;

    StateView* _state;
    PageLoader _loader;
    QWidget* _loaded;
    QVBoxLayout* _loadedLayout;
};

}  // namespace veltra
